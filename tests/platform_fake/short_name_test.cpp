#include "platform/fake/short_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sg::platform {
namespace {

TEST(ShortNames, OnlyNamesThatAreNotValid83NamesGetAnAlias) {
  struct Case {
    const char* name;
    const char* alias;
  };
  const Case cases[] = {
      {"readme.txt", ""},
      {"AUTOEXEC.BAT", ""},
      {"noext", ""},
      {"a~b$c", ""},
      {"LongFileName.html", "LONGFI~1.HTM"},
      {"two.dots.txt", "TWODOT~1.TXT"},
      {"with space.txt", "WITHSP~1.TXT"},
      {"a+b.txt", "A_B~1.TXT"},
      {".profile", "PROFIL~1"},
      {"eightchr.jpeg", "EIGHTC~1.JPE"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AssignShortNames({c.name}), std::vector<std::string>{c.alias}) << c.name;
}

TEST(ShortNames, AliasesInOneFolderAreDistinct) {
  const std::vector<std::string> names = {"LONGFI~1.HTM", "LongFileName.html", "LongFileName2.html",
                                          "LongFileName3.html"};
  EXPECT_EQ(AssignShortNames(names),
            (std::vector<std::string>{"", "LONGFI~2.HTM", "LONGFI~3.HTM", "LONGFI~4.HTM"}));

  std::vector<std::string> many;
  for (int i = 0; i < 10; ++i) many.push_back("document number " + std::to_string(i) + ".txt");
  EXPECT_EQ(AssignShortNames(many).back(), "DOCUM~10.TXT");
}

}  // namespace
}  // namespace sg::platform
