#!/usr/bin/env bash
# Benchmark (not a test): netupdater uploads a main-firmware image (default 200 MB) to the simulated
# device on 127.0.0.1; reports its peak memory and its upload throughput against curl uploading the
# same file to the same simulator. Usage: bash bench/netupdater_upload.sh [size in MB]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESS_BUILD_DIR:-$root/build}"
size_mb="${1:-200}"

bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" -DTESS_BUILD_TESTS=ON >/dev/null

work="$(mktemp -d)"
nu_pid=""
cleanup() {
  [ -n "$nu_pid" ] && kill "$nu_pid" 2>/dev/null || true
  [ -n "${SIM_PID:-}" ] && kill "$SIM_PID" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/cache" "$work/bin"
image="$work/cache/kvx-bench.img"
head -c "$((size_mb * 1024 * 1024))" /dev/urandom > "$image"
# The program reads its description and settings beside itself.
cp "$build/bin/netupdater" "$work/"

coproc SIM { exec "$build/bin/netupdater_sim" "$work" kvx-bench.img; }
read -r -t 30 tag port <&"${SIM[0]}"
[ "$tag" = "PORT" ] || { echo "simulator did not start" >&2; exit 1; }

next_upload() {  # prints "bytes seconds" of the next firmware upload the device received
  local line
  while read -r -t 300 line <&"${SIM[0]}"; do
    case "$line" in
      UPLOAD*) echo "$line" | sed -E 's/UPLOAD bytes=([0-9]+) seconds=([0-9.]+).*/\1 \2/'; return 0 ;;
    esac
  done
  return 1
}

QT_QPA_PLATFORM=offscreen "$work/netupdater" >/dev/null 2>&1 &
nu_pid=$!
read -r nu_bytes nu_secs < <(next_upload)
peak_kb="$(awk '/VmHWM/ {print $2}' "/proc/$nu_pid/status")"
kill "$nu_pid"; wait "$nu_pid" 2>/dev/null || true; nu_pid=""

curl -sk --tlsv1.2 --tls-max 1.2 --http1.1 -u tovel:tovel -H "Expect:" \
     -F "firmware=@$image" "https://127.0.0.1:$port/api/firmware/updateFile" -o /dev/null
read -r curl_bytes curl_secs < <(next_upload)

awk -v nb="$nu_bytes" -v ns="$nu_secs" -v cb="$curl_bytes" -v cs="$curl_secs" -v kb="$peak_kb" -v mb="$size_mb" 'BEGIN {
  nt = nb / ns / 1048576; ct = cb / cs / 1048576;
  printf "image: %d MB\n", mb;
  printf "netupdater: peak RSS %.1f MB, upload %d bytes in %.3f s = %.1f MB/s\n", kb / 1024, nb, ns, nt;
  printf "curl:       upload %d bytes in %.3f s = %.1f MB/s\n", cb, cs, ct;
  printf "throughput ratio netupdater/curl: %.2f (needed >= 0.80); peak RSS limit 64 MB: %s\n", nt / ct, (kb < 65536 ? "met" : "NOT met");
  exit !(kb < 65536 && nt / ct >= 0.8);
}'
