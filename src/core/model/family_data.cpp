// Parser and builder of the family data files. The grammar is line-based and strict: a
// line is a statement or an error, never half applied, and every error names file:line.
#include "core/model/family_data.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "core/model/family_data_statement.h"
#include "core/text/codepage.h"

namespace lumo::model {
namespace {

struct Token {
    bool quoted = false;
    std::string text;
};

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message) { throw ParseError(message); }

std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c == '#') break;
        if (c == '|') {
            tokens.push_back({false, "|"});
            ++i;
            continue;
        }
        if (c == '"') {
            std::string text;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i];
                if (d == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    text += line[i + 1];
                    i += 2;
                    continue;
                }
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                text += d;
                ++i;
            }
            if (!closed) fail("unterminated string");
            tokens.push_back({true, std::move(text)});
            continue;
        }
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != '"' &&
               line[j] != '|' && line[j] != '#')
            ++j;
        tokens.push_back({false, std::string(line.substr(i, j - i))});
        i = j;
    }
    return tokens;
}

bool toInt(std::string_view s, std::int32_t& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Reads "A" or "A..B" as an inclusive range within [lo, hi].
void parseSpan(std::string_view s, int lo, int hi, int& first, int& last, const char* what) {
    const auto dots = s.find("..");
    std::int32_t a = 0;
    std::int32_t b = 0;
    if (dots == std::string_view::npos) {
        if (!toInt(s, a)) fail(std::string("bad ") + what + " \"" + std::string(s) + "\"");
        b = a;
    } else if (!toInt(s.substr(0, dots), a) || !toInt(s.substr(dots + 2), b)) {
        fail(std::string("bad ") + what + " range \"" + std::string(s) + "\"");
    }
    if (a < lo || b > hi || a > b)
        fail(std::string(what) + " out of range " + std::to_string(lo) + ".." + std::to_string(hi) + ": \"" +
             std::string(s) + "\"");
    first = a;
    last = b;
}

class LineReader {
public:
    explicit LineReader(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

    bool atEnd() const { return m_pos >= m_tokens.size(); }
    bool peekWord(std::string_view w) const { return !atEnd() && !m_tokens[m_pos].quoted && m_tokens[m_pos].text == w; }
    bool peekQuoted() const { return !atEnd() && m_tokens[m_pos].quoted; }
    const Token& next(const char* expected) {
        if (atEnd()) fail(std::string("missing ") + expected + " at the end of the line");
        return m_tokens[m_pos++];
    }
    std::string word(const char* expected) {
        const Token& t = next(expected);
        if (t.quoted) fail(std::string("expected ") + expected + ", found a string");
        return t.text;
    }
    std::string quoted(const char* expected) {
        const Token& t = next(expected);
        if (!t.quoted) fail(std::string("expected ") + expected + " in double quotes, found \"" + t.text + "\"");
        return t.text;
    }
    std::int32_t number(const char* expected) {
        const std::string w = word(expected);
        std::int32_t v = 0;
        if (!toInt(w, v)) fail(std::string("expected ") + expected + " (a number), found \"" + w + "\"");
        return v;
    }
    void expect(std::string_view w) {
        const Token& t = next(std::string(w).c_str());
        if (t.quoted || t.text != w) fail("expected \"" + std::string(w) + "\", found \"" + t.text + "\"");
    }
    void expectEnd() const {
        if (!atEnd()) fail("unexpected \"" + m_tokens[m_pos].text + "\" at the end of the line");
    }

private:
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
};

CellRange parseCells(const std::string& w) {
    if (w.size() < 5 || w.front() != '(' || w.back() != ')') fail("expected a cell (G,P), found \"" + w + "\"");
    const std::string_view inner(w.data() + 1, w.size() - 2);
    const auto comma = inner.find(',');
    if (comma == std::string_view::npos) fail("expected a cell (G,P), found \"" + w + "\"");
    CellRange r;
    parseSpan(inner.substr(0, comma), 0, kGroups - 1, r.g0, r.g1, "group");
    parseSpan(inner.substr(comma + 1), 0, kParamsPerGroup - 1, r.p0, r.p1, "parameter");
    return r;
}

void parseMenuItem(const std::string& w, std::int32_t& menu, std::int32_t& item) {
    const auto slash = w.find('/');
    if (slash == std::string::npos || !toInt(std::string_view(w).substr(0, slash), menu) ||
        !toInt(std::string_view(w).substr(slash + 1), item))
        fail("expected MENU/ITEM, found \"" + w + "\"");
    if (menu < 0 || menu > 15) fail("menu out of range 0..15: " + std::to_string(menu));
    if (item < 0) fail("item must not be negative: " + std::to_string(item));
}

void checkKindAccess(std::int32_t kind, std::int32_t access) {
    if (kind < 0 || kind > 3) fail("kind out of range 0..3: " + std::to_string(kind));
    if (access < 0 || access > 3) fail("access out of range 0..3: " + std::to_string(access));
}

// (G,P) KIND ACCESS MENU/ITEM | "name" | NUMBERS | LABELS
void parseRecordLine(LineReader& in, DataStatement& st) {
    st.cells = parseCells(in.word("cell"));
    if (!st.cells.single()) fail("a record line names one cell, not a range");
    ParamRecord& r = st.record;
    r = ParamRecord{};
    r.kind = in.number("KIND");
    r.access = in.number("ACCESS");
    checkKindAccess(r.kind, r.access);
    parseMenuItem(in.word("MENU/ITEM"), r.menu, r.item);
    in.expect("|");
    r.name = in.quoted("name");
    in.expect("|");
    bool haveValue = false;
    while (!in.atEnd() && !in.peekWord("|")) {
        const std::string key = in.word("a number field");
        if (key == "link") {
            st.linked = true;
            continue;
        }
        const std::int32_t v = in.number(key.c_str());
        if (key == "max") r.max = v;
        else if (key == "min") r.min = v;
        else if (key == "fac") r.factory = v;
        else if (key == "val") {
            r.value = v;
            haveValue = true;
        } else if (key == "div") r.divisor = v;
        else fail("unknown number field \"" + key + "\" (max, min, fac, val, div, link)");
    }
    if (!haveValue) r.value = r.factory;
    if (in.peekWord("|")) {
        in.expect("|");
        while (!in.atEnd()) r.labels.push_back(in.quoted("label"));
    }
    if (r.labels.size() > static_cast<std::size_t>(kMaxLabels))
        fail("more than " + std::to_string(kMaxLabels) + " labels");
}

void parseSubst(LineReader& in, std::string& from, std::string& to) {
    from = in.quoted("text to replace");
    in.expect("->");
    to = in.quoted("replacement text");
}

void parseSet(LineReader& in, DataStatement& st) {
    st.cells = parseCells(in.word("cell"));
    if (in.atEnd()) fail("set without a field");
    while (!in.atEnd()) {
        FieldEdit e;
        const std::string f = in.word("a field");
        if (f == "name") {
            e.field = Field::Name;
            e.text = in.quoted("name");
        } else if (f == "kind") {
            e.field = Field::Kind;
            e.number = in.number("kind");
            checkKindAccess(e.number, 0);
        } else if (f == "access") {
            e.field = Field::Access;
            e.number = in.number("access");
            checkKindAccess(0, e.number);
        } else if (f == "max") {
            e.field = Field::Max;
            e.number = in.number("max");
        } else if (f == "min") {
            e.field = Field::Min;
            e.number = in.number("min");
        } else if (f == "fac") {
            e.field = Field::Fac;
            e.number = in.number("fac");
        } else if (f == "val") {
            e.field = Field::Val;
            e.number = in.number("val");
        } else if (f == "div") {
            e.field = Field::Div;
            e.number = in.number("div");
        } else if (f == "menu") {
            e.field = Field::Menu;
            parseMenuItem(in.word("MENU/ITEM"), e.number, e.number2);
        } else if (f == "link") {
            e.field = Field::Link;
            e.number = in.number("0 or 1");
            if (e.number != 0 && e.number != 1) fail("link takes 0 or 1");
        } else if (f == "label") {
            e.field = Field::Label;
            e.number = in.number("label number");
            if (e.number < 0 || e.number >= kMaxLabels) fail("label number out of range 0..33");
            e.text = in.quoted("label");
        } else if (f == "labels") {
            e.field = Field::Labels;
            while (in.peekQuoted()) e.list.push_back(in.quoted("label"));
            if (e.list.size() > static_cast<std::size_t>(kMaxLabels)) fail("more than 34 labels");
        } else if (f == "rename") {
            e.field = Field::Rename;
            parseSubst(in, e.text, e.text2);
        } else if (f == "relabel") {
            e.field = Field::Relabel;
            parseSubst(in, e.text, e.text2);
        } else if (f == "code") {
            e.field = Field::Code;
            e.number = in.number("code");
            if (e.number < 0 || e.number > 999) fail("code out of range 0..999");
        } else fail("unknown field \"" + f + "\"");
        st.edits.push_back(std::move(e));
    }
}

void parseCopyGroup(LineReader& in, DataStatement& st) {
    st.src = in.number("source group");
    in.expect("->");
    st.dst = in.number("target group");
    if (st.src < 0 || st.src >= kGroups || st.dst < 0 || st.dst >= kGroups) fail("group out of range 0..71");
    if (st.src == st.dst) fail("copygroup onto the same group");
    while (!in.atEnd()) {
        if (in.peekQuoted()) {
            std::pair<std::string, std::string> s;
            parseSubst(in, s.first, s.second);
            st.subst.push_back(std::move(s));
            continue;
        }
        const std::string opt = in.word("an option");
        if (opt == "codes") st.codes = in.number("code offset");
        else if (opt == "items") st.items = in.number("item offset");
        else if (opt == "menu") {
            st.menu = in.number("menu");
            if (st.menu < 1 || st.menu > 15) fail("menu out of range 1..15");
        } else fail("unknown copygroup option \"" + opt + "\" (codes, items, menu, \"old\" -> \"new\")");
    }
}

std::uint16_t parseCode(LineReader& in, const char* what) {
    const std::int32_t v = in.number(what);
    if (v < 1000 || v > 9999) fail(std::string(what) + " must be a four-digit number");
    return static_cast<std::uint16_t>(v);
}

}  // namespace

// ---- parsing -------------------------------------------------------------------------

FamilyData::FamilyData() = default;
FamilyData::~FamilyData() = default;
FamilyData::FamilyData(FamilyData&&) noexcept = default;
FamilyData& FamilyData::operator=(FamilyData&&) noexcept = default;

namespace {

// The first word of a line as the tokenizer would read it; empty for a blank or comment line.
std::string_view firstWord(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n')) ++i;
    if (i == line.size() || line[i] == '#') return {};
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != '"' &&
           line[j] != '|' && line[j] != '#')
        ++j;
    return j == i ? line.substr(i, 1) : line.substr(i, j - i);
}

}  // namespace

