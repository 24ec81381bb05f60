#include "core/reports/biff_writer.h"

#include "core/text/codepage.h"

#include <bit>

namespace lumo::reports {
namespace {

constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kNumber = 0x0203;
constexpr uint16_t kLabel = 0x0204;
constexpr uint16_t kWorksheet = 0x0010;
constexpr uint16_t kCodePage = 0x0042;
constexpr uint16_t kWindows1251 = 1251;

}  // namespace

void BiffWriter::put16(uint16_t v) {
    m_bytes.push_back(static_cast<char>(v & 0xFF));
    m_bytes.push_back(static_cast<char>(v >> 8));
}

void BiffWriter::beginSheet(uint16_t build) {
    put16(kBof);
    put16(8);
    put16(0);  // version field, written as 0
    put16(kWorksheet);
    put16(build);
    put16(0);  // build year
    // Without a code page a reader decodes the labels with its own default (LibreOffice
    // shows "Äàòà" for "Дата", xlrd refuses them), so the sheet says they are 1251.
    put16(kCodePage);
    put16(2);
    put16(kWindows1251);
}

void BiffWriter::writeNumber(uint16_t column, uint16_t row, double value) {
    put16(kNumber);
    put16(14);
    put16(row);
    put16(column);
    put16(0);  // cell format
    const auto bits = std::bit_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) m_bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void BiffWriter::writeLabel(uint16_t column, uint16_t row, std::string_view utf8) {
    writeLabelBytes(column, row, lumo::text::utf8ToCp1251(utf8));
}

void BiffWriter::writeLabelBytes(uint16_t column, uint16_t row, std::string_view cp1251) {
    if (cp1251.size() > kMaxLabelBytes) cp1251 = cp1251.substr(0, kMaxLabelBytes);
    const auto n = static_cast<uint16_t>(cp1251.size());
    put16(kLabel);
    put16(static_cast<uint16_t>(n + 8));
    put16(row);
    put16(column);
    put16(0);  // cell format
    put16(n);
    m_bytes.append(cp1251);
}

void BiffWriter::endSheet() {
    put16(kEof);
    put16(0);
}

}  // namespace lumo::reports
