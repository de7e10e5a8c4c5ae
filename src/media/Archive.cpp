/*
 * Lists and unpacks zip, 7z and gzip files and writes changed members back into them, calling
 * libarchive through an ArchiveLibrary. A scan takes the format from the file's name, then reads
 * the regular members to their ends; a refusal on the way drops the members gathered so far.
 * Writing back copies the archive member by member into a new file in the same folder, which takes
 * the old name only when it is complete, so a failure before that leaves the old archive as it
 * was. Both directions name members the same way, so the names a scan reports serve as the keys of
 * a replacement. On Windows, writing back only returns a failure.
 */
#include "media/Archive.h"

#include "media/ArchiveLibrary.h"
#include "platform/FileDialog.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fw::media {

namespace {

// One size for three uses: the block libarchive reads the file in, the buffer for unpacked data,
// and the largest piece of a replacement handed over at once.
constexpr std::size_t kBlock = 64 * 1024;


std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The free function is reached through the library object, so that object must outlive the handle.
struct ReadCloser {
    const ArchiveLibrary* la;
    void operator()(archive* a) const { la->archive_read_free(a); }
};
struct WriteCloser {
    const ArchiveLibrary* la;
    void operator()(archive* a) const { la->archive_write_free(a); }
};
using Reader = std::unique_ptr<archive, ReadCloser>;
using Writer = std::unique_ptr<archive, WriteCloser>;

// Enables only the format asked for, so content of another kind is not quietly read as whatever it
// happens to be. No file is open yet in the reader returned.
Reader openReader(const ArchiveLibrary& la, ArchiveFormat format) {
    Reader a(la.archive_read_new(), ReadCloser{&la});
    switch (format) {
    case ArchiveFormat::Zip:
        la.archive_read_support_format_zip(a.get());
        break;
    case ArchiveFormat::SevenZip:
        la.archive_read_support_format_7zip(a.get());
        break;
    case ArchiveFormat::Gzip:
        // Gzip is a compression filter and holds no member list; the raw format presents what it
        // unpacks as a single member. Both calls are needed.
        la.archive_read_support_filter_gzip(a.get());
        la.archive_read_support_format_raw(a.get());
        break;
    }
    return a;
}

std::string errorOf(const ArchiveLibrary& la, archive* a) {
    // libarchive gives a null pointer when no error text is set, and a std::string must not be
    // built from that.
    const char* text = la.archive_error_string(a);
    return text ? text : "unknown error";
}

// Encryption can surface as an ordinary read error, so the wording is what tells it from damage.
bool mentionsEncryption(const std::string& text) {
    const std::string low = platform::asciiLowered(text);
    return low.find("encrypt") != std::string::npos || low.find("passphrase") != std::string::npos ||
           low.find("password") != std::string::npos;
}

// The member's name: a gzip file's one member is named by the file itself.
std::string memberName(const ArchiveLibrary& la, archive_entry* entry, ArchiveFormat format,
                       const std::string& path) {
    if (format == ArchiveFormat::Gzip) {
        // libarchive names a raw member "data", which says nothing to the user. "GAME.ST.GZ" gives
        // "GAME.ST" instead; a name of three characters or fewer is left whole.
        std::string name = platform::fileTitleOf(path);
        if (name.size() > 3 && platform::asciiLowered(name.substr(name.size() - 3)) == ".gz") name.resize(name.size() - 3);
        return name;
    }
    // The name can be null, for one that cannot be converted; a scan then refuses the empty name
    // through safeMemberName().
    const char* name = la.archive_entry_pathname(entry);
    return name ? name : "";
}

} // namespace

// Goes by the ending of the name alone, in any letter case; the content is not looked at until a
// reader opens the file.
std::optional<ArchiveFormat> archiveFormatOf(std::string_view fileName) {
    const std::string name = platform::asciiLowered(platform::fileTitleOf(std::string(fileName)));
    const auto endsWith = [&](std::string_view tail) {
        // Something must stand before the ending: ".zip" is 4 characters, no longer than the
        // ending itself, and so has no format.
        return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith(".zip")) return ArchiveFormat::Zip;
    if (endsWith(".7z")) return ArchiveFormat::SevenZip;
    if (endsWith(".gz")) return ArchiveFormat::Gzip;
    return std::nullopt;
}

