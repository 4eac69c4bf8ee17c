# shellcheck shell=bash
# Sourced by the tests that need an unprivileged user of their own (sway will not run as root;
# another user plants files where ours look): made once, kept for later runs.
test_user=glimmerfall-test
if ! id "$test_user" >/dev/null 2>&1; then
  useradd --system --no-create-home --shell /usr/sbin/nologin "$test_user" 2>/dev/null ||
    id "$test_user" >/dev/null
fi
