#!/usr/bin/env bash
# Copies the game's three fonts from Debian font packages into assets/res/fonts,
# under the names the game asks for, each with its package's licence beside it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$root/assets/res/fonts"
mkdir -p "$out"
# name in the game | Debian package | font file
fonts=(
  "GROBOLD|fonts-eurofurence|/usr/share/fonts/truetype/eurofurence/eurof75.ttf"
  "Bubblegum|fonts-leckerli-one|/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf"
  "arial|fonts-liberation2|/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
)
for entry in "${fonts[@]}"; do
  IFS='|' read -r name package file <<<"$entry"
  if [ ! -f "$file" ]; then
    echo "missing $file: apt-get install $package" >&2
    exit 1
  fi
  cp "$file" "$out/$name.ttf"
  cp "/usr/share/doc/$package/copyright" "$out/$name.LICENSE.txt"
done
