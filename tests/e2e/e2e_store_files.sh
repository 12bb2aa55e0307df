#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The store's folder across runs and programs. At start the app removes what saves
# that died left behind (its own temporary files, nothing else); a second launch that
# did not get the store removes nothing. While it runs, a store replaced or rewritten
# by another program is noticed at once and merged with the app's own writing (the
# keys typed meanwhile go on into the document), with nothing kept aside; a store
# deleted is written again; a file written through a handle opened before a save is
# never lost: it is moved aside as data.json.external-<date-time> and a notice names
# it.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_wm
e2e_new_home
FOLDER=$(dirname "$E2E_STORE")
mkdir -p "$FOLDER"
head -c 300000 /dev/urandom >"$FOLDER/.data.json.tmp-Ab12Cd"
echo half >"$FOLDER/.data.json.tmp-zzzzzz"
for name in notes.txt .data.json.tmp-keep data.json.tmp-Ab12Cd data.json.unreadable-20250101-000000; do
    echo "$name" >"$FOLDER/$name"
done
(cd "$FOLDER" && sha256sum notes.txt .data.json.tmp-keep data.json.tmp-Ab12Cd data.json.unreadable-20250101-000000) \
    >"$E2E_TMP/others.sum"
# Saves that died long ago: a temporary file still being written may be another
# machine's save in progress.
touch -d '-1 hour' "$FOLDER/.data.json.tmp-Ab12Cd" "$FOLDER/.data.json.tmp-zzzzzz"

e2e_start_app
[[ ! -e $FOLDER/.data.json.tmp-Ab12Cd && ! -e $FOLDER/.data.json.tmp-zzzzzz ]] ||
    e2e_fail "leftover temporary files are still there: $(ls -A "$FOLDER")"
(cd "$FOLDER" && sha256sum -c --quiet "$E2E_TMP/others.sum") || e2e_fail "a file that is not a leftover changed"

# A second launch, while this one holds the store, removes nothing.
echo "a save in progress" >"$FOLDER/.data.json.tmp-Qw34Er"
touch -d '-1 hour' "$FOLDER/.data.json.tmp-Qw34Er"
HOME=$E2E_HOME XDG_DATA_HOME=$E2E_HOME/.local/share XDG_CONFIG_HOME=$E2E_HOME/.config \
    XDG_CACHE_HOME=$E2E_HOME/.cache XDG_RUNTIME_DIR=$E2E_HOME/run \
    timeout 20 "$E2E_APP" >"$E2E_TMP/second.log" 2>&1 || true
grep -q "Tovra is already running." "$E2E_TMP/second.log" || e2e_fail "the second launch ran: $(cat "$E2E_TMP/second.log")"
[[ $(cat "$FOLDER/.data.json.tmp-Qw34Er") == "a save in progress" ]] || e2e_fail "the second launch removed a file"
rm "$FOLDER/.data.json.tmp-Qw34Er"

e2e_window_geometry
# The editor takes keys once the launch overlay has lifted and the new document is
# open (its debounced save is on disk).
store_has() { grep -q "$1" "$E2E_STORE" 2>/dev/null; }
e2e_wait_until_active "$E2E_WINDOW"
e2e_wait_for_editor
e2e_key ctrl+n
e2e_wait_for 20 store_has '"space":"work"' || e2e_fail "Ctrl+N made no document"
e2e_screenshot "$E2E_TMP/before-typing.png"
e2e_type "Mine"
e2e_wait_for_typing_shown "$E2E_TMP/before-typing.png"
e2e_wait_for 20 store_has '"content":"Mine"' || e2e_fail "the first save did not happen"

externals() { find "$FOLDER" -maxdepth 1 -name 'data.json.external-*' | sort; }
external_count_is() { (($(externals | wc -l) == $1)); }
# Another machine's version: the store as it is, and a document of its own.
other_version() {
    python3 - "$1" "$E2E_STORE" <<'PY'
import json, sys, uuid
documents = json.load(open(sys.argv[2]))
documents.append({"id": str(uuid.uuid4()).upper(), "space": "journal", "createdAt": 1.0,
                  "blocks": [{"id": str(uuid.uuid4()).upper(), "type": "textSmall", "content": sys.argv[1]}]})
print(json.dumps(documents), end="")
PY
}
# Another program's change, then a key typed here: the next save holds both.
TYPED=Mine
change_then_type() {
    local what=$1 count=$2 key=$3
    case $what in
    replace) other_version "replaced" >"$E2E_TMP/other.json" && cp "$E2E_TMP/other.json" "$FOLDER/x.json" &&
        mv "$FOLDER/x.json" "$E2E_STORE" ;;
    rewrite) other_version "rewritten" >"$E2E_TMP/other.json" && cat "$E2E_TMP/other.json" >"$E2E_STORE" ;;
    delete) rm "$E2E_STORE" ;;
    late) ;; # the late writer is already waiting for the save
    esac
    e2e_type "$key"
    TYPED+=$key
    e2e_wait_for 20 store_has "\"$TYPED\"" || e2e_fail "after a $what, the app's save did not happen"
    e2e_wait_for 5 external_count_is "$count" || e2e_fail "after a $what: $(externals)"
}

# The other program's document joins the app's, with no copy kept aside; the keys
# typed go on into the open document.
change_then_type replace 0 A
e2e_wait_for 20 store_has '"content":"replaced"' || e2e_fail "the replaced version was not merged"
e2e_type "x"
TYPED+=x
e2e_wait_for 20 store_has "\"$TYPED\"" || e2e_fail "the keys typed after the merge were lost"
store_has '"content":"replaced"' || e2e_fail "the merged document was lost again"

change_then_type rewrite 0 B
e2e_wait_for 20 store_has '"content":"rewritten"' || e2e_fail "the rewritten version was not merged"
store_has '"content":"replaced"' || e2e_fail "the document merged before was lost"

# Deleted: simply written again, nothing kept.
change_then_type delete 0 C

# A program that opened data.json before a save writes through that handle once the
# save is done with the file it took out (removed it, or kept it aside): that file is
# kept, and the write is in it.
python3 - "$E2E_STORE" "$E2E_TMP/late.ready" <<'PY' &
import glob, os, sys, time
path, ready = sys.argv[1], sys.argv[2]
with open(path, "r+b") as f:
    opened = os.fstat(f.fileno()).st_ino
    def settled():
        if os.fstat(f.fileno()).st_nlink == 0:
            return True
        return any(os.stat(p).st_ino == opened for p in glob.glob(path + ".external-*"))
    open(ready, "w").close()
    deadline = time.monotonic() + 20
    while not settled():
        if time.monotonic() > deadline:
            sys.exit("no save came")
        time.sleep(0.001)
    f.seek(0, 2)
    f.write(b"\nwritten late")
PY
LATE_PID=$!
e2e_wait_for 5 test -e "$E2E_TMP/late.ready" || e2e_fail "the late writer did not start"
change_then_type late 1 D
wait "$LATE_PID" || e2e_fail "the late writer saw no save"
grep -q "written late" $(externals) || e2e_fail "the late write was lost: $(externals)"
e2e_wait_for 10 e2e_notice_shown || e2e_fail "no notice for the late writer's file"
e2e_dismiss_notice

e2e_key ctrl+q
e2e_wait_app_exit 10
store_has '"content":"MineAxBCD"' || e2e_fail "the last typing is not in data.json"
[[ -z $(find "$FOLDER" -maxdepth 1 -regex '.*/\.data\.json\.tmp-[A-Za-z0-9]\{6\}') ]] || e2e_fail "a temporary file was left"
echo "e2e_store_files: OK"
