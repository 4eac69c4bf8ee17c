#pragma once
// Opening a file for reading only when it is a regular file (or a link to one): a folder, a device
// or a FIFO holds no lines to read. And what a file found in a folder that other users can write
// may be trusted for.
#include <cstdio>
#include <string>

namespace platform {

enum class FileTrust {
  // A folder only its owner writes: links are followed and any user's file is read.
  kFollowLinks,
  // A folder other users can write, where anyone could plant a link to a file of their choosing,
  // or settings of their own: only a regular file of this user's own, never a link, counts.
  kOwnFileOnly,
};

// Binary mode, so no line-end conversion happens on any system. The path is UTF-8 text. None when
// it cannot be opened, is no regular file, or is refused by the trust.
std::FILE* OpenRegularFile(const std::string& path, FileTrust trust = FileTrust::kFollowLinks);

// Whether users other than this one can add or replace names in the folder: it is writable by all,
// by a group other than the user's own, or owned by another user than the administrator.
bool OthersCanWrite(const std::string& folder);

// Whether the name holds something that kOwnFileOnly refuses: a link, or another user's entry. A
// missing name holds nothing.
bool RefusedInSharedFolder(const std::string& path);

}  // namespace platform
