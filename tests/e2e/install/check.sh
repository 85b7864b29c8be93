# Sourced by deb.sh and nsis.sh: each check of an install on a line of its own.

check() {  # check NAME COMMAND...: runs the command, reports PASS or FAIL
  local name=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    echo "PASS $name"
  else
    echo "FAIL $name"
    sed 's/^/    /' "$work/out" | tail -n 20
    failures=$((failures + 1))
  fi
}
