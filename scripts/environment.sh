# shellcheck shell=bash
# Sourced first by the build and test scripts: the locale their tools need, set here rather than
# taken from the caller, who may set none (a bare container, `env -i`). Wine maps file names through
# the locale's character set, so folders of non-ASCII names need a UTF-8 locale; C.UTF-8 exists on
# every Debian.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LANGUAGE
