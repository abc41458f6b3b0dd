#pragma once
// The root names a registry text file uses in its key lines.

#include <optional>
#include <string>

#include "platform/registry.h"

namespace sg {

// "HKEY_CURRENT_USER" and so on.
std::string RootName(platform::RegRoot root);

// True for each of the seven root names a key line may start with, spelled
// exactly (letter case included).
bool IsRootName(const std::string& name);

// The root a name stands for; nullopt for names this program's registry
// cannot reach (performance data, current configuration, dynamic data) and
// for any other text.
std::optional<platform::RegRoot> RootOfName(const std::string& name);

}  // namespace sg
