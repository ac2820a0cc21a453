// Checks of a command tree's declarations. Run in tests, so a broken
// declaration fails loudly before any user meets it.
#pragma once

#include <string>
#include <vector>

#include <vesk/argparse/model.hpp>

namespace vesk::argparse {

// One line per problem found; empty when the tree is sound.
[[nodiscard]] std::vector<std::string> validate(const CommandSpec& root);

}  // namespace vesk::argparse
