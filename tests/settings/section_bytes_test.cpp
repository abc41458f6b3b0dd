#include "scanner/config/section_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace sg {
namespace {

TEST(SectionBytesTest, TreeStatesOverwriteTheStartOfTheBytes) {
  const struct {
    std::vector<uint8_t> bytes, states, result;
  } cases[] = {
      {{1, 1, 1, 1}, {}, {1, 1, 1, 1}},      // tree not built yet
      {{1, 1, 1, 1}, {0, 1}, {0, 1, 1, 1}},  // drive removed since
      {{1}, {0, 1, 1}, {0, 1, 1}},           // drive added since
      {{}, {2, 1}, {0, 1}},                  // only 1 counts as checked
  };
  for (auto c : cases) {
    CopySectionStates(c.states, c.bytes);
    EXPECT_EQ(c.bytes, c.result);
  }
  std::vector<uint8_t> bytes;
  CopySectionStates(std::vector<uint8_t>(300, 1), bytes);
  EXPECT_EQ(bytes.size(), kMaxSectionBytes);
}

}  // namespace
}  // namespace sg
