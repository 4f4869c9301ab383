# bash completion of vornalek-sim: its commands, the options of each, and
# file names after the options that take a file.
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
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        --start | --stop | --nlhs | --tune | --ts)
            COMPREPLY=()
            return
            ;;
    esac

    case $command in
        '') COMPREPLY=($(compgen -W 'sizes call run plot --help --version' -- "$cur")) ;;
        sizes) COMPREPLY=($(compgen -W '--module --help' -- "$cur")) ;;
        call) COMPREPLY=($(compgen -W '--nlhs --module --help' -- "$cur")) ;;
        run) COMPREPLY=($(compgen -W '--start --stop --input --times --tune --plot --module --help' -- "$cur")) ;;
        plot)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W '--start --ts --output --help' -- "$cur"))
            else
                COMPREPLY=($(compgen -f -- "$cur"))
            fi
            ;;
    esac
}
complete -F _vornalek_sim vornalek-sim
