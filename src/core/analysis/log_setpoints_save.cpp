#include "core/analysis/log_setpoints_save.h"

#include <vector>

#include "core/model/setpoints_file.h"

namespace lumo::analysis {

namespace {

enum class Field { Day, Month, Year, Hour, Minute, Second };

// The fields of a pattern in the order they appear; `date` decides what 'm' means (the
// month in a date pattern, minutes in a time pattern).
void appendFields(std::string_view pattern, bool date, std::vector<Field>& out) {
    char quote = 0;
    char previous = 0;
    for (const char c : pattern) {
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            previous = 0;
            continue;
        }
        const char k = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        std::optional<Field> f;
        if (k == 'd') f = Field::Day;
        else if (c == 'M') f = Field::Month;
        else if (k == 'y') f = Field::Year;
        else if (k == 'h') f = Field::Hour;
        else if (k == 'n') f = Field::Minute;
        else if (c == 'm') f = date ? Field::Month : Field::Minute;
        else if (k == 's') f = Field::Second;
        // A run of one letter ("dd", "yyyy") is one field.
        if (f && k != previous) out.push_back(*f);
        previous = f ? k : 0;
    }
}

}  // namespace

std::string dateTimeText(const eventlog::EventTime& t, const text::Locale& locale) {
    return text::formatDate(t.year, t.month, t.day, locale.shortDate) + " " +
           text::formatTime(t.hour, t.minute, t.second, locale.longTime);
}

std::optional<eventlog::EventTime> parseDateTimeText(std::string_view s, const text::Locale& locale) {
    std::vector<Field> fields;
    appendFields(locale.shortDate, true, fields);
    const std::size_t dateFields = fields.size();
    appendFields(locale.longTime, false, fields);

    std::vector<long> numbers;
    bool inNumber = false;
    for (const char c : s) {
        if (c >= '0' && c <= '9') {
            if (!inNumber) numbers.push_back(0);
            inNumber = true;
            if (numbers.back() > 99999) return std::nullopt;
            numbers.back() = numbers.back() * 10 + (c - '0');
            continue;
        }
        inNumber = false;
        // Only separators may stand between the numbers.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) return std::nullopt;
    }
    // A date alone means midnight; a time without seconds, second 0.
    if (numbers.size() != dateFields && numbers.size() != fields.size() &&
        !(fields.size() > dateFields + 2 && numbers.size() == fields.size() - 1))
        return std::nullopt;

    eventlog::EventTime t{0, 0, 0, 0, 0, 0};
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const int v = static_cast<int>(numbers[k]);
        switch (fields[k]) {
        case Field::Day: t.day = v; break;
        case Field::Month: t.month = v; break;
        case Field::Year: t.year = v < 100 ? 2000 + v : v; break;
        case Field::Hour: t.hour = v; break;
        case Field::Minute: t.minute = v; break;
        case Field::Second: t.second = v; break;
        }
    }
    if (!eventlog::isValidDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second)) return std::nullopt;
    return t;
}

Result<std::uint16_t> prepareLogSetpointsSave(model::ParamTable& table, std::string_view label,
                                              const text::Locale& locale, const model::FamilyMap& families) {
    const std::optional<std::uint16_t> family = tableFamily(table, families);
    if (!family || *family == 1403) return Outcome::failure(Fault::Unsupported, kSaveNotSupported);
    if (const auto t = parseDateTimeText(label, locale))
        model::stampClockCells(table, t->year, t->month, t->day, t->hour, t->minute, t->second);
    // The master password never leaves the controller in a file.
    if (const auto cell = model::masterPasswordCell(*family)) {
        model::ParamRecord& r = table.at(cell->group, cell->param);
        r.value = 0;
        r.target = 0;
        r.write = 0;
    }
    return *family;
}

std::string logSetpointsFileName(std::string_view logPath) {
    const std::size_t slash = logPath.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? logPath : logPath.substr(slash + 1));
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name + "." + kUstExtension;
}

std::filesystem::path proposedLogSetpointsPath(const std::filesystem::path& archiveRoot, std::string_view logPath) {
    const std::string name = logSetpointsFileName(logPath);
    return archiveRoot / "Archivs" / "Ust" / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

Outcome saveLogSetpoints(LogSetpoints& page, const std::filesystem::path& path) {
    const auto family = prepareLogSetpointsSave(page.table(), page.label(), page.locale(), page.families());
    if (!family) return family.outcome();
    return model::saveSetpointsFile(page.table(), family.value(), path);
}

}  // namespace lumo::analysis
