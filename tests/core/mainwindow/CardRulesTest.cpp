// The rules of the header panel and the card that need no window: the label-pair list both
// are made of, how a value shows in a value label, the card's scroll range, the limits of the
// card drag and its pointer, the navigator's target row, and which tables get the
// transaction-line card.
#include "mainwindow/KaartVerslepen.h"
#include "mainwindow/RecordKaart.h"
#include "mainwindow/LabelParen.h"
#include "mainwindow/LabelWaarde.h"
#include "mainwindow/RecordNavigatie.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QWidget>

namespace {

using kpw::LabelWaarde;

// A fixed Dutch locale makes the expected texts independent of the machine's locale, with a dot
// for thousands and a comma for decimals.
const QLocale kNl(QLocale::Dutch, QLocale::Netherlands);

TEST(LabelParenTest, PairsAreHiddenCopiesOfTheTemplateLoadedInTurnAndShowDataAsItIs)
{
    QWidget paneel;
    // Index 0 is the template pair of name and value labels; copies are loaded from index 1 on.
    kpw::LabelParen paren(&paneel, QStringLiteral("lblNaam"), QStringLiteral("lblVeldGegevens"),
                          QRect(510, 150, 300, 225), QRect(2520, 150, 570, 225));
    // The alignment is set on the template before loading, to show that copies take it over.
    paren.waarde(0)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Only the next free index loads: no gaps, no pair twice.
    EXPECT_FALSE(paren.laad(2));
    EXPECT_TRUE(paren.laad(1));
    EXPECT_FALSE(paren.laad(1));
    EXPECT_TRUE(paren.laad(2));
    // The count includes the template, so two loaded copies give 3.
    ASSERT_EQ(paren.aantal(), 3);
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(paren.naam(i)->isHidden()) << i;
        EXPECT_TRUE(paren.waarde(i)->isHidden()) << i;
        // A new copy takes the template's value rectangle until zetWaardePlaats moves it.
        EXPECT_EQ(paren.waardePlaats(i), QRect(2520, 150, 570, 225)) << i;
        EXPECT_EQ(paren.waarde(i)->alignment(), Qt::AlignRight | Qt::AlignTop) << i;
        EXPECT_EQ(paren.waarde(i)->objectName(), QStringLiteral("lblVeldGegevens"));
        EXPECT_EQ(paren.waarde(i)->property("Index").toInt(), i);
    }
    // The bottom is the lowest value rectangle's bottom: 150 + 225 = 375.
    EXPECT_EQ(paren.onderkant(), 375);

    // Data is no markup and no access key: every character of it takes its room on one line.
    QLabel* label = paren.waarde(1);
    // With wrapping off, the size hint must span the raw text on one line. Tags rendered as
    // markup, or & taken as an access-key marker, would make it narrower.
    label->setWordWrap(false);
    for (const char* tekst : {"<b>Zee</b> &amp; Zout", "Zee & Zout &&"}) {
        label->setText(QString::fromLatin1(tekst));
        EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(label->text())) << tekst;
    }

    paren.zetWaardePlaats(2, QRect(2520, 600, 570, 450));
    // Pair 2 moved to y 600 with height 450 gives a bottom of 600 + 450 = 1050.
    EXPECT_EQ(paren.onderkant(), 1050);
    paren.ontlaadAlles();
    // Unloading removes every copy and its labels but keeps the template, so two labels remain and
    // index 1 can be loaded again. With no copy left the bottom is 150, the template's top rather
    // than its bottom.
    EXPECT_EQ(paren.aantal(), 1);
    EXPECT_EQ(paren.naam(1), nullptr);
    EXPECT_EQ(paneel.findChildren<QLabel*>().size(), 2);
    EXPECT_EQ(paren.onderkant(), 150);
    EXPECT_TRUE(paren.laad(1));
}

