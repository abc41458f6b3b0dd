#include "platform/wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace sg::platform {
namespace {

struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

// Windows' documented directory-search results. Wine differs for "*."
// (it lists every name); these rows follow Windows.
const MatchCase kCases[] = {
    // Plain names: whole-name comparison, A-Z folded, other bytes exact.
    {"readme.txt", "README.TXT", true},
    {"readme.txt", "readme.txt.bak", false},
    {"readme.txt", "readme.tx", false},
    {"\304bc", "\344bc", false},  // Latin-1 capital and small A with diaeresis
    {"[x]", "[X]", true},
    // "*" takes any run, dots included.
    {"*", "any.thing.at.all", true},
    {"*acme*.txt", "myACMEbar.txt", true},
    {"*acme*.txt", "acme.txt", true},
    {"*acme*.txt", "acme.txt.bak", false},
    {"*acme*", "x.acme.y", true},
    {"a*b", "a.b.b", true},
    {"a*b", "a.b.c", false},
    // "*" before "." stops at the last dot.
    {"*.txt", "a.b.txt", true},
    {"*.txt", "a.txt.bak", false},
    {"*.txt", ".txt", true},
    {"*.txt", "txt", false},
    {"*.htm", "page.html", false},
    // "*.*" is every name.
    {"*.*", "noext", true},
    {"*.*", "a.b", true},
    {"*.*", ".profile", true},
    {"*.*", "..", true},
    // A final "." or ".*" also matches the end of the name.
    {"*.", "noext", true},
    {"*.", "file.txt", false},
    {"*.", "a.b.c", false},
    {"*.", ".", true},
    {"*.", "..", true},
    {"*.", ".hidden", false},
    {"abc.", "abc", true},
    {"abc.", "abc.txt", false},
    {"abc.*", "abc", true},
    {"abc.*", "abc.def", true},
    {"abc.*", "abcd", false},
    // "?" is one character other than "."; at a "." or the end it may be none.
    {"a?c", "abc", true},
    {"a?c", "ac", false},
    {"a?c", "a.c", false},
    {"abc?", "abc", true},
    {"abc?", "abcd", true},
    {"abc?", "abcde", false},
    {"a?.txt", "a.txt", true},
    {"a?.txt", "ab.txt", true},
    {"a?.txt", "abc.txt", false},
    {"???", "a.b", false},
    {"abc.???", "abc", true},
    {"abc.???", "abc.de", true},
    {"abc.???", "abc.defg", false},
    {"????????.???", "longname.txt", true},
    {"????????.???", "longername.txt", false},
    // Many stars against a near miss: every split has to fail.
    {"*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac", false},
    {"*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", true},
};

TEST(WildcardMatch, FollowsTheDirectorySearchRules) {
  for (const auto& c : kCases)
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches)
        << "pattern \"" << c.pattern << "\" name \"" << c.name << "\"";
}

TEST(WildcardMatch, FollowsTheRulesForPatternsBeyondOneMachineWord) {
  // A literal prefix changes no outcome but makes every pattern long.
  const std::string prefix(100, 'x');
  for (const auto& c : kCases)
    EXPECT_EQ(WildcardMatch(prefix + c.pattern, prefix + c.name), c.matches)
        << "pattern \"" << c.pattern << "\" name \"" << c.name << "\"";

  // Stars that match nothing across the border between two words of state.
  const std::string across = std::string(60, 'x') + std::string(10, '*') + "y";
  EXPECT_TRUE(WildcardMatch(across, std::string(60, 'x') + "y"));
}

TEST(WildcardMatch, RefusesPatternsLongerThanAFileName) {
  const std::string longest = std::string(254, '?') + "*";
  EXPECT_TRUE(WildcardMatch(longest, std::string(300, 'n')));
  EXPECT_FALSE(WildcardMatch(longest + "*", std::string(300, 'n')));
  EXPECT_FALSE(WildcardMatch(std::string(256, 'n'), std::string(256, 'n')));
}

TEST(FindMatches, MatchesTheLongOrTheShortName) {
  DirEntry with_alias;
  with_alias.name = "LongFileName.html";
  with_alias.short_name = "LONGFI~1.HTM";
  EXPECT_TRUE(FindMatches("*.htm", with_alias));
  EXPECT_TRUE(FindMatches("*.html", with_alias));
  EXPECT_TRUE(FindMatches("longfi~1.htm", with_alias));
  EXPECT_FALSE(FindMatches("*.txt", with_alias));

  DirEntry without_alias;
  without_alias.name = "page.html";
  EXPECT_FALSE(FindMatches("*.htm", without_alias));
}

}  // namespace
}  // namespace sg::platform
