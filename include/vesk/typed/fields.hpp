/// @file
/// Which field of a record its declaration leaves out, found by the fields'
/// addresses, so that the build error names it. Only a record whose
/// declaration leaves a field out is looked at this way.
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>

#include <vesk/typed/declare.hpp>
#include <vesk/typed/names.hpp>

/// @cond INTERNAL
namespace vesk::typed::finding {

/// A record never made: only the addresses of its fields are taken, in
/// constant expressions.
template <class Record>
struct Holder {
  Record value;
};
template <class Record>
extern const Holder<Record> holder;

/// The most fields a record may have for the one left out to be named.
inline constexpr std::size_t most_fields = 32;

/// A pointer to field `I` of the held record, which has `Count` fields.
template <class Record, std::size_t I, std::size_t Count>
consteval auto field_pointer() {
  const Record& record = holder<Record>.value;
  if constexpr (Count == 1) {
    auto& [m0] = record;
    return std::get<I>(std::tuple{&m0});
  } else if constexpr (Count == 2) {
    auto& [m0, m1] = record;
    return std::get<I>(std::tuple{&m0, &m1});
  } else if constexpr (Count == 3) {
    auto& [m0, m1, m2] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2});
  } else if constexpr (Count == 4) {
    auto& [m0, m1, m2, m3] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3});
  } else if constexpr (Count == 5) {
    auto& [m0, m1, m2, m3, m4] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3, &m4});
  } else if constexpr (Count == 6) {
    auto& [m0, m1, m2, m3, m4, m5] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3, &m4, &m5});
  } else if constexpr (Count == 7) {
    auto& [m0, m1, m2, m3, m4, m5, m6] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6});
  } else if constexpr (Count == 8) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7});
  } else if constexpr (Count == 9) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8});
  } else if constexpr (Count == 10) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9});
  } else if constexpr (Count == 11) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10});
  } else if constexpr (Count == 12) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11});
  } else if constexpr (Count == 13) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12});
  } else if constexpr (Count == 14) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13});
  } else if constexpr (Count == 15) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14});
  } else if constexpr (Count == 16) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15] = record;
    return std::get<I>(
        std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15});
  } else if constexpr (Count == 17) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16] = record;
    return std::get<I>(
        std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16});
  } else if constexpr (Count == 18) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17] = record;
    return std::get<I>(
        std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17});
  } else if constexpr (Count == 19) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18] = record;
    return std::get<I>(std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15,
                                  &m16, &m17, &m18});
  } else if constexpr (Count == 20) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19] = record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9,
                                  &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19});
  } else if constexpr (Count == 21) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20] = record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9, &m10,
                                  &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20});
  } else if constexpr (Count == 22) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21] = record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9,  &m10,
                                  &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21});
  } else if constexpr (Count == 23) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22] =
        record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9,  &m10, &m11,
                                  &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22});
  } else if constexpr (Count == 24) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22,
           m23] = record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9,  &m10, &m11,
                                  &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23});
  } else if constexpr (Count == 25) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23,
           m24] = record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9,  &m10, &m11, &m12,
                                  &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23, &m24});
  } else if constexpr (Count == 26) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23,
           m24, m25] = record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9,  &m10, &m11, &m12,
                                  &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23, &m24, &m25});
  } else if constexpr (Count == 27) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23,
           m24, m25, m26] = record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9,  &m10, &m11, &m12, &m13,
                                  &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23, &m24, &m25, &m26});
  } else if constexpr (Count == 28) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23,
           m24, m25, m26, m27] = record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9,  &m10, &m11, &m12, &m13,
                                  &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23, &m24, &m25, &m26, &m27});
  } else if constexpr (Count == 29) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23,
           m24, m25, m26, m27, m28] = record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9,
                                  &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19,
                                  &m20, &m21, &m22, &m23, &m24, &m25, &m26, &m27, &m28});
  } else if constexpr (Count == 30) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23,
           m24, m25, m26, m27, m28, m29] = record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9,
                                  &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19,
                                  &m20, &m21, &m22, &m23, &m24, &m25, &m26, &m27, &m28, &m29});
  } else if constexpr (Count == 31) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23,
           m24, m25, m26, m27, m28, m29, m30] = record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9,  &m10,
                                  &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21,
                                  &m22, &m23, &m24, &m25, &m26, &m27, &m28, &m29, &m30});
  } else if constexpr (Count == 32) {
    auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23,
           m24, m25, m26, m27, m28, m29, m30, m31] = record;
    return std::get<I>(std::tuple{&m0,  &m1,  &m2,  &m3,  &m4,  &m5,  &m6,  &m7,  &m8,  &m9,  &m10,
                                  &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21,
                                  &m22, &m23, &m24, &m25, &m26, &m27, &m28, &m29, &m30, &m31});
  } else {
    return nullptr;
  }
}

/// Whether field `I` of the held record is one the declaration declares.
template <class Record, std::size_t I, std::size_t Count>
consteval bool is_declared() {
  const void* const field = field_pointer<Record, I, Count>();
  return []<std::size_t... J>(const void* at, std::index_sequence<J...>) {
    return ((at == static_cast<const void*>(&(holder<Record>.value.*FieldAt<Record, J>::member))) || ...);
  }
  (field, std::make_index_sequence<field_count<Record>>{});
}

/// The position of the first field the declaration leaves out.
template <class Record, std::size_t Count>
consteval std::size_t undeclared_field() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    std::size_t first = Count;
    ((first == Count && !is_declared<Record, I, Count>() ? void(first = I) : void()), ...);
    return first;
  }
  (std::make_index_sequence<Count>{});
}

/// The text of the function's name, which holds `Pointer` written out.
template <auto Pointer>
consteval std::string_view pointer_text() {
  return __PRETTY_FUNCTION__;
}

/// The name of field `I`, where the compiler writes a pointer to a field as
/// its path (GCC: `(& holder<R>.Holder<R>::value.R::name)`); empty where it
/// does not.
template <class Record, std::size_t I, std::size_t Count>
consteval std::string_view field_name() {
#if defined(__GNUC__) && !defined(__clang__)
  std::string_view text = pointer_text<field_pointer<Record, I, Count>()>();
  const std::size_t pointer = text.find("Pointer = ");
  if (pointer == std::string_view::npos) return {};
  text.remove_prefix(pointer);
  const std::size_t end = text.find(')');
  if (end == std::string_view::npos) return {};
  text = text.substr(0, end);
  const std::size_t start = text.rfind("::");
  return start == std::string_view::npos ? std::string_view{} : text.substr(start + 2);
#else
  return {};
#endif
}

/// `field_name` as a constant text, for a template argument.
template <class Record, std::size_t I, std::size_t Count>
inline constexpr auto field_name_text = [] {
  constexpr std::string_view name = field_name<Record, I, Count>();
  FixedString<name.size() + 1> text{};
  for (std::size_t i = 0; i < name.size(); ++i) text.chars[i] = name[i];
  return text;
}();

}  // namespace vesk::typed::finding
/// @endcond
