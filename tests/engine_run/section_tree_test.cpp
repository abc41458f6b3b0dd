#include "scanner/engine/section_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine_run/engine_fixture.h"

namespace sg::test {
namespace {

using platform::DriveType;

struct NodeShape {
  std::string text;
  int image;
  int parent;
};

// Drives: C fixed (the scratch drive), D a CD-ROM, E an empty removable,
// G fixed; F and the rest have none.
class SectionTreeTest : public EngineTest {
 protected:
  SectionTreeTest() {
    for (const char* folder : {"d", "g"})
      std::filesystem::create_directory(machine_.HostRoot() / folder);
    machine_.files.MapDrive('D', machine_.HostRoot() / "d", DriveType::CdRom);
    machine_.files.MapEmptyDrive('E', DriveType::Removable);
    machine_.files.MapDrive('G', machine_.HostRoot() / "g", DriveType::Fixed);
  }

  SectionTree& Tree() { return scanner_.sections; }

  std::vector<CheckState> States() {
    std::vector<CheckState> states;
    for (const auto& node : Tree().nodes) states.push_back(node.state);
    return states;
  }
};

TEST_F(SectionTreeTest, BuildsFixedNodesThenFixedAndRemovableDrivesInLetterOrder) {
  BuildSectionTree(scanner_);

  const std::vector<NodeShape> expected = {
      {"My Computer", 0, -1}, {"Scan Memory", 3, 0},   {"Scan Registry", 4, 0},
      {"Quick Scan", 4, 2},   {"Deep Scan", 4, 2},     {"Scan Drives", 1, 0},
      {"C (Fixed)", 1, 5},    {"E (Removable)", 7, 5}, {"G (Fixed)", 1, 5},
  };
  ASSERT_EQ(Tree().nodes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Tree().nodes[i].text, expected[i].text);
    EXPECT_EQ(Tree().nodes[i].image, expected[i].image);
    EXPECT_EQ(Tree().nodes[i].parent, expected[i].parent);
  }
}

TEST_F(SectionTreeTest, SelectsTheLettersOfCheckedDriveNodesOnly) {
  BuildSectionTree(scanner_);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string letters;
  };
  const Case cases[] = {
      // "Scan Drives" shows checked with all its children: still letters only.
      {"all drives and their parent", {0, 0, 0, 0, 0, 1, 1, 1, 1}, "CEG"},
      {"every node", {1, 1, 1, 1, 1, 1, 1, 1, 1}, "CEG"},
      {"one drive", {0, 0, 0, 0, 0, 0, 0, 0, 1}, "G"},
      {"sections without drives", {1, 1, 1, 1, 1, 1, 0, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ApplySectionStates(Tree(), c.bytes);
    EXPECT_EQ(SelectedDrives(scanner_), c.letters);
  }
}

TEST_F(SectionTreeTest, ChoicesComeFromMemoryQuickAndDeepNodes) {
  BuildSectionTree(scanner_);
  // The registry node itself (2) chooses nothing; its children do.
  ApplySectionStates(Tree(), {1, 0, 1, 0, 1});
  const SectionChoices chosen = ChosenSections(Tree());
  EXPECT_FALSE(chosen.memory);
  EXPECT_FALSE(chosen.quick_registry);
  EXPECT_TRUE(chosen.deep_registry);

  ApplySectionStates(Tree(), {0, 1, 0, 1, 0});
  EXPECT_TRUE(ChosenSections(Tree()).memory);
  EXPECT_TRUE(ChosenSections(Tree()).quick_registry);
  EXPECT_FALSE(ChosenSections(Tree()).deep_registry);
}

TEST_F(SectionTreeTest, RebuildReplacesTheNodesAndKeepsStoredStates) {
  BuildSectionTree(scanner_);
  Tree().nodes[kMemoryNode].state = CheckState::Checked;
  Tree().nodes[kFirstDriveNode + 1].state = CheckState::Checked;
  scanner_.settings.ScanSections = SectionStates(Tree());

  BuildSectionTree(scanner_);

  EXPECT_EQ(Tree().nodes.size(), 9u);
  EXPECT_EQ(SelectedDrives(scanner_), "E");
  EXPECT_TRUE(ChosenSections(Tree()).memory);
}

TEST_F(SectionTreeTest, AppliesStoredBytesOnlyOneMeaningChecked) {
  using S = CheckState;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<CheckState> states;
  };
  const Case cases[] = {
      {"every byte one",
       {1, 1, 1, 1, 1, 1, 1, 1, 1},
       {S::Checked, S::Checked, S::Checked, S::Checked, S::Checked, S::Checked, S::Checked,
        S::Checked, S::Checked}},
      {"other values unchecked",
       {0, 1, 2, 255, 1, 0, 1, 3, 1},
       {S::Unchecked, S::Checked, S::Unchecked, S::Unchecked, S::Checked, S::Unchecked, S::Checked,
        S::Unchecked, S::Checked}},
      {"nodes past the bytes unchecked",
       {1, 1},
       {S::Checked, S::Checked, S::Unchecked, S::Unchecked, S::Unchecked, S::Unchecked,
        S::Unchecked, S::Unchecked, S::Unchecked}},
      {"no bytes",
       {},
       {S::Unchecked, S::Unchecked, S::Unchecked, S::Unchecked, S::Unchecked, S::Unchecked,
        S::Unchecked, S::Unchecked, S::Unchecked}},
  };
  BuildSectionTree(scanner_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& node : Tree().nodes) node.state = CheckState::Partial;
    ApplySectionStates(Tree(), c.bytes);
    EXPECT_EQ(States(), c.states);
  }
}

TEST_F(SectionTreeTest, TreeOfMoreThan256NodesKeepsItsStates) {
  BuildSectionTree(scanner_);
  while (Tree().nodes.size() < kMaxSectionStates) AddDriveNode(Tree(), "X (Fixed)", 1);
  const std::vector<uint8_t> all_checked(kMaxSectionStates + 1, 1);

  ApplySectionStates(Tree(), all_checked);
  EXPECT_EQ(States(), std::vector<CheckState>(kMaxSectionStates, CheckState::Checked));

  AddDriveNode(Tree(), "Y (Fixed)", 1);
  ApplySectionStates(Tree(), std::vector<uint8_t>(kMaxSectionStates + 1, 1));
  std::vector<uint8_t> expected(kMaxSectionStates + 1, 1);
  expected.back() = 0;
  EXPECT_EQ(SectionStates(Tree()), expected);
}

}  // namespace
}  // namespace sg::test
