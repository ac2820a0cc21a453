// The readers of flags and counted flags, compiled once for every program.
#include <vesk/typed/parse.hpp>

namespace vesk::typed::filling {

#define VESK_TYPED_DEFINE_COUNT_READER(Type) VESK_TYPED_READER(, true, Type)
VESK_TYPED_COUNT_FIELD_TYPES(VESK_TYPED_DEFINE_COUNT_READER)
VESK_TYPED_READER(, false, bool)

}  // namespace vesk::typed::filling
