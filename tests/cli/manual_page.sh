#!/usr/bin/env bash
# The manual page of vorim-skin: man and groff format it without a warning, and it documents
# every command and every option that the tool's own help lists.
#   manual_page.sh PAGE VORIM-SKIN
set -euo pipefail
page=$1
tool=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
export LC_ALL=C.UTF-8 MANWIDTH=80

warnings=$(groff -k -ww -man -Tutf8 -z "$page" 2>&1) || fail "groff: $warnings"
[ -z "$warnings" ] || fail "groff -ww: $warnings"
warnings=$(man --warnings -l "$page" 2>&1 >/dev/null) || fail "man: $warnings"
[ -z "$warnings" ] || fail "man --warnings: $warnings"

text=$(man -l "$page" 2>/dev/null)
grep -q '^NAME' <<<"$text" || fail "no NAME section"
grep -q 'vorim-skin - check, diff, fix, generate, import, render and pack skins' <<<"$text" || fail "the NAME line is not what apropos reads"
for section in SYNOPSIS DESCRIPTION COMMANDS OPTIONS 'EXIT STATUS' FILES EXAMPLES; do
  grep -qx "$section" <<<"$text" || fail "no $section section"
done
grep -q 'Открыть' <<<"$text" || fail "the Russian texts are not shown"

# Every command of the usage, and every option of each command's help.
commands=$("$tool" --help | sed -n 's/^\(Usage:\)\{0,1\} *vorim-skin \([a-z][a-z]*\) .*/\2/p' | sort -u)
[ "$(wc -w <<<"$commands")" -ge 6 ] || fail "not every command in 'vorim-skin --help': $(echo $commands)"
for command in $commands; do
  grep -qE "^       $command( |$)" <<<"$text" || fail "the command $command is not described"
  grep -qE "^       vorim-skin $command( |$)" <<<"$text" || fail "the command $command is not in the synopsis"
  options=$("$tool" "$command" --help | sed -n 's/^  \(-[a-z], \)\{0,1\}\(-[-a-z]*\).*/\2/p')
  [ -n "$options" ] || fail "no options in '$command --help'"
  for option in $options; do
    grep -qE -- "^       $option( |$)|^       -[a-z], $option( |$)" <<<"$text" || fail "the option $option of $command is not described"
  done
done
echo "manual page checked"
