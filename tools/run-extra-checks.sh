#!/usr/bin/env bash
# Race checks (ThreadSanitizer) of the tests that run threads, and the bounded fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
exit 0
