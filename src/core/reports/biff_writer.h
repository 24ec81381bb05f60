// The smallest worksheet stream spreadsheet programs open (BIFF, as published for
// Microsoft Excel): a beginning-of-file record, the code page, cell records, an
// end-of-file record, and nothing else. No fonts, formats, dimensions or window records; every cell uses
// the default cell format 0.
//
// Byte images (all fields little-endian):
//   BOF     09 08 08 00 | 00 00 (version field 0) | 10 00 (worksheet) | build | 00 00
//   CODEPAGE 42 00 02 00 | E3 04 (1251: the labels are Windows-1251)
//   NUMBER  03 02 0E 00 | row | column | 00 00 | IEEE 754 double
//   LABEL   04 02 (n+8) | row | column | 00 00 | n | n bytes of Windows-1251 text
//   EOF     0A 00 00 00
// The calls take the column before the row (XlsWriteNumber / XlsWriteLabel order),
// while the records store the row first.
//
// The writer builds the image in memory; the caller writes it to a file in one go
// (atomically), so a failed export never leaves half a sheet behind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumo::reports {

class BiffWriter {
public:
    // Longest label text: n + 8 must fit the 16-bit record length.
    static constexpr std::size_t kMaxLabelBytes = 65527;

    // XlsBeginSheet (BOF and CODEPAGE): every caller passes build 0.
    void beginSheet(uint16_t build = 0);
    // XlsWriteNumber.
    void writeNumber(uint16_t column, uint16_t row, double value);
    // XlsWriteLabel with UTF-8 text, converted to Windows-1251 (unmappable -> '?').
    void writeLabel(uint16_t column, uint16_t row, std::string_view utf8);
    // XlsWriteLabel with text that is already Windows-1251. A longer text than
    // kMaxLabelBytes is cut there instead of corrupting the record length.
    void writeLabelBytes(uint16_t column, uint16_t row, std::string_view cp1251);
    // XlsEndSheet.
    void endSheet();

    const std::string& bytes() const { return m_bytes; }
    std::string take() { return std::move(m_bytes); }

private:
    void put16(uint16_t v);
    std::string m_bytes;
};

}  // namespace lumo::reports
