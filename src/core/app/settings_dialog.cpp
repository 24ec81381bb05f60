#include "core/app/settings_dialog.h"

#include "core/app/path_text.h"
#include "core/text/number_text.h"

#include <algorithm>

namespace lumo::app {
namespace {

bool isDigitKey(std::string_view key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }

bool isBackspace(std::string_view key) { return key == "\b"; }

// The box text as a number; a text of digits too long for an int counts as too large.
std::optional<long long> digitsValue(std::string_view text) {
    if (text.size() > 12) return std::nullopt;
    return text::wholeNumber<long long>(text);
}

}  // namespace

std::string trimmedMail(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

Outcome checkFeedbackMail(std::string_view text) {
    const std::string mail = trimmedMail(text);
    if (mail.empty()) return Outcome::success();
    const auto at = mail.find('@');
    const bool shaped = at != std::string::npos && at > 0 && at + 1 < mail.size() &&
                        mail.find('@', at + 1) == std::string::npos &&
                        mail.find_first_of(" \t,;<>\"") == std::string::npos;
    if (shaped) return Outcome::success();
    return Outcome::failure(Fault::BadValue, std::string(kFeedbackMailRefused) + mail);
}

DialogBoxes dialogBoxes(const Settings& s, const std::vector<std::string>& ports) {
    DialogBoxes b;
    b.archiveRoot = pathToUtf8(s.archiveRoot);
    b.languageIndex = s.languageFlag != 0 ? 1 : 0;
    if (ports.empty() || std::find(ports.begin(), ports.end(), s.portName) != ports.end()) b.port = s.portName;
    else b.port = ports.front();
    const bool listed =
        std::any_of(kSpeeds.begin(), kSpeeds.end(), [&](const char* speed) { return s.speed == speed; });
    b.speed = listed ? s.speed : kFallbackSpeed;
    b.address = s.address;
    b.period = s.pollPeriod;
    b.numberFormatIndex = s.numberFormat == NumberFormat::Russian ? 1 : 0;
    b.feedbackMail = s.feedbackMail;
    b.backup = s.backupBeforeWrite;
    return b;
}

Settings settingsFromBoxes(const Settings& current, const DialogBoxes& b) {
    Settings s = current;
    s.archiveRoot = pathFromUtf8(b.archiveRoot);
    s.languageFlag = b.languageIndex;
    s.portName = b.port;
    s.speed = b.speed;
    s.address = b.address;
    s.pollPeriod = b.period;
    s.numberFormat = b.numberFormatIndex == 1 ? NumberFormat::Russian : NumberFormat::System;
    s.feedbackMail = trimmedMail(b.feedbackMail);
    s.backupBeforeWrite = b.backup;
    return s;
}

bool acceptAddressKey(std::string_view boxText, std::string_view key) {
    if (isBackspace(key)) return true;
    if (!isDigitKey(key)) return false;
    const auto value = digitsValue(std::string(boxText) + std::string(key));
    return value && *value >= kMinAddress && *value <= kMaxAddressBox;
}

bool acceptPeriodKey(std::string_view boxText, std::string_view key) {
    if (isBackspace(key)) return true;
    if (!isDigitKey(key)) return false;
    const auto value = digitsValue(std::string(boxText) + std::string(key));
    return value && *value <= kMaxPollPeriod;
}

PeriodFromBox periodFromBox(std::string_view boxText) {
    const auto parsed = text::wholeNumber<int>(boxText);
    if (!parsed || *parsed < 0) return {5, "5"};
    int value = *parsed;
    // A pasted text above the limit would make a timer of hours; the spinner's maximum.
    if (value > kMaxPollPeriod) value = kMaxPollPeriod;
    return {value, std::to_string(value)};
}

std::string currentStateCaption(int period) {
    std::string caption = "Текущее сосотяние станции управления";
    if (period != 0) caption += " - " + std::to_string(period) + " сек.";
    return caption;
}

}  // namespace lumo::app
