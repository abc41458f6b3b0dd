#include "scanner/clean/registry_move.h"

namespace sg {
namespace {

using platform::RegAccess;
using platform::Registry;
using platform::RegRoot;

bool CopyKey(Registry& registry, RegRoot root, const std::string& from, const std::string& to) {
  const auto source = registry.Open(root, from, RegAccess::Read);
  const auto target = registry.Create(root, to);
  if (!source || !target) return false;
  bool complete = true;
  for (const std::string& name : source->ValueNames()) {
    const auto value = source->ReadValue(name);
    complete = value && target->WriteValue(name, *value) && complete;
  }
  for (const std::string& sub : source->SubKeyNames()) {
    complete = CopyKey(registry, root, from + "\\" + sub, to + "\\" + sub) && complete;
  }
  return complete;
}

}  // namespace

bool MoveRegistryKey(Registry& registry, RegRoot root, const std::string& from,
                     const std::string& to) {
  if (!registry.KeyExists(root, from, RegAccess::Read) || registry.KeyExists(root, to, RegAccess::Read))
    return false;
  if (!CopyKey(registry, root, from, to)) {
    // A half copy would stand beside the whole original as a second entry.
    registry.DeleteTree(root, to);
    return false;
  }
  return registry.DeleteTree(root, from);
}

}  // namespace sg
