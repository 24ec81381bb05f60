// The INI reader on any file: OptSPO.ini and SPO.ini as they come from disk (Windows-1251),
// read into the settings, the recent files and the family map, and the file written back
// and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/ini.h"
#include "core/app/recent_files.h"
#include "core/app/settings.h"
#include "core/model/family_map.h"
#include "core/text/codepage.h"

using namespace lumo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    app::IniFile ini = app::IniFile::parse(text::cp1251ToUtf8(bytes));

    for (const std::string& section : ini.sections()) {
        (void)ini.sectionLines(section);
        for (const std::string& key : ini.keys(section)) {
            (void)ini.value(section, key);
            (void)ini.intValue(section, key, -1);
        }
    }
    // What is written reads back the same.
    const app::IniFile again = app::IniFile::parse(ini.toText());
    for (const std::string& section : ini.sections())
        for (const std::string& key : ini.keys(section))
            if (again.value(section, key) != ini.value(section, key))
                std::abort();

    (void)app::RecentFiles::fromIni(ini);
    (void)model::FamilyMap::fromIni(ini);

    // The archive root would be made as a folder: it is read elsewhere, never from here.
    ini.setValue(app::kSectionCommon, app::kKeyPath, "?");
    app::Settings settings = app::initialSettings(std::filesystem::path("/nonexistent-lumo-fuzz"));
    std::vector<std::string> notes;
    app::readOptSpo(ini, settings, notes);
    app::writeOptSpoKeys(ini, settings);
    ini.eraseKey(app::kSectionComPort, app::kKeyPort);
    ini.eraseSection(app::kSectionCurrentStat);
    ini.setSectionLines("FilesGEv", {"0=a.fls"});
    (void)ini.toText();
    return 0;
}
