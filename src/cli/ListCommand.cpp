/*
 * Prints a library's set-ups to standard output and its problems to standard error. listLibrary()
 * joins the Qt store and file access in a Library, whose scanner hands rows in batches to a
 * callback that writes them as they come. The store's records, looked up by path, supply the last
 * start. Row and problem texts pass through listField() first.
 */
#include "cli/ListCommand.h"

#include "library/Library.h"
#include "platform/qt/QtLibraryStore.h"
#include "platform/qt/QtTextFiles.h"

#include <QCoreApplication>

#include <cstdio>

namespace fw::cli {

namespace {

void put(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

} // namespace

std::string listField(const std::string& text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\x";
            // Two digits, high half first: a tab (0x09) becomes \x09.
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

int listLibrary(int argc, char** argv, const std::vector<std::string>& folders) {
    QCoreApplication application(argc, argv);
    platform::QtTextFiles files;
    platform::QtLibraryStore store;
    library::Library library(store, files);
    if (!folders.empty()) library.useFoldersForThisStart(folders);

    const auto scanner = library.makeScanner();
    const auto records = store.records();
    std::string out;
    scanner->run([&](std::vector<library::LibraryRow>&& rows) {
        for (library::LibraryRow& row : rows) {
            if (row.kind != library::RowKind::SetUp) continue;
            if (!row.readable()) {
                // Flushed first, so rows and problems keep their order when both streams reach one
                // terminal.
                std::fflush(stdout);
                put(stderr, listField(row.path) + ": " + listField(row.failure) + "\n");
                continue;
            }
            const auto it = records.find(row.path);
            const std::string started = it != records.end() && it->second.lastStarted
                                            ? library::isoDate(*it->second.lastStarted)
                                            : "";
            out.clear();
            for (const std::string* field : {&row.path, &row.name, &row.diskA, &row.tos, &row.memory}) {
                out += listField(*field);
                // A tab follows each of the five fields, so a set-up without a start date still
                // has six columns, the last empty.
                out += '\t';
            }
            out += started;
            out += '\n';
            put(stdout, out);
        }
    });
    std::fflush(stdout);
    for (const library::ScanProblem& problem : scanner->problems())
        put(stderr, listField(problem.path) + ": " + listField(problem.reason) + "\n");
    if (scanner->folderCount() == 0) {
        put(stderr, "fenwarde: no library folder is chosen; name one: fenwarde --list FOLDER\n");
        return 1;
    }
    std::fflush(stderr);
    // One readable folder is enough for 0; the problems of the others show only on standard error.
    return scanner->foldersRead() > 0 ? 0 : 1;
}

} // namespace fw::cli
