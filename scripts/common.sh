# Shared by ./run and ./test: install what is missing.
# shellcheck shell=bash

BUILD_PACKAGES=(qt6-base-dev qt6-qpa-plugins libqt6test6 fonts-liberation ninja-build cmake g++
                libgtest-dev libbenchmark-dev
                dbus-daemon desktop-file-utils appstream # the notification tests' private bus; the menu entries' checks
                qt6-tools-dev libqt6opengl6-dev # Qt's UiTools (QUiLoader), the form-loading benchmark's baseline
                pkg-config # the library's pkg-config files, checked by the package test
                doxygen    # the library's API reference, checked for warnings
                clang libclang-rt-14-dev) # the fuzz targets: clang and its libFuzzer
# What the program uses at run time beyond the build's: Qt's Wayland platform, and the desktop's event
# sounds (libcanberra and the freedesktop sound theme, with its "bell").
RUN_PACKAGES=(qt6-wayland libcanberra0 sound-theme-freedesktop)
# What the desktop scripts (scripts/*-desktop.sh) see the program with, as a user would: a virtual X
# desktop with a window manager and a notification area, screenshots, and the accessibility bus with
# the system Python's bindings of it (what a screen reader reads).
DESKTOP_PACKAGES=(xvfb xdotool openbox trayer x11-utils imagemagick
                  dbus at-spi2-core python3-gi gir1.2-atspi-2.0)
# The Wayland check (scripts/wayland-desktop.sh): weston's headless compositor, its screenshots and scene.
WAYLAND_CHECK_PACKAGES=(weston)
# Making the Debian package (scripts/package.sh): dpkg-shlibdeps computes its dependencies; and checking
# it installed (scripts/install-desktop.sh): lintian, and a notification daemon for the desktop.
PACKAGE_PACKAGES=(dpkg-dev file)
INSTALL_CHECK_PACKAGES=(lintian dunst)

# Installs the packages that are not installed yet (as root), or prints the line that would.
ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local line="apt-get install -y --no-install-recommends ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get update && sudo $line" >&2
        return 1
    fi
    echo "Installing: ${missing[*]}"
    # The package lists may be empty on a fresh machine.
    if ! apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1; then
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive $line -qq >/dev/null
    fi
}
