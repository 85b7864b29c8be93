#!/bin/sh
# Fuzzes the BMP and WAVE decoders, each for a bounded time, with clang's
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, starting from the
# seed files in corpus/ (pictures) and corpus-wave/ (sounds).
# Usage: tests/fuzz/run.sh [BUILD_DIR] [SECONDS]   (defaults: build-fuzz, 20 each)
# Needs clang and libFuzzer (Debian: clang, libclang-rt-14-dev).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-"$root/build-fuzz"}
seconds=${2:-20}

# fuzz NAME SOURCE SEEDS: new inputs go to the build directory; the seeds in the
# tree stay as they are.
fuzz() {
  mkdir -p "$build/corpus-$1"
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Wall -Wextra -Werror -I"$root" \
    "$here/$1_fuzz.cpp" "$root/$2" -o "$build/$1_fuzz"
  "$build/$1_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$build/corpus-$1" "$here/$3"
}
fuzz bmp ui/bmp.cpp corpus
fuzz wave ui/wave.cpp corpus-wave
