#!/usr/bin/env zsh
# Prints, one per line, what zsh's completion offers for a command line typed
# so far, by typing it and a TAB into an interactive zsh on a pseudo-terminal.
#
#   zsh_complete.zsh FUNCTION_DIRS 'vesk live '
#
# FUNCTION_DIRS (`:` between them) hold the completion functions (_vesk). The
# inner shell records every match that reaches compadd between two marker
# lines, with the prefix the completion function set aside (`--option=`).
emulate -L zsh
zmodload zsh/zpty || { print -u2 'zsh/zpty is missing'; exit 2 }

zpty completer zsh -f -i
zpty -w completer "PROMPT='' RPROMPT='' fpath=(${(@q)${(@s.:.)1}} \$fpath)"
zpty -w completer 'autoload -U compinit && compinit -u -D'
# Record matches as they are added; pass through the calls that only ask.
zpty -w completer 'compadd() { if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi; local -a __hits; builtin compadd -A __hits "$@"; local __h; for __h in $__hits; do print -r -- "MATCH:$IPREFIX$__h"; done; builtin compadd "$@"; }'
zpty -w completer 'begin-marker() { print -r -- "BEGIN-COMPLETION"; }; end-marker() { print -r -- "END-COMPLETION"; exit; }'
zpty -w completer 'compprefuncs=(begin-marker); comppostfuncs=(end-marker)'
zpty -w completer 'bindkey "^I" complete-word'
zpty -w -n completer "$2"$'\t'

local line started=0
while zpty -r completer line; do
  line=${line%$'\r'}
  line=${line%$'\n'}
  line=${line%$'\r'}
  case $line in
    *BEGIN-COMPLETION*) started=1 ;;
    *END-COMPLETION*) break ;;
    *MATCH:*) (( started )) && print -r -- "${line#*MATCH:}" ;;
  esac
done
zpty -d completer
