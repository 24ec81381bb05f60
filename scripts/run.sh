#!/usr/bin/env bash
# Installs what is missing, builds, and runs lumo. Without a serial device the program
# works against the built-in simulator (ports named sim:...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$root/build"
if [ -x src/gui/lumo ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec src/gui/lumo --demo "$@"
fi
echo "== Link test against the simulated controller (sim:controller:1421)"
src/cli/lumo-cli link test --port sim:controller:1421 --speed 115200 --address 1
echo "== Firmware version"
src/cli/lumo-cli version --port sim:controller:1421 --speed 115200 --address 1
echo "== Search over the simulated registrator's speeds"
src/cli/lumo-cli link search --port sim:registrator --all-speeds
echo "== Parameter tables of the firmware families"
src/cli/lumo-cli model stats
echo "== An event log read from the simulated controller"
mkdir -p "$root/build/archive"
src/cli/lumo-cli log read --port sim:controller:1421 --archive "$root/build/archive" --quiet || true
log=$(ls -t "$root"/build/archive/Archivs/Fls/*.fls 2>/dev/null | head -n 1 || true)
if [ -z "$log" ]; then
  log="$root/build/archive/generated-1421.fls"
  src/sim/lumo-sim gen-log --version 1421 --records 3000 --seed 1 -o "$log"
fi
src/cli/lumo-cli log info "$log"
src/cli/lumo-cli log list "$log" | head -n 15
echo "== Its statistics page: event counts, work diagram, stop reasons"
src/cli/lumo-cli log stats "$log" | head -n 40
echo "== The logs the simulated registrator holds"
src/cli/lumo-cli registrator list --port sim:registrator
echo "== The current state of the simulated controller, polled once"
src/cli/lumo-cli state --port sim:controller:1421 --once | tail -n 12
echo "== The controller's clock and the electronic key"
src/cli/lumo-cli clock read --port sim:controller:1421
src/cli/lumo-cli key read --port sim:key
