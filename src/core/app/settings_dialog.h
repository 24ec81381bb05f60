#pragma once
// The rules of the settings dialog "Настройки ПО ЛУМО" that do not need a window: what its
// boxes show when it opens, which keystrokes its number boxes accept, what leaving the
// period box does, and its fixed texts. Saving is applySettings() (settings.h); the link
// test is the link library's.

#include "core/app/settings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::app {

inline constexpr const char* kOptionCaption = "Настройки ПО ЛУМО";
inline constexpr const char* kPageCommon = "Общие";
inline constexpr const char* kPageComPort = "СОМ-порт";  // "С", "О", "М" are Cyrillic
inline constexpr const char* kPageCurrentState = "Текущее состояние";
inline constexpr const char* kGroupArchive = "Настройки архива";
inline constexpr const char* kLabelArchive = "Назначить папку для архивных файлов:";
inline constexpr const char* kGroupLanguage = "Выбор языка";
inline constexpr std::array<const char*, 2> kLanguages = {"Английский", "Русский"};
inline constexpr const char* kGroupFormats = "Формат чисел и дат";
inline constexpr std::array<const char*, 2> kNumberFormats = {"Как в системе", "Русский (ru_RU)"};
inline constexpr const char* kGroupFeedback = "Замечания";
inline constexpr const char* kLabelFeedbackMail = "Адрес электронной почты для замечаний:";
inline constexpr const char* kFeedbackMailUnset =
    "Адрес для замечаний не задан. Укажите его в окне \"Настройки\" на странице \"Общие\".";
inline constexpr const char* kFeedbackMailRefused =
    "Адрес для замечаний должен иметь вид имя@сервер, без пробелов и запятых: ";
inline constexpr const char* kGroupExchange = "Параметры обмена с устройством";
inline constexpr const char* kGroupSerialPort = "Последовательный порт";
inline constexpr const char* kLabelPort = "Порт:";
inline constexpr const char* kLabelSpeed = "Скорость:";
inline constexpr const char* kLabelAddress = "Адрес:";
inline constexpr const char* kButtonTest = "Тест подключения";
inline constexpr const char* kGroupAutoSearch = "Автоматическая настройка обмена";
inline constexpr const char* kCheckPort = "Порт";
inline constexpr const char* kCheckSpeed = "Скорость";
inline constexpr const char* kCheckAddress = "Адрес";
inline constexpr const char* kButtonStartSearch = "Начать поиск";
inline constexpr const char* kSearchWarning = "ПРЕДУПРЕЖДЕНИЕ: Поиск по всем параметрам займет продолжительное время.";
inline constexpr const char* kButtonStopSearch = "Прервать поиск";
inline constexpr const char* kGroupCurrentState = "Настройки окна текущего состояния";
inline constexpr const char* kLabelPeriod = "Частота опроса текущих параметров *, с:";
inline constexpr const char* kNotePeriod = "* Частота опроса = 0 отменяет периодический опрос текущих параметров";
inline constexpr const char* kGroupSetpointWrite = "Запись уставок";
inline constexpr const char* kCheckBackup = "Сохранять резервную копию уставок контроллера перед записью";
inline constexpr const char* kButtonApply = "Применить";
inline constexpr const char* kButtonClose = "Закрыть";

// The status bar: texts when the dialog opens, and after a change of port, speed or address.
inline constexpr std::array<const char*, 4> kStatusPanelsInitial = {" Порт", " Скорость",
                                                                    "Адрес:", " Результат теста/поиска"};
inline constexpr std::array<const char*, 4> kStatusPanelsReset = {"Порт", "Скорость",
                                                                  "Адрес: ", "Результат теста/поиска"};

// The speed list of the dialog, slowest first.
inline constexpr std::array<const char*, 8> kSpeeds = {"1200",  "2400",  "4800",  "9600",
                                                       "19200", "38400", "57600", "115200"};
inline constexpr const char* kFallbackSpeed = "38400";
inline constexpr int kMinAddress = 1;
inline constexpr int kMaxAddressBox = 127;

// The boxes when the dialog opens.
struct DialogBoxes {
    std::string archiveRoot;
    int languageIndex = 1;  // 0 "Английский", 1 "Русский"
    std::string port;       // "" when the port list is empty and nothing is configured
    std::string speed;
    std::string address;
    int period = 5;
    int numberFormatIndex = 0;  // 0 "Как в системе", 1 "Русский (ru_RU)"
    std::string feedbackMail;
    bool backup = true;  // the backup before a setpoint write
};
// Port: the configured one when listed, else the first of the list; with an empty list
// the configured name is shown (it may be a port the system does not list right now).
// Speed: the configured one when in kSpeeds, else "38400". Language: "Русский" unless the
// flag is 0.
DialogBoxes dialogBoxes(const Settings& settings, const std::vector<std::string>& ports);

// The settings "Применить" takes from the boxes (the full-access switch is kept).
Settings settingsFromBoxes(const Settings& current, const DialogBoxes& boxes);

// The feedback address as stored: blanks around it dropped.
std::string trimmedMail(std::string_view text);
// Whether "Применить" takes an address: an empty one (no address) and one of the form
// name@host without blanks, commas or quotes pass; any other fails with Fault::BadValue
// and kFeedbackMailRefused followed by the address.
Outcome checkFeedbackMail(std::string_view text);

// Keystrokes: `key` is one character (UTF-8) or "\b" for backspace. Only digits and
// backspace are accepted; a digit is refused when the box text with it appended is not a
// number from 1 to 127 (address) or is above 600 (period).
bool acceptAddressKey(std::string_view boxText, std::string_view key);
bool acceptPeriodKey(std::string_view boxText, std::string_view key);

// Leaving the period box: the period it holds; "5" for a text that is no number or is
// negative (the box then shows "5").
struct PeriodFromBox {
    int period = 5;
    std::string boxText;
};
PeriodFromBox periodFromBox(std::string_view boxText);

// The caption of the current-state window for a period: "Текущее сосотяние станции
// управления" for 0 (no polling), else followed by " - ", the period and " сек.".
std::string currentStateCaption(int period);

}  // namespace lumo::app
