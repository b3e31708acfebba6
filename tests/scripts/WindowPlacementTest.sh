#!/usr/bin/env bash
# The installed program, at 125 % on a 1024 × 768 screen under a window
# manager, opens the windows larger than the screen (保守, 伝票設定 and the
# N-410 layout editor) with their title bar and left edge on the screen: the
# frame starts at the screen's left edge, and at its top where the window is
# taller than the screen, so that the user can take the title bar and move it.
# Usage: WindowPlacementTest.sh <build dir> <xpoke>. Exit status 77 (skipped)
# when Xvfb or openbox is missing.
set -euo pipefail
build="$1"
xpoke="$2"
for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is missing"
    exit 77
  fi
done

source "$(dirname "$0")/OwnDisplay.sh"
# A configuration of its own, so that no user's openbox settings take part.
mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
"$xpoke" wm 20 || fail "openbox did not start: $(cat "$work/openbox.log")"

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1.25 "$program/PrjVkt2" >"$work/program.log" 2>&1 &
pids+=($!)
read -r menu menu_width menu_height < <("$xpoke" wait 'VKTⅡ メインメニュー   ' 60) || fail "the menu did not come up"

# Waits for the window titled $1 and checks where its frame stands: its left
# edge at the screen's, its top on the screen, and at the top when the frame
# is taller than the screen. Sets id, width and height to the window's.
placed() {
  local fx fy fw fh x y
  read -r id width height < <("$xpoke" wait "$1" 30) || fail "$1 did not open"
  # The window manager frames the window after its map, and the program may
  # place it again once the frame is told: the frame is read once it stands
  # still.
  read -r fx fy fw fh x y < <("$xpoke" frame "$id" 30) || fail "$1: its frame did not stand still"
  [ "$fw" -gt 1024 ] || [ "$fh" -gt 768 ] || fail "$1 ($fw × $fh) fits the screen: nothing is tested"
  [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] || fail "$1: its frame starts at ($fx, $fy), its title bar off the screen"
  if [ "$fw" -gt 1024 ] && [ "$fx" -ne 0 ]; then fail "$1: wider than the screen, yet its frame starts at x = $fx"; fi
  if [ "$fh" -gt 768 ] && [ "$fy" -ne 0 ]; then fail "$1: taller than the screen, yet its frame starts at y = $fy"; fi
  echo "PASS: $1 ($fw × $fh) opens with its frame at ($fx, $fy)"
}

# The menu is 8040 × 6375 twips; 保守 and 伝票設定 at these centres.
"$xpoke" click "$menu" $((menu_width * 6270 / 8040)) $((menu_height * 1334 / 6375))
placed 保守
"$xpoke" close "$id"
"$xpoke" click "$menu" $((menu_width * 7340 / 8040)) $((menu_height * 2399 / 6375))
placed 伝票設定
# Its N410 button, at this share of the window.
"$xpoke" click "$id" $((width * 71 / 950)) $((height * 305 / 751))
placed '売上伝票 N-410'
