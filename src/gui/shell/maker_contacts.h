#pragma once
// Where "Высказать замечания" and "Обновить версию " lead: the maker's feedback mail
// address and update web page. An installation may set them in OptSPO.ini,
//   [Maker]  Mail=<address>  Update=<web address>
// and the defaults below apply otherwise.

#include <QString>

#include <filesystem>

namespace lumo::gui {

struct MakerContacts {
    QString mail = QStringLiteral("lumo@example.com");
    QString updateUrl = QStringLiteral("https://example.com/lumo/");
};

// Reads the section from the given OptSPO.ini; the defaults for a missing file or key.
MakerContacts loadMakerContacts(const std::filesystem::path& optSpo);

}  // namespace lumo::gui
