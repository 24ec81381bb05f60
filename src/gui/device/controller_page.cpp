#include "gui/device/controller_page.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/acquire/texts.h"
#include "core/service/clock.h"
#include "gui/device/device_window.h"
#include "gui/device/mode_selector.h"
#include "gui/shell/display_locale.h"
#include "gui/shell/worker_task.h"

namespace lumo::gui {
namespace {

constexpr int kFollowPeriodMs = 500;

QString fromUtf8(const std::string& s) { return QString::fromStdString(s); }

QDateTime toDateTime(const service::ClockValue& v) {
    return QDateTime(QDate(v.year, v.month, v.day), QTime(v.hour, v.minute, v.second));
}

service::ClockValue toClock(const QDate& d, const QTime& t) {
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

}  // namespace

ControllerPage::ControllerPage(DeviceWindow& window) : m_window(window) {
    setObjectName(QStringLiteral("controllerPage"));
    const ModeSelector modes = buildModeSelector(
        this, {QStringLiteral("Чтение журнала"), QStringLiteral("readLogMode"), [this] { chooseMode(Mode::ReadLog); }},
        {QStringLiteral("Синхронизация времени"), QStringLiteral("clockMode"), [this] { chooseMode(Mode::Clock); }});
    m_readMode = modes.first;
    m_clockMode = modes.second;
    buildReadGroup();
    buildClockGroup();
    buildPcClockFollow();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modes.group);
    layout->addWidget(m_readGroup);
    layout->addWidget(m_clockGroup);
    layout->addStretch(1);

    chooseMode(Mode::ReadLog);
}

void ControllerPage::buildReadGroup() {
    m_readGroup = new QGroupBox(QStringLiteral("Чтение журнала"), this);
    m_read = new QPushButton(QStringLiteral("Считать"), m_readGroup);
    m_read->setObjectName(QStringLiteral("readLogButton"));
    m_read->setToolTip(QStringLiteral("Считать журнал"));
    m_stop = new QPushButton(QStringLiteral("Остановить"), m_readGroup);
    m_stop->setObjectName(QStringLiteral("stopLogButton"));
    m_stop->setEnabled(false);
    auto* fileLabel = new QLabel(QStringLiteral("Создан файл:"), m_readGroup);
    m_file = new QLineEdit(m_readGroup);
    m_file->setObjectName(QStringLiteral("createdFileEdit"));
    m_file->setReadOnly(true);
    m_file->installEventFilter(this);
    m_leftLabel = new QLabel(QStringLiteral("Осталось, мин:"), m_readGroup);
    m_left = new QLabel(QStringLiteral("1"), m_readGroup);
    m_left->setObjectName(QStringLiteral("logMinutesLeft"));
    m_leftLabel->hide();
    m_left->hide();
    m_progress = new QProgressBar(m_readGroup);
    m_progress->setObjectName(QStringLiteral("logProgress"));
    m_progress->setRange(0, static_cast<int>(acquire::kProgressMaximum));
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    auto* readLayout = new QGridLayout(m_readGroup);
    readLayout->addWidget(m_read, 0, 0);
    readLayout->addWidget(m_stop, 0, 1);
    readLayout->addWidget(m_leftLabel, 0, 2, Qt::AlignRight);
    readLayout->addWidget(m_left, 0, 3);
    readLayout->addWidget(m_progress, 1, 0, 1, 4);
    readLayout->addWidget(fileLabel, 2, 0, 1, 4);
    readLayout->addWidget(m_file, 3, 0, 1, 4);
    readLayout->setColumnStretch(2, 1);
    connect(m_read, &QPushButton::clicked, this, &ControllerPage::readLog);
    connect(m_stop, &QPushButton::clicked, this, &ControllerPage::stopReading);
}

void ControllerPage::buildClockGroup() {
    m_clockGroup = new QGroupBox(QStringLiteral("Синхронизация времени"), this);
    const QDateTime now = QDateTime::currentDateTime();
    m_date = new QDateEdit(now.date(), m_clockGroup);
    m_date->setObjectName(QStringLiteral("clockDate"));
    m_date->setCalendarPopup(true);
    followDisplayLocale(m_date);
    m_time = new QTimeEdit(now.time(), m_clockGroup);
    m_time->setObjectName(QStringLiteral("clockTime"));
    followDisplayLocale(m_time);
    m_sync = new QCheckBox(QStringLiteral("Синхронизация с ПЭВМ"), m_clockGroup);
    m_sync->setObjectName(QStringLiteral("followPcClockBox"));
    m_readClock = new QPushButton(QStringLiteral("Считать время"), m_clockGroup);
    m_readClock->setObjectName(QStringLiteral("readClockButton"));
    m_writeClock = new QPushButton(QStringLiteral("Записать время"), m_clockGroup);
    m_writeClock->setObjectName(QStringLiteral("writeClockButton"));
    auto* clockLayout = new QGridLayout(m_clockGroup);
    clockLayout->addWidget(m_date, 0, 0);
    clockLayout->addWidget(m_time, 0, 1);
    clockLayout->addWidget(m_sync, 1, 0, 1, 2);
    clockLayout->addWidget(m_readClock, 2, 0);
    clockLayout->addWidget(m_writeClock, 2, 1);
    connect(m_readClock, &QPushButton::clicked, this, &ControllerPage::readClock);
    connect(m_writeClock, &QPushButton::clicked, this, &ControllerPage::writeClock);
}

void ControllerPage::buildPcClockFollow() {
    m_syncTimer = new QTimer(this);
    m_syncTimer->setObjectName(QStringLiteral("pcClockTimer"));
    m_syncTimer->setInterval(kFollowPeriodMs);
    connect(m_syncTimer, &QTimer::timeout, this, &ControllerPage::followPcClock);
    connect(m_sync, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            followPcClock();
            m_syncTimer->start();
        } else {
            m_syncTimer->stop();
        }
    });
}

