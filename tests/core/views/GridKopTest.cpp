// The grid's headers measure each text once: their size stays what a plain header measures
// when the texts, the number of rows or the font change.
#include "views/GridKop.h"

#include <QHeaderView>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

// Each section's size from its contents and the header's own size, in both directions.
std::vector<int> maten(const QTableView& view)
{
    std::vector<int> uit;
    for (const QHeaderView* kop : {view.horizontalHeader(), view.verticalHeader()}) {
        for (int i = 0; i < kop->count(); ++i)
            uit.push_back(kop->sectionSizeHint(i));
        uit.push_back(kop->sizeHint().width());
        uit.push_back(kop->sizeHint().height());
    }
    return uit;
}

// A style whose header sections have wider margins.
class RuimeKoppen : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* optie, const QWidget* widget) const override
    {
        const int maat = QProxyStyle::pixelMetric(metric, optie, widget);
        return metric == PM_HeaderMargin ? maat + 9 : maat;
    }
};

} // namespace

// What a cached size was measured under: another style, a style sheet, or the enabled state
// under a style sheet that pads disabled sections, each changes the size a plain header
// measures, and the grid's header measures that size too.
TEST(GridKopTest, MeasuresAgainAfterAChangeOfStyleOrEnabledState)
{
    RuimeKoppen ruim;
    const QString uitgeschakeldRuim = QStringLiteral("QHeaderView::section:disabled { padding: 14px; }");
    const struct {
        const char* naam;
        std::function<void(QTableView&)> vooraf;
        std::function<void(QTableView&)> wijzig;
    } gevallen[] = {
        {"another style", [](QTableView&) {},
         [&ruim](QTableView& v) {
             v.horizontalHeader()->setStyle(&ruim);
             v.verticalHeader()->setStyle(&ruim);
         }},
        {"a style sheet", [](QTableView&) {},
         [](QTableView& v) { v.setStyleSheet(QStringLiteral("QHeaderView::section { padding: 11px; }")); }},
        {"disabled", [&](QTableView& v) { v.setStyleSheet(uitgeschakeldRuim); }, [](QTableView& v) { v.setEnabled(false); }},
        {"enabled again",
         [&](QTableView& v) {
             v.setStyleSheet(uitgeschakeldRuim);
             v.setEnabled(false);
         },
         [](QTableView& v) { v.setEnabled(true); }},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        QStandardItemModel model(12, 3);
        model.setHorizontalHeaderLabels({QStringLiteral("Naam"), QStringLiteral("Sofi-nummer"), QStringLiteral("Bedrag")});
        Tabel gemeten(&model, false);
        Tabel eenmaal(&model, true);
        for (Tabel* tabel : {&gemeten, &eenmaal})
            geval.vooraf(tabel->view);
        const std::vector<int> voor = maten(gemeten.view);
        ASSERT_EQ(maten(eenmaal.view), voor);
        for (Tabel* tabel : {&gemeten, &eenmaal})
            geval.wijzig(tabel->view);
        const std::vector<int> na = maten(gemeten.view);
        ASSERT_NE(na, voor) << "the change does not show in a plain header";
        EXPECT_EQ(maten(eenmaal.view), na);
        // A refill asks the headers' own sizes anew.
        model.setRowCount(13);
        EXPECT_EQ(maten(eenmaal.view), maten(gemeten.view));
    }
}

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
