// The value a host attaches to a row, column or cell (and the value type
// the automation layer passes around): a small tagged variant whose type
// codes are those of the automation variant, so that a long set through
// the long members reads back as type I4 through the variant members.
#pragma once

#include <cstdint>
#include <string>

namespace grid {

class GridVariant {
 public:
  // Automation variant type codes.
  enum Type : uint16_t {
    kEmpty = 0,
    kNull = 1,
    kI2 = 2,
    kI4 = 3,
    kR4 = 4,
    kR8 = 5,
    kCurrency = 6,  // 64-bit amount in units of 1/10000
    kDate = 7,      // days since 1899-12-30 as a double
    kString = 8,    // code page 932 text
    kBool = 11,
    kI1 = 16,
    kUI1 = 17,
    kUI2 = 18,
    kUI4 = 19,
    kI8 = 20,
    kUI8 = 21,
  };

  GridVariant() = default;
  static GridVariant Empty() { return GridVariant(); }
  static GridVariant Null();
  static GridVariant FromLong(int32_t v);
  static GridVariant FromInteger(Type type, int64_t v);  // the integer kinds and kCurrency
  static GridVariant FromDouble(double v);
  static GridVariant FromReal(Type type, double v);       // kR4, kR8, kDate
  static GridVariant FromString(std::string v);
  static GridVariant FromBool(bool v);

  Type type() const { return type_; }
  bool IsEmpty() const { return type_ == kEmpty; }
  // The long of an I4 value; 0 for every other type (as the long members
  // of the grid read a user value).
  int32_t LongIfI4() const { return type_ == kI4 ? static_cast<int32_t>(int_) : 0; }
  int64_t IntegerValue() const { return int_; }
  double RealValue() const { return real_; }
  const std::string& StringValue() const { return text_; }
  bool BoolValue() const { return int_ != 0; }

  bool operator==(const GridVariant& o) const;
  bool operator!=(const GridVariant& o) const { return !(*this == o); }

 private:
  Type type_ = kEmpty;
  int64_t int_ = 0;
  double real_ = 0.0;
  std::string text_;
};

}  // namespace grid
