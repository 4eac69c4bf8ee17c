# shellcheck shell=bash
# Sourced first by the build and test scripts: the environment their tools need, set here rather
# than taken from the caller, who may set none (a bare container, `env -i`). Wine maps file names
# through the locale's character set, so folders of non-ASCII names need a UTF-8 locale; C.UTF-8
# exists on every Debian. Wine and ccache keep their state under the home folder.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LANGUAGE
if [ -z "${HOME:-}" ]; then
  HOME=$(getent passwd "$(id -u)" | cut -d: -f6)
  export HOME
fi
