#!/usr/bin/env bash
# Runs a command and fails when it fails or says anything at all: a
# validator's hints and warnings count as faults here.
set -u
out=$("$@" 2>&1)
rc=$?
if [ $rc -ne 0 ] || [ -n "$out" ]; then
  printf '%s\n' "$* (exit status $rc):" "$out"
  exit 1
fi
