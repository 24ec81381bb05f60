#include "gui/settings/settings_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/app/path_text.h"
#include "core/app/settings_dialog.h"
#include "core/link/link_test.h"
#include "core/link/serial_port.h"
#include "gui/settings/port_watcher.h"
#include "gui/settings/spin_edit.h"
#include "gui/shell/main_window.h"
#include "gui/shell/worker_task.h"

namespace lumo::gui {

namespace {

QStringList toQt(const std::vector<std::string>& list) {
    QStringList out;
    for (const auto& s : list) out.append(QString::fromStdString(s));
    return out;
}

// The dialog's keystroke rules take the key as UTF-8 text, backspace as "\b".
SpinEdit::KeyFilter keyRule(bool (*rule)(std::string_view, std::string_view)) {
    return [rule](const QString& text, QChar key) {
        const std::string k = key == QChar(0x08) ? std::string("\b") : QString(key).toStdString();
        return rule(text.toStdString(), k);
    };
}

template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

}  // namespace

QString SettingsDialog::caption() { return QString::fromUtf8(app::kOptionCaption); }

SettingsDialog::SettingsDialog(MainWindow& main, QWidget* parent)
    : ChildWindow(ChildKind::Settings, parent), m_main(main) {
    setObjectName(QStringLiteral("settingsDialog"));
    setWindowTitle(caption());
    m_pages = named(new QTabWidget(this), "pages");
    buildGeneralPage();
    buildLinkPage();
    buildStatePage();

    m_apply = named(new QPushButton(QString::fromUtf8(app::kButtonApply), this), "applyButton");
    m_close = named(new QPushButton(QString::fromUtf8(app::kButtonClose), this), "closeButton");
    connect(m_apply, &QPushButton::clicked, this, &SettingsDialog::applyAndClose);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    fillFromSettings();
    // User edits only: the values above were filled before these connections.
    connect(m_language, &QComboBox::currentIndexChanged, this, [this] { changed(false); });
    connect(m_numberFormat, &QComboBox::currentIndexChanged, this, [this] { changed(false); });
    connect(m_feedbackMail, &QLineEdit::textEdited, this, [this] { changed(false); });
    connect(m_port, &QComboBox::currentIndexChanged, this, [this] { changed(true); });
    connect(m_port, &QComboBox::currentIndexChanged, this, &SettingsDialog::showPortId);
    m_watcher = new PortWatcher(this);
    connect(m_watcher, &PortWatcher::portsChanged, this, &SettingsDialog::systemPortsChanged);
    systemPortsChanged(m_watcher->ports());
    connect(m_speed, &QComboBox::currentIndexChanged, this, [this] { changed(true); });
    connect(m_address, &SpinEdit::textEdited, this, [this] { changed(true); });
    connect(m_period, &SpinEdit::textEdited, this, [this] { m_apply->setEnabled(true); });
    connect(m_period, &SpinEdit::left, this, &SettingsDialog::periodLeft);
    connect(m_period, &SpinEdit::stepped, this, &SettingsDialog::periodLeft);
}

SettingsDialog::~SettingsDialog() {
    // The test uses the main window's link: it ends before the dialog goes.
    m_task.reset();
}

void SettingsDialog::buildGeneralPage() {
    auto* page = new QWidget;
    auto* archive = new QGroupBox(QString::fromUtf8(app::kGroupArchive), page);
    m_archive = named(new QLineEdit(archive), "archiveEdit");
    m_archive->setReadOnly(true);
    auto* browse = named(new QPushButton(QStringLiteral("..."), archive), "archiveBrowseButton");
    browse->setFixedWidth(32);
    connect(browse, &QPushButton::clicked, this, &SettingsDialog::chooseArchiveFolder);
    auto* row = new QHBoxLayout;
    row->addWidget(m_archive, 1);
    row->addWidget(browse);
    auto* a = new QVBoxLayout(archive);
    a->addWidget(new QLabel(QString::fromUtf8(app::kLabelArchive), archive));
    a->addLayout(row);

    auto* language = new QGroupBox(QString::fromUtf8(app::kGroupLanguage), page);
    m_language = named(new QComboBox(language), "languageBox");
    for (const char* language : app::kLanguages) m_language->addItem(QString::fromUtf8(language));
    m_language->setEnabled(false);  // the flag is kept, but only Russian texts exist
    (new QVBoxLayout(language))->addWidget(m_language);

    auto* formats = new QGroupBox(QString::fromUtf8(app::kGroupFormats), page);
    m_numberFormat = named(new QComboBox(formats), "numberFormatBox");
    for (const char* format : app::kNumberFormats) m_numberFormat->addItem(QString::fromUtf8(format));
    (new QVBoxLayout(formats))->addWidget(m_numberFormat);

    auto* setpoints = new QGroupBox(QString::fromUtf8(app::kGroupSetpointWrite), page);
    m_backup = named(new QCheckBox(QString::fromUtf8(app::kCheckBackup), setpoints), "backupBox");
    (new QVBoxLayout(setpoints))->addWidget(m_backup);
    connect(m_backup, &QCheckBox::toggled, this, [this] { changed(false); });

    auto* feedback = new QGroupBox(QString::fromUtf8(app::kGroupFeedback), page);
    m_feedbackMail = named(new QLineEdit(feedback), "feedbackMailEdit");
    auto* f = new QVBoxLayout(feedback);
    f->addWidget(new QLabel(QString::fromUtf8(app::kLabelFeedbackMail), feedback));
    f->addWidget(m_feedbackMail);

    // The lists keep the width of their longest entry, not the page's.
    auto* columns = new QHBoxLayout;
    columns->addWidget(language);
    columns->addWidget(formats);
    columns->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(archive);
    layout->addLayout(columns);
    layout->addWidget(feedback);
    layout->addWidget(setpoints);
    layout->addStretch(1);
    m_pages->addTab(page, QString::fromUtf8(app::kPageCommon));
}

void SettingsDialog::buildLinkPage() {
    auto* page = new QWidget;
    m_params = named(new QGroupBox(QString::fromUtf8(app::kGroupExchange), page), "exchangeGroup");
    auto* serial = new QGroupBox(QString::fromUtf8(app::kGroupSerialPort), m_params);
    m_port = named(new QComboBox(serial), "portBox");
    m_speed = named(new QComboBox(serial), "speedBox");
    for (const char* speed : app::kSpeeds) m_speed->addItem(QString::fromUtf8(speed));
    m_address = named(new SpinEdit(app::kMinAddress, app::kMaxAddressBox, keyRule(app::acceptAddressKey), serial),
                      "addressEdit");
    auto* form = new QFormLayout(serial);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_portId = named(new QLabel(serial), "portIdLabel");
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(m_port);
    portRow->addWidget(m_portId, 1);
    form->addRow(QString::fromUtf8(app::kLabelPort), portRow);
    form->addRow(QString::fromUtf8(app::kLabelSpeed), m_speed);
    form->addRow(QString::fromUtf8(app::kLabelAddress), m_address);
    m_test = named(new QPushButton(QString::fromUtf8(app::kButtonTest), m_params), "testButton");
    connect(m_test, &QPushButton::clicked, this, &SettingsDialog::testLink);
    auto* p = new QHBoxLayout(m_params);
    p->addWidget(serial, 1);
    p->addWidget(m_test, 0, Qt::AlignBottom);

    m_auto = named(new QGroupBox(QString::fromUtf8(app::kGroupAutoSearch), page), "autoSearchGroup");
    m_allPorts = named(new QCheckBox(QString::fromUtf8(app::kCheckPort), m_auto), "allPortsBox");
    m_allSpeeds = named(new QCheckBox(QString::fromUtf8(app::kCheckSpeed), m_auto), "allSpeedsBox");
    m_allAddresses = named(new QCheckBox(QString::fromUtf8(app::kCheckAddress), m_auto), "allAddressesBox");
    m_search = named(new QPushButton(QString::fromUtf8(app::kButtonStartSearch), m_auto), "searchButton");
    connect(m_search, &QPushButton::clicked, this, &SettingsDialog::searchDevices);
    auto* warning = new QLabel(QString::fromUtf8(app::kSearchWarning), m_auto);
    warning->setWordWrap(true);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_allPorts);
    boxes->addWidget(m_allSpeeds);
    boxes->addWidget(m_allAddresses);
    boxes->addStretch(1);
    boxes->addWidget(m_search);
    auto* s = new QVBoxLayout(m_auto);
    s->addLayout(boxes);
    s->addWidget(warning);

