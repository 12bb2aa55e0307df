#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Two machines that keep the data folder equal with Syncthing: two Syncthing
# instances on loopback (each with its own keys and home, introduced to each other in
# their configuration, nothing but 127.0.0.1: no relays, no discovery, no NAT), each
# sharing its machine's data folder, and two apps on two X displays, one per machine.
# The store one machine writes reaches the other; both apps run on the synced folder
# (each one's lock is its own); typing in one document on A and in another on B at
# the same time ends with both texts in data.json on both machines and no conflict
# copy left; so does typing on both while they are apart, which leaves Syncthing a
# conflict copy to make and the apps one to fold in; the same block typed in on both
# ends with both versions on both. A text a machine has saved is never missing from
# its folder's files afterwards. Skips where Syncthing, curl or jq is missing, or
# Syncthing does not start.
source "$(dirname "$0")/lib.sh"

skip() { echo "SKIP: $*"; exit 77; }
for tool in syncthing curl jq; do
    command -v $tool >/dev/null || skip "no $tool"
done

FOLDER_ID=tovra-data
MACHINES=(a b)

# --- Syncthing ------------------------------------------------------------------

# Keys and a device id for machine $1: ST_HOME_$1, ST_ID_$1.
st_generate() {
    local home=$E2E_TMP/syncthing-$1
    HOME=$home syncthing generate --home="$home" --no-default-folder >"$E2E_TMP/syncthing-$1.generate.log" 2>&1 ||
        skip "syncthing cannot make keys: $(tail -n3 "$E2E_TMP/syncthing-$1.generate.log")"
    printf -v "ST_HOME_$1" %s "$home"
    printf -v "ST_ID_$1" %s "$(HOME=$home syncthing serve --home="$home" --device-id)"
}

# The configuration of machine $1, whose peer $2 listens at $3 ("dynamic" while its
# port is not known yet: with discovery off, that only waits for the peer to call).
# Everything listens on 127.0.0.1 with a port the kernel picks; the ports are read
# from the log. The folder watcher reacts within a second, a rescan every ten seconds
# catches what it missed, a pull that found the file changed under it (an app saved
# meanwhile) is tried again after a second, not a minute, and Syncthing does not
# lower its priority (on a loaded machine it would fall far behind the apps). A
# setting left out of the file is zero, not what a folder made in Syncthing's own
# interface gets: without maxConflicts, Syncthing would drop the losing version of
# a file both machines changed instead of keeping it as a conflict copy.
st_configure() {
    local home=ST_HOME_$1 self=ST_ID_$1 peer=ST_ID_$2 folder=DATA_$1
    cat >"${!home}/config.xml" <<XML
<configuration version="36">
    <folder id="$FOLDER_ID" label="Tovra" path="${!folder}" type="sendreceive" rescanIntervalS="10" fsWatcherEnabled="true" fsWatcherDelayS="1" ignorePerms="false" autoNormalize="true">
        <device id="${!self}"></device>
        <device id="${!peer}"></device>
        <pullerPauseS>1</pullerPauseS>
        <maxConflicts>10</maxConflicts>
    </folder>
    <device id="${!self}" name="machine-$1"><address>dynamic</address></device>
    <device id="${!peer}" name="machine-$2"><address>$3</address></device>
    <gui enabled="true" tls="false">
        <address>127.0.0.1:0</address>
        <apikey>$ST_KEY</apikey>
    </gui>
    <options>
        <listenAddress>tcp://127.0.0.1:0</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <announceLANAddresses>false</announceLANAddresses>
        <reconnectionIntervalS>1</reconnectionIntervalS>
        <startBrowser>false</startBrowser>
        <urAccepted>-1</urAccepted>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <crashReportingEnabled>false</crashReportingEnabled>
        <setLowPriority>false</setLowPriority>
    </options>
</configuration>
XML
}

