#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/signature_source.h"

namespace sg {
namespace {

using namespace std::string_literals;

std::string Target(int category, int kind, const std::string& text1 = "", const std::string& text2 = "x",
                   const std::string& text3 = "") {
  return "target\t" + std::to_string(category) + "\t" + std::to_string(kind) + "\t0\t2\t" + text1 + "\t" +
         text2 + "\t" + text3 + "\n";
}

std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

// Lines 1 to 3.
const std::string kHead = "stamp\tS\ncategory\tA\ncategory\tB\n";

TEST(SignatureSource, ReadsItemsAsWritten) {
  const std::string source =
      "# sample\n"
      "\n"
      "stamp\tV 1.0\\x00x\r\n"
      "category\tAlpha\r\n"
      "category\t\r\n"
      "category\tBeta Corp\r\n"
      "target\t2\t4\t0\t2\tAcmeBar\t\t\n"
      "target\t0\t3\t0\t1\t\t*Acme*.TXT\t\n"
      "target\t2\t2\t1\t2\tSoftware\\\\Acme\tRun\tCarried\\tText";  // no line end at all
  const SourceParse parse = ParseSignatureSource(source);
  ASSERT_TRUE(parse.contents) << parse.error.line << ": " << parse.error.reason;
  const ReferenceContents& c = *parse.contents;
  EXPECT_EQ(c.version_stamp, "V 1.0\0x"s);
  EXPECT_EQ(c.category_names, (std::vector<std::string>{"Alpha", "", "Beta Corp"}));
  ASSERT_EQ(c.targets.size(), 3u);
  EXPECT_EQ(c.targets[0].kind, kFolder);
  EXPECT_EQ(c.targets[0].text1, "AcmeBar");
  EXPECT_EQ(c.targets[1].action, 1);
  EXPECT_EQ(c.targets[1].text2, "*Acme*.TXT");
  const spyware& value = c.targets[2];
  EXPECT_EQ(value.category, 2);
  EXPECT_EQ(value.kind, kRegValue);
  EXPECT_EQ(value.root, 1);
  EXPECT_EQ(value.text1, "Software\\Acme");
  EXPECT_EQ(value.text2, "Run");
  EXPECT_EQ(value.text3, "Carried\tText");
}

TEST(SignatureSource, AcceptsKindsInRanksInAnyOrderWithinARank) {
  const std::string source = kHead + Target(0, 5) + Target(0, 4) + Target(1, 5) + Target(0, 3) +
                             Target(1, 3) + Target(0, 2) + Target(0, 0) + Target(1, 1) + Target(0, 2);
  const SourceParse parse = ParseSignatureSource(source);
  ASSERT_TRUE(parse.contents) << parse.error.line << ": " << parse.error.reason;
  EXPECT_EQ(parse.contents->targets.size(), 9u);
}

struct Refusal {
  const char* what;
  std::string source;
  size_t line;
  std::string reason_part;
};

TEST(SignatureSource, RefusesWithLineAndReason) {
  const std::string long_text(500, 'x');
  const Refusal cases[] = {
      {"unknown word", kHead + "targets\t0\t3\t0\t2\t\tx\t\n", 4, "unknown item \"targets\""},
      {"leading blank", kHead + " " + Target(0, 3), 4, "unknown item"},
      {"target fields", kHead + "target\t0\t3\t0\t2\t\tx\n", 4, "8 fields separated by TAB, this one has 7"},
      {"category fields", "stamp\tS\ncategory\tA\tB\n" + Target(0, 3), 2, "2 fields"},
      {"stamp fields", "stamp\n", 1, "2 fields"},
      {"bad escape", kHead + Target(0, 3, "", "a\\qb"), 4, "text2: unknown escape \\q"},
      {"escaped 255", kHead + Target(0, 3, "", "", "\\xff"), 4, "text3: \\xff"},
      {"raw 255 in a name", "stamp\tS\ncategory\tA\xff\n" + Target(0, 3), 2, "byte 255"},
      {"bad stamp escape", "stamp\tS\\\n", 1, "stamp: backslash"},
      {"category above 99", kHead + Target(100, 3), 4, "category 100 is above 99"},
      {"category without name", kHead + Target(0, 3) + Target(2, 3), 5, "category 2 has no name"},
      {"kind above 5", kHead + Target(0, 6), 4, "kind 6 is above 5"},
      {"root above 9", kHead + "target\t0\t1\t10\t2\tk\t\t\n", 4, "root 10 is above 9"},
      {"action above 9", kHead + "target\t0\t1\t2\t12\tk\t\t\n", 4, "action 12 is above 9"},
      {"number not decimal", kHead + "target\t0\t1\t+2\t2\tk\t\t\n", 4, "root \"+2\" is not a decimal"},
      {"number empty", kHead + "target\t\t1\t2\t2\tk\t\t\n", 4, "category \"\" is not a decimal"},
      {"huge number", kHead + "target\t99999999999999999999\t1\t2\t2\tk\t\t\n", 4, "above 99"},
      {"stamp too long", "stamp\t" + std::string(24, 's') + "\n", 1, "stamp is 24 bytes, the header holds 23"},
      {"second stamp", kHead + "stamp\tT\n", 4, "second stamp (the first is on line 1)"},
      {"no stamp", "category\tA\n" + Target(0, 3), 0, "no stamp"},
      {"no targets", kHead, 0, "no targets"},
      {"names too long", "stamp\tS\ncategory\t" + std::string(114, 'a') + "\ncategory\t" + std::string(115, 'b') +
                             "\n" + Target(0, 3),
       3, "category names need 233 bytes, the header holds 232"},
      {"101 categories", "stamp\tS\n" + Repeat("category\tc\n", 101) + Target(0, 3), 102, "more than 100"},
      {"empty last name", kHead + "category\t\n" + Target(0, 3), 4, "empty category name 2"},
      {"two empty names", kHead + "category\t\ncategory\t\ncategory\tC\n" + Target(0, 3), 4,
       "empty category name 2"},
      {"file before folder", kHead + Target(0, 3) + Target(0, 4), 5, "kind 4 target after the kind 3 target on line 4"},
      {"file before cookie", kHead + Target(0, 3) + Target(0, 3) + Target(0, 5), 6,
       "kind 5 target after the kind 3 target on line 4"},
      {"key before file", kHead + Target(0, 4) + Target(0, 1) + Target(0, 0) + Target(0, 3), 7,
       "kind 3 target after the kind 1 target on line 5"},
      {"1026 targets", kHead + Repeat(Target(0, 3), 1026), 1029, "more than 1025 targets"},
      {"past the read buffer", kHead + Repeat(Target(0, 3, long_text), 400), 328, "165537 bytes"},
      // One byte more than a file that fills the buffer exactly (records of
      // 165 bytes and a last one of 442).
      {"one byte past the read buffer",
       kHead + Repeat(Target(0, 3, std::string(156, 'f')), 999) + Target(0, 3, std::string(433, 'g')), 1003,
       "165537 bytes"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    const SourceParse parse = ParseSignatureSource(c.source);
    ASSERT_FALSE(parse.contents);
    EXPECT_EQ(parse.error.line, c.line) << parse.error.reason;
    EXPECT_NE(parse.error.reason.find(c.reason_part), std::string::npos) << parse.error.reason;
  }
}

}  // namespace
}  // namespace sg
