#include "core/acquire/log_header.h"

#include <map>

#include "core/acquire/log_naming.h"
#include "core/link/frames.h"

namespace lumo::acquire {

std::vector<HeaderRead> headerReads(std::uint16_t version) {
    if (isOlderFamily(version))
        return {{0x0300, 7}, {0x1E00, 19}, {0x0400, 12}, {0x0500, 12}, {0x0600, 12}, {0x0700, 12}, {0x0B00, 12}};
    return {{0x5000, 33}, {0x515D, 6}};
}

std::vector<HeaderField> headerFields(std::uint16_t version) {
    if (isOlderFamily(version))
        return {{5, 0x0300},  {7, 0x0306},  {9, 0x0301},  {11, 0x1E04}, {13, 0x1E05}, {15, 0x1E06}, {17, 0x1E00},
                {19, 0x1E01}, {21, 0x1E02}, {31, 0x1E0F}, {33, 0x0401}, {35, 0x0501}, {37, 0x0601}, {39, 0x0701},
                {41, 0x0B02}, {43, 0x0B01}, {45, 0x0B00}, {47, 0x0B03}, {49, 0x0B04}, {51, 0x0B05}};
    return {{5, 0x5000},  {7, 0x5001},  {9, 0x5002},  {11, 0x5008}, {13, 0x5009}, {15, 0x500A},
            {17, 0x500C}, {19, 0x500D}, {21, 0x5013}, {23, 0x5015}, {25, 0x5016}, {27, 0x5019},
            {29, 0x501B}, {31, 0x501C}, {33, 0x501D}, {35, 0x501E}, {37, 0x501F}, {39, 0x5020},
            {41, 0x515D}, {43, 0x515E}, {45, 0x515F}, {47, 0x5160}, {49, 0x5161}, {51, 0x5162}};
}

LogHeader emptyHeader() {
    LogHeader h{};
    for (std::size_t i = 0; i < 5; ++i) h[i] = 0xAA;
    return h;
}

std::optional<LogHeader> readLogHeader(link::Link& link, std::uint16_t version, const std::atomic<bool>* stop) {
    std::map<std::uint16_t, std::uint16_t> registers;
    std::vector<std::uint8_t> answer;
    for (const HeaderRead& read : headerReads(version)) {
        if (stop && stop->load()) return std::nullopt;
        const link::Frame8 request = link::readHoldingRequest(link.address(), read.first, read.count);
        const std::size_t expected = link::readHoldingAnswerLength(read.count);
        answer.assign(expected, 0);
        const std::size_t n = link.exchange(request, answer, expected, link::kDefaultAttempts, stop);
        const std::span<const std::uint8_t> got(answer.data(), n);
        if (!link::hasLength(got, expected) || !link::crcOfFirst(got, expected)) return std::nullopt;
        for (std::uint16_t i = 0; i < read.count; ++i)
            registers[static_cast<std::uint16_t>(read.first + i)] = *link::answerRegister(got, i);
    }
    LogHeader header = emptyHeader();
    for (const HeaderField& f : headerFields(version)) {
        const std::uint16_t v = registers.at(f.reg);
        header[f.offset] = static_cast<std::uint8_t>(v & 0xFF);
        header[f.offset + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    return header;
}

}  // namespace lumo::acquire
