// Reading and writing through the system calls, so every failure comes with
// its errno (a C++ stream keeps only a flag).
#include "app/cli/streams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "core/sheettext.h"
#include "core/terminaltext.h"

namespace kvadrik::cli {
namespace {

bool isStandardInput(const std::optional<std::string>& file)
{
    return !file || *file == "-";
}

ReadOutcome readAllFrom(int fd, std::string& text)
{
    text.clear();
    // On the heap: the tool must run on a small stack (ulimit -s) too.
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return {ReadOutcome::Failed, errno};
        }
        if (count == 0)
            return {ReadOutcome::Whole, 0};
        if (text.size() + std::size_t(count) > kMaxInputBytes)
            return {ReadOutcome::TooLarge, 0};
        text.append(buffer.data(), std::size_t(count));
    }
}

} // namespace

std::string inputName(const std::optional<std::string>& file)
{
    return isStandardInput(file) ? std::string("стандартный ввод") : kvadrik::terminalText(*file);
}

ReadOutcome readInput(const std::optional<std::string>& file, std::string& text)
{
    if (isStandardInput(file))
        return readAllFrom(STDIN_FILENO, text);
    const int fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {ReadOutcome::Failed, errno};
    const ReadOutcome outcome = readAllFrom(fd, text);
    ::close(fd);
    return outcome;
}

int writeOutput(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t count = ::write(STDOUT_FILENO, text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        text.remove_prefix(std::size_t(count));
    }
    return 0;
}

} // namespace kvadrik::cli
