/*
 * Turns the encoded names that typeid gives into readable ones and compares them with the C++
 * spelling. The empty types below supply one shape of name each: global, namespaced, nested,
 * anonymous and template.
 */
#include "engine/type_names.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

struct PlainManager {};
namespace store::screens {
struct Shelf {
  struct Row {};
};
}  // namespace store::screens
namespace {
struct Hidden {};
}  // namespace
template <class T>
struct Holder {};

TEST(ReadableTypeName, NamesClassesAsWrittenInCode) {
  const struct {
    const char* encoded;
    std::string readable;
  } cases[] = {
      {typeid(PlainManager).name(), "PlainManager"},
      {typeid(store::screens::Shelf).name(), "store::screens::Shelf"},
      {typeid(store::screens::Shelf::Row).name(), "store::screens::Shelf::Row"},
      {typeid(Hidden).name(), "(anonymous namespace)::Hidden"},
      {typeid(Holder<int>).name(), "Holder<int>"},  // the runtime's decoder
  };
  for (const auto& c : cases) EXPECT_EQ(engine::readableTypeName(c.encoded), c.readable) << c.encoded;
}

TEST(ReadableTypeName, GivesBackWhatItCannotRead) {
  // Malformed input comes back whole, never half decoded: "9Short" announces nine characters but
  // has five.
  for (const char* broken : {"", "0", "9Short", "N6engine", "6Camera7", "N6engine6CameraEx", "12345678901234Name"})
    EXPECT_EQ(engine::readableTypeName(broken), broken) << broken;
  // Null has no text to give back, so it becomes an empty string.
  EXPECT_EQ(engine::readableTypeName(nullptr), "");
}
