// Version patches: the edits of data/families/patches.txt, applied to a fresh copy of the
// family table of the version. The data check proves every patch applies cleanly, so a
// failure here cannot reach a user; should it happen, the copy keeps the edits made before
// the failing one.
#include "core/model/family_data.h"
#include "core/model/param_table.h"

namespace lumo::model {

void ApplyVersionPatch(std::uint16_t version, ParamTable& copy) {
    (void)EmbeddedFamilyData().applyPatch(version, copy);
}

}  // namespace lumo::model
