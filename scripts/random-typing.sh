#!/usr/bin/env bash
# Random typing with fresh seeds: builds test_typing (in build/, or TARVIK_BUILD_DIR) and
# runs it round after round, each round from a seed taken from the clock.
#   random-typing.sh [--rounds N | --seconds S] [--sequences K] [--filter PATTERN]
# A round runs every test of the program (or those the gtest PATTERN picks, such as
# 'Demo/*' or '*DateEdit') with K sequences (default 20) from its seed; one round unless
# --rounds or --seconds ask for more. Prints each round's seed, and for a failing one the
# shortest action list that still fails and the line that replays it. Exit code 1 when any
# round failed.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/stage.sh"

rounds="" seconds="" sequences=20 filter="*"
while (($#)); do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --sequences) sequences=$2; shift 2 ;;
    --filter) filter=$2; shift 2 ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "random-typing.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
[ -z "$rounds" ] && [ -z "$seconds" ] && rounds=1

bash "$root/scripts/setup.sh" test_typing || exit 1
build="${TARVIK_BUILD_DIR:-$root/build}"
program="$build/bin/test_typing"
log=$(mktemp "${TMPDIR:-/tmp}/random-typing-XXXXXX")
trap 'rm -f "$log"' EXIT

stage_begin "random typing"
start=$(date +%s) done_rounds=0 seeds=() failed=()
while :; do
  [ -n "$rounds" ] && ((done_rounds >= rounds)) && break
  [ -n "$seconds" ] && (($(date +%s) - start >= seconds)) && break
  # The clock in microseconds, kept positive in 31 bits; the sequences of a round use
  # this seed and the ones after it.
  seed=$(( ($(date +%s%N) / 1000) % 2000000000 + 1 ))
  seeds+=("$seed")
  done_rounds=$((done_rounds + 1))
  if QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} TARVIK_TYPING_SEED=$seed TARVIK_TYPING_SEQUENCES=$sequences \
     TARVIK_TYPING_SHRINK=1 "$program" --gtest_filter="$filter" >"$log" 2>&1; then
    echo "round $done_rounds: seed $seed passed"
  else
    echo "round $done_rounds: seed $seed FAILED"
    failed+=("$seed")
    # The reports of the failing sequences (family, column, seed, actions, findings).
    grep -E -A12 '^(demo|plain|delegate) .*: seed [0-9]+' "$log" | grep -v -E '^\[|^--$|Failure$|^Failed$' \
      | sed -n '/^\(demo\|plain\|delegate\) /,/replay:/p'
    # A crash ends the program before it reports: the test it was in says where.
    grep -q -E '^\[  PASSED  \]|^\[  FAILED  \]' "$log" ||
      { echo "  the program stopped in:"; grep -E '^\[ RUN' "$log" | tail -1; tail -5 "$log"; }
  fi
done
stage_end
echo "== $done_rounds rounds of $sequences sequences per test, seeds: ${seeds[*]}"
if ((${#failed[@]})); then
  echo "== FAILED seeds: ${failed[*]}"
  echo "   replay one: TARVIK_TYPING_SEED=<seed> TARVIK_TYPING_SEQUENCES=$sequences $program --gtest_filter='$filter'"
  exit 1
fi
echo "== all passed"
