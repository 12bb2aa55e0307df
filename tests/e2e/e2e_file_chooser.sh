#!/bin/bash
# Picture import through the desktop's chooser. With a portal on the session bus
# (xdg-desktop-portal with its GTK backend, as on GNOME), the chooser is the
# portal's own window in another process; without a bus, the app's fallback
# dialog opens in the app's dark palette. In both, a typed path and Return import
# the picture into the placeholder, it is drawn, and it is in data.json.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_wm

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

wait_for_picture() {
    for i in $(seq 150); do
        grep -q '"imageData"' "$E2E_STORE" && return 0
        sleep 0.1
    done
    e2e_fail "$1: the typed path imported no picture"
}

# 1. No session bus: the fallback dialog, dark, takes a typed path.
new_picture_home
export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_TMP/no-bus
e2e_start_app
e2e_wait_for_editor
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
e2e_key ctrl+q
e2e_wait_app_exit 10
unset DBUS_SESSION_BUS_ADDRESS

# 2. A portal on the bus: its own chooser, in its own process.
if [[ ! -x /usr/libexec/xdg-desktop-portal || ! -x /usr/libexec/xdg-desktop-portal-gtk ]]; then
    echo "SKIP: no xdg-desktop-portal with a GTK backend installed"
    echo "PASS: fallback file chooser"
    exit 0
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
    GSETTINGS_BACKEND=memory \
    dbus-run-session --config-file="$E2E_TMP/bus.conf" -- "$E2E_APP" >"$E2E_TMP/app-portal.log" 2>&1 &
E2E_PIDS+=($!)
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
sleep 1
# GTK's chooser takes a typed path in its location field, which the first "/"
# opens; the rest waits for it.
e2e_type "/"
sleep 0.8
e2e_type "${E2E_HOME#/}/pic.png"
sleep 0.5
e2e_key Return
wait_for_picture "portal chooser"
xdotool windowactivate "$MAIN" 2>/dev/null || true
e2e_wait_until_active "$MAIN"
e2e_key ctrl+q
for i in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.05
done
echo "PASS: the portal's chooser and the fallback dialog both import a typed path"
