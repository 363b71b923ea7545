#!/usr/bin/env bash
# Installs what Kavenda needs on Debian 12, builds it, then either starts the
# program ("run") or runs every test ("test"). Safe to run again.
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  g++ cmake ninja-build
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev googletest libbenchmark-dev
  fonts-liberation2 help2man python3
  locales-all
  xvfb xauth x11-utils openbox
  poppler-utils
)

source tools/debian_packages.sh

# KAVENDA_WERROR=ON in the environment (CI sets it) makes warnings errors.
build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVENDA_WERROR="${KAVENDA_WERROR:-OFF}"
  cmake --build build
}

case "${1:-}" in
  run)
    install_packages "${packages[@]}"
    build
    exec build/bin/kavenda
    ;;
  test)
    install_packages "${packages[@]}"
    build
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
