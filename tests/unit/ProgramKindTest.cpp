#include "TempFolder.h"

#include "emulator/ProgramKind.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using fw::emulator::ProgramKind;
using fw::platform::RunWay;

namespace {

// An "MZ" header of 64 bytes whose new-header offset (0x3C) is `offset`.
std::string mzHeader(std::uint32_t offset) {
    std::string head(64, '\0');
    head[0] = 'M';
    head[1] = 'Z';
    for (int i = 0; i < 4; ++i)
        head[0x3C + static_cast<std::size_t>(i)] = static_cast<char>((offset >> (8 * i)) & 0xFF);
    return head;
}

class ProgramFile : public ::testing::Test {
protected:
    fw::test::TempFolder temp;
    std::string dir = temp.path().string();
    std::string write(const std::string& name, const std::string& bytes) { return temp.write(name, bytes); }
};

TEST(ProgramKind, IsToldFromTheFirstBytes) {
    struct Case {
        std::string head, newHeader;
        ProgramKind kind;
    };
    const Case cases[] = {
        {"\x7F"
         "ELF\x02\x01",
         "", ProgramKind::Elf},
        {"#!/bin/sh\n", "", ProgramKind::Script},
        {mzHeader(0x80), std::string("PE\0\0", 4), ProgramKind::Pe},
        {mzHeader(0x80), "NE\x05\x01", ProgramKind::Ne},
        {mzHeader(0x80), "LE\0\0", ProgramKind::Dos}, // a DOS extender's program
        {mzHeader(0), "", ProgramKind::Dos},
        {"MZ", "", ProgramKind::Dos},             // too short for a new header
        {mzHeader(0x80), "PE", ProgramKind::Dos}, // "PE" without its two zero bytes
        {"\xB4\x09\xBA", "", ProgramKind::None},  // a .COM image
        {"", "", ProgramKind::None},
        {"ELF", "", ProgramKind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head.substr(0, 4));
        EXPECT_EQ(fw::emulator::classifyProgram(c.head, c.newHeader), c.kind);
    }
}

TEST_F(ProgramFile, ReadsTheNewHeaderWhereTheMzHeaderPointsTo) {
    std::string pe = mzHeader(0x100);
    pe.resize(0x100, '\0');
    pe += std::string("PE\0\0", 4);
    EXPECT_EQ(fw::emulator::readProgramKind(write("pe.exe", pe)), ProgramKind::Pe);
    // An offset beyond the end of the file: no Windows header, so DOS.
    EXPECT_EQ(fw::emulator::readProgramKind(write("dos.exe", mzHeader(0x10000))), ProgramKind::Dos);
    EXPECT_EQ(fw::emulator::readProgramKind(write("empty.exe", "")), ProgramKind::None);
    EXPECT_EQ(fw::emulator::readProgramKind(temp / "missing.exe"), std::nullopt);
}

#ifndef _WIN32
// A named pipe in the program's place would block the reading for ever (and
// the window with it); it, a device and a folder have no kind.
TEST_F(ProgramFile, OnlyARegularFileHasAKind) {
    const std::string fifo = temp / "pipe.exe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0700), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), temp.folder("folder.exe")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fw::emulator::readProgramKind(path), std::nullopt);
    }
}
#endif

TEST_F(ProgramFile, IsFoundInAnyLetterCaseTheExactSpellingFirst) {
    EXPECT_EQ(fw::emulator::findInAnyCase(dir, "pacifist.exe"), std::nullopt);
    write("PACIFIST.EXE", "x");
    EXPECT_EQ(fw::emulator::findInAnyCase(dir, "pacifist.exe"), "PACIFIST.EXE");
    write("PaCifiST.exe", "x");
    EXPECT_EQ(fw::emulator::findInAnyCase(dir, "pacifist.exe"), "PACIFIST.EXE") << "name order";
    write("pacifist.exe", "x");
    EXPECT_EQ(fw::emulator::findInAnyCase(dir, "pacifist.exe"), "pacifist.exe");
    EXPECT_EQ(fw::emulator::findInAnyCase(temp / "nowhere", "pacifist.exe"), std::nullopt);
}

TEST(RunWayChoice, TheSettingWinsAndAutomaticGoesByTheKind) {
    struct Case {
        RunWay setting;
        std::optional<ProgramKind> kind;
        RunWay way;
    };
    const Case cases[] = {
        {RunWay::Automatic, ProgramKind::Dos, RunWay::DosBox},
        {RunWay::Automatic, ProgramKind::None, RunWay::DosBox},
        {RunWay::Automatic, ProgramKind::Elf, RunWay::Direct},
        {RunWay::Automatic, ProgramKind::Script, RunWay::Direct},
        {RunWay::Automatic, ProgramKind::Pe, RunWay::Direct},
        {RunWay::Automatic, ProgramKind::Ne, RunWay::Direct},
        {RunWay::Automatic, std::nullopt, RunWay::Direct}, // missing: the direct start says so
        {RunWay::DosBox, ProgramKind::Elf, RunWay::DosBox},
        {RunWay::DosBox, std::nullopt, RunWay::DosBox},
        {RunWay::Direct, ProgramKind::Dos, RunWay::Direct},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.setting) * 10 + (c.kind ? static_cast<int>(*c.kind) : 9));
        EXPECT_EQ(fw::emulator::chooseRunWay(c.setting, c.kind), c.way);
    }
}

// The words of the settings file and of --way: each names its own way, and
// only when spelt exactly so.
TEST(RunWayWords, EachWordNamesItsWayInExactlyOneSpelling) {
    for (const RunWay way : {RunWay::Automatic, RunWay::DosBox, RunWay::Direct}) {
        SCOPED_TRACE(std::string(fw::platform::runWayWord(way)));
        EXPECT_EQ(fw::platform::runWayNamed(fw::platform::runWayWord(way)), way);
    }
    EXPECT_EQ(fw::platform::runWayWord(RunWay::Automatic), "automatic");
    EXPECT_EQ(fw::platform::runWayWord(RunWay::DosBox), "dosbox");
    EXPECT_EQ(fw::platform::runWayWord(RunWay::Direct), "direct");
    for (const char* other : {"", "auto", "DosBox", "DIRECT", "dosbox ", "sometimes"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(fw::platform::runWayNamed(other), std::nullopt);
    }
}

} // namespace
