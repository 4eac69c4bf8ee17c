#pragma once
// Where the session's per-user files (the locks) live. Such a place may be reachable by other
// users (/tmp, a runtime folder named by the environment), so nothing found there is trusted
// unless it is this user's own and nobody else may write to it.
#include <string>

namespace platform::session {

// The places looked at, in order.
struct SessionPlaces {
  // $XDG_RUNTIME_DIR; null or empty when unset.
  const char* runtimeDirectory = nullptr;
  // The shared temporary folder ("/tmp"), where a private folder of the user's own is made.
  std::string sharedTemporary;
  // The user's own cache folder, for when another user has taken the name in the shared one.
  std::string cacheHome;
  unsigned userId = 0;
};

// This process's places: $XDG_RUNTIME_DIR, /tmp, $XDG_CACHE_HOME (else ~/.cache), its effective
// user.
SessionPlaces ProcessSessionPlaces();

// The first usable place: the runtime folder when it is a folder of the user's own that nobody
// else may write; else <sharedTemporary>/glimmerfall-<uid>, else <cacheHome>/glimmerfall, each
// made with mode 0700 when missing and used only when it is a folder (not a link) of the user's
// own, kept at 0700. Each place refused for anything but being unset is named on stderr. Empty
// when no place is usable.
std::string SessionFolder(const SessionPlaces& places);

// SessionFolder of this process's places, looked up once (so its messages come once).
const std::string& ProcessSessionFolder();

// Opens a per-user file with the given open flags (O_CREAT makes it 0600), never following a
// link nor waiting on a FIFO; -1 unless the file is a regular one of this user's own that nobody
// else may write. A file that is there but refused is named on stderr.
int OpenOwnFile(const std::string& path, int flags);

}  // namespace platform::session
