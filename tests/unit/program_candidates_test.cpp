// Values completed by the program's own functions: which words reach the
// function and what it is given, what of its candidates is kept (the word
// typed so far, the bounds, what a reply cannot carry), and that an
// exception offers nothing. Never called while parsing, for help or for the
// manual page.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <vesk/argparse/candidates.hpp>
#include <vesk/argparse/manual.hpp>
#include <vesk/argparse/parser.hpp>
#include <vesk/argparse/tree.hpp>

namespace {

using vesk::argparse::ArgSpec;
using vesk::argparse::Completion;
using vesk::argparse::Slot;
using vesk::argparse::ValueCandidates;
using vesk::argparse::ValueRequest;

// What the functions were asked, in order.
struct Asked {
  std::string typed;
  std::vector<std::string> words;
};
std::vector<Asked> asked;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the functions' record

void profiles(const ValueRequest& request, ValueCandidates& out) {
  asked.push_back({std::string(request.typed), {request.words.begin(), request.words.end()}});
  out.add("home", "Where I live");
  out.add("work", "Nine to five");
  out.add("weekend");
}

void tag_names(const ValueRequest& request, ValueCandidates& out) {
  profiles(request, out);
  out.add("we,ek");  // two values in a delimited list: never offered there
}

void throws(const ValueRequest& /*request*/, ValueCandidates& out) {
  out.add("bang");
  throw std::runtime_error("no candidates");
}

constexpr ArgSpec args[] = {
    {.id = "verbose",
     .long_name = "verbose",
     .short_name = 'v',
     .value = &vesk::argparse::values::flag,
     .action = vesk::argparse::Action::SetTrue},
    {.id = "profile", .value_name = "NAME", .long_name = "profile", .short_name = 'p', .complete_with = profiles},
    {.id = "boom", .value_name = "X", .long_name = "boom", .complete_with = throws},
    {.id = "tags",
     .value_name = "TAG",
     .long_name = "tags",
     .action = vesk::argparse::Action::Append,
     .value_delimiter = ',',
     .complete_with = tag_names},
    {.id = "name", .value_name = "NAME", .complete_with = profiles},
};
constexpr vesk::argparse::CommandSpec root_spec{.name = "tool", .args = args};
constexpr auto tree = vesk::argparse::compile<root_spec>();
constexpr vesk::argparse::TreeTables tables = tree.tables();
const vesk::argparse::Command root = vesk::argparse::root_of(tables);

std::vector<std::string> texts(const Completion& completion) {
  std::vector<std::string> out;
  for (const auto& candidate : completion.candidates) out.push_back(candidate.text);
  return out;
}

TEST(ProgramCandidates, ReachTheFunctionInEveryFormOfAValue) {
  struct Case {
    std::vector<std::string_view> words;
    std::string_view current;
    std::string_view typed;  // what the function gets
    std::vector<std::string> offered;
  };
  const std::vector<Case> cases = {
      {{"tool", "--profile"}, "", "", {"home", "work", "weekend"}},
      {{"tool", "--profile"}, "w", "w", {"work", "weekend"}},
      // A delimited list completes the piece after its last delimiter.
      {{"tool", "--tags"}, "home,w", "w", {"home,work", "home,weekend"}},
      {{"tool"}, "--tags=a,,we", "we", {"--tags=a,,weekend"}},
      {{"tool"}, "--profile=w", "w", {"--profile=work", "--profile=weekend"}},
      {{"tool"}, "-pwo", "wo", {"-pwork"}},
      {{"tool"}, "-vp=h", "h", {"-vp=home"}},
      {{"tool", "-v"}, "we", "we", {"weekend"}},
      {{"tool", "--"}, "--h", "--h", {}},
      {{"tool", "-p", "x"}, "ho", "ho", {"home"}},
  };
  for (const Case& c : cases) {
    asked.clear();
    const Completion got = vesk::argparse::complete(root, c.words, c.current);
    SCOPED_TRACE(std::string(c.current));
    EXPECT_EQ(got.slot, Slot::Names);
    EXPECT_EQ(texts(got), c.offered);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].typed, c.typed);
    EXPECT_EQ(asked[0].words, std::vector<std::string>(c.words.begin(), c.words.end()));
  }
  // Its descriptions come with it.
  const Completion got = vesk::argparse::complete(root, std::vector<std::string_view>{"tool", "-p"}, "h");
  ASSERT_EQ(got.candidates.size(), 1U);
  EXPECT_EQ(got.candidates[0].description, "Where I live");
}

