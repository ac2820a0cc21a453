#include <vesk/argparse/validate.hpp>

namespace vesk::argparse {
namespace {

std::string describe(Mistake mistake, std::string_view subject) {
  const std::string name(subject);
  switch (mistake) {
    case Mistake::NestedTooDeeply:
      return "commands nested too deeply";
    case Mistake::ArgumentWithoutIdentifier:
      return "an argument has no identifier";
    case Mistake::ArgumentWithoutValueName:
      return "argument '" + name + "' has no value name";
    case Mistake::IdentifierDeclaredTwice:
      return "identifier '" + name + "' declared twice";
    case Mistake::LongOptionDeclaredTwice:
      return "long option '--" + name + "' declared twice";
    case Mistake::ShortOptionDeclaredTwice:
      return "argument '" + name + "' repeats another's short option";
    case Mistake::ShortOptionNotALetterOrDigit:
      return "argument '" + name + "' has a short option that is not a letter or digit";
    case Mistake::TakesThePlaceOfHelp:
      return "argument '" + name + "' takes the place of the help option";
    case Mistake::TakesThePlaceOfVersion:
      return "argument '" + name + "' takes the place of the version option";
    case Mistake::ConflictsWithUndeclared:
      return "an argument conflicts with undeclared '" + name + "'";
    case Mistake::FlagNotASetTrueOption:
      return "argument '" + name + "' is a flag but not a set-true option";
    case Mistake::SetTrueTakesAValue:
      return "argument '" + name + "' uses set-true but takes a value";
    case Mistake::RequiredWithADefault:
      return "argument '" + name + "' is required and has a default";
    case Mistake::RequiredAfterOptionalPositional:
      return "argument '" + name + "' is required after an optional positional";
    case Mistake::ListNotTheLastPositional:
      return "argument '" + name + "' collects many values but is not the last positional";
    case Mistake::TrailingNotAPositionalList:
      return "argument '" + name + "' is trailing but not a positional list";
    case Mistake::DefaultRefusedByItsKind:
      return "argument '" + name + "' has a default its kind refuses";
    case Mistake::GroupNamesUndeclared:
      return "a group names undeclared '" + name + "'";
    case Mistake::RequiresSubcommandButHasNone:
      return "requires a subcommand but has none";
    case Mistake::HelpSubcommandReserved:
      return "subcommand 'help' is reserved";
    case Mistake::SubcommandNameUsedTwice:
      return "subcommand name '" + name + "' used twice";
    case Mistake::AliasUsedTwice:
      return "alias '" + name + "' used twice";
  }
  return "unknown mistake";
}

}  // namespace

std::vector<std::string> validate(const CommandSpec& root) {
  std::vector<std::string> problems;
  auto collect = [&](Mistake mistake, const checking::Where& where, std::string_view subject) {
    std::string line;
    for (std::size_t i = 0; i < where.depth && i < where.names.size(); ++i) {
      if (i > 0) line += ' ';
      line += where.names[i];
    }
    line += ": ";
    line += describe(mistake, subject);
    problems.push_back(std::move(line));
  };
  checking::check_command(root, {}, collect);
  return problems;
}

}  // namespace vesk::argparse
