// TOS images told apart by their headers, and the checks behind the markers of
// the path boxes, on files the tests make.
#include "media/TosImage.h"
#include "TempFolder.h"
#include "TosImages.h"
#include "Unprivileged.h"
#include "media/LocationCheck.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using fw::media::checkLocation;
using fw::media::LocationKind;
using fw::media::LocationReport;
using fw::media::Severity;
using fw::test::MadeUpTos;
using fw::test::makeTos;
using fw::test::TempFolder;

namespace {

// Hands over at most kTosHeaderBytes of content, with the full size as a separate number, so the
// identity has to come from the header and the length alone. The minimum keeps the read inside an
// image shorter than a header.
fw::media::TosIdentity identify(const std::vector<unsigned char>& bytes) {
    return fw::media::identifyTos(bytes.data(), std::min(bytes.size(), fw::media::kTosHeaderBytes),
                                     bytes.size());
}

// One made-up image and the words expected for it. The date is BCD in the order month, day, year:
// 0x11201985 is 1985-11-20. In configuration the lowest bit means PAL and the bits above it are
// the country: 0x0011 is country 8 with PAL.
struct SlotImage {
    // Serves both as the version the image belongs to and as the name of the box it is tried in.
    const char* slot;
    std::uint16_t version;
    std::uint32_t date;
    std::uint16_t configuration;
    const char* described;
};

// One image for each of the five slots, in several countries and both TV systems.
constexpr SlotImage kSlotImages[] = {
    {"1.00", 0x0100, 0x11201985, 0x0000, "TOS 1.00, USA, NTSC, built 1985-11-20"},
    {"1.02", 0x0102, 0x04221987, 0x0003, "TOS 1.02, Germany, PAL, built 1987-04-22"},
    {"1.04", 0x0104, 0x04061989, 0x0007, "TOS 1.04, UK, PAL, built 1989-04-06"},
    {"1.62", 0x0162, 0x01011990, 0x0004, "TOS 1.62, France, NTSC, built 1990-01-01"},
    {"2.06", 0x0206, 0x11141991, 0x0011, "TOS 2.06, Switzerland (German), PAL, built 1991-11-14"},
};

} // namespace

// Tries each of the five images in each of the five boxes, 25 checks in all. A match gives the
// bare description as Info; a mismatch gives a Warning with the box's own version added.
TEST(TosImage, EveryVersionOfTheFiveSlotsFitsItsOwnBoxAndIsNamedInTheOthers) {
    TempFolder dir;
    for (const SlotImage& image : kSlotImages) {
        SCOPED_TRACE(image.slot);
        // No size is given, so makeTos picks the one that fits the version: 192 KiB below 1.06 and
        // 256 KiB from there on. A wrong length would bring a size warning in place of the
        // expected text.
        const std::string path = dir.write(std::string("tos") + image.slot + ".img",
                                           makeTos({image.version, image.date, image.configuration}));
        for (const SlotImage& box : kSlotImages) {
            const LocationReport report = checkLocation(path, LocationKind::Tos, box.slot);
            // Both loops walk the same array by reference, so equal addresses mean the same entry.
            if (&box == &image) {
                EXPECT_EQ(report, (LocationReport{Severity::Info, image.described}));
            } else {
                EXPECT_EQ(report,
                          (LocationReport{Severity::Warning, std::string(image.described) +
                                                                 ". This box is for TOS " + box.slot}));
            }
        }
    }
}

TEST(TosImage, CountryCodesAndTvSystems) {
    // The position in this list is the country code, so the order must not change and the loop
    // bound below must match its length.
    const char* names[] = {"USA",
                           "Germany",
                           "France",
                           "UK",
                           "Spain",
                           "Italy",
                           "Sweden",
                           "Switzerland (French)",
                           "Switzerland (German)",
                           "Turkey",
                           "Finland",
                           "Norway",
                           "Denmark",
                           "Saudi Arabia",
                           "Netherlands",
                           "Czech Republic",
                           "Hungary"};
    for (std::uint16_t code = 0; code < 17; ++code) {
        for (bool pal : {false, true}) {
            // The shift binds tighter than the or: code 8 with PAL gives 8 << 1 | 1 = 17, which is
            // 0x0011.
            const auto id =
                identify(makeTos({0x0206, 0x11141991, static_cast<std::uint16_t>(code << 1 | pal)}));
            EXPECT_EQ(id.country, code);
            EXPECT_EQ(id.pal, pal);
            EXPECT_EQ(id.describe(), std::string("TOS 2.06, ") + names[code] + (pal ? ", PAL" : ", NTSC") +
                                         ", built 1991-11-14");
        }
    }
    // A code past the end of the names is shown as a number. 23 << 1 leaves the lowest bit clear,
    // hence NTSC.
    EXPECT_EQ(identify(makeTos({0x0104, 0x04061989, 23 << 1})).describe(),
              "TOS 1.04, country 23, NTSC, built 1989-04-06");
}

