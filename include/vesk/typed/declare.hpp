/// @file
/// Declaring a program's command line as records: a record type per command,
/// and beside it a declaration naming its texts and describing each field.
/// The command tree, the conversion of a parse into records and their
/// rendering all follow from these declarations (tree.hpp, parse.hpp,
/// render.hpp), so they cannot disagree.
///
///   struct Hello {
///     std::string name{};
///     std::optional<std::int64_t> times{};
///     bool loud = false;
///   };
///   VESK_DECLARE(Hello) {
///     static constexpr CommandText text{.about = "Say hello"};
///     static constexpr auto fields = Fields{
///         VESK_ARG(Hello, name).help("Whom to greet"),
///         VESK_ARG(Hello, times).long_option().short_option('n'),
///         VESK_ARG(Hello, loud).long_option(),
///     };
///   };
///
/// A declaration is written in the namespace of its record (it is found by
/// argument-dependent lookup). Names follow from identifiers unless given:
/// argument identifier = field name, long option = field name in kebab case,
/// value name = field name in upper case, command name = record name in kebab
/// case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>

#include <vesk/argparse/model.hpp>
#include <vesk/typed/names.hpp>
#include <vesk/typed/value_types.hpp>

namespace vesk::typed {

/// @cond INTERNAL
template <class>
struct MemberTraits;
template <class RecordType, class FieldType>
struct MemberTraits<FieldType RecordType::*> {
  using Record = RecordType;
  using Type = FieldType;
};
/// @endcond

/// @cond INTERNAL
// Keeps code for the attributes the builder sets (`setter` of
// `VESK_ARGPARSE_ARG_ATTRIBUTES`), and for those its generated setters set.
#define VESK_TYPED_SETTING_Given(...) __VA_ARGS__
#define VESK_TYPED_SETTING_Switch(...) __VA_ARGS__
#define VESK_TYPED_SETTING_Custom(...) __VA_ARGS__
#define VESK_TYPED_SETTING_None(...)
#define VESK_TYPED_GIVEN_Given(...) __VA_ARGS__
#define VESK_TYPED_GIVEN_Switch(...)
#define VESK_TYPED_GIVEN_Custom(...)
#define VESK_TYPED_GIVEN_None(...)
#define VESK_TYPED_SWITCH_Given(...)
#define VESK_TYPED_SWITCH_Switch(...) __VA_ARGS__
#define VESK_TYPED_SWITCH_Custom(...)
#define VESK_TYPED_SWITCH_None(...)
/// @endcond

/// How an argument is given; shared between records (`shared_arg`) or bound
/// to a field (`VESK_ARG`). Beside the two below, it holds each attribute of
/// `VESK_ARGPARSE_ARG_ATTRIBUTES` that the builder sets, as `ArgSpec` does.
struct ArgSettings {
  bool is_option = false;  ///< an option rather than a positional
  bool count = false;      ///< a flag counted, into an unsigned field
  /// @cond INTERNAL
#define VESK_TYPED_SETTINGS_MEMBER(name, type, unset, kept, matcher, setter, reader) \
  VESK_TYPED_SETTING_##setter(type name = unset;)
  VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_TYPED_SETTINGS_MEMBER)
#undef VESK_TYPED_SETTINGS_MEMBER
  /// @endcond
};

/// What a bound may be given as: a number of a standard type.
template <class T>
concept Bound = StandardInteger<T> || StandardFloating<T>;

/// The chained setters every argument declaration has: those below, and for
/// each attribute of `VESK_ARGPARSE_ARG_ATTRIBUTES` whose setter is `Given`
/// one that takes its value (`.help("Say more")`), and for each whose setter
/// is `Switch` one that sets it (`.negatable()`).
template <class Self>
struct ArgBuilder {
  ArgSettings settings{};  ///< what the setters have set

