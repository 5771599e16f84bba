#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Sourced by run.sh and test.sh; installs only what is missing.
set -euo pipefail

MX_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbox2d-dev libtinyxml2-dev rapidjson-dev libcurl4-openssl-dev libglm-dev
  libtinyobjloader-dev libtinygltf-dev libfontconfig-dev libcairo2-dev libfreetype-dev libstb-dev
  libpng-dev libmp3lame-dev libzip-dev
  fonts-liberation fonts-noto-cjk fonts-noto-color-emoji fonts-dejavu-core fonts-blankenburg
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  openjdk-17-jdk-headless desktop-file-utils appstream
)

mx_missing_packages() {
  local missing=()
  for p in "${MX_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

mx_install_deps() {
  local missing
  missing=$(mx_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing missing packages: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing
}
