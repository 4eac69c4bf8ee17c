/*
 * Composes the desktop entry and writes or removes it at a path under the user's config home.
 * AutostartEntryText sends only the program path through DesktopExecArgument; the minutes go in as
 * given, so they must need no quoting.
 */
#include "settings/autostart_entry.h"

#include <cerrno>
#include <cstdio>

#include "platform/support/atomic_replace.h"
#include "settings/settings_file.h"

namespace settings {
namespace {

bool IsPlainExecCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
         c == '.' || c == '-' || c == '_' || c == '+' || c == ',' || c == ':' || c == '@';
}

// Expects a slash in the path: without one, rfind finds nothing and the whole path comes back as
// the folder.
std::string FolderOf(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

}  // namespace

std::string AutostartEntryPath(const EnvironmentLookup& environment) {
  const std::string configHome = PosixConfigHome(environment);
  return configHome.empty() ? "" : configHome + "/autostart/glimmerfall.desktop";
}

std::string DesktopExecArgument(const std::string& argument) {
  // An empty argument counts as not plain, so it becomes a pair of quotes instead of vanishing
  // from the line.
  bool plain = !argument.empty();
  for (char c : argument) {
    plain = plain && IsPlainExecCharacter(c);
  }
  if (plain) {
    return argument;
  }
  // Inside the quotes " ` $ \ take a backslash; % is doubled as a field code would be.
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      quoted += '\\';
    }
    quoted += c == '%' ? std::string("%%") : std::string(1, c);
  }
  quoted += '"';
  // The Exec value is itself a string value, whose own escape is the backslash.
  std::string escaped;
  // Has to run after the quoting, so that it also doubles the backslashes added there: $ became \$
  // and now becomes \\$, and a single backslash ends up as four.
  for (char c : quoted) {
    escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  }
  return escaped;
}

std::string AutostartEntryText(const std::string& programPath, const std::string& minutes) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Glimmerfall\n"
         "Comment=Starts the Glimmerfall screen saver after " +
         minutes +
         " idle minutes\n"
         "Exec=" +
         DesktopExecArgument(programPath) + " -idle " + minutes +
         "\n"
         "Icon=glimmerfall\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool WriteAutostartEntry(const std::string& path, const std::string& text) {
  // The folder comes first, since the file cannot be created without it; a folder that is still
  // absent shows up as a failed replacement.
  CreateUserFolder(FolderOf(path));
  return platform::ReplaceFileContent(path, text);
}

bool RemoveAutostartEntry(const std::string& path) {
  // errno is looked at only after remove has failed, as a success does not set it.
  return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace settings
