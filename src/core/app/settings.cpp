#include "core/app/settings.h"

#include "core/app/archive_tree.h"
#include "core/app/path_text.h"
#include "core/text/number_text.h"

#include <optional>
#include <system_error>

namespace lumo::app {
namespace {

constexpr const char* kAbsent = "?";
constexpr int kLanguageAbsent = 99;
constexpr int kPeriodAbsent = -99;

// A whole decimal number with an optional sign, nothing else.
std::optional<int> strictInt(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text::wholeNumber<int>(text);
}

std::string ignored(const char* section, const char* key, const std::string& value, const std::string& why) {
    return std::string("OptSPO.ini: [") + section + "] " + key + "=" + value + " не принят (" + why +
           "), оставлено прежнее значение";
}

void readPath(const IniFile& ini, Settings& s, std::vector<std::string>& notes) {
    const std::string value = ini.value(kSectionCommon, kKeyPath, kAbsent);
    if (value == kAbsent) return;
    if (value.empty()) {
        notes.push_back(ignored(kSectionCommon, kKeyPath, value, "пустой путь"));
        return;
    }
#ifndef _WIN32
    // A file brought over from a Windows PC: "C:\Archive" would otherwise become a folder
    // of that odd name under the current folder.
    if (value.size() >= 2 && value[1] == ':' &&
        ((value[0] >= 'A' && value[0] <= 'Z') || (value[0] >= 'a' && value[0] <= 'z'))) {
        notes.push_back(ignored(kSectionCommon, kKeyPath, value, "путь другой системы"));
        return;
    }
#endif
    std::filesystem::path folder = pathFromUtf8(value);
    std::error_code ec;
    if (folder.is_relative()) {
        // A relative root would move with the current folder; it is taken as of now.
        const auto absolute = std::filesystem::absolute(folder, ec);
        if (!ec) folder = absolute;
    }
    if (std::filesystem::is_directory(folder, ec)) {
        s.archiveRoot = folder;
        return;
    }
    std::filesystem::create_directories(folder, ec);
    std::error_code statEc;
    if (std::filesystem::is_directory(folder, statEc)) {
        s.archiveRoot = folder;
        return;
    }
    notes.push_back(ignored(kSectionCommon, kKeyPath, value,
                            "папку нельзя найти или создать" + (ec ? ": " + ec.message() : std::string())));
}

void readText(const IniFile& ini, const char* section, const char* key, std::string& target,
              std::vector<std::string>& notes) {
    const std::string value = ini.value(section, key, kAbsent);
    if (value == kAbsent) return;
    if (value.empty()) {
        notes.push_back(ignored(section, key, value, "пустое значение"));
        return;
    }
    target = value;
}

}  // namespace

Settings initialSettings(const std::filesystem::path& currentFolder) {
    Settings s;
    s.archiveRoot = currentFolder;
    return s;
}

void readOptSpo(const IniFile& ini, Settings& s, std::vector<std::string>& notes) {
    readPath(ini, s, notes);

    if (const auto raw = ini.value(kSectionCommon, kKeyLanguage)) {
        const auto n = strictInt(*raw);
        if (!n) notes.push_back(ignored(kSectionCommon, kKeyLanguage, *raw, "не число"));
        else if (*n != kLanguageAbsent) s.languageFlag = *n;
    }

    readText(ini, kSectionComPort, kKeyPort, s.portName, notes);
    const std::string speed = ini.value(kSectionComPort, kKeySpeed, kAbsent);
    if (speed != kAbsent) {
        // Any whole positive number is kept (the dialog shows "38400" for one it does not
        // list); text that is no speed at all is not.
        const auto n = strictInt(speed);
        if (!n || *n <= 0 || speed.front() == '+')
            notes.push_back(ignored(kSectionComPort, kKeySpeed, speed, "скорость должна быть числом"));
        else s.speed = speed;
    }

    const std::string address = ini.value(kSectionComPort, kKeyAddress, kAbsent);
    if (address != kAbsent) {
        const auto n = strictInt(address);
        if (!n || *n < 1 || *n > kMaxSlaveAddress)
            notes.push_back(ignored(kSectionComPort, kKeyAddress, address, "адрес должен быть числом от 1 до 247"));
        else s.address = std::to_string(*n);
    }

    if (const auto raw = ini.value(kSectionCurrentStat, kKeyPeriod)) {
        const auto n = strictInt(*raw);
        if (!n) notes.push_back(ignored(kSectionCurrentStat, kKeyPeriod, *raw, "не число"));
        else if (*n == kPeriodAbsent)
            ;  // the marker of an absent value
        else if (*n < 0 || *n > kMaxPollPeriod)
            notes.push_back(ignored(kSectionCurrentStat, kKeyPeriod, *raw, "период опроса должен быть от 0 до 600 с"));
        else s.pollPeriod = *n;
    }

    if (const auto raw = ini.value(kSectionFormats, kKeyNumberFormat)) {
        if (*raw == kNumberFormatSystem) s.numberFormat = NumberFormat::System;
        else if (*raw == kNumberFormatRussian) s.numberFormat = NumberFormat::Russian;
        else
            notes.push_back(ignored(kSectionFormats, kKeyNumberFormat, *raw,
                                    std::string("ожидается ") + kNumberFormatSystem + " или " + kNumberFormatRussian));
    }
    if (const auto mail = ini.value(kSectionMaker, kKeyFeedbackMail)) s.feedbackMail = *mail;
    if (const auto raw = ini.value(kSectionSetpoints, kKeyBackup)) {
        if (*raw == "0" || *raw == "1") s.backupBeforeWrite = *raw == "1";
        else notes.push_back(ignored(kSectionSetpoints, kKeyBackup, *raw, "должно быть 0 или 1"));
    }

    if (const auto sw = ini.value(kSectionCommon, kKeyFullAccessSwitch)) {
        if (sw->empty()) notes.push_back(ignored(kSectionCommon, kKeyFullAccessSwitch, *sw, "пустое значение"));
        else s.fullAccessSwitch = *sw;
    }
}

void writeOptSpoKeys(IniFile& ini, const Settings& s) {
    ini.setValue(kSectionCommon, kKeyPath, pathToUtf8(s.archiveRoot));
    ini.setValue(kSectionCommon, kKeyLanguage, std::to_string(s.languageFlag));
    ini.setValue(kSectionComPort, kKeyPort, s.portName);
    ini.setValue(kSectionComPort, kKeySpeed, s.speed);
    ini.setValue(kSectionComPort, kKeyAddress, s.address);
    ini.setValue(kSectionCurrentStat, kKeyPeriod, std::to_string(s.pollPeriod));
    ini.setValue(kSectionFormats, kKeyNumberFormat,
                 s.numberFormat == NumberFormat::Russian ? kNumberFormatRussian : kNumberFormatSystem);
    ini.setValue(kSectionMaker, kKeyFeedbackMail, s.feedbackMail);
    ini.setValue(kSectionSetpoints, kKeyBackup, s.backupBeforeWrite ? "1" : "0");
}

text::Locale shownLocale(NumberFormat format, const text::Locale& system) {
    return format == NumberFormat::Russian ? text::Locale::ruRU() : system;
}

StartupSettings loadAtStartup(const SettingsLocation& location, const std::filesystem::path& currentFolder) {
    StartupSettings out;
    std::error_code ec;

    const std::filesystem::path spo = location.spoForReading();
    if (std::filesystem::exists(spo, ec)) {
        if (const auto ini = IniFile::load(spo)) out.recent = RecentFiles::fromIni(*ini);
        else out.notes.push_back("Не удалось прочитать файл " + pathToUtf8(spo));
    }

    out.settings = initialSettings(currentFolder);

    const std::filesystem::path opt = location.optSpoForReading();
    if (std::filesystem::exists(opt, ec)) {
        if (const auto ini = IniFile::load(opt)) {
            out.optSpoFound = true;
            readOptSpo(*ini, out.settings, out.notes);
        } else {
            out.notes.push_back("Не удалось прочитать файл " + pathToUtf8(opt));
        }
    }

    // On a first start (no OptSPO.ini) the tree is made as well; an Archivs folder that
    // is already there is filled in rather than taken as a reason to stop.
    if (const Outcome tree = ensureArchiveTree(out.settings.archiveRoot); !tree) out.notes.push_back(tree.text());
    return out;
}

Result<std::vector<std::string>> applySettings(Settings& settings, const Settings& edited,
                                               const SettingsLocation& location) {
    std::vector<std::string> notes;
    settings = edited;

    if (const Outcome tree = ensureArchiveTree(settings.archiveRoot); !tree) notes.push_back(tree.text());

    IniFile ini;
    const std::filesystem::path source = location.optSpoForReading();
    std::error_code ec;
    if (std::filesystem::exists(source, ec)) {
        auto loaded = IniFile::load(source);
        if (!loaded) {
            return {Outcome::failure(Fault::CannotRead, "Не удалось прочитать файл " + pathToUtf8(source) +
                                                            ": он не перезаписан, чтобы не потерять его содержимое"),
                    std::move(notes)};
        }
        ini = std::move(*loaded);
    }
    writeOptSpoKeys(ini, settings);
    return {ini.save(location.optSpoPath()), std::move(notes)};
}

}  // namespace lumo::app
