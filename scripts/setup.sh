#!/usr/bin/env bash
# Installs what the build, the tests and the demo need on Debian 12, as root
# (or through sudo). Packages already present are skipped.
set -euo pipefail

PACKAGES=(cmake g++ make qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite
          sqlite3 poppler-utils locales xvfb xauth clang-format fonts-dejavu-core)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

# Tests check the comma decimal separator of a Ukrainian locale.
if ! locale -a 2>/dev/null | grep -qi '^uk_UA\.utf-\?8$'; then
  if ! grep -q '^uk_UA.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo "uk_UA.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
