// Cell 1 of setpoint writes: the parameter's name, then the new value (or the kind of
// password operation, whose value must never show), and for 0x26 the previous value.

#include "core/eventlog/decoder.h"

#include "core/model/family_map.h"
#include "core/model/values.h"
#include "core/text/locale.h"

namespace lumo::eventlog {

namespace {

bool isOneOf(std::uint16_t v, std::initializer_list<std::uint16_t> set) {
    for (const std::uint16_t s : set)
        if (s == v) return true;
    return false;
}

// The password operations that replace the value, by the first matching rule; empty
// when the write shows its value.
std::string_view passwordOperation(int g, int p, const DecodeContext& ctx) {
    if (g == 21 && p <= 5 && !isOneOf(ctx.family, {1423, 1201, 1202, 1304, 1308}) &&
        !isOneOf(ctx.version, {1430, 1432, 1433}))
        return passwordText(p);
    if (g == 21 && p <= 15 && ctx.family == 1423) return passwordText1423(p);
    if (g == 24 && p <= 5 && (ctx.family == 1202 || ctx.family == 1308) && ctx.version != 1311) return passwordText(p);
    return {};
}

// The versions 1424..1426 are three variants of 14.21 and show as such wherever a
// version value shows.
std::string numberValue(const model::ParamRecord& d, int g, int p, std::uint16_t word, const text::Locale& locale) {
    const std::int32_t raw = model::rawFromWord(d, word);
    if (g == 3 && p == 0 && raw >= 1424 && raw <= 1426) return model::versionLabel(static_cast<std::uint16_t>(raw));
    return model::numberText(d, raw, locale);
}

// Passwords entered at the controller keep their previous value secret in these versions.
bool hidesPrevious(int g, int p, std::uint16_t version) {
    if (p < 3 || p > 5) return false;
    return (version == 1311 && g == 24) || (isOneOf(version, {1430, 1432, 1433}) && g == 21);
}

}  // namespace

std::string setpointWriteText(const RecordView& record, const DecodeContext& ctx) {
    const int g = record.group();
    const int p = record.parameter();
    // Writes outside the table never reach the lists; should one come here, it reads as
    // an unused cell rather than past the table.
    const bool inTable = g < model::kGroups && p < model::kParamsPerGroup;
    const model::ParamRecord& d = inTable ? ctx.params.at(g, p) : model::defaultRecord();

    std::string out = " " + d.name + "=";
    if (const std::string_view pw = passwordOperation(g, p, ctx); !pw.empty()) {
        out += pw;
        return out;
    }
    const bool withPrevious = record.code() == code::WriteWithPrevious;
    if (d.isList()) {
        out += d.label(record.byte(7));
        if (withPrevious) {
            if (hidesPrevious(g, p, ctx.version)) out += " (  ввод пароля " + d.label(0) + ")";
            else out += " (ранее = " + d.label(record.byte(9)) + ")";
        }
    } else if (d.isNumber()) {
        const std::string& unit = d.label(0);
        out += numberValue(d, g, p, record.newValue(), ctx.locale) + " " + unit;
        if (withPrevious) {
            if (hidesPrevious(g, p, ctx.version)) out += " (  ввод пароля " + unit + ")";
            else out += " (ранее = " + numberValue(d, g, p, record.previousValue(), ctx.locale) + " " + unit + ")";
        }
    }
    return out;
}

}  // namespace lumo::eventlog