// kop never gives a width. Null gives empty, left-aligned text; doubles show two decimals and
// longs a thousands separator, both right-aligned; a field named fiscalYear in either case shows
// its bare number on the left; year-month-day dates come out as day-month-year.
TEST(LabelWaardeTest, HeaderPanelFormatsByType)
{
    const struct {
        dao::Value waarde;
        int type;
        const char* naam;
        const char* tekst;
        bool rechts;
    } gevallen[] = {
        {dao::Value(), dao::dbDouble, "totaal", "", false},
        {dao::Value(1234567.891), dao::dbDouble, "telling debet", "1.234.567,89", true},
        {dao::Value(-0.5), dao::dbDouble, "saldo", "-0,50", true},
        {dao::Value(12345), dao::dbLong, "aantal mutaties", "12.345", true},
        // A year is no amount: no separator, left.
        {dao::Value(2024), dao::dbLong, "FiscalYear", "2024", false},
        {dao::Value(2024), dao::dbInteger, "fiscalYear", "2024", false},
        {dao::Value("Zee & Zout"), dao::dbText, "companyName", "Zee & Zout", false},
        {dao::Value("<b>vet</b>"), dao::dbText, "companyName", "<b>vet</b>", false},
        {dao::Value("2024-01-31"), dao::dbDate, "startDate", "31-01-2024", false},
    };
    for (const auto& g : gevallen) {
        const LabelWaarde w = LabelWaarde::kop(g.waarde, g.type, QString::fromLatin1(g.naam), kNl);
        EXPECT_EQ(w.tekst, QString::fromUtf8(g.tekst)) << g.naam;
        EXPECT_EQ(w.rechts, std::optional<bool>(g.rechts)) << g.naam;
        EXPECT_FALSE(w.breedte) << g.naam;
    }
}

// kaart adds a width by type and kind: 1500 for doubles, integers and dates, 750 for a long on a
// transaction-line card, 400 for empty text and 1050 for "Kasboek".
TEST(LabelWaardeTest, CardFormatsByTypeAndKind)
{
    const struct {
        dao::Value waarde;
        int type;
        const char* naam;
        bool mutatieKaart;
        const char* tekst;
        std::optional<int> breedte;
        std::optional<bool> rechts;
    } gevallen[] = {
        {dao::Value(), dao::dbText, "omschrijving", true, "", 400, std::nullopt},
        {dao::Value(""), dao::dbText, "omschrijving", false, "", 400, std::nullopt},
        {dao::Value(1234.5), dao::dbDouble, "debet", true, "1.234,50", 1500, true},
        {dao::Value(1.5), dao::dbDouble, "koers", true, "1,500000", 1500, true},
        // Only a transaction-line card shows the exchange rate with six decimals.
        {dao::Value(1.5), dao::dbDouble, "Koers", false, "1,50", 1500, true},
        {dao::Value("12"), dao::dbInteger, "fiscalYear", false, "12", 1500, true},
        {dao::Value(12345), dao::dbInteger, "jaar", false, "12345", 1500, true},
        {dao::Value(12345), dao::dbLong, "regel", true, "12345", 750, std::nullopt},
        {dao::Value("Kasboek"), dao::dbText, "description", true, "Kasboek", 1050, std::nullopt},
        {dao::Value("2024-01-02"), dao::dbDate, "effectiveDate", true, "02-01-2024", 1500, std::nullopt},
    };
    for (const auto& g : gevallen) {
        const LabelWaarde w = LabelWaarde::kaart(g.waarde, g.type, QString::fromLatin1(g.naam), g.mutatieKaart, kNl);
        EXPECT_EQ(w.tekst, QString::fromLatin1(g.tekst)) << g.naam;
        EXPECT_EQ(w.breedte, g.breedte) << g.naam;
        EXPECT_EQ(w.rechts, g.rechts) << g.naam;
    }
}

TEST(KaartWeergaveTest, ScrollBarOnlyWhenTheContentIsTallerThanTheCard)
{
    const struct {
        int elementen;
        int inhoud;
        std::optional<int> maximum;
    } gevallen[] = {
        {1, 300, std::nullopt},
        {15, 4080, std::nullopt},   // 14 value labels fit
        {16, 4350, 0},              // 15: a bar that cannot move
        {17, 4620, -1},
        {24, 6510, -8},             // the deficit divided by 255, truncated towards zero
    };
    for (const auto& g : gevallen) {
        // The content height starts at 300 for one element and grows by 270 per element, so 24
        // elements give 300 + 23 * 270 = 6510.
        const int inhoud = kpw::RecordKaart::inhoudHoogte(225, g.elementen);
        EXPECT_EQ(inhoud, g.inhoud) << g.elementen;
        // The maximum is (card height - content) / 255, truncated towards zero, so it is zero or
        // negative: 16 elements give -105 / 255 = 0 and 24 give -2265 / 255 = -8. Shorter content
        // gives no bar.
        EXPECT_EQ(kpw::RecordKaart::scrollMaximum(4245, inhoud), g.maximum) << g.elementen;
    }
}

