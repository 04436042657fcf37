#!/usr/bin/env bash
# The checks CI runs after the unit tests (.ci/run runs scripts/test.sh first):
#   ci.sh            both stages below
#   ci.sh fuzz       build the fuzz targets (clang, build-fuzz/), replay each target's
#                    corpus, then fuzz each for TARVIK_FUZZ_SECONDS (30) seconds
#   ci.sh sanitize   build the unit tests with AddressSanitizer and
#                    UndefinedBehaviorSanitizer (build-asan/) and run them
# Every stage runs even when an earlier one failed; the exit code is non-zero when any
# did. Stages and targets print their time, and each fuzz target its executions.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/stage.sh"
stages=("$@")
((${#stages[@]})) || stages=(fuzz sanitize)
jobs=$(nproc)
failed=()

bash "$root/scripts/setup.sh" --install-only || exit 1
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# configure FOLDER CMAKE-OPTIONS...: once per folder, as setup.sh does for build/.
configure() {
  local dir=$1; shift
  [ -f "$dir/CMakeCache.txt" ] && return 0
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
}

# The head of a failing fuzz run: the broken property or sanitizer report, the input.
report_failure() {
  grep -m1 -A12 -E 'property broken|ERROR: (Address|Leak)Sanitizer|runtime error|ERROR: libFuzzer' "$1" | head -14
  grep -m1 'Test unit written' "$1"
}

fuzz_stage() {
  local build="${TARVIK_FUZZ_BUILD_DIR:-$root/build-fuzz}" seconds=${TARVIK_FUZZ_SECONDS:-30}
  stage_begin "fuzz: build"
  configure "$build" -DCMAKE_CXX_COMPILER=clang++ -DTARVIK_BUILD_FUZZ=ON \
    -DTARVIK_BUILD_TESTS=OFF -DTARVIK_BUILD_BENCH=OFF &&
    cmake --build "$build" -j "$jobs" --target fuzz_all || { stage_end; failed+=("fuzz build"); return; }
  stage_end
  local work="$build/fuzz-work" summary=()
  rm -rf "$work"
  # The targets' scratch files, in memory where there is some; a failing input leaves
  # its scratch folder behind, so the whole place goes at the end.
  local scratch; scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/tarvik-ci-fuzz-XXXXXX")
  export TARVIK_FUZZ_TMPDIR=$scratch
  for corpus in "$root"/fuzz/corpus/*/; do
    local name; name=$(basename "$corpus")
    local bin="$build/bin/fuzz_$name" log="$work/$name.log"
    mkdir -p "$work/$name/new" "$work/$name/crashes"
    stage_begin "fuzz: $name"
    # The committed corpus must replay without a failure; then new inputs go to a
    # scratch folder, never into the tree.
    if ! "$bin" -runs=0 -artifact_prefix="$work/$name/crashes/replay-" "$corpus" >"$log.replay" 2>&1; then
      report_failure "$log.replay"
      failed+=("fuzz $name (corpus replay)")
    fi
    if ! "$bin" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=4096 \
         -artifact_prefix="$work/$name/crashes/" "$work/$name/new" "$corpus" >"$log" 2>&1; then
      report_failure "$log"
      failed+=("fuzz $name")
    fi
    local execs; execs=$(grep -o 'number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
    echo "fuzz_$name: ${execs:-0} executions, corpus $(ls "$corpus" | wc -l) seeds + $(ls "$work/$name/new" | wc -l) new"
    summary+=("fuzz_$name ${execs:-0}")
    stage_end
  done
  rm -rf "$scratch"
  echo "== executions per fuzz target:"
  printf '   %s\n' "${summary[@]}"
}

sanitize_stage() {
  local build="${TARVIK_ASAN_BUILD_DIR:-$root/build-asan}"
  stage_begin "sanitize: build"
  # Only the test programs (and the child program of the crash tests): no benchmarks,
  # no demo, no probe.
  configure "$build" -DTARVIK_SANITIZE=ON -DTARVIK_BUILD_BENCH=OFF || { stage_end; failed+=("sanitize configure"); return; }
  mapfile -t targets < <(cmake --build "$build" --target help | grep -oE '(test_[a-z_]+|tarvik_settings_saver)$' | sort -u)
  local args=()
  for t in "${targets[@]}"; do args+=(--target "$t"); done
  cmake --build "$build" -j "$jobs" "${args[@]}" || { stage_end; failed+=("sanitize build"); return; }
  stage_end
  stage_begin "sanitize: unit tests under ASan+UBSan"
  # The package test builds and installs a consumer; it checks packaging, not memory.
  # No suppressions: the tests run clean under LeakSanitizer, Qt and fontconfig included.
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
    ctest --test-dir "$build" --output-on-failure -j "$jobs" -E '^consumer_package$' || failed+=("sanitize tests")
  stage_end
}

for s in "${stages[@]}"; do
  case $s in
    fuzz) fuzz_stage ;;
    sanitize) sanitize_stage ;;
    *) echo "unknown stage: $s (fuzz, sanitize)"; exit 2 ;;
  esac
done

if ((${#failed[@]})); then
  echo "== FAILED: ${failed[*]}"
  exit 1
fi
echo "== ci.sh ${stages[*]}: all passed"
