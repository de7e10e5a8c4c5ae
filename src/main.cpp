#include "app/frmMain.h"
#include "cli/CommandLine.h"
#include "emulator/RunMedia.h"
#include "platform/qt/QtDirectoryListing.h"
#include "platform/qt/QtRunSettingsStore.h"
#include "ui/dialogs/DirPickerWindows.h"
#include "ui/library/LibraryHost.h"
#include "ui/main/MainWindow.h"
#include "ui/main/QtServices.h"
#include "ui/widgets/MnemonicStyle.h"

#include <QApplication>
#include <QThreadPool>
#include <QTimer>

#ifdef FENWARDE_WARM_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

int main(int argc, char* argv[]) {
    // The headless forms (--go, --print-ini), --help and --version end here.
    const fw::cli::Request request = fw::cli::run(argc, argv);
    if (request.exitStatus) return *request.exitStatus;

#ifdef FENWARDE_WARM_FONTCONFIG
    // Loading the font configuration is a good part of the start-up: it runs
    // beside the connection to the display instead of after it.
    std::thread fonts([] { FcInit(); });
#endif
    QApplication app(argc, argv);
#ifdef FENWARDE_WARM_FONTCONFIG
    fonts.join();
#endif
    QApplication::setApplicationName(QStringLiteral("Fenwarde"));
    QApplication::setApplicationVersion(QStringLiteral("0.2.4"));
    // Qt's painter spreads a gradient fill of more than 95 rows, such as the
    // preview's scroll bar, over the global thread pool: a thread for each 64
    // rows, up to one per core. One helper thread paints the same pixels in
    // no noticeable time at this window's sizes, without a stack and a heap
    // for each core.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The window is laid out to the pixel; one style draws it the same everywhere.
    QApplication::setStyle(fw::ui::programStyle());

    fw::app::frmMain form;
    // Opening on the library, the main window's first page waits until it is shown.
    fw::ui::MainWindow window(form, nullptr, !request.library);
    fw::ui::QtServices services(window);
    // The directory pickers' windows are made on first use; declared after the
    // form, they are destroyed before it.
    fw::platform::qt::QtDirectoryListing directories;
    fw::ui::DirPickerWindows pickerWindows(form.pickers());
    // How "Go !" runs the emulator, from the user's settings file.
    fw::platform::QtRunSettingsStore runSettings;
    auto platform = services.services();
    platform.directories = &directories;
    platform.pickerWindows = &pickerWindows;
    platform.runSettings = &runSettings;
    form.setServices(platform);

    // The library window (Ctrl+L, --library). Closing the main window ends the
    // program, whatever other window is open or hidden, unless the library is
    // open (closing that ends it when the main window is not shown). While a
    // run lives, its windows go at once and the program ends once every run
    // has ended (Pacifist.ini and the run folder are put right then, and the
    // disks a game changed go back into their archives). Qt would otherwise
    // end it with the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    fw::ui::LibraryHost library(form, window, platform, {request.libraryFolders, {}, {}});

    form.Form_Load();
    if (request.library)
        library.show();
    else
        window.show();
    // A run whose Fenwarde was killed is completed first, and said once.
    QTimer::singleShot(0, &window, [&form] {
        const std::string left = fw::emulator::completeLeftOverRuns(form.services().unpackFolder);
        if (!left.empty() && form.services().messageBox) form.services().messageBox->show(left);
    });
    // A file given on the command line is loaded as "Load Configuration" does
    // once the window is up, so that a message about it appears over it.
    if (!request.configurationFile.empty())
        QTimer::singleShot(0, &window, [&] { fw::cli::openInWindow(form, request.configurationFile); });
    return QApplication::exec();
}
