# shellcheck shell=bash
# Sourced by the tests that need an unprivileged user of their own (sway will not run as root;
# another user plants files where ours look): made once, kept for later runs.
test_user=glimmerfall-test
# Tests starting together (here and in other checkouts on the machine) must not each run useradd:
# useradd checks for the name before it takes the password file's lock, so a second one rewrites
# the user with a new id, and a test that already gave its folders to the old id finds them shut.
mkdir -p /run/lock
(
  flock 9
  id "$test_user" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$test_user"
) 9>/run/lock/glimmerfall-test-user.lock
