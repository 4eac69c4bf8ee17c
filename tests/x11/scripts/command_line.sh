#!/usr/bin/env bash
# The real program told a wrong command line, no display, or a handle that names no window: one
# line on stderr that starts with the program's name, and status 1.
# Nothing else is printed, and no window is made.
source "$(dirname "$0")/session.sh"
start_xvfb
display=$DISPLAY

# check STATUS MESSAGE ENVIRONMENT... -- ARGUMENTS...: runs the program under env with the
# environment, and compares its status and its whole stderr.
check() {
  local status=$1 message=$2 environment=() actual=0
  shift 2
  while [ "$1" != -- ]; do environment+=("$1"); shift; done
  shift
  timeout 20 env "${environment[@]}" "$GLIMMERFALL" "$@" >"$work/out" 2>"$work/err" || actual=$?
  local what="'$*' (${environment[*]})"
  [ "$actual" -eq "$status" ] || fail "$what: status $actual, not $status; stderr: $(cat "$work/err")"
  [ "$(cat "$work/err")" = "glimmerfall: $message" ] ||
    fail "$what: stderr was '$(cat "$work/err")', not 'glimmerfall: $message'"
  [ ! -s "$work/out" ] || fail "$what printed on stdout: $(cat "$work/out")"
}

no_display='no display to open: DISPLAY is not set'
missing=":$((${display#:} + 1000))"
wrong_server="cannot open the X display '$missing'"
unknown() { echo "unknown $1 '$2'; see 'glimmerfall --help'"; }
no_window() { echo "$1 names no window"; }

# The same table with no display, a display of no server, and the real one: the checks that need
# no display answer first.
for display_setting in -u\ DISPLAY DISPLAY=$missing DISPLAY=$display; do
  read -ra setting <<<"$display_setting"
  case "$display_setting" in
    -u*) cannot=$no_display ;;
    *=$missing) cannot=$wrong_server ;;
    *) cannot= ;;
  esac
  check 1 "$(unknown switch /x)" "${setting[@]}" -- /x
  check 1 "$(unknown argument help)" "${setting[@]}" -- help
  check 1 "$(unknown argument foo)" "${setting[@]}" -- foo
  check 1 "unknown option '-frobnicate'; see 'glimmerfall --help'" "${setting[@]}" -- -frobnicate
  check 1 "-count applies to -root and -window-id only (the settings dialog sets the stored value)" \
    "${setting[@]}" -- -count 5
  check 1 "-size applies to -root and -window-id only (the settings dialog sets the stored value)" \
    "${setting[@]}" -- -size 0.7 /c
  if [ -n "$cannot" ]; then
    for arguments in /s /c -root "-window-id 0x400001" "/p notanumber" "-count 5 -root"; do
      read -ra words <<<"$arguments"
      check 1 "$cannot" "${setting[@]}" -- "${words[@]}"
    done
  fi
done

# A display whose server answers, and handles that name no window there.
check 1 "$(no_window "the handle 'notanumber' given to /p")" -- /p notanumber
check 1 "$(no_window "the handle '' given to /p")" -- /p
check 1 "$(no_window "the handle '123456' given to /p")" -- /p:123456
check 1 "$(no_window "the handle 'garbage' given to -window-id")" -- -window-id garbage
check 1 "$(no_window "the handle '0x7654321' given to -window-id")" -- -window-id 0x7654321
check 1 "$(no_window "XSCREENSAVER_WINDOW 'garbage'")" XSCREENSAVER_WINDOW=garbage -- -root
check 1 "$(no_window "XSCREENSAVER_WINDOW ''")" XSCREENSAVER_WINDOW= -- -root

# What works today keeps working in silence with status 0: the help, the version, and /a.
for arguments in --help --version /a; do
  timeout 20 "$GLIMMERFALL" "$arguments" >"$work/out" 2>"$work/err" || fail "$arguments failed"
  [ ! -s "$work/err" ] || fail "$arguments wrote on stderr: $(cat "$work/err")"
done
env -u DISPLAY "$GLIMMERFALL" /a 2>"$work/err" || fail "/a without a display failed"
[ ! -s "$work/err" ] || fail "/a without a display wrote on stderr: $(cat "$work/err")"

! xwininfo -root -tree | grep -q Glimmerfall || fail "a wrong command line made a window"
echo "PASS: every wrong command line is told in one line with its status"
