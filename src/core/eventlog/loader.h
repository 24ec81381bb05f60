#pragma once
// The loaded event log: one .fls file image and the lists that point into it.
//
// Loading finds the records by scanning (any byte that is no valid record start is
// skipped, so damaged or foreign bytes never fail a load), puts them in time order across
// the ring's seam, sorts them into kinds, determines the firmware version and family,
// copies and patches the family's parameter table and replays the logged setpoint writes
// into it.
//
// Storage: the model owns the one file image. `eventList()` holds the byte offset of each
// record in the image, in unrolled ring order with the log header (offset 0) last; every
// other list holds indices into `eventList()`. Records are never copied: record(i) is a
// bounds-checked view into the image, valid for the lifetime of the model (moving the
// model keeps views valid; the image buffer moves with it).
//
// A failed load leaves the model as it was and fails with Fault::CannotRead (the file could
// not be read into memory) or Fault::BadFormat (no record, or a version of no family); its
// text is loadErrorMessage() for the file's path (for an image: the name given).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/eventlog/fls_format.h"
#include "core/eventlog/record.h"
#include "core/model/family_map.h"
#include "core/model/param_table.h"
#include "core/text/outcome.h"

namespace lumo::eventlog {

// A file past this size is not taken into memory (Fault::CannotRead). A real log is
// 524 488 bytes.
inline constexpr std::size_t kMaxImageSize = std::size_t{256} << 20;

// Message-box text of a failed load (the viewer's caption is the main window's), for the
// name as the user gave it: Fault::CannotRead "Ошибка при работе с файлом <name>-либо файл
// недоступен, либо не хватает памяти!", Fault::BadFormat "Файл <name> неизвестного
// формата!"; empty for any other fault.
std::string loadErrorMessage(Fault fault, std::string_view fileName);
// The short text appended to a status line after that message box: Fault::BadFormat
// "- файл неизвестного формата", Fault::CannotRead "- не хватает свободной памяти для
// работы ПО"; empty for any other fault.
std::string loadStatusText(Fault fault);

class LoadedLog {
public:
    LoadedLog() = default;

    // Reads the file whole and loads it; Fault::CannotRead when it cannot be read (missing,
    // locked, a folder, larger than kMaxImageSize, out of memory).
    Outcome load(const std::filesystem::path& file, const model::FamilyMap& families = model::familyMap());
    // Loads an image already in memory (the model takes it over); `name` is the file name
    // a failure's text gives.
    Outcome loadImage(std::vector<std::uint8_t> image, const model::FamilyMap& families = model::familyMap(),
                      std::string_view name = {});

    // The "loaded" flag: set by a successful load.
    bool loaded() const { return m_loaded; }

    // The whole file (`EventImage`).
    const std::vector<std::uint8_t>& image() const { return m_image; }

    // `EventList`: byte offsets of the records in the image, header last.
    const std::vector<std::uint32_t>& eventList() const { return m_eventList; }
    std::size_t size() const { return m_eventList.size(); }
    bool empty() const { return m_eventList.empty(); }

    // Record i of `EventList` (empty view for i out of range).
    RecordView record(std::size_t i) const;
    std::uint8_t code(std::size_t i) const { return i < size() ? m_image[m_eventList[i]] : std::uint8_t{0}; }
    EventKind kind(std::size_t i) const { return kindOfCode(code(i)); }
    // The record's time (RecordTime); nullopt for no valid date (only the header can
    // have none). Cached at load.
    std::optional<EventTime> time(std::size_t i) const;
    // The same as seconds since 2000-01-01; -1 for no valid date.
    std::int64_t timeSeconds(std::size_t i) const { return i < m_times.size() ? m_times[i] : -1; }

    // The records of one kind (headerEvents: the header records): `EventList` indices in
    // `EventList` order. Write holds only writes with group <= 71 and parameter <= 42.
    const std::vector<std::uint32_t>& kindList(EventKind kind) const;
    const std::vector<std::uint32_t>& headerEvents() const { return kindList(EventKind::Header); }
    bool hasHeader() const { return !headerEvents().empty(); }

    // `EventsByTime`: `EventList` indices, sorted by time when the log was found out of
    // time order (stable: equal times keep their list order; an entry without a valid
    // time stays at the end), else in `EventList` order.
    const std::vector<std::uint32_t>& eventsByTime() const { return m_byTime; }
    bool outOfOrder() const { return m_outOfOrder; }

    // Share of the file taken by accepted records, in percent (header and unused bytes
    // count in the file size only).
    double fillPercent() const { return m_fillPercent; }
    // Byte offset of the ring's seam in the image; nullopt when none was found.
    std::optional<std::size_t> seam() const { return m_seam; }

    // Firmware version (header, else the last write of (3, 0), else 9999) and its family.
    std::uint16_t version() const { return m_version; }
    std::uint16_t family() const { return m_family; }

    // The log's parameter table: the family table, patched for the version, with the
    // values of the logged setpoint writes.
    // Before a successful load: a table of default records.
    const model::ParamTable& params() const;
    model::ParamTable& params();

private:
    std::vector<std::uint8_t> m_image;
    std::vector<std::uint32_t> m_eventList;
    std::vector<std::int64_t> m_times;  // parallel to m_eventList
    std::vector<std::uint32_t> m_kinds[kKindCount];
    std::vector<std::uint32_t> m_byTime;
    std::optional<std::size_t> m_seam;
    double m_fillPercent = 0.0;
    std::uint16_t m_version = 9999;
    std::uint16_t m_family = 0;
    bool m_outOfOrder = false;
    bool m_loaded = false;
    // Made by a successful load only: a table is 3096 records, too many to build for
    // every attempt.
    std::optional<model::ParamTable> m_params;

    // The steps of loadImage, on a fresh model that holds the image.
    void scanRing(std::size_t from, std::size_t to, bool header, std::size_t& acceptedBytes,
                  std::int64_t& previousTime);
    void addHeaderEntry();
    std::uint16_t versionOfLog(bool headerSeen) const;
    bool buildParams(const model::FamilyMap& families);
    void orderByTime();
};

}  // namespace lumo::eventlog
