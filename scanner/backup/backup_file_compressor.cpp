#include "scanner/backup/backup_file_compressor.h"

namespace sg::backup_codec {

BlockCompressor::BlockCompressor(unsigned threads, int level) : level_(level) {
  if (threads <= 1) return;
  depth_ = 8 * size_t{threads};
  workers_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

BlockCompressor::~BlockCompressor() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    todo_.clear();
  }
  work_ready_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void BlockCompressor::Submit(std::string input) {
  auto job = std::make_shared<Job>();
  if (workers_.empty()) {
    job->result.block = PackBlock(input.data(), input.size(), level_, own_deflater_);
    job->done = true;
    order_.push_back(std::move(job));
    return;
  }
  job->input = std::move(input);
  {
    std::lock_guard lock(mutex_);
    order_.push_back(job);
    todo_.push_back(std::move(job));
  }
  work_ready_.notify_one();
}

void BlockCompressor::SubmitReadFailure() {
  auto job = std::make_shared<Job>();
  job->result.read_failed = true;
  job->done = true;
  std::lock_guard lock(mutex_);
  order_.push_back(std::move(job));
}

BlockCompressor::Result BlockCompressor::Next() {
  std::unique_lock lock(mutex_);
  auto job = order_.front();
  // Only the oldest block is packed here, and only when no worker has
  // taken it yet. Packing later blocks on this thread would leave the
  // workers without work while it reads no new blocks.
  if (!job->done && !todo_.empty() && todo_.front() == job) {
    todo_.pop_front();
    lock.unlock();
    Pack(*job, own_deflater_);
    lock.lock();
  }
  job_done_.wait(lock, [&] { return job->done; });
  order_.pop_front();
  return std::move(job->result);
}

void BlockCompressor::Clear() {
  // A worker still packing a forgotten block holds its own reference and
  // drops the result when it is done.
  std::lock_guard lock(mutex_);
  todo_.clear();
  order_.clear();
}

void BlockCompressor::Work() {
  Deflater deflater;
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      work_ready_.wait(lock, [&] { return stopping_ || !todo_.empty(); });
      if (stopping_) return;
      job = std::move(todo_.front());
      todo_.pop_front();
    }
    Pack(*job, deflater);
  }
}

void BlockCompressor::Pack(Job& job, Deflater& deflater) {
  PackedBlock block = PackBlock(job.input.data(), job.input.size(), level_, deflater);
  {
    std::lock_guard lock(mutex_);
    job.result.block = std::move(block);
    job.done = true;
  }
  job_done_.notify_all();
}

}  // namespace sg::backup_codec
