#include "gui/archive/folder_model.h"
#include "gui/shell/display_locale.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QPalette>
#include <QStyle>

#include <algorithm>

namespace lumo::gui {

FolderModel::FolderModel(app::Browser& browser, QObject* parent)
    : QAbstractTableModel(parent), m_browser(browser), m_locale(displayLocale()) {}

void FolderModel::reload() {
    beginResetModel();
    endResetModel();
}

int FolderModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_browser.listing().size());
}

int FolderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(app::kColumnTitles.size());
}

QVariant FolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    auto& listing = m_browser.listing();
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<app::Column>(index.column());
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(listing.cellText(row, column, m_locale));
    case Qt::TextAlignmentRole:
        if (column == app::Column::Size || column == app::Column::Attributes)
            return QVariant((Qt::AlignRight | Qt::AlignVCenter).toInt());
        return {};
    default: break;
    }
    if (column != app::Column::Name) return {};
    listing.ensureDetails(row, row);
    const app::FolderItem& item = listing.item(row);
    switch (role) {
    case Qt::DecorationRole: {
        const QStyle::StandardPixmap icon = item.kind == app::ItemKind::Folder  ? QStyle::SP_DirIcon
                                            : item.kind == app::ItemKind::Drive ? QStyle::SP_DriveHDIcon
                                                                                : QStyle::SP_FileIcon;
        return QApplication::style()->standardIcon(icon);
    }
    case Qt::ForegroundRole:
        // Read-only entries grey, system entries in the highlight colour, as the shell
        // draws them; the other columns keep the window text colour.
        if (item.attributes.system) return QApplication::palette().brush(QPalette::Highlight);
        if (item.attributes.readOnly) return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::FontRole:
        if (item.attributes.hidden) {
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
        return {};
    default: return {};
    }
}

QVariant FolderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(app::kColumnTitles.size()))
        return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(app::kColumnTitles[section]);
    if (role == Qt::TextAlignmentRole &&
        (section == static_cast<int>(app::Column::Size) || section == static_cast<int>(app::Column::Attributes)))
        return QVariant((Qt::AlignRight | Qt::AlignVCenter).toInt());
    return {};
}

QModelIndexList FolderModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                   Qt::MatchFlags flags) const {
    if (role != Qt::DisplayRole || start.column() != 0 || (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith)
        return QAbstractTableModel::match(start, role, value, hits, flags);
    const std::string typed = value.toString().toStdString();
    const auto found =
        app::findByPrefix(m_browser.listing().items(), typed, static_cast<std::size_t>(std::max(0, start.row())),
                          flags.testFlag(Qt::MatchWrap));
    if (!found) return {};
    return {index(static_cast<int>(*found), 0)};
}

}  // namespace lumo::gui
