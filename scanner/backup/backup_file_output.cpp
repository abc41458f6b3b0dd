#include "scanner/backup/backup_file_output.h"

namespace sg::backup_output {
namespace {

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return ".";
  // Keep the backslash of a drive root ("c:\").
  return path.substr(0, cut == 2 && path[1] == ':' ? cut + 1 : cut);
}

}  // namespace

StagedFile::StagedFile(platform::FileSystem& files, std::string final_path)
    : files_(files), final_path_(std::move(final_path)) {}

StagedFile::~StagedFile() { Discard(); }

bool StagedFile::Create() {
  temp_path_ = files_.CreateTempFile(FolderOf(final_path_), "sgt");
  if (temp_path_.empty()) return false;
  file_ = files_.Open(temp_path_, platform::OpenMode::CreateAlways);
  if (!file_) {
    Discard();
    return false;
  }
  return true;
}

bool StagedFile::Write(std::string_view bytes) {
  if (!file_ || !file_->Write(bytes.data(), bytes.size())) return false;
  position_ += static_cast<int64_t>(bytes.size());
  return true;
}

bool StagedFile::Commit(const platform::FileTime* last_write) {
  if (!file_) return false;
  const bool dated = !last_write || file_->SetLastWriteTime(*last_write);
  file_.reset();
  if (!dated || !files_.ReplaceFile(temp_path_, final_path_)) {
    Discard();
    return false;
  }
  temp_path_.clear();
  return true;
}

void StagedFile::Discard() {
  file_.reset();
  if (!temp_path_.empty()) files_.DeleteFile(temp_path_);
  temp_path_.clear();
}

}  // namespace sg::backup_output
