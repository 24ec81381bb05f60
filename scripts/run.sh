#!/usr/bin/env bash
# Installs what is missing, builds the three programs and runs lumo. Without a serial device
# the program works against the built-in simulator (ports named sim:...). Tests and
# benchmarks are the test command's (scripts/test.sh), which reuses this build tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
LUMO_TARGETS="lumo lumo-cli lumo-sim" "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$root/build"
cli=src/cli/lumo-cli
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec src/gui/lumo --demo "$@"
fi

# Without a display: the same tour through lumo-cli. Every section runs to its end (no
# "| head", which would end a command by SIGPIPE under pipefail).
first() { sed -n "1,${1}p"; }
echo "== No display: the demo through lumo-cli (the window program is build/src/gui/lumo)"
echo "== Link test against the simulated controller (sim:controller:1421)"
$cli link test --port sim:controller:1421 --speed 115200 --address 1
echo "== Firmware version"
$cli version --port sim:controller:1421 --speed 115200 --address 1
echo "== Search over the simulated registrator's speeds"
$cli link search --port sim:registrator --all-speeds
echo "== Parameter tables of the firmware families"
$cli model stats
echo "== An event log read from the simulated controller"
archive="$root/build/archive"
mkdir -p "$archive"
before=$(date +%s)
$cli log read --port sim:controller:1421 --archive "$archive" --quiet
log=$(find "$archive/Archivs/Fls" -name '*.fls' -newermt "@$((before - 1))" -printf '%T@ %p\n' | sort -n | tail -n 1 | cut -d' ' -f2-)
[ -n "$log" ] || { echo "The log read wrote no file" >&2; exit 1; }
$cli log info "$log"
echo "== Its first lines"
$cli log list "$log" | first 15
echo "== Its statistics page: event counts, work diagram, stop reasons"
$cli log stats "$log" | first 40
echo "== The logs the simulated registrator holds"
$cli registrator list --port sim:registrator
echo "== The current state of the simulated controller, polled once"
$cli state --port sim:controller:1421 --once
echo "== The controller's clock and the electronic key"
$cli clock read --port sim:controller:1421
$cli key read --port sim:key
echo "== Done"
