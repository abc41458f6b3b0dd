#include <stdexcept>

#include "common/reference_file.h"
#include "common/reference_key.h"

namespace sg {

namespace {

constexpr size_t kStampMax = 23;          // offsets 1 to 23, the 255 at 24 at the latest
constexpr size_t kNamesRoom = 257 - kCategoryOffset;  // offsets 25 to 256
constexpr size_t kMaxCategory = 99;       // two digits
constexpr size_t kMaxSmallNumber = 9;     // one digit
constexpr char kEndMark[] = "//en";

[[noreturn]] void Refuse(const std::string& reason) {
  throw std::invalid_argument("cannot write the reference file: " + reason);
}

bool HoldsTextEnd(const std::string& text) {
  return text.find(static_cast<char>(kTextEnd)) != std::string::npos;
}

void CheckStamp(const std::string& stamp) {
  if (stamp.size() > kStampMax)
    Refuse("the version stamp has " + std::to_string(stamp.size()) + " bytes, at most 23 fit");
  if (HoldsTextEnd(stamp)) Refuse("the version stamp holds the byte 255");
  if (stamp.find('\0') != std::string::npos)
    Refuse("the version stamp holds a zero byte, which reads back as '-'");
}

// The reader takes "255 255" after a terminator as the end of the list and
// "255 x" as an empty name followed by x, so an empty name can stand only
// first or right before a non-empty one.
void CheckCategoryNames(const std::vector<std::string>& names) {
  if (names.empty()) Refuse("at least one category name is needed");
  size_t room = 2;  // the two 255 after the last terminator
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string which = "category name " + std::to_string(i);
    if (HoldsTextEnd(names[i])) Refuse(which + " holds the byte 255");
    if (i > 0 && names[i].empty() && (i + 1 == names.size() || names[i + 1].empty()))
      Refuse(which + " is empty and not followed by a non-empty name, so it would not read back");
    room += names[i].size() + 1;
  }
  if (room > kNamesRoom)
    Refuse("the category names take " + std::to_string(room) + " bytes with their end mark, " +
           std::to_string(kNamesRoom) + " fit");
}

void CheckTargets(const std::vector<spyware>& targets, size_t category_count) {
  if (targets.empty()) Refuse("there is no target");
  if (targets.size() > kTableSlots)
    Refuse(std::to_string(targets.size()) + " targets, the table holds 1025");
  for (size_t i = 0; i < targets.size(); ++i) {
    const spyware& t = targets[i];
    const std::string which = "target " + std::to_string(i + 1) + ": ";
    if (t.category > kMaxCategory) Refuse(which + "category " + std::to_string(t.category) + " is above 99");
    if (t.category >= category_count)
      Refuse(which + "category " + std::to_string(t.category) + " has no name");
    if (t.kind > kCookie) Refuse(which + "kind " + std::to_string(t.kind) + " is not one of 0 to 5");
    if (t.root > kMaxSmallNumber || t.action > kMaxSmallNumber)
      Refuse(which + "the small numbers must be single digits");
    if (HoldsTextEnd(t.text1) || HoldsTextEnd(t.text2) || HoldsTextEnd(t.text3))
      Refuse(which + "a text holds the byte 255");
  }
}

std::string Header(const ReferenceContents& contents) {
  std::string header(kBodyOffset, '\0');
  header.replace(kStampOffset, contents.version_stamp.size(), contents.version_stamp);
  header[kStampOffset + contents.version_stamp.size()] = static_cast<char>(kTextEnd);
  std::string names;
  for (const std::string& name : contents.category_names) names += name + static_cast<char>(kTextEnd);
  names += std::string(2, static_cast<char>(kTextEnd));
  header.replace(kCategoryOffset, names.size(), names);
  return header;
}

std::string Body(const std::vector<spyware>& targets) {
  std::string body;
  for (const spyware& t : targets) {
    body += static_cast<char>('0' + t.category / 10);
    body += static_cast<char>('0' + t.category % 10);
    body += static_cast<char>('0' + t.kind);
    body += static_cast<char>('0' + t.root);
    body += static_cast<char>('0' + t.action);
    for (const std::string* text : {&t.text1, &t.text2, &t.text3})
      body += *text + static_cast<char>(kTextEnd);
  }
  return body + kEndMark;
}

}  // namespace

std::string BuildReferenceFile(const ReferenceContents& contents) {
  CheckStamp(contents.version_stamp);
  CheckCategoryNames(contents.category_names);
  CheckTargets(contents.targets, contents.category_names.size());

  std::string file = Header(contents);
  const std::string body = Body(contents.targets);
  for (char c : body) {
    const size_t k = file.size();
    file += static_cast<char>(static_cast<uint8_t>(c) ^ kReferenceKey[k % 4]);
  }
  return file;
}

}  // namespace sg
