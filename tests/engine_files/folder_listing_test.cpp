#include "scanner/engine/folder_listing.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "tests/engine_files/listing_cases.h"

namespace sg::test {
namespace {

std::vector<std::string> Names(const std::vector<platform::DirEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  return names;
}

// What the file pass would have got from one search per target.
std::vector<std::string> SearchedFiles(platform::FileSystem& files, const std::string& pattern) {
  std::vector<std::string> names;
  for (const auto& entry : files.Find(pattern))
    if (IsFileEntry(entry)) names.push_back(entry.name);
  return names;
}

class FolderListingTest : public ::testing::TestWithParam<ListingPattern> {
 protected:
  FolderListingTest() {
    auto& files = machine_.files;
    EXPECT_TRUE(files.CreateDirectory(kFolder));
    for (const auto& file : ListingFiles()) {
      const std::string path = std::string(kFolder) + "\\" + file.name;
      EXPECT_TRUE(files.WriteFile(path, "x")) << path;
      if (file.attributes) {
        EXPECT_TRUE(files.SetAttributes(path, file.attributes)) << path;
      }
    }
    for (const char* folder : ListingFolders())
      EXPECT_TRUE(files.CreateDirectory(std::string(kFolder) + "\\" + folder));
    EXPECT_TRUE(files.WriteFile(std::string(kFolder) + "\\sub\\" + kFileInSub, "x"));
  }

  static constexpr char kFolder[] = "C:\\listed";
  platform::ScratchPlatform machine_;
};

TEST_P(FolderListingTest, GivesWhatASearchPerPatternGives) {
  const FolderListing listing(machine_.files, kFolder);
  const std::string pattern = GetParam().pattern;
  const auto searched = SearchedFiles(machine_.files, std::string(kFolder) + "\\" + pattern);
  EXPECT_EQ(Names(listing.Files(FilePattern(pattern))), searched) << "pattern \"" << pattern << "\"";
  // The file pass matches all targets of a folder together.
  EXPECT_EQ(Names(listing.MatchAll(AllPatterns()).Files(PatternIndex(GetParam()))), searched)
      << "pattern \"" << pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(Patterns, FolderListingTest, ::testing::ValuesIn(ListingPatterns()),
                         [](const auto& info) { return RowName(info.index, info.param.pattern); });

TEST(FolderListing, FolderThatCannotBeSearchedListsNothing) {
  platform::ScratchPlatform machine;
  const FolderListing listing(machine.files, "C:\\missing");
  EXPECT_TRUE(listing.Files(FilePattern("*")).empty());
}

}  // namespace
}  // namespace sg::test
