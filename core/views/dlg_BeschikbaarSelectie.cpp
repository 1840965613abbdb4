// The value pick list; see dlg_BeschikbaarSelectie.h. Geometry in pixels (15 twips each): the
// form's own sizes are the least ones; it widens, within the screen, until its longest value
// reads whole, and it may be resized.
#include "dlg_BeschikbaarSelectie.h"

#include "Algemeen.h"
#include "BeschikbareWaarden.h"
#include "CriteriumWaarden.h"
#include "InvoerFilter.h"
#include "TekstHulp.h"

#include <ui/OverrideCursor.h>
#include <ui/TabOrder.h>
#include <ui/Twips.h>

#include <QEvent>
#include <QItemSelectionModel>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <type_traits>

namespace kpw {
namespace {

constexpr int kHoogte = 340;             // the form's least height in every layout
constexpr int kRand = 8;
constexpr int kKnopKolom = 48;           // the move buttons between the two lists
constexpr int kTweeLijstenLijst = 220;   // the least width of each of two lists
constexpr int kBalkHoogte = 48;
constexpr int kKnopBreedte = 100;
constexpr int kLijstTop = 28;
constexpr int kOnderLijst = kBalkHoogte + kRand;   // room under a list: the bar and a gap
constexpr int kGrenzenHoogte = 92;       // the bounds panel
constexpr std::size_t kGemeten = 256;    // the longest values measured, by their length in bytes

// The widest of the texts in pixels, measuring only the longest by bytes: a million values
// are not measured one by one.
int breedsteTekst(const std::vector<const WaardeLijstModel*>& modellen, const QFontMetrics& maat)
{
    std::vector<const std::string*> teksten;
    for (const WaardeLijstModel* m : modellen)
        for (int i = 0; i < m->aantal(); ++i)
            teksten.push_back(&m->tekst(i));
    const auto langer = [](const std::string* a, const std::string* b) { return a->size() > b->size(); };
    if (teksten.size() > kGemeten) {
        std::nth_element(teksten.begin(), teksten.begin() + kGemeten, teksten.end(), langer);
        teksten.resize(kGemeten);
    }
    int breedste = 0;
    for (const std::string* t : teksten)
        breedste = std::max(breedste, maat.horizontalAdvance(QString::fromStdString(*t)));
    return breedste;
}

template <typename W>
W* maak(QWidget* ouder, const char* naam, const QString& tekst = {})
{
    auto* w = new W(ouder);
    w->setObjectName(QString::fromLatin1(naam));
    if constexpr (std::is_same_v<W, QLabel> || std::is_same_v<W, QPushButton>)
        w->setText(tekst);
    return w;
}

// A list that gains the focus without making its first item current: "no current item" means
// something to the move and take-over buttons.
class Lijst : public QListView {
public:
    using QListView::QListView;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        const bool huidige = currentIndex().isValid();
        QListView::focusInEvent(event);
        if (!huidige && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    }
};

QListView* maakLijst(QWidget* ouder, const char* naam, WaardeLijstModel* model)
{
    auto* lijst = maak<Lijst>(ouder, naam);
    lijst->setModel(model);
    lijst->setUniformItemSizes(true);      // a million rows without measuring each
    lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return lijst;
}

QPushButton* maakKnop(QWidget* ouder, const char* naam, const QString& tekst, const QString& tip)
{
    auto* knop = maak<QPushButton>(ouder, naam, tekst);
    knop->setToolTip(tip);
    knop->setAutoDefault(false);
    return knop;
}

} // namespace

dlg_BeschikbaarSelectie::dlg_BeschikbaarSelectie(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg_BeschikbaarSelectie"));
    setModal(true);
    bouwScherm();
}

void dlg_BeschikbaarSelectie::bouwScherm()
{
    m_kiezen = new WaardeLijstModel(true, this);
    m_gekozen = new WaardeLijstModel(false, this);

    m_lblTeKiezen = maak<QLabel>(this, "lbl_TeKiezen", QStringLiteral("Te kiezen item(s)"));
    m_lstKiezenItems = maakLijst(this, "lstKiezenItems", m_kiezen);
    m_lbGekozen = maak<QLabel>(this, "lbGekozen", QStringLiteral("Gekozen items"));
    m_lstGekozenItems = maakLijst(this, "lstGekozenItems", m_gekozen);

    m_cmdVoegtoeSelectie = maakKnop(this, "cmdVoegtoeSelectie", QStringLiteral("&>"), QStringLiteral("Geselecteerd(e) item(s) kiezen"));
    m_cmdVerwijderSelectie = maakKnop(this, "cmdVerwijderSelectie", QStringLiteral("&<"), QStringLiteral("Geselecteerd(e) item(s) verwijderen"));
    m_cmdVoegtoeAlles = maakKnop(this, "cmdVoegtoeAlles", QStringLiteral(">>"), QStringLiteral("Alle items kiezen"));
    m_cmdVerwijderAlles = maakKnop(this, "cmdVerwijderAlles", QStringLiteral("<<"), QStringLiteral("Alle items verwijderen"));

    m_frmCriterium = maak<QFrame>(this, "frmCriterium");
    auto* lbl1 = maak<QLabel>(m_frmCriterium, "lblCriterium1", QStringLiteral("1e Criterium"));
    m_txtCriterium1 = maak<QLineEdit>(m_frmCriterium, "txtCriterium1");
    m_knpCriterium1 = maakKnop(m_frmCriterium, "knpCriterium1", QStringLiteral("&1e Kiezen"), {});
    auto* lbl2 = maak<QLabel>(m_frmCriterium, "lblCriterium2", QStringLiteral("2e Criterium"));
    m_txtCriterium2 = maak<QLineEdit>(m_frmCriterium, "txtCriterium2");
    m_knpCriterium2 = maakKnop(m_frmCriterium, "knpCriterium2", QStringLiteral("&2e Kiezen"), {});
    // Each row: its label above the box, which the narrow form leaves no room beside. The box
    // shows the beginning of a long value, its tip the whole text.
    lbl1->setGeometry(0, 0, 228, 16);
    lbl2->setGeometry(0, 46, 228, 16);
    for (QLineEdit* vak : {m_txtCriterium1, m_txtCriterium2}) {
        connect(vak, &QLineEdit::textChanged, vak, [vak](const QString& t) {
            vak->setToolTip(t);
            if (!vak->hasFocus())
                vak->setCursorPosition(0);
        });
        // What the auditor types here becomes the row's bound as it stands: any text, but only
        // valid text.
        new InvoerFilter(*vak, [](const QString&, qsizetype) { return true; });
    }

    m_balk = maak<QFrame>(this, "R");
    m_balk->setFrameShape(QFrame::StyledPanel);
    m_cmdAnnuleren = maakKnop(m_balk, "cmdAnnuleren", QStringLiteral("&Annuleren"), {});
    m_cmdOvernemen = maakKnop(m_balk, "cmdOvernemen", QStringLiteral("&Overnemen"), {});
    m_cmdOvernemen->setDefault(true);
    m_cmdOvernemen->setAutoDefault(true);

    connect(m_cmdVoegtoeSelectie, &QPushButton::clicked, this, &dlg_BeschikbaarSelectie::cmdVoegtoeSelectie_Click);
    connect(m_cmdVerwijderSelectie, &QPushButton::clicked, this, &dlg_BeschikbaarSelectie::cmdVerwijderSelectie_Click);
    connect(m_cmdVoegtoeAlles, &QPushButton::clicked, this, &dlg_BeschikbaarSelectie::cmdVoegtoeAlles_Click);
    connect(m_cmdVerwijderAlles, &QPushButton::clicked, this, &dlg_BeschikbaarSelectie::cmdVerwijderAlles_Click);
    connect(m_knpCriterium1, &QPushButton::clicked, this, [this] { knpCriterium_Click(m_txtCriterium1); });
    connect(m_knpCriterium2, &QPushButton::clicked, this, [this] { knpCriterium_Click(m_txtCriterium2); });
    connect(m_lstKiezenItems, &QListView::doubleClicked, this, &dlg_BeschikbaarSelectie::lstKiezenItems_DblClick);
    connect(m_lstGekozenItems, &QListView::doubleClicked, this, &dlg_BeschikbaarSelectie::cmdVerwijderSelectie_Click);
    connect(m_cmdOvernemen, &QPushButton::clicked, this, &dlg_BeschikbaarSelectie::cmdOvernemen_Click);
    connect(m_cmdAnnuleren, &QPushButton::clicked, this, &dlg_BeschikbaarSelectie::reject);
    m_cmdAnnuleren->installEventFilter(this);
}

Fout dlg_BeschikbaarSelectie::laad()
{
    ui::WaitCursor zandloper;
    m_txtCriterium1->clear();
    m_txtCriterium2->clear();
    if (!m_criterium1.isEmpty())
        m_txtCriterium1->setText(m_criterium1);
    if (!m_criterium2.isEmpty())
        m_txtCriterium2->setText(m_criterium2);
    setWindowTitle(QStringLiteral("Zoek op ") + m_omschrijving);
    m_codeVeld = BeschikbareWaarden::IsCodeVeld(m_tabel.toStdString(), m_veld.toStdString());

    // The values of the last showing give their room to the new ones: a million values are not
    // allocated anew at every showing.
    std::vector<WaardeItem> items = m_kiezen->neemAllesWeg();
    items.clear();
    m_gekozen->vul({});
    Fout fout = BeschikbareWaarden::Lees(gDatabase, m_tabel.toStdString(), m_veld.toStdString(), locale(), items);
    if (!fout.pending()) {
        vulLijst(std::move(items));
        schermPositionering();
    }
    m_gekozenItems.clear();
    return fout;
}

void dlg_BeschikbaarSelectie::vulLijst(std::vector<WaardeItem> items)
{
    m_kiezen->vul(std::move(items));
    if (m_gekozenItems.isEmpty())
        return;
    // Each piece takes the first available item of its key that no earlier piece took: the
    // pieces are looked up while the list is walked once, not the list searched per piece.
    // An item shows its value as a criterion writes it, so pieces are compared as written.
    std::vector<std::string> stukken;
    for (const std::string& stuk : CriteriumWaarden::Delen(m_gekozenItems.toStdString(), true)) {
        std::string gezocht = WaardeLijstModel::sorteerSleutel(zonderSpaties(stuk));
        if (!gezocht.empty())
            stukken.push_back(std::move(gezocht));
    }
    const std::vector<int> rijen = WaardeLijstModel::eersteRijen(stukken, m_kiezen->aantal(), [this](int i) {
        const std::string& tekst = m_kiezen->tekst(i);
        const std::string kaal = zonderSpaties(m_codeVeld ? BeschikbareWaarden::Sleutel(tekst, true) : tekst);
        return WaardeLijstModel::sorteerSleutel(kaal);
    });
    m_gekozen->voegAllesToe(m_kiezen->neemWeg(rijen));
}

void dlg_BeschikbaarSelectie::plaatsOnderbalk(int breedte)
{
    m_balk->setGeometry(0, height() - kBalkHoogte, breedte, kBalkHoogte);
    m_cmdAnnuleren->setGeometry(breedte / 2 - kKnopBreedte - ui::twipsToPixels(120), 10, kKnopBreedte, 28);
    m_cmdOvernemen->setGeometry(breedte / 2, 10, kKnopBreedte, 28);
}

// Places every control on the form's present size: the lists take the room that is left.
void dlg_BeschikbaarSelectie::ordenen()
{
    const int breedte = width();
    const int lijstHoogte = height() - kLijstTop - kOnderLijst;
    if (m_kolommen == 2) {
        const int lijst = (breedte - 4 * kRand - kKnopKolom) / 2;
        const int tweede = breedte - kRand - lijst;
        m_lblTeKiezen->setGeometry(kRand, kRand, lijst, 18);
        m_lbGekozen->setGeometry(tweede, kRand, lijst, 18);
        m_lstKiezenItems->setGeometry(kRand, kLijstTop, lijst, lijstHoogte);
        m_lstGekozenItems->setGeometry(tweede, kLijstTop, lijst, lijstHoogte);
        int y = kLijstTop + 42;
        for (QPushButton* knop : {m_cmdVoegtoeSelectie, m_cmdVerwijderSelectie, m_cmdVoegtoeAlles, m_cmdVerwijderAlles}) {
            knop->setGeometry(kRand + lijst + kRand, y, kKnopKolom, 28);
            y += knop == m_cmdVerwijderSelectie ? 46 : 34;
        }
    } else {
        // At the least height the list has the form's own heights; more height goes to it.
        const int lijst = breedte - (ui::twipsToPixels(3660) - ui::twipsToPixels(3056));
        const bool grenzen = !m_multiSelect;
        const int korter = kHoogte - kLijstTop - kOnderLijst - ui::twipsToPixels(grenzen ? 2464 : 3272);
        m_lblTeKiezen->setGeometry(kRand, kRand, lijst, 18);
        m_lstKiezenItems->setGeometry(kRand, kLijstTop, lijst, lijstHoogte - korter);
        const int paneel = breedte - 2 * kRand;
        m_frmCriterium->setGeometry(kRand, m_lstKiezenItems->geometry().bottom() + 5, paneel, kGrenzenHoogte);
        m_txtCriterium1->setGeometry(0, 18, paneel - 92, 26);
        m_knpCriterium1->setGeometry(paneel - 88, 17, 88, 28);
        m_txtCriterium2->setGeometry(0, 64, paneel - 92, 26);
        m_knpCriterium2->setGeometry(paneel - 88, 63, 88, 28);
    }
    plaatsOnderbalk(breedte);
}

void dlg_BeschikbaarSelectie::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ordenen();
}

