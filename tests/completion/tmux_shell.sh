# Drives an interactive shell in a tmux terminal, as a person at it would:
# keys are typed, and what the terminal shows is read back. Sourced by the
# completion checks; needs $shell (bash, zsh, fish or elvish), $share (share/
# folders, `:` between them, with the completion files where each shell
# looks for them), $bin (the folders of the programs, `:` between them),
# $programs (the programs completed, space between them) and $work (the
# folder the shell starts in).
#
# A key is sent only once the screen shows what must be there before it (the
# line typed, the prompt, the word completed): a slow shell or program makes
# a check take longer, never typed onto a line still being completed. Each
# wait gives up after $wait_seconds, and the check fails there: a wait that
# runs out means the screen is not what the shell has, and whatever follows
# would be typed onto a line nobody knows.
#
# Only keys the shell reads in turn are sent, never C-c: the terminal acts
# on that key itself, throwing away what the shell has written that the
# screen has not yet shown and what was typed that the shell has not yet
# read, while the shell goes on. Under load Elvish then loses the end of a
# menu it drew, and as it redraws only what it takes to have changed, the
# screen stays wrong (the cursor on another row) for the cases after; or it
# loses the rest of a key's escape sequence and takes the next letter typed
# as its end.

session=shell
marker_count=0

# A server of its own, whose socket goes with the work folder.
tmux_() { tmux -S "$work/tmux-socket" "$@"; }

# Types `text` as it stands (no key names).
type_text() { tmux_ send-keys -t "$session" -l -- "$1"; }
# Presses the named keys (Tab, Enter, C-a, Escape ...).
press() { tmux_ send-keys -t "$session" "$@"; }

screen() { tmux_ capture-pane -t "$session" -p -J -S -5000 | sed 's/ *$//'; }

# The line the cursor is on and those under it, trailing spaces dropped,
# from one look at the screen (the cursor is not read from another).
from_cursor() {
  tmux_ display-message -p -t "$session" '#{cursor_y}' \; capture-pane -t "$session" -p |
    awk 'NR == 1 { row = $0 + 2; next } NR >= row' | sed 's/ *$//'
}
cursor_line() { from_cursor | head -1; }

# `dirs` (`:` between them) made absolute.
absolute_dirs() {
  local dir out=()
  IFS=: read -ra dirs <<<"$1"
  for dir in "${dirs[@]}"; do out+=("$(cd "$dir" && pwd)"); done
  (IFS=:; echo "${out[*]}")
}

wait_seconds=${wait_seconds:-120}

# Waits until `test ARGUMENT` succeeds (it is run again and again), saying
# what it waited for when it gives up.
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + wait_seconds))
  until "$@"; do
    if ((SECONDS > deadline)); then
      echo "FAIL $shell: timed out after ${wait_seconds}s waiting for $what; the terminal shows:" >&2
      screen | grep -v '^$' | tail -20 >&2
      exit 1
    fi
    sleep 0.05
  done
}

shows_line() { screen | grep -qxF -- "$1"; }
shows_text() { [[ $(screen) == *"$1"* ]]; }
# (Trailing spaces are not kept on the screen.)
cursor_line_holds() { [[ $(cursor_line) == *"${1%"${1##*[! ]}"}"* ]]; }
# (Blank lines under the cursor's are dropped.)
from_cursor_is() { [[ $(from_cursor) == "$1" ]]; }
shows_anything() { [[ -n $(screen | tr -d ' \n') ]]; }

# Waits until the terminal shows a line that is exactly `line`.
wait_for_line() { wait_until "the line '$1'" shows_line "$1"; }
# Waits until the terminal shows `text` anywhere.
wait_for_text() { wait_until "'$1'" shows_text "$1"; }
# Waits until the line being edited holds `text`: the shell has read the
# keys up to there, and any Tab before them has been answered.
wait_for_typed() { wait_until "'$1' on the line being edited" cursor_line_holds "$1"; }
# Waits for a prompt with nothing typed after it and nothing under it (no
# list or menu left open): where each case starts.
wait_for_empty_prompt() { wait_until "an empty prompt" from_cursor_is "PROMPT>"; }

# Types `text` and waits until the line being edited shows it.
type_seen() {
  type_text "$1"
  wait_for_typed "$1"
}

# Runs `command` at the prompt and waits until the shell is done with it.
run_at_prompt() {
  marker_count=$((marker_count + 1))
  if [[ -n $1 ]]; then type_seen "$1"; fi
  press Enter
  wait_for_empty_prompt
  # The marker's line, printed after the command's output, shows where that
  # ends.
  type_seen "echo DONE-$marker_count"
  press Enter
  wait_for_line "DONE-$marker_count"
  wait_for_empty_prompt
}

start_shell() {
  local -a environment=(env -i "HOME=$work" "TERM=xterm" "PATH=$bin:/usr/local/bin:/usr/bin:/bin" "LANG=C.UTF-8" "BK_PROFILES=$work/sub/profiles")
  local folder program setup=''
  case $shell in
    bash)
      printf '%s\n' 'set completion-display-width 0' 'set completion-query-items 10000' \
        'set page-completions off' 'set bell-style none' >"$work/.inputrc"
      tmux_ new-session -d -s "$session" -x 1000 -y 50 "${environment[*]} INPUTRC=$work/.inputrc bash --norc --noprofile -i"
      for program in $programs; do setup+="XDG_DATA_DIRS='$share' __load_completion $program; "; done
      wait_until "the shell to start" shows_anything
      run_at_prompt "PS1='PROMPT> '; source /usr/share/bash-completion/bash_completion; $setup cd '$work'"
      ;;
    zsh)
      tmux_ new-session -d -s "$session" -x 1000 -y 50 "${environment[*]} zsh -f -i"
      IFS=: read -ra folders <<<"$share"
      for folder in "${folders[@]}"; do setup+="'$folder/zsh/vendor-completions' "; done
      wait_until "the shell to start" shows_anything
      run_at_prompt "PROMPT='PROMPT> '; RPROMPT=''; fpath=($setup \$fpath); autoload -U compinit; compinit -u -D; cd '$work'"
      ;;
    fish)
      tmux_ new-session -d -s "$session" -x 1000 -y 50 "${environment[*]} fish --no-config -i"
      IFS=: read -ra folders <<<"$share"
      for folder in "${folders[@]}"; do setup+="'$folder/fish/vendor_completions.d' "; done
      wait_until "the shell to start" shows_anything
      run_at_prompt "function fish_prompt; echo -n 'PROMPT> '; end; set -g fish_greeting ''; set -g fish_autosuggestion_enabled 0; set -p fish_complete_path $setup; cd '$work'"
      ;;
    elvish)
      # Elvish finds the modules in XDG_DATA_DIRS's elvish/lib, as installed.
      tmux_ new-session -d -s "$session" -x 1000 -y 50 "${environment[*]} XDG_DATA_DIRS=$share elvish -norc"
      for program in $programs; do setup+="use completions/$program; "; done
      wait_until "the shell to start" shows_anything
      run_at_prompt "set edit:prompt = { put 'PROMPT> ' }; set edit:rprompt = { }; $setup cd '$work'; $elvish_watch"
      ;;
  esac
}

