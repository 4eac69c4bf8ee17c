#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "platform/support/environment.h"
#include "platform/support/painting_cache.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// A folder, made when missing; a reparse point (a junction or a link) in its place is refused.
bool OwnFolder(const std::wstring& path) {
  if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return false;
  }
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

std::FILE* AsStream(HANDLE handle, int flags, const char* mode) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, mode);
  if (file == nullptr) {
    _close(fd);
  }
  return file;
}

}  // namespace

// %LOCALAPPDATA% is the user's own and not shared with other users, so its folders need no owner
// check of their own; links are still refused.
std::optional<std::string> PaintingCacheFolder() {
  const auto local = EnvironmentVariable("LOCALAPPDATA");
  if (!local || local->empty()) {
    return std::nullopt;
  }
  const std::string program = *local + "\\Glimmerfall";
  const std::string folder = program + "\\Cache";
  if (!OwnFolder(win32::WideFromUtf8(program)) || !OwnFolder(win32::WideFromUtf8(folder))) {
    return std::nullopt;
  }
  return folder;
}

std::FILE* OpenCachedFile(const std::string& path, uint64_t size) {
  const HANDLE handle =
      CreateFileW(win32::WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
      (uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow) != size) {
    CloseHandle(handle);
    return nullptr;
  }
  return AsStream(handle, _O_RDONLY | _O_BINARY, "rb");
}

std::FILE* CreateCacheFile(const std::string& path) {
  const HANDLE handle = CreateFileW(win32::WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return nullptr;
  }
  return AsStream(handle, _O_WRONLY | _O_BINARY, "wb");
}

bool RenameCacheFile(const std::string& from, const std::string& to) {
  return MoveFileExW(win32::WideFromUtf8(from).c_str(), win32::WideFromUtf8(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace platform
