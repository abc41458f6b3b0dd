#pragma once
// File-name wildcards with the rules of a Windows directory search
// (FindFirstFile), so that a name list can be filtered in memory exactly as
// the file system would filter it.
//
// Rules, applied to one file name (no path):
//  - Letters A-Z and a-z compare without regard to case; every other byte
//    compares exactly.
//  - "*" matches any run of characters, dots included, also none at all.
//  - "*" followed by "." stops at the name's last dot: it may swallow
//    earlier dots but not the one that starts the extension. So "*.txt"
//    matches "a.b.txt" but not "a.txt.bak".
//  - "?" matches exactly one character other than ".". Where the name has a
//    "." or has ended, a "?" matches nothing instead, so "abc?" matches
//    "abc", "a?.txt" matches "a.txt" and "ab.txt", and "a?c" does not match
//    "a.c".
//  - A "." that ends the pattern or is followed by "*" or "?" matches a dot
//    or the end of the name. So "*.*" matches every name (also names
//    without a dot), "abc.*" matches "abc", and "*." matches exactly the
//    names without an extension (the dot-only names "." and ".." too).
//  - Every other "." is an ordinary character.
//
//  - A pattern longer than 255 characters matches nothing, as a directory
//    search refuses such a name.
//
// Matching works through the name once, keeps every way the pattern could
// still match as a set of bits, stops as soon as that set is empty and
// never allocates.

#include <string_view>

#include "platform/file_system.h"

namespace sg::platform {

bool WildcardMatch(std::string_view pattern, std::string_view name);

// A directory entry matches when its long name or its 8.3 short name
// matches, as in a directory search ("*.htm" finds "Page.html" through its
// short name "PAGE~1.HTM").
bool FindMatches(std::string_view pattern, const DirEntry& entry);

}  // namespace sg::platform
