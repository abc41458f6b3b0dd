#pragma once
// A registry value of any type from its raw bytes, as the tests of the
// registry text write them.
#include <string>

#include "platform/registry.h"

namespace sg::testing {

inline platform::RegValue Raw(platform::RegType type, std::string bytes) {
  platform::RegValue v;
  v.type = type;
  v.data = std::move(bytes);
  return v;
}

}  // namespace sg::testing
