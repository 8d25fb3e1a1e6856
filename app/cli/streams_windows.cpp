// The tool's streams on Windows, through the system's handles rather than the
// C run-time, whose text mode would turn LF into CRLF on the way out and
// stop reading at a Ctrl+Z byte. Bytes into and out of files and pipes pass
// unchanged; a console is read and written as UTF-16, which it shows in any
// code page, so that the tool's UTF-8 reads right there.
#include "app/cli/streams.h"

#include <windows.h>

#include <iostream>
#include <streambuf>
#include <vector>

#include "app/widetext.h"
#include "core/sheettext.h"

namespace kvadrik::cli {
namespace {

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

// Appends what was read, Failed on an error; count 0 is the end.
ReadOutcome readAllFrom(HANDLE handle, std::string& text)
{
    text.clear();
    const bool console = isConsole(handle);
    // On the heap: the tool must run on a small stack too.
    std::vector<char> buffer(64 * 1024);
    std::vector<wchar_t> wideBuffer(console ? 4096 : 0);
    for (;;) {
        DWORD count = 0;
        std::string_view chunk;
        std::string converted;
        if (console) {
            if (!ReadConsoleW(handle, wideBuffer.data(), DWORD(wideBuffer.size()), &count, nullptr))
                return {ReadOutcome::Failed, int(GetLastError())};
            // Ctrl+Z typed on a line ends the input, as it does for every
            // console program.
            std::wstring_view typed(wideBuffer.data(), count);
            const bool end = typed.find(L'\x1A') != std::wstring_view::npos;
            typed = typed.substr(0, typed.find(L'\x1A'));
            converted = utf8FromWide(typed);
            chunk = converted;
            if (end || count == 0) {
                if (text.size() + chunk.size() > kMaxInputBytes)
                    return {ReadOutcome::TooLarge, 0};
                text.append(chunk);
                return {ReadOutcome::Whole, 0};
            }
        } else {
            if (!ReadFile(handle, buffer.data(), DWORD(buffer.size()), &count, nullptr)) {
                const DWORD error = GetLastError();
                // A pipe whose writer has finished is the end of the input.
                if (error == ERROR_BROKEN_PIPE)
                    return {ReadOutcome::Whole, 0};
                return {ReadOutcome::Failed, int(error)};
            }
            if (count == 0)
                return {ReadOutcome::Whole, 0};
            chunk = std::string_view(buffer.data(), count);
        }
        if (text.size() + chunk.size() > kMaxInputBytes)
            return {ReadOutcome::TooLarge, 0};
        text.append(chunk);
    }
}

// All of text to handle, the system's error code when it fails.
int writeAllTo(HANDLE handle, std::string_view text)
{
    if (isConsole(handle)) {
        const std::wstring wide = wideFromUtf8(text);
        std::wstring_view rest = wide;
        while (!rest.empty()) {
            DWORD written = 0;
            const DWORD chunk = DWORD(std::min<std::size_t>(rest.size(), 16 * 1024));
            if (!WriteConsoleW(handle, rest.data(), chunk, &written, nullptr))
                return int(GetLastError());
            rest.remove_prefix(written);
        }
        return 0;
    }
    while (!text.empty()) {
        DWORD written = 0;
        const DWORD chunk = DWORD(std::min<std::size_t>(text.size(), 1 << 20));
        if (!WriteFile(handle, text.data(), chunk, &written, nullptr))
            return int(GetLastError());
        text.remove_prefix(written);
    }
    return 0;
}

// Standard error for std::cerr, through writeAllTo. std::cerr flushes after
// every insertion, so each piece the tool inserts (a whole UTF-8 string) is
// written at once: a console would show a sequence cut in two as two wrong
// characters.
class StandardErrorBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        pending_.push_back(traits_type::to_char_type(c));
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        pending_.append(text, std::size_t(count));
        return count;
    }
    int sync() override
    {
        flush();
        return 0;
    }

private:
    void flush()
    {
        // A failed message has nowhere else to go: the exit code tells.
        if (!pending_.empty())
            writeAllTo(GetStdHandle(STD_ERROR_HANDLE), pending_);
        pending_.clear();
    }
    std::string pending_;
};

} // namespace

void prepareStandardStreams()
{
    // Windows has no signal for a closed pipe: a write to one fails with
    // ERROR_NO_DATA, which writeOutput reports like any other failure. Kept
    // for the whole process: the module's messages go through it too.
    static StandardErrorBuffer standardError;
    std::cerr.rdbuf(&standardError);
}

std::string systemErrorText(int error)
{
    return windowsErrorText(static_cast<unsigned long>(error));
}

ReadOutcome readInput(const std::optional<std::string>& file, std::string& text)
{
    if (isStandardInput(file))
        return readAllFrom(GetStdHandle(STD_INPUT_HANDLE), text);
    const std::wstring path = wideFromUtf8(*file);
    // Others may go on reading and writing the file meanwhile, as a Linux
    // reader would let them.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {ReadOutcome::Failed, int(GetLastError())};
    const ReadOutcome outcome = readAllFrom(handle, text);
    CloseHandle(handle);
    return outcome;
}

int writeOutput(std::string_view text)
{
    return writeAllTo(GetStdHandle(STD_OUTPUT_HANDLE), text);
}

} // namespace kvadrik::cli
