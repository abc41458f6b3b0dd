#include "common/reference_file.h"

#include <algorithm>
#include <string_view>

#include "common/reference_key.h"

namespace sg {

namespace {

constexpr size_t kStampLastEnd = 24;     // the stamp's 255 lies here at the latest
constexpr size_t kHeaderLast = 256;      // names and their end mark stay at or before
constexpr size_t kRecordDigits = 5;      // category (2), kind, root, action
constexpr uint8_t kHighestKind = kCookie;
constexpr std::string_view kEndMark = "//en";

// Thrown inside the parser and turned into the refusal of the whole file.
struct Refusal {
  size_t offset;
  std::string reason;
};

std::string ByteText(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7f) return std::string("'") + static_cast<char>(byte) + "'";
  static const char kHex[] = "0123456789abcdef";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

// The first 257 bytes of the read buffer. The buffer is filled with 255
// before the read, so header bytes past the end of a short file are 255.
std::string HeaderOf(std::string_view visible) {
  std::string header(kBodyOffset, static_cast<char>(kTextEnd));
  std::copy_n(visible.begin(), std::min(visible.size(), kBodyOffset), header.begin());
  return header;
}

std::string UnscrambledBody(std::string_view visible) {
  std::string body;
  if (visible.size() <= kBodyOffset) return body;
  body.resize(visible.size() - kBodyOffset);
  for (size_t i = 0; i < body.size(); ++i) {
    const size_t k = kBodyOffset + i;
    body[i] = static_cast<char>(static_cast<uint8_t>(visible[k]) ^ kReferenceKey[k % 4]);
  }
  return body;
}

uint8_t At(const std::string& bytes, size_t offset) { return static_cast<uint8_t>(bytes[offset]); }

std::string ParseStamp(const std::string& header) {
  std::string stamp;
  for (size_t offset = kStampOffset; offset <= kStampLastEnd; ++offset) {
    const uint8_t byte = At(header, offset);
    if (byte == kTextEnd) return stamp;
    stamp += byte == 0 ? '-' : static_cast<char>(byte);
  }
  throw Refusal{kStampOffset, "the version stamp is not ended by the byte 255 at offset 24 or before"};
}

// Names follow each other, each ended by 255; two further bytes 255 after a
// terminator end the list, so "name 255 255 x" adds an empty name before x.
std::vector<std::string> ParseCategoryNames(const std::string& header) {
  std::vector<std::string> names;
  size_t offset = kCategoryOffset;
  for (;;) {
    const size_t start = offset;
    std::string name;
    for (; At(header, offset) != kTextEnd; ++offset) {
      if (offset == kHeaderLast)
        throw Refusal{start, "category name " + std::to_string(names.size()) +
                                 " is not ended by the byte 255 at offset 256 or before"};
      name += static_cast<char>(header[offset]);
    }
    names.push_back(std::move(name));
    if (offset + 2 > kHeaderLast)
      throw Refusal{offset, "the end mark of the category names runs past offset 256"};
    if (At(header, offset + 1) == kTextEnd && At(header, offset + 2) == kTextEnd) return names;
    ++offset;
  }
}

class BodyParser {
 public:
  BodyParser(const std::string& body, size_t category_count, bool cut_by_buffer)
      : body_(body), category_count_(category_count), cut_by_buffer_(cut_by_buffer) {}

  // Records until the end mark; leaves pos_ at the end mark.
  std::vector<spyware> Records() {
    std::vector<spyware> targets;
    for (;;) {
      if (targets.size() == kTableSlots)
        throw Refusal{Offset(pos_), "a record beyond the 1025 the target table holds"};
      targets.push_back(Record(targets.size() + 1));
      if (body_.size() - pos_ < kEndMark.size())
        throw Refusal{Offset(pos_), "the body ends without the end mark \"//en\"" + CutNote()};
      if (LowerAscii(body_.substr(pos_, kEndMark.size())) == kEndMark) return targets;
    }
  }

  size_t Offset(size_t body_pos) const { return kBodyOffset + body_pos; }
  size_t pos() const { return pos_; }

 private:
  spyware Record(size_t number) {
    const std::string which = "record " + std::to_string(number) + ": ";
    if (body_.size() - pos_ < kRecordDigits)
      throw Refusal{Offset(pos_), which + "cut short, " + std::to_string(kRecordDigits) +
                                      " digits are needed" + CutNote()};
    static const char* const kFields[kRecordDigits] = {"category number", "category number", "kind",
                                                       "first small number", "second small number"};
    uint8_t digits[kRecordDigits];
    for (size_t i = 0; i < kRecordDigits; ++i) {
      const uint8_t c = At(body_, pos_ + i);
      if (c < '0' || c > '9')
        throw Refusal{Offset(pos_ + i),
                      which + "expected a digit of the " + kFields[i] + ", found " + ByteText(c)};
      digits[i] = static_cast<uint8_t>(c - '0');
    }
    spyware target;
    target.category = static_cast<uint8_t>(digits[0] * 10 + digits[1]);
    target.kind = digits[2];
    target.root = digits[3];
    target.action = digits[4];
    if (target.kind > kHighestKind)
      throw Refusal{Offset(pos_ + 2), which + "kind " + std::to_string(target.kind) + " is not one of 0 to 5"};
    if (target.category >= category_count_)
      throw Refusal{Offset(pos_), which + "category " + std::to_string(target.category) +
                                      " has no name (the header names " +
                                      std::to_string(category_count_) + ")"};
    pos_ += kRecordDigits;
    target.text1 = Text(which + "first text");
    target.text2 = Text(which + "second text");
    target.text3 = Text(which + "third text");
    return target;
  }

  std::string Text(const std::string& what) {
    const size_t end = body_.find(static_cast<char>(kTextEnd), pos_);
    if (end == std::string::npos)
      throw Refusal{Offset(pos_), what + " is not ended by the byte 255" + CutNote()};
    std::string text = LowerAscii(body_.substr(pos_, end - pos_));
    pos_ = end + 1;
    return text;
  }

  std::string CutNote() const {
    return cut_by_buffer_ ? " (the file is longer than the bytes read; the rest is not seen)" : "";
  }

  const std::string& body_;
  const size_t category_count_;
  const bool cut_by_buffer_;
  size_t pos_ = 0;
};

}  // namespace

std::string ReferenceError::Describe() const {
  return "offset " + std::to_string(offset) + ": " + reason;
}

ReferenceParse ParseReferenceFile(const std::string& file_bytes, const ReferenceFileRules& rules) {
  const bool cut = file_bytes.size() > rules.buffer_size;
  const std::string_view visible(file_bytes.data(), std::min(file_bytes.size(), rules.buffer_size));
  const std::string header = HeaderOf(visible);
  const std::string body = UnscrambledBody(visible);

  ReferenceParse parse;
  try {
    ReferenceContents contents;
    contents.version_stamp = ParseStamp(header);
    contents.category_names = ParseCategoryNames(header);
    if (body.empty()) throw Refusal{kBodyOffset, "the file holds no body (it has no byte past offset 256)"};
    BodyParser parser(body, contents.category_names.size(), cut);
    contents.targets = parser.Records();
    if (contents.targets.size() < rules.min_records)
      parse.error = {parser.Offset(parser.pos()),
                     std::to_string(contents.targets.size()) + " record(s) before the end mark; at least " +
                         std::to_string(rules.min_records) + " are needed"};
    parse.contents = std::move(contents);
  } catch (const Refusal& refusal) {
    parse.error = {refusal.offset, refusal.reason};
  }
  return parse;
}

}  // namespace sg
