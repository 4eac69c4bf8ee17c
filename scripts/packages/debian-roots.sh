# shellcheck shell=bash
# Sourced by scripts/test-packages.sh: apt roots that each hold one Debian release's amd64 package
# list and nothing installed, so apt's resolver can be asked whether a .deb installs there. The
# lists come from the archive this machine installs from and are kept between runs in
# $GLIMMERFALL_APT_CACHE (default /var/tmp/glimmerfall-apt), outside the source tree, and fetched
# again once a day.
apt_cache=${GLIMMERFALL_APT_CACHE:-/var/tmp/glimmerfall-apt}
debian_archive=$(apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' 'Label: Debian' \
  'Component: main' 2>/dev/null | head -n 1)
debian_archive=${debian_archive:-http://deb.debian.org/debian/}

# in_debian RELEASE APT-COMMAND ARGUMENT...: apt-get or apt-cache run in RELEASE's root.
in_debian() {
  local root=$apt_cache/$1 command=$2
  shift 2
  "$command" -o Dir="$root" -o Dir::State::status="$root/var/lib/dpkg/status" \
    -o APT::Architecture=amd64 -o APT::Architectures::=amd64 -o Acquire::Languages=none \
    -o Dir::Cache::pkgcache=pkgcache.bin -o Dir::Cache::srcpkgcache=srcpkgcache.bin \
    -o APT::Sandbox::User=root -o Debug::NoLocking=true "$@"
}

# debian_root RELEASE: makes RELEASE's root, or brings its list up to date when a day old. The
# cache is shared by every checkout on the machine (apt's own locking is off in these roots): one
# check at a time fetches, the others wait for it and find the list fresh.
debian_root() {
  mkdir -p "$apt_cache"
  (
    flock 9
    local root=$apt_cache/$1 stamp=$apt_cache/$1/updated
    [ -n "$(find "$stamp" -mmin -1440 2>/dev/null)" ] && exit 0
    mkdir -p "$root/etc/apt/sources.list.d" "$root/etc/apt/preferences.d" \
      "$root/var/lib/apt/lists/partial" "$root/var/cache/apt/archives/partial" "$root/var/lib/dpkg"
    : >"$root/var/lib/dpkg/status"
    echo "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $debian_archive $1 main" \
      >"$root/etc/apt/sources.list"
    in_debian "$1" apt-get update -q >/dev/null && touch "$stamp"
  ) 9>"$apt_cache/$1.lock"
}
