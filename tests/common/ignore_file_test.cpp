#include "common/ignore_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "contents_matchers.h"

namespace sg {
namespace {

const std::string kText(1, '\xfd');                 // 253 ends a text
const std::string kTrailer = std::string(1, '\x01') + kText;
const std::string kEndMark(16, '\xfc');             // sixteen bytes 252

std::string EntryBytes(const std::string& numbers, const std::string& t1 = "", const std::string& t2 = "",
                       const std::string& t3 = "") {
  return numbers + t1 + kText + t2 + kText + t3 + kText + kTrailer;
}

spyware Entry(uint8_t category, uint8_t kind, uint8_t root, uint8_t action, std::string t1 = "",
              std::string t2 = "", std::string t3 = "") {
  return {category, kind, root, action, std::move(t1), std::move(t2), std::move(t3), 1};
}

std::string ManyEntries(size_t count) {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += EntryBytes(std::string("\x01\x03\x00\x02", 4), "c:\\f" + std::to_string(i));
  return bytes;
}

TEST(IgnoreFile, EntryWithEmptyTextsHasTheDocumentedBytes) {
  const std::vector<spyware> entries = {Entry(0, 0, 0, 2)};
  const std::string bytes = SerializeIgnoreList(entries);
  EXPECT_EQ(bytes, std::string("\x00\x00\x00\x02\xfd\xfd\xfd\x01\xfd", 9) + kEndMark);

  const IgnoreParse parse = ParseIgnoreList(bytes);
  EXPECT_EQ(parse.end, IgnoreListEnd::EndMark);
  EXPECT_TRUE(test::SameRecords(parse.entries, entries));
}

TEST(IgnoreFile, EntriesKeepTheirTextsExactly) {
  const std::vector<spyware> entries = {Entry(5, 2, 1, 1, "Software\\Acme", "Run", "?"),
                                        Entry(99, 3, 0, 2, "x.dll", "C:\\WINDOWS\\x.dll", "\xfc\xfa")};
  const std::string bytes = SerializeIgnoreList(entries);
  EXPECT_EQ(bytes, EntryBytes(std::string("\x05\x02\x01\x01", 4), "Software\\Acme", "Run", "?") +
                       EntryBytes(std::string("\x63\x03\x00\x02", 4), "x.dll", "C:\\WINDOWS\\x.dll", "\xfc\xfa") +
                       kEndMark);
  const IgnoreParse parse = ParseIgnoreList(bytes);
  EXPECT_EQ(parse.end, IgnoreListEnd::EndMark);
  EXPECT_TRUE(test::SameRecords(parse.entries, entries));
}

TEST(IgnoreFile, EmptyListIsItsOwnMark) {
  const std::string bytes = SerializeIgnoreList({});
  EXPECT_EQ(bytes, std::string(14, '\xfa') + std::string(2, '\xfc'));
  const IgnoreParse parse = ParseIgnoreList(bytes);
  EXPECT_EQ(parse.end, IgnoreListEnd::EmptyMark);
  EXPECT_TRUE(parse.entries.empty());
}

TEST(IgnoreFile, AFullListReadsBack) {
  const IgnoreParse parse = ParseIgnoreList(ManyEntries(1024) + kEndMark);
  EXPECT_EQ(parse.end, IgnoreListEnd::EndMark);
  ASSERT_EQ(parse.entries.size(), 1024u);
  EXPECT_EQ(parse.entries[1023].text1, "c:\\f1023");
}

struct DamagedCase {
  const char* name;
  std::string file;
  size_t entries_kept;
  size_t offset;
  const char* reason;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedLists : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedLists, KeepTheEntriesBeforeTheDamage) {
  const DamagedCase& c = GetParam();
  const IgnoreParse parse = ParseIgnoreList(c.file);
  EXPECT_EQ(parse.end, IgnoreListEnd::Damaged);
  ASSERT_EQ(parse.entries.size(), c.entries_kept);
  for (size_t i = 0; i < c.entries_kept; ++i) EXPECT_EQ(parse.entries[i].text1, "c:\\f" + std::to_string(i));
  EXPECT_EQ(parse.offset, c.offset);
  EXPECT_NE(parse.reason.find(c.reason), std::string::npos) << parse.reason;
}

const size_t kOneEntry = ManyEntries(1).size();

INSTANTIATE_TEST_SUITE_P(
    IgnoreFile, DamagedLists,
    ::testing::Values(
        DamagedCase{"EmptyFile", "", 0, 0, "entry 1 runs past"},
        DamagedCase{"EndsRightAfterAnEntry", ManyEntries(2), 2, 2 * kOneEntry, "without its end mark"},
        DamagedCase{"EndsInsideAText", ManyEntries(2).substr(0, kOneEntry + 6), 1, kOneEntry,
                    "entry 2 runs past"},
        DamagedCase{"TextNeverEnded", ManyEntries(1) + std::string("\x01\x03\x00\x02", 4) + std::string(70000, 'x'),
                    1, kOneEntry, "entry 2 runs past the 65537 bytes"},
        DamagedCase{"EmptyMarkAfterAnEntry", ManyEntries(1) + std::string(14, '\xfa') + std::string(2, '\xfc'), 1,
                    kOneEntry, "byte 250 stands where entry 2"},
        DamagedCase{"MoreEntriesThanTheTable", ManyEntries(1025) + kEndMark, 1024, ManyEntries(1024).size(),
                    "more than 1024"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IgnoreFile, ReadsNoMoreThanItsBuffer) {
  // The third text ends with the buffer's last byte, so the trailer and the
  // end mark lie beyond what is read.
  const std::string head = std::string("\x01\x03\x00\x02", 4) + kText + kText;
  const std::string text3(65537 - head.size() - 1, 'x');
  const std::string file = head + text3 + kText + kTrailer + kEndMark;
  const IgnoreParse parse = ParseIgnoreList(file);
  EXPECT_EQ(parse.end, IgnoreListEnd::Damaged);
  EXPECT_TRUE(parse.entries.empty());
}

struct UnwritableCase {
  const char* name;
  std::vector<spyware> entries;
  const char* reason;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class UnwritableLists : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableLists, AreRefused) {
  try {
    SerializeIgnoreList(GetParam().entries);
    FAIL() << "written";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    IgnoreFile, UnwritableLists,
    ::testing::Values(
        UnwritableCase{"TextWith253", {Entry(1, 3, 0, 2), Entry(1, 3, 0, 2, "", "a" + kText)},
                       "entry 2 has a text with the byte 253"},
        UnwritableCase{"CategoryLikeTheEmptyMark", {Entry(250, 0, 0, 2)}, "category 250"},
        UnwritableCase{"CategoryLikeTheEndMark", {Entry(1, 0, 0, 2), Entry(252, 0, 0, 2)}, "category 252"},
        UnwritableCase{"MoreThan1024Entries", std::vector<spyware>(1025, Entry(1, 0, 0, 2)), "1025 entries"},
        UnwritableCase{"LargerThanTheFile",
                       {Entry(1, 3, 0, 2, std::string(40000, 'a')), Entry(1, 3, 0, 2, std::string(40000, 'b'))},
                       "at most 65536"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IgnoreFile, ListOfExactlyTheFileSizeIsWritten) {
  const size_t fixed = 4 + 3 + 2 + 16;
  const std::vector<spyware> entries = {Entry(1, 3, 0, 2, std::string(65536 - fixed, 'a'))};
  const std::string bytes = SerializeIgnoreList(entries);
  EXPECT_EQ(bytes.size(), 65536u);
  EXPECT_TRUE(test::SameRecords(ParseIgnoreList(bytes).entries, entries));
}

}  // namespace
}  // namespace sg
