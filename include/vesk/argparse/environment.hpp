/// @file
/// Where the values of arguments that fall back on a variable (`ArgSpec::env`)
/// are read: the process's environment, or one a caller gives, so that tests
/// and programs that filter what they inherit decide what the parser sees.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk::argparse {

/// A set of variables, read only.
class Environment {
 public:
  /// The value of `name`; nothing where it is unset.
  [[nodiscard]] virtual std::optional<std::string> get(std::string_view name) const = 0;

  /// The value of `name` where it is set to something: set to nothing, a
  /// variable counts as unset, wherever a variable is read (an argument's, the
  /// completion request), so that `NAME= program` is `program`.
  [[nodiscard]] std::optional<std::string> setting(std::string_view name) const {
    std::optional<std::string> value = get(name);
    if (value && value->empty()) value.reset();
    return value;
  }

 protected:
  Environment() = default;
  /// Copied only by those that derive from it.
  Environment(const Environment&) = default;
  /// Copied only by those that derive from it.
  Environment& operator=(const Environment&) = default;
  ~Environment() = default;
};

/// The environment of the process, read when asked. On Windows its UTF-16 is
/// converted as the command line's words are, a lone surrogate included.
[[nodiscard]] const Environment& process_environment();

/// An environment without variables.
[[nodiscard]] const Environment& empty_environment();

/// The variables given, and no others.
class VariableList final : public Environment {
 public:
  /// Holds `variables`, each a name and a value.
  VariableList(std::initializer_list<std::pair<std::string_view, std::string_view>> variables) {
    for (const auto& [name, value] : variables) set(std::string(name), std::string(value));
  }
  /// Sets `name` to `value`.
  void set(std::string name, std::string value) { variables_.emplace_back(std::move(name), std::move(value)); }
  /// The value given for `name`, the last where given twice.
  [[nodiscard]] std::optional<std::string> get(std::string_view name) const override {
    std::optional<std::string> value;
    for (const auto& [variable, text] : variables_)
      if (variable == name) value = text;
    return value;
  }

 private:
  std::vector<std::pair<std::string, std::string>> variables_;
};

}  // namespace vesk::argparse
