#!/usr/bin/env bash
# Builds the programs, installs them into the user's data folder (or $QAV_HOME) and starts QavDesk.
# The tax data lives in that folder too; installing again never replaces a database or a setting.
set -euo pipefail
cd "$(dirname "$0")"
home=${QAV_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/qav}

scripts/install_packages.sh
cmake --preset release
cmake --build --preset release --target programs
cmake --install build/release --prefix "$home"
exec "$home/QavDesk"
