#pragma once
// One opened event-log file as the viewer's list works on it: the loaded log, its decoded
// rows, the setpoint history, the column set and projection, and the list model, built in
// the order the viewer opens a file. Opening decodes no row: the rows are decoded when
// they are first read (DecodedRows::onDemand), so a line's texts, made from the decoded
// row of ShownEvents[line] through the family's projection, cost the decoding of the rows
// up to it the first time.
//
// The parts refer to each other, so a document is neither copied nor moved: open() hands
// out a unique_ptr.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/eventlog/columns.h"
#include "core/eventlog/decoded_rows.h"
#include "core/eventlog/list_model.h"
#include "core/eventlog/loader.h"
#include "core/eventlog/sensor_state.h"
#include "core/model/family_map.h"
#include "core/text/locale.h"

namespace lumo::eventlog {

struct OpenOptions {
    text::Locale locale = text::Locale::ruRU();
    // "Обобщение" (checked at start).
    bool summary = true;
    // Version lists and snapshot-block settings; null: the process-wide map.
    const model::FamilyMap* families = nullptr;
};

class ListDocument {
public:
    // Loads and opens a file: the document, or the loader's failure with no document
    // (loadErrorMessage gives the message box text for the name the user gave).
    // Running out of memory in any step of opening is Fault::CannotRead, never an exception.
    static Result<std::unique_ptr<ListDocument>> open(const std::filesystem::path& file, const OpenOptions& options);
    // The same for an image in memory; `fileTime` is the time status panel 4 shows.
    static Result<std::unique_ptr<ListDocument>> openImage(std::vector<std::uint8_t> image, const OpenOptions& options,
                                                           std::optional<EventTime> fileTime = std::nullopt);

    ListDocument(const ListDocument&) = delete;
    ListDocument& operator=(const ListDocument&) = delete;
    ~ListDocument();

    const LoadedLog& log() const { return m_log; }
    const DecodedRows& rows() const { return m_rows; }
    const SetpointHistory& history() const { return *m_history; }
    const SensorUsed& sensorUsed() const { return m_sensorUsed; }
    const ColumnSet& columnSet() const { return m_columnSet; }
    ColumnSet& columnSet() { return m_columnSet; }
    const EventColumns& projection() const { return *m_projection; }
    const EventListModel& list() const { return *m_list; }
    EventListModel& list() { return *m_list; }
    const text::Locale& locale() const { return m_locale; }
    const std::array<std::string, 5>& statusBar() const { return m_statusBar; }

    bool summary() const { return m_summary; }
    // Switching "Обобщение" decodes the rows again, as they are read.
    void setSummary(bool on);

    // Texts of every column of a line (number, date, time, event, values); empty for a
    // line out of range or whose row could not be decoded.
    std::vector<std::string> lineTexts(std::size_t line) const;
    // The line's colour (0xBBGGRR).
    std::uint32_t lineColour(std::size_t line) const { return eventlog::lineColour(lineTexts(line)); }
    // Indices of the columns with a non-zero width, in order.
    std::vector<int> visibleColumns() const;

    // Bytes held for this open log: image, record lists, parameter table, decoded rows,
    // setpoint history and list (close estimates where a container's nodes are unknown).
    std::size_t memoryUsage() const;

private:
    ListDocument() = default;
    void finishOpening(const OpenOptions& options, std::optional<EventTime> fileTime);

    LoadedLog m_log;
    // The parameter table as loaded, kept while the first rows are decoded from it when the
    // opening renames parameters; null otherwise.
    std::unique_ptr<model::ParamTable> m_loadedParams;
    DecodedRows m_rows;
    std::unique_ptr<SetpointHistory> m_history;
    SensorUsed m_sensorUsed{};
    ColumnSet m_columnSet;
    std::unique_ptr<EventColumns> m_projection;
    std::unique_ptr<EventListModel> m_list;
    text::Locale m_locale;
    std::array<std::string, 5> m_statusBar;
    bool m_summary = true;
};

// For the families 1403, 1301, 1302, 1303, 1304, 1308, 1201 and 1202: every parameter
// name of the table that holds "ЛУМО" is cut before that word and "КСУ" appended, the
// result limited to 35 characters ("Версия ПО ЛУМО" -> "Версия ПО КСУ").
void renameControllerInNames(model::ParamTable& table, std::uint16_t family);

// The last-write time of a file as local calendar time; nullopt when it cannot be read.
std::optional<EventTime> fileWriteTime(const std::filesystem::path& file);

}  // namespace lumo::eventlog
