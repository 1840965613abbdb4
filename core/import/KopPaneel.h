// The header preview of the import dialog: twelve read-only boxes with their captions in two
// columns, captioned for the chosen file type, and filled from the chosen file's header read
// the way of its type (the first line of a flat ledger file, the ledger loader's header
// items, the start of a payroll file, inflated by the payroll loader when it is compressed).
#pragma once

#include "KopGegevens.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace kpw {

class KopPaneel : public QWidget {
    Q_OBJECT

public:
    explicit KopPaneel(QWidget* parent = nullptr);

    // Captions, alignment and visibility of the boxes for the type (0 ADF, 1 XAF, 2 XAS); any
    // other type changes nothing.
    void ZetKopLabels(int type);
    // Empties the boxes.
    void wis();
    // Fills the boxes from the file's header. A header the type refuses is reported with a
    // message of its own and leaves the boxes empty; a file that cannot be read at all (a
    // compressed payroll file that cannot be inflated, a loader that cannot be reached) gives
    // the reason, for the caller to show.
    QString toon(int type, const QString& pad);

private:
    void vul(const KopGegevens& kop);
    QString adfVoorbeeld(const QString& pad);
    QString xafVoorbeeld(const QString& pad);
    QString xasVoorbeeld(const QString& pad);

    QLineEdit* m_vak[12] = {};
    QLabel* m_vakLabel[12] = {};
};

} // namespace kpw
