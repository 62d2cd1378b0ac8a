#!/usr/bin/env bash
# Shows that the README's two set-up commands work on a brand-new Debian 12 machine: bootstraps a
# minimal Debian 12 root (mmdebstrap, variant apt), clones the committed state of this checkout into
# it and, as root inside it,
#   1. runs the run command (bash scripts/run.sh): it must install what it needs, build and start
#      the program, whose main window must appear on a private X server, with the help index F1
#      opens (build/Data/index.htm) and the launch sound beside it; the program is then ended;
#   2. runs the test command (bash scripts/test.sh): it must pass.
# Every line of both commands is prefixed with the seconds since that step began, and each step's
# time is printed at the end. The root is removed on every exit path.
#
# Must run as root with access to the Debian package registry; the root uses this machine's apt
# sources. Installs what it needs on this machine itself (mmdebstrap, and Xvfb and xdotool for the
# window check).
#   FRESH_ROOT_PARENT  where the temporary root is made (default /var/tmp)
#   FRESH_KEEP=1       keep the root afterwards for a look (its path is printed)
#   FRESH_RUN_TIMEOUT  seconds the run command may take to show the main window (default 1200)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
release=bookworm
main_window_title='^Altivane Ver2\.2$'
run_timeout=${FRESH_RUN_TIMEOUT:-1200}

if [[ $(id -u) -ne 0 ]]; then
    echo "fresh-machine: must run as root (it bootstraps and enters a root file system)" >&2
    exit 2
fi

host_tools=()
command -v mmdebstrap >/dev/null || host_tools+=(mmdebstrap)
command -v Xvfb >/dev/null || host_tools+=(xvfb)
command -v xdotool >/dev/null || host_tools+=(xdotool)
command -v git >/dev/null || host_tools+=(git)
if ((${#host_tools[@]})); then
    echo "fresh-machine: installing on this machine: ${host_tools[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${host_tools[@]}" >/dev/null
fi

root=$(mktemp -d "${FRESH_ROOT_PARENT:-/var/tmp}/altivane-fresh.XXXXXX")
xvfb_pid=
run_pid=
timings=()

# Ends every process whose root directory is inside the fresh root, the program included.
end_processes_in_root() {
    local link pid
    for link in /proc/[0-9]*/root; do
        [[ "$(readlink "$link" 2>/dev/null)" == "$root"* ]] || continue
        pid=${link#/proc/}
        pid=${pid%/root}
        kill -KILL "$pid" 2>/dev/null || true
    done
}

cleanup() {
    local status=$?
    set +e # clean up everything, whatever fails on the way
    [[ -n "$run_pid" ]] && kill -KILL -- "-$run_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    end_processes_in_root
    # The mounts live in private mount namespaces (see in_root), so none of them is visible here;
    # refuse to delete anything should one be.
    if findmnt -rn -o TARGET | grep -q "^$root/"; then
        echo "fresh-machine: mounts remain under $root; left in place" >&2
    elif [[ "${FRESH_KEEP:-}" == 1 ]]; then
        echo "fresh-machine: root kept at $root"
    else
        rm -rf --one-file-system "$root"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Prefixes each line with the seconds since the step began.
stamp() {
    local start=$SECONDS line
    while IFS= read -r line; do
        printf '[%4ds] %s\n' $((SECONDS - start)) "$line"
    done
}

# Runs a command (optionally preceded by NAME=value settings) as root inside the fresh root with /proc, /sys and /dev (with /dev/pts and
# /dev/shm) mounted. The mounts are made in a private mount namespace, so they go away with the
# command on every exit path, a crash or a kill included, and never reach this machine.
in_root() {
    unshare --mount --propagation private -- /bin/sh -euc '
        root=$1; shift
        mount -t proc proc "$root/proc"
        mount -t sysfs sysfs "$root/sys"
        mount --rbind /dev "$root/dev"
        mkdir -p "$root/tmp/.X11-unix"
        mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            HOME=/root LANG=C.UTF-8 TERM=dumb CI=true "$@"
    ' in_root "$root" "$@"
}

step() {
    timings+=("$(printf '%-44s %5d s' "$1" "$2")")
    echo "== fresh-machine: $1: $2 s"
}

echo "== fresh-machine: bootstrapping a minimal Debian 12 ($release) in $root"
start=$SECONDS
# The package sources are this machine's own, so the root fetches from the same place it does.
sources=()
[[ -s /etc/apt/sources.list ]] && sources+=(/etc/apt/sources.list)
for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -s "$file" ]] && sources+=("$file")
done
((${#sources[@]})) || { echo "fresh-machine: this machine has no apt sources to bootstrap from" >&2; exit 1; }
mmdebstrap --variant=apt --mode=root --quiet \
    --aptopt='Acquire::Check-Valid-Until "false"' \
    "$release" "$root" "${sources[@]}" 2>&1 | stamp
step "bootstrap ($(du -sm "$root" | cut -f1) MB)" $((SECONDS - start))

git clone --quiet --no-hardlinks "$source_dir" "$root/altivane"
echo "== fresh-machine: cloned $(git -C "$root/altivane" log -1 --format='%h %s')"

# 1. The run command, against a private X server of this machine (the root shares its X socket).
mkdir -p /tmp/.X11-unix
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$root/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 150); do
    [[ -s "$root/display" ]] && break
    sleep 0.2
done
display=$(cat "$root/display")
[[ -n "$display" ]] || { echo "fresh-machine: Xvfb did not start" >&2; exit 1; }
echo "== fresh-machine: run command (bash scripts/run.sh) on display :$display"
start=$SECONDS
export root display
export -f in_root stamp
setsid bash -c 'in_root DISPLAY=":$display" /bin/sh -c "cd /altivane && exec bash scripts/run.sh" 2>&1 | stamp' >"$root/run.log" 2>&1 &
run_pid=$!
shown=
while ((SECONDS - start < run_timeout)); do
    if DISPLAY=:$display xdotool search --name "$main_window_title" >/dev/null 2>&1; then
        shown=1
        break
    fi
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 2
done
run_seconds=$((SECONDS - start))
tail -n 40 "$root/run.log"
if [[ -z "$shown" ]]; then
    echo "fresh-machine: the run command did not show the main window within $run_seconds s" >&2
    exit 1
fi
# A complete program: what F1 opens and the launch sound stand beside it.
for data in build/Data/index.htm build/Fire.wav; do
    if [[ ! -f "$root/altivane/$data" ]]; then
        echo "fresh-machine: the run command left out $data" >&2
        exit 1
    fi
done
kill -KILL -- "-$run_pid" 2>/dev/null || true
wait "$run_pid" 2>/dev/null || true
run_pid=
end_processes_in_root
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=
step "run command: install, build, main window shown" "$run_seconds"

# 2. The test command.
echo "== fresh-machine: test command (bash scripts/test.sh)"
start=$SECONDS
in_root /bin/sh -c 'cd /altivane && exec bash scripts/test.sh' 2>&1 | stamp
step "test command: install, build, every test" $((SECONDS - start))
end_processes_in_root

echo "== fresh-machine: both README commands succeeded on a fresh Debian 12"
printf '   %s\n' "${timings[@]}"
