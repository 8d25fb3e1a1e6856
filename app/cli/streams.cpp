// What the tool's streams share on every system: the name of the input in
// messages. Reading and writing are the system's (streams_linux.cpp,
// streams_windows.cpp).
#include "app/cli/streams.h"

#include "core/terminaltext.h"

namespace kvadrik::cli {

bool isStandardInput(const std::optional<std::string>& file)
{
    return !file || *file == "-";
}

std::string inputName(const std::optional<std::string>& file)
{
    return isStandardInput(file) ? std::string("стандартный ввод") : kvadrik::terminalText(*file);
}

} // namespace kvadrik::cli
