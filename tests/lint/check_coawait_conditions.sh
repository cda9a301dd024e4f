#!/usr/bin/env bash
# g++ 12 miscompiles a co_await inside the condition of an if or switch statement: the coroutine
# frame is corrupted and the program crashes when the coroutine resumes. Await into a variable
# first, then test it. This check lists every such condition in the sources.
set -u
root="${1:-$(dirname "$0")/../..}"
hits=$(grep -rn -E '\b(if|switch)[[:space:]]*\((.*[^_[:alnum:]])?co_await\b' \
        --include='*.cpp' --include='*.h' "$root/src" "$root/tools" "$root/tests" 2>/dev/null \
       | grep -v 'tests/lint/')
if [ -n "$hits" ]; then
  echo "co_await inside an if/switch condition (await into a variable first):"
  echo "$hits"
  exit 1
fi
echo "no co_await in if/switch conditions"
