#include "core/setpoints/edit.h"

#include <charconv>
#include <cmath>

#include "core/model/values.h"
#include "core/setpoints/number_editor.h"
#include "core/setpoints/write.h"
#include "core/text/codepage.h"

namespace lumo::setpoints {
namespace {

std::optional<int> whole(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

Outcome refused(std::string text) { return Outcome::failure(Fault::BadValue, std::move(text)); }

std::string cellName(const CellEdit& e) {
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(e.group) + "," + two(e.param);
}

}  // namespace

std::optional<CellEdit> parseCellEdit(std::string_view text) {
    const auto comma = text.find(',');
    const auto eq = text.find('=');
    if (comma == std::string_view::npos || eq == std::string_view::npos || comma > eq) return std::nullopt;
    const auto g = whole(text.substr(0, comma));
    const auto p = whole(text.substr(comma + 1, eq - comma - 1));
    if (!g || !p || *g < 0 || *g >= model::kGroups || *p < 0 || *p >= model::kParamsPerGroup) return std::nullopt;
    return CellEdit{*g, *p, std::string(text.substr(eq + 1))};
}

Outcome applyCellEdit(TableModel& m, const CellEdit& e) {
    const int cell = model::cellIndex(e.group, e.param);
    const SetpointRow* row = nullptr;
    for (const auto& r : m.rows())
        if (r.cell == cell) row = &r;
    auto& r = m.table().cell(cell);
    if (!row)
        return Outcome::failure(Fault::NotFound,
                                "Уставка " + cellName(e) + " не показывается в окне уставок этой версии");
    if (!m.cellWritable(cell))
        return Outcome::failure(Fault::Unsupported,
                                "Уставка " + row->addressText.substr(0, 5) + " " + r.name + " только для чтения");
    const std::string value = trimmed(e.value);
    std::int32_t raw = 0;
    if (r.isList()) {
        const auto choices = listChoicesOf(r);
        std::optional<std::int32_t> found;
        for (std::size_t i = 0; i < choices.labels.size() && !found; ++i)
            if (!choices.labels[i].empty() && text::equalsIgnoreCase(trimmed(choices.labels[i]), value))
                found = choices.first + static_cast<std::int32_t>(i);
        if (!found) {
            if (const auto n = whole(value);
                n && *n >= choices.first && *n < choices.first + static_cast<int>(choices.labels.size()))
                found = *n;
        }
        if (!found) {
            std::string list;
            for (std::size_t i = 0; i < choices.labels.size(); ++i)
                list += (i ? ", " : "") + std::to_string(choices.first + static_cast<int>(i)) + " " + choices.labels[i];
            return refused("Значение \"" + value + "\" не из списка уставки " + row->addressText.substr(0, 5) + " " +
                           r.name + " (" + list + ")");
        }
        raw = *found;
    } else {
        std::string text = value;
        for (char& c : text)
            if (c == '.' || c == ',') c = m.locale().decimalSeparator.empty() ? ',' : m.locale().decimalSeparator[0];
        const std::int32_t divisor = r.divisor < 1 ? 1 : r.divisor;
        bool negative = !text.empty() && text.front() == '-';
        const auto got = rawFromEditorText(negative ? std::string_view(text).substr(1) : std::string_view(text),
                                           divisor, m.locale());
        if (!got)
            return refused("Значение \"" + value + "\" не является числом (уставка " + row->addressText.substr(0, 5) +
                           " " + r.name + ")");
        const std::int64_t signedRaw = negative ? -*got : *got;
        // The editor takes no more decimals than the divisor allows: nothing is rounded away.
        const auto sep = text.find(m.locale().decimalSeparator);
        std::size_t decimals = sep == std::string::npos ? 0 : text.size() - sep - m.locale().decimalSeparator.size();
        std::size_t allowed = 0;
        for (std::int32_t d = divisor; d >= 10 && d % 10 == 0; d /= 10) ++allowed;
        while (decimals > allowed && text.back() == '0') --decimals, text.pop_back();
        if (decimals > allowed)
            return refused("Значение \"" + value + "\" точнее, чем принимает уставка " + row->addressText.substr(0, 5) +
                           " " + r.name + " (знаков после запятой: " + std::to_string(allowed) + ")");
        if (signedRaw < r.min || signedRaw > r.max)
            return refused(std::string(kOutOfRangeText) + ": " + row->addressText.substr(0, 5) + " " + r.name + " = " +
                           value + " (от " + text::formatRaw(r.min, divisor, m.locale()) + " до " +
                           text::formatRaw(r.max, divisor, m.locale()) + ")");
        raw = static_cast<std::int32_t>(signedRaw);
    }
    r.target = raw;
    r.write = raw != r.value ? 1 : 0;
    return Outcome::success();
}

}  // namespace lumo::setpoints
