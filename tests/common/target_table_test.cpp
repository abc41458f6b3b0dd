#include "common/target_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contents_matchers.h"
#include "fake_drive.h"

namespace sg {
namespace {

const std::string kProgram = "C:\\prog\\";
const std::string kRefs = "C:\\refs\\";

ReferenceContents Contents(const std::string& stamp, const std::vector<std::string>& names, size_t count) {
  ReferenceContents contents{stamp, names, {}};
  for (size_t i = 0; i < count; ++i)
    contents.targets.push_back({0, 3, 0, 2, "", stamp + "-" + std::to_string(i) + ".dll", "", 0});
  return contents;
}

class LoadReferenceFileTest : public test::FakeDriveTest {
 protected:
  void SetUp() override {
    FakeDriveTest::SetUp();
    ASSERT_TRUE(files_.CreateDirectory("C:\\prog"));
    ASSERT_TRUE(files_.CreateDirectory("C:\\refs"));
  }

  void Put(const std::string& folder, const ReferenceContents& contents) {
    ASSERT_TRUE(files_.WriteFile(folder + "reflist.sig", BuildReferenceFile(contents)));
  }

  TargetData data_;
  ReferenceError why_;
};

TEST_F(LoadReferenceFileTest, LoadsFromTheSettingFolder) {
  Put(kRefs, Contents("refs", {"Alpha", "Beta"}, 2));
  Put(kProgram, Contents("prog", {"Gamma"}, 1));
  std::string path = kRefs;

  ASSERT_TRUE(LoadReferenceFile(files_, path, kProgram, data_, &why_)) << why_.Describe();
  EXPECT_EQ(path, kRefs);
  EXPECT_EQ(data_.VersionStamp, "refs");
  EXPECT_EQ(data_.CategoryNames, (std::vector<std::string>{"Alpha", "Beta"}));
  ASSERT_EQ(data_.TargetCount, 2u);
  EXPECT_EQ(data_.TargetTable[1].text2, "refs-1.dll");
  EXPECT_EQ(data_.TargetTable[1].inuse, 0);
}

struct FallbackCase {
  const char* name;
  std::string setting;
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class FallsBackToTheProgramFolder : public LoadReferenceFileTest,
                                    public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(FallsBackToTheProgramFolder, AndTheSettingFollows) {
  Put(kProgram, Contents("prog", {"Gamma"}, 1));
  std::string path = GetParam().setting;

  ASSERT_TRUE(LoadReferenceFile(files_, path, kProgram, data_, &why_)) << why_.Describe();
  EXPECT_EQ(path, kProgram);
  EXPECT_EQ(data_.VersionStamp, "prog");
}

INSTANTIATE_TEST_SUITE_P(TargetTable, FallsBackToTheProgramFolder,
                         ::testing::Values(FallbackCase{"FolderWithoutTheFile", kRefs},
                                           FallbackCase{"FolderWithoutBackslash", "C:\\refs"},
                                           FallbackCase{"MissingFolder", "C:\\gone\\"},
                                           FallbackCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadReferenceFileTest, SettingWithoutBackslashDoesNotNameTheFile) {
  Put(kRefs, Contents("refs", {"Alpha"}, 1));
  Put(kProgram, Contents("prog", {"Gamma"}, 1));
  std::string path = "C:\\refs";
  ASSERT_TRUE(LoadReferenceFile(files_, path, kProgram, data_));
  EXPECT_EQ(data_.VersionStamp, "prog");
}

TEST_F(LoadReferenceFileTest, ReloadWithFewerRecordsLeavesTheLaterSlots) {
  Put(kRefs, Contents("old", {"Alpha", "Beta"}, 3));
  Put(kProgram, Contents("new", {"Gamma"}, 1));
  std::string path = kRefs;
  ASSERT_TRUE(LoadReferenceFile(files_, path, kProgram, data_));
  path = kProgram;
  ASSERT_TRUE(LoadReferenceFile(files_, path, kProgram, data_));

  EXPECT_EQ(data_.TargetCount, 1u);
  EXPECT_EQ(data_.TargetTable[0].text2, "new-0.dll");
  EXPECT_EQ(data_.TargetTable[1].text2, "old-1.dll");
  EXPECT_EQ(data_.TargetTable[2].text2, "old-2.dll");
  EXPECT_EQ(data_.CategoryNames, std::vector<std::string>{"Gamma"});
  EXPECT_EQ(data_.VersionStamp, "new");
}

class FailedLoads : public LoadReferenceFileTest {
 protected:
  void SetUp() override {
    LoadReferenceFileTest::SetUp();
    std::string path = kRefs;
    Put(kRefs, Contents("good", {"Alpha"}, 2));
    ASSERT_TRUE(LoadReferenceFile(files_, path, kProgram, data_));
    data_.LoadedRefFolder = kRefs;
    before_ = data_;
  }

  void ExpectUnchanged() {
    EXPECT_EQ(data_.TargetCount, before_.TargetCount);
    EXPECT_EQ(data_.VersionStamp, before_.VersionStamp);
    EXPECT_EQ(data_.CategoryNames, before_.CategoryNames);
    EXPECT_EQ(data_.LoadedRefFolder, before_.LoadedRefFolder);
    EXPECT_TRUE(test::SameRecords({data_.TargetTable.begin(), data_.TargetTable.begin() + 3},
                                  {before_.TargetTable.begin(), before_.TargetTable.begin() + 3}));
  }

  TargetData before_;
};

TEST_F(FailedLoads, RefusedFileLeavesTheTable) {
  std::string bad = BuildReferenceFile(Contents("bad", {"Alpha"}, 2));
  bad.resize(bad.size() - 4);  // no end mark
  ASSERT_TRUE(files_.WriteFile(kRefs + "reflist.sig", bad));
  std::string path = kRefs;

  EXPECT_FALSE(LoadReferenceFile(files_, path, kProgram, data_, &why_));
  EXPECT_NE(why_.reason.find("end mark"), std::string::npos) << why_.reason;
  EXPECT_EQ(why_.offset, bad.size());
  ExpectUnchanged();
}

TEST_F(FailedLoads, NoFileAnywhereLeavesTheTable) {
  std::string path = "C:\\gone\\";
  EXPECT_FALSE(LoadReferenceFile(files_, path, kProgram, data_, &why_));
  EXPECT_NE(why_.reason.find("C:\\prog\\reflist.sig"), std::string::npos) << why_.reason;
  EXPECT_EQ(path, kProgram);
  ExpectUnchanged();
}

}  // namespace
}  // namespace sg
