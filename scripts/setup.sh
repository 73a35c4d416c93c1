#!/usr/bin/env bash
# Prepares a Debian 12 machine to build and test the project: packages, the
# cross-built third-party libraries and the Wine prefix. Idempotent: every step
# checks what is already there, and a dependency counts as built only once its
# stamp file is written after a complete install.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"

die() { echo "setup: $*" >&2; exit 1; }
log() { echo "setup: $*"; }

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; elif command -v sudo >/dev/null; then sudo "$@"; else
    die "must run as root (or with sudo) to: $*"; fi
}

# The cross compilers and the Wine of the Windows tree's architecture (scripts/env.sh decides it).
# The 32-bit compiler is there in any case: the shipped program is 32-bit, and where the Windows
# tree is the 64-bit twin, the whole tree is still cross-built as 32-bit (the windows32 tree).
# Wine only recommends what the suite needs of the system: the X extensions through which it sees the
# screens of a display as monitors (and the pointer, input and composition), and GL, without which its
# Direct2D makes no render target (colour emoji in captions). They go with Wine's architecture.
wine_libraries=(libxinerama1 libxrandr2 libxrender1 libxcursor1 libxi6 libxcomposite1 libxfixes3 libxxf86vm1
                libgl1 libgl1-mesa-dri)
arch_packages=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev)
if [ "$TAVIN_WIN_ARCH" = i686 ]; then
  arch_packages+=(wine32:i386 "${wine_libraries[@]/%/:i386}")
else
  arch_packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev wine64
                  "${wine_libraries[@]}")
fi
packages=(
  cmake ninja-build ccache make pkg-config dpkg-dev nasm
  "${arch_packages[@]}"
  libz-mingw-w64-dev
  wine xvfb xauth x11-utils
  fonts-dejavu-core fonts-noto-core
  openssl imagemagick
  clang libclang-rt-14-dev
  googletest libpcre3-dev rapidjson-dev zlib1g-dev libjpeg62-turbo-dev
)

