#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# "tovra --export-markdown DIR" writes every document of the store, all three spaces,
# as Markdown files into DIR with their pictures beside them, prints what it wrote and
# exits without a window; it only reads the store, so it also runs beside the app.
# Missing or unwritable folders and an unreadable store end with a message and a
# non-zero status.
source "$(dirname "$0")/lib.sh"

e2e_new_home
mkdir -p "$(dirname "$E2E_STORE")"
python3 - "$E2E_STORE" "$E2E_TMP/picture.png" <<'PY'
import base64, json, struct, sys, uuid, zlib

def png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + b"\xff\x80\x00" * 4 for _ in range(4))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))

picture = png()
open(sys.argv[2], "wb").write(picture)
uid = lambda: str(uuid.uuid4()).upper()
def block(kind, content="", **extra):
    return dict(id=uid(), type=kind, content=content, **extra)
documents = [
    dict(id=uid(), space="work", createdAt=1, blocks=[
        block("image", imageData=base64.b64encode(picture).decode(), isFullWidth=True, bannerTitle="Trip/2024"),
        block("textSmall", "# not a heading\nsecond line"),
        block("quote", "a quote"),
        block("code", "```\nfenced\n"),
        block("divider"),
        block("sticky", todos=[dict(id=uid(), text="pack", done=True), dict(id=uid(), text="go", done=False)]),
    ]),
    dict(id=uid(), space="ideas", createdAt=2, updatedAt=2, blocks=[block("textLarge", "Trip/2024")]),
    dict(id=uid(), space="journal", createdAt=3, blocks=[block("textLarge", ".."), block("textSmall", "dear diary")]),
    dict(id=uid(), space="journal", createdAt=4, blocks=[block("textLarge", ""), block("textSmall", "")]),
]
json.dump(documents, open(sys.argv[1], "w"), separators=(",", ":"))
PY
store_sum=$(sha256sum "$E2E_STORE")

run_export() {
    env -u DISPLAY -u WAYLAND_DISPLAY HOME=$E2E_HOME XDG_DATA_HOME=$E2E_HOME/.local/share \
        XDG_CONFIG_HOME=$E2E_HOME/.config XDG_RUNTIME_DIR=$E2E_HOME/run LANG=C.UTF-8 \
        timeout 20 "$E2E_APP" "$@"
}

