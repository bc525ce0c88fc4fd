#!/bin/sh
# Draws README.md's pictures with the game's own `screenshot` command, from
# the scripts in docs/screenshots/, on fresh profiles. Run from the checkout
# after building: sh docs/screenshots.sh [BUILD_DIR]
set -e
build=${1:-build}
profiles=$(mktemp -d)
trap 'rm -rf "$profiles"' EXIT
run() {
  name=$1; shift
  "$build/desktop/tidewatch" --headless --assets "$build/assets" --save-dir "$profiles/$name" \
    --log "$profiles/$name.log" --now 1766570000 --seed 1 "$@"
}
run map --script docs/screenshots/world-map.txt
run level --level 12 --script docs/screenshots/level.txt
