// The settings file in folders whose names are not plain ASCII, under Wine or Windows.
//   unicode_paths check SAVER.scr  for each folder name, puts copies of the saver and of this
//                                  program in a folder of that name, with %APPDATA% (set as wide
//                                  text) in another, and checks: /a creates the default file
//                                  beside the saver; a write beside the program reads back; with
//                                  that file read-only the write goes to %APPDATA%\Glimmerfall
//                                  and reads back; and no file or folder appears anywhere else.
//   unicode_paths child COUNT      (run by check from the folder) writes COUNT as the gift count
//                                  through the program's own settings path, reads the settings
//                                  again and exits 0 when they hold it.
// Prints one line per check and exits non-zero when one fails.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#undef LoadImage
#undef CreateWindow
#undef DrawText

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/screen_saver.h"
#include "platform/native_backend.h"
#include "platform/services.h"

namespace {

int failures = 0;

void Check(bool passed, const std::string& what) {
  std::printf("%s: %s\n", passed ? "ok" : "FAILED", what.c_str());
  std::fflush(stdout);
  failures += passed ? 0 : 1;
}

std::string Utf8(const std::wstring& text) {
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), length, nullptr, nullptr);
  utf8.pop_back();
  return utf8;
}

std::wstring OwnPath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

// Runs a program with arguments and waits for it; its exit code, or -1 when it did not start.
int Run(const std::wstring& program, const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, 60000);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return static_cast<int>(exitCode);
}

// The file's bytes; empty when it cannot be read.
std::string Contents(const std::wstring& path) {
  std::string bytes;
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (file == nullptr) {
    return bytes;
  }
  char chunk[256];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.append(chunk, got);
  }
  std::fclose(file);
  return bytes;
}

// Every file and folder below the folder, as paths relative to it.
void ListBelow(const std::wstring& folder, const std::wstring& prefix,
               std::set<std::wstring>& found) {
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) {
    return;
  }
  do {
    const std::wstring name = entry.cFileName;
    if (name == L"." || name == L"..") {
      continue;
    }
    found.insert(prefix + name);
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      ListBelow(folder + L"\\" + name, prefix + name + L"\\", found);
    }
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

void MakeDayOld(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  FILETIME modified;
  GetFileTime(file, nullptr, nullptr, &modified);
  ULARGE_INTEGER time{};
  time.LowPart = modified.dwLowDateTime;
  time.HighPart = modified.dwHighDateTime;
  time.QuadPart -= 24ull * 3600 * 10000000;  // in units of 100 ns
  modified.dwLowDateTime = time.LowPart;
  modified.dwHighDateTime = time.HighPart;
  SetFileTime(file, nullptr, nullptr, &modified);
  CloseHandle(file);
}

int RunChild(int32_t count) {
  platform::ScopedServices services(platform::CreateNativeBackend());
  {
    glimmerfall::TScreenSaver writer({"unicode_paths"});
    writer.ReadCFG();
    writer.imageNumber = count;
    writer.WriteCFG();
  }
  glimmerfall::TScreenSaver reader({"unicode_paths"});
  reader.imageNumber = 0;
  reader.ReadCFG();
  std::printf("    (read back %d)\n", reader.imageNumber);
  return reader.imageNumber == count ? 0 : 1;
}

int RunChecks(const std::wstring& saver) {
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  const std::wstring base = std::wstring(current) + L"\\unicode-paths";
  CreateDirectoryW(base.c_str(), nullptr);
  const std::wstring settingsName = L"Glimmerfall_saver.cfg";
  std::set<std::wstring> expected;
  for (const std::wstring name :
       {L"\u0160\u00edp", L"\u0141\u0105ka", L"\u0141\u00f3d\u017a \u6771\u4eac"}) {
    const std::string shown = Utf8(name);
    const std::wstring folder = base + L"\\" + name;
    const std::wstring home = L"home " + name;
    const std::wstring appData = base + L"\\" + home;
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW(appData.c_str(), nullptr);
    SetEnvironmentVariableW(L"APPDATA", appData.c_str());
    const std::wstring saverCopy = folder + L"\\Glimmerfall.scr";
    const std::wstring childCopy = folder + L"\\unicode_paths.exe";
    Check(CopyFileW(saver.c_str(), saverCopy.c_str(), FALSE) &&
              CopyFileW(OwnPath().c_str(), childCopy.c_str(), FALSE),
          shown + ": the programs are copied into the folder");

    const std::wstring beside = folder + L"\\" + settingsName;
    Check(Run(saverCopy, L"/a") == 0 && Contents(beside) == "80\r\n0.500000000\r\n",
          shown + ": /a creates the default settings file beside the saver");
    Check(Run(childCopy, L"child 123") == 0 && Contents(beside).rfind("123\r\n", 0) == 0,
          shown + ": a write beside the program reads back");

    // A file installed a day ago: the per-user file written now is the newer one even where
    // modification times are read to the second only (the C runtime's stat on Windows).
    MakeDayOld(beside);
    SetFileAttributesW(beside.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::wstring perUser = appData + L"\\Glimmerfall\\" + settingsName;
    Check(Run(childCopy, L"child 45") == 0 && Contents(perUser).rfind("45\r\n", 0) == 0 &&
              Contents(beside).rfind("123\r\n", 0) == 0,
          shown + ": with that file read-only, the write goes to %APPDATA%\\Glimmerfall");
    SetFileAttributesW(beside.c_str(), FILE_ATTRIBUTE_NORMAL);

    for (const std::wstring& path :
         {name, name + L"\\Glimmerfall.scr", name + L"\\unicode_paths.exe",
          name + L"\\" + settingsName, home, home + L"\\Glimmerfall",
          home + L"\\Glimmerfall\\" + settingsName}) {
      expected.insert(path);
    }
  }
  std::set<std::wstring> found;
  ListBelow(base, L"", found);
  for (const std::wstring& path : found) {
    if (expected.count(path) == 0) {
      Check(false, "nothing else is created: " + Utf8(path));
    }
  }
  Check(found == expected, "exactly the expected files and folders exist");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  if (arguments.size() == 3 && arguments[1] == "child") {
    return RunChild(std::stoi(arguments[2]));
  }
  if (arguments.size() == 3 && arguments[1] == "check") {
    const int length = MultiByteToWideChar(CP_ACP, 0, argv[2], -1, nullptr, 0);
    std::wstring saver(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, argv[2], -1, saver.data(), length);
    saver.pop_back();
    return RunChecks(saver);
  }
  std::fprintf(stderr, "usage: unicode_paths check SAVER.scr | unicode_paths child COUNT\n");
  return 2;
}
