#include "core/eventlog/loader.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <system_error>

#include "core/eventlog/scan.h"

namespace lumo::eventlog {

namespace {

constexpr std::uint16_t kUnknownVersion = 9999;

bool readWholeFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end < 0 || static_cast<std::uint64_t>(end) > kMaxImageSize) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(end));
    if (end > 0 && !in.read(reinterpret_cast<char*>(out.data()), end)) return false;
    // A file that grew while being read is taken as far as it was measured.
    return true;
}

// The version-record replay reads the word as the parameter record says: signed when its
// `min` is negative.
void replayWrites(const LoadedLog& log, model::ParamTable& table) {
    for (const std::uint32_t i : log.kindList(EventKind::Write)) {
        const RecordView r = log.record(i);
        model::ParamRecord& rec = table.at(r.group(), r.parameter());
        rec.value = model::rawFromWord(rec, r.newValue());
    }
}

Outcome loadFailure(Fault fault, std::string_view name) {
    return Outcome::failure(fault, loadErrorMessage(fault, name));
}

}  // namespace

std::string loadErrorMessage(Fault fault, std::string_view fileName) {
    switch (fault) {
    case Fault::CannotRead:
        return "Ошибка при работе с файлом " + std::string(fileName) + "-либо файл недоступен, либо не хватает памяти!";
    case Fault::BadFormat: return "Файл " + std::string(fileName) + " неизвестного формата!";
    default: break;
    }
    return {};
}

std::string loadStatusText(Fault fault) {
    switch (fault) {
    case Fault::CannotRead: return "- не хватает свободной памяти для работы ПО";
    case Fault::BadFormat: return "- файл неизвестного формата";
    default: break;
    }
    return {};
}

RecordView LoadedLog::record(std::size_t i) const {
    if (i >= m_eventList.size()) return {};
    const std::size_t offset = m_eventList[i];
    const std::uint8_t c = m_image[offset];
    const std::size_t len = c == kHeaderCode ? kHeaderSize : recordLength(c);
    return RecordView(std::span<const std::uint8_t>(m_image).subspan(offset, len));
}

std::optional<EventTime> LoadedLog::time(std::size_t i) const {
    const std::int64_t s = timeSeconds(i);
    if (s < 0) return std::nullopt;
    return EventTime::fromSeconds(s);
}

const model::ParamTable& LoadedLog::params() const {
    static const model::ParamTable kDefaults;
    return m_params ? *m_params : kDefaults;
}

model::ParamTable& LoadedLog::params() {
    if (!m_params) m_params.emplace();
    return *m_params;
}

const std::vector<std::uint32_t>& LoadedLog::kindList(EventKind kind) const {
    const auto k = static_cast<std::size_t>(kind);
    return m_kinds[k < static_cast<std::size_t>(kKindCount) ? k : 0];
}

Outcome LoadedLog::load(const std::filesystem::path& file, const model::FamilyMap& families) {
    const std::u8string utf8 = file.u8string();
    const std::string name(utf8.begin(), utf8.end());
    std::vector<std::uint8_t> image;
    try {
        if (!readWholeFile(file, image)) return loadFailure(Fault::CannotRead, name);
    } catch (const std::bad_alloc&) {
        return loadFailure(Fault::CannotRead, name);
    } catch (const std::ios_base::failure&) {
        return loadFailure(Fault::CannotRead, name);
    }
    return loadImage(std::move(image), families, name);
}

void LoadedLog::scanRing(std::size_t from, std::size_t to, bool header, std::size_t& acceptedBytes,
                         std::int64_t& previousTime) {
    const std::span<const std::uint8_t> img(m_image);
    std::size_t p = from;
    if (p == 0 && header) p = kHeaderSize;
    while (p < to) {
        const auto len = acceptRecord(img, p, true);
        if (!len) {
            ++p;
            continue;
        }
        const RecordView r(img.subspan(p, *len));
        const std::int64_t t = timeFromStamp(r.timeStamp())->toSeconds();
        acceptedBytes += *len;
        if (previousTime >= 0 && t < previousTime) m_outOfOrder = true;
        previousTime = t;
        const bool storable =
            !isSetpointWrite(r.code()) || (r.group() < model::kGroups && r.parameter() < model::kParamsPerGroup);
        if (storable) {
            const auto index = static_cast<std::uint32_t>(m_eventList.size());
            m_eventList.push_back(static_cast<std::uint32_t>(p));
            m_times.push_back(t);
            m_kinds[static_cast<std::size_t>(r.kind())].push_back(index);
        }
        p += *len;
    }
}

