#include "core/eventlog/decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/eventlog/stop_texts.h"
#include "core/model/family_map.h"
#include "core/text/codepage.h"

namespace lumo::eventlog {

namespace {

// The key text: bytes 7..26 of a key record, up to the first zero byte, as stored
// (Windows-1251, the program's code page).
constexpr std::size_t kKeyTextOffset = 7;
constexpr std::size_t kKeyTextSize = 20;

std::string keyText(const RecordView& r) {
    std::string bytes;
    for (std::size_t i = 0; i < kKeyTextSize; ++i) {
        const std::uint8_t b = r.byte(kKeyTextOffset + i);
        if (b == 0) break;
        bytes.push_back(static_cast<char>(b));
    }
    return text::cp1251ToUtf8(bytes);
}

std::string signedText(std::int16_t v) { return std::to_string(v); }

void fillCells(DecodedRow& row, const RecordView& r, std::span<const CellSource> sources, const text::Locale& locale) {
    for (const CellSource& s : sources) row[s.cell] = scaledText(r.uword(s.offset), s.scale, locale);
}

// 0x75: one analog input's reading, named by the group of its setpoint (35..44, parameter
// 1) and scaled by that record's divisor; the groups fill the cells 11..20 in order.
constexpr int kFirstTelemetryGroup = 35;
constexpr int kLastTelemetryGroup = 44;
constexpr int kCellOfFirstTelemetryGroup = 11;

void fillAnalogTelemetry(DecodedRow& row, const RecordView& r, const DecodeContext& ctx) {
    const int g = r.byte(5);
    const int p = r.byte(6);
    if (g < kFirstTelemetryGroup || g > kLastTelemetryGroup || p != 1) return;
    const std::int32_t divisor = ctx.params.at(g, 1).divisor;
    row[static_cast<std::size_t>(kCellOfFirstTelemetryGroup + g - kFirstTelemetryGroup)] =
        text::formatRaw(r.word(7), divisor == 0 ? 1 : divisor, ctx.locale);
}

// The log header: the controller's measured values at the time of reading, words of the
// header by offset.
struct HeaderWords {
    const RecordView& header;
    const DecodeContext& ctx;