// One statement line of a section (or a line outside any, `current` null): the statement
// is added to the section, or the ParseError says why not.
void FamilyData::parseStatement(std::string_view line, const std::string& where, bool isPatch, const Section* current) {
    LineReader in(tokenize(line));
    if (in.atEnd()) return;
    if (in.peekWord("family") || in.peekWord("patch")) {
        // Only a header line that failed comes here; it fails the same way again.
        const bool patch = in.peekWord("patch");
        in.word("family");
        parseCode(in, patch ? "version" : "family code");
        in.expectEnd();
        return;
    }
    const bool currentIsPatch = isPatch;
    if (current == nullptr) fail("statement before the first `family` or `patch` line");
    if (!current->error.empty()) return;  // the section is already broken
    auto st = std::make_shared<DataStatement>();
    st->where = where;
    const bool first = current->statements.empty();
    if (in.peekWord("base")) {
        in.word("base");
        if (currentIsPatch) fail("`base` belongs to a family; a patch uses `include`");
        if (!first) fail("`base` must directly follow the `family` line");
        st->op = DataStatement::Op::Base;
        st->code = parseCode(in, "family code");
    } else if (in.peekWord("include")) {
        in.word("include");
        if (!currentIsPatch) fail("`include` belongs to a patch; a family uses `base`");
        st->op = DataStatement::Op::Include;
        st->code = parseCode(in, "version");
    } else if (in.peekWord("set")) {
        in.word("set");
        st->op = DataStatement::Op::Set;
        parseSet(in, *st);
    } else if (in.peekWord("remove")) {
        in.word("remove");
        st->op = DataStatement::Op::Remove;
        st->cells = parseCells(in.word("cell"));
    } else if (in.peekWord("copygroup")) {
        in.word("copygroup");
        st->op = DataStatement::Op::CopyGroup;
        parseCopyGroup(in, *st);
    } else if (in.peekWord("movemenu")) {
        in.word("movemenu");
        st->op = DataStatement::Op::MoveMenu;
        st->src = in.number("menu");
        in.expect("->");
        st->dst = in.number("menu");
        if (st->src < 1 || st->src > 15 || st->dst < 1 || st->dst > 15) fail("menu out of range 1..15");
    } else if (in.peekWord("relabel-all")) {
        in.word("relabel-all");
        st->op = DataStatement::Op::RelabelAll;
        FieldEdit e;
        e.field = Field::Relabel;
        parseSubst(in, e.text, e.text2);
        st->edits.push_back(std::move(e));
    } else if (!in.peekQuoted() && !in.atEnd()) {
        const std::string w = in.word("statement");
        if (w.empty() || w.front() != '(') fail("unknown statement \"" + w + "\"");
        LineReader again(tokenize(line));
        in = std::move(again);
        st->op = DataStatement::Op::Record;
        parseRecordLine(in, *st);
    } else {
        fail("a line cannot start with a string");
    }
    in.expectEnd();
    current->statements.push_back(std::move(st));
}

