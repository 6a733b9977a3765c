# The installed program run as a new user runs it: offscreen, unattended (its
# messages on standard error), in a home folder of its own, ended by SIGTERM.
#   run_installed PREFIX HOME [VARIABLE=VALUE...]
# Leaves its standard error in $HOME.stderr and returns the program's exit
# code; 124 when it did not keep running for 3 s or did not end on SIGTERM.
# Root may write into a read-only prefix, so as root the program runs as the
# unprivileged user nobody, who owns the home folder, as a desktop user would.
run_as_user=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "setpriv is needed to run the program as a user"; exit 77; }
  run_as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

run_installed() {
  local prefix=$1 home=$2; shift 2
  mkdir -p "$home" && mkdir -p -m 700 "$home.runtime"
  [ ${#run_as_user[@]} -eq 0 ] || chown -R 65534:65534 "$home" "$home.runtime"
  env -i PATH="$PATH" HOME="$home" QT_QPA_PLATFORM=offscreen QUORRINGS_UNATTENDED=1 \
      XDG_RUNTIME_DIR="$home.runtime" "$@" "${run_as_user[@]}" "$prefix/bin/quorrings" 2>"$home.stderr" &
  local pid=$! waited=0
  sleep 3
  kill -0 "$pid" 2>/dev/null || { wait "$pid"; echo "the program ended by itself ($?)"; return 124; }
  kill -TERM "$pid"
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
  kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; echo "the program did not end on SIGTERM"; return 124; }
  wait "$pid"
}

# The program's messages, one a line, without the "message: " before them (and the
# program's name, written before those said while it ends on a signal).
messages_of() { sed -n 's/^\(quorrings: \)\{0,1\}message: //p' "$1.stderr"; }

# Every file below a folder with its checksum, to see that nothing changed there.
checksums_of() { (cd "$1" && find . -type f -exec sha1sum {} + | LC_ALL=C sort -k 2); }
