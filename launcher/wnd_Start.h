// The launcher's splash window: shows the product name and version, refuses a second copy of
// the program, creates the entry object of the component library and, two seconds later, asks
// it to open the main window. The process ends when the entry object reports Closed.
#pragma once

#include "InstantieSlot.h"
#include "KernLader.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

class wnd_Start : public QWidget {
    Q_OBJECT

public:
    // bibliotheekPad: the component library to load (the program folder's by default).
    explicit wnd_Start(QString bibliotheekPad = KernLader::standaardPad(), QWidget* parent = nullptr);
    ~wnd_Start() override;

    // The window's load: instance check, splash, entry object, timer. False when the process
    // must end at once (the reason has been shown).
    [[nodiscard]] bool Laden();

    // "<major>.<minor>" of the build, the minor without leading zeros.
    static QString versieTekst();

    QObject* objApp() const { return m_objApp; }

signals:
    // The process must end (the entry object closed, or the timer's step failed).
    void Beeindigd();

private slots:
    void Timer1_Timer();
    void objApp_Closed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] bool maakEntryObject();
    void centreer();
    void meldFout(const QString& tekst);

    QString m_bibliotheekPad;
    InstantieSlot m_slot;
    KernLader m_lader;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblVersion = nullptr;
    QTimer* m_timer1 = nullptr;
    QPointer<QObject> m_objApp;
};
