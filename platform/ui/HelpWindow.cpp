// The help window; see ui/HelpWindow.h.
#include "ui/HelpWindow.h"

#include "ui/Help.h"
#include "ui/Twips.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {

// Returns the one help window and builds a new one whenever none exists. The QPointer turns null
// once a closed window has deleted itself, so a later request gets a fresh window.
HelpWindow* HelpWindow::instance()
{
    static QPointer<HelpWindow> window;
    if (!window)
        window = new HelpWindow();
    return window;
}

HelpWindow::HelpWindow()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing destroys the window together with its browsing history. instance() notices this
    // through its QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kalpawerk Help"));

    m_contents = new QPushButton(QStringLiteral("&Inhoudsopgave"), this);
    m_contents->setObjectName(QStringLiteral("knpInhoudsopgave"));
    m_back = new QPushButton(QStringLiteral("&Terug"), this);
    m_back->setObjectName(QStringLiteral("knpTerug"));
    // Back stays disabled until backwardAvailable (connected below) reports that the browser has
    // history.
    m_back->setEnabled(false);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    m_browser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addWidget(m_browser, 1);
    resize(twipsToPixels(8400), twipsToPixels(7200));

    // Contents reopens the last requested file at context 0, which helpAnchor turns into the
    // "inhoud" anchor.
    connect(m_contents, &QPushButton::clicked, this, [this] { showAt(m_file, 0); });
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
}

void HelpWindow::showAt(const QString& file, int context)
{
    // The file is kept even when it is missing, so Contents later tries that same file again.
    m_file = file;
    if (!QFileInfo::exists(file)) {
        m_browser->setHtml(QStringLiteral("<p>Het helpbestand %1 is niet gevonden.</p>").arg(file.toHtmlEscaped()));
    } else {
        QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        // The context picks the anchor: context 12 gives "#ctx12", and 0 gives "#inhoud".
        url.setFragment(helpAnchor(context));
        m_browser->setSource(url);
    }
    // A window that is already open is brought to the front and given focus as well.
    show();
    raise();
    activateWindow();
}

} // namespace ui
