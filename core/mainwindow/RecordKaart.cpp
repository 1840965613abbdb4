// The card view; see RecordKaart.h.
#include "RecordKaart.h"

#include "DataPaneel.h"
#include "GerelateerdeGegevens.h"
#include "KaartVerslepen.h"
#include "LabelWaarde.h"

#include "Algemeen.h"
#include "views/GridModel.h"
#include "views/GridViewHulp.h"

#include "ui/Twips.h"

#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace kpw {
namespace {

// Marks the list mode: while the button reads this text the card is hidden and a click opens it,
// and knpKaart_Click compares against it to tell which way to switch.
const QString kKaart = QStringLiteral("&Kaart");
const QString kMutatieFout = QStringLiteral("Er is een fout opgetreden bij het tonen van specifiekgegevesalgemeen.");
const QString kOnbekendeFout = OnbekendeFoutTekst();

// The part of a table name before its first "_", e.g. "A_Mutaties" gives "A"; a name without "_"
// gives indexOf -1, and left(-1) returns the whole name.
QString prefixVan(const QString& tabel)
{
    return tabel.left(tabel.indexOf(QLatin1Char('_')));
}

} // namespace

// Pair 0 is the template that every later name and value is placed from: name at x 510, value at x
// 2520, both waardeHoogte high.
RecordKaart::RecordKaart(DataPaneel& data, QPushButton* knpKaart)
    : QObject(&data)
    , m_data(data)
    , m_knpKaart(knpKaart)
    , m_paren(data.picInhoudOverzicht(), QStringLiteral("lblNaam"), QStringLiteral("lblVeldGegevens"),
              QRect(510, 150, 300, waardeHoogte), QRect(2520, 150, 570, waardeHoogte))
{
    m_paren.naam(0)->setText(QStringLiteral("naam"));
    m_paren.pasNaamBreedteAan(0);
    QFrame* kaart = m_data.picMutatieOverzicht();
    kaart->resize(ui::twipsToPixels(kaartBreedte), ui::twipsToPixels(kaartHoogte));
    QScrollBar* scroll = m_data.VScroll1();
    const QRect binnen = kaart->contentsRect();
    const int breedte = scroll->sizeHint().width();
    // right() is the last pixel inside, so right() + 1 - breedte puts the bar flush against the
    // inner right edge over the full inner height.
    scroll->setGeometry(binnen.right() + 1 - breedte, binnen.top(), breedte, binnen.height());
    // The bar counts steps down from the top; the content moves up one step per unit.
    scroll->setRange(0, 0);
    // The bar stays hidden until zetInhoudEnScroll finds content taller than the card.
    scroll->hide();
    connect(scroll, &QScrollBar::valueChanged, this, [this](int stappen) {
        QWidget* inhoud = m_data.picInhoudOverzicht();
        // The value runs from 0 upward, so the content's top goes to minus that many steps, e.g. 3
        // steps put it at -765 twips.
        inhoud->move(inhoud->x(), ui::twipsToPixels(-stappen * scrollStap));
    });
    // Owned by the card panel.
    new KaartVerslepen(kaart, m_data.picInhoudOverzicht(), scroll);
    // The grid keeps its one model, and with it its selection model, for its life.
    connect(m_data.DGridOverzicht()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &RecordKaart::DGridOverzicht_RowColChange);
}

RecordKaart::~RecordKaart() = default;

// Integer division: kaart / inhoud is 1 or more exactly when the content fits. Otherwise the
// negative step count truncates toward zero, e.g. kaart 4245, inhoud 5430 gives -1185 / 255 = -4.
std::optional<int> RecordKaart::scrollMaximum(int kaart, int inhoud)
{
    if (inhoud <= 0 || kaart / inhoud >= 1)
        return std::nullopt;
    return (kaart - inhoud) / scrollStap;
}

// Without "_" streep is -1 and mid(0) is the whole name, so a table named just "Mutaties" counts
// too.
bool RecordKaart::isMutatieTabel(const QString& tabel)
{
    const qsizetype streep = tabel.indexOf(QLatin1Char('_'));
    return tabel.mid(streep + 1).toLower() == QLatin1String("mutaties");
}

int RecordKaart::huidigeRij(const GridModel& model) const
{
    if (model.rowCount() == 0)
        return -1;
    const QModelIndex huidig = m_data.DGridOverzicht()->currentIndex();
    // A grid without a current cell stands on its first row, as the data control does.
    return huidig.isValid() && huidig.model() == &model ? huidig.row() : 0;
}