  /// @cond INTERNAL
#define VESK_TYPED_SETTER(name, type, unset, kept, matcher, setter, reader)       \
  VESK_TYPED_GIVEN_##setter([[nodiscard]] constexpr Self name(type given) const { \
    Self copy = self();                                                           \
    copy.settings.name = given;                                                   \
    return copy;                                                                  \
  }) VESK_TYPED_SWITCH_##setter([[nodiscard]] constexpr Self name() const {       \
    Self copy = self();                                                           \
    copy.settings.name = true;                                                    \
    return copy;                                                                  \
  })
  VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_TYPED_SETTER)
#undef VESK_TYPED_SETTER
  /// @endcond

  /// An option, `--field-name`, rather than a positional.
  [[nodiscard]] constexpr Self long_option() const {
    Self copy = self();
    ArgSettings& s = copy.settings;
    s.is_option = true;
    return copy;
  }
  /// An option whose long name is given.
  [[nodiscard]] constexpr Self long_option(std::string_view name) const {
    Self copy = self();
    ArgSettings& s = copy.settings;
    s.is_option = true;
    s.long_name = name;
    return copy;
  }
  /// An option with a short name as well as its long one.
  [[nodiscard]] constexpr Self short_option(char letter) const {
    Self copy = self();
    ArgSettings& s = copy.settings;
    s.is_option = true;
    s.short_name = letter;
    return copy;
  }
  /// A flag counted each time it is given (`-vvv` is 3), into a field of an
  /// unsigned integer type, 0 when not given.
  [[nodiscard]] constexpr Self count() const {
    Self copy = self();
    ArgSettings& s = copy.settings;
    s.count = true;
    return copy;
  }
  /// An option that may be given bare, taking `text` as its value then:
  /// `--compress` is `--compress=6`. Its value comes only after `=` or
  /// attached (`-c9`), never from the next word, so `--compress a.txt` keeps
  /// `a.txt` a positional.
  [[nodiscard]] constexpr Self missing_value(std::string_view text) const {
    Self copy = self();
    ArgSettings& s = copy.settings;
    s.missing_value = text;
    s.has_missing_value = true;
    return copy;
  }
  /// An option list whose every occurrence takes `count` words:
  /// `--size W H` for 2.
  [[nodiscard]] constexpr Self value_count(std::uint8_t count) const { return value_count(count, count); }
  /// An option list whose every occurrence takes from `least` to `most`
  /// words: `--point X Y [Z]` for 2 and 3. It takes words up to its most
  /// that do not look like options, so a positional after it needs `--`.
  [[nodiscard]] constexpr Self value_count(std::uint8_t least, std::uint8_t most) const {
    Self copy = self();
    ArgSettings& s = copy.settings;
    s.value_count_min = least;
    s.value_count_max = most;
    return copy;
  }
  /// A number from `least` to `most`, both taken: a word outside them is
  /// refused, and help shows them. A list or optional value takes them for
  /// each value. Bounds its type cannot hold, in the wrong order, or a
  /// default or bare value outside them stop the build.
  template <Bound Least, Bound Most>
  [[nodiscard]] constexpr Self range(Least least, Most most) const {
    return at_least(least).at_most(most);
  }
  /// A number of `least` or more.
  template <Bound Least>
  [[nodiscard]] constexpr Self at_least(Least least) const {
    Self copy = self();
    ArgSettings& s = copy.settings;
    s.least = argparse::Number::of(least);
    return copy;
  }
  /// A number of `most` or less.
  template <Bound Most>
  [[nodiscard]] constexpr Self at_most(Most most) const {
    Self copy = self();
    ArgSettings& s = copy.settings;
    s.most = argparse::Number::of(most);
    return copy;
  }
  /// The value it has when not given, written as it would be given.
  [[nodiscard]] constexpr Self default_value(std::string_view text) const {
    Self copy = self();
    ArgSettings& s = copy.settings;
    s.default_value = text;
    s.has_default = true;
    return copy;
  }

 private:
  // Each setter changes a copy in place: no function of its own per setter
  // and field, beside the setter.
  constexpr Self self() const { return static_cast<const Self&>(*this); }
};

/// An argument declaration shared by several records' fields:
///   inline constexpr auto verbose = vesk::typed::shared_arg.long_option().help("Say more");
///   VESK_ARG(Build, verbose).like(verbose)
struct SharedArg : ArgBuilder<SharedArg> {};
/// Where a shared declaration starts.
inline constexpr SharedArg shared_arg{};

