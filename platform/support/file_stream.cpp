#include "platform/support/file_stream.h"

#include "platform/support/regular_file.h"

namespace platform {

FileStream::~FileStream() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

bool FileStream::OpenRead(const std::string& path, FileTrust trust) {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
  overlong_ = false;
  file_ = OpenRegularFile(path, trust);
  return file_ != nullptr;
}

std::optional<std::string> FileStream::ReadLine() {
  std::string line;
  if (overlong_) {
    return std::nullopt;
  }
  if (file_ == nullptr) {
    return line;
  }
  std::size_t taken = 0;
  for (int byte = std::fgetc(file_); byte != EOF && byte != '\n' && byte != '\0';
       byte = std::fgetc(file_)) {
    if (++taken > kMaxLineBytes) {
      overlong_ = true;
      return std::nullopt;
    }
    if (byte != '\r') {
      line.push_back(static_cast<char>(byte));
    }
  }
  return line;
}

}  // namespace platform
