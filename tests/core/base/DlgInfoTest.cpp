// The About box shows the version over its background picture and closes with its OK button.
#include "dlg_info.h"
#include "../Schermafdruk.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

TEST(DlgInfo, ToontVersieEnSluitMetOK)
{
    kpw::dlg_info dlg;
    auto* versie = dlg.findChild<QLabel*>("LblVersie");
    auto* titel = dlg.findChild<QLabel*>("LblTitel");
    auto* ok = dlg.findChild<QPushButton*>("knpOK");
    ASSERT_TRUE(versie && titel && ok);
    EXPECT_EQ(versie->text(), "Versie 2.2");
    EXPECT_EQ(titel->text(), "Kalpawerk");
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_NE(dlg.findChild<QLabel*>("lblCompanyName"), nullptr);

    // A fixed window, roomy enough to read, over a picture as large as itself.
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_GE(dlg.width(), 480);
    EXPECT_GE(dlg.height(), 300);
    EXPECT_TRUE(dlg.autoFillBackground());
    EXPECT_EQ(dlg.palette().brush(QPalette::Window).texture().size(), dlg.size());
    dlg.show();
    for (QLabel* label : {titel, versie, dlg.findChild<QLabel*>("lblCompanyName"), dlg.findChild<QLabel*>("lblCopyright")}) {
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
        EXPECT_TRUE(dlg.rect().contains(label->geometry())) << label->objectName().toStdString();
    }
    EXPECT_TRUE(bewaarSchermafdruk(dlg, QStringLiteral("info.png")));
    dlg.hide();

    QTimer::singleShot(0, ok, &QPushButton::click);
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
}