/// @cond INTERNAL
namespace declaring {

/// What a field's type gives its argument: the same for every field of the
/// type, so that the argument is built by one function, compiled once,
/// rather than one per field.
struct TypeFacts {
  const argparse::ValueDescription* value = nullptr;
  argparse::Action action = argparse::Action::StoreOnce;
  bool required = true;  ///< holds one value
  bool flag = false;
  std::string_view value_name{};                                     ///< the type's, if it gives one
  std::span<const argparse::ValueDescription* const> value_types{};  ///< one per word, of a value of several
  /// The floating-point type of its values; 0 where they are not, else
  /// `sizeof` it.
  std::size_t floating = 0;
};

template <class Type>
inline constexpr TypeFacts type_facts{
    .value = field_description<Type>(),
    .action = FieldShape<Type>::action,
    .required = FieldShape<Type>::required,
    .flag = is_flag_field<Type>,
    .value_name = field_value_name<Type>(),
    .value_types = field_value_types<Type>(),
    .floating = StandardFloating<typename FieldShape<Type>::Value> ? sizeof(typename FieldShape<Type>::Value) : 0,
};

/// `bound` in the floating-point type of `float` or `double` (by its size),
/// as a word is read (`.at_most(0.1)` on a `float` is the `float` 0.1, which
/// a word `0.1` equals); a bound the type cannot hold stays as it is, for the
/// engine's checks to refuse.
template <class Value>
constexpr argparse::Number floating_bound(argparse::Number bound) {
  if (bound.kind == argparse::Number::Kind::Whole) {
    const auto magnitude = static_cast<double>(bound.magnitude);
    return argparse::Number::of(static_cast<Value>(bound.negative ? -magnitude : magnitude));
  }
  constexpr auto most = static_cast<double>(std::numeric_limits<Value>::max());
  if (bound.kind == argparse::Number::Kind::Floating && bound.floating >= -most && bound.floating <= most)
    return argparse::Number::of(static_cast<Value>(bound.floating));
  return bound;
}

/// A bound of a field of type `type`: a floating-point field's in its
/// type; a floating-point bound of an integer field is left for the
/// engine's checks to refuse.
constexpr argparse::Number bound_of_field(argparse::Number bound, const TypeFacts& type) {
  if (type.floating == sizeof(float)) return floating_bound<float>(bound);
  if (type.floating == sizeof(double)) return floating_bound<double>(bound);
  return bound;
}

/// Whether a line must give it: a field that holds one value, unless a
/// default or counting gives it one.
constexpr bool must_be_given(const ArgSettings& s, const TypeFacts& type) {
  return type.required && !s.has_default && !s.count;
}

/// The engine's declaration of an argument `id` of a field of type `type`:
/// what the setters set, names computed from the field's (`kebab`, `upper`)
/// where not set, shape from its type.
constexpr argparse::ArgSpec arg_spec(const ArgSettings& s, std::string_view id, std::string_view kebab,
                                     std::string_view upper, const TypeFacts& type) {
  argparse::ArgSpec declared{};
#define VESK_TYPED_COPY_SETTING_EACH(name, kind, unset, kept, matcher, setter, reader) \
  VESK_TYPED_SETTING_##setter(declared.name = s.name;)
  VESK_ARGPARSE_ARG_ATTRIBUTES(VESK_TYPED_COPY_SETTING_EACH)
#undef VESK_TYPED_COPY_SETTING_EACH
  declared.id = id;
  declared.long_name = !s.is_option ? std::string_view() : s.long_name.empty() ? kebab : s.long_name;
  // The field's own, else its type's, else the identifier in upper case; a
  // flag's value has none.
  declared.value_name = type.flag || s.count       ? std::string_view()
                        : !s.value_name.empty()    ? s.value_name
                        : !type.value_name.empty() ? type.value_name
                                                   : upper;
  declared.value = s.count ? &argparse::values::flag : type.value;
  declared.action = s.count ? argparse::Action::Count : type.action;
  declared.required = must_be_given(s, type);
  // A word per element, each read by its own type. Where the build stops
  // at the field already (an element undescribed, a positional, a
  // variable), the engine sees one word, and adds no message of its own.
  if (!type.value_types.empty() && s.is_option && s.env.empty()) {
    declared.value_count_min = declared.value_count_max = static_cast<std::uint8_t>(type.value_types.size());
    declared.value_types = type.value_types;
  }
  declared.least = bound_of_field(s.least, type);
  declared.most = bound_of_field(s.most, type);
  return declared;
}

}  // namespace declaring
/// @endcond

