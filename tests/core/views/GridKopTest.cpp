// The grids' headers keep the sizes they measured: across refills with other numbers of rows
// and other captions, and after a change of font, they ask for the size a plain header asks for.
#include "views/GridKop.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTableView>

using kpw::GridKop;

TEST(GridKopTest, SizesAsAPlainHeaderAcrossRefillsAndAFontChange)
{
    QStandardItemModel model;
    QTableView metKop;
    metKop.setHorizontalHeader(new GridKop(Qt::Horizontal, &metKop));
    metKop.setVerticalHeader(new GridKop(Qt::Vertical, &metKop));
    QTableView gewoon;
    metKop.setModel(&model);
    gewoon.setModel(&model);
    const auto zelfdeMaten = [&](const char* wanneer) {
        EXPECT_EQ(metKop.verticalHeader()->sizeHint(), gewoon.verticalHeader()->sizeHint()) << wanneer;
        EXPECT_EQ(metKop.horizontalHeader()->sizeHint(), gewoon.horizontalHeader()->sizeHint()) << wanneer;
        for (int kolom = 0; kolom < model.columnCount(); ++kolom)
            EXPECT_EQ(metKop.horizontalHeader()->sectionSizeHint(kolom), gewoon.horizontalHeader()->sectionSizeHint(kolom))
                << wanneer << " column " << kolom;
    };
    const struct {
        int rijen;
        QStringList koppen;
    } vullingen[] = {
        {3, {QStringLiteral("Naam"), QStringLiteral("Sofi-nummer")}},
        {256, {QStringLiteral("Naam"), QStringLiteral("Sofi-nummer"), QStringLiteral("Bedrag")}},
        {9, {QStringLiteral("Omschrijving van de looncomponent"), QStringLiteral("Totaal")}},
        {1200, {QStringLiteral("Naam"), QStringLiteral("Sofi-nummer")}},
    };
    for (const auto& vulling : vullingen) {
        model.clear();
        model.setRowCount(vulling.rijen);
        model.setHorizontalHeaderLabels(vulling.koppen);
        zelfdeMaten("refill");
    }
    // The same texts in a larger font: measured again, not taken from before.
    QFont groter = metKop.font();
    groter.setPointSizeF(groter.pointSizeF() * 2);
    for (QTableView* view : {&metKop, &gewoon}) {
        view->horizontalHeader()->setFont(groter);
        view->verticalHeader()->setFont(groter);
    }
    zelfdeMaten("larger font");
}
