#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Picture import and Markdown export through the desktop's one chooser. With a
# portal on the session bus (xdg-desktop-portal with its GTK backend, as on GNOME),
# the chooser is the portal's own window in another process; without a bus, the
# app's fallback dialog opens in the app's dark palette, readable, with no light
# surface in it. In both, a typed path and Return import the picture into the
# placeholder, it is drawn, and it is in data.json; Ctrl+E saves the document where
# a typed path says and a notice names the folder; through the portal, "Import
# Markdown…" brings a typed Markdown file in. A file that is no picture is
# refused with the import alert and nothing is stored. The portal is given the
# window as "x11:" and its id (a stand-in portal, $TOVRA_PORTAL_PARENT, records it).
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_wm

[[ -x ${TOVRA_PORTAL_PARENT:-} ]] || e2e_fail "no portal parent check (TOVRA_PORTAL_PARENT)"
mkdir -p -m 700 "$E2E_TMP/portal-run"
XDG_RUNTIME_DIR=$E2E_TMP/portal-run QT_QPA_PLATFORM=xcb TOVRA_EXPECTED_PARENT=x11 \
    timeout 60 dbus-run-session -- "$TOVRA_PORTAL_PARENT" >"$E2E_TMP/portal.log" 2>&1 ||
    e2e_fail "the portal was not given the window's X11 id: $(grep -E 'FAIL|parent window|Loc' "$E2E_TMP/portal.log")"

# Makes a home holding one document: a heading and an empty picture block.
new_picture_home() {
    e2e_new_home
    mkdir -p "$(dirname "$E2E_STORE")"
    python3 "$(dirname "$0")/fixtures/image_placeholder_store.py" "$E2E_STORE"
    convert -size 120x80 xc:'#3366aa' "$E2E_HOME/pic.png"
}

# Clicks the placeholder under the heading and waits for a window named like the
# chooser; prints its id.
open_chooser() {
    local main=$1 i w
    eval "$(xdotool getwindowgeometry --shell "$main")"
    for i in $(seq 10); do
        xdotool mousemove $((X + 550)) $((Y + 200)) click 1
        for j in $(seq 20); do
            w=$(xdotool search --onlyvisible --name '^Choose an Image$' 2>/dev/null | head -n1 || true)
            [[ -n $w ]] && { echo "$w"; return 0; }
            sleep 0.1
        done
    done
    return 1
}

# The portal's chooser is another process's window: what it has taken in shows
# only on screen. Its picture into $2.
chooser_shot() { import -window "$1" "$2" 2>/dev/null; }

# True when the pictures $1 and $2 are the same size and differ in more than $3
# pixels (a blinking caret is some dozens).
pictures_differ() {
    local n
    n=$(e2e_changed_pixels "$1" "$2" "" 2%)
    [[ $n =~ ^[0-9]+$ ]] || return 0
    ((n > $3))
}

# Waits until the chooser $1 has drawn itself and holds still: its folder is loaded
# and it takes keys. With $2, a picture of it from before, it must also differ from
# that one: the keys typed since show. Fails after ten seconds.
wait_chooser_settled() {
    local window=$1 before=${2:-} start=$SECONDS previous=$E2E_TMP/chooser-previous.png now=$E2E_TMP/chooser-now.png
    rm -f "$previous"
    while ((SECONDS - start < 10)); do
        if chooser_shot "$window" "$now"; then
            # Drawn: not one flat colour, as a window is before its first frame.
            if [[ -f $previous ]] && ! pictures_differ "$previous" "$now" 40 &&
                e2e_at_least "$(convert "$now" -colorspace Gray -format "%[fx:standard_deviation]" info:)" 0.02 &&
                { [[ -z $before ]] || pictures_differ "$before" "$now" 40; }; then
                return 0
            fi
            cp "$now" "$previous"
        fi
        sleep 0.1
    done
    e2e_fail "the portal's chooser did not settle${before:+ on the keys typed}"
}

wait_for_picture() {
    for i in $(seq 150); do
        grep -q '"imageData"' "$E2E_STORE" && return 0
        sleep 0.1
    done
    e2e_fail "$1: the typed path imported no picture"
}