/// One field of a record that is an argument (what `VESK_ARG` declares; the
/// engine's `argparse::Arg` is the compiled argument it becomes).
template <FixedString Name, auto Member>
struct ArgField : ArgBuilder<ArgField<Name, Member>> {
  using Record = typename MemberTraits<decltype(Member)>::Record;  ///< the record the field is of
  using Type = typename MemberTraits<decltype(Member)>::Type;      ///< the field's type
  static_assert(field_type_is_sound<Type>());
  static constexpr std::string_view id = Name.view();  ///< the field's name, the argument's identifier
  static constexpr auto member = Member;               ///< the field
  static constexpr bool is_subcommands = false;        ///< not a command set
  static constexpr bool is_unknown = false;            ///< a field of the record

  /// Declared as `shared`, which is written once for several records.
  [[nodiscard]] constexpr ArgField like(const SharedArg& shared) const {
    ArgField copy = *this;
    copy.settings = shared.settings;
    return copy;
  }

  /// Whether a line must give it: a field that holds one value, unless a
  /// default or counting gives it one. The typed parse reads this from the
  /// declaration too.
  [[nodiscard]] constexpr bool must_be_given() const {
    return declaring::must_be_given(this->settings, declaring::type_facts<Type>);
  }

  /// The engine's declaration of the argument: what the setters set, names
  /// computed from the field's where not set, shape from its type.
  [[nodiscard]] constexpr argparse::ArgSpec arg_spec() const {
    return declaring::arg_spec(this->settings, id, kebab_case<Name>.view(), upper_case<Name>.view(),
                               declaring::type_facts<Type>);
  }
};

/// @cond INTERNAL
// What `VESK_ARG` makes of a field its record does not have: a stand-in that
// takes the declaration's setters, so that nothing after the one build error
// adds errors of its own.
template <class RecordType, FixedString Name>
struct UnknownField : ArgBuilder<UnknownField<RecordType, Name>> {
  using Record = RecordType;                           ///< the record named
  static constexpr std::string_view id = Name.view();  ///< the name it does not have
  static constexpr bool is_subcommands = false;        ///< not a command set
  static constexpr bool is_unknown = true;             ///< no field of the record
};
template <class Record, FixedString Name>
inline constexpr bool record_has_field = false;
/// @endcond

/// The declaration of field `Name` of `Record`, whose member `member_of`
/// gives for a pointer to the record where the record has it.
template <FixedString Name, class Record, class MemberOf>
constexpr auto declare_field(MemberOf /*member_of*/) {
  if constexpr (requires(Record * record) { MemberOf{}(record); }) {
    return ArgField<Name, MemberOf{}(static_cast<Record*>(nullptr))>{};
  } else {
    // The one error: the compiler names the record and the field.
    static_assert(record_has_field<Record, Name>, "VESK_ARG names a field its record does not have");
    return UnknownField<Record, Name>{};
  }
}

/// @cond INTERNAL
template <class T>
struct CommandSet : std::false_type {
  static constexpr bool optional = false;
};
template <class... Records>
struct CommandSet<std::variant<Records...>> : std::true_type {
  using Set = std::variant<Records...>;
  static constexpr bool optional = false;
};
template <class... Records>
struct CommandSet<std::optional<std::variant<Records...>>> : std::true_type {
  using Set = std::variant<Records...>;
  static constexpr bool optional = true;
};
/// @endcond

