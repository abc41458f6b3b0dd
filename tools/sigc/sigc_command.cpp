#include "tools/sigc/sigc_command.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "common/reference_file.h"
#include "tools/sigc/sig_compile.h"
#include "common/signature_source.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "usage: sigc compile SOURCE OUT   compile a signature source into a reference file\n"
    "       sigc dump FILE            print a reference file as signature source\n";

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(fs::path(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteWholeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

// Removes the temporary file on every way out that does not rename it.
class TemporaryFile {
 public:
  explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove(path_, ignored);
  }
  const fs::path& path() const { return path_; }
  void Released() { path_.clear(); }

 private:
  fs::path path_;
};

void ReportSourceError(std::ostream& err, const std::string& source, const SourceError& error) {
  err << source;
  if (error.line > 0) err << ":" << error.line;
  err << ": " << error.reason << "\n";
}

// The file is written beside OUT, read back and checked, and only then
// renamed into place: a failed compile leaves OUT as it was.
int Compile(const std::string& source, const std::string& out_path, std::ostream& err) {
  const std::optional<std::string> text = ReadWholeFile(source);
  if (!text) {
    err << source << ": cannot read the file\n";
    return kExitFailed;
  }
  const CompileOutcome outcome = CompileSignatureSource(*text);
  if (!outcome.compiled) {
    ReportSourceError(err, source, outcome.error);
    return kExitFailed;
  }
  const fs::path target(out_path);
  TemporaryFile temporary(fs::path(out_path + ".sigc-tmp"));
  if (!WriteWholeFile(temporary.path(), outcome.compiled->file_bytes)) {
    err << temporary.path().string() << ": cannot write the file\n";
    return kExitFailed;
  }
  const std::optional<std::string> written = ReadWholeFile(temporary.path().string());
  const std::string difference =
      written ? CheckReferenceBytes(*written, outcome.compiled->loaded) : "cannot read it back";
  if (!difference.empty()) {
    err << temporary.path().string() << ": written file is wrong, " << difference << "\n";
    return kExitFailed;
  }
  std::error_code error;
  fs::rename(temporary.path(), target, error);
  if (error) {
    err << out_path << ": cannot replace the file: " << error.message() << "\n";
    return kExitFailed;
  }
  temporary.Released();
  return kExitDone;
}

int Dump(const std::string& path, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    err << path << ": cannot read the file\n";
    return kExitFailed;
  }
  const ReferenceParse parse = ParseReferenceFile(*bytes, kScannerReferenceRules);
  if (!parse.accepted()) {
    err << path << ": " << parse.error.Describe() << "\n";
    return kExitFailed;
  }
  out << FormatSignatureSource(*parse.contents);
  return out ? kExitDone : kExitFailed;
}

}  // namespace

int RunSigc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 3 && args[0] == "compile") return Compile(args[1], args[2], err);
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1], out, err);
  err << kUsage;
  return kExitUsage;
}

}  // namespace sg