TEST(TosImage, ADateThatIsNoDateIsLeftOut) {
    // In turn: month 13, month 0, a month with the hex digit A, which is no BCD digit, and 32
    // January.
    for (std::uint32_t date : {0x13011990u, 0x00151990u, 0x1A011990u, 0x01321990u}) {
        const auto id = identify(makeTos({0x0104, date, 7}));
        // A bad date costs only the "built" part; the file still counts as a TOS image.
        EXPECT_EQ(id.form, fw::media::TosForm::Image);
        EXPECT_EQ(id.describe(), "TOS 1.04, UK, PAL") << std::hex << date;
    }
}

TEST(TosImage, SwappedCutAndForeignFiles) {
    TempFolder dir;
    // Writes the bytes under the given name and checks them for the 1.04 box. An unchanged
    // MadeUpTos is a fitting 1.04 image, so each call below states just what is different about
    // its file.
    const auto check = [&](const std::string& name, const std::vector<unsigned char>& bytes) {
        return checkLocation(dir.write(name, bytes), LocationKind::Tos, "1.04");
    };
    // The version, country and date must still come out right, so the header has to be read with
    // its byte pairs turned back.
    EXPECT_EQ(
        check("swapped.img", makeTos({.swapped = true})),
        (LocationReport{Severity::Warning, "TOS 1.04, UK, PAL, built 1989-04-06. Byte-swapped: each pair "
                                           "of bytes is the wrong way round; swap them to use it"}));
    // The header is whole, so the expected 192 KiB comes from the version found in it and is
    // compared with the real length.
    EXPECT_EQ(check("cut.img", makeTos({.size = 100 * 1024})),
              (LocationReport{Severity::Warning, "TOS 1.04, UK, PAL, built 1989-04-06. Cut short: 100 KiB of "
                                                 "192 KiB"}));
    EXPECT_EQ(check("long.img", makeTos({.version = 0x0104, .size = 256 * 1024})),
              (LocationReport{Severity::Warning, "TOS 1.04, UK, PAL, built 1989-04-06. The file is 256 KiB, "
                                                 "not 192 KiB"}));
    // A 1.06 image is 256 KiB; it fits no slot of its own.
    EXPECT_EQ(
        check("tos106.img", makeTos({.version = 0x0106, .date = 0x07291989})),
        (LocationReport{Severity::Warning, "TOS 1.06, UK, PAL, built 1989-07-29. This box is for TOS 1.04"}));
    const auto whole = makeTos({});
    // These 20 bytes contain the branch and the version but end before the date at offset 0x18. A
    // start that looks like TOS gets the message about length, while the empty file further down
    // gets "Not a TOS image".
    EXPECT_EQ(check("header.img", std::vector<unsigned char>(whole.begin(), whole.begin() + 20)),
              (LocationReport{Severity::Warning, "Too short to be a TOS image (20 bytes)"}));

    std::vector<unsigned char> random(192 * 1024);
    // A fixed seed makes the bytes the same on every run, so a failure can be repeated. The
    // unsigned arithmetic wraps around by definition.
    unsigned seed = 12345;
    for (auto& byte : random)
        byte = static_cast<unsigned char>((seed = seed * 1103515245 + 12345) >> 16);
    // Rules out that the data opens with the branch 0x602E, or with its swapped form 0x2E60, by
    // chance.
    random[0] = 0x12;
    EXPECT_EQ(check("random.img", random), (LocationReport{Severity::Warning, "Not a TOS image"}));
    // A branch, but no TOS version after it (a TT or Falcon TOS, a text file starting with a backtick).
    EXPECT_EQ(check("tt.img", makeTos({.version = 0x0306})),
              (LocationReport{Severity::Warning, "Not a TOS image"}));
    // A backtick is 0x60, the same as the first byte of the branch, so a test of that byte alone
    // would take this text for a TOS image.
    const std::string text = "`backticks` and more text to fill a header";
    EXPECT_EQ(check("text.img", std::vector<unsigned char>(text.begin(), text.end())),
              (LocationReport{Severity::Warning, "Not a TOS image"}));
    EXPECT_EQ(check("empty.img", std::vector<unsigned char>{}),
              (LocationReport{Severity::Warning, "Not a TOS image"}));
}

