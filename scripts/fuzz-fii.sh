#!/usr/bin/env bash
# Builds the command-reader fuzzer (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs it for the given number of seconds (default 20). Findings stop the run with a non-zero
# status and leave the crashing input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-20}"
out=build-fuzz
mkdir -p "$out/corpus-fii"
srcs=(dms/fii.cpp dms/cmdread.cpp dms/failure.cpp dms/luntab.cpp dms/luntab_write.cpp dms/lentwriter.cpp dms/recfmt_efield.cpp dms/recfmt_fields.cpp dms/recfmt_parse.cpp dms/recfmt_read.cpp dms/recfmt_rows.cpp dms/recfmt_write.cpp dms/fii_fuzz_main.cpp)
clang++ -std=c++20 -O1 -g -ffp-contract=off -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. "${srcs[@]}" -o "$out/fii_fuzz"
# Seeds: the first byte picks the mode (see dms/fii_fuzz_main.cpp).
if [ -z "$(ls -A "$out/corpus-fii")" ]; then
  printf '\x00STEPS 1 5\nELEMENT FORCE 1 2\n3 4\nSTEPS 1\nELEMENT MISES\n' >"$out/corpus-fii/cycle"
  printf '\x03 * x\nELEMENT 1,2 ! c\n\tPI*2 SQRT(4) -2+3 FILE.DAT\nELEMENT' >"$out/corpus-fii/back"
  printf '\xf5IDENTIF run\r\n1.5E2 .3 3000000000 1/0 COS(-1+2*0.5)\r\n# x\r\n' >"$out/corpus-fii/crlf"
fi
cd "$out"
./fii_fuzz -max_total_time="$secs" -max_len=4096 -timeout=10 -print_final_stats=1 corpus-fii 2>&1 | tail -n 12
