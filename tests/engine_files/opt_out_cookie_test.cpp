#include <gtest/gtest.h>

#include "scanner/engine/file_scan.h"
#include "tests/engine_files/files_fixture.h"
#include "tests/engine_files/listing_cases.h"

namespace sg::test {
namespace {

struct CookieCase {
  const char* path;
  std::string text;  // "<none>": no such file
  bool opt_out;
};
void PrintTo(const CookieCase& c, std::ostream* out) { *out << Spelled(c.path + 5); }

class OptOutCookieTest : public FilesTest, public ::testing::WithParamInterface<CookieCase> {};

TEST_P(OptOutCookieTest, NeedsATextFileWithTheMark) {
  MakeFolders({"C:\\c", "C:\\c\\dir.txt"});
  if (GetParam().text != "<none>") MakeFile(GetParam().path, GetParam().text);
  EXPECT_EQ(IsOptOutCookie(scanner_, GetParam().path), GetParam().opt_out) << GetParam().path;
}

// The mark split between two reads of the file.
const std::string kAcrossReads = std::string(65536 - 3, 'x') + "oPt_OuT";

INSTANTIATE_TEST_SUITE_P(
    Files, OptOutCookieTest,
    ::testing::Values(CookieCase{"C:\\c\\a@ad[1].txt", "id=5 OPT_OUT ad.example", true},
                      CookieCase{"C:\\c\\A@AD[1].TXT", "opt_out", true},
                      CookieCase{"C:\\c\\a.Txt", "x\nOpt_Out\n", true},
                      CookieCase{"C:\\c\\split.txt", kAcrossReads, true},
                      CookieCase{"C:\\c\\near.txt", "OPT-OUT OPTOUT opt_ou", false},
                      CookieCase{"C:\\c\\a.dat", "OPT_OUT", false},
                      CookieCase{"C:\\c\\a.txt.bak", "OPT_OUT", false},
                      CookieCase{"C:\\c\\txt", "OPT_OUT", false},
                      CookieCase{"C:\\c\\dir.txt\\inner", "OPT_OUT", false},
                      CookieCase{"C:\\c\\empty.txt", "", false},
                      CookieCase{"C:\\c\\missing.txt", "<none>", false}),
    [](const auto& info) { return RowName(info.index, info.param.path + 5); });

}  // namespace
}  // namespace sg::test