/// The field of a record that holds a nested command set, a `std::variant` of
/// records (or an optional one): its alternatives become the command's
/// subcommands, in the variant's order.
template <FixedString Name, auto Member>
struct Subcommands {
  using Record = typename MemberTraits<decltype(Member)>::Record;  ///< the record the field is of
  using Type = typename MemberTraits<decltype(Member)>::Type;      ///< the field's type
  static_assert(CommandSet<Type>::value, "a command set is a std::variant of records, or an optional one");
  using Set = typename CommandSet<Type>::Set;                   ///< the variant of records
  static constexpr bool optional = CommandSet<Type>::optional;  ///< whether a line may name none
  static constexpr std::string_view id = Name.view();           ///< the field's name
  static constexpr auto member = Member;                        ///< the field
  static constexpr bool is_subcommands = true;                  ///< a command set
  static constexpr bool is_unknown = false;                     ///< a field of the record
};

/// Texts and settings of one command.
struct CommandText {
  std::string_view about{};                     ///< one line, for help and the lists of commands
  bool hidden = false;                          ///< left out of help, completion and the manual page; still parsed
  std::span<const std::string_view> aliases{};  ///< hidden: accepted, never listed
  std::string_view name{};                      ///< when the record's name does not give it
  std::string_view version{};                   ///< gives the command `-V`/`--version`
  bool arg_required_else_help = false;          ///< given nothing, show help
  /// On the root: a word `@NAME` stands for the words of file NAME, one per
  /// line (response_files.hpp).
  bool response_files = false;
  std::span<const std::string_view> visible_aliases{};   ///< accepted, and listed beside its name
  std::span<const std::string_view> deprecated_names{};  ///< accepted with a warning, never listed
  /// On the root, with `response_files`: what its argument files may add in all.
  argparse::ResponseFileLimits response_file_limits{};
};

template <class Record>
struct For {};

/// @cond INTERNAL
namespace listing {
template <std::size_t I, class Field>
struct Slot {
  Field field;
};
template <class Positions, class... Declared>
struct FieldsOf;
template <std::size_t... I, class... Declared>
struct FieldsOf<std::index_sequence<I...>, Declared...> : Slot<I, Declared>... {
  constexpr explicit FieldsOf(const Declared&... declared) : Slot<I, Declared>{declared}... {}
};
/// The declaration at `I`, found by its slot: no recursion, no overloads
/// to weigh.
template <std::size_t I, class Field>
constexpr const Field& at(const Slot<I, Field>& slot) {
  return slot.field;
}
}  // namespace listing
/// @endcond

/// The fields a declaration describes, in the record's order:
///   static constexpr auto fields = Fields{VESK_ARG(Hello, name), VESK_ARG(Hello, loud).long_option()};
/// A list made for this alone, so that a declaration costs the build little;
/// a `std::tuple` of them is taken too.
template <class... Declared>
struct Fields : listing::FieldsOf<std::index_sequence_for<Declared...>, Declared...> {
  /// Holds `declared`, in order.
  constexpr explicit Fields(const Declared&... declared)
      : listing::FieldsOf<std::index_sequence_for<Declared...>, Declared...>(declared...) {}
  /// How many there are.
  static constexpr std::size_t size = sizeof...(Declared);
};
/// The types of a list are those of its declarations.
template <class... Declared>
Fields(Declared...) -> Fields<Declared...>;

/// @cond INTERNAL
template <class List>
struct FieldList {
  static constexpr std::size_t size = List::size;
  template <std::size_t I>
  static constexpr const auto& at(const List& fields) {
    return listing::at<I>(fields);
  }
};
template <class... Declared>
struct FieldList<std::tuple<Declared...>> {
  static constexpr std::size_t size = sizeof...(Declared);
  template <std::size_t I>
  static constexpr const auto& at(const std::tuple<Declared...>& fields) {
    return std::get<I>(fields);
  }
};
/// @endcond

