#!/usr/bin/env bash
# Screens read a state holder's typed status (a Q_ENUM) and its typed properties; they never
# look at the name of its state. The name is for the developer log and the automation channel.
# This check fails on any QML file that reads `stateName` or compares a state's name as a text.
#
#   check_qml_state_names.sh [project root]
#   check_qml_state_names.sh --self-test     shows that such a comparison is caught
set -u

check_tree() {
  grep -rnE --include='*.qml' \
    -e '\bstateName\b' \
    -e '(===|!==|==|!=)[[:space:]]*"[A-Z][A-Za-z]*(State|Error|Initialized|Initial)"' \
    -e 'case[[:space:]]+"[A-Z][A-Za-z]*(State|Error|Initialized|Initial)"' \
    "$1"
}

if [ "${1:-}" = "--self-test" ]; then
  tree=$(mktemp -d)
  trap 'rm -rf "$tree"' EXIT
  printf 'Item { visible: IPCubit.status === IPCubit.Loading }\n' > "$tree/Fine.qml"
  printf 'Item { visible: IPCubit.state === "IPLoadingState" }\n' > "$tree/Text.qml"
  if ! output=$(check_tree "$tree") || ! grep -q 'Text.qml' <<< "$output" || grep -q 'Fine.qml' <<< "$output"; then
    echo "self-test: the check does not tell a name comparison from a status comparison"
    exit 1
  fi
  echo "self-test: caught as expected: $output"
  exit 0
fi

root="${1:-$(dirname "$0")/../..}"
if hits=$(check_tree "$root/src"); then
  echo "QML compares state names as texts (compare the holder's status enum instead):"
  echo "$hits"
  exit 1
fi
echo "no QML file compares a state's name"