void dlg_BeschikbaarSelectie::schermPositionering()
{
    const bool tweeLijsten = m_kolommen == 2;
    const bool grenzen = !tweeLijsten && !m_multiSelect;
    // The least width is the form's own; wider where a value needs it, as far as the screen
    // allows, so the longest value reads whole. The user may make it larger still.
    const int minLijst = tweeLijsten ? kTweeLijstenLijst : ui::twipsToPixels(3056);
    const int rest = tweeLijsten ? 4 * kRand + kKnopKolom : ui::twipsToPixels(3660) - ui::twipsToPixels(3056);
    const int lijsten = tweeLijsten ? 2 : 1;
    const int minBreedte = lijsten * minLijst + rest;
    const int extra = 2 * m_lstKiezenItems->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
    std::vector<const WaardeLijstModel*> modellen{m_kiezen};
    if (tweeLijsten)
        modellen.push_back(m_gekozen);
    const int nodig = breedsteTekst(modellen, m_lstKiezenItems->fontMetrics()) + extra;
    const QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen();
    const int schermBreedte = scherm ? scherm->availableGeometry().width() - 2 * kRand : minBreedte;
    const int breedte = std::max(minBreedte, std::min(lijsten * std::max(minLijst, nodig) + rest, schermBreedte));

    for (QWidget* w : {static_cast<QWidget*>(m_lstGekozenItems), static_cast<QWidget*>(m_cmdVoegtoeSelectie),
                       static_cast<QWidget*>(m_cmdVerwijderSelectie), static_cast<QWidget*>(m_cmdVoegtoeAlles),
                       static_cast<QWidget*>(m_cmdVerwijderAlles), static_cast<QWidget*>(m_lbGekozen)})
        w->setVisible(tweeLijsten);
    m_frmCriterium->setVisible(grenzen);
    setMinimumSize(minBreedte, kHoogte);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(breedte, kHoogte);
    ordenen();

    if (tweeLijsten) {
        ui::chainTabOrder({m_lstKiezenItems, m_cmdVerwijderSelectie, m_cmdVerwijderAlles, m_cmdVoegtoeAlles,
                           m_cmdVoegtoeSelectie, m_lstGekozenItems, m_cmdOvernemen});
    } else if (grenzen) {
        ui::chainTabOrder({m_lstKiezenItems, m_txtCriterium1, m_knpCriterium1, m_txtCriterium2, m_knpCriterium2,
                           m_cmdOvernemen});
    } else {
        setTabOrder(m_lstKiezenItems, m_cmdOvernemen);
    }
    setTabOrder(m_cmdOvernemen, m_cmdAnnuleren);
    m_lstKiezenItems->setFocus();
}

