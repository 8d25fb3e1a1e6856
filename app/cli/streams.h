// The tool's input and output at the level of the system: reading the file
// or standard input whole (within the reader's limit) and writing standard
// output whole, each reporting the system's error code when it fails. Each
// system has its own file (streams_linux.cpp, streams_windows.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvadrik::cli {

struct ReadOutcome {
    enum Kind { Whole, TooLarge, Failed } kind = Failed;
    int error = 0; // the system's error code when Failed (systemErrorText)
};

// Sets up the standard streams before anything is read or written: a failed
// write is reported by writeOutput, never a signal that ends the process;
// bytes pass unchanged (no line ends added or taken on the way), and text
// shown on a console reads as the UTF-8 it is.
void prepareStandardStreams();

// The system's message for an error code of readInput or writeOutput, in
// the user's language where the system has one.
std::string systemErrorText(int error);

// Whether file names standard input: none, or "-".
bool isStandardInput(const std::optional<std::string>& file);

// Reads the named file, or standard input for nothing or "-", into text:
// at most kMaxInputBytes, TooLarge when there is more.
ReadOutcome readInput(const std::optional<std::string>& file, std::string& text);

// The name of the input in messages: the file name made safe to print, or
// "стандартный ввод".
std::string inputName(const std::optional<std::string>& file);

// Writes all of text to standard output; the error code of a failed or
// short write (a full disk, a closed pipe, a file-size limit), or 0.
// prepareStandardStreams must have run.
int writeOutput(std::string_view text);

} // namespace kvadrik::cli
