#pragma once
// One controller parameter as the tables, windows and setpoints files know it.
// In memory texts are UTF-8; the 800-byte file form (toBytes/fromBytes) holds them as
// length-prefixed Windows-1251 strings: name at most 35 bytes, labels at most 20 bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumo::model {

inline constexpr int kGroups = 72;
inline constexpr int kParamsPerGroup = 43;
inline constexpr int kCells = kGroups * kParamsPerGroup;  // 3096
inline constexpr int kMaxLabels = 34;
inline constexpr std::size_t kRecordBytes = 800;

inline constexpr int cellIndex(int group, int param) { return group * kParamsPerGroup + param; }

enum class Kind : std::int32_t { ListSetting = 0, NumberSetting = 1, ListValue = 2, NumberValue = 3 };

struct ParamRecord {
    std::string name;                 // at most 35 Windows-1251 characters
    std::int32_t kind = 0;            // Kind as stored
    std::int32_t access = 0;          // 0 unused, 1 measured, 2 read-only setting, 3 writable setting
    std::int32_t menu = 0;            // 1..15, 0 none
    std::int32_t item = 0;            // position in the menu, 0 none
    std::vector<std::string> labels;  // at most 34; a missing label reads as empty
    std::int32_t max = 0;
    std::int32_t min = 0;
    std::int32_t factory = 0;
    std::int32_t value = 0;
    std::int32_t divisor = 1;
    std::int32_t write = 0;
    std::int32_t target = 0;
    // 0 = not linked. Inside a table: 1 + the cell index of the linked record (always
    // parameter 3 of the same group), so the reference stays valid in every copy.
    std::int32_t link = 0;

    bool isList() const { return kind == 0 || kind == 2; }
    bool isNumber() const { return kind == 1 || kind == 3; }
    const std::string& label(int i) const;  // empty string when absent or out of range
    void setLabel(int i, std::string text);

    bool operator==(const ParamRecord&) const = default;
};

// The record every unused cell holds: "Неопределенный параметр", divisor 1, all else 0.
const ParamRecord& defaultRecord();

// 800-byte little-endian form. Texts too long for their field are cut.
std::array<std::uint8_t, kRecordBytes> toBytes(const ParamRecord& r);
void toBytes(const ParamRecord& r, std::span<std::uint8_t, kRecordBytes> out);
// Any 800 bytes decode; length bytes past the field size are clamped to it.
ParamRecord fromBytes(std::span<const std::uint8_t, kRecordBytes> bytes);

// A raw 16-bit register or log word as the record reads it: sign-extended when min < 0.
std::int32_t rawFromWord(const ParamRecord& r, std::uint16_t word);

}  // namespace lumo::model
