# Runs a tool command with a fault at every file change in turn, and a checker
# after each run. Sourced after tool_test.sh (it uses $home, $tool, $failures).
#
# The file layer (base/binary_file.h) counts every change the program makes to
# its files (each write, truncation, creating open, rename and removal) when the
# environment variable TALLOMERE_TEST_FAULT_AT=N is set, and at the Nth one:
#   kill   ends the process with _exit(86) before the change;
#   torn   a write puts half its bytes on disk, then the process ends (86);
#   full   only writes count: the Nth and every later write fails as on a full
#          disk (ENOSPC) and the program goes on.
#
# Use:
#   source "$(dirname "$0")/support/tool_test.sh" "$1"
#   source "$(dirname "$0")/support/fault_points.sh"
#   ... build the starting state in $home with t ...
#   my_check() {   # called as my_check N STATUS after each run, $home as the run left it
#     ...          # $fault_output: the command's stdout and stderr; $fault_point: the
#   }              # line "N OPERATION PATH" of the fault (empty for the run without one)
#   fault_sweep word_add kill my_check -- t word add ajo --meaning x
#   finish "$(basename "$0")"
#
# fault_sweep NAME MODE CHECK -- COMMAND...
#   Snapshots $home, then for N = 1, 2, ... restores $home from the snapshot and
#   runs COMMAND (in a subshell, with the fault variables set for it alone) until
#   a run ends without reaching point N; that last, fault-free run is checked
#   too, with N = 0. A checker's non-zero status counts one failure, named with
#   the sweep, the point and the operation. After the sweep $home holds the
#   starting state again. The number of points swept is left in $fault_points.
#   The tool is run with its own settings store under $home/config, so a
#   checker may run any tool command on $home.
fault_sweep() {
  local name=$1 mode=$2 check=$3
  shift 4
  local snapshot log n rc
  snapshot=$(mktemp -d)
  log=$(mktemp)
  cp -a "$home/." "$snapshot/"
  for ((n = 1; n <= 100000; n++)); do
    rm -rf "${home:?}"/* "$home"/.[!.]* 2>/dev/null
    cp -a "$snapshot/." "$home/"
    : >"$log"
    fault_output=$(
      export TALLOMERE_TEST_FAULT_AT=$n TALLOMERE_TEST_FAULT_MODE=$mode TALLOMERE_TEST_FAULT_LOG=$log
      "$@" 2>&1
    ) && rc=0 || rc=$?
    fault_point=$(cat "$log")
    [ -n "$fault_point" ] || break
    if ! "$check" "$n" "$rc"; then
      echo "FAIL $name ($mode at point $fault_point): status $rc"
      echo "--- output:"; echo "$fault_output"
      failures=$((failures + 1))
    fi
  done
  fault_points=$((n - 1))
  if ! "$check" 0 "$rc"; then
    echo "FAIL $name (no fault, $fault_points points): status $rc"
    echo "--- output:"; echo "$fault_output"
    failures=$((failures + 1))
  fi
  rm -rf "${home:?}"/* "$home"/.[!.]* 2>/dev/null
  cp -a "$snapshot/." "$home/"
  rm -rf "$snapshot" "$log"
}
