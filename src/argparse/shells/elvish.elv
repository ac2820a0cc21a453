# Elvish completion for @NAME: @NAME itself answers, asked through @VAR.
# Written by the engine that parses @NAME's command line. Do not edit.
# Loaded by `use completions/@NAME` in rc.elv.

use str

# Elvish passes the words as the program gets them (quotes removed, `~`
# expanded), the last being the one completed.
fn @F {|program @words|
  var reply = []
  try {
    tmp E:@VAR = elvish
    set reply = [((external $program) $@words 2>/dev/null | from-lines)]
  } catch {
    return
  }
  if (== (count $reply) 0) {
    return
  }
  if (eq $reply[0] names) {
    for line $reply[1..] {
      var fields = [(str:split &max=2 "\t" $line)]
      if (== (count $fields) 2) {
        edit:complex-candidate $fields[0] &display=$fields[0]'  '$fields[1]
      } else {
        edit:complex-candidate $fields[0]
      }
    }
  } elif (str:has-prefix $reply[0] "files\t") {
    # File names by Elvish, after the prefix (`@`, `-d`, `--option=`) made
    # here, as Elvish does not know it.
    var prefix = (str:trim-prefix $reply[0] "files\t")
    var current = $words[-1]
    if (str:has-prefix $current $prefix) {
      edit:complete-filename (str:trim-prefix $current $prefix) | each {|file|
        edit:complex-candidate $prefix$file[stem] &code-suffix=$file[code-suffix] &display=$prefix$file[stem]
      }
    }
  }
}

set edit:completion:arg-completer[@ROOT] = $@F~
