// UTF-8 decoding and validation, on the path of every word the parser takes
// as text.
#pragma once

#include <cstddef>
#include <string_view>

namespace vesk::argparse {

[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

// Decodes the sequence starting at `pos` into `code_point` and returns its
// length, or 0 when it is not valid UTF-8 (overlong forms, surrogates and
// values above U+10FFFF included).
std::size_t decode_utf8(std::string_view text, std::size_t pos, char32_t& code_point);

}  // namespace vesk::argparse
