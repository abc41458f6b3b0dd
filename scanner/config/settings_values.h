#pragma once
// The values of the settings key: their names, registry types and order,
// and reading and writing them one at a time.

#include <optional>
#include <string>

#include "platform/registry.h"
#include "scanner/config/settings.h"

namespace sg {

// Reads the stored values in their fixed order into settings, stopping at
// the first one that does not exist and returning its name; nullopt when
// all exist. A stored ScanSections of 256 bytes or more is passed over.
// Throws SettingsError for a value of another type than its setting stores
// (strings may be REG_SZ or REG_EXPAND_SZ, the latter taken as written) or
// a value that cannot be read; the values after it are not read.
std::optional<std::string> ReadStoredValues(platform::RegKey& key, Settings& settings);

// Writes every value in the fixed order, version first. The section bytes
// are written only for the node_count nodes of the tree, and not at all for
// an empty tree. Throws SettingsError when a value cannot be written.
void WriteStoredValues(platform::RegKey& key, const Settings& settings, const std::string& version,
                       size_t node_count);

}  // namespace sg
