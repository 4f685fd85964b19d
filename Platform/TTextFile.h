#pragma once

#include "Platform/TReadOnlyFile.h"

#include <string>
#include <vector>

// A text file read line by line as 8-bit bytes, without any code-page
// conversion. A carriage return (13) ends a line and a line feed right after it
// belongs to that line end; a line feed anywhere else is an ordinary byte of the
// line. A Ctrl-Z byte (26) ends the file: nothing after it is ever returned.
// A last line without a line end is a line like the others; lines have no
// length limit of their own, but a file read past 64 MiB raises the error of a
// file too large (FileTooLargeError). Every failure of open, read or close
// raises EInOutError.
class TTextFile {
public:
    // Opens Name (relative to the current directory or absolute) for reading
    // only, so files on read-only media can be read.
    explicit TTextFile(const std::string& Name);

    // True when the next byte is Ctrl-Z or no byte is left.
    bool Eof();
    // The next line without its line end; an empty line once the end is reached.
    std::string ReadLine();
    void Close();

private:
    // Makes at least one byte available unless the end is reached; false at the end.
    bool Fill();

    // Closed with the object if Close was not called, any failure ignored.
    TReadOnlyFile FFile;
    std::vector<char> FBuffer;
    size_t FStart = 0;
    size_t FEnd = 0;
    // Bytes read from the file so far.
    size_t FTotal = 0;
    // No byte is to be read from the file any more (its end or a Ctrl-Z was met).
    bool FAtEnd = false;
};

// Every line of the file Name, in order. The first line is read before the end
// is tested, so an empty file gives one empty line.
std::vector<std::string> ReadTextLines(const std::string& Name);