TEST(ProgramCandidates, AreAskedForNowhereElse) {
  asked.clear();
  const std::vector<std::vector<std::string_view>> lines = {
      {"tool", "--profile", "home", "x"}, {"tool", "-pwork"}, {"tool", "--help"}, {"tool", "--nope"}};
  for (const auto& line : lines) {
    const auto parsed = vesk::argparse::parse(root, line);
    if (!parsed) (void)parsed.error().message();
  }
  (void)vesk::argparse::manual_page(root, {});
  // Nor when the word is an option's name, or no value of theirs.
  for (std::string_view current : {"--pro", "-", "-v"})
    (void)vesk::argparse::complete(root, std::vector<std::string_view>{"tool"}, current);
  // Nor where the caller says not to: the value then completes nothing.
  const Completion uncalled = vesk::argparse::complete(root, std::vector<std::string_view>{"tool", "-p"}, "", nullptr);
  EXPECT_EQ(uncalled.slot, Slot::Free);
  EXPECT_TRUE(asked.empty());
}

TEST(ProgramCandidates, AnExceptionOffersNothing) {
  const Completion got = vesk::argparse::complete(root, std::vector<std::string_view>{"tool", "--boom"}, "b");
  EXPECT_EQ(got.slot, Slot::Names);
  EXPECT_TRUE(got.candidates.empty());
}

TEST(ProgramCandidates, KeepOnlyWhatStartsWithTheWordAndIsSound) {
  ValueCandidates out("a");
  const std::string longest(ValueCandidates::max_text - 1, 'x');
  // Controls, a bidirectional override and a zero-width space, bytes that
  // are no UTF-8, another start.
  for (std::string_view bad :
       {"a\nb", "a\tb", "a\rb", "a\x1b[31m", "a\x7f", "a\xc2\x85", "a\xe2\x80\xae", "a\xe2\x80\x8b", "a\xff", "b"})
    EXPECT_TRUE(out.add(bad)) << "refused, yet room is left";
  ValueCandidates any("");
  any.add("");
  EXPECT_TRUE(any.kept().empty()) << "an empty candidate is no value";
  out.add("a" + longest);
  out.add("a" + longest + "x");  // one byte too long
  out.add("a\xc3\xa9");          // é, not C1
  std::vector<std::string> kept;
  for (const auto& candidate : out.kept()) kept.push_back(candidate.text);
  EXPECT_EQ(kept, (std::vector<std::string>{"a" + longest, "a\xc3\xa9"}));
}

TEST(ProgramCandidates, DescriptionsAreOneBoundedLine) {
  ValueCandidates out("");
  out.add("a", "two\nlines\tand\x1b a C1\xc2\x9b, an override\xe2\x80\xae");
  out.add("b", std::string(ValueCandidates::max_description - 1, 'x') + "\xc3\xa9" + "more");  // é across the bound
  out.add("c", "\xff not UTF-8");
  ASSERT_EQ(out.kept().size(), 3U);
  EXPECT_EQ(out.kept()[0].description, "two lines and  a C1 , an override ");
  EXPECT_EQ(out.kept()[1].description, std::string(ValueCandidates::max_description - 1, 'x'));
  EXPECT_EQ(out.kept()[2].description, "");
}

TEST(ProgramCandidates, AreBoundedInNumber) {
  ValueCandidates out("");
  std::size_t offered = 0;
  while (out.add(std::string("n").append(std::to_string(offered)))) ++offered;
  EXPECT_EQ(offered + 1, ValueCandidates::max_count);
  EXPECT_EQ(out.kept().size(), ValueCandidates::max_count);
  EXPECT_FALSE(out.add("more"));
  EXPECT_EQ(out.kept().size(), ValueCandidates::max_count);
  EXPECT_EQ(out.kept().back().text, "n999");
}

// What the line gave before the word completed reaches the function, of
// every command it passes through; argument files named before it are left
// out, unread, as if their words were not there.
std::vector<std::string> given_seen;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the lambda's record

