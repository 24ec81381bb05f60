#include "core/app/settings_dialog.h"

#include "core/app/path_text.h"

#include <algorithm>
#include <charconv>

namespace lumo::app {
namespace {

bool isDigitKey(std::string_view key)
{
    return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

bool isBackspace(std::string_view key)
{
    return key == "\b";
}

// The box text as a number; a text of digits too long for an int counts as too large.
std::optional<long long> digitsValue(std::string_view text)
{
    if (text.empty() || text.size() > 12)
        return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

DialogBoxes dialogBoxes(const Settings& s, const std::vector<std::string>& ports)
{
    DialogBoxes b;
    b.archiveRoot = pathToUtf8(s.archiveRoot);
    b.languageIndex = s.languageFlag != 0 ? 1 : 0;
    if (ports.empty() || std::find(ports.begin(), ports.end(), s.portName) != ports.end())
        b.port = s.portName;
    else
        b.port = ports.front();
    const bool listed = std::any_of(kSpeeds.begin(), kSpeeds.end(),
                                    [&](const char* speed) { return s.speed == speed; });
    b.speed = listed ? s.speed : kFallbackSpeed;
    b.address = s.address;
    b.period = s.pollPeriod;
    b.backup = s.backupBeforeWrite;
    return b;
}

Settings settingsFromBoxes(const Settings& current, const DialogBoxes& b)
{
    Settings s = current;
    s.archiveRoot = pathFromUtf8(b.archiveRoot);
    s.languageFlag = b.languageIndex;
    s.portName = b.port;
    s.speed = b.speed;
    s.address = b.address;
    s.pollPeriod = b.period;
    s.backupBeforeWrite = b.backup;
    return s;
}

bool acceptAddressKey(std::string_view boxText, std::string_view key)
{
    if (isBackspace(key))
        return true;
    if (!isDigitKey(key))
        return false;
    const auto value = digitsValue(std::string(boxText) + std::string(key));
    return value && *value >= kMinAddress && *value <= kMaxAddressBox;
}

bool acceptPeriodKey(std::string_view boxText, std::string_view key)
{
    if (isBackspace(key))
        return true;
    if (!isDigitKey(key))
        return false;
    const auto value = digitsValue(std::string(boxText) + std::string(key));
    return value && *value <= kMaxPollPeriod;
}

PeriodFromBox periodFromBox(std::string_view boxText)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(boxText.data(), boxText.data() + boxText.size(), value);
    if (boxText.empty() || ec != std::errc() || end != boxText.data() + boxText.size() || value < 0)
        return {5, "5"};
    // A pasted text above the limit would make a timer of hours; the spinner's maximum.
    if (value > kMaxPollPeriod)
        value = kMaxPollPeriod;
    return {value, std::to_string(value)};
}

std::string currentStateCaption(int period)
{
    std::string caption = "Текущее сосотяние станции управления";
    if (period != 0)
        caption += " - " + std::to_string(period) + " сек.";
    return caption;
}

}  // namespace lumo::app
