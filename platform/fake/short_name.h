#pragma once
// 8.3 alternate names for the fake file system, in the "~n" style of NTFS:
// "LongFileName.html" gets "LONGFI~1.HTM"; a name that is already a valid
// 8.3 name (in any letter case) gets none.

#include <string>
#include <string_view>
#include <vector>

namespace sg::platform {

bool IsValidShortName(std::string_view name);

// The alternate names of the entries of one folder, given in the order the
// folder lists them; "" where a name needs none. Each alias differs from the
// other aliases and from the valid 8.3 names of the folder.
std::vector<std::string> AssignShortNames(const std::vector<std::string>& names);

}  // namespace sg::platform