ControllerPage::~ControllerPage() { abortWork(); }

void ControllerPage::chooseMode(Mode mode) {
    m_mode = mode;
    const bool reading = mode == Mode::ReadLog;
    m_readMode->setChecked(reading);
    m_clockMode->setChecked(!reading);
    // The stop button keeps its own state: it is disabled on its own while no read runs.
    m_readGroup->setEnabled(reading);
    m_clockGroup->setEnabled(!reading);
    if (reading) m_sync->setChecked(false);
}

void ControllerPage::stopClockFollow() { m_sync->setChecked(false); }

QString ControllerPage::createdFile() const { return m_file->text(); }

void ControllerPage::readLog() {
    if (m_task) return;
    if (m_window.link().status() != link::LinkStatus::Controller) return;
    m_readMode->setEnabled(false);
    m_clockMode->setEnabled(false);
    DeviceHost& host = m_window.host();
    host.disableDeviceCommands();
    m_file->clear();
    m_read->setEnabled(false);
    m_stop->setEnabled(true);
    m_left->setText(QStringLiteral("1"));
    m_leftLabel->show();
    m_left->show();
    const QString reading = QString::fromUtf8(acquire::texts::kControllerReading);
    host.setMainStatus(reading);
    m_window.setStatus(reading);

    link::Link& link = m_window.link();
    acquire::ControllerReadOptions options;
    options.archiveRoot = host.archiveRoot();
    m_resultText.clear();
    m_task = startTask(
        this,
        [&link, options](const std::atomic<bool>& stop, const acquire::ProgressCallback& report) {
            return acquire::readControllerLog(link, options, report, stop);
        },
        [this](const acquire::ControllerReadResult& r) {
            m_resultText = fromUtf8(r ? acquire::texts::kControllerDone : r.text());
            logDone();
        });
    connect(m_task.get(), &WorkerTask::progress, this, &ControllerPage::logProgress, Qt::QueuedConnection);
}

void ControllerPage::stopReading() {
    if (m_task) m_task->requestStop();
}

void ControllerPage::logProgress(qint64 value, const QString& statusText, const QString& path) {
    if (!m_task) return;
    DeviceHost& host = m_window.host();
    if (value > 0) {
        host.setMainStatus(statusText);
        m_window.setStatus(statusText);
        m_progress->setValue(static_cast<int>(value));
        m_left->setText(QString::number(acquire::remainingMinutes(value, m_window.link().speed())));
    } else {
        host.setMainStatus(QString::fromUtf8(acquire::texts::kFileCreated) + path);
        m_file->setText(path);
    }
}

void ControllerPage::logDone() {
    if (!m_task) return;
    m_task.reset();
    DeviceHost& host = m_window.host();
    host.setMainStatus(QString());
    host.enableDeviceCommands(link::LinkStatus::Controller);
    m_window.setStatus(m_resultText);
    m_readMode->setEnabled(true);
    m_clockMode->setEnabled(true);
    m_progress->setValue(0);
    m_leftLabel->hide();
    m_left->hide();
    m_stop->setEnabled(false);
    m_read->setEnabled(true);
}

void ControllerPage::abortWork() {
    // A clock exchange has no stop: it ends after its attempts.
    m_exchange.reset();
    if (!m_task) return;
    m_task->requestStop();
    m_task->wait();
    logDone();
}

void ControllerPage::followPcClock() {
    const QDateTime now = QDateTime::currentDateTime();
    m_date->setDate(now.date());
    m_time->setTime(now.time());
}

void ControllerPage::readClock() {
    if (m_exchange) return;
    m_window.setStatus(QString());
    m_sync->setChecked(false);
    m_readClock->setEnabled(false);
    m_writeClock->setEnabled(false);
    link::Link& link = m_window.link();
    m_exchange = startTask(
        this,
        [&link](const std::atomic<bool>& stop, const acquire::ProgressCallback&) {
            return service::readClock(link, &stop);
        },
        [this](const service::ClockReadResult& r) {
            if (r.ok()) {
                const QDateTime value = toDateTime(r->value);
                m_date->setDate(value.date());
                m_time->setTime(value.time());
            }
            clockExchangeDone(fromUtf8(r.ok() ? service::kTextClockRead : r.text()));
        });
}

void ControllerPage::writeClock() {
    if (m_exchange) return;
    m_window.setStatus(QString());
    // With the follow ticked the PC's time at the moment of the click is written.
    const service::ClockValue value =
        m_sync->isChecked() ? service::pcClock() : toClock(m_date->date(), m_time->time());
    m_readClock->setEnabled(false);
    m_writeClock->setEnabled(false);
    link::Link& link = m_window.link();
    m_exchange = startTask(
        this,
        [&link, value](const std::atomic<bool>& stop, const acquire::ProgressCallback&) {
            return service::writeClock(link, value, &stop);
        },
        [this](const service::ClockWriteResult& r) {
            clockExchangeDone(fromUtf8(r.ok() ? service::kTextClockWritten : r.text()));
        });
}

void ControllerPage::clockExchangeDone(const QString& status) {
    m_exchange.reset();
    m_readClock->setEnabled(true);
    m_writeClock->setEnabled(true);
    m_window.setStatus(status);
}

bool ControllerPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_file && event->type() == QEvent::MouseButtonDblClick && !m_file->text().isEmpty()) {
        emit m_window.logFileActivated(m_file->text());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace lumo::gui
