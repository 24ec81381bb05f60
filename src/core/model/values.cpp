#include "core/model/values.h"

namespace lumo::model {

std::string numberText(const ParamRecord& r, std::int32_t raw, const text::Locale& locale) {
    return text::formatRaw(raw, r.divisor == 0 ? 1 : r.divisor, locale);
}

std::string listText(const ParamRecord& r, std::int32_t raw) { return r.label(raw); }

std::string valueText(const ParamRecord& r, std::int32_t raw, const text::Locale& locale) {
    return r.isList() ? listText(r, raw) : numberText(r, raw, locale);
}

std::string shownValue(const ParamRecord& r, const text::Locale& locale) { return valueText(r, r.value, locale); }

const ParamRecord* linkedRecord(const ParamTable& table, const ParamRecord& r) {
    if (r.link <= 0 || r.link > kCells) return nullptr;
    return &table.cell(r.link - 1);
}

std::string unitText(const ParamTable& table, const ParamRecord& r) {
    if (r.link != 0) {
        const ParamRecord* selector = linkedRecord(table, r);
        return selector ? selector->label(selector->value) : std::string();
    }
    return r.label(0);
}

}  // namespace lumo::model
