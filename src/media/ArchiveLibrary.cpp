/*
 * Loads libarchive at run time and fills a table of function pointers from it. openLibrary() and
 * lookUp() hide the difference between Windows and POSIX and report a failure as text, which
 * loadArchiveLibrary() turns into `problem`. archiveLibrary() keeps one such table for the whole
 * process.
 */
#include "media/ArchiveLibrary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace fw::media {

namespace {

std::string cannotLoad(const std::string& why) {
    return "Fenwarde could not load libarchive, which it reads and writes archives with (" + why +
           "); install the package " + kArchiveLibraryPackage + ", version 3.6.0 or later";
}

#ifdef _WIN32
void* openLibrary(const char* soname, std::string& error) {
    void* handle = reinterpret_cast<void*>(::LoadLibraryA(soname));
    if (!handle) error = std::string(soname) + ": error " + std::to_string(::GetLastError());
    return handle;
}
void* lookUp(void* handle, const char* name, std::string& error) {
    void* found = reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle), name));
    if (!found) error = std::string(name) + " is missing";
    return found;
}
#else
// dlerror() clears its message when read and may give null, so it is called once and `fallback`
// stands in.
std::string lastError(const std::string& fallback) {
    const char* text = ::dlerror();
    return text ? text : fallback;
}
void* openLibrary(const char* soname, std::string& error) {
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) error = lastError(std::string(soname) + " was not found");
    return handle;
}
// An older message is cleared first, so that lastError() tells of this dlsym() and not of an
// earlier failure.
void* lookUp(void* handle, const char* name, std::string& error) {
    ::dlerror();
    void* found = ::dlsym(handle, name);
    if (!found) error = lastError(std::string(name) + " is missing");
    return found;
}
#endif

} // namespace

ArchiveLibrary loadArchiveLibrary(const char* soname) {
    ArchiveLibrary library;
    std::string error;
    void* handle = openLibrary(soname, error);
    if (!handle) {
        library.problem = cannotLoad(error);
        return library;
    }
// One name gives both the symbol and the pointer's type. Once `error` is filled the remaining
// lookups are skipped, so it names the first missing function.
#define FENWARDE_ARCHIVE_LOOKUP(name)                                                                        \
    if (error.empty()) library.name = reinterpret_cast<decltype(&::name)>(lookUp(handle, #name, error));
    FENWARDE_ARCHIVE_FUNCTIONS(FENWARDE_ARCHIVE_LOOKUP)
#undef FENWARDE_ARCHIVE_LOOKUP
    // All or nothing: a library that lacks one function is not used at all.
    if (!error.empty()) {
        ArchiveLibrary unusable;
        unusable.problem = cannotLoad(error);
        return unusable;
    }
    return library;
}

const ArchiveLibrary& archiveLibrary() {
    // A failed load is kept too: a library installed later is found at the next start.
    static const ArchiveLibrary library = loadArchiveLibrary(kArchiveLibraryName);
    return library;
}

} // namespace fw::media
