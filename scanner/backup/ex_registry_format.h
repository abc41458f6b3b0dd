#pragma once
// How keys and values are written as lines of a registry text file.

#include <string>
#include <vector>

#include "platform/registry.h"

namespace sg {

// A byte list line is wrapped once it reaches this length.
inline constexpr size_t kRegTextLineLimit = 77;

// "[" + root name + "\" + key path + "]".
std::string FormatKeyHeader(const std::string& root_name, const std::string& path);

// The line(s) of one value: the name part ("name"= or @=) and the data,
// byte lists wrapped onto continuation lines. Empty for a value without
// data, which is left out of the file.
std::vector<std::string> FormatValueLines(const std::string& name, const platform::RegValue& value);

}  // namespace sg
