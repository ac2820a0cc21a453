# Drives an interactive shell in a tmux terminal, as a person at it would:
# keys are typed, and what the terminal shows is read back. Sourced by the
# completion checks; needs $shell (bash, zsh or fish), $share (a share/
# folder with the completion files where each shell looks for them), $bin
# (the folder of the vesk front end) and $work (the folder the shell starts
# in).

session=shell
marker_count=0

# A server of its own, whose socket goes with the work folder.
tmux_() { tmux -S "$work/tmux-socket" "$@"; }

# Types `text` as it stands (no key names).
type_text() { tmux_ send-keys -t "$session" -l -- "$1"; }
# Presses the named keys (Tab, Enter, C-a, Escape ...).
press() { tmux_ send-keys -t "$session" "$@"; }

screen() { tmux_ capture-pane -t "$session" -p -J -S -5000; }

# Waits until the terminal shows a line that is exactly `line`.
wait_for_line() {
  local line=$1 tries
  for ((tries = 0; tries < 200; tries++)); do
    if screen | grep -qxF -- "$line"; then return 0; fi
    sleep 0.05
  done
  echo "timed out waiting for '$line' in $shell; the terminal shows:" >&2
  screen | grep -v '^$' | tail -20 >&2
  return 1
}

# Runs `command` at the prompt and waits until the shell is done with it.
run_at_prompt() {
  marker_count=$((marker_count + 1))
  type_text "$1"
  press Enter
  type_text "echo DONE-$marker_count"
  press Enter
  wait_for_line "DONE-$marker_count"
}

start_shell() {
  local -a environment=(env -i "HOME=$work" "TERM=xterm" "PATH=$bin:/usr/local/bin:/usr/bin:/bin" "LANG=C.UTF-8")
  case $shell in
    bash)
      printf '%s\n' 'set completion-display-width 0' 'set completion-query-items 10000' \
        'set page-completions off' 'set bell-style none' >"$work/.inputrc"
      tmux_ new-session -d -s "$session" -x 200 -y 50 "${environment[*]} INPUTRC=$work/.inputrc bash --norc --noprofile -i"
      run_at_prompt "PS1='PROMPT> '; source /usr/share/bash-completion/bash_completion; XDG_DATA_DIRS='$share' __load_completion vesk; cd '$work'"
      ;;
    zsh)
      tmux_ new-session -d -s "$session" -x 200 -y 50 "${environment[*]} zsh -f -i"
      run_at_prompt "PROMPT='PROMPT> '; RPROMPT=''; fpath=('$share/zsh/vendor-completions' \$fpath); autoload -U compinit; compinit -u -D; cd '$work'"
      ;;
    fish)
      tmux_ new-session -d -s "$session" -x 200 -y 50 "${environment[*]} fish --no-config -i"
      run_at_prompt "function fish_prompt; echo -n 'PROMPT> '; end; set -g fish_greeting ''; set -g fish_autosuggestion_enabled 0; set -p fish_complete_path '$share/fish/vendor_completions.d'; cd '$work'"
      ;;
  esac
}

stop_shell() { tmux_ kill-server 2>/dev/null; }

# Types `typed`, presses Tab, then has the shell print the words of the
# resulting line after its quotes are removed; sets `tab_words` to them, one
# `[word]` per line. (Not run in a subshell: it counts its markers.)
words_after_tab() {
  type_text "$1"
  press Tab
  press C-e
  # Leave a menu or list the Tab opened, then show the words.
  type_text " "
  press C-a
  type_text "printf '[%s]\n' "
  run_at_prompt ""
  tab_words=$(screen | awk -v done="DONE-$marker_count" '
    /^PROMPT> printf / { words = "" }
    /^\[.*\]$/ { words = words $0 "\n" }
    $0 == done { printf "%s", words; exit }')
}

# Types `typed` and asks readline for its possible completions (M-?), which
# bash lists one per line; sets `listed` to them. The line is then dropped.
listed_by_readline() {
  run_at_prompt ""  # a fresh prompt, after a known line
  local after="DONE-$marker_count"
  type_text "$1"
  press Escape '?'
  press C-u
  run_at_prompt ""
  listed=$(screen | awk -v after="$after" -v done="DONE-$marker_count" '
    $0 == after { state = 1; next }
    state == 1 { state = 2; next }  # the prompt and the line typed
    state == 2 && /^PROMPT> / { state = 3 }
    state == 2 { print }
    $0 == done { exit }')
}
