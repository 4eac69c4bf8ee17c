#pragma once
// A byte file read line by line, with the line rules of the settings file: lines are read byte by
// byte and end at LF or NUL, and CR bytes vanish wherever they stand. Paths are UTF-8 text.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/support/regular_file.h"

namespace platform {

class FileStream {
 public:
  FileStream() = default;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;
  ~FileStream();

  // The most bytes a line may take, its CR bytes included: a line of the settings file is a few
  // characters, and one far longer is no such line, which reading whole could cost all the memory.
  static constexpr std::size_t kMaxLineBytes = 4096;

  // Binary mode, so no line-end conversion happens on any system. Only a regular file (or a link to
  // one) opens: a folder or a device holds no lines to read.
  bool OpenRead(const std::string& path, FileTrust trust = FileTrust::kFollowLinks);

  // The next line without its end; the empty text at the end of the file or when nothing is open.
  // None for a line longer than kMaxLineBytes, which is not read further: the stream stops there,
  // and every later line is none as well.
  std::optional<std::string> ReadLine();

 private:
  std::FILE* file_ = nullptr;
  bool overlong_ = false;
};

}  // namespace platform
