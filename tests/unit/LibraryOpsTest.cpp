// The library's folders, records, following the disk by looking again, and
// the operations on a set-up file: rename, trash, favourite, started.
#include "LibraryTestSupport.h"
#include "library/Library.h"
#include "library/LibraryFolders.h"
#include "library/NewSetUp.h"
#include "platform/FileMoves.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#ifdef __linux__
#include <sys/mount.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

using fw::library::Library;
using fw::library::LibraryRow;
using fw::platform::MemoryLibraryStore;
using fw::test::setUp;

// What a test's Library stands on. Declare it before the Library, which goes on writing to the
// store: tests read store.chosen, store.held and store.last afterwards to see what was saved.
struct LibraryWorld {
    fw::test::TempFolder dir;
    fw::test::DiskTextFiles files;
    MemoryLibraryStore store;

    // Runs the whole scan in the calling thread's view of things: batches of up to two rows are
    // moved into the library, and scanFinished comes after the last batch, when the scanner has
    // met every folder.
    void scan(Library& library) {
        const auto scanner = library.makeScanner();
        scanner->run([&](std::vector<LibraryRow>&& rows) { library.addScanned(std::move(rows)); }, 2);
        library.scanFinished(*scanner);
    }
    // Sorted by bytes, so tests compare which rows are shown and not the index's own order.
    std::vector<std::string> shownNames(const Library& library) const {
        std::vector<std::string> names;
        for (const auto id : library.index().shownRows())
            names.push_back(library.index().row(id)->name);
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Records a watcher's orders and lets the test tell of changes.
class FakeWatcher : public fw::platform::FolderWatcher {
public:
    // Each order replaces the one before, so the lists hold what is watched now and not a history.
    void watch(const std::vector<std::string>& f, const std::vector<std::string>& fl) override {
        folders = f;
        files = fl;
    }
    void setChanged(Changed c) override { changed = std::move(c); }
    std::vector<std::string> folders, files;
    Changed changed;
};

TEST(LibraryFolders, OwnFolderAndTheFirstStartsOffer) {
    EXPECT_EQ(fw::library::ownSetUpFolder("/data", "/home/ann"), "/data/fenwarde/setups");
    // A relative data folder is passed over in favour of the home folder, and the home folder's
    // closing slash is not doubled.
    EXPECT_EQ(fw::library::ownSetUpFolder("relative", "/home/ann/"),
              "/home/ann/.local/share/fenwarde/setups");
    EXPECT_EQ(fw::library::offeredFolders("/games/st/Pinball.fwc", "/data/fenwarde/setups"),
              (std::vector<std::string>{"/games/st", "/data/fenwarde/setups"}));
    EXPECT_EQ(fw::library::offeredFolders("", "/d/s"), (std::vector<std::string>{"/d/s"}));
    // The last set-up lies in the library's own folder, so the two offers are one and it is listed
    // once.
    EXPECT_EQ(fw::library::offeredFolders("/d/s/x.fwc", "/d/s"), (std::vector<std::string>{"/d/s"}));
    // "/a/b/" and "/a/./b" both become "/a/b" and keep the first one's place, the empty entry is
    // dropped, "/a/c/../d" becomes "/a/d", and "rel" is put under the base.
    EXPECT_EQ(fw::library::normalizedFolders({"/a/b/", "/a/./b", "", "/a/c/../d", "rel"}, "/base"),
              (std::vector<std::string>{"/a/b", "/a/d", "/base/rel"}));
}

TEST(Library, FirstStartOffersThenKeepsTheChosenFolders) {
    LibraryWorld w;
    // The file is never written: the offer is made from the folder part of its path alone.
    w.store.last = w.dir / "old/Game.fwc";
    ::setenv("XDG_DATA_HOME", w.dir.folder("data").c_str(), 1);
    {
        Library library(w.store, w.files);
        EXPECT_TRUE(library.foldersOffered());
        EXPECT_EQ(library.folders(),
                  (std::vector<std::string>{w.dir / "old", w.dir / "data/fenwarde/setups"}));
        // The library's own folder is made when it is first used.
        EXPECT_FALSE(std::filesystem::exists(w.dir / "data/fenwarde/setups"));
        w.scan(library);
        EXPECT_TRUE(std::filesystem::is_directory(w.dir / "data/fenwarde/setups"));
        EXPECT_FALSE(w.store.chosen.has_value()); // an offer is not a choice
        // The closing slash is taken off before comparing, so the same folder without it is
        // refused as a duplicate on the next line.
        EXPECT_TRUE(library.addFolder(w.dir / "more/"));
        EXPECT_FALSE(library.addFolder(w.dir / "more"));
        EXPECT_TRUE(library.removeFolder(w.dir / "old"));
        EXPECT_FALSE(library.removeFolder(w.dir / "old"));
    }
    ASSERT_TRUE(w.store.chosen.has_value());
    // The first change turns the offer into a choice and saves the whole list: old and setups,
    // with more added at the end and old taken out, leaves setups and more.
    EXPECT_EQ(*w.store.chosen, (std::vector<std::string>{w.dir / "data/fenwarde/setups", w.dir / "more"}));
    // A second Library on the same store plays the next start of the program.
    Library again(w.store, w.files);
    EXPECT_FALSE(again.foldersOffered());
    EXPECT_EQ(again.folders(), *w.store.chosen);

    // Folders for this start only are not saved, nor changes to them.
    again.useFoldersForThisStart({w.dir / "x"});
    // The change shows in folders() but not in the store, which still holds the earlier choice.
    again.addFolder(w.dir / "y");
    EXPECT_EQ(again.folders(), (std::vector<std::string>{w.dir / "x", w.dir / "y"}));
    EXPECT_EQ(*w.store.chosen, (std::vector<std::string>{w.dir / "data/fenwarde/setups", w.dir / "more"}));
    ::unsetenv("XDG_DATA_HOME");
}

TEST(Library, RemovingAFolderTakesItsRowsAway) {
    LibraryWorld w;
    w.dir.write("a/One.fwc", setUp());
    w.dir.write("b/Two.fwc", setUp());
    w.store.chosen = std::vector<std::string>{w.dir / "a", w.dir / "b"};
    Library library(w.store, w.files);
    w.scan(library);
    EXPECT_EQ(w.shownNames(library), (std::vector<std::string>{"One", "Two"}));
    // No scan follows: removing the folder must itself take the rows out of the index.
    library.removeFolder(w.dir / "a");
    EXPECT_EQ(w.shownNames(library), (std::vector<std::string>{"Two"}));
}

TEST(Library, RecordsJoinTheRowsAndFollowARename) {
    LibraryWorld w;
    const std::string game = w.dir.write("lib/Game.fwc", setUp());
    w.dir.write("lib/Taken.fwc", setUp());
    w.store.chosen = std::vector<std::string>{w.dir / "lib"};
    // The record is in the store before the scan, so the row must pick it up as it is added.
    w.store.held[game] = {1766400000, true};
    Library library(w.store, w.files);
    w.scan(library);
    const LibraryRow* row = library.index().find(game);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->lastStarted, 1766400000);
    EXPECT_TRUE(row->favourite);
    const auto id = library.index().idOf(game);
    // Empties the change list, so that the count further down covers only the favourite and the
    // start.
    library.index().takeChanges();

    library.setFavourite(game, false);
    EXPECT_FALSE(library.index().find(game)->favourite);
    library.noteStarted(game, 1766500000);
    EXPECT_EQ(library.index().find(game)->lastStarted, 1766500000);
    EXPECT_EQ(w.store.held[game], (fw::platform::FileRecord{1766500000, false}));
    EXPECT_EQ(w.store.last, game);
    // Two calls on one row give two entries: the list does not merge updates.
    EXPECT_EQ(library.index().takeChanges().size(), 2u);

    // Refused: taken, or a name no file can have. Nothing moves.
    struct Refusal {
        std::string name, message;
    };
    // "Taken" and "Taken.fwc" give the same message, so an extension that is typed is not doubled.
    // The line break is written as \x0A to keep the message on one line. The 300 letters exceed
    // the 255 bytes that common file systems allow; their message is left empty here, so only the
    // refusal is checked.
    for (const Refusal& r : std::vector<Refusal>{
             {"Taken",
              "Could not rename \"Game.fwc\" to \"Taken.fwc\": a file of that name is already in this "
              "folder. Choose another name."},
             {"Taken.fwc",
              "Could not rename \"Game.fwc\" to \"Taken.fwc\": a file of that name is already in this "
              "folder. Choose another name."},
             {"", "Could not rename \"Game.fwc\" to \".fwc\": the name is empty. Choose another name."},
             {"a/b",
              "Could not rename \"Game.fwc\" to \"a/b.fwc\": a file name cannot hold \"/\". Choose another "
              "name."},
             {"line\nbreak",
              "Could not rename \"Game.fwc\" to \"line\\x0Abreak.fwc\": a file name cannot hold "
              "control characters (a line break, a tab). Choose another name."},
             {std::string(300, 'x'), ""},
         }) {
        const auto outcome = library.rename(game, r.name);
        EXPECT_FALSE(outcome) << r.name;
        if (!r.message.empty()) {
            EXPECT_EQ(outcome.error, r.message);
        }
        EXPECT_TRUE(std::filesystem::exists(game));
    }

    // The rename after << runs only if the assertion fails, since gtest evaluates the streamed
    // part on failure alone. On success the file is renamed once.
    ASSERT_TRUE(library.rename(game, "Pinball Dreams")) << library.rename(game, "Pinball Dreams").error;
    const std::string renamed = w.dir / "lib/Pinball Dreams.fwc";
    EXPECT_FALSE(std::filesystem::exists(game));
    EXPECT_TRUE(std::filesystem::exists(renamed));
    // The same id under the new path means the row was moved, not removed and added, so a view can
    // keep its selection.
    EXPECT_EQ(library.index().idOf(renamed), id);
    EXPECT_EQ(library.index().find(renamed)->lastStarted, 1766500000);
    // Counted rather than read with [], which would create the very record that should be gone.
    EXPECT_EQ(w.store.held.count(game), 0u);
    EXPECT_EQ(w.store.held[renamed].lastStarted, 1766500000);
    EXPECT_EQ(w.store.last, renamed);
    // The watcher's look at the folder then finds nothing new.
    library.index().takeChanges();
    // False means nothing changed. It holds only if the rename left the row matching the file now
    // on the disk.
    EXPECT_FALSE(library.refreshFolder(w.dir / "lib"));
}

TEST(Library, RefreshFollowsTheDisk) {
    LibraryWorld w;
    const std::string lib = w.dir.folder("lib");
    const std::string keep = w.dir.write("lib/Keep.fwc", setUp());
    const std::string change = w.dir.write("lib/Change.fwc", setUp());
    const std::string gone = w.dir.write("lib/Gone.fwc", setUp());
    w.dir.write("lib/sub/Deep.fwc", setUp());
    w.store.chosen = std::vector<std::string>{lib};
    Library library(w.store, w.files);
    FakeWatcher watcher;
    library.attachWatcher(&watcher);
    w.scan(library);
    // The watcher gets its orders from the finished scan, because subfolders such as lib/sub are
    // known only then. The four files are Keep, Change, Gone and Deep.
    EXPECT_EQ(watcher.folders, (std::vector<std::string>{lib, lib + "/sub"}));
    EXPECT_EQ(watcher.files.size(), 4u);
    const auto keepId = library.index().idOf(keep);
    const auto changeId = library.index().idOf(change);
    library.index().takeChanges();

    std::filesystem::remove(gone);
    w.dir.write("lib/Change.fwc", setUp({{"opt1MB", "#FALSE#"}, {"opt8MB", "#TRUE#"}, {"chkSTdisk", "1"}}));
    // Moves the time on by two seconds, so the rewritten file differs in its time even where the
    // file system's clock is too coarse to tell the two writes apart.
    std::filesystem::last_write_time(change,
                                     std::filesystem::last_write_time(change) + std::chrono::seconds(2));
    // Ids belong to paths here: a folder moved outside the library's own rename counts as one row
    // removed and another added.
    std::filesystem::rename(w.dir / "lib/sub", w.dir / "lib/moved");
    w.dir.write("lib/New.fwc", setUp());
    w.dir.write("lib/New disk.st", std::string(16, '\0'));
    ASSERT_TRUE(watcher.changed);
    // Only the library's top folder is told of, yet the look must reach down to lib/moved as well.
    watcher.changed(lib);

    EXPECT_EQ(w.shownNames(library),
              (std::vector<std::string>{"Change", "Deep", "Keep", "New", "New disk.st"}));
    EXPECT_EQ(library.index().idOf(keep), keepId);
    EXPECT_EQ(library.index().idOf(change), changeId);
    EXPECT_EQ(library.index().row(changeId)->memory, "8 MB");
    EXPECT_EQ(library.index().row(changeId)->diskA, "PC drive A");
    // The root stays the library folder the row was found under, however deep the file lies.
    EXPECT_EQ(library.index().find(w.dir / "lib/moved/Deep.fwc")->root, lib);
    std::map<fw::library::RowChange::Kind, int> counts;
    for (const auto& c : library.index().takeChanges())
        ++counts[c.kind];
    using Kind = fw::library::RowChange::Kind;
    EXPECT_EQ(counts[Kind::Added], 3);   // New, New disk, moved/Deep
    EXPECT_EQ(counts[Kind::Removed], 2); // Gone, sub/Deep
    EXPECT_EQ(counts[Kind::Updated], 1); // Change
    EXPECT_EQ(watcher.folders, (std::vector<std::string>{lib, lib + "/moved"}));

    // A folder that is not the library's is none of its business; a folder
    // of it that went takes its rows along.
    EXPECT_FALSE(library.refreshFolder(w.dir.folder("elsewhere")));
    std::filesystem::remove_all(w.dir / "lib/moved");
    // The path no longer exists but lies inside a library folder, so the call still counts and
    // returns true for the row it removes.
    EXPECT_TRUE(library.refreshFolder(w.dir / "lib/moved"));
    EXPECT_EQ(w.shownNames(library), (std::vector<std::string>{"Change", "Keep", "New", "New disk.st"}));
}

TEST(Library, TrashTakesTheFileAndItsRow) {
    LibraryWorld w;
    const std::string game = w.dir.write("lib/Game.fwc", setUp());
    w.store.chosen = std::vector<std::string>{w.dir / "lib"};
    // A favourite that was never started: the record has no time, and must go with the file all
    // the same.
    w.store.held[game] = {std::nullopt, true};
    ::setenv("XDG_DATA_HOME", w.dir.folder("data").c_str(), 1);
    Library library(w.store, w.files);
    w.scan(library);
    EXPECT_EQ(Library::trashQuestion(game), "Move \"Game.fwc\" to the trash?");
    // The trash is looked for under XDG_DATA_HOME, which was pointed into the temporary folder
    // above. Without that the file would land in the real trash of whoever runs the test.
    ASSERT_TRUE(library.moveToTrash(game));
    EXPECT_FALSE(std::filesystem::exists(game));
    EXPECT_TRUE(std::filesystem::exists(w.dir / "data/Trash/files/Game.fwc"));
    EXPECT_EQ(library.index().find(game), nullptr);
    EXPECT_EQ(w.store.held.count(game), 0u);
    const auto failed = library.moveToTrash(game);
    EXPECT_EQ(failed.error,
              "Could not move \"Game.fwc\" to the trash: No such file or directory. The file is still "
              "there.");
    ::unsetenv("XDG_DATA_HOME");
}

// Works on the file alone, with no Library. The data folder is passed in, so the result does not
// hang on the environment.
TEST(FileMoves, TrashAsTheDesktopExpects) {
    fw::test::TempFolder dir;
    const std::string data = dir.folder("data");
    const std::string first = dir.write("lib/Pinball Dreams.fwc", "one");
    std::string trashed;
    ASSERT_TRUE(fw::platform::moveToTrash(first, &trashed, data, "/nonexistent"));
    EXPECT_EQ(trashed, data + "/Trash/files/Pinball Dreams.fwc");
    std::ifstream info(data + "/Trash/info/Pinball Dreams.fwc.trashinfo");
    std::string header, path, date;
    std::getline(info, header);
    std::getline(info, path);
    std::getline(info, date);
    EXPECT_EQ(header, "[Trash Info]");
    // The path escaped as a URL path; "/" kept.
    std::string escapedFolder;
    // Copied unescaped, so the comparison holds while the temporary folder's path has no character
    // that needs escaping. Only the space in the file's name does, and it becomes %20.
    for (const char c : dir.path().string())
        escapedFolder += c;
    EXPECT_EQ(path, "Path=" + escapedFolder + "/lib/Pinball%20Dreams.fwc");
    EXPECT_EQ(date.rfind("DeletionDate=", 0), 0u);
    // The time is that of the run, so only its shape is checked: 13 characters of key and 19 of
    // date and time make 32.
    EXPECT_EQ(date.size(), std::string("DeletionDate=2026-12-22T10:00:00").size());
    struct stat st {};
    ASSERT_EQ(::stat((data + "/Trash").c_str(), &st), 0);
    // The mask drops the file type bits. What is left must let the owner in and nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A second file of the same name: both stay in the trash.
    const std::string second = dir.write("lib/Pinball Dreams.fwc", "two");
    // The number goes before the extension, and the info file takes the same new name, since the
    // two are paired by name. The first file must keep its content.
    ASSERT_TRUE(fw::platform::moveToTrash(second, &trashed, data, "/nonexistent"));
    EXPECT_EQ(trashed, data + "/Trash/files/Pinball Dreams.2.fwc");
    EXPECT_TRUE(std::filesystem::exists(data + "/Trash/info/Pinball Dreams.2.fwc.trashinfo"));
    std::ifstream kept(data + "/Trash/files/Pinball Dreams.fwc");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "one");
}

