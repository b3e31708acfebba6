# Sourced by the tests that start the installed program on an X display of
# their own: installs the build ($build) into a fresh folder ($program, inside
# $work) and starts Xvfb on the first free display number, 1024 × 768. The
# test adds what it starts to `pids` (or keeps the program's in
# `program_pid`); all of it is ended, and $work removed, on exit.
work="$(mktemp -d)"
pids=()
program_pid=""
cleanup() {
  for p in $program_pid "${pids[@]}"; do
    kill -KILL "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [ -s "$work/program.log" ]; then cat "$work/program.log"; fi
  exit 1
}

program="$work/program"
cmake --install "$build" --prefix "$program" >/dev/null

# The server takes the first free number and writes it on its standard output
# once it accepts connections. It takes no TCP connections; it shows nothing
# private and lives for this test only.
exec 4< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>"$work/xvfb.log")
pids+=($!)
read -r -t 20 -u 4 number || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number"
unset WAYLAND_DISPLAY
