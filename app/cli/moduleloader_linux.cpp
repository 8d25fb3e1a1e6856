// Loading a module on Linux: the program's file from /proc/self/exe, the
// module through dlopen.
#include "app/cli/moduleloader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace kvadrik::cli {

ProgramFile runningProgramFile()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {{}, "не найден файл самой программы (/proc/self/exe): " + error.message()};
    return {executable.native(), {}};
}

ModuleEntry loadModuleEntry(const std::string& path, const char* entry)
{
    // RTLD_LOCAL: FLINT's and GMP's symbols serve the module alone. The
    // module's references to the core resolve to this program's exports.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return {nullptr, why ? why : path + ": не загружается"};
    }
    return {dlsym(handle, entry), {}};
}

} // namespace kvadrik::cli