#ifdef __linux__
// A file on another file system than the user's data folder goes to the
// trash at the top of its own (as root a tmpfs stands in for a USB stick).
TEST(FileMoves, TrashOfTheFilesOwnDrive) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
    fw::test::TempFolder dir;
    const std::string stick = dir.folder("stick");
    // The mount gives the folder a device of its own. A file cannot be renamed across file
    // systems, which is why its trash has to be on the same one.
    if (::mount("tmpfs", stick.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    // Declared after dir and so destroyed before it: the drive is unmounted before the temporary
    // folder is cleared, also when an assertion leaves the test early.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{stick};
    const std::string file = dir.write("stick/games/Lotus.fwc", "x");
    std::string trashed;
    const auto outcome = fw::platform::moveToTrash(file, &trashed, dir.folder("data"), "/nonexistent");
    ASSERT_TRUE(outcome) << outcome.error;
    const std::string trash = stick + "/.Trash-" + std::to_string(::getuid());
    EXPECT_EQ(trashed, trash + "/files/Lotus.fwc");
    EXPECT_FALSE(std::filesystem::exists(file));
    std::ifstream info(trash + "/info/Lotus.fwc.trashinfo");
    std::string header, path;
    std::getline(info, header);
    std::getline(info, path);
    // Relative to the top of the drive, as the freedesktop.org trash rules allow there.
    EXPECT_EQ(path, "Path=games/Lotus.fwc");
    EXPECT_FALSE(std::filesystem::exists(dir / "data/Trash/files/Lotus.fwc"));
}
#endif

// A plain POSIX rename silently replaces an existing target, so the content of b is read back to
// show that it was left alone.
TEST(FileMoves, RenameNeverReplaces) {
    fw::test::TempFolder dir;
    const std::string a = dir.write("a.fwc", "a");
    const std::string b = dir.write("b.fwc", "b");
    EXPECT_EQ(fw::platform::renameWithoutReplacing(a, b).error, fw::platform::kNameTaken);
    std::ifstream still(b);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(still), {}), "b");
    EXPECT_TRUE(fw::platform::renameWithoutReplacing(a, dir / "c.fwc"));
    EXPECT_TRUE(std::filesystem::exists(dir / "c.fwc"));
    EXPECT_FALSE(std::filesystem::exists(a));
}

