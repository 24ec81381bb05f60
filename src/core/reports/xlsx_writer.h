// A worksheet as an Office Open XML workbook (.xlsx), written with libxlsxwriter.
//
// The BIFF sheet of the old format is read as a worksheet of the oldest kind by some
// programs (gnumeric keeps 16 382 rows of it, xlrd refuses more than 16 384), so a full
// event log needs the newer format. The cells are the same ones the BIFF sheet gets:
// texts in UTF-8, numbers as numbers, one sheet named "Лист1".
//
// libxlsxwriter writes to a file of its own; the workbook goes to a temporary file in
// the system's temporary folder and its bytes are handed back, so the caller writes the
// target atomically as it does every other file.
#pragma once

#include "core/text/outcome.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lumo::reports {

class XlsxWriter {
public:
    // Largest sheet of the format.
    static constexpr std::size_t kMaxRows = 1048576;
    static constexpr std::size_t kMaxColumns = 16384;
    // Longest text of one cell; a longer one is cut at a character boundary.
    static constexpr std::size_t kMaxTextChars = 32767;

    XlsxWriter();
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // Fault::CannotWrite "Не удалось создать файл Excel во временной папке" when the
    // temporary workbook cannot be made.
    Outcome begin();
    // Rows must come in ascending order (the writer streams them to disk); the columns of
    // one row in any order.
    void writeNumber(std::size_t column, std::size_t row, double value);
    void writeLabel(std::size_t column, std::size_t row, std::string_view utf8);
    // The whole file. Fault::CannotWrite when the workbook was not begun, could not be
    // closed or lost a cell; Fault::CannotRead when its temporary file cannot be read back.
    Result<std::string> finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace lumo::reports