# Starts machine $1's Syncthing and reads its ports: ST_GUI_$1 (REST), ST_PORT_$1
# (the peers' protocol). Syncthing runs as root too (it only warns). STMONITORED
# leaves out the monitor process that would restart it (even with --no-restart it
# runs one): the process started is Syncthing itself, so the cleanup's kill reaches
# it. STHASHING skips the hash benchmark at start.
st_start() {
    local home=ST_HOME_$1 log=$E2E_TMP/syncthing-$1.log pid
    env HOME="${!home}" STMONITORED=yes STNODEFAULTFOLDER=1 STNOUPGRADE=1 STHASHING=standard GOMAXPROCS=2 \
        syncthing serve --home="${!home}" --no-browser --no-restart --no-upgrade --logflags=6 >"$log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    listening() { grep -q "GUI and API listening on" "$log" && grep -q "TCP listener (127.0.0.1:[0-9]*) starting" "$log"; }
    up_or_gone() { listening || ! e2e_is_child "$pid"; }
    e2e_wait_for 30 up_or_gone && listening || skip "syncthing did not start: $(grep -v INFO "$log" | tail -n3)"
    printf -v "ST_GUI_$1" %s "$(grep -o "GUI and API listening on 127.0.0.1:[0-9]*" "$log" | head -n1 | grep -o "[0-9]*$")"
    printf -v "ST_PORT_$1" %s "$(grep -o "TCP listener (127.0.0.1:[0-9]*) starting" "$log" | head -n1 | grep -o ":[0-9]*" | tr -d :)"
}

# REST call to machine $1's Syncthing: st_rest MACHINE PATH [curl options].
st_rest() {
    local port=ST_GUI_$1 path=$2
    shift 2
    curl -sf --max-time 10 -H "X-API-Key: $ST_KEY" "$@" "http://127.0.0.1:${!port}$path"
}

st_connected() {
    local peer=ST_ID_$2
    [[ $(st_rest "$1" /rest/system/connections | jq -r --arg id "${!peer}" '.connections[$id].connected') == true ]]
}

# True when machine $1's Syncthing has scanned and pulled everything it knows of and
# knows that its peer $2 has all of it too.
st_in_sync() {
    local peer=ST_ID_$2 status completion
    status=$(st_rest "$1" "/rest/db/status?folder=$FOLDER_ID") || return 1
    completion=$(st_rest "$1" "/rest/db/completion?folder=$FOLDER_ID&device=${!peer}") || return 1
    jq -e '.state == "idle" and .needTotalItems == 0 and .errors == 0 and .pullErrors == 0' <<<"$status" >/dev/null &&
        jq -e '.completion == 100 and .needItems == 0 and .needDeletes == 0' <<<"$completion" >/dev/null
}
both_in_sync() { st_in_sync a b && st_in_sync b a; }
# What each Syncthing says of the folder, for a failure's message.
sync_report() {
    local machine peer
    for machine in "${MACHINES[@]}"; do
        peer=ST_ID_$([[ $machine == a ]] && echo b || echo a)
        echo "machine $machine's Syncthing: $(st_rest $machine "/rest/db/status?folder=$FOLDER_ID" |
            jq -c '{state, needTotalItems, errors, pullErrors}') $(st_rest $machine \
            "/rest/db/completion?folder=$FOLDER_ID&device=${!peer}" | jq -c .)"
    done
}

# The names of the files machine $1's Syncthing found changed in its folder (and so
# sent to its peer), one a line.
st_carried() {
    st_rest "$1" "/rest/events/disk?since=0&timeout=0" |
        jq -r '.[] | select(.type == "LocalChangeDetected") | .data.path' | sort -u
}

# --- The machines' files ----------------------------------------------------------

# Machine $1's home, data folder (the synced one) and store: HOME_$1, DATA_$1, STORE_$1.
new_machine_home() {
    e2e_new_home
    # The marker without which Syncthing takes the folder for missing.
    mkdir -p "$(dirname "$E2E_STORE")/.stfolder"
    printf -v "HOME_$1" %s "$E2E_HOME"
    printf -v "DATA_$1" %s "$(dirname "$E2E_STORE")"
    printf -v "STORE_$1" %s "$E2E_STORE"
}

store_of() { local store=STORE_$1; echo "${!store}"; }
folder_of() { local folder=DATA_$1; echo "${!folder}"; }
# True when machine $1's data.json holds every one of the texts $2... (grep patterns).
store_holds() {
    local store text
    store=$(store_of "$1")
    shift
    for text in "$@"; do grep -q -- "$text" "$store" 2>/dev/null || return 1; done
}
conflict_copies() { find "$(folder_of a)" "$(folder_of b)" -maxdepth 1 -name 'data.sync-conflict-*'; }
# Both machines hold the same store with every text $@, Syncthing has nothing left to
# do, and no conflict copy is waiting in either folder.
converged() {
    cmp -s "$STORE_a" "$STORE_b" && store_holds a "$@" && [[ -z $(conflict_copies) ]] && both_in_sync
}
# What the folders hold, for a failure's message; the screens go to
# $E2E_TMP/screen-<machine>.png (E2E_KEEP=1 keeps them).
folders_report() {
    local machine display
    [[ -s $E2E_TMP/lost ]] && echo "saved text went missing: $(cat "$E2E_TMP/lost")"
    for machine in "${MACHINES[@]}"; do
        display=DISPLAY_$machine
        [[ -n ${!display:-} ]] && DISPLAY=${!display} import -window root "$E2E_TMP/screen-$machine.png" 2>/dev/null
    done
    for machine in "${MACHINES[@]}"; do
        echo "machine $machine: $(ls -A "$(folder_of $machine)" | tr '\n' ' ')"
        echo "  contents: $(grep -o '"content":"[^"]*"' "$(store_of $machine)" | tr '\n' ' ')"
        echo "  changes its Syncthing found: $(st_rest $machine "/rest/events/disk?since=0&timeout=0" |
            jq -r '.[] | "\(.time[11:23]) \(.type[0:5]) \(.data.action) \(.data.path)"' | tr '\n' ';')"
    done
}

