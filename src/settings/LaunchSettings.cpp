/*
 * Sets up the main window's controls and answers questions about them. The constructor ties each
 * TOS version to its controls, selects the options that start out chosen and fills the list of
 * control pointers. find() walks that list, and launchAction() reads the launch option buttons
 * afresh on each call, so no separate copy of the choice can go stale.
 */
#include "settings/LaunchSettings.h"

namespace fw::settings {

LaunchSettings::LaunchSettings()
    : tosSlots_{{
          {"1.00", &txtTos100, &optDTos100, &Command7},
          {"1.02", &txtTos102, &optDTos102, &Command8},
          {"1.04", &txtTos104, &optDTos104, &Command9},
          {"1.62", &txtTos162, &optDTos162, &Command10},
          {"2.06", &txtTos206, &optDTos206, &Command11},
      }} {
    // Design values that differ from a control's default.
    optNoAction.setValue(true);
    optScreenMode.setValue(true);
    optColour.setValue(true);
    opt1MB.setValue(true);

    // A control left out of this list still works as a member, but find() and controls() do not
    // know it. A new member belongs here at the place where the header declares it.
    controls_ = {
        &SSTab1,         &txtLoad,     &cmdLoad,       &cmdSave,      &optNoAction,  &optMinimize,
        &optFenwardeEnd, &cmdGo,       &lstINI,        &txtDisketteA, &txtDisketteB, &txtHd1,
        &txtHd2,         &txtHd3,      &txtHd4,        &txtTos100,    &txtTos102,    &txtTos104,
        &txtTos162,      &txtTos206,   &txtPaCifiST,   &txtFenwarde,  &cmdDisketteA, &cmdDisketteB,
        &cmdHD1,         &Command4,    &Command5,      &Command6,     &Command7,     &Command8,
        &Command9,       &Command10,   &Command11,     &Command14,    &Command15,    &chkSTdisk,
        &chkDisableB,    &optDTos100,  &optDTos102,    &optDTos104,   &optDTos162,   &optDTos206,
        &optScreenMode,  &optLineMode, &optCustomMode, &optMixedMode, &sldFrame,     &lblFrame,
        &chkTruecolor,   &optColour,   &optMonochrome, &chkFastvideo, &opt1MB,       &opt2MB,
        &opt4MB,         &opt6MB,      &opt8MB,        &opt10MB,      &opt12MB,      &opt14MB,
        &chkSoundchip,   &chkSamples,  &sldVol,        &txtVol,       &chkYMrec,     &chkSerial,
        &chkParallel,    &chkJoystick, &chkIntMouse,   &optCom1,      &optCom2,      &sldSens,
        &txtSens,        &chkAutorun,  &chkMaxSpeed,   &sldDelay,     &txtDelay,     &chkLED,
    };
}

LaunchAction LaunchSettings::launchAction() const {
    // Minimize is tested before End, and NoAction is also the answer when no button of the group
    // is set, so optNoAction itself is never read.
    if (optMinimize.value()) return LaunchAction::Minimize;
    if (optFenwardeEnd.value()) return LaunchAction::End;
    return LaunchAction::NoAction;
}

forms::Control* LaunchSettings::find(std::string_view name) const {
    for (forms::Control* control : controls_)
        if (control->name() == name) return control;
    // Callers that pass a name from outside must expect this null result.
    return nullptr;
}

} // namespace fw::settings
