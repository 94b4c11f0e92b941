#!/usr/bin/env bash
# The bash completion of vorim-skin: commands, options, option values and skin files, asked
# as bash asks them; and every option the tool's own help lists is completed.
#   completion.sh COMPLETION-SCRIPT VORIM-SKIN
set -euo pipefail
script=$1
tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The answers are sorted byte by byte, whatever the machine's locale.
export LC_ALL=C

# Loaded as bash-completion loads it: sourced from inside a function.
load() { . "$script"; }
load
complete -p vorim-skin | grep -q -- '-F _vorim_skin vorim-skin$' || fail "no completion for vorim-skin"

cd "$work"
mkdir 'my skins' pictures
touch blue.vrk RED.VRK Sent.ZIP notes.txt panel.bmp icon.ICO 'my skins/green.vrk' kde.colors gtk.CSS win.theme \
      pictures/-dash.vrk

# The words typed (the last one being completed) and the answers, sorted, one a line.
complete_line() {
    local line=$1
    # Split as bash splits the line: at blanks that no backslash escapes.
    read -r -a COMP_WORDS <<<"${line//\\ /$'\1'}"
    COMP_WORDS=("${COMP_WORDS[@]//$'\1'/\\ }")
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    _vorim_skin vorim-skin "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' ' -
}

check() {
    local line=$1 expected=$2 got
    got=$(complete_line "$line")
    [ "$got" = "$expected" ] || fail "'$line': expected '$expected', got '$got'"
}

check 'vorim-skin '                              'check diff fix generate import pack render'
check 'vorim-skin r'                             'render'
check 'vorim-skin -'                             '--help --version'
check 'vorim-skin check -'                       '--format --help --json --quiet --vision'
check 'vorim-skin check --vision '               'achromatopsia all deuteranopia protanopia tritanopia'
check 'vorim-skin check --format '               'github json text'
check 'vorim-skin check --format j'              'json'
check 'vorim-skin check --json blue.vrk -'       '--format --help --json --quiet --vision'
check 'vorim-skin check '                        'RED.VRK Sent.ZIP blue.vrk my skins pictures'
check 'vorim-skin check my'                      'my skins'
check 'vorim-skin check my\ skins/'              'my skins/green.vrk'
check 'vorim-skin render blue.vrk -'             '--help --picture --scale --toolbar-picture --vision -d -o'
check 'vorim-skin render blue.vrk --vision '     'achromatopsia deuteranopia normal protanopia tritanopia'
check 'vorim-skin render blue.vrk --vision d'    'deuteranopia'
check 'vorim-skin render blue.vrk --scale '      '1 2 3 4'
check 'vorim-skin render blue.vrk -d '           'my skins pictures'
check 'vorim-skin render blue.vrk -o n'          'notes.txt'
check 'vorim-skin render blue.vrk -d gallery '   'RED.VRK Sent.ZIP blue.vrk my skins pictures'
check 'vorim-skin diff blue.vrk '                'RED.VRK Sent.ZIP blue.vrk my skins pictures'
check 'vorim-skin diff --format '                'json text'
check 'vorim-skin pack blue.vrk --z'             '--zip'
check 'vorim-skin pack blue.vrk --picture '      'icon.ICO my skins panel.bmp pictures'
check 'vorim-skin pack blue.vrk --name '         ''
check 'vorim-skin pack blue.vrk --a'             '--author'
check 'vorim-skin pack blue.vrk -o '             'my skins pictures'
check 'vorim-skin fix blue.vrk -'                '--contrast --help -o'
check 'vorim-skin fix blue.vrk --contrast '      '4.5 7'
check 'vorim-skin fix blue.vrk -o '              'RED.VRK blue.vrk my skins pictures'
check 'vorim-skin generate '                     '--contrast --dark --help --lock --picture --seed --toolbar-picture --variant -o'
check 'vorim-skin generate --lock '              ''
check 'vorim-skin generate --contrast '          'high normal'
check 'vorim-skin generate --variant '           'expressive fidelity monochrome neutral tonal vibrant'
check 'vorim-skin generate --variant v'          'vibrant'
check 'vorim-skin generate --toolbar-picture '   'my skins panel.bmp pictures'
check 'vorim-skin generate --seed '              ''
check 'vorim-skin generate --picture '           'icon.ICO my skins panel.bmp pictures'
check 'vorim-skin generate --seed 1 -o '         'RED.VRK blue.vrk my skins pictures'
check 'vorim-skin import '                       'gtk.CSS kde.colors my skins pictures win.theme'
check 'vorim-skin import kde.colors -'           '--help -o'
check 'vorim-skin import kde.colors -o '         'RED.VRK blue.vrk my skins pictures'
check 'vorim-skin frobnicate '                   ''
# After --, a word that starts with a dash is a file.
(cd pictures && check 'vorim-skin check -- -' '-dash.vrk' && check 'vorim-skin check -' '--format --help --json --quiet --vision' \
   && check 'vorim-skin check -- --format -' '-dash.vrk')

# Every command of the usage, and every option of each command's help, is completed.
commands=$("$tool" --help | sed -n 's/^\(Usage:\)\{0,1\} *vorim-skin \([a-z][a-z]*\) .*/\2/p' | sort -u)
[ -n "$commands" ] || fail "no commands in 'vorim-skin --help'"
[ "$(complete_line 'vorim-skin ' | tr ' ' '\n')" = "$commands" ] \
  || fail "completes the commands '$(complete_line 'vorim-skin ')', the usage lists '$(echo $commands)'"
for command in $commands; do
    got=$(complete_line "vorim-skin $command -" | tr ' ' '\n' | sort)
    expected=$("$tool" "$command" --help | sed -n 's/^  \(-[a-z], \)\{0,1\}\(-[-a-z]*\).*/\2/p' | sort)
    [ -n "$expected" ] || fail "no options in '$command --help'"
    [ "$got" = "$expected" ] || fail "$command: completes '$(echo $got)', its help lists '$(echo $expected)'"
done
echo "completion checked"
