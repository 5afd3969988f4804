#!/usr/bin/env bash
# Installs what the build, the tests and the demo need on Debian 12, as root
# (or through sudo). Packages already present are skipped. Without root and
# without sudo it says what to run as root and stops.
set -euo pipefail

PACKAGES=(cmake g++ make qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite
          qt6-translations-l10n sqlite3 poppler-utils locales xvfb xauth clang-format
          fonts-dejavu-core)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Tests check the comma decimal separator of a Ukrainian locale.
need_locale=0
if ! locale -a 2>/dev/null | grep -qi '^uk_UA\.utf-\?8$'; then
  need_locale=1
fi
if [ ${#missing[@]} -eq 0 ] && [ "$need_locale" -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    {
      echo "setup.sh: this needs root, and sudo is not installed. Run as root:"
      if [ ${#missing[@]} -gt 0 ]; then
        echo "  apt-get update && apt-get install -y ${missing[*]}"
      fi
      if [ "$need_locale" -eq 1 ]; then
        echo "  echo 'uk_UA.UTF-8 UTF-8' >> /etc/locale.gen && locale-gen"
      fi
      echo "then run scripts/setup.sh again."
    } >&2
    exit 1
  fi
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

if [ "$need_locale" -eq 1 ]; then
  if ! grep -q '^uk_UA.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo "uk_UA.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