TEST(NewSetUp, FromADiskOfASet) {
    struct Case {
        std::string disk;
        std::vector<std::string> names;
        std::string diskB, fileName;
    };
    // The next disk of the set becomes Disk B: 1 leads to 2, A to B, and "1 of 3" to "2 of 3".
    // Starting from disk 2 leaves Disk B empty, as does a disk with no set. The set-up takes the
    // name of the chosen disk, with its extension changed.
    for (const Case& c : std::vector<Case>{
             {"/g/Game Disk 1.st",
              {"Game Disk 1.st", "Game Disk 2.st", "Other.st"},
              "/g/Game Disk 2.st",
              "Game Disk 1.fwc"},
             {"/g/Game Disk A.msa",
              {"Game Disk A.msa", "Game Disk B.msa"},
              "/g/Game Disk B.msa",
              "Game Disk A.fwc"},
             {"/g/Game (1 of 3).st",
              {"Game (1 of 3).st", "Game (2 of 3).st", "Game (3 of 3).st"},
              "/g/Game (2 of 3).st",
              "Game (1 of 3).fwc"},
             {"/g/Game Disk 2.st", {"Game Disk 1.st", "Game Disk 2.st"}, "", "Game Disk 2.fwc"},
             {"/g/Single.stx", {"Single.stx", "Other.st"}, "", "Single.fwc"},
         }) {
        // The names in the folder are passed in, so these cases need no files.
        const auto plan = fw::library::newSetUpFromDisk(c.disk, c.names);
        EXPECT_EQ(plan.diskA, c.disk);
        EXPECT_EQ(plan.diskB, c.diskB) << c.disk;
        EXPECT_EQ(plan.folder, "/g");
        EXPECT_EQ(plan.fileName, c.fileName);
    }
    fw::test::TempFolder dir;
    const std::string one = dir.write("Lotus Disk 1.msa", "");
    dir.write("Lotus Disk 2.msa", "");
    // Without a list of names the folder itself is read, so here the second disk has to exist.
    EXPECT_EQ(fw::library::newSetUpFromDisk(one).diskB, dir / "Lotus Disk 2.msa");
}

} // namespace
