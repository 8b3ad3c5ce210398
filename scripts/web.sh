#!/usr/bin/env bash
# Builds the browser version of the game into build-web/ (page, script,
# WebAssembly and asset package) with Debian's emscripten. Its libraries
# (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf with FreeType, zlib, zstd, tinyxml2)
# are built from Debian's source packages into a cache, once.
#
#   scripts/web.sh [--serve [PORT] | --test [CHECK,...] | --bench]
#
# --serve then serves build-web/ on 127.0.0.1 (port 8080 by default) and
# prints the address; --test runs the browser tests in Debian's headless
# Chromium (tests/web/browser_test.py; screenshots in build-web/shots/);
# --bench reports the browser build's figures beside the native build's
# (tests/web/bench.py). WEB_CACHE names the cache (default build-web-deps/),
# WEB_JOBS the parallel jobs (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=""
port=8080
test=""
checks=""
bench=""
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1; shift
             if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then port="$1"; shift; fi ;;
    --test) test=1; shift
            if [ $# -gt 0 ] && [[ "$1" =~ ^[a-z_,]+$ ]]; then checks="$1"; shift; fi ;;
    --bench) bench=1; shift ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
packages=(emscripten cmake make python3 rapidjson-dev dpkg-dev)
if [ -n "$test$bench" ]; then
  packages+=(chromium chromium-driver python3-selenium python3-pil)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# emscripten's JavaScript tools need Debian's node modules, which a node from
# elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

cache="${WEB_CACHE:-$PWD/build-web-deps}"
prefix="$cache/prefix"
jobs="${WEB_JOBS:-$(nproc)}"
mkdir -p "$cache/src" "$cache/logs"

# Debian's source packages: deb-src lines beside the deb lines of the apt sources.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2'; then
  src_list=/etc/apt/sources.list.d/quarvo-deb-src
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      if [ "$f" != "$src_list.sources" ] && [ -f "$f" ] && grep -q '^Types:.*\bdeb\b' "$f" &&
         grep -q 'debian\.org' "$f"; then
        sed 's/^Types:.*/Types: deb-src/' "$f"
      fi
    done
  } >"$cache/deb-src.sources"
  {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      if [ -f "$f" ]; then sed -n 's/^deb \(.*debian\.org.*\)/deb-src \1/p' "$f"; fi
    done
  } >"$cache/deb-src.list"
  $sudo cp "$cache/deb-src.sources" "$src_list.sources"
  $sudo cp "$cache/deb-src.list" "$src_list.list"
  $sudo apt-get update -qq
fi


# Runs a build step with its output in the cache's logs; a failure shows the log's end.
logged() {
  local log="$cache/logs/$1.log"
  shift
  if ! "$@" >>"$log" 2>&1; then
    echo "web.sh: failed: $* (see $log)" >&2
    tail -n 30 "$log" >&2
    exit 1
  fi
}

# One library from its Debian source package, configured with emcmake; skipped
# once it is installed in the prefix (its stamp names the version).
cmake_library() {
  local name="$1" package="$2" subdir="$3"
  shift 3
  local version
  version="$(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -V | tail -1)"
  local stamp="$cache/stamps/$name-$version"
  [ -f "$stamp" ] && return 0
  echo "web.sh: building $name $version from Debian's source package $package"
  rm -rf "$cache/logs/$name.log" "$cache/src/$package" "$cache/build/$name"
  mkdir -p "$cache/src/$package" "$cache/stamps"
  (cd "$cache/src/$package" && logged "$name" apt-get source -qq "$package=$version")
  local src
  src="$(find "$cache/src/$package" -mindepth 1 -maxdepth 1 -type d | head -1)/$subdir"
  if [ "$name" = zlib ]; then
    # Debian's zlib source has no Windows resources, which its CMake build wants.
    cp -r "$src" "$cache/build/$name"
    (cd "$cache/build/$name" && logged "$name" emconfigure ./configure --static --prefix="$prefix" &&
      logged "$name" emmake make -j"$jobs" libz.a && logged "$name" emmake make install)
  else
    logged "$name" emcmake cmake -S "$src" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@"
    logged "$name" cmake --build "$cache/build/$name" -j"$jobs"
    logged "$name" cmake --install "$cache/build/$name"
  fi
  rm -rf "$cache/src/$package" "$cache/build/$name"
  touch "$stamp"
}

mkdir -p "$cache/build"
cmake_library zlib zlib .
cmake_library zstd libzstd build/cmake -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF -DZSTD_BUILD_TESTS=OFF \
  -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF
cmake_library tinyxml2 tinyxml2 . -Dtinyxml2_BUILD_TESTING=OFF
# FreeType reads gzip-packed fonts through the zlib above, not a copy of its own.
cmake_library freetype freetype . -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
cmake_library sdl2 libsdl2 . -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_library sdl2_image libsdl2-image . -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_library sdl2_mixer libsdl2-mixer . -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_CMD=OFF
# CMake's FreeType search keeps to the toolchain's own folders: the library is named.
cmake_library sdl2_ttf libsdl2-ttf . -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# rapidjson is headers only: Debian's package.
mkdir -p "$prefix/include"
ln -sfn /usr/include/rapidjson "$prefix/include/rapidjson"

# The game.
logged game emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix"
cmake --build build-web -j"$jobs"
echo "web.sh: built build-web/index.html ($(du -k build-web/quarvo.wasm | cut -f1) KiB of WebAssembly, $(du -k build-web/quarvo.data | cut -f1) KiB of assets)"

if [ -n "$test" ]; then
  exec /usr/bin/python3 tests/web/browser_test.py ${checks:+--only "$checks"}
fi
if [ -n "$bench" ]; then
  exec /usr/bin/python3 tests/web/bench.py
fi
if [ -n "$serve" ]; then
  echo "web.sh: serving build-web/ at http://127.0.0.1:$port/ (Ctrl+C ends)"
  exec python3 -m http.server --bind 127.0.0.1 --directory build-web "$port"
fi
