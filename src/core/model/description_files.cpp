#include "core/model/description_files.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "core/model/station.h"
#include "core/text/codepage.h"
#include "core/text/number_text.h"

namespace lumo::model {
namespace {

const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

// Blanks as the files' writers leave them: every control character and space.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

std::optional<int> toInt(std::string_view s) {
    s = trimBlanks(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return text::wholeNumber<int>(s);
}

bool endsWithCsv(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return s.size() >= 4 && s.compare(s.size() - 4, 4, u8".csv") == 0;
}

void copyValueToFactory(ParamTable& copy, std::initializer_list<std::pair<int, int>> cells) {
    for (auto [g, p] : cells) copy.at(g, p).factory = copy.at(g, p).value;
}

}  // namespace

const std::vector<DescriptionFileInfo>& descriptionFileTable() {
    static const std::vector<DescriptionFileInfo> table = {
        {kGeneralSlot, "Уставки.csv", 200}, {1409, "Уставки1409.csv", 300}, {1410, "Уставки1410.csv", 300},
        {1412, "Уставки1412.csv", 300},     {1413, "Уставки1413.csv", 300}, {1415, "Уставки1415.csv", 400},
        {1417, "Уставки1417.csv", 400},     {1419, "Уставки1419.csv", 400}, {1421, "Уставки1421.csv", 400},
        {1423, "Уставки1423.csv", 400},     {1301, "Уставки1301.csv", 300}, {1302, "Уставки1302.csv", 300},
        {1303, "Уставки1303.csv", 300},     {1304, "Уставки1304.csv", 300}, {1201, "Уставки1201.csv", 300},
        {1202, "Уставки1202.csv", 300},
    };
    return table;
}

const std::string& DescriptionSlot::cell(int row, int column) const {
    if (row < 1 || static_cast<std::size_t>(row) > rows.size()) return emptyText();
    const auto& line = rows[static_cast<std::size_t>(row - 1)];
    if (column < 1 || static_cast<std::size_t>(column) > line.size()) return emptyText();
    return line[static_cast<std::size_t>(column - 1)];
}

std::vector<std::string> splitDescriptionLine(std::string_view line, int maxCells) {
    std::vector<std::string> cells;
    while (!line.empty() && static_cast<int>(cells.size()) < maxCells) {
        const auto sep = line.find(';');
        if (sep == std::string_view::npos) {
            cells.emplace_back(line);
            break;
        }
        cells.emplace_back(line.substr(0, sep));
        line.remove_prefix(sep + 1);
    }
    return cells;
}

std::optional<std::uint16_t> descriptionSlotFor(std::uint16_t version, const FamilyMap& map) {
    const auto family = map.familyOf(version);
    if (!family) return std::nullopt;
    switch (*family) {
    case 1403:
    case 1308: return std::nullopt;
    case 1405: return kGeneralSlot;
    case 1412: return version == 1413 ? std::uint16_t{1413} : std::uint16_t{1412};
    case 1424:
        if (version >= 1427 && version <= 1433) return std::nullopt;
        return std::uint16_t{1424};
    default: return family;
    }
}

std::optional<std::int64_t> parseFactoryNumber(std::string_view text, std::int32_t divisor) {
    std::size_t end = 0;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ',')) ++end;
    const std::string_view run = text.substr(0, end);
    const auto comma = run.find(',');
    if (comma != std::string_view::npos && run.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
    std::string_view whole = run.substr(0, comma);
    std::string_view frac = comma == std::string_view::npos ? std::string_view() : run.substr(comma + 1);
    if (whole.empty() && frac.empty()) return std::nullopt;
    if (divisor == 0) return 0;

    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    // A whole part beyond the 32-bit range lies beyond every raw value (|divisor| >= 1).
    if (whole.size() > 10) return std::nullopt;
    std::int64_t a = 0;
    for (char c : whole) a = a * 10 + (c - '0');
    if (a > INT32_MAX) return std::nullopt;

    // Exact decimal arithmetic, so "0,35" times 10 is a true half and goes to even.
    constexpr std::size_t kFracDigits = 8;
    std::int64_t b = 0, scale = 1;
    bool sticky = false;
    for (std::size_t i = 0; i < frac.size(); ++i) {
        if (i < kFracDigits) {
            b = b * 10 + (frac[i] - '0');
            scale *= 10;
        } else if (frac[i] != '0') {
            sticky = true;
        }
    }
    const std::int64_t d = divisor < 0 ? -static_cast<std::int64_t>(divisor) : divisor;
    const std::int64_t fracTimesD = b * d;
    std::int64_t result = a * d + fracTimesD / scale;
    const std::int64_t rem2 = 2 * (fracTimesD % scale);
    // Digits past the eighth only matter for telling a true half from a bit above it.
    if (rem2 > scale || (rem2 == scale && (sticky || result % 2 != 0))) ++result;
    return divisor < 0 ? -result : result;
}

DescriptionFiles::DescriptionFiles() {
    for (const auto& f : descriptionFileTable()) m_keys.push_back(f.slot);
    m_keys.push_back(1424);
    m_slots.resize(m_keys.size());
}

DescriptionSlot* DescriptionFiles::slotRef(std::uint16_t slot) {
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == slot) return &m_slots[i];
    return nullptr;
}

