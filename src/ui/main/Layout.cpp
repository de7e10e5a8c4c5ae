/*
 * Holds the position, text and style of the window's controls as constant tables, one for each
 * tab, and hands them out by tab index. MainWindow::buildPage walks a table from top to bottom,
 * creates a widget for each entry and binds it to the form's control of the same name, so the name
 * column links the drawing to the behaviour. Order carries meaning: a page's panel comes first and
 * what lies on it later, and a frame must come before the entries that name it as parent, because
 * the parent is looked up among the frames already created.
 */
#include "ui/main/Layout.h"

#include <array>

namespace fw::ui {

namespace {

using K = Kind;
using T = TextStyle;
// Short names keep the table rows readable. The columns are positional, in the order of
// LayoutItem's fields, so an entry that sets a font must also give a style, even for a label,
// where the style only fills the place before the font. An entry that stops after its rectangle,
// as panels, lines, frames and sliders do, keeps the defaults: Standard, no font and no tool tip.
// A new field in the middle of LayoutItem would shift the columns of every table below; one added
// at the end with a default leaves them as they are.
constexpr Style S = Style::Standard;
// The look does not change the binding: check boxes and option buttons are bound as
// QAbstractButton in either style. Push buttons in a row are placed to overlap slightly. On tab 3,
// opt1MB starts at 120 and is 975 wide, so it ends at 1095, while opt2MB starts at 1080. The 15
// twips they share are one pixel at 96 dpi, so neighbouring buttons meet in a common edge. Moving
// or widening one of them means shifting the rest of its row by the same amount, or a gap or a
// wider overlap appears.
constexpr Style P = Style::PushButton;

// In a Picture entry the text column is a name to look the image up by, not a caption to show, so
// it must match a name the pictures are known under. The banner stands on the first and the last
// tab with the same size, 2940 by 540 twips, which is 196 by 36 pixels at 15 twips to the pixel.
// The constant keeps both places on the same image.
constexpr std::string_view kBanner = "banner";      // resources/banner.png
// Used twice on tab 0, once on each side of the banner. The left one runs from 2280 to 2850 and
// stops 30 twips short of the banner at 2880. The right one starts at 5760, although the banner
// reaches 5820, so the two overlap by 60 twips, or 4 pixels at 96 dpi. It comes after the banner
// in the table and therefore lies on top there; swapping the two entries would let the banner
// cover its left edge.
constexpr std::string_view kSmallPicture = "small"; // resources/small.png

// Shared by two labels on the System tab, so a change of wording reaches both. They use the Note
// style, which aligns to the right, and their rectangles end at 5520 + 2535 = 8055. The frames
// higher up on that page end at 7080 + 975 = 8055 as well, so the notes finish flush with them. A
// longer text grows to the left inside the 2535 twips; to give it more room, lower the left edge
// and raise the width by the same amount.
constexpr std::string_view kFutureNote = "Comming in the Future";

// Tab 0, "Fenwarde Feature"
constexpr LayoutItem kTab0[] = {
    {"Panel0", K::Panel, "", "", {120, 720, 8415, 5295}},
    {"SmallPicture1", K::Picture, kSmallPicture, "", {2280, 840, 570, 495}},
    {"Banner0", K::Picture, kBanner, "", {2880, 840, 2940, 540}},
    {"SmallPicture2", K::Picture, kSmallPicture, "", {5760, 840, 570, 495}},
    {"Line0_1", K::Line, "", "", {120, 1440, 8400, 15}},
    {"Line0_2", K::Line, "", "", {120, 3360, 3360, 15}},
    {"Line0_3", K::Line, "", "", {120, 5040, 3360, 15}},
    {"Label7", K::Label, "Load/Save Configuation:", "", {360, 1560, 3015, 375}, S, T::Heading},
    {"txtLoad", K::TextBox, "", "", {360, 2160, 2895, 285}, S, T::Plain},
    {"cmdLoad", K::CommandButton, "Load Configuration", "", {360, 2640, 2895, 255}, S, T::Control},
    {"cmdSave", K::CommandButton, "Save Configuration", "", {360, 3000, 2895, 255}, S, T::Control},
    {"Label8", K::Label, "Fenwarde launch-status:", "", {360, 3480, 3015, 375}, S, T::Heading},
    {"optNoAction", K::OptionButton, "No action", "", {360, 3960, 2895, 255}, P, T::Control},
    {"optMinimize", K::OptionButton, "Minimize", "", {360, 4320, 2895, 255}, P, T::Control},
    {"optFenwardeEnd", K::OptionButton, "Fenwarde End", "", {360, 4680, 2895, 255}, P, T::Control},
    {"Label22", K::Label, "Launch PaCifiST:", "", {360, 5160, 2415, 375}, S, T::Heading},
    {"cmdGo", K::CommandButton, "Go !", "", {360, 5640, 2895, 255}, S, T::Control},
    {"lstINI", K::ListBox, "", "", {3480, 1560, 4935, 4350}, S, T::Plain},
};

// Tab 1, "Locations": thirteen path rows, then the default-TOS frame.
constexpr LayoutItem kTab1[] = {
    {"Panel1", K::Panel, "", "", {120, 720, 8415, 5295}},
    {"Label9", K::Label, "Diskette A:", "", {0, 840, 1455, 255}, S, T::Field},
    {"txtDisketteA", K::TextBox, "", "", {1560, 840, 3735, 285}, S, T::Plain},
    {"cmdDisketteA", K::CommandButton, "Browse", "", {5400, 840, 975, 255}, S, T::Plain},
    {"chkSTdisk", K::CheckBox, "Use PC A: As ST A:", "", {6480, 840, 2010, 255}, S, T::Control},
    {"Label10", K::Label, "Diskette B:", "", {0, 1200, 1455, 255}, S, T::Field},
    {"txtDisketteB", K::TextBox, "", "", {1560, 1200, 3735, 285}, S, T::Plain},
    {"cmdDisketteB", K::CommandButton, "Browse", "", {5400, 1200, 975, 255}, S, T::Plain},
    {"chkDisableB", K::CheckBox, "Disable ST Drive B:", "", {6480, 1200, 2010, 255}, S, T::Control},
    {"Label11", K::Label, "Harddisk 1:", "", {0, 1560, 1455, 255}, S, T::Field},
    {"txtHd1", K::TextBox, "", "", {1560, 1560, 5775, 285}, S, T::Plain},
    {"cmdHD1", K::CommandButton, "Browse", "", {7440, 1560, 975, 255}, S, T::Plain},
    {"Label12", K::Label, "Harddisk 2:", "", {0, 1920, 1455, 255}, S, T::Field},
    {"txtHd2", K::TextBox, "", "", {1560, 1920, 5775, 285}, S, T::Plain},
    {"Command4", K::CommandButton, "Browse", "", {7440, 1920, 975, 255}, S, T::Plain},
    {"Label13", K::Label, "Harddisk 3:", "", {0, 2280, 1455, 255}, S, T::Field},
    {"txtHd3", K::TextBox, "", "", {1560, 2280, 5775, 285}, S, T::Plain},
    {"Command5", K::CommandButton, "Browse", "", {7440, 2280, 975, 255}, S, T::Plain},
    {"Label14", K::Label, "Harddisk 4:", "", {0, 2640, 1455, 255}, S, T::Field},
    {"txtHd4", K::TextBox, "", "", {1560, 2640, 5775, 285}, S, T::Plain},
    {"Command6", K::CommandButton, "Browse", "", {7440, 2640, 975, 255}, S, T::Plain},
    {"Label15", K::Label, "Tos v1.00:", "", {0, 3000, 1455, 255}, S, T::Field},
    {"txtTos100", K::TextBox, "", "", {1560, 3000, 5775, 285}, S, T::Plain},
    {"Command7", K::CommandButton, "Browse", "", {7440, 3000, 975, 255}, S, T::Plain},
    {"Label16", K::Label, "Tos v1.02:", "", {0, 3360, 1455, 255}, S, T::Field},
    {"txtTos102", K::TextBox, "", "", {1560, 3360, 5775, 285}, S, T::Plain},
    {"Command8", K::CommandButton, "Browse", "", {7440, 3360, 975, 255}, S, T::Plain},
    {"Label19", K::Label, "Tos v1.04:", "", {0, 3720, 1455, 255}, S, T::Field},
    {"txtTos104", K::TextBox, "", "", {1560, 3720, 5775, 285}, S, T::Plain},
    {"Command9", K::CommandButton, "Browse", "", {7440, 3720, 975, 255}, S, T::Plain},
    {"Label17", K::Label, "Tos v1.62:", "", {0, 4080, 1455, 255}, S, T::Field},
    {"txtTos162", K::TextBox, "", "", {1560, 4080, 5775, 285}, S, T::Plain},
    {"Command10", K::CommandButton, "Browse", "", {7440, 4080, 975, 255}, S, T::Plain},
    {"Label18", K::Label, "Tos v2.06:", "", {0, 4440, 1455, 255}, S, T::Field},
    {"txtTos206", K::TextBox, "", "", {1560, 4440, 5775, 285}, S, T::Plain},
    {"Command11", K::CommandButton, "Browse", "", {7440, 4440, 975, 255}, S, T::Plain},
    {"Label21", K::Label, "PaCifiST:", "", {0, 4800, 1455, 255}, S, T::Field},
    {"txtPaCifiST", K::TextBox, "", "", {1560, 4800, 5775, 285}, S, T::Plain},
    {"Command14", K::CommandButton, "Browse", "", {7440, 4800, 975, 255}, S, T::Plain},
    {"Label20", K::Label, "Fenwarde:", "", {0, 5160, 1455, 255}, S, T::Field},
    {"txtFenwarde", K::TextBox, "", "", {1560, 5160, 5775, 285}, S, T::Plain},
    {"Command15", K::CommandButton, "Browse", "", {7440, 5160, 975, 255}, S, T::Plain},
    {"frmTos", K::Frame, "", "", {240, 5400, 8175, 495}},
    {"Label48", K::Label, "Default Tos:", "frmTos", {120, 160, 1335, 255}, S, T::FieldLeft},
    {"optDTos100", K::OptionButton, "Tos v1.00", "frmTos", {1560, 200, 1215, 195}, S, T::Control},
    {"optDTos102", K::OptionButton, "Tos v1.02", "frmTos", {2880, 200, 1215, 195}, S, T::Control},
    {"optDTos104", K::OptionButton, "Tos v1.04", "frmTos", {4200, 200, 1215, 195}, S, T::Control},
    {"optDTos162", K::OptionButton, "Tos v1.62", "frmTos", {5520, 200, 1215, 195}, S, T::Control},
    {"optDTos206", K::OptionButton, "Tos v2.06", "frmTos", {6840, 200, 1215, 195}, S, T::Control},
};

// Tab 2, "Display Options"
constexpr LayoutItem kTab2[] = {
    {"Panel2", K::Panel, "", "", {240, 840, 8175, 5055}},
    {"Line2_1", K::Line, "", "", {240, 2280, 8160, 15}},
    {"Line2_2", K::Line, "", "", {240, 3120, 8160, 15}},
    {"Line2_3", K::Line, "", "", {240, 4080, 8160, 15}},
    {"Line2_4", K::Line, "", "", {240, 5040, 8160, 15}},
    {"Strip2", K::Strip, "", "", {3000, 2520, 5175, 375}},
    {"Label33", K::Label, "Set St/Ste Screenmode:", "", {600, 1400, 3135, 375}, S, T::Heading},
    {"Frame1", K::Frame, "", "", {4440, 960, 3735, 1095}},
    {"optScreenMode",
     K::OptionButton,
     "Screen Mode",
     "Frame1",
     {120, 240, 1695, 255},
     P,
     T::Control,
     "Standard Display Mode"},
    {"optLineMode",
     K::OptionButton,
     "Line Mode",
     "Frame1",
     {1920, 240, 1695, 255},
     P,
     T::Control,
     "VESA 2.0 graphics mode - you need a VESA2.0 compatible card or uniVBE 5.1."},
    {"optCustomMode",
     K::OptionButton,
     "Custom Mode",
     "Frame1",
     {120, 720, 1695, 255},
     P,
     T::Control,
     "Hi-Res 640x480 Graphichs Mode For GEM"},
    {"optMixedMode", K::OptionButton, "Mixed Mode", "Frame1", {1920, 720, 1695, 255}, P, T::Control},
    {"Label30", K::Label, "Set Refreshrate:", "", {600, 2540, 2655, 375}, S, T::Heading},
    {"sldFrame", K::Slider, "", "", {3120, 2610, 2415, 255}},
    {"Label34", K::Label, "Draw 1 Frame For Every ", "", {5280, 2595, 2535, 255}, S, T::Small},
    {"lblFrame", K::Label, "", "", {7770, 2600, 255, 255}, S, T::Value},
    {"Label31", K::Label, "Set Truecolor:", "", {600, 3440, 1935, 375}, S, T::Heading},
    {"Frame15", K::Frame, "", "", {7200, 3240, 975, 615}},
    {"chkTruecolor", K::CheckBox, "On", "Frame15", {180, 160, 735, 375}, S, T::Control},
    {"Label35", K::Label, "Set Colour/Monochrome:", "", {600, 4400, 3135, 375}, S, T::Heading},
    {"Frame3", K::Frame, "", "", {4200, 4200, 3975, 615}},
    {"optColour",
     K::OptionButton,
     "Colour",
     "Frame3",
     {120, 240, 1095, 255},
     P,
     T::Control,
     "St/Ste with Colour"},
    {"optMonochrome",
     K::OptionButton,
     "Monochrome",
     "Frame3",
     {1920, 240, 1935, 255},
     P,
     T::Control,
     "St/Ste as Monochrome"},
    {"Label32", K::Label, "Set Fastvideo:", "", {600, 5300, 2055, 375}, S, T::Heading},
    {"Frame16", K::Frame, "", "", {7200, 5120, 975, 615}},
    {"chkFastvideo", K::CheckBox, "On", "Frame16", {180, 160, 735, 375}, S, T::Control},
};

// Tab 3, "Memory/Sound"
constexpr LayoutItem kTab3[] = {
    {"Panel3", K::Panel, "", "", {240, 840, 8175, 5055}},
    {"Line3_1", K::Line, "", "", {240, 2400, 8160, 15}},
    {"Line3_2", K::Line, "", "", {240, 4560, 8160, 15}},
    {"Label23", K::Label, "Set Memory:", "", {600, 1440, 1695, 375}, S, T::Heading},
    {"Frame2", K::Frame, "", "", {3960, 1080, 4095, 975}},
    {"opt1MB", K::OptionButton, "1 MB", "Frame2", {120, 240, 975, 255}, P, T::Control},
    {"opt2MB", K::OptionButton, "2 MB", "Frame2", {1080, 240, 975, 255}, P, T::Control},
    {"opt4MB", K::OptionButton, "4 MB", "Frame2", {2040, 240, 975, 255}, P, T::Control},
    {"opt6MB", K::OptionButton, "6 MB", "Frame2", {3000, 240, 975, 255}, P, T::Control},
    {"opt8MB", K::OptionButton, "8 MB", "Frame2", {120, 600, 975, 255}, P, T::Control},
    {"opt10MB", K::OptionButton, "10 MB", "Frame2", {1080, 600, 975, 255}, P, T::Control},
    {"opt12MB", K::OptionButton, "12 MB", "Frame2", {2040, 600, 975, 255}, P, T::Control},
    {"opt14MB", K::OptionButton, "14 MB", "Frame2", {3000, 600, 975, 255}, P, T::Control},
    {"Label24", K::Label, "Set Sound Emulation:", "", {600, 3200, 1455, 615}, S, T::Heading},
    {"Frame7", K::Frame, "", "", {3240, 2720, 4815, 1455}},
    {"chkSoundchip", K::CheckBox, "Soundchip", "Frame7", {240, 360, 2055, 255}, P, T::Control},
    {"chkSamples", K::CheckBox, "Samples", "Frame7", {2520, 360, 2055, 255}, P, T::Control},
    {"Strip3", K::Strip, "", "Frame7", {165, 840, 4455, 375}},
    {"Label27", K::Label, "Volume:", "Frame7", {220, 920, 735, 255}, S, T::Small},
    {"sldVol", K::Slider, "", "Frame7", {1050, 930, 2895, 255}},
    {"txtVol", K::TextBox, "", "Frame7", {4005, 885, 495, 285}, S, T::Control},
    {"Label46", K::Label, "Allocate memory for YM recording:", "", {600, 4900, 2175, 735}, S, T::Heading},
    {"Frame8", K::Frame, "", "", {6960, 4820, 1095, 735}},
    {"chkYMrec", K::CheckBox, "Yes", "Frame8", {240, 240, 735, 375}, S, T::Control},
};

// Tab 4, "Ports (Coms, LPT)"
constexpr LayoutItem kTab4[] = {
    {"Panel4", K::Panel, "", "", {240, 840, 8175, 5055}},
    {"Line4_1", K::Line, "", "", {240, 1680, 8160, 15}},
    {"Line4_2", K::Line, "", "", {240, 2640, 8160, 15}},
    {"Line4_3", K::Line, "", "", {240, 3600, 8160, 15}},
    {"Label25", K::Label, "Serial Ports:", "", {600, 1080, 1695, 375}, S, T::Heading},
    {"Frame9", K::Frame, "", "", {7200, 915, 855, 615}},
    {"chkSerial", K::CheckBox, "On", "Frame9", {120, 170, 615, 375}, S, T::Control},
    {"Label47", K::Label, "Parallel port:", "", {600, 1980, 1695, 375}, S, T::Heading},
    {"Frame14", K::Frame, "", "", {7200, 1800, 855, 615}},
    {"chkParallel", K::CheckBox, "On", "Frame14", {120, 170, 615, 375}, S, T::Control},
    {"Label36", K::Label, "Set Joystick Emulation:", "", {600, 2955, 3015, 375}, S, T::Heading},
    {"Frame10", K::Frame, "", "", {7200, 2760, 855, 615}},
    {"chkJoystick", K::CheckBox, "On", "Frame10", {120, 170, 615, 375}, S, T::Control},
    {"Label26", K::Label, "Set up Mouse:", "", {600, 4605, 2055, 375}, S, T::Heading},
    {"Frame4", K::Frame, "", "", {3240, 3750, 4815, 1935}},
    {"chkIntMouse",
     K::CheckBox,
     "Internal PaCifiST Mouse-driver",
     "Frame4",
     {240, 240, 3615, 255},
     S,
     T::Control},
    {"optCom1", K::OptionButton, "Com Port 1", "Frame4", {240, 600, 1575, 375}, S, T::Control},
    {"optCom2", K::OptionButton, "Com Port 2", "Frame4", {240, 960, 1575, 375}, S, T::Control},
    {"Strip4", K::Strip, "", "Frame4", {240, 1440, 4335, 375}},
    {"Label28", K::Label, "Sensitivity:", "Frame4", {360, 1515, 975, 255}, S, T::Small},
    {"sldSens", K::Slider, "", "Frame4", {1320, 1530, 2415, 255}},
    {"txtSens", K::TextBox, "", "Frame4", {3840, 1485, 615, 285}, S, T::Control},
};

// Tab 5, "System"
constexpr LayoutItem kTab5[] = {
    {"Panel5", K::Panel, "", "", {240, 840, 8175, 5055}},
    {"Line5_1", K::Line, "", "", {240, 2040, 8160, 15}},
    {"Line5_2", K::Line, "", "", {240, 3360, 8160, 15}},
    {"Line5_3", K::Line, "", "", {240, 4680, 8160, 15}},
    {"Label40", K::Label, "Autorun:", "", {600, 1260, 1095, 375}, S, T::Heading},
    {"Frame12", K::Frame, "", "", {7080, 1040, 975, 735}},
    {"chkAutorun", K::CheckBox, "Yes", "Frame12", {120, 240, 735, 375}, S, T::Control},
    {"Label45", K::Label, "Max Speed:", "", {600, 2535, 1575, 375}, S, T::Heading},
    {"Frame13", K::Frame, "", "", {7080, 2300, 975, 735}},
    {"chkMaxSpeed", K::CheckBox, "Yes", "Frame13", {120, 240, 735, 375}, S, T::Control},
    {"Label29", K::Label, "STe Options:", "", {600, 3840, 1815, 375}, S, T::Heading},
    {"Label41", K::Label, kFutureNote, "", {5520, 3880, 2535, 375}, S, T::Note},
    {"Label42", K::Label, "CPU Options:", "", {600, 5120, 1815, 375}, S, T::Heading},
    {"Label43", K::Label, kFutureNote, "", {5520, 5140, 2535, 255}, S, T::Note},
};

// Tab 6, "Keyboard"
constexpr LayoutItem kTab6[] = {
    {"Panel6", K::Panel, "", "", {240, 840, 8175, 5055}},
    {"Line6_1", K::Line, "", "", {240, 3360, 8160, 15}},
    {"Strip6", K::Strip, "", "", {4200, 1920, 3855, 375}},
    {"Label37", K::Label, "Set Keyboard Delay:", "", {480, 1920, 2535, 375}, S, T::Heading},
    {"Label39", K::Label, "Delay:", "", {3840, 1995, 975, 255}, S, T::Small},
    {"sldDelay", K::Slider, "", "", {4800, 2025, 2775, 255}},
    {"txtDelay", K::TextBox, "", "", {7560, 1965, 375, 285}, S, T::ControlCentred},
    {"Label38", K::Label, "Set LED Emulation:", "", {480, 4440, 2535, 375}, S, T::Heading},
    {"Frame11", K::Frame, "", "", {7080, 4200, 975, 735}},
    {"chkLED", K::CheckBox, "On", "Frame11", {120, 240, 615, 375}, S, T::Control},
};

// Tab 7, "About"
constexpr LayoutItem kTab7[] = {
    {"Panel7", K::Panel, "", "", {240, 840, 8175, 5055}},
    {"Banner7", K::Picture, kBanner, "", {2880, 1080, 2940, 540}},
    {"lblAbout", K::Label, "Shell for PaCifiST", "", {360, 1920, 7935, 375}, S, T::About},
    {"Label1", K::Label, "by the Fenwarde developers", "", {360, 2280, 7935, 375}, S, T::About},
    {"Label2", K::Label, "Any questions and bugs please", "", {360, 2760, 7935, 375}, S, T::About},
    {"Label3", K::Label, "mail me to this address:", "", {360, 3120, 7935, 375}, S, T::About},
    {"Frame5", K::Frame, "", "", {2280, 3600, 4095, 495}},
    {"Label4", K::Label, "see the README file", "Frame5", {120, 120, 3855, 375}, S, T::AboutContact},
    {"Label5", K::Label, "To visit the Fenwarde Web-page", "", {360, 4320, 7935, 375}, S, T::About},
    {"Frame6", K::Frame, "", "", {960, 4680, 6735, 495}},
    {"Label44",
     K::Label,
     "see the project page in the README",
     "Frame6",
     {120, 120, 6495, 375},
     S,
     T::AboutWeb},
    {"Label6",
     K::Label,
     "Copyright (C) 2026 the Fenwarde developers",
     "",
     {360, 5400, 7935, 255},
     S,
     T::AboutRights},
};

// The position in this array is the tab index, the same number the form's SSTab1 holds and
// buildPage receives. The order must match kCaptions, and MainWindow also treats tabs 0 and 1
// specially by number, so moving a page means changing those places too. Each span takes its
// length from its table, so adding an entry to a table needs no count elsewhere. A new tab does
// need kTabCount raised: too many pages here fail to compile, but too few compile and leave an
// empty span, which would show as a blank page.
constexpr std::array<std::span<const LayoutItem>, kTabCount> kPages = {
    kTab0, kTab1, kTab2, kTab3, kTab4, kTab5, kTab6, kTab7,
};

// Read in index order by MainWindow, which passes the captions to the tab view together with the
// number of tabs per row. Two rows of four hold exactly these eight; a ninth caption would also
// need kTabCount and the row constants looked at. As with the pages, a caption left out still
// compiles and gives an empty string for the last tab. Pages are picked by index and not by
// caption, so rewording one does not change which page is built, but reordering them without
// kPages puts a title over the wrong page.
constexpr std::array<std::string_view, kTabCount> kCaptions = {
    "Fenwarde Feature",  "Locations", "Display Options", "Memory/Sound",
    "Ports (Coms, LPT)", "System",    "Keyboard",        "About",
};

} // namespace

// An index outside 0 to 7 throws std::out_of_range instead of reading past the array. That covers
// negative numbers too: -1 becomes the largest std::size_t in the cast and fails the same check.
// The view returned points at a string literal, so a caller may keep it for as long as the program
// runs.
std::string_view tabCaption(int tab) { return kCaptions.at(static_cast<std::size_t>(tab)); }

// Range checked in the same way as tabCaption. The span refers to a table with static storage and
// copies nothing, so it stays valid after the call. For tab 6 it covers ten entries, from Panel6
// to chkLED. The last one shows how positions add up: chkLED sits at 120, 240 inside Frame11,
// which itself sits at 7080, 4200, so on the page the box starts at 7200, 4440. Moving the frame
// therefore moves its contents along, with no change to their own entries.
std::span<const LayoutItem> pageLayout(int tab) { return kPages.at(static_cast<std::size_t>(tab)); }

} // namespace fw::ui
