#include "core/eventlog/list_model.h"

#include <algorithm>

#include "core/model/family_map.h"

namespace lumo::eventlog {

namespace {

int kindNumber(EventKind kind) { return static_cast<int>(kind); }

bool isFilterKind(EventKind kind) {
    const int k = kindNumber(kind);
    return k >= 1 && k <= kFilterKindCount;
}

bool contains(const std::vector<std::string>& texts, std::string_view what) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(what) != std::string::npos; });
}

}  // namespace

std::uint32_t lineColour(const std::vector<std::string>& texts) {
    if (contains(texts, "Запись") || contains(texts, "Сообщение") || contains(texts, "оператор"))
        return kLineColourOperator;
    if (contains(texts, "Останов")) return kLineColourStop;
    return kLineColourPlain;
}

const char* kindCaption(EventKind kind) {
    switch (kind) {
    case EventKind::Start: return "Пуск";
    case EventKind::Stop: return "Стоп";
    case EventKind::Write: return "Запись";
    case EventKind::Voltage: return "Напряжение";
    case EventKind::Currents: return "Токи";
    case EventKind::ProtectiveStop: return "Останов";
    case EventKind::Key: return "Ключ";
    case EventKind::Telemetry: return "Телеметрия";
    case EventKind::Message: return "Сообщение";
    default: return "";
    }
}

EventListModel::EventListModel(const LoadedLog& log, model::SnapshotSetting block) : m_log(&log), m_block(block) {
    m_shown.resize(log.size());
    for (std::size_t i = 0; i < m_shown.size(); ++i) m_shown[i] = static_cast<std::uint32_t>(i);
    hideSnapshotBlock(m_shown);
    for (int k = 1; k <= kFilterKindCount; ++k) m_checked[k] = !log.kindList(static_cast<EventKind>(k)).empty();
    m_selected.assign(m_shown.size(), 0);

    // Only the header can lack a valid time, and it stays at the end of EventsByTime;
    // such an entry gives no bound.
    const auto& byTime = log.eventsByTime();
    for (auto it = byTime.begin(); it != byTime.end(); ++it)
        if (log.timeSeconds(*it) >= 0) {
            m_logStart = log.timeSeconds(*it);
            break;
        }
    for (auto it = byTime.rbegin(); it != byTime.rend(); ++it)
        if (log.timeSeconds(*it) >= 0) {
            m_logEnd = log.timeSeconds(*it);
            break;
        }
    m_from = m_logStart;
    m_to = m_logEnd;

    if (!m_shown.empty()) {
        const std::size_t last = m_shown.size() - 1;
        m_current = last;
        m_selected[last] = 1;
        ensureVisible(last);
    }
}

std::optional<std::size_t> EventListModel::lineOfEvent(std::uint32_t event) const {
    // ShownEvents is a subsequence of EventList, so it is ascending.
    const auto it = std::lower_bound(m_shown.begin(), m_shown.end(), event);
    if (it == m_shown.end() || *it != event) return std::nullopt;
    return static_cast<std::size_t>(it - m_shown.begin());
}

std::uint32_t EventListModel::lineNumber(std::uint32_t event) const {
    if (!m_hidden.hidden() || static_cast<std::int64_t>(event) <= m_hidden.start) return event + 1;
    // A record of the block itself is never listed; should anyone ask, it shares the
    // number of the block's first record rather than a number below it.
    const auto start = static_cast<std::uint32_t>(m_hidden.start);
    if (event < start + m_hidden.size) return start + 1;
    return event - static_cast<std::uint32_t>(m_hidden.size) + 1;
}

