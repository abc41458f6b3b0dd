#include <gtest/gtest.h>

#include <string>

#include "common/signature_source.h"

namespace sg {
namespace {

using namespace std::string_literals;

struct EscapeCase {
  std::string bytes;
  std::string written;
};

TEST(SourceEscape, EscapesAndDecodesBothWays) {
  const EscapeCase cases[] = {
      {"Software\\Gator.com", "Software\\\\Gator.com"},
      {"a\tb", "a\\tb"},
      {"31\x00" "10"s, "31\\x0010"},
      {"\x01\x1f \x7e\x7f", "\\x01\\x1f ~\\x7f"},
      {"\n\r", "\\x0a\\x0d"},
      {"caf\xe9\xfe", "caf\\xe9\\xfe"},
      {"#?*[1].txt", "#?*[1].txt"},
      {"", ""},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(EscapeSourceText(c.bytes), c.written);
    std::string reason;
    EXPECT_EQ(UnescapeSourceText(c.written, &reason), c.bytes) << reason;
  }
}

TEST(SourceEscape, DecodesCapitalHexAndRawBytes) {
  std::string reason;
  EXPECT_EQ(UnescapeSourceText("\\xE9\\x4A", &reason), "\xe9J");
  EXPECT_EQ(UnescapeSourceText("raw \xe9 byte", &reason), "raw \xe9 byte");
}

struct BadEscape {
  std::string written;
  std::string reason_part;
};

TEST(SourceEscape, RefusesBadEscapesAndByte255) {
  const BadEscape cases[] = {
      {"\\xff", "byte 255"},
      {"a\\xFFb", "byte 255"},
      {"raw \xff", "byte 255"},
      {"\\q", "unknown escape \\q"},
      {"\\n", "unknown escape \\n"},
      {"ends\\", "backslash at the end"},
      {"\\x4", "two hex digits"},
      {"\\xg0", "two hex digits"},
      {"\\x", "two hex digits"},
  };
  for (const BadEscape& c : cases) {
    SCOPED_TRACE(c.written);
    std::string reason;
    EXPECT_EQ(UnescapeSourceText(c.written, &reason), std::nullopt);
    EXPECT_NE(reason.find(c.reason_part), std::string::npos) << reason;
  }
}

}  // namespace
}  // namespace sg
