// rbdel_test_helper: what the rbdel test needs from the Windows side.
//   hold FILE MILLISECONDS READY_FILE
//     stands for a program that has FILE open: opens it without delete
//     sharing, creates READY_FILE, keeps FILE open for MILLISECONDS, then
//     closes it and deletes READY_FILE (so a test can tell the hold had not
//     ended yet).
//   protect FILE
//     sets FILE's read-only, hidden and system flags.
//   attributes FILE
//     prints FILE's attribute bits in hex, or "none" when it does not exist.
//   runonce NAME
//     does what Windows does at log-on with the current user's RunOnce
//     value NAME: deletes the value, runs its command line as written and
//     waits for it; exits with the command's exit code.
// Exit code 0 when done, 1 when a call failed, 2 for a wrong command line.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kRunOnceKey = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

int Hold(const char* file, const char* milliseconds, const char* ready) {
  HANDLE held = CreateFileA(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  HANDLE marker = CreateFileA(ready, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(marker);
  Sleep(static_cast<DWORD>(std::strtoul(milliseconds, nullptr, 10)));
  CloseHandle(held);
  return DeleteFileA(ready) ? 0 : 1;
}

int Protect(const char* file) {
  const DWORD flags = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  return SetFileAttributesA(file, flags) ? 0 : 1;
}

int Attributes(const char* file) {
  const DWORD attributes = GetFileAttributesA(file);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    std::printf("none\n");
  else
    std::printf("%lx\n", static_cast<unsigned long>(attributes));
  return 0;
}

int RunOnce(const char* name) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunOnceKey, 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
    return 1;
  char text[4096];
  DWORD size = sizeof(text) - 1;
  DWORD type = 0;
  const LONG read =
      RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegDeleteValueA(key, name);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || type != REG_SZ) return 1;
  text[size] = '\0';
  std::string command_line = text;

  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return 1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exit_code = 1;
  GetExitCodeProcess(process.hProcess, &exit_code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(exit_code);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "hold") == 0) return Hold(argv[2], argv[3], argv[4]);
  if (argc == 3 && std::strcmp(argv[1], "protect") == 0) return Protect(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "attributes") == 0) return Attributes(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "runonce") == 0) return RunOnce(argv[2]);
  std::fprintf(stderr,
               "usage: rbdel_test_helper hold FILE MS READY | protect FILE | attributes FILE"
               " | runonce NAME\n");
  return 2;
}
