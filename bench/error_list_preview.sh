#!/usr/bin/env bash
# The audit's 預覽錯誤清單 with an error list of about 100 MB, as a person meets it. A made-up business of
# 500,000 invoices, every one with its tax one dollar off, is audited in the real QavAuditWindow of a fresh
# installation under Xvfb: the business is ticked in the chooser and 確定 pressed, with the preview ticked
# as it is at first. One second after the program's log names the error file ("<錯誤檔:"), a screenshot
# of the whole screen shows what the person sees then: the viewer with the first page of the list, unless
# something between writing the list and showing it still holds the window. The script tells how long the
# audit took to get there and where the screenshot is.
#
#     bench/error_list_preview.sh [build folder] [screenshot.png]
#
# Needs the programs and the benchmarks built (cmake --build --preset release -t benchmarks), and xvfb-run,
# xdotool and ImageMagick's import, which ./test.sh installs.
set -euo pipefail

if [[ "${1:-}" == --on-display ]]; then
    home=$2 shot=$3
    log=$home/qav.log
    logged() { [[ -f $log ]] && iconv -f CP950 -t UTF-8 "$log" | grep -qF "$1"; }
    await() {  # what, seconds
        for ((tick = 0; tick < $2 * 20; ++tick)); do
            if eval "$1"; then return 0; fi
            sleep 0.05
        done
        echo "gave up waiting for: $1" >&2
        return 1
    }

    "$home/QavAuditWindow" QAV210 11302 &
    program=$!
    trap 'kill $program 2>/dev/null || true' EXIT
    await 'chooser=$(xdotool search --onlyvisible --name "進銷項資料審核" | head -1) && [[ -n $chooser ]]' 60
    xdotool windowfocus --sync "$chooser"
    # The list has the focus, on the only business: Space ticks it, Enter is 確定.
    xdotool key --clearmodifiers space Return
    started=$(date +%s%N)
    await 'logged "<錯誤檔:"' 600
    named=$(date +%s%N)
    sleep 1
    import -window root "$shot"
    echo "the log named the error file $(((named - started) / 1000000)) ms after 確定"
    iconv -f CP950 -t UTF-8 "$log" | grep -F "<錯誤檔:"
    echo "screenshot one second later: $shot"
    exit 0
fi

repository=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repository/build/release}" && pwd)
shot=$(realpath -m "${2:-error_list_preview.png}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A program folder, registry, menu and temporary folder of their own, so that nothing of the user's is touched.
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/share TMPDIR=$scratch/tmp
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$TMPDIR"
cmake --install "$build" --prefix "$scratch/home" >/dev/null
"$build/bin/made_up_findings" "$scratch/home" >/dev/null

xvfb-run -a -s '-screen 0 1366x768x24' "$0" --on-display "$scratch/home" "$shot"
ls -l "$scratch/home/UpLoad/Default/11302/"*.ERR
