// Writes the seed corpora of the fuzzers: a few small, valid files made by
// the writers themselves, so the fuzzers start from inputs that get past
// the first checks. Usage: make_seeds <corpus folder>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "common/ignore_file.h"
#include "common/reference_file.h"

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_seeds <corpus folder>\n";
    return 2;
  }
  const std::filesystem::path corpus = argv[1];
  const std::filesystem::path ref = corpus / "fuzz_reference_file";
  const std::filesystem::path ign = corpus / "fuzz_ignore_list";

  Write(ref / "one_target", sg::BuildReferenceFile({"1", {"cat"}, {{0, 0, 0, 0, "", "a.exe", "", 0}}}));
  Write(ref / "every_kind",
        sg::BuildReferenceFile({"2004-05-17",
                                {"", "Acme", "", "Beta"},
                                {{1, 5, 0, 0, "", "acme.txt", "", 0},
                                 {3, 4, 0, 2, "acme", "", "", 0},
                                 {1, 3, 0, 2, "", "acme*.dll", "?", 0},
                                 {3, 2, 1, 1, "software\\acme", "run", "", 0},
                                 {1, 1, 2, 2, "software\\acme", "toolbar", "", 0},
                                 {0, 0, 0, 0, "", "spy.exe", "", 0}}}));
  std::string capital = sg::BuildReferenceFile({"v", {"x"}, {{0, 3, 0, 2, "", "b.dll", "", 0}}});
  capital[capital.size() - 2] ^= 'e' ^ 'E';  // "//En": the end mark in any case
  Write(ref / "capital_end_mark", capital);

  Write(ign / "empty", sg::SerializeIgnoreList({}));
  Write(ign / "one_entry", sg::SerializeIgnoreList({{0, 0, 0, 2, "", "", "", 1}}));
  Write(ign / "three_entries", sg::SerializeIgnoreList({{5, 2, 1, 2, "software\\acme", "Run", "?", 1},
                                                        {1, 3, 0, 2, "acme.dll", "C:\\acme.dll", "", 1},
                                                        {2, 4, 0, 2, "C:\\Acme", "acme", "", 1}}));
  return 0;
}
