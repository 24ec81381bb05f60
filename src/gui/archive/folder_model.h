#pragma once
// The folder list of the archive panel as a Qt table model over the browser's listing.
// The model is virtual: the view asks only for the rows it shows, and only those rows get
// their details (type, size, time, attributes) read.

#include <QAbstractTableModel>

#include "core/app/browser.h"
#include "core/text/locale.h"

namespace lumo::gui {

class FolderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    FolderModel(app::Browser& browser, QObject* parent = nullptr);

    // Call after the browser changed its listing.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Typing in the view finds by name prefix the way the shell does (Latin letters
    // folded to capitals, everything else compared as it is).
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

private:
    app::Browser& m_browser;
    text::Locale m_locale;
};

}  // namespace lumo::gui