# Elvish: Tab lists the candidates in a menu, unless they share more than
# the word typed, which it then inserts. Elvish's own matcher is watched:
# it writes the candidates it keeps to $work/offered and then says it is
# done in $work/answered. F5 accepts the menu's candidate and F6 leaves
# the menu as it was; where no menu opened, neither does anything.
elvish_watch="set edit:completion:matcher[''] = {|seed| var texts = [(all)]; var keep = [(all \$texts | edit:match-prefix \$seed)]; range (count \$texts) | each {|i| if \$keep[\$i] { put \$texts[\$i] } } | to-lines > '$work/offered'; echo > '$work/answered'; all \$keep }; set edit:completion:binding[F5] = \$edit:completion:accept~; set edit:completion:binding[F6] = \$edit:close-mode~; set edit:insert:binding[F5] = { }; set edit:insert:binding[F6] = { }"

# Presses Tab and waits until Elvish has answered it.
elvish_tab() {
  rm -f "$work/answered"
  press Tab
  wait_until "Elvish to answer Tab" test -e "$work/answered"
}

# Keys that move to the start and the end of the line.
line_start=C-a
line_end=C-e
[[ $shell == elvish ]] && line_start=Home line_end=End

# The files the cases complete, in $work.
make_files_to_complete() {
  touch "$work/my notes.txt" "$work/cases.txt"
  # Names that bash reads as more than a name unless quoted.
  touch "$work/k\`id\`.args" "$work/d\$x.args" "$work/q'k.args"
  mkdir -p "$work/sub"
  # The profiles bk's --profile completes.
  mkdir -p "$work/sub/profiles"
  touch "$work/sub/profiles/home" "$work/sub/profiles/work" "$work/sub/profiles/weekend"
  export BK_PROFILES=$work/sub/profiles
}

stop_shell() { tmux_ kill-server 2>/dev/null; }

# The command that prints each word it gets as `[word]` on a line.
show_words="printf '[%s]\\n' "
[[ $shell == elvish ]] && show_words="e:$show_words"  # not Elvish's own printf

# Types `typed`, presses Tab, then has the shell print the words of the
# resulting line after its quotes are removed; sets `tab_words` to them, one
# `[word]` per line. (Not run in a subshell: it counts its markers.)
words_after_tab() {
  type_seen "$1"
  if [[ $shell == elvish ]]; then
    # A menu of one candidate is accepted, a menu of several left as typed:
    # what the other shells' Tab inserts.
    elvish_tab
    if [[ $(grep -c '' "$work/offered") == 1 ]]; then press F5; else press F6; fi
  else
    press Tab
  fi
  press $line_end
  # Leave a menu or list the Tab opened, then show the words. The shell
  # reads these keys only once it has answered the Tab.
  type_text " "
  press $line_start
  type_seen "$show_words"
  run_at_prompt ""
  tab_words=$(screen | awk -v done="DONE-$marker_count" '
    /^PROMPT> (e:)?printf / { words = "" }
    /^\[.*\]$/ { words = words $0 "\n" }
    $0 == done { printf "%s", words; exit }')
}

# Types `typed` and asks readline for its possible completions (M-?), which
# bash lists one per line; sets `listed` to them. The line is then dropped.
listed_by_readline() {
  run_at_prompt ""  # a fresh prompt, after a known line
  local after="DONE-$marker_count"
  type_seen "$1"
  press Escape '?'
  press C-u
  run_at_prompt ""
  listed=$(screen | awk -v after="$after" -v done="DONE-$marker_count" '
    $0 == after { state = 1; next }
    state == 1 { state = 2; next }  # the prompt and the line typed
    state == 2 && /^PROMPT>( |$)/ { state = 3 }
    state == 2 { print }
    $0 == done { exit }')
}

# Types `typed`, presses Tab and waits until the terminal shows `text`;
# sets `shown` to the screen then. The line is then dropped.
shown_after_tab() {
  run_at_prompt clear
  type_seen "$1"
  press Tab
  wait_for_text "$2"
  shown=$(screen)
  drop_line
}

# Drops the line being edited (and a list or menu shown under it) with
# editing keys, read after the keys before them.
drop_line() {
  [[ $shell == elvish ]] && press F6
  press $line_end C-u
  wait_for_empty_prompt
}
