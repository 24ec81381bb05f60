// Execution of the family data statements on a table.
#include <cctype>
#include <string>

#include "core/model/family_data.h"
#include "core/model/family_data_statement.h"

namespace lumo::model {
namespace {

constexpr std::size_t kNameChars = 35;

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    std::size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
    return s;
}

std::int32_t linkTo(int group) { return 1 + cellIndex(group, 3); }

bool hasCode(const std::string& name) {
    return name.size() >= 4 && name[3] == ' ' && std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::isdigit(static_cast<unsigned char>(name[1])) && std::isdigit(static_cast<unsigned char>(name[2]));
}

void setCode(std::string& name, int code) {
    const std::string digits = std::to_string(1000 + code).substr(1) + " ";
    if (hasCode(name)) name.replace(0, 4, digits);
    else name = cutToChars(digits + name, kNameChars);
}

void applyEdit(const FieldEdit& e, ParamRecord& r, int group, int seq) {
    switch (e.field) {
    case Field::Name: r.name = e.text; break;
    case Field::Kind: r.kind = e.number; break;
    case Field::Access: r.access = e.number; break;
    case Field::Max: r.max = e.number; break;
    case Field::Min: r.min = e.number; break;
    case Field::Fac: r.factory = e.number; break;
    case Field::Val: r.value = e.number; break;
    case Field::Div: r.divisor = e.number; break;
    case Field::Menu:
        r.menu = e.number;
        r.item = e.number2;
        break;
    case Field::Link: r.link = e.number != 0 ? linkTo(group) : 0; break;
    case Field::Label: r.setLabel(e.number, e.text); break;
    case Field::Labels: r.labels = e.list; break;
    case Field::Rename: r.name = cutToChars(replaceAll(r.name, e.text, e.text2), kNameChars); break;
    case Field::Code: setCode(r.name, e.number + seq); break;
    case Field::Relabel:
        for (std::string& l : r.labels)
            if (l == e.text) l = e.text2;
        break;
    }
}

// "113 Давл. окр." + 10 -> "123 Давл. окр."; names without a code stay.
bool shiftCode(std::string& name, int by) {
    if (by == 0 || !hasCode(name)) return true;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        if (name[static_cast<std::size_t>(i)] < '0' || name[static_cast<std::size_t>(i)] > '9') return true;
        code = code * 10 + (name[static_cast<std::size_t>(i)] - '0');
    }
    code += by;
    if (code < 0 || code > 999) return false;
    const std::string digits = std::to_string(1000 + code).substr(1);
    name.replace(0, 3, digits);
    return true;
}

}  // namespace

std::string applyStatement(const DataStatement& st, ParamTable& table) {
    using Op = DataStatement::Op;
    switch (st.op) {
    case Op::Record: {
        ParamRecord r = st.record;
        r.link = st.linked ? linkTo(st.cells.g0) : 0;
        table.at(st.cells.g0, st.cells.p0) = std::move(r);
        return {};
    }
    case Op::Set: {
        int seq = 0;  // running offset of `code` over a range; default cells take none
        for (int g = st.cells.g0; g <= st.cells.g1; ++g)
            for (int p = st.cells.p0; p <= st.cells.p1; ++p) {
                ParamRecord& r = table.at(g, p);
                const bool wasDefault = r == defaultRecord();
                for (const FieldEdit& e : st.edits) {
                    if (e.field == Field::Code) {
                        if (wasDefault) continue;
                        if (e.number + seq > 999)
                            return st.where + ": code " + std::to_string(e.number + seq) + " passes 999";
                    }
                    applyEdit(e, r, g, seq);
                }
                if (!wasDefault) ++seq;
            }
        return {};
    }
    case Op::RelabelAll:
        for (int g = 0; g < kGroups; ++g)
            for (int p = 0; p < kParamsPerGroup; ++p)
                for (const FieldEdit& e : st.edits) applyEdit(e, table.at(g, p), g, 0);
        return {};
    case Op::MoveMenu:
        for (ParamRecord& r : table.cells())
            if (r.menu == st.src) r.menu = st.dst;
        return {};
    case Op::Remove:
        for (int g = st.cells.g0; g <= st.cells.g1; ++g)
            for (int p = st.cells.p0; p <= st.cells.p1; ++p) table.at(g, p) = defaultRecord();
        return {};
    case Op::CopyGroup:
        for (int p = 0; p < kParamsPerGroup; ++p) {
            ParamRecord r = table.at(st.src, p);
            if (!(r == defaultRecord())) {
                if (!shiftCode(r.name, st.codes)) return st.where + ": the code of \"" + r.name + "\" leaves 000..999";
                if (r.item > 0) r.item += st.items;
                if (r.item < 0)
                    return st.where + ": item of (" + std::to_string(st.src) + "," + std::to_string(p) +
                           ") becomes negative";
                if (r.menu > 0 && st.menu > 0) r.menu = st.menu;
                for (const auto& [from, to] : st.subst) r.name = cutToChars(replaceAll(r.name, from, to), kNameChars);
                if (r.link != 0) r.link = linkTo(st.dst);
            }
            table.at(st.dst, p) = std::move(r);
        }
        return {};
    case Op::Base:
    case Op::Include: break;
    }
    return st.where + ": statement not allowed here";
}

}  // namespace lumo::model
