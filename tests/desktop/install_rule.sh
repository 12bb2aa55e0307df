#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop needs:
# the binary, a valid .desktop file naming an installed icon, the icon as SVG and
# at the usual PNG sizes, and valid AppStream metainfo that launches that file.
set -euo pipefail
BUILD=${1:?usage: $0 build-dir}
PREFIX=$(mktemp -d /tmp/tovra-install.XXXXXX)
trap 'rm -rf "$PREFIX"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
ID=app.tovra.Tovra
SHARE=$PREFIX/share

[[ -x $PREFIX/bin/tovra ]] || fail "no bin/tovra"
DESKTOP=$SHARE/applications/$ID.desktop
[[ -f $DESKTOP ]] || fail "no $ID.desktop"
desktop-file-validate "$DESKTOP" || fail "desktop-file-validate rejects $ID.desktop"
grep -qx "Icon=$ID" "$DESKTOP" || fail "the .desktop file names another icon"
grep -qx "Exec=tovra" "$DESKTOP" || fail "the .desktop file runs another program"

SVG=$SHARE/icons/hicolor/scalable/apps/$ID.svg
[[ -s $SVG ]] || fail "no scalable icon"
grep -q "<svg" "$SVG" || fail "the scalable icon is no SVG"
for size in 16 22 24 32 48 64 128 256 512; do
    png=$SHARE/icons/hicolor/${size}x${size}/apps/$ID.png
    [[ -s $png ]] || fail "no ${size}px icon"
    # A PNG of the size its folder promises (width and height in the IHDR chunk).
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
    [[ $w == "$size" && $h == "$size" ]] || fail "the ${size}px icon is ${w}x${h}"
done

METAINFO=$SHARE/metainfo/$ID.metainfo.xml
[[ -f $METAINFO ]] || fail "no metainfo"
appstreamcli validate --no-net "$METAINFO" || fail "appstreamcli rejects the metainfo"
grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$METAINFO" || fail "the metainfo launches another file"
echo "PASS: install rule"
