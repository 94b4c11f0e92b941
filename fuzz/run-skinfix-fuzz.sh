#!/usr/bin/env bash
# The skin fix's fuzzer alone:   fuzz/run-skinfix-fuzz.sh [seconds]      (default 60)
exec "$(dirname "$0")/run-fuzz.sh" "${1:-60}" skinfix
