// The floor of the compile-time comparison: vesk's records without their
// declarations.
#include <vesk/cli/records.hpp>
