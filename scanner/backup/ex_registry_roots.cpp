#include "scanner/backup/ex_registry_roots.h"

#include <array>

namespace sg {
namespace {

using platform::RegRoot;

struct RootEntry {
  const char* name;
  std::optional<RegRoot> root;
};

constexpr std::array<RootEntry, 7> kRoots = {{
    {"HKEY_CLASSES_ROOT", RegRoot::ClassesRoot},
    {"HKEY_CURRENT_USER", RegRoot::CurrentUser},
    {"HKEY_LOCAL_MACHINE", RegRoot::LocalMachine},
    {"HKEY_USERS", RegRoot::Users},
    {"HKEY_PERFORMANCE_DATA", std::nullopt},
    {"HKEY_CURRENT_CONFIG", std::nullopt},
    {"HKEY_DYN_DATA", std::nullopt},
}};

const RootEntry* FindEntry(const std::string& name) {
  for (const RootEntry& entry : kRoots) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

}  // namespace

std::string RootName(RegRoot root) {
  for (const RootEntry& entry : kRoots) {
    if (entry.root == root) return entry.name;
  }
  return "";
}

bool IsRootName(const std::string& name) { return FindEntry(name) != nullptr; }

std::optional<RegRoot> RootOfName(const std::string& name) {
  const RootEntry* entry = FindEntry(name);
  return entry ? entry->root : std::nullopt;
}

}  // namespace sg
