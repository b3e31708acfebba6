#!/usr/bin/env bash
# The installed program folder holds the README beside the program, as the
# information window's banner expects it. Usage: InstallTest.sh <build dir>
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in PrjVkt2 README.md; do
  if [ ! -f "$prefix/$f" ]; then
    echo "FAIL: $f is not in the installed program folder"
    exit 1
  fi
done
cmp "$root/README.md" "$prefix/README.md"
echo "PASS: README.md installed beside PrjVkt2"
