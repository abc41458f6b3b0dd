#include "test_support.h"

#include <psapi.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sg::platform::test {
namespace {

constexpr const char* kKeyBase = "Software\\SgTest";

// A new process lists no modules until its loader has run; tests that look
// at modules wait for that, checking every 10 ms for up to 10 s.
bool WaitUntilLoaded(HANDLE process) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    HMODULE module;
    DWORD needed = 0;
    if (::EnumProcessModules(process, &module, sizeof module, &needed) && needed > 0) return true;
    if (::WaitForSingleObject(process, 10) != WAIT_TIMEOUT) return false;
  }
  return false;
}

void RemoveFolderTree(const std::string& folder) {
  WIN32_FIND_DATAA data;
  HANDLE find = ::FindFirstFileA((folder + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveFolderTree(path);
      } else {
        ::DeleteFileA(path.c_str());
      }
    } while (::FindNextFileA(find, &data));
    ::FindClose(find);
  }
  ::RemoveDirectoryA(folder.c_str());
}

}  // namespace

std::string CurrentTestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "_" + info->name();
}

std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && ::lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

ScratchFolder::ScratchFolder() {
  char temp[MAX_PATH + 1];
  ::GetTempPathA(sizeof temp, temp);
  path_ = std::string(temp) + "sgtest_" + CurrentTestName() + "_" +
          std::to_string(::GetCurrentProcessId());
  RemoveFolderTree(path_);
  if (!::CreateDirectoryA(path_.c_str(), nullptr)) {
    throw std::runtime_error("cannot create scratch folder " + path_);
  }
}

ScratchFolder::~ScratchFolder() { RemoveFolderTree(path_); }

void ScratchFolder::AddFile(const std::string& name, const std::string& bytes,
                            DWORD attributes) const {
  const std::string path = Path(name);
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
  ::SetFileAttributesA(path.c_str(), attributes);
}

void ScratchFolder::AddFolder(const std::string& name) const {
  if (!::CreateDirectoryA(Path(name).c_str(), nullptr)) {
    throw std::runtime_error("cannot create folder " + Path(name));
  }
}

ScratchKey::ScratchKey() : path_(std::string(kKeyBase) + "\\" + CurrentTestName()) {
  ::RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
}

ScratchKey::~ScratchKey() { ::RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str()); }

ChildProcess::ChildProcess(const std::string& program, const std::string& arguments) {
  std::string command_line = "\"" + program + "\" " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!::CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info_)) {
    throw std::runtime_error("cannot start " + program + ", error " +
                             std::to_string(::GetLastError()));
  }
  if (!WaitUntilLoaded(info_.hProcess)) {
    End();
    throw std::runtime_error(program + " did not start up");
  }
}

ChildProcess::~ChildProcess() { End(); }

void ChildProcess::End() {
  if (::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(info_.hProcess, 1);
    ::WaitForSingleObject(info_.hProcess, INFINITE);
  }
  ::CloseHandle(info_.hThread);
  ::CloseHandle(info_.hProcess);
}

}  // namespace sg::platform::test
