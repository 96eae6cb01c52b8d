#!/usr/bin/env bash
# scripts/fresh-root-check on folders of no value, with every command that
# could change the machine (rm, mount, umount, mmdebstrap, chroot, apt-get)
# replaced by a stub that only notes its call: a folder the script must
# refuse is left as it was, and nothing was run on it.
#   fresh_root_check_test.sh PATH/TO/fresh-root-check
set -uo pipefail
script=$1
scratch=$(mktemp -d /tmp/kovrel-frc-test.XXXXXX)
trap 'rm -rf --one-file-system "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

stubs=$scratch/stubs
calls=$scratch/calls
mkdir -p "$stubs"
for command in rm mount umount mmdebstrap chroot apt-get taskset; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\nexit 3\n' "$command" "$calls" > "$stubs/$command"
  chmod +x "$stubs/$command"
done

# refused NAME ARGUMENT EXPECTED-TEXT: exit 1, the text on stderr, no stub
# called.
refused() {
  local name=$1 argument=$2 expected=$3 err status
  : > "$calls"
  err=$(PATH="$stubs:$PATH" bash "$script" "$argument" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 1 ] || fail "$name: exit $status, not 1"
  case "$err" in
    *"$expected"*) ;;
    *) fail "$name: said '$err', not '$expected'" ;;
  esac
  [ ! -s "$calls" ] || fail "$name: ran $(tr '\n' ';' < "$calls")"
}

# A folder of someone's work.
valuable=$scratch/trabalho
mkdir -p "$valuable/projeto"
echo dados > "$valuable/projeto/notas.txt"

refused "a non-empty folder it did not make" "$valuable" "is not empty and was not made by"
ln -s "$valuable" "$scratch/atalho"
refused "a link to a folder" "$scratch/atalho" "is a link"
refused "a file" "$valuable/projeto/notas.txt" "is not a folder"
refused "the root folder" "/" "cannot be /"
refused "a folder below a link" "$scratch/atalho/projeto" "is not empty and was not made by"
[ "$(cat "$valuable/projeto/notas.txt")" = dados ] || fail "the valuable folder changed"
[ -L "$scratch/atalho" ] || fail "the link went"

# An interrupted run left a folder bound inside its root: the next run
# unmounts it before it deletes the root, and what the mount showed stays.
# Needs root and mounts; mmdebstrap is a stub that fails, so nothing is
# fetched and the run ends right after the clean-up.
if [ "$(id -u)" -eq 0 ] && work=$scratch/antigo && mkdir -p "$work/root/dev" "$scratch/host-dev" &&
  touch "$work/.kovrel-fresh-root" && echo ok > "$scratch/host-dev/console" &&
  mount --bind "$scratch/host-dev" "$work/root/dev" 2>/dev/null; then
  mkdir -p "$scratch/mmdebstrap-only"
  printf '#!/bin/sh\nexit 3\n' > "$scratch/mmdebstrap-only/mmdebstrap"
  chmod +x "$scratch/mmdebstrap-only/mmdebstrap"
  PATH="$scratch/mmdebstrap-only:$PATH" bash "$script" "$work" >/dev/null 2>&1
  status=$?
  if mountpoint -q "$work/root/dev"; then
    umount "$work/root/dev"
    fail "the old mount is still there"
  fi
  [ "$status" -eq 3 ] || fail "the run after the clean-up: exit $status, not the stub's 3"
  [ "$(cat "$scratch/host-dev/console" 2>/dev/null)" = ok ] ||
    fail "a file behind the old mount was deleted"
  [ ! -e "$work/root" ] || fail "the old root was not deleted"
else
  echo "skipped the unmount case: needs root and bind mounts"
fi

[ "$failures" -eq 0 ] || exit 1
echo "fresh-root-check refusals: all passed"
