#!/usr/bin/env bash
# Ours and the peers side by side on one core, alternated run for run:
#   bench/peers/lado_a_lado.sh [build folder] [rounds] [core]
# Each round runs our benchmark (its mean of three iterations, CPU and real time) and then the
# peer (one run, CPU and wall time), for the 1,000 slips and for the 1,000-page listing, and,
# when NODE_PATH names a folder with nodenab installed (see nodenab_payment_file.js), for the
# 10,000-item payment file.
# Needs python3-reportlab (and python3-reportlab-accel, python3-pil) from Debian.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
rounds=${2:-5}
core=${3:-2}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ours() {  # benchmark binary, filter
  taskset -c "$core" "$build/bench/$1" --benchmark_filter="$2" --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"BM_/ {gsub(/"|\/iterations:[0-9]+/, "", $1); printf "ours   %-34s real %6.0f ms  CPU %6.0f ms\n", $1, $3, $4}'
}
for ((i = 1; i <= rounds; i++)); do
  echo "-- round $i"
  ours bench_boleto_pdf 'BM_ThousandSlipsIntoOnePdf|BM_ThousandSlipsMergedAsPrepared'
  taskset -c "$core" /usr/bin/python3 "$here/boletos_reportlab.py" 1
  ours bench_report 'BM_ListingToPdf'
  taskset -c "$core" /usr/bin/python3 "$here/listagem_reportlab.py" 1
  if [[ -n "${NODE_PATH:-}" && -d "$NODE_PATH/nodenab" ]]; then
    ours bench_payment_files 'BM_BrasilFileOf10000Items'
    scratch=$(mktemp)
    taskset -c "$core" node "$here/nodenab_payment_file.js" 10000 "$scratch"
    rm -f "$scratch"
  fi
done
