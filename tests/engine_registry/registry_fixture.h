#pragma once
// A scanner on the in-memory platform with a small target table, and the
// helpers the registry tests use to plant keys and values and to read what
// a pass reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/spyware.h"
#include "platform/fake/fake_platform.h"
#include "scanner/engine/scanner.h"
#include "tests/engine_support/recording_scan_view.h"

namespace sg::testing {

using platform::RegRoot;
using platform::RegType;
using platform::RegValue;

// Category numbers of the names the fixture loads.
enum : uint8_t { kAdware = 0, kTracker = 1, kAlexaCategory = 2, kWeb3000Category = 3 };

inline spyware Target(uint8_t category, uint8_t kind, uint8_t root, std::string text1,
                      std::string text2, std::string text3 = "") {
  spyware t;
  t.category = category;
  t.kind = kind;
  t.root = root;
  t.text1 = std::move(text1);
  t.text2 = std::move(text2);
  t.text3 = std::move(text3);
  return t;
}

inline spyware Found(uint8_t category, uint8_t kind, uint8_t root, uint8_t action,
                     std::string text1, std::string text2 = "", std::string text3 = "") {
  spyware t = Target(category, kind, root, std::move(text1), std::move(text2), std::move(text3));
  t.action = action;
  t.inuse = 1;
  return t;
}

// Fields of a record in one line, so a failing comparison shows what differs.
inline std::string Describe(const spyware& s) {
  return std::to_string(s.category) + "," + std::to_string(s.kind) + "," +
         std::to_string(s.root) + "," + std::to_string(s.action) + "," + s.text1 + "," + s.text2 +
         "," + s.text3;
}

// One machine and one scanner; table-driven tests make one per case.
class ScanMachine {
 public:
  ScanMachine() {
    FillMessageTable(scanner.messages);
    scanner.targets.CategoryNames = {"Adware", "Tracker", "Alexa", "Web3000"};
  }

  void SetTargets(const std::vector<spyware>& targets) {
    for (size_t i = 0; i < targets.size(); ++i) scanner.targets.TargetTable[i] = targets[i];
    scanner.targets.TargetCount = targets.size();
  }

  void MakeKey(RegRoot root, const std::string& path) {
    ASSERT_NE(fake.registry.Create(root, path), nullptr) << path;
  }

  void SetValue(RegRoot root, const std::string& path, const std::string& name,
                const RegValue& value) {
    auto key = fake.registry.Create(root, path);
    ASSERT_NE(key, nullptr) << path;
    ASSERT_TRUE(key->WriteValue(name, value)) << path << " " << name;
  }

  // The found items of the run, described one per string.
  std::vector<std::string> FoundItems() const {
    std::vector<std::string> items;
    const SpywareTable& table = scanner.results.FoundTable();
    for (size_t slot = 1; slot < table.size() && table[slot].inuse == 1; ++slot)
      items.push_back(Describe(table[slot]));
    return items;
  }

  const std::vector<std::string>& Log() const { return scanner.log.Entries(); }

  platform::FakePlatform fake;
  RecordingScanView view;
  Scanner scanner{fake.View(), view};
};

class RegistryFixture : public ::testing::Test, public ScanMachine {};

}  // namespace sg::testing
