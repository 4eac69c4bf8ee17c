#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <tuple>

#include "platform/support/atomic_replace.h"
#include "platform/support/temporary_name.h"

namespace platform {
namespace {

// As many links as the kernel follows before it reports a loop.
constexpr int kMaxLinkHops = 40;

// The file an in-place write through path would change: the end of its chain of symbolic links,
// which need not exist yet. Nothing when the chain loops or a link cannot be read.
std::optional<std::filesystem::path> FinalTarget(std::filesystem::path path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) {
      return path;
    }
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) {
      return std::nullopt;
    }
    path = path.parent_path() / link;  // an absolute link replaces the whole path
  }
  return std::nullopt;
}

// Whether the target may be replaced, with the status of an existing one. A missing target may be
// created; an existing one must be a regular file that this process could write in place, and with
// ownOnly the name itself (not what a link names) a file of this user's.
bool MayReplace(const std::string& target, bool ownOnly, std::optional<struct stat>& existing) {
  struct stat status {};
  if ((ownOnly ? lstat(target.c_str(), &status) : stat(target.c_str(), &status)) != 0) {
    return errno == ENOENT;
  }
  existing = status;
  return S_ISREG(status.st_mode) && (!ownOnly || status.st_uid == geteuid()) &&
         faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// Creates a file of a fresh name beside the target, exclusively so that no file of another program
// is ever opened; 0666 lets the umask give it the mode a plain new file would get. -1 on failure.
int CreateTemporaryBeside(const std::string& target, std::string& name) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    name = TemporaryNameBeside(target);
    const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) {
      return descriptor;
    }
  }
  return -1;
}

bool WriteAll(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(descriptor, content.data(), content.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The new file takes the old one's owner and group where this process may give them (root may,
// others only a group of their own) and always its permission bits.
bool TakeOverOwnerAndMode(int descriptor, const struct stat& old) {
  if (fchown(descriptor, old.st_uid, old.st_gid) != 0) {
    std::ignore = fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
  }
  return fchmod(descriptor, old.st_mode & 07777) == 0;
}

// Makes the rename itself durable. Best effort: some file systems cannot sync a folder, and the new
// content is in place by now.
void SyncFolderOf(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) {
    fsync(descriptor);
    close(descriptor);
  }
}

}  // namespace

bool ReplaceFileContent(const std::string& path, std::string_view content, FileTrust trust) {
  const bool ownOnly = trust == FileTrust::kOwnFileOnly;
  const std::optional<std::filesystem::path> target =
      ownOnly ? std::optional<std::filesystem::path>(path) : FinalTarget(path);
  std::optional<struct stat> existing;
  if (!target || !MayReplace(target->string(), ownOnly, existing)) {
    return false;
  }
  std::string temporary;
  const int descriptor = CreateTemporaryBeside(target->string(), temporary);
  if (descriptor < 0) {
    return false;
  }
  const bool written = WriteAll(descriptor, content) &&
                       (!existing || TakeOverOwnerAndMode(descriptor, *existing)) &&
                       fsync(descriptor) == 0;
  const bool closed = close(descriptor) == 0;
  if (written && closed && std::rename(temporary.c_str(), target->c_str()) == 0) {
    SyncFolderOf(*target);
    return true;
  }
  unlink(temporary.c_str());
  return false;
}

}  // namespace platform