const DescriptionSlot* DescriptionFiles::slot(std::uint16_t slot) const {
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == slot) return &m_slots[i];
    return nullptr;
}

Outcome DescriptionFiles::load(const std::filesystem::path& path, std::uint16_t slotKey, int rowLimit,
                               int columnLimit) {
    const auto u8 = path.u8string();
    const std::string name(u8.begin(), u8.end());
    const auto refused = [&name](Fault fault) { return Outcome::failure(fault, "Не удалось прочитать файл " + name); };
    DescriptionSlot* target = slotRef(slotKey);
    if (!target) return refused(Fault::NotFound);
    *target = DescriptionSlot{};
    // Slot 1424 has no file and stays empty whatever is offered.
    if (slotKey == 1424 || !endsWithCsv(path)) return refused(Fault::Unsupported);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return refused(Fault::CannotRead);
    std::ifstream in(path, std::ios::binary);
    if (!in) return refused(Fault::CannotRead);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return refused(Fault::CannotRead);

    DescriptionSlot loaded;
    std::size_t pos = 0;
    while (pos < bytes.size() && loaded.rowCount < rowLimit) {
        auto nl = bytes.find('\n', pos);
        if (nl == std::string::npos) nl = bytes.size();
        std::string_view line(bytes.data() + pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        loaded.rows.push_back(splitDescriptionLine(text::cp1251ToUtf8(line), columnLimit));
        ++loaded.rowCount;
        pos = nl + 1;
    }
    loaded.columnCount = columnLimit;
    *target = std::move(loaded);
    return Outcome::success();
}

void DescriptionFiles::loadFolder(const std::filesystem::path& folder) {
    for (const auto& f : descriptionFileTable()) {
        const std::string name = f.fileName;
        // A file that is missing or unreadable leaves its slot empty: the built-in values stay.
        load(folder / std::filesystem::path(std::u8string(name.begin(), name.end())), f.slot, f.rowLimit).ignore();
    }
}

void DescriptionFiles::applyFactoryValues(ParamTable& copy, const FamilyMap& map) const {
    const std::int32_t raw = copy.at(3, 0).value;
    if (raw < 0 || raw > 0xFFFF) return;
    const auto version = static_cast<std::uint16_t>(raw);
    const auto family = map.familyOf(version);
    if (!family) return;
    if (*family == 1308) {
        copyValueToFactory(copy, {{50, 0}, {50, 1}, {50, 2}, {3, 8}});
        return;
    }
    if (*family == 1424 && version >= 1427 && version <= 1433) {
        copyValueToFactory(copy, {{11, 12}, {50, 0}, {59, 0}, {59, 12}});
        return;
    }
    const auto slotKey = descriptionSlotFor(version, map);
    if (!slotKey) return;
    const DescriptionSlot* s = slot(*slotKey);
    if (!s || s->rowCount == 0 || s->columnCount == 0) return;

    const std::string key = stationKey(copy, *family);
    int column = 0;
    for (int c = 1; c <= s->columnCount && column == 0; ++c)
        if (s->cell(1, c) == key) column = c;
    if (column == 0) return;

    for (int row = 2; row <= s->rowCount; ++row) {
        const auto group = toInt(s->cell(row, 3));
        const auto param = toInt(s->cell(row, 4));
        if (!group || !param || *group < 0 || *group >= kGroups || *param < 0 || *param >= kParamsPerGroup) continue;
        const std::string_view textValue = trimBlanks(s->cell(row, column));
        if (textValue.empty()) continue;
        ParamRecord& r = copy.at(*group, *param);
        if (r.isList()) {
            for (int i = 0; i < kMaxLabels; ++i) {
                if (trimBlanks(r.label(i)) != textValue) continue;
                if (r.min <= i && i <= r.max) r.factory = i;
                break;
            }
        } else if (r.isNumber()) {
            const auto value = parseFactoryNumber(textValue, r.divisor);
            if (!value || *value < r.min || *value > r.max) continue;
            // A description file never turns the version record into the 1424 marker.
            if (*group == 3 && *param == 0 && *value == 1424) continue;
            r.factory = static_cast<std::int32_t>(*value);
        }
    }

    if (version == 1422) {
        copy.at(30, 9).factory = 85;
        copy.at(30, 10).factory = 110;
        copy.at(0, 2).factory = 1;
        copy.at(11, 15).factory = 1;
        for (int g : {4, 5, 6, 7, 8, 9, 16, 17, 18, 19}) copy.at(g, 10).factory = 3;
    }
}

namespace {
DescriptionFiles& processFiles() {
    static DescriptionFiles files;
    return files;
}
}  // namespace

void loadDescriptionFiles(const std::filesystem::path& folder) { processFiles().loadFolder(folder); }

const DescriptionFiles& descriptionFiles() { return processFiles(); }

void applyFactoryValues(ParamTable& copy) { processFiles().applyFactoryValues(copy, familyMap()); }

}  // namespace lumo::model
