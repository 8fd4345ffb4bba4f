#!/usr/bin/env bash
# Writes the JPEG seeds that real encoders make into fuzz/jpeg-corpus: cjpeg's from a small
# colour and grey picture drawn here, and jpegtran's from the CMYK seed of jpeg_fuzz_seeds
# (cmyk-empty-scans.jpg, which cjpeg cannot make). Between them they hold what the decoder
# meets in files from cameras and editors and what the synthesised seeds lack: baseline and
# progressive Huffman and arithmetic codes, restart markers after every unit and every row,
# scan scripts of many scans (one coefficient band a scan, successive approximation) and
# sequential scans of one component each, in grey, colour and CMYK.
#
# Run it by hand after changing it, from anywhere; it needs cjpeg and jpegtran (Debian:
# libjpeg-turbo-progs). It replaces every cjpeg-* and jpegtran-* file in the corpus. Each file
# starts with the byte the fuzzers take for their settings, 0x20 (at most 32 scans, reads of
# 5 bytes), as jpeg_fuzz_seeds writes it.
set -euo pipefail

corpus="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/jpeg-corpus"
cmyk_seed="$corpus/cmyk-empty-scans.jpg"
for tool in cjpeg jpegtran; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: install libjpeg-turbo-progs" >&2; exit 1; }
done
[ -f "$cmyk_seed" ] || { echo "$cmyk_seed is missing: run jpeg_fuzz_seeds first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# 48 x 40 pixels (3 x 3 units of 4:2:0 colour, partly filled at the bottom; 6 x 5 blocks of
# grey) of gradients and a pattern, so that every scan has coefficients to code.
awk 'BEGIN {
    w = 48; h = 40
    print "P3"; print w, h; print 255
    for (y = 0; y < h; y++)
        for (x = 0; x < w; x++)
            print (x * 5 + y * 3) % 256, (x * y) % 256, (x * x + y * 7) % 256
}' >"$work/colour.ppm"
awk 'BEGIN {
    w = 48; h = 40
    print "P2"; print w, h; print 255
    for (y = 0; y < h; y++)
        for (x = 0; x < w; x++)
            print (x * 5 + y * 3 + (x * y) % 17 * 4) % 256
}' >"$work/grey.pgm"
tail -c +2 "$cmyk_seed" >"$work/cmyk.jpg"

# Scan scripts (cjpeg's and jpegtran's -scans): components, then Ss Se Ah Al.
# Sequential, one component a scan.
printf '0;\n1;\n2;\n' >"$work/sequential-colour.txt"
printf '0;\n1;\n2;\n3;\n' >"$work/sequential-cmyk.txt"
# Sequential, brightness alone, then both colours in one scan.
printf '0;\n1 2;\n' >"$work/sequential-split-colour.txt"
# Spectral selection, one coefficient a scan: 64 scans.
{
    echo '0: 0 0 0 0;'
    for k in $(seq 1 63); do echo "0: $k $k 0 0;"; done
} >"$work/bands-grey.txt"
# The DC of all components in one scan, then the brightness one coefficient a scan and each
# colour in one band: 66 scans.
{
    echo '0 1 2: 0 0 0 0;'
    for k in $(seq 1 63); do echo "0: $k $k 0 0;"; done
    echo '1: 1 63 0 0;'
    echo '2: 1 63 0 0;'
} >"$work/bands-colour.txt"
# CMYK in bands of four coefficients, 16 for each component after one DC scan: 65 scans.
{
    echo '0 1 2 3: 0 0 0 0;'
    for c in 0 1 2 3; do
        for k in $(seq 1 4 61); do echo "$c: $k $((k + 3 < 63 ? k + 3 : 63)) 0 0;"; done
    done
} >"$work/bands-cmyk.txt"
# Successive approximation, two bits held back and sent one at a time, with the first twenty
# coefficients a scan apiece on the first and the last pass: 46 scans.
{
    echo '0: 0 0 0 2;'
    for k in $(seq 1 20); do echo "0: $k $k 0 2;"; done
    echo '0: 21 63 0 2;'
    echo '0: 0 0 2 1;'
    echo '0: 1 63 2 1;'
    echo '0: 0 0 1 0;'
    for k in $(seq 1 20); do echo "0: $k $k 1 0;"; done
    echo '0: 21 63 1 0;'
} >"$work/approximation-grey.txt"

