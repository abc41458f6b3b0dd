#include "tools/rbdel/rbdel_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"

namespace sg::rbdel {
namespace {

using Strings = std::vector<std::string>;

struct RunCase {
  const char* name;
  const char* command_line;
  int exit_code;
  Strings gone;  // of the machine's files; the others must stay
};

// A machine with a few files in C:\data, a folder C:\data\sub with a file,
// C:\data as the current folder (where a relative name would land) and one
// file another program holds open for good.
class RunRebootDeleteTest : public ::testing::TestWithParam<RunCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(files_.CreateDirectory("C:\\data"));
    ASSERT_TRUE(files_.CreateDirectory("C:\\data\\sub"));
    for (const auto& path : machine_files_) ASSERT_TRUE(files_.WriteFile(path, "x")) << path;
    ASSERT_TRUE(files_.SetAttributes("C:\\data\\a.dll", platform::attr::ReadOnly));
    files_.SetInUse("C:\\data\\held.dll", true);
    ASSERT_TRUE(files_.SetCurrentDirectory("C:\\data"));
  }

  const Strings machine_files_ = {"C:\\data\\a.dll", "C:\\data\\b c.dll", "C:\\data\\keep.dll",
                          "C:\\data\\held.dll", "C:\\data\\sub\\inner.txt"};
  platform::ScratchPlatform machine_;
  platform::FakeFileSystem& files_ = machine_.files;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

TEST_P(RunRebootDeleteTest, DeletesTheNamedFilesOnly) {
  const RunCase& c = GetParam();
  const int exit_code = RunRebootDelete(files_, c.command_line, [](std::chrono::milliseconds) {});
  EXPECT_EQ(exit_code, c.exit_code);
  for (const auto& path : machine_files_) {
    const bool should_be_gone = std::find(c.gone.begin(), c.gone.end(), path) != c.gone.end();
    EXPECT_EQ(files_.FileExists(path), !should_be_gone) << path;
  }
  EXPECT_TRUE(files_.DirectoryExists("C:\\data\\sub"));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, RunRebootDeleteTest,
    ::testing::Values(
        RunCase{"as_the_removal_writes_it",
                R"("C:\Program Files\SG\rbdel.exe" "C:\data\a.dll" "C:\data\b c.dll" )", kAllGone,
                {"C:\\data\\a.dll", "C:\\data\\b c.dll"}},
        RunCase{"program_name_unquoted", R"(C:\SG\rbdel.exe "C:\data\keep.dll")", kAllGone,
                {"C:\\data\\keep.dll"}},
        RunCase{"no_files", R"("C:\Program Files\SG\rbdel.exe" )", kAllGone, {}},
        RunCase{"missing_file", R"(rbdel.exe "C:\data\gone.dll" )", kAllGone, {}},
        RunCase{"file_in_use_stays", R"(rbdel.exe "C:\data\held.dll" "C:\data\a.dll" )",
                kNotAllGone, {"C:\\data\\a.dll"}},
        RunCase{"folder", R"(rbdel.exe "C:\data\sub" )", kNotAllGone, {}},
        RunCase{"relative_name_in_current_folder", R"(rbdel.exe "keep.dll" )", kNotAllGone, {}},
        RunCase{"unquoted_absolute_path", R"(rbdel.exe C:\data\keep.dll )", kNotAllGone, {}},
        RunCase{"wildcard", R"(rbdel.exe "C:\data\*.dll" )", kNotAllGone, {}},
        // A refused argument does not keep the acceptable ones from going.
        RunCase{"acceptable_beside_refused", R"(rbdel.exe "C:\data\sub" "C:\data\a.dll" keep.dll)",
                kNotAllGone, {"C:\\data\\a.dll"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sg::rbdel
