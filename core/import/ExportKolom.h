// One column of the grid an export copies: its caption (the header text), the field behind it
// (DataField), the number pattern its values show with and whether it is shown. Read from a table view in the order it shows them.
#pragma once

#include <QString>

#include <string>
#include <vector>

class QTableView;

namespace kpw {

struct ExportKolom {
    QString kop;
    std::string veld;
    bool zichtbaar = true;
    QString notatie = {};

    // The columns of the view's model in the order the view shows them: the caption from the
    // header, the field and the number pattern from the grid model (else the caption and no
    // pattern), hidden as the view hides it. Empty without a view or model.
    static std::vector<ExportKolom> uitGrid(const QTableView* grid);
};

} // namespace kpw
