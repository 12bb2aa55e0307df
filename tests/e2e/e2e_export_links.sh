#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# "tovra --export-markdown" into a folder others can write to (mode 1777, like /tmp):
# another user has planted links under the names of the exported files, one to the
# exporting user's own private file, one to a folder of the other user's. The export
# leaves both links and what they point at alone, says so, and writes the rest.
# Both users are ordinary users; the test makes them up when it runs as root and is
# skipped otherwise.
source "$(dirname "$0")/lib.sh"

if [[ $(id -u) != 0 ]] || ! command -v setpriv >/dev/null; then
    echo "SKIP: needs root (and setpriv) to act as two ordinary users" >&2
    exit 77 # ctest's skip code for these scripts (SKIP_RETURN_CODE)
fi
# Two user ids nobody has, so no account of this machine is touched.
free_ids=()
for id in $(seq 61000 61999); do
    getent passwd "$id" >/dev/null || getent group "$id" >/dev/null || free_ids+=("$id")
    ((${#free_ids[@]} < 2)) || break
done
user=${free_ids[0]} other=${free_ids[1]}
as() {
    local id=$1
    shift
    setpriv --reuid="$id" --regid="$id" --clear-groups "$@"
}
chmod 711 "$E2E_TMP"

home=$E2E_TMP/home
mkdir -p "$home"/{.config,.local/share/Tovra,run}
printf 'my own notes\n' >"$home/notes.txt"
chmod 600 "$home/notes.txt"
python3 - "$home/.local/share/Tovra/data.json" <<'PY'
import base64, json, sys, uuid
uid = lambda: str(uuid.uuid4()).upper()
png = base64.b64encode(b"\x89PNG\r\n\x1a\n" + bytes(40)).decode()
def document(*blocks):
    return dict(id=uid(), space="work", createdAt=1, blocks=[dict(id=uid(), **b) for b in blocks])
json.dump([
    document(dict(type="divider", content="")),
    document(dict(type="textLarge", content="Trip"), dict(type="image", content="", imageData=png)),
    document(dict(type="textLarge", content="Kept")),
], open(sys.argv[1], "w"))
PY
chown -R "$user:$user" "$home"
chmod 700 "$home" "$home/run"

shared=$E2E_TMP/shared
mkdir -m 1777 "$shared"
drop=$E2E_TMP/drop
mkdir -m 1777 "$drop"
chown "$other:$other" "$drop"
as "$other" ln -s "$home/notes.txt" "$shared/Untitled.md"
as "$other" ln -s "$drop" "$shared/Trip_files"

status=0
as "$user" env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" LANG=C.UTF-8 \
    timeout 20 "$E2E_APP" --export-markdown "$shared" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" || status=$?

((status == 1)) || e2e_fail "the export ended with $status: $(cat "$E2E_TMP/stderr")"
for name in Untitled.md Trip_files; do
    grep -qxF "tovra: $shared/$name is a link; not replaced" "$E2E_TMP/stderr" \
        || e2e_fail "no word of the link $name: $(cat "$E2E_TMP/stderr")"
    [[ -L $shared/$name ]] || e2e_fail "the link $name was replaced"
done
[[ $(cat "$home/notes.txt") == "my own notes" ]] || e2e_fail "the private file was written through the link"
[[ $(stat -c %a "$home/notes.txt") == 600 ]] || e2e_fail "the private file's mode changed"
[[ -z $(ls -A "$drop") ]] || e2e_fail "pictures landed in the other user's folder: $(ls -A "$drop")"
[[ $(cat "$shared/Kept.md") == "# Kept" ]] || e2e_fail "the other document was not written"
[[ $(stat -c %u "$shared/Kept.md") == "$user" ]] || e2e_fail "Kept.md is not the exporting user's"
grep -qxF "$shared/Kept.md" "$E2E_TMP/stdout" || e2e_fail "Kept.md is not listed: $(cat "$E2E_TMP/stdout")"
[[ -z $(ls -A "$shared" | grep -v -x -e Untitled.md -e Trip_files -e Kept.md) ]] \
    || e2e_fail "the export left other files: $(ls -A "$shared")"
echo PASS
