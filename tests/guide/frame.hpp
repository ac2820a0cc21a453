// What a fragment of the guide is compiled after: the public headers of the
// typed and terminal layers, and the standard headers its examples use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include <vesk/terminal/run.hpp>
#include <vesk/typed/declare.hpp>
#include <vesk/typed/parse.hpp>
#include <vesk/typed/render.hpp>
