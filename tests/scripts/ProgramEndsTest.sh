#!/usr/bin/env bash
# The installed program, started as a user starts it on an X display of its
# own, ends on the menu's 終了 and on its window's close box while the sales
# slip is open: the process is gone within a few seconds with exit status 0,
# and no rollback journal is left beside the data files.
# Usage: ProgramEndsTest.sh <build dir> <xpoke>. Exit status 77 (skipped)
# when Xvfb is missing.
set -euo pipefail
build="$1"
xpoke="$2"
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIPPED: Xvfb is missing"
  exit 77
fi

source "$(dirname "$0")/OwnDisplay.sh"

title='VKTⅡ メインメニュー   '
# The centres of 売上伝票 and 終了 in the menu, in twips of its 8040 × 6375.
slip_at=(720 1334)
quit_at=(7310 1334)
# A click at ($1, $2) twips of the menu (end_by's window, width and height).
click_menu() { "$xpoke" click "$window" $((width * $1 / 8040)) $((height * $2 / 6375)); }

# Starts the program, opens the sales slip, ends the program through $1
# (quit: a click on 終了; close: the menu's close box) and checks how it
# ended.
end_by() {
  local how="$1" window width height i status
  QT_QPA_PLATFORM=xcb "$program/PrjVkt2" >"$work/program.log" 2>&1 &
  program_pid=$!
  read -r window width height < <("$xpoke" wait "$title" 60) || fail "$how: the menu did not come up"
  click_menu "${slip_at[@]}"
  "$xpoke" wait 売上伝票 30 >/dev/null || fail "$how: the sales slip did not open"
  case "$how" in
    quit) click_menu "${quit_at[@]}" ;;
    close) "$xpoke" close "$window" ;;
  esac
  for ((i = 0; i < 100; i++)); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$program_pid" 2>/dev/null; then fail "$how: the program still runs 5 s later"; fi
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "$how: the program ended with status $status"
  for f in "$program"/data/*-journal; do
    if [ -e "$f" ]; then fail "$how: $(basename "$f") was left beside the data files"; fi
  done
  [ -f "$program/data/Vkt2Data.mdb" ] || fail "$how: no data file was made"
  echo "PASS: $how ends the program with status 0, no journal left"
}

end_by quit
end_by close
