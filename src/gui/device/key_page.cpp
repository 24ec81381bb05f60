#include "gui/device/key_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/service/key.h"
#include "gui/device/device_window.h"
#include "gui/shell/worker_task.h"

namespace lumo::gui {
namespace {

QString levelName(service::KeyLevel level) {
    return QString::fromUtf8(service::kKeyLevelNames[static_cast<int>(level)]);
}

}  // namespace

KeyPage::KeyPage(DeviceWindow& window) : m_window(window) {
    setObjectName(QStringLiteral("keyPage"));

    auto* title = new QLabel(QStringLiteral("Значение электронного ключа:"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    auto* modeGroup = new QGroupBox(QStringLiteral("Режим работы"), this);
    m_readMode = new QRadioButton(QStringLiteral("Чтение электронного ключа"), modeGroup);
    m_writeMode = new QRadioButton(QStringLiteral("Запись электронного ключа"), modeGroup);
    m_readMode->setObjectName(QStringLiteral("readKeyMode"));
    m_writeMode->setObjectName(QStringLiteral("writeKeyMode"));
    m_readMode->setChecked(true);
    auto* modeLayout = new QVBoxLayout(modeGroup);
    modeLayout->addWidget(m_readMode);
    modeLayout->addWidget(m_writeMode);
    connect(m_readMode, &QRadioButton::clicked, this, [this] { chooseMode(Mode::Read); });
    connect(m_writeMode, &QRadioButton::clicked, this, [this] { chooseMode(Mode::Write); });

    m_level = new QComboBox(this);
    m_level->setObjectName(QStringLiteral("accessLevelBox"));
    for (service::KeyLevel l : service::keyLevelsOffered(service::KeyMode::Read, true)) m_level->addItem(levelName(l));
    m_level->setCurrentIndex(0);
    // Of the keys only the arrows act on the level list.
    m_level->installEventFilter(this);
    m_identifier = new QLineEdit(this);
    m_identifier->setObjectName(QStringLiteral("identifierEdit"));
    m_identifier->setMaxLength(static_cast<int>(service::kKeyIdentifierBytes));
    m_readKey = new QPushButton(QStringLiteral("Чтение ключа"), this);
    m_readKey->setObjectName(QStringLiteral("readKeyButton"));
    m_writeKey = new QPushButton(QStringLiteral("Запись ключа"), this);
    m_writeKey->setObjectName(QStringLiteral("writeKeyButton"));
    connect(m_readKey, &QPushButton::clicked, this, &KeyPage::readKey);
    connect(m_writeKey, &QPushButton::clicked, this, &KeyPage::writeKey);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Доступ:"), this), 0, 0);
    fields->addWidget(m_level, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Индетефикатор: "), this), 1, 0);
    fields->addWidget(m_identifier, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_readKey);
    buttons->addWidget(m_writeKey);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(modeGroup);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addStretch(1);

    chooseMode(Mode::Read);
}

// A key exchange has no stop: the window waits for its last attempt.
KeyPage::~KeyPage() = default;

void KeyPage::abortWork() {
    m_exchange.reset();
    updateButtons();
}

void KeyPage::updateButtons() {
    const bool reading = m_mode == Mode::Read;
    m_readKey->setEnabled(reading && !m_exchange);
    m_writeKey->setEnabled(!reading && !m_exchange);
}

void KeyPage::chooseMode(Mode mode) {
    m_mode = mode;
    const bool reading = mode == Mode::Read;
    m_readMode->setChecked(reading);
    m_writeMode->setChecked(!reading);
    updateButtons();
    const bool fullAccess = m_window.host().fullAccess();
    const auto offered =
        service::keyLevelsOffered(reading ? service::KeyMode::Read : service::KeyMode::Write, fullAccess);
    const QString full = levelName(service::KeyLevel::Full);
    const bool fullOffered = offered.size() == 4;
    const int at = m_level->findText(full);
    if (fullOffered && at < 0) {
        m_level->addItem(full);
    } else if (!fullOffered && at >= 0) {
        const bool wasSelected = m_level->currentIndex() == at;
        m_level->removeItem(at);
        if (wasSelected) m_level->setCurrentIndex(static_cast<int>(service::KeyLevel::View));
    }
}

QStringList KeyPage::levelsOffered() const {
    QStringList names;
    for (int i = 0; i < m_level->count(); ++i) names << m_level->itemText(i);
    return names;
}

QString KeyPage::level() const { return m_level->currentText(); }

bool KeyPage::selectLevel(const QString& name) {
    const int at = m_level->findText(name);
    if (at < 0) return false;
    m_level->setCurrentIndex(at);
    return true;
}

QString KeyPage::identifier() const { return m_identifier->text(); }

void KeyPage::setIdentifier(const QString& text) { m_identifier->setText(text); }

void KeyPage::readKey() {
    if (m_exchange) return;
    m_window.setStatus(QString());
    link::Link& link = m_window.link();
    m_exchange = startTask(
        this,
        [&link](const std::atomic<bool>& stop, const acquire::ProgressCallback&) {
            return service::readKey(link, &stop);
        },
        [this](const service::KeyReadResult& r) {
            if (r.ok()) {
                // A level byte past the list leaves the list without a selection.
                m_level->setCurrentIndex(r->level < m_level->count() ? r->level : -1);
                m_identifier->setText(QString::fromStdString(r->identifier));
            }
            exchangeDone(QString::fromStdString(r.ok() ? service::kTextKeyRead : r.text()));
        });
    updateButtons();
}

void KeyPage::writeKey() {
    if (m_exchange) return;
    m_window.setStatus(QString());
    const int index = m_level->currentIndex();
    if (index < 0) return;
    const auto level = static_cast<service::KeyLevel>(index);
    link::Link& link = m_window.link();
    m_exchange = startTask(
        this,
        [&link, level, identifier = m_identifier->text().toStdString()](const std::atomic<bool>& stop,
                                                                        const acquire::ProgressCallback&) {
            return service::writeKey(link, level, identifier, &stop);
        },
        [this](const Outcome& r) {
            exchangeDone(QString::fromStdString(r.ok() ? service::kTextKeyWritten : r.text()));
        });
    updateButtons();
}

void KeyPage::exchangeDone(const QString& status) {
    m_exchange.reset();
    updateButtons();
    m_window.setStatus(status);
}

bool KeyPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_level && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Tab && key != Qt::Key_Backtab) return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace lumo::gui
