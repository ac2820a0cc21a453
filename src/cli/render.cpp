#include <array>
#include <charconv>
#include <variant>

#include <vesk/argparse/utf8.hpp>
#include <vesk/cli/command_tree.hpp>
#include <vesk/cli/render.hpp>
#include <vesk/unicode/escape.hpp>

namespace vesk::cli {
namespace {

constexpr std::array<char, 16> hex_digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

void append_hex(std::string& out, std::uint32_t value) {
  std::array<char, 8> digits{};
  std::size_t count = 0;
  do {
    digits[count++] = hex_digits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  while (count > 0) out += digits[--count];
}

// A text between double quotes, escaped so it stays on one line and shows
// every character a reader could not otherwise see. Bytes that are not UTF-8
// (possible only in paths) show as \xNN.
void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t code_point = 0;
    const std::size_t length = argparse::decode_utf8(text, pos, code_point);
    if (length == 0) {
      const auto byte = static_cast<unsigned char>(text[pos]);
      out += "\\x";
      out += hex_digits[byte >> 4];
      out += hex_digits[byte & 0xF];
      ++pos;
      continue;
    }
    switch (code_point) {
      case U'\0':
        out += "\\0";
        break;
      case U'\t':
        out += "\\t";
        break;
      case U'\r':
        out += "\\r";
        break;
      case U'\n':
        out += "\\n";
        break;
      case U'\\':
        out += "\\\\";
        break;
      case U'"':
        out += "\\\"";
        break;
      default:
        if (unicode::needs_escape(code_point)) {
          out += "\\u{";
          append_hex(out, static_cast<std::uint32_t>(code_point));
          out += '}';
        } else {
          out.append(text.substr(pos, length));
        }
    }
    pos += length;
  }
  out += '"';
}

template <class Record>
void render_record(std::string& out, const Record& record) {
  out += declare::Declaration<Record>::variant_name;
  if constexpr (declare::field_count < Record >> 0) {
    out += " { ";
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      const auto field = [&]<class Field>(std::type_identity<Field>, bool first) {
        if (!first) out += ", ";
        out += Field::id;
        out += ": ";
        render_value(out, record.*Field::member);
      };
      (field(std::type_identity<declare::FieldAt<Record, I>>{}, I == 0), ...);
    }
    (std::make_index_sequence<declare::field_count<Record>>{});
    out += " }";
  }
}

template <class Optional>
void render_optional(std::string& out, const Optional& value) {
  if (!value) {
    out += "None";
    return;
  }
  out += "Some(";
  render_value(out, *value);
  out += ')';
}

}  // namespace

void render(std::string& out, const Commands& command) {
  std::visit([&](const auto& record) { render_record(out, record); }, command);
}

void render(std::string& out, const LiveCommands& command) {
  std::visit([&](const auto& record) { render_record(out, record); }, command);
}

std::string to_string(const Commands& command) {
  std::string out;
  render(out, command);
  return out;
}

std::string to_string(const LiveCommands& command) {
  std::string out;
  render(out, command);
  return out;
}

void render_value(std::string& out, std::string_view text) { append_quoted(out, text); }
void render_value(std::string& out, const std::string& text) { append_quoted(out, text); }
void render_value(std::string& out, const std::optional<std::string>& text) { render_optional(out, text); }
void render_value(std::string& out, bool flag) { out += flag ? "true" : "false"; }

void render_value(std::string& out, std::uint64_t number) {
  std::array<char, 20> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  (void)error;  // 20 digits hold every 64-bit value
  out.append(digits.data(), end);
}

void render_value(std::string& out, std::uint32_t number) { render_value(out, std::uint64_t{number}); }
void render_value(std::string& out, const std::optional<std::uint64_t>& number) { render_optional(out, number); }
void render_value(std::string& out, const Path& path) { append_quoted(out, path.native); }
void render_value(std::string& out, const std::optional<Path>& path) { render_optional(out, path); }

void render_value(std::string& out, const std::vector<std::string>& texts) {
  out += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ", ";
    append_quoted(out, texts[i]);
  }
  out += ']';
}

void render_value(std::string& out, const LiveCommands& command) { render(out, command); }

}  // namespace vesk::cli
