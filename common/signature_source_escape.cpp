// Escapes of source texts: \\, \t and \xHH. Byte 255 ends a text in the
// reference file, so no spelling of it is accepted.

#include <optional>
#include <string>
#include <string_view>

#include "common/signature_source.h"

namespace sg {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Refuse(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return std::nullopt;
}

}  // namespace

std::string EscapeSourceText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte > 0x7e) {
      out += "\\x";
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0x0f];
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> UnescapeSourceText(std::string_view field, std::string* reason) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (static_cast<unsigned char>(c) == kTextEnd)
      return Refuse(reason, "byte 255 cannot be stored in a reference file");
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 1 >= field.size()) return Refuse(reason, "backslash at the end of the text");
    const char what = field[++i];
    if (what == '\\') {
      out += '\\';
    } else if (what == 't') {
      out += '\t';
    } else if (what == 'x') {
      const int high = i + 1 < field.size() ? HexValue(field[i + 1]) : -1;
      const int low = i + 2 < field.size() ? HexValue(field[i + 2]) : -1;
      if (high < 0 || low < 0) return Refuse(reason, "\\x needs two hex digits");
      const int byte = high * 16 + low;
      if (byte == kTextEnd) return Refuse(reason, "\\xff: byte 255 cannot be stored in a reference file");
      out += static_cast<char>(byte);
      i += 2;
    } else {
      return Refuse(reason, std::string("unknown escape \\") + EscapeSourceText(std::string(1, what)));
    }
  }
  return out;
}

}  // namespace sg
