# Bash completion of vorim-skin: its commands, each command's options, the values of the
# options that take one, and each command's files: skins (*.vrk, and the package archives
# *.zip where a command reads skins), colour schemes, pictures, in any letter case.
# A new command or option goes into the lists below, and nowhere else.

# The commands.
_vorim_skin_commands=(check diff render pack fix generate import)

# The options of each command, by command.
declare -gA _vorim_skin_options=(
    [check]="--format --json --quiet --vision --help"
    [diff]="--format --help"
    [render]="-o -d --picture --toolbar-picture --vision --scale --help"
    [pack]="-o --name --zip --author --version --email --description --picture --help"
    [fix]="-o --contrast --help"
    [generate]="--seed --picture --dark --contrast --variant --lock -o --toolbar-picture --help"
    [import]="-o --help"
)

# What each command takes besides its options: skin (*.vrk files), package (*.vrk files and
# the package archives *.zip), scheme (colour scheme files and theme folders), or nothing
# (empty: its options are offered instead).
declare -gA _vorim_skin_arguments=(
    [check]=package
    [diff]=package
    [render]=package
    [pack]=skin
    [fix]=skin
    [generate]=
    [import]=scheme
)

# What the value of an option is, by "command option": file (any file), folder, skin, picture
# (a picture the editor loads), or a list of the values themselves. An option that takes a
# value not listed here (a text) completes nothing.
declare -gA _vorim_skin_values=(
    [check --format]="text json github"
    [diff --format]="text json"
    [check --vision]="all protanopia deuteranopia tritanopia achromatopsia"
    [render -o]=file
    [render -d]=folder
    [render --picture]=picture
    [render --scale]="1 2 3 4"
    [render --vision]="normal protanopia deuteranopia tritanopia achromatopsia"
    [pack -o]=folder
    [pack --picture]=picture
    [pack --name]=text
    [pack --author]=text
    [pack --version]=text
    [pack --email]=text
    [pack --description]=text
    [fix -o]=skin
    [fix --contrast]="4.5 7"
    [generate --seed]=text
    [generate --lock]=text
    [generate --picture]=picture
    [generate --contrast]="normal high"
    [generate --variant]="tonal vibrant expressive fidelity monochrome neutral"
    [generate -o]=skin
    [generate --toolbar-picture]=bitmap
    [import -o]=skin
)

# Files whose extension is one of the given ones, in any letter case, and folders to go into.
_vorim_skin_files()
{
    local cur=$1 name extension
    shift
    local -A wanted=()
    for extension in "$@"; do wanted[$extension]=1; done
    compopt -o filenames 2>/dev/null
    while IFS= read -r name; do
        if [[ -d $name ]]; then
            COMPREPLY+=("$name")
        elif [[ $name == *.* ]]; then
            extension=${name##*.}
            [[ -n ${wanted[${extension,,}]:-} ]] && COMPREPLY+=("$name")
        fi
    done < <(compgen -f -- "$cur")
}

_vorim_skin()
{
    # The word as typed, without the quotes or backslashes that escape its blanks.
    local cur=${COMP_WORDS[COMP_CWORD]}
    cur=${cur#[\"\']}
    cur=${cur//\\/}
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "--help --version" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "${_vorim_skin_commands[*]}" -- "$cur")
        fi
        return
    fi

    local command=${COMP_WORDS[1]}
    [[ -n ${_vorim_skin_options[$command]:-} ]] || return
    # After --, every word is a file, even one that starts with a dash.
    local i ended=
    for ((i = 2; i < COMP_CWORD; ++i)); do
        [[ ${COMP_WORDS[i]} == -- ]] && ended=1
    done
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local value=
    [[ -n $ended ]] || value=${_vorim_skin_values["$command $prev"]:-}
    case $value in
        '') ;;
        text) return ;;
        file) compopt -o filenames 2>/dev/null; mapfile -t COMPREPLY < <(compgen -f -- "$cur"); return ;;
        folder) compopt -o filenames 2>/dev/null; mapfile -t COMPREPLY < <(compgen -d -- "$cur"); return ;;
        skin) _vorim_skin_files "$cur" vrk; return ;;
        picture) _vorim_skin_files "$cur" bmp ico wmf emf; return ;;
        bitmap) _vorim_skin_files "$cur" bmp; return ;;
        *) mapfile -t COMPREPLY < <(compgen -W "$value" -- "$cur"); return ;;
    esac

    local arguments=${_vorim_skin_arguments[$command]:-}
    if [[ -z $ended && ( $cur == -* || -z $arguments ) ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${_vorim_skin_options[$command]}" -- "$cur")
    elif [[ $arguments == scheme ]]; then
        _vorim_skin_files "$cur" colors css theme
    elif [[ $arguments == package ]]; then
        _vorim_skin_files "$cur" vrk zip
    else
        _vorim_skin_files "$cur" vrk
    fi
}

complete -F _vorim_skin vorim-skin
