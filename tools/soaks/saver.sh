# tools/soak --saver SECONDS [--runs N]: the saver started N times over SECONDS
# (200 an hour unless N is given) on a headless sway, each time shown until its
# rings move and its share of the time is up, and ended by a key from wtype.
# Each run must end within 200 ms of its key with status 0 and say nothing.
# Afterwards no process of the program may be left, no shared-memory file it
# had open in /dev/shm (memfd's go with their process), and no file in its
# folder, its home, runtime or temporary folders.
# wtype's key comes 300 ms after its keyboard (so that the saver takes the new
# keyboard first): the saver's end is timed from wtype's start + 300 ms, which
# is no later than the key, so the figure is the delay at most.

require_tools sway swaymsg grim wtype
[ -n "$runs" ] || runs=$((seconds * 200 / 3600))
[ "$runs" -ge 5 ] || runs=5
limit_ms=200
share_ms=$((seconds * 1000 / runs))

start_sway desktop
make_program_folder "$work/program"
checksums() { (cd "$1" && find . -type f -exec sha1sum {} + | LC_ALL=C sort -k 2); }
checksums "$work/program" >"$work/program.before"
client_of desktop
program=$work/program/quorrings
shown=$work/shown.ppm

began=$(now_ms)
delays=$work/delays.txt  # run, end after the key at most (ms), its first picture after its start (ms)
: >"$delays"
: >"$work/shared-memory.txt"
for ((run = 1; run <= runs; run++)); do
  run_start=$(now_ms)
  env -i "${client_environment[@]}" QUORRINGS_HOME="$work/program" "$program" --saver --all 2>"$work/saver.stderr" &
  saver=$!
  started+=("$saver")
  if ! until_true 15 eval 'screenshot desktop HEADLESS-1 "$shown" && lit "$shown"'; then
    fail "run $run: the saver showed nothing in 15 s; $(cat "$work/saver.stderr")"
    break
  fi
  first_picture=$(($(now_ms) - run_start))
  # Shared memory it holds: mapped files and open descriptors in /dev/shm.
  { grep -o ' /dev/shm/[^ ]*' "/proc/$saver/maps" 2>/dev/null | sed 's/^ //'
    find "/proc/$saver/fd" -mindepth 1 -maxdepth 1 -exec readlink {} \; 2>/dev/null | grep '^/dev/shm/'
  } >>"$work/shared-memory.txt"
  rest=$((run_start + share_ms - 600 - $(now_ms)))
  [ "$rest" -gt 0 ] && sleep "$(awk -v ms="$rest" 'BEGIN { printf "%.3f", ms / 1000 }')"
  if ! kill -0 "$saver" 2>/dev/null; then
    wait "$saver"
    forget "$saver"
    fail "run $run: the saver ended by itself with status $?; $(cat "$work/saver.stderr")"
    break
  fi

  # Its key; a watchdog ends a saver that does not end.
  ( sleep 5; kill -KILL "$saver" 2>/dev/null ) &
  watchdog=$!
  typing_start=$(now_ms)
  env -i "${client_environment[@]}" wtype -s 300 x -s 300 2>"$work/wtype.stderr" &
  typing=$!
  wait "$saver"
  status=$?
  saver_end=$(now_ms)
  wait "$typing"
  kill "$watchdog" 2>/dev/null
  wait "$watchdog" 2>/dev/null
  forget "$saver"
  delay=$((saver_end - typing_start - 300))
  echo "$run $delay $first_picture" >>"$delays"
  [ "$status" -eq 0 ] || fail "run $run: the saver ended with status $status (137: not within 5 s)"
  [ "$delay" -le "$limit_ms" ] || fail "run $run: the saver ended up to $delay ms after its key"
  [ -s "$work/saver.stderr" ] && fail "run $run: the saver said: $(cat "$work/saver.stderr")"
  [ "$failures" -eq 0 ] || break
done
elapsed=$((($(now_ms) - began) / 1000))

sleep 0.5
left=$(processes_of "$program" | tr '\n' ' ')
[ -z "$left" ] || fail "processes of the program left: $left"
while read -r file; do
  [ -e "$file" ] && fail "shared memory left: $file"
done < <(sort -u "$work/shared-memory.txt")
checksums "$work/program" | diff -u "$work/program.before" - >/dev/null || fail "the program's folder changed"
for folder in client-home client-run client-tmp; do
  [ -z "$(ls -A "$work/desktop/$folder")" ] || fail "left in $folder: $(ls -A "$work/desktop/$folder")"
done

awk -v runs="$runs" -v elapsed="$elapsed" -v limit="$limit_ms" '
  { n++; e[n] = $2; p[n] = $3 }
  function sorted_at(a, q,   i, j, t, c) {
    for (i = 1; i <= n; i++) c[i] = a[i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && c[j - 1] > c[j]; j--) { t = c[j]; c[j] = c[j - 1]; c[j - 1] = t }
    return c[int(q * (n - 1)) + 1]
  }
  END {
    if (!n) { print "saver: no run"; exit }
    printf "saver: %d of %d runs in %d s, each ended with status 0 and said nothing\n", n, runs, elapsed
    printf "  end after its key, at most (ms): median %d, 95th percentile %d, largest %d (limit %d)\n",
      sorted_at(e, 0.5), sorted_at(e, 0.95), sorted_at(e, 1), limit
    printf "  first picture after its start (ms): median %d, largest %d\n", sorted_at(p, 0.5), sorted_at(p, 1)
  }' "$delays"
echo "  files in /dev/shm it had open: $(sort -u "$work/shared-memory.txt" | wc -l); processes, shared memory and files left: $([ "$failures" -eq 0 ] && echo none || echo see above)"
