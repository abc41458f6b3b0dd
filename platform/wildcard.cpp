#include "platform/wildcard.h"

#include <algorithm>
#include <cstdint>

namespace sg::platform {
namespace {

// The longest name a directory search accepts as its last path element.
constexpr size_t kMaxPattern = 255;

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Fold(x) == Fold(y); });
}

bool IsWildcard(char c) { return c == '*' || c == '?'; }

bool IsPlainName(std::string_view pattern) {
  return std::none_of(pattern.begin(), pattern.end(), IsWildcard) &&
         (pattern.empty() || pattern.back() != '.');
}

// A pattern that starts or ends with an ordinary character can only match
// names that start or end with it: most names fail here, before any set is
// built.
bool EndsCanMatch(std::string_view pattern, std::string_view name) {
  const char first = pattern.front(), last = pattern.back();
  if (!IsWildcard(first) && first != '.' && (name.empty() || Fold(name.front()) != Fold(first)))
    return false;
  if (!IsWildcard(last) && last != '.' && (name.empty() || Fold(name.back()) != Fold(last)))
    return false;
  return true;
}

// A set of pattern positions in W machine words. Position i means "the
// pattern has matched up to, not including, character i"; position
// pattern.size() is the end. Left uninitialised until Clear().
template <size_t W>
struct Positions {
  uint64_t words[W];

  void Clear() { std::fill(words, words + W, 0); }
  void Add(size_t i) { words[i / 64] |= uint64_t{1} << (i % 64); }
  bool Has(size_t i) const { return (words[i / 64] >> (i % 64)) & 1; }
  bool Empty() const {
    return std::all_of(words, words + W, [](uint64_t w) { return w == 0; });
  }
  Positions operator&(const Positions& other) const {
    Positions out;
    for (size_t i = 0; i < W; ++i) out.words[i] = words[i] & other.words[i];
    return out;
  }
  Positions& operator|=(const Positions& other) {
    for (size_t i = 0; i < W; ++i) words[i] |= other.words[i];
    return *this;
  }
  Positions Without(const Positions& other) const {
    Positions out;
    for (size_t i = 0; i < W; ++i) out.words[i] = words[i] & ~other.words[i];
    return out;
  }
  // Every position moved one character on.
  Positions Next() const {
    Positions out;
    uint64_t carry = 0;
    for (size_t i = 0; i < W; ++i) {
      out.words[i] = (words[i] << 1) | carry;
      carry = words[i] >> 63;
    }
    return out;
  }
  // Binary sum, the words read as one number with the lowest word first.
  Positions Plus(const Positions& other) const {
    Positions out;
    uint64_t carry = 0;
    for (size_t i = 0; i < W; ++i) {
      const uint64_t sum = words[i] + other.words[i];
      out.words[i] = sum + carry;
      carry = (sum < words[i]) || (out.words[i] < sum);
    }
    return out;
  }
  Positions operator^(const Positions& other) const {
    Positions out;
    for (size_t i = 0; i < W; ++i) out.words[i] = words[i] ^ other.words[i];
    return out;
  }
};

// The pattern taken apart into what each of its characters does once its
// neighbour is known (the directory search rewrites "?", "*." and ".*" the
// same way before matching).
template <size_t W>
class Program {
 public:
  explicit Program(std::string_view pattern) {
    for (auto* set : {&any_run_, &run_before_last_dot_, &question_mark_, &dot_}) set->Clear();
    for (size_t i = 0; i < pattern.size(); ++i) {
      const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
      switch (pattern[i]) {
        case '*':
          // "*" takes any run; before a "." it may not take the name's last dot.
          any_run_.Add(i);
          if (next == '.') run_before_last_dot_.Add(i);
          break;
        case '?':
          // One character other than "."; nothing at a "." or the name's end.
          question_mark_.Add(i);
          break;
        case '.':
          // At the end or before a wildcard: a "." or the name's end.
          if (i + 1 == pattern.size() || next == '*' || next == '?') {
            dot_.Add(i);
            break;
          }
          [[fallthrough]];
        default:
          LiteralMask(Fold(pattern[i])).Add(i);
      }
    }
  }

  bool Matches(std::string_view name, size_t end) const {
    const size_t last_dot = name.rfind('.');
    Positions<W> at;
    at.Clear();
    at.Add(0);
    for (size_t pos = 0; pos < name.size(); ++pos) {
      const char c = name[pos];
      Positions<W> skippable = any_run_;
      if (c == '.') skippable |= question_mark_;
      SkipEmpty(at, skippable);

      Positions<W> next =
          pos == last_dot ? (at & any_run_).Without(run_before_last_dot_) : at & any_run_;
      next |= (at & (c == '.' ? dot_ : question_mark_)).Next();
      if (const Positions<W>* literal = FindLiteralMask(Fold(c))) next |= (at & *literal).Next();
      if (next.Empty()) return false;
      at = next;
    }
    Positions<W> skippable = any_run_;
    skippable |= question_mark_;
    skippable |= dot_;
    SkipEmpty(at, skippable);
    return at.Has(end);
  }

 private:
  // Adds the positions reached by letting skippable tokens match nothing.
  // A position inside a run of skippable tokens reaches every later
  // position of the run and the one after it: adding the position to the
  // run carries through exactly those bits.
  static void SkipEmpty(Positions<W>& at, const Positions<W>& skippable) {
    at |= skippable.Plus(at & skippable) ^ skippable;
  }

  Positions<W>& LiteralMask(char folded) {
    for (size_t i = 0; i < literal_count_; ++i)
      if (literal_chars_[i] == folded) return literal_masks_[i];
    literal_chars_[literal_count_] = folded;
    literal_masks_[literal_count_].Clear();
    return literal_masks_[literal_count_++];
  }

  const Positions<W>* FindLiteralMask(char folded) const {
    for (size_t i = 0; i < literal_count_; ++i)
      if (literal_chars_[i] == folded) return &literal_masks_[i];
    return nullptr;
  }

  Positions<W> any_run_, run_before_last_dot_, question_mark_, dot_;
  size_t literal_count_ = 0;
  char literal_chars_[64 * W];
  Positions<W> literal_masks_[64 * W];
};

template <size_t W>
bool Run(std::string_view pattern, std::string_view name) {
  return Program<W>(pattern).Matches(name, pattern.size());
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern.size() > kMaxPattern) return false;
  if (IsPlainName(pattern)) return EqualsIgnoringCase(pattern, name);
  if (!EndsCanMatch(pattern, name)) return false;
  // One word holds the positions of all but unusually long patterns.
  return pattern.size() < 64 ? Run<1>(pattern, name) : Run<4>(pattern, name);
}

bool FindMatches(std::string_view pattern, const DirEntry& entry) {
  return WildcardMatch(pattern, entry.name) ||
         (!entry.short_name.empty() && WildcardMatch(pattern, entry.short_name));
}

}  // namespace sg::platform
