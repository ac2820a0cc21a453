/// @file
/// The period a live agent runs with when `--period` was not given.
#pragma once

#include <cstdint>
#include <optional>

namespace vesk::cli {

/// The period used where `--period` is not given.
inline constexpr std::uint64_t default_live_period = 480;

/// What whoever acts on a `live start` (or `revive`, `fork`) record uses as
/// the period: the one given, else the default. The record itself keeps an
/// absent period absent.
[[nodiscard]] constexpr std::uint64_t resolve_live_period(std::optional<std::uint64_t> period) {
  return period.value_or(default_live_period);
}

}  // namespace vesk::cli
