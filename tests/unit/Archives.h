/*
 * Makes disk images as byte strings, packs them into archives with libarchive and unpacks archives
 * into a map for comparison. A test puts bytes, often from makeStImage, into Member records;
 * writeArchive stores them in the given order, and readMembers returns the regular ones by name.
 * The functions share no state. Failing to open a file, write a header or read a member's data
 * throws std::runtime_error, which fails the test at that point.
 */
#pragma once

// Archives and disk images that tests make for themselves: no real games.
#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fw::test {

// A made-up .st image: a boot sector with the geometry, a root directory
// with the volume label, the sectors filled with a pattern of `seed`.
inline std::string makeStImage(unsigned sides = 2, unsigned tracks = 80, unsigned sectors = 9,
                               const std::string& label = "GAMEDISK", unsigned char seed = 1,
                               std::size_t size = 0) {
    // The default geometry gives 2 * 80 * 9 = 1440 sectors, or 737280 bytes. A given size changes
    // the length but not the total in the boot sector, which is how tests get an image shorter
    // than it claims.
    const unsigned total = sides * tracks * sectors;
    std::string bytes(size ? size : std::size_t{total} * 512, '\0');
    // The seed shifts the pattern, so disks with different seeds differ: byte 0 is 17 >> 3 = 2 for
    // seed 1 and 34 >> 3 = 4 for seed 2.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 31 + seed * 17) >> 3);
    // Stores the low byte first, so 1440 (0x05A0) becomes A0 05. A value that would pass the end
    // is dropped.
    const auto le16 = [&](std::size_t at, unsigned value) {
        if (at + 1 >= bytes.size()) return;
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>(value >> 8);
    };
    // Below one sector there is no room for a boot sector, so the bare pattern is returned.
    if (bytes.size() < 512) return bytes;
    bytes[0] = '\x60';
    le16(0x0B, 512);
    bytes[0x0D] = 2;
    le16(0x0E, 1);
    bytes[0x10] = 2;
    le16(0x11, 112);
    le16(0x13, total);
    bytes[0x15] = '\xF9';
    le16(0x16, 5);
    le16(0x18, sectors);
    le16(0x1A, sides);
    // The root directory follows one boot sector and two FATs of five sectors: 11 * 512 = 5632.
    // These numbers must match the fields written at 0x0E, 0x10 and 0x16.
    const std::size_t root = (1 + 2 * 5) * 512;
    // Clears the first seven entries of 32 bytes, since the pattern would otherwise read as file
    // names.
    if (root + 7 * 32 <= bytes.size()) {
        for (std::size_t i = 0; i < 7 * 32; ++i)
            bytes[root + i] = '\0';
        if (!label.empty()) {
            std::string name = label;
            // FAT labels take exactly 11 characters: shorter ones are padded with spaces, longer
            // ones cut. Attribute 0x08 marks the entry as the volume label.
            name.resize(11, ' ');
            bytes.replace(root, 11, name);
            bytes[root + 11] = 0x08;
        }
    }
    return bytes;
}

// One member of a made-up archive. `link` makes a symbolic link to it
// instead; `type` another file type (AE_IFCHR, ...).
struct Member {
    // Tests fill these fields by position, so their order matters.
    std::string name = {};
    std::string bytes = {};
    std::string link = {};
    unsigned type = AE_IFREG;
    bool declaredSizeOnly = false; // no data written (a size header only)
};

enum class Kind { Zip, SevenZip, Gzip, ZipEncrypted, ZipStored };

// Writes an archive with libarchive.
inline void writeArchive(const std::string& path, Kind kind, const std::vector<Member>& members) {
    archive* w = archive_write_new();
    switch (kind) {
    case Kind::Zip:
        archive_write_set_format_zip(w);
        archive_write_set_options(w, "zip:compression-level=1");
        break;
    case Kind::ZipStored:
        archive_write_set_format_zip(w);
        archive_write_set_options(w, "zip:compression=store");
        break;
    case Kind::ZipEncrypted:
        archive_write_set_format_zip(w);
        // libarchive may be built without encryption; stopping here keeps a plain archive from
        // passing for an encrypted one.
        if (archive_write_set_options(w, "zip:encryption=zipcrypt") != ARCHIVE_OK)
            throw std::runtime_error(std::string("no zip encryption: ") + archive_error_string(w));
        archive_write_set_passphrase(w, "secret");
        break;
    case Kind::SevenZip:
        archive_write_set_format_7zip(w);
        break;
    case Kind::Gzip:
        archive_write_add_filter_gzip(w);
        archive_write_set_filter_option(w, "gzip", "compression-level", "1");
        // The raw format takes a single entry and does not store its name.
        archive_write_set_format_raw(w);
        break;
    }
    if (archive_write_open_filename(w, path.c_str()) != ARCHIVE_OK)
        throw std::runtime_error(std::string("cannot write ") + path + ": " + archive_error_string(w));
    for (const Member& member : members) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, member.name.c_str());
        archive_entry_set_mtime(entry, 1700000000, 0);
        // A link takes precedence: the type and bytes of the member are then ignored.
        if (!member.link.empty()) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, member.link.c_str());
            archive_entry_set_perm(entry, 0777);
        } else {
            archive_entry_set_filetype(entry, member.type);
            archive_entry_set_perm(entry, 0644);
            // The size has to be set before the header is written.
            archive_entry_set_size(entry, member.type == AE_IFREG ? static_cast<la_int64_t>(member.bytes.size()) : 0);
        }
        if (archive_write_header(w, entry) != ARCHIVE_OK)
            throw std::runtime_error(std::string("header: ") + archive_error_string(w));
        if (member.type == AE_IFREG && member.link.empty() && !member.bytes.empty())
            archive_write_data(w, member.bytes.data(), member.bytes.size());
        archive_entry_free(entry);
    }
    archive_write_close(w);
    archive_write_free(w);
}

// Every regular member of an archive with its bytes, read with libarchive.
inline std::map<std::string, std::string> readMembers(const std::string& path, bool gzip = false) {
    archive* a = archive_read_new();
    // The raw reader accepts any bytes, so it is enabled on request and kept apart from ZIP and
    // 7z.
    if (gzip) {
        archive_read_support_filter_gzip(a);
        archive_read_support_format_raw(a);
    } else {
        archive_read_support_format_zip(a);
        archive_read_support_format_7zip(a);
    }
    std::map<std::string, std::string> members;
    if (archive_read_open_filename(a, path.c_str(), 65536) != ARCHIVE_OK) {
        archive_read_free(a);
        throw std::runtime_error("cannot read " + path);
    }
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        if (archive_entry_filetype(entry) != AE_IFREG) continue;
        std::string bytes;
        char buffer[65536];
        la_ssize_t n;
        while ((n = archive_read_data(a, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, static_cast<std::size_t>(n));
        // Zero ends a member normally; a negative count is a read error.
        if (n < 0) throw std::runtime_error("broken member in " + path);
        members[archive_entry_pathname(entry)] = bytes;
    }
    archive_read_free(a);
    return members;
}

} // namespace fw::test
