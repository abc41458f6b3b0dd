#include <string>
#include <vector>

#include "tests/backup/archive_test_support.h"

namespace sg::test {
namespace {

class VolumeTest : public ArchiveTest {
 protected:
  VolumeTest() {
    archive_.SetSaveFileID(false);
    archive_.OnNeedDisk = [this](TBackupFile&, uint16_t disk, bool& cont) {
      disks_.push_back(disk);
      cont = disks_.size() <= cancel_after_;
    };
  }

  std::vector<int> disks_;
  size_t cancel_after_ = SIZE_MAX;
};

struct VolumeCase {
  int64_t max_size;
  size_t file_size;
  std::vector<std::string> volumes;
};

TEST_F(VolumeTest, SplitsAtTheReserveAndRestoresAcrossVolumes) {
  const VolumeCase cases[] = {
      {40000, 100000, {"set.sgb", "set.002", "set.003", "set.004"}},
      // The smallest size that takes one block on a new volume; volume 1
      // is already past it after the header.
      {16489, 3 * 16384, {"set.sgb", "set.002", "set.003", "set.004"}},
      {200000, 100000, {"set.sgb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max_size);
    files_.DeleteTree("C:\\v");
    files_.DeleteTree("C:\\out");
    files_.CreateDirectory("C:\\v");
    disks_.clear();
    const std::string content = NoiseBytes(c.file_size);
    Put("C:\\d\\big.bin", content);
    archive_.SetMaxSize(c.max_size);

    ASSERT_TRUE(archive_.Backup({"C:\\d\\big.bin"}, "C:\\v\\set.sgb"));
    EXPECT_EQ(FilesBelow("C:\\v").size(), c.volumes.size());
    std::vector<int> expected_disks;
    for (size_t i = 0; i < c.volumes.size(); ++i) {
      const std::string path = "C:\\v\\" + c.volumes[i];
      ASSERT_TRUE(Exists(path)) << path;
      EXPECT_LE(static_cast<int64_t>(Get(path).size()), c.max_size) << path;
      if (i > 0) expected_disks.push_back(static_cast<int>(i + 1));
    }
    EXPECT_EQ(disks_, expected_disks);

    disks_.clear();
    ASSERT_TRUE(archive_.Restore("C:\\v\\set.sgb", "C:\\out"));
    EXPECT_EQ(disks_, expected_disks);
    EXPECT_EQ(Get("C:\\out\\d\\big.bin"), content);
  }
}

TEST_F(VolumeTest, AContinuationVolumeStartsWithTheSegmentOfTheSplitFile) {
  // The short last block of noise still ends its zlib stream within the
  // block size, so it goes in compressed though it grows.
  const std::string content = NoiseBytes(20000);
  Put("C:\\d\\f.bin", content);
  archive_.SetMaxSize(16489);
  ASSERT_TRUE(archive_.Backup({"C:\\d\\f.bin"}, "C:\\set"));

  const std::string first_volume = ArchiveBytes()
                                       .Header("", 20000, 1)
                                       .Text("c:\\d\\f.bin").Int(PackedDate("C:\\d\\f.bin"))
                                       .Raw(std::string("EC2\0", 4)).Int(0)
                                       .Text("NEXT:DISK002")
                                       .Bytes();
  EXPECT_EQ(Get("C:\\set"), first_volume);
  EXPECT_EQ(Get("C:\\set.002"),
            ArchiveBytes().Raw(std::string("EC2\0", 4)).Int(-16384).Raw(content.substr(0, 16384)).Int(0)
                .Text("NEXT:DISK003").Bytes());
  EXPECT_EQ(Get("C:\\set.003"),
            ArchiveBytes().Raw(std::string("EC2\0", 4)).Text(Zlib(content.substr(16384))).Int(0).Int(0).Bytes());
}

TEST_F(VolumeTest, CancellingTheNextDiskStopsTheBackup) {
  Put("C:\\d\\big.bin", NoiseBytes(100000));
  archive_.SetMaxSize(40000);
  cancel_after_ = 0;

  EXPECT_FALSE(archive_.Backup({"C:\\d\\big.bin"}, "C:\\set.sgb"));
  EXPECT_EQ(archive_.ErrorCode(), 0);
  EXPECT_EQ(disks_, std::vector<int>{2});
  EXPECT_FALSE(Exists("C:\\set.002"));
}

TEST_F(VolumeTest, AMissingVolumeLeavesTheSplitFileUnrestored) {
  Put("C:\\d\\big.bin", NoiseBytes(100000));
  archive_.SetMaxSize(40000);
  ASSERT_TRUE(archive_.Backup({"C:\\d\\big.bin"}, "C:\\set.sgb"));
  ASSERT_TRUE(files_.DeleteFile("C:\\set.003"));
  Put("C:\\out\\d\\big.bin", "older copy");
  archive_.SetRestoreMode(rmAll);
  disks_.clear();
  cancel_after_ = 4;  // volume 3 is asked for again until the user cancels

  EXPECT_FALSE(archive_.Restore("C:\\set.sgb", "C:\\out"));
  EXPECT_EQ(disks_, (std::vector<int>{2, 3, 3, 3, 3}));
  EXPECT_EQ(Get("C:\\out\\d\\big.bin"), "older copy");
  EXPECT_EQ(FilesBelow("C:\\out"), std::vector<std::string>{"d\\big.bin"});
}

TEST_F(VolumeTest, WithoutAnyoneToAskAMissingVolumeFailsTheRestore) {
  Put("C:\\d\\big.bin", NoiseBytes(100000));
  archive_.SetMaxSize(40000);
  ASSERT_TRUE(archive_.Backup({"C:\\d\\big.bin"}, "C:\\set.sgb"));
  ASSERT_TRUE(files_.DeleteFile("C:\\set.002"));
  archive_.OnNeedDisk = nullptr;

  EXPECT_FALSE(archive_.Restore("C:\\set.sgb", "C:\\out"));
  EXPECT_EQ(archive_.ErrorCode(), beReadArchive);
  EXPECT_FALSE(Exists("C:\\out\\d\\big.bin"));
}

}  // namespace
}  // namespace sg::test
