#include "gui/device/registrator_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/acquire/texts.h"
#include "core/text/locale.h"
#include "gui/device/device_window.h"
#include "gui/device/mode_selector.h"
#include "gui/shell/display_locale.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/worker_task.h"

namespace lumo::gui {
namespace {

constexpr int kLogNumberRole = Qt::UserRole + 1;

}  // namespace

RegistratorPage::RegistratorPage(DeviceWindow& window) : m_window(window) {
    setObjectName(QStringLiteral("registratorPage"));
    const ModeSelector modes = buildModeSelector(
        this,
        {QStringLiteral("Считать журналы событий"), QStringLiteral("readLogsMode"), [this] { chooseMode(Mode::Read); }},
        {QStringLiteral("Очистить регистратор"), QStringLiteral("clearMode"), [this] { chooseMode(Mode::Clear); }});
    m_readMode = modes.first;
    m_clearMode = modes.second;
    QGroupBox* stateGroup = buildStateGroup();
    QGroupBox* readGroup = buildReadGroup();
    QGroupBox* clearGroup = buildClearGroup();

    auto* right = new QVBoxLayout;
    right->addWidget(readGroup, 1);
    right->addWidget(clearGroup);
    auto* columns = new QHBoxLayout;
    columns->addWidget(stateGroup, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modes.group);
    layout->addLayout(columns, 1);
}

QGroupBox* RegistratorPage::buildStateGroup() {
    auto* group = new QGroupBox(QStringLiteral("Состояние регистратора"), this);
    m_logs = new QListWidget(group);
    m_logs->setObjectName(QStringLiteral("logList"));
    auto* stateLayout = new QVBoxLayout(group);
    stateLayout->addWidget(new QLabel(QStringLiteral("Содержит журналы:"), group));
    stateLayout->addWidget(m_logs, 1);
    stateLayout->addWidget(new QLabel(QStringLiteral("Регистратор содержит до 16 журналов"), group));
    stateLayout->addWidget(new QLabel(QStringLiteral("Ранее записанный журнал имеет меньший номер"), group));
    return group;
}

QGroupBox* RegistratorPage::buildReadGroup() {
    auto* group = new QGroupBox(QStringLiteral("Чтение журналов"), this);
    m_read = new QPushButton(QStringLiteral("Считать"), group);
    m_read->setObjectName(QStringLiteral("readLogsButton"));
    m_read->setToolTip(QStringLiteral("Считать отмеченные журналы"));
    m_stop = new QPushButton(QStringLiteral("Остановить"), group);
    m_stop->setObjectName(QStringLiteral("stopLogsButton"));
    m_stop->setEnabled(false);
    m_leftLabel = new QLabel(QStringLiteral("Осталось, мин:"), group);
    m_left = new QLabel(group);
    m_left->setObjectName(QStringLiteral("logsMinutesLeft"));
    m_leftLabel->hide();
    m_left->hide();
    m_progress = new QProgressBar(group);
    m_progress->setObjectName(QStringLiteral("logsProgress"));
    m_progress->setRange(0, static_cast<int>(acquire::kProgressMaximum));
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_files = new QListWidget(group);
    m_files->setObjectName(QStringLiteral("createdFiles"));
    auto* readLayout = new QGridLayout(group);
    readLayout->addWidget(m_read, 0, 0);
    readLayout->addWidget(m_stop, 0, 1);
    readLayout->addWidget(m_leftLabel, 0, 2, Qt::AlignRight);
    readLayout->addWidget(m_left, 0, 3);
    readLayout->addWidget(m_progress, 1, 0, 1, 4);
    readLayout->addWidget(new QLabel(QStringLiteral("Созданы файлы:"), group), 2, 0, 1, 4);
    readLayout->addWidget(m_files, 3, 0, 1, 4);
    readLayout->setColumnStretch(2, 1);
    connect(m_read, &QPushButton::clicked, this, &RegistratorPage::readLogs);
    connect(m_stop, &QPushButton::clicked, this, &RegistratorPage::stopReading);
    connect(m_files, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit m_window.logFileActivated(item->text()); });
    return group;
}

