/*
 * Each factory starts from a default variant and fills at most one payload member, so the rest
 * stay zero or empty and equality can compare them all without switching on the type.
 */
#include "grid/user_value.h"

namespace grid {

GridVariant GridVariant::Null() {
  GridVariant v;
  v.type_ = kNull;
  return v;
}

GridVariant GridVariant::FromLong(int32_t value) { return FromInteger(kI4, value); }

// The value is kept in all 64 bits, not narrowed to `type`.
GridVariant GridVariant::FromInteger(Type type, int64_t value) {
  GridVariant v;
  v.type_ = type;
  v.int_ = value;
  return v;
}

GridVariant GridVariant::FromDouble(double value) { return FromReal(kR8, value); }

GridVariant GridVariant::FromReal(Type type, double value) {
  GridVariant v;
  v.type_ = type;
  v.real_ = value;
  return v;
}

GridVariant GridVariant::FromString(std::string value) {
  GridVariant v;
  v.type_ = kString;
  v.text_ = std::move(value);
  return v;
}

GridVariant GridVariant::FromBool(bool value) {
  GridVariant v;
  v.type_ = kBool;
  v.int_ = value ? 1 : 0;
  return v;
}

// The type counts too: FromLong(1) and FromBool(true) both hold int_ 1 yet differ. A NaN real is
// unequal even to itself.
bool GridVariant::operator==(const GridVariant& o) const {
  return type_ == o.type_ && int_ == o.int_ && real_ == o.real_ && text_ == o.text_;
}

}  // namespace grid
