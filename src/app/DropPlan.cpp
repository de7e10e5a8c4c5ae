/*
 * Sorts dropped files and folders into the path boxes of the main window. examineDropped() looks
 * at the disk and turns a path into a DroppedFile; planDrop() then works from those records and
 * the state of the boxes and returns a plan without changing a box. Refusals stand beside the
 * placements in that plan, so a caller that wants all or nothing must check them first, as
 * FileDrops::drop() does. That caller plans twice when a configuration file is among the items,
 * since loading one can change which boxes are greyed.
 */
#include "app/DropPlan.h"

#include "platform/DirectoryPaths.h"
#include "platform/FileDialog.h"
#include "platform/TextEncoding.h"
#include "media/ArchiveContents.h"
#include "media/LocationCheck.h"

#include <algorithm>
#include <array>

namespace fw::app {

namespace {

// Lower case and with the dot, the form lowerExtension() returns: "DISK.ST" gives ".st", and a
// name without a dot gives an empty string.
constexpr std::array<std::string_view, 4> kDiskExtensions{".st", ".msa", ".dim", ".stx"};

std::string lowerExtension(const std::string& path) {
    const std::string name = platform::fileTitleOf(path);
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return {};
    return platform::asciiLowered(name.substr(dot));
}

std::string quoted(const std::string& path) { return "\"" + platform::fileTitleOf(path) + "\""; }

std::string boxName(const LocationBox& box) { return "the " + std::string(box.label) + " box"; }

std::string greyedReason(std::size_t index, const LocationBox& box) {
    if (index == kDisketteABox)
        return boxName(box) + " is greyed because \"Use PC A: As ST A:\" is ticked; untick it to put a "
                              "disk image there";
    if (index == kDisketteBBox)
        return boxName(box) + " is greyed because \"Disable ST Drive B:\" is ticked; untick it to put a "
                              "disk image there";
    return boxName(box) + " is greyed";
}

} // namespace

DroppedFile examineDropped(const std::string& path) {
    using Type = media::PathFacts::Type;
    DroppedFile file;
    file.path = path;
    const media::PathFacts facts = media::inspectPath(path, true);
    switch (facts.type) {
    case Type::Missing:
        file.problem = "it was not found";
        return file;
    case Type::Unreachable:
        file.problem = "it cannot be looked at (" + facts.error + ")";
        return file;
    case Type::Special:
        file.problem = "it is neither a regular file nor a folder";
        return file;
    case Type::Folder:
        file.kind = DroppedFile::Kind::Folder;
        return file;
    case Type::File:
        break;
    }
    if (!facts.readable) {
        file.problem = "it cannot be read (" + facts.error + ")";
        return file;
    }
    const std::string extension = lowerExtension(path);
    if (media::isArchiveName(path)) {
        // An archive goes where the images in it would go.
        const media::ArchiveContents contents = media::readArchiveContents(path);
        if (!contents.scan.ok()) {
            file.problem = "the archive cannot be used: " + contents.scan.reason;
        } else if (!contents.disks.empty()) {
            // Disk images win: an archive with one disk image and one TOS image counts as a disk
            // image.
            file.kind = DroppedFile::Kind::DiskImage;
        } else if (contents.tos.size() == 1) {
            file.kind = DroppedFile::Kind::Tos;
            file.tosVersion = contents.tos.front().identity.versionText();
        } else if (contents.tos.empty()) {
            file.problem = "the archive holds no disk image (.st, .msa, .dim, .stx) and no TOS image";
        } else {
            file.problem = "the archive holds " + std::to_string(contents.tos.size()) +
                           " TOS images: drop it onto the Tos box it should go into";
            // Not Unusable: dropped onto a file box, the archive can still be placed there. The
            // problem text is used only when planDrop() has no target for it.
            file.kind = DroppedFile::Kind::OtherFile;
        }
        return file;
    }
    // The name decides first, then the content: a file called "tos.st" counts as a disk image
    // without a look at its bytes, while a TOS image is known by its header under a name with none
    // of these extensions.
    if (extension == ".fwc") {
        file.kind = DroppedFile::Kind::Configuration;
    } else if (std::find(kDiskExtensions.begin(), kDiskExtensions.end(), extension) !=
               kDiskExtensions.end()) {
        file.kind = DroppedFile::Kind::DiskImage;
    } else if (const auto tos = media::identifyTos(facts.head.data(), facts.headLength, facts.size);
               tos.identified()) {
        file.kind = DroppedFile::Kind::Tos;
        file.tosVersion = tos.versionText();
    } else {
        file.kind = DroppedFile::Kind::OtherFile;
    }
    return file;
}

DropPlan planDrop(const std::vector<DroppedFile>& files, std::optional<std::size_t> target,
                  const LocationBoxes& boxes, bool greyedTakes) {
    using Kind = DroppedFile::Kind;
    DropPlan plan;
    const auto greyed = [&](std::size_t box) { return !greyedTakes && !boxes[box].box->enabled(); };
    // An empty string marks a free box; the entry of a taken one cannot be empty, as quoted() adds
    // the quotation marks.
    std::array<std::string, kLocationBoxCount> takenBy; // the item a box takes in this drop
    const auto refuse = [&plan](const DroppedFile& file, const std::string& why) {
        plan.refusals.push_back(quoted(file.path) + ": " + why);
    };
    const auto wantsFolder = [&boxes](std::size_t box) {
        return media::holdsFolder(boxes[box].kind);
    };
    bool targetTaken = false;

    for (const DroppedFile& file : files) {
        if (file.kind == Kind::Unusable) {
            refuse(file, file.problem);
            continue;
        }
        // Handled before the target is looked at, so a configuration file dropped onto a box is
        // loaded and not placed in it.
        if (file.kind == Kind::Configuration) {
            if (plan.configuration)
                refuse(file, "only one configuration file can be loaded at a time");
            else
                plan.configuration = file.path;
            continue;
        }

        std::optional<std::size_t> into;
        const bool isFolder = file.kind == Kind::Folder;
        // The target goes to the first item of the right kind; later ones are sorted as if dropped
        // beside it. With Diskette B as the target and both boxes free, a.st goes into B and b.st
        // into A.
        if (target && !targetTaken) {
            if (wantsFolder(*target) == isFolder) {
                into = target;
                targetTaken = true;
            } else if (files.size() == 1) {
                // Only a single item is refused at this point. Among several, a mismatched one may
                // still fit elsewhere, as a TOS image does when it is dropped onto a folder box
                // together with a folder.
                refuse(file, std::string(isFolder ? "it is a folder; " : "it is a file; ") +
                                 boxName(boxes[*target]) + (isFolder ? " takes a file" : " takes a folder"));
                continue;
            }
        }
        if (!into) {
            switch (file.kind) {
            case Kind::Folder:
                refuse(file,
                       "a folder goes into a Harddisk, PaCifiST or Fenwarde box: drop it onto the box it "
                       "is for");
                continue;
            case Kind::DiskImage:
                // Into drive A; a second one into drive B. A greyed box in
                // that order refuses rather than pass the image on to the
                // other drive, which the user did not ask for.
                for (std::size_t box : {kDisketteABox, kDisketteBBox})
                    if (takenBy[box].empty()) {
                        into = box;
                        break;
                    }
                if (!into) {
                    refuse(file, "both Diskette boxes already take a disk image from this drop");
                    continue;
                }
                // The hint about Diskette B is given only when B could take the image; otherwise
                // the general check for greyed boxes below refuses with the plain reason.
                if (*into == kDisketteABox && greyed(kDisketteABox) && !greyed(kDisketteBBox) &&
                    takenBy[kDisketteBBox].empty()) {
                    refuse(file, greyedReason(kDisketteABox, boxes[kDisketteABox]) +
                                     ", or drop it onto the Diskette B box");
                    continue;
                }
                break;
            case Kind::Tos:
                // The test for an empty slot keeps boxes without one from matching an image whose
                // version text is empty. Version "1.04" goes into the box whose tosSlot is "1.04".
                for (std::size_t box = 0; box < boxes.size(); ++box)
                    if (!boxes[box].tosSlot.empty() && boxes[box].tosSlot == file.tosVersion) into = box;
                if (!into) {
                    refuse(file, "TOS " + file.tosVersion +
                                     " has no box of its own: drop it onto the Tos box it should go into");
                    continue;
                }
                break;
            default:
                refuse(file, !file.problem.empty()
                                 ? file.problem
                                 : "it is not a disk image (.st, .msa, .dim, .stx), a TOS image, an archive "
                                   "of them (.zip, .7z, .gz), a folder or a configuration file (.fwc)");
                continue;
            }
        }

        const std::size_t box = *into;
        // Applies to targeted and sorted items alike, so a drop straight onto a greyed box is
        // refused as well.
        if (greyed(box)) {
            refuse(file, greyedReason(box, boxes[box]));
            continue;
        }
        // Two TOS images of the same version, dropped beside the boxes, meet here: the first is
        // placed, and the second is refused with the first one's name.
        if (!takenBy[box].empty()) {
            refuse(file, boxName(boxes[box]) + " already takes " + takenBy[box] + " from this drop");
            continue;
        }
        takenBy[box] = quoted(file.path);
        // A folder is written as a directory picker writes it.
        plan.placements.emplace_back(
            box, isFolder ? platform::normalizedPath(file.path, platform::kNativePathStyle) : file.path);
    }
    return plan;
}

namespace {

// Adds the full stop itself, so a refusal line has to come without one.
std::string withLines(std::string text, const std::vector<std::string>& refusals) {
    for (const std::string& line : refusals)
        text += "\n" + line + ".";
    return text;
}

} // namespace

// FileDrops::drop() calls this before anything is loaded or placed, which is what makes "Nothing
// was changed" true.
std::string dropRefusalMessage(const std::vector<std::string>& refusals) {
    return withLines(refusals.size() == 1 ? "Nothing was changed; this dropped item fits nowhere:"
                                          : "Nothing was changed; these " + std::to_string(refusals.size()) +
                                                " dropped items fit nowhere:",
                     refusals);
}

// By now the configuration is loaded, so the wording separates what changed from the items left
// out. The caller then skips the remaining placements too, even those that would have fitted.
std::string dropAfterLoadMessage(const std::string& loaded, const std::vector<std::string>& refusals) {
    return withLines(quoted(loaded) +
                         " was loaded. Nothing else of the drop was put in place, as the loaded "
                         "settings leave " +
                         (refusals.size() == 1
                              ? std::string("this dropped item")
                              : "these " + std::to_string(refusals.size()) + " dropped items") +
                         " nowhere to go:",
                     refusals);
}

} // namespace fw::app
