/*
 * Builds the step that runs before a start and swaps archives and multi-disk games for plain disk
 * images. It prepares the media, redirects the run's paths to the results, and registers the work
 * to do after the run only when the media ask for it.
 */
#include "emulator/ArchiveStep.h"

#include "emulator/RunMedia.h"

#include <memory>

namespace fw::emulator {

PrepareStep archiveStep(const platform::Services& services, std::function<DriveUse()> drives) {
    // The services are held by reference and must outlive the returned step.
    return [&services, drives = std::move(drives)](RunPreparation& run) -> std::optional<std::string> {
        auto media = std::make_shared<RunMedia>(services.unpackFolder);
        const DriveUse use = drives ? drives() : DriveUse{};
        std::string problem;
        if (!media->prepare({run.emulatorFolder(), run.paths(), use.a, use.b}, problem)) return problem;
        bool hasB = false;
        for (const NamedPath& named : run.paths()) {
            hasB = hasB || named.role == IniPath::FloppyB;
            if (const auto it = media->replaced().find(named.role); it != media->replaced().end())
                run.replacePath(named.role, named.path, it->second);
        }
        // A run without a path for drive B has nothing to replace, so a disk chosen for B is added
        // as a new path.
        if (const auto b = media->replaced().find(IniPath::FloppyB); !hasB && b != media->replaced().end())
            run.addPath(IniPath::FloppyB, b->second);
        // PaCifiST's disk menu finds the game's other disks beside the drives.
        if (run.way() == platform::RunWay::DosBox)
            for (auto& [name, target] : setDiskLinks(media->setDisks())) run.addBeside(name, target);
        if (!media->drives().empty() && services.window) services.window->showStatus(media->drives());
        if (!media->needsAfter()) return std::nullopt;
        run.watchEnd();
        // Both callbacks share ownership of the media, which keeps them alive after this step
        // returns.
        run.whenStarted([media](long long pid) { media->setEmulator(pid); });
        run.addAfterTask([media](const RunEnding&) {
            const media::AfterReport report = media->after();
            return AfterResult{report.allSafe(), afterRunMessage(report)};
        });
        return std::nullopt;
    };
}

} // namespace fw::emulator
