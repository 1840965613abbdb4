// The ledger export dialog: asks "Naar klembord exporteren?" and on OK copies every row of
// the shown ledger table to the clipboard as tab-separated text under the heading, with the
// fields of the grid's shown columns in the grid's order (GrootboekExport builds the text).
// At 65000 announced rows or more it asks before it goes on. The caller sets the properties
// and shows it modally; after a completed export TekstBericht holds the final message.
#pragma once

#include "ExportDialoog.h"
#include "Fout.h"

#include <QPointer>
#include <QTableView>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kpw {

class dlg_ExportRichting : public ExportDialoog {
    Q_OBJECT

public:
    static constexpr std::int32_t kVraagVanaf = 65000;

    explicit dlg_ExportRichting(QWidget* parent = nullptr);

    void setKoptekst(const QString& kop) { m_kop = kop; }
    void setBronDBGrid(QTableView* grid) { m_grid = grid; }
    // The row count as the caller counted it; a text that is no number counts as 0.
    void setLaatsteRecord(const QString& aantal);
    QString TekstBericht() const { return m_tekstBericht; }

protected:
    void showEvent(QShowEvent* event) override;
    void knpOK_Click() override;
    void knpAnnuleren_Click() override;

private:
    std::vector<std::string> BepaalExportKolommen();
    // False with the failure when the text could not be made or put on the clipboard.
    bool ExporteerNaarKlembord(const std::vector<std::string>& velden, Fout& fout);

    QString m_kop;
    QPointer<QTableView> m_grid;
    std::int32_t m_laatsteRecord = 0;
    QString m_tekstBericht;
};

} // namespace kpw
