#!/usr/bin/env bash
# Builds the Debian package and checks it: its contents, lintian, the desktop
# entry and AppStream metainfo, and (as root or with sudo) that it installs,
# runs and removes cleanly. Usage: tools/package.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

source tools/debian_packages.sh
install_packages dpkg-dev lintian appstream desktop-file-utils help2man file bash-completion

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
rm -f "$build"/kavenda_*.deb
(cd "$build" && cpack -G DEB > /dev/null)
deb=$(ls "$build"/kavenda_*.deb)
echo "package: $deb"

fail() { echo "package check failed: $*" >&2; exit 1; }

# Contents: every file the package must ship, and no file outside /usr.
listing=$(dpkg-deb -c "$deb")
contents=$(awk '{print $6}' <<< "$listing")
expected=(
  ./usr/bin/kavenda
  ./usr/bin/kavenda-calc
  ./usr/lib/kavenda/kavenda
  ./usr/lib/kavenda/help.rtf
  ./usr/lib/kavenda/kavenda.dat
  ./usr/share/applications/org.kavenda.Kavenda.desktop
  ./usr/share/metainfo/org.kavenda.Kavenda.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/org.kavenda.Kavenda.svg
  ./usr/share/man/man1/kavenda.1.gz
  ./usr/share/man/man1/kavenda-calc.1.gz
  ./usr/share/bash-completion/completions/kavenda-calc
  ./usr/share/doc/kavenda/copyright
  ./usr/share/doc/kavenda/changelog.Debian.gz
  ./usr/share/doc/kavenda/examples/measured.csv
  ./usr/share/doc/kavenda/examples/jobs.csv
)
for f in "${expected[@]}"; do
  grep -qx -- "$f" <<< "$contents" || fail "missing $f"
done
if grep -v '^\./usr/\|^\./$\|^\./usr$' <<< "$contents" | grep -q .; then
  fail "files outside /usr"
fi
grep -q '^l.* ./usr/bin/kavenda -> \.\./lib/kavenda/kavenda$' <<< "$listing" \
  || fail "bin/kavenda is not a link to ../lib/kavenda/kavenda"

# The binaries are stripped.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
for f in "$work/usr/bin/kavenda-calc" "$work/usr/lib/kavenda/kavenda"; do
  file "$f" | grep -q ', stripped' || fail "$f is not stripped"
done

desktop-file-validate "$work/usr/share/applications/org.kavenda.Kavenda.desktop"
appstreamcli validate --no-net "$work/usr/share/metainfo/org.kavenda.Kavenda.metainfo.xml"

# lintian: no errors. Warnings are listed for the reader.
lintian_out=$(lintian --tag-display-limit 0 "$deb" || true)
[ -n "$lintian_out" ] && echo "$lintian_out"
if grep -q '^E:' <<< "$lintian_out"; then
  fail "lintian reports errors"
fi

# Install, run and remove on this machine when allowed to.
if [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "./$deb" > /dev/null
  [ "$(/usr/bin/kavenda-calc --version)" = "kavenda-calc 2.0" ] || fail "kavenda-calc --version"
  [ "$(/usr/bin/kavenda --version)" = "kavenda 2.0" ] || fail "kavenda --version"
  /usr/bin/kavenda-calc materials > /dev/null || fail "kavenda-calc materials"
  man -w kavenda-calc > /dev/null 2>&1 || [ -f /usr/share/man/man1/kavenda-calc.1.gz ] || fail "man page"
  completions=$(bash -c '
    source /usr/share/bash-completion/bash_completion
    source /usr/share/bash-completion/completions/kavenda-calc
    COMP_WORDS=(kavenda-calc pr); COMP_CWORD=1; COMP_LINE="kavenda-calc pr"; COMP_POINT=15
    _kavenda_calc kavenda-calc pr kavenda-calc; echo "${COMPREPLY[*]}"
    COMP_WORDS=(kavenda-calc lens --he); COMP_CWORD=2; COMP_LINE="kavenda-calc lens --he"; COMP_POINT=22
    _kavenda_calc kavenda-calc --he lens; echo "${COMPREPLY[*]}"')
  [ "$completions" = $'prescription progressive\n--height --heights --help' ] || fail "bash completion: $completions"
  as_root dpkg -r kavenda > /dev/null
  for f in "${expected[@]}"; do
    [ ! -e "${f#.}" ] && [ ! -L "${f#.}" ] || fail "${f#.} left after removal"
  done
  echo "installed, ran and removed cleanly"
fi
echo "package checks passed"
