#include "core/analysis/log_setpoints.h"

#include <algorithm>

#include "core/eventlog/fls_format.h"

namespace lumo::analysis {

namespace {

bool inTable(int g, int p) { return g >= 0 && g < model::kGroups && p >= 0 && p < model::kParamsPerGroup; }

// The families whose 0x26 records after the evaluation point tell a setpoint's value
// before it.
bool fillsFromLaterChanges(std::uint16_t family) {
    switch (family) {
    case 1417:
    case 1419:
    case 1421:
    case 1423:
    case 1424:
    case 1202:
    case 1308: return true;
    default: return false;
    }
}

bool hasTelemetryRule(std::uint16_t family) {
    switch (family) {
    case 1417:
    case 1419:
    case 1421:
    case 1423:
    case 1424: return true;
    default: return false;
    }
}

// The analog-input sources the telemetry type switches off.
constexpr int kSourceGroups[] = {4, 5, 6, 7, 8, 9, 16, 17, 18, 19};

// One setpoint of `table` takes a logged word as its value and becomes known.
void take(model::ParamTable& table, ValueKnown& known, int g, int p, std::uint16_t word) {
    if (!inTable(g, p)) return;
    model::ParamRecord& r = table.at(g, p);
    r.value = model::rawFromWord(r, word);
    known[static_cast<std::size_t>(model::cellIndex(g, p))] = 1;
}

}  // namespace

std::optional<std::uint32_t> selectedLineRecord(const eventlog::EventListModel& list) {
    const std::vector<std::uint8_t>& selected = list.lineSelected();
    const std::size_t lines = std::min(selected.size(), list.lineCount());
    for (std::size_t line = lines; line-- > 0;)
        if (selected[line] != 0) return list.eventIndex(line);
    return std::nullopt;
}

std::optional<std::uint32_t> recordAtTime(const eventlog::LoadedLog& log, std::int64_t t) {
    std::optional<std::uint32_t> found;
    for (const std::uint32_t i : log.eventsByTime()) {
        const std::int64_t s = log.timeSeconds(i);
        if (s < 0) continue;  // no valid time: neither before nor after anything
        if (s > t) break;
        found = i;
    }
    return found;
}

std::optional<std::uint16_t> tableFamily(const model::ParamTable& table, const model::FamilyMap& families) {
    const std::int32_t version = table.at(3, 0).value;
    if (version < 0 || version > 0xFFFF) return std::nullopt;
    return families.familyOf(static_cast<std::uint16_t>(version));
}

void evaluateAtRecord(const eventlog::LoadedLog& log, eventlog::HiddenSnapshotBlock hidden,
                      std::optional<std::uint32_t> i, const model::FamilyMap& families, model::ParamTable& table,
                      ValueKnown& known) {
    known.assign(static_cast<std::size_t>(model::kCells), 0);
    for (model::ParamRecord& r : table.cells()) r.value = r.factory;
    if (!i || *i >= log.size()) return;
    const std::size_t at = *i;

    // Forward replay up to and including the evaluation record.
    for (std::size_t k = 0; k <= at; ++k) {
        if (!eventlog::isSetpointWrite(log.code(k))) continue;
        const eventlog::RecordView r = log.record(k);
        take(table, known, r.group(), r.parameter(), r.newValue());
    }

    const std::optional<std::uint16_t> family = tableFamily(table, families);
    if (family && fillsFromLaterChanges(*family)) {
        // The first change after the point of a setpoint still unknown says what it was.
        for (std::size_t k = at + 1; k < log.size(); ++k) {
            if (log.code(k) != eventlog::code::WriteWithPrevious) continue;
            const eventlog::RecordView r = log.record(k);
            if (!inTable(r.group(), r.parameter())) continue;
            if (known[static_cast<std::size_t>(model::cellIndex(r.group(), r.parameter()))] != 0) continue;
            take(table, known, r.group(), r.parameter(), r.previousValue());
        }
        // A telemetry system measures in place of the analog inputs 1..4.
        if (hasTelemetryRule(*family) && table.at(3, 7).value > 0)
            for (const int g : kSourceGroups) {
                std::int32_t& v = table.at(g, 0).value;
                if (v >= 1 && v <= 4) v = 0;
            }
        return;
    }

    if (!hidden.hidden() || static_cast<std::int64_t>(at) >= hidden.start) return;
    // The hidden snapshot block holds the whole setpoint state: a setpoint not written
    // between the point and the block had there the value the block gives it.
    const auto blockStart = static_cast<std::size_t>(hidden.start);
    const std::size_t blockEnd = std::min(blockStart + hidden.size, log.size());
    std::vector<std::uint8_t> writtenBefore(static_cast<std::size_t>(model::kCells), 0);
    for (std::size_t k = at; k < blockStart && k < log.size(); ++k) {
        if (log.code(k) != eventlog::code::Write) continue;
        const eventlog::RecordView r = log.record(k);
        if (inTable(r.group(), r.parameter()))
            writtenBefore[static_cast<std::size_t>(model::cellIndex(r.group(), r.parameter()))] = 1;
    }
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(model::kCells), 0);
    for (std::size_t k = blockStart; k < blockEnd; ++k) {
        if (log.code(k) != eventlog::code::Write) continue;
        const eventlog::RecordView r = log.record(k);
        if (!inTable(r.group(), r.parameter())) continue;
        const auto c = static_cast<std::size_t>(model::cellIndex(r.group(), r.parameter()));
        if (seen[c] != 0) continue;  // only the block's first record of a cell counts
        seen[c] = 1;
        if (known[c] != 0 || writtenBefore[c] != 0 || table.cell(static_cast<int>(c)).access == 0) continue;
        take(table, known, r.group(), r.parameter(), r.newValue());
    }
}

