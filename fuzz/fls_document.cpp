// The event-log file (.fls) as the viewer opens it: the loader's scan, the time order and
// seam, the family and version, the decoded rows, the columns and the texts of every line,
// the filter and jumps, and the export text of the whole list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/eventlog/list_document.h"
#include "core/eventlog/loader.h"
#include "core/reports/event_list_export.h"
#include "core/reports/table_export.h"
#include "core/reports/text_table.h"

using namespace lumo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eventlog::OpenOptions options;
    auto opened = eventlog::ListDocument::openImage(std::vector<std::uint8_t>(data, data + size), options,
                                                    eventlog::EventTime{2024, 3, 5, 14, 7, 9});
    const Outcome result = opened.outcome();
    auto doc = std::move(opened).value();
    if (!doc) {
        if (result.ok() || eventlog::loadErrorMessage(result.fault(), "fuzz.fls").empty())
            std::abort();  // a refused file without its reason
        return 0;
    }
    const eventlog::LoadedLog& log = doc->log();
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log.record(i).empty()) std::abort();  // a listed record outside the image
        (void)log.time(i);
    }
    eventlog::EventListModel& list = doc->list();
    for (std::size_t line = 0; line < list.lineCount(); ++line) {
        (void)doc->lineTexts(line);
        (void)doc->lineColour(line);
        (void)list.lineTime(line);
    }
    (void)doc->visibleColumns();
    (void)doc->memoryUsage();

    // The whole list exported as text, then the jumps and a filter.
    list.selectAll();
    if (const auto exported = reports::buildEventListExport(*doc)) {
        (void)reports::csvBytes(exported->table(), reports::eventListTextOptions(*exported));
        (void)reports::eventListClipboardText(*exported);
    }
    for (int tag : {1, 3, 5, 8, 101, 103, 109}) (void)list.jumpByTag(tag);
    list.setKindChecked(eventlog::EventKind::Write, false);
    list.setKindChecked(eventlog::EventKind::Stop, false);
    list.applyFilter();

    // The list again without the summary rows.
    doc->setSummary(false);
    for (std::size_t line = 0; line < list.lineCount(); ++line) (void)doc->lineTexts(line);
    return 0;
}
