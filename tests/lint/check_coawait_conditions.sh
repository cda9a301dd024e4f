#!/usr/bin/env bash
# g++ 12 miscompiles co_await anywhere but at the top of a plain statement: inside the condition
# of an if or switch the coroutine frame is corrupted, and inside a larger expression (a call's
# argument, a brace initialiser, a negation) temporaries are destroyed twice. Await into a named
# variable first, then use it. Allowed forms, one co_await per statement:
#   co_await x;    T v = co_await x;    v = co_await x;    co_return co_await x;
set -u
root="${1:-$(dirname "$0")/../..}"
hits=$(find "$root/src" "$root/tools" "$root/tests" \( -name "*.cpp" -o -name "*.h" \) -print0 2>/dev/null \
       | xargs -0 perl -ne '
           my $code = $_; $code =~ s{//.*}{};
           next unless $code =~ /\bco_await\b/;
           my $n = () = $code =~ /\bco_await\b/g;
           my $ok = $n == 1 && $code =~ /^\s*(co_return\s+|[\w:<>,\s\*&\[\]\.]+?=\s*)?co_await\b/;
           print "$ARGV:$.: $_" unless $ok;
         } continue { close ARGV if eof')
if [ -n "$hits" ]; then
  echo "co_await outside a plain statement (await into a named variable first):"
  echo "$hits"
  exit 1
fi
echo "every co_await stands at the top of its statement"
