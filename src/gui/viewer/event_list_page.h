#pragma once
// The page "Журнал событий" of the viewer: the virtual list `eventList` over the
// document's EventListModel (a Qt model that asks the document for the texts of the lines
// it draws), the family's columns and the column menu of the header, the nine kind check
// boxes and "Обобщение", the interval pickers with "Обновить дату" and "Полный журнал",
// the eighteen jump buttons, Alt+Home / Alt+End, the line colours, the selection kept in
// `LineSelected` and the pop-up "Выделить все" / "Копировать в буфер".
//
// The page computes nothing itself: every rule is the document's (core/eventlog).

#include <QWidget>

#include <cstddef>
#include <cstdint>

class QMenu;
class QTableView;

namespace lumo::eventlog {
class ListDocument;
}

namespace lumo::gui {

class EventListPage : public QWidget {
    Q_OBJECT
public:
    // The document must outlive the page.
    explicit EventListPage(eventlog::ListDocument& document, QWidget* parent = nullptr);
    ~EventListPage() override;

    // The list control (for tests and for keeping the current line in view).
    QTableView* listView() const;

    // "Копировать в буфер" of the pop-up: the selected lines through the event-list export.
    void copySelection();
    // The line count, texts or colours changed outside the page (never needed after a
    // filter the page ran itself).
    void reload();

    // "Выделить все" of the pop-up: every line selected (and every `LineSelected` flag).
    void selectAllLines();
    // The pop-up of the list (`eventListMenu`) and the family's column menu of the
    // header (named after ColumnSet::menuName(), item i switches column i + 4).
    QMenu* popupMenu() const;
    QMenu* columnMenu() const;

signals:
    // A click on a line, or the current line moved by the keyboard: its line number.
    void lineClicked(std::size_t line);
    // Alt+Home: the start pickers of the other pages take this time; Alt+End the end
    // pickers and the setpoints page's pickers. Seconds since 2000-01-01.
    void intervalStartPicked(std::int64_t seconds);
    void intervalEndPicked(std::int64_t seconds);
    // "Обобщение" switched: the document decoded every row again.
    void rowsRedecoded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Impl;
    Impl* m_impl;
};

}  // namespace lumo::gui
