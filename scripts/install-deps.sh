#!/usr/bin/env bash
# install-deps.sh PURPOSE...: installs the Debian packages listed for each purpose in
# scripts/deps/PURPOSE.list, only those that are missing, after one package-list update. Purposes:
#   linux-build    build and run the Linux program and the render tool
#   linux-test     the Linux tests and benchmarks
#   windows-build  cross-build Glimmerfall.scr
#   windows-test   check it under Wine
#   package        make the .deb and the Windows installer, and check them
#   fuzz           build and run the fuzzers in fuzz/
# Run as root (or with sudo available).
set -euo pipefail
lists=$(cd "$(dirname "$0")/deps" && pwd)

if [ $# -eq 0 ]; then
  echo "usage: $0 PURPOSE... (one of: $(cd "$lists" && ls ./*.list | sed 's|^./||; s|\.list$||' | tr '\n' ' '))" >&2
  exit 2
fi
packages=()
for purpose in "$@"; do
  list="$lists/$purpose.list"
  if [ ! -f "$list" ]; then
    echo "install-deps.sh: no package list for '$purpose' ($list)" >&2
    exit 2
  fi
  # One or more names a line; '#' starts a comment.
  read -r -a names <<<"$(sed 's/#.*//' "$list" | tr '\n' ' ')"
  packages+=("${names[@]}")
done

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    as_root=(sudo)
  else
    echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