rm -f "$corpus"/cjpeg-*.jpg "$corpus"/jpegtran-*.jpg

# seed <name> <tool> <options and input...>: the tool's output with the settings byte before it
# (kept without it in the work folder, for jpegtran to start from).
seed() {
    local name="$1" tool="$2"
    shift 2
    "$tool" "$@" >"$work/$name.jpg"
    { printf '\x20'; cat "$work/$name.jpg"; } >"$corpus/$name.jpg"
}

colour="$work/colour.ppm"
grey="$work/grey.pgm"
cmyk="$work/cmyk.jpg"

seed cjpeg-baseline-colour cjpeg "$colour"
seed cjpeg-baseline-grey cjpeg "$grey"
seed cjpeg-baseline-colour-444 cjpeg -sample 1x1 "$colour"
seed cjpeg-progressive-colour cjpeg -progressive "$colour"
seed cjpeg-progressive-grey cjpeg -progressive "$grey"
seed cjpeg-arith-colour cjpeg -arithmetic "$colour"
seed cjpeg-arith-grey cjpeg -arithmetic "$grey"
seed cjpeg-progressive-arith-colour cjpeg -progressive -arithmetic "$colour"
seed cjpeg-progressive-arith-grey cjpeg -progressive -arithmetic "$grey"
seed cjpeg-restart-every-unit-colour cjpeg -restart 1B "$colour"
seed cjpeg-restart-every-row-grey cjpeg -restart 1 "$grey"
seed cjpeg-arith-restart-every-unit-grey cjpeg -arithmetic -restart 1B "$grey"
seed cjpeg-arith-restart-every-row-colour cjpeg -arithmetic -restart 1 "$colour"
seed cjpeg-progressive-restart-every-unit-colour cjpeg -progressive -restart 1B "$colour"
seed cjpeg-progressive-arith-restart-every-row-grey cjpeg -progressive -arithmetic -restart 1 "$grey"
seed cjpeg-sequential-non-interleaved-colour cjpeg -scans "$work/sequential-colour.txt" "$colour"
seed cjpeg-sequential-split-arith-restart-every-unit-colour cjpeg -arithmetic -restart 1B \
    -scans "$work/sequential-split-colour.txt" "$colour"
seed cjpeg-bands-64-scans-grey cjpeg -scans "$work/bands-grey.txt" "$grey"
seed cjpeg-bands-66-scans-colour cjpeg -scans "$work/bands-colour.txt" "$colour"
seed cjpeg-bands-64-scans-arith-restart-every-unit-grey cjpeg -arithmetic -restart 1B \
    -scans "$work/bands-grey.txt" "$grey"
seed cjpeg-approximation-46-scans-grey cjpeg -scans "$work/approximation-grey.txt" "$grey"
seed cjpeg-approximation-46-scans-arith-grey cjpeg -arithmetic \
    -scans "$work/approximation-grey.txt" "$grey"

seed jpegtran-baseline-cmyk jpegtran "$cmyk"
seed jpegtran-progressive-cmyk jpegtran -progressive "$cmyk"
seed jpegtran-arith-cmyk jpegtran -arithmetic "$cmyk"
seed jpegtran-restart-every-unit-cmyk jpegtran -restart 1B "$cmyk"
seed jpegtran-progressive-arith-restart-every-unit-cmyk jpegtran -progressive -arithmetic \
    -restart 1B "$cmyk"
seed jpegtran-sequential-non-interleaved-cmyk jpegtran -scans "$work/sequential-cmyk.txt" "$cmyk"
seed jpegtran-bands-65-scans-cmyk jpegtran -scans "$work/bands-cmyk.txt" "$cmyk"
seed jpegtran-progressive-restart-every-row-colour-444 jpegtran -progressive -restart 1 \
    "$work/cjpeg-baseline-colour-444.jpg"
