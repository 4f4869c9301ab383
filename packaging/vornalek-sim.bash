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

_vornalek_sim() {
    local cur prev command word
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}

    command=
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case $word in
            sizes | call | run | plot) command=$word; break ;;
        esac
    done

    case $prev in
        --module | --input | --times | --plot | --output | -o)
            _vornalek_sim_files "$cur"
            return
            ;;
        --start | --stop | --nlhs | --tune | --ts | --format)
            COMPREPLY=()
            return
            ;;
    esac

    case $command in
        '') _vornalek_sim_words 'sizes call run plot --help --version' "$cur" ;;
        sizes) _vornalek_sim_words '--module --help' "$cur" ;;
        call) _vornalek_sim_words '--nlhs --module --help' "$cur" ;;
        run) _vornalek_sim_words '--start --stop --input --times --tune --plot --module --help' "$cur" ;;
        plot)
            if [[ $cur == -* ]]; then
                _vornalek_sim_words '--start --ts --format --output --help' "$cur"
            else
                _vornalek_sim_files "$cur"
            fi
            ;;
    esac
}
complete -F _vornalek_sim vornalek-sim
