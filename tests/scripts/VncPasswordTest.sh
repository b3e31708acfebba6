#!/usr/bin/env bash
# With no display, the run command's VNC server admits only a viewer that
# gives the password kept in the user's password file (8 bytes, mode 0600,
# made on first use and kept for the next): a viewer offering no password or
# a wrong one is refused, the right one is let in. The checks run as the
# served program itself, while the servers run. Exit status 77 (skipped)
# when Xvfb or x11vnc is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

fail() {
  echo "FAIL: $*"
  exit 1
}

# One RFB 3.8 connection on fd 3 up to the security types, left in $types.
greet() {
  exec 3<>"/dev/tcp/127.0.0.1/$VKT_VNC_PORT"
  local version count
  version="$(dd bs=1 count=12 status=none <&3)"
  [ "${version:0:4}" = "RFB " ] || fail "no VNC greeting (got '$version')"
  printf 'RFB 003.008\n' >&3
  count="$(dd bs=1 count=1 status=none <&3 | od -An -tu1 | tr -d ' ')"
  [ -n "$count" ] && [ "$count" -gt 0 ] || fail "the server offers no security type"
  types="$(dd bs=1 count="$count" status=none <&3 | od -An -tu1)"
}

# The security result after the client's choice: 0 is admitted.
result() { dd bs=1 count=4 status=none <&3 | od -An -tu4 --endian=big | tr -d ' '; }

send_hex() { printf '%b' "$(sed 's/../\\x&/g' <<<"$1")" >&3; }

# The VNC response to a challenge: DES over it, keyed by the password with
# each byte's bits reversed (as VNC authentication does).
response() {
  local challenge="$1" password_hex="$2" key="" i byte reversed bit
  for ((i = 0; i < 16; i += 2)); do
    byte=$((16#${password_hex:i:2}))
    reversed=0
    for ((bit = 0; bit < 8; bit++)); do
      reversed=$(((reversed << 1) | ((byte >> bit) & 1)))
    done
    key+="$(printf '%02x' "$reversed")"
  done
  printf '%b' "$(sed 's/../\\x&/g' <<<"$challenge")" |
    openssl enc -e -des-ecb -nopad -K "$key" -provider legacy -provider default | od -An -tx1 | tr -d ' \n'
}

if [ "${1:-}" = "--check" ]; then
  file="$VKT_VNC_PASSWD_FILE"
  [ "$(stat -c %a "$file")" = 600 ] || fail "the password file is not readable by its owner alone ($(stat -c %a "$file"))"
  [ "$(stat -c %s "$file")" = 8 ] || fail "the password file does not hold one stored password"
  [ "$(od -An -tx1 "$file" | tr -d ' \n')" = "$2" ] || fail "the password kept from the first use was replaced"

  greet
  [[ " $types " == *" 2 "* ]] || fail "VNC authentication is not offered (types:$types)"
  [[ " $types " != *" 1 "* ]] || fail "a viewer may connect without a password (types:$types)"
  # Asking for no authentication all the same.
  printf '\x01' >&3
  [ "$(result)" != "0" ] || fail "a viewer that chose no authentication was admitted"
  exec 3>&-

  greet
  printf '\x02' >&3
  dd bs=1 count=16 status=none <&3 >/dev/null
  send_hex "00000000000000000000000000000000"
  [ "$(result)" = "1" ] || fail "a wrong password was not refused"
  exec 3>&-

  # The right password, read back from the file (stored under VNC's fixed
  # key), is admitted: the refusals above are the password's doing.
  if openssl enc -d -des-ecb -nopad -K e84ad660c4721ae0 -provider legacy -provider default </dev/null >/dev/null 2>&1; then
    password_hex="$(openssl enc -d -des-ecb -nopad -K e84ad660c4721ae0 -provider legacy -provider default <"$file" |
      od -An -tx1 | tr -d ' \n')"
    greet
    printf '\x02' >&3
    challenge="$(dd bs=1 count=16 status=none <&3 | od -An -tx1 | tr -d ' \n')"
    send_hex "$(response "$challenge" "$password_hex")"
    [ "$(result)" = "0" ] || fail "the right password was refused"
    exec 3>&-
    echo "the right password is admitted"
  else
    echo "openssl without DES: the right password is not tried"
  fi
  echo "PASS: no password and a wrong one are refused"
  exit 0
fi

for tool in Xvfb x11vnc; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is missing"
    exit 77
  fi
done
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export VKT_VNC_PASSWD_FILE="$home/config/vnc-passwd"
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM VKT_VNC_PORT=5980 \
    "$root/scripts/serve-vnc" "$root/tests/scripts/VncPasswordTest.sh" --check "$@"
}
# The first use makes the password file; the second keeps it.
env -u DISPLAY -u WAYLAND_DISPLAY VKT_VNC_PORT=5980 "$root/scripts/serve-vnc" true >/dev/null
[ -s "$VKT_VNC_PASSWD_FILE" ] || fail "no password file was made"
[ "$(stat -c %a "$home/config")" = 700 ] || fail "the password file's folder is open to others"
run "$(od -An -tx1 "$VKT_VNC_PASSWD_FILE" | tr -d ' \n')"
