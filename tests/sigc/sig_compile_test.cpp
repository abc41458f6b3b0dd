#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tools/sigc/sig_compile.h"
#include "common/signature_source.h"

namespace sg {
namespace {

using namespace std::string_literals;

std::string SampleSource() {
  std::ifstream in(SG_SAMPLE_SIGSRC, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

CompiledSource CompileOrFail(const std::string& source) {
  CompileOutcome outcome = CompileSignatureSource(source);
  if (!outcome.compiled) {
    ADD_FAILURE() << "line " << outcome.error.line << ": " << outcome.error.reason;
    return {};
  }
  return std::move(*outcome.compiled);
}

std::string Target(int category, int kind, const std::string& text1 = "", const std::string& text2 = "x") {
  return "target\t" + std::to_string(category) + "\t" + std::to_string(kind) + "\t0\t2\t" + text1 + "\t" +
         text2 + "\t\n";
}

TEST(SampleSignatures, CompilesWithEveryKindRootAndTheNamedCategories) {
  const std::string source = SampleSource();
  ASSERT_FALSE(source.empty()) << "cannot read " << SG_SAMPLE_SIGSRC;
  const CompiledSource compiled = CompileOrFail(source);
  const ReferenceContents& table = compiled.loaded;

  std::set<int> kinds, registry_roots;
  for (const spyware& t : table.targets) {
    kinds.insert(t.kind);
    if (t.kind == kRegKey || t.kind == kRegValue) registry_roots.insert(t.root);
  }
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(registry_roots, (std::set<int>{0, 1, 2, 3}));
  const std::set<std::string> names(table.category_names.begin(), table.category_names.end());
  for (const char* wanted : {"alexa", "web3000", "doubleclick"}) EXPECT_TRUE(names.count(wanted)) << wanted;

  bool doubleclick_pattern = false;
  for (const spyware& t : table.targets)
    doubleclick_pattern |= t.kind == kFile && table.category_names[t.category] == "doubleclick" &&
                           t.text2.find('*') != std::string::npos;
  EXPECT_TRUE(doubleclick_pattern);
}

// Compiling a dump gives a file that loads to the same table, and dumping
// that file prints the same text again.
TEST(SampleSignatures, DumpCompilesBackToTheSameTable) {
  const CompiledSource first = CompileOrFail(SampleSource());
  const std::string dump = FormatSignatureSource(first.loaded);
  const CompiledSource second = CompileOrFail(dump);
  EXPECT_EQ(CheckReferenceBytes(second.file_bytes, first.loaded), "");
  EXPECT_EQ(second.file_bytes, BuildReferenceFile(first.loaded));
  EXPECT_EQ(FormatSignatureSource(second.loaded), dump);
}

TEST(SignatureCompile, OddBytesSurviveTheRoundTrip) {
  const std::string source =
      "stamp\t31\\x0010\n"
      "category\tTab\\there\n"
      "category\t\\x01\\xfe\\\\\n" +
      Target(1, 3, "", "*Odd\\tName?.TXT") + Target(0, 2, "Software\\\\X\\x80", "");
  const CompiledSource compiled = CompileOrFail(source);

  EXPECT_EQ(compiled.file_bytes.substr(kStampOffset, 6), "31\0" "10\xff"s);
  EXPECT_EQ(compiled.loaded.version_stamp, "31-10");
  EXPECT_EQ(compiled.loaded.targets[0].text2, "*odd\tname?.txt");

  const std::string dump = FormatSignatureSource(compiled.loaded);
  EXPECT_EQ(dump,
            "stamp\t31-10\n"
            "category\tTab\\there\n"
            "category\t\\x01\\xfe\\\\\n"
            "target\t1\t3\t0\t2\t\t*odd\\tname?.txt\t\n"
            "target\t0\t2\t0\t2\tsoftware\\\\x\\x80\t\t\n");
  const CompiledSource again = CompileOrFail(dump);
  EXPECT_EQ(CheckReferenceBytes(again.file_bytes, compiled.loaded), "");
}

// Sources right at the limits of the header, the table and the read buffer
// must compile to files the scanner reads back whole.
TEST(SignatureCompile, LimitsTheScannerStillReads) {
  std::string hundred_categories = "stamp\tS\n";
  for (int i = 0; i < 100; ++i) hundred_categories += "category\t" + std::string(1, char('0' + i % 10)) + "\n";

  std::string full_buffer = "stamp\tS\ncategory\tA\n";
  // 999 records of 165 bytes and one of 441 fill 257 + 165276 + 4 = 165537 bytes.
  for (int i = 0; i < 999; ++i) full_buffer += Target(0, 3, std::string(156, 'f'));
  full_buffer += Target(0, 3, std::string(432, 'g'));

  std::string full_table = "stamp\tS\ncategory\tA\n";
  for (int i = 0; i < 1025; ++i) full_table += Target(0, 3);

  const struct {
    const char* what;
    std::string source;
  } cases[] = {
      {"23-byte stamp", "stamp\t" + std::string(23, 's') + "\ncategory\tA\n" + Target(0, 4)},
      {"names filling the header", "stamp\t\ncategory\t" + std::string(114, 'a') + "\ncategory\t" +
                                       std::string(114, 'b') + "\n" + Target(1, 4)},
      {"empty names where they read back", "stamp\tS\ncategory\t\ncategory\tA\ncategory\t\ncategory\tB\n" +
                                               Target(3, 1, "k", "")},
      {"single empty name", "stamp\tS\ncategory\t\n" + Target(0, 0)},
      {"100 categories", hundred_categories + Target(99, 5)},
      {"1025 targets", full_table},
      {"file filling the read buffer", full_buffer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CompiledSource compiled = CompileOrFail(c.source);
    EXPECT_LE(compiled.file_bytes.size(), kScannerReferenceRules.buffer_size);
  }
  EXPECT_EQ(CompileOrFail(full_buffer).file_bytes.size(), kScannerReferenceRules.buffer_size);
}

TEST(SignatureCompile, CheckOfWrittenBytesNoticesADifference) {
  const CompiledSource compiled = CompileOrFail("stamp\tS\ncategory\tA\n" + Target(0, 3, "", "acme.exe"));
  ReferenceContents other = compiled.loaded;
  other.targets[0].text2 = "acme.dll";
  EXPECT_NE(CheckReferenceBytes(compiled.file_bytes, other), "");
  EXPECT_NE(CheckReferenceBytes(compiled.file_bytes.substr(0, 200), compiled.loaded), "");
}

}  // namespace
}  // namespace sg
