# shellcheck shell=bash
# Sourced by scripts/test-packages.sh: reading a Depends field and holding it against what the
# binaries need and what each release ships.

# depends_alternatives DEPENDS: "CLAUSE NAME FLOOR" a line, CLAUSE numbering the clauses from 1 and
# FLOOR empty when unversioned. Only ">=" is written.
depends_alternatives() {
  tr ',' '\n' <<<"$1" | awk 'NF {
    clause++
    count = split($0, alternative, "|")
    for (i = 1; i <= count; i++) {
      gsub(/[()]|>=/, " ", alternative[i])
      split(alternative[i], word, " ")
      print clause, word[1], word[2]
    }
  }'
}

# floor_ge A B: floor A is at or above floor B (no floor is the lowest).
floor_ge() { [ -z "$2" ] || { [ -n "$1" ] && dpkg --compare-versions "$1" ge "$2"; }; }

# has_symbols_file PACKAGE: the installed library package lists its symbols with the version each
# appeared in, so dpkg-shlibdeps' floor for it is exactly what the symbols used need.
has_symbols_file() {
  compgen -G "/var/lib/dpkg/info/$1.symbols" >/dev/null || compgen -G "/var/lib/dpkg/info/$1:*.symbols" >/dev/null
}

# depends_match_shlibdeps DEPENDS SHLIBDEPS: every package dpkg-shlibdeps names is an alternative
# of one clause, at its floor where a symbols file gave it and at or below it otherwise (its shlibs
# then only give the building machine's version), with no alternative of the clause above it; and
# no clause stands for a library the binaries do not link. Prints what differs.
depends_match_shlibdeps() {
  local -A clauses_of=() floor_of=() members=() linked=()
  local clause name floor alternative status=0
  local -a found
  while read -r clause name floor; do
    clauses_of[$name]+="$clause "
    floor_of[$name]=$floor
    members[$clause]+="$name "
  done < <(depends_alternatives "$1")
  while read -r _ name floor; do
    read -r -a found <<<"${clauses_of[$name]:-}"
    if [ ${#found[@]} -ne 1 ]; then
      echo "$name ($floor) is in ${#found[@]} clauses, not one"
      status=1
      continue
    fi
    linked[${found[0]}]=1
    if has_symbols_file "$name" && [ "${floor_of[$name]}" != "$floor" ]; then
      echo "$name: floor '${floor_of[$name]}', its symbols need '$floor'"
      status=1
    fi
    for alternative in ${members[${found[0]}]}; do
      floor_ge "$floor" "${floor_of[$alternative]}" ||
        { echo "$alternative: floor '${floor_of[$alternative]}' above '$floor'"; status=1; }
    done
  done < <(depends_alternatives "$2")
  for clause in "${!members[@]}"; do
    [ -n "${linked[$clause]:-}" ] || { echo "no library linked for: ${members[$clause]}"; status=1; }
  done
  return $status
}

# met_by VERSIONS DEPENDS: each clause has an alternative that VERSIONS ("NAME VERSION" a line, the
# real packages of a release) holds at or above its floor. Prints the clauses that have none.
met_by() {
  local -A version_of=() met=() names=()
  local clause name floor status=0
  while read -r name floor; do
    [ -n "$name" ] && version_of[$name]=$floor
  done <<<"$1"
  while read -r clause name floor; do
    names[$clause]+="$name "
    [ -n "${version_of[$name]:-}" ] && floor_ge "${version_of[$name]}" "$floor" && met[$clause]=1
  done < <(depends_alternatives "$2")
  for clause in "${!names[@]}"; do
    [ -n "${met[$clause]:-}" ] || { echo "not met: ${names[$clause]}"; status=1; }
  done
  return $status
}

# symbol_versions_within LIMIT... -- FILE...: the glibc and libstdc++ symbol versions the files
# need are each at or below the LIMIT of their kind (e.g. GLIBC_2.35). Prints those above.
symbol_versions_within() {
  local limits=() limit needed status=0
  while [ "$1" != -- ]; do limits+=("$1"); shift; done
  shift
  for limit in "${limits[@]}"; do
    for needed in $(objdump -T "$@" | grep -o "\b${limit%_*}_[0-9.]*" | sort -u); do
      [ "$(printf '%s\n' "$needed" "$limit" | sort -V | tail -n 1)" = "$limit" ] ||
        { echo "$needed is above $limit"; status=1; }
    done
  done
  return $status
}
