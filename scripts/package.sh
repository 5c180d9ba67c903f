#!/usr/bin/env bash
# Builds the Debian package of the program (and the control gallery): build-package/packages/*.deb.
# Install it with `apt-get install ./build-package/packages/dovrane_*.deb`.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
cmake -S "$ROOT" -B "$ROOT/build-package" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DDOVRANE_BENCH=OFF >/dev/null
cmake --build "$ROOT/build-package" --target dovrane dovrane_gallery_app dovrane_theme_icons dovrane_changelog
(cd "$ROOT/build-package" && cpack -G DEB >/dev/null)
ls "$ROOT"/build-package/packages/dovrane_*.deb
