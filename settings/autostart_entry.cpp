#include "settings/autostart_entry.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sstream>

#include "platform/support/atomic_replace.h"
#include "platform/support/file_stream.h"
#include "settings/settings_file.h"

namespace settings {
namespace {

constexpr const char* kIdleOption = " -idle ";
constexpr const char* kLockOption = "-lock";
// An entry of ours has a dozen lines; a longer file is read no further.
constexpr int kMostLinesRead = 64;

bool IsPlainExecCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
         c == '.' || c == '-' || c == '_' || c == '+' || c == ',' || c == ':' || c == '@';
}

// A string value's own escape is the backslash.
std::string EscapedStringValue(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  }
  return escaped;
}

// Expects a slash in the path: without one, rfind finds nothing and the whole path comes back as
// the folder.
std::string FolderOf(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

// The value of "key=value"; none for another key.
std::optional<std::string> ValueOf(const std::string& line, const std::string& key) {
  if (line.rfind(key + "=", 0) != 0) {
    return std::nullopt;
  }
  return line.substr(key.size() + 1);
}

// Our own options end the Exec line, after the program however it is quoted.
std::optional<WatcherRequest> RequestInExec(const std::string& exec) {
  const std::size_t idle = exec.rfind(kIdleOption);
  if (idle == std::string::npos) {
    return std::nullopt;
  }
  std::istringstream words(exec.substr(idle + std::string(kIdleOption).size()));
  WatcherRequest request;
  if (!(words >> request.minutes)) {
    return std::nullopt;
  }
  std::string word;
  while (words >> word) {
    request.lock = request.lock || word == kLockOption;
  }
  return request;
}

}  // namespace

std::string AutostartEntryPath(const EnvironmentLookup& environment) {
  const std::string configHome = PosixConfigHome(environment);
  return configHome.empty() ? "" : configHome + "/autostart/glimmerfall.desktop";
}

std::string DesktopExecArgument(const std::string& argument) {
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
  // The Exec value is itself a string value.
  return EscapedStringValue(quoted);
}

bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

bool FitsInAnEntry(const std::string& path) {
  return std::none_of(path.begin(), path.end(), IsControlByte);
}

std::string AutostartEntryText(const std::string& programPath, const WatcherRequest& request) {
  const std::string options = std::string(kIdleOption) + request.minutes +
                              (request.lock ? std::string(" ") + kLockOption : "");
  // Listed in the desktop's startup settings, where the user may switch it off; TryExec lets a
  // login skip it once the program is gone.
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Glimmerfall screen saver\n"
         "Comment=Starts the Glimmerfall screen saver after " +
         request.minutes + " idle minutes" +
         (request.lock ? ", and locks the screen when it ends" : "") +
         "\n"
         "TryExec=" +
         EscapedStringValue(programPath) +
         "\n"
         "Exec=" +
         DesktopExecArgument(programPath) + options +
         "\n"
         "Icon=glimmerfall\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

std::optional<WatcherRequest> ReadAutostartEntry(const std::string& path) {
  platform::FileStream file;
  if (!file.OpenRead(path)) {
    return std::nullopt;
  }
  std::optional<WatcherRequest> request;
  bool switchedOff = false;
  for (int i = 0; i < kMostLinesRead; ++i) {
    // An overlong line is no entry line of ours, and nothing after it is read.
    const std::string line = file.ReadLine().value_or("");
    if (const std::optional<std::string> exec = ValueOf(line, "Exec")) {
      request = RequestInExec(*exec);
    }
    switchedOff = switchedOff || ValueOf(line, "Hidden") == std::optional<std::string>("true") ||
                  ValueOf(line, "X-GNOME-Autostart-enabled") == std::optional<std::string>("false");
  }
  return switchedOff ? std::nullopt : request;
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