# Waits for a window named like the export chooser, opened by Ctrl+E; prints its id.
open_export_chooser() {
    local main=$1 i w
    xdotool windowactivate "$main" 2>/dev/null || true
    e2e_wait_until_active "$main"
    e2e_key ctrl+e
    for i in $(seq 100); do
        w=$(xdotool search --onlyvisible --name '^Export as Markdown$' 2>/dev/null | head -n1 || true)
        [[ -n $w ]] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}

# The export is written where the typed path said, pictures beside it.
wait_for_export() {
    local file=$1 i
    for i in $(seq 150); do
        [[ -s $file ]] && break
        sleep 0.1
    done
    [[ -s $file ]] || e2e_fail "$2: the export was not written to $file"
    grep -q '^# Pictures$' "$file" || e2e_fail "$2: the export does not hold the document: $(cat "$file")"
}

# The notice above the bottom bar: its amber check mark in the middle of the window.
notice_shown() {
    e2e_at_least "$(e2e_region_fraction "$1" $((E2E_WX + E2E_WW / 2 - 250)) $((E2E_WY + E2E_WH - 110)) 500 60 \
        224,115,56 15%)" 0.003
}

# 1. No session bus: the fallback dialog, dark, takes a typed path.
new_picture_home
printf 'just some text\n' >"$E2E_HOME/broken.png"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_TMP/no-bus
e2e_start_app
e2e_wait_for_editor
e2e_window_geometry

# A file that is no picture: the import alert (its amber button), nothing stored.
DIALOG=$(open_chooser "$E2E_WINDOW") || e2e_fail "no chooser opened"
e2e_wait_until_active "$DIALOG"
e2e_type "$E2E_HOME/broken.png"
e2e_key Return
import_alert_shown() {
    e2e_at_least "$(e2e_region_fraction "$1" $((E2E_WX + E2E_WW / 2 - 160)) $((E2E_WY + E2E_WH / 2 - 100)) 320 200 \
        224,115,56 15%)" 0.04
}
e2e_shoot_until 10 "$E2E_TMP/not-a-picture.png" import_alert_shown || e2e_fail "no alert for a file that is no picture"
! grep -q '"imageData"' "$E2E_STORE" || e2e_fail "the bytes of a file that is no picture were stored"
e2e_key Escape
import_alert_gone() { ! import_alert_shown "$1"; }
e2e_shoot_until 10 "$E2E_TMP/alert-gone.png" import_alert_gone || e2e_fail "Escape did not dismiss the import alert"

DIALOG=$(open_chooser "$E2E_WINDOW") || e2e_fail "no chooser opened"
[[ $(xdotool getwindowpid "$DIALOG") == "$E2E_APP_PID" ]] || e2e_fail "the fallback chooser is not the app's own"
e2e_wait_until_active "$DIALOG"
eval "$(xdotool getwindowgeometry --shell "$DIALOG")"
# Dark once it has painted.
chooser_dark() {
    dark=$(convert "$1" -crop "$((WIDTH - 40))x$((HEIGHT - 60))+$((X + 20))+$((Y + 40))" +repage \
        -colorspace Gray -format "%[fx:mean < 0.3 ? 1 : 0]" info:)
    [[ $dark == 1 ]]
}
e2e_shoot_until 10 "$E2E_TMP/fallback.png" chooser_dark || e2e_fail "the fallback chooser is not dark"
e2e_type "$E2E_HOME/pic.png"
e2e_key Return
wait_for_picture "fallback dialog"
# And it is drawn: the block under the heading shows the picture's blue.
picture_shown() {
    e2e_at_least "$(e2e_region_fraction "$1" $((E2E_WX + 350)) $((E2E_WY + 200)) 400 200 51,102,170)" 0.9
}
e2e_window_geometry
e2e_shoot_until 10 "$E2E_TMP/picture.png" picture_shown || e2e_fail "the imported picture is not drawn"

