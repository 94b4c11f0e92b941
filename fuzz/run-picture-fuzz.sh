#!/usr/bin/env bash
# The BMP reader's fuzzer alone:   fuzz/run-picture-fuzz.sh [seconds]      (default 60)
exec "$(dirname "$0")/run-fuzz.sh" "${1:-60}" picture
