#pragma once
// A fake file system whose drive C: is a fresh host folder, removed again
// when the test ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/fake/fake_platform.h"

namespace sg::test {

class FakeDriveTest : public ::testing::Test {
 protected:
  std::string Read(const std::string& path) { return files_.ReadFile(path).value_or("<missing>"); }

  platform::ScratchPlatform machine_;
  platform::FakeFileSystem& files_ = machine_.files;
  const std::filesystem::path& host_ = machine_.HostRoot();
};

}  // namespace sg::test
