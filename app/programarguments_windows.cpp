// The arguments on Windows: the UTF-16 command line split as the C run-time
// splits it for main (quotes and backslashes alike), each made UTF-8.
#include "app/programarguments.h"

#include <windows.h>

#include <shellapi.h>

#include "app/widetext.h"

namespace kvadrik {

std::vector<std::string> programArguments(int argc, char* argv[])
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    arguments.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        arguments.push_back(utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

} // namespace kvadrik
