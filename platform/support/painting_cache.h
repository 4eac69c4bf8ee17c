#pragma once
// The folder where paintings made for this user's screens are kept between runs, and the checks a
// file read back from it must pass: it lies outside the program, so anything may be found there.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// $XDG_CACHE_HOME/glimmerfall (else ~/.cache/glimmerfall); %LOCALAPPDATA%\Glimmerfall\Cache on
// Windows. Made on first use, private to the user; none when there is no such place or it cannot
// be made, or when it is not a folder of the user's own.
std::optional<std::string> PaintingCacheFolder();

// The file opened for reading only when it is a regular file (not a link), owned by this user,
// writable by nobody else, of exactly `size` bytes; else none. An opened file is marked used now
// (its time refreshed), so that clearing out paintings long unused keeps it.
std::FILE* OpenCachedFile(const std::string& path, uint64_t size);

// A file created for writing that did not exist before (never through a link), private to the
// user; none when it exists or cannot be made.
std::FILE* CreateCacheFile(const std::string& path);

// Gives a finished file its final name in one step, replacing any file of that name.
bool RenameCacheFile(const std::string& from, const std::string& to);

// A file in the cache folder: its name, size, and when it was last written or marked used, in
// seconds since 1970.
struct CacheEntry {
  std::string name;
  uint64_t size = 0;
  int64_t usedSeconds = 0;
};

// The regular files of the user's own in the folder; links, folders and anything else are left
// out. None when the folder is not a folder of the user's own (or a link to one).
std::vector<CacheEntry> CacheFolderEntries(const std::string& folder);

// Removes the named file of the folder while it is still a regular file of the user's own; a link
// is never followed, and a file another process holds open stays where the system protects it.
bool RemoveCacheEntry(const std::string& folder, const std::string& name);

}  // namespace platform
