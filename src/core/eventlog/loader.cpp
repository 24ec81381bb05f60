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
    for (const std::uint32_t i : log.writeEvents()) {
        const RecordView r = log.record(i);
        model::ParamRecord& rec = table.at(r.group(), r.parameter());
        rec.value = model::rawFromWord(rec, r.newValue());
    }
}

}  // namespace

std::string loadErrorMessage(LoadResult result, std::string_view fileName) {
    switch (result) {
    case LoadResult::CannotRead:
        return "Ошибка при работе с файлом " + std::string(fileName) + "-либо файл недоступен, либо не хватает памяти!";
    case LoadResult::UnknownFormat: return "Файл " + std::string(fileName) + " неизвестного формата!";
    case LoadResult::Ok: break;
    }
    return {};
}

std::string loadStatusText(LoadResult result) {
    switch (result) {
    case LoadResult::CannotRead: return "- не хватает свободной памяти для работы ПО";
    case LoadResult::UnknownFormat: return "- файл неизвестного формата";
    case LoadResult::Ok: break;
    }
    return {};
}

bool loaderPatchesVersion(std::uint16_t v) {
    switch (v) {
    case 1305:
    case 1306:
    case 1307:
    case 1410:
    case 1414:
    case 1420:
    case 1422: return true;
    default: return v >= 1425 && v <= 1433;
    }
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

LoadResult LoadedLog::load(const std::filesystem::path& file, const model::FamilyMap& families) {
    std::vector<std::uint8_t> image;
    try {
        if (!readWholeFile(file, image)) return LoadResult::CannotRead;
    } catch (const std::bad_alloc&) {
        return LoadResult::CannotRead;
    } catch (const std::ios_base::failure&) {
        return LoadResult::CannotRead;
    }
    return loadImage(std::move(image), families);
}

LoadResult LoadedLog::loadImage(std::vector<std::uint8_t> image, const model::FamilyMap& families) {
    if (image.size() > kMaxImageSize) return LoadResult::CannotRead;
    try {
        LoadedLog log;
        log.m_image = std::move(image);
        const std::span<const std::uint8_t> img(log.m_image);
        const bool header = hasLogHeader(img);
        const std::size_t areaStart = header ? kHeaderSize : 0;

        // First pass: where the ring wraps.
        log.m_seam = findSeam(img, areaStart);

        // Second pass: unroll the ring, accept, classify.
        std::size_t acceptedBytes = 0;
        std::int64_t previousTime = -1;
        bool headerSeen = false;
        auto scan = [&](std::size_t from, std::size_t to) {
            std::size_t p = from;
            if (p == 0 && header) {
                headerSeen = true;
                p = kHeaderSize;
            }
            while (p < to) {
                const auto len = acceptRecord(img, p, true);
                if (!len) {
                    ++p;
                    continue;
                }
                const RecordView r(img.subspan(p, *len));
                const std::int64_t t = timeFromStamp(r.timeStamp())->toSeconds();
                acceptedBytes += *len;
                if (previousTime >= 0 && t < previousTime) log.m_outOfOrder = true;
                previousTime = t;
                const bool storable = !isSetpointWrite(r.code()) ||
                                      (r.group() < model::kGroups && r.parameter() < model::kParamsPerGroup);
                if (storable) {
                    const auto index = static_cast<std::uint32_t>(log.m_eventList.size());
                    log.m_eventList.push_back(static_cast<std::uint32_t>(p));
                    log.m_times.push_back(t);
                    log.m_kinds[static_cast<std::size_t>(r.kind())].push_back(index);
                }
                p += *len;
            }
        };
        if (log.m_seam) {
            scan(*log.m_seam, img.size());
            scan(0, *log.m_seam);
        } else {
            scan(0, img.size());
        }

        // The header is not a record: a file with nothing but the header has no records.
        if (log.m_eventList.empty()) return LoadResult::UnknownFormat;
        if (headerSeen) {
            const auto index = static_cast<std::uint32_t>(log.m_eventList.size());
            log.m_eventList.push_back(0);
            const auto t = recordTime(RecordView(img.subspan(0, kHeaderSize)));
            log.m_times.push_back(t ? t->toSeconds() : -1);
            log.m_kinds[static_cast<std::size_t>(EventKind::Header)].push_back(index);
        }

        // Version: the header's, else the last logged write of (3, 0).
        if (headerSeen) {
            log.m_version =
                static_cast<std::uint16_t>(RecordView(img.subspan(0, kHeaderSize)).uword(kHeaderVersionOffset));
        } else {
            log.m_version = kUnknownVersion;
            for (const std::uint32_t i : log.writeEvents()) {
                const RecordView r = log.record(i);
                if (r.group() == 3 && r.parameter() == 0) log.m_version = r.newValue();
            }
        }
        const auto family = families.familyOf(log.m_version);
        if (!family) return LoadResult::UnknownFormat;
        log.m_family = *family;

        auto table = model::CopyFamilyTable(log.m_family);
        if (!table) return LoadResult::UnknownFormat;
        if (loaderPatchesVersion(log.m_version)) {
            // A log keeps (3, 15) and (3, 16) of 1305 as the family has them: the patch
            // that hides them belongs to the setpoints and current-state windows.
            const std::int32_t access15 = table->at(3, 15).access;
            const std::int32_t access16 = table->at(3, 16).access;
            model::ApplyVersionPatch(log.m_version, *table);
            if (log.m_version == 1305) {
                table->at(3, 15).access = access15;
                table->at(3, 16).access = access16;
            }
        }
        const bool reads1421 = log.m_version >= 1424 && log.m_version <= 1426;
        table->at(3, 0).factory = reads1421 ? 1421 : log.m_version;
        replayWrites(log, *table);
        table->at(3, 0).value = log.m_version;
        log.m_params = std::move(table);

        // Time order for the diagram and the graphs.
        log.m_byTime.resize(log.m_eventList.size());
        for (std::size_t i = 0; i < log.m_byTime.size(); ++i) log.m_byTime[i] = static_cast<std::uint32_t>(i);
        if (log.m_outOfOrder) {
            // Entries without a valid time compare equal to anything; keeping them at
            // the end gives a strict order the sort can rely on.
            const auto& times = log.m_times;
            auto mid = std::stable_partition(log.m_byTime.begin(), log.m_byTime.end(),
                                             [&](std::uint32_t i) { return times[i] >= 0; });
            std::stable_sort(log.m_byTime.begin(), mid,
                             [&](std::uint32_t a, std::uint32_t b) { return times[a] < times[b]; });
        }

        log.m_fillPercent = static_cast<double>(acceptedBytes) * 100.0 / static_cast<double>(img.size());
        log.m_loaded = true;
        *this = std::move(log);
        return LoadResult::Ok;
    } catch (const std::bad_alloc&) {
        return LoadResult::CannotRead;
    }
}

}  // namespace lumo::eventlog
