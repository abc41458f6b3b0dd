#pragma once
// The sigc command line, apart from main() so tests can run it:
//   sigc compile SOURCE OUT   source text -> reference file
//   sigc dump FILE            reference file -> source text on `out`
// Returns the exit code: 0 done, 1 refused or failed (reason on `err`),
// 2 usage error (usage text on `err`).

#include <ostream>
#include <string>
#include <vector>

namespace sg {

// args excludes the program name.
int RunSigc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sg
