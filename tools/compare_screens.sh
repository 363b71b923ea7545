#!/usr/bin/env bash
# Shows that a change leaves alone what the user sees: builds a base revision
# and the working tree, renders every window and dialog of each (driven
# through their controls, see tools/screens/screens.cpp) and runs the
# kavenda-calc commands of tools/screens/calc_commands.txt with each, then
# compares the pictures pixel by pixel and everything else byte by byte.
#   tools/compare_screens.sh [BASE_REV]        (default: main)
# Exit status 1 when anything differs; the pictures, outputs and diff pictures
# (changed pixels in magenta) stay in the work directory it names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
base=${1:-main}
work=$(mktemp -d "${TMPDIR:-/tmp}/kavenda-compare.XXXXXX")
echo "work directory: $work"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths relative to the work directory, so that runs share the cache.
  export CCACHE_BASEDIR=$work CCACHE_NOHASHDIR=true
fi

# Builds the picture program, kavenda-calc and the data files of one tree.
build() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DKAVENDA_BUILD_BENCHMARKS=OFF "${launcher[@]}" >"$2.log"
  nice cmake --build "$2" --target kavenda_screens kavenda-calc data_help.rtf data_kavenda.dat >>"$2.log"
}

# Runs every command of the list from a source root (so that its files are
# that tree's), recording the output, error output and exit status of each.
run_commands() {
  local src=$1 calc=$2 out=$3 line
  : >"$out"
  while IFS= read -r line; do
    case "$line" in '' | '#'*) continue ;; esac
    eval "set -- $line"
    {
      echo "\$ kavenda-calc $line"
      local status=0
      (cd "$src" && "$calc" "$@" 2>"$out.err") || status=$?
      echo "--- error output"
      cat "$out.err"
      echo "--- exit status $status"
    } >>"$out"
  done <"$work/head-src/tools/screens/calc_commands.txt"
  rm -f "$out.err"
}

# A copy of the working tree as it stands (edits made while this runs do
# not reach it), and the base tree with this tree's picture program added.
mkdir -p "$work/head-src" "$work/base-src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard \
  | while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done \
  | tar -c --null -T - -f -) | tar -x -C "$work/head-src"
git -C "$root" archive "$base" | tar -x -C "$work/base-src"
rm -rf "$work/base-src/tools/screens"
cp -r "$work/head-src/tools/screens" "$work/base-src/tools/screens"
grep -q 'tools/screens' "$work/base-src/CMakeLists.txt" \
  || echo 'add_subdirectory(tools/screens)' >>"$work/base-src/CMakeLists.txt"

for side in base head; do
  echo "building $side"
  build "$work/$side-src" "$work/$side-build"
  echo "capturing $side"
  QT_QPA_PLATFORM=offscreen "$work/$side-build/bin/kavenda_screens" capture "$work/$side" 2>/dev/null
  run_commands "$work/$side-src" "$work/$side-build/bin/kavenda-calc" "$work/$side/calc.txt"
done

"$work/head-build/bin/kavenda_screens" compare "$work/base" "$work/head" "$work/diff"
