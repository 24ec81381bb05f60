#include "gui/shell/maker_contacts.h"

#include "core/app/ini.h"

namespace lumo::gui {

MakerContacts loadMakerContacts(const std::filesystem::path& optSpo) {
    MakerContacts c;
    const auto ini = app::IniFile::load(optSpo);
    if (!ini) return c;
    if (auto v = ini->value("Maker", "Update"); v && !v->empty()) c.updateUrl = QString::fromStdString(*v);
    return c;
}

}  // namespace lumo::gui
