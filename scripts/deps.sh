#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with; silent when all are present.
set -euo pipefail
# fonts-vlgothic: the Japanese texts (a dialog button, the backup errors) need its glyphs.
# desktop-file-utils: the tests check the desktop entry with desktop-file-validate.
# xvfb, openbox, xdotool: tests save and restore the main window through a window manager's
# frames, and click the program's windows on a display of their own.
packages=(cmake ninja-build g++ mold pkg-config qt6-base-dev portaudio19-dev libasound2-dev
          libx11-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-vlgothic
          desktop-file-utils locales xvfb openbox xdotool)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