TEST(LocationCheck, WhatEachKindOfBoxSaysAboutWhatItHolds) {
    TempFolder dir;
    // 737280 zero bytes are 720 x 1024, the size of a real floppy image, but zeros give no valid
    // sector size.
    const std::string disk = dir.write("game.st", std::string(737280, '\0'));
    const std::string folder = dir.folder("drive");
    // Only the path is formed; nothing is created there.
    const std::string missing = (dir.path() / "nothing").string();
    struct Case {
        std::string path;
        LocationKind kind;
        LocationReport expected;
    };
    // An empty path gives a default report, as does a folder where a folder is wanted. The entry
    // ending in "/inside" leads through a regular file, which the system reports with a different
    // error from a missing name, yet the answer must be the same.
    const Case cases[] = {
        {"", LocationKind::Tos, {}},
        {"", LocationKind::Folder, {}},
        // A disk image is described; this one has no boot sector.
        {disk, LocationKind::DiskImage,
         {Severity::Warning, "The boot sector cannot be read (no valid sector size); the image is 720 KiB"}},
        {folder, LocationKind::Folder, {}},
        {missing, LocationKind::DiskImage, {Severity::Error, "File not found"}},
        {missing, LocationKind::Tos, {Severity::Error, "File not found"}},
        {missing, LocationKind::Folder, {Severity::Error, "Folder not found"}},
        {disk + "/inside", LocationKind::Folder, {Severity::Error, "Folder not found"}},
        {folder, LocationKind::DiskImage, {Severity::Error, "This is a folder; a disk image is needed here"}},
        {folder, LocationKind::Tos, {Severity::Error, "This is a folder; a TOS image is needed here"}},
        {disk, LocationKind::Folder, {Severity::Error, "This is a file; a folder is needed here"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkLocation(c.path, c.kind, "1.04"), c.expected) << c.path;
}

TEST(LocationCheck, APipeIsNotOpened) {
    // Opening a pipe for reading would wait for a writer for ever.
    TempFolder dir;
    const std::string pipe = (dir.path() / "pipe.img").string();
    // An assertion that stops the test, because without the pipe the check below would only find a
    // missing file.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(checkLocation(pipe, LocationKind::Tos, "1.04"),
              (LocationReport{Severity::Error, "This is not a regular file; a TOS image is needed here"}));
}

TEST(LocationCheck, WhatCannotBeReadSaysSo) {
    // Root reads everything, so the check runs in a child that gives up root first.
    TempFolder dir;
    // mkdtemp makes the folder accessible to its owner alone. Unless it is opened up, the child's
    // new user could not get in, and all three answers would be about the path.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    const std::string file = dir.write("locked.img", makeTos({}));
    const std::string folder = dir.folder("locked");
    const std::string hidden = dir.folder("closed") + "/tos.img";
    // The file has to be written before its folder is closed, as a parent that is not root could
    // not create it afterwards.
    dir.write("closed/tos.img", makeTos({}));
    // Taking the rights away at three places gives three different failures: the file can be found
    // but not opened, the folder can be found but not listed, and behind the closed folder even
    // looking up the file fails.
    chmod(file.c_str(), 0);
    chmod(folder.c_str(), 0);
    chmod((dir.path() / "closed").c_str(), 0);

    // The child can hand back just one string, so the three texts are joined by line ends.
    // Capturing by reference works because fork gives the child a copy of this memory.
    const auto run = fw::test::runUnprivileged([&] {
        return checkLocation(file, LocationKind::Tos, "1.04").text + "\n" +
               checkLocation(folder, LocationKind::Folder).text + "\n" +
               checkLocation(hidden, LocationKind::Tos, "1.04").text;
    });
    // With no child result, for example as root on a machine without the user "nobody", the test
    // is skipped with the reason and does not fail. The output may be read only after this line.
    if (!run.output) GTEST_SKIP() << run.whyNot;
    const std::string& answers = *run.output;
    EXPECT_EQ(answers, "This file cannot be read (Permission denied)\n"
                       "This folder cannot be read (Permission denied)\n"
                       "This path cannot be looked at (Permission denied)");
}

TEST(TosImage, SizesInWords) {
    // 196608 is exactly 192 x 1024 and is given in KiB; 1234567 is no multiple of 1024, so it
    // stays in bytes with commas between groups of three digits.
    EXPECT_EQ(fw::media::sizeText(196608), "192 KiB");
    EXPECT_EQ(fw::media::sizeText(20), "20 bytes");
    // The singular is used for exactly one byte.
    EXPECT_EQ(fw::media::sizeText(1), "1 byte");
    EXPECT_EQ(fw::media::sizeText(1234567), "1,234,567 bytes");
    EXPECT_EQ(fw::media::sizeText(999), "999 bytes");
}
