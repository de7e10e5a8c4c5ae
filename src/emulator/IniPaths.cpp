#include "emulator/IniPaths.h"

namespace fw::emulator {

std::string_view describe(IniPath role) {
    switch (role) {
    case IniPath::Tos100:
        return "TOS 1.00 image";
    case IniPath::Tos102:
        return "TOS 1.02 image";
    case IniPath::Tos104:
        return "TOS 1.04 image";
    case IniPath::Tos162:
        return "TOS 1.62 image";
    case IniPath::Tos206:
        return "TOS 2.06 image";
    case IniPath::FloppyA:
        return "floppy A image";
    case IniPath::FloppyB:
        return "floppy B image";
    case IniPath::Hd1:
        return "hard disk 1 folder";
    case IniPath::Hd2:
        return "hard disk 2 folder";
    case IniPath::Hd3:
        return "hard disk 3 folder";
    case IniPath::Hd4:
        return "hard disk 4 folder";
    }
    return "path";
}

} // namespace fw::emulator
