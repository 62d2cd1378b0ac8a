#!/bin/sh
# CPU time of the start-up picture's hold: starts the desktop program on its own X server a few
# times and reads the process's CPU time (user + system) from /proc twice:
#   - at 1.4 s, before any hold can have ended (the hold lasts 1.5 to 2.5 s);
#   - at 3.5 s, after the hold, with the main window made and shown.
# It also reports when the main window appeared. The file association is written into a
# temporary folder, never into the real home.
#   ALTIVANE  the program to measure (default: build/altivane)
#   RUNS      how many starts (default 5)
set -eu

source_dir=$(cd "$(dirname "$0")/.." && pwd)
program=${ALTIVANE:-$source_dir/build/altivane}
runs=${RUNS:-5}
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install xvfb xdotool)" >&2; exit 1; }
done

work=$(mktemp -d)
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
sleep 1

ticks=$(getconf CLK_TCK)
cpu_seconds() { # user + system time of a process, in seconds
    awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.3f", ($12 + $13) / t }' "/proc/$1/stat"
}
now_ms() { date +%s%3N; }

echo "run  cpu@1.4s  cpu@3.5s  main window after"
i=1
while [ "$i" -le "$runs" ]; do
    start=$(now_ms)
    DISPLAY=$display XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config "$program" >"$work/app.log" 2>&1 &
    app=$!
    shown=
    while [ $(($(now_ms) - start)) -lt 1400 ]; do sleep 0.05; done
    before=$(cpu_seconds "$app")
    while [ $(($(now_ms) - start)) -lt 3500 ]; do
        if [ -z "$shown" ] && DISPLAY=$display xdotool search --onlyvisible --name 'Altivane Ver2.2' >/dev/null 2>&1; then
            shown=$(($(now_ms) - start))
        fi
        sleep 0.02
    done
    after=$(cpu_seconds "$app")
    printf '%3d  %7ss  %7ss  %s\n' "$i" "$before" "$after" "${shown:+${shown} ms}"
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
    i=$((i + 1))
done
