// What loading a module of the tool needs from the system: the running
// program's own file, and a module's entry loaded from a path. One file for
// each system implements it (moduleloader_linux.cpp, moduleloader_windows.cpp);
// what to load and how to check it is the caller's (exactloader.cpp).
#pragma once

#include <string>

namespace kvadrik::cli {

// The running program's file as an absolute UTF-8 path, resolved as the
// system started it (never from argv[0] or the current directory); or empty,
// and problem says why.
struct ProgramFile {
    std::string path;
    std::string problem;
};
ProgramFile runningProgramFile();

// Loads the module at path (UTF-8), which then stays loaded to the end of the
// process, and finds the function entry in it. address is null when it
// cannot: problem then says why the module did not load, and is empty when
// it loaded but has no such entry. The module's own libraries are looked for
// beside it and in the system's places, never in the current directory.
struct ModuleEntry {
    void* address = nullptr;
    std::string problem;
};
ModuleEntry loadModuleEntry(const std::string& path, const char* entry);

} // namespace kvadrik::cli