# --- The apps -----------------------------------------------------------------------

# Starts machine $1's app on its own display with its own home; sets PID_$1, WINDOW_$1.
start_app() {
    local name=$1 home=HOME_$1 display=DISPLAY_$1 pid window i
    DISPLAY=${!display} HOME=${!home} XDG_DATA_HOME=${!home}/.local/share XDG_CONFIG_HOME=${!home}/.config \
        XDG_CACHE_HOME=${!home}/.cache XDG_RUNTIME_DIR=${!home}/run LANG=C.UTF-8 LANGUAGE= LC_ALL= \
        LC_MESSAGES= TOVRA_TEST_LINES=1 "$E2E_APP" >"$E2E_TMP/app-$name.log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    export DISPLAY=${!display}
    for i in $(seq 200); do
        window=$(e2e_largest_window "$pid" || true)
        [[ -n $window ]] && break
        e2e_is_child "$pid" || e2e_fail "machine $name's app exited: $(tail -n5 "$E2E_TMP/app-$name.log")"
        sleep 0.05
    done
    [[ -n $window ]] || e2e_fail "machine $name's app showed no window"
    printf -v "PID_$name" %s "$pid"
    printf -v "WINDOW_$name" %s "$window"
}

# Makes machine $1's display, app and store the ones lib.sh's helpers work on.
use_machine() {
    local pid=PID_$1 window=WINDOW_$1 display=DISPLAY_$1 store=STORE_$1
    export DISPLAY=${!display}
    E2E_APP_PID=${!pid} E2E_WINDOW=${!window} E2E_APP_LOG=$E2E_TMP/app-$1.log E2E_STORE=${!store}
    e2e_wait_until_active "$E2E_WINDOW"
    e2e_window_geometry
}

# Opens the document holding the word $2 on machine $1 with Ctrl+K and puts the caret
# at the end of that word's block.
open_at_end_of() {
    use_machine "$1"
    local mark
    mark=$(e2e_log_lines)
    e2e_key ctrl+k
    e2e_wait_for 10 e2e_focus_went_to switcherField "$mark" || e2e_fail "machine $1: Ctrl+K did not open the switcher"
    e2e_type "$2"
    mark=$(e2e_log_lines)
    e2e_key Return
    e2e_wait_for 10 e2e_focus_went_to blockTextEdit "$mark" || e2e_fail "machine $1: no caret in the document of $2"
    e2e_key End
}

# Machine $1 types the words $3... one by one at the end of the block that starts with
# $2, each after its last one is in its own store: saves and the other machine's
# changes cross while it types. Runs in the background beside the other machine.
type_words() {
    local machine=$1 text=$2 display=DISPLAY_$1 word
    shift 2
    for word in "$@"; do
        text="$text $word"
        DISPLAY=${!display} xdotool type --delay 40 " $word"
        e2e_wait_for 60 store_holds "$machine" "\"content\":\"$text\"" ||
            { echo "machine $machine did not save \"$text\"" >&2; return 1; }
    done
}

