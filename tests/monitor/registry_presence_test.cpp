#include "monitor/core/registry_presence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/fake/fake_registry.h"

namespace sg::monitor::test {
namespace {

using platform::FakeRegistry;
using platform::RegAccess;
using platform::RegRoot;
using KeyName = RegistryPresence::KeyName;

// Forwards to a fake registry and notes the path of every open.
class OpenRecordingRegistry : public platform::Registry {
 public:
  explicit OpenRecordingRegistry(FakeRegistry& inner) : inner_(inner) {}
  std::unique_ptr<platform::RegKey> Open(RegRoot root, const std::string& path,
                                         RegAccess access) override {
    opened.push_back(path);
    return inner_.Open(root, path, access);
  }
  std::unique_ptr<platform::RegKey> Create(RegRoot root, const std::string& path) override {
    return inner_.Create(root, path);
  }
  bool DeleteTree(RegRoot root, const std::string& path) override {
    return inner_.DeleteTree(root, path);
  }
  bool Opened(const std::string& path) const {
    return std::find(opened.begin(), opened.end(), path) != opened.end();
  }

  std::vector<std::string> opened;

 private:
  FakeRegistry& inner_;
};

std::vector<KeyName> Numbered(RegRoot root, const std::string& stem, int count) {
  std::vector<KeyName> keys;
  for (int i = 0; i < count; ++i) keys.push_back({root, stem + std::to_string(i)});
  return keys;
}

std::vector<KeyName> Joined(std::vector<KeyName> a, const std::vector<KeyName>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct LayoutCase {
  const char* name;
  std::function<void(FakeRegistry&)> lay_out;
  std::vector<KeyName> wanted;
};

// Whatever the registry holds, each key opens exactly when a direct open
// for reading succeeds.
TEST(RegistryPresenceTest, AnswersAsADirectOpenDoes) {
  const auto lm = RegRoot::LocalMachine;
  const LayoutCase cases[] = {
      {"siblings in other spellings",
       [](FakeRegistry& r) {
         r.Create(RegRoot::LocalMachine, "Software\\BadCo1");
         r.Create(RegRoot::LocalMachine, "SOFTWARE\\badco3\\Sub");
       },
       Joined(Numbered(lm, "software\\badco", 6), {{lm, "SOFTWARE\\BADCO1"}, {lm, "software\\badco3\\sub"}})},
      {"key that refuses reading",
       [](FakeRegistry& r) {
         r.Create(RegRoot::LocalMachine, "Software\\Locked");
         r.DenyAccess(RegRoot::LocalMachine, "Software\\Locked", RegAccess::Read);
         r.Create(RegRoot::LocalMachine, "Software\\WriteLocked");
         r.DenyAccess(RegRoot::LocalMachine, "Software\\WriteLocked", RegAccess::Write);
       },
       Joined(Numbered(lm, "software\\badco", 3), {{lm, "software\\locked"}, {lm, "software\\writelocked"}})},
      {"parent that refuses reading",
       [](FakeRegistry& r) {
         r.Create(RegRoot::LocalMachine, "Software\\Sealed\\Inner");
         r.DenyAccess(RegRoot::LocalMachine, "Software\\Sealed", RegAccess::Read);
       },
       {{lm, "software\\sealed\\inner"}, {lm, "software\\sealed\\other"}, {lm, "software\\sealed\\missing\\leaf"}}},
      {"parent missing below a listed key",
       [](FakeRegistry& r) { r.Create(RegRoot::Users, ".Default\\Software"); },
       Joined(Numbered(RegRoot::Users, "software\\badco", 5), Numbered(RegRoot::Users, ".default\\software\\badco", 3))},
      {"parent missing below a key that refuses reading",
       [](FakeRegistry& r) {
         r.Create(RegRoot::CurrentUser, "Vault\\Present\\Leaf");
         r.DenyAccess(RegRoot::CurrentUser, "Vault", RegAccess::Read);
       },
       {{RegRoot::CurrentUser, "vault\\present\\leaf"}, {RegRoot::CurrentUser, "vault\\missing\\leaf"}}},
      {"parent with many more subkeys than wanted keys",
       [](FakeRegistry& r) {
         for (int i = 0; i < 50; ++i) r.Create(RegRoot::LocalMachine, "Software\\Vendor" + std::to_string(i));
       },
       {{lm, "software\\vendor7"}, {lm, "software\\vendor70"}}},
      {"names outside ASCII",
       [](FakeRegistry& r) {
         r.Create(RegRoot::LocalMachine, "Software\\B\xE4" "dCo");
         r.Create(RegRoot::LocalMachine, "Software\\Ask?");
       },
       {{lm, "software\\b\xE4" "dco"}, {lm, "software\\b\xC4" "dco"}, {lm, "software\\badco"}, {lm, "software\\ask?"},
        {lm, "software\\ask"}}},
      {"odd spellings of a path",
       [](FakeRegistry& r) { r.Create(RegRoot::LocalMachine, "Software\\Bad"); },
       {{lm, "software\\bad\\"}, {lm, "\\software\\bad"}, {lm, "software\\\\bad"}, {lm, ""}, {lm, "software"},
        {lm, "nothing"}, {lm, "software\\bad\\"}}},
      {"classes root",
       [](FakeRegistry& r) { r.Create(RegRoot::ClassesRoot, "CLSID\\{BAD}"); },
       {{RegRoot::ClassesRoot, "clsid\\{bad}"}, {RegRoot::ClassesRoot, "clsid\\{good}"},
        {RegRoot::ClassesRoot, "software\\badco"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRegistry registry;
    c.lay_out(registry);
    RegistryPresence presence(registry, c.wanted);
    for (const auto& [root, path] : c.wanted) {
      SCOPED_TRACE(path);
      const bool direct = registry.Open(root, path, RegAccess::Read) != nullptr;
      EXPECT_EQ(presence.OpenForRead(root, path) != nullptr, direct);
    }
  }
}

// A registry whose case folding reaches beyond ASCII ("a" in a key's own
// name also opens a key spelled with "\xE4"), as Unicode folding can: a
// listing holding such a name is no proof that an ASCII name is missing.
class WideFoldingRegistry : public OpenRecordingRegistry {
 public:
  using OpenRecordingRegistry::OpenRecordingRegistry;
  std::unique_ptr<platform::RegKey> Open(RegRoot root, const std::string& path,
                                         RegAccess access) override {
    if (auto key = OpenRecordingRegistry::Open(root, path, access)) return key;
    std::string folded = path;
    const size_t leaf = folded.rfind('\\') + 1;
    std::replace(folded.begin() + static_cast<std::ptrdiff_t>(leaf), folded.end(), 'a', '\xE4');
    return OpenRecordingRegistry::Open(root, folded, access);
  }
};

TEST(RegistryPresenceTest, NamesOutsideAsciiLeaveTheAnswerToADirectOpen) {
  FakeRegistry fake;
  fake.Create(RegRoot::LocalMachine, "Software\\B\xE4" "dCo");
  WideFoldingRegistry registry(fake);
  const std::vector<KeyName> wanted = {{RegRoot::LocalMachine, "software\\badco"}};
  RegistryPresence presence(registry, wanted);
  ASSERT_NE(registry.Open(RegRoot::LocalMachine, "software\\badco", RegAccess::Read), nullptr);
  EXPECT_NE(presence.OpenForRead(RegRoot::LocalMachine, "software\\badco"), nullptr);
}

// The point of listing: keys the parent does not name are never opened,
// while a parent too crowded to list leaves every key to a direct open.
TEST(RegistryPresenceTest, OpensOnlyWhatTheParentNamesUnlessItIsCrowded) {
  FakeRegistry fake;
  fake.Create(RegRoot::LocalMachine, "Software\\BadCo3");
  OpenRecordingRegistry registry(fake);
  const auto wanted = Numbered(RegRoot::LocalMachine, "software\\badco", 10);
  RegistryPresence presence(registry, wanted);
  for (const auto& [root, path] : wanted) presence.OpenForRead(root, path);
  EXPECT_TRUE(registry.Opened("software\\badco3"));
  EXPECT_FALSE(registry.Opened("software\\badco4"));

  for (int i = 0; i < 45; ++i) fake.Create(RegRoot::LocalMachine, "Software\\Vendor" + std::to_string(i));
  registry.opened.clear();
  RegistryPresence crowded(registry, wanted);
  for (const auto& [root, path] : wanted) crowded.OpenForRead(root, path);
  EXPECT_TRUE(registry.Opened("software\\badco4"));
}

}  // namespace
}  // namespace sg::monitor::test