    m_progress = named(new QProgressBar(page), "searchProgress");
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 500);
    m_progress->setValue(0);
    m_stop = named(new QPushButton(QString::fromUtf8(app::kButtonStopSearch), page), "stopSearchButton");
    m_stop->setEnabled(false);
    connect(m_stop, &QPushButton::clicked, this, &SettingsDialog::stopSearch);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_stop);

    auto* panels = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(QString::fromUtf8(app::kStatusPanelsInitial[i]), page);
        m_panels[i]->setObjectName(QStringLiteral("optPanel%1").arg(i));
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        panels->addWidget(m_panels[i], i == 3 ? 1 : 0);
        if (i < 3) m_panels[i]->setMinimumWidth(90);
    }

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_params);
    layout->addWidget(m_auto);
    layout->addLayout(progressRow);
    layout->addStretch(1);
    layout->addLayout(panels);
    m_pages->addTab(page, QString::fromUtf8(app::kPageComPort));
}

void SettingsDialog::buildStatePage() {
    auto* page = new QWidget;
    auto* group = new QGroupBox(QString::fromUtf8(app::kGroupCurrentState), page);
    m_period = named(new SpinEdit(0, app::kMaxPollPeriod, keyRule(app::acceptPeriodKey), group), "pollPeriodEdit");
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8(app::kLabelPeriod), group));
    row->addWidget(m_period);
    row->addStretch(1);
    auto* note = new QLabel(QString::fromUtf8(app::kNotePeriod), group);
    note->setWordWrap(true);
    auto* g = new QVBoxLayout(group);
    g->addLayout(row);
    g->addWidget(note);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch(1);
    m_pages->addTab(page, QString::fromUtf8(app::kPageCurrentState));
}