# Runs in the background: once machine $1's store holds one of the texts $2..., every
# later look at that machine's folder finds the text in one of its files (the store,
# a conflict copy, a version kept aside). A rename between listing and reading can
# hide a file from one look, so only two looks in a row that miss count. Writes what
# went missing to $E2E_TMP/lost and stops when $E2E_TMP/stop-watching exists. Each
# version of the store it sees is kept in $E2E_TMP/versions-<machine> (E2E_KEEP=1
# keeps them after the test), to tell which write lost a text.
watch_nothing_lost() {
    local machine=$1 folder store text missed versions=$E2E_TMP/versions-$1 seen=0
    folder=$(folder_of "$machine") store=$(store_of "$machine")
    shift
    declare -A saved=() misses=()
    mkdir -p "$versions"
    until [[ -e $E2E_TMP/stop-watching ]]; do
        if [[ -f $store ]] && ! cmp -s "$store" "$versions/last" 2>/dev/null; then
            cp "$store" "$versions/last"
            seen=$((seen + 1))
            cp "$versions/last" "$versions/$(printf %03d $seen)-$(date +%H%M%S.%N | cut -c1-10).json"
        fi
        for text in "$@"; do
            if [[ -z ${saved[$text]:-} ]]; then
                grep -q -- "$text" "$store" 2>/dev/null && saved[$text]=1
                continue
            fi
            if grep -q -- "$text" "$folder"/data* 2>/dev/null; then
                misses[$text]=0
            else
                missed=$((${misses[$text]:-0} + 1))
                misses[$text]=$missed
                ((missed != 2)) ||
                    echo "$(date +%T.%N | cut -c1-12) machine $machine: $text missing from $(ls -A "$folder" | tr '\n' ' ')" >>"$E2E_TMP/lost"
            fi
        done
        sleep 0.05
    done
}

# --- The test -------------------------------------------------------------------------

ST_KEY=$(head -c 18 /dev/urandom | base64 | tr '+/' 'ab')
for machine in "${MACHINES[@]}"; do
    new_machine_home $machine
    st_generate $machine
done
st_configure a b dynamic
st_start a
st_configure b a "tcp://127.0.0.1:$ST_PORT_a"
st_start b
# Now that B's port is known, A calls it too, as a static address.
st_rest a "/rest/config/devices/$ST_ID_b" -X PATCH -H "Content-Type: application/json" \
    -d "{\"addresses\": [\"tcp://127.0.0.1:$ST_PORT_b\"]}" >/dev/null || e2e_fail "machine a took no address for b"
connected() { st_connected a b && st_connected b a; }
e2e_wait_for 30 connected || e2e_fail "the two Syncthings did not connect: $(grep -h "WARNING" "$E2E_TMP"/syncthing-*.log | tail -n3)"
e2e_wait_for 30 both_in_sync || e2e_fail "the empty folders did not come in sync: $(sync_report)"

# A store with two documents, written on machine A before any app runs, reaches B.
python3 - "$STORE_a" <<'PY'
import json, sys, uuid
U = lambda: str(uuid.uuid4()).upper()
b = lambda t, c: {"id": U(), "type": t, "content": c}
json.dump([{"id": U(), "space": "work", "createdAt": 700000000.0,
            "blocks": [b("textLarge", "Xanadu"), b("textSmall", "Xanadu notes"), b("textSmall", "Shared line")]},
           {"id": U(), "space": "work", "createdAt": 700000100.0,
            "blocks": [b("textLarge", "Yonder"), b("textSmall", "Yonder notes")]}], open(sys.argv[1], "w"))
PY
same_store() { cmp -s "$STORE_a" "$STORE_b"; }
e2e_wait_for 30 same_store || e2e_fail "the store written on machine a did not reach b: $(folders_report)"
e2e_wait_for 30 both_in_sync || e2e_fail "the folders are not in sync after the first store"

# Two displays, one app each on its machine's synced folder. Each one's lock is its
# own: neither takes the other's app for a running copy of itself.
for machine in "${MACHINES[@]}"; do
    e2e_start_x
    printf -v "DISPLAY_$machine" %s "$DISPLAY"
    e2e_start_wm
    start_app $machine
    use_machine $machine
    e2e_wait_for_editor
done
for machine in "${MACHINES[@]}"; do
    grep -q "already running" "$E2E_TMP/app-$machine.log" && e2e_fail "machine $machine's app took the other's for its own"
    e2e_is_child "$(eval echo \$PID_$machine)" || e2e_fail "machine $machine's app stopped"
done
[[ -z $(find "$DATA_a" "$DATA_b" -name '*.lock') ]] || e2e_fail "a lock in a synced folder: $(folders_report)"

# The texts each machine types; every check looks for one as a whole block's text.
TEXT_A="Xanadu notes amber1 amber2 amber3 amber4"
TEXT_B="Yonder notes birch1 birch2 birch3 birch4"
APART_A="$TEXT_A amber5"
APART_B="$TEXT_B birch5"
SAME_A="Shared line from-a"
SAME_B="Shared line from-b"
block() { echo "\"content\":\"$1\""; }
# Once saved, a text stays in its block's start, however much is typed after it.
for machine in "${MACHINES[@]}"; do
    watch_nothing_lost $machine "\"content\":\"$TEXT_A" "\"content\":\"$TEXT_B" "\"content\":\"$APART_A" \
        "\"content\":\"$APART_B" "\"content\":\"$SAME_A" "\"content\":\"$SAME_B" &
    E2E_PIDS+=($!)
