#include "app/frmMain.h"

#include <cstdio>

// Until the window exists: print the startup INI text.
int main() {
    fw::app::frmMain form;
    form.Form_Load();
    const auto& list = form.settings().lstINI;
    for (std::size_t i = 0; i < list.count(); ++i)
        std::printf("%s\r\n", list.item(i).c_str());
    return 0;
}
