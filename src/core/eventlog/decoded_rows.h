#pragma once
// Decoded rows of an event log (`DecodedRow`, `DecodedRows`).
//
// A decoded row is 34 text cells, named in cells.h: the kind, the detail, the time, the
// date, then the measured values (an empty text means no value). `DecodedRows` holds one row per entry of the log's
// `EventList`, in the same order; a row whose record could not be decoded has no cells
// and is never shown.
//
// Storage: a log holds tens of thousands of rows whose cells mostly repeat (kind texts,
// detail texts, the same few numbers), so the store keeps every distinct text once in a
// pooled arena and a row is 34 32-bit references into it (136 bytes per decoded row,
// 40 000 rows about 5.5 MB plus the distinct texts). Cell views stay valid until the
// store is destroyed or cleared; setCell never invalidates other views.
//
// A store made by onDemand() knows how many rows it holds but decodes them only when
// they are read: reading row i decodes it and the rows after it up to a screenful and
// more (kDecodeAhead) that were not decoded yet. Opening a log therefore costs no
// decoding; the list decodes what it draws, an export or a graph what it reads. Reads
// of an on-demand store are safe from several threads; setCell, clear and assignment
// are not.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/eventlog/cells.h"
#include "core/eventlog/decode_tables.h"

namespace lumo::eventlog {

// One row as the decoder produces it, before it goes into the store.
struct DecodedRow {
    std::array<std::string, kCellCount> cells;

    std::string& operator[](std::size_t i) { return cells[i]; }
    const std::string& operator[](std::size_t i) const { return cells[i]; }
    bool operator==(const DecodedRow&) const = default;
};

// A deduplicating arena of texts: each distinct text is stored once and named by a
// 32-bit id; id 0 is always the empty text. Texts never move once stored.
class TextPool {
public:
    TextPool();
    TextPool(TextPool&&) noexcept = default;
    TextPool& operator=(TextPool&&) noexcept = default;
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    std::uint32_t intern(std::string_view text);
    // The text of an id; empty for an id that was never handed out.
    std::string_view text(std::uint32_t id) const { return id < m_texts.size() ? m_texts[id] : std::string_view{}; }
    std::size_t size() const { return m_texts.size(); }
    // Bytes held by the arena and its index (approximate: the hash map's nodes are estimated).
    std::size_t memoryUsage() const;

private:
    std::vector<std::unique_ptr<char[]>> m_chunks;
    std::size_t m_chunkUsed = 0;  // bytes used in the last chunk
    std::size_t m_chunkSize = 0;  // size of the last chunk
    std::size_t m_charBytes = 0;  // all chunk bytes
    std::vector<std::string_view> m_texts;
    std::unordered_map<std::string_view, std::uint32_t> m_index;
};

class DecodedRows {
public:
    // Makes row i; nullopt for a record that could not be decoded. Called once for each
    // i, in any order (mostly ascending runs), never for two rows at once.
    using RowDecoder = std::function<std::optional<DecodedRow>(std::size_t i)>;

    DecodedRows() = default;
    DecodedRows(DecodedRows&&) noexcept = default;
    DecodedRows& operator=(DecodedRows&&) noexcept = default;
    ~DecodedRows();

    // A store of `rows` rows that decodes them as they are read.
    static DecodedRows onDemand(std::size_t rows, RowDecoder decode);
    // Decodes every row not decoded yet (a no-op for a store built by append()).
    void decodeAll() const;
    // Rows decoded so far (size() once complete).
    std::size_t decodedCount() const;

    void reserve(std::size_t rows);
    // Appends a decoded row / a row that could not be decoded (no cells).
    void append(const DecodedRow& row);
    void appendUndecoded();
    void clear();

    std::size_t size() const { return m_pending ? m_pending->rows : m_slots.size(); }
    bool empty() const { return size() == 0; }
    // True when the row has cells (its record was decoded).
    bool hasCells(std::size_t row) const;
    // Cell i of a row; empty for a row without cells and for row or i out of range.
    std::string_view cell(std::size_t row, int i) const;
    // Replaces one cell of a decoded row (the summary mode and the moving of analog
    // inputs of some families rewrite cells); ignored for a row without cells or i
    // out of range.
    void setCell(std::size_t row, int i, std::string_view text);
    // A copy of the row's cells (all empty for a row without cells).
    DecodedRow row(std::size_t row) const;

    // Distinct texts pooled (the empty text included) and the bytes the store uses.
    std::size_t textCount() const { return m_pool.size(); }
    std::size_t memoryUsage() const;

private:
    static constexpr std::uint32_t kNoCells = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNotDecoded = 0xFFFFFFFEu;
    // Rows decoded in one go from the one asked for: a screen of the list and more, few
    // enough to cost well under a millisecond.
    static constexpr std::size_t kDecodeAhead = 128;

    // The decoding state of an on-demand store. It stays until the store is destroyed,
    // cleared or assigned, so that a reader never finds its lock gone.
    struct Pending {
        std::size_t rows = 0;
        RowDecoder decode;  // released once every row is decoded
        std::size_t decoded = 0;
        std::mutex lock;
        std::atomic<bool> complete{false};
    };

    // True when rows can be read without the lock: a store built by append(), or an
    // on-demand one whose rows are all decoded.
    bool settled() const { return !m_pending || m_pending->complete.load(std::memory_order_acquire); }
    // Under the lock: decodes `row` and the rows after it, up to kDecodeAhead, that are
    // not decoded yet.
    void decodeLocked(std::size_t row) const;
    std::string_view cellLocked(std::size_t row, int i) const;
    bool hasCellsLocked(std::size_t row) const { return row < m_slots.size() && m_slots[row] < kNotDecoded; }
    // The cells of a row, appended to the cell store; returns the row's slot.
    std::uint32_t storeCells(const DecodedRow& row) const;

    mutable TextPool m_pool;
    // Per row: index of its first cell / kCellCount, kNoCells, or (on demand) kNotDecoded.
    mutable std::vector<std::uint32_t> m_slots;
    mutable std::vector<std::uint32_t> m_cells;  // kCellCount text ids per decoded row
    std::unique_ptr<Pending> m_pending;
};

}  // namespace lumo::eventlog
