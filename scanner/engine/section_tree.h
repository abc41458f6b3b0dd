#pragma once
// The model of the main window's section tree: which sections and drives a
// scan covers. The window shows it; the engine and the settings read it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace sg {

class MessageTable;
class Scanner;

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

constexpr int kRootNode = 0;
constexpr int kMemoryNode = 1;
constexpr int kRegistryNode = 2;
constexpr int kQuickScanNode = 3;
constexpr int kDeepScanNode = 4;
constexpr int kDrivesNode = 5;
constexpr int kFirstDriveNode = 6;

// Images of the main window's image list used by the tree.
constexpr int kFixedDriveImage = 1;
constexpr int kRemovableDriveImage = 7;

// A tree with more nodes than this keeps its states when the stored bytes
// are applied.
constexpr size_t kMaxSectionStates = 256;

// The sections a run covers apart from the drives.
struct SectionChoices {
  bool memory = false;          // node 1
  bool quick_registry = false;  // node 3
  bool deep_registry = false;   // node 4
};

// Rebuilds the tree: the six fixed nodes with their message texts, then one
// node per fixed or removable drive, A to Z, then the stored states.
void BuildSectionTree(SectionTree& tree, const MessageTable& messages, platform::FileSystem& files,
                      const std::vector<uint8_t>& states);
// The same over a scanner's tree, messages, drives and ScanSections.
void BuildSectionTree(Scanner& scanner);

// Appends a drive node below "Scan Drives".
void AddDriveNode(SectionTree& tree, const std::string& text, int image);

// Node i becomes checked when byte i is 1 and unchecked otherwise; a node
// without a byte counts as unchecked. Nothing changes when the tree has more
// than kMaxSectionStates nodes.
void ApplySectionStates(SectionTree& tree, const std::vector<uint8_t>& states);

// One byte a node, 1 checked and 0 otherwise (also for a partly checked
// parent): what the ScanSections setting stores.
std::vector<uint8_t> SectionStates(const SectionTree& tree);

// False for a node the tree does not have.
bool IsChecked(const SectionTree& tree, int node);
SectionChoices ChosenSections(const SectionTree& tree);

// The first character of each checked node after "Scan Drives", in tree
// order.
std::string SelectedDrives(const SectionTree& tree);
std::string SelectedDrives(const Scanner& scanner);

}  // namespace sg
