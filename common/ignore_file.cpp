#include "common/ignore_file.h"

#include <algorithm>
#include <stdexcept>

namespace sg {

namespace {

constexpr size_t kEmptyMarkBytes = 14;
constexpr size_t kNumberBytes = 4;
constexpr char kTrailer[] = {1, static_cast<char>(kIgnoreTextEnd)};

class EntryReader {
 public:
  EntryReader(const std::string& buffer, size_t file_size) : buffer_(buffer), file_size_(file_size) {}

  IgnoreParse Read() {
    IgnoreParse parse;
    for (;;) {
      const size_t number = parse.entries.size() + 1;
      if (Byte(pos_) == kIgnoreEmptyByte)
        return Stop(parse, number == 1 ? IgnoreListEnd::EmptyMark : IgnoreListEnd::Damaged,
                    number == 1 ? "the list is empty"
                                : "the byte 250 stands where entry " + std::to_string(number) + " should begin");
      if (parse.entries.size() == kIgnoreCapacity)
        return Stop(parse, IgnoreListEnd::Damaged, "more than 1024 entries");
      if (!Entry(parse.entries))
        return Stop(parse, IgnoreListEnd::Damaged,
                    "entry " + std::to_string(number) + " runs past the " +
                        std::to_string(kIgnoreBufferSize) + " bytes read");
      if (pos_ >= file_size_)
        return Stop(parse, IgnoreListEnd::Damaged,
                    "the file ends after entry " + std::to_string(number) + " without its end mark");
      if (Byte(pos_) == kIgnoreEndByte) {
        parse.end = IgnoreListEnd::EndMark;
        return parse;
      }
    }
  }

 private:
  uint8_t Byte(size_t at) const { return static_cast<uint8_t>(buffer_[at]); }

  IgnoreParse& Stop(IgnoreParse& parse, IgnoreListEnd end, std::string reason) {
    parse.end = end;
    parse.offset = pos_;
    parse.reason = std::move(reason);
    return parse;
  }

  // False, with nothing stored, when the entry does not end inside the buffer.
  bool Entry(std::vector<spyware>& entries) {
    size_t at = pos_;
    if (buffer_.size() - at < kNumberBytes) return false;
    spyware entry;
    entry.category = Byte(at);
    entry.kind = Byte(at + 1);
    entry.root = Byte(at + 2);
    entry.action = Byte(at + 3);
    at += kNumberBytes;
    for (std::string* text : {&entry.text1, &entry.text2, &entry.text3}) {
      const size_t end = buffer_.find(static_cast<char>(kIgnoreTextEnd), at);
      if (end == std::string::npos) return false;
      *text = buffer_.substr(at, end - at);
      at = end + 1;
    }
    if (buffer_.size() - at < sizeof kTrailer) return false;
    at += sizeof kTrailer;
    entry.inuse = 1;
    entries.push_back(std::move(entry));
    pos_ = at;
    return true;
  }

  const std::string& buffer_;
  const size_t file_size_;
  size_t pos_ = 0;
};

void CheckWritable(const std::vector<spyware>& entries) {
  if (entries.size() > kIgnoreCapacity)
    throw std::runtime_error("The ignore list holds " + std::to_string(entries.size()) +
                             " entries; at most 1024 can be saved.");
  for (size_t i = 0; i < entries.size(); ++i) {
    const spyware& e = entries[i];
    const std::string which = "Ignore entry " + std::to_string(i + 1);
    if (e.category == kIgnoreEmptyByte || e.category == kIgnoreEndByte)
      throw std::runtime_error(which + " has the category " + std::to_string(e.category) +
                               ", which readers take for a list mark.");
    for (const std::string* text : {&e.text1, &e.text2, &e.text3})
      if (text->find(static_cast<char>(kIgnoreTextEnd)) != std::string::npos)
        throw std::runtime_error(which + " has a text with the byte 253.");
  }
}

}  // namespace

IgnoreParse ParseIgnoreList(const std::string& file_bytes) {
  const size_t file_size = std::min(file_bytes.size(), kIgnoreBufferSize);
  std::string buffer(kIgnoreBufferSize, static_cast<char>(kIgnoreEndByte));
  std::copy_n(file_bytes.begin(), file_size, buffer.begin());
  return EntryReader(buffer, file_size).Read();
}

std::string SerializeIgnoreList(const std::vector<spyware>& entries) {
  if (entries.empty())
    return std::string(kEmptyMarkBytes, static_cast<char>(kIgnoreEmptyByte)) +
           std::string(kIgnoreEndMarkSize - kEmptyMarkBytes, static_cast<char>(kIgnoreEndByte));
  CheckWritable(entries);

  std::string bytes;
  for (const spyware& e : entries) {
    for (uint8_t number : {e.category, e.kind, e.root, e.action}) bytes += static_cast<char>(number);
    for (const std::string* text : {&e.text1, &e.text2, &e.text3})
      bytes += *text + static_cast<char>(kIgnoreTextEnd);
    bytes.append(kTrailer, sizeof kTrailer);
  }
  bytes.append(kIgnoreEndMarkSize, static_cast<char>(kIgnoreEndByte));
  if (bytes.size() > kIgnoreFileMax)
    throw std::runtime_error("The ignore list needs " + std::to_string(bytes.size()) +
                             " bytes; its file holds at most 65536.");
  return bytes;
}

}  // namespace sg
