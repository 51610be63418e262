#!/usr/bin/env bash
# Builds the programs, installs them into the user's data folder (or $QAV_HOME) and starts QavDesk.
# The tax data lives in that folder too; installing again never replaces a database or a setting.
# Installing also points the desktop's menu entries of QavDesk, QavAudit and QavAnnex at that folder.
set -euo pipefail
cd "$(dirname "$0")"
home=${QAV_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/qav}

scripts/install_packages.sh
cmake --preset release
cmake --build --preset release --target programs
cmake --install build/release --prefix "$home"
echo "The programs are in $home, and in the desktop's application menu as 營業稅Lumivane系統."
exec "$home/QavDesk"