// The header is listed last, under its own kind.
void LoadedLog::addHeaderEntry() {
    const auto index = static_cast<std::uint32_t>(m_eventList.size());
    m_eventList.push_back(0);
    const auto t = recordTime(RecordView(std::span<const std::uint8_t>(m_image).subspan(0, kHeaderSize)));
    m_times.push_back(t ? t->toSeconds() : -1);
    m_kinds[static_cast<std::size_t>(EventKind::Header)].push_back(index);
}

// The header's version, else the last logged write of (3, 0).
std::uint16_t LoadedLog::versionOfLog(bool headerSeen) const {
    if (headerSeen)
        return static_cast<std::uint16_t>(
            RecordView(std::span<const std::uint8_t>(m_image).subspan(0, kHeaderSize)).uword(kHeaderVersionOffset));
    std::uint16_t version = kUnknownVersion;
    for (const std::uint32_t i : kindList(EventKind::Write)) {
        const RecordView r = record(i);
        if (r.group() == 3 && r.parameter() == 0) version = r.newValue();
    }
    return version;
}

// The family's table, patched for the version, with the logged writes replayed; false for
// a version of no family.
bool LoadedLog::buildParams(const model::FamilyMap& families) {
    const auto family = families.familyOf(m_version);
    if (!family) return false;
    m_family = *family;
    auto table = model::copyFamilyTable(m_family);
    if (!table) return false;
    // Rows that only the setpoints and current-state windows hide stay as the family has them.
    model::applyLogPatch(m_version, *table);
    const bool reads1421 = m_version >= 1424 && m_version <= 1426;
    table->at(3, 0).factory = reads1421 ? 1421 : m_version;
    replayWrites(*this, *table);
    table->at(3, 0).value = m_version;
    m_params = std::move(table);
    return true;
}

// Time order for the diagram and the graphs.
void LoadedLog::orderByTime() {
    m_byTime.resize(m_eventList.size());
    for (std::size_t i = 0; i < m_byTime.size(); ++i) m_byTime[i] = static_cast<std::uint32_t>(i);
    if (!m_outOfOrder) return;
    // Entries without a valid time compare equal to anything; keeping them at the end
    // gives a strict order the sort can rely on.
    const auto& times = m_times;
    auto mid = std::stable_partition(m_byTime.begin(), m_byTime.end(), [&](std::uint32_t i) { return times[i] >= 0; });
    std::stable_sort(m_byTime.begin(), mid, [&](std::uint32_t a, std::uint32_t b) { return times[a] < times[b]; });
}

Outcome LoadedLog::loadImage(std::vector<std::uint8_t> image, const model::FamilyMap& families, std::string_view name) {
    if (image.size() > kMaxImageSize) return loadFailure(Fault::CannotRead, name);
    try {
        LoadedLog log;
        log.m_image = std::move(image);
        const std::span<const std::uint8_t> img(log.m_image);
        const bool header = hasLogHeader(img);
        // First pass: where the ring wraps; second pass: unroll the ring, accept, classify.
        log.m_seam = findSeam(img, header ? kHeaderSize : 0);
        std::size_t acceptedBytes = 0;
        std::int64_t previousTime = -1;
        if (log.m_seam) {
            log.scanRing(*log.m_seam, img.size(), header, acceptedBytes, previousTime);
            log.scanRing(0, *log.m_seam, header, acceptedBytes, previousTime);
        } else {
            log.scanRing(0, img.size(), header, acceptedBytes, previousTime);
        }
        // The header is not a record: a file with nothing but the header has no records.
        if (log.m_eventList.empty()) return loadFailure(Fault::BadFormat, name);
        if (header) log.addHeaderEntry();
        log.m_version = log.versionOfLog(header);
        if (!log.buildParams(families)) return loadFailure(Fault::BadFormat, name);
        log.orderByTime();
        log.m_fillPercent = static_cast<double>(acceptedBytes) * 100.0 / static_cast<double>(img.size());
        log.m_loaded = true;
        *this = std::move(log);
        return Outcome::success();
    } catch (const std::bad_alloc&) {
        return loadFailure(Fault::CannotRead, name);
    }
}

}  // namespace lumo::eventlog
