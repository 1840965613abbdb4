// The criterion row; see ucSelectie.h.
#include "ucSelectie.h"

#include "Algemeen.h"
#include "FilterToets.h"
#include "CriteriumWaarden.h"
#include "InvoerFilter.h"
#include "dlg_BeschikbaarSelectie.h"

#include <dao/Dao.h>

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <limits>

namespace kpw {
namespace {

using K = ucSelectie::Kolommen;

// The message shown when kiesOperator gets an operator outside 0 to 8, and when the pick list
// fails to load in knpZoekInvoer_Click.
constexpr const char* kFoutZoek = "Fout knpZoekInvoer_Click";

// Frames paint their colour; the option buttons lie on it and take the colour for their own
// drawing only, so no seams show between them.
void zetAchtergrond(QWidget* w, const QColor& kleur, bool vullen = true)
{
    // Only the Window role is set. With vullen true the widget paints it itself; with false, as
    // for the option buttons, the widget only carries the colour.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kleur);
    w->setPalette(p);
    w->setAutoFillBackground(vullen);
}

// What a typed value may carry by accident: spaces at its ends. Every other character, a
// non-breaking space or a line separator too, belongs to the value (a picked one is the stored
// value whole).
QStringView zonderBlanco(QStringView tekst)
{
    // Only U+0020 is stripped, so "  12 " becomes "12". Tabs and other white space stay in the
    // value.
    while (!tekst.isEmpty() && tekst.front() == QLatin1Char(' '))
        tekst = tekst.mid(1);
    while (!tekst.isEmpty() && tekst.back() == QLatin1Char(' '))
        tekst.chop(1);
    return tekst;
}

} // namespace

ucSelectie::ucSelectie(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ucSelectie"));
    // With the Kolommen constants the row is 632 by 26 pixels: items 172, minGrens 348, tm 460,
    // maxGrens 488, zoek 602.
    setFixedSize(K::breedte, K::hoogte);

    m_fraOmschrijving = new QFrame(this);
    m_fraOmschrijving->setObjectName(QStringLiteral("fraOmschrijving"));
    m_fraOmschrijving->setGeometry(K::omschrijving, 0, K::items - 2, K::hoogte);
    m_lblLabels = new QLabel(QStringLiteral("label"), m_fraOmschrijving);
    m_lblLabels->setObjectName(QStringLiteral("lblLabels"));
    m_lblLabels->setTextFormat(Qt::PlainText);      // a field name is shown as it is, never as markup
    m_lblLabels->setGeometry(4, 0, K::items - 6, K::hoogte);

    m_fraItems = new QFrame(this);
    m_fraItems->setObjectName(QStringLiteral("fraItems"));
    m_fraItems->setGeometry(K::items, 0, K::zoek - K::items - 2, K::hoogte);
    auto* groep = new QButtonGroup(this);
    // The nine buttons share one group, and each button's id equals its operator number. Buttons 0
    // to 6 sit side by side, so operator 3 starts at 3 * 24 + 3 = 75 within the frame.
    for (int i = 0; i < 9; ++i) {
        auto* optie = new QRadioButton(m_fraItems);
        optie->setObjectName(QStringLiteral("optCriteria_%1").arg(i));
        groep->addButton(optie, i);
        m_optCriteria[static_cast<std::size_t>(i)] = optie;
        if (i <= 6)
            optie->setGeometry(i * K::optieStap + 3, 0, K::optieStap - 2, K::hoogte);
    }
    m_optCriteria[0]->setToolTip(QStringLiteral("Geen voorwaarde"));
    m_optCriteria[7]->setText(QStringLiteral("Ja"));
    // Ja and Nee each span about two operator steps, over the places of operators 1–2 and 3–4.
    // They stay hidden until Initialiseer shows them for a Boolean field.
    m_optCriteria[7]->setGeometry(K::optieStap + 3, 0, 2 * K::optieStap - 4, K::hoogte);
    m_optCriteria[8]->setText(QStringLiteral("Nee"));
    m_optCriteria[8]->setGeometry(3 * K::optieStap + 3, 0, 2 * K::optieStap + 4, K::hoogte);
    m_optCriteria[7]->hide();
    m_optCriteria[8]->hide();
    // idClicked passes the button id, so a click and setOperator take the same path.
    connect(groep, &QButtonGroup::idClicked, this, &ucSelectie::kiesOperator);

    m_txtMinGrens = new QLineEdit(m_fraItems);
    m_txtMinGrens->setObjectName(QStringLiteral("txtMinGrens"));
    // Coordinates are relative to m_fraItems, so the min box starts at 348 - 172 = 176 and is 460
    // - 348 - 4 = 108 wide.
    m_txtMinGrens->setGeometry(K::minGrens - K::items, 2, K::tm - K::minGrens - 4, K::hoogte - 4);
    m_lblTm = new QLabel(QStringLiteral("t/m"), m_fraItems);
    m_lblTm->setObjectName(QStringLiteral("lblTm"));
    m_lblTm->setAlignment(Qt::AlignCenter);
    m_lblTm->setGeometry(K::tm - K::items, 0, K::maxGrens - K::tm, K::hoogte);
    m_txtMaxGrens = new QLineEdit(m_fraItems);
    m_txtMaxGrens->setObjectName(QStringLiteral("txtMaxGrens"));
    m_txtMaxGrens->setGeometry(K::maxGrens - K::items, 2, K::zoek - K::maxGrens - 6, K::hoogte - 4);
    for (QLineEdit* vak : {m_txtMinGrens, m_txtMaxGrens}) {
        // Without this, QLineEdit would cut the text at its default limit of 32767 characters.
        vak->setMaxLength(std::numeric_limits<int>::max());   // a long list of picked values stays whole
        // The box shows the beginning of a long value; its tip the whole text.
        connect(vak, &QLineEdit::textChanged, vak, &QLineEdit::setToolTip);
    }
    // Each box's filter asks toegestaan for every text that would enter the box. zetWaarde later
    // sets the box's text through this same filter.
    const auto filter = [this](QLineEdit* vak) {
        return new InvoerFilter(*vak, [this](const QString& erbij, qsizetype lengte) { return toegestaan(erbij, lengte); });
    };
    m_minFilter = filter(m_txtMinGrens);
    m_maxFilter = filter(m_txtMaxGrens);
    // The "t/m" label shows only under operator 5, together with the max box.
    m_lblTm->hide();

    m_fraZoekKnop = new QFrame(this);
    m_fraZoekKnop->setObjectName(QStringLiteral("fraZoekKnop"));
    m_fraZoekKnop->setGeometry(K::zoek, 0, K::breedte - K::zoek, K::hoogte);
    m_knpZoekInvoer = new QToolButton(m_fraZoekKnop);
    m_knpZoekInvoer->setObjectName(QStringLiteral("knpZoekInvoer"));
    m_knpZoekInvoer->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_knpZoekInvoer->setToolTip(QStringLiteral("Zoek"));
    m_knpZoekInvoer->setGeometry(1, 1, K::breedte - K::zoek - 2, K::hoogte - 2);
    // The pick-list button stays disabled until kiesOperator chooses an operator from 1 to 6.
    m_knpZoekInvoer->setEnabled(false);
    connect(m_knpZoekInvoer, &QToolButton::clicked, this, &ucSelectie::knpZoekInvoer_Click);

    // The row starts in the plain, unhighlighted colours.
    HighlightRow(false);
}

ucSelectie::~ucSelectie() = default;

void ucSelectie::setOperator(int iOperator)
{
    kiesOperator(iOperator);
}

void ucSelectie::kiesOperator(int i)
{
    // Everything is hidden first so that each operator shows only its own boxes. Under operators
    // 0, 7 and 8 the boxes stay hidden but keep their text.
    m_knpZoekInvoer->setEnabled(false);
    m_txtMinGrens->hide();
    m_txtMaxGrens->hide();
    m_lblTm->hide();
    // An out-of-range value shows the message and leaves m_operator unchanged, while the boxes
    // stay hidden and the button stays disabled.
    if (i < 0 || i > 8) {
        ToonMelding(kFoutZoek);
        return;
    }
    m_optCriteria[static_cast<std::size_t>(i)]->setChecked(true);
    if (i >= 1 && i <= 6) {
        // One value for these operators, and one for each bound of a between; only "=" keeps
        // a list, so a list taken from the pick list under "=" keeps its first value.
        if (i != 1)
            alleenEersteWaarde(*m_minFilter, *m_txtMinGrens);
        // Operator 5 is the only one with two bounds, so it alone shows the max box and the "t/m"
        // label.
        if (i == 5) {
            alleenEersteWaarde(*m_maxFilter, *m_txtMaxGrens);
            m_lblTm->show();
            m_txtMaxGrens->show();
        }
        m_txtMinGrens->show();
        m_knpZoekInvoer->setEnabled(true);
    }
    m_operator = i;
}

void ucSelectie::alleenEersteWaarde(InvoerFilter& filter, const QLineEdit& vak)
{
    const QString t = vak.text();
    // A text without ";" is left as it is. Otherwise the text is replaced, through the filter, by
    // what CriteriumWaarden::EersteDeel returns for it.
    if (t.contains(QLatin1Char(';')))
        filter.zetTekst(QString::fromStdString(CriteriumWaarden::EersteDeel(t.toStdString())));
}

QString ucSelectie::alsCriterium(const QString& tekst)
{
    // For example, "  a;b " becomes "a;b;", "x;" stays "x;", and both "" and "   " give "", so an
    // empty criterion never gets a ";".
    const QString t = zonderBlanco(tekst).toString();
    return t.isEmpty() || t.endsWith(QLatin1Char(';')) ? t : t + QLatin1Char(';');
}

void ucSelectie::zetWaarde(QLineEdit* vak, const QString& tekst)
{
    (vak == m_txtMinGrens ? m_minFilter : m_maxFilter)->zetTekst(tekst);
    vak->setCursorPosition(0);      // a long list of values shows from its first value on
}

QString ucSelectie::Criterium1() const
{
    // The min box is read even while it is hidden, so text from an earlier operator is still
    // returned.
    return alsCriterium(m_txtMinGrens->text());
}

void ucSelectie::setCriterium1(const QString& s)
{
    zetWaarde(m_txtMinGrens, s);
}

QString ucSelectie::Criterium2() const
{
    return alsCriterium(m_txtMaxGrens->text());
}

void ucSelectie::setCriterium2(const QString& s)
{
    zetWaarde(m_txtMaxGrens, s);
}

QString ucSelectie::Omschrijving() const
{
    return m_lblLabels->text();
}

void ucSelectie::setOmschrijving(const QString& s)
{
    m_lblLabels->setText(s);
    // The tooltip shows the whole field name when the fixed-width label cuts it off.
    m_lblLabels->setToolTip(s);
}

void ucSelectie::Initialiseer()
{
    // Initialiseer reads m_veldType, so setVeldType must come first. Because it shows nothing that
    // an earlier call hid, a second call for another type does not restore the controls.
    switch (m_veldType) {
    case dao::dbLong: case dao::dbCurrency: case dao::dbSingle: case dao::dbDouble: case dao::dbDate:
    case dao::dbDecimal:
        // Numbers and dates lose operator 6 and the pick-list button with its frame.
        m_optCriteria[6]->hide();
        m_fraZoekKnop->hide();
        break;
    case dao::dbBoolean:
        // A Boolean field keeps only operator 0 besides Ja and Nee.
        for (int i = 1; i <= 6; ++i)
            m_optCriteria[static_cast<std::size_t>(i)]->hide();
        m_optCriteria[7]->show();
        m_optCriteria[8]->show();
        break;
    default:
        break;
    }
}

QVariant ucSelectie::HighlightRow(bool bHighlight)
{
    const QPalette& app = QApplication::palette();
    const QColor kleur = app.color(bHighlight ? QPalette::Highlight : QPalette::Button);
    zetAchtergrond(m_fraItems, kleur);
    zetAchtergrond(m_lblTm, kleur);
    QPalette p = m_lblTm->palette();
    // The "t/m" text takes the palette's Base colour on the highlight and stays black otherwise,
    // so it remains readable on both backgrounds.
    p.setColor(QPalette::WindowText, bHighlight ? app.color(QPalette::Base) : QColor(Qt::black));
    m_lblTm->setPalette(p);
    for (QRadioButton* optie : m_optCriteria)
        zetAchtergrond(optie, kleur, false);
    return {};
}

int ucSelectie::toegestaneToets(int iType, int iSize, int lengte, int k)
{
    switch (iType) {
    case dao::dbText:
        // A box may reach one character more than the field's size.
        return lengte > iSize && k != 8 && k != 16 ? 0 : FilterToets("T", k, false);
    case dao::dbMemo:
        return FilterToets("T", k, false);
    case dao::dbDouble:
        // As the grid shows amounts ("-1.000,00"); Uitvoeren reads and checks the whole number.
        return FilterToets("B", k, false);
    case dao::dbDate:
        return FilterToets("D", k, false);
    default:
        // Other types return k unchanged, so every key is taken.
        return k;
    }
}

bool ucSelectie::AlleenWitruimte() const
{
    // Operators 0, 7 and 8 take no value, so their boxes never count.
    if (m_operator < 1 || m_operator > 6)
        return false;
    // Only a box that is non-empty and holds spaces alone counts: "   " is true, while "" is
    // false.
    const auto blanco = [](const QLineEdit* vak) { return !vak->text().isEmpty() && zonderBlanco(vak->text()).isEmpty(); };
    // The max box counts only under operator 5, where it is shown.
    return blanco(m_txtMinGrens) || (m_operator == 5 && blanco(m_txtMaxGrens));
}

bool ucSelectie::toegestaan(const QString& tekst, qsizetype lengte) const
{
    for (const QChar c : tekst) {
        // Codes below 32 and 127 are refused here, even though toegestaneToets would let 8 and 16
        // through for Text.
        const int k = c.unicode();
        if (k < 32 || k == 127 || toegestaneToets(m_veldType, m_veldSize, static_cast<int>(lengte), k) != k)
            return false;
        // The length grows with each character, so a pasted text is judged as if typed. For
        // example, "abc" into a Text box of size 10 that holds 9 characters is refused whole,
        // because the "c" comes at lengte 11.
        ++lengte;
    }
    return true;
}

void ucSelectie::knpZoekInvoer_Click()
{
    // The dialog is made once and reused, and every click sets all of its properties again.
    if (!m_keuzelijst)
        m_keuzelijst = std::make_unique<dlg_BeschikbaarSelectie>();
    dlg_BeschikbaarSelectie& lijst = *m_keuzelijst;
    lijst.setQueryTabelNaam(m_tabelNaam);
    lijst.setQueryVeldNaam(m_veldNaam);
    lijst.setMultiSelect(true);
    lijst.setToonAantalKolommen(1);
    lijst.setOmschrijving(m_lblLabels->text());
    lijst.setCriterium1(m_txtMinGrens->text());
    lijst.setCriterium2(m_txtMaxGrens->text());
    // Operator 5 allows only one pick. Operator "=" shows two columns and preselects the values
    // already in the min box.
    if (m_optCriteria[5]->isChecked())
        lijst.setMultiSelect(false);
    if (m_optCriteria[1]->isChecked()) {
        lijst.setToonAantalKolommen(2);
        lijst.setGekozenItems(m_txtMinGrens->text());
    }
    const Fout fout = lijst.laad();
    // When loading fails, the message is shown and the dialog does not open, so both boxes keep
    // their text.
    if (fout.pending()) {
        ToonMelding(kFoutZoek, vbOKOnly, QString::fromLatin1(kApplicatieTitel), fout);
        return;
    }
    lijst.exec();
    // Whatever exec returns, both boxes take the dialog's criteria and show them from their first
    // character.
    zetWaarde(m_txtMinGrens, lijst.Criterium1());
    zetWaarde(m_txtMaxGrens, lijst.Criterium2());
}

} // namespace kpw
