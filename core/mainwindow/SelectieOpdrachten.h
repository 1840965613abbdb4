// The commands of the bottom frame that act on the data shown: "&Exporteren" copies the shown
// rows to the clipboard through an export dialog (the ledger table of the grid on tabs ADF and
// XAF, the payroll explorer's payments on tab XAS), "&Selectie" narrows them with the query
// builder, and "&Toelichting" explains the selection in force in words. The dialogs are one
// instance each, owned by the window. The commands run through the window's command runner.
// The selection description changes when a selection is applied (after "Annuleren" the
// explanation and the export heading still describe what the grid shows) and returns to
// "Toon alle gegevens" when the explorer refills the grid of a selection with all its rows.
#pragma once

#include "KnoopSleutel.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QTableView;
class QWidget;

namespace kpw {

class DataSetBomen;
class GrootboekGrid;
class RecordKaart;
class KnoppenPaneel;
class OpdrachtUitvoerder;
class SchermStand;
class dlg_ExportRichting;
class dlg_ExportRichtingXAS;
class dlg_SelectieCriteria;
class dlg_Toelichting;
class ucVerkenner;

class SelectieOpdrachten : public QObject {
    Q_OBJECT

public:
    // venster owns the dialogs; grootboekGrid is the ledger grid that tabel fills, verkenner
    // the payroll explorer.
    SelectieOpdrachten(QWidget& venster, DataSetBomen& bomen, GrootboekGrid& tabel, QTableView& grootboekGrid,
                       RecordKaart& kaart, SchermStand& weergave, KnoppenPaneel& knoppen, ucVerkenner& verkenner,
                       OpdrachtUitvoerder& uitvoerder);

    void knpExporteren_Click();
    void knpNieuweSelectie_Click();
    void knpToelichting_Click();

    // The explorer's heading for the payroll node kinds Looncomponent and Werknemer, else "".
    QString GeefExportKop() const;

    // The words for the selection in force; "Toon alle gegevens" once a node shows afresh.
    const QString& selectieOmschrijving() const { return m_selectieOmschrijving; }
    void toonAlleGegevens();
    // A description given whole: its lines are those its CR LF's part.
    void zetSelectieOmschrijving(const QString& tekst);

    // The shared dialogs, created on first use.
    dlg_ExportRichting& exportDialoog();
    dlg_ExportRichtingXAS& loonExportDialoog();
    dlg_Toelichting& toelichtingDialoog();

private:
    // A selection applied and not lapsed since: the description says more than all data.
    bool selectieVanKracht() const;
    // The description by its lines, which an export's heading writes a field each.
    void zetSelectie(const QStringList& regels);
    void exporteren();
    void exporteerGrootboek(int tab);
    void exporteerLoon();
    KnoopSoort loonKnoopSoort() const;
    void toelichting();
    void nieuweSelectie();
    // The query builder on a ledger table / on the payroll explorer's scratch table of the
    // selected node's kind; true when a selection was applied.
    bool NieuweSelectieGegevensset(const QString& tabel);
    bool NieuweSelectieLoongegevens();
    bool kiesSelectie(const QString& tabel, const QString& titel);
    // The query builder, made at its first use; it keeps the last selection's texts.
    dlg_SelectieCriteria& selectieDialoog();

    QWidget& m_venster;
    DataSetBomen& m_bomen;
    GrootboekGrid& m_tabel;
    QTableView& m_grootboekGrid;
    RecordKaart& m_kaart;
    SchermStand& m_weergave;
    KnoppenPaneel& m_knoppen;
    ucVerkenner& m_verkenner;
    OpdrachtUitvoerder& m_uitvoerder;
    QString m_selectieOmschrijving;
    QStringList m_selectieRegels;
    dlg_ExportRichting* m_export = nullptr;
    dlg_ExportRichtingXAS* m_loonExport = nullptr;
    dlg_Toelichting* m_toelichting = nullptr;
    dlg_SelectieCriteria* m_selectieDialoog = nullptr;
    // The kind of the payroll node the last payroll export ran on.
    KnoopSoort m_loonKnoopSoort = KnoopSoort::Onbekend;
};

} // namespace kpw
