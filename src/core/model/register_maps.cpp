// The register maps, written in the run notation of the controller documentation:
// "i..j -> (g) p..q" gives entries i to j to the parameters p to q of group g, in order.
// The texts are constants of the program, parsed once; the tests check every map's length.
#include "core/model/register_maps.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace lumo::model {
namespace {

// Parses "a..b -> (g) p..q; c -> (h) r; ..." (entries must follow each other from 0).
RegisterMap parseRuns(std::string_view text) {
    RegisterMap map;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto end = text.find(';', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string run(text.substr(pos, end - pos));
        pos = end + 1;
        int e0 = 0, e1 = 0, g = 0, p0 = 0, p1 = 0;
        if (std::sscanf(run.c_str(), " %d..%d -> (%d) %d..%d", &e0, &e1, &g, &p0, &p1) == 5) {
        } else if (std::sscanf(run.c_str(), " %d..%d -> (%d) %d", &e0, &e1, &g, &p0) == 4) {
            p1 = p0 + (e1 - e0);  // a single parameter for a range of entries is not used
        } else if (std::sscanf(run.c_str(), " %d -> (%d) %d", &e0, &g, &p0) == 3) {
            e1 = e0;
            p1 = p0;
        } else {
            continue;  // blank tail
        }
        for (int e = e0; e <= e1; ++e) map.push_back({g, p0 + (e - e0)});
        (void)p1;
    }
    return map;
}

RegisterMap first(const RegisterMap& m, std::size_t n) {
    return RegisterMap(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(std::min(n, m.size())));
}

RegisterMap join(RegisterMap a, const RegisterMap& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Maps {
    std::map<StateMap, RegisterMap> state;
    RegisterMap m5100, m5140, m5200Old, m5200_1415, m5200_1419, m5240_1409, m5240_1410;
};

const Maps& maps() {
    static const Maps m = [] {
        Maps x;
        const RegisterMap a = parseRuns(
            "0..7 -> (3) 0..7; 8..11 -> (30) 4..7; 12..14 -> (60) 1..3; 15..18 -> (60) 13..16; "
            "19..27 -> (60) 4..12; 28 -> (2) 9; 29 -> (4) 1; 30 -> (5) 1; 31 -> (6) 1; 32 -> (7) 1; "
            "33 -> (8) 1; 34 -> (9) 1; 35 -> (14) 1; 36 -> (15) 1; 37..42 -> (10) 1..6; 43 -> (50) 0; "
            "44..50 -> (50) 3..9; 51 -> (52) 0; 52 -> (52) 2; 53 -> (59) 12; 54 -> (30) 8; 55 -> (11) 12; "
            "56..57 -> (31) 0..1; 58..59 -> (31) 3..4; 60..61 -> (31) 6..7; 62..63 -> (31) 9..10; "
            "64 -> (55) 2; 65..69 -> (61) 0..4");
        RegisterMap aPrime = a;
        aPrime[7] = {3, 12};
        const RegisterMap b = parseRuns(
            "0..12 -> (16) 0..12; 13..25 -> (17) 0..12; 26..38 -> (18) 0..12; 39..51 -> (19) 0..12; "
            "52..61 -> (20) 0..9; 62..63 -> (53) 5..6; 64..65 -> (55) 7..8; 66..71 -> (60) 17..22; "
            "72..79 -> (64) 0..7; 80 -> (11) 15; 81..86 -> (20) 10..15; 87..88 -> (2) 16..17; "
            "89..90 -> (3) 9..10; 91..92 -> (60) 23..24; 93 -> (62) 5; 94 -> (63) 6; 95..101 -> (65) 0..6; "
            "102 -> (25) 6; 103 -> (3) 7; 104 -> (3) 11");
        RegisterMap bPrime = b;
        for (int i = 76; i <= 79; ++i) bPrime[static_cast<std::size_t>(i)] = {64, 0};
        RegisterMap bDouble = bPrime;
        bDouble[88] = {2, 16};
        bDouble[93] = {2, 17};
        const RegisterMap c = parseRuns(
            "0..2 -> (21) 0..2; 3..13 -> (30) 16..26; 14..23 -> (22) 0..9; 24 -> (21) 7; "
            "25..52 -> (22) 10..37; 53..55 -> (50) 16..18; 56..61 -> (12) 15..20; 62 -> (22) 39; "
            "63 -> (21) 6; 64 -> (50) 19; 65..69 -> (23) 0..4; 70 -> (23) 7; 71 -> (60) 25; "
            "72..73 -> (23) 9..10; 74 -> (2) 18; 75 -> (12) 21");
        const RegisterMap c21 =
            join(c, parseRuns("0 -> (23) 25; 1 -> (23) 26; 2 -> (12) 22; 3 -> (23) 27; 4 -> (23) 28; 5 -> (23) 29"));
        const RegisterMap c24a = join(
            c, parseRuns("0..15 -> (23) 11..26; 16 -> (53) 9; 17 -> (57) 6; 18 -> (62) 0; 19 -> (2) 19; 20 -> (62) 5; "
                         "21..23 -> (30) 27..29; 24 -> (57) 7; 25 -> (59) 16"));
        const RegisterMap c24b = join(first(c24a, 101), parseRuns("0..2 -> (23) 27..29"));
        x.state = {{StateMap::A, a},
                   {StateMap::APrime, aPrime},
                   {StateMap::B, b},
                   {StateMap::BPrime, bPrime},
                   {StateMap::BDoublePrime, bDouble},
                   {StateMap::C, c},
                   {StateMap::C21, c21},
                   {StateMap::C24a, c24a},
                   {StateMap::C24b, c24b}};
        x.m5100 = parseRuns(
            "0..5 -> (0) 0..5; 6..14 -> (2) 0..8; 15..19 -> (2) 10..14; 20 -> (4) 0; 21 -> (4) 2; "
            "22..29 -> (4) 4..11; 30 -> (5) 0; 31 -> (5) 2; 32..39 -> (5) 4..11; 40 -> (6) 0; 41 -> (6) 2; "
            "42..49 -> (6) 4..11; 50 -> (7) 0; 51 -> (7) 2; 52..59 -> (7) 4..11; 60 -> (8) 0; 61 -> (8) 2; "
            "62..63 -> (8) 4..5");
        x.m5140 = parseRuns(
            "0..5 -> (8) 6..11; 6 -> (9) 0; 7 -> (9) 2; 8..15 -> (9) 4..11; 16 -> (14) 0; "
            "17..21 -> (14) 2..6; 22 -> (15) 0; 23..27 -> (15) 2..6; 28 -> (10) 0; 29 -> (11) 2; "
            "30 -> (11) 1; 31 -> (11) 0; 32..34 -> (11) 3..5");
        x.m5200Old = parseRuns(
            "0..5 -> (11) 6..11; 6..13 -> (12) 0..7; 14..15 -> (50) 1..2; 16 -> (50) 10; 17 -> (50) 12; "
            "18..22 -> (51) 0..4; 23 -> (52) 1; 24..28 -> (52) 3..7; 29..33 -> (53) 0..4; 34 -> (55) 1; "
            "35..37 -> (55) 3..5; 38..43 -> (57) 0..5; 44..55 -> (59) 0..11; 56..58 -> (59) 13..15; "
            "59..63 -> (62) 0..4");
        x.m5200_1415 = x.m5200Old;
        x.m5200_1415[39] = {22, 38};
        x.m5200_1415[40] = {57, 2};
        x.m5200_1415[41] = {57, 3};
        x.m5200_1415[42] = {57, 4};
        x.m5200_1415[43] = {57, 5};
        x.m5200_1419 = x.m5200_1415;
        x.m5200_1419[59] = {2, 16};
        for (int i = 60; i <= 63; ++i) x.m5200_1419[static_cast<std::size_t>(i)] = {62, i - 59};
        x.m5240_1409 = parseRuns(
            "0 -> (3) 8; 1..2 -> (3) 1..2; 3 -> (4) 12; 4 -> (5) 12; 5 -> (6) 12; 6 -> (7) 12; "
            "7 -> (8) 12; 8 -> (9) 12; 9 -> (14) 7; 10 -> (15) 7; 11..17 -> (30) 9..15; "
            "18..21 -> (63) 0..3; 22..23 -> (2) 15..16; 24..25 -> (11) 13..14; 26..32 -> (12) 8..14; "
            "33..34 -> (13) 0..1; 35 -> (31) 2; 36 -> (31) 5; 37 -> (31) 8; 38..47 -> (32) 0..9");
        x.m5240_1410 = x.m5240_1409;
        x.m5240_1410[22] = {2, 15};
        x.m5240_1410[23] = {63, 5};
        return x;
    }();
    return m;
}

RegisterMap runMap(int group, int p0, int n) {
    RegisterMap m;
    for (int i = 0; i < n; ++i) m.push_back({group, p0 + i});
    return m;
}

RegisterBlock rows(std::uint16_t first, const RegisterMap& map, std::size_t n) {
    return {first, static_cast<int>(std::min(n, map.size())), lumo::model::first(map, n)};
}

bool isNewer(std::uint16_t family, std::uint16_t than) { return family >= than; }

}  // namespace

const RegisterMap& stateRegisterMap(StateMap map) { return maps().state.at(map); }

std::vector<RegisterBlock> setpointRowBlocks(std::uint16_t family, std::uint16_t version) {
    const Maps& m = maps();
    std::vector<RegisterBlock> v;
    if (family < 1405 || family > 1424) return v;
    const RegisterMap& m5200 = family >= 1419 ? m.m5200_1419 : family >= 1415 ? m.m5200_1415 : m.m5200Old;
    if (family == 1405) {
        v.push_back(rows(0x5000, stateRegisterMap(StateMap::A), 54));
        v.push_back(rows(0x5100, m.m5100, 64));
        v.push_back(rows(0x5140, m.m5140, 35));
        v.push_back(rows(0x5200, m5200, 64));
        v.push_back(rows(0x0C08, runMap(12, 8, 7), 7));
        v.push_back(rows(0x0B0C, runMap(11, 12, 3), 3));
        v.push_back(rows(0x020F, runMap(2, 15, 1), 1));
        return v;
    }
    const bool aPrime = isNewer(family, 1412);
    v.push_back(rows(0x5000, stateRegisterMap(aPrime ? StateMap::APrime : StateMap::A), 70));
    v.push_back(rows(0x5100, m.m5100, 64));
    v.push_back(rows(0x5140, m.m5140, 35));
    v.push_back(rows(0x5200, m5200, 64));
    v.push_back(rows(0x5240, family == 1409 ? m.m5240_1409 : m.m5240_1410, 48));
    if (family == 1409) v.push_back(rows(0x5300, stateRegisterMap(StateMap::B), 87));
    else if (family == 1410) v.push_back(rows(0x5300, stateRegisterMap(StateMap::B), 102));
    else if (family == 1412 || family == 1415) v.push_back(rows(0x5300, stateRegisterMap(StateMap::B), 105));
    else if (family == 1417) v.push_back(rows(0x5300, stateRegisterMap(StateMap::BPrime), 105));
    else v.push_back(rows(0x5300, stateRegisterMap(StateMap::BDoublePrime), 105));
    switch (family) {
    case 1415: v.push_back(rows(0x5369, stateRegisterMap(StateMap::C), 64)); break;
    case 1417: v.push_back(rows(0x5369, stateRegisterMap(StateMap::C), 72)); break;
    case 1419: v.push_back(rows(0x5369, stateRegisterMap(StateMap::C), 76)); break;
    case 1421:
        v.push_back(rows(0x5369, stateRegisterMap(StateMap::C21), 82));
        v.push_back(rows(0x170B, runMap(23, 11, 14), 14));
        v.push_back(rows(0x3509, runMap(53, 9, 1), 1));
        v.push_back(rows(0x3E05, runMap(62, 5, 1), 1));
        v.push_back(rows(0x3E00, runMap(62, 0, 1), 1));
        v.push_back(rows(0x0213, runMap(2, 19, 1), 1));
        v.push_back(rows(0x3906, runMap(57, 6, 2), 2));
        if (version == 1422) v.push_back(rows(0x1E00, runMap(30, 0, 30), 30));
        break;
    case 1423:
        v.push_back(rows(0x5369, stateRegisterMap(StateMap::C), 76));
        v.push_back(rows(0x170B, runMap(23, 11, 18), 18));
        v.push_back(rows(0x3509, runMap(53, 9, 1), 1));
        v.push_back(rows(0x3E05, runMap(62, 5, 1), 1));
        v.push_back(rows(0x3E00, runMap(62, 0, 1), 1));
        v.push_back(rows(0x0213, runMap(2, 19, 1), 1));
        v.push_back(rows(0x3906, runMap(57, 6, 2), 2));
        v.push_back(rows(0x1503, runMap(21, 3, 15), 15));
        break;
    case 1424:
        if (version >= 1427 && version <= 1433) {
            v.push_back(rows(0x5369, stateRegisterMap(StateMap::C24b), 104));
            if (version >= 1431) v.push_back(rows(0x3908, runMap(57, 8, 3), 3));
        } else {
            v.push_back(rows(0x5369, stateRegisterMap(StateMap::C24a), 102));
        }
        break;
    default: break;
    }
    return v;
}

std::vector<RegisterBlock> setpointReadBlocks(std::uint16_t family, std::uint16_t version) {
    const Maps& m = maps();
    std::vector<RegisterBlock> v;
    if (family < 1405 || family > 1424) return v;
    // Reads use the same maps as the rows; only the counts and the extra blocks differ.
    std::vector<RegisterBlock> r = setpointRowBlocks(family, family == 1421 ? 1421 : version);
    auto full = [&](RegisterBlock b, int count, const RegisterMap& map) {
        b.count = count;
        b.map = map;
        return b;
    };
    const RegisterMap& a = stateRegisterMap(family >= 1412 ? StateMap::APrime : StateMap::A);
    if (family == 1405) {
        r[0] = full(r[0], 54, stateRegisterMap(StateMap::A));
        return r;
    }
    r[0] = full(r[0], 70, a);
    (void)m;
    const StateMap bMap = family >= 1419 ? StateMap::BDoublePrime : family == 1417 ? StateMap::BPrime : StateMap::B;
    const int bCount = family == 1409 ? 87 : family == 1410 ? 102 : 105;
    r[5] = full(r[5], bCount, stateRegisterMap(family >= 1412 ? bMap : StateMap::B));
    v.assign(r.begin(), r.begin() + 6);
    auto single = [](std::uint16_t first, int group, int p0, int n) {
        return RegisterBlock{first, n, runMap(group, p0, n)};
    };
    switch (family) {
    case 1415: v.push_back({0x5369, 64, stateRegisterMap(StateMap::C)}); break;
    case 1417: v.push_back({0x5369, 72, stateRegisterMap(StateMap::C)}); break;
    case 1419: v.push_back({0x5369, version == 1419 ? 75 : 76, stateRegisterMap(StateMap::C)}); break;
    case 1421:
        if (version == 1422) {
            v.push_back({0x5369, 82, stateRegisterMap(StateMap::C21)});
            v.push_back(single(0x3906, 57, 6, 2));
            v.push_back(single(0x1E00, 30, 0, 30));
        } else {
            v.push_back({0x5369, 76, stateRegisterMap(StateMap::C21)});
        }
        v.push_back(single(0x170B, 23, 11, 14));
        v.push_back(single(0x3509, 53, 9, 1));
        v.push_back(single(0x3E05, 62, 5, 1));
        v.push_back(single(0x3E00, 62, 0, 1));
        v.push_back(single(0x0213, 2, 19, 1));
        break;
    case 1423:
        v.push_back({0x5369, 76, stateRegisterMap(StateMap::C)});
        v.push_back(single(0x170B, 23, 11, 18));
        v.push_back(single(0x3509, 53, 9, 1));
        v.push_back(single(0x3E05, 62, 5, 1));
        v.push_back(single(0x3E00, 62, 0, 1));
        v.push_back(single(0x0213, 2, 19, 1));
        v.push_back(single(0x1503, 21, 3, 15));
        v.push_back(single(0x3906, 57, 6, 2));
        break;
    case 1424:
        if (version >= 1427 && version <= 1433) {
            const bool longRead = version == 1428 || version == 1430 || version == 1432 || version == 1433;
            v.push_back({0x5369, longRead ? 104 : 103, stateRegisterMap(StateMap::C24b)});
            if (version == 1432 || version == 1433) v.push_back(single(0x3908, 57, 8, 3));
        } else {
            v.push_back({0x5369, version == 1426 ? 100 : 97, stateRegisterMap(StateMap::C24a)});
        }
        break;
    default: break;
    }
    return v;
}

std::vector<RegisterBlock> stateBlocks(std::uint16_t family, std::uint16_t version) {
    std::vector<RegisterBlock> v;
    if (family < 1405 || family > 1424) return v;
    auto map = [](StateMap s) { return stateRegisterMap(s); };
    if (family == 1405) return {{0x5000, 54, map(StateMap::A)}};
    v.push_back({0x5000, 70, map(family >= 1412 ? StateMap::APrime : StateMap::A)});
    switch (family) {
    case 1409: v.push_back({0x5300, 87, map(StateMap::B)}); return v;
    case 1410: v.push_back({0x5300, 102, map(StateMap::B)}); return v;
    case 1412: v.push_back({0x5300, 105, map(StateMap::B)}); return v;
    case 1415:
        v.push_back({0x5300, 105, map(StateMap::B)});
        v.push_back({0x5369, 64, map(StateMap::C)});
        return v;
    case 1417:
        v.push_back({0x5300, 105, map(StateMap::BPrime)});
        v.push_back({0x5369, 72, map(StateMap::C)});
        return v;
    default: break;
    }
    v.push_back({0x5300, 105, map(StateMap::BDoublePrime)});
    if (family == 1419 || family == 1423) {
        v.push_back({0x5369, 76, map(StateMap::C)});
    } else if (family == 1421) {
        if (version == 1422) {
            v.push_back({0x5369, 82, map(StateMap::C21)});
            v.push_back({0x0A07, 3, runMap(10, 7, 3)});
            v.push_back({0x1E00, 30, runMap(30, 0, 30)});
        } else {
            v.push_back({0x5369, 76, map(StateMap::C21)});
        }
    } else if (family == 1424) {
        if (version == 1428 || version == 1430 || version == 1432 || version == 1433)
            v.push_back({0x5369, 104, map(StateMap::C24b)});
        else if (version == 1427 || version == 1429 || version == 1431) v.push_back({0x5369, 103, map(StateMap::C24b)});
        else v.push_back({0x5369, version == 1426 ? 100 : 97, map(StateMap::C24a)});
    }
    return v;
}

namespace {

std::vector<GroupRead> parsePlan(std::string_view text) {
    // "0:5 2:37 35-44:12 ..."
    std::vector<GroupRead> v;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string item(text.substr(pos, end - pos));
        pos = end + 1;
        int g0 = 0, g1 = 0, last = 0;
        if (std::sscanf(item.c_str(), "%d-%d:%d", &g0, &g1, &last) == 3) {
        } else if (std::sscanf(item.c_str(), "%d:%d", &g0, &last) == 2) {
            g1 = g0;
        } else {
            continue;
        }
        for (int g = g0; g <= g1; ++g) v.push_back({g, last});
    }
    return v;
}

}  // namespace

