#!/usr/bin/env bash
# Configures and builds into build/ (pass extra CMake options as arguments, e.g. -DTESS_PRODUCT_MODEL=103).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESS_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "${TESS_JOBS:-$(nproc)}"
