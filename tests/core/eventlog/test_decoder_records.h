#pragma once
// Records for the decoder tests, built byte by byte from the documented layout:
// code, 32-bit big-endian time stamp, payload (16-bit little-endian words at the odd
// offsets 5, 7, ...), check byte = sum of the preceding bytes modulo 256; and the
// 128-byte log header (0xAA x5, version, pad, well, 15 words at 11..39, second, minute,
// hour, day, month, year - 2000).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/eventlog/fls_builder.h"
#include "core/eventlog/record.h"

namespace decoder_test {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

inline void seal(Bytes& b) {
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < b.size(); ++i) sum += b[i];
    b.back() = static_cast<std::uint8_t>(sum);
}

// A record of `code` with every byte of the payload zero.
inline Bytes record(std::uint8_t code, const fls_test::Stamp& t = {}) {
    Bytes b(2u * (code & 0x0Fu), 0);
    const std::uint32_t s = t.packed();
    b[0] = code;
    b[1] = static_cast<std::uint8_t>(s >> 24);
    b[2] = static_cast<std::uint8_t>(s >> 16);
    b[3] = static_cast<std::uint8_t>(s >> 8);
    b[4] = static_cast<std::uint8_t>(s);
    seal(b);
    return b;
}

// Payload bytes and words at given offsets, then the check byte again.
inline Bytes withBytes(Bytes b, std::initializer_list<std::pair<std::size_t, int>> bytes) {
    for (const auto& [at, v] : bytes) b[at] = static_cast<std::uint8_t>(v);
    seal(b);
    return b;
}
inline Bytes withWords(Bytes b, std::initializer_list<std::pair<std::size_t, int>> words) {
    for (const auto& [at, v] : words) put16(b, at, v);
    seal(b);
    return b;
}

// Every word at the odd offsets from `from` to the check byte holds offset * 100 + 5,
// so each cell shows which word it came from: 505, 50,5 or 5,05 for offset 5.
inline Bytes withMarkedWords(Bytes b, std::size_t from = 5) {
    for (std::size_t o = from; o + 2 < b.size(); o += 2) put16(b, o, static_cast<int>(o * 100 + 5));
    seal(b);
    return b;
}

// The log header with its 15 measured words given by offset (others 0).
inline Bytes header(int version, const fls_test::Stamp& read,
                    std::initializer_list<std::pair<std::size_t, int>> words = {}) {
    Bytes b(128, 0);
    for (int i = 0; i < 5; ++i) b[static_cast<std::size_t>(i)] = 0xAA;
    put16(b, 5, version);
    put16(b, 7, 12);
    put16(b, 9, 345);
    for (const auto& [at, v] : words) put16(b, at, v);
    put16(b, 41, read.second);
    put16(b, 43, read.minute);
    put16(b, 45, read.hour);
    put16(b, 47, read.day);
    put16(b, 49, read.month);
    put16(b, 51, read.year - 2000);
    return b;
}

inline lumo::eventlog::RecordView view(const Bytes& b) { return lumo::eventlog::RecordView(b); }

}  // namespace decoder_test
