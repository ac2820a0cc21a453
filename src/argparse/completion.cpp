// The scripts share one plan: walk the words before the cursor through the
// tree (which command the line has reached, which options it has given,
// whether a value or `--` or a trailing list is under way), then offer what
// that state allows. What each command declares is written out as data,
// one case per command path; the walk is written once per shell language
// (bash and zsh share theirs).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <vesk/argparse/completion.hpp>

namespace vesk::argparse {
namespace {

// What completion needs of one command.
struct Level {
  std::string path;                                          // `vesk live start`
  std::vector<std::string> shown;                            // subcommands offered, `help` last
  std::vector<std::pair<std::string, std::string>> names;    // a word typed -> the subcommand it names
  std::vector<std::string> offered;                          // options offered
  std::vector<std::string> values;                           // option forms that take a value
  std::vector<std::string> paths;                            // option forms whose value is a path
  std::vector<std::string> repeats;                          // options that may be given again
  std::vector<std::pair<std::string, std::string>> same;     // short form -> the option's key
  std::vector<std::pair<std::string, std::string>> clashes;  // key -> key of an option it conflicts with
  std::vector<std::string> path_positionals;                 // 1-based, of positionals that are paths
  std::size_t trailing = 0;                                  // 1-based position of a trailing list, 0 for none
};

std::string long_form(std::string_view name) { return "--" + std::string(name); }
std::string short_form(char letter) { return std::string{'-', letter}; }

// An option is known by its long form, or its short one when it has none.
std::string key_of(Arg arg) {
  return arg.long_name().empty() ? short_form(arg.short_name()) : long_form(arg.long_name());
}

void collect(Command cmd, const std::string& path, std::vector<Level>& levels) {
  Level level;
  level.path = path;
  if (cmd.has_subcommands()) {
    for (Command sub : cmd.subcommands()) {
      if (sub.is_help_command()) continue;
      if (!sub.hidden()) level.shown.emplace_back(sub.name());
      level.names.emplace_back(sub.name(), sub.name());
      for (std::string_view alias : sub.aliases()) level.names.emplace_back(alias, sub.name());
    }
    level.shown.emplace_back("help");
  }
  std::size_t positional = 0;
  for (Arg arg : cmd.args()) {
    if (arg.is_builtin()) continue;
    if (arg.is_positional()) {
      ++positional;
      if (arg.kind() == ValueKind::Path) level.path_positionals.push_back(std::to_string(positional));
      if (arg.trailing()) level.trailing = positional;
      continue;
    }
    const std::string key = key_of(arg);
    std::vector<std::string> forms;
    if (!arg.long_name().empty()) forms.push_back(long_form(arg.long_name()));
    if (arg.has_short_name()) {
      forms.push_back(short_form(arg.short_name()));
      if (!arg.long_name().empty()) level.same.emplace_back(forms.back(), key);
    }
    level.offered.push_back(key);
    for (const std::string& form : forms) {
      if (!arg.is_flag()) level.values.push_back(form);
      if (arg.kind() == ValueKind::Path) level.paths.push_back(form);
    }
    if (arg.action() == Action::Append) level.repeats.push_back(key);
    for (std::string_view other_id : arg.conflicts_with()) {
      const std::optional<Arg> other = find_arg(cmd, other_id);
      if (!other || other->is_positional()) continue;
      level.clashes.emplace_back(key, key_of(*other));
      level.clashes.emplace_back(key_of(*other), key);
    }
  }
  level.offered.insert(level.offered.end(), {"-h", "--help"});
  level.same.emplace_back("-h", "--help");
  if (!cmd.version().empty()) {
    level.offered.insert(level.offered.end(), {"-V", "--version"});
    level.same.emplace_back("-V", "--version");
  }
  levels.push_back(std::move(level));
  for (Command sub : cmd.subcommands())
    if (!sub.is_help_command()) collect(sub, path + " " + std::string(sub.name()), levels);
}

// `'text'` for the shells: a single quote inside is closed, escaped and reopened.
std::string quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

std::vector<std::string> paired(const std::vector<std::pair<std::string, std::string>>& entries, char separator) {
  std::vector<std::string> out;
  out.reserve(entries.size());
  for (const auto& [first, second] : entries) {
    std::string pair = first;
    pair += separator;
    pair += second;
    out.push_back(std::move(pair));
  }
  return out;
}

// The data of a level as the scripts hold it: a list of words per variable.
// A variable left out is empty (the trailing position is then 0).
struct Field {
  std::string_view name;
  std::vector<std::string> words;
};

std::vector<Field> fields_of(const Level& level) {
  std::vector<Field> fields{
      {"shown", level.shown},
      {"offered", level.offered},
      {"values", level.values},
      {"paths", level.paths},
      {"repeats", level.repeats},
      {"same", paired(level.same, '=')},
      {"clashes", paired(level.clashes, ':')},
      {"path_positionals", level.path_positionals},
  };
  if (level.trailing != 0) fields.push_back({"trailing", {std::to_string(level.trailing)}});
  return fields;
}

constexpr std::string_view list_fields[] = {"shown",   "offered", "values",  "paths",
                                            "repeats", "same",    "clashes", "path_positionals"};

// `vesk` gives `__vesk`, the prefix of every function and variable.
std::string prefix_of(std::string_view program) {
  std::string out = "__";
  for (char c : program) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out += plain ? c : '_';
  }
  return out;
}

// `text` with every mark replaced by its text: `@P` by the prefix of the
// script's functions and variables, `@F` by its entry function, `@ROOT` by
// the program's name.
std::string filled(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string>> marks) {
  std::string out(text);
  for (const auto& [mark, replacement] : marks) {
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + replacement.size()))
      out.replace(at, mark.size(), replacement);
  }
  return out;
}

