#pragma once
// The "Scan with Spyglean" command on Explorer's context menu of folders and
// drives: two shell verbs under HKEY_CLASSES_ROOT whose command lines pass
// the item path first and the switch "/shellfolder" or "/shell" second.

#include <string>

#include "platform/registry.h"

namespace sg {

constexpr char kFolderVerbKey[] = "Directory\\shell\\Scan with Spyglean";
constexpr char kDriveVerbKey[] = "Drive\\shell\\Scan with Spyglean";

// The default value of a verb's Command key: every part quoted, so that
// paths with blanks arrive whole.
std::string VerbCommand(const std::string& program_path, const std::string& verb_switch);

// Enabled: writes both Command keys (folder first, then drive), creating the
// keys as needed. Disabled: deletes each verb key with everything under it
// when it exists. Throws SettingsError when a key cannot be created, written
// or deleted; the remaining steps then do not run.
void SetShellExtension(platform::Registry& registry, bool enabled, const std::string& program_path);

// Whether either verb key exists.
bool ShellExtensionActive(platform::Registry& registry);

}  // namespace sg
