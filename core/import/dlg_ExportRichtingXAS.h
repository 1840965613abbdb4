// The payroll export dialog: asks "Naar klembord exporteren?" and on OK copies rows
// EersteRecord to LaatsteRecord of the payroll explorer's payments to the clipboard as
// tab-separated text under the heading, with the captions and fields of the grid's shown
// columns from VanafKolom on (LoonExport builds the text). It refuses a grid without rows
// and more than 10000 rows, and closes after every OK.
#pragma once

#include "ExportDialoog.h"
#include "Fout.h"

#include <QPointer>
#include <QTableView>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace kpw {

class dlg_ExportRichtingXAS : public ExportDialoog {
    Q_OBJECT

public:
    static constexpr long kMaximum = 10000;

    explicit dlg_ExportRichtingXAS(QWidget* parent = nullptr);

    void setVanafKolom(std::int32_t kolom) { m_vanafKolom = kolom; }
    void setKoptekst(const QString& kop)
    {
        m_kop = kop;
        m_kopMetTotaal = nullptr;
    }
    // A heading made from the total of the field veld over the rows exported (LoonExport::
    // zetKopMetTotaal), in place of Koptekst; cleared by the next setKoptekst.
    void setKopMetTotaal(std::string veld, std::function<QString(double totaal)> kop)
    {
        m_totaalVeld = std::move(veld);
        m_kopMetTotaal = std::move(kop);
    }
    void setBronDBGrid(QTableView* grid) { m_grid = grid; }
    // First and last row, counted from 1; a text that is no number counts as 0.
    void setEersteRecord(const QString& rij);
    void setLaatsteRecord(const QString& rij);

protected:
    void knpOK_Click() override;

private:
    void ExporteerNaarKlembord();

    std::int32_t m_vanafKolom = 0;
    QString m_kop;
    std::string m_totaalVeld;
    std::function<QString(double)> m_kopMetTotaal;
    QPointer<QTableView> m_grid;
    std::int32_t m_eersteRecord = 0;
    std::int32_t m_laatsteRecord = 0;
};

} // namespace kpw
