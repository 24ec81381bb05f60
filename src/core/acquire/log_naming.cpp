#include "core/acquire/log_naming.h"

#include "core/eventlog/fls_format.h"
#include "core/model/family_map.h"
#include "core/text/locale.h"

namespace lumo::acquire {

namespace {

// Walks the setpoint writes of image[0, limit) in file order.
template <typename F>
void forEachSetpointWrite(ByteSpan image, std::size_t limit, F&& f) {
    if (limit > image.size()) limit = image.size();
    std::size_t p = 0;
    while (p < limit) {
        const std::uint8_t c = image[p];
        if (eventlog::isSetpointWrite(c)) {
            const std::size_t length = eventlog::recordLength(c);
            if (limit - p >= length) {
                eventlog::RecordView r(image.subspan(p, length));
                if (eventlog::recordIsValid(r)) {
                    f(r);
                    p += length;
                    continue;
                }
            }
        }
        ++p;
    }
}

}  // namespace

bool hasHeaderMarker(ByteSpan image) {
    if (image.size() < eventlog::kHeaderMarkerSize) return false;
    for (std::size_t i = 0; i < eventlog::kHeaderMarkerSize; ++i)
        if (image[i] != eventlog::kHeaderMarker) return false;
    return true;
}

std::uint16_t wordAt(ByteSpan image, std::size_t offset) {
    if (offset + 1 >= image.size()) return 0;
    return static_cast<std::uint16_t>(image[offset] | image[offset + 1] << 8);
}

std::optional<eventlog::EventTime> headerClock(ByteSpan image) {
    if (image.size() < eventlog::kHeaderSize) return std::nullopt;
    eventlog::EventTime t;
    t.year = 2000 + wordAt(image, 51);
    t.month = wordAt(image, 49);
    t.day = wordAt(image, 47);
    t.hour = wordAt(image, 45);
    t.minute = wordAt(image, 43);
    t.second = wordAt(image, 41);
    if (!eventlog::isValidDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second)) return std::nullopt;
    return t;
}

bool isOlderFamily(std::uint16_t version) {
    const auto family = model::familyOf(version);
    if (!family) return false;
    switch (*family) {
    case 1201:
    case 1202:
    case 1301:
    case 1302:
    case 1303:
    case 1304:
    case 1308: return true;
    default: return false;
    }
}

PadWellCells padWellCells(std::uint16_t version) {
    if (isOlderFamily(version)) return {6, 1};
    return {1, 2};
}

std::optional<std::int16_t> firstSetpointWrite(ByteSpan image, std::size_t limit, int group, int parameter) {
    std::optional<std::int16_t> found;
    forEachSetpointWrite(image, limit, [&](const eventlog::RecordView& r) {
        if (!found && r.group() == group && r.parameter() == parameter) found = r.word(7);
    });
    return found;
}

std::optional<std::int16_t> latestSetpointWrite(ByteSpan image, std::size_t limit, int group, int parameter) {
    std::optional<std::int16_t> value;
    std::optional<eventlog::EventTime> latest;
    forEachSetpointWrite(image, limit, [&](const eventlog::RecordView& r) {
        if (r.group() != group || r.parameter() != parameter) return;
        const auto t = eventlog::timeFromStamp(r.timeStamp());
        if (!t || (latest && !(*t > *latest))) return;
        latest = t;
        value = r.word(7);
    });
    return value;
}

std::string logFileName(const std::string& pad, const std::string& well, const eventlog::EventTime& t) {
    return "куст_" + pad + "_скважина_" + well + "_" + text::formatDate(t.year, t.month, t.day, "dd-mm-yyyy") + "_" +
           text::formatTime(t.hour, t.minute, t.second, "hh-nn-ss") + ".fls";
}

std::filesystem::path logFolder(const std::filesystem::path& archiveRoot) { return archiveRoot / "Archivs" / "Fls"; }

}  // namespace lumo::acquire
