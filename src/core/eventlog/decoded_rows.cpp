#include "core/eventlog/decoded_rows.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace lumo::eventlog {

namespace {

// Arena chunks: large enough that a whole log's distinct texts take a handful.
constexpr std::size_t kChunkSize = 64 * 1024;
// A rough cost of one node of the hash index (key, value, next pointer, bucket share).
constexpr std::size_t kIndexNodeBytes = 48;

}  // namespace

TextPool::TextPool() {
    m_texts.emplace_back();
    m_index.emplace(std::string_view{}, 0);
}

std::uint32_t TextPool::intern(std::string_view text) {
    // Most cells of a row are empty: no need to hash them.
    if (text.empty() && !m_texts.empty()) return 0;
    if (const auto it = m_index.find(text); it != m_index.end()) return it->second;
    if (m_chunks.empty() || m_chunkUsed + text.size() > m_chunkSize) {
        // A text longer than a chunk gets a chunk of its own size.
        m_chunkSize = std::max(kChunkSize, text.size());
        m_chunks.push_back(std::make_unique<char[]>(m_chunkSize));
        m_charBytes += m_chunkSize;
        m_chunkUsed = 0;
    }
    char* at = m_chunks.back().get() + m_chunkUsed;
    std::memcpy(at, text.data(), text.size());
    m_chunkUsed += text.size();
    const std::string_view stored(at, text.size());
    const auto id = static_cast<std::uint32_t>(m_texts.size());
    m_texts.push_back(stored);
    m_index.emplace(stored, id);
    return id;
}

std::size_t TextPool::memoryUsage() const {
    return m_charBytes + m_texts.capacity() * sizeof(std::string_view) + m_index.size() * kIndexNodeBytes +
           m_index.bucket_count() * sizeof(void*);
}

DecodedRows::~DecodedRows() = default;

DecodedRows DecodedRows::onDemand(std::size_t rows, RowDecoder decode) {
    DecodedRows store;
    store.m_pending = std::make_unique<Pending>();
    store.m_pending->rows = rows;
    store.m_pending->decode = std::move(decode);
    if (rows == 0) store.m_pending->complete = true;
    // Only the row index is made now: the cells grow with what is decoded.
    store.m_slots.assign(rows, kNotDecoded);
    return store;
}

void DecodedRows::decodeLocked(std::size_t row) const {
    Pending& p = *m_pending;
    if (p.complete.load(std::memory_order_relaxed) || row >= p.rows || m_slots[row] != kNotDecoded) return;
    // Address space for every row's cells at the first read: pages are only taken as rows
    // are decoded, and the store never moves its cells as it grows. Without it the cells
    // simply grow as they come.
    if (m_cells.capacity() == 0) {
        try {
            m_cells.reserve(p.rows * kCellCount);
        } catch (const std::bad_alloc&) {
        }
    }
    const std::size_t end = std::min(p.rows, row + kDecodeAhead);
    for (std::size_t i = row; i < end; ++i) {
        if (m_slots[i] != kNotDecoded) continue;
        // A read must not end the program: a row the memory did not suffice for is a row
        // that could not be decoded, shown as nothing, like a damaged record.
        std::uint32_t slot = kNoCells;
        try {
            if (const std::optional<DecodedRow> decoded = p.decode(i)) slot = storeCells(*decoded);
        } catch (const std::bad_alloc&) {
            slot = kNoCells;
        }
        m_slots[i] = slot;
        ++p.decoded;
    }
    if (p.decoded == p.rows) {
        p.decode = nullptr;  // what it refers to may go before the store
        p.complete.store(true, std::memory_order_release);
    }
}

void DecodedRows::decodeAll() const {
    if (settled()) return;
    std::lock_guard<std::mutex> hold(m_pending->lock);
    for (std::size_t i = 0; i < m_pending->rows && !m_pending->complete.load(std::memory_order_relaxed); ++i)
        decodeLocked(i);
}

std::size_t DecodedRows::decodedCount() const {
    if (!m_pending) return m_slots.size();
    if (settled()) return m_pending->rows;
    std::lock_guard<std::mutex> hold(m_pending->lock);
    return m_pending->decoded;
}

void DecodedRows::reserve(std::size_t rows) {
    m_slots.reserve(rows);
    m_cells.reserve(rows * kCellCount);
}

std::uint32_t DecodedRows::storeCells(const DecodedRow& row) const {
    // All or nothing: a failed allocation leaves no half row that would shift the rows after it.
    std::array<std::uint32_t, kCellCount> ids{};
    for (std::size_t c = 0; c < ids.size(); ++c) ids[c] = m_pool.intern(row.cells[c]);
    const auto slot = static_cast<std::uint32_t>(m_cells.size() / kCellCount);
    m_cells.insert(m_cells.end(), ids.begin(), ids.end());
    return slot;
}

void DecodedRows::append(const DecodedRow& row) { m_slots.push_back(storeCells(row)); }

void DecodedRows::appendUndecoded() { m_slots.push_back(kNoCells); }

void DecodedRows::clear() {
    m_pending.reset();
    m_pool = TextPool();
    m_slots.clear();
    m_cells.clear();
}

bool DecodedRows::hasCells(std::size_t row) const {
    if (settled()) return hasCellsLocked(row);
    if (row >= m_pending->rows) return false;
    std::lock_guard<std::mutex> hold(m_pending->lock);
    decodeLocked(row);
    return hasCellsLocked(row);
}

std::string_view DecodedRows::cellLocked(std::size_t row, int i) const {
    if (!hasCellsLocked(row) || i < 0 || i >= kCellCount) return {};
    return m_pool.text(m_cells[std::size_t{m_slots[row]} * kCellCount + static_cast<std::size_t>(i)]);
}

std::string_view DecodedRows::cell(std::size_t row, int i) const {
    if (settled()) return cellLocked(row, i);
    if (row >= m_pending->rows) return {};
    // The text itself never moves; the pool's index of texts may, while rows are decoded.
    std::lock_guard<std::mutex> hold(m_pending->lock);
    decodeLocked(row);
    return cellLocked(row, i);
}

void DecodedRows::setCell(std::size_t row, int i, std::string_view text) {
    decodeAll();
    if (!hasCellsLocked(row) || i < 0 || i >= kCellCount) return;
    m_cells[std::size_t{m_slots[row]} * kCellCount + static_cast<std::size_t>(i)] = m_pool.intern(text);
}

DecodedRow DecodedRows::row(std::size_t row) const {
    DecodedRow out;
    if (!hasCells(row)) return out;
    for (int i = 0; i < kCellCount; ++i) out.cells[static_cast<std::size_t>(i)] = std::string(cell(row, i));
    return out;
}

std::size_t DecodedRows::memoryUsage() const {
    std::unique_lock<std::mutex> hold;
    if (!settled()) hold = std::unique_lock<std::mutex>(m_pending->lock);
    return m_pool.memoryUsage() + m_slots.capacity() * sizeof(std::uint32_t) +
           m_cells.capacity() * sizeof(std::uint32_t);
}

}  // namespace lumo::eventlog
