#include <vesk/argparse/matches.hpp>

namespace vesk::argparse {

std::optional<std::string_view> ArgMatches::subcommand_name() const {
  if (!sub_) return std::nullopt;
  return sub_->command().name();
}

std::optional<std::pair<std::string_view, ArgMatches>> ArgMatches::remove_subcommand() {
  if (!sub_) return std::nullopt;
  std::unique_ptr<ArgMatches> sub = std::move(sub_);
  const std::string_view name = sub->command().name();
  return std::pair<std::string_view, ArgMatches>{name, std::move(*sub)};
}

std::optional<Value> ArgMatches::take_one(std::string_view id) {
  for (Entry& entry : values_) {
    if (!entry.taken && entry.arg.id() == id) {
      entry.taken = true;
      return entry.value;
    }
  }
  return std::nullopt;
}

std::optional<std::vector<Value>> ArgMatches::take_all(std::string_view id) {
  std::size_t count = 0;
  for (const Entry& entry : values_)
    if (!entry.taken && entry.arg.id() == id) ++count;
  if (count == 0) return std::nullopt;
  std::vector<Value> taken;
  taken.reserve(count);
  for (Entry& entry : values_) {
    if (!entry.taken && entry.arg.id() == id) {
      taken.push_back(entry.value);
      entry.taken = true;
    }
  }
  return taken;
}

std::optional<Value> ArgMatches::take_one(std::size_t position) {
  for (Entry& entry : values_) {
    if (!entry.taken && entry.position == position) {
      entry.taken = true;
      return entry.value;
    }
  }
  return std::nullopt;
}

bool ArgMatches::contains(std::string_view id) const {
  for (const Entry& entry : values_)
    if (entry.arg.id() == id) return true;
  return false;
}

}  // namespace vesk::argparse
