#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace sparvo {

// A value as the host and the parameters hold it. The type matters: a job file prints the number 3
// as " 3 " and the text "3" as "3", and an absent host value is not an empty text.
class Variant {
 public:
  enum class Type { Empty, Null, Text, Int16, Int32, Double, Bool };

  Variant() = default;
  Variant(std::string text) : v_(std::move(text)) {}
  Variant(std::string_view text) : v_(std::string(text)) {}
  Variant(const char* text) : v_(std::string(text)) {}
  Variant(std::int16_t n) : v_(n) {}
  Variant(std::int32_t n) : v_(n) {}
  Variant(double d) : v_(d) {}
  Variant(bool b) : v_(b) {}

  static Variant Null() {
    Variant v;
    v.v_ = NullTag{};
    return v;
  }

  Type type() const { return static_cast<Type>(v_.index()); }
  bool isEmpty() const { return type() == Type::Empty; }
  bool isNull() const { return type() == Type::Null; }
  bool isText() const { return type() == Type::Text; }
  bool isBool() const { return type() == Type::Bool; }
  // Int16, Int32 or Double; a Boolean is not a number here.
  bool isNumber() const {
    return type() == Type::Int16 || type() == Type::Int32 || type() == Type::Double;
  }

  // Accessors for a known type; asking for another type throws std::bad_variant_access.
  const std::string& text() const { return std::get<std::string>(v_); }
  bool boolean() const { return std::get<bool>(v_); }
  // The value of Int16, Int32 or Double as a double.
  double number() const;

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  struct EmptyTag {
    friend bool operator==(EmptyTag, EmptyTag) = default;
  };
  struct NullTag {
    friend bool operator==(NullTag, NullTag) = default;
  };
  std::variant<EmptyTag, NullTag, std::string, std::int16_t, std::int32_t, double, bool> v_;
};

}  // namespace sparvo
