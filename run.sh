#!/usr/bin/env bash
# ./run.sh            installs what is missing, builds, opens the workstation on the demo data
# ./run.sh entry      the same for the answer-sheet entry program
# ./run.sh options    the same for the options editor
set -euo pipefail
cd "$(dirname "$0")"

case "${1:-}" in
  "") program=SolvarStat2004 ;;
  entry) program=SolvarAnswer2004 ;;
  options) program=SolvarOptions2004 ;;
  *) echo "usage: ./run.sh [entry|options]" >&2; exit 2 ;;
esac

scripts/setup.sh
scripts/build.sh

# The program folder holds the three programs, their settings and the register.
bin="$PWD/build/bin"
if [ ! -f "$bin/Addresses.mdb" ]; then
  sqlite3 "$bin/Addresses.mdb" < db/schema.sql
fi
# The workstation reads the blank application form zaja.bmp from its current
# folder, the program folder: the project's own blank, as the build drew it.
cp build/forms/zaja.bmp "$bin/zaja.bmp"
# The program starts without the demo data as well, and reports what it misses
# (a damaged register, for one): the launcher says so and opens it anyway.
if ! build/tools/solvar-demo "$bin" "$PWD/build/demo-data"; then
  echo "The demo data is not complete (see above); opening $program anyway." >&2
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: set DISPLAY (or run under xvfb-run) to open $program." >&2
  exit 1
fi
if [ ! -x "$bin/$program" ]; then
  echo "$program is not built yet." >&2
  exit 1
fi
cd "$bin"
exec "$bin/$program"
