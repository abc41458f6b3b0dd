#pragma once
// Deletes the entries of the current Winsock2 protocol catalog whose
// provider names a file-like target, numbers the rest again without gaps
// and keeps the stored count in step.
#include "scanner/engine/scanner.h"

namespace sg {

// Works in the current catalog's own entries key, whatever its name. Shows
// the "configuration restored" message once per removal run
// (scanner.winsock_message_shown). True when the entries key opened.
bool RepairWinsockCatalog(Scanner& scanner);

}  // namespace sg