# Ctrl+E: the same dialog, for saving; dark, with no light surface anywhere in it
# (a light path bar or list once made its grey text unreadable).
DIALOG=$(open_export_chooser "$E2E_WINDOW") || e2e_fail "Ctrl+E opened no chooser window"
[[ $(xdotool getwindowpid "$DIALOG") == "$E2E_APP_PID" ]] || e2e_fail "the fallback export chooser is not the app's own"
e2e_wait_until_active "$DIALOG"
eval "$(xdotool getwindowgeometry --shell "$DIALOG")"
no_light_surface() {
    chooser_dark "$1" && ! e2e_at_least "$(convert "$1" -crop "$((WIDTH - 40))x$((HEIGHT - 60))+$((X + 20))+$((Y + 40))" \
        +repage -colorspace Gray -threshold 80% -format "%[fx:mean]" info:)" 0.01
}
e2e_shoot_until 10 "$E2E_TMP/export-chooser.png" no_light_surface || e2e_fail "the export chooser is not dark throughout"
mkdir -p "$E2E_HOME/Exports"
# The offered name is selected: a typed path replaces it; the suffix is added.
e2e_type "$E2E_HOME/Exports/Trip"
e2e_key Return
wait_for_export "$E2E_HOME/Exports/Trip.md" "fallback dialog"
[[ -n $(ls "$E2E_HOME/Exports/Trip_files/" 2>/dev/null) ]] || e2e_fail "the picture was not exported beside the file"
e2e_shoot_until 10 "$E2E_TMP/notice.png" notice_shown || e2e_fail "no notice says where the export went"
e2e_key ctrl+q
e2e_wait_app_exit 10
unset DBUS_SESSION_BUS_ADDRESS

# 2. A portal on the bus: its own chooser, in its own process.
if [[ ! -x /usr/libexec/xdg-desktop-portal || ! -x /usr/libexec/xdg-desktop-portal-gtk ]]; then
    echo "PASS: fallback file chooser"
    echo "SKIP: no xdg-desktop-portal with a GTK backend installed"
    exit 77 # ctest's skip code for these scripts (SKIP_RETURN_CODE)
fi
new_picture_home
# A bus that starts only the portal and its GTK backend.
mkdir -p "$E2E_TMP/services"
cp /usr/share/dbus-1/services/org.freedesktop.portal.Desktop.service \
    /usr/share/dbus-1/services/org.freedesktop.impl.portal.desktop.gtk.service "$E2E_TMP/services/"
cat >"$E2E_TMP/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$E2E_HOME/run</listen>
  <servicedir>$E2E_TMP/services</servicedir>
  <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
HOME=$E2E_HOME XDG_DATA_HOME=$E2E_HOME/.local/share XDG_CONFIG_HOME=$E2E_HOME/.config \
    XDG_CACHE_HOME=$E2E_HOME/.cache XDG_RUNTIME_DIR=$E2E_HOME/run XDG_CURRENT_DESKTOP=GNOME LANG=C.UTF-8 \
    GSETTINGS_BACKEND=memory TOVRA_TEST_LINES=1 \
    dbus-run-session --config-file="$E2E_TMP/bus.conf" -- "$E2E_APP" >"$E2E_TMP/app-portal.log" 2>&1 &
E2E_PIDS+=($!)
E2E_APP_LOG=$E2E_TMP/app-portal.log
for i in $(seq 200); do
    MAIN=$(xdotool search --onlyvisible --name '^Tovra$' 2>/dev/null | head -n1 || true)
    [[ -n $MAIN ]] && break
    sleep 0.05
