#pragma once
// The Qt model of the viewer's event list (`eventList`): one row per line of the
// document's EventListModel, one column per column of the log's column set. It holds no
// texts: data() asks the document for the texts of a line when the view draws it, and
// keeps the texts of the last few hundred lines drawn, because the view asks for every
// cell and role of a row separately. The row background is the line's colour.
//
// rowCount() is the document's line count; after the document's list changed (a filter)
// the owner calls reset(), after the texts changed ("Обобщение") textsChanged().

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>

namespace lumo::eventlog {
class ListDocument;
}

namespace lumo::gui {

// A 0xBBGGRR colour value as a QColor.
QColor colourFromBgr(std::uint32_t bgr);

class EventListTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The document must outlive the model.
    explicit EventListTableModel(const eventlog::ListDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the column's text; BackgroundRole: the line's colour.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Horizontal DisplayRole: the column set's caption.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The line count changed (a filter ran): every row is new.
    void reset();
    // The lines stay, their texts and colours changed.
    void textsChanged();

private:
    struct Line {
        std::size_t line = static_cast<std::size_t>(-1);
        QStringList texts;
        QColor colour;
    };
    const Line& line(std::size_t n) const;

    const eventlog::ListDocument* m_document;
    // Direct-mapped by line number: a screenful of lines never evicts itself.
    static constexpr std::size_t kCacheLines = 256;
    mutable std::array<Line, kCacheLines> m_cache;
};

}  // namespace lumo::gui
