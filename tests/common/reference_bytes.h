#pragma once
// Hand-made reference files for the parser tests: a header laid out byte by
// byte and a plain body scrambled the way the file stores it.

#include <string>

#include "common/reference_file.h"
#include "common/reference_key.h"

namespace sg::test {

inline const std::string kEnd(1, '\xff');  // the text terminator 255

// stamp_bytes goes to offset 1 and names_bytes to offset 25, both written as
// given (with their own terminators); the rest of the header is 0.
inline std::string Header(const std::string& stamp_bytes, const std::string& names_bytes) {
  std::string header(kBodyOffset, '\0');
  header.replace(kStampOffset, stamp_bytes.size(), stamp_bytes);
  header.replace(kCategoryOffset, names_bytes.size(), names_bytes);
  return header.substr(0, kBodyOffset);
}

inline std::string Scrambled(const std::string& plain_body) {
  std::string out;
  for (size_t i = 0; i < plain_body.size(); ++i) {
    const size_t k = kBodyOffset + i;
    out += static_cast<char>(static_cast<unsigned char>(plain_body[i]) ^ kReferenceKey[k % 4]);
  }
  return out;
}

// One record in body text: the five digits, then three 255-ended texts.
inline std::string Record(const std::string& digits, const std::string& t1 = "",
                          const std::string& t2 = "", const std::string& t3 = "") {
  return digits + t1 + kEnd + t2 + kEnd + t3 + kEnd;
}

// A file with stamp "1", the single category name "cat" and the given body.
inline std::string SimpleFile(const std::string& plain_body) {
  return Header("1" + kEnd, "cat" + kEnd + kEnd + kEnd) + Scrambled(plain_body);
}

}  // namespace sg::test
