#pragma once
// The files a backup set stores for the checked rows of the result list.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "scanner/engine/result_rows.h"

namespace sg::backup_sets {

// Rows of this category are stored as files whatever their kind, except
// registry keys and values: those the removal deletes as registry entries,
// so the set must keep them as such.
constexpr uint8_t kFileLikeCategory = 5;

// In row order: the file of each F item (text2), and for each D item every
// file below its folder (text1), a subfolder's files where the search meets
// the subfolder; hidden and system files and subfolders are passed over.
// Paths that would act as patterns of the archive's file list (wildcards,
// "/s") are no real file names and are left out.
std::vector<std::string> FileListOfRows(platform::FileSystem& files, const ResultRows& rows);

}  // namespace sg::backup_sets