void EventListModel::hideSnapshotBlock(std::vector<std::uint32_t>& shown) {
    if (m_block.n <= 0) return;
    const auto size = static_cast<std::size_t>(m_block.n);
    if (shown.size() < size) return;
    std::size_t b = 0;
    for (; b < shown.size(); ++b) {
        const std::uint32_t i = shown[b];
        if (!isSetpointWrite(m_log->code(i))) continue;
        const RecordView r = m_log->record(i);
        if (r.group() == 3 && r.parameter() == 0) break;
    }
    if (b == shown.size()) return;
    const std::int64_t s = static_cast<std::int64_t>(b) - m_block.m + 1;
    if (s < 0 || shown.size() < static_cast<std::size_t>(s) + size) return;
    const auto first = shown.begin() + s;
    if (!std::all_of(first, first + static_cast<std::ptrdiff_t>(size),
                     [&](std::uint32_t i) { return isSetpointWrite(m_log->code(i)); }))
        return;
    // Kept as an EventList index, so that numbering and SetpointAt read the same block
    // whatever list it was first hidden from.
    if (!m_hidden.hidden()) m_hidden = HiddenSnapshotBlock{static_cast<std::int64_t>(*first), size};
    shown.erase(first, first + static_cast<std::ptrdiff_t>(size));
}

bool EventListModel::kindChecked(EventKind kind) const { return isFilterKind(kind) && m_checked[kindNumber(kind)]; }

void EventListModel::setKindChecked(EventKind kind, bool checked) {
    if (isFilterKind(kind)) m_checked[kindNumber(kind)] = checked;
}

void EventListModel::setAllKindsChecked(bool checked) {
    for (int k = 1; k <= kFilterKindCount; ++k) m_checked[k] = checked;
}

void EventListModel::setInterval(std::int64_t start, std::int64_t end) {
    m_from = start;
    m_to = end;
}

void EventListModel::showFullLog() {
    m_from = m_logStart;
    m_to = m_logEnd;
    applyFilter();
}

void EventListModel::applyFilter() { rebuild(); }

void EventListModel::rebuild() {
    if (m_log->empty()) return;

    // The record to come back to: held by its EventList index, not by its line number,
    // which the lines after a hidden block share with the block's first record.
    std::optional<std::uint32_t> remembered;
    if (const auto sel = firstSelected()) remembered = m_shown[*sel];
    else if (m_top < m_shown.size()) remembered = m_shown[m_top];

    std::vector<std::uint32_t> shown;
    shown.reserve(m_log->size());
    for (std::size_t i = 0; i < m_log->size(); ++i) {
        const EventKind kind = m_log->kind(i);
        if (kind == EventKind::Header || (isFilterKind(kind) && m_checked[kindNumber(kind)]))
            shown.push_back(static_cast<std::uint32_t>(i));
    }
    hideSnapshotBlock(shown);

    if (m_from > m_to) {
        m_from = m_logStart;
        m_to = m_logEnd;
    }
    if (m_from < m_logStart) m_from = m_logStart;
    if (m_to > m_logEnd) m_to = m_logEnd;
    if (m_from != m_logStart || m_to != m_logEnd) {
        std::erase_if(shown, [&](std::uint32_t i) {
            const std::int64_t t = m_log->timeSeconds(i);
            return t < 0 || t < m_from || t > m_to;
        });
    }

    m_shown = std::move(shown);
    m_selected.assign(m_shown.size(), 0);
    m_current.reset();
    m_top = 0;
    if (!remembered) return;
    const auto line = lineOfEvent(*remembered);
    if (!line || *line == 0) return;
    m_top = *line;
    m_current = *line;
    m_selected[*line] = 1;
}

std::size_t EventListModel::selectedCount() const {
    return static_cast<std::size_t>(std::count(m_selected.begin(), m_selected.end(), std::uint8_t{1}));
}

std::optional<std::size_t> EventListModel::firstSelected() const {
    const auto it = std::find(m_selected.begin(), m_selected.end(), std::uint8_t{1});
    if (it == m_selected.end()) return std::nullopt;
    return static_cast<std::size_t>(it - m_selected.begin());
}

void EventListModel::setSelected(std::size_t line, bool selected) {
    if (line < m_selected.size()) m_selected[line] = selected ? 1 : 0;
}

void EventListModel::selectRange(std::size_t first, std::size_t last) {
    if (m_selected.empty()) return;
    if (first > last) std::swap(first, last);
    last = std::min(last, m_selected.size() - 1);
    for (std::size_t l = first; l <= last; ++l) m_selected[l] = 1;
}