std::vector<GroupRead> setpointGroupPlan(std::uint16_t family) {
    switch (family) {
    case 1301: return parsePlan("0:5 2:37 3:6 4:11 5:11 6:11 7:11 8:6 9:6 10:6 11:11 12:6 30:18 31:20 32:9 50:15");
    case 1302:
        return parsePlan("0:5 2:37 3:6 4:12 5:12 6:12 7:12 8:7 9:7 10:6 11:12 12:6 15:8 20:7 30:18 31:20 32:9 50:15");
    case 1303:
        return parsePlan(
            "0:5 2:37 3:10 4:11 5:11 6:11 7:11 8:7 9:7 10:6 11:12 12:14 15:8 20:11 30:21 31:20 32:9 50:16");
    case 1304:
        return parsePlan(
            "0:5 2:37 3:16 4:5 5:5 6:5 7:5 8:7 9:7 10:6 11:14 12:6 15:8 20:7 30:21 31:20 32:9 35-44:12 50:16 70:13 "
            "71:4");
    case 1308:
        return parsePlan(
            "0:5 2:37 3:17 4:5 5:5 6:5 7:5 8:7 9:7 10:12 11:14 12:22 15:14 20:8 22:38 23:6 24:7 30:22 31:19 32:9 "
            "35-44:12 45:5 50:18 51:0 70:13 71:6");
    case 1201:
        return parsePlan(
            "0:5 2:42 3:16 4:5 5:5 6:5 7:5 8:7 9:7 10:6 11:14 12:6 15:8 20:8 21:9 30:21 31:20 32:9 35-44:12");
    case 1202:
        return parsePlan(
            "0:5 2:42 3:15 4:11 5:11 6:11 7:11 8:7 9:7 10:6 11:14 12:22 15:14 20:9 21:9 22:38 23:5 24:7 30:22 31:20 "
            "32:9 34:2 35-41:12 42:15 43:12 44:12");
    default: return {};
    }
}