// ------------------------------------------------------------ bash and zsh

void append_posix_data(std::string& out, const std::vector<Level>& levels, const std::string& prefix) {
  out += prefix + "_data() {\n ";
  for (std::string_view name : list_fields) out += " " + prefix + "_" + std::string(name) + "=''";
  out += " " + prefix + "_trailing=0\n";
  out += "  case $1 in\n";
  for (const Level& level : levels) {
    out += "    " + quoted(level.path) + ")\n";
    for (const Field& field : fields_of(level))
      if (!field.words.empty())
        out += "      " + prefix + "_" + std::string(field.name) + "=" + quoted(joined(field.words)) + "\n";
    out += "      ;;\n";
  }
  out += "  esac\n}\n\n";

  out += "# Sets " + prefix + "_sub to the subcommand of path $1 that word $2 names.\n";
  out += prefix + "_resolve() {\n  case $1/$2 in\n";
  for (const Level& level : levels) {
    for (const auto& [word, name] : level.names) {
      out += "    ";
      out += quoted(level.path + '/' + word);
      out += ") " + prefix + "_sub=";
      out += quoted(name);
      out += " ;;\n";
    }
  }
  out += "    *) return 1 ;;\n  esac\n}\n\n";
}

// The walk and the offer, in the language bash and zsh (with SH_WORD_SPLIT)
// share. Variables are global to the script's prefix.
constexpr std::string_view posix_logic = R"sh(# Whether the space-separated list $1 holds the word $2.
@P_has() {
  case " $1 " in *" $2 "*) return 0 ;; esac
  return 1
}

# Sets @P_key to the key of the option form $1.
@P_key() {
  @P_key=$1
  for @P_pair in $@P_same; do
    if [ "${@P_pair%%=*}" = "$1" ]; then @P_key=${@P_pair#*=}; fi
  done
}

@P_in_trailing() {
  [ "$@P_trailing" -gt 0 ] && [ "$@P_positionals" -ge "$@P_trailing" ]
}

# Walks the words before the cursor. Arguments: the index of the word under
# the cursor, then the words from the program's name on.
@P_walk() {
  @P_cword=$1
  shift 2
  @P_path=@ROOT @P_given=' ' @P_expect='' @P_dashdash=0 @P_helping=0 @P_positionals=0 @P_i=1
  @P_data "$@P_path"
  while [ "$@P_i" -lt "$@P_cword" ]; do
    @P_word=$1
    shift
    @P_i=$((@P_i + 1))
    if [ -n "$@P_expect" ]; then
      # bash splits `--option=value` at the equals sign.
      [ "$@P_word" = '=' ] || @P_expect=''
      continue
    fi
    if [ "$@P_helping" = 1 ]; then
      if @P_resolve "$@P_path" "$@P_word"; then
        @P_path="$@P_path $@P_sub"
        @P_data "$@P_path"
      fi
      continue
    fi
    if [ "$@P_dashdash" = 0 ] && ! @P_in_trailing; then
      case $@P_word in
        --)
          @P_dashdash=1
          continue
          ;;
        --*=*)
          @P_key "${@P_word%%=*}"
          @P_given="$@P_given$@P_key "
          continue
          ;;
        --* | -?)
          @P_key "$@P_word"
          @P_given="$@P_given$@P_key "
          if @P_has "$@P_values" "$@P_word"; then @P_expect=$@P_word; fi
          continue
          ;;
        -?*)
          # A short option with its value attached.
          @P_key "${@P_word%"${@P_word#??}"}"
          @P_given="$@P_given$@P_key "
          continue
          ;;
      esac
      if [ "$@P_positionals" = 0 ] && [ -n "$@P_shown" ]; then
        if [ "$@P_word" = help ]; then
          @P_helping=1
          continue
        fi
        if @P_resolve "$@P_path" "$@P_word"; then
          @P_path="$@P_path $@P_sub"
          @P_given=' '
          @P_data "$@P_path"
          continue
        fi
      fi
    fi
    @P_positionals=$((@P_positionals + 1))
  done
  @P_current=${1-}
}

