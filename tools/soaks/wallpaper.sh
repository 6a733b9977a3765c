# tools/soak --wallpaper SECONDS: the wallpaper for SECONDS on a sway of two
# outputs, the second unplugged and another plugged in its place every minute
# (every quarter of a short soak). The outputs are windows of a sway nested in
# a headless one, so closing a window unplugs its output for the wallpaper as a
# monitor's cable does, and the output left grows into its place. Its resident
# memory and open descriptors are sampled with both outputs in place; after
# each change the outputs there must show moving rings (grim's screenshots
# differ); and it must neither die nor say anything, and end on SIGTERM with 0.

require_tools sway swaymsg grim
period=$((seconds / 4))
[ "$period" -gt 60 ] && period=60
[ "$period" -lt 5 ] && period=5
settle=$(settle_seconds "$seconds")

start_sway outer
start_sway desktop "$outer_socket"
on_sway desktop swaymsg create_output >/dev/null || { fail "no second output"; exit 1; }
make_program_folder "$work/program"

outputs() { on_sway desktop swaymsg -t get_outputs -r 2>/dev/null | grep -o '"name": *"WL-[0-9]*"' | grep -o 'WL-[0-9]*'; }

# moving OUTPUT: rings there, and another picture a moment later.
moving() {
  local output=$1 first=$work/shot-first.ppm second=$work/shot-second.ppm
  until_true 20 eval 'screenshot desktop "$output" "$first" && lit "$first"' || return 1
  until_true 5 eval 'screenshot desktop "$output" "$second" && ! cmp -s "$first" "$second"'
}

client_of desktop
# env becomes the program: the pid is the wallpaper's.
env -i "${client_environment[@]}" QUORRINGS_HOME="$work/program" "$work/program/quorrings" --wallpaper --all \
  2>"$work/wallpaper.stderr" &
wallpaper=$!
started+=("$wallpaper")
for output in $(outputs); do
  moving "$output" || fail "no moving rings on $output at the start; $(cat "$work/wallpaper.stderr")"
done
[ "$failures" -eq 0 ] || exit 1

samples=$work/samples.txt  # seconds, resident KiB, descriptors
began=$(now_ms)
elapsed() { echo $((($(now_ms) - began) / 1000)); }
sample() {
  local figures
  figures=$(memory_and_descriptors "$wallpaper")
  [ -n "$figures" ] && echo "$(elapsed) $figures" >>"$samples"
}
alive() { kill -0 "$wallpaper" 2>/dev/null || { fail "the wallpaper died after $(elapsed) s; $(cat "$work/wallpaper.stderr")"; exit 1; }; }

changes=0
sample
while [ "$(elapsed)" -lt "$seconds" ]; do
  cycle_end=$(($(now_ms) + period * 1000))
  # Both outputs in place: the figures that must stay flat.
  while [ $(($(now_ms) + 3000)) -lt "$cycle_end" ] && [ "$(elapsed)" -lt "$seconds" ]; do
    sleep 3
    alive
    sample
  done
  [ "$(elapsed)" -lt "$seconds" ] || break

  mapfile -t present < <(outputs)
  [ "${#present[@]}" -eq 2 ] || { fail "outputs before unplugging: ${present[*]}"; break; }
  kept=${present[0]} unplugged=${present[1]}
  on_sway outer swaymsg "[title=\"$unplugged\"]" kill >/dev/null
  until_true 10 eval '[ "$(outputs)" = "$kept" ]' || fail "$unplugged was not unplugged: $(outputs)"
  alive
  moving "$kept" || fail "no frames on $kept after $unplugged was unplugged ($(elapsed) s)"
  on_sway desktop swaymsg create_output >/dev/null
  until_true 10 eval '[ "$(outputs | wc -l)" -eq 2 ]' || fail "no output was plugged in after $unplugged"
  added=$(outputs | grep -vx "$kept")
  alive
  for output in $kept $added; do
    moving "$output" || fail "no frames on $output after $added was plugged in ($(elapsed) s)"
  done
  changes=$((changes + 1))
  [ "$failures" -eq 0 ] || break
done
sample
alive

end_by_sigterm "$wallpaper" "the wallpaper" 5
[ -s "$work/wallpaper.stderr" ] && fail "the wallpaper said: $(cat "$work/wallpaper.stderr")"

echo "wallpaper: $(elapsed) s, $changes outputs unplugged and plugged in again (one every $period s), frames after each"
check_flat "resident memory" "$samples" 2 "$settle" 10 KiB
check_flat "open descriptors" "$samples" 3 "$settle" 0 ""
