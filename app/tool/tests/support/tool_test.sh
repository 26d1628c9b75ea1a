# Sourced by the shell tests of tallomere-tool with the tool's path as $1: a
# fresh program folder and settings store for the test, removed at the end, and
# the helpers the tests check with.
tool=$1
home=$(mktemp -d)
export XDG_CONFIG_HOME=$home/config  # never the real user's settings
trap 'rm -rf "$home"' EXIT
failures=0

t() { "$tool" --home "$home" "$@"; }
out() { "$tool" --home "$home" "$@" 2>/dev/null; }  # stdout only
fail() { echo "FAIL: $*" >&2; exit 1; }

# Root opens any file, so what a user may not read or write is tried as another
# user: other_user_folder makes a folder that user may write in ($locked), and
# locked_t runs the tool there on the program folder $locked/home.
as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
other_user_folder() {
  locked=$(mktemp -d)
  chmod 777 "$locked"
}
locked_t() { "${as_user[@]}" env XDG_CONFIG_HOME="$locked/config" "$tool" --home "$locked/home" "$@"; }

# expect NAME EXPECTED-OUTPUT EXPECTED-STATUS -- COMMAND...: compares stdout and
# stderr together, and the exit status; a mismatch is counted, not fatal.
expect() {
  local name=$1 want=$2 status=$3
  shift 4
  local got rc
  got=$("$@" 2>&1) && rc=0 || rc=$?
  if [ "$got" != "$want" ] || [ "$rc" != "$status" ]; then
    echo "FAIL $name: status $rc (want $status)"
    echo "--- got:"; echo "$got"; echo "--- want:"; echo "$want"
    failures=$((failures + 1))
  fi
}

# Ends an expect-style test: status 1 when any expectation failed.
finish() {
  [ "$failures" = 0 ] && echo "$1: ok"
  exit $((failures > 0))
}
