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
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/app/path_text.h"
#include "core/link/link_test.h"
#include "core/link/serial_port.h"
#include "gui/settings/key_filters.h"
#include "gui/settings/link_test_thread.h"
#include "gui/settings/spin_edit.h"
#include "gui/shell/main_window.h"

namespace lumo::gui {

namespace {

QStringList toQt(const std::vector<std::string>& list) {
    QStringList out;
    for (const auto& s : list) out.append(QString::fromStdString(s));
    return out;
}

template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

}  // namespace

QString SettingsDialog::caption() { return QStringLiteral("Настройки ПО ЛУМО"); }

SettingsDialog::SettingsDialog(MainWindow& main, QWidget* parent) : ChildWindow(ChildKind::Settings, parent), m_main(main) {
    setObjectName(QStringLiteral("FormOption"));
    setWindowTitle(caption());
    m_pages = named(new QTabWidget(this), "pages");
    buildGeneralPage();
    buildLinkPage();
    buildStatePage();

    m_apply = named(new QPushButton(QStringLiteral("Применить"), this), "btApply");
    m_close = named(new QPushButton(QStringLiteral("Закрыть"), this), "btClose");
    connect(m_apply, &QPushButton::clicked, this, &SettingsDialog::applyClick);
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
    connect(m_port, &QComboBox::currentIndexChanged, this, [this] { changed(true); });
    connect(m_speed, &QComboBox::currentIndexChanged, this, [this] { changed(true); });
    connect(m_address, &SpinEdit::textEdited, this, [this] { changed(true); });
    connect(m_period, &SpinEdit::textEdited, this, [this] { m_apply->setEnabled(true); });
    connect(m_period, &SpinEdit::left, this, &SettingsDialog::periodLeft);
    connect(m_period, &SpinEdit::stepped, this, &SettingsDialog::periodLeft);
    resize(560, 440);
}

SettingsDialog::~SettingsDialog() {
    if (m_thread) {
        m_thread->requestStop();
        m_thread->wait();
        delete m_thread;
    }
}

void SettingsDialog::buildGeneralPage() {
    auto* page = new QWidget;
    auto* archive = new QGroupBox(QStringLiteral("Настройки архива"), page);
    m_archive = named(new QLineEdit(archive), "edArchive");
    m_archive->setReadOnly(true);
    auto* browse = named(new QPushButton(QStringLiteral("..."), archive), "btArchive");
    browse->setFixedWidth(32);
    connect(browse, &QPushButton::clicked, this, &SettingsDialog::archiveClick);
    auto* row = new QHBoxLayout;
    row->addWidget(m_archive, 1);
    row->addWidget(browse);
    auto* a = new QVBoxLayout(archive);
    a->addWidget(new QLabel(QStringLiteral("Назначить папку для архивных файлов:"), archive));
    a->addLayout(row);

    auto* language = new QGroupBox(QStringLiteral("Выбор языка"), page);
    m_language = named(new QComboBox(language), "cbLanguage");
    m_language->addItems({QStringLiteral("Английский"), QStringLiteral("Русский")});
    m_language->setEnabled(false);  // the flag is kept, but only Russian texts exist
    (new QVBoxLayout(language))->addWidget(m_language);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(archive);
    layout->addWidget(language);
    layout->addStretch(1);
    m_pages->addTab(page, QStringLiteral("Общие"));
}

void SettingsDialog::buildLinkPage() {
    auto* page = new QWidget;
    m_params = named(new QGroupBox(QStringLiteral("Параметры обмена с устройством"), page), "gbParams");
    auto* serial = new QGroupBox(QStringLiteral("Последовательный порт"), m_params);
    m_port = named(new QComboBox(serial), "cbPort");
    m_speed = named(new QComboBox(serial), "cbSpeed");
    m_speed->addItems(toQt(link::speedList()));
    m_address = named(new SpinEdit(1, kMaxAddress, acceptAddressKey, serial), "edAddress");
    auto* form = new QFormLayout(serial);
    form->addRow(QStringLiteral("Порт:"), m_port);
    form->addRow(QStringLiteral("Скорость:"), m_speed);
    form->addRow(QStringLiteral("Адрес:"), m_address);
    m_test = named(new QPushButton(QStringLiteral("Тест подключения"), m_params), "btTest");
    connect(m_test, &QPushButton::clicked, this, &SettingsDialog::testClick);
    auto* p = new QHBoxLayout(m_params);
    p->addWidget(serial, 1);
    p->addWidget(m_test, 0, Qt::AlignBottom);

    m_auto = named(new QGroupBox(QStringLiteral("Автоматическая настройка обмена"), page), "gbAuto");
    m_allPorts = named(new QCheckBox(QStringLiteral("Порт"), m_auto), "chPort");
    m_allSpeeds = named(new QCheckBox(QStringLiteral("Скорость"), m_auto), "chSpeed");
    m_allAddresses = named(new QCheckBox(QStringLiteral("Адрес"), m_auto), "chAddress");
    m_search = named(new QPushButton(QStringLiteral("Начать поиск"), m_auto), "btSearch");
    connect(m_search, &QPushButton::clicked, this, &SettingsDialog::searchClick);
    auto* warning = new QLabel(QStringLiteral("ПРЕДУПРЕЖДЕНИЕ: Поиск по всем параметрам займет продолжительное время."), m_auto);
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

    m_progress = named(new QProgressBar(page), "pbProgress");
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 500);
    m_progress->setValue(0);
    m_stop = named(new QPushButton(QStringLiteral("Прервать поиск"), page), "btStop");
    m_stop->setEnabled(false);
    connect(m_stop, &QPushButton::clicked, this, &SettingsDialog::stopClick);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_stop);

    auto* panels = new QHBoxLayout;
    const QString initial[4] = {QStringLiteral(" Порт"), QStringLiteral(" Скорость"), QStringLiteral("Адрес:"),
                                QStringLiteral(" Результат теста/поиска")};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(initial[i], page);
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
    m_pages->addTab(page, QStringLiteral("\u0421\u041e\u041c-порт"));
}

