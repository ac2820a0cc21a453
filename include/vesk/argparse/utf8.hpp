/// @file
/// The engine's names for UTF-8 decoding and validation, which the Unicode
/// helpers hold (`<vesk/unicode/utf8.hpp>`).
#pragma once

#include <vesk/unicode/utf8.hpp>

namespace vesk::argparse {

using unicode::decode_utf8;
using unicode::decode_wtf8;
using unicode::is_valid_utf8;
using unicode::is_wtf8;

}  // namespace vesk::argparse
