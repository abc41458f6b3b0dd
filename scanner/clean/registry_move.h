#pragma once
// Moves a registry key to a new name under the same root: the registry has
// no rename, so the key is copied whole and the old one deleted.
#include <string>

#include "platform/registry.h"

namespace sg {

// Does nothing unless from exists and to does not. The old key is deleted
// only when every value and subkey reached the new one; a failed copy is
// taken back, so the entry stays whole under its old name. True when the
// key was moved.
bool MoveRegistryKey(platform::Registry& registry, platform::RegRoot root, const std::string& from,
                     const std::string& to);

}  // namespace sg
