// The import dialog's drive, folder, type and file lists; see BestandsKiezer.h.
#include "BestandsKiezer.h"

#include "Algemeen.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kpw {

namespace {

// The captions of the type list, in the index order 0 ADF, 1 XAF, 2 XAS that typeIndex reports;
// kPatronen is indexed by the same number, so the two arrays must stay in step.
const char* const kTypen[3] = {"Vonkelier (*.adf)", "Vonkelier (*.xaf)", "Vonkelier (*.xas)"};
// A payroll file may also come compressed, whole or as the first part of a numbered set; the
// later parts are found from the first and are not chosen themselves.
const char* const kPatronen[3] = {"*.adf", "*.xaf", "*.xas;*.xsc;*.xs0"};

} // namespace

BestandsKiezer::BestandsKiezer(QWidget* parent)
    : QWidget(parent)
{
    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("DrvPadDrive"));
    m_drive->addItem(QDir::rootPath());
    m_mappen = new QListWidget(this);
    m_mappen->setObjectName(QStringLiteral("DirDossier"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("CmbType"));
    m_bestanden = new QListWidget(this);
    m_bestanden->setObjectName(QStringLiteral("flbBestanden"));
    auto* typeLabel = new QLabel(QStringLiteral("Bestandstype"), this);

    auto* links = new QVBoxLayout;
    links->addWidget(m_drive);
    links->addWidget(m_mappen, 1);
    m_rechts = new QVBoxLayout;
    m_rechts->addWidget(typeLabel);
    m_rechts->addWidget(m_type);
    m_rechts->addWidget(m_bestanden, 1);
    auto* geheel = new QHBoxLayout(this);
    geheel->setContentsMargins(0, 0, 0, 0);
    geheel->addLayout(links, 1);
    geheel->addLayout(m_rechts, 1);

    for (const char* t : kTypen)
        m_type->addItem(QLatin1String(t));
    // No type is selected at first, so vulBestanden lists no files until laden or the user picks
    // one.
    m_type->setCurrentIndex(-1);

    // Every index change emits typeGewijzigd, including one set from code; laden blocks the
    // signals around its own change so that it does not emit.
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { emit typeGewijzigd(); });
    // activated fires only on a user's choice, not on setCurrentIndex, so the reset to index 0
    // inside stationGewijzigd does not run it again.
    connect(m_drive, &QComboBox::activated, this, [this] { stationGewijzigd(); });
    // A single click only puts the folder in focus: the file list shows its files while the folder
    // list stays where it is; a double click or Enter (itemActivated) opens it.
    connect(m_mappen, &QListWidget::itemClicked, this, [this] {
        vulBestanden();
        emit mapGewijzigd();
    });
    connect(m_mappen, &QListWidget::itemActivated, this, [this] { mapGeopend(); });
    // Choosing a file (by mouse or keyboard) counts; so does a click on the file that is
    // already current, which changes no row.
    m_bestanden->viewport()->installEventFilter(this);
    // vulBestanden clears the list and sets row -1, which also fires this signal; m_vullen and the
    // row check keep that from counting as a choice.
    connect(m_bestanden, &QListWidget::currentRowChanged, this, [this](int rij) {
        if (!m_vullen && rij >= 0)
            emit bestandGekozen();
    });
    // itemPressed is emitted after the viewport filter has stored the row from before the press.
    // When that row equals the pressed one, currentRowChanged will not fire, so this emits instead
    // and each click reports exactly once.
    connect(m_bestanden, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        if (m_bestanden->row(item) == m_rijVoorKlik)
            emit bestandGekozen();
    });
    connect(m_bestanden, &QListWidget::itemDoubleClicked, this, [this] { emit bestandDubbelGeklikt(); });
}

void BestandsKiezer::voegToeOnderBestanden(QWidget* w)
{
    m_rechts->addWidget(w);
}

bool BestandsKiezer::eventFilter(QObject* object, QEvent* event)
{
    // The row is taken before the list handles the press; the base filter lets the press go on to
    // the list.
    if (object == m_bestanden->viewport() && event->type() == QEvent::MouseButtonPress)
        m_rijVoorKlik = m_bestanden->currentRow();
    return QWidget::eventFilter(object, event);
}