void FamilyData::parseSection(const Section& section) {
    // Statements are parsed on the section's first use: a program that builds one family
    // parses the lines of that family and its bases only.
    std::call_once(*section.parsed, [&section] {
        const Section& s = section;
        for (const auto& [lineNo, line] : s.lines) {
            if (!s.error.empty()) break;  // the section is already broken
            const std::string where = s.source + ":" + std::to_string(lineNo);
            try {
                parseStatement(line, where, s.isPatch, &s);
            } catch (const ParseError& e) {
                s.error = where + ": " + e.what();
            }
        }
        s.lines.clear();
        s.lines.shrink_to_fit();
    });
}

FamilyData FamilyData::parse(const std::vector<DataSource>& sources) {
    FamilyData data;
    // The lines parsed later point into the data's own copy of the texts (reserved first,
    // so that no text moves while the copies are made).
    data.m_texts.reserve(sources.size());
    for (const DataSource& original : sources) {
        data.m_texts.emplace_back(original.text);
        const DataSource src{original.name, data.m_texts.back()};
        Section* current = nullptr;
        bool currentIsPatch = false;
        Section discard;  // statements of a duplicate section go nowhere
        // Editors on Windows like to start UTF-8 files with a byte-order mark.
        std::size_t pos = src.text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
        int lineNo = 0;
        while (pos <= src.text.size()) {
            const auto eol = src.text.find('\n', pos);
            const std::string_view line =
                src.text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
            pos = eol == std::string_view::npos ? src.text.size() + 1 : eol + 1;
            ++lineNo;
            const std::string_view word = firstWord(line);
            if (word.empty()) continue;
            const bool header = word == "family" || word == "patch";
            if (!header && current != nullptr) {
                current->lines.emplace_back(lineNo, line);
                continue;
            }
            const std::string where = src.name + ":" + std::to_string(lineNo);
            try {
                if (!header) {
                    parseStatement(line, where, currentIsPatch, current);
                    continue;
                }
                LineReader in(tokenize(line));
                const bool isPatch = in.peekWord("patch");
                in.word("family");
                const std::uint16_t code = parseCode(in, isPatch ? "version" : "family code");
                const bool windowsOnly = isPatch && in.peekWord("windows");
                if (windowsOnly) in.word("windows");
                in.expectEnd();
                currentIsPatch = isPatch;
                auto& sections = currentIsPatch ? data.m_patches : data.m_families;
                if (sections.count(code) != 0) {
                    data.m_globalErrors.push_back(where + ": " + (currentIsPatch ? "patch " : "family ") +
                                                  std::to_string(code) + " is already defined at " +
                                                  sections[code].where);
                    discard = Section{};
                    current = &discard;
                } else {
                    current = &sections[code];
                    current->where = where;
                    current->source = src.name;
                    current->isPatch = currentIsPatch;
                    current->windowsOnly = windowsOnly;
                }
            } catch (const ParseError& e) {
                // A header line that does not parse is an error where it stands: in the
                // section it would have ended (kept in order with the section's lines), or
                // outside any.
                if (current == nullptr) data.m_globalErrors.push_back(where + ": " + e.what());
                else current->lines.emplace_back(lineNo, line);
            }
        }
    }
    return data;
}

