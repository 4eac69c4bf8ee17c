#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "platform/support/regular_file.h"
#include "platform/win32/file_owner.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// In a shared folder the name itself is opened, not what a link or junction names, and it must be
// a plain file of the user's own; the checks are made on what was opened.
std::FILE* OpenOwnFile(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION information;
  const bool plain =
      GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) != 0 &&
      (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) ==
          0;
  const int descriptor =
      plain && win32::OwnedByThisUser(file)
          ? _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY)
          : -1;
  if (descriptor < 0) {
    CloseHandle(file);
    return nullptr;
  }
  std::FILE* stream = _fdopen(descriptor, "rb");
  if (stream == nullptr) {
    _close(descriptor);  // closes the handle too
  }
  return stream;
}

}  // namespace

// Windows refuses to open a folder, and its file system has no FIFOs. The wide call reaches every
// name; the 8-bit one only those of the ANSI code page.
std::FILE* OpenRegularFile(const std::string& path, FileTrust trust) {
  const std::wstring wide = win32::WideFromUtf8(path);
  return trust == FileTrust::kOwnFileOnly ? OpenOwnFile(wide) : _wfopen(wide.c_str(), L"rb");
}

bool OthersCanWrite(const std::string& folder) {
  return win32::OthersMayWriteFolder(win32::WideFromUtf8(folder));
}

bool RefusedInSharedFolder(const std::string& path) {
  const std::wstring wide = win32::WideFromUtf8(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return false;
  }
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || !win32::OwnedByThisUser(wide);
}

}  // namespace platform
