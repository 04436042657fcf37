# Sourced by the build scripts: prints how long each stage took, so a CI log shows
# where the time goes.
stage_begin() { _stage_name=$1; _stage_start=$(date +%s); echo "== $1"; }
stage_end() { echo "== $_stage_name: $(( $(date +%s) - _stage_start )) s"; }
