#!/usr/bin/env bash
# Builds the result-database fuzzer (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs it for the given number of seconds (default 20), seeded with the test databases of
# dms/testdata/raf. Findings stop the run with a non-zero status and leave the input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
secs="${1:-20}"
out=build-fuzz
mkdir -p "$out/corpus-raf"
srcs=(dms/rafdir.cpp dms/raffiles.cpp dms/rafio.cpp dms/rafmsg.cpp dms/rafstate.cpp dms/rafwrite.cpp
      dms/luntab.cpp dms/luntab_write.cpp dms/lentwriter.cpp dms/recfmt_efield.cpp dms/recfmt_fields.cpp dms/recfmt_parse.cpp dms/recfmt_read.cpp dms/recfmt_rows.cpp dms/recfmt_write.cpp dms/msgsto.cpp dms/util.cpp dms/filopn.cpp dms/failure.cpp dms/raf_fuzz_main.cpp)
clang++ -std=c++20 -O1 -g -Wall -Wextra -Werror -ffp-contract=off -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. "${srcs[@]}" -o "$out/raf_fuzz"
cp -n dms/testdata/raf/*.raf "$out/corpus-raf/" 2>/dev/null || true
cd "$out"
# The fuzzer writes its inputs into a folder under TMPDIR: a private one, removed at the end.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
TMPDIR="$tmp" ./raf_fuzz -max_total_time="$secs" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 corpus-raf 2>&1 | tail -n 12
