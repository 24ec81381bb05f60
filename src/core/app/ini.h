// INI files as the Windows private-profile functions see them: "[Section]" headers,
// "key=value" lines, ';' comment lines. Section and key names match without regard to
// case (ASCII and Cyrillic); keys and values are trimmed of blanks for lookup, while
// sectionLines() hands back the lines exactly as written (some sections are lists of
// raw lines, not key=value pairs).
//
// On disk the files are Windows-1251; in memory everything is UTF-8. A line that
// makes no sense (a '[' without ']', text before the first section) is skipped, never
// an error. When a section or key appears twice, lookups see the first one, as
// Windows does; setValue() changes the first one too. A line without '=' inside a
// section is listed by sectionLines() but is no key.
#pragma once

#include "core/text/outcome.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::app {

class IniFile {
public:
    IniFile() = default;

    // `text` is UTF-8 (already converted from the disk code page).
    static IniFile parse(std::string_view text);
    // Reads and converts from Windows-1251; nullopt when the file is missing or
    // unreadable (the caller then works with defaults).
    static std::optional<IniFile> load(const std::filesystem::path& path);

    bool hasSection(std::string_view section) const;
    // Names of the sections in file order, as written.
    std::vector<std::string> sections() const;
    // Non-blank, non-comment lines of the section in order, unchanged.
    std::vector<std::string> sectionLines(std::string_view section) const;
    // Keys of the section's key=value lines in order, trimmed.
    std::vector<std::string> keys(std::string_view section) const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string value(std::string_view section, std::string_view key, std::string_view def) const;
    // The value read as a decimal integer (GetPrivateProfileInt: leading digits with an
    // optional sign; "0x" hexadecimal is accepted too); `def` when missing or not a number.
    int intValue(std::string_view section, std::string_view key, int def) const;

    // Replaces the first matching key's line, or appends "key=value" to the section,
    // creating the section at the end when missing.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key's lines from the section; nothing happens when absent.
    void eraseKey(std::string_view section, std::string_view key);
    // Removes every section of that name with all its lines.
    void eraseSection(std::string_view section);
    // Replaces the section's lines with `lines` (creating it when missing).
    void setSectionLines(std::string_view section, const std::vector<std::string>& lines);

    // UTF-8 text with CR LF line ends, as it would be written.
    std::string toText() const;
    // Writes Windows-1251 text to a temporary file beside `path`, then renames it over
    // `path`. On failure the old file stays untouched: Fault::CannotWrite and the atomic
    // writer's text (the file and the system's reason).
    Outcome save(const std::filesystem::path& path) const;

private:
    struct Section {
        std::string header;              // the "[Name]" line as written
        std::string name;                // trimmed name between the brackets
        std::vector<std::string> lines;  // raw lines, comments and blanks included
    };
    std::vector<std::string> m_preamble;  // lines before the first section (kept on save)
    std::vector<Section> m_sections;

    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
};

}  // namespace lumo::app