QGroupBox* RegistratorPage::buildClearGroup() {
    auto* group = new QGroupBox(QStringLiteral("Очистка регистратора"), this);
    m_clear = new QPushButton(QStringLiteral("Очистить"), group);
    m_clear->setObjectName(QStringLiteral("clearButton"));
    m_check = new QPushButton(QStringLiteral("Проверить"), group);
    m_check->setObjectName(QStringLiteral("checkButton"));
    m_check->setEnabled(false);
    auto* clearLayout = new QHBoxLayout(group);
    clearLayout->addWidget(m_clear);
    clearLayout->addWidget(m_check);
    clearLayout->addStretch(1);
    connect(m_clear, &QPushButton::clicked, this, &RegistratorPage::clearRegistrator);
    connect(m_check, &QPushButton::clicked, this, &RegistratorPage::readState);
    return group;
}

RegistratorPage::~RegistratorPage() { abortWork(); }

void RegistratorPage::chooseMode(Mode mode) {
    if (m_task || m_exchange) return;
    m_mode = mode;
    if (mode == Mode::Read) {
        m_readMode->setChecked(true);
        m_clear->setEnabled(false);
        m_check->setEnabled(false);
        m_read->setEnabled(true);
        m_stop->setEnabled(false);
        m_logs->setEnabled(true);
    } else {
        m_clearMode->setChecked(true);
        m_check->setEnabled(false);
        m_clear->setEnabled(true);
        m_read->setEnabled(false);
        m_logs->setEnabled(false);
    }
    readState();
}

void RegistratorPage::startExchangeShown() {
    // Explicitly disabled children keep their state when the page comes back.
    setEnabled(false);
}

void RegistratorPage::readState() {
    if (m_task || m_exchange) return;
    m_files->clear();
    m_logs->clear();
    link::Link& link = m_window.link();
    m_exchange = startTask(
        this,
        [&link, locale = displayLocale()](const std::atomic<bool>& stop, const acquire::ProgressCallback&) {
            return acquire::howFullRegistrator(link, locale, {}, {}, &stop);
        },
        [this](Result<acquire::RegistratorState> state) { stateRead(std::move(state)); });
    startExchangeShown();
}

void RegistratorPage::stateRead(Result<acquire::RegistratorState> state) {
    m_exchange.reset();
    setEnabled(true);
    // The logs listed before a failure are offered all the same.
    m_state = std::move(state.value());
    for (const auto& line : m_state.lines) {
        auto* item = new QListWidgetItem(q(line.text), m_logs);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kLogNumberRole, line.number);
    }
    if (!state) m_window.setStatus(q(state.text()));
}

QStringList RegistratorPage::logLines() const {
    QStringList lines;
    for (int i = 0; i < m_logs->count(); ++i) lines << m_logs->item(i)->text();
    return lines;
}

QStringList RegistratorPage::createdFiles() const {
    QStringList files;
    for (int i = 0; i < m_files->count(); ++i) files << m_files->item(i)->text();
    return files;
}

