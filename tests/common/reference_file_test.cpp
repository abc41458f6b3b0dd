#include "common/reference_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/reference_key.h"
#include "contents_matchers.h"
#include "reference_bytes.h"

namespace sg {
namespace {

using test::Header;
using test::kEnd;
using test::Record;
using test::Scrambled;
using test::SimpleFile;

std::string Records(size_t count) {
  std::string body;
  for (size_t i = 0; i < count; ++i) body += Record("00000", "t" + std::to_string(i));
  return body;
}

std::vector<spyware> Targets(size_t count) {
  std::vector<spyware> targets;
  for (size_t i = 0; i < count; ++i) targets.push_back({0, 0, 0, 0, "t" + std::to_string(i), "", "", 0});
  return targets;
}

struct AcceptedCase {
  const char* name;
  std::string file;
  ReferenceFileRules rules;
  ReferenceContents expected;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.name; }

class AcceptedFiles : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedFiles, ParseToTheExpectedContents) {
  const AcceptedCase& c = GetParam();
  const ReferenceParse parse = ParseReferenceFile(c.file, c.rules);
  ASSERT_TRUE(parse.accepted()) << parse.error.Describe();
  EXPECT_TRUE(test::SameContents(*parse.contents, c.expected));
}

const std::string kSixNames = "c0" + kEnd + "c1" + kEnd + "c2" + kEnd + "c3" + kEnd + "c4" + kEnd + "c5" +
                              kEnd + kEnd + kEnd;
const std::vector<std::string> kSixNameList = {"c0", "c1", "c2", "c3", "c4", "c5"};
const std::string kLongText(170000, 'A');

INSTANTIATE_TEST_SUITE_P(
    ReferenceFile, AcceptedFiles,
    ::testing::Values(
        AcceptedCase{"EndMarkInCapitals", SimpleFile(Record("00000", "a", "b", "c") + "//EN"),
                     kScannerReferenceRules, {"1", {"cat"}, {{0, 0, 0, 0, "a", "b", "c", 0}}}},
        AcceptedCase{"TwoNames",
                     Header("1" + kEnd, "Alpha" + kEnd + "Beta" + kEnd + kEnd + kEnd) +
                         Scrambled(Record("01000") + "//en"),
                     kScannerReferenceRules, {"1", {"Alpha", "Beta"}, {{1, 0, 0, 0, "", "", "", 0}}}},
        AcceptedCase{"EmptyNameBetweenTwo",
                     Header("1" + kEnd, "Alpha" + kEnd + kEnd + "Beta" + kEnd + kEnd + kEnd) +
                         Scrambled(Record("02000") + "//en"),
                     kScannerReferenceRules,
                     {"1", {"Alpha", "", "Beta"}, {{2, 0, 0, 0, "", "", "", 0}}}},
        AcceptedCase{"OnlyAnEmptyName", Header("1" + kEnd, kEnd + kEnd + kEnd) + Scrambled(Record("00000") + "//en"),
                     kScannerReferenceRules, {"1", {""}, {{0, 0, 0, 0, "", "", "", 0}}}},
        AcceptedCase{"ZeroByteInStampReadsAsDash",
                     Header(std::string("31\0" "10", 5) + kEnd, "cat" + kEnd + kEnd + kEnd) +
                         Scrambled(Record("00000") + "//en"),
                     kScannerReferenceRules, {"31-10", {"cat"}, {{0, 0, 0, 0, "", "", "", 0}}}},
        AcceptedCase{"StampOfTwentyThreeBytes",
                     Header(std::string(23, 'v') + kEnd, "cat" + kEnd + kEnd + kEnd) +
                         Scrambled(Record("00000") + "//en"),
                     kScannerReferenceRules,
                     {std::string(23, 'v'), {"cat"}, {{0, 0, 0, 0, "", "", "", 0}}}},
        AcceptedCase{"NamesFillingTheHeader",
                     Header("1" + kEnd, std::string(229, 'n') + kEnd + kEnd + kEnd) +
                         Scrambled(Record("00000") + "//en"),
                     kScannerReferenceRules,
                     {"1", {std::string(229, 'n')}, {{0, 0, 0, 0, "", "", "", 0}}}},
        AcceptedCase{"TextsLoweredInAToZOnly",
                     SimpleFile(Record("00000", "Software\\Acme", "\xC4" "BC", "MiXeD 1") + "//en"),
                     kScannerReferenceRules,
                     {"1", {"cat"}, {{0, 0, 0, 0, "software\\acme", "\xC4" "bc", "mixed 1", 0}}}},
        AcceptedCase{"RegistryValueTarget",
                     Header("1" + kEnd, kSixNames) + Scrambled(Record("05210", "Software\\X", "Run") + "//en"),
                     kScannerReferenceRules,
                     {"1", kSixNameList, {{5, 2, 1, 0, "software\\x", "run", "", 0}}}},
        AcceptedCase{"RecordsInFileOrderAndBytesAfterTheEndMarkUnread",
                     Header("1" + kEnd, kSixNames) +
                         Scrambled(Record("04402", "Acme") + Record("03299", "", "x.exe") +
                                   Record("00000", "", "a.exe") + "//enrubbish"),
                     kScannerReferenceRules,
                     {"1",
                      kSixNameList,
                      {{4, 4, 0, 2, "acme", "", "", 0}, {3, 2, 9, 9, "", "x.exe", "", 0},
                       {0, 0, 0, 0, "", "a.exe", "", 0}}}},
        AcceptedCase{"AFullTable", SimpleFile(Records(1025) + "//en"), kScannerReferenceRules,
                     {"1", {"cat"}, Targets(1025)}},
        AcceptedCase{"MonitorReadsPastTheScannerBuffer",
                     SimpleFile(Record("00000", kLongText) + Record("00000") + "//en"), kMonitorReferenceRules,
                     {"1", {"cat"}, {{0, 0, 0, 0, std::string(170000, 'a'), "", "", 0}, {0, 0, 0, 0, "", "", "", 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  std::string file;
  ReferenceFileRules rules;
  size_t offset;
  const char* reason;  // a part of the refusal's reason
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedFiles : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFiles, AreRefusedWithOffsetAndReason) {
  const RefusedCase& c = GetParam();
  const ReferenceParse parse = ParseReferenceFile(c.file, c.rules);
  EXPECT_FALSE(parse.accepted());
  EXPECT_EQ(parse.error.offset, c.offset) << parse.error.reason;
  EXPECT_NE(parse.error.reason.find(c.reason), std::string::npos) << parse.error.reason;
}

const std::string kCatHeader = Header("1" + kEnd, "cat" + kEnd + kEnd + kEnd);
constexpr size_t kRecordSize = 8;  // five digits and three empty texts

INSTANTIATE_TEST_SUITE_P(
    ReferenceFile, RefusedFiles,
    ::testing::Values(
        RefusedCase{"StampWithoutTerminator",
                    Header(std::string(24, 'v'), "cat" + kEnd + kEnd + kEnd) + Scrambled(Record("00000") + "//en"),
                    kScannerReferenceRules, 1, "version stamp"},
        RefusedCase{"NameRunningPastTheHeader",
                    Header("1" + kEnd, std::string(232, 'n')) + Scrambled(Record("00000") + "//en"),
                    kScannerReferenceRules, 25, "category name 0 is not ended"},
        RefusedCase{"NamesEndMarkPastTheHeader",
                    Header("1" + kEnd, std::string(230, 'n') + kEnd) + Scrambled(Record("00000") + "//en"),
                    kScannerReferenceRules, 255, "end mark of the category names"},
        RefusedCase{"HeaderOnly", kCatHeader, kScannerReferenceRules, 257, "no body"},
        RefusedCase{"FileOfThreeBytes", std::string("\0" "1", 2) + kEnd, kScannerReferenceRules, 257, "no body"},
        RefusedCase{"RecordCutShort", SimpleFile("0000"), kScannerReferenceRules, 257, "cut short"},
        RefusedCase{"LetterInTheCategoryNumber", SimpleFile(Record("0x000") + "//en"), kScannerReferenceRules,
                    258, "digit of the category number, found 'x'"},
        RefusedCase{"ByteInTheSecondSmallNumber", SimpleFile(Record("0000\x01") + "//en"),
                    kScannerReferenceRules, 261, "found byte 0x01"},
        RefusedCase{"KindAboveFive", SimpleFile(Record("00600") + "//en"), kScannerReferenceRules, 259,
                    "kind 6"},
        RefusedCase{"CategoryWithoutName", SimpleFile(Record("01000") + "//en"), kScannerReferenceRules, 257,
                    "category 1 has no name"},
        RefusedCase{"FirstTextNotEnded", SimpleFile("00000abc"), kScannerReferenceRules, 262,
                    "first text is not ended"},
        RefusedCase{"ThirdTextNotEnded", SimpleFile("00000a" + kEnd + "b" + kEnd + "c"), kScannerReferenceRules,
                    266, "third text is not ended"},
        RefusedCase{"NoEndMark", SimpleFile(Record("00000")), kScannerReferenceRules, 257 + kRecordSize,
                    "without the end mark"},
        RefusedCase{"EndMarkCut", SimpleFile(Record("00000") + "//e"), kScannerReferenceRules,
                    257 + kRecordSize, "without the end mark"},
        RefusedCase{"NearlyAnEndMark", SimpleFile(Record("00000") + "//em" + Record("00000") + "//en"), kScannerReferenceRules,
                    257 + kRecordSize, "record 2: expected a digit"},
        RefusedCase{"MoreRecordsThanTheTable", SimpleFile(Records(1026) + "//en"), kScannerReferenceRules,
                    257 + Records(1025).size(),
                    "beyond the 1025"},
        RefusedCase{"FewerRecordsThanTheMonitorNeeds", SimpleFile(Record("00000") + "//en"),
                    kMonitorReferenceRules, 257 + kRecordSize, "at least 2"},
        RefusedCase{"EndMarkBeyondTheScannerBuffer",
                    SimpleFile(Record("00000", kLongText) + Record("00000") + "//en"), kScannerReferenceRules, 262,
                    "the file is longer than the bytes read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReferenceFile, ShortFileStillHandsOverItsRecords) {
  const ReferenceParse parse = ParseReferenceFile(SimpleFile(Record("00000", "x") + "//en"), kMonitorReferenceRules);
  ASSERT_TRUE(parse.contents.has_value());
  EXPECT_TRUE(test::SameRecords(parse.contents->targets, {{0, 0, 0, 0, "x", "", "", 0}}));
  EXPECT_FALSE(parse.accepted());
}

TEST(ReferenceFile, DescribeNamesOffsetAndReason) {
  EXPECT_EQ((ReferenceError{300, "kind 7 is not one of 0 to 5"}).Describe(),
            "offset 300: kind 7 is not one of 0 to 5");
}

ReferenceContents SampleContents() {
  return {"2004-05-17 r3",
          {"", "Acme Corp", "", "Beta"},
          {{1, 4, 0, 2, "AcmeFolder", "", "", 0},
           {3, 3, 0, 2, "", "acme*.dll", "Note", 0},
           {2, 2, 1, 1, "Software\\Acme", "Run", "", 0},
           {0, 0, 0, 0, "", "spy.exe", "", 0}}};
}

TEST(ReferenceFile, BuildWritesTheLayoutTheReadersExpect) {
  const std::string file = BuildReferenceFile({"v1", {"cat"}, {{0, 5, 0, 0, "a", "b", "c", 0}}});
  EXPECT_EQ(file.substr(1, 3), "v1" + kEnd);
  EXPECT_EQ(file.substr(25, 6), "cat" + kEnd + kEnd + kEnd);
  const std::string body = "00500a" + kEnd + "b" + kEnd + "c" + kEnd + "//en";
  ASSERT_EQ(file.size(), 257 + body.size());
  // The first body byte goes with key byte 1, the next with 2, 3, 0, ...
  EXPECT_EQ(static_cast<uint8_t>(file[257]), static_cast<uint8_t>('0' ^ kReferenceKey[1]));
  EXPECT_EQ(static_cast<uint8_t>(file[260]), static_cast<uint8_t>('0' ^ kReferenceKey[0]));
  EXPECT_EQ(file.substr(257), Scrambled(body));
}

TEST(ReferenceFile, BuildThenParseGivesTheContentsWithLoweredTexts) {
  const ReferenceParse parse = ParseReferenceFile(BuildReferenceFile(SampleContents()), kScannerReferenceRules);
  ASSERT_TRUE(parse.accepted()) << parse.error.Describe();
  ReferenceContents lowered = SampleContents();
  for (spyware& t : lowered.targets) {
    t.text1 = LowerAscii(t.text1);
    t.text2 = LowerAscii(t.text2);
    t.text3 = LowerAscii(t.text3);
  }
  EXPECT_TRUE(test::SameContents(*parse.contents, lowered));
}

struct UnwritableCase {
  const char* name;
  std::function<void(ReferenceContents&)> spoil;
  const char* reason;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class UnwritableContents : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableContents, AreRefusedByTheBuilder) {
  ReferenceContents contents = SampleContents();
  GetParam().spoil(contents);
  try {
    BuildReferenceFile(contents);
    FAIL() << "built";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceFile, UnwritableContents,
    ::testing::Values(
        UnwritableCase{"LongStamp", [](auto& c) { c.version_stamp = std::string(24, 'v'); }, "at most 23"},
        UnwritableCase{"StampWith255", [](auto& c) { c.version_stamp = "v" + kEnd; }, "stamp holds the byte 255"},
        UnwritableCase{"StampWithZero", [](auto& c) { c.version_stamp = std::string("a\0b", 3); }, "zero byte"},
        UnwritableCase{"NoNames", [](auto& c) { c.category_names.clear(); }, "at least one category name"},
        UnwritableCase{"NameWith255", [](auto& c) { c.category_names[1] = "a" + kEnd; }, "name 1 holds the byte 255"},
        UnwritableCase{"EmptyLastName", [](auto& c) { c.category_names.push_back(""); }, "name 4 is empty"},
        UnwritableCase{"TwoEmptyNames", [](auto& c) { c.category_names.insert(c.category_names.begin() + 2, ""); },
                       "name 2 is empty"},
        UnwritableCase{"NamesTooLong", [](auto& c) { c.category_names.push_back(std::string(220, 'n')); },
                       "232 fit"},
        UnwritableCase{"NoTargets", [](auto& c) { c.targets.clear(); }, "no target"},
        UnwritableCase{"TooManyTargets", [](auto& c) { c.targets.resize(1026, c.targets[0]); }, "1026 targets"},
        UnwritableCase{"CategoryAbove99", [](auto& c) { c.targets[1].category = 100; }, "target 2: category 100"},
        UnwritableCase{"CategoryWithoutName", [](auto& c) { c.targets[1].category = 4; }, "category 4 has no name"},
        UnwritableCase{"KindAbove5", [](auto& c) { c.targets[0].kind = 6; }, "kind 6"},
        UnwritableCase{"RootOfTwoDigits", [](auto& c) { c.targets[2].root = 10; }, "single digits"},
        UnwritableCase{"ActionOfTwoDigits", [](auto& c) { c.targets[2].action = 10; }, "single digits"},
        UnwritableCase{"TextWith255", [](auto& c) { c.targets[3].text3 = kEnd; }, "target 4: a text holds"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sg
