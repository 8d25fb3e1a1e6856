// Loading a module on Windows: the program's file from GetModuleFileNameW,
// the module through LoadLibraryExW, with UTF-16 paths throughout (a folder
// with a Cyrillic name is the common case: the user's own profile).
#include "app/cli/moduleloader.h"

#include <windows.h>

#include <string_view>
#include <vector>

#include "app/widetext.h"

namespace kvadrik::cli {

ProgramFile runningProgramFile()
{
    // Paths may be longer than MAX_PATH; the buffer grows until it fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return {{}, "не найден файл самой программы: " + windowsErrorText(GetLastError())};
        if (length < buffer.size())
            return {utf8FromWide(std::wstring_view(buffer.data(), length)), {}};
        buffer.resize(buffer.size() * 2);
    }
}

ModuleEntry loadModuleEntry(const std::string& path, const char* entry)
{
    // The module's folder first for the DLLs it links (the tool's core
    // beside it), then the system's folders; not the current directory
    // nor PATH, where anyone's DLL of the same name may lie.
    const std::wstring widePath = wideFromUtf8(path);
    HMODULE module =
        LoadLibraryExW(widePath.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module)
        return {nullptr, path + ": " + windowsErrorText(GetLastError())};
    return {reinterpret_cast<void*>(GetProcAddress(module, entry)), {}};
}

} // namespace kvadrik::cli
