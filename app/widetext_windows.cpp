// UTF-8 and UTF-16 through the system's own conversions, and its messages.
#include "app/widetext.h"

#include <windows.h>

namespace kvadrik {

std::wstring wideFromUtf8(std::string_view text)
{
    // The system call treats a zero length as an error, so empty text never reaches it.
    if (text.empty())
        return {};
    // Without a buffer the call only counts the units needed; the explicit input length keeps a
    // terminating null out of the count.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string utf8FromWide(std::wstring_view text)
{
    if (text.empty())
        return {};
    // Measured in bytes: a lone L'é' gives 2.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string windowsErrorText(unsigned long code)
{
    wchar_t* message = nullptr;
    // The system allocates the buffer and stores its address in message, hence the cast.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    // On failure message stays null and length 0, which leads to the numeric text below.
    std::wstring_view text(message ? message : L"", length);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.remove_suffix(1);
    // Reachable only once the line end is gone: "Text.\r\n" becomes "Text.", then "Text".
    if (!text.empty() && text.back() == L'.')
        text.remove_suffix(1);
    std::string result = text.empty() ? "ошибка " + std::to_string(code) : utf8FromWide(text);
    // text points into this buffer, so it is freed only after result has its copy.
    LocalFree(message);
    return result;
}

} // namespace kvadrik
