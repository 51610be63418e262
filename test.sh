#!/usr/bin/env bash
# Builds everything and runs every test; no display is needed.
# Usage: ./test.sh [release|debug|sanitize] [ctest options]
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-release}

scripts/install_packages.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "${@:2}"
