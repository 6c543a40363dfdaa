#!/usr/bin/env bash
# The package as a user gets it. Builds the .deb as the README's "Installing" does (or takes the
# one given as the argument), installs it with the packages it depends on, and nothing they
# merely recommend, into a clean Debian 12 root (mmdebstrap), and runs the installed program
# there as an ordinary user on the offscreen platform: `podbor --self-check` starts it, writes a
# workbook and makes an objects database, writes to it and reads it back. The workbook is then
# read outside the root with the tests' independent reader (python3 + openpyxl) and the
# database with Python's sqlite3. A dependency the package does not declare fails the run with
# the step that missed it.
#
# Needs root (sudo where not root). The root's packages are kept between runs in
# ~/.cache/podbor/debian12-debs (or $PODBOR_ROOT_CACHE): a second run downloads only what
# changed in the archive since.
#
#   bash scripts/install-test.sh [build/podbor_2.03_amd64.deb]
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
START=$SECONDS

fail() {
    echo "== install test FAILED: $*" >&2
    exit 1
}

if [ $# -ge 1 ]; then
    DEB=$(realpath "$1")
else
    echo "== the package (Release, prefix /usr)"
    export CCACHE_BASEDIR="$PWD"
    cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
        -DBUILD_TESTING=OFF -DPODBOR_BENCHMARKS=OFF \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
    cmake --build build-deb
    rm -f build-deb/podbor_*.deb
    (cd build-deb && cpack -G DEB)
    DEB=$(realpath build-deb/podbor_*_"$(dpkg --print-architecture)".deb)
fi
[ -f "$DEB" ] || fail "no package $DEB"
echo "== $(basename "$DEB") declares:"
dpkg-deb --field "$DEB" Depends Recommends

CACHE="${PODBOR_ROOT_CACHE:-$HOME/.cache/podbor/debian12-debs}"
mkdir -p "$CACHE"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/podbor-install-test.XXXXXX")
trap '$SUDO rm -rf "$WORK"' EXIT
mkdir -p "$WORK/cache" "$WORK/out"

# The root comes from the archive the build machine's own packages come from, so that the
# package meets the libraries it was built against; else mmdebstrap's default for the suite.
MIRRORS=()
if [ -f /etc/apt/sources.list.d/debian.sources ]; then MIRRORS=(/etc/apt/sources.list.d/debian.sources); fi

# Every library the program links or loads, and every Qt plugin the package brought, finds all
# that it needs: the plugins of a desktop session (xcb and its GL integrations, input contexts)
# included, which the offscreen check below does not load.
cat > "$WORK/libraries.sh" <<'EOF'
missing=$(for f in /usr/bin/podbor /usr/lib/*/libxlsxwriter.so.* /usr/lib/*/libminizip.so.* /usr/lib/*/qt6/plugins/*/*.so; do
    ldd "$f" | sed -n "s|^[[:space:]]*\([^ ]*\) => not found.*|$f needs \1|p"
done)
if [ -n "$missing" ]; then echo "libraries not found:"; echo "$missing"; exit 1; fi
echo "every library of the program and of $(ls /usr/lib/*/qt6/plugins/*/*.so | wc -l) Qt plugins found"
EOF

# The check runs as nobody with a home of its own, as a user's session gives it one; its
# folder is made by the program.
# shellcheck disable=SC2016 # $1 is the root, expanded by mmdebstrap's shell
CHECK='mkdir -p -m 0700 "$1/tmp/home" "$1/tmp/runtime" && chown 65534:65534 "$1/tmp/home" "$1/tmp/runtime" &&
chroot --userspec=65534:65534 "$1" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/runtime \
    LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen timeout 120 podbor --self-check /tmp/podbor-check'

echo "== a clean Debian 12 root, the package installed with its dependencies, the installed program's check"
# The packages of the root are synchronised with the cache: in before the download, out after
# the package is installed (and before the check, so that a failed check keeps them too).
# shellcheck disable=SC2016
status=0
$SUDO mmdebstrap --mode=root --variant=apt --format=null --skip=essential/unlink \
    --aptopt='APT::Install-Recommends "false"' \
    --setup-hook='mkdir -p "$1/var/cache/apt/archives"' \
    --setup-hook="sync-in $CACHE /var/cache/apt/archives/" \
    --customize-hook="copy-in $DEB /tmp" \
    --customize-hook="chroot \"\$1\" apt-get install -y -q /tmp/$(basename "$DEB")" \
    --customize-hook="sync-out /var/cache/apt/archives $WORK/cache" \
    --customize-hook="copy-in $WORK/libraries.sh /tmp" \
    --customize-hook='chroot "$1" sh /tmp/libraries.sh' \
    --customize-hook="$CHECK" \
    --customize-hook="sync-out /tmp/podbor-check $WORK/out" \
    bookworm /dev/null "${MIRRORS[@]}" || status=$?

# What this run downloaded and used is the cache of the next one: new versions in, replaced
# ones out.
if compgen -G "$WORK/cache/*.deb" >/dev/null; then
    $SUDO find "$CACHE" -maxdepth 1 -name '*.deb' -delete
    $SUDO find "$WORK/cache" -maxdepth 1 -name '*.deb' -exec cp -p -t "$CACHE" {} +
fi
[ "$status" -eq 0 ] || fail "the root, the package's installation or the installed program's check (see above)"

echo "== the workbook, the database and the PDF, read outside the root"
/usr/bin/python3 - "$WORK/out" <<'EOF' || fail "what the installed program wrote"
import json, os, sqlite3, subprocess, sys

out = sys.argv[1]
book = json.loads(subprocess.run(
    ["/usr/bin/python3", "tests/spreadsheet/read_xlsx.py", os.path.join(out, "podbor-check.xlsx")],
    check=True, capture_output=True, text=True).stdout)
sheet = book["sheets"][0]
texts = [cell["text"] for cell in sheet["cells"].values()]
assert sheet["name"] == "Подбор ЭНС", sheet["name"]
assert sheet["cells"]["A1"]["text"] == "Регулирующий гидроэлеватор", sheet["cells"]["A1"]
assert any("ЭНС-03" in t for t in texts), texts
assert len(sheet["images"]) == 1 and sheet["images"][0]["format"] == "jpeg", sheet["images"]
print(f"podbor-check.xlsx: sheet {sheet['name']}, {len(texts)} texts, picture {sheet['images'][0]['size']}")

db = sqlite3.connect(f"file:{os.path.join(out, 'objects.sqlite')}?mode=ro", uri=True)
assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
# Virtual tables (the search index) are read through the program's tables, not scanned.
tables = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' "
                                   "AND sql NOT LIKE 'CREATE VIRTUAL TABLE%'")]
found = [t for t in tables if any("Проверка установки" in map(str, row) for row in db.execute(f'SELECT * FROM "{t}"'))]
assert found, tables
print(f"objects.sqlite: intact, the checked object in table {found[0]}")

text = subprocess.run(["pdftotext", os.path.join(out, "podbor-check.pdf"), "-"], check=True, capture_output=True,
                      text=True).stdout
assert "Регулирующий гидроэлеватор" in text and "ЭНС-03" in text, text
fonts = subprocess.run(["pdffonts", os.path.join(out, "podbor-check.pdf")], check=True, capture_output=True,
                       text=True).stdout.splitlines()[2:]
assert fonts and all(" yes " in f for f in fonts), fonts
print(f"podbor-check.pdf: its text read back, {len(fonts)} fonts, every one embedded")
EOF

echo "== install test passed in $((SECONDS - START)) s"
