#!/usr/bin/env bash
# QCoro::waitFor never returns when the task it waits for throws (the QCoro of Debian 12): a
# failing start-up stage, fixture or test would hang instead of failing. Blocking waits go
# through blockingWait (src/util/BlockingWait.h), the one place that may call QCoro::waitFor.
set -u
root="${1:-$(dirname "$0")/../..}"
hits=$(grep -rnE --include='*.cpp' --include='*.h' 'QCoro::waitFor|(^|[^.>:_[:alnum:]])waitFor\(' \
         "$root/src" "$root/tools" "$root/tests" "$root/bench" 2>/dev/null \
       | grep -v '^[^:]*src/util/BlockingWait\.h:' \
       | grep -v '//.*waitFor')
if [ -n "$hits" ]; then
  echo "QCoro::waitFor outside src/util/BlockingWait.h (use blockingWait):"
  echo "$hits"
  exit 1
fi
echo "every blocking wait goes through blockingWait"
