// Memory for a large buffer of the engine on the system's huge pages, where
// the system gives them to any program: Linux's transparent 2 MB pages
// (pagememory_linux.cpp). Windows gives large pages only to accounts that
// hold the right to lock memory, which a user's does not
// (pagememory_windows.cpp): there the engine keeps to plain pages.
#pragma once

#include <cstddef>

namespace kvadrik {

// bytes of memory, to be released with std::free, meant to sit on huge
// pages (a hint the system may refuse: then plain pages); nullptr when the
// system has no such pages to give, and the caller allocates plainly.
// Throws std::bad_alloc when there is no memory.
void* hugePageMemory(std::size_t bytes);

} // namespace kvadrik
