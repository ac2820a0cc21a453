// A registry with one deliberately failing case between two passing ones.
// CTest runs it and expects exit status 101, with the other cases still run
// and reported: the failure path of the case runner, proven end to end.
#include "case_runner/case_runner.hpp"
#include "cli_parse/checks.hpp"

namespace {

CLI_CASE(a_passing_case_before) {
  const auto cli = PARSE("vesk", "whoami");
  EXPECT_VARIANT(cli_parse::commands::Whoami, COMMAND(cli), "Whoami");
}

CLI_CASE(b_deliberately_failing_case) {
  const auto cli = PARSE("vesk", "ring", "target");
  const auto& ring = EXPECT_VARIANT(cli_parse::commands::Ring, COMMAND(cli), "Ring");
  REQUIRE_EQ(ring.target, "another target");
  REQUIRE_EQ(ring.from, "never reached");
}

CLI_CASE(c_passing_case_after) {
  const auto cli = PARSE("vesk", "live", "list-psyches");
  EXPECT_LIVE(cli_parse::live_commands::ListPsyches, COMMAND(cli), "Live ListPsyches");
}

constexpr case_runner::CaseEntry registry[] = {
    CASE_ENTRY(a_passing_case_before),
    CASE_ENTRY(b_deliberately_failing_case),
    CASE_ENTRY(c_passing_case_after),
};
static_assert(case_runner::names_ascending(registry));

}  // namespace

int main(int argc, char** argv) {
  return case_runner::run_registry(argc, argv, "deliberate_failure", "tests/case_runner_selftest", registry);
}
