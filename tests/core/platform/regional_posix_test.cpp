// The regional settings the window program starts with: which variable decides the numbers
// and which the dates, names the system lacks, and locales it has (made with localedef
// into a scratch LOCPATH, so the test needs no locale installed on the machine).
#include "core/platform/regional.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumo::platform {
namespace {

constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG", "LOCPATH"};

// Every variable the choice reads, as it was before the test.
class Environment {
public:
    Environment() {
        for (const char* v : kVariables) {
            const char* value = std::getenv(v);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(v);
        }
    }
    ~Environment() {
        for (std::size_t i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i]) setenv(kVariables[i], m_saved[i]->c_str(), 1);
            else unsetenv(kVariables[i]);
        }
    }
    static void set(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }

private:
    std::vector<std::optional<std::string>> m_saved;
};

struct Case {
    const char* name;
    const char* lcAll;
    const char* lcNumeric;
    const char* lcTime;
    const char* lang;
    const char* separator;
    const char* shortDate;
    const char* longTime;
    const char* shortTime;
};

void expectCase(const Case& c) {
    Environment::set("LC_ALL", c.lcAll);
    Environment::set("LC_NUMERIC", c.lcNumeric);
    Environment::set("LC_TIME", c.lcTime);
    Environment::set("LANG", c.lang);
    const text::Locale l = systemLocale();
    EXPECT_EQ(l.decimalSeparator, c.separator) << c.name;
    EXPECT_EQ(l.shortDate, c.shortDate) << c.name;
    EXPECT_EQ(l.longTime, c.longTime) << c.name;
    EXPECT_EQ(l.shortTime, c.shortTime) << c.name;
}

TEST(SystemLocale, NumbersAndDatesFollowTheirOwnVariables) {
    Environment keep;
    // No LOCPATH: none of these locales is installed here, so each is known by its name.
    const Case cases[] = {
        {"NothingSet", nullptr, nullptr, nullptr, nullptr, ".", "yyyy-MM-dd", "HH:mm:ss", "HH:mm"},
        {"LangRussian", nullptr, nullptr, nullptr, "ru_RU.UTF-8", ",", "dd.MM.yyyy", "HH:mm:ss", "HH:mm"},
        {"NumbersNeutralDatesRussian", nullptr, "C", nullptr, "ru_RU.UTF-8", ".", "dd.MM.yyyy", "HH:mm:ss", "HH:mm"},
        {"DatesRussianNumbersNeutral", nullptr, nullptr, "ru_RU", "C.UTF-8", ".", "dd.MM.yyyy", "HH:mm:ss", "HH:mm"},
        {"LcAllWinsOverBoth", "C", "ru_RU.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", ".", "yyyy-MM-dd", "HH:mm:ss", "HH:mm"},
        {"LcAllRussian", "ru_RU.CP1251", "C", "C", nullptr, ",", "dd.MM.yyyy", "HH:mm:ss", "HH:mm"},
        {"UnknownNameIsNeutral", nullptr, nullptr, nullptr, "xx_YY.UTF-8", ".", "yyyy-MM-dd", "HH:mm:ss", "HH:mm"},
    };
    for (const Case& c : cases) expectCase(c);
}

TEST(SystemLocale, AnInstalledLocaleGivesItsOwnFormats) {
    Environment keep;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lumo-locales-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* name : {"de_DE", "en_US"}) {
        const std::string command = std::string("localedef -i ") + name + " -f UTF-8 " +
                                    (dir / (std::string(name) + ".UTF-8")).string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command << " (the Debian package locales has the sources)";
    }
    setenv("LOCPATH", dir.c_str(), 1);
    const Case cases[] = {
        // By name alone de_DE would be unknown and neutral: these come from the locale.
        {"German", nullptr, nullptr, nullptr, "de_DE.UTF-8", ",", "dd.MM.yyyy", "HH:mm:ss", "HH:mm"},
        // A 12-hour time has no pattern letter: the neutral time stays.
        {"American", nullptr, nullptr, nullptr, "en_US.UTF-8", ".", "MM/dd/yyyy", "HH:mm:ss", "HH:mm"},
        {"GermanNumbersAmericanDates", nullptr, "de_DE.UTF-8", "en_US.UTF-8", nullptr, ",", "MM/dd/yyyy", "HH:mm:ss",
         "HH:mm"},
    };
    for (const Case& c : cases) expectCase(c);
    std::filesystem::remove_all(dir);
}

TEST(SystemLocale, NamesAloneSplitNumbersFromDates) {
    const text::Locale mixed = localeFromNames("C", "ru_RU.UTF-8");
    EXPECT_EQ(mixed.decimalSeparator, ".");
    EXPECT_EQ(mixed.shortDate, "dd.MM.yyyy");
    EXPECT_EQ(mixed.name, "C");
    const text::Locale other = localeFromNames("ru", "");
    EXPECT_EQ(other.decimalSeparator, ",");
    EXPECT_EQ(other.shortDate, "yyyy-MM-dd");
}

}  // namespace
}  // namespace lumo::platform
