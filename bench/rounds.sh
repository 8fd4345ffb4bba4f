#!/usr/bin/env bash
# Runs the same benchmarks of two builds in turn, pinned to one core, so that the figures before
# and after a change come from the same state of the machine:
#
#   bench/rounds.sh <core> <rounds> <filter> <before program> <after program>
#
# e.g. bench/rounds.sh 7 2 'Libpng|Gif|Bmp' ../before/build-release/bench/picture_bench \
#          build-release/bench/picture_bench
# Each run is 5 repetitions, of which the aggregates are printed; the load average before each.
set -euo pipefail
if [ $# -ne 5 ]; then
    sed -n '2,8p' "$0"
    exit 2
fi
core=$1 rounds=$2 filter=$3 before=$4 after=$5
export QT_QPA_PLATFORM=offscreen
for round in $(seq "$rounds"); do
    for side in before after; do
        program=$before
        [ "$side" = after ] && program=$after
        echo "== round $round, $side: $program (load average $(cut -d' ' -f1-3 /proc/loadavg))"
        taskset -c "$core" "$program" --benchmark_filter="$filter" --benchmark_repetitions=5 \
            --benchmark_report_aggregates_only=true 2>&1 | grep -E '_(median|mean|stddev|cv) '
    done
done