std::vector<GroupRead> stateGroupPlan(std::uint16_t family) {
    switch (family) {
    case 1301: return parsePlan("0:5 2:37 3:6 4:11 5:11 6:11 7:11 8:6 9:6 10:6 11:11 12:6 30:18 31:20 32:9 50:15");
    case 1302:
        return parsePlan("0:5 2:37 3:6 4:12 5:12 6:12 7:12 8:7 9:7 10:6 11:12 12:6 15:8 20:7 30:18 31:20 32:9 50:15");
    case 1303:
        return parsePlan(
            "0:5 2:37 3:10 4:11 5:11 6:11 7:11 8:7 9:7 10:6 11:12 12:14 15:8 20:11 30:21 31:20 32:9 50:16 70:13 71:4");
    case 1304:
        return parsePlan(
            "0:5 2:37 3:14 4:5 5:5 6:5 7:5 8:7 9:7 10:6 11:14 12:6 15:8 20:7 30:21 31:20 32:9 35-44:12 50:16 70:13 "
            "71:4");
    case 1308:
        return parsePlan(
            "0:5 2:37 3:17 4:5 5:5 6:5 7:5 8:7 9:7 10:12 11:14 12:22 15:14 20:8 22:38 23:6 24:7 30:22 31:19 32:9 "
            "35-44:12 45:5 50:18 51:0 70:13 71:6");
    case 1201:
        return parsePlan("0:5 2:42 3:16 4:5 5:5 6:5 7:5 8:7 9:7 10:6 11:14 12:6 15:8 20:8 30:21 31:20 32:9 35-44:12");
    case 1202:
        return parsePlan(
            "0:5 2:42 3:15 4:11 5:11 6:11 7:11 8:7 9:7 10:6 11:14 12:22 15:14 20:9 21:9 22:38 23:5 24:7 30:22 31:20 "
            "32:9 34:2 35-41:12 42:15 43:12 44:12");
    default: return {};
    }
}

}  // namespace lumo::model
