#pragma once
// The one-byte root code that target and found-item records carry, turned
// into a registry root and into the name printed in logs and files.

#include <cstdint>
#include <string>

#include "platform/registry.h"

namespace sg {

// 1 current user, 2 local machine, 3 users; 0 and every other code the
// classes root.
platform::RegRoot RootKeyOf(uint8_t code);

// "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE" or
// "HKEY_USERS", following RootKeyOf.
const std::string& RootKeyName(uint8_t code);

}  // namespace sg