int dlg_BeschikbaarSelectie::huidige(const QListView* lijst) const
{
    const QModelIndex i = lijst->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Moves the current item of a list, or its first when none is current, to the other list.
void dlg_BeschikbaarSelectie::verplaats(QListView* van, WaardeLijstModel* bron, WaardeLijstModel* doel)
{
    if (bron->aantal() == 0)
        return;
    const int rij = huidige(van);
    doel->voegToe(bron->neemWeg(rij < 0 ? 0 : rij));
    van->setCurrentIndex({});
}

void dlg_BeschikbaarSelectie::cmdVoegtoeSelectie_Click()
{
    verplaats(m_lstKiezenItems, m_kiezen, m_gekozen);
}

void dlg_BeschikbaarSelectie::cmdVerwijderSelectie_Click()
{
    verplaats(m_lstGekozenItems, m_gekozen, m_kiezen);
}

void dlg_BeschikbaarSelectie::cmdVoegtoeAlles_Click()
{
    m_gekozen->voegAllesToe(m_kiezen->neemAllesWeg());
}

void dlg_BeschikbaarSelectie::cmdVerwijderAlles_Click()
{
    m_kiezen->voegAllesToe(m_gekozen->neemAllesWeg());
}

void dlg_BeschikbaarSelectie::knpCriterium_Click(QLineEdit* vak)
{
    const int rij = huidige(m_lstKiezenItems);
    if (m_kiezen->aantal() == 0)
        vak->clear();
    else
        vak->setText(QString::fromStdString(m_kiezen->tekst(rij < 0 ? 0 : rij)));
}

void dlg_BeschikbaarSelectie::lstKiezenItems_DblClick()
{
    const int rij = huidige(m_lstKiezenItems);
    if (rij < 0)
        return;
    if (m_kolommen == 2) {
        cmdVoegtoeSelectie_Click();
        return;
    }
    const QString tekst = QString::fromStdString(m_kiezen->tekst(rij));
    if (m_multiSelect) {
        m_criterium1 = tekst;           // stays, also after Annuleren
    } else if (m_txtCriterium1->text().isEmpty()) {
        m_txtCriterium1->setText(tekst);
        m_criterium1 = tekst;
    } else {
        m_txtCriterium2->setText(tekst);
        m_criterium2 = tekst;
    }
}

QString dlg_BeschikbaarSelectie::geknipt(const std::string& tekst) const
{
    return QString::fromStdString(m_codeVeld ? BeschikbareWaarden::KnipCode(tekst) : tekst);
}

void dlg_BeschikbaarSelectie::cmdOvernemen_Click()
{
    if (m_kolommen == 2) {
        QString c;
        const int n = m_gekozen->aantal();
        for (int i = 0; i < n; ++i)
            c += geknipt(m_gekozen->tekst(i)) + (n >= 2 ? QStringLiteral(";") : QString());
        m_criterium1 = c;
    } else if (!m_multiSelect) {
        m_criterium1 = geknipt(m_txtCriterium1->text().toStdString());
        m_criterium2 = geknipt(m_txtCriterium2->text().toStdString());
    } else if (const int rij = huidige(m_lstKiezenItems); rij >= 0) {
        m_criterium1 = geknipt(m_kiezen->tekst(rij));
    }
    accept();
}

bool dlg_BeschikbaarSelectie::eventFilter(QObject* object, QEvent* event)
{
    // Leaving the cancel button puts the focus back on the values.
    if (object == m_cmdAnnuleren && event->type() == QEvent::FocusOut && isVisible())
        m_lstKiezenItems->setFocus();
    return QDialog::eventFilter(object, event);
}

} // namespace kpw
