// Header panel pairs from a table row; see KopVelden.h.
#include "KopVelden.h"

#include "LabelWaarde.h"

#include "Algemeen.h"
#include "SqlNaam.h"

#include <dao/Cursor.h>

#include <QFont>
#include <QLabel>
#include <QLocale>

namespace kpw {
namespace {

// Prefix of both failure messages in ToonTabelVelden; the table name is appended, and only the
// failed read also passes on the engine's error.
const QString kVeldenFout = QStringLiteral("Er is een fout opgetreden bij het tonen van de velden van de tabel ");

} // namespace

// The templates sit at the panel's top, both 255 twips high from 240: the name runs from 60 to
// 1935 twips and the value from 2070 to 5325.
KopVelden::KopVelden(QWidget* picBedrijfsInfo)
    : QObject(picBedrijfsInfo)
    , m_paren(picBedrijfsInfo, QStringLiteral("lblBedrijfsinfo"), QStringLiteral("lblBedrijfsInfoWaarde"),
              QRect(naamLinks, sjabloonBoven, 1875, sjabloonHoogte),
              QRect(waardeLinks, sjabloonBoven, 3255, sjabloonHoogte))
{
    // A narrow face, so that the long employer field names fit their 2000 twips.
    QFont font = picBedrijfsInfo->font();
    font.setStretch(QFont::Condensed);
    font.setPointSizeF(8);
    // The font is set on the templates before any pair exists, so every pair loaded later copies
    // it from them.
    m_paren.zetLettertype(font);
}

int KopVelden::rechterRij(const QString& veldNaam)
{
    // A field's row is its index in this list plus one: valutacode is at index 4, so it goes to
    // row 5 of the right column.
    static const char* const rechts[] = {"klantnrloonservicebureau", "berichtcode",   "versienrbericht",
                                         "versieapplicatie",         "valutacode",    "naambeoordeling",
                                         "naambestand",              "naamapplicatie", "totloongeld",
                                         "totloongeldlnhef"};
    // Lowercased so that the match ignores case: "TotLoonGeld" and "totloongeld" both give row 9.
    const QString naam = veldNaam.toLower();
    for (int k = 0; k < 10; ++k) {
        if (naam == QLatin1String(rechts[k]))
            return k + 1;
    }
    // Any other name, the empty one included, stays in the left column.
    return 0;
}

void KopVelden::plaatsOnderVorige(int i, bool eersteOpSjabloon)
{
    QRect naam = m_paren.naamPlaats(i);
    QRect waarde = m_paren.waardePlaats(i);
    // For pair 1 with the flag set, the pair takes the template's top instead of going below it,
    // and the value label keeps its own left.
    if (i == 1 && eersteOpSjabloon) {
        const QRect sjabloon = m_paren.naamPlaats(0);
        naam.moveTo(sjabloon.x(), sjabloon.y());
        waarde.moveTop(sjabloon.y());
    } else {
        const QRect vorigeNaam = m_paren.naamPlaats(i - 1);
        const QRect vorigeWaarde = m_paren.waardePlaats(i - 1);
        // Each label stacks on its own array: a previous name at 240 with height 255 puts this one
        // at 240 + 255 + 40 = 535, whatever the value label's height.
        naam.moveTop(vorigeNaam.y() + vorigeNaam.height() + rijAfstand);
        waarde.moveTop(vorigeWaarde.y() + vorigeWaarde.height() + rijAfstand);
    }
    m_paren.zetNaamPlaats(i, naam);
    m_paren.zetWaardePlaats(i, waarde);
}

void KopVelden::ToonTabelVelden(const QString& sTabel, int& i, std::optional<std::int32_t> werkgeverId)
{
    // The employer id goes into the text as a number, and the table name goes through SqlNaam.
    std::string sql = "select * from " + SqlNaam(sTabel.toStdString());
    if (werkgeverId)
        sql += " where Inhoudingsplichtigeid=" + std::to_string(*werkgeverId);
    // Collects the failure of the open and the fetch, for the message below.
    const dao::FirstFailure lezen;
    // One row is read, whatever the table holds.
    auto cursor = gDatabase ? dao::Cursor::Open(gDatabase, sql) : nullptr;
    std::vector<dao::Value> rij;
    // Without a database there is no cursor, and the same error message is shown as for a failed
    // read.
    const bool gelezen = cursor && cursor->Fetch(1, rij) >= 0;
    if (!gelezen) {
        ToonMelding(kVeldenFout + sTabel, vbCritical, QStringLiteral("Fout"), Fout(lezen.Failure()));
        return;
    }
    // Pairs follow the cursor's field order. i only advances after a pair is shown, so on failure
    // it still points at the pair that could not be loaded.
    for (int veld = 0; veld < static_cast<int>(rij.size()); ++veld) {
        const QString naam = QString::fromStdString(cursor->FieldName(veld));
        if (!toonVeld(i, naam, rij[static_cast<size_t>(veld)], cursor->FieldType(veld), werkgeverId.has_value())) {
            ToonMelding(kVeldenFout + sTabel, vbCritical, QStringLiteral("Fout"));
            return;
        }
        ++i;
    }
}

bool KopVelden::toonVeld(int i, const QString& naam, const dao::Value& waarde, int daoType, bool loonTab)
{
    // laad refuses any index other than the next free one, and that ends the display of the whole
    // table.
    if (!m_paren.laad(i))
        return false;
    // Every pair is first placed below the previous one; a right-column field is then moved away
    // from there.
    plaatsOnderVorige(i, true);
    QLabel* naamLabel = m_paren.naam(i);
    QLabel* waardeLabel = m_paren.waarde(i);
    naamLabel->setText(naam);
    QRect naamTw = m_paren.naamPlaats(i);
    QRect waardeTw = m_paren.waardePlaats(i);
    naamTw.setWidth(naamBreedte);
    // The row of a right-column field is worked out from the row rule, so it never depends
    // on which pairs exist or where they went.
    if (const int k = loonTab && i >= 2 ? rechterRij(naam) : 0) {
        // Right-column fields only count from pair 2 on. For example, valutacode (row 5) goes to
        // the top rijBoven(5) = 240 + 4 × 295 = 1420, at 6000 twips from the left.
        naamTw.moveTo(rechtsNaamLinks, rijBoven(k));
        waardeTw.moveTo(rechtsWaardeLinks, rijBoven(k));
    }
    // kop never sets a width, so the value width below is set in every case; the alignment only
    // changes when the rule gives one.
    const LabelWaarde opmaak = LabelWaarde::kop(waarde, daoType, naam, QLocale());
    waardeLabel->setText(opmaak.tekst);
    if (opmaak.rechts)
        waardeLabel->setAlignment((*opmaak.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    waardeTw.setWidth(waardeBreedte);
    // A field named bestandsnaam gets two template heights, 510 twips, so a long file name can
    // wrap.
    if (naam.toLower() == QLatin1String("bestandsnaam"))
        waardeTw.setHeight(2 * m_paren.waardePlaats(0).height());
    m_paren.zetNaamPlaats(i, naamTw);
    m_paren.zetWaardePlaats(i, waardeTw);
    naamLabel->show();
    waardeLabel->show();
    return true;
}

} // namespace kpw
