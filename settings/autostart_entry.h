#pragma once
// The XDG autostart entry that starts the idle watcher at every login: written whole through a
// temporary name like the settings file, so a login never reads half an entry.
#include <optional>
#include <string>

#include "settings/settings_paths.h"

namespace settings {

// <config home>/autostart/glimmerfall.desktop; empty when the user has no config home.
std::string AutostartEntryPath(const EnvironmentLookup& environment);

// What an entry asks of the watcher it starts.
struct WatcherRequest {
  std::string minutes;  // as given to -idle
  bool lock = false;    // -lock: lock the session when input ends a run
};

// The entry that runs the program at programPath with "-idle <minutes>" (and "-lock").
std::string AutostartEntryText(const std::string& programPath, const WatcherRequest& request);

// One argument of a desktop entry's Exec line: quoted when it holds anything but plain characters,
// then escaped once more as the entry's string values are.
std::string DesktopExecArgument(const std::string& argument);

// A control character (C0 or DEL), which no line of an entry may hold.
bool IsControlByte(char c);

// Whether a path can go into an entry at all: a control character (a newline above all) would end
// the line and start another, which the desktop would read as more of the entry.
bool FitsInAnEntry(const std::string& path);

// What the entry at path asks for; none when there is no entry, or the user switched it off in
// the desktop's startup settings (Hidden, or GNOME's X-GNOME-Autostart-enabled=false).
std::optional<WatcherRequest> ReadAutostartEntry(const std::string& path);

// Writes the entry, creating the autostart folder as needed. False leaves what was there before.
bool WriteAutostartEntry(const std::string& path, const std::string& text);
// True when no entry is left at path (none was there counts).
bool RemoveAutostartEntry(const std::string& path);

}  // namespace settings
