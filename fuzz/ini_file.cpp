// The INI reader on any file: OptSPO.ini and SPO.ini as they come from disk (Windows-1251),
// read into the settings, the recent files and the family map, and the file written back
// and read again. A file that sets version lists or snapshot blocks also has two generated
// logs opened with the map it gives, as the viewer opens them after such a start.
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
#include "core/eventlog/list_document.h"
#include "core/model/family_map.h"
#include "core/text/codepage.h"
#include "sim/log_generator.h"

using namespace lumo;

namespace {

// A short generated log of that version: the records, without the zeros after them.
std::vector<std::uint8_t> shortLog(std::uint16_t version) {
    sim::LogOptions generated;
    generated.version = version;
    generated.records = 300;
    generated.seamInside = false;
    const sim::GeneratedLog log = sim::generateLogWithFacts(generated);
    const std::size_t end = log.offsets.empty() ? log.image.size() : log.offsets.back() + 40;
    return std::vector<std::uint8_t>(log.image.begin(), log.image.begin() + static_cast<std::ptrdiff_t>(end));
}

bool setsFamilies(const app::IniFile& ini) {
    for (const std::string& section : ini.sections())
        if (section.rfind("Ver", 0) == 0 || section.rfind("SizeInitBlock", 0) == 0) return true;
    return false;
}

void openWith(const model::FamilyMap& map) {
    static const std::vector<std::uint8_t> logs[] = {shortLog(1421), shortLog(1304)};
    eventlog::OpenOptions options;
    options.families = &map;
    for (const auto& image : logs) {
        auto doc = eventlog::ListDocument::openImage(image, options).value();
        if (!doc) continue;
        for (std::size_t line = 0; line < doc->list().lineCount(); ++line) (void)doc->lineTexts(line);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
            if (again.value(section, key) != ini.value(section, key)) std::abort();

    (void)app::RecentFiles::fromIni(ini);
    const model::FamilyMap map = model::FamilyMap::fromIni(ini);
    for (std::uint16_t version : {1421, 1422, 1413, 1304, 1202, 1403, 1433, 7})
        (void)map.snapshotBlockForVersion(version);
    if (setsFamilies(ini)) openWith(map);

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