void SettingsDialog::fillFromSettings() {
    // The system's serial ports first, then the simulated devices.
    const std::vector<std::string> ports = link::listPortNames();
    m_port->addItems(toQt(ports));
    const app::DialogBoxes boxes = app::dialogBoxes(m_main.settings(), ports);
    m_language->setCurrentIndex(boxes.languageIndex);
    m_archive->setText(QString::fromStdString(boxes.archiveRoot));
    if (const int i = m_port->findText(QString::fromStdString(boxes.port)); i >= 0) m_port->setCurrentIndex(i);
    else if (!boxes.port.empty()) {
        m_port->addItem(QString::fromStdString(boxes.port));
        m_port->setCurrentIndex(m_port->count() - 1);
    }
    m_speed->setCurrentIndex(m_speed->findText(QString::fromStdString(boxes.speed)));
    m_address->setText(QString::fromStdString(boxes.address));
    m_period->setText(QString::number(boxes.period));
    m_numberFormat->setCurrentIndex(boxes.numberFormatIndex);
    m_feedbackMail->setText(QString::fromStdString(boxes.feedbackMail));
    m_backup->setChecked(boxes.backup);
    m_apply->setEnabled(false);
}

void SettingsDialog::lookForPorts() { m_watcher->look(); }

void SettingsDialog::systemPortsChanged(const QStringList& ports) {
    const QString current = m_port->currentText();
    {
        const QSignalBlocker quiet(m_port);
        for (const QString& gone : m_systemPorts)
            if (!ports.contains(gone))
                if (const int i = m_port->findText(gone); i >= 0) m_port->removeItem(i);
        // The system's ports lead the list in their order: a new one goes where it belongs.
        for (int at = 0; at < ports.size(); ++at)
            if (m_port->findText(ports[at]) < 0) m_port->insertItem(at, ports[at]);
        for (const QString& p : ports)
            if (const int i = m_port->findText(p); i >= 0) m_port->setItemData(i, portDeviceIdText(p), Qt::ToolTipRole);
    }
    m_systemPorts = ports;
    // The chosen adapter was pulled out: the choice moved to another port, which the link
    // panels must not claim to have tested.
    if (m_port->currentText() != current) changed(true);
    showPortId();
}

