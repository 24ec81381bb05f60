#pragma once
// "Монитор обмена": what goes over the wire, as it happens. An MDI child that shows the
// frames the link reports to the main window's link::LinkMonitor (time, direction, port,
// bytes, decoding), the counters, and offers pause, clear, a filter by kind, copying the
// selected lines and saving the shown ones to a text file.
//
// The monitor records only while this window is open and not paused; the window reads the
// new frames every 200 ms on the GUI thread (a copy out of the ring, never an exchange).
// It keeps at most the monitor's capacity of lines: the oldest go first.

#include <QAbstractTableModel>
#include <QPointer>

#include <deque>
#include <memory>

#include "core/link/link_monitor.h"
#include "gui/shell/child_window.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

namespace lumo::gui {

// The frames as rows: Время, Направление, Порт, Байты, Расшифровка.
class MonitorModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Time, Direction, Port, Bytes, Decoding, ColumnCount };
    // Rows whose frame is an error (no answer, bad CRC, exception, foreign or short frame)
    // answer this role with true.
    static constexpr int ErrorRole = Qt::UserRole + 1;
    static constexpr int KindRole = Qt::UserRole + 2;

    explicit MonitorModel(std::size_t capacity, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void append(std::vector<link::MonitorRecord> records);
    void clear();
    const link::MonitorRecord& record(int row) const { return m_rows[static_cast<std::size_t>(row)]; }

private:
    std::size_t m_capacity;
    std::deque<link::MonitorRecord> m_rows;
};

class MonitorWindow : public ChildWindow {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 200;
    enum class Filter { All, Errors, Requests, Answers };

    explicit MonitorWindow(link::LinkMonitor& monitor, QWidget* parent = nullptr);
    ~MonitorWindow() override;

    // For the tests: the shown rows (after the filter), the counters line, the controls.
    int shownRows() const;
    QString shownLine(int row) const;
    QString countersLine() const;
    void setFilter(Filter filter);
    void setPaused(bool paused);
    bool paused() const;
    // Reads what the monitor has gathered since the last look (the timer does it).
    void refresh();
    void clearFrames();
    // The selected lines (all shown lines when none is selected) to the clipboard.
    void copySelection();
    // Asks for a file and writes the shown lines and the counters into it.
    void saveDocument() override;

private:
    QStringList shownLines(bool selectedOnly) const;

    link::LinkMonitor& m_monitor;
    std::uint64_t m_lastSequence = 0;
    MonitorModel* m_model = nullptr;
    QSortFilterProxyModel* m_filter = nullptr;
    QTableView* m_view = nullptr;
    QLabel* m_counters = nullptr;
    QPushButton* m_pause = nullptr;
    QComboBox* m_kind = nullptr;
    QTimer* m_timer = nullptr;
};

}  // namespace lumo::gui
