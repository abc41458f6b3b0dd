// The registry pass: key and value targets that exist on this machine.
#include <memory>
#include <vector>

#include "monitor/core/monitor.h"
#include "monitor/core/registry_presence.h"

namespace sg::monitor {

namespace {

struct RootKey {
  platform::RegRoot root;
  const char* log_name;
};

// Codes 0 to 3; any other code means the classes root.
RootKey RootKeyOfCode(uint8_t code) {
  switch (code) {
    case 1: return {platform::RegRoot::CurrentUser, "HKEY_CURRENT_USER"};
    case 2: return {platform::RegRoot::LocalMachine, "HKEY_LOCAL_MACHINE"};
    case 3: return {platform::RegRoot::Users, "HKEY_USERS"};
    default: return {platform::RegRoot::ClassesRoot, "HKEY_CLASSES_ROOT"};
  }
}

bool IsRegistryTarget(const spyware& t) { return t.kind == kRegKey || t.kind == kRegValue; }

// The keys the pass opens, in order, once per run of targets naming one key.
std::vector<RegistryPresence::KeyName> KeysOpened(const TargetData& targets) {
  std::vector<RegistryPresence::KeyName> keys;
  for (size_t i = 0; i < targets.TargetCount; ++i) {
    const spyware& t = targets.TargetTable[i];
    if (!IsRegistryTarget(t)) continue;
    RegistryPresence::KeyName key{RootKeyOfCode(t.root).root, t.text1};
    if (keys.empty() || keys.back() != key) keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace

void Monitor::checkregistry() {
  if (isspyglean()) return;
  // Fresh each tick: keys come and go between ticks.
  RegistryPresence keys(platform_.registry, KeysOpened(targets_));
  bool findings = false;
  // Reference files list the values of one key one after the other; the
  // key stays open while the targets name it, instead of one open each.
  std::unique_ptr<platform::RegKey> key;
  const spyware* key_target = nullptr;
  for (size_t i = 0; i < targets_.TargetCount; ++i) {
    const spyware& t = targets_.TargetTable[i];
    if (!IsRegistryTarget(t)) continue;
    const RootKey root = RootKeyOfCode(t.root);
    if (!key_target || RootKeyOfCode(key_target->root).root != root.root ||
        key_target->text1 != t.text1) {
      // The pass only looks: keys are opened for reading.
      key = keys.OpenForRead(root.root, t.text1);
      key_target = &t;
    }
    if (!key) continue;
    if (t.kind == kRegValue && !key->HasValue(t.text2)) continue;
    if (monisignored(t.text1, t.text2, t.text3, t.root, t.kind, t.category)) continue;
    if (t.kind == kRegKey)
      addline("Warning! " + categoryname(t.category) + " Key detected: " + root.log_name + "\\" +
              t.text1);
    else
      addline("Warning! " + categoryname(t.category) + " modified key: " + root.log_name + "\\" +
              t.text1 + " value: " + t.text2);
    popup();
    findings = true;
  }

  if (!findings) {
    regstatus_ = "no warnings";
    view_.SetTrayFlashing(false);
    return;
  }
  if (settings_.Autopop) {
    view_.BringApplicationToFront();
    if (view_.IsInTray()) view_.RestoreFromTray();
  }
  plainline("");
  regstatus_ = "Warning!Spyware references found in registry!";
  if (settings_.RunSpyglean) runspyglean(scannerexe_, autoswitch_);
  view_.SetTrayFlashing(true);
}

}  // namespace sg::monitor
