# tools/soak --keys SECONDS: the full-screen program on a private Xvfb for
# SECONDS, auto-cycling every 1 to 2 s, with a key pressed every 0.2 to 1.5 s
# at random through xdotool: the next setting (N, Right), the one before (P,
# Left), a random one (R), pause (Space) and the running setting's tag (T).
# Its resident memory must stay flat, it must say nothing, end on SIGTERM with
# 0, and leave its library whole (quorrings-settings check) with exactly the
# tags the keys changed. A T pressed while the title changed (the cycling chose
# another setting just then) tagged one of two settings: those two are left out
# of the comparison.

require_tools Xvfb xdotool
settle=$(settle_seconds "$seconds")
start_xvfb 640x480
make_program_folder "$work/program"
program=$work/program/quorrings
library=$work/program/Quor_Rings_32_Settings.cmp
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
list_library() { "$bin/quorrings-settings" list "$1"; }
list_library "$library" >"$work/library.before" || { fail "the shipped library does not list"; exit 1; }

x_tool() { env -i DISPLAY="$x_display" PATH=/usr/bin:/bin "$@" 2>/dev/null; }
env -i DISPLAY="$x_display" QUORRINGS_HOME="$work/program" QUORRINGS_UNATTENDED=1 HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/run" PATH=/usr/bin:/bin "$program" >/dev/null 2>"$work/program.stderr" &
quorrings=$!
started+=("$quorrings")
window=
find_window() { window=$(x_tool xdotool search --onlyvisible --name '^Quorrings' | head -1); [ -n "$window" ]; }
server_answers() { x_tool xdotool getdisplaygeometry >/dev/null && echo yes || echo no; }
until_true 20 find_window || { fail "no window; $(cat "$work/program.stderr") (the X server $x_display answers: $(server_answers))"; exit 1; }
x_tool xdotool windowfocus --sync "$window"
title_prefix="Quorrings — "
running_setting() { local title; title=$(x_tool xdotool getwindowname "$window"); echo "${title#"$title_prefix"}"; }

samples=$work/samples.txt  # seconds, resident KiB, descriptors
began=$(now_ms)
elapsed() { echo $((($(now_ms) - began) / 1000)); }
keys=(n Right p Left r space t)
declare -A toggles unsure pressed
unsure_presses=0
next_sample=0
while [ "$(elapsed)" -lt "$seconds" ]; do
  kill -0 "$quorrings" 2>/dev/null || { fail "the program died after $(elapsed) s; $(cat "$work/program.stderr")"; exit 1; }
  if [ "$(elapsed)" -ge "$next_sample" ]; then
    echo "$(elapsed) $(memory_and_descriptors "$quorrings")" >>"$samples"
    next_sample=$((next_sample + 5))
  fi
  key=${keys[RANDOM % ${#keys[@]}]}
  if [ "$key" = t ]; then
    before=$(running_setting)
    x_tool xdotool key t
    after=$(running_setting)
    if [ "$before" = "$after" ]; then
      toggles[$before]=$((${toggles[$before]:-0} + 1))
    else
      unsure[$before]=1 unsure[$after]=1
      unsure_presses=$((unsure_presses + 1))
    fi
  else
    x_tool xdotool key "$key"
  fi
  pressed[$key]=$((${pressed[$key]:-0} + 1))
  pause=$((200 + RANDOM % 1300))
  sleep "$((pause / 1000)).$(printf %03d $((pause % 1000)))"
done
echo "$(elapsed) $(memory_and_descriptors "$quorrings")" >>"$samples"

end_by_sigterm "$quorrings" "the program" 10 "$work/program.stderr"
grep -q 'message: \|question' "$work/program.stderr" && fail "the program said: $(head -3 "$work/program.stderr")"

# The library: whole, and the tags as the keys left them.
"$bin/quorrings-settings" check "$library" >"$work/check.log" 2>&1 || fail "quorrings-settings check: $(head -3 "$work/check.log")"
list_library "$library" >"$work/library.after" || fail "the saved library does not list"
changed=0
while IFS=$'\t' read -r name tag; do
  if [ $((${toggles[$name]:-0} % 2)) -eq 1 ] && [ -z "${unsure[$name]:-}" ]; then
    changed=$((changed + 1))
    [ "$tag" = tagged ] && tag=untagged || tag=tagged
  fi
  printf '%s\t%s\n' "$name" "$tag"
done <"$work/library.before" >"$work/library.expected"
# Settings a T may have reached or not are left out of both.
printf '%s\n' "${!unsure[@]}" >"$work/unsure.txt"
without_unsure() {
  awk -F '\t' -v list="$work/unsure.txt" 'BEGIN { while ((getline name < list) > 0) unsure[name] = 1 } !($1 in unsure)' "$1"
}
diff -u <(without_unsure "$work/library.expected") <(without_unsure "$work/library.after") >"$work/library.diff" ||
  fail "the saved library's tags are not what the keys made them: $(head -20 "$work/library.diff")"

summary=
for key in "${keys[@]}"; do summary+=" $key ${pressed[$key]:-0},"; done
echo "keys: $(elapsed) s, keys pressed:${summary%,}; $changed settings' tags changed and saved ($unsure_presses T presses as the setting changed left out)"
echo "  library saved whole: $(wc -l <"$work/library.after") settings, quorrings-settings check passed"
check_flat "resident memory" "$samples" 2 "$settle" 10 KiB
