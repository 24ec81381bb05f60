#include "core/reports/export_names.h"

#include "core/text/codepage.h"
#include "core/text/locale.h"

namespace lumo::reports {
namespace {

std::string firstCommaToUnderscore(std::string text) {
    if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '_';
    return text;
}

// The first `count` characters (code points, not bytes) of a UTF-8 text.
std::string firstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < utf8.size(); ++i) text::decodeUtf8(utf8, pos);
    return std::string(utf8.substr(0, pos));
}

std::string dateTimePart(int year, int month, int day, int hour, int minute, int second) {
    return text::formatDate(year, month, day, "dd-MM-yyyy") + "_" + text::formatTime(hour, minute, second, "HH-nn-ss");
}

}  // namespace

std::vector<std::string> stateExportHeadings() {
    return {"Адрес", "Наименование", "Един. измер.", "Min значение", "Мах значение", "Текущее значение"};
}

std::vector<std::string> setpointsExportHeadings() {
    return {"Адрес",        "Наименование",     "Един. измер.", "Min значение",
            "Мах значение", "Текущее значение", "Записывать?",  "Заданное значение"};
}

std::string addressCell(std::string_view address) { return firstCommaToUnderscore(std::string(address)); }

std::string shortAddressCell(std::string_view address) { return firstCommaToUnderscore(firstCharacters(address, 5)); }

std::string groupText(std::string_view menuName) {
    std::string out;
    for (char c : menuName) {
        if (c == ',') continue;
        out.push_back(c == ' ' ? '_' : c);
    }
    return out;
}

std::string stateExportFileName(int pad, int well, int year, int month, int day, int hour, int minute, int second,
                                std::string_view extension) {
    return "СостКонтроллера_куст_" + std::to_string(pad) + "_скважина_" + std::to_string(well) + "_" +
           dateTimePart(year, month, day, hour, minute, second) + "." + std::string(extension);
}

std::string setpointsExportFileName(std::string_view group, int pad, int well, int year, int month, int day, int hour,
                                    int minute, int second, std::string_view extension) {
    return "Уставки_контроллера_" + std::string(group) + "_куст_" + std::to_string(pad) + "_скважина_" +
           std::to_string(well) + "_" + dateTimePart(year, month, day, hour, minute, second) + "." +
           std::string(extension);
}

std::string logExportFileName(std::string_view logPath, std::string_view extension) {
    std::string_view name = logPath;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot != 0) name = name.substr(0, dot);
    return std::string(name) + "." + std::string(extension);
}

std::string logSetpointsExportFileName(std::string_view logPath, std::string_view extension) {
    return "Уставки_" + logExportFileName(logPath, extension);
}

}  // namespace lumo::reports
