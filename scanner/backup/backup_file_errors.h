#pragma once
// Error codes of an archive run and their texts. A run keeps the last code
// set and reports it once at its end.

#include <stdexcept>
#include <string>

namespace sg {

enum BackupErrorCode : int {
  beNone = 0,
  beReadFile = 1,          // a file to store or to restore failed (or its segment is damaged)
  beOverwriteFile = 2,     // kept for the table; nothing raises it
  beReadArchive = 3,       // the archive is truncated or its records are damaged
  beWriteArchive = 4,      // the archive cannot be created or written
  beArchiveType = 5,       // kept for the table; a bad magic is an exception or code 1
  beCompression = 6,       // zlib failed on a block
  beFileIdList = 7,        // the file-ID list could not be written
};

// "" for 0 and for unknown codes.
std::string BackupErrorText(int code);

// Raised to the caller of Restore for a damaged header ("Cannot read
// archive") and for a bad magic in a segment that is read over ("Invalid
// archive type").
class BackupArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sg
