#include <vesk/cli/grammar.hpp>
#include <vesk/cli/render.hpp>
#include <vesk/typed/render.hpp>

namespace vesk::cli {

void render(std::string& out, const Commands& command) { typed::render(out, command); }
void render(std::string& out, const LiveCommands& command) { typed::render(out, command); }

std::string to_string(const Commands& command) { return typed::to_string(command); }
std::string to_string(const LiveCommands& command) { return typed::to_string(command); }

void render_value(std::string& out, std::string_view text) { typed::append_quoted(out, text); }
void render_value(std::string& out, const std::string& text) { typed::render_value(out, text); }
void render_value(std::string& out, const std::optional<std::string>& text) { typed::render_value(out, text); }
void render_value(std::string& out, bool flag) { typed::render_value(out, flag); }
void render_value(std::string& out, std::uint64_t number) { typed::render_value(out, number); }
void render_value(std::string& out, std::uint32_t number) { typed::render_value(out, number); }
void render_value(std::string& out, const std::optional<std::uint64_t>& number) { typed::render_value(out, number); }
void render_value(std::string& out, const Path& path) { typed::render_value(out, path); }
void render_value(std::string& out, const std::optional<Path>& path) { typed::render_value(out, path); }
void render_value(std::string& out, const std::vector<std::string>& texts) { typed::render_value(out, texts); }
void render_value(std::string& out, const LiveCommands& command) { typed::render_value(out, command); }

}  // namespace vesk::cli
