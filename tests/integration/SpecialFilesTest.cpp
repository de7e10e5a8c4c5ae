// Reading a configuration file that is not one: named pipes, devices,
// folders, links that lead nowhere and huge files are refused before a byte
// is read, so the program neither waits for ever nor fills the memory.
#include "Fakes.h"
#include "StartedForm.h"
#include "platform/qt/QtTextFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SpecialFiles : public ::testing::Test {
protected:
    QTemporaryDir root;
    std::string rootPath = root.path().toStdString();
    fw::platform::QtTextFiles files;

    // A listening socket bound at `path` (what a running service leaves in a
    // shared folder); a file descriptor, or -1.
    static int socketAt(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) {
            errno = ENAMETOOLONG;
            return -1;
        }
        path.copy(address.sun_path, path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return -1;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
};

TEST_F(SpecialFiles, OnlyRegularFilesOfAtMost64MiBAreRead) {
    const std::string fifo = rootPath + "/pipe.fwc";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(rootPath + "/folder.fwc");
    fs::create_symlink("gone.fwc", rootPath + "/dangling.fwc");
    const auto sized = [&](const std::string& name, std::uintmax_t size) {
        const std::string path = rootPath + "/" + name;
        std::ofstream(path, std::ios::binary) << "x";
        fs::resize_file(path, size); // sparse: no disk space used
        return path;
    };
    const std::string huge = sized("huge.fwc", fw::platform::kMaxTextFileBytes + 1);
    const std::string largest = sized("largest.fwc", fw::platform::kMaxTextFileBytes);
    std::ofstream(rootPath + "/real.fwc") << "#TRUE#";
    fs::create_symlink("real.fwc", rootPath + "/link-to-real.fwc");
    // Opening a socket fails ("No such device or address"); it is refused as
    // what it is without being opened.
    const int socket = socketAt(rootPath + "/socket.fwc");
    ASSERT_GE(socket, 0) << std::strerror(errno);

    struct Case {
        std::string path, error; // empty error: read
    };
    const Case cases[] = {
        {fifo, "pipe.fwc is not a regular file: it is a named pipe"},
        {"/dev/zero", "zero is not a regular file: it is a device"},
        {"/dev/urandom", "urandom is not a regular file: it is a device"},
        {rootPath + "/socket.fwc", "socket.fwc is not a regular file: it is a socket"},
        {rootPath + "/folder.fwc", "folder.fwc is not a regular file: it is a folder"},
        {rootPath + "/dangling.fwc", "dangling.fwc is a link to \"gone.fwc\", which does not exist"},
        {rootPath + "/missing.fwc", "No such file or directory"},
        {huge, "huge.fwc is larger than 64 MiB, too large to be a configuration file"},
        {largest, ""},
        {rootPath + "/link-to-real.fwc", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string text = "unchanged";
        const auto outcome = files.read(c.path, text);
        EXPECT_EQ(outcome.error, c.error);
        if (c.error.empty())
            EXPECT_NE(text, "unchanged");
        else
            EXPECT_EQ(text, "unchanged");
    }
    ::close(socket);
}

// The load says which file and why, and changes nothing.
TEST_F(SpecialFiles, LoadNamesTheFileAndWhatItIs) {
    const std::string fifo = rootPath + "/pipe.fwc";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fw::test::FakeWorld world;
    auto services = world.services();
    services.files = &files;
    auto form = fw::test::startedForm(services);
    form->settings().txtLoad.setText("old.fwc");

    EXPECT_FALSE(form->config().loadFile(fifo));

    EXPECT_EQ(form->settings().txtLoad.text(), "old.fwc");
    EXPECT_EQ(world.messageBox.shown,
              std::vector<std::string>{"Could not open \"" + fifo +
                                       "\": pipe.fwc is not a regular file: it is a named pipe."});
}

} // namespace

#endif // !_WIN32
