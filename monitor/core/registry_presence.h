#pragma once
// Opens registry keys for reading, but skips the open of a key whose parent
// was listed this round and does not name it.
//
// Under Wine every RegOpenKeyEx is a round trip to the wineserver, and the
// registry pass opens hundreds of keys per tick that almost never exist.
// They come in groups under a few parents (many "software\<name>" under one
// root), so listing each parent once is far cheaper than opening each key.
// The answers are those of Registry::Open: a key the listing names is still
// opened for real (it may refuse reading), and wherever a listing cannot be
// trusted the key is opened directly.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry.h"

namespace sg::monitor {

class RegistryPresence {
 public:
  using KeyName = std::pair<platform::RegRoot, std::string>;

  // `wanted` are the keys the caller will open this round: they decide
  // which parents are worth listing. Nothing is read before the first Open.
  RegistryPresence(platform::Registry& registry, const std::vector<KeyName>& wanted);

  // Registry::Open(root, path, RegAccess::Read), without the call where the
  // parent's listing shows the key does not exist.
  std::unique_ptr<platform::RegKey> OpenForRead(platform::RegRoot root, const std::string& path);

 private:
  enum class ListingState {
    Unknown,       // could not be listed, or too big to be worth it: open directly
    Listed,        // `names` holds every subkey name
    ParentAbsent,  // the listed key itself does not exist, so nothing below it does
  };
  struct Listing {
    ListingState state = ListingState::Unknown;
    std::set<std::string> names;  // lower-case
    // A name that ASCII case folding cannot compare (non-ASCII bytes, or a
    // '?' standing for a character the code page lacks): a name missing
    // from `names` is then not proof of absence.
    bool has_unfoldable_name = false;
  };

  // True only when the key surely does not exist.
  bool KnownAbsent(platform::RegRoot root, const std::string& path);
  const Listing& ListingOf(platform::RegRoot root, const std::string& parent);
  Listing ReadListing(platform::RegRoot root, const std::string& parent);

  platform::Registry& registry_;
  // Per (root, lower-case key): how many wanted keys lie below it.
  std::map<KeyName, size_t> keys_below_;
  std::map<KeyName, Listing> listings_;
};

}  // namespace sg::monitor
