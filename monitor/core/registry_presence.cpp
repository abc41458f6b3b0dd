#include "monitor/core/registry_presence.h"

#include <algorithm>

#include "common/spyware.h"

namespace sg::monitor {

namespace {

// A parent is listed only while its listing costs less than the opens it
// saves: one enumeration call per subkey against one open per key below it.
constexpr size_t kMaxSubkeysPerKeyBelow = 4;

bool IsPlainAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '?'; });
}

// Paths whose spelling the registry itself might read in some other way
// (empty, an empty element, a leading or trailing "\") are opened directly.
bool IsPlainPath(const std::string& path) {
  return !path.empty() && path.front() != '\\' && path.back() != '\\' &&
         path.find("\\\\") == std::string::npos;
}

// "a\b\c" -> {"a\b", "c"}; "a" -> {"", "a"} (the root is the parent).
std::pair<std::string, std::string> SplitParent(const std::string& path) {
  const auto slash = path.rfind('\\');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

RegistryPresence::RegistryPresence(platform::Registry& registry, const std::vector<KeyName>& wanted)
    : registry_(registry) {
  for (const auto& [root, path] : wanted) {
    if (!IsPlainPath(path)) continue;
    std::string ancestor = LowerAscii(path);
    do {
      ancestor = SplitParent(ancestor).first;
      ++keys_below_[{root, ancestor}];
    } while (!ancestor.empty());
  }
}

std::unique_ptr<platform::RegKey> RegistryPresence::OpenForRead(platform::RegRoot root,
                                                                const std::string& path) {
  if (KnownAbsent(root, path)) return nullptr;
  return registry_.Open(root, path, platform::RegAccess::Read);
}

bool RegistryPresence::KnownAbsent(platform::RegRoot root, const std::string& path) {
  if (!IsPlainPath(path)) return false;
  const auto [parent, leaf] = SplitParent(path);
  if (!IsPlainAscii(leaf)) return false;
  const Listing& listing = ListingOf(root, parent);
  switch (listing.state) {
    case ListingState::ParentAbsent: return true;
    case ListingState::Listed:
      return !listing.has_unfoldable_name && !listing.names.contains(LowerAscii(leaf));
    case ListingState::Unknown: return false;
  }
  return false;
}

const RegistryPresence::Listing& RegistryPresence::ListingOf(platform::RegRoot root,
                                                             const std::string& parent) {
  const KeyName name{root, LowerAscii(parent)};
  if (const auto it = listings_.find(name); it != listings_.end()) return it->second;
  // Read before inserting: reading may list the grandparent first.
  Listing listing = ReadListing(root, parent);
  return listings_.emplace(name, std::move(listing)).first->second;
}

RegistryPresence::Listing RegistryPresence::ReadListing(platform::RegRoot root,
                                                        const std::string& parent) {
  Listing listing;
  const auto key = registry_.Open(root, parent, platform::RegAccess::Read);
  if (!key) {
    // A key that cannot be read may still exist and have readable subkeys;
    // only its absence from its own parent's listing settles it.
    if (!parent.empty() && KnownAbsent(root, parent)) listing.state = ListingState::ParentAbsent;
    return listing;
  }
  const auto below = keys_below_.find({root, LowerAscii(parent)});
  const size_t keys_below = below == keys_below_.end() ? 1 : below->second;
  const size_t count = key->SubKeyCount();
  if (count > kMaxSubkeysPerKeyBelow * keys_below) return listing;
  const std::vector<std::string> names = key->SubKeyNames();
  // A listing cut short (the key changed or an entry failed) proves nothing.
  if (names.size() != count) return listing;
  for (const auto& subkey : names) {
    if (!IsPlainAscii(subkey)) listing.has_unfoldable_name = true;
    listing.names.insert(LowerAscii(subkey));
  }
  listing.state = ListingState::Listed;
  return listing;
}

}  // namespace sg::monitor
