// The About box shows the version and closes with its OK button.
#include "dlg_info.h"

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

    // The click is queued with zero delay so it runs once exec() has shown the dialog and is
    // waiting in its own event loop.
    QTimer::singleShot(0, ok, &QPushButton::click);
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
}