# Sets @P_words to what may follow, or @P_files to 1 when that is a file name.
@P_offer() {
  @P_words='' @P_files=0
  if [ -n "$@P_expect" ]; then
    if @P_has "$@P_paths" "$@P_expect"; then @P_files=1; fi
    return 0
  fi
  if [ "$@P_helping" = 1 ]; then
    @P_words=$@P_shown
    return 0
  fi
  if [ "$@P_dashdash" = 0 ] && ! @P_in_trailing; then
    case $@P_current in
      -*)
        for @P_option in $@P_offered; do
          @P_key "$@P_option"
          if @P_has "$@P_given" "$@P_key" && ! @P_has "$@P_repeats" "$@P_key"; then continue; fi
          @P_clash=0
          for @P_pair in $@P_clashes; do
            if [ "${@P_pair%%:*}" = "$@P_key" ] && @P_has "$@P_given" "${@P_pair#*:}"; then @P_clash=1; fi
          done
          if [ "$@P_clash" = 0 ]; then @P_words="$@P_words $@P_option"; fi
        done
        return 0
        ;;
    esac
    if [ "$@P_positionals" = 0 ] && [ -n "$@P_shown" ]; then
      @P_words=$@P_shown
      return 0
    fi
  fi
  if @P_has "$@P_path_positionals" "$((@P_positionals + 1))"; then @P_files=1; fi
  return 0
}
)sh";

constexpr std::string_view bash_entry = R"sh(@F() {
  @P_walk "$COMP_CWORD" "${COMP_WORDS[@]}"
  @P_offer
  if [ "$@P_files" = 1 ]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$@P_current")
  else
    mapfile -t COMPREPLY < <(compgen -W "$@P_words" -- "$@P_current")
  fi
}
complete -F @F @ROOT
)sh";

constexpr std::string_view zsh_entry = R"sh(# The walk and the offer split lists at spaces, as bash does.
@P_state() {
  setopt localoptions shwordsplit
  @P_walk "$((CURRENT - 1))" "${words[@]}"
  @P_offer
}

@F() {
  @P_state
  if [ "$@P_files" = 1 ]; then
    _files
  else
    compadd -- ${=@P_words}
  fi
}

if [ "$funcstack[1]" = @F ]; then
  @F "$@"
else
  compdef @F @ROOT
fi
)sh";

std::string posix_script(Shell shell, const std::vector<Level>& levels, std::string_view program) {
  const std::string prefix = prefix_of(program);
  const std::string function = prefix.substr(1);  // `_vesk`
  std::string out;
  if (shell == Shell::Zsh) out += "#compdef " + std::string(program) + "\n";
  out += "# " + std::string(shell == Shell::Zsh ? "zsh" : "bash") + " completion for " + std::string(program) +
         ", written from its command tree. Do not edit.\n\n";
  append_posix_data(out, levels, prefix);
  const std::string root = quoted(program);
  out += filled(posix_logic, {{"@P", prefix}, {"@ROOT", root}});
  out += '\n';
  out += filled(shell == Shell::Zsh ? zsh_entry : bash_entry, {{"@F", function}, {"@P", prefix}, {"@ROOT", root}});
  return out;
}

// -------------------------------------------------------------------- fish

constexpr std::string_view fish_logic = R"fish(# Prints the key of the option form $argv[1].
function @P_key
    for pair in $@P_same
        set -l parts (string split -m 1 = -- $pair)
        if test "$parts[1]" = "$argv[1]"
            echo $parts[2]
            return
        end
    end
    echo $argv[1]
end

