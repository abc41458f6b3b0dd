#include "platform/win32/win32_api.h"

#include <gtest/gtest.h>

#include "platform/win32/win32_file_system.h"
#include "test_support.h"

namespace sg::platform {
namespace {

std::string OwnPath() {
  char path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return std::string(path, length);
}

TEST(Win32VersionInfoTest, ReadsFixedInfoAndTextsOfTheListedTranslation) {
  Win32FileSystem fs;
  const auto info = fs.VersionInfo(OwnPath());
  ASSERT_TRUE(info.has_value());
  EXPECT_TRUE(info->has_fixed_info);
  EXPECT_EQ(std::vector<uint16_t>(info->file_version, info->file_version + 4),
            (std::vector<uint16_t>{3, 1, 4, 15}));
  EXPECT_EQ(info->file_os, static_cast<uint32_t>(VOS_NT_WINDOWS32));
  EXPECT_EQ(info->file_type, static_cast<uint32_t>(VFT_APP));
  EXPECT_EQ(info->comments, "Test build");
  EXPECT_EQ(info->description, "Platform backend tests");
  EXPECT_EQ(info->file_version_text, "3.1.4.15");
  EXPECT_EQ(info->product_name, "Spyglean test suite");
}

TEST(Win32VersionInfoTest, SystemLibraryHasVersionFacts) {
  Win32FileSystem fs;
  const auto info = fs.VersionInfo(fs.SystemFolder() + "\\kernel32.dll");
  ASSERT_TRUE(info.has_value());
  EXPECT_TRUE(info->has_fixed_info);
  EXPECT_EQ(info->file_type, static_cast<uint32_t>(VFT_DLL));
  EXPECT_FALSE(info->file_version_text.empty());
  EXPECT_FALSE(info->description.empty());
}

TEST(Win32VersionInfoTest, FilesWithoutVersionResourceHaveNone) {
  Win32FileSystem fs;
  test::ScratchFolder dir;
  dir.AddFile("readme.txt", "no resources here");
  EXPECT_FALSE(fs.VersionInfo(dir.Path("readme.txt")).has_value());
  EXPECT_FALSE(fs.VersionInfo(dir.Path("missing.exe")).has_value());
}

}  // namespace
}  // namespace sg::platform
