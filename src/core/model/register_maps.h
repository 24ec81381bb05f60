#pragma once
// Register maps of the 14xx families: which parameter cell receives each register of a
// block, for the setpoints window (rows, reads) and the current-state window (rows, polls);
// and the group read plans of the 13xx and 12xx families.
//
// A map entry i names the cell that receives register (first + i). Every function takes
// the family code and the exact version, since several blocks differ between versions of
// one family; a family without blocks (1403, 13xx, 12xx) gives an empty list.

#include <cstdint>
#include <vector>

namespace lumo::model {

struct MapCell {
    int group = 0;
    int param = 0;
    bool operator==(const MapCell&) const = default;
};
using RegisterMap = std::vector<MapCell>;

// The maps of the blocks 0x5000, 0x5300 and 0x5369.
enum class StateMap { A, APrime, B, BPrime, BDoublePrime, C, C21, C24a, C24b };
const RegisterMap& stateRegisterMap(StateMap map);

struct RegisterBlock {
    std::uint16_t first = 0;  // first register
    int count = 0;            // registers read (reads) or map entries used (rows)
    RegisterMap map;          // the block's map; may be longer than count for reads and polls
};

// Setpoints window rows: the blocks in row-building order; map holds exactly the entries
// that give rows (count == map.size()).
std::vector<RegisterBlock> setpointRowBlocks(std::uint16_t family, std::uint16_t version);
// Setpoints reads: the blocks in read order with the number of registers requested.
std::vector<RegisterBlock> setpointReadBlocks(std::uint16_t family, std::uint16_t version);
// Current-state window: the polled blocks in order; rows come from the whole map, the
// poll reads `count` registers.
std::vector<RegisterBlock> stateBlocks(std::uint16_t family, std::uint16_t version);

// Group reads of the 13xx and 12xx families: parameters 0..last of a group.
struct GroupRead {
    int group = 0;
    int last = 0;
    bool operator==(const GroupRead&) const = default;
};
// Read plan of the setpoints window, in ascending group order; empty for other families.
std::vector<GroupRead> setpointGroupPlan(std::uint16_t family);
// Poll plan of the current-state window, in order; empty for other families.
std::vector<GroupRead> stateGroupPlan(std::uint16_t family);

}  // namespace lumo::model
