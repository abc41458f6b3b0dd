#pragma once
// Scratch places and helper processes for the Win32 backend tests. Every
// test gets its own registry key and folder, so cases can run in parallel
// processes against one Wine prefix.

#include "platform/win32/win32_api.h"

#include <string>

namespace sg::platform::test {

// "Suite_Case" of the running test.
std::string CurrentTestName();

// Folder of the running test program, with a trailing backslash.
std::string ProgramFolder();

// A new folder below the temp folder, removed with all its contents (hidden,
// system and read-only files too) when the object goes away.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "\\" + name; }
  // Creates a file with the given bytes, then sets its attributes.
  void AddFile(const std::string& name, const std::string& bytes = "",
               DWORD attributes = FILE_ATTRIBUTE_NORMAL) const;
  void AddFolder(const std::string& name) const;

 private:
  std::string path_;
};

// HKEY_CURRENT_USER\Software\SgTest\<test>, removed before and after.
class ScratchKey {
 public:
  ScratchKey();
  ~ScratchKey();
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;

  const std::string& path() const { return path_; }
  std::string Path(const std::string& sub) const { return path_ + "\\" + sub; }

 private:
  std::string path_;
};

// A program started with CreateProcess, handed over once its modules are
// loaded; ended and waited for on destruction if it still runs.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::string& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  DWORD id() const { return info_.dwProcessId; }
  HANDLE handle() const { return info_.hProcess; }

 private:
  void End();

  PROCESS_INFORMATION info_{};
};

bool EqualNoCase(const std::string& a, const std::string& b);

}  // namespace sg::platform::test
