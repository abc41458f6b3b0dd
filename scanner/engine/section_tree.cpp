#include "scanner/engine/section_tree.h"

#include "scanner/config/message_table.h"
#include "scanner/engine/scanner.h"

namespace sg {
namespace {

int AddNode(SectionTree& tree, const std::string& text, int image, int parent) {
  tree.nodes.push_back(SectionNode{text, image, parent, CheckState::Unchecked});
  return static_cast<int>(tree.nodes.size()) - 1;
}

void AddDriveNodes(SectionTree& tree, platform::FileSystem& files) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string root = std::string(1, letter) + ":\\";
    const platform::DriveType type = files.GetDriveType(root);
    if (type == platform::DriveType::Fixed)
      AddDriveNode(tree, std::string(1, letter) + " (Fixed)", kFixedDriveImage);
    else if (type == platform::DriveType::Removable)
      AddDriveNode(tree, std::string(1, letter) + " (Removable)", kRemovableDriveImage);
  }
}

}  // namespace

void BuildSectionTree(SectionTree& tree, const MessageTable& messages, platform::FileSystem& files,
                      const std::vector<uint8_t>& states) {
  tree.nodes.clear();
  const int root = AddNode(tree, messages.Text(1041), 0, -1);
  AddNode(tree, messages.Text(1042), 3, root);
  const int registry = AddNode(tree, messages.Text(1043), 4, root);
  AddNode(tree, messages.Text(1044), 4, registry);
  AddNode(tree, messages.Text(1045), 4, registry);
  AddNode(tree, messages.Text(1046), 1, root);
  AddDriveNodes(tree, files);
  ApplySectionStates(tree, states);
}

void BuildSectionTree(Scanner& scanner) {
  BuildSectionTree(scanner.sections, scanner.messages, scanner.platform.files,
                   scanner.settings.ScanSections);
}

void AddDriveNode(SectionTree& tree, const std::string& text, int image) {
  AddNode(tree, text, image, kDrivesNode);
}

void ApplySectionStates(SectionTree& tree, const std::vector<uint8_t>& states) {
  if (tree.nodes.size() > kMaxSectionStates) return;
  for (size_t i = 0; i < tree.nodes.size(); ++i) {
    const bool checked = i < states.size() && states[i] == 1;
    tree.nodes[i].state = checked ? CheckState::Checked : CheckState::Unchecked;
  }
}

std::vector<uint8_t> SectionStates(const SectionTree& tree) {
  std::vector<uint8_t> states;
  states.reserve(tree.nodes.size());
  for (const SectionNode& node : tree.nodes)
    states.push_back(node.state == CheckState::Checked ? 1 : 0);
  return states;
}

bool IsChecked(const SectionTree& tree, int node) {
  return node >= 0 && static_cast<size_t>(node) < tree.nodes.size() &&
         tree.nodes[node].state == CheckState::Checked;
}

SectionChoices ChosenSections(const SectionTree& tree) {
  return SectionChoices{IsChecked(tree, kMemoryNode), IsChecked(tree, kQuickScanNode),
                        IsChecked(tree, kDeepScanNode)};
}

std::string SelectedDrives(const SectionTree& tree) {
  std::string letters;
  for (size_t i = kFirstDriveNode; i < tree.nodes.size(); ++i) {
    const SectionNode& node = tree.nodes[i];
    // A node without text names no drive.
    if (node.state == CheckState::Checked && !node.text.empty()) letters += node.text[0];
  }
  return letters;
}

std::string SelectedDrives(const Scanner& scanner) { return SelectedDrives(scanner.sections); }

}  // namespace sg
