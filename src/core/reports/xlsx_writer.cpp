#include "core/reports/xlsx_writer.h"

#include "core/text/atomic_file.h"

#include <xlsxwriter.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <system_error>

namespace lumo::reports {
namespace {

Outcome failure(Fault fault, std::string text) { return Outcome::failure(fault, std::move(text)); }

std::filesystem::path temporaryWorkbookPath() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = ".";
    return dir / ("lumo_" + std::to_string(rd()) + "_" + std::to_string(counter++) + ".xlsx");
}

// Cuts a UTF-8 text to at most `chars` characters without splitting one.
std::string_view cutToChars(std::string_view utf8, std::size_t chars) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (count == chars) return utf8.substr(0, i);
            ++count;
        }
    }
    return utf8;
}

}  // namespace

struct XlsxWriter::State {
    std::filesystem::path file;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    bool failed = false;
    std::string scratch;

    ~State() {
        if (workbook != nullptr) workbook_close(workbook);
        std::error_code ignored;
        if (!file.empty()) std::filesystem::remove(file, ignored);
    }
};

XlsxWriter::XlsxWriter() = default;
XlsxWriter::~XlsxWriter() = default;

Outcome XlsxWriter::begin() {
    m_state = std::make_unique<State>();
    m_state->file = temporaryWorkbookPath();
    // Rows are streamed to disk as they are finished, so a full log's sheet does not
    // have to sit in memory twice.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    m_state->workbook = workbook_new_opt(m_state->file.string().c_str(), &options);
    if (m_state->workbook != nullptr) m_state->sheet = workbook_add_worksheet(m_state->workbook, "Лист1");
    if (m_state->sheet == nullptr) {
        m_state.reset();
        return failure(Fault::CannotWrite, "Не удалось создать файл Excel во временной папке");
    }
    return Outcome::success();
}

void XlsxWriter::writeNumber(std::size_t column, std::size_t row, double value) {
    if (!m_state || m_state->sheet == nullptr) return;
    if (worksheet_write_number(m_state->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), value,
                               nullptr) != LXW_NO_ERROR)
        m_state->failed = true;
}

void XlsxWriter::writeLabel(std::size_t column, std::size_t row, std::string_view utf8) {
    if (!m_state || m_state->sheet == nullptr) return;
    m_state->scratch.assign(cutToChars(utf8, kMaxTextChars));
    if (worksheet_write_string(m_state->sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                               m_state->scratch.c_str(), nullptr) != LXW_NO_ERROR)
        m_state->failed = true;
}

Result<std::string> XlsxWriter::finish() {
    if (!m_state || m_state->workbook == nullptr) return failure(Fault::CannotWrite, "Файл Excel не был начат");
    const lxw_error closed = workbook_close(m_state->workbook);
    m_state->workbook = nullptr;
    Result<std::string> bytes{std::string()};
    std::string content;
    if (closed != LXW_NO_ERROR)
        bytes = failure(Fault::CannotWrite, std::string("Не удалось создать файл Excel: ") + lxw_strerror(closed));
    else if (m_state->failed) bytes = failure(Fault::CannotWrite, "Не удалось записать ячейку в файл Excel");
    else if (!text::readFile(m_state->file, content))
        bytes = failure(Fault::CannotRead, "Не удалось прочитать временный файл Excel " + m_state->file.string());
    else bytes = std::move(content);
    m_state.reset();
    return bytes;
}

}  // namespace lumo::reports
