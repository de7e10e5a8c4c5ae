// What a file holds, read from bytes that may be anything: disk image headers
// of each kind, and the same bytes as a .zip, a .7z and a .gz archive.
#include "media/Archive.h"
#include "media/DiskImage.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fw::media::DiskFormat;
    for (const DiskFormat format : {DiskFormat::St, DiskFormat::Msa, DiskFormat::Dim, DiskFormat::Stx})
        (void)fw::media::describeDisk(format, data, size, size);

    static const std::string folder = [] {
        char pattern[] = "/tmp/fenwarde-fuzz-XXXXXX";
        return std::string(::mkdtemp(pattern));
    }();
    for (const char* name : {"/a.zip", "/a.7z", "/a.st.gz"}) {
        const std::string path = folder + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        const auto scan = fw::media::scanArchive(path, [](const fw::media::ArchiveMember&) { return true; });
        // A usable archive only ever names members that stay inside the folder.
        if (scan.ok())
            for (const auto& member : scan.members)
                if (!fw::media::safeMemberName(member.name)) __builtin_trap();
        std::remove(path.c_str());
    }
    return 0;
}
