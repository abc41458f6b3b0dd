#pragma once
// The steps of the registry passes, one function each, in the order the
// passes run them.

namespace sg {

class Scanner;

// Quick pass: key and value targets; false when the abort flag ended the
// walk.
bool ScanRegistryTargets(Scanner& scanner);
// Quick pass: targets named by data rather than by key or value paths.
void CheckSharedDlls(Scanner& scanner);
void CheckBrowserExtension(Scanner& scanner);
void CheckStartPage(Scanner& scanner);
void CheckNetscapeStart(Scanner& scanner);

// Deep pass.
void CheckModuleUsage(Scanner& scanner);
void CheckClassServers(Scanner& scanner);

}  // namespace sg