std::string_view archiveFormatName(ArchiveFormat format) {
    switch (format) {
    case ArchiveFormat::Zip:
        return "ZIP archive";
    case ArchiveFormat::SevenZip:
        return "7z archive";
    case ArchiveFormat::Gzip:
        return "gzip file";
    }
    return "archive";
}

// Judges the text of the name only, with "/" and "\" both as separators on every system. Absolute
// names, drive letters such as "C:" and any ".." part are refused; dots inside a longer part are
// not, so "a..b/c" passes.
bool safeMemberName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return false;
    // System calls end a path at the first NUL, so the name used would be shorter than the name
    // checked here.
    if (name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // For "a/.." the first part is "a" (0 to 1), then start is 2 and the second part is "..",
    // which is refused. With "a/" the last part starts at the size itself and is empty; start then
    // becomes 3 and the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

namespace {

// `given`, or else the process's library, loaded only once an archive is
// really opened: what is refused on its name or file alone needs none.
const ArchiveLibrary& libraryOf(const ArchiveLibrary* given) { return given ? *given : archiveLibrary(); }

// The checks run from cheap to costly: name, file type, library, headers, data. `keep` chooses the
// members whose bytes are wanted, and `keepAtMost` limits the bytes held for each of them; the
// others are still read through, for their real size and to find damage.
ArchiveScan scanWith(const ArchiveLibrary* given, const std::string& path,
                     const std::function<bool(const ArchiveMember&)>& keep, std::size_t keepAtMost) {
    ArchiveScan scan;
    const auto format = archiveFormatOf(path);
    // Without a known format the value here means nothing, as the scan is refused just below.
    scan.format = format.value_or(ArchiveFormat::Zip);
    // Sets the problem on the shared scan and returns a copy of it. Members already read are
    // dropped, so a caller cannot take part of a refused archive for the whole.
    const auto refuse = [&scan](ArchiveProblem problem, std::string reason) {
        scan.problem = problem;
        scan.reason = std::move(reason);
        scan.members.clear();
        return scan;
    };
    if (!format) return refuse(ArchiveProblem::NotThisFormat, "its name shows no known archive format");
#ifndef _WIN32
    // A pipe or a device named .zip would block or never end.
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &info) != 0) return refuse(ArchiveProblem::Unreadable, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refuse(ArchiveProblem::Unreadable, "it is not a regular file");
#endif
    const ArchiveLibrary& la = libraryOf(given);
    if (!la.loaded()) return refuse(ArchiveProblem::NoLibrary, la.problem);
    Reader a = openReader(la, *format);
    const std::string notThis = "it is not a " + std::string(archiveFormatName(*format));
    if (la.archive_read_open_filename(a.get(), path.c_str(), kBlock) != ARCHIVE_OK) {
        // No reader of the format took the file: it is something else.
        const int error = la.archive_errno(a.get());
        // EILSEQ is libarchive's number for a wrong file format on systems without EFTYPE. Other
        // positive numbers are the system's own; libarchive's general error is -1, for which its
        // text is used.
        if (error == EILSEQ) return refuse(ArchiveProblem::NotThisFormat, notThis);
        return refuse(ArchiveProblem::Unreadable, error > 0 ? std::strerror(error) : errorOf(la, a.get()));
    }
    // Bytes of the members already finished; the one being read is counted in `read` and added at
    // its end.
    std::uintmax_t total = 0;
    std::string buffer(kBlock, '\0');
    for (bool first = true;; first = false) {
        archive_entry* entry = nullptr;
        const int r = la.archive_read_next_header(a.get(), &entry);
        if (r == ARCHIVE_EOF) break;
        // Result codes fall as they get worse: ARCHIVE_OK is 0, ARCHIVE_WARN -20, ARCHIVE_FAILED
        // -25, ARCHIVE_FATAL -30. After a warning the entry is still usable, so only codes below
        // it stop the scan.
        if (r < ARCHIVE_WARN) {
            const std::string error = errorOf(la, a.get());
            if (mentionsEncryption(error))
                return refuse(ArchiveProblem::Encrypted, "it is encrypted, and Fenwarde cannot unpack "
                                                         "encrypted archives");
            // libarchive settles the format while it reads the first header, so only there does
            // this text mean another kind of file.
            if (first && (error.find("Unrecognized archive format") != std::string::npos ||
                          error.find("nrecognized") != std::string::npos))
                return refuse(ArchiveProblem::NotThisFormat, notThis);
            return refuse(ArchiveProblem::Broken, "it is broken or cut short (" + error + ")");
        }
        // The raw format takes any content, so a plain file named ".gz" would come through as a
        // member of itself. Only the filter in use shows that it really was gzip.
        if (first && *format == ArchiveFormat::Gzip &&
            la.archive_filter_code(a.get(), 0) != ARCHIVE_FILTER_GZIP)
            return refuse(ArchiveProblem::NotThisFormat, notThis);

        ArchiveMember member;
        member.name = memberName(la, entry, *format, path);
        member.fileName = platform::fileTitleOf(member.name);
        // Done before folders are skipped, so a folder entry with such a name refuses the archive
        // too.
        if (!safeMemberName(member.name))
            return refuse(ArchiveProblem::UnsafeName,
                          "the member name " + inQuotes(member.name) +
                              " leads outside the folder it would be unpacked into");
        const auto type = la.archive_entry_filetype(entry);
        // A hard link can carry the type of a regular file, so it is asked for separately and
        // before the type decides.
        if (type == AE_IFLNK || la.archive_entry_hardlink(entry) != nullptr)
            return refuse(ArchiveProblem::Special, "the member " + inQuotes(member.name) + " is a link");
        if (type == AE_IFDIR) continue;
        if (type != AE_IFREG)
            return refuse(ArchiveProblem::Special,
                          "the member " + inQuotes(member.name) + " is a device or another special file");
        if (la.archive_entry_is_encrypted(entry))
            return refuse(ArchiveProblem::Encrypted,
                          "the member " + inQuotes(member.name) +
                              " is encrypted, and Fenwarde cannot unpack encrypted archives");
        const auto tooLarge = [&] {
            return refuse(ArchiveProblem::TooLarge, "the member " + inQuotes(member.name) +
                                                        " is larger than 64 MiB, more than any disk image");
        };
        const auto tooMuch = [&] {
            return refuse(ArchiveProblem::TooLarge, "it unpacks to more than 256 MiB");
        };
        // A declared size allows a refusal before anything is unpacked. It is optional, as a gzip
        // member has none, and may be wrong, so the bytes are counted again below.
        if (la.archive_entry_size_is_set(entry)) {
            // A negative size would become a huge number in the unsigned type; it is taken as 0.
            const auto declared =
                static_cast<std::uintmax_t>(std::max<la_int64_t>(0, la.archive_entry_size(entry)));
            if (declared > kMaxMemberBytes) return tooLarge();
            // With 200 MiB already counted, a member of 60 MiB passes the limit of 64 but brings
            // the sum to 260, over 256. Reaching a limit exactly is allowed.
            if (total + declared > kMaxUnpackedBytes) return tooMuch();
            member.size = declared;
        }
        // Asked once for each regular member, before its data: the names are set, the size only if
        // declared, and there are no bytes yet. An empty function keeps nothing.
        member.kept = keep && keep(member);
        std::uintmax_t read = 0;
        for (;;) {
            const la_ssize_t n = la.archive_read_data(a.get(), buffer.data(), buffer.size());
            if (n == 0) break;
            if (n < 0) {
                const std::string error = errorOf(la, a.get());
                if (mentionsEncryption(error))
                    return refuse(ArchiveProblem::Encrypted,
                                  "the member " + inQuotes(member.name) +
                                      " is encrypted, and Fenwarde cannot unpack encrypted archives");
                return refuse(ArchiveProblem::Broken, "it is broken or cut short (" + error + ")");
            }
            // Counting what really arrives stops a member at most one block past its limit,
            // whatever its header said.
            read += static_cast<std::uintmax_t>(n);
            if (read > kMaxMemberBytes) return tooLarge();
            if (total + read > kMaxUnpackedBytes) return tooMuch();
            // With keepAtMost at 100000, the first block adds 65536 bytes and the second only
            // 34464; later blocks are counted but not stored.
            if (member.kept && member.bytes.size() < keepAtMost)
                member.bytes.append(buffer.data(),
                                    std::min(static_cast<std::size_t>(n), keepAtMost - member.bytes.size()));
        }
        // The counted size replaces the declared one.
        member.size = read;
        total += read;
        scan.members.push_back(std::move(member));
    }
    return scan;
}

} // namespace