TEST(KaartWeergaveTest, TransactionLineTables)
{
    const struct {
        const char* tabel;
        bool mutaties;
    } gevallen[] = {
        {"2005a_Mutaties", true},
        {"Anker_mutaties", true},
        {"Zon_Relaties", false},
        {"a\"b_Mutaties", true},
        {"Zon_Grootboekrekeningen", false},
        {"Mutaties", true},
        {"x_y_Mutaties", false},
    };
    // A prefix with an underscore of its own, as in x_y_Mutaties, does not count, while a quote in
    // it does; the suffix matches in either case.
    for (const auto& g : gevallen)
        EXPECT_EQ(kpw::RecordKaart::isMutatieTabel(QString::fromLatin1(g.tabel)), g.mutaties) << g.tabel;
}

TEST(KaartVerslepenTest, CardMovesOnlyWithinTheLimitsAndOnlyWithTheLeftButton)
{
    // Card 7965 x 4245 at (1000, 1000) in an area of 15000 x 9000; grab point (100, 100).
    const QRect kaart(1000, 1000, 7965, 4245);
    const QSize gebied(15000, 9000);
    const struct {
        Qt::MouseButtons knoppen;
        QPoint muis;
        QPoint plaats;
    } gevallen[] = {
        {Qt::LeftButton, {600, 400}, {1500, 1300}},
        {Qt::RightButton, {600, 400}, {1000, 1000}},
        {Qt::LeftButton | Qt::RightButton, {600, 400}, {1000, 1000}},
        // Top: above 0 and below the area height - 200; each direction on its own.
        {Qt::LeftButton, {600, -900}, {1500, 1000}},
        {Qt::LeftButton, {600, -899}, {1500, 1}},
        {Qt::LeftButton, {600, 7900}, {1500, 1000}},
        {Qt::LeftButton, {600, 7899}, {1500, 8799}},
        // Left: the right edge more than 255 right of 0, the left edge more than 255 left of
        // the area's right edge.
        {Qt::LeftButton, {-8610, 100}, {1000, 1000}},
        {Qt::LeftButton, {-8609, 100}, {-7709, 1000}},
        {Qt::LeftButton, {13845, 100}, {1000, 1000}},
        {Qt::LeftButton, {13844, 100}, {14744, 1000}},
    };
    // With the left button alone the card moves by mouse minus grab point: 1000 + 600 - 100 = 1500
    // and 1000 + 400 - 100 = 1300. Each axis is checked on its own. y must stay above 0 and below
    // 9000 - 200 = 8800. x is refused when the right edge would reach no further than 255 (-7710 +
    // 7965 = 255) or the left edge would reach 15000 - 255 = 14745.
    for (const auto& g : gevallen) {
        EXPECT_EQ(kpw::KaartVerslepen::nieuwePlaats(g.knoppen, g.muis, {100, 100}, kaart, gebied), g.plaats)
            << g.muis.x() << "," << g.muis.y() << " buttons " << int(g.knoppen);
    }
    // Only the left button alone gives the closed hand; the other shown combinations give the open
    // hand.
    EXPECT_EQ(kpw::KaartVerslepen::cursorVoor(Qt::LeftButton), Qt::ClosedHandCursor);
    EXPECT_EQ(kpw::KaartVerslepen::cursorVoor(Qt::RightButton), Qt::OpenHandCursor);
    EXPECT_EQ(kpw::KaartVerslepen::cursorVoor(Qt::LeftButton | Qt::RightButton), Qt::OpenHandCursor);
}

TEST(RecordNavigatieTest, TargetRowOfEachStep)
{
    using Stap = kpw::RecordNavigatie::Stap;
    const struct {
        Stap stap;
        int huidig;
        int aantal;
        int doel;
    } gevallen[] = {
        {Stap::Eerste, 5, 10, 0},   {Stap::Laatste, 5, 10, 9}, {Stap::Volgende, 5, 10, 6},
        {Stap::Vorige, 5, 10, 4},   {Stap::Vorige, 0, 10, 0},  {Stap::Volgende, 9, 10, 9},
        {Stap::Volgende, -1, 10, 1}, {Stap::Vorige, -1, 10, 0}, {Stap::Eerste, -1, 0, -1},
        {Stap::Laatste, 3, 0, -1},
    };
    // First and last go to 0 and count - 1, and previous and next stop at the ends. With no
    // current row (-1), next gives 1 and previous gives 0. An empty table gives -1 for first and
    // last.
    for (const auto& g : gevallen)
        EXPECT_EQ(kpw::RecordNavigatie::doelRij(g.stap, g.huidig, g.aantal), g.doel) << int(g.stap) << " " << g.huidig;
}

} // namespace