done

# Machine A's save reaches machine B's folder.
open_at_end_of a Xanadu
type_words a "Xanadu notes" amber1
e2e_wait_for 30 store_holds b "$(block "Xanadu notes amber1")" || e2e_fail "machine a's save did not reach b: $(folders_report)"

# Both type at once, each in its own document: each one's saves reach the other while
# it types.
open_at_end_of b Yonder
type_words a "Xanadu notes amber1" amber2 amber3 amber4 &
typing_a=$!
type_words b "Yonder notes" birch1 birch2 birch3 birch4 &
typing_b=$!
E2E_PIDS+=($typing_a $typing_b)
wait $typing_a || e2e_fail "machine a's typing was not saved: $(folders_report)"
wait $typing_b || e2e_fail "machine b's typing was not saved: $(folders_report)"
e2e_wait_for 60 converged "$(block "$TEXT_A")" "$(block "$TEXT_B")" ||
    e2e_fail "typing in two documents did not end with both texts on both machines: $(folders_report) $(sync_report)"

# Apart (a laptop offline), both type on. When they meet again, Syncthing finds the
# store changed on both and keeps one version as a conflict copy: the apps fold it
# in, and no conflict copy is left.
set_peer_paused() {
    st_rest a "/rest/config/devices/$ST_ID_b" -X PATCH -H "Content-Type: application/json" \
        -d "{\"paused\": $1}" >/dev/null || e2e_fail "machine a's Syncthing did not take paused: $1"
}
apart() { ! st_connected a b && ! st_connected b a; }
set_peer_paused true
e2e_wait_for 30 apart || e2e_fail "the Syncthings did not part"
type_words a "$TEXT_A" amber5 &
typing_a=$!
type_words b "$TEXT_B" birch5 &
typing_b=$!
E2E_PIDS+=($typing_a $typing_b)
wait $typing_a || e2e_fail "machine a's typing apart was not saved: $(folders_report)"
wait $typing_b || e2e_fail "machine b's typing apart was not saved: $(folders_report)"
set_peer_paused false
e2e_wait_for 30 connected || e2e_fail "the Syncthings did not meet again"
e2e_wait_for 60 converged "$(block "$APART_A")" "$(block "$APART_B")" ||
    e2e_fail "typing apart did not end with both texts on both machines: $(folders_report) $(sync_report)"
[[ -n $(find "$DATA_a" "$DATA_b" -maxdepth 1 -name 'data.json.merged-*') ]] ||
    e2e_fail "no conflict copy was folded in: $(folders_report)"

# Both type at the end of the same block at once: each one's version is kept.
open_at_end_of a "Shared line"
open_at_end_of b "Shared line"
type_words a "Shared line" from-a &
typing_a=$!
type_words b "Shared line" from-b &
typing_b=$!
E2E_PIDS+=($typing_a $typing_b)
wait $typing_a || e2e_fail "machine a's edit of the shared block was not saved: $(folders_report)"
wait $typing_b || e2e_fail "machine b's edit of the shared block was not saved: $(folders_report)"
ALL=("$(block "$APART_A")" "$(block "$APART_B")" "$(block "$SAME_A")" "$(block "$SAME_B")")
e2e_wait_for 60 converged "${ALL[@]}" ||
    e2e_fail "the same block typed in on both did not end with both versions on both: $(folders_report) $(sync_report)"

# The apps quit with everything in their lists; the stores still hold it all.
for machine in "${MACHINES[@]}"; do
    use_machine $machine
    e2e_key ctrl+q
    e2e_wait_app_exit 20
done
e2e_wait_for 60 converged "${ALL[@]}" ||
    e2e_fail "after quitting, the machines do not hold every text: $(folders_report) $(sync_report)"
touch "$E2E_TMP/stop-watching"
[[ ! -s $E2E_TMP/lost ]] || e2e_fail "saved text went missing: $(head -n5 "$E2E_TMP/lost")"
[[ -z $(find "$DATA_a" "$DATA_b" -name '.data.json.tmp-*') ]] || e2e_fail "a temporary file travelled: $(folders_report)"
echo "e2e_two_machines: OK. Machine a's folder holds $(ls -A "$DATA_a" | tr '\n' ' ')"
for machine in "${MACHINES[@]}"; do
    echo "Syncthing $machine carried $(st_carried $machine | tr '\n' ' ')"
done
