// The tool's input and output at the level of the system: reading the file
// or standard input whole (within the reader's limit) and writing standard
// output whole, each reporting the system's error number when it fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvadrik::cli {

struct ReadOutcome {
    enum Kind { Whole, TooLarge, Failed } kind = Failed;
    int error = 0; // errno when Failed
};

// Reads the named file, or standard input for nothing or "-", into text:
// at most kMaxInputBytes, TooLarge when there is more.
ReadOutcome readInput(const std::optional<std::string>& file, std::string& text);

// The name of the input in messages: the file name made safe to print, or
// "стандартный ввод".
std::string inputName(const std::optional<std::string>& file);

// Writes all of text to standard output; the errno of a failed or short
// write (a full disk, a closed pipe, a file-size limit), or 0. SIGPIPE and
// SIGXFSZ must be ignored, so that these are reported as EPIPE and EFBIG
// rather than ending the process.
int writeOutput(std::string_view text);

} // namespace kvadrik::cli
