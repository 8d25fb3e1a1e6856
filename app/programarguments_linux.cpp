// The arguments on Linux: main's bytes as they are.
#include "app/programarguments.h"

namespace kvadrik {

std::vector<std::string> programArguments(int argc, char* argv[])
{
    return std::vector<std::string>(argv, argv + argc);
}

} // namespace kvadrik
