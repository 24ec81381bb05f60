#pragma once
// The electronic key: reading and writing its access level and identifier, without a window.
//
// A key holds 22 bytes (eleven registers): the access level, a zero byte and a 20-byte
// identifier in the OEM code page (866), zero padded. It answers at slave address 1:
//   read   request  addr 03 00 00 00 00 CRC (register 0, count 0)       up to 3 attempts
//          answer   01 03 16, the 22 key bytes, CRC (27 bytes)
//   write  request  addr 10 00 00 00 0B, the 22 key bytes, CRC (30 bytes, no byte count)
//          answer   addr 10, four bytes, CRC (8 bytes)                   up to 3 attempts
// Identifiers are UTF-8 in memory and converted to and from the OEM code page here.
//
// Both operations are synchronous, a single exchange under the port lock each; they never
// throw, and a failure's text is the status text the user is shown.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/link.h"
#include "core/text/outcome.h"

namespace lumo::service {

// Status texts.
inline constexpr const char* kTextKeyNotRead = "Не получено значение ключа";
inline constexpr const char* kTextKeyReadCrc = "Не совпала контрольная сумма при получении ключа";
inline constexpr const char* kTextKeyRead = "Значение ключа получено успешно";
inline constexpr const char* kTextKeyNoAck = "Не получено подтверждение при записи ключа";
inline constexpr const char* kTextKeyWriteCrc = "Не совпала контрольная сумма при записи ключа";
inline constexpr const char* kTextKeyNotWritten = "Значение ключа не записано";
inline constexpr const char* kTextKeyWritten = "Значение ключа записано успешно";

inline constexpr int kKeyAttempts = 3;
inline constexpr std::size_t kKeyBytes = 22;
inline constexpr std::size_t kKeyIdentifierBytes = 20;
inline constexpr std::size_t kKeyReadAnswerLength = 27;
inline constexpr std::size_t kKeyWriteRequestLength = 30;

// Access levels, numbered as the level byte and the entries of the level list.
enum class KeyLevel : std::uint8_t { View = 0, Status = 1, Menu = 2, Full = 3 };
inline constexpr const char* kKeyLevelNames[4] = {"Просмотр", "Статус", "Меню", "Полный"};

// The name of a level byte; "" for a byte that names no level.
std::string keyLevelName(std::uint8_t level);
// A level given as its name ("Меню") or its number ("2"); nullopt otherwise.
std::optional<KeyLevel> keyLevelFromText(std::string_view text);

// Reading offers every level. Writing offers "Полный" only with the full-access option (the
// start-up switch); without it a selected "Полный" becomes "Просмотр" on switching to writing.
enum class KeyMode { Read, Write };
std::vector<KeyLevel> keyLevelsOffered(KeyMode mode, bool fullAccess);
KeyLevel levelAfterModeSwitch(KeyMode mode, bool fullAccess, KeyLevel selected);

using KeyBytes = std::array<std::uint8_t, kKeyBytes>;

// The identifier in the OEM code page: its first 20 bytes, zero padded. A character the code
// page lacks becomes '?'.
std::array<std::uint8_t, kKeyIdentifierBytes> encodeKeyIdentifier(std::string_view utf8);
// True when the identifier survives the trip to the key unchanged: at most 20 characters,
// each in the OEM code page, none of them a zero character.
bool keyIdentifierFits(std::string_view utf8);
// The identifier bytes up to the first zero byte, at most 20, as UTF-8.
std::string decodeKeyIdentifier(std::span<const std::uint8_t> bytes);
// Level, 0, identifier.
KeyBytes encodeKey(KeyLevel level, std::string_view identifierUtf8);

// The two requests, CRC included.
std::array<std::uint8_t, 8> keyReadRequest(std::uint8_t address);
std::array<std::uint8_t, kKeyWriteRequestLength> keyWriteRequest(std::uint8_t address, const KeyBytes& key);

struct KeyContents {
    std::uint8_t level = 0;  // the level byte as read
    std::string levelText;   // its name; "" when the byte names no level
    std::string identifier;  // UTF-8
};
// On success the status line is kTextKeyRead. Failures: "Не получено значение ключа" with
// Fault::NoAnswer (silence) or WrongAnswer (another length or other first bytes); "Не
// совпала контрольная сумма при получении ключа" with WrongAnswer (27 bytes, a CRC that does
// not match); Stopped, with the first text, once the stop flag ended the attempts.
using KeyReadResult = Result<KeyContents>;

// One read request, up to 3 attempts, 27 bytes expected: a matching CRC and the bytes
// 01 03 16 first make a reading. `stop` (when given) ends the attempts as if no answer came.
KeyReadResult readKey(link::Link& link, const std::atomic<bool>* stop = nullptr);

// Success: 8 bytes, matching CRC, the live address and function 0x10; the status line is
// then kTextKeyWritten. Failures: "Не получено подтверждение при записи ключа" with
// NoAnswer (silence), DeviceRefused (an exception answer) or WrongAnswer (another length);
// "Не совпала контрольная сумма при записи ключа" with WrongAnswer (8 bytes, a CRC that
// does not match); "Значение ключа не записано" with WrongAnswer (an answer from another
// address or for another function); Stopped, with the first text, once the stop flag ended
// the attempts.
// Writes the level and the identifier (see encodeKeyIdentifier): one 30-byte request, up to
// 3 attempts, 8 bytes expected. Which levels may be written is the caller's choice
// (keyLevelsOffered). `stop` as for readKey.
Outcome writeKey(link::Link& link, KeyLevel level, std::string_view identifierUtf8,
                 const std::atomic<bool>* stop = nullptr);

}  // namespace lumo::service
