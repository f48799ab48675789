#!/usr/bin/env bash
# Installs everything the build, the tests and the demo run need: Debian packages by name and the
# two bundled font families from the npm registry. Idempotent, and quick when all is present.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  cmake ninja-build g++ pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools qt6-svg-dev
  qt6-shadertools-dev qt6-httpserver-dev qt6-websockets-dev qt6-5compat-dev qt6-tools-dev
  qml6-module-qtquick qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-shapes qml6-module-qtquick-dialogs
  qml6-module-qt5compat-graphicaleffects qml6-module-qttest qml6-module-qt-labs-platform
  qml6-module-qt-labs-folderlistmodel
  qt6-qpa-plugins libqt6svg6 libqt6opengl6-dev
  qcoro-qt6-dev qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus-daemon dbus
  libmpv-dev libtag1-dev libsqlite3-dev libbenchmark-dev libxcb1-dev libfontconfig-dev
  xvfb xauth libgl1-mesa-dri libegl1 ffmpeg
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
)
# npm fetches the fonts; machines that carry their own Node.js already have it.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Fonts: Vazirmatn for all Persian text, Poppins for Latin display text and numbers.
fonts="$here/third_party/fonts"
weights=(Regular Medium SemiBold Bold)
if [ ! -f "$fonts/.complete" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && npm pack --silent vazirmatn@33.0.3 @fontsource/poppins@5.3.0 >/dev/null)
  mkdir -p "$fonts" "$work/v" "$work/p"
  tar -xzf "$work"/vazirmatn-*.tgz -C "$work/v"
  tar -xzf "$work"/fontsource-poppins-*.tgz -C "$work/p"
  for w in "${weights[@]}"; do cp "$work/v/package/fonts/ttf/Vazirmatn-$w.ttf" "$fonts/"; done
  for w in 400 500 600 700; do cp "$work/p/package/files/poppins-latin-$w-normal.woff" "$fonts/Poppins-$w.woff"; done
  cp "$work/v/package/OFL.txt" "$fonts/Vazirmatn-OFL.txt"
  cp "$work/p/package/LICENSE" "$fonts/Poppins-LICENSE.txt"
  touch "$fonts/.complete"
fi

# Icons: the Material Icons fonts, outlined for glyphs and round for the selected ones.
icons="$here/third_party/icons"
if [ ! -f "$icons/.complete" ]; then
  work=$(mktemp -d)
  (cd "$work" && npm pack --silent @fontsource/material-icons-outlined@5.3.0 @fontsource/material-icons-round@5.3.0 >/dev/null)
  mkdir -p "$icons" "$work/o" "$work/r"
  tar -xzf "$work"/fontsource-material-icons-outlined-*.tgz -C "$work/o"
  tar -xzf "$work"/fontsource-material-icons-round-*.tgz -C "$work/r"
  cp "$work/o/package/files/material-icons-outlined-latin-400-normal.woff" "$icons/MaterialIconsOutlined.woff"
  cp "$work/r/package/files/material-icons-round-latin-400-normal.woff" "$icons/MaterialIconsRound.woff"
  cp "$work/o/package/LICENSE" "$icons/MaterialIcons-LICENSE.txt"
  rm -rf "$work"
  touch "$icons/.complete"
fi
