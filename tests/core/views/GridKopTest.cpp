// The grid's headers measure each text once: their size stays what a plain header measures
// when the texts, the number of rows or the font change.
#include "views/GridKop.h"

#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

struct Tabel {
    QTableView view;
    explicit Tabel(QStandardItemModel* model, bool eenmaal)
    {
        if (eenmaal) {
            view.setHorizontalHeader(new kpw::GridKop(Qt::Horizontal, &view));
            view.setVerticalHeader(new kpw::GridKop(Qt::Vertical, &view));
        }
        view.setModel(model);
    }
};

void verwachtGelijk(const Tabel& gemeten, const Tabel& eenmaal, const char* na)
{
    SCOPED_TRACE(na);
    EXPECT_EQ(eenmaal.view.horizontalHeader()->sizeHint(), gemeten.view.horizontalHeader()->sizeHint());
    EXPECT_EQ(eenmaal.view.verticalHeader()->sizeHint(), gemeten.view.verticalHeader()->sizeHint());
}

} // namespace

TEST(GridKopTest, MeasuresAsAPlainHeaderWhateverChanges)
{
    QStandardItemModel model(8, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Naam"), QStringLiteral("Sofi-nummer"), QStringLiteral("Bedrag")});
    Tabel gemeten(&model, false);
    Tabel eenmaal(&model, true);
    verwachtGelijk(gemeten, eenmaal, "first measure");

    model.setRowCount(1200);
    model.setHorizontalHeaderLabels({QStringLiteral("Omschrijving van de looncomponent"), QStringLiteral("x")});
    verwachtGelijk(gemeten, eenmaal, "more rows and other captions");

    for (Tabel* tabel : {&gemeten, &eenmaal}) {
        QFont groter = tabel->view.font();
        groter.setPointSize(groter.pointSize() * 2);
        tabel->view.horizontalHeader()->setFont(groter);
        tabel->view.verticalHeader()->setFont(groter);
    }
    verwachtGelijk(gemeten, eenmaal, "a larger font");

    model.setHeaderData(0, Qt::Horizontal, QSize(300, 40), Qt::SizeHintRole);
    verwachtGelijk(gemeten, eenmaal, "a size of the model's own");
}
