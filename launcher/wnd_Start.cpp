// The splash window and the start of the program; see wnd_Start.h. The splash image is drawn
// in code: a plain ledger motif behind the product name.
#include "wnd_Start.h"

#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QMetaMethod>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <csignal>

namespace {

// One text serves as the window title, the big splash label and the title of every message box
// this window shows.
const QString kTitel = QStringLiteral("Kalpawerk");
constexpr int kBreedte = 480;
constexpr int kHoogte = 300;

// The style hint lets font matching fall back to a sans-serif family when Arial is not installed.
QFont arial(int punten, bool vet)
{
    QFont f(QStringLiteral("Arial"), punten);
    f.setStyleHint(QFont::SansSerif);
    f.setBold(vet);
    return f;
}

} // namespace

// Only builds the widgets and the timer; nothing is checked or loaded and the timer does not run
// until Laden is called.
wnd_Start::wnd_Start(QString bibliotheekPad, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_bibliotheekPad(std::move(bibliotheekPad))
{
    setObjectName(QStringLiteral("wnd_Start"));
    setWindowTitle(kTitel);
    setFixedSize(kBreedte, kHoogte);

    m_lblTitle = new QLabel(kTitel, this);
    m_lblTitle->setObjectName(QStringLiteral("LblTitle"));
    m_lblTitle->setFont(arial(30, true));
    m_lblTitle->setStyleSheet(QStringLiteral("color: white;"));
    // Fixed pixel layout in the 480 by 300 window: a 32 pixel margin on each side gives a width of
    // 416, and the title occupies y 150 to 206.
    m_lblTitle->setGeometry(32, 150, kBreedte - 64, 56);

    m_lblVersion = new QLabel(QStringLiteral("Versie 3.0"), this);
    m_lblVersion->setObjectName(QStringLiteral("LblVersion"));
    m_lblVersion->setFont(arial(12, false));
    m_lblVersion->setStyleSheet(QStringLiteral("color: white;"));
    m_lblVersion->setGeometry(34, 210, kBreedte - 68, 24);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // The splash stays up for 2000 ms before the main window is asked to open; Timer1_Timer stops
    // the timer, so it fires once.
    m_timer1->setInterval(2000);
    connect(m_timer1, &QTimer::timeout, this, &wnd_Start::Timer1_Timer);
}

// Disconnecting first means no signal the entry object sends while it is deleted reaches the slots
// of a window that is itself being destroyed.
wnd_Start::~wnd_Start()
{
    if (m_objApp) {
        disconnect(m_objApp, nullptr, this, nullptr);
        delete m_objApp;
    }
}

QString wnd_Start::versieTekst()
{
    return QStringLiteral("%1.%2").arg(KPW_VERSIE_MAJOR).arg(KPW_VERSIE_MINOR);
}

// The order matters: the lock is taken before anything is shown, so a second copy only shows its
// message, and the splash is on screen while the library loads.
bool wnd_Start::Laden()
{
    // Under a file-size limit a write past it must fail (EFBIG) and be reported, not end the
    // process by its signal: the lock file below is the first write.
    std::signal(SIGXFSZ, SIG_IGN);
    const QString versie = versieTekst();
    if (!m_slot.neem()) {
        // The program is named by the executable's base name, so "/opt/x/kpw" is shown as "kpw".
        const QString programma = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        ui::showMessageBox(programma + QStringLiteral(" is reeds gestart."), kTitel, ui::Buttons::Ok, ui::Icon::None);
        return false;
    }
    centreer();
    m_lblVersion->setText(QStringLiteral("Versie ") + versie);
    show();
    if (!maakEntryObject()) {
        meldFout(m_lader.foutTekst());
        return false;
    }
    // Hands the version to the entry object before the timer can ask it to open.
    m_objApp->setProperty("AppVersie", versie);
    m_timer1->start();
    return true;
}

bool wnd_Start::maakEntryObject()
{
    // The entry object's class is unknown at compile time, so its signal and this window's slot
    // are looked up by their text signatures.
    QObject* object = m_lader.maakObject(m_bibliotheekPad, QStringLiteral("KPWCORE.aPPLICATIE"));
    if (object == nullptr)
        return false;
    m_objApp = object;
    const QMetaObject* meta = object->metaObject();
    const int signaal = meta->indexOfSignal("Closed()");
    const int slot = metaObject()->indexOfSlot("objApp_Closed()");
    // A missing Closed() signal, or a slot name that no longer matches, makes connect fail; the
    // object is then deleted, and the QPointer goes back to null.
    if (signaal < 0 || !connect(object, meta->method(signaal), this, metaObject()->method(slot))) {
        delete m_objApp;
        return false;
    }
    return true;
}

void wnd_Start::Timer1_Timer()
{
    m_timer1->stop();
    // A step that fails here would leave the splash up and the lock held with nothing to
    // close them: report it and end the process instead.
    bool geopend = false;
    // Calls Openen synchronously with an empty text; the call yields false when m_objApp is null
    // or has no such invokable method.
    try {
        geopend = m_objApp
            && QMetaObject::invokeMethod(m_objApp, "Openen", Qt::DirectConnection, Q_ARG(QString, QString()));
    } catch (...) {
        geopend = false;
    }
    if (!geopend) {
        meldFout(QStringLiteral("Het hoofdscherm van Kalpawerk kan niet worden geopend."));
        emit Beeindigd();
        return;
    }
    hide();
}

void wnd_Start::objApp_Closed()
{
    emit Beeindigd();
}

void wnd_Start::centreer()
{
    const QScreen* scherm = screen();
    if (scherm == nullptr)
        return;
    const QRect r = scherm->geometry();
    // Centres on the window's screen, so a 1920 by 1080 screen at the origin puts the window at
    // (720, 390).
    move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
}

void wnd_Start::meldFout(const QString& tekst)
{
    ui::showMessageBox(tekst, kTitel, ui::Buttons::Ok, ui::Icon::Critical);
}

void wnd_Start::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient achtergrond(0, 0, 0, height());
    achtergrond.setColorAt(0.0, QColor(24, 62, 104));
    achtergrond.setColorAt(1.0, QColor(10, 28, 52));
    p.fillRect(rect(), achtergrond);

    // A ledger sheet in the top right: ruled lines and columns of figures as bars.
    const QRect blad(270, 28, 180, 110);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawRoundedRect(blad, 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    // Ruled lines every 15 pixels from y 46 up to the sheet's bottom edge at 137: seven lines,
    // ending at 136.
    for (int y = blad.top() + 18; y < blad.bottom(); y += 15)
        p.drawLine(blad.left() + 10, y, blad.right() - 10, y);
    p.drawLine(blad.left() + 110, blad.top() + 8, blad.left() + 110, blad.bottom() - 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 200, 160, 160));
    const int lengtes[] = {40, 28, 52, 34, 46};
    for (int i = 0; i < 5; ++i)
        p.drawRect(blad.left() + 104 - lengtes[i], blad.top() + 21 + i * 15, lengtes[i], 8);

    p.setPen(QPen(QColor(120, 200, 160), 3));
    // An accent line at y 208, in the gap between the title (ending at 206) and the version label
    // (starting at 210).
    p.drawLine(32, 208, kBreedte - 32, 208);
}