void EventListModel::selectAll() { std::fill(m_selected.begin(), m_selected.end(), std::uint8_t{1}); }

void EventListModel::clearSelection() { std::fill(m_selected.begin(), m_selected.end(), std::uint8_t{0}); }

void EventListModel::clickLine(std::size_t line) {
    if (line >= m_shown.size()) return;
    clearSelection();
    m_selected[line] = 1;
    m_current = line;
}

void EventListModel::setTopLine(std::size_t line) { m_top = m_shown.empty() ? 0 : std::min(line, m_shown.size() - 1); }

void EventListModel::ensureVisible(std::size_t line) {
    if (line < m_top) m_top = line;
    else if (line >= m_top + m_pageLines) m_top = line - m_pageLines + 1;
}

std::optional<std::size_t> EventListModel::jump(EventKind kind, JumpDirection direction) {
    if (!isFilterKind(kind) || m_shown.empty()) return std::nullopt;
    const auto selected = firstSelected();
    const std::size_t start = selected.value_or(0);
    clearSelection();

    std::optional<std::size_t> found;
    if (direction == JumpDirection::Previous) {
        for (std::size_t l = start; l-- > 0;)
            if (m_log->kind(m_shown[l]) == kind) {
                found = l;
                break;
            }
    } else {
        for (std::size_t l = start + 1; l < m_shown.size(); ++l)
            if (m_log->kind(m_shown[l]) == kind) {
                found = l;
                break;
            }
    }
    if (found) {
        m_selected[*found] = 1;
        m_current = *found;
        ensureVisible(*found);
    } else if (selected) {
        m_selected[start] = 1;
    }
    return found;
}

std::optional<std::size_t> EventListModel::jumpByTag(int tag) {
    if (tag >= 1 && tag <= kFilterKindCount) return jump(static_cast<EventKind>(tag), JumpDirection::Previous);
    if (tag >= 101 && tag <= 100 + kFilterKindCount)
        return jump(static_cast<EventKind>(tag - 100), JumpDirection::Next);
    return std::nullopt;
}

std::optional<EventTime> EventListModel::lineTime(std::size_t line) const {
    if (line >= m_shown.size()) return std::nullopt;
    return m_log->time(m_shown[line]);
}

bool EventListModel::setIntervalStartToCurrent() {
    if (!m_current) return false;
    const auto t = m_log->timeSeconds(m_shown[*m_current]);
    if (t < 0) return false;
    m_from = t;
    return true;
}

bool EventListModel::setIntervalEndToCurrent() {
    if (!m_current) return false;
    const auto t = m_log->timeSeconds(m_shown[*m_current]);
    if (t < 0) return false;
    m_to = t;
    return true;
}

std::array<std::string, 5> statusBarTexts(const LoadedLog& log, const std::optional<EventTime>& fileTime,
                                          const text::Locale& locale) {
    std::array<std::string, 5> texts;
    texts[0] = "Версия ПО " + model::versionLabel(log.version());
    const auto value = [&](int g, int p) { return std::to_string(log.params().at(g, p).value); };
    const std::uint16_t family = log.family();
    const bool older = family == 1301 || family == 1302 || family == 1303 || family == 1304 || family == 1308 ||
                       family == 1201 || family == 1202;
    if (older) {
        texts[1] = "Месторождение_" + value(3, 3);
        texts[2] = "Куст_" + value(3, 6);
        texts[3] = "Скважина_" + value(3, 1);
    } else {
        if (family != 1403 && family != 1405) texts[1] = "Месторождение_" + value(3, 8);
        texts[2] = "Куст_" + value(3, 1);
        texts[3] = "Скважина_" + value(3, 2);
    }
    if (fileTime)
        texts[4] = "Файл создан " + text::formatDate(fileTime->year, fileTime->month, fileTime->day, locale.shortDate) +
                   " " + text::formatTime(fileTime->hour, fileTime->minute, fileTime->second, locale.longTime);
    return texts;
}

}  // namespace lumo::eventlog
