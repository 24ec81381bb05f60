// Compiled, not run, by the OutcomeDropped tests: with OUTCOME_dropped a caller ignores a
// failure and the build must refuse it; with OUTCOME_kept the same calls are looked at.

#include "core/text/outcome.h"

namespace {

lumo::Outcome save() { return lumo::Outcome::failure(lumo::Fault::CannotWrite, "Не удалось записать файл"); }
lumo::Result<int> count() { return 3; }

}  // namespace

int main() {
#if defined(OUTCOME_dropped)
    save();
    count();
    return 0;
#else
    const lumo::Outcome saved = save();
    save().ignore();  // the build accepts a dropped failure only when it is said so
    return saved.ok() && count().value() == 3 ? 0 : 1;
#endif
}
