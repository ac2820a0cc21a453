// The readers of text and path fields, compiled once for every program.
#include <vesk/typed/parse.hpp>

namespace vesk::typed::filling {

#define VESK_TYPED_DEFINE_READERS_OF(Type) VESK_TYPED_READERS_OF(, Type)
VESK_TYPED_TEXT_FIELD_TYPES(VESK_TYPED_DEFINE_READERS_OF)

}  // namespace vesk::typed::filling
