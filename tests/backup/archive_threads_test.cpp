#include <thread>
#include <string>
#include <vector>

#include "tests/backup/archive_test_support.h"

namespace sg::test {
namespace {

class ThreadsTest : public ArchiveTest {
 protected:
  // Files of every shape: empty, below, at and past the block size, text
  // and noise, so compressed and stored blocks alternate.
  void PutMixedFiles() {
    const size_t sizes[] = {0, 1, 5000, 16384, 16385, 70000, 250000};
    int n = 0;
    for (const size_t size : sizes) {
      Put("C:\\d\\t" + std::to_string(n) + ".txt", TextBytes(size, n));
      Put("C:\\d\\n" + std::to_string(n) + ".bin", NoiseBytes(size, n));
      ++n;
    }
    Put("C:\\d\\half.bin", TextBytes(40000) + NoiseBytes(40000));
  }

  std::string ArchiveWith(unsigned threads, int64_t max_size, std::vector<std::string>* volumes) {
    files_.DeleteTree("C:\\v");
    files_.CreateDirectory("C:\\v");
    archive_.SetCompressionThreads(threads);
    archive_.SetMaxSize(max_size);
    EXPECT_TRUE(archive_.Backup({"C:\\d\\*.*"}, "C:\\v\\set.sgb"));
    std::string all;
    for (const auto& name : FilesBelow("C:\\v")) {
      if (volumes) volumes->push_back(name);
      all += name + ":" + Get("C:\\v\\" + name);
    }
    return all;
  }
};

TEST_F(ThreadsTest, ArchivesAreIdenticalWhateverTheThreadCount) {
  PutMixedFiles();
  // The file-ID list is a new file each run, dated with the clock.
  archive_.SetSaveFileID(false);
  for (const int64_t max_size : {int64_t{0}, int64_t{60000}}) {
    SCOPED_TRACE(max_size);
    std::vector<std::string> volumes;
    const std::string one = ArchiveWith(1, max_size, &volumes);
    EXPECT_EQ(volumes.size() > 1, max_size != 0);
    for (const unsigned threads : {2u, 3u, 8u}) {
      SCOPED_TRACE(threads);
      EXPECT_TRUE(ArchiveWith(threads, max_size, nullptr) == one);
    }
  }
}

TEST_F(ThreadsTest, EventsArriveOnTheCallingThreadInTheSameOrder) {
  PutMixedFiles();
  std::vector<std::pair<std::string, int>> events;
  bool other_thread = false;
  const auto caller = std::this_thread::get_id();
  archive_.OnProgress = [&](TBackupFile&, const std::string& name, int percent, bool&) {
    events.emplace_back(name, percent);
    other_thread |= std::this_thread::get_id() != caller;
  };
  ArchiveWith(1, 0, nullptr);
  const auto single = events;
  events.clear();
  ArchiveWith(4, 0, nullptr);
  EXPECT_EQ(events, single);
  EXPECT_FALSE(other_thread);
}

TEST_F(ThreadsTest, AbortStopsTheBackupAndKeepsTheEarlierArchive) {
  PutMixedFiles();
  for (const unsigned threads : {1u, 4u}) {
    for (const int stop_at : {1, 3, 20}) {
      SCOPED_TRACE(testing::Message() << threads << " threads, stop at " << stop_at);
      files_.WriteFile("C:\\set.sgb", "earlier");
      archive_.SetCompressionThreads(threads);
      int events = 0;
      archive_.OnProgress = [&](TBackupFile& sender, const std::string&, int, bool&) {
        if (++events == stop_at) sender.Abort();
      };
      EXPECT_FALSE(archive_.Backup({"C:\\d\\*.*"}, "C:\\set.sgb"));
      EXPECT_EQ(archive_.ErrorCode(), 0);
      EXPECT_EQ(Get("C:\\set.sgb"), "earlier");
      EXPECT_EQ(FilesBelow("C:\\temp"), std::vector<std::string>{});
      EXPECT_EQ(FilesBelow("C:\\").size(), FilesBelow("C:\\d").size() + 1);
    }
  }
}

TEST_F(ThreadsTest, AnEarlierAbortDoesNotCarryOver) {
  Put("C:\\d\\a.txt", "a");
  archive_.Abort();
  EXPECT_TRUE(archive_.Backup({"C:\\d\\a.txt"}, "C:\\set.sgb"));
  archive_.Abort();
  EXPECT_TRUE(archive_.Restore("C:\\set.sgb", "C:\\out"));
}

TEST_F(ThreadsTest, AbortedRestoreKeepsOnlyWholeFiles) {
  Put("C:\\d\\a.txt", TextBytes(100));
  Put("C:\\d\\b.bin", NoiseBytes(100000));
  ASSERT_TRUE(archive_.Backup({"C:\\d\\a.txt", "C:\\d\\b.bin"}, "C:\\set.sgb"));
  archive_.OnProgress = [&](TBackupFile&, const std::string& name, int, bool& cont) {
    if (name.ends_with("b.bin")) cont = false;
  };

  EXPECT_FALSE(archive_.Restore("C:\\set.sgb", "C:\\out"));
  EXPECT_EQ(FilesBelow("C:\\out"), std::vector<std::string>{"d\\a.txt"});
  EXPECT_EQ(Get("C:\\out\\d\\a.txt"), TextBytes(100));
}

}  // namespace
}  // namespace sg::test
