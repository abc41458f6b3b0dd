#pragma once
// Names and patterns where an in-memory filter of one folder listing could
// part from the directory search itself: several dots, no extension, blanks,
// leading "~$" and ".", 8.3 aliases that differ from the long name, letter
// case, folders named like files, hidden and system files.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "scanner/engine/folder_listing.h"

namespace sg::test {

// A text spelled with letters, digits and "_" for test names ("*.txt"
// gives "StarDottxt").
inline std::string Spelled(std::string_view text) {
  std::string name;
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
    else if (c == '*') name += "Star";
    else if (c == '?') name += "Q";
    else if (c == '.') name += "Dot";
    else name += "_";
  }
  return name;
}

// A test name for a table row: its index and its spelled text.
inline std::string RowName(size_t index, std::string_view text) {
  return std::to_string(index) + "_" + Spelled(text);
}

struct ListingFile {
  const char* name;
  uint32_t attributes;  // 0: leave as created
};

inline const std::vector<ListingFile>& ListingFiles() {
  static const std::vector<ListingFile> files = {
      {"LongFileName.html", 0}, {"a.txt", 0},          {"a.txt.bak", 0},
      {"~$x.doc", 0},           {".hidden", 0x02},      {"b", 0},
      {"noext", 0},             {"file1.txt", 0},       {"file12.txt", 0},
      {"file1.tx", 0},          {"abcdefghij.txt", 0},  {"abcdef~1.txt", 0},
      {"with space.txt", 0},    {"many.dots.in.name.dll", 0},
      {"Mixed.Case.TXT", 0},    {"x.y", 0},             {"z", 0},
      {"setup.exe", 0},         {"SETUP.EX_", 0},       {"q.dll", 0x04},
      {"qq.dll", 0x01},         {"a1b2.c", 0},          {"a1b22.cc", 0},
      {"NewDotNet7_12.dll", 0}, {"user@acme[1].txt", 0}, {"verylongname", 0},
      {"abc.defg", 0},          {"x.htm", 0},
  };
  return files;
}

// Folders of the listed folder; "sub" holds a file of its own.
inline const std::vector<const char*>& ListingFolders() {
  static const std::vector<const char*> folders = {"sub", "folder.txt", "nodot"};
  return folders;
}
constexpr char kFileInSub[] = "inner.dll";

struct ListingPattern {
  const char* pattern;
  // Set where Wine's own search departs from Windows' documented rules; the
  // listing follows Windows, and `windows` lists what Windows returns.
  const char* wine_differs = nullptr;
  std::vector<std::string> windows = {};
};

// Keeps addresses out of the test names that list the parameter.
inline void PrintTo(const ListingPattern& row, std::ostream* out) { *out << Spelled(row.pattern); }

inline const std::vector<ListingPattern>& ListingPatterns() {
  // Wine's "?" stands for exactly one character, a dot included; Windows'
  // "?" may also match nothing where the name has a dot or has ended.
  static const char* const kWineQuestionMark =
      "Wine's \"?\" matches exactly one character, also a dot";
  static const std::vector<ListingPattern> patterns = {
      {"*.txt"}, {"*"}, {"*.*"}, {"?.dll"}, {"a*b?.*"},
      // ".hidden" through its 8.3 alias, which has no extension.
      {"*.", "Wine lists every file for \"*.\"; Windows only names without an extension",
       {".hidden", "b", "noext", "z", "verylongname"}},
      {"file?.tx?", kWineQuestionMark, {"file1.txt", "file1.tx"}},
      {"abcdef~1.*"}, {"ABCDEF~1.TXT"}, {"A.TXT"}, {"LONGFILENAME.HTML"},
      {"*.htm"}, {"*.ht?"}, {"?"},
      {"??", kWineQuestionMark, {"b", "z"}},
      {"???", kWineQuestionMark, {"b", "z"}},
      {"noext."}, {"noext.*"}, {"*.bak"},
      {"~$*"}, {".*"}, {"*.dll"}, {"newdotnet?_??.dll"}, {"with space.txt"}, {"setup.ex?"},
      {"*e*"}, {"*.tx"},
      {"file1?.txt", kWineQuestionMark, {"file1.txt", "file12.txt"}},
      {"many.dots.*"}, {"*.in.*"}, {"*.defg"},
      {"abc.def"}, {"verylo*"}, {"sub\\*.dll"}, {"folder.txt"}, {"*acme*.txt"},
      {"user@acme[1].txt"}, {"a.txt "}, {"z."}, {"Z"}, {".hidden"}, {"*.TXT"},
      {"x?y", kWineQuestionMark, {}},
      {"*1*"}, {"nodot"}, {""},
  };
  return patterns;
}

// The position of a pattern in the table.
inline size_t PatternIndex(const ListingPattern& row) {
  const auto& rows = ListingPatterns();
  for (size_t i = 0; i < rows.size(); ++i)
    if (std::string_view(rows[i].pattern) == row.pattern) return i;
  return rows.size();
}

// The patterns of the table as the file pass holds its targets.
inline const FilePatternSet& AllPatterns() {
  static const FilePatternSet set = [] {
    std::vector<std::string> texts;
    for (const auto& row : ListingPatterns()) texts.push_back(row.pattern);
    return FilePatternSet(texts);
  }();
  return set;
}

}  // namespace sg::test
