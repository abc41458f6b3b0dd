// Prints a table as signature source, so that compiling the print gives a
// file that loads to the same table.

#include <string>
#include <vector>

#include "common/signature_source.h"

namespace sg {

std::string FormatSignatureSource(const std::string& stamp,
                                  const std::vector<std::string>& categories,
                                  const spyware* targets, size_t count) {
  std::string out = "stamp\t" + EscapeSourceText(stamp) + "\n";
  for (const std::string& name : categories) out += "category\t" + EscapeSourceText(name) + "\n";
  for (size_t i = 0; i < count; ++i) {
    const spyware& t = targets[i];
    out += "target\t" + std::to_string(t.category) + "\t" + std::to_string(t.kind) + "\t" +
           std::to_string(t.root) + "\t" + std::to_string(t.action) + "\t" +
           EscapeSourceText(t.text1) + "\t" + EscapeSourceText(t.text2) + "\t" +
           EscapeSourceText(t.text3) + "\n";
  }
  return out;
}

std::string FormatSignatureSource(const ReferenceContents& contents) {
  return FormatSignatureSource(contents.version_stamp, contents.category_names,
                               contents.targets.data(), contents.targets.size());
}

ReferenceContents AsLoaded(ReferenceContents contents) {
  for (char& c : contents.version_stamp)
    if (c == '\0') c = '-';
  for (spyware& t : contents.targets) {
    t.text1 = LowerAscii(std::move(t.text1));
    t.text2 = LowerAscii(std::move(t.text2));
    t.text3 = LowerAscii(std::move(t.text3));
    t.inuse = 0;
  }
  return contents;
}

}  // namespace sg
