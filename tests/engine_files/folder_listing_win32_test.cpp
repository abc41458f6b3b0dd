// The listing's matching against the real directory search of the Win32
// backend: for every pattern, one listing filtered in memory must give the
// files, in the order, that FindFirstFile/FindNextFile give for the pattern.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_file_system.h"
#include "scanner/engine/folder_listing.h"
#include "tests/engine_files/listing_cases.h"

namespace sg::test {
namespace {

bool RunningUnderWine() {
  const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
  return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

std::vector<std::string> Names(const std::vector<platform::DirEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  return names;
}

std::vector<std::string> SearchedFiles(platform::FileSystem& files, const std::string& pattern) {
  std::vector<std::string> names;
  for (const auto& entry : files.Find(pattern))
    if (IsFileEntry(entry)) names.push_back(entry.name);
  return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// One folder for all patterns, below the temp folder, made with the real
// backend and removed after the last pattern.
class FolderListingWin32Test : public ::testing::TestWithParam<ListingPattern> {
 protected:
  static void SetUpTestSuite() {
    folder_ = files_.TempFolder() + "sg_listing_" + std::to_string(::GetCurrentProcessId());
    RemoveFolder();
    ASSERT_TRUE(files_.CreateDirectory(folder_));
    for (const char* name : ListingFolders()) ASSERT_TRUE(files_.CreateDirectory(Path(name)));
    ASSERT_TRUE(files_.WriteFile(Path(std::string("sub\\") + kFileInSub), "x"));
    for (const auto& file : ListingFiles()) {
      ASSERT_TRUE(files_.WriteFile(Path(file.name), "x")) << file.name;
      if (file.attributes) {
        ASSERT_TRUE(files_.SetAttributes(Path(file.name), file.attributes));
      }
    }
  }
  static void TearDownTestSuite() { RemoveFolder(); }

  static std::string Path(const std::string& name) { return folder_ + "\\" + name; }
  static void RemoveFolder() {
    for (const auto& file : ListingFiles()) files_.SetAttributes(Path(file.name), 0x80);
    files_.DeleteTree(folder_);
  }

  static inline platform::Win32FileSystem files_;
  static inline std::string folder_;
};

TEST_P(FolderListingWin32Test, GivesWhatTheDirectorySearchGives) {
  const ListingPattern& row = GetParam();
  const FolderListing listing(files_, folder_);
  const auto ours = Names(listing.Files(FilePattern(row.pattern)));
  // The file pass matches all targets of a folder together.
  EXPECT_EQ(Names(listing.MatchAll(AllPatterns()).Files(PatternIndex(GetParam()))), ours);
  const auto searched = SearchedFiles(files_, Path(row.pattern));
  if (row.wine_differs && RunningUnderWine()) {
    EXPECT_EQ(Sorted(ours), Sorted(row.windows)) << "pattern \"" << row.pattern << "\"";
    EXPECT_NE(Sorted(searched), Sorted(row.windows))
        << "Wine now searches \"" << row.pattern << "\" as Windows does: " << row.wine_differs;
    return;
  }
  EXPECT_EQ(ours, searched) << "pattern \"" << row.pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(Patterns, FolderListingWin32Test, ::testing::ValuesIn(ListingPatterns()),
                         [](const auto& info) { return RowName(info.index, info.param.pattern); });

}  // namespace
}  // namespace sg::test
