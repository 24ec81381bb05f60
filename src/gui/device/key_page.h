#pragma once
// The key page of the device window: reading and writing an electronic key's access level
// and identifier, each exchange on a WorkerTask (both buttons are off while it runs). In
// writing mode the level "Полный" is offered only with the full-access option of the
// start-up switch.

#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumo::gui {

class DeviceWindow;
class WorkerTask;

class KeyPage : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Read, Write };

    explicit KeyPage(DeviceWindow& window);
    ~KeyPage() override;

    // The mode radio buttons.
    void chooseMode(Mode mode);
    Mode mode() const { return m_mode; }

    // The level list's entries and selection, and the identifier box.
    QStringList levelsOffered() const;
    QString level() const;
    bool selectLevel(const QString& name);
    QString identifier() const;
    void setIdentifier(const QString& text);
    // A key read or write runs.
    bool exchanging() const { return m_exchange != nullptr; }
    // Closing the window: waits for a running exchange and drops its result.
    void abortWork();

public slots:
    void readKey();   // "Чтение ключа"
    void writeKey();  // "Запись ключа"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void exchangeDone(const QString& status);
    void updateButtons();

    DeviceWindow& m_window;
    std::unique_ptr<WorkerTask> m_exchange;
    Mode m_mode = Mode::Read;
    QRadioButton* m_readMode = nullptr;
    QRadioButton* m_writeMode = nullptr;
    QComboBox* m_level = nullptr;
    QLineEdit* m_identifier = nullptr;
    QPushButton* m_readKey = nullptr;
    QPushButton* m_writeKey = nullptr;
};

}  // namespace lumo::gui