constexpr ArgSpec listing_args[] = {
    {.id = "profile",
     .value_name = "NAME",
     .long_name = "profile",
     .complete_with =
         [](const ValueRequest& request, ValueCandidates& out) {
           for (const vesk::argparse::GivenValue& value : request.given)
             given_seen.push_back(std::string(value.id) + "=" + std::string(value.text));
           out.add(std::string(request.value_of("repo").value_or("none")) + "-home");
         }},
    {.id = "names", .value_name = "NAME", .action = vesk::argparse::Action::Append, .trailing = true},
};
constexpr vesk::argparse::CommandSpec listing[] = {{.name = "list", .args = listing_args}};
constexpr ArgSpec repo_args[] = {
    {.id = "repo", .value_name = "DIR", .long_name = "repo", .global = true},
    {.id = "verbose",
     .long_name = "verbose",
     .value = &vesk::argparse::values::flag,
     .action = vesk::argparse::Action::SetTrue,
     .negatable = true,
     .global = true},
};
constexpr vesk::argparse::CommandSpec repo_spec{
    .name = "repo", .args = repo_args, .subcommands = listing, .response_files = true};
constexpr auto repo_tree = vesk::argparse::compile<repo_spec>();
constexpr vesk::argparse::TreeTables repo_tables = repo_tree.tables();

TEST(ProgramCandidates, AreGivenWhatTheLineGaveSoFar) {
  const vesk::argparse::Command repo = vesk::argparse::root_of(repo_tables);
  struct Case {
    std::vector<std::string_view> words;
    std::vector<std::string> given;
    std::string offered;
  };
  const std::vector<Case> cases = {
      {{"repo", "list", "--profile"}, {}, "none-home"},
      {{"repo", "--verbose", "--repo", "/r", "list", "--profile"}, {"verbose=true", "repo=/r"}, "/r-home"},
      {{"repo", "list", "--repo=/a", "--no-verbose", "--profile"}, {"repo=/a", "verbose=false"}, "/a-home"},
      // Files named before it: as if not there, whether or not they exist.
      {{"repo", "@no-such-file", "list", "@another", "--repo", "/r", "--profile"}, {"repo=/r"}, "/r-home"},
  };
  for (const Case& c : cases) {
    given_seen.clear();
    const Completion got = vesk::argparse::complete(repo, c.words, "");
    SCOPED_TRACE(testing::PrintToString(c.words));
    EXPECT_EQ(texts(got), std::vector<std::string>{c.offered});
    EXPECT_EQ(given_seen, c.given);
  }
  // On a thread of its own too, as a shell asks.
  const std::vector<std::string_view> request = {"repo", "--repo", "/r", "list", "--profile", ""};
  EXPECT_EQ(vesk::argparse::answer_completion_request(repo, vesk::argparse::Shell::Fish, request), "names\n/r-home\n");
  // After `--`, `@NAME` is a word like another: here a name, so the
  // option is no longer taken.
  EXPECT_TRUE(vesk::argparse::complete(repo, std::vector<std::string_view>{"repo", "list", "--", "@x"}, "--p")
                  .candidates.empty());
  // Nor is the word under the cursor `@NAME` there, but a name.
  EXPECT_EQ(vesk::argparse::complete(repo, std::vector<std::string_view>{"repo", "@x", "list", "--"}, "@ab").slot,
            Slot::Free);
  EXPECT_EQ(vesk::argparse::complete(repo, std::vector<std::string_view>{"repo", "@x", "list"}, "@ab").slot,
            Slot::Path);
}

// A shell's request: the function is called on a thread of its own, waited
// for, and its answer written in the shell's form.
TEST(ProgramCandidates, AnswerAShellWithinTheDeadline) {
  const std::vector<std::string_view> request = {"tool", "--profile", "w"};
  EXPECT_EQ(vesk::argparse::answer_completion_request(root, vesk::argparse::Shell::Fish, request),
            "names\nwork\tNine to five\nweekend\n");
  EXPECT_EQ(vesk::argparse::answer_completion_request(root, vesk::argparse::Shell::Zsh, request,
                                                      vesk::argparse::call_program),
            "names\nvalue\twork:Nine to five\nvalue\tweekend\n");
}

}  // namespace
