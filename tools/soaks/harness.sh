# What every soak of tools/soak stands on: a work folder of its own, the
# programs it starts (ended with it, by their ids), a private Xvfb whose number
# the server picks, a private headless sway, the unprivileged user that sway
# and XScreenSaver need when this runs as root, and the samples of a process's
# memory and descriptors with the check that they stay flat. Nothing here
# depends on a fixed display number, a fixed folder or on being alone on the
# machine. Sourced by tools/soak; $bin holds the built programs and their data.

work=$(mktemp -d "${TMPDIR:-/tmp}/quorrings-soak.XXXXXX")
chmod 755 "$work"  # the unprivileged user reaches its folders below
started=()
failures=0
keep_work=${keep_work:-0}

# sway and XScreenSaver refuse root: as root they run as nobody, in folders nobody owns.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "setpriv is needed to run sway and XScreenSaver as a user" >&2; exit 2; }
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
give_to_user() { [ ${#as_user[@]} -eq 0 ] || chown -R 65534:65534 "$@"; }

# A started program that ended and was waited for: its id may go to another process.
forget() {
  local kept=() pid
  for pid in "${started[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  started=("${kept[@]}")
}

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Ends what the soak started, newest first, and removes its folder unless
# something failed (or keep_work=1): then its logs stay for the reader.
end_soak() {
  local index pid
  for ((index = ${#started[@]} - 1; index >= 0; index--)); do
    pid=${started[index]}
    kill -TERM "$pid" 2>/dev/null || continue
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  started=()
  if [ "$failures" -eq 0 ] && [ "$keep_work" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "The soak's files are in $work"
  fi
}
trap end_soak EXIT
trap 'exit 130' INT TERM

# Skips the soak (exit 77, as CTest's skip) unless every TOOL is installed.
#   require_tools TOOL...
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "Skipped: $tool is not installed"; exit 77; }
  done
}

# Ends a started program as a session's end does: SIGTERM, then it must end
# within SECONDS with status 0.
#   end_by_sigterm PID WHAT SECONDS [STDERR_FILE]
end_by_sigterm() {
  local pid=$1 what=$2 limit=$3 said=${4:-} status
  kill -TERM "$pid"
  for _ in $(seq $((limit * 10))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$what did not end within $limit s of SIGTERM"
    return
  fi
  wait "$pid"; status=$?
  forget "$pid"
  [ "$status" -eq 0 ] || fail "$what ended with status $status${said:+; $(cat "$said")}"
}

now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }

# until_true SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; fails after SECONDS.
until_true() {
  local limit=$1; shift
  local deadline=$(($(now_ms) + limit * 1000))
  until "$@"; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# A portable program folder with the built program, its data and a
# configuration that cycles every 1 to 2 s; the unprivileged user may read it.
#   make_program_folder FOLDER
make_program_folder() {
  local folder=$1
  mkdir -p "$folder"
  cp "$bin/quorrings" "$bin/Quor_Rings_32_Settings.cmp" "$bin/Quor_Rings_32_Binary.bin" \
     "$bin/Quor_Rings_32_Help.html" "$folder/"
  cp -r "$bin/palette" "$folder/"
  printf '[Quor_start]\r\nSTART_AUTO_CYCLING=1\r\nTAGGED_SETTINGS_ONLY=0\r\nMIN_TIME=1\r\nMAX_TIME=2\r\nUSE_COMPRESSION=1\r\nQUOR_SETTINGS_FILE=Quor_Rings_32_Settings\r\n' \
    >"$folder/Quor_Rings_32_Config.ini"
  chmod -R a+rX "$folder"
}

# Every live process running this program file (zombies have none): one pid a line.
processes_of() {
  local program=$1 entry
  for entry in /proc/[0-9]*; do
    [ "$(readlink "$entry/exe" 2>/dev/null)" = "$program" ] && echo "${entry#/proc/}"
  done
  return 0
}

# A private Xvfb of SIZE (WxH): the server takes a free display number itself.
# Sets x_display.
start_xvfb() {
  local size=$1 file=$work/xvfb.display
  : >"$file"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -ac -br 3>"$file" >"$work/xvfb.log" 2>&1 &
  started+=("$!")
  until_true 15 grep -q . "$file" || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  x_display=:$(head -1 "$file")
}

# A private sway NAME in $work/NAME, as a desktop user has it: its own runtime
# and home folders, outputs of 640 x 360, and for its clients (the soak's own
# user) a runtime and home folder of theirs. With INSIDE (another sway's
# socket) it is nested: its outputs are windows on that sway, and closing one
# unplugs that output. Sets NAME_pid, NAME_socket, NAME_ipc.
#   start_sway NAME [INSIDE]
start_sway() {
  local name=$1 inside=${2:-} folder=$work/$1
  mkdir -p "$folder"/{sway-run,sway-home,client-run,client-home,client-tmp}
  chmod 700 "$folder"/{sway-run,sway-home,client-run,client-home,client-tmp}
  chmod 755 "$folder"
  {
    [ -n "$inside" ] || echo "output * mode 640x360"
    echo "output * bg #336699 solid_color"
    echo "default_border none"
    echo "xwayland disable"
    echo "exec touch $folder/sway-home/ready"
  } >"$folder/sway.config"
  chmod 644 "$folder/sway.config"
  give_to_user "$folder/sway-run" "$folder/sway-home"
  local backend=(WLR_BACKENDS=headless)
  [ -z "$inside" ] || backend=(WLR_BACKENDS=wayland WAYLAND_DISPLAY="$inside")
  # env and setpriv become sway: the pid is sway's.
  env -i -C "$folder/sway-home" HOME="$folder/sway-home" XDG_RUNTIME_DIR="$folder/sway-run" "${backend[@]}" \
      WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman PATH=/usr/bin:/bin \
      "${as_user[@]}" sway -c "$folder/sway.config" >"$folder/sway.log" 2>&1 &
  started+=("$!")
  printf -v "${name}_pid" %s $!
  until_true 20 test -e "$folder/sway-home/ready" || { cat "$folder/sway.log" >&2; echo "sway did not start" >&2; exit 1; }
  local socket ipc
  socket=$(find "$folder/sway-run" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' | head -1)
  ipc=$(find "$folder/sway-run" -maxdepth 1 -name 'sway-ipc.*' | head -1)
  printf -v "${name}_socket" %s "$socket"
  printf -v "${name}_ipc" %s "$ipc"
}

# What a client of sway NAME runs with: sets client_environment, for env -i.
#   client_of NAME
client_of() {
  local folder=$work/$1 socket=${1}_socket ipc=${1}_ipc
  client_environment=(PATH=/usr/bin:/bin HOME="$folder/client-home" XDG_RUNTIME_DIR="$folder/client-run"
                      WAYLAND_DISPLAY="${!socket}" SWAYSOCK="${!ipc}" TMPDIR="$folder/client-tmp")
}

# Runs a client of sway NAME to its end, with exactly its environment and what follows.
#   on_sway NAME [VARIABLE=VALUE...] PROGRAM ARGUMENTS...
on_sway() {
  local client_environment
  client_of "$1"; shift
  env -i "${client_environment[@]}" "$@"
}

# The output's picture as a binary PPM file; fails when grim fails.
#   screenshot SWAY OUTPUT FILE
screenshot() { on_sway "$1" grim -t ppm -o "$2" "$3" 2>/dev/null; }

# Rings on it: a pixel neither black nor the desktop's background (#336699).
lit() {
  local -
  set +o pipefail  # grep ends at the first lit pixel, before od has written them all
  [ -s "$1" ] || return 1
  # The header's three lines, then the pixels as hexadecimal triples.
  tail -c +"$(($(head -3 "$1" | wc -c) + 1))" "$1" | od -An -v -tx1 -w3 | grep -qv -e ' 00 00 00$' -e ' 33 66 99$'
}

# Resident memory (KiB) and open descriptors of a process: "KIB DESCRIPTORS", or nothing when it is gone.
memory_and_descriptors() {
  local resident
  resident=$(awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 0
  [ -n "$resident" ] || return 0
  echo "$resident $(find "/proc/$1/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)"
}

# settle_seconds DURATION: how long a program is given to reach its working
# size before its figures count: a minute, or a quarter of a short soak.
settle_seconds() { local s=$(($1 / 4)); [ "$s" -gt 60 ] && s=60; echo "$s"; }

# check_flat WHAT FILE COLUMN SETTLE PERCENT UNIT: FILE holds "seconds value..."
# lines; the first sample at or after SETTLE seconds is the base, and no later
# one may exceed it by more than PERCENT. Prints first, base, peak and last.
check_flat() {
  local what=$1 file=$2 column=$3 settle=$4 percent=$5 unit=$6
  awk -v c="$column" -v settle="$settle" -v pct="$percent" -v what="$what" -v unit="${unit:+ $unit}" '
    { n++; if (n == 1) first = $c; last = $c; if (!seen && $1 >= settle) { seen = 1; base = $c }
      if (seen && $c > peak) peak = $c }
    END {
      if (!n) { print what ": no sample"; exit 1 }
      if (!seen) { base = last; peak = last }
      printf "%s: samples %d, first %d%s, after %d s %d%s, peak %d%s, last %d%s (%+.1f %%)\n",
        what, n, first, unit, settle, base, unit, peak, unit, last, unit, base ? (peak - base) * 100.0 / base : 0
      exit (peak > base * (1 + pct / 100.0)) ? 1 : 0
    }' "$file" || fail "$what grew by more than $percent % after the first $settle s; samples in $file"
}
