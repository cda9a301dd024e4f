#!/usr/bin/env bash
# Every QML file of the program passes Qt's own linter without a warning.
#   check_qmllint.sh <build folder>
set -u
output=$(cmake --build "$1" --target all_qmllint 2>&1)
warnings=$(grep -c '^Warning' <<< "$output")
if [ "$warnings" -ne 0 ]; then
  grep -A2 '^Warning' <<< "$output"
  echo "qmllint: $warnings warnings"
  exit 1
fi
echo "qmllint: no warnings"
