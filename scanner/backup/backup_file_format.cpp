#include "scanner/backup/backup_file_format.h"

namespace sg::backup_format {

void PutInt32(std::string& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

int32_t GetInt32(const unsigned char* bytes) {
  const uint32_t bits = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                        uint32_t{bytes[3]} << 24;
  return static_cast<int32_t>(bits);
}

std::string VolumeDigits(unsigned volume) {
  std::string text = std::to_string(volume);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text.substr(text.size() - 3);
}

std::string VolumeFileName(const std::string& archive, const std::string& digits) {
  const size_t dot = archive.find_last_of(".\\/:");
  if (dot == std::string::npos || archive[dot] != '.') return archive + "." + digits;
  return archive.substr(0, dot + 1) + digits;
}

}  // namespace sg::backup_format
