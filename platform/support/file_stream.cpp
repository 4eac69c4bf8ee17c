#include "platform/support/file_stream.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

// Linux opens a folder for reading as if it were an empty file, and a FIFO would hold the start-up
// until something writes to it; so the file is opened without waiting and checked before use.
// Windows refuses to open a folder, and its file system has no FIFOs.
std::FILE* OpenRegularFile(const std::string& path) {
#ifdef _WIN32
  return std::fopen(path.c_str(), "rb");
#else
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    return nullptr;
  }
  struct stat status {};
  std::FILE* file = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
                        ? fdopen(descriptor, "rb")
                        : nullptr;
  if (file == nullptr) {
    close(descriptor);
  }
  return file;
#endif
}

}  // namespace

FileStream::~FileStream() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

bool FileStream::OpenRead(const std::string& path) {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
  file_ = OpenRegularFile(path);
  return file_ != nullptr;
}

std::string FileStream::ReadLine() {
  std::string line;
  if (file_ == nullptr) {
    return line;
  }
  for (int byte = std::fgetc(file_); byte != EOF && byte != '\n' && byte != '\0';
       byte = std::fgetc(file_)) {
    if (byte != '\r') {
      line.push_back(static_cast<char>(byte));
    }
  }
  return line;
}

}  // namespace platform
