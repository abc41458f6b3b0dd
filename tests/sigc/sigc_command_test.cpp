#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/reference_file.h"
#include "common/signature_source.h"
#include "tools/sigc/sigc_command.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

const char kSource[] =
    "stamp\tT1\n"
    "category\tAcme\n"
    "target\t0\t3\t0\t2\t\tAcmeBar.EXE\t\n"
    "target\t0\t1\t2\t2\tSoftware\\\\Acme\t\t\n";

class SigcCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("sigc_test_" + std::to_string(std::random_device()()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return RunSigc(args, out_, err_);
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(SigcCommand, UsageErrorsPrintUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"compile", "a.src"}, {"compile", "a", "b", "c"}, {"dump"}, {"dump", "a", "b"}, {"build", "a", "b"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err_.str().find("usage: sigc compile SOURCE OUT"), std::string::npos);
    EXPECT_EQ(out_.str(), "");
  }
}

TEST_F(SigcCommand, CompileThenDumpPrintsTheLoadedTable) {
  Write("a.sigsrc", kSource);
  ASSERT_EQ(Run({"compile", PathOf("a.sigsrc"), PathOf("reflist.sig")}), 0) << err_.str();
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.sigsrc", "reflist.sig"}));

  ASSERT_EQ(Run({"dump", PathOf("reflist.sig")}), 0) << err_.str();
  EXPECT_EQ(out_.str(),
            "stamp\tT1\n"
            "category\tAcme\n"
            "target\t0\t3\t0\t2\t\tacmebar.exe\t\n"
            "target\t0\t1\t2\t2\tsoftware\\\\acme\t\t\n");
}

TEST_F(SigcCommand, CompileReplacesAnOlderFile) {
  Write("reflist.sig", "old contents");
  Write("a.sigsrc", kSource);
  ASSERT_EQ(Run({"compile", PathOf("a.sigsrc"), PathOf("reflist.sig")}), 0) << err_.str();
  const ReferenceParse parse = ParseReferenceFile(Read("reflist.sig"), kScannerReferenceRules);
  ASSERT_TRUE(parse.contents) << parse.error.Describe();
  EXPECT_EQ(parse.contents->targets.size(), 2u);
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.sigsrc", "reflist.sig"}));
}

TEST_F(SigcCommand, RefusedSourceLeavesTheOutputAlone) {
  Write("reflist.sig", "old contents");
  Write("bad.sigsrc", std::string(kSource) + "target\t0\t4\t0\t2\tAcme\t\t\n");
  EXPECT_EQ(Run({"compile", PathOf("bad.sigsrc"), PathOf("reflist.sig")}), 1);
  EXPECT_EQ(err_.str().rfind(PathOf("bad.sigsrc") + ":5: kind 4 target after the kind 1 target on line 4", 0), 0u)
      << err_.str();
  EXPECT_EQ(Read("reflist.sig"), "old contents");
  EXPECT_EQ(Files(), (std::vector<std::string>{"bad.sigsrc", "reflist.sig"}));
}

TEST_F(SigcCommand, FileLevelFailures) {
  Write("nostamp.sigsrc", "category\tA\ntarget\t0\t3\t0\t2\t\tx\t\n");
  Write("broken.sig", std::string(300, 'x'));
  Write("a.sigsrc", kSource);

  EXPECT_EQ(Run({"compile", PathOf("missing.sigsrc"), PathOf("out.sig")}), 1);
  EXPECT_NE(err_.str().find("missing.sigsrc: cannot read"), std::string::npos) << err_.str();

  EXPECT_EQ(Run({"compile", PathOf("nostamp.sigsrc"), PathOf("out.sig")}), 1);
  EXPECT_NE(err_.str().find("nostamp.sigsrc: no stamp"), std::string::npos) << err_.str();

  EXPECT_EQ(Run({"compile", PathOf("a.sigsrc"), PathOf("no_such_folder/out.sig")}), 1);
  EXPECT_NE(err_.str().find("cannot write"), std::string::npos) << err_.str();

  EXPECT_EQ(Run({"dump", PathOf("broken.sig")}), 1);
  EXPECT_NE(err_.str().find("broken.sig: offset "), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str(), "");

  EXPECT_EQ(Files(), (std::vector<std::string>{"a.sigsrc", "broken.sig", "nostamp.sigsrc"}));
}

}  // namespace
}  // namespace sg
