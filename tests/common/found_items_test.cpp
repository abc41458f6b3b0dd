#include "common/found_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/row_text.h"
#include "contents_matchers.h"

namespace sg {
namespace {

class FoundItems : public ::testing::Test {
 protected:
  std::vector<spyware> Stored() const {
    const auto& table = results_.FoundTable();
    std::vector<spyware> items;
    for (size_t slot = 1; slot < table.size() && table[slot].inuse == 1; ++slot) items.push_back(table[slot]);
    return items;
  }

  IgnoreList ignore_;
  ScanResults results_{ignore_};
};

TEST_F(FoundItems, IgnoredMatchIsCountedButNotStored) {
  ignore_.AddIgnoreEntry({2, 3, 0, 2, "b.dll", "c:\\b.dll", "", 1});

  EXPECT_TRUE(results_.AddFoundItem(1, 0, 0, 2, "a.exe", "a.exe", ""));
  EXPECT_FALSE(results_.AddFoundItem(2, 3, 0, 2, "b.dll", "c:\\b.dll", ""));
  EXPECT_TRUE(results_.AddFoundItem(3, 4, 0, 2, "c:\\acme", "", ""));

  EXPECT_EQ(results_.FoundCount(), 2);
  EXPECT_EQ(results_.IgnoredCount(), 1);
  EXPECT_EQ(results_.FoundCount() + results_.IgnoredCount(), 3);  // "Components found"
  EXPECT_TRUE(test::SameRecords(Stored(), {{1, 0, 0, 2, "a.exe", "a.exe", "", 1},
                                           {3, 4, 0, 2, "c:\\acme", "", "", 1}}));
  EXPECT_EQ(results_.FoundTable()[0].inuse, 0);
}

TEST_F(FoundItems, OnlyAnEqualEntrySuppresses) {
  ignore_.AddIgnoreEntry({5, 2, 1, 2, "software\\acme", "Run", "", 1});

  EXPECT_TRUE(results_.AddFoundItem(5, 2, 1, 1, "software\\acme", "Run", ""));  // other action
  EXPECT_TRUE(results_.AddFoundItem(5, 2, 1, 2, "software\\acme", "run", ""));  // other case
  EXPECT_TRUE(results_.AddFoundItem(5, 2, 3, 2, "software\\acme", "Run", ""));  // other root
  EXPECT_FALSE(results_.AddFoundItem(5, 2, 1, 2, "software\\acme", "Run", ""));
  EXPECT_EQ(results_.FoundCount(), 3);
  EXPECT_EQ(results_.IgnoredCount(), 1);
}

TEST_F(FoundItems, ItemsBeyondTheTableAreCountedNotStored) {
  for (int i = 1; i <= 1030; ++i)
    EXPECT_TRUE(results_.AddFoundItem(0, 3, 0, 2, "f", "c:\\f" + std::to_string(i), ""));

  EXPECT_EQ(results_.FoundCount(), 1030);
  EXPECT_EQ(results_.StoredCount(), 1024);
  EXPECT_EQ(results_.DroppedCount(), 6);
  const std::vector<spyware> stored = Stored();
  ASSERT_EQ(stored.size(), 1024u);
  EXPECT_EQ(stored.front().text2, "c:\\f1");
  EXPECT_EQ(stored.back().text2, "c:\\f1024");
}

TEST_F(FoundItems, ResetStartsAFreshRun) {
  results_.AddFoundItem(0, 0, 0, 2, "a.exe", "a.exe", "");
  results_.ProcessCount = 7;
  results_.ModuleHits = results_.KeyHits = results_.FileHits = results_.FolderHits = 1;
  results_.FoldersProcessed = 40;

  results_.Reset();

  EXPECT_TRUE(Stored().empty());
  for (int counter : {results_.FoundCount(), results_.IgnoredCount(), results_.ProcessCount, results_.ModuleHits,
                      results_.KeyHits, results_.FileHits, results_.FolderHits, results_.FoldersProcessed})
    EXPECT_EQ(counter, 0);
  results_.AddFoundItem(0, 0, 0, 2, "b.exe", "b.exe", "");
  EXPECT_EQ(Stored().size(), 1u);
}

struct RowTextCase {
  uint8_t kind;
  const char* text1;
  const char* text2;
  const char* result_row;
  const char* ignore_row;
};

void PrintTo(const RowTextCase& c, std::ostream* os) {
  *os << "kind " << int{c.kind} << " \"" << c.text1 << "\" \"" << c.text2 << "\"";
}

class RowTexts : public ::testing::TestWithParam<RowTextCase> {};

TEST_P(RowTexts, PreferOneTextAndFallBackToTheOther) {
  const RowTextCase& c = GetParam();
  const spyware item{1, c.kind, 0, 2, c.text1, c.text2, "third", 1};
  EXPECT_EQ(ResultRowText(item), c.result_row);
  EXPECT_EQ(IgnoreRowText(item), c.ignore_row);
}

INSTANTIATE_TEST_SUITE_P(FoundItems, RowTexts,
                         ::testing::Values(RowTextCase{kModule, "spy.exe", "spy.exe ", "spy.exe ", "spy.exe "},
                                           RowTextCase{kRegKey, "software\\acme", "toolbar", "software\\acme", "toolbar"},
                                           RowTextCase{kRegKey, "software\\acme", "", "software\\acme", "software\\acme"},
                                           RowTextCase{kRegValue, "software\\run", "acme", "acme", "acme"},
                                           RowTextCase{kFile, "acme.dll", "", "acme.dll", "acme.dll"},
                                           RowTextCase{kFile, "acme.dll", "c:\\acme.dll", "c:\\acme.dll", "c:\\acme.dll"},
                                           RowTextCase{kFolder, "", "acme", "acme", "acme"},
                                           RowTextCase{kFolder, "c:\\acme", "acme", "c:\\acme", "acme"},
                                           RowTextCase{kCookie, "", "", "", ""},
                                           RowTextCase{9, "one", "two", "two", "two"}));

}  // namespace
}  // namespace sg
