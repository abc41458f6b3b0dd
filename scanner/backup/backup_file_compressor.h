#pragma once
// Packs the blocks of an archive on several threads and hands the results
// back in the order the blocks were given, so the archive is the same byte
// for byte whatever the number of threads.
//
// Submit, Next and Clear are called from one thread (the one running the
// backup); the workers pack, and that thread packs the oldest block itself
// when no worker has taken it yet.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scanner/backup/backup_file_codec.h"

namespace sg::backup_codec {

class BlockCompressor {
 public:
  // threads <= 1 packs each block on the calling thread inside Submit.
  BlockCompressor(unsigned threads, int level);
  ~BlockCompressor();
  BlockCompressor(const BlockCompressor&) = delete;
  BlockCompressor& operator=(const BlockCompressor&) = delete;

  // Blocks worth keeping in flight so that every worker has work.
  size_t Depth() const { return depth_; }
  size_t Pending() const { return order_.size(); }

  void Submit(std::string input);
  // Keeps the place of a block that could not be read; Next returns it as
  // Failed with input_size 0 and read_failed set.
  void SubmitReadFailure();

  struct Result {
    PackedBlock block;
    bool read_failed = false;
  };
  // The oldest submitted block, waiting for it when needed. Pending() > 0.
  Result Next();
  // Forgets every pending block (a stopped run).
  void Clear();

 private:
  struct Job {
    std::string input;
    Result result;
    bool done = false;
  };

  void Work();
  // Packs one job taken from todo_ and marks it done.
  void Pack(Job& job, Deflater& deflater);

  const int level_;
  size_t depth_ = 1;
  std::deque<std::shared_ptr<Job>> order_;  // submitted, oldest first
  std::deque<std::shared_ptr<Job>> todo_;   // not yet taken by a worker
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable job_done_;
  bool stopping_ = false;
  Deflater own_deflater_;  // the calling thread's
  std::vector<std::thread> workers_;
};

}  // namespace sg::backup_codec
