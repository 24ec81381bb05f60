#include "core/app/ini.h"

#include "core/text/atomic_file.h"
#include "core/text/codepage.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace lumo::app {
namespace {

using lumo::text::equalsIgnoreCase;

std::string_view trim(std::string_view s) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isIgnorable(std::string_view line) {
    const std::string_view t = trim(line);
    return t.empty() || t.front() == ';';
}

// "[Name]" -> Name (trimmed); nullopt when the line is no section header.
std::optional<std::string_view> sectionName(std::string_view line) {
    const std::string_view t = trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const auto close = t.rfind(']');
    if (close == std::string_view::npos || close == 0) return std::nullopt;
    return trim(t.substr(1, close - 1));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyValue> splitKeyValue(std::string_view line) {
    if (isIgnorable(line)) return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view value = trim(line.substr(eq + 1));
    // A value enclosed in a matching pair of quotes is read without them.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return KeyValue{trim(line.substr(0, eq)), value};
}

// Line breaks inside a name or value would make new lines on disk; they become blanks.
std::string singleLine(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

}  // namespace

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    for (std::string_view line : splitLines(text)) {
        if (const auto name = sectionName(line)) {
            ini.m_sections.push_back(Section{std::string(line), std::string(*name), {}});
            continue;
        }
        const bool headerLike = !trim(line).empty() && trim(line).front() == '[';
        if (headerLike) continue;  // "[Name" without its bracket: neither section nor key
        if (ini.m_sections.empty()) ini.m_preamble.emplace_back(line);
        else ini.m_sections.back().lines.emplace_back(line);
    }
    return ini;
}

std::optional<IniFile> IniFile::load(const std::filesystem::path& path) {
    std::string bytes;
    if (!lumo::text::readFile(path, bytes)) return std::nullopt;
    return parse(lumo::text::cp1251ToUtf8(bytes));
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    const std::string_view wanted = trim(name);
    for (const Section& s : m_sections) {
        if (equalsIgnoreCase(s.name, wanted)) return &s;
    }
    return nullptr;
}

IniFile::Section* IniFile::findSection(std::string_view name) {
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

bool IniFile::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

std::vector<std::string> IniFile::sections() const {
    std::vector<std::string> names;
    for (const Section& s : m_sections) names.push_back(s.name);
    return names;
}

std::vector<std::string> IniFile::sectionLines(std::string_view section) const {
    std::vector<std::string> lines;
    if (const Section* s = findSection(section)) {
        for (const std::string& line : s->lines) {
            if (!isIgnorable(line)) lines.push_back(line);
        }
    }
    return lines;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> result;
    if (const Section* s = findSection(section)) {
        for (const std::string& line : s->lines) {
            if (const auto kv = splitKeyValue(line)) result.emplace_back(kv->key);
        }
    }
    return result;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    if (s == nullptr) return std::nullopt;
    const std::string_view wanted = trim(key);
    for (const std::string& line : s->lines) {
        const auto kv = splitKeyValue(line);
        if (kv && equalsIgnoreCase(kv->key, wanted)) return std::string(kv->value);
    }
    return std::nullopt;
}

std::string IniFile::value(std::string_view section, std::string_view key, std::string_view def) const {
    if (auto v = value(section, key)) return std::move(*v);
    return std::string(def);
}

int IniFile::intValue(std::string_view section, std::string_view key, int def) const {
    const auto v = value(section, key);
    if (!v || v->empty()) return def;
    const char* begin = v->c_str();
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(begin, &end, 0);
    // Trailing text after the digits is ignored ("12 сек" reads 12), as Windows does.
    if (end == begin || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return def;
    return static_cast<int>(parsed);
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string cleanKey = singleLine(trim(key));
    const std::string cleanValue = singleLine(value);
    Section* s = findSection(section);
    if (s == nullptr) {
        const std::string name = singleLine(trim(section));
        m_sections.push_back(Section{"[" + name + "]", name, {}});
        s = &m_sections.back();
    }
    for (std::string& line : s->lines) {
        const auto kv = splitKeyValue(line);
        if (kv && equalsIgnoreCase(kv->key, cleanKey)) {
            line = std::string(kv->key) + "=" + cleanValue;
            return;
        }
    }
    // After the last meaningful line, so a blank line separating sections stays last.
    auto pos = s->lines.end();
    while (pos != s->lines.begin() && trim(*(pos - 1)).empty()) --pos;
    s->lines.insert(pos, cleanKey + "=" + cleanValue);
}

void IniFile::eraseKey(std::string_view section, std::string_view key) {
    Section* s = findSection(section);
    if (s == nullptr) return;
    const std::string_view wanted = trim(key);
    std::erase_if(s->lines, [&](const std::string& line) {
        const auto kv = splitKeyValue(line);
        return kv && equalsIgnoreCase(kv->key, wanted);
    });
}

void IniFile::eraseSection(std::string_view section) {
    const std::string_view wanted = trim(section);
    std::erase_if(m_sections, [&](const Section& s) { return equalsIgnoreCase(s.name, wanted); });
}

void IniFile::setSectionLines(std::string_view section, const std::vector<std::string>& lines) {
    Section* s = findSection(section);
    if (s == nullptr) {
        const std::string name = singleLine(trim(section));
        m_sections.push_back(Section{"[" + name + "]", name, {}});
        s = &m_sections.back();
    }
    s->lines.clear();
    for (const std::string& line : lines) s->lines.push_back(singleLine(line));
}

std::string IniFile::toText() const {
    std::string out;
    const auto put = [&out](std::string_view line) {
        out.append(line);
        out.append("\r\n");
    };
    for (const std::string& line : m_preamble) put(line);
    for (const Section& s : m_sections) {
        put(s.header);
        for (const std::string& line : s.lines) put(line);
    }
    return out;
}

Outcome IniFile::save(const std::filesystem::path& path) const {
    return lumo::text::writeFileAtomically(path, lumo::text::utf8ToCp1251(toText()));
}

}  // namespace lumo::app
