# Old-or-new sweeps over the fault points (sourced after fault_points.sh).
#
# old_or_new_sweeps NAME -- COMMAND...
#   Runs COMMAND once on a copy of $home to learn the new state, then sweeps it
#   in the modes kill, torn and full. After every faulted run the settle
#   command ($settle, an ordinary command whose start finishes or clears what
#   an interrupted run left) runs, and the state ($state, a function printing
#   what must be old or new) must be the state before or the new one; a run
#   that reports success must have left the new one. A killed run ends with
#   86, one whose writes failed with 1 (having said so). No "*.part" may be
#   left. Prints "NAME MODE: N points" per mode.
old_or_new_check() {
  local n=$1 rc=$2 now
  $settle >/dev/null 2>&1 || return 1
  now=$($state)
  if [ "$n" = 0 ] || [ "$rc" = 0 ]; then
    [ "$now" = "$new_state" ] || { echo "not the new state after status $rc"; return 1; }
  else
    case $sweep_mode in
      full) [ "$rc" = 1 ] || { echo "status $rc on a full disk"; return 1; } ;;
      *) [ "$rc" = 86 ] || { echo "status $rc at a kill point"; return 1; } ;;
    esac
    [ "$now" = "$old_state" ] || [ "$now" = "$new_state" ] ||
      { echo "neither old nor new:"; echo "$now"; return 1; }
  fi
  if find "$home" -name '*.part' | grep -q .; then echo "a .part file is left"; return 1; fi
}

old_or_new_sweeps() {
  local name=$1
  shift 2
  local snapshot
  $settle >/dev/null 2>&1
  old_state=$($state)
  snapshot=$(mktemp -d)
  cp -a "$home/." "$snapshot/"
  "$@" >/dev/null 2>&1 || fail "$name: the command fails without a fault"
  $settle >/dev/null 2>&1
  new_state=$($state)
  [ "$new_state" != "$old_state" ] || fail "$name: the command changes nothing"
  rm -rf "${home:?}"/* "$home"/.[!.]* 2>/dev/null
  cp -a "$snapshot/." "$home/"
  rm -rf "$snapshot"
  for sweep_mode in kill torn full; do
    fault_sweep "$name" "$sweep_mode" old_or_new_check -- "$@"
    echo "$name $sweep_mode: $fault_points points"
  done
}
