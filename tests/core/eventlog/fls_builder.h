#pragma once
// Builds small .fls images byte by byte from the documented layout, independently of the
// loader: the 128-byte header (0xAA x5, version, pad, well, 15 values, second, minute,
// hour, day, month, year - 2000, zeros), event records (code, big-endian time stamp,
// payload, check byte = sum of the preceding bytes mod 256) and filler bytes.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace fls_test {

struct Stamp {
    int year = 2010;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int source = 0;  // start source, bits 7..6

    // Bits 31..28 year - 2000, 27..24 month, 23..19 day, 18..14 hour, 13..8 minute,
    // 7..6 source, 5..0 second.
    std::uint32_t packed() const {
        return (static_cast<std::uint32_t>(year - 2000) << 28) | (static_cast<std::uint32_t>(month) << 24) |
               (static_cast<std::uint32_t>(day) << 19) | (static_cast<std::uint32_t>(hour) << 14) |
               (static_cast<std::uint32_t>(minute) << 8) | (static_cast<std::uint32_t>(source) << 6) |
               static_cast<std::uint32_t>(second);
    }
    // The same moment moved by whole seconds inside one day (tests stay within a day
    // or give explicit dates).
    Stamp plusSeconds(int s) const {
        Stamp r = *this;
        int total = hour * 3600 + minute * 60 + second + s;
        r.hour = total / 3600;
        r.minute = total / 60 % 60;
        r.second = total % 60;
        return r;
    }
    Stamp withSource(int s) const {
        Stamp r = *this;
        r.source = s;
        return r;
    }
};

class ImageBuilder {
public:
    std::vector<std::uint8_t> bytes;

    // The log header at the current end (normally offset 0).
    ImageBuilder& header(std::int16_t version, const Stamp& read, std::int16_t pad = 12, std::int16_t well = 345) {
        const std::size_t at = bytes.size();
        bytes.resize(at + 128, 0);
        for (int i = 0; i < 5; ++i) bytes[at + i] = 0xAA;
        put16(at + 5, static_cast<std::uint16_t>(version));
        put16(at + 7, static_cast<std::uint16_t>(pad));
        put16(at + 9, static_cast<std::uint16_t>(well));
        for (int k = 0; k < 15; ++k) put16(at + 11 + 2 * k, static_cast<std::uint16_t>(100 + k));
        put16(at + 41, static_cast<std::uint16_t>(read.second));
        put16(at + 43, static_cast<std::uint16_t>(read.minute));
        put16(at + 45, static_cast<std::uint16_t>(read.hour));
        put16(at + 47, static_cast<std::uint16_t>(read.day));
        put16(at + 49, static_cast<std::uint16_t>(read.month));
        put16(at + 51, static_cast<std::uint16_t>(read.year - 2000));
        return *this;
    }

    // A record with a raw time stamp; the payload is padded with zeros (or cut) to the
    // code's length. Returns its offset.
    std::size_t recordRaw(std::uint8_t code, std::uint32_t stamp, std::initializer_list<std::uint8_t> payload = {}) {
        const std::size_t len = 2u * (code & 0x0Fu);
        const std::size_t at = bytes.size();
        bytes.resize(at + len, 0);
        bytes[at] = code;
        bytes[at + 1] = static_cast<std::uint8_t>(stamp >> 24);
        bytes[at + 2] = static_cast<std::uint8_t>(stamp >> 16);
        bytes[at + 3] = static_cast<std::uint8_t>(stamp >> 8);
        bytes[at + 4] = static_cast<std::uint8_t>(stamp);
        std::size_t i = 5;
        for (const std::uint8_t b : payload) {
            if (i + 1 >= len) break;
            bytes[at + i++] = b;
        }
        sealRecord(at, len);
        return at;
    }
    std::size_t record(std::uint8_t code, const Stamp& t, std::initializer_list<std::uint8_t> payload = {}) {
        return recordRaw(code, t.packed(), payload);
    }
    // Setpoint write 0x25 of (group, parameter) = value.
    std::size_t write(int group, int param, std::uint16_t value, const Stamp& t) {
        return record(0x25, t,
                      {static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(param),
                       static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
    }
    // Setpoint write 0x26 with the previous value.
    std::size_t write26(int group, int param, std::uint16_t value, std::uint16_t previous, const Stamp& t) {
        return record(0x26, t,
                      {static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(param),
                       static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                       static_cast<std::uint8_t>(previous), static_cast<std::uint8_t>(previous >> 8)});
    }

    ImageBuilder& fill(std::size_t n, std::uint8_t b = 0) {
        bytes.insert(bytes.end(), n, b);
        return *this;
    }
    // Zero bytes up to a total size.
    ImageBuilder& padTo(std::size_t size) {
        if (bytes.size() < size) bytes.resize(size, 0);
        return *this;
    }

    // Recomputes the check byte of the record of `len` bytes at `at`.
    void sealRecord(std::size_t at, std::size_t len) {
        unsigned sum = 0;
        for (std::size_t i = 0; i + 1 < len; ++i) sum += bytes[at + i];
        bytes[at + len - 1] = static_cast<std::uint8_t>(sum);
    }
    void put16(std::size_t at, std::uint16_t v) {
        bytes[at] = static_cast<std::uint8_t>(v);
        bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
};

}  // namespace fls_test
