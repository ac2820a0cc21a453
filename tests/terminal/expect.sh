# Shared by the terminal checks: `expect NAME OUTPUT contains|lacks TEXT`
# reports one check, counting failures in $failures. Escape characters are
# shown as \e.
esc=$'\e'
failures=0
expect() {
  local name=$1 output=$2 how=$3 text=$4
  if [[ $how == contains && $output != *"$text"* ]] || [[ $how == lacks && $output == *"$text"* ]]; then
    echo "FAIL $name: output $how '${text//$esc/\\e}' is false:"
    printf '%s\n' "${output//$esc/\\e}"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
