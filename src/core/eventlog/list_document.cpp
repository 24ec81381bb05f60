#include "core/eventlog/list_document.h"

#include <chrono>
#include <ctime>
#include <new>
#include <system_error>

#include "core/eventlog/decoder.h"
#include "core/eventlog/io_assignment.h"

namespace lumo::eventlog {

namespace {

const model::FamilyMap& mapOf(const OpenOptions& options) {
    return options.families ? *options.families : model::familyMap();
}

bool namesController(std::uint16_t family) {
    switch (family) {
    case 1403:
    case 1301:
    case 1302:
    case 1303:
    case 1304:
    case 1308:
    case 1201:
    case 1202: return true;
    default: return false;
    }
}

// The first `count` characters (code points) of a UTF-8 text.
std::string firstCharacters(const std::string& s, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == count) return s.substr(0, i);
            ++chars;
        }
    }
    return s;
}

}  // namespace

void renameControllerInNames(model::ParamTable& table, std::uint16_t family) {
    if (!namesController(family)) return;
    for (int g = 0; g < model::kGroups; ++g)
        for (int p = 0; p < model::kParamsPerGroup; ++p) {
            std::string& name = table.at(g, p).name;
            const auto at = name.find("ЛУМО");
            if (at == std::string::npos) continue;
            name = firstCharacters(name.substr(0, at) + "КСУ", 35);
        }
}

std::optional<EventTime> fileWriteTime(const std::filesystem::path& file) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    const auto sys = std::chrono::file_clock::to_sys(written);
    const std::time_t t =
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
    std::tm tm{};
#ifdef _WIN32
    if (localtime_s(&tm, &t) != 0) return std::nullopt;
#else
    if (!localtime_r(&t, &tm)) return std::nullopt;
#endif
    return EventTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

ListDocument::~ListDocument() = default;

Result<std::unique_ptr<ListDocument>> ListDocument::open(const std::filesystem::path& file,
                                                         const OpenOptions& options) {
    // Every step may run out of memory on a large file: that is the loader's −2, not the
    // end of the program.
    try {
        std::unique_ptr<ListDocument> doc(new ListDocument);
        if (Outcome loaded = doc->m_log.load(file, mapOf(options)); !loaded) return loaded;
        doc->finishOpening(options, fileWriteTime(file));
        return doc;
    } catch (const std::bad_alloc&) {
        const std::u8string name = file.u8string();
        return Outcome::failure(Fault::CannotRead,
                                loadErrorMessage(Fault::CannotRead, std::string(name.begin(), name.end())));
    }
}

Result<std::unique_ptr<ListDocument>> ListDocument::openImage(std::vector<std::uint8_t> image,
                                                              const OpenOptions& options,
                                                              std::optional<EventTime> fileTime) {
    try {
        std::unique_ptr<ListDocument> doc(new ListDocument);
        if (Outcome loaded = doc->m_log.loadImage(std::move(image), mapOf(options)); !loaded) return loaded;
        doc->finishOpening(options, fileTime);
        return doc;
    } catch (const std::bad_alloc&) {
        return Outcome::failure(Fault::CannotRead, loadErrorMessage(Fault::CannotRead, {}));
    }
}

void ListDocument::finishOpening(const OpenOptions& options, std::optional<EventTime> fileTime) {
    m_locale = options.locale;
    m_summary = options.summary;
    // The history takes its fallback values now, before anything evaluates setpoints.
    m_history = std::make_unique<SetpointHistory>(m_log);
    m_sensorUsed = buildIoAssignment(*m_history, m_locale).sensorUsed;
    m_list = std::make_unique<EventListModel>(m_log, mapOf(options).snapshotBlockForVersion(m_log.version()));
    m_history->setHiddenBlock(m_list->hiddenBlock());
    m_columnSet = buildColumnSet(m_log.version(), m_log.family(), m_sensorUsed);
    m_projection = std::make_unique<EventColumns>(*m_history, m_locale);
    m_statusBar = statusBarTexts(m_log, fileTime, m_locale);
    // The rows are decoded when something reads them (the list a screen at a time), from
    // the table as loaded: the names of a family that calls the controller "КСУ" change
    // below, and the rows of the opening show them as the log has them.
    if (namesController(m_log.family())) {
        m_loadedParams = std::make_unique<model::ParamTable>(m_log.params());
        m_rows = decodeRowsOnDemand(m_log, *m_loadedParams, m_locale, m_summary);
    } else {
        m_rows = decodeRowsOnDemand(m_log, m_log.params(), m_locale, m_summary);
    }
    renameControllerInNames(m_log.params(), m_log.family());
}

void ListDocument::setSummary(bool on) {
    m_summary = on;
    m_rows = decodeRowsOnDemand(m_log, m_log.params(), m_locale, m_summary);
}

std::vector<std::string> ListDocument::lineTexts(std::size_t line) const {
    if (line >= m_list->lineCount()) return {};
    const std::uint32_t i = m_list->eventIndex(line);
    return m_projection->lineTexts(m_rows, i, m_list->lineNumberText(line));
}

std::vector<int> ListDocument::visibleColumns() const {
    std::vector<int> out;
    const auto& columns = m_columnSet.columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].width > 0) out.push_back(static_cast<int>(c));
    return out;
}

std::size_t ListDocument::memoryUsage() const {
    std::size_t bytes = m_log.image().capacity() + m_log.eventList().capacity() * sizeof(std::uint32_t);
    bytes += m_log.size() * sizeof(std::int64_t);  // the loader's cached record times
    for (int k = 0; k < kKindCount; ++k)
        bytes += m_log.kindList(static_cast<EventKind>(k)).capacity() * sizeof(std::uint32_t);
    bytes += m_log.eventsByTime().capacity() * sizeof(std::uint32_t);
    // The log's parameter table (and its copy as loaded, when kept), texts included.
    const auto tableBytes = [](const model::ParamTable& params) {
        std::size_t n = 0;
        for (int g = 0; g < model::kGroups; ++g)
            for (int p = 0; p < model::kParamsPerGroup; ++p) {
                const model::ParamRecord& r = params.at(g, p);
                n += sizeof(model::ParamRecord) + r.name.capacity() + r.labels.capacity() * sizeof(std::string);
                for (const auto& l : r.labels) n += l.capacity();
            }
        return n;
    };
    bytes += tableBytes(m_log.params());
    if (m_loadedParams) bytes += tableBytes(*m_loadedParams);
    bytes += m_rows.memoryUsage();
    // The history: per parameter cell a fallback value, a `min` and two index lists, and
    // two indices per setpoint write.
    bytes += static_cast<std::size_t>(model::kGroups * model::kParamsPerGroup) *
             (2 * sizeof(std::int32_t) + 2 * sizeof(std::vector<std::uint32_t>));
    bytes += m_log.kindList(EventKind::Write).size() * 2 * sizeof(std::uint32_t);
    bytes += m_list->shownEvents().capacity() * sizeof(std::uint32_t) + m_list->lineSelected().capacity();
    return bytes;
}

}  // namespace lumo::eventlog
