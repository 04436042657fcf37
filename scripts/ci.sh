#!/usr/bin/env bash
# The checks CI runs after the unit tests (.ci/run runs scripts/test.sh first):
#   ci.sh            the four stages below
#   ci.sh desktop    run the window tests of build/ (built by scripts/test.sh) once more
#                    on an X server (Xvfb) with a window manager (openbox), one at a time
#   ci.sh fuzz       build the fuzz targets (clang, build-fuzz/), replay each target's
#                    corpus, then fuzz each for TARVIK_FUZZ_SECONDS (30) seconds
#   ci.sh sanitize   build the unit tests with AddressSanitizer and
#                    UndefinedBehaviorSanitizer (build-asan/) and run them
#   ci.sh tsan       build the computation tests with ThreadSanitizer (build-tsan/) and
#                    run them: conversions on worker threads must not race
# Every stage runs even when an earlier one failed; the exit code is non-zero when any
# did. Stages and targets print their time, and each fuzz target its executions.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/stage.sh"
stages=("$@")
((${#stages[@]})) || stages=(desktop fuzz sanitize tsan)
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

# Xvfb and openbox of the desktop stage: started by start_desktop, which sets
# desktop_display; stop_desktop ends them (also from the traps when the script stops).
desktop_pids=()
desktop_dir=""
desktop_display=""
start_desktop() {
  desktop_dir=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-desktop-XXXXXX")
  # Xvfb picks a free display itself and writes its number once it takes clients.
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$desktop_dir/display" >"$desktop_dir/xvfb.log" 2>&1 &
  desktop_pids+=($!)
  wait_for "${desktop_pids[0]}" test -s "$desktop_dir/display" || { echo "desktop: Xvfb did not start:"; cat "$desktop_dir/xvfb.log"; return 1; }
  desktop_display=:$(tr -dc 0-9 <"$desktop_dir/display")
  # openbox runs its startup command once it manages the screen.
  DISPLAY=$desktop_display openbox --startup "touch '$desktop_dir/wm-ready'" >"$desktop_dir/openbox.log" 2>&1 &
  desktop_pids+=($!)
  wait_for "${desktop_pids[1]}" test -e "$desktop_dir/wm-ready" || { echo "desktop: openbox did not start:"; cat "$desktop_dir/openbox.log"; return 1; }
  echo "desktop: Xvfb on $desktop_display (1366x768x24) with openbox"
}

# wait_for PID TEST...: up to 10 s for TEST to hold, while PID lives.
wait_for() {
  local pid=$1 i; shift
  for ((i = 0; i < 100; i++)); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

stop_desktop() {
  local i
  # The window manager first: it is a client of the X server.
  for ((i = ${#desktop_pids[@]} - 1; i >= 0; i--)); do
    kill "${desktop_pids[i]}" 2>/dev/null
    wait "${desktop_pids[i]}" 2>/dev/null
  done
  desktop_pids=()
  [ -n "$desktop_dir" ] && rm -rf "$desktop_dir"
  desktop_dir=""
}

desktop_stage() {
  local build="${TARVIK_BUILD_DIR:-$root/build}"
  stage_begin "desktop: window tests on Xvfb + openbox"
  if [ ! -x "$build/bin/test_desktop" ]; then
    echo "desktop: $build has no window tests; scripts/test.sh builds them"
    stage_end; failed+=("desktop (not built)"); return
  fi
  trap stop_desktop EXIT
  trap 'stop_desktop; exit 130' INT TERM HUP
  if start_desktop; then
    # A session's private runtime folder, as a desktop login has one.
    local runtime=${XDG_RUNTIME_DIR:-$desktop_dir/runtime}
    [ -d "$runtime" ] || mkdir -m 700 "$runtime"
    local run=(env DISPLAY="$desktop_display" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb
               TARVIK_WINDOW_PLATFORM=xcb ctest --test-dir "$build" -L window --no-tests=error)
    # The platform the tests got, as they see it.
    "${run[@]}" -R '^Desktop\.WindowTestsRunOnTheAskedPlatform$' -V 2>&1 | sed -n 's/^[0-9]*: Qt platform:/desktop: Qt platform:/p'
    # One at a time: tests side by side on one display would take the focus from each
    # other. A hung test must not eat the CI time.
    "${run[@]}" -j 1 --output-on-failure --timeout 120 || failed+=("desktop tests")
  else
    failed+=("desktop (X server)")
  fi
  stop_desktop
  trap - EXIT INT TERM HUP
  stage_end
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

tsan_stage() {
  local build="${TARVIK_TSAN_BUILD_DIR:-$root/build-tsan}"
  stage_begin "tsan: build"
  # Only the computation tests: the layer whose conversions run on worker threads.
  configure "$build" -DTARVIK_SANITIZE_THREAD=ON -DTARVIK_BUILD_BENCH=OFF -DTARVIK_BUILD_EXAMPLES=OFF ||
    { stage_end; failed+=("tsan configure"); return; }
  cmake --build "$build" -j "$jobs" --target test_compute || { stage_end; failed+=("tsan build"); return; }
  stage_end
  stage_begin "tsan: computation tests under ThreadSanitizer"
  # One process for the whole program: ctest would start the Qt application once per test.
  # A report makes the program exit non-zero (TSan's exitcode 66).
  TSAN_OPTIONS="second_deadlock_stack=1" \
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
    "$build/bin/test_compute" --gtest_brief=1 || failed+=("tsan tests")
  stage_end
}

for s in "${stages[@]}"; do
  case $s in
    desktop) desktop_stage ;;
    fuzz) fuzz_stage ;;
    sanitize) sanitize_stage ;;
    tsan) tsan_stage ;;
    *) echo "unknown stage: $s (desktop, fuzz, sanitize, tsan)"; exit 2 ;;
  esac
done

if ((${#failed[@]})); then
  echo "== FAILED: ${failed[*]}"
  exit 1
fi
echo "== ci.sh ${stages[*]}: all passed"