/// What every declaration derives from: the record's name, from which the
/// command's is computed, and the vocabulary of declarations.
template <class RecordType, FixedString Qualified>
struct DeclarationBase {
  using Record = RecordType;               ///< the record declared
  using CommandText = typed::CommandText;  ///< for `static constexpr CommandText text{...}`
  /// For `static constexpr auto fields = Fields{...}` (a class, not an
  /// alias, so that its arguments are deduced by every compiler).
  template <class... Declared>
  struct Fields : typed::Fields<Declared...> {
    using typed::Fields<Declared...>::Fields;
  };
  /// The types of a list are those of its declarations.
  template <class... Declared>
  Fields(Declared...) -> Fields<Declared...>;
  /// `Start`, the record's name, as the rendering writes it.
  static constexpr std::string_view variant_name = unqualified<Qualified>.view();
  /// `start`: the command's name unless `text.name` says otherwise.
  static constexpr std::string_view kebab_name = kebab_case<unqualified<Qualified>>.view();
  /// A list of identifiers, for `conflicts_with`, `requires_args` and groups.
  template <FixedString... Names>
  static constexpr auto name_list = typed::name_list<Names...>;
  /// For `static constexpr GroupSpec groups[] = {...}`.
  using GroupSpec = argparse::GroupSpec;
  /// Groups of the record's arguments, beyond the record's own: none unless
  /// the declaration declares `groups`.
  static constexpr std::span<const argparse::GroupSpec> groups{};
};

/// The declaration of `Record`, found beside the record.
template <class Record>
using DeclarationOf = decltype(vesk_declaration(For<Record>{}));

template <class Record>
concept Declared = requires {
  vesk_declaration(For<Record>{});
};

/// @cond INTERNAL
template <class Record>
using FieldListOf = FieldList<std::remove_cvref_t<decltype(DeclarationOf<Record>::fields)>>;
/// @endcond

/// How many fields `Record` declares.
template <class Record>
inline constexpr std::size_t field_count = FieldListOf<Record>::size;

/// The declaration of the `I`th field of `Record`.
template <class Record, std::size_t I>
constexpr const auto& field_at() {
  return FieldListOf<Record>::template at<I>(DeclarationOf<Record>::fields);
}

/// The type of the declaration of the `I`th field of `Record`.
template <class Record, std::size_t I>
using FieldAt = std::remove_cvref_t<decltype(field_at<Record, I>())>;

/// Whether the declaration of `Record` names a field the record does not
/// have; its tree and filling are then left empty, past the one error.
template <class Record>
inline constexpr bool declares_unknown_field = []<std::size_t... I>(std::index_sequence<I...>) {
  return (FieldAt<Record, I>::is_unknown || ...);
}
(std::make_index_sequence<field_count<Record>>{});

/// The name of the command `Record` is the record of.
template <class Record>
inline constexpr std::string_view command_name = DeclarationOf<Record>::text.name.empty()
                                                     ? DeclarationOf<Record>::kebab_name
                                                     : DeclarationOf<Record>::text.name;

}  // namespace vesk::typed

#define VESK_TYPED_CONCAT_(a, b) a##b
#define VESK_TYPED_CONCAT(a, b) VESK_TYPED_CONCAT_(a, b)
#define VESK_TYPED_DECLARATION VESK_TYPED_CONCAT(vesk_declaration_at_line_, __LINE__)

/// `VESK_DECLARE(Send) { ...texts and fields... };` declares record `Send`,
/// in the namespace of `Send`.
#define VESK_DECLARE(Record)                                           \
  struct VESK_TYPED_DECLARATION;                                       \
  VESK_TYPED_DECLARATION vesk_declaration(::vesk::typed::For<Record>); \
  struct VESK_TYPED_DECLARATION : ::vesk::typed::DeclarationBase<Record, #Record>

/// `VESK_ARG(Send, reply_to)` declares field `reply_to` of `Send`; the name is
/// written once and used both as the member and as the identifier.
/// A name the record does not have is one build error that names both.
#define VESK_ARG(Record, field) \
  ::vesk::typed::declare_field<#field, Record>([]<class R>(R*) -> decltype(&R::field) { return &R::field; })
/// `VESK_SUBCOMMANDS(Cli, command)` declares field `command` of `Cli`, a
/// command set: a `std::variant` of records, or an optional one.
#define VESK_SUBCOMMANDS(Record, field) \
  ::vesk::typed::Subcommands<#field, &Record::field> {}
