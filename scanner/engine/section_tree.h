#pragma once
// The model of the main window's section tree: which sections and drives a
// scan covers. The window shows it; the engine and the settings read it.
#include <string>
#include <vector>

namespace sg {

enum class CheckState { Unchecked, Checked, Partial };

struct SectionNode {
  std::string text;
  int image = 0;
  int parent = -1;  // index of the parent node, -1 for the root
  CheckState state = CheckState::Unchecked;
};

// Nodes in tree order, a parent before its children: 0 the root, 1 memory,
// 2 registry, 3 quick scan, 4 deep scan, 5 drives, then one node per drive.
struct SectionTree {
  std::vector<SectionNode> nodes;
};

}  // namespace sg
