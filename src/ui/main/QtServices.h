#pragma once

#include "media/ArchiveSession.h"
#include "platform/PosixStaging.h"
#include "platform/Services.h"
#include "platform/qt/QtDosBoxBanners.h"
#include "platform/qt/QtProcessStarter.h"
#include "platform/qt/QtTextFiles.h"
#include "platform/qt/QtTicker.h"
#include "ui/dialogs/QtFileDialog.h"
#include "ui/dialogs/QtMessageBox.h"
#include "ui/main/QtWindowState.h"

class QWidget;

namespace fw::ui {

// The real outside world of the main form, owned in one place: the message
// box and the two file dialogs over the main window, text files, process
// start and the window's state.
struct QtServices {
    explicit QtServices(QWidget& mainWindow)
        : messageBox(&mainWindow), CD(&mainWindow, QStringLiteral("CD")),
          CD2(&mainWindow, QStringLiteral("CD2")), window(mainWindow) {}

    platform::Services services() {
        platform::Services services{&messageBox, &CD, &CD2, &files, &processes, &window};
        services.staging = &staging;
        services.ticker = &ticker;
        services.dosboxBanners = &banners;
        services.unpackFolder = media::unpackBase();
        return services;
    }

    QtMessageBox messageBox;
    QtFileDialog CD;  // the file Browse buttons
    QtFileDialog CD2; // configuration load and save
    platform::QtTextFiles files;
    platform::QtProcessStarter processes;
    QtWindowState window;
    platform::PosixStaging staging; // DOSBox run folders; those of ended runs go at exit
    platform::QtTicker ticker;      // declared after staging: its timers stop first
    platform::QtDosBoxBanners banners;
};

} // namespace fw::ui
