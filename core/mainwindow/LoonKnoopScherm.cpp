// Display of payroll tree nodes; see LoonKnoopScherm.h.
#include "LoonKnoopScherm.h"

#include "DataPaneel.h"
#include "LoonOverzicht.h"

#include "Algemeen.h"
#include "LogLegen.h"
#include "OpenTabDatabase.h"
#include "views/GridModel.h"
#include "views/GridViewHulp.h"
#include "views/ucGrid.h"
#include "views/ucVerkenner.h"

#include "ui/Twips.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kpw {

namespace {

// Built once, at static initialisation, and used for both the fill failure and the read failure.
const QString kOnbekendeFout = OnbekendeFoutTekst();

// x, y, width and height are each converted on their own.
QRect pixels(const QRect& twips)
{
    return {ui::twipsToPixels(twips.x()), ui::twipsToPixels(twips.y()), ui::twipsToPixels(twips.width()),
            ui::twipsToPixels(twips.height())};
}

// Widens each shown column to what its caption needs on the header's two lines: the fitted
// width counts the amounts only.
void kopLeesbaar(QTableView& view)
{
    // Uses max, so a column is only ever widened.
    const QAbstractItemModel* model = view.model();
    if (model == nullptr)
        return;
    for (int k = 0; k < model->columnCount(); ++k) {
        if (!view.isColumnHidden(k))
            view.setColumnWidth(k, std::max(view.columnWidth(k), GridViewHulp::kopBreedteOpTweeRegels(&view, k)));
    }
}

// The overview is read by name: the name column fits the longest name of the employer, not
// only those of the first rows.
void naamPassend(QTableView& view)
{
    GridModel* model = GridViewHulp::model(&view);
    const int naam = model != nullptr ? model->kolomVan(QStringLiteral("Naam")) : -1;
    // Without a Naam column or without rows, the fitted width stays as it is.
    if (naam < 0 || model->aantalRijen() <= 0)
        return;
    // Measures rows 0 to rowCount() - 1 of the model.
    const int breedte = GridViewHulp::inhoudBreedte(&view, naam, 0, model->rowCount() - 1);
    view.setColumnWidth(naam, std::max(view.columnWidth(naam), breedte));
}

} // namespace

// The frame and its label live in the panel and stay hidden until a failure is shown. The filter
// on the panel calls plaatsOverzicht on each resize.
LoonKnoopScherm::LoonKnoopScherm(DataPaneel& data)
    : QObject(&data)
    , m_data(data)
    , m_paneel(data.picBedrijfsInfo())
    , m_geenOverzicht(new QFrame(m_paneel))
    , m_reden(new QLabel(m_geenOverzicht))
{
    m_geenOverzicht->setObjectName(QStringLiteral("fraGeenOverzicht"));
    m_reden->setObjectName(QStringLiteral("lblGeenOverzicht"));
    m_reden->setWordWrap(true);
    m_reden->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* indeling = new QVBoxLayout(m_geenOverzicht);
    indeling->addWidget(m_reden);
    m_geenOverzicht->hide();
    m_paneel->installEventFilter(this);
}

