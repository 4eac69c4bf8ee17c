#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/support/environment.h"
#include "platform/support/painting_cache.h"
#include "platform/support/regular_file.h"

namespace platform {

namespace {

bool PrivateFolder(const struct stat& info) {
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool OwnRegularFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == geteuid();
}

// A folder of ours, made private when we make it; an existing one must be ours and not a link.
bool OwnFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    return false;
  }
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && PrivateFolder(info);
}

// The folder opened for working on its names, never through a link; -1 when it is not ours.
int OpenOwnFolder(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && (fstat(fd, &info) != 0 || !PrivateFolder(info))) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<std::string> PaintingCacheFolder() {
  const std::optional<std::string> cacheHome = CacheHome();
  if (!cacheHome) {
    return std::nullopt;
  }
  const std::string& base = *cacheHome;
  // The cache folder need not exist yet, wherever it is named.
  if (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::nullopt;
  }
  const std::string folder = base + "/glimmerfall";
  if (!OwnFolder(folder)) {
    return std::nullopt;
  }
  return folder;
}

std::FILE* OpenCachedFile(const std::string& path, uint64_t size) {
  std::FILE* file = OpenRegularFile(path, FileTrust::kOwnFileOnly);
  if (file == nullptr) {
    return nullptr;
  }
  // Beyond a plain file of ours: nobody else may have written into it, and it is whole.
  struct stat info {};
  if (fstat(fileno(file), &info) != 0 || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 ||
      static_cast<uint64_t>(info.st_size) != size) {
    std::fclose(file);
    return nullptr;
  }
  futimens(fileno(file), nullptr);  // a painting that cannot be marked used is still shown
  return file;
}

std::FILE* CreateCacheFile(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
  }
  return file;
}

bool RenameCacheFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::vector<CacheEntry> CacheFolderEntries(const std::string& folder) {
  std::vector<CacheEntry> entries;
  const int fd = OpenOwnFolder(folder);
  if (fd < 0) {
    return entries;
  }
  DIR* listing = fdopendir(fd);
  if (listing == nullptr) {
    close(fd);
    return entries;
  }
  while (const dirent* entry = readdir(listing)) {
    struct stat info {};
    if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && OwnRegularFile(info)) {
      entries.push_back({entry->d_name, static_cast<uint64_t>(info.st_size),
                         static_cast<int64_t>(info.st_mtime)});
    }
  }
  closedir(listing);
  return entries;
}

bool RemoveCacheEntry(const std::string& folder, const std::string& name) {
  const int fd = name.find('/') == std::string::npos ? OpenOwnFolder(folder) : -1;
  if (fd < 0) {
    return false;
  }
  struct stat info {};
  const bool removed = fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                       OwnRegularFile(info) && unlinkat(fd, name.c_str(), 0) == 0;
  close(fd);
  return removed;
}

}  // namespace platform