ArchiveScan scanArchive(const std::string& path, const std::function<bool(const ArchiveMember&)>& keep,
                        std::size_t keepAtMost) {
    return scanWith(nullptr, path, keep, keepAtMost);
}

ArchiveScan scanArchive(const ArchiveLibrary& library, const std::string& path,
                        const std::function<bool(const ArchiveMember&)>& keep, std::size_t keepAtMost) {
    return scanWith(&library, path, keep, keepAtMost);
}

#ifndef _WIN32

namespace {

platform::Outcome systemFailure(const std::string& what, int error) {
    return platform::Outcome::failure(what + ": " + std::strerror(error));
}

// "a.zip" gives ".", "/a.zip" gives "/" and "/x/a.zip" gives "/x".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The writer's reason: the system's when it gave one (a full disk), else libarchive's.
std::string writeError(const ArchiveLibrary& la, archive* a) {
    const int error = la.archive_errno(a);
    return error > 0 ? std::strerror(error) : errorOf(la, a);
}

// Where the new archive goes. A failed write is remembered and the rest is
// passed over: libarchive then finishes the archive as usual and frees all it
// holds (after a failed write of its own it would not), and the new file is
// thrown away.
struct Sink {
    // Borrowed: replaceWith() opens and closes it.
    int fd = -1;
    // The errno of the first failure, or 0. Once it is set, nothing more is written.
    int error = 0;
};

// Hands libarchive's output to the file, going on after a partial write. It reports the full
// length even after a failure, so sink->error is the only sign of one and must be checked before
// the file is used.
la_ssize_t sinkWrite(archive*, void* data, const void* buffer, size_t length) {
    auto* sink = static_cast<Sink*>(data);
    const auto* bytes = static_cast<const char*>(buffer);
    for (std::size_t done = 0; sink->error == 0 && done < length;) {
        const ssize_t n = ::write(sink->fd, bytes + done, length - done);
        // A signal came before anything was written; the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so EIO takes its place; going on would loop
            // without end.
            sink->error = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<la_ssize_t>(length);
}

// Anything but ARCHIVE_OK counts as unable to write, a warning included. Gzip again needs both the
// filter and the raw format, as in openReader().
bool setWriteFormat(const ArchiveLibrary& la, archive* w, ArchiveFormat format) {
    switch (format) {
    case ArchiveFormat::Zip:
        return la.archive_write_set_format_zip(w) == ARCHIVE_OK;
    case ArchiveFormat::SevenZip:
        return la.archive_write_set_format_7zip(w) == ARCHIVE_OK;
    case ArchiveFormat::Gzip:
        return la.archive_write_add_filter_gzip(w) == ARCHIVE_OK &&
               la.archive_write_set_format_raw(w) == ARCHIVE_OK;
    }
    return false;
}

// Copies every member of `a` into `w`, the replaced ones with their new bytes.
platform::Outcome copyMembers(const ArchiveLibrary& la, archive* a, archive* w, ArchiveFormat format,
                              const std::string& path, const std::map<std::string, std::string>& replacements,
                              std::size_t& replaced) {
    // Each entry read is handed on to the writer, so names, modes and times carry over and the
    // members keep their order. Data passes through one block at a time.
    std::string buffer(kBlock, '\0');
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = la.archive_read_next_header(a, &entry);
        if (r == ARCHIVE_EOF) return platform::Outcome::success();
        if (r < ARCHIVE_WARN)
            return platform::Outcome::failure("the archive cannot be read (" + errorOf(la, a) + ")");
        // Must be the same naming as in the scan: a gzip member is looked up by the archive's name
        // without ".gz", not by libarchive's own name for it.
        const std::string name = memberName(la, entry, format, path);
        const auto replacement =
            la.archive_entry_filetype(entry) == AE_IFREG ? replacements.find(name) : replacements.end();
        if (replacement != replacements.end()) {
            // The header goes out before the data, and the zip and 7z writers accept no more bytes
            // than it declares. With the old size left in, a longer replacement would be cut.
            la.archive_entry_set_size(entry, static_cast<la_int64_t>(replacement->second.size()));
            la.archive_entry_set_mtime(entry, ::time(nullptr), 0);
            // Counts the entries matched, which replaceWith() compares with the number of
            // replacements asked for.
            ++replaced;
        }
        if (la.archive_write_header(w, entry) < ARCHIVE_WARN)
            return platform::Outcome::failure("the new archive cannot be written (" + writeError(la, w) +
                                              ")");
        // Folders and links consist of their header alone.
        if (la.archive_entry_filetype(entry) != AE_IFREG) continue;
        if (replacement != replacements.end()) {
            const std::string& bytes = replacement->second;
            // The writer may take less than it is offered, so the position moves by what it took.
            // 150000 bytes go as 65536, 65536 and 18928 if each piece is taken whole; an empty
            // replacement skips the loop and leaves an empty member.
            for (std::size_t done = 0; done < bytes.size();) {
                const la_ssize_t n =
                    la.archive_write_data(w, bytes.data() + done, std::min(kBlock, bytes.size() - done));
                if (n <= 0)
                    return platform::Outcome::failure("the new archive cannot be written (" +
                                                      writeError(la, w) + ")");
                done += static_cast<std::size_t>(n);
            }
            // The old data is not read here; asking for the next header passes over it.
            continue;
        }
        for (;;) {
            const la_ssize_t n = la.archive_read_data(a, buffer.data(), buffer.size());
            if (n == 0) break;
            if (n < 0)
                return platform::Outcome::failure("the archive cannot be read (" + errorOf(la, a) + ")");
            // A short write is a failure here, as the rest of the block would be missing from the
            // copy.
            if (la.archive_write_data(w, buffer.data(), static_cast<std::size_t>(n)) != n)
                return platform::Outcome::failure("the new archive cannot be written (" + writeError(la, w) +
                                                  ")");
        }
    }
}

// Builds the new archive under a temporary name, and only the rename at the end touches `path`.
// What can be refused without writing, such as an unknown format or a read-only file, is checked
// before the temporary file exists.
platform::Outcome replaceWith(const ArchiveLibrary* given, const std::string& path,
                              const std::map<std::string, std::string>& replacements) {
    const auto format = archiveFormatOf(path);
    if (!format) return platform::Outcome::failure("libarchive cannot write this kind of file");
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return systemFailure(path, errno);
    // The user made it read only: it is not replaced behind their back.
    if ((info.st_mode & S_IWUSR) == 0) return platform::Outcome::failure("the archive is read only");
    const ArchiveLibrary& la = libraryOf(given);
    if (!la.loaded()) return platform::Outcome::failure(la.problem);

    const std::string folder = folderOf(path);
    // It lies in the same folder because a rename cannot cross file systems. For "/x/a.zip" the
    // pattern is "/x/.a.zip.new-XXXXXX"; mkstemp writes the real ending into this string, which
    // the later unlink and rename rely on.
    std::string temp = folder + "/." + platform::fileTitleOf(path) + ".new-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return systemFailure("the folder " + inQuotes(folder) + " cannot be written", errno);
    // For failures while `fd` is still open. The outcome is complete before close and unlink run,
    // so they cannot change the reason it gives.
    const auto undo = [&](platform::Outcome outcome) {
        ::close(fd);
        ::unlink(temp.c_str());
        return outcome;
    };

    Reader a = openReader(la, *format);
    if (la.archive_read_open_filename(a.get(), path.c_str(), kBlock) != ARCHIVE_OK)
        return undo(platform::Outcome::failure("the archive cannot be read (" + errorOf(la, a.get()) + ")"));
    Writer w(la.archive_write_new(), WriteCloser{&la});
    if (!setWriteFormat(la, w.get(), *format))
        return undo(platform::Outcome::failure("libarchive cannot write a " +
                                               std::string(archiveFormatName(*format)) + " (" +
                                               errorOf(la, w.get()) + ")"));
    // Without this libarchive fills the last block with zeros, in blocks of 10240 bytes by
    // default: 25000 bytes of archive would become 30720.
    la.archive_write_set_bytes_in_last_block(w.get(), 1);
    Sink sink{fd, 0};
    if (la.archive_write_open2(w.get(), &sink, nullptr, &sinkWrite, nullptr, nullptr) != ARCHIVE_OK)
        return undo(platform::Outcome::failure("the new archive cannot be written (" +
                                               writeError(la, w.get()) + ")"));
    std::size_t replaced = 0;
    if (auto copied = copyMembers(la, a.get(), w.get(), *format, path, replacements, replaced); !copied)
        return undo(copied);
    // An entry may have gone since the scan. The new file is then dropped, since the user's
    // changed bytes would not be in it.
    if (replaced != replacements.size())
        return undo(platform::Outcome::failure("the archive no longer holds the member that was unpacked"));
    // Closing writes what is still held back, such as a zip's central directory. It is done here
    // and not left to the deleter, which ignores the result.
    if (la.archive_write_close(w.get()) != ARCHIVE_OK)
        return undo(platform::Outcome::failure("the new archive cannot be written (" +
                                               writeError(la, w.get()) + ")"));
    // Looked at only after the close, whose last writes pass through sinkWrite() as well and are
    // reported to libarchive as done.
    if (sink.error != 0) return undo(systemFailure("the new archive cannot be written", sink.error));
    // The new archive is on the disk before it takes the old one's name.
    if (::fchmod(fd, info.st_mode & 07777) != 0 || ::fsync(fd) != 0)
        return undo(systemFailure("the new archive cannot be written", errno));
    // The descriptor is not to be used again after close, even a failed one, so undo() no longer
    // fits from here on. errno is saved first because unlink may change it.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return systemFailure("the new archive cannot be written", error);
    }
    // The rename replaces the old archive in one step: whoever opens the path finds either the old
    // file or the new one.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return systemFailure("the new archive cannot take the old one's place", error);
    }
    // Syncing the folder makes the rename itself last through a power cut. The new archive is
    // already in place, so a failure here is not reported.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return platform::Outcome::success();
}

} // namespace

platform::Outcome replaceMembers(const std::string& path,
                                 const std::map<std::string, std::string>& replacements) {
    return replaceWith(nullptr, path, replacements);
}

platform::Outcome replaceMembers(const ArchiveLibrary& library, const std::string& path,
                                 const std::map<std::string, std::string>& replacements) {
    return replaceWith(&library, path, replacements);
}

#else

// Keeps the same interface where the POSIX calls above are not compiled in; the archive is not
// touched.
platform::Outcome replaceMembers(const std::string&, const std::map<std::string, std::string>&) {
    return platform::Outcome::failure("writing archives back is not available on this system");
}

platform::Outcome replaceMembers(const ArchiveLibrary&, const std::string&,
                                 const std::map<std::string, std::string>&) {
    return platform::Outcome::failure("writing archives back is not available on this system");
}

#endif

} // namespace fw::media
