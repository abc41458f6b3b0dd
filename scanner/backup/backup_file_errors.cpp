#include "scanner/backup/backup_file_errors.h"

namespace sg {

std::string BackupErrorText(int code) {
  switch (code) {
    case beReadFile: return "Cannot read file";
    case beOverwriteFile: return "Overwriting file failed";
    case beReadArchive: return "Cannot read archive";
    case beWriteArchive: return "Cannot write to archive";
    case beArchiveType: return "Invalid archive type";
    case beCompression: return "Compression error";
    case beFileIdList: return "Cannot create temporary file to save the file IDs";
    default: return "";
  }
}

}  // namespace sg