    std::string n(std::size_t off) const { return signedText(header.word(off)); }
    std::string scaled(std::size_t off, Scale s) const { return scaledText(header.uword(off), s, ctx.locale); }
    std::string phase(std::size_t off) const {
        return headerPhaseCurrent(header.word(off), ctx.params.at(3, 2).value, ctx.locale);
    }
};

void fillHeader13xx(DecodedRow& row, const HeaderWords& h, bool phasesScaled) {
    namespace f13 = cell::f13xx;
    row[cell::VoltageAB] = h.n(11);
    row[cell::VoltageBC] = h.n(13);
    row[cell::VoltageAC] = h.n(15);
    row[f13::PhaseA] = phasesScaled ? h.phase(17) : h.n(17);
    row[f13::PhaseB] = phasesScaled ? h.phase(19) : h.n(19);
    row[f13::PhaseC] = phasesScaled ? h.phase(21) : h.n(21);
    row[f13::Insulation] = h.n(31);
    if (phasesScaled) return;
    row[f13::AnalogInput1] = h.n(33);
    row[f13::AnalogInput2] = h.n(35);
    row[f13::AnalogInput3] = h.n(37);
    row[f13::AnalogInput4] = h.n(39);
}

void fillHeader1202(DecodedRow& row, const HeaderWords& h) {
    namespace f1202 = cell::f1202;
    row[cell::VoltageAB] = h.n(11);
    row[cell::VoltageBC] = h.n(13);
    row[cell::VoltageAC] = h.n(15);
    row[f1202::VoltageImbalance] =
        threePhaseImbalance(row[cell::VoltageAB], row[cell::VoltageBC], row[cell::VoltageAC], h.ctx.locale);
    row[f1202::Insulation] = h.n(31);
    row[f1202::MotorPhaseA] = h.phase(17);
    row[f1202::MotorPhaseB] = h.phase(19);
    row[f1202::MotorPhaseC] = h.phase(21);
    row[f1202::MotorImbalance] =
        threePhaseImbalance(row[f1202::MotorPhaseA], row[f1202::MotorPhaseB], row[f1202::MotorPhaseC], h.ctx.locale);
}

void fillHeader14xx(DecodedRow& row, const HeaderWords& h) {
    namespace f14 = cell::f14xx;
    row[cell::VoltageAB] = h.n(11);
    row[cell::VoltageBC] = h.n(13);
    row[cell::VoltageAC] = h.n(15);
    row[f14::Frequency] = h.scaled(19, Scale::Tenths);
    row[f14::LinkVoltage] = h.n(17);
    row[f14::Insulation] = h.n(31);
    row[f14::Current] = h.n(21);
    row[f14::ActiveCurrent] = h.n(25);
    row[f14::IntakePressure] = h.n(33);
    row[f14::CompensatorPressure] = h.n(35);
    row[f14::IntakeTemperature] = h.n(37);
    row[f14::MotorTemperature] = h.n(39);
    row[f14::CosPhi] = h.scaled(23, Scale::Hundredths);
    row[f14::MotorCurrent] = h.scaled(27, Scale::Tenths);
    row[f14::MotorActiveCurrent] = h.scaled(29, Scale::Tenths);
}

void fillHeader(DecodedRow& row, const RecordView& header, const DecodeContext& ctx) {
    const HeaderWords h{header, ctx};
    const std::uint16_t f = ctx.family;
    if (f == 1301 || f == 1302 || f == 1303) fillHeader13xx(row, h, false);
    else if (f == 1304 || f == 1201) fillHeader13xx(row, h, true);
    else if (f == 1202 || f == 1308) fillHeader1202(row, h);
    else fillHeader14xx(row, h);
}

std::string messageDetail(const RecordView& r, const DecodeContext& ctx) {
    const MessageText m = messageText(r.word(5), r.word(7), ctx.version, ctx.family);
    std::string out = " ";
    out += m.subject;
    out += m.state;
    return out;
}

}  // namespace

std::string scaledText(std::uint16_t word, Scale scale, const text::Locale& locale) {
    const auto s = static_cast<std::int16_t>(word);
    switch (scale) {
    case Scale::Signed: return std::to_string(s);
    case Scale::Unsigned: return std::to_string(word);
    case Scale::Tenths: return text::formatRaw(s, 10, locale);
    case Scale::Hundredths: return text::formatRaw(s, 100, locale);
    }
    return {};
}

std::string threePhaseImbalance(std::string_view a, std::string_view b, std::string_view c,
                                const text::Locale& locale) {
    const auto va = text::parseNumber(a, locale);
    const auto vb = text::parseNumber(b, locale);
    const auto vc = text::parseNumber(c, locale);
    if (!va || !vb || !vc) return {};
    const double m = std::trunc((*va + *vb + *vc + 2.0) / 3.0);
    if (m == 0.0) return {};
    const double dev = std::max({std::fabs(*va - m), std::fabs(*vb - m), std::fabs(*vc - m)});
    const double result = std::trunc(dev * 100.0 / m);
    // Converting a double outside the 64-bit range is undefined; no cell can be that large.
    if (!(std::fabs(result) < 9.0e18)) return {};
    return std::to_string(static_cast<long long>(result));
}

std::string headerPhaseCurrent(std::int16_t h, std::int32_t ratio, const text::Locale& locale) {
    if (ratio < 1) return std::to_string(h);
    const std::int64_t num = std::int64_t{h} * 3800;
    std::int64_t q = num / ratio;
    const std::int64_t twiceRest = std::llabs(num % ratio) * 2;
    if (twiceRest > ratio || (twiceRest == ratio && q % 2 != 0)) q += num < 0 ? -1 : 1;
    return text::formatRaw(static_cast<std::int32_t>(q), 10, locale);
}

namespace {

// With `texts` off, only what the summary memory reads: the kind, the start source of
// starts and stops, the value cells; no date, time or detail texts.
std::optional<DecodedRow> decodeCells(const RecordView& record, const DecodeContext& ctx, bool texts) {
    const std::optional<EventTime> t = recordTime(record);
    if (!t) return std::nullopt;

    DecodedRow row;
    const std::uint8_t c = record.code();
    row[cell::Kind] = kindText(c);
    row[cell::Detail] =
        (c == code::Start || c == code::Stop) ? std::string(startSourceText(record.startSource())) : " ";
    if (texts) {
        row[cell::Time] = text::formatTime(t->hour, t->minute, t->second, ctx.locale.longTime);
        row[cell::Date] = text::formatDate(t->year, t->month, t->day, ctx.locale.shortDate);
    }

    switch (c) {
    case code::Write:
    case code::WriteWithPrevious:
        if (texts) row[cell::Detail] = setpointWriteText(record, ctx);
        break;
    case code::Key:
        if (!texts) break;
        if (const std::string_view level = keyLevelText(record.byte(5)); !level.empty()) row[cell::Detail] = level;
        row[cell::Detail] += keyText(record);
        break;
    case code::Message:
        if (texts) row[cell::Detail] = messageDetail(record, ctx);
        break;
    case code::ProtectiveStop5:
    case code::ProtectiveStop8:
    case code::ProtectiveStop9:
        if (texts)
            row[cell::Detail] =
                stopDetailText(c, record.firstStopCode(), record.secondStopCode(), ctx.version, ctx.family);
        break;
    case code::Telemetry75: fillAnalogTelemetry(row, record, ctx); break;
    case kHeaderCode: fillHeader(row, record, ctx); break;
    default: break;
    }
    fillCells(row, record, valueCells(c, ctx.version, ctx.family), ctx.locale);
    return row;
}

// Rows decoded in any order with the summary mode applied as if in log order: the memory
// before every kCheckpointRows-th row is kept the first time a pass goes by, so a row far
// from the last one decoded costs a replay of the summary cells from the checkpoint before
// it, not from the start of the log.
class OnDemandDecoder {
public:
    OnDemandDecoder(const LoadedLog& log, const model::ParamTable& params, const text::Locale& locale, bool summary)
        : m_log(log), m_params(params), m_locale(locale), m_summary(summary), m_memory(log.family()) {
        m_checkpoints.push_back(m_memory);
    }

