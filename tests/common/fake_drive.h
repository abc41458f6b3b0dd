#pragma once
// A fake file system whose drive C: is a fresh host folder, removed again
// when the test ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/fake/fake_file_system.h"

namespace sg::test {

class FakeDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    host_ = std::filesystem::temp_directory_path() / ("sg-common-" + std::to_string(random()));
    ASSERT_TRUE(std::filesystem::create_directories(host_));
    files_.MapDrive('C', host_);
  }
  void TearDown() override { std::filesystem::remove_all(host_); }

  std::string Read(const std::string& path) { return files_.ReadFile(path).value_or("<missing>"); }

  platform::FakeFileSystem files_;
  std::filesystem::path host_;
};

}  // namespace sg::test
