#pragma once
// Who owns a file or may write a folder, as the Windows security descriptors tell it: the same
// questions that owner ids and mode bits answer on POSIX.
#include <windows.h>

#include <string>

namespace platform::win32 {

// Whether the object is owned by the user this process runs as (or by Administrators, which own
// what an administrator creates elevated, when this user is one of them). False when the owner
// cannot be read.
bool OwnedByThisUser(HANDLE object);
bool OwnedByThisUser(const std::wstring& path);

// Whether anyone but this user and the system (SYSTEM, Administrators, TrustedInstaller) may add
// or delete names in the folder, or owns it. False when its security cannot be read.
bool OthersMayWriteFolder(const std::wstring& folder);

}  // namespace platform::win32
