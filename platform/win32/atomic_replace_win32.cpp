#include <windows.h>

#include <optional>

#include "platform/support/atomic_replace.h"
#include "platform/support/temporary_name.h"
#include "platform/win32/file_owner.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// Marks a user sets on a file that its replacement keeps.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// WriteFile takes at most a DWORD of bytes per call.
constexpr std::size_t kMaxWriteChunk = 1u << 30;

// Every name goes through the wide calls: the 8-bit ones read it in the ANSI code page, which
// holds few of the characters a user's folder names may have.
struct Target {
  std::string path;  // UTF-8
  DWORD attributes;
};

// The name behind every link of an open file, in the "\\?\" form that the file calls accept.
std::optional<std::string> FinalPathOf(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length = GetFinalPathNameByHandleW(
        file, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) {
      return std::nullopt;
    }
    if (length < path.size()) {
      path.resize(length);
      return win32::Utf8FromWide(path);
    }
    path.resize(length);  // the length needed, with its terminating NUL
  }
  return std::nullopt;
}

// Opening an existing target for writing in place fails for a folder and for a file with the
// read-only mark, the owner's lock, just as an in-place write would. A missing target is created
// under the path as given. With ownOnly the name itself is opened, never what a link names, and it
// must be a plain file of this user's; the path stays as given.
std::optional<Target> ReplaceableTarget(const std::string& path, bool ownOnly) {
  const HANDLE file =
      CreateFileW(win32::WideFromUtf8(path).c_str(), GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  ownOnly ? FILE_FLAG_OPEN_REPARSE_POINT : FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) {
      return Target{path, FILE_ATTRIBUTE_NORMAL};
    }
    return std::nullopt;
  }
  BY_HANDLE_FILE_INFORMATION information;
  const bool onDisk =
      GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) != 0;
  // The mark is read as well as relied on: Wine run as root opens a read-only file for writing.
  const bool readOnly = onDisk && (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  const bool foreign =
      ownOnly && (!onDisk || (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
                  !win32::OwnedByThisUser(file));
  std::optional<std::string> finalPath;
  if (onDisk && !readOnly && !foreign) {
    finalPath = ownOnly ? std::optional<std::string>(path) : FinalPathOf(file);
  }
  CloseHandle(file);
  if (!finalPath) {
    return std::nullopt;
  }
  const DWORD kept = information.dwFileAttributes & kKeptAttributes;
  return Target{*finalPath, kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL};
}

// Creates a file of a fresh name beside the target, exclusively so that no file of another program
// is ever opened.
HANDLE CreateTemporaryBeside(const Target& target, std::string& name) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    name = TemporaryNameBeside(target.path);
    const HANDLE file = CreateFileW(win32::WideFromUtf8(name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, target.attributes, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
      return file;
    }
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view content) {
  while (!content.empty()) {
    const DWORD chunk =
        static_cast<DWORD>(content.size() < kMaxWriteChunk ? content.size() : kMaxWriteChunk);
    DWORD written = 0;
    if (WriteFile(file, content.data(), chunk, &written, nullptr) == 0 || written == 0) {
      return false;
    }
    content.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool ReplaceFileContent(const std::string& path, std::string_view content, FileTrust trust) {
  const std::optional<Target> target = ReplaceableTarget(path, trust == FileTrust::kOwnFileOnly);
  if (!target) {
    return false;
  }
  std::string temporary;
  const HANDLE file = CreateTemporaryBeside(*target, temporary);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  const bool written = WriteAll(file, content) && FlushFileBuffers(file) != 0;
  const bool closed = CloseHandle(file) != 0;
  const std::wstring wideTemporary = win32::WideFromUtf8(temporary);
  if (written && closed &&
      MoveFileExW(wideTemporary.c_str(), win32::WideFromUtf8(target->path).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
    return true;
  }
  DeleteFileW(wideTemporary.c_str());
  return false;
}

}  // namespace platform
