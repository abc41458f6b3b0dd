#include "scanner/backup/ex_registry_format.h"

#include <cstdint>
#include <cstdio>

namespace sg {
namespace {

using platform::RegType;
using platform::RegValue;

std::string NamePart(const std::string& name) {
  if (name.empty()) return "@=";
  return "\"" + name + "\"=";
}

std::string QuotedText(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') quoted.push_back('\\');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

std::string HexByte(uint8_t byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

// Appends the bytes to `line`, wrapping with a trailing backslash and
// two-space continuation lines; the last line is ended even when it holds
// nothing but the indent.
std::vector<std::string> WrapBytes(std::string line, const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::string text = HexByte(static_cast<uint8_t>(bytes[i]));
    if (i + 1 < bytes.size()) text.push_back(',');
    if (line.size() + text.size() < kRegTextLineLimit) {
      line += text;
    } else {
      line += text + "\\";
      lines.push_back(std::move(line));
      line = "  ";
    }
  }
  lines.push_back(std::move(line));
  return lines;
}

std::string HexPrefix(RegType type) {
  if (type == RegType::Binary) return "hex:";
  return "hex(" + std::to_string(static_cast<uint32_t>(type)) + "):";
}

// A string holding a line break cannot be written between quotes without
// breaking the file apart; as the same bytes in hex it reads back exactly.
bool FitsBetweenQuotes(const std::string& text) {
  return text.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

std::string FormatKeyHeader(const std::string& root_name, const std::string& path) {
  return "[" + root_name + "\\" + path + "]";
}

std::vector<std::string> FormatValueLines(const std::string& name, const RegValue& value) {
  if (value.data.empty()) return {};
  const std::string prefix = NamePart(name);
  if (value.type == RegType::String && FitsBetweenQuotes(value.Text())) {
    return {prefix + QuotedText(value.Text())};
  }
  // Only a value of exactly four bytes is a number; any other length would
  // be padded or cut by the dword form, so it keeps its bytes.
  if (value.type == RegType::DWord && value.data.size() == 4) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(*value.Number()));
    return {prefix + "dword:" + digits};
  }
  return WrapBytes(prefix + HexPrefix(value.type), value.data);
}

}  // namespace sg
