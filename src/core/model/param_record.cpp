// The 800-byte record form, shared by the setpoints files and anything that stores a
// table: little-endian numbers, texts as a length byte followed by Windows-1251 bytes.
// The link is written as the in-memory number (non-zero exactly when the record is
// linked); readers only ask whether it is non-zero and rebuild the reference themselves.
#include "core/model/param_record.h"

#include <algorithm>
#include <cstring>

#include "core/text/codepage.h"

namespace lumo::model {
namespace {

constexpr std::size_t kNameOffset = 0;
constexpr std::size_t kNameMax = 35;
constexpr std::size_t kKindOffset = 36;
constexpr std::size_t kLabelsOffset = 52;
constexpr std::size_t kLabelSize = 21;
constexpr std::size_t kLabelMax = 20;
constexpr std::size_t kReservedOffset = 766;
constexpr std::size_t kMaxOffset = 768;

void putInt(std::span<std::uint8_t, kRecordBytes> out, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t getInt(std::span<const std::uint8_t, kRecordBytes> in, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Writes a length-prefixed string into a field of 1 + maxLen bytes; the rest stays 0.
void putText(std::span<std::uint8_t, kRecordBytes> out, std::size_t at, std::size_t maxLen, const std::string& utf8) {
    const std::string bytes = text::utf8ToCp1251(utf8);
    const std::size_t len = std::min(bytes.size(), maxLen);
    out[at] = static_cast<std::uint8_t>(len);
    std::memcpy(out.data() + at + 1, bytes.data(), len);
}

std::string getText(std::span<const std::uint8_t, kRecordBytes> in, std::size_t at, std::size_t maxLen) {
    const std::size_t len = std::min<std::size_t>(in[at], maxLen);
    return text::cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(in.data() + at + 1), len));
}

}  // namespace

const std::string& ParamRecord::label(int i) const {
    static const std::string empty;
    if (i < 0 || static_cast<std::size_t>(i) >= labels.size()) return empty;
    return labels[static_cast<std::size_t>(i)];
}

void ParamRecord::setLabel(int i, std::string text) {
    if (i < 0 || i >= kMaxLabels) return;
    if (static_cast<std::size_t>(i) >= labels.size()) labels.resize(static_cast<std::size_t>(i) + 1);
    labels[static_cast<std::size_t>(i)] = std::move(text);
}

const ParamRecord& defaultRecord() {
    static const ParamRecord record = [] {
        ParamRecord r;
        r.name = "Неопределенный параметр";
        r.divisor = 1;
        return r;
    }();
    return record;
}

void toBytes(const ParamRecord& r, std::span<std::uint8_t, kRecordBytes> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    putText(out, kNameOffset, kNameMax, r.name);
    putInt(out, kKindOffset, r.kind);
    putInt(out, kKindOffset + 4, r.access);
    putInt(out, kKindOffset + 8, r.menu);
    putInt(out, kKindOffset + 12, r.item);
    const std::size_t n = std::min<std::size_t>(r.labels.size(), kMaxLabels);
    for (std::size_t i = 0; i < n; ++i) putText(out, kLabelsOffset + i * kLabelSize, kLabelMax, r.labels[i]);
    out[kReservedOffset] = 0;
    out[kReservedOffset + 1] = 0;
    const std::int32_t tail[] = {r.max, r.min, r.factory, r.value, r.divisor, r.write, r.target, r.link};
    for (std::size_t i = 0; i < 8; ++i) putInt(out, kMaxOffset + 4 * i, tail[i]);
}

std::array<std::uint8_t, kRecordBytes> toBytes(const ParamRecord& r) {
    std::array<std::uint8_t, kRecordBytes> out{};
    toBytes(r, std::span<std::uint8_t, kRecordBytes>(out));
    return out;
}

ParamRecord fromBytes(std::span<const std::uint8_t, kRecordBytes> in) {
    ParamRecord r;
    r.name = getText(in, kNameOffset, kNameMax);
    r.kind = getInt(in, kKindOffset);
    r.access = getInt(in, kKindOffset + 4);
    r.menu = getInt(in, kKindOffset + 8);
    r.item = getInt(in, kKindOffset + 12);
    // The stored form has no label count: keep labels up to the last non-empty one.
    std::vector<std::string> labels(kMaxLabels);
    std::size_t used = 0;
    for (std::size_t i = 0; i < kMaxLabels; ++i) {
        labels[i] = getText(in, kLabelsOffset + i * kLabelSize, kLabelMax);
        if (!labels[i].empty()) used = i + 1;
    }
    labels.resize(used);
    r.labels = std::move(labels);
    r.max = getInt(in, kMaxOffset);
    r.min = getInt(in, kMaxOffset + 4);
    r.factory = getInt(in, kMaxOffset + 8);
    r.value = getInt(in, kMaxOffset + 12);
    r.divisor = getInt(in, kMaxOffset + 16);
    r.write = getInt(in, kMaxOffset + 20);
    r.target = getInt(in, kMaxOffset + 24);
    r.link = getInt(in, kMaxOffset + 28);
    return r;
}

std::int32_t rawFromWord(const ParamRecord& r, std::uint16_t word) {
    if (r.min < 0) return static_cast<std::int16_t>(word);
    return word;
}

}  // namespace lumo::model