    std::optional<DecodedRow> operator()(std::size_t i) {
        const DecodeContext ctx{m_params, m_log.version(), m_log.family(), m_locale};
        if (!m_summary) return decodeCells(m_log.record(i), ctx, true);
        if (i != m_next) seek(i, ctx);
        std::optional<DecodedRow> row = decodeCells(m_log.record(i), ctx, true);
        if (row) m_memory.apply(*row);
        advance();
        return row;
    }

private:
    static constexpr std::size_t kCheckpointRows = 256;

    void advance() {
        ++m_next;
        if (m_next % kCheckpointRows == 0 && m_next / kCheckpointRows == m_checkpoints.size())
            m_checkpoints.push_back(m_memory);
    }

    // Brings the memory to the state before row i.
    void seek(std::size_t i, const DecodeContext& ctx) {
        const std::size_t k = std::min(i / kCheckpointRows, m_checkpoints.size() - 1);
        if (m_next > i || m_next < k * kCheckpointRows) {
            m_memory = m_checkpoints[k];
            m_next = k * kCheckpointRows;
        }
        while (m_next < i) {
            if (std::optional<DecodedRow> row = decodeCells(m_log.record(m_next), ctx, false)) m_memory.apply(*row);
            advance();
        }
    }

    const LoadedLog& m_log;
    const model::ParamTable& m_params;
    text::Locale m_locale;
    bool m_summary;
    std::size_t m_next = 0;  // the row m_memory is the state before
    SummaryMemory m_memory;
    std::vector<SummaryMemory> m_checkpoints;  // [k]: the state before row k * kCheckpointRows
};

}  // namespace

std::optional<DecodedRow> decodeRecord(const RecordView& record, const DecodeContext& ctx) {
    return decodeCells(record, ctx, true);
}

DecodedRows buildDecodedRows(const LoadedLog& log, const text::Locale& locale, bool summary) {
    const DecodeContext ctx{log.params(), log.version(), log.family(), locale};
    DecodedRows rows;
    rows.reserve(log.size());
    SummaryMemory memory(log.family());
    for (std::size_t i = 0; i < log.size(); ++i) {
        std::optional<DecodedRow> row = decodeRecord(log.record(i), ctx);
        if (!row) {
            rows.appendUndecoded();
            continue;
        }
        if (summary) memory.apply(*row);
        rows.append(*row);
    }
    return rows;
}

DecodedRows decodeRowsOnDemand(const LoadedLog& log, const model::ParamTable& params, const text::Locale& locale,
                               bool summary) {
    auto decoder = std::make_shared<OnDemandDecoder>(log, params, locale, summary);
    return DecodedRows::onDemand(log.size(), [decoder](std::size_t i) { return (*decoder)(i); });
}

}  // namespace lumo::eventlog
