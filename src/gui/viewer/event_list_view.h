#pragma once
// The list control of the event-list page (`eventList`): a table view with rows of one
// fixed height, so that a log of 40 000 lines costs nothing until lines are drawn. It adds
// what the plain view lacks: Alt+Home / Alt+End as signals, the line under a mouse press
// told apart from a current line moved by the keyboard, and the top line and the page
// size reported whenever they change.

#include <QTableView>

#include <cstddef>

namespace lumo::gui {

class EventListView : public QTableView {
    Q_OBJECT
public:
    explicit EventListView(QWidget* parent = nullptr);

    // True while a mouse press is being handled (the current line moves with it).
    bool inMousePress() const { return m_inMousePress; }
    // The first line drawn and the number of whole lines the viewport holds (at least 1).
    std::size_t topLine() const;
    std::size_t pageLines() const;

signals:
    void altHomePressed();
    void altEndPressed();
    // The top line or the page size changed.
    void viewportMoved();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool m_inMousePress = false;
};

}  // namespace lumo::gui
