#pragma once
// Replaces a file's content as writing it in place would, but in one step: a reader sees the old
// content or the new one, never a mix or a gap, and a power cut leaves one of the two on disk.
#include <string>
#include <string_view>

#include "platform/support/regular_file.h"

namespace platform {

// Writes the content to a new file beside the final target of path (symbolic links are followed,
// so the link stays and its target changes), flushes it to disk and renames it over the target.
// Refused when the target exists but is no regular file, or when this process could not write it
// in place: a read-only file is its owner's lock, which a rename would step around. The new file
// keeps the old one's permissions (on Windows its hidden and system marks). False leaves the target
// as it was; only the temporary file this call created is ever removed. With kOwnFileOnly no link
// is followed: the name must be missing or a regular file of this user's own, and the rename then
// replaces the name itself, whatever was planted there meanwhile.
bool ReplaceFileContent(const std::string& path, std::string_view content,
                        FileTrust trust = FileTrust::kFollowLinks);

}  // namespace platform
