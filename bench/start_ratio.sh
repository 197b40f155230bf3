#!/usr/bin/env bash
# Start-up of the configurator against a bare Qt window of the same size, on an X server
# (a private Xvfb when no display is set). Prints both medians and their ratio.
# Usage: bench/start_ratio.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESS_BUILD_DIR:-$root/build}"
bin="$build/bin"
runs="${1:-21}"
if [[ -z "${TESS_START_RATIO_BUILT:-}" ]]; then
  cmake -S "$root" -B "$build" -DTESS_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build "$build" -j "${TESS_JOBS:-4}" --target bench_tessconf_start bench_bare_window bench_start_ratio >/dev/null
  export TESS_START_RATIO_BUILT=1
fi
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  export XDG_RUNTIME_DIR="$(mktemp -d)"
fi
# The configurator starts in a folder of its own (it creates its project folders there).
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$bin/bench_tessconf_start" "$work/"
"$bin/bench_start_ratio" "$work/bench_tessconf_start" "$bin/bench_bare_window" "$runs"
