// Reading of signature sources. Besides the syntax, the reader refuses what
// the reference file cannot carry or the scanner would read differently:
// sizes beyond the header and the read buffer, numbers beyond their digits,
// byte 255 (the text end) and targets out of the kind order the scans rely
// on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/signature_source.h"

namespace sg {
namespace {

// The stamp's terminator lies at offset 24 at the latest.
constexpr size_t kStampLimit = kCategoryOffset - kStampOffset - 1;
// Names, their terminators and the two closing bytes 255 share this area.
constexpr size_t kCategoryArea = kBodyOffset - kCategoryOffset;
constexpr size_t kCategoryEndBytes = 2;
// A record holds the category in two digits.
constexpr size_t kCategoryCount = 100;
constexpr size_t kEndMarkSize = 4;  // "//en"

// Five digits, three texts and their three terminators.
size_t RecordSize(const spyware& t) {
  return 5 + t.text1.size() + t.text2.size() + t.text3.size() + 3;
}

// The folder scan stops at the first kind below 4 and the file scans at the
// first kind below 3, so ranks must never go down along the table.
int OrderRank(uint8_t kind) {
  if (kind == kFolder || kind == kCookie) return 0;
  if (kind == kFile) return 1;
  return 2;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

std::string Quoted(std::string_view text) { return "\"" + EscapeSourceText(text) + "\""; }

class SourceReader {
 public:
  SourceParse Read(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
      start = end == std::string_view::npos ? text.size() : end + 1;
      ++line_;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.empty() || line.front() == '#') continue;
      if (!ReadItem(line)) return Refused();
    }
    if (!CheckWhole()) return Refused();
    SourceParse parse;
    parse.contents = std::move(contents_);
    return parse;
  }

 private:
  bool ReadItem(std::string_view line) {
    const std::vector<std::string_view> fields = SplitFields(line);
    const std::string_view word = fields.front();
    if (word == "stamp") return HasFields(fields, 2) && ReadStamp(fields);
    if (word == "category") return HasFields(fields, 2) && ReadCategory(fields);
    if (word == "target") return HasFields(fields, 8) && ReadTarget(fields);
    return Fail(line_, "unknown item " + Quoted(word) + " (expected stamp, category or target)");
  }

  bool HasFields(const std::vector<std::string_view>& fields, size_t wanted) {
    if (fields.size() == wanted) return true;
    return Fail(line_, "a " + std::string(fields.front()) + " line has " + std::to_string(wanted) +
                           " fields separated by TAB, this one has " + std::to_string(fields.size()));
  }

  bool ReadStamp(const std::vector<std::string_view>& fields) {
    if (stamp_line_) return Fail(line_, "second stamp (the first is on line " + std::to_string(*stamp_line_) + ")");
    std::optional<std::string> stamp = Text("stamp", fields[1]);
    if (!stamp) return false;
    if (stamp->size() > kStampLimit)
      return Fail(line_, "stamp is " + std::to_string(stamp->size()) + " bytes, the header holds " +
                             std::to_string(kStampLimit));
    stamp_line_ = line_;
    contents_.version_stamp = std::move(*stamp);
    return true;
  }

  bool ReadCategory(const std::vector<std::string_view>& fields) {
    std::optional<std::string> name = Text("category name", fields[1]);
    if (!name) return false;
    if (contents_.category_names.size() == kCategoryCount)
      return Fail(line_, "more than " + std::to_string(kCategoryCount) + " categories (numbers 0 to 99)");
    category_bytes_ += name->size() + 1;
    if (category_bytes_ + kCategoryEndBytes > kCategoryArea)
      return Fail(line_, "category names need " + std::to_string(category_bytes_ + kCategoryEndBytes) +
                             " bytes, the header holds " + std::to_string(kCategoryArea));
    contents_.category_names.push_back(std::move(*name));
    category_lines_.push_back(line_);
    return true;
  }

  bool ReadTarget(const std::vector<std::string_view>& fields) {
    if (contents_.targets.size() == kTableSlots)
      return Fail(line_, "more than " + std::to_string(kTableSlots) + " targets");
    spyware target;
    if (!Number("category", fields[1], kCategoryCount - 1, &target.category)) return false;
    if (!Number("kind", fields[2], kCookie, &target.kind)) return false;
    if (!Number("root", fields[3], 9, &target.root)) return false;
    if (!Number("action", fields[4], 9, &target.action)) return false;
    std::optional<std::string> text1 = Text("text1", fields[5]);
    std::optional<std::string> text2 = text1 ? Text("text2", fields[6]) : std::nullopt;
    std::optional<std::string> text3 = text2 ? Text("text3", fields[7]) : std::nullopt;
    if (!text3) return false;
    target.text1 = std::move(*text1);
    target.text2 = std::move(*text2);
    target.text3 = std::move(*text3);
    if (!InOrder(target.kind)) return false;
    contents_.targets.push_back(std::move(target));
    target_lines_.push_back(line_);
    return true;
  }

