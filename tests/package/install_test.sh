#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and builds the Debian package, then checks
# what a user's machine gets: the programs, their data where they look for it, the desktop
# files, the man pages, and that each program answers --version.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
cd "$scratch/usr"
for f in bin/lumo bin/lumo-cli bin/lumo-sim \
         share/lumo/Уставки.csv share/lumo/Уставки1421.csv share/lumo/manual/index.html \
         share/applications/lumo.desktop share/icons/hicolor/scalable/apps/lumo.svg \
         share/mime/packages/lumo.xml \
         share/man/man1/lumo.1 share/man/man1/lumo-cli.1 share/man/man1/lumo-sim.1; do
  [ -e "$f" ] || fail "not installed: $f"
done
[ ! -e bin/Уставки.csv ] || fail "data files installed beside the programs"
version=$(sed -n 's/^project(lumo VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$(bin/lumo-cli --version)" = "lumo-cli $version" ] || fail "lumo-cli --version"
[ "$(bin/lumo-sim --version)" = "lumo-sim $version" ] || fail "lumo-sim --version"
[ "$(bin/lumo --version)" = "lumo $version" ] || fail "lumo --version"
# The desktop entry opens a file in lumo and names both MIME types the package defines.
grep -q '^Exec=lumo %f$' share/applications/lumo.desktop || fail "desktop Exec"
grep -q '^Name=Сервисное ПО ЛУМО-2М$' share/applications/lumo.desktop || fail "desktop Name"
for t in application/x-lumo-event-log application/x-lumo-setpoints; do
  grep -q "MimeType=.*$t;" share/applications/lumo.desktop || fail "desktop MimeType $t"
  grep -q "type=\"$t\"" share/mime/packages/lumo.xml || fail "MIME type $t"
done
grep -q 'pattern="\*.fls"' share/mime/packages/lumo.xml || fail "*.fls glob"
grep -q 'pattern="\*.ust"' share/mime/packages/lumo.xml || fail "*.ust glob"
python3 -c "import sys,xml.dom.minidom as m; [m.parse(f) for f in sys.argv[1:]]" \
  share/mime/packages/lumo.xml share/icons/hicolor/scalable/apps/lumo.svg || fail "XML"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate share/applications/lumo.desktop || fail "desktop-file-validate"
fi

# The Debian package holds the same files under /usr.
cd "$build"
rm -f lumo_*_amd64.deb
cpack -G DEB >/dev/null || fail "cpack -G DEB"
deb=$(ls lumo_"$version"_amd64.deb) || fail "no lumo_${version}_amd64.deb"
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/lumo ./usr/bin/lumo-cli ./usr/bin/lumo-sim ./usr/share/lumo/Уставки.csv \
         ./usr/share/applications/lumo.desktop ./usr/share/mime/packages/lumo.xml \
         ./usr/share/man/man1/lumo-cli.1; do
  grep -qF " $f" <<<"$contents" || fail "$f not in $deb"
done
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "Depends lacks the Qt libraries"
echo "installed layout and $deb: OK"
