#include "scanner/config/section_bytes.h"

#include <algorithm>

namespace sg {

void CopySectionStates(const std::vector<uint8_t>& states, std::vector<uint8_t>& bytes) {
  const size_t count = std::min(states.size(), kMaxSectionBytes);
  if (bytes.size() < count) bytes.resize(count, 0);
  for (size_t i = 0; i < count; ++i) bytes[i] = states[i] == 1 ? 1 : 0;
}

}  // namespace sg
