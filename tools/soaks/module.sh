# tools/soak --module SECONDS: the X11 module under the real XScreenSaver
# daemon on a private Xvfb, activated and deactivated every 10 s
# (xscreensaver-command -activate, then -deactivate 6 s later) for SECONDS.
# Each activation must start the module within 3 s, and each deactivation end
# it within 10 s: the daemon's graphics helper ends it, and on a busy machine
# the helper itself has been seen to take 4 s to act on the daemon's word. At
# the end no process of the program may be left. The resident memory
# of the daemon and of each of its descendants (its graphics helper, the
# module) is read 5 s into each activation: the daemon's and its children's
# together must stay flat.

require_tools Xvfb xscreensaver xscreensaver-command
settle=$(settle_seconds "$seconds")
start_xvfb 800x600
make_program_folder "$work/program"
program=$work/program/quorrings
home=$work/home
mkdir -p "$home"
printf '%s\n' "mode: one" "selected: 0" "splash: False" "lock: False" "fade: False" "unfade: False" \
  "timeout: 0:30:00" "dpmsEnabled: False" "programs: $program --root" >"$home/.xscreensaver"
chmod 700 "$home"
give_to_user "$home"
desktop_user=(env -i HOME="$home" DISPLAY="$x_display" PATH=/usr/bin:/bin QUORRINGS_HOME="$work/program" "${as_user[@]}")
command_daemon() { "${desktop_user[@]}" xscreensaver-command "$@" >>"$work/command.log" 2>&1; }

# On a busy machine the daemon has twice stopped for good right after "running
# in process", before its XInput probe, while a fresh one answers within 0.1 s:
# a daemon that does not answer in 20 s is said, ended and started again.
for attempt in 1 2 3; do
  # env and setpriv become the daemon: the pid is its own.
  "${desktop_user[@]}" xscreensaver -no-splash -verbose >"$work/daemon.log" 2>&1 &
  daemon=$!
  started+=("$daemon")
  until_true 20 command_daemon -time && break
  said="the daemon does not answer in 20 s (attempt $attempt, waiting in $(cat "/proc/$daemon/wchan" 2>/dev/null)); $(tail -3 "$work/daemon.log")"
  cp "$work/daemon.log" "$work/daemon.$attempt.log"
  kill -KILL "$daemon" 2>/dev/null
  wait "$daemon" 2>/dev/null
  forget "$daemon"
  [ "$attempt" -lt 3 ] || { fail "$said"; exit 1; }
  echo "$said; starting it again" >&2
done

# The daemon and every process below it: "pid resident-KiB name" a line (zombies have no memory).
process_tree() {
  local stat pid name rest parent
  declare -A parent_of name_of
  for stat in /proc/[0-9]*/stat; do
    IFS= read -r rest 2>/dev/null <"$stat" || continue
    pid=${rest%% *}
    name=${rest#*(}; name=${name%)*}
    rest=${rest##*) }
    read -r _ parent _ <<<"$rest"
    parent_of[$pid]=$parent name_of[$pid]=$name
  done
  for pid in "${!parent_of[@]}"; do
    local up=$pid
    while [ -n "$up" ] && [ "$up" -gt 1 ] && [ "$up" != "$daemon" ]; do up=${parent_of[$up]:-}; done
    [ "$up" = "$daemon" ] || continue
    local resident
    resident=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [ -n "$resident" ] && echo "$pid $resident ${name_of[$pid]}"
  done
  return 0
}
modules() { processes_of "$program"; }

samples=$work/samples.txt  # seconds, all KiB, daemon KiB, its children's KiB, the module's KiB, processes
began=$(now_ms)
elapsed() { echo $((($(now_ms) - began) / 1000)); }
cycles=0 slowest_start=0 slowest_end=0
while [ "$(elapsed)" -lt "$seconds" ]; do
  cycle_start=$(now_ms)
  kill -0 "$daemon" 2>/dev/null || { fail "the daemon died; $(tail -5 "$work/daemon.log")"; break; }
  command_daemon -activate || fail "xscreensaver-command -activate failed"
  if ! until_true 3 eval '[ -n "$(modules)" ]'; then
    fail "activation $((cycles + 1)) started no module within 3 s"
    break
  fi
  took=$(($(now_ms) - cycle_start)); [ "$took" -gt "$slowest_start" ] && slowest_start=$took
  sleep $((5 - took / 1000 > 0 ? 5 - took / 1000 : 1))
  module_pids=$(modules | tr '\n' ' ')
  process_tree | awk -v t="$(elapsed)" -v d="$daemon" -v program="quorrings" '
    { all += $2; n++; if ($1 == d) daemon = $2; else children += $2; if ($3 == program) module += $2 }
    END { print t, all, daemon, children, module, n }' >>"$samples"
  rest=$((cycle_start + 6000 - $(now_ms)))
  [ "$rest" -gt 0 ] && sleep "$(awk -v ms="$rest" 'BEGIN { printf "%.3f", ms / 1000 }')"
  deactivated=$(now_ms)
  command_daemon -deactivate || fail "xscreensaver-command -deactivate failed"
  if ! until_true 10 eval '[ -z "$(modules)" ]'; then
    fail "deactivation $((cycles + 1)) left the module running: $(modules | tr '\n' ' ')"
    break
  fi
  took=$(($(now_ms) - deactivated)); [ "$took" -gt "$slowest_end" ] && slowest_end=$took
  cycles=$((cycles + 1))
  rest=$((cycle_start + 10000 - $(now_ms)))
  [ "$rest" -gt 0 ] && sleep "$(awk -v ms="$rest" 'BEGIN { printf "%.3f", ms / 1000 }')"
done
left=$(modules | tr '\n' ' ')
[ -z "$left" ] || fail "module processes left: $left"
# The daemon's word on its modules: none crashed or was killed.
while read -r line; do fail "the daemon: $line"; done < <(grep -E "pid [0-9]+ .*(signal|core|crash)" "$work/daemon.log" | head -3)

echo "module: $cycles activations and deactivations in $(elapsed) s; the module started within $slowest_start ms and ended within $slowest_end ms at the slowest"
check_flat "daemon and its children, resident" "$samples" 2 "$settle" 10 KiB
check_flat "the daemon alone, resident" "$samples" 3 "$settle" 10 KiB
check_flat "its children (helper and module), resident" "$samples" 4 "$settle" 10 KiB
check_flat "the module, resident" "$samples" 5 "$settle" 10 KiB
