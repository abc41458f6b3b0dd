#include "scanner/config/message_table.h"

#include <stdexcept>

namespace sg {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view StripEnclosingQuotes(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return text.substr(1, text.size() - 2);
  return text;
}

size_t IndexOf(int key) {
  if (key < kFirstMessage || key > kLastMessage)
    throw std::out_of_range("no message " + std::to_string(key));
  return static_cast<size_t>(key - kFirstMessage);
}

}  // namespace

std::string FormMessage(std::string_view raw) {
  const std::string_view text =
      StripEnclosingQuotes(TrimBlanks(raw)).substr(0, kMaxMessageLength);
  std::string formed;
  formed.reserve(text.size());
  for (const char c : text) {
    if (c == '#')
      formed += "\r\n";
    else
      formed += c;
  }
  return formed;
}

const std::string& MessageTable::Text(int key) const { return texts_[IndexOf(key)]; }

void FillMessageTable(MessageTable& table, const MessageSource& source) {
  std::array<std::string, kMessageCount> texts;
  for (int key = kFirstMessage; key <= kLastMessage; ++key) {
    std::optional<std::string> replacement;
    if (source) replacement = source(key);
    texts[IndexOf(key)] =
        replacement ? FormMessage(*replacement) : FormMessage(BuiltInMessage(key));
  }
  table.texts_.swap(texts);
}

}  // namespace sg