void RecordKaart::knpKaart_Click()
{
    QFrame* kaart = m_data.picMutatieOverzicht();
    // Any text other than "&Kaart" means the card is showing, so this click hides it.
    if (m_knpKaart->text() != kKaart) {
        m_knpKaart->setText(kKaart);
        kaart->hide();
    } else {
        m_knpKaart->setText(QStringLiteral("&Lijst"));
        kaart->show();
        kaart->raise();
        if (m_data.VScroll1()->isVisible())
            m_data.VScroll1()->setFocus();
        // Must follow show(): DGridOverzicht_RowColChange does nothing while the card is hidden.
        DGridOverzicht_RowColChange();
    }
    centreer();
}

void RecordKaart::terugNaarLijst()
{
    m_data.picMutatieOverzicht()->hide();
    knopBiedtKaart();
}

void RecordKaart::knopBiedtKaart()
{
    m_knpKaart->setText(kKaart);
}

void RecordKaart::centreer()
{
    const QRect grid = m_data.DGridOverzicht()->geometry();
    QFrame* kaart = m_data.picMutatieOverzicht();
    // When the card is wider or taller than the grid the offset goes negative and the card
    // overhangs it equally on both sides.
    kaart->move(grid.x() + (grid.width() - kaart->width()) / 2, grid.y() + (grid.height() - kaart->height()) / 2);
}

void RecordKaart::BouwKaart(GridModel& model, const QString& tabel)
{
    m_paren.ontlaadAlles();
    // m_tabel is set before the test, because later row changes choose the refresh by it.
    m_tabel = tabel;
    if (isMutatieTabel(m_tabel)) {
        // A failing transaction-line build reports inside vulMutatieKaart and still gets laid out
        // below; a failing ordinary build returns before layout.
        vulMutatieKaart(model, 0, true);
    } else if (!bouwGewoneKaart(model)) {
        ToonMelding(kOnbekendeFout, vbCritical, QStringLiteral("Fout"), Fout(dao::LastError()));
        return;
    }
    // Must run after every name has its fitted width and before zetInhoudEnScroll sizes the
    // content.
    schuifWaardenNaastNamen();
    zetInhoudEnScroll();
}

void RecordKaart::maakLeeg()
{
    m_paren.ontlaadAlles();
    // With the name empty, isMutatieTabel is false, so row changes take the ordinary refresh.
    m_tabel.clear();
    zetInhoudEnScroll();
}

void RecordKaart::schuifWaardenNaastNamen()
{
    // The value column was placed for another font: where the widest name reaches into it,
    // every value (the descriptions with it) moves right by as much.
    int breedste = 0;
    // Pair 0 is the template and is skipped, as is any hidden name. Example: the widest name ends
    // at 2600, plus 90 gives 2690; the template value at 2520 gives a shift of 170.
    for (int k = 1; k < m_paren.aantal(); ++k) {
        const QRect naam = m_paren.naamPlaats(k);
        if (!m_paren.naam(k)->isHidden())
            breedste = std::max(breedste, naam.x() + naam.width());
    }
    const int verschuiving = breedste + naamAfstand - m_paren.waardePlaats(0).x();
    if (verschuiving <= 0)
        return;
    for (int k = 1; k < m_paren.aantal(); ++k)
        m_paren.zetWaardePlaats(k, m_paren.waardePlaats(k).translated(verschuiving, 0));
}

// Rows are stacked from the template's top, e.g. top 150 and height 225 put row 1 at 150 and row 2
// at 150 + 225 + 45 = 420. Pair k - 1 must be placed first.
void RecordKaart::plaatsRij(int k)
{
    QRect waarde = m_paren.waardePlaats(k);
    if (k == 1) {
        waarde.moveTop(m_paren.waardePlaats(0).y());
    } else {
        const QRect vorige = m_paren.waardePlaats(k - 1);
        waarde.moveTop(vorige.y() + vorige.height() + rijAfstand);
    }
    m_paren.zetWaardePlaats(k, waarde);
    QRect naam = m_paren.naamPlaats(k);
    naam.moveTop(waarde.y());
    m_paren.zetNaamPlaats(k, naam);
}

