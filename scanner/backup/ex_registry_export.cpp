#include <optional>
#include <string>
#include <vector>

#include "scanner/backup/ex_registry.h"
#include "scanner/backup/ex_registry_format.h"
#include "scanner/backup/ex_registry_roots.h"

namespace sg {
namespace {

using platform::RegAccess;
using platform::RegRoot;

// The registry's code for a value that is not there (ERROR_FILE_NOT_FOUND):
// a listed value that cannot be read has gone or cannot be named.
constexpr long kValueNotFound = 2;

class KeyWriter {
 public:
  KeyWriter(platform::Registry& registry, RegRoot root)
      : registry_(registry), root_(root), root_name_(RootName(root)) {}

  std::vector<std::string>& output() { return output_; }

  // Depth first, each key before its subkeys, both in the order the
  // registry lists them. The pending keys are kept on a list rather than
  // the call stack, so no depth of nesting can overflow it.
  void Walk(const std::string& start) {
    std::vector<std::string> pending{start};
    while (!pending.empty()) {
      const std::string path = std::move(pending.back());
      pending.pop_back();
      auto key = registry_.Open(root_, path, RegAccess::Read);
      if (!key) continue;
      // The root itself has no key line a reader accepts, so its own values
      // cannot be written; its subkeys can.
      if (!path.empty()) WriteKey(*key, path);
      const std::vector<std::string> subkeys = key->SubKeyNames();
      for (auto sub = subkeys.rbegin(); sub != subkeys.rend(); ++sub) {
        pending.push_back(path.empty() ? *sub : path + "\\" + *sub);
      }
    }
  }

 private:
  void WriteKey(platform::RegKey& key, const std::string& path) {
    WriteHeader(path);
    for (const std::string& name : key.ValueNames()) {
      const auto value = key.ReadValue(name);
      if (!value) throw EExRegistryException(kValueNotFound, "Unable to get value info");
      for (std::string& line : FormatValueLines(name, *value)) output_.push_back(std::move(line));
    }
  }

  void WriteHeader(const std::string& path) {
    if (last_header_ == path) return;
    output_.emplace_back();
    output_.push_back(FormatKeyHeader(root_name_, path));
    last_header_ = path;
  }

  platform::Registry& registry_;
  RegRoot root_;
  std::string root_name_;
  std::vector<std::string> output_;
  std::optional<std::string> last_header_;
};

}  // namespace

void TExRegistry::ExportKey(std::vector<std::string>& lines) {
  KeyWriter writer(registry_, root_);
  auto hand_over = [&] {
    writer.output().emplace_back();
    lines.insert(lines.end(), writer.output().begin(), writer.output().end());
  };
  try {
    writer.Walk(current_path_);
  } catch (...) {
    hand_over();
    throw;
  }
  hand_over();
}

}  // namespace sg