function @P_complete
    set -l words (commandline -opc)
    set -l current (commandline -ct)
    set -l path @ROOT
    set -l given
    set -l expect ''
    set -l dashdash 0
    set -l helping 0
    set -l positionals 0
    @P_data $path
    for i in (seq 2 (count $words))
        set -l word $words[$i]
        set -l trailing 0
        if test $@P_trailing -gt 0 -a $positionals -ge $@P_trailing
            set trailing 1
        end
        if test -n "$expect"
            set expect ''
            continue
        end
        if test $helping = 1
            if set -l sub (@P_resolve "$path" $word)
                set path "$path $sub"
                @P_data $path
            end
            continue
        end
        if test $dashdash = 0 -a $trailing = 0
            if test "$word" = --
                set dashdash 1
                continue
            else if string match -qr -- '^--.*=' $word
                set -a given (@P_key (string split -m 1 = -- $word)[1])
                continue
            else if string match -qr -- '^(--.+|-.)$' $word
                set -a given (@P_key $word)
                if contains -- $word $@P_values
                    set expect $word
                end
                continue
            else if string match -qr -- '^-.' $word
                set -a given (@P_key (string sub -l 2 -- $word))
                continue
            end
            if test $positionals = 0 -a (count $@P_shown) -gt 0
                if test "$word" = help
                    set helping 1
                    continue
                end
                if set -l sub (@P_resolve "$path" $word)
                    set path "$path $sub"
                    set given
                    @P_data $path
                    continue
                end
            end
        end
        set positionals (math $positionals + 1)
    end

    if test -n "$expect"
        if contains -- $expect $@P_paths
            __fish_complete_path $current
        end
        return
    end
    if test $helping = 1
        printf '%s\n' $@P_shown
        return
    end
    set -l trailing 0
    if test $@P_trailing -gt 0 -a $positionals -ge $@P_trailing
        set trailing 1
    end
    if test $dashdash = 0 -a $trailing = 0
        if string match -q -- '-*' $current
            for option in $@P_offered
                set -l key (@P_key $option)
                if contains -- $key $given; and not contains -- $key $@P_repeats
                    continue
                end
                set -l clash 0
                for pair in $@P_clashes
                    set -l parts (string split -m 1 : -- $pair)
                    if test "$parts[1]" = "$key"; and contains -- $parts[2] $given
                        set clash 1
                    end
                end
                if test $clash = 0
                    echo $option
                end
            end
            return
        end
        if test $positionals = 0 -a (count $@P_shown) -gt 0
            printf '%s\n' $@P_shown
            return
        end
    end
    if contains -- (math $positionals + 1) $@P_path_positionals
        __fish_complete_path $current
    end
end

complete -c @ROOT -f -a '(@P_complete)'
)fish";

std::string fish_script(const std::vector<Level>& levels, std::string_view program) {
  const std::string prefix = prefix_of(program);
  std::string out =
      "# fish completion for " + std::string(program) + ", written from its command tree. Do not edit.\n\n";
  out += "function " + prefix + "_data\n";
  for (std::string_view name : list_fields) out += "    set -g " + prefix + "_" + std::string(name) + "\n";
  out += "    set -g " + prefix + "_trailing 0\n";
  out += "    switch $argv[1]\n";
  for (const Level& level : levels) {
    out += "        case " + quoted(level.path) + "\n";
    for (const Field& field : fields_of(level)) {
      if (field.words.empty()) continue;
      out += "            set -g " + prefix + "_" + std::string(field.name);
      for (const std::string& word : field.words) {
        out += ' ';
        out += quoted(word);
      }
      out += "\n";
    }
  }
  out += "    end\nend\n\n";

  out += "# Prints the subcommand of path $argv[1] that the word $argv[2] names.\n";
  out += "function " + prefix + "_resolve\n    switch \"$argv[1]/$argv[2]\"\n";
  for (const Level& level : levels) {
    for (const auto& [word, name] : level.names)
      out += "        case " + quoted(level.path + "/" + word) + "\n            echo " + quoted(name) + "\n";
  }
  out += "        case '*'\n            return 1\n    end\nend\n\n";

  out += filled(fish_logic, {{"@P", prefix}, {"@ROOT", quoted(program)}});
  return out;
}

}  // namespace

std::string completion_script(Shell shell, Command root) {
  std::vector<Level> levels;
  collect(root, std::string(root.name()), levels);
  if (shell == Shell::Fish) return fish_script(levels, root.name());
  return posix_script(shell, levels, root.name());
}

}  // namespace vesk::argparse
