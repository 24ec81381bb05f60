// Version patches: the edits of data/families/patches.txt, applied to a fresh copy of the
// family table of the version (never to another family's table: the edits name cells of
// that family). The data check proves every patch applies cleanly, so a failure here
// cannot reach a user; should it happen, the copy keeps the edits made before the failing one.
//
// Version 1305 has both the limits patch of 1305 … 1307 and the hidden rows of 1304/1305;
// applyVersionPatch(1305) applies both. Where only one is wanted (the current-state window
// applies the limits but not the hidden rows), apply the patch of 1306 (limits only) or of
// 1304 (hidden rows only) to the 1304 copy instead.
#include "core/model/family_data.h"
#include "core/model/param_table.h"

namespace lumo::model {

void applyVersionPatch(std::uint16_t version, ParamTable& copy) {
    // The data check proves every patch applies cleanly (see above).
    embeddedFamilyData().applyPatch(version, copy).ignore();
}

void applyLogPatch(std::uint16_t version, ParamTable& copy) {
    // As above: the data check proves every patch applies cleanly.
    embeddedFamilyData().applyLogPatch(version, copy).ignore();
}

bool hasLogPatch(std::uint16_t version) { return embeddedFamilyData().hasLogPatch(version); }

}  // namespace lumo::model
