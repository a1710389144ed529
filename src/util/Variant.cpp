/*
 * Reads whichever numeric kind the Variant holds out as one double.
 */
#include "util/Variant.h"

namespace sparvo {

double Variant::number() const {
  switch (type()) {
    case Type::Int16:
      return std::get<std::int16_t>(v_);
    case Type::Int32:
      return std::get<std::int32_t>(v_);
    case Type::Double:
      return std::get<double>(v_);
    default:
      // Empty, Null, Text and Bool land here; Bool is not turned into 0 or -1.
      throw std::bad_variant_access();
  }
}

}  // namespace sparvo