# --help lists the command.
run_export --help >"$E2E_TMP/help.txt" || e2e_fail "--help failed"
grep -q -- "--export-markdown <folder>" "$E2E_TMP/help.txt" || e2e_fail "--help does not list --export-markdown"
# --version names the build's version, without a display either.
version=$(sed -n 's/^project(Tovra VERSION \([0-9.]*\).*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt")
[ "$(run_export --version)" = "tovra $version" ] || e2e_fail "--version does not say tovra $version"

# The export itself, without any display: it opens no window.
out=$E2E_TMP/out
mkdir "$out"
run_export --export-markdown "$out" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" \
    || e2e_fail "export failed: $(cat "$E2E_TMP/stderr")"
expected_files=("$out/Trip-2024.md" "$out/Trip-2024_files/picture-1.png" "$out/Trip-2024 (2).md"
    "$out/Untitled.md" "$out/Untitled (2).md")
diff <(printf '%s\n' "${expected_files[@]}") "$E2E_TMP/stdout" || e2e_fail "the export did not print what it wrote"
grep -q "Exported 4 documents" "$E2E_TMP/stderr" || e2e_fail "no summary: $(cat "$E2E_TMP/stderr")"
for file in "${expected_files[@]}"; do [[ -f $file ]] || e2e_fail "missing $file"; done
cmp "$out/Trip-2024_files/picture-1.png" "$E2E_TMP/picture.png" || e2e_fail "the picture's bytes changed"
[[ $(cat "$out/Untitled.md") == $'# ..\n\ndear diary' ]] || e2e_fail "journal document: $(cat "$out/Untitled.md")"
[[ ! -s "$out/Untitled (2).md" ]] || e2e_fail "the empty document is not empty"
# What a Markdown reader makes of the first document.
cmark-gfm -e tasklist "$out/Trip-2024.md" >"$E2E_TMP/trip.html"
cat >"$E2E_TMP/trip.expected" <<'HTML'
<p><img src="Trip-2024_files/picture-1.png" alt="Picture 1" /></p>
<h1>Trip/2024</h1>
<p># not a heading<br />
second line</p>
<blockquote>
<p>a quote</p>
</blockquote>
<pre><code>```
fenced

</code></pre>
<hr />
<ul>
<li><input type="checkbox" checked="" disabled="" /> pack</li>
<li><input type="checkbox" disabled="" /> go</li>
</ul>
HTML
diff "$E2E_TMP/trip.expected" "$E2E_TMP/trip.html" || e2e_fail "the Markdown does not read back as its blocks"

# The store was only read: same bytes, no lock, nothing beside it.
[[ $(sha256sum "$E2E_STORE") == "$store_sum" ]] || e2e_fail "the export changed the store"
[[ $(ls -A "$(dirname "$E2E_STORE")") == data.json ]] || e2e_fail "the export left files beside the store"

# Failures: a missing folder, a file instead of a folder, a write that fails, an unreadable store.
expect_failure() {
    local what=$1 pattern=$2
    shift 2
    local status=0
    "$@" >"$E2E_TMP/fail.out" 2>"$E2E_TMP/fail.err" || status=$?
    ((status != 0)) || e2e_fail "$what: exit status 0"
    grep -q "$pattern" "$E2E_TMP/fail.err" || e2e_fail "$what: unclear message: $(cat "$E2E_TMP/fail.err")"
}
expect_failure "missing folder" "no such folder" run_export --export-markdown "$E2E_TMP/missing"
touch "$E2E_TMP/plain-file"
expect_failure "not a folder" "not a folder" run_export --export-markdown "$E2E_TMP/plain-file"
expect_failure "no folder given" "export-markdown" run_export --export-markdown
mkdir "$E2E_TMP/full"
# Files that can take no bytes (root ignores folder permissions): every write fails.
# Only the export runs under the limit; its messages reach the log through a pipe.
expect_failure "failing write" "File too large" bash -c "set -o pipefail; trap '' XFSZ
    $(declare -f run_export); E2E_HOME='$E2E_HOME' E2E_APP='$E2E_APP'
    (ulimit -f 0; run_export --export-markdown '$E2E_TMP/full') 2>&1 | cat >&2"
# Documents are written side by side, so an empty one may get through; nothing half
# written stays: no temporary files, no picture folder or Markdown of a failed document.
leftover=$(ls -A "$E2E_TMP/full" | grep -v '^Untitled (2).md$' || true)
[[ -z $leftover ]] || e2e_fail "a failed write left files: $leftover"
if (($(id -u) != 0)); then
    mkdir "$E2E_TMP/readonly" && chmod 555 "$E2E_TMP/readonly"
    expect_failure "unwritable folder" "Permission denied" run_export --export-markdown "$E2E_TMP/readonly"
fi
cp "$E2E_STORE" "$E2E_TMP/store.good"
printf '[{"id":' >"$E2E_STORE"
expect_failure "unreadable store" "could not read" run_export --export-markdown "$out"
[[ $(cat "$E2E_STORE") == '[{"id":' ]] || e2e_fail "the export touched the unreadable store"
cp "$E2E_TMP/store.good" "$E2E_STORE"

# Beside the running app: the export runs, the app keeps running and its store stays.
e2e_start_x
# Its window shows once it holds the store's lock and has read the store.
e2e_start_app
beside=$E2E_TMP/beside
mkdir "$beside"
run_export --export-markdown "$beside" >"$E2E_TMP/beside.out" 2>&1 || e2e_fail "export beside the app: $(cat "$E2E_TMP/beside.out")"
grep -q "already running" "$E2E_TMP/beside.out" && e2e_fail "the export asked the running app to come forward"
[[ -f "$beside/Trip-2024.md" && -f "$beside/Trip-2024_files/picture-1.png" ]] || e2e_fail "export beside the app wrote nothing"
e2e_is_child "$E2E_APP_PID" || e2e_fail "the app died"
e2e_key ctrl+q
e2e_wait_app_exit 10
python3 - "$E2E_STORE" <<'PY' || e2e_fail "the app's store lost documents"
import json, sys
assert len(json.load(open(sys.argv[1]))) == 4
PY
echo "e2e_export_markdown: OK"
