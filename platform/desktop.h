#pragma once
// The rest of the machine a program meets: the clock and the user's locale
// formats, its own file, other programs' windows, the shell and sound.

#include <cstdint>
#include <string>

#include "platform/file_time.h"

namespace sg::platform {

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Local date and time now.
  virtual DateTime Now() = 0;
  // UTC file time to local time (FileTimeToLocalFileTime).
  virtual DateTime ToLocal(FileTime utc) = 0;
  // Local time to a UTC file time (LocalFileTimeToFileTime), for dates
  // stored in local time such as packed DOS dates.
  virtual FileTime ToUtc(const DateTime& local) = 0;
  // The user's short date format ("dd.MM.yyyy", "M/d/yyyy"...) and long time
  // format ("HH:mm:ss", "h:mm:ss tt"...) applied to a time.
  virtual std::string FormatShortDate(const DateTime& time) = 0;
  virtual std::string FormatLongTime(const DateTime& time) = 0;

  // Full path of the running program file ("C:\dir\spyglean.exe").
  virtual std::string ProgramPath() = 0;

  // Whether a top-level window of that class exists.
  virtual bool WindowExists(const std::string& window_class) = 0;
  // Sends a message to the first top-level window of that class; false when
  // there is none.
  virtual bool SendToWindow(const std::string& window_class, uint32_t message,
                            uintptr_t wparam, intptr_t lparam) = 0;

  // ShellExecute "open" of a program or document with parameters; false
  // when the shell reports failure.
  virtual bool ShellOpen(const std::string& file, const std::string& parameters,
                         const std::string& folder) = 0;

  // Starts playing a sound file and returns at once.
  virtual void PlaySoundAsync(const std::string& file) = 0;
};

// "dd-mm-yy-hhmmss" and similar fixed layouts need no locale; these apply
// Windows' date/time picture strings (as GetDateFormat/GetTimeFormat do) so
// every backend formats a picture the same way.
std::string ApplyDatePicture(const std::string& picture, const DateTime& time);
std::string ApplyTimePicture(const std::string& picture, const DateTime& time);

}  // namespace sg::platform
