#pragma once
// <windows.h> for code that also sees the platform interfaces. Windows
// defines some of their method names as macros (DeleteFile -> DeleteFileA),
// which would rename the methods in one file and not in another; those
// macros are removed here, and the backend calls the A-functions by name.
// Include this instead of <windows.h> wherever a platform header is used.

#include <windows.h>

#undef CreateDirectory
#undef DeleteFile
#undef GetDriveType
#undef RemoveDirectory
#undef ReplaceFile
#undef SetCurrentDirectory
