#include "core/service/key.h"

#include <algorithm>

#include "core/link/crc.h"
#include "core/link/frames.h"
#include "core/text/codepage.h"

namespace lumo::service {
namespace {

// The key answers from address 1 whatever address it was asked at.
constexpr std::uint8_t kKeyAnswerHead[3] = {1, link::kReadHolding, kKeyBytes};
constexpr std::uint16_t kKeyRegisters = kKeyBytes / 2;

}  // namespace

std::string keyLevelName(std::uint8_t level) { return level < 4 ? kKeyLevelNames[level] : ""; }

std::optional<KeyLevel> keyLevelFromText(std::string_view text) {
    for (std::uint8_t i = 0; i < 4; ++i)
        if (text == kKeyLevelNames[i] || text == std::string(1, static_cast<char>('0' + i)))
            return static_cast<KeyLevel>(i);
    return std::nullopt;
}

std::vector<KeyLevel> keyLevelsOffered(KeyMode mode, bool fullAccess) {
    std::vector<KeyLevel> levels{KeyLevel::View, KeyLevel::Status, KeyLevel::Menu};
    if (mode == KeyMode::Read || fullAccess) levels.push_back(KeyLevel::Full);
    return levels;
}

KeyLevel levelAfterModeSwitch(KeyMode mode, bool fullAccess, KeyLevel selected) {
    const auto offered = keyLevelsOffered(mode, fullAccess);
    return std::find(offered.begin(), offered.end(), selected) != offered.end() ? selected : KeyLevel::View;
}

std::array<std::uint8_t, kKeyIdentifierBytes> encodeKeyIdentifier(std::string_view utf8) {
    const std::string oem = text::utf8ToCp866(utf8);
    std::array<std::uint8_t, kKeyIdentifierBytes> out{};
    std::copy_n(oem.begin(), std::min(oem.size(), out.size()), out.begin());
    return out;
}

bool keyIdentifierFits(std::string_view utf8) {
    const std::string oem = text::utf8ToCp866(utf8);
    return oem.size() <= kKeyIdentifierBytes && oem.find('\0') == std::string::npos && text::cp866ToUtf8(oem) == utf8;
}

std::string decodeKeyIdentifier(std::span<const std::uint8_t> bytes) {
    bytes = bytes.first(std::min(bytes.size(), kKeyIdentifierBytes));
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return text::cp866ToUtf8(std::string(bytes.begin(), end));
}

KeyBytes encodeKey(KeyLevel level, std::string_view identifierUtf8) {
    KeyBytes key{};
    key[0] = static_cast<std::uint8_t>(level);
    const auto id = encodeKeyIdentifier(identifierUtf8);
    std::copy(id.begin(), id.end(), key.begin() + 2);
    return key;
}

std::array<std::uint8_t, 8> keyReadRequest(std::uint8_t address) { return link::readHoldingRequest(address, 0, 0); }

std::array<std::uint8_t, kKeyWriteRequestLength> keyWriteRequest(std::uint8_t address, const KeyBytes& key) {
    std::array<std::uint8_t, kKeyWriteRequestLength> frame{};
    frame[0] = address;
    frame[1] = link::kWriteMultiple;
    frame[2] = 0;
    frame[3] = 0;
    frame[4] = 0;
    frame[5] = kKeyRegisters;
    std::copy(key.begin(), key.end(), frame.begin() + 6);
    link::appendCrc(frame, kKeyWriteRequestLength - 2);
    return frame;
}

KeyReadResult readKey(link::Link& link, const std::atomic<bool>* stop) {
    const auto request = keyReadRequest(link.address());
    std::array<std::uint8_t, kKeyReadAnswerLength> answer{};
    const std::size_t n = link.exchange(request, answer, answer.size(), kKeyAttempts, stop);
    const std::span<const std::uint8_t> read(answer.data(), n);
    auto notRead = [&](const char* text) {
        return Outcome::failure(link::answerFault(read, link::kReadHolding, stop), text);
    };
    if (!link::hasLength(read, kKeyReadAnswerLength)) return notRead(kTextKeyNotRead);
    if (!link::crcOfFirst(read, kKeyReadAnswerLength)) return notRead(kTextKeyReadCrc);
    if (!std::equal(std::begin(kKeyAnswerHead), std::end(kKeyAnswerHead), read.begin()))
        return notRead(kTextKeyNotRead);
    KeyContents key;
    key.level = read[3];
    key.levelText = keyLevelName(key.level);
    key.identifier = decodeKeyIdentifier(read.subspan(5, kKeyIdentifierBytes));
    return key;
}

Outcome writeKey(link::Link& link, KeyLevel level, std::string_view identifierUtf8, const std::atomic<bool>* stop) {
    const std::uint8_t address = link.address();
    const auto request = keyWriteRequest(address, encodeKey(level, identifierUtf8));
    std::array<std::uint8_t, link::kWriteAnswerLength> answer{};
    const std::size_t n = link.exchange(request, answer, answer.size(), kKeyAttempts, stop);
    const std::span<const std::uint8_t> read(answer.data(), n);
    auto notWritten = [&](const char* text) {
        return Outcome::failure(link::answerFault(read, link::kWriteMultiple, stop), text);
    };
    if (!link::hasLength(read, link::kWriteAnswerLength)) return notWritten(kTextKeyNoAck);
    if (!link::crcOfFirst(read, link::kWriteAnswerLength)) return notWritten(kTextKeyWriteCrc);
    if (read[0] != address || read[1] != link::kWriteMultiple) return notWritten(kTextKeyNotWritten);
    return Outcome::success();
}

}  // namespace lumo::service