void SettingsDialog::showPortId() {
    const QString id = portDeviceIdText(m_port->currentText());
    m_portId->setText(id);
    m_portId->setToolTip(id);
}

void SettingsDialog::showLinkPage() { m_pages->setCurrentIndex(1); }

void SettingsDialog::presetLink(const QString& port, const QString& speed, const QString& address) {
    if (const int i = m_port->findText(port); i >= 0) m_port->setCurrentIndex(i);
    if (const int i = m_speed->findText(speed); i >= 0) m_speed->setCurrentIndex(i);
    m_address->setText(address);
    changed(true);
}

QString SettingsDialog::statusPanel(int panel) const {
    return panel >= 0 && panel < 4 ? m_panels[panel]->text() : QString();
}

void SettingsDialog::changed(bool resetPanels) {
    m_apply->setEnabled(true);
    if (!resetPanels) return;
    // A new combination has not been tested: the panels no longer describe it.
    for (int i = 0; i < 4; ++i) m_panels[i]->setText(QString::fromUtf8(app::kStatusPanelsReset[i]));
}

void SettingsDialog::periodLeft() {
    const app::PeriodFromBox p = app::periodFromBox(m_period->text().toStdString());
    if (QString::fromStdString(p.boxText) != m_period->text()) m_period->setText(QString::fromStdString(p.boxText));
    m_main.applyPollingPeriod(p.period);
}

void SettingsDialog::chooseArchiveFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, QString::fromUtf8(app::kLabelArchive), m_archive->text());
    if (chosen.isEmpty()) return;
    m_archive->setText(QDir::toNativeSeparators(chosen));
    m_apply->setEnabled(true);
}

void SettingsDialog::applyAndClose() {
    if (const Outcome mail = app::checkFeedbackMail(m_feedbackMail->text().toStdString()); !mail) {
        // Nothing is stored and the dialog stays, so the address can be put right.
        QMessageBox::warning(this, QString::fromUtf8(app::kTitleWarning), QString::fromStdString(mail.text()));
        m_pages->setCurrentIndex(0);
        m_feedbackMail->setFocus();
        return;
    }
    app::DialogBoxes boxes;
    boxes.archiveRoot = QDir::fromNativeSeparators(m_archive->text()).toStdString();
    boxes.languageIndex = m_language->currentIndex();
    boxes.port = m_port->currentText().toStdString();
    boxes.speed = m_speed->currentText().toStdString();
    boxes.address = m_address->text().toStdString();
    boxes.period = app::periodFromBox(m_period->text().toStdString()).period;
    boxes.numberFormatIndex = m_numberFormat->currentIndex();
    boxes.feedbackMail = m_feedbackMail->text().toStdString();
    boxes.backup = m_backup->isChecked();
    const app::Settings edited = app::settingsFromBoxes(m_main.settings(), boxes);
    const auto applied = app::applySettings(m_main.settings(), edited, m_main.settingsLocation());
    m_main.followFormatSetting();
    // The one box this dialog has always shown for any failure here; the archive folders
    // that could not be made are noted at the next start.
    if (!applied)
        QMessageBox::warning(this, QString::fromUtf8(app::kTitleWarning), QString::fromUtf8(app::kTextNotSaved));
    close();
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
    // The window goes with the frame or "Закрыть все" even while a test runs: the test is
    // stopped, and what it found still takes effect.
    if (m_task) {
        m_task->requestStop();
        m_task->wait();
        linkTestDone();
    }
    event->accept();
}

void SettingsDialog::testLink() { startLinkTest(true); }

void SettingsDialog::searchDevices() {
    if (!m_allPorts->isChecked() && !m_allSpeeds->isChecked() && !m_allAddresses->isChecked()) return;
    startLinkTest(false);
}

void SettingsDialog::stopSearch() {
    if (m_task) m_task->requestStop();
}

void SettingsDialog::setLinkPanel(int panel, const QString& text) {
    if (panel >= 0 && panel < 4) m_panels[panel]->setText(text);
}

void SettingsDialog::clearLinkPanels() {
    for (QLabel* p : m_panels) p->clear();
}

}  // namespace lumo::gui
