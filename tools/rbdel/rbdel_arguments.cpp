#include "tools/rbdel/rbdel_arguments.h"

namespace sg::rbdel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// One argument: from its first character to the next blank outside quotes.
std::string_view NextToken(std::string_view text, size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  const size_t start = pos;
  bool quoted = false;
  for (; pos < text.size(); ++pos) {
    if (text[pos] == '"') quoted = !quoted;
    else if (IsBlank(text[pos]) && !quoted) break;
  }
  return text.substr(start, pos - start);
}

bool IsDriveFilePath(std::string_view path) {
  return path.size() > 3 && IsDriveLetter(path[0]) && path[1] == ':' && path[2] == '\\';
}

// "\\server\share\rest": the server and share must be non-empty and the
// server not one of the device names "." and "?".
bool IsUncFilePath(std::string_view path) {
  if (path.size() < 2 || path[0] != '\\' || path[1] != '\\') return false;
  const size_t server_end = path.find('\\', 2);
  if (server_end == std::string_view::npos || server_end == 2) return false;
  const std::string_view server = path.substr(2, server_end - 2);
  if (server == "." || server == "?") return false;
  const size_t share_end = path.find('\\', server_end + 1);
  if (share_end == std::string_view::npos || share_end == server_end + 1) return false;
  return share_end + 1 < path.size();
}

bool HasAbsoluteForm(std::string_view path) { return IsDriveFilePath(path) || IsUncFilePath(path); }

bool HasWildcard(std::string_view path) { return path.find_first_of("*?") != std::string_view::npos; }

// Exactly one pair of quotes, around the whole argument, with text between.
bool IsOneQuotedPath(std::string_view token) {
  return token.size() > 2 && token.front() == '"' && token.back() == '"' &&
         token.find('"', 1) == token.size() - 1;
}

}  // namespace

std::string_view SkipProgramName(std::string_view command_line) {
  size_t pos = 0;
  while (pos < command_line.size() && IsBlank(command_line[pos])) ++pos;
  if (pos < command_line.size() && command_line[pos] == '"') {
    const size_t close = command_line.find('"', pos + 1);
    if (close == std::string_view::npos) return {};
    pos = close + 1;
  } else {
    while (pos < command_line.size() && !IsBlank(command_line[pos])) ++pos;
  }
  return command_line.substr(pos);
}

bool IsAbsoluteFilePath(std::string_view path) { return HasAbsoluteForm(path) && !HasWildcard(path); }

Arguments ParseArguments(std::string_view arguments) {
  Arguments result;
  size_t pos = 0;
  for (;;) {
    const std::string_view token = NextToken(arguments, pos);
    if (token.empty()) break;
    const std::string_view path = token.substr(1, token.size() - 2);
    if (!IsOneQuotedPath(token)) {
      result.refused.push_back({std::string(token), PassedOver::Unquoted});
    } else if (!HasAbsoluteForm(path)) {
      result.refused.push_back({std::string(token), PassedOver::NotAbsolute});
    } else if (HasWildcard(path)) {
      result.refused.push_back({std::string(token), PassedOver::Wildcard});
    } else {
      result.paths.emplace_back(path);
    }
  }
  return result;
}

}  // namespace sg::rbdel
