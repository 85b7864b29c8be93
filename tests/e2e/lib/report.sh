# Sourced by every end-to-end suite: one way to report a check. The suite sets
# `suite` (its name) and `artifacts` (where its screenshots go), and defines
# `shot NAME`, which keeps a screenshot of the screen as NAME.png there.

failures=0
pass() { echo "ok   - $suite: $1"; }
fail() {
  echo "FAIL - $suite: $1" >&2
  failures=$((failures + 1))
  shot "failure-$failures" >/dev/null 2>&1
}
# check DESCRIPTION COMMAND...: passes when the command succeeds; returns its status.
check() {
  local what=$1
  shift
  if "$@"; then
    pass "$what"
  else
    fail "$what"
    return 1
  fi
}
# report_checks: the suite's verdict, its last line; exits with it.
report_checks() {
  if ((failures > 0)); then
    echo "$suite: $failures check(s) failed; screenshots in $artifacts" >&2
    exit 1
  fi
  echo "$suite: all checks passed; screenshots in $artifacts"
  exit 0
}
