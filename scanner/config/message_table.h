#pragma once
// The table of user-visible texts: 165 entries numbered 1000 to 1164, each
// an English text built into the program that a language module may
// replace. Callers read an entry by its number ("message 1083") when they
// compose a caption, question, progress text or log line.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sg {

constexpr int kFirstMessage = 1000;
constexpr int kLastMessage = 1164;
constexpr int kMessageCount = kLastMessage - kFirstMessage + 1;

// A formed entry keeps at most this many characters of its text (the
// profile-string reader's buffer), counted before "#" becomes CR LF.
constexpr size_t kMaxMessageLength = 2047;

// The built-in English text of a key, unformed ("#" not yet a line break,
// blanks kept). Throws std::out_of_range for a number outside the table.
std::string_view BuiltInMessage(int key);

// The replacement text of a key, or nullopt to keep the built-in text.
using MessageSource = std::function<std::optional<std::string>(int key)>;

// Forms an entry from its raw text:
// - spaces and tabs at both ends are removed;
// - then one pair of double quotes enclosing the whole text is removed, so a
//   translator can keep blanks at the ends by quoting ("\" text \"" keeps
//   " text "). Single quotes stay: the INI reader has already taken off one
//   enclosing pair of either kind before the text reaches us;
// - then the text is cut to kMaxMessageLength characters;
// - then every "#" becomes CR LF.
std::string FormMessage(std::string_view raw);

class MessageTable {
 public:
  // The entry of a key; empty until the table is first filled. Throws
  // std::out_of_range for a number outside the table.
  const std::string& Text(int key) const;

 private:
  friend void FillMessageTable(MessageTable& table, const MessageSource& source);
  std::array<std::string, kMessageCount> texts_;
};

// Replaces every entry, in ascending key order, by the formed replacement
// text or, where the source has none (or there is no source), the formed
// built-in text. If the source throws, the table keeps its old entries.
void FillMessageTable(MessageTable& table, const MessageSource& source = nullptr);

}  // namespace sg