// Alignment and width change only when the format sets them; otherwise the label keeps what it
// had.
void RecordKaart::zetWaarde(int k, const LabelWaarde& opmaak)
{
    QLabel* label = m_paren.waarde(k);
    label->setText(opmaak.tekst);
    if (opmaak.rechts)
        label->setAlignment((*opmaak.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    if (opmaak.breedte) {
        QRect plaats = m_paren.waardePlaats(k);
        plaats.setWidth(*opmaak.breedte);
        m_paren.zetWaardePlaats(k, plaats);
    }
}

void RecordKaart::vulMutatieKaart(const GridModel& model, int rij, bool laden)
{
    const QString prefix = prefixVan(m_tabel);
    const QLocale locale;
    // k counts pairs, not fields: a field with a master-record key takes one more pair after its
    // own.
    int k = 1;
    for (int veld = 0; veld < model.columnCount(); ++veld) {
        const dao::Value* waarde = model.waarde(rij, veld);
        // A missing value means the row or field is past the model's end. Only while loading is
        // that reported; a refresh just stops.
        if (waarde == nullptr || (laden && !m_paren.laad(k)) || m_paren.waarde(k) == nullptr) {
            // A refresh past the pairs of the last build has nothing left to fill.
            if (laden)
                ToonMelding(kMutatieFout, vbCritical, QStringLiteral("Fout"), Fout(dao::LastError()));
            return;
        }
        const QString naam = model.veldNaam(veld);
        m_paren.naam(k)->setText(naam);
        m_paren.pasNaamBreedteAan(k);
        zetWaarde(k, LabelWaarde::kaart(*waarde, model.veldType(veld), naam, true, locale));
        plaatsRij(k);
        m_paren.naam(k)->show();
        m_paren.waarde(k)->show();
        ++k;
        const QString sleutel = GerelateerdeGegevens::sleutelVanVeld(naam);
        if (!sleutel.isEmpty())
            GerelateerdeGegevens::vulPaar(m_paren, k, prefix, sleutel, naam, *waarde, laden);
    }
}

bool RecordKaart::bouwGewoneKaart(const GridModel& model)
{
    const QLocale locale;
    // Fields take pairs from the current count on. vernieuwGewoneKaart later refreshes field veld
    // in pair veld + 1.
    int k = m_paren.aantal();
    for (int veld = 0; veld < model.columnCount(); ++veld, ++k) {
        const dao::Value* waarde = model.waarde(0, veld);
        if (waarde == nullptr || !m_paren.laad(k))
            return false;
        plaatsRij(k);
        const QString naam = model.veldNaam(veld);
        LabelWaarde opmaak = LabelWaarde::kaart(*waarde, model.veldType(veld), naam, false, locale);
        if (opmaak.tekst.isEmpty())
            opmaak = {QString(), 800, std::nullopt};
        zetWaarde(k, opmaak);
        m_paren.naam(k)->setText(naam);
        m_paren.pasNaamBreedteAan(k);
        m_paren.naam(k)->show();
        m_paren.waarde(k)->show();
    }
    return true;
}

void RecordKaart::vernieuwGewoneKaart(const GridModel& model, int rij)
{
    const QLocale locale;
    // Stops at whichever runs out first, the model's fields or the card's pairs.
    for (int veld = 0; veld < model.columnCount() && veld + 1 < m_paren.aantal(); ++veld) {
        const dao::Value* waarde = model.waarde(rij, veld);
        if (waarde == nullptr)
            return;
        zetWaarde(veld + 1, LabelWaarde::kaart(*waarde, model.veldType(veld), model.veldNaam(veld), false, locale));
    }
}

void RecordKaart::zetInhoudEnScroll()
{
    QFrame* kaart = m_data.picMutatieOverzicht();
    QWidget* inhoud = m_data.picInhoudOverzicht();
    QScrollBar* scroll = m_data.VScroll1();
    // E.g. height 225 and 20 pairs: (225 + 45) * 19 + 300 = 5430 twips, more than the card's 4245,
    // so a bar with range 0 to 4.
    const int hoogte = inhoudHoogte(m_paren.waardePlaats(0).height(), m_paren.aantal());
    // The bar's width is taken off even when the bar ends up hidden.
    inhoud->setGeometry(inhoud->x(), 0, kaart->contentsRect().width() - scroll->width(), ui::twipsToPixels(hoogte));
    const std::optional<int> maximum = scrollMaximum(kaartHoogte, hoogte);
    if (!maximum) {
        scroll->hide();
        return;
    }
    scroll->show();
    // isVisible is false while the card itself is hidden, so focus moves only onto a shown card.
    if (scroll->isVisible())
        scroll->setFocus();
    scroll->setRange(0, -*maximum);
    scroll->setValue(0);
    // setValue(0) emits nothing when the value already was 0, so the content is put back at the
    // top explicitly.
    inhoud->move(inhoud->x(), 0);
}

void RecordKaart::DGridOverzicht_RowColChange()
{
    GridModel* model = GridViewHulp::model(m_data.DGridOverzicht());
    if (model == nullptr || !model->database())
        return;
    const int rij = huidigeRij(*model);
    if (rij < 0 || !m_data.picMutatieOverzicht()->isVisible())
        return;
    if (isMutatieTabel(m_tabel))
        vulMutatieKaart(*model, rij, false);
    else
        vernieuwGewoneKaart(*model, rij);
}

} // namespace kpw
