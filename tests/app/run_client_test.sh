#!/usr/bin/env bash
# `make run`'s script under a signal: SIGTERM or SIGINT (Ctrl-C) to the script reaches the
# client, the script waits for it and for the local server, and nothing is left in the
# temporary folder.
# usage: run_client_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
# Background jobs of their own, with the signal handling a terminal's foreground job has (a
# plain script's background job would ignore SIGINT).
set -m
source_dir=$1
build_dir=$2

fail() { echo "run-client test: FAILED: $*" >&2; exit 1; }

mkdir -p "$build_dir/test-tmp"
work=$(mktemp -d "$build_dir/test-tmp/run-client.XXXXXX")
client=
server=
passed=no
# On a failure, nothing this test started outlives it.
cleanup() {
  if [[ $passed != yes ]]; then
    for pid in $client $server; do
      kill -KILL "$pid" 2>/dev/null || true
    done
  fi
  rm -rf "$work"
}
trap cleanup EXIT
run_once() {
  local signal=$1
  rm -rf "$work/tmp" "$work/data"
  mkdir -p "$work/tmp"
  out=$work/out

  # Its own temporary folder, so that anything the script leaves behind is seen.
  env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$work/tmp" SDL_AUDIODRIVER=dummy \
    "$source_dir/scripts/run-client" "$build_dir" --autoplay --data-dir "$work/data" --quit-after 60 \
    >"$out" 2>&1 &
  script=$!

  # The client is the script's child named bingo, the server its child running node; the
  # automatic player's first line says the client's frame loop runs.
  for _ in $(seq 1 150); do
    client=$(pgrep -P "$script" -x bingo || true)
    server=$(pgrep -P "$script" -x node || true)
    [[ -n $client && -n $server ]] && grep -q '^autoplay: started$' "$out" && break
    kill -0 "$script" 2>/dev/null || { cat "$out" >&2; fail "the script ended early"; }
    sleep 0.1
  done
  [[ -n $client && -n $server ]] || { kill "$script"; cat "$out" >&2; fail "no client or server"; }

  kill -"$signal" "$script"
  status=
  for _ in $(seq 1 100); do
    if ! kill -0 "$script" 2>/dev/null; then
      wait "$script" && status=0 || status=$?
      break
    fi
    sleep 0.1
  done
  if [[ -z $status ]]; then
    kill -KILL "$script" 2>/dev/null || true
    fail "the script did not end within 10 s of SIG$signal"
  fi
  [[ $status -eq 0 ]] || { cat "$out" >&2; fail "the script ended with status $status, not the client's 0"; }
  ! kill -0 "$client" 2>/dev/null || fail "the client is still running"
  ! kill -0 "$server" 2>/dev/null || fail "the local server is still running"
  left=$(ls -A "$work/tmp")
  [[ -z $left ]] || fail "left in the temporary folder: $left"
  grep -q "its log: $build_dir/local-server.log" "$out" || { cat "$out" >&2; fail "the log's place is not said"; }
  client=
  server=
}

for signal in TERM INT; do
  run_once "$signal"
done
passed=yes
echo "run-client test: passed (TERM and INT)"
