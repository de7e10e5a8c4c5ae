#pragma once

// libarchive is opened when an archive is first used, not linked: most
// sessions never open one, and the library with all that it pulls in
// (libxml2, nettle, bzip2, ...) would otherwise be loaded at every start.
// Its headers still give the types, the constants and, through decltype, the
// signature of each function looked up.
#include <archive.h>
#include <archive_entry.h>

#include <string>

namespace fw::media {

// Every libarchive function that Fenwarde calls, each named once.
#define FENWARDE_ARCHIVE_FUNCTIONS(X)                                                                        \
    X(archive_read_new)                                                                                      \
    X(archive_read_support_format_zip)                                                                       \
    X(archive_read_support_format_7zip)                                                                      \
    X(archive_read_support_format_raw)                                                                       \
    X(archive_read_support_filter_gzip)                                                                      \
    X(archive_read_open_filename)                                                                            \
    X(archive_read_next_header)                                                                              \
    X(archive_read_data)                                                                                     \
    X(archive_read_free)                                                                                     \
    X(archive_filter_code)                                                                                   \
    X(archive_errno)                                                                                         \
    X(archive_error_string)                                                                                  \
    X(archive_entry_pathname)                                                                                \
    X(archive_entry_filetype)                                                                                \
    X(archive_entry_hardlink)                                                                                \
    X(archive_entry_is_encrypted)                                                                            \
    X(archive_entry_size_is_set)                                                                             \
    X(archive_entry_size)                                                                                    \
    X(archive_entry_set_size)                                                                                \
    X(archive_entry_set_mtime)                                                                               \
    X(archive_write_new)                                                                                     \
    X(archive_write_set_format_zip)                                                                          \
    X(archive_write_set_format_7zip)                                                                         \
    X(archive_write_set_format_raw)                                                                          \
    X(archive_write_add_filter_gzip)                                                                         \
    X(archive_write_set_bytes_in_last_block)                                                                 \
    X(archive_write_open2)                                                                                   \
    X(archive_write_header)                                                                                  \
    X(archive_write_data)                                                                                    \
    X(archive_write_close)                                                                                   \
    X(archive_write_free)

// The functions of one loaded libarchive; all set, or `problem` says why not.
struct ArchiveLibrary {
#define FENWARDE_ARCHIVE_POINTER(name) decltype(&::name) name = nullptr;
    FENWARDE_ARCHIVE_FUNCTIONS(FENWARDE_ARCHIVE_POINTER)
#undef FENWARDE_ARCHIVE_POINTER

    // Empty once every function was found; otherwise what failed, why and
    // what to do, worded to follow "The archive ... cannot be used: ".
    std::string problem;
    bool loaded() const { return problem.empty(); }
};

// The libarchive of Debian's package libarchive13 (3.6.0 and later have every function above).
#ifdef _WIN32
inline constexpr const char* kArchiveLibraryName = "archive.dll";
#else
inline constexpr const char* kArchiveLibraryName = "libarchive.so.13";
#endif
inline constexpr const char* kArchiveLibraryPackage = "libarchive13";

// Opens the library `soname` and looks up every function. A library that was
// opened is never closed again.
ArchiveLibrary loadArchiveLibrary(const char* soname);

// The process's libarchive (kArchiveLibraryName): loaded at the first call,
// from whichever thread makes it, and only once.
const ArchiveLibrary& archiveLibrary();

} // namespace fw::media
