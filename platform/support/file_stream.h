#pragma once
// A byte file read or written line by line, with the line rules of the settings file: lines are
// read byte by byte and end at LF or NUL, CR bytes vanish wherever they stand, and every written
// line ends in CR LF. Paths go to the C library as 8-bit text.
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class FileStream {
 public:
  FileStream() = default;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;
  ~FileStream();

  // Binary modes, so no line-end conversion happens on any system; writing creates or truncates.
  bool OpenRead(const std::string& path);
  bool OpenWrite(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }

  // The next line without its end; the empty text at the end of the file or when nothing is open.
  std::string ReadLine();
  // Writes the bytes, then CR LF only if all of them were written; true when all of it was.
  bool WriteLine(std::string_view line);
  // True only when the stream was open, every write succeeded, and flushing and closing did too.
  bool Close();

 private:
  bool Open(const std::string& path, const char* mode);

  std::FILE* file_ = nullptr;
  bool writeFailed_ = false;
};

}  // namespace platform
