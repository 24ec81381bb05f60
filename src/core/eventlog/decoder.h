#pragma once
// Decoding of event records into rows of text cells (decodeRecord), and of a whole
// loaded log into its `DecodedRows`, optionally with the summary mode ("Обобщение").
//
// The cells are named in cells.h. The kind, the detail (start source, setpoint name and
// value, key access and key text, message, stop reasons), the time (the locale's long time
// pattern, which has the seconds) and the date (the locale's short date pattern), then the
// measured values the record carries, placed by event code and firmware family. Number
// texts use the locale's decimal separator and the shortest decimal form (495 / 10 ->
// "49,5" in ru-RU).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/eventlog/decoded_rows.h"
#include "core/eventlog/loader.h"
#include "core/eventlog/record.h"
#include "core/model/param_table.h"
#include "core/text/locale.h"

namespace lumo::eventlog {

// What decoding depends on besides the record: the log's parameter table (names, kinds,
// labels, divisors and final values of the setpoints), its exact firmware version and
// that version's family code (0 when it has none).
struct DecodeContext {
    const model::ParamTable& params;
    std::uint16_t version;
    std::uint16_t family;
    const text::Locale& locale;
};

// One record (or the log header) as a row; nullopt when its time forms no valid date.
// Never reads outside the record's view.
std::optional<DecodedRow> decodeRecord(const RecordView& record, const DecodeContext& ctx);

// Every record of the log's `EventList`, in order, into a compact store; with `summary`
// the rows are post-processed as the summary mode ("Обобщение") wants: gaps filled with
// the last known values of the family's cells, memory cleared on starts and stops from
// power, frequency and currents zeroed after stops.
DecodedRows buildDecodedRows(const LoadedLog& log, const text::Locale& locale, bool summary);
// The same rows, decoded as they are read (DecodedRows::onDemand) from `params` (the log's
// table, or a copy of it as it was at loading). `log` and `params` must outlive the store.
DecodedRows decodeRowsOnDemand(const LoadedLog& log, const model::ParamTable& params, const text::Locale& locale,
                               bool summary);

// The summary mode over rows decoded in `EventList` order: feed each decoded row to
// apply() in turn (rows that could not be decoded are skipped).
class SummaryMemory {
public:
    explicit SummaryMemory(std::uint16_t family) : m_family(family) {}
    void apply(DecodedRow& row);

private:
    std::uint16_t m_family;
    std::array<std::string, kCellCount> m_memory;
};

// Number texts of the value cells: the word signed or unsigned, divided by 1, 10 or 100.
std::string scaledText(std::uint16_t word, Scale scale, const text::Locale& locale);

// The three-phase imbalance of three cells (also a list column): with m = integer part
// of (a + b + c + 2) / 3, the integer part of max(|a-m|, |b-m|, |c-m|) * 100 / m, as an
// integer text; empty when a cell is empty or no number, or m is 0.
std::string threePhaseImbalance(std::string_view a, std::string_view b, std::string_view c, const text::Locale& locale);

// A phase current of the header of the 1304, 1201, 1202 and 1308 families from its word
// h and the setpoint (3, 2): below 1 it is h itself; else h * 3800 / value rounded to the
// nearest integer (halves to even), in tenths (25 with 760 -> "12,5").
std::string headerPhaseCurrent(std::int16_t h, std::int32_t ratio, const text::Locale& locale);

// The detail of a setpoint write (0x25, 0x26): " " + name + "=" + value, password or nothing,
// and for 0x26 the previous value.
std::string setpointWriteText(const RecordView& record, const DecodeContext& ctx);

}  // namespace lumo::eventlog
