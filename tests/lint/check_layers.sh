#!/usr/bin/env bash
# The program is built in layers, lowest first; a file may include headers of its own layer and
# of the layers below it, never of a layer above. The build links each layer only to the layers
# below it, so an upward include would at best fail to link; this check names the file and the
# include instead. Within the base library its folders have an order of their own (util knows
# nothing of the configuration, texts, records or the store).
#
#   check_layers.sh [source root]      checks src/ of the project
#   check_layers.sh --self-test        shows that an upward include is caught
set -u

# rank <path below src/> : the layer of a source file or included header, "" for none of ours.
rank() {
  case "$1" in
    util/*) echo 0 ;;
    config/*) echo 1 ;;
    texts/*) echo 2 ;;
    models/*) echo 3 ;;
    services/database/*|services/decryption/*) echo 4 ;;
    services/*) echo 5 ;;
    state/*) echo 6 ;;
    app/*|main.cpp) echo 8 ;;
    *) echo "" ;;
  esac
}

check_tree() {
  local src="$1" failures=0 file relative own header included
  while IFS= read -r -d '' file; do
    relative="${file#"$src"/}"
    own=$(rank "$relative")
    [ -n "$own" ] || continue
    while IFS= read -r header; do
      included=$(rank "$header")
      if [ -n "$included" ] && [ "$included" -gt "$own" ]; then
        echo "$relative includes \"$header\", a layer above it"
        failures=$((failures + 1))
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done < <(find "$src" \( -name '*.cpp' -o -name '*.h' \) -print0)
  return $((failures > 0))
}

if [ "${1:-}" = "--self-test" ]; then
  tree=$(mktemp -d)
  trap 'rm -rf "$tree"' EXIT
  mkdir -p "$tree/util" "$tree/services/manager"
  printf '#include "util/Json.h"\n' > "$tree/services/manager/Fine.cpp"
  printf '#include "services/manager/UserMgr.h"\n' > "$tree/util/Upward.cpp"
  if output=$(check_tree "$tree"); then
    echo "self-test: an upward include was not caught"
    exit 1
  fi
  echo "self-test: caught as expected: $output"
  exit 0
fi

root="${1:-$(dirname "$0")/../..}"
if check_tree "$root/src"; then
  echo "every include stays within its layer or below"
else
  exit 1
fi
