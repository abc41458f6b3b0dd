#include "scanner/engine/root_keys.h"

namespace sg {

platform::RegRoot RootKeyOf(uint8_t code) {
  switch (code) {
    case 1:
      return platform::RegRoot::CurrentUser;
    case 2:
      return platform::RegRoot::LocalMachine;
    case 3:
      return platform::RegRoot::Users;
    default:
      return platform::RegRoot::ClassesRoot;
  }
}

const std::string& RootKeyName(uint8_t code) {
  static const std::string kClassesRoot = "HKEY_CLASSES_ROOT";
  static const std::string kCurrentUser = "HKEY_CURRENT_USER";
  static const std::string kLocalMachine = "HKEY_LOCAL_MACHINE";
  static const std::string kUsers = "HKEY_USERS";
  switch (code) {
    case 1:
      return kCurrentUser;
    case 2:
      return kLocalMachine;
    case 3:
      return kUsers;
    default:
      return kClassesRoot;
  }
}

}  // namespace sg
