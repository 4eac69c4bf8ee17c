#pragma once
// A byte file read line by line, with the line rules of the settings file: lines are read byte by
// byte and end at LF or NUL, and CR bytes vanish wherever they stand. Paths are UTF-8 text.
#include <cstdio>
#include <string>

namespace platform {

class FileStream {
 public:
  FileStream() = default;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;
  ~FileStream();

  // Binary mode, so no line-end conversion happens on any system. Only a regular file (or a link to
  // one) opens: a folder or a device holds no lines to read.
  bool OpenRead(const std::string& path);

  // The next line without its end; the empty text at the end of the file or when nothing is open.
  std::string ReadLine();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace platform