void BestandsKiezer::laden(const QString& startMap, int type)
{
    m_drive->setEnabled(true);
    m_drive->setCurrentIndex(0);
    QString start = startMap.isEmpty() ? QDir::homePath() : startMap;
    // Climbs to the nearest folder that exists, e.g. "/data/oud/weg" with only "/data" present
    // goes to "/data/oud", then "/data"; the root path ends the climb.
    while (!QFileInfo(start).isDir() && start != QDir::rootPath())
        start = QFileInfo(start).absolutePath();
    vulMappen(start);

    // Blocked so that opening the dialog emits no typeGewijzigd.
    m_type->blockSignals(true);
    m_type->setCurrentIndex(type >= 0 && type <= 2 ? type : -1);
    m_type->blockSignals(false);
    // Runs after the type is set: vulMappen left no folder selected, so mapInFocus gives the
    // folder just opened.
    vulBestanden();
    m_bestanden->setEnabled(true);
}

void BestandsKiezer::vulMappen(const QString& map)
{
    // Set while the list is rebuilt, so signals fired by the clearing and refilling are ignored.
    m_vullen = true;
    m_mapPad = QDir::cleanPath(map);
    m_mappen->clear();
    QDir dir(m_mapPad);
    // The open folder itself first, as a folder list shows where it stands.
    auto* open = new QListWidgetItem(QDir::toNativeSeparators(m_mapPad), m_mappen);
    open->setData(Qt::UserRole, m_mapPad);
    // ".." is left out only at a root; its data is the parent folder, so opening it climbs one
    // level.
    if (!dir.isRoot()) {
        auto* hoger = new QListWidgetItem(QStringLiteral(".."), m_mappen);
        hoger->setData(Qt::UserRole, QFileInfo(m_mapPad).absolutePath());
    }
    const auto mappen = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : mappen) {
        auto* item = new QListWidgetItem(info.fileName(), m_mappen);
        item->setData(Qt::UserRole, info.absoluteFilePath());
    }
    // No row stays current or selected, so mapInFocus falls back to m_mapPad until the user
    // selects a folder.
    m_mappen->setCurrentRow(-1);
    m_mappen->clearSelection();
    m_vullen = false;
}

QString BestandsKiezer::mapInFocus() const
{
    const QListWidgetItem* item = m_mappen->currentItem();
    // A current item that is not selected, as after clearSelection, does not count.
    if (item && item->isSelected())
        return item->data(Qt::UserRole).toString();
    return m_mapPad;
}

QString BestandsKiezer::volledigPad(const QString& bestand) const
{
    QString map = mapInFocus();
    // A root such as "/" or "C:/" already ends in a separator; chopping it gives "/a.adf" rather
    // than "//a.adf".
    if (map.endsWith(QLatin1Char('/')) || map.endsWith(QLatin1Char('\\')))
        map.chop(1);
    return map + QLatin1Char('/') + bestand;
}

QString BestandsKiezer::gekozenBestand() const
{
    const QListWidgetItem* item = m_bestanden->currentItem();
    return item ? item->text() : QString();
}

int BestandsKiezer::typeIndex() const
{
    return m_type->currentIndex();
}

void BestandsKiezer::vulBestanden()
{
    m_vullen = true;
    m_bestanden->clear();
    const int type = typeIndex();
    if (type >= 0) {
        // Name filters of QDir compare without regard to case unless told otherwise.
        const QDir dir(mapInFocus(), QLatin1String(kPatronen[type]), QDir::Name | QDir::IgnoreCase, QDir::Files);
        m_bestanden->addItems(dir.entryList());
    }
    m_bestanden->setCurrentRow(-1);
    m_vullen = false;
}

void BestandsKiezer::zetInvoerAan(bool aan)
{
    m_bestanden->setEnabled(aan);
    m_type->setEnabled(aan);
    m_mappen->setEnabled(aan);
}

void BestandsKiezer::zetStationAan(bool aan)
{
    m_drive->setEnabled(aan);
}

void BestandsKiezer::stationGewijzigd()
{
    const QString station = m_drive->currentText();
    // On an unreadable drive the user is told, and the list goes back to its first entry, the root
    // path, which is then filled.
    if (!QFileInfo(station).isReadable()) {
        ToonMelding(QStringLiteral("Schijf ") + station + QStringLiteral(" niet beschikbaar"), vbCritical + vbOKOnly,
                    QStringLiteral("Foutmelding"));
        m_drive->setCurrentIndex(0);
    }
    vulMappen(m_drive->currentText());
    vulBestanden();
    emit mapGewijzigd();
}

void BestandsKiezer::mapGeopend()
{
    const QListWidgetItem* item = m_mappen->currentItem();
    if (!item)
        return;
    // The item's data holds the full path, so ".." and the open folder's own row are handled like
    // any subfolder.
    vulMappen(item->data(Qt::UserRole).toString());
    vulBestanden();
    emit mapGewijzigd();
}

} // namespace kpw
