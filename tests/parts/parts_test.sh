#!/usr/bin/env bash
# Usage: parts_test.sh LAUNCHER CHECK_PART GUI_PART. Exits 77 (skipped) without readelf.
set -euo pipefail
launcher="$1" check="$2" gui="$3"
command -v readelf >/dev/null || { echo "readelf ontbreekt: test overgeslagen"; exit 77; }
fail() { echo "FOUT: $*"; exit 1; }
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

# The launcher links the C library alone: every start pays for nothing else.
[ "$(needed "$launcher")" = "libc.so.6" ] || fail "de starter laadt meer dan libc: $(needed "$launcher" | xargs)"

# The check part loads no library of the windows, mail, workbooks, keychain or QR codes, not even
# through the core library: one QObject class too many in it is enough to pull them all in.
for library in libQt6Gui libQt6Widgets libQt6PrintSupport libQt6Charts libQt6DBus libcurl \
    libqt6keychain liborcus libxlsxwriter libqrencode; do
    if needed "$check" | grep -q "^$library"; then
        fail "fondirex-check laadt $library: $(needed "$check" | xargs)"
    fi
done
needed "$check" | grep -q "^libsqlite3" || fail "fondirex-check laadt geen SQLite"

# Both routes answer alike: the version through the windows part, and through the check part
# when the command line also names the check.
[ "$("$launcher" --version)" = "$("$gui" --version)" ] || fail "--version verschilt"
[ "$("$launcher" --check --version)" = "$("$gui" --version)" ] ||
    fail "--check --version verschilt van --version"

# A launcher without its parts says so in Dutch and ends as a shell does for a missing program.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$launcher" "$work/fondirex"
status=0
said="$("$work/fondirex" --check 2>&1)" || status=$?
[ "$status" = 127 ] || fail "een starter zonder onderdelen eindigde met $status: $said"
grep -q "programmaonderdeel fondirex-check is niet gevonden" <<<"$said" ||
    fail "onverwachte melding zonder onderdelen: $said"
echo "programmaonderdelen in orde"
