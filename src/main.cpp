#include "app/frmMain.h"
#include "cli/CommandLine.h"

#include <cstdio>

// Until the window exists: print the startup INI text.
int main(int argc, char* argv[]) {
    // The headless forms (--go, --print-ini), --help and --version end here.
    const fw::cli::Request request = fw::cli::run(argc, argv);
    if (request.exitStatus) return *request.exitStatus;

    fw::app::frmMain form;
    form.Form_Load();
    const auto& list = form.settings().lstINI;
    for (std::size_t i = 0; i < list.count(); ++i)
        std::printf("%s\r\n", list.item(i).c_str());
    return 0;
}