void LoonKnoopScherm::toonGeenOverzicht(const dao::Error& weigering)
{
    m_data.ucgDetail()->hide();
    // The reason's CRLF breaks become LF below, and the line break before the reason is added only
    // when there is a reason.
    QString reden = OpslagFoutMelding(weigering, kLoonDatabase, gDataPad,
                                            QStringLiteral("kies de inhoudingsplichtige daarna opnieuw"));
    m_reden->setText(QStringLiteral("Het overzicht van deze inhoudingsplichtige kan niet worden gemaakt.")
                     + (reden.isEmpty() ? QString() : QStringLiteral("\n") + reden.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
    // Placed before it is shown, so the frame takes the grid's rectangle under the header labels.
    plaatsOverzicht();
    m_geenOverzicht->show();
}

void LoonKnoopScherm::verbergReden()
{
    m_geenOverzicht->hide();
}

bool LoonKnoopScherm::toonOverzicht(std::int32_t werkgever)
{
    ucGrid* grid = m_data.ucgDetail();
    // Collects the failure of vul for the messages below.
    const dao::FirstFailure vullen;
    if (!gDatabase || !LoonOverzicht::vul(*gDatabase, werkgever)) {
        // No figures rather than those of the employer shown before.
        grid->hide();
        const dao::Error& fout = vullen.Failure();
        // When m_geenRuimte.meld accepts the failure, the log is emptied and the reason is shown
        // in the panel. Otherwise, or without a database, a message box shows the failure and any
        // earlier reason is hidden.
        if (!gDatabase || !m_geenRuimte.meld(fout, gDataPad)) {
            verbergReden();
            ToonMelding(kOnbekendeFout, vbCritical, QStringLiteral("Fout"), Fout(fout));
        } else {
            LegLogLeeg(*gDatabase);
            toonGeenOverzicht(fout);
        }
        return false;
    }
    // After a good fill, a later refused write can be reported again.
    m_geenRuimte.gelukt();
    return toonRijen();
}

void LoonKnoopScherm::leesOverzichtOpnieuw()
{
    ucGrid* grid = m_data.ucgDetail();
    // Only a visible overview that lost its recordset is read again. Nothing is filled, so nothing
    // is written.
    if (grid->isVisible() && !grid->Recordset() && gDatabase)
        (void)toonRijen();
}

bool LoonKnoopScherm::toonRijen()
{
    ucGrid* grid = m_data.ucgDetail();
    // The grid's original query is saved before the new recordset is set and put back after it.
    const QString origineel = grid->OriginalQuery();
    grid->setRecordset(GridRecordset(gDatabase, LoonOverzicht::overzichtSql()));
    if (!grid->Recordset()) {
        ToonMelding(kOnbekendeFout, vbCritical, QStringLiteral("Fout"), Fout(dao::LastError()));
        return false;
    }
    grid->setOriginalQuery(origineel);
    // The two id columns stay in the recordset but are hidden.
    grid->Columns(QStringLiteral("WnId")).setVisible(false);
    grid->Columns(QStringLiteral("InkVVastId")).setVisible(false);
    grid->setVerborgenKolommen(LoonOverzicht::verborgenKolommen);
    grid->setUseSort(false);
    grid->UseNumberFormat(LoonOverzicht::eersteBedragKolom);
    // Columns are fitted first; naamPassend and kopLeesbaar then only widen them from these
    // widths.
    grid->MaakKolommenPassend();
    naamPassend(*grid->GridObject());
    kopLeesbaar(*grid->GridObject());
    // Placed after the columns are set and before the grid is shown; the reason frame is hidden
    // because the figures replace it.
    plaatsOverzicht();
    verbergReden();
    grid->show();
    return true;
}

void LoonKnoopScherm::plaatsOverzicht()
{
    const QFrame* paneel = m_data.picBedrijfsInfo();
    // The panel's contents size is taken in twips, because LoonOverzicht::plaats works in twips.
    const QSize binnen(ui::pixelsToTwips(paneel->contentsRect().width()), ui::pixelsToTwips(paneel->contentsRect().height()));
    const QRect plaats =
        pixels(LoonOverzicht::plaats(onderkantLabels(paneel), binnen)).translated(paneel->contentsRect().topLeft());
    m_data.ucgDetail()->setGeometry(plaats);
    // Both get the same rect, so the reason shows exactly where the grid would.
    m_geenOverzicht->setGeometry(plaats);
}

int LoonKnoopScherm::onderkantLabels(const QWidget* paneel)
{
    int onderkant = 0;
    // Direct children only, so m_reden, which sits inside m_geenOverzicht, never counts.
    for (const QLabel* label : paneel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only labels visible within the panel count. QRect::bottom() is the last pixel row, so +
        // 1 gives the edge just below it.
        if (label->isVisibleTo(paneel))
            onderkant = std::max(onderkant, label->geometry().bottom() + 1);
    }
    return ui::pixelsToTwips(onderkant);
}

bool LoonKnoopScherm::eventFilter(QObject* object, QEvent* event)
{
    // The event is not consumed; it goes on to the base class.
    if (object == m_paneel && event->type() == QEvent::Resize)
        plaatsOverzicht();
    return QObject::eventFilter(object, event);
}

void LoonKnoopScherm::ToonVerkenner(KnoopSoort soort, std::int32_t werkgever)
{
    ucVerkenner* verkenner = m_data.ucVerkenner1();
    // Hidden first if shown, so it is set up out of sight and shown again once its data is loaded.
    if (verkenner->isVisible())
        verkenner->hide();
    verkenner->setGeometry(m_data.contentsRect());
    verkenner->setTypeVerkenner(soort);
    (void)verkenner->SetDatabase(gDatabase);
    verkenner->zetWerkgever(werkgever);
    verkenner->ToonData();
    verkenner->show();
    verkenner->SizeVerkenner();
    // The help id for each of the four indices is 170 in Looncomponent mode and 180 otherwise.
    for (int index = 0; index < 4; ++index)
        verkenner->ZetHelpContextId(index, soort == KnoopSoort::Looncomponent ? 170 : 180);
}

} // namespace kpw
