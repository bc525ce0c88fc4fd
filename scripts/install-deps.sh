#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tidewatch need.
# Safe to run again: it only asks apt for what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-liberation2
  rapidjson-dev libpugixml-dev libsqlite3-dev
  libcairo2-dev zlib1g-dev libzstd-dev
  libvorbis-dev libmp3lame-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 xvfb xauth xdotool x11-utils
)
if [[ "${TW_WITH_TILED:-0}" == 1 ]]; then packages+=(tiled); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
