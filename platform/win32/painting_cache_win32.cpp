/*
 * Keeps a per-user folder of cached files: finds or makes it under LOCALAPPDATA, then opens,
 * creates, renames, lists and removes the files in it. Paths and names are UTF-8 for the caller
 * and are widened just before the system calls. Opened handles go through AsStream, so the caller
 * gets a C stream that owns its handle and must be closed with fclose. Opening a file for reading
 * sets its last-write time, the time that the listing reports, so a listed age counts from the
 * last use.
 */
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "platform/support/environment.h"
#include "platform/support/painting_cache.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// A folder, not a reparse point (a junction or a link) in its place.
bool FolderNotLink(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// A folder, made when missing; a reparse point in its place is refused.
bool OwnFolder(const std::wstring& path) {
  // ERROR_ALREADY_EXISTS also comes back when a plain file or a link has the name, so the
  // attributes decide below.
  if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return false;
  }
  return FolderNotLink(path);
}

bool PlainFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

// FILETIME counts 100 ns steps from 1601.
int64_t SecondsSince1970(const FILETIME& time) {
  // The halves join into one 64-bit count; 116444736010000000 ticks make 11644473601 s, which is
  // second 1 of 1970. Earlier times come out negative.
  const uint64_t ticks = uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
  return static_cast<int64_t>(ticks / 10000000) - 11644473600;
}

// Takes over the handle: on failure it is already closed, and the caller must not close it again.
std::FILE* AsStream(HANDLE handle, int flags, const char* mode) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, mode);
  if (file == nullptr) {
    // The descriptor owns the handle by now, so closing it closes both.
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
  // The order matters: CreateDirectoryW makes only the last folder of a path, so the parent must
  // exist first.
  if (!OwnFolder(win32::WideFromUtf8(program)) || !OwnFolder(win32::WideFromUtf8(folder))) {
    return std::nullopt;
  }
  return folder;
}

std::FILE* OpenCachedFile(const std::string& path, uint64_t size) {
  // Without FILE_SHARE_DELETE, so clearing out old paintings cannot remove it while it is read.
  const HANDLE handle = CreateFileW(
      win32::WideFromUtf8(path).c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ,
      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  // The checks read the opened handle, not the name, so they hold for the very file that is read.
  // A size other than the expected one counts as no file.
  if (!GetFileInformationByHandle(handle, &info) || !PlainFile(info.dwFileAttributes) ||
      (uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow) != size) {
    CloseHandle(handle);
    return nullptr;
  }
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  SetFileTime(handle, nullptr, nullptr, &now);  // a painting that cannot be marked used still shows
  return AsStream(handle, _O_RDONLY | _O_BINARY, "rb");
}

std::FILE* CreateCacheFile(const std::string& path) {
  // CREATE_NEW fails when the name is taken, and share mode 0 keeps others from opening the file
  // until the stream is closed.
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

std::vector<CacheEntry> CacheFolderEntries(const std::string& folder) {
  std::vector<CacheEntry> entries;
  if (!FolderNotLink(win32::WideFromUtf8(folder))) {
    return entries;
  }
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(win32::WideFromUtf8(folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return entries;
  }
  do {
    // This also drops the "." and ".." entries, which are folders.
    if (PlainFile(found.dwFileAttributes)) {
      entries.push_back({win32::Utf8FromWide(found.cFileName),
                         uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow,
                         SecondsSince1970(found.ftLastWriteTime)});
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

bool RemoveCacheEntry(const std::string& folder, const std::string& name) {
  // The name must stay a single entry of this folder: a separator could lead out of it, and a
  // colon could name a stream of a file.
  if (name.find_first_of("\\/:") != std::string::npos ||
      !FolderNotLink(win32::WideFromUtf8(folder))) {
    return false;
  }
  const std::wstring path = win32::WideFromUtf8(folder + "\\" + name);
  return PlainFile(GetFileAttributesW(path.c_str())) && DeleteFileW(path.c_str()) != 0;
}

}  // namespace platform
