# shellcheck shell=bash
# Sourced by the build scripts: prints how long each stage took, so a CI log shows
# where the time goes, and sets up ccache for every build they start.
stage_begin() { _stage_name=$1; _stage_start=$(date +%s); echo "== $1"; }
stage_end() { echo "== $_stage_name: $(( $(date +%s) - _stage_start )) s"; }

# ccache hashes paths below the clone relative to it and leaves the working folder out,
# so a clone in another folder (a new CI checkout) finds the objects of an earlier one.
export CCACHE_BASEDIR
CCACHE_BASEDIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_NOHASHDIR=1
# ccache's default limit (5 GB) is ample: build/, build-asan/, build-fuzz/ and the package
# test's consumer build take about 0.5 GB of it, compressed.
