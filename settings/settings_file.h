#pragma once
// The two user settings and the two-line file that keeps them: line 1 the gift count as decimal
// text, line 2 the gift size as SizeToText gives it, each line ending in CR LF.
//
// Where the file is read from, in this order:
//   1. the per-user file, when both files exist and the per-user one was modified strictly later
//      (changes saved while the file beside the executable could not be replaced land there);
//   2. the file beside the executable, when it can be opened;
//   3. the per-user file, when it can be opened;
//   4. nowhere: the values held are kept and written with WriteCFG.
// WriteCFG replaces the file beside the executable, and only when that fails (its folder cannot be
// written, or the file is read-only or no regular file) the per-user file, creating the per-user
// directory as needed. A location that is not beside the executable (an installed program) reads
// and writes the per-user file alone. Beside the executable in a folder other users can write, a
// link or another user's file is neither read nor written (one line on stderr says so): the
// per-user file is used as for an installed program. Lines longer than
// platform::FileStream::kMaxLineBytes are not read: such a line, and every line after it, gives
// the default value.
#include <cstdint>
#include <string>

#include "platform/support/regular_file.h"
#include "settings/settings_paths.h"

namespace settings {

// Reads the two lines of the file at the path into the values. No range tests: a missing line
// reads as empty text, which gives 0. False, with the values untouched, when it cannot be opened
// or is no regular file (a folder in its place counts as no file), or the trust refuses it.
bool ReadSettingsFile(const std::string& path, int32_t& imageNumber, float& imageScale,
                      platform::FileTrust trust = platform::FileTrust::kFollowLinks);

// Replaces the file whole in one step (platform::ReplaceFileContent): through a link to its target,
// keeping its permissions, and never over a read-only file or anything but a regular file, which
// gives false with the file as it was. A non-finite size (an infinity read from a hand-edited 1e39,
// or NaN) has no text that reads back, so the default size is written in its place.
bool WriteSettingsFile(const std::string& path, int32_t imageNumber, float imageScale,
                       platform::FileTrust trust = platform::FileTrust::kFollowLinks);

// Creates a per-user folder with its parents, as WriteCFG does; failures show in the write after.
void CreateUserFolder(const std::string& folder);

// The program's settings calls, with the look-up above; they never throw. WriteCFG says whether
// the values reached a file, so that the dialog can tell the user when they did not.
void ReadCFG(const SettingsLocation& location, int32_t& imageNumber, float& imageScale);
bool WriteCFG(const SettingsLocation& location, int32_t imageNumber, float imageScale);

}  // namespace settings
