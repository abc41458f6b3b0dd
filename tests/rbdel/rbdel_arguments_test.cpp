#include "tools/rbdel/rbdel_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sg::rbdel {
namespace {

using Strings = std::vector<std::string>;

struct ProgramNameCase {
  const char* command_line;
  const char* arguments;
};

class SkipProgramNameTest : public ::testing::TestWithParam<ProgramNameCase> {};

TEST_P(SkipProgramNameTest, LeavesTheArguments) {
  EXPECT_EQ(SkipProgramName(GetParam().command_line), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SkipProgramNameTest,
    ::testing::Values(
        // A quoted name may hold blanks and runs to its closing quote.
        ProgramNameCase{R"("C:\Program Files\SG\rbdel.exe" "C:\a.txt" )", R"( "C:\a.txt" )"},
        ProgramNameCase{R"(C:\SG\rbdel.exe "C:\a.txt")", R"( "C:\a.txt")"},
        // The quoted name followed directly by an argument: the argument stays.
        ProgramNameCase{R"("C:\SG\rbdel.exe""C:\a.txt")", R"("C:\a.txt")"},
        ProgramNameCase{"rbdel.exe", ""},
        ProgramNameCase{"  rbdel.exe\t\"C:\\a\"", "\t\"C:\\a\""},
        // A name whose quote never closes leaves no arguments to act on.
        ProgramNameCase{R"("C:\SG\rbdel.exe "C:\a.txt)", R"(C:\a.txt)"},
        ProgramNameCase{R"("C:\SG\rbdel.exe)", ""},
        ProgramNameCase{"", ""}));

struct ParseCase {
  const char* name;
  const char* arguments;
  Strings paths;
  std::vector<PassedOver> refused;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseArgumentsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseArgumentsTest, KeepsOnlyQuotedAbsoluteFilePaths) {
  const Arguments parsed = ParseArguments(GetParam().arguments);
  EXPECT_EQ(parsed.paths, GetParam().paths);
  std::vector<PassedOver> reasons;
  for (const auto& refused : parsed.refused) reasons.push_back(refused.reason);
  EXPECT_EQ(reasons, GetParam().refused);
}

using enum PassedOver;

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseArgumentsTest,
    ::testing::Values(
        ParseCase{"as_the_removal_writes_it", R"( "C:\path one\a.dll" "C:\path two\b.exe" )",
                  {R"(C:\path one\a.dll)", R"(C:\path two\b.exe)"}, {}},
        ParseCase{"no_files", " ", {}, {}},
        ParseCase{"tabs_separate_too", "\"C:\\a\"\t\"D:\\b\"", {"C:\\a", "D:\\b"}, {}},
        ParseCase{"lower_case_drive", R"("c:\a")", {"c:\\a"}, {}},
        ParseCase{"unc_path", R"("\\server\share\dir\f.dll")", {R"(\\server\share\dir\f.dll)"}, {}},
        ParseCase{"unquoted_path", R"(C:\a.txt "C:\b.txt")", {"C:\\b.txt"}, {Unquoted}},
        ParseCase{"unquoted_path_with_blank_is_two_arguments", R"(C:\path one)", {}, {Unquoted, Unquoted}},
        ParseCase{"quote_never_closed", R"("C:\a.txt" "C:\b.txt)", {"C:\\a.txt"}, {Unquoted}},
        ParseCase{"text_after_closing_quote", R"("C:\a"b)", {}, {Unquoted}},
        ParseCase{"text_before_opening_quote", R"(x"C:\a")", {}, {Unquoted}},
        ParseCase{"two_paths_without_blank", R"("C:\a""C:\b")", {}, {Unquoted}},
        ParseCase{"empty_quotes", R"("")", {}, {Unquoted}},
        ParseCase{"relative_name", R"("a.txt")", {}, {NotAbsolute}},
        ParseCase{"relative_folder_path", R"("dir\a.txt")", {}, {NotAbsolute}},
        ParseCase{"rooted_without_drive", R"("\windows\a.txt")", {}, {NotAbsolute}},
        ParseCase{"drive_relative", R"("C:a.txt")", {}, {NotAbsolute}},
        ParseCase{"forward_slash_after_drive", R"("C:/a.txt")", {}, {NotAbsolute}},
        ParseCase{"drive_root", R"("C:\")", {}, {NotAbsolute}},
        ParseCase{"not_a_drive_letter", R"("1:\a.txt")", {}, {NotAbsolute}},
        ParseCase{"unc_server_only", R"("\\server")", {}, {NotAbsolute}},
        ParseCase{"unc_share_root", R"("\\server\share\")", {}, {NotAbsolute}},
        ParseCase{"unc_empty_server", R"("\\\share\a")", {}, {NotAbsolute}},
        ParseCase{"device_namespace", R"("\\.\C:\a.txt")", {}, {NotAbsolute}},
        ParseCase{"long_path_prefix", R"("\\?\C:\a.txt")", {}, {NotAbsolute}},
        ParseCase{"wildcards", R"("C:\dir\*.dll" "C:\dir\a?.dll")", {}, {Wildcard, Wildcard}},
        ParseCase{"good_and_bad_mixed_keep_order",
                  R"("C:\1" rel "D:\2" "x" "\\s\sh\3")",
                  {"C:\\1", "D:\\2", R"(\\s\sh\3)"}, {Unquoted, NotAbsolute}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseArgumentsRefused, KeepsTheArgumentAsWritten) {
  const Arguments parsed = ParseArguments(R"(  C:\a  "b" )");
  ASSERT_EQ(parsed.refused.size(), 2u);
  EXPECT_EQ(parsed.refused[0].text, R"(C:\a)");
  EXPECT_EQ(parsed.refused[1].text, R"("b")");
}

}  // namespace
}  // namespace sg::rbdel
