#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libtinyxml2-dev rapidjson-dev zlib1g-dev libzstd-dev libgl-dev libgles2-mesa-dev
  libgtest-dev libbenchmark-dev
  default-jdk-headless  # the Java side of the platform bridge, and the JVM its tests start
)
for opt in "$@"; do
  case "$opt" in
    --tests) packages+=(xvfb xauth libgl1-mesa-dri python3 python3-pil
                        librsvg2-bin optipng fonts-mplus  # asset_gui_check draws the interface pictures
                        tiled) ;;  # asset_tiled_check opens every map in the map editor
    --assets) packages+=(python3 python3-pil fonts-dejavu-core  # tools/assets generators and checks
                         lame sox libsox-fmt-mp3 tiled fonts-eurofurence fonts-leckerli-one fonts-liberation2
                         librsvg2-bin optipng fonts-mplus) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev llvm) ;;  # scripts/fuzz.sh: libFuzzer and its symbolizer
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
