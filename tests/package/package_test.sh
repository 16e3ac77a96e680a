#!/usr/bin/env bash
# The Debian package as a user gets it: CPack builds it from the build folder, its control
# fields and files are checked, and the program it installs, unpacked into a folder of its own,
# starts and creates its database. Runs on a virtual display (through with-display.sh).
set -uo pipefail

build=$1
source "$(dirname "$0")/../gui/checks.sh"
app_id=com.vurna.medico
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# --- The package, written to the test's own folder so the build folder stays as it was.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    sed 's/^/  cpack: /' "$work/cpack.log"
    echo "FAILED: CPack builds the package"
    exit 1
fi
debs=("$work"/out/*.deb)
deb=${debs[0]}
if [ ${#debs[@]} -ne 1 ] || [ ! -f "$deb" ]; then
    echo "FAILED: CPack made one package (made: ${debs[*]##*/})"
    exit 1
fi
echo "package: ${deb##*/}"

# --- Control fields.
field() { dpkg-deb --field "$deb" "$1"; }
check "the package is named vurna" test "$(field Package)" = vurna
check "its version is 0.1.0" test "$(field Version)" = 0.1.0
check "its description is the product's" \
    test "$(field Description | head -n1)" = "Vurna — Sistema médico para consultorios individuales"
check "it names a maintainer" test -n "$(field Maintainer)"
depends=$(field Depends)
echo "  Depends: $depends"
depends_on() { grep -Eq "(^|[ ,])$1" <<<"$depends"; }
for library in libwebkit2gtk-4.1 libgtk-3 libsqlite3 libbrotli; do
    check "it depends on $library" depends_on "$library"
done
check "it recommends the fonts of the printed sheets (was: $(field Recommends))" \
    test "$(field Recommends)" = fonts-liberation

# --- Files: the program, its desktop entry and the icons, all under /usr and owned by root.
dpkg-deb --contents "$deb" >"$work/contents"
paths=$(awk '{print $6}' "$work/contents")
holds() { grep -qx "$1" <<<"$paths"; }
for path in ./usr/bin/vurna ./usr/share/applications/$app_id.desktop \
    ./usr/share/icons/hicolor/{32x32,128x128,256x256}/apps/$app_id.png; do
    check "it holds $path" holds "$path"
done
check "the program is executable by everyone" \
    grep -Eq '^-rwxr-xr-x root/root .* \./usr/bin/vurna$' "$work/contents"
strays=$(awk '$2 != "root/root" || $6 !~ /^\.\/(usr\/.*)?$/' "$work/contents")
check "nothing lies outside /usr or belongs to another owner${strays:+: $strays}" test -z "$strays"

root=$work/root
dpkg -x "$deb" "$root"
icon_size_matches() { # icon file: its folder names its size in pixels
    local folder
    folder=$(basename "$(dirname "$(dirname "$1")")")
    test "$(identify -format '%wx%h' "$1")" = "$folder"
}
for icon in "$root"/usr/share/icons/hicolor/*/apps/$app_id.png; do
    check "the icon in ${icon#"$root"} has the size of its folder" icon_size_matches "$icon"
done
entry=$root/usr/share/applications/$app_id.desktop
check "the desktop entry starts the program by name" grep -qx 'Exec=vurna' "$entry"
check "the desktop entry names the installed icon" grep -qx "Icon=$app_id" "$entry"

# --- The installed program, started by name as the desktop entry does, away from the build.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CACHE_HOME="$work/home/cache"
export XDG_CONFIG_HOME="$work/home/config" PATH="$root/usr/bin:$PATH"
mkdir -p "$HOME"
db=$XDG_DATA_HOME/vurna/vurna.db
(cd "$work" && exec vurna) >"$work/run.out" 2>"$work/run.err" &
pid=$!
schema_created() {
    test "$(tables_of "$db")" = "antecedentes certificados citas consultas medico_perfil pacientes recetas"
}
check "the installed program creates its database with the seven tables" wait_for 60 schema_created
echo "  tables: $(tables_of "$db")"
sed 's/^/  stderr: /' "$work/run.err"

echo "$failures failed"
[ "$failures" -eq 0 ]
