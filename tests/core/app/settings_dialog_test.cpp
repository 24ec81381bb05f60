// The settings dialog's rules that need no window.
#include "core/app/settings_dialog.h"

#include <gtest/gtest.h>

namespace lumo::app {
namespace {

using Ports = std::vector<std::string>;

TEST(SettingsDialog, BoxesWhenTheDialogOpens) {
    Settings s;
    s.speed = "14400";
    s.portName = "COM7";
    s.languageFlag = 5;
    s.address = "12";
    s.pollPeriod = 30;
    DialogBoxes b = dialogBoxes(s, Ports{"COM1", "COM3"});
    EXPECT_EQ(b.speed, "38400") << "a speed not in the list";
    EXPECT_EQ(b.port, "COM1") << "a port not in the list";
    EXPECT_EQ(b.languageIndex, 1);
    EXPECT_EQ(b.address, "12");
    EXPECT_EQ(b.period, 30);

    s.speed = "115200";
    s.portName = "COM3";
    s.languageFlag = 0;
    b = dialogBoxes(s, Ports{"COM1", "COM3"});
    EXPECT_EQ(b.speed, "115200");
    EXPECT_EQ(b.port, "COM3");
    EXPECT_EQ(b.languageIndex, 0);

    EXPECT_EQ(dialogBoxes(s, Ports{}).port, "COM3") << "no port listed at all";
}

TEST(SettingsDialog, ApplyTakesTheBoxesAndKeepsTheSwitch) {
    Settings current;
    current.fullAccessSwitch = "/X";
    const DialogBoxes b{"/archive", 0, "COM2", "9600", "44", 0, 0, ""};
    const Settings s = settingsFromBoxes(current, b);
    EXPECT_EQ(s.archiveRoot, std::filesystem::path("/archive"));
    EXPECT_EQ(s.languageFlag, 0);
    EXPECT_EQ(s.portName, "COM2");
    EXPECT_EQ(s.speed, "9600");
    EXPECT_EQ(s.address, "44");
    EXPECT_EQ(s.pollPeriod, 0);
    EXPECT_EQ(s.fullAccessSwitch, "/X");
}

TEST(SettingsDialog, NumberFormatAndFeedbackAddressGoBothWays) {
    Settings current;
    current.numberFormat = NumberFormat::Russian;
    current.feedbackMail = "service@lumo.example";
    DialogBoxes b = dialogBoxes(current, {});
    EXPECT_EQ(b.numberFormatIndex, 1);
    EXPECT_EQ(b.feedbackMail, "service@lumo.example");
    b.numberFormatIndex = 0;
    b.feedbackMail = "  other@lumo.example \t";
    const Settings s = settingsFromBoxes(current, b);
    EXPECT_EQ(s.numberFormat, NumberFormat::System);
    EXPECT_EQ(s.feedbackMail, "other@lumo.example");
    // Forcing Russian wins over any system; "Как в системе" takes the system's own.
    const text::Locale c = text::Locale::C();
    EXPECT_EQ(shownLocale(NumberFormat::Russian, c).decimalSeparator, ",");
    EXPECT_EQ(shownLocale(NumberFormat::System, c).shortDate, "yyyy-MM-dd");
}

TEST(SettingsDialog, FeedbackAddressMustLookLikeOne) {
    for (const char* fine : {"", "   ", "a@b", "замечания@лумо.рф", " service@lumo.example "})
        EXPECT_TRUE(checkFeedbackMail(fine)) << fine;
    for (const char* bad : {"lumo", "@lumo.example", "service@", "a@b@c", "a b@c", "a@b,c@d", "\"a\"@b", "a@b;"}) {
        const Outcome problem = checkFeedbackMail(bad);
        ASSERT_TRUE(problem.is(Fault::BadValue)) << bad;
        EXPECT_EQ(problem.text().rfind(kFeedbackMailRefused, 0), 0u) << problem.text();
    }
}

struct KeyCase {
    const char* box;
    const char* key;
    bool address;
    bool period;
};

TEST(SettingsDialog, Keystrokes) {
    const KeyCase cases[] = {
        {"", "1", true, true},    {"", "0", false, true},    {"12", "7", true, true},    {"12", "8", false, true},
        {"60", "0", false, true}, {"60", "1", false, false}, {"600", "0", false, false}, {"1", "a", false, false},
        {"1", "\b", true, true},  {"", "\b", true, true},    {"5", "-", false, false},   {"", "٣", false, false},
        {"0", "5", true, true},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(acceptAddressKey(c.box, c.key), c.address) << c.box << " + " << c.key;
        EXPECT_EQ(acceptPeriodKey(c.box, c.key), c.period) << c.box << " + " << c.key;
    }
}

TEST(SettingsDialog, LeavingThePeriodBox) {
    const struct {
        const char* box;
        int period;
        const char* shown;
    } cases[] = {{"0", 0, "0"},  {"600", 600, "600"}, {"", 5, "5"},         {"abc", 5, "5"},
                 {"-3", 5, "5"}, {"15", 15, "15"},    {"9999", 600, "600"}, {"1 2", 5, "5"}};
    for (const auto& c : cases) {
        const PeriodFromBox p = periodFromBox(c.box);
        EXPECT_EQ(p.period, c.period) << c.box;
        EXPECT_EQ(p.boxText, c.shown) << c.box;
    }
}

TEST(SettingsDialog, CurrentStateCaption) {
    EXPECT_EQ(currentStateCaption(0), "Текущее сосотяние станции управления");
    EXPECT_EQ(currentStateCaption(10), "Текущее сосотяние станции управления - 10 сек.");
}

}  // namespace
}  // namespace lumo::app
