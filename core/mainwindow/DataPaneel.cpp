// The data area's widgets and their layout; see DataPaneel.h.
#include "DataPaneel.h"

#include "views/GridTitel.h"
#include "views/GridViewHulp.h"
#include "views/ucGrid.h"
#include "views/ucVerkenner.h"

#include "ui/Twips.h"

#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>

namespace kpw {

DataPaneel::DataPaneel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlDBGridOnderzoek"));

    // The grid starts hidden, and eventFilter watches its show and hide events so the caption bar
    // follows it, whoever toggles it. vastModel gives it the one model kept for the grid's life.
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DGridOverzicht"));
    m_grid->hide();
    m_grid->installEventFilter(this);
    m_grootboekModel = GridViewHulp::vastModel(m_grid);
    m_gridTitel = new GridTitel(QStringLiteral("DGridOverzichtTitel"), this);

    // The header panel holds the employer detail grid. Both start hidden until toonDelen or a view
    // shows them.
    m_bedrijfsInfo = new QFrame(this);
    m_bedrijfsInfo->setObjectName(QStringLiteral("picBedrijfsInfo"));
    m_bedrijfsInfo->setFrameShape(QFrame::StyledPanel);
    m_bedrijfsInfo->hide();
    m_detail = new ucGrid(m_bedrijfsInfo);
    m_detail->setObjectName(QStringLiteral("ucgDetail"));
    m_detail->hide();

    m_verkenner = new ucVerkenner(this);
    m_verkenner->setObjectName(QStringLiteral("ucVerkenner1"));
    m_verkenner->hide();

    bouwKaart();
}

void DataPaneel::bouwKaart()
{
    m_kaart = new QFrame(this);
    m_kaart->setObjectName(QStringLiteral("picMutatieOverzicht"));
    m_kaart->setFrameShape(QFrame::Box);
    m_kaart->setAutoFillBackground(true);
    m_kaart->hide();

    // The window's cancel button sits out of sight inside the card: Escape presses it.
    m_knpAnnuleren = new QPushButton(QStringLiteral("Command1"), m_kaart);
    m_knpAnnuleren->setObjectName(QStringLiteral("knpAnnuleren"));
    // At x = -1000 twips the 75 by 75 twips button lies left of the card's edge, so it is never
    // seen but still exists for Escape.
    m_knpAnnuleren->setGeometry(-ui::twipsToPixels(1000), 0, ui::twipsToPixels(75), ui::twipsToPixels(75));

    m_kaartScroll = new QScrollBar(Qt::Vertical, m_kaart);
    m_kaartScroll->setObjectName(QStringLiteral("VScroll1"));

    m_kaartInhoud = new QWidget(m_kaart);
    m_kaartInhoud->setObjectName(QStringLiteral("picInhoudOverzicht"));
    // The content widget is shifted 60 twips left and 30 twips down inside the card. The card
    // itself is not sized here.
    m_kaartInhoud->move(ui::twipsToPixels(-60), ui::twipsToPixels(30));
}

void DataPaneel::resizeEvent(QResizeEvent* event)
{
    // The header panel and the explorer each get the full area. The grid shares it with its
    // caption bar through plaatsGrid.
    const QRect vlak(QPoint(0, 0), event->size());
    for (QWidget* w : {static_cast<QWidget*>(m_bedrijfsInfo), static_cast<QWidget*>(m_verkenner)})
        w->setGeometry(vlak);
    plaatsGrid();
    QWidget::resizeEvent(event);
}

void DataPaneel::toonDelen(bool kop, bool grid, bool verkenner)
{
    m_bedrijfsInfo->setVisible(kop);
    m_grid->setVisible(grid);
    m_verkenner->setVisible(verkenner);
}

void DataPaneel::zetGridTitel(const QString& titel)
{
    m_gridTitel->setText(titel);
    m_grid->setWindowTitle(titel);
    // isVisibleTo(this) asks whether the grid would show inside this panel, so the bar is decided
    // right even while the panel itself is still hidden.
    m_gridTitel->setVisible(m_grid->isVisibleTo(this) && !titel.isEmpty());
    plaatsGrid();
}

void DataPaneel::plaatsGrid()
{
    // The bar sits on top and the grid takes the rest. For an 800x600 area and a 20-pixel bar:
    // caption 0,0,800,20, grid 0,20,800,580.
    const int balk = m_gridTitel->balkHoogte();
    m_gridTitel->setGeometry(0, 0, width(), balk);
    m_grid->setGeometry(0, balk, width(), height() - balk);
}

bool DataPaneel::eventFilter(QObject* object, QEvent* event)
{
    // The caption bar comes and goes with the grid, whoever shows or hides it.
    if (object == m_grid && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_gridTitel->setVisible(event->type() == QEvent::Show && !m_gridTitel->text().isEmpty());
    return QWidget::eventFilter(object, event);
}

} // namespace kpw
