#pragma once
// The key page of the device window: reading and writing an electronic key's access level
// and identifier (short exchanges on the GUI thread). In writing mode the level "Полный"
// is offered only with the full-access option of the start-up switch.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lumo::gui {

class DeviceWindow;

class KeyPage : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Read, Write };

    explicit KeyPage(DeviceWindow& window);

    // The mode radio buttons.
    void chooseMode(Mode mode);
    Mode mode() const { return m_mode; }

    // The level list's entries and selection, and the identifier box.
    QStringList levelsOffered() const;
    QString level() const;
    bool selectLevel(const QString& name);
    QString identifier() const;
    void setIdentifier(const QString& text);

public slots:
    void readKeyClick();   // "Чтение ключа"
    void writeKeyClick();  // "Запись ключа"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DeviceWindow& m_window;
    Mode m_mode = Mode::Read;
    QRadioButton* m_readMode = nullptr;
    QRadioButton* m_writeMode = nullptr;
    QComboBox* m_level = nullptr;
    QLineEdit* m_identifier = nullptr;
    QPushButton* m_readKey = nullptr;
    QPushButton* m_writeKey = nullptr;
};

}  // namespace lumo::gui
