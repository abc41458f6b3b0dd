#pragma once
// The file pass looks for every file target in every listed folder. Asking
// the file system once per folder and target costs folders x targets
// directory searches; instead each folder is listed once and the targets are
// matched against that listing in memory, with the same rules as the
// directory search (platform/wildcard.h): the same files, in the order the
// file system returned them.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace sg {

// A file name or wildcard pattern of a file target, prepared once per pass.
class FilePattern {
 public:
  explicit FilePattern(std::string text);

  const std::string& Text() const { return text_; }
  // A path element, the search's own wildcard forms ("<", ">", "\""),
  // trailing blanks or non-ASCII letters make the search mean more than the
  // in-memory rules: such patterns go to the platform's search.
  bool NeedsPlatformSearch() const { return platform_search_; }
  // No wildcard: matches the entries of one name only.
  bool IsExact() const { return exact_; }

 private:
  friend class FilePatternSet;
  friend class FolderListing;
  std::string text_;
  std::string folded_;     // A-Z lowered
  uint64_t required_ = 0;  // characters every matching name contains
  size_t max_length_ = 0;  // longest name it can match (no "*": its length)
  bool exact_ = false;
  bool platform_search_ = false;
};

// The patterns of all file targets of a pass, with the exact names indexed
// so that a listing finds them by looking up its own names.
class FilePatternSet {
 public:
  explicit FilePatternSet(const std::vector<std::string>& texts);

  size_t size() const { return patterns_.size(); }
  const FilePattern& operator[](size_t i) const { return patterns_[i]; }
  bool HasPlatformSearches() const { return platform_searches_; }

 private:
  friend class FolderListing;
  std::vector<FilePattern> patterns_;
  std::unordered_map<std::string, std::vector<size_t>> exact_;  // folded name -> patterns
  // The other in-memory patterns: those ending in an ordinary character
  // by that character (A-Z lowered), as only names ending in it can match;
  // the rest in floating_.
  std::array<std::vector<size_t>, 256> by_last_;
  std::vector<size_t> floating_;
  bool platform_searches_ = false;
};

// One listing of a folder's files.
class FolderListing {
 public:
  // folder without a trailing backslash ("C:" for a drive root). A folder
  // that cannot be searched gives an empty listing.
  FolderListing(platform::FileSystem& files, std::string folder);

  // What a search of folder + "\" + pattern for files (any attributes, no
  // folders) returns, in the file system's order.
  std::vector<platform::DirEntry> Files(const FilePattern& pattern) const;

  // Files(set[i]) for every pattern of the set, worked out together.
  class Matches {
   public:
    std::vector<platform::DirEntry> Files(size_t pattern) const;
    // True when Files gives nothing for every pattern of the set.
    bool None() const { return found_.empty() && !set_.HasPlatformSearches(); }

   private:
    friend class FolderListing;
    Matches(const FolderListing& listing, const FilePatternSet& set)
        : listing_(listing), set_(set) {}
    const FolderListing& listing_;
    const FilePatternSet& set_;
    std::vector<std::pair<size_t, size_t>> found_;  // (pattern, entry), sorted
  };
  Matches MatchAll(const FilePatternSet& set) const;

 private:
  struct Names {
    std::string name;        // A-Z lowered
    std::string short_name;  // A-Z lowered; empty when none
    uint64_t name_chars;
    uint64_t short_chars;
  };
  void MatchWildcards(const FilePatternSet& set, const std::vector<size_t>& patterns,
                      size_t entry, Matches& matches) const;

  bool EntryMatches(const FilePattern& pattern, size_t entry) const;
  std::vector<platform::DirEntry> PlatformSearch(const FilePattern& pattern) const;

  platform::FileSystem& files_;
  std::string folder_;
  std::vector<platform::DirEntry> entries_;  // files only, in listing order
  std::vector<Names> names_;
};

// True for an entry a search for files returns: everything but folders (and
// the volume label, which a directory search never reports anyway).
bool IsFileEntry(const platform::DirEntry& entry);

}  // namespace sg
