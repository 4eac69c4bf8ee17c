#!/usr/bin/env bash
# shared_folder.sh GLIMMERFALL
# The real program in a folder that every user can write, started with /a by an unprivileged user
# (nobody), after a second user (uid 65533, who owns nothing else here) has put something named
# Glimmerfall_saver.cfg beside it: a link to a file of the first user's, a link to a file that
# does not exist yet, or settings of their own. None of them is followed, read or written; the
# start says so in one line on stderr and keeps its settings in the per-user folder. Needs root to
# act as both users (exit 77: skipped).
set -euo pipefail
program=$1
[ "$(id -u)" = 0 ] || { echo "skipped: only root can act as two other users"; exit 77; }
command -v setpriv >/dev/null || { echo "skipped: no setpriv"; exit 77; }
readonly user=65534 other=65533

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The user must reach the folders below.
chmod 0755 "$work"
fail() {
  echo "FAIL ($1): $2" >&2
  exit 1
}

for case_name in link-to-own-file link-to-missing-file others-settings; do
  shared=$work/$case_name/shared
  home=$work/$case_name/home
  mkdir -p "$shared" "$home"
  chmod 0777 "$shared"
  cp "$program" "$shared/glimmerfall"
  printf '10\r\n0.25\r\n' >"$home/notes.txt"
  chown -R "$user:$user" "$home"
  planted=$shared/Glimmerfall_saver.cfg
  case "$case_name" in
    link-to-own-file) ln -s "$home/notes.txt" "$planted" ;;
    link-to-missing-file) ln -s "$home/created.txt" "$planted" ;;
    others-settings)
      printf '7\r\n2.0\r\n' >"$planted"
      chmod 0666 "$planted"
      ;;
  esac
  chown -h "$other:$other" "$planted"

  env -i PATH="$PATH" HOME="$home" ASAN_OPTIONS=detect_leaks=0 \
    setpriv --reuid=$user --regid=$user --clear-groups "$shared/glimmerfall" /a \
    2>"$work/$case_name/stderr" || fail "$case_name" "/a ended with status $?"

  [ "$(cat "$home/notes.txt")" = "$(printf '10\r\n0.25\r')" ] ||
    fail "$case_name" "the user's own file was changed"
  [ ! -e "$home/created.txt" ] || fail "$case_name" "a file was created through the link"
  case "$case_name" in
    others-settings)
      [ "$(cat "$planted")" = "$(printf '7\r\n2.0\r')" ] ||
        fail "$case_name" "the other user's settings were replaced"
      ;;
    *) [ -L "$planted" ] || fail "$case_name" "the planted link was replaced" ;;
  esac
  [ "$(cat "$home/.config/glimmerfall/Glimmerfall_saver.cfg" 2>/dev/null)" = \
    "$(printf '80\r\n0.500000000\r')" ] || fail "$case_name" "the defaults are not in the per-user file"
  lines=$(grep -c "$planted" "$work/$case_name/stderr" || true)
  [ "$lines" = 1 ] && [ "$(wc -l <"$work/$case_name/stderr")" = 1 ] ||
    fail "$case_name" "stderr says: $(cat "$work/$case_name/stderr")"
  echo "PASS ($case_name)"
done
