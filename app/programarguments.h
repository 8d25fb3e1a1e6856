// The programs' command-line arguments as UTF-8 text, whatever form the
// system hands them to main in: on Windows main's argv is in the ANSI code page,
// which cannot hold every file name, while the system keeps the command
// line in UTF-16 (programarguments_linux.cpp, programarguments_windows.cpp).
#pragma once

#include <string>
#include <vector>

namespace kvadrik {

// argc and argv as main received them; the program's name first.
std::vector<std::string> programArguments(int argc, char* argv[]);

} // namespace kvadrik
