// Header panel and control totals of a ledger data set; see Bedrijfsgegevens.h.
#include "Bedrijfsgegevens.h"

#include "KopVelden.h"

#include "Algemeen.h"
#include "SqlNaam.h"
#include "views/KolomOpmaak.h"

#include <QLabel>
#include <QLocale>

namespace kpw {
namespace {

struct Totaal {
    const char* naam;
    const char* notatie;
};

// The totals in the order of the columns of kTotalenSelect.
const Totaal kTotalen[] = {
    {"numberEntries", "###,###,##0"},
    {"totalDebit", "###,###,##0.00"},
    {"totalCredit", "###,###,##0.00"},
};

// All three in one scan of the mutation table, which a million lines make the cost of a click;
// followed by the quoted table (each name the name rules allow, also one that starts with a
// digit).
const char* const kTotalenSelect
    = "SELECT count(journalID) as [tot], Sum(debitAmount) as [DSom], sum(creditAmount) as [CSom] FROM ";

} // namespace

Bedrijfsgegevens::Bedrijfsgegevens(KopVelden& velden)
    : m_velden(velden)
{
}

bool Bedrijfsgegevens::ToonBedrijfsgegevens(const QString& sType, const QString& sTabel)
{
    const QString s = QString::fromStdString(NaamUitSql(sTabel.toStdString()));
    m_velden.paren().ontlaadAlles();
    int i = 1;
    m_velden.ToonTabelVelden(s, i);

    const qsizetype streep = s.indexOf(QLatin1Char('_'));
    const QString prefix = s.left(streep);
    const dao::FirstFailure totalen;
    const bool gelukt = streep >= 0 && (sType.toLower() != QLatin1String("xaf") || toonTotalen(prefix, i));
    if (!gelukt) {
        ToonMelding(QStringLiteral("Er is een fout opgetreden bij het tonen van bedrijfsgegevens van een ") + sType
                        + QStringLiteral(" bestand."),
                    vbCritical, QStringLiteral("Fout"), Fout(totalen.Failure()));
        return false;
    }
    m_velden.ToonTabelVelden(prefix + QStringLiteral("_vonkelier"), i);
    return true;
}

bool Bedrijfsgegevens::toonTotalen(const QString& prefix, int& i)
{
    LabelParen& paren = m_velden.paren();
    const int j = i;
    for (int n = 0; n < 3; ++n, ++i) {
        if (!paren.laad(i))
            return false;
        // No special case for the first pair: after an empty header table the totals start one
        // row below the template.
        m_velden.plaatsOnderVorige(i, false);
        paren.naam(i)->show();
        paren.waarde(i)->show();
    }
    const std::string tabel = SqlNaam(prefix.toStdString() + "_Mutaties");
    const auto rs = gDatabase ? gDatabase->OpenRecordset(kTotalenSelect + tabel, dao::dbOpenForwardOnly) : nullptr;
    if (!rs || rs->IsEOF())
        return false;
    for (int n = 0; n < 3; ++n) {
        const Totaal& totaal = kTotalen[n];
        const int k = j + n;
        paren.naam(k)->setText(QString::fromLatin1(totaal.naam));
        QRect naam = paren.naamPlaats(k);
        naam.setWidth(KopVelden::naamBreedte);
        paren.zetNaamPlaats(k, naam);

        const auto som = rs->GetValue(n);
        if (!som)
            return false;
        QLabel* waarde = paren.waarde(k);
        waarde->setAlignment(Qt::AlignRight | Qt::AlignTop);
        waarde->setText(KolomOpmaak{QString::fromLatin1(totaal.notatie), std::nullopt}.tekst(*som, dao::dbDouble, QLocale()));
        QRect plaats = paren.waardePlaats(k);
        plaats.moveLeft(paren.waardePlaats(k - 1).x());
        plaats.setWidth(KopVelden::waardeBreedte);
        paren.zetWaardePlaats(k, plaats);
    }
    return true;
}

} // namespace kpw
