#include "core/app/computer_folder.h"

#include "core/app/path_text.h"

#include <windows.h>

namespace lumo::app {

std::vector<DriveEntry> computerDrives() {
    std::vector<DriveEntry> drives;
    const DWORD mask = GetLogicalDrives();
    // A drive without a medium must not bring up the system's "insert a disk" box.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    for (int i = 0; i < 26; ++i) {
        if ((mask & (1u << i)) == 0) continue;
        const wchar_t root[] = {static_cast<wchar_t>(L'A' + i), L':', L'\\', 0};
        DriveEntry d;
        d.root = std::filesystem::path(root);
        d.displayName = pathToUtf8(d.root);
        switch (GetDriveTypeW(root)) {
        case DRIVE_REMOVABLE: d.typeName = "Съёмный диск"; break;
        case DRIVE_CDROM: d.typeName = "CD-дисковод"; break;
        case DRIVE_REMOTE: d.typeName = "Сетевой диск"; break;
        default: d.typeName = "Локальный диск"; break;
        }
        d.ready = GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) != 0;
        drives.push_back(std::move(d));
    }
    SetErrorMode(oldMode);
    return drives;
}

}  // namespace lumo::app
