# fish completion for @NAME: @NAME itself answers, asked through @VAR.
# Written by the engine that parses @NAME's command line. Do not edit.

function @F
    set -l tokens (commandline -opc)
    set -l current (commandline -ct | string unescape)
    set -l reply (@VAR=fish $tokens "$current" 2>/dev/null)
    if test "$argv[1]" = files
        # Asked as a condition: whether the word is a file name, which fish
        # completes itself (after `--option=` too, with `~` and variables).
        string match -q -r '^files\t(.*=)?$' -- "$reply[1]"
        return
    end
    if test "$reply[1]" = names
        printf '%s\n' $reply[2..-1]
    else if string match -q -r '^files\t.' -- "$reply[1]"
        # A file name after a prefix fish does not know (`@`, `-d`): the
        # names are made here, after it.
        set -l prefix (string replace files\t '' -- "$reply[1]")
        set -l rest (string sub -s (math (string length -- "$prefix") + 1) -- "$current")
        for name in "$rest"*
            # A candidate is a line: a name holding a line feed cannot be one.
            string match -q -r '\n' -- "$name"; and continue
            test -d "$name"; and set name "$name/"
            printf '%s\n' "$prefix$name"
        end
    end
end

complete -c @ROOT -f -a '(@F)'
complete -c @ROOT -n '@F files' -F
