# SPDX-License-Identifier: MIT
# bash completion of vornalek-sim: its commands, the options of each, and
# file names after the options that take a file.

# _vornalek_sim_files: COMPREPLY, the files and folders whose names begin
# with the word being completed, one name per entry whatever blanks it
# holds. The word is taken as typed, so its quotes and backslashes are
# removed first; readline quotes the names it inserts and gives folders a
# trailing slash (compopt -o filenames).
_vornalek_sim_files() {
    local typed=$1 word='' i
    case $typed in
        \'*) word=${typed:1} ;;
        \"*)
            typed=${typed:1}
            for ((i = 0; i < ${#typed}; i++)); do
                if [[ ${typed:i:1} == \\ && ${typed:i+1:1} == [\"\\\$\`] ]]; then
                    i=$((i + 1))
                fi
                word+=${typed:i:1}
            done
            ;;
        *)
            for ((i = 0; i < ${#typed}; i++)); do
                [[ ${typed:i:1} == \\ ]] && i=$((i + 1))
                word+=${typed:i:1}
            done
            ;;
    esac
    compopt -o filenames 2> /dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$word")
}

# _vornalek_sim_words WORDS TYPED: COMPREPLY, the words of WORDS that begin
# with TYPED.
_vornalek_sim_words() {
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$2")
}

# _vornalek_sim_options OPTIONS GIVEN TYPED: COMPREPLY, the options of
# OPTIONS that begin with TYPED and are not among GIVEN (--tune repeats;
# --times and --start or --stop exclude each other).
_vornalek_sim_options() {
    local option offered=
    for option in $1; do
        case $option in
            --tune) ;;
            --start | --stop) [[ $2 == *" $option "* || $2 == *" --times "* ]] && continue ;;
            --times) [[ $2 == *" --start "* || $2 == *" --stop "* || $2 == *" $option "* ]] && continue ;;
            --output) [[ $2 == *" --output "* || $2 == *" -o "* ]] && continue ;;
            *) [[ $2 == *" $option "* ]] && continue ;;
        esac
        offered+=" $option"
    done
    _vornalek_sim_words "$offered" "$3"
}

# Completes only what the program accepts: a command or --help and
# --version first and nothing after those two; then the command's options,
# each once, until the first literal or "--" (after which only plot's file
# names follow); after an option that takes a value, that value (a file name
# where it is one).
_vornalek_sim() {
    local cur word i command='' given=' ' value='' literals='' done=''
    cur=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()

    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -n $value ]]; then
            value=''
            continue
        fi
        if [[ -z $command ]]; then
            case $word in
                sizes | call | run | plot) command=$word ;;
                *) done=1 ;;
            esac
            continue
        fi
        [[ -n $literals ]] && continue
        case $word in
            --) literals=1 ;;
            --help | -h) done=1 ;;
            --module | --input | --times | --plot | --output | -o | --start | --stop | --nlhs | --tune | --ts | --format | --type)
                given+="$word "
                value=$word
                ;;
            --[a-zA-Z]*=*) given+="${word%%=*} " ;;
            --[a-zA-Z]*) given+="$word " ;;
            *) [[ $command == plot ]] || literals=1 ;;
        esac
    done

    [[ -n $done ]] && return
    case $value in
        --module | --input | --times | --plot | --output | -o)
            _vornalek_sim_files "$cur"
            return
            ;;
        --type)
            _vornalek_sim_words 'double single int8 uint8 int16 uint16 int32 uint32 boolean' "$cur"
            return
            ;;
        ?*) return ;;
    esac

    case $command in
        '') _vornalek_sim_words 'sizes call run plot --help --version' "$cur" ;;
        sizes) [[ -z $literals ]] && _vornalek_sim_options '--module --help' "$given" "$cur" ;;
        call) [[ -z $literals ]] && _vornalek_sim_options '--nlhs --module --help' "$given" "$cur" ;;
        run)
            [[ -z $literals ]] &&
                _vornalek_sim_options '--start --stop --input --times --tune --plot --quiet --module --help' \
                    "$given" "$cur"
            ;;
        plot)
            if [[ -z $literals && $cur == -* ]]; then
                _vornalek_sim_options '--start --ts --format --type --output --help' "$given" "$cur"
            else
                _vornalek_sim_files "$cur"
            fi
            ;;
    esac
}
complete -F _vornalek_sim vornalek-sim