std::vector<std::uint16_t> FamilyData::patchVersions() const {
    std::vector<std::uint16_t> v;
    for (const auto& [code, section] : m_patches) v.push_back(code);
    return v;
}

// ---- building --------------------------------------------------------------------------

namespace {

Outcome dataOutcome(std::string error) {
    if (error.empty()) return Outcome::success();
    return Outcome::failure(Fault::BadFormat, std::move(error));
}

}  // namespace

Outcome FamilyData::buildFamily(std::uint16_t family, ParamTable& out) const {
    out = ParamTable();
    return dataOutcome(buildFamilyDepth(family, out, 0));
}

std::string FamilyData::buildFamilyDepth(std::uint16_t family, ParamTable& out, int depth) const {
    const auto it = m_families.find(family);
    if (it == m_families.end()) return "no data for family " + std::to_string(family);
    if (depth > 32) return it->second.where + ": `base` chain too long or circular";
    parseSection(it->second);
    if (!it->second.error.empty()) return it->second.error;
    for (const auto& st : it->second.statements) {
        if (st->op == DataStatement::Op::Base) {
            if (m_families.count(st->code) == 0) return st->where + ": no family " + std::to_string(st->code);
            std::string err = buildFamilyDepth(st->code, out, depth + 1);
            if (!err.empty()) return err;
            continue;
        }
        std::string err = applyStatement(*st, out);
        if (!err.empty()) return err;
    }
    return {};
}

