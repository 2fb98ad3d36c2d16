#!/usr/bin/env bash
# Usage: package_test.sh BUILD_DIR. Exits 77 (skipped) when a Debian tool it needs is missing.
set -euo pipefail
build="$1"
for tool in cpack dpkg dpkg-deb desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "$tool ontbreekt: test overgeslagen"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FOUT: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack kon het pakket niet maken"; }
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
deb="$work/out/fondirex_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/out"; fail "fondirex_${version}_amd64.deb is niet gemaakt"; }

# The dependencies are computed from the libraries the program links, not listed by hand.
depends="$(dpkg-deb --field "$deb" Depends)"
echo "Depends: $depends"
for library in libqt6widgets6 libqt6charts6 libsqlite3-0 libcurl4 libc6; do
    grep -q "$library" <<<"$depends" || fail "afhankelijkheid $library ontbreekt"
done

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/fondirex usr/libexec/fondirex/fondirex-gui usr/libexec/fondirex/fondirex-check \
    usr/share/fondirex/uitleg.rtf usr/share/man/man1/fondirex.1.gz \
    usr/share/applications/nl.fondirex.Fondirex.desktop \
    usr/share/metainfo/nl.fondirex.Fondirex.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/fondirex.svg \
    usr/share/icons/hicolor/48x48/apps/fondirex.png usr/share/doc/fondirex/copyright \
    usr/share/doc/fondirex/changelog.gz; do
    [ -e "$root/$file" ] || fail "$file ontbreekt in het pakket"
done

# The windows part finds the installed manual from its own folder.
[ -e "$root/usr/libexec/fondirex/../../share/fondirex/uitleg.rtf" ] ||
    fail "de handleiding is vanuit usr/libexec/fondirex niet te vinden"

# The unpacked program checks a fresh administration of its own.
mkdir -p "$work/home"
output="$(HOME="$work/home" FONDIREX_CONFIG_DIR="$work/config" QT_QPA_PLATFORM=offscreen \
    "$root/usr/bin/fondirex" --check 2>&1)" || fail "fondirex --check gaf $?: $output"
grep -q "BALANS" <<<"$output" || fail "onverwachte uitvoer van --check: $output"
[ -f "$work/home/fondirex/fondirex.abs" ] || fail "--check heeft geen administratie geopend"

desktop-file-validate "$root/usr/share/applications/nl.fondirex.Fondirex.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/nl.fondirex.Fondirex.metainfo.xml"
echo "pakket in orde: $(basename "$deb")"