  bool InOrder(uint8_t kind) {
    const int rank = OrderRank(kind);
    if (rank < rank_) {
      return Fail(line_, "kind " + std::to_string(kind) + " target after the kind " +
                             std::to_string(rank_kind_) + " target on line " + std::to_string(rank_line_) +
                             ": folders and cookies (4, 5) come first, then files (3), then modules, "
                             "keys and values (0, 1, 2)");
    }
    if (rank > rank_ || rank_line_ == 0) {
      rank_ = rank;
      rank_kind_ = kind;
      rank_line_ = line_;
    }
    return true;
  }

  // Checks that need the whole source.
  bool CheckWhole() {
    if (!stamp_line_) return Fail(0, "no stamp line");
    if (contents_.targets.empty()) return Fail(0, "no targets: the scanner refuses a reference file without one");
    return CategoriesReadBack() && TargetsNamed() && TargetsFitBuffer();
  }

  // The loader stops at a terminator followed by two bytes 255, so an empty
  // name after the first one survives only in front of a non-empty name.
  bool CategoriesReadBack() {
    const std::vector<std::string>& names = contents_.category_names;
    for (size_t i = 1; i < names.size(); ++i) {
      if (!names[i].empty()) continue;
      if (i + 1 == names.size() || names[i + 1].empty())
        return Fail(category_lines_[i], "empty category name " + std::to_string(i) +
                                            " would end the category names here; only a "
                                            "non-empty name may follow an empty one");
    }
    return true;
  }

  bool TargetsNamed() {
    for (size_t i = 0; i < contents_.targets.size(); ++i) {
      const uint8_t category = contents_.targets[i].category;
      if (category >= contents_.category_names.size())
        return Fail(target_lines_[i], "category " + std::to_string(category) + " has no name (" +
                                          std::to_string(contents_.category_names.size()) +
                                          " category lines)");
    }
    return true;
  }

  // The scanner reads at most buffer_size bytes; records past that are lost.
  bool TargetsFitBuffer() {
    size_t file_size = kBodyOffset + kEndMarkSize;
    for (size_t i = 0; i < contents_.targets.size(); ++i) {
      file_size += RecordSize(contents_.targets[i]);
      if (file_size > kScannerReferenceRules.buffer_size)
        return Fail(target_lines_[i], "the reference file grows past the " +
                                          std::to_string(kScannerReferenceRules.buffer_size) +
                                          " bytes the scanner reads");
    }
    return true;
  }

  std::optional<std::string> Text(const char* what, std::string_view field) {
    std::string reason;
    std::optional<std::string> text = UnescapeSourceText(field, &reason);
    if (!text) Fail(line_, std::string(what) + ": " + reason);
    return text;
  }

  bool Number(const char* what, std::string_view field, unsigned max, uint8_t* value) {
    const bool digits = !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits) return Fail(line_, std::string(what) + " " + Quoted(field) + " is not a decimal number");
    unsigned number = 0;
    for (char c : field) {
      number = number * 10 + static_cast<unsigned>(c - '0');
      if (number > max) break;
    }
    if (number > max)
      return Fail(line_, std::string(what) + " " + std::string(field) + " is above " + std::to_string(max));
    *value = static_cast<uint8_t>(number);
    return true;
  }

  bool Fail(size_t line, std::string reason) {
    error_.line = line;
    error_.reason = std::move(reason);
    return false;
  }

  SourceParse Refused() {
    SourceParse parse;
    parse.error = std::move(error_);
    return parse;
  }

  size_t line_ = 0;
  ReferenceContents contents_;
  std::optional<size_t> stamp_line_;
  std::vector<size_t> category_lines_;
  std::vector<size_t> target_lines_;
  size_t category_bytes_ = 0;
  int rank_ = 0;
  uint8_t rank_kind_ = 0;
  size_t rank_line_ = 0;
  SourceError error_;
};

}  // namespace

SourceParse ParseSignatureSource(std::string_view text) { return SourceReader().Read(text); }

}  // namespace sg
