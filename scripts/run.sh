#!/usr/bin/env bash
# Installs what is missing, builds, and runs lumo. Without a serial device the program
# works against the built-in simulator (ports named sim:...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$root/build"
if [ -x src/gui/lumo ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec src/gui/lumo "$@"
fi
echo "== Link test against the simulated controller (sim:controller:1421)"
src/cli/lumo-cli link test --port sim:controller:1421 --speed 115200 --address 1
echo "== Firmware version"
src/cli/lumo-cli version --port sim:controller:1421 --speed 115200 --address 1
echo "== Search over the simulated registrator's speeds"
src/cli/lumo-cli link search --port sim:registrator --all-speeds
