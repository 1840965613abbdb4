// A database file per test that is also the global connection, with tables shaped like a flat
// ledger data set ("2005a_Mutaties" and its three master tables) and a table of plain values,
// for the criterion row and the value pick list. Message boxes are recorded.
#pragma once

#include "GridDatabase.h"

#include <ui/MessageRecorder.h>

#include <functional>

class SelectieDatabase : public GridDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    // Types the text into the widget key by key, a press and a release per character, also
    // for letters beyond ASCII (QTest::keyClicks takes ASCII only).
    static void typ(QWidget* w, const QString& tekst);

    // Runs `stap` on the modal dialog of type D as soon as it shows; `stap` must close it.
    template <typename D>
    static void bijModaal(std::function<void(D&)> stap);

    ui::MessageRecorder m_meldingen;
};

#include <QApplication>
#include <QTimer>

template <typename D>
void SelectieDatabase::bijModaal(std::function<void(D&)> stap)
{
    QTimer::singleShot(0, [stap] {
        auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        stap(*dlg);
    });
}
