#pragma once
// The program's settings (OptSPO.ini) and their start-up load.
//
// OptSPO.ini, all values written as text:
//   [Common]      Path=<archive root>   LanguageRus=<0|1>   FullAccessSwitch=<text>
//   [COM-port]    Num=<port name>       Speed=<speed text>  Address=<slave address>
//   [CurrentStat] freq=<polling period, seconds>
//   [Formats]     Numbers=<system | ru_RU>   (the number and date format, see NumberFormat)
//   [Maker]       Mail=<feedback address>     (empty: "Высказать замечания" says where to set it)
//   [Setpoints]   Backup=<1|0>          a backup of the controller's setpoints before every write
// "Применить" writes the six keys Path, LanguageRus, Num, Speed, Address and freq, then
// Numbers, Mail and Backup, and keeps every other line of the file. FullAccessSwitch is a deployment setting: the
// installer (or an administrator) writes it, the program only reads it at start-up.
//
// Read rules: "Path" = "?" (or absent) and "Num"/"Speed"/"Address" = "?" (or absent)
// leave the initial value; "LanguageRus" = 99 and "freq" = -99 likewise. A value that
// does not make sense (text where a number belongs, a speed that is not a positive whole
// number, a period outside 0..600, an address outside 1..247, an empty port name, a Path that is neither a folder nor
// can be made one) keeps the initial value too, and a note in Russian says which key was ignored and why. Nothing is
// written at load: the file stays as it was until "Применить".
//
// The SPO.ini side (recent files) is in recent_files.h; its firmware-family sections are
// read by the model library from SettingsLocation::spoForReading().

#include "core/app/ini.h"
#include "core/app/recent_files.h"
#include "core/app/settings_location.h"
#include "core/text/locale.h"

#include <filesystem>
#include <string>
#include <vector>

namespace lumo::app {

inline constexpr const char* kDefaultFullAccessSwitch = "/Pfx=7";
inline constexpr int kMaxPollPeriod = 600;
inline constexpr int kMaxSlaveAddress = 247;

// Section and key names of OptSPO.ini.
inline constexpr const char* kSectionCommon = "Common";
inline constexpr const char* kSectionComPort = "COM-port";
inline constexpr const char* kSectionCurrentStat = "CurrentStat";
inline constexpr const char* kKeyPath = "Path";
inline constexpr const char* kKeyLanguage = "LanguageRus";
inline constexpr const char* kKeyFullAccessSwitch = "FullAccessSwitch";
inline constexpr const char* kKeyPort = "Num";
inline constexpr const char* kKeySpeed = "Speed";
inline constexpr const char* kKeyAddress = "Address";
inline constexpr const char* kKeyPeriod = "freq";
inline constexpr const char* kSectionFormats = "Formats";
inline constexpr const char* kKeyNumberFormat = "Numbers";
inline constexpr const char* kSectionMaker = "Maker";
inline constexpr const char* kKeyFeedbackMail = "Mail";

// How numbers, dates and times are shown: as the system's regional settings say, or
// Russian whatever the system says (a field PC set up in another language).
enum class NumberFormat { System, Russian };
inline constexpr const char* kNumberFormatSystem = "system";
inline constexpr const char* kNumberFormatRussian = "ru_RU";
inline constexpr const char* kSectionSetpoints = "Setpoints";
inline constexpr const char* kKeyBackup = "Backup";

// "Настройки не сохранены!" in a box titled "Предупреждение" with the warning icon.
inline constexpr const char* kTextNotSaved = "Настройки не сохранены!";
inline constexpr const char* kTitleWarning = "Предупреждение";

struct Settings {
    std::filesystem::path archiveRoot;  // initial: the process's current folder at start-up
    int languageFlag = 1;               // 0 English, anything else Russian (shown only)
    std::string portName = "COM1";
    std::string speed = "38400";
    std::string address = "1";
    int pollPeriod = 5;  // seconds; 0 = no periodic polling
    std::string fullAccessSwitch = kDefaultFullAccessSwitch;
    NumberFormat numberFormat = NumberFormat::System;
    std::string feedbackMail;       // "" until the user sets one
    bool backupBeforeWrite = true;  // back the controller's setpoints up before a write

    bool operator==(const Settings&) const = default;
};

// The initial values of the table, with the given archive root.
Settings initialSettings(const std::filesystem::path& currentFolder);

// Applies the read rules of OptSPO.ini to `settings`. A Path naming a missing folder
// creates it with its parents. Notes for ignored values are appended to `notes`.
void readOptSpo(const IniFile& ini, Settings& settings, std::vector<std::string>& notes);

// The locale the window program shows for a setting, given the system's one.
text::Locale shownLocale(NumberFormat format, const text::Locale& system);

// Sets the keys "Применить" writes into `ini` (other lines stay as they are).
void writeOptSpoKeys(IniFile& ini, const Settings& settings);

struct StartupSettings {
    Settings settings;
    RecentFiles recent;
    bool optSpoFound = false;        // OptSPO.ini existed and was read
    std::vector<std::string> notes;  // ignored values, folders that could not be made
};

// Start-up: recent files from SPO.ini (when it exists), the initial values, OptSPO.ini
// (when it exists) by the read rules, then the archive tree under the archive root. An
// unreadable file counts as missing (with a note).
StartupSettings loadAtStartup(const SettingsLocation& location, const std::filesystem::path& currentFolder);

// "Применить": `settings` := `edited` (kept even when writing fails), the archive tree
// is made sure of under the new root, and the six keys are written into OptSPO.ini at
// location.optSpoPath() (created when missing; the existing content, or the shipped file
// read in its place, is kept). An existing OptSPO.ini that cannot be read is not
// overwritten: that is a failure (Fault::CannotRead, "Не удалось прочитать файл ..."), as is
// a failed write (IniFile::save's failure). On failure the caller shows kTextNotSaved.
// The value, on success and on failure alike, holds the archive folders that could not be
// made (Russian notes).
Result<std::vector<std::string>> applySettings(Settings& settings, const Settings& edited,
                                               const SettingsLocation& location);

}  // namespace lumo::app