LogSetpoints::LogSetpoints(eventlog::EventListModel& list, const LogSetpointsOptions& options)
    : m_list(&list),
      m_locale(options.locale),
      m_families(options.families ? options.families : &model::familyMap()),
      m_table(list.log().params()),
      m_known(static_cast<std::size_t>(model::kCells), 0) {
    if (list.log().family() != 1403) {
        const model::DescriptionFiles& files = options.descriptions ? *options.descriptions : model::descriptionFiles();
        files.applyFactoryValues(m_table, *m_families);
    }
    const std::optional<std::size_t> current = list.currentLine();
    if (!current || !pickLine(*current)) m_picker = list.logEnd();
}

bool LogSetpoints::known(int group, int parameter) const {
    return inTable(group, parameter) && m_known[static_cast<std::size_t>(model::cellIndex(group, parameter))] != 0;
}

void LogSetpoints::setMode(EvaluationMode mode) {
    m_mode = mode;
    evaluate();
}

bool LogSetpoints::pickLine(std::size_t line) {
    const std::optional<eventlog::EventTime> t = m_list->lineTime(line);
    if (!t) return false;
    m_picker = t->toSeconds();
    return true;
}

std::optional<std::uint32_t> LogSetpoints::evaluate() {
    m_label = dateTimeText(eventlog::EventTime::fromSeconds(m_picker), m_locale);
    std::optional<std::uint32_t> i;
    if (m_mode == EvaluationMode::Line) {
        i = selectedLineRecord(*m_list);
    } else {
        i = recordAtTime(log(), m_picker);
        if (i) {
            // The pickers move to the record found, and the label reads them back.
            m_picker = log().timeSeconds(*i);
            m_label = dateTimeText(eventlog::EventTime::fromSeconds(m_picker), m_locale);
        }
    }
    evaluateAtRecord(log(), m_list->hiddenBlock(), i, *m_families, m_table, m_known);
    m_record = i;
    return i;
}

void LogSetpoints::refresh() {
    if (log().eventsByTime().empty()) return;
    if (m_picker < m_list->logStart()) m_picker = m_list->logStart();
    else if (m_picker > m_list->logEnd()) m_picker = m_list->logEnd();
    evaluate();
}

void LogSetpoints::showFullLog() {
    if (log().empty()) return;
    m_list->clearSelection();
    if (m_list->lineCount() > 0) {
        const std::size_t last = m_list->lineCount() - 1;
        m_list->clickLine(last);
        pickLine(last);
    }
    m_mode = EvaluationMode::Line;
    evaluate();
}

}  // namespace lumo::analysis