done
[[ -n $MAIN ]] || e2e_fail "the app did not start on the portal's bus"
E2E_WINDOW=$MAIN
e2e_wait_for_editor
APP_PID=$(xdotool getwindowpid "$MAIN")
DIALOG=$(open_chooser "$MAIN") || e2e_fail "no chooser opened through the portal"
[[ $(xdotool getwindowpid "$DIALOG") != "$APP_PID" ]] || e2e_fail "the chooser is the app's own, not the portal's"
e2e_wait_until_active "$DIALOG"
wait_chooser_settled "$DIALOG"
# GTK's chooser takes a typed path in its location field, which the first "/"
# opens; the rest waits until the field shows.
chooser_shot "$DIALOG" "$E2E_TMP/chooser-before.png"
e2e_type "/"
wait_chooser_settled "$DIALOG" "$E2E_TMP/chooser-before.png"
chooser_shot "$DIALOG" "$E2E_TMP/chooser-before.png"
e2e_type "${E2E_HOME#/}/pic.png"
wait_chooser_settled "$DIALOG" "$E2E_TMP/chooser-before.png"
e2e_key Return
wait_for_picture "portal chooser"

# Ctrl+E: the portal's save chooser, in its own process; the offered name is
# selected in its name field, and a typed path replaces it.
DIALOG=$(open_export_chooser "$MAIN") || e2e_fail "Ctrl+E opened no chooser through the portal"
[[ $(xdotool getwindowpid "$DIALOG") != "$APP_PID" ]] || e2e_fail "the export chooser is the app's own, not the portal's"
e2e_wait_until_active "$DIALOG"
wait_chooser_settled "$DIALOG"
mkdir -p "$E2E_HOME/Exports"
chooser_shot "$DIALOG" "$E2E_TMP/chooser-before.png"
e2e_key ctrl+a
e2e_type "$E2E_HOME/Exports/Portal.md"
wait_chooser_settled "$DIALOG" "$E2E_TMP/chooser-before.png"
e2e_key Return
wait_for_export "$E2E_HOME/Exports/Portal.md" "portal chooser"
E2E_WINDOW=$MAIN
e2e_window_geometry
e2e_shoot_until 10 "$E2E_TMP/portal-notice.png" notice_shown || e2e_fail "no notice after the portal's export"

# "Import Markdown…" (reached in the app menu by keyboard): the portal's open chooser,
# in its own process, takes a typed path too.
printf '# From the portal\n\ntext\n' >"$E2E_HOME/Portal import.md"
xdotool windowactivate "$MAIN" 2>/dev/null || true
e2e_wait_until_active "$MAIN"
lines=$(e2e_log_lines)
e2e_key F10
for i in $(seq 12); do
    e2e_focus_went_to importMarkdownEntry "$lines" && break
    seen=$(grep -c "^tovra-focus " "$E2E_APP_LOG" || true)
    e2e_key Down
    focus_moved() { (($(grep -c "^tovra-focus " "$E2E_APP_LOG" || true) > seen)); }
    e2e_wait_for 5 focus_moved || e2e_fail "Down moved nowhere in the app menu"
done
e2e_key Return
DIALOG=""
for i in $(seq 100); do
    DIALOG=$(xdotool search --onlyvisible --name '^Import Markdown$' 2>/dev/null | head -n1 || true)
    [[ -n $DIALOG ]] && break
    sleep 0.1
done
[[ -n $DIALOG ]] || e2e_fail "\"Import Markdown…\" opened no chooser through the portal"
[[ $(xdotool getwindowpid "$DIALOG") != "$APP_PID" ]] || e2e_fail "the import chooser is the app's own, not the portal's"
e2e_wait_until_active "$DIALOG"
wait_chooser_settled "$DIALOG"
chooser_shot "$DIALOG" "$E2E_TMP/chooser-before.png"
e2e_type "/"
wait_chooser_settled "$DIALOG" "$E2E_TMP/chooser-before.png"
chooser_shot "$DIALOG" "$E2E_TMP/chooser-before.png"
e2e_type "${E2E_HOME#/}/Portal import.md"
wait_chooser_settled "$DIALOG" "$E2E_TMP/chooser-before.png"
e2e_key Return
e2e_wait_for 15 e2e_store_has '"content":"From the portal"' || e2e_fail "the portal's chooser imported no Markdown file"

xdotool windowactivate "$MAIN" 2>/dev/null || true
e2e_wait_until_active "$MAIN"
e2e_key ctrl+q
for i in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.05
done
echo "PASS: the portal's chooser and the fallback dialog both import and export a typed path, and the portal's imports Markdown"