bool RegistratorPage::tickLog(int number, bool ticked) {
    for (int i = 0; i < m_logs->count(); ++i) {
        QListWidgetItem* item = m_logs->item(i);
        if (item->data(kLogNumberRole).toInt() == number) {
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    }
    return false;
}

void RegistratorPage::readLogs() {
    if (m_task || m_exchange) return;
    DeviceHost& host = m_window.host();
    if (const Outcome may = acquire::checkReadStart(m_state); !may) {
        QMessageBox::information(this, host.caption(), q(may.text()));
        return;
    }
    std::vector<std::string> ticked;
    for (int i = 0; i < m_logs->count(); ++i)
        if (m_logs->item(i)->checkState() == Qt::Checked) ticked.push_back(m_logs->item(i)->text().toStdString());
    auto selection = acquire::selectionFromLines(ticked, m_state);
    if (selection.empty()) return;

    host.disableDeviceCommands();
    m_files->clear();
    m_read->setEnabled(false);
    m_logs->setEnabled(false);
    m_stop->setEnabled(true);
    m_ticked = static_cast<int>(selection.size());
    m_left->setText(QString::number(m_ticked));
    m_leftLabel->show();
    m_left->show();
    const QString reading = QString::fromUtf8(acquire::texts::kRegistratorReading) +
                            QString::number(acquire::registratorLogNumber(selection.front().address));
    host.setMainStatus(reading);
    m_window.setStatus(reading);
    m_readMode->setEnabled(false);
    m_clearMode->setEnabled(false);

    m_resultText.clear();
    m_clearing = false;
    link::Link& link = m_window.link();
    acquire::RegistratorReadOptions options;
    options.archiveRoot = host.archiveRoot();
    // The read names logs without header into its own copy of their table entries.
    m_task = startTask(
        this,
        [&link, options, selection = std::move(selection)](const std::atomic<bool>& stop,
                                                           const acquire::ProgressCallback& report) mutable {
            acquire::StatusText status;
            auto opts = options;
            opts.status = &status;
            return acquire::readRegistratorLogs(link, selection, opts, report, stop);
        },
        [this](const acquire::RegistratorReadResult& r) {
            m_resultText = q(r ? acquire::texts::kRegistratorDone : r.text());
            readDone();
        });
    connect(m_task.get(), &WorkerTask::progress, this, &RegistratorPage::readProgress, Qt::QueuedConnection);
}

void RegistratorPage::stopReading() {
    if (m_task && !m_clearing) m_task->requestStop();
}

void RegistratorPage::readProgress(qint64 value, const QString& statusText, const QString& path) {
    if (!m_task) return;
    DeviceHost& host = m_window.host();
    if (value > 0) {
        host.setMainStatus(statusText);
        m_window.setStatus(statusText);
        m_progress->setValue(static_cast<int>(value));
    } else {
        const QString created = QString::fromUtf8(acquire::texts::kFileCreated) + path;
        host.setMainStatus(created);
        m_window.setStatus(created);
        m_files->addItem(path);
        m_left->setText(QString::number(m_ticked - m_files->count()));
    }
}

void RegistratorPage::readDone() {
    if (!m_task || m_clearing) return;
    m_task.reset();
    DeviceHost& host = m_window.host();
    host.setMainStatus(QString());
    host.enableDeviceCommands(link::LinkStatus::Registrator);
    m_window.setStatus(m_resultText);
    m_read->setEnabled(true);
    m_logs->setEnabled(true);
    m_stop->setEnabled(false);
    m_leftLabel->hide();
    m_left->hide();
    m_readMode->setEnabled(true);
    m_clearMode->setEnabled(true);
    m_progress->setValue(0);
}

void RegistratorPage::clearRegistrator() {
    if (m_task || m_exchange) return;
    const auto answer = QMessageBox::warning(this, QString::fromUtf8(acquire::texts::kWarningTitle),
                                             QString::fromUtf8(acquire::texts::kClearQuestion),
                                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (answer != QMessageBox::Ok) return;
    link::Link& link = m_window.link();
    m_exchange = startTask(
        this,
        [&link](const std::atomic<bool>& stop, const acquire::ProgressCallback&) {
            return acquire::clearRegistrator(link, &stop);
        },
        [this](const Outcome& r) { clearAnswered(r); });
    startExchangeShown();
}

void RegistratorPage::clearAnswered(const Outcome& r) {
    m_exchange.reset();
    setEnabled(true);
    if (!r) {
        m_window.setStatus(q(r.text()));
        return;
    }
    DeviceHost& host = m_window.host();
    host.disableDeviceCommands();
    const QString clearing = QString::fromUtf8(acquire::texts::kClearing);
    host.setMainStatus(clearing);
    m_window.setStatus(clearing);
    m_clear->setEnabled(false);
    m_check->setEnabled(false);
    m_readMode->setEnabled(false);
    m_clearMode->setEnabled(false);
    m_clearing = true;
    const auto wait = m_clearWait;
    m_task = startTask(
        this,
        [wait](const std::atomic<bool>& stop, const acquire::ProgressCallback&) {
            acquire::waitAfterClear(stop, wait);
        },
        [this] { clearDone(); });
}

void RegistratorPage::clearDone() {
    if (!m_task || !m_clearing) return;
    const bool aborted = m_task->stopRequested();
    m_task.reset();
    m_clearing = false;
    DeviceHost& host = m_window.host();
    host.setMainStatus(QString());
    host.enableDeviceCommands(link::LinkStatus::Registrator);
    m_window.setStatus(QString());
    m_clear->setEnabled(true);
    m_check->setEnabled(true);
    m_readMode->setEnabled(true);
    m_clearMode->setEnabled(true);
    // The window is closing: no state read then.
    if (aborted) return;
    readState();
}

void RegistratorPage::abortWork() {
    // The state read and the clear command have no stop: they end after their attempts.
    m_exchange.reset();
    if (!m_task) return;
    m_task->requestStop();
    m_task->wait();
    if (m_clearing) clearDone();
    else readDone();
}

}  // namespace lumo::gui
