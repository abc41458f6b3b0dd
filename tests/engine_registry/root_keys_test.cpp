#include "scanner/engine/root_keys.h"

#include <gtest/gtest.h>

namespace sg {
namespace {

using platform::RegRoot;

TEST(RootKeysTest, CodesNameTheirRootAndUnknownCodesFallBackToClassesRoot) {
  struct Case {
    uint8_t code;
    RegRoot root;
    const char* name;
  };
  const Case cases[] = {
      {0, RegRoot::ClassesRoot, "HKEY_CLASSES_ROOT"},
      {1, RegRoot::CurrentUser, "HKEY_CURRENT_USER"},
      {2, RegRoot::LocalMachine, "HKEY_LOCAL_MACHINE"},
      {3, RegRoot::Users, "HKEY_USERS"},
      {4, RegRoot::ClassesRoot, "HKEY_CLASSES_ROOT"},
      {255, RegRoot::ClassesRoot, "HKEY_CLASSES_ROOT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RootKeyOf(c.code), c.root) << int(c.code);
    EXPECT_EQ(RootKeyName(c.code), c.name) << int(c.code);
  }
}

}  // namespace
}  // namespace sg