Outcome FamilyData::applyPatch(std::uint16_t version, ParamTable& copy) const {
    return dataOutcome(applyPatchDepth(version, copy, 0, false));
}

bool FamilyData::hasLogPatch(std::uint16_t version) const {
    const auto it = m_patches.find(version);
    return it != m_patches.end() && !it->second.windowsOnly;
}

Outcome FamilyData::applyLogPatch(std::uint16_t version, ParamTable& copy) const {
    return dataOutcome(applyPatchDepth(version, copy, 0, true));
}

std::string FamilyData::applyPatchDepth(std::uint16_t version, ParamTable& copy, int depth, bool forLog) const {
    const auto it = m_patches.find(version);
    if (it == m_patches.end()) return {};
    if (forLog && it->second.windowsOnly) return {};
    if (depth > 32) return it->second.where + ": `include` chain too long or circular";
    parseSection(it->second);
    if (!it->second.error.empty()) return it->second.error;
    for (const auto& st : it->second.statements) {
        if (st->op == DataStatement::Op::Include) {
            if (m_patches.count(st->code) == 0) return st->where + ": no patch " + std::to_string(st->code);
            std::string err = applyPatchDepth(st->code, copy, depth + 1, forLog);
            if (!err.empty()) return err;
            continue;
        }
        std::string err = applyStatement(*st, copy);
        if (!err.empty()) return err;
    }
    return {};
}

// ---- embedded data -----------------------------------------------------------------------

std::size_t charCount(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string cutToChars(std::string_view utf8, std::size_t chars) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (n == chars) return std::string(utf8.substr(0, i));
            ++n;
        }
    }
    return std::string(utf8);
}

}  // namespace lumo::model
