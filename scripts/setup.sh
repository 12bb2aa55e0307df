#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Tovra needs (only those missing), then configures and
# builds it into build/. Usage: scripts/setup.sh [--with-test-tools] [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."
with_test_tools=0 build=1
for argument in "$@"; do
    case $argument in
    --with-test-tools) with_test_tools=1 ;;
    --no-build) build=0 ;;
    *) echo "usage: $0 [--with-test-tools] [--no-build]" >&2; exit 2 ;;
    esac
done

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools
    # lupdate and lrelease for the translations; Qt's own catalogues for its dialogs.
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    qml6-module-qtquick qml6-module-qtqml-workerscript qml6-module-qtquick-window
    qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
    qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel qml6-module-qtquick-shapes
    qml6-module-qttest
    libsimdjson-dev libbenchmark-dev libfontconfig-dev
    libnuspell-dev hunspell-en-us
    evolution-data-server libecal2.0-dev
    # The CommonMark reader the export's tests read its Markdown back with: the
    # program, and the library the export's fuzz target links.
    cmark-gfm libcmark-gfm-dev libcmark-gfm-extensions-dev
    fonts-material-design-icons-iconfont fonts-dejavu-core libgl1-mesa-dri
    # The desktop's own file chooser: through the XDG portal (its GTK backend where
    # the desktop brings none), or the platform theme's native dialog.
    xdg-desktop-portal xdg-desktop-portal-gtk qt6-xdgdesktopportal-platformtheme qt6-gtk-platformtheme
    # Qt's Wayland backend, which Qt picks in a GNOME or KDE Plasma Wayland session;
    # and what exports the window to the portal's chooser there (xdg-foreign): the
    # protocol, libwayland-client with wayland-scanner, and Qt's private native
    # interface, which alone gives a window's Wayland surface in Qt 6.4.
    qt6-wayland wayland-protocols libwayland-dev qt6-base-private-dev
)
if ((with_test_tools)); then
    # A real X server, a window manager, a tray host, input and screenshots for the end-to-end tests.
    packages+=(xvfb xauth xdotool xclip imagemagick openbox trayer dbus x11-utils)
    # The accessibility bus and a client that reads the app's accessible tree.
    packages+=(at-spi2-core python3-pyatspi)
    # A headless Wayland compositor, its screenshots and what the Wayland test's own
    # input helper is built from.
    packages+=(sway grim jq libwayland-dev libxkbcommon-dev)
    # Two Syncthing instances on loopback for the test of a data folder that two
    # machines keep in sync, and the client of their REST interface.
    packages+=(syncthing curl)
    # Checks of the installed .desktop file and AppStream metainfo, and of the
    # code's formatting.
    packages+=(desktop-file-utils appstream clang-format git)
    # The check that every file carries its licence.
    packages+=(reuse)
    # libFuzzer, for the fuzz targets scripts/test.sh --sanitize runs.
    packages+=(clang)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=()
    [[ $(id -u) == 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

((build)) || exit 0
# The test build fails on any compiler warning; the app's own build does not, so
# that another compiler's new warning never keeps a user from running it.
strict=OFF
((with_test_tools)) && strict=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRA_WARNINGS_AS_ERRORS=$strict
cmake --build build