install_packages() {
  if [ "$TAVIN_WIN_ARCH" = i686 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    log "enabling the i386 architecture for wine32"
    as_root dpkg --add-architecture i386
    need_update=1
  fi
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    log "adding deb-src entries"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      as_root sed -i 's/^Types: deb$/Types: deb deb-src/' /etc/apt/sources.list.d/debian.sources
    else
      as_root sh -c "grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >> /etc/apt/sources.list"
    fi
    need_update=1
  fi
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ] || [ -n "${need_update:-}" ]; then
    log "installing: ${missing[*]:-(index refresh only)}"
    as_root apt-get update -qq || die "apt-get update failed"
    if [ ${#missing[@]} -gt 0 ]; then
      DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
        || die "could not install packages: ${missing[*]}"
    fi
  fi
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || die "package $p is missing after install"
  done
}

# Fetches a Debian source package into $1 (a fresh directory) and prints the unpacked tree.
fetch_source() {
  local pkg=$1 dir=$2
  rm -rf "$dir"; mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq "$pkg" >/dev/null 2>&1) || die "apt-get source $pkg failed"
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

build_pcre16() {
  local stamp="$TAVIN_DEPS/pcre16/.complete"
  [ -f "$stamp" ] && return 0
  log "cross-building PCRE (16-bit library) from pcre3"
  local work="$TAVIN_CACHE/src/$TAVIN_WIN_ARCH/pcre3" src
  src=$(fetch_source pcre3 "$work")
  rm -rf "$TAVIN_DEPS/pcre16"
  # Its CMake build: the autotools one must regenerate its scripts after Debian's patches and runs
  # for minutes on two cores.
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TAVIN_ROOT/cmake/mingw-$TAVIN_WIN_ARCH.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$TAVIN_DEPS/pcre16" -DBUILD_SHARED_LIBS=OFF \
      -DPCRE_BUILD_PCRE8=OFF -DPCRE_BUILD_PCRE16=ON -DPCRE_SUPPORT_UTF=ON -DPCRE_SUPPORT_UNICODE_PROPERTIES=OFF \
      -DPCRE_BUILD_PCRECPP=OFF -DPCRE_BUILD_PCREGREP=OFF -DPCRE_BUILD_TESTS=OFF -DPCRE_SUPPORT_LIBBZ2=OFF \
      -DPCRE_SUPPORT_LIBZ=OFF -DPCRE_SUPPORT_LIBREADLINE=OFF -DPCRE_SUPPORT_LIBEDIT=OFF >"$work/build.log" 2>&1 \
    && cmake --build "$work/build" >>"$work/build.log" 2>&1 && cmake --install "$work/build" >>"$work/build.log" 2>&1 \
    || { rm -rf "$TAVIN_DEPS/pcre16"; die "PCRE build failed; see $work/build.log"; }
  touch "$stamp"
}

build_jpeg() {
  local stamp="$TAVIN_DEPS/jpeg/.complete"
  [ -f "$stamp" ] && return 0
  log "cross-building libjpeg (IJG 6b API) from libjpeg-turbo"
  local work="$TAVIN_CACHE/src/$TAVIN_WIN_ARCH/libjpeg-turbo" src
  src=$(fetch_source libjpeg-turbo "$work")
  rm -rf "$TAVIN_DEPS/jpeg"
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TAVIN_ROOT/cmake/mingw-$TAVIN_WIN_ARCH.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$TAVIN_DEPS/jpeg" \
      -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF -DWITH_JPEG7=OFF \
      -DCMAKE_ASM_NASM_COMPILER=nasm -DCMAKE_SYSTEM_PROCESSOR="$TAVIN_WIN_ARCH" >"$work/build.log" 2>&1 \
    && cmake --build "$work/build" >>"$work/build.log" 2>&1 && cmake --install "$work/build" >>"$work/build.log" 2>&1 \
    || { rm -rf "$TAVIN_DEPS/jpeg"; die "libjpeg build failed; see $work/build.log"; }
  touch "$stamp"
}

# pugixml: cross-built for Windows; the host trees compile the same unpacked source themselves, so
# that the sanitizers and the fuzzers' coverage reach into the parser.
build_pugixml() {
  local stamp="$TAVIN_DEPS/pugixml/.complete"
  [ -f "$stamp" ] && return 0
  log "cross-building pugixml"
  local work="$TAVIN_CACHE/src/$TAVIN_WIN_ARCH/pugixml" src
  src=$(fetch_source pugixml "$work")
  rm -rf "$TAVIN_DEPS/pugixml"
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TAVIN_ROOT/cmake/mingw-$TAVIN_WIN_ARCH.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$TAVIN_DEPS/pugixml" -DCMAKE_INSTALL_LIBDIR=lib \
      -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF -DPUGIXML_NO_XPATH=ON >"$work/build.log" 2>&1 \
    && cmake --build "$work/build" >>"$work/build.log" 2>&1 && cmake --install "$work/build" >>"$work/build.log" 2>&1 \
    && mkdir -p "$TAVIN_DEPS/pugixml/source" && cp "$src"/src/pugixml.cpp "$src"/src/pugixml.hpp "$src"/src/pugiconfig.hpp \
         "$src"/LICENSE.md "$TAVIN_DEPS/pugixml/source/" \
    || { rm -rf "$TAVIN_DEPS/pugixml"; die "pugixml build failed; see $work/build.log"; }
  touch "$stamp"
}

build_libraries() {
  mkdir -p "$TAVIN_DEPS"
  build_pcre16
  build_jpeg
  build_pugixml
}

# setup.sh [windows] [windows32]: the packages, then what the named trees need (default: both).
#   windows    the Windows tree's libraries and the Wine prefix
#   windows32  the libraries of the 32-bit cross-build of the tree, where the Windows tree is the
#              64-bit twin (nothing to do where it is 32-bit)
main() {
  local parts=("$@")
  [ ${#parts[@]} -gt 0 ] || parts=(windows windows32)
  install_packages
  mkdir -p "$TAVIN_CACHE" "$CCACHE_DIR"
  for part in "${parts[@]}"; do
    case $part in
      windows)
        build_libraries
        "$here/wine-prefix.sh" ;;
      windows32)
        [ "$TAVIN_WIN_ARCH" = i686 ] || (TAVIN_WIN_ARCH=i686 TAVIN_DEPS="$TAVIN_CACHE/deps/i686" && build_libraries) ;;
      *) die "unknown part: $part" ;;
    esac
  done
  log "ready (cache: $TAVIN_CACHE)"
}

main "$@"
