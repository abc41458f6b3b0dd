#pragma once
// The registry section of a scan run: the quick pass over the key and value
// targets with its special checks and the Winsock2 catalog check, and the
// deep pass over module-usage keys and class in-process servers.

namespace sg {

class Scanner;

// The quick pass. Returns at once when it sees the abort flag; an aborted
// pass skips the Winsock2 check and leaves winsock_damaged as it was.
// Otherwise winsock_damaged receives the check's answer.
void ScanRegistry(Scanner& scanner);

// The deep pass, run after ScanRegistry of the same run. The abort flag ends
// the class walk; the catalog counts are fixed in any case.
void DeepScanRegistry(Scanner& scanner);

}  // namespace sg
