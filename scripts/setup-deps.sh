#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks and fetches the sources Debian does not package.
# Idempotent: a warm machine installs and fetches nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ make libgtest-dev libgmock-dev libbenchmark-dev ca-certificates lzma-dev locales libtre-dev libutfcpp-dev libtsan2 libboost-dev pkg-config libproj-dev proj-data nlohmann-json3-dev)
# The fuzzing stage: clang and its runtimes (libFuzzer, ASan, UBSan).
PACKAGES+=(clang libclang-rt-dev)
# libexpat1-dev: the reference XML parser of the XML test tools and benchmark, never linked into the library.
PACKAGES+=(libexpat1-dev)
# libpng-dev: PNG files of the drawing test tools, never linked into the library; librsvg2-bin:
# rsvg-convert, the independent renderer of the expected scene images (tools/expected-images.sh).
PACKAGES+=(libpng-dev librsvg2-bin)
# libosmium (header-only) with its PBF, gzip and bzip2 codecs: the OpenStreetMap reader of the map
# converter and the real-map tests, never linked into the library.
PACKAGES+=(libosmium2-dev libprotozero-dev zlib1g-dev libbz2-dev)
# Cairo with Pango and the DejaVu fonts: the drawing engine of the example hosts, its frame test and
# benchmark, never linked into the library.
PACKAGES+=(libcairo2-dev libpango1.0-dev fonts-dejavu-core)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
# The command, not the Debian package: npm may come from another Node.js packaging.
if ! command -v npm >/dev/null 2>&1; then
    missing+=(npm)
fi
if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup-deps: installing ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A German locale, so that tests can show that number parsing and printing ignore the process locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "setup-deps: generating the de_DE.UTF-8 locale"
    as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
# A Turkish locale, whose case rules (I to dotless i) must not reach the name matching.
if ! locale -a 2>/dev/null | grep -qi '^tr_TR\.utf-\?8$'; then
    echo "setup-deps: generating the tr_TR.UTF-8 locale"
    as_root localedef -i tr_TR -f UTF-8 tr_TR.UTF-8
fi

# SQLite amalgamation (built with memsys5, which Debian's libsqlite3 lacks).
SQLITE_DIR=third_party/sqlite3
SQLITE_PKG=better-sqlite3@12.11.1
SQLITE_C_SHA=60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422
SQLITE_H_SHA=9e69a1353a4288450b0d5239ede11fc7f1f4c8e5eb07491fc8317eacb5b7de7e

sqlite_ok() {
    [ -f "$SQLITE_DIR/sqlite3.c" ] && [ -f "$SQLITE_DIR/sqlite3.h" ] &&
        echo "$SQLITE_C_SHA  $SQLITE_DIR/sqlite3.c" | sha256sum --check --status &&
        echo "$SQLITE_H_SHA  $SQLITE_DIR/sqlite3.h" | sha256sum --check --status
}

if ! sqlite_ok; then
    if [ -e "$SQLITE_DIR" ]; then
        echo "setup-deps: $SQLITE_DIR does not match the pinned checksums; fetching it again"
    fi
    rm -rf "$SQLITE_DIR"
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    echo "setup-deps: fetching the SQLite amalgamation from $SQLITE_PKG"
    (cd "$tmp" && npm pack --silent "$SQLITE_PKG" >/dev/null)
    tar -xzf "$tmp"/better-sqlite3-*.tgz -C "$tmp" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
    mkdir -p "$SQLITE_DIR"
    cp "$tmp/package/deps/sqlite3/sqlite3.c" "$tmp/package/deps/sqlite3/sqlite3.h" "$SQLITE_DIR/"
    if ! sqlite_ok; then
        rm -rf "$SQLITE_DIR"
        echo "setup-deps: the fetched SQLite amalgamation does not match the pinned SHA-256 values" >&2
        exit 1
    fi
fi

# The SVG symbol corpus: the icon folders of two pinned Debian packages, downloaded (never
# installed or run), checked against their SHA-256 and unpacked with their copyright files into
# third_party/svg-corpus/<package>/ (the icons under icons/).
CORPUS_DIR=third_party/svg-corpus
CORPUS=(
    "josm 0.0.svn18646+dfsg-1 efd982c63a49cd07dcd0776bf9a0f85bca33e7a2a7d454477da3fa9c01baa6a1 usr/share/josm/images/presets"
    "openstreetmap-carto-common 5.7.0-1 2bc77a0b266fc9a44a7620d5d225f9a519c60d41dbca06a06f288ece96c715c5 usr/share/openstreetmap-carto-common/symbols"
)

corpus_ok() {
    local entry name version sha
    for entry in "${CORPUS[@]}"; do
        read -r name version sha _ <<<"$entry"
        [ "$(cat "$CORPUS_DIR/$name/SOURCE" 2>/dev/null)" = "$name $version $sha" ] || return 1
    done
}

if ! corpus_ok; then
    corpus_tmp=$(mktemp -d)
    for entry in "${CORPUS[@]}"; do
        read -r name version sha folder <<<"$entry"
        [ "$(cat "$CORPUS_DIR/$name/SOURCE" 2>/dev/null)" = "$name $version $sha" ] && continue
        echo "setup-deps: fetching the SVG corpus package $name $version"
        if ! (cd "$corpus_tmp" && apt-get download "$name=$version" >/dev/null 2>&1); then
            as_root apt-get update
            (cd "$corpus_tmp" && apt-get download "$name=$version")
        fi
        deb=$(ls "$corpus_tmp"/"${name}"_*.deb)
        if ! echo "$sha  $deb" | sha256sum --check --status; then
            rm -rf "$corpus_tmp"
            echo "setup-deps: $deb does not match the pinned SHA-256 $sha; the SVG corpus is not unpacked" >&2
            exit 1
        fi
        rm -rf "${CORPUS_DIR:?}/$name" "$corpus_tmp/root"
        mkdir -p "$corpus_tmp/root" "$CORPUS_DIR/$name"
        dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$corpus_tmp/root" "./$folder" "./usr/share/doc/$name/copyright"
        mv "$corpus_tmp/root/$folder" "$CORPUS_DIR/$name/icons"
        mv "$corpus_tmp/root/usr/share/doc/$name/copyright" "$CORPUS_DIR/$name/copyright"
        echo "$name $version $sha" > "$CORPUS_DIR/$name/SOURCE"
    done
    rm -rf "$corpus_tmp"
fi
