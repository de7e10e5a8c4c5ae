/*
 * Joins the main window's parts around one shared settings object and gives the controls their
 * opening values. The constructor connects rules, buttons and the launcher's prepare step;
 * Form_Load() is a separate call that SetUpStart makes before loading a file.
 */
#include "app/frmMain.h"

#include "emulator/ArchiveStep.h"

#include <string>

namespace fw::app {

frmMain::frmMain(platform::Services services)
    : services_(services), composer_(settings_, fields_),
      rules_(settings_, {[this] { composer_.lstTos(); }, [this] { composer_.fullComposition(); }}),
      launcher_(settings_, fields_, services_, composer_),
      config_(settings_, services_, [this] { composer_.fullComposition(); }),
      fileBrowse_(settings_, services_), pickers_(settings_, services_), locationChecks_(settings_),
      drops_(settings_, config_, services_) {
    rules_.bind();
    fileBrowse_.bind();
    pickers_.bind();
    // The button actions capture `this`, so the form must stay in place while they can run.
    settings_.cmdGo.setClickAction([this] { cmdGo_Click(); });
    // Archives and games of several disks, for every start.
    launcher_.addPrepareStep(emulator::archiveStep(services_, [this] {
        // Read when the step asks, not when it is added, so later ticks count; an unticked box (0)
        // gives true.
        return emulator::DriveUse{settings_.chkSTdisk.value() == 0, settings_.chkDisableB.value() == 0};
    }));
    settings_.cmdSave.setClickAction([this] { cmdSave_Click(); });
    settings_.cmdLoad.setClickAction([this] { cmdLoad_Click(); });
}

void frmMain::Form_Load() {
    auto& s = settings_;
    if (services_.window) services_.window->centreOnScreen();
    s.txtVol.setText(std::to_string(s.sldVol.value()));
    s.txtSens.setText(std::to_string(s.sldSens.value()));
    s.sldDelay.setValue(2);
    s.txtDelay.setText(std::to_string(s.sldDelay.value()));
    s.lblFrame.setCaption(std::to_string(s.sldFrame.value()));
    s.sldVol.setValue(255);
    s.sldSens.setValue(5);
    s.Mousecom = 1;
    // Last, so that it composes from the values set above.
    composer_.fullComposition();
}

} // namespace fw::app
