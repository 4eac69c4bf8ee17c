#pragma once
// The XDG autostart entry that starts the idle watcher at every login: written whole through a
// temporary name like the settings file, so a login never reads half an entry.
#include <string>

#include "settings/settings_paths.h"

namespace settings {

// <config home>/autostart/glimmerfall.desktop; empty when the user has no config home.
std::string AutostartEntryPath(const EnvironmentLookup& environment);

// The entry that runs the program at programPath with "-idle <minutes>".
std::string AutostartEntryText(const std::string& programPath, const std::string& minutes);

// One argument of a desktop entry's Exec line: quoted when it holds anything but plain characters,
// then escaped once more as the entry's string values are.
std::string DesktopExecArgument(const std::string& argument);

// Writes the entry, creating the autostart folder as needed. False leaves what was there before.
bool WriteAutostartEntry(const std::string& path, const std::string& text);
// True when no entry is left at path (none was there counts).
bool RemoveAutostartEntry(const std::string& path);

}  // namespace settings