void SettingsDialog::buildStatePage() {
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("Настройки окна текущего состояния"), page);
    m_period = named(new SpinEdit(0, kMaxPeriod, acceptPeriodKey, group), "edPeriod");
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Частота опроса текущих параметров *, с:"), group));
    row->addWidget(m_period);
    row->addStretch(1);
    auto* note = new QLabel(QStringLiteral("* Частота опроса = 0 отменяет периодический опрос текущих параметров"), group);
    note->setWordWrap(true);
    auto* g = new QVBoxLayout(group);
    g->addLayout(row);
    g->addWidget(note);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch(1);
    m_pages->addTab(page, QStringLiteral("Текущее состояние"));
}

void SettingsDialog::fillFromSettings() {
    const AppSettings& s = m_main.settings();
    // The system's serial ports first, then the simulated devices.
    m_port->addItems(toQt(link::listPortNames()));
    m_language->setCurrentIndex(s.languageFlag != 0 ? 1 : 0);
    m_archive->setText(QString::fromStdString(app::pathToUtf8(s.archiveRoot)));
    const int port = m_port->findText(QString::fromStdString(s.portName));
    m_port->setCurrentIndex(port >= 0 ? port : (m_port->count() > 0 ? 0 : -1));
    const int speed = m_speed->findText(QString::fromStdString(s.speed));
    m_speed->setCurrentIndex(speed >= 0 ? speed : m_speed->findText(QStringLiteral("38400")));
    m_address->setText(QString::fromStdString(s.address));
    m_period->setText(QString::number(s.pollingPeriod));
    m_apply->setEnabled(false);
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
    m_panels[0]->setText(QStringLiteral("Порт"));
    m_panels[1]->setText(QStringLiteral("Скорость"));
    m_panels[2]->setText(QStringLiteral("Адрес: "));
    m_panels[3]->setText(QStringLiteral("Результат теста/поиска"));
}

void SettingsDialog::periodLeft() {
    const int period = periodFromBox(m_period->text());
    if (QString::number(period) != m_period->text()) m_period->setText(QString::number(period));
    m_main.applyPollingPeriod(period);
}

void SettingsDialog::archiveClick() {
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Назначить папку для архивных файлов:"),
                                                             m_archive->text());
    if (chosen.isEmpty()) return;
    m_archive->setText(QDir::toNativeSeparators(chosen));
    m_apply->setEnabled(true);
}

void SettingsDialog::applyClick() {
    AppSettings& s = m_main.settings();
    s.archiveRoot = app::pathFromUtf8(QDir::fromNativeSeparators(m_archive->text()).toStdString());
    ensureArchive(s);
    s.languageFlag = m_language->currentIndex();
    s.pollingPeriod = periodFromBox(m_period->text());
    s.portName = m_port->currentText().toStdString();
    s.speed = m_speed->currentText().toStdString();
    s.address = m_address->text().toStdString();
    if (!saveOptions(m_main.settingsFolder(), s))
        QMessageBox::warning(this, QStringLiteral("Предупреждение"), QStringLiteral("Настройки не сохранены!"));
    close();
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
    // The window goes with the frame or "Закрыть все" even while a test runs: the test is
    // stopped, and what it found still takes effect.
    if (m_thread) {
        m_thread->requestStop();
        m_thread->wait();
        linkTestDone();
    }
    event->accept();
}

void SettingsDialog::testClick() { startLinkTest(true); }

void SettingsDialog::searchClick() {
    if (!m_allPorts->isChecked() && !m_allSpeeds->isChecked() && !m_allAddresses->isChecked()) return;
    startLinkTest(false);
}

void SettingsDialog::stopClick() {
    if (m_thread) m_thread->requestStop();
}

}  // namespace lumo::gui
