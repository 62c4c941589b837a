#!/usr/bin/env bash
# Installs the Debian packages that building and testing Brambleton needs.
# Does nothing when all are present; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev rapidjson-dev libtinyxml2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  sox lame libcairo2-dev libstb-dev fonts-urw-base35 fonts-roboto-unhinted
  libpng-dev libjpeg-dev libfreetype-dev libharfbuzz-dev libfribidi-dev
  libsdl2-dev libsdl2-mixer-dev
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev
  xvfb matchbox-window-manager wmctrl xdotool sqlite3 imagemagick
  fonts-dejavu-core fonts-lohit-deva fonts-tlwg-garuda-ttf fonts-lexi-gulim fonts-droid-fallback fonts-noto-core fonts-wqy-microhei
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
