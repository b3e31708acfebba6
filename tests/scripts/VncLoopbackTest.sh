#!/usr/bin/env bash
# With no display, the run command serves the window over VNC on the loopback
# interface only: its port answers on 127.0.0.1 with the VNC greeting and
# refuses a connection on every other address of the machine. The check runs
# as the served program itself, so it sees the port while the servers run.
# Exit status 77 (skipped) only when the machine has no address besides the
# loopback one.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

if [ "${1:-}" = "--check" ]; then
  shift
  port="$VKT_VNC_PORT"
  greeting="$(timeout 10 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port && head -c 4 <&3")" || true
  if [ "$greeting" != "RFB " ]; then
    echo "FAIL: no VNC greeting on 127.0.0.1:$port (got '$greeting')"
    exit 1
  fi
  for address in "$@"; do
    if timeout 10 bash -c "exec 3<>/dev/tcp/$address/$port" 2>/dev/null; then
      echo "FAIL: the VNC port $port answers on $address"
      exit 1
    fi
    echo "refused on $address:$port"
  done
  echo "VNC on 127.0.0.1:$port only"
  exit 0
fi

others=()
for address in $(hostname -I 2>/dev/null || true); do
  case "$address" in
    127.*|::1) ;;
    *) others+=("$address") ;;
  esac
done
if [ ${#others[@]} -eq 0 ]; then
  echo "SKIPPED: this machine has no address besides the loopback one"
  exit 77
fi

# A port away from the usual 5900, so that a VNC server of the user's is not
# in the way; the next free one is taken when it is. The password file is the
# test's own.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
VKT_VNC_PASSWD_FILE="$home/vnc-passwd" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM VKT_VNC_PORT=5970 \
  "$root/scripts/serve-vnc" "$root/tests/scripts/VncLoopbackTest.sh" --check "${others[@]}"
