/*
 * Reads text lines from one C file handle, which the object owns: opening again closes the
 * previous one.
 */
#include "platform/support/file_stream.h"

#include "platform/support/regular_file.h"

namespace platform {

FileStream::~FileStream() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

bool FileStream::OpenRead(const std::string& path) {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
  // A failed open leaves null here, and ReadLine then gives empty lines.
  file_ = OpenRegularFile(path);
  return file_ != nullptr;
}

std::string FileStream::ReadLine() {
  std::string line;
  if (file_ == nullptr) {
    return line;
  }
  // A zero byte ends a line too, and carriage returns are dropped, so "a\r\nb" reads as "a", then
  // "b". The byte stays an int to tell EOF from 0xFF.
  for (int byte = std::fgetc(file_); byte != EOF && byte != '\n' && byte != '\0';
       byte = std::fgetc(file_)) {
    if (byte != '\r') {
      line.push_back(static_cast<char>(byte));
    }
  }
  return line;
}

}  // namespace platform
