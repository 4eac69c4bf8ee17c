#include "platform/support/file_stream.h"

namespace platform {

FileStream::~FileStream() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

bool FileStream::OpenRead(const std::string& path) {
  return Open(path, "rb");
}

bool FileStream::OpenWrite(const std::string& path) {
  return Open(path, "wb");
}

bool FileStream::Open(const std::string& path, const char* mode) {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
  file_ = std::fopen(path.c_str(), mode);
  writeFailed_ = false;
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

bool FileStream::WriteLine(std::string_view line) {
  const bool written = file_ != nullptr &&
                       std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                       std::fwrite("\r\n", 1, 2, file_) == 2;
  writeFailed_ = writeFailed_ || !written;
  return written;
}

bool FileStream::Close() {
  if (file_ == nullptr) {
    return false;
  }
  const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return !writeFailed_ && flushed && closed;
}

}  // namespace platform
