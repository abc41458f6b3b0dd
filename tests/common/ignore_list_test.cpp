#include "common/ignore_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/ignore_file.h"
#include "contents_matchers.h"
#include "fake_drive.h"

namespace sg {
namespace {

spyware Entry(uint8_t category, uint8_t kind, uint8_t root, uint8_t action, std::string t1 = "",
              std::string t2 = "", std::string t3 = "") {
  return {category, kind, root, action, std::move(t1), std::move(t2), std::move(t3), 1};
}

const spyware kValue = Entry(5, 2, 1, 2, "software\\acme", "Run", "?");

struct MatchCase {
  const char* name;
  spyware item;
  bool scanner;  // IsIgnored
  bool monitor;  // IsIgnoredAnyAction
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class IgnoreMatches : public ::testing::TestWithParam<MatchCase> {};

TEST_P(IgnoreMatches, CompareNumbersAndExactTexts) {
  IgnoreList list;
  list.AddIgnoreEntry(Entry(0, 0, 0, 2, "", "other.exe"));
  list.AddIgnoreEntry(kValue);
  EXPECT_EQ(list.IsIgnored(GetParam().item), GetParam().scanner);
  EXPECT_EQ(list.IsIgnoredAnyAction(GetParam().item), GetParam().monitor);
}

INSTANTIATE_TEST_SUITE_P(
    IgnoreList, IgnoreMatches,
    ::testing::Values(MatchCase{"Equal", kValue, true, true},
                      MatchCase{"EqualButNotInUse", {5, 2, 1, 2, "software\\acme", "Run", "?", 0}, true, true},
                      MatchCase{"OtherAction", Entry(5, 2, 1, 1, "software\\acme", "Run", "?"), false, true},
                      MatchCase{"OtherRoot", Entry(5, 2, 2, 2, "software\\acme", "Run", "?"), false, false},
                      MatchCase{"OtherKind", Entry(5, 1, 1, 2, "software\\acme", "Run", "?"), false, false},
                      MatchCase{"OtherCategory", Entry(6, 2, 1, 2, "software\\acme", "Run", "?"), false, false},
                      MatchCase{"TextInOtherCase", Entry(5, 2, 1, 2, "Software\\Acme", "Run", "?"), false, false},
                      MatchCase{"TextLonger", Entry(5, 2, 1, 2, "software\\acme", "Run", "??"), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IgnoreList, SameItemIsAddedOnce) {
  IgnoreList list;
  EXPECT_TRUE(list.AddIgnoreEntry(kValue));
  EXPECT_FALSE(list.AddIgnoreEntry(kValue));
  EXPECT_TRUE(list.AddIgnoreEntry(Entry(5, 2, 1, 1, "software\\acme", "Run", "?")));
  EXPECT_EQ(list.EntryCount(), 2u);
  EXPECT_EQ(list.IgnoreTable()[2].inuse, 0);
}

TEST(IgnoreList, FullListRefusesAnotherEntry) {
  IgnoreList list;
  for (int i = 0; i < 1024; ++i) list.AddIgnoreEntry(Entry(1, 3, 0, 2, "f" + std::to_string(i)));
  EXPECT_FALSE(list.AddIgnoreEntry(Entry(1, 3, 0, 2, "f0")));  // already there
  EXPECT_THROW(list.AddIgnoreEntry(Entry(1, 3, 0, 2, "new")), std::runtime_error);
  EXPECT_EQ(list.EntryCount(), 1024u);
}

TEST(IgnoreList, KeepEntriesRebuildsInTheGivenOrder) {
  IgnoreList list;
  for (const char* text : {"a", "b", "c", "d"}) list.AddIgnoreEntry(Entry(1, 3, 0, 2, text));
  list.KeepEntries({Entry(1, 3, 0, 2, "d"), Entry(1, 3, 0, 2, "b")});
  EXPECT_TRUE(test::SameRecords(list.Entries(), {Entry(1, 3, 0, 2, "d"), Entry(1, 3, 0, 2, "b")}));
  EXPECT_FALSE(list.IsIgnored(Entry(1, 3, 0, 2, "a")));
  EXPECT_EQ(list.IgnoreTable()[2].inuse, 0);
}

class IgnoreListFile : public test::FakeDriveTest {
 protected:
  void SetUp() override {
    FakeDriveTest::SetUp();
    ASSERT_TRUE(files_.CreateDirectory("C:\\prog"));
  }

  const std::string folder_ = "C:\\prog\\";
  const std::string file_ = "C:\\prog\\ignorelst";
  const std::string temp_ = "C:\\prog\\igntmp";
};

TEST_F(IgnoreListFile, SaveWritesTheEntriesAndLoadReadsThemBack) {
  IgnoreList list;
  list.AddIgnoreEntry(Entry(0, 0, 0, 2));
  list.AddIgnoreEntry(kValue);

  EXPECT_EQ(list.SaveIgnoreList(files_, folder_), 9 + 4 + 13 + 1 + 3 + 1 + 1 + 1 + 2);
  EXPECT_EQ(Read(file_), SerializeIgnoreList(list.Entries()));
  EXPECT_EQ(Read(file_).substr(0, 9), std::string("\x00\x00\x00\x02\xfd\xfd\xfd\x01\xfd", 9));
  EXPECT_FALSE(files_.FileExists(temp_));

  IgnoreList loaded;
  EXPECT_TRUE(loaded.LoadIgnoreList(files_, folder_, "ignorelst"));
  EXPECT_TRUE(test::SameRecords(loaded.Entries(), list.Entries()));
}

TEST_F(IgnoreListFile, SavingAnEmptyListDeletesTheFiles) {
  IgnoreList list;
  list.AddIgnoreEntry(kValue);
  list.SaveIgnoreList(files_, folder_);
  ASSERT_TRUE(files_.WriteFile(temp_, "left over"));

  list.KeepEntries({});
  EXPECT_EQ(list.SaveIgnoreList(files_, folder_), 0);
  EXPECT_FALSE(files_.FileExists(file_));
  EXPECT_FALSE(files_.FileExists(temp_));

  IgnoreList loaded;
  EXPECT_FALSE(loaded.LoadIgnoreList(files_, folder_, "ignorelst"));
  EXPECT_EQ(loaded.EntryCount(), 0u);
}

TEST_F(IgnoreListFile, ListTooLargeForTheFileLeavesTheOldFile) {
  IgnoreList list;
  list.AddIgnoreEntry(kValue);
  list.SaveIgnoreList(files_, folder_);
  const std::string before = Read(file_);

  list.AddIgnoreEntry(Entry(1, 3, 0, 2, std::string(40000, 'a')));
  list.AddIgnoreEntry(Entry(1, 3, 0, 2, std::string(40000, 'b')));
  EXPECT_THROW(list.SaveIgnoreList(files_, folder_), std::runtime_error);
  EXPECT_EQ(Read(file_), before);
  EXPECT_FALSE(files_.FileExists(temp_));
}

TEST_F(IgnoreListFile, FailedReplaceLeavesTheOldFileWhole) {
  IgnoreList list;
  list.AddIgnoreEntry(kValue);
  list.SaveIgnoreList(files_, folder_);
  const std::string before = Read(file_);
  files_.SetInUse(file_, true);

  list.AddIgnoreEntry(Entry(1, 3, 0, 2, "x.dll"));
  EXPECT_THROW(list.SaveIgnoreList(files_, folder_), std::runtime_error);
  files_.SetInUse(file_, false);
  EXPECT_EQ(Read(file_), before);
  EXPECT_FALSE(files_.FileExists(temp_));
}

TEST_F(IgnoreListFile, MissingFileLeavesTheListAsItWas) {
  IgnoreList list;
  list.AddIgnoreEntry(kValue);
  EXPECT_FALSE(list.LoadIgnoreList(files_, folder_, "ignorelst"));
  EXPECT_TRUE(test::SameRecords(list.Entries(), {kValue}));
}

struct LoadCase {
  const char* name;
  std::string file;
  bool loaded;
  std::vector<spyware> entries;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class IgnoreListLoads : public IgnoreListFile, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(IgnoreListLoads, ReplaceTheListWithWhatTheFileHolds) {
  ASSERT_TRUE(files_.WriteFile(file_, GetParam().file));
  IgnoreList list;
  list.AddIgnoreEntry(Entry(9, 9, 9, 9, "before"));
  EXPECT_EQ(list.LoadIgnoreList(files_, folder_, "ignorelst"), GetParam().loaded);
  EXPECT_TRUE(test::SameRecords(list.Entries(), GetParam().entries));
}

const std::string kValueBytes = SerializeIgnoreList({kValue});
const std::string kValueEntryBytes = kValueBytes.substr(0, kValueBytes.size() - 16);

INSTANTIATE_TEST_SUITE_P(
    IgnoreList, IgnoreListLoads,
    ::testing::Values(LoadCase{"Good", kValueBytes, true, {kValue}},
                      LoadCase{"EmptyMark", SerializeIgnoreList({}), false, {}},
                      LoadCase{"NoEndMark", kValueEntryBytes, false, {kValue}},
                      LoadCase{"SecondEntryCut", kValueEntryBytes + kValueEntryBytes.substr(0, 10), false, {kValue}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sg
