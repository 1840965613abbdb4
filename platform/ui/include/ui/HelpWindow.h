// The help window: one per process, a QTextBrowser over the HTML help file with the buttons
// "Inhoudsopgave" (the contents page) and "Terug". It opens at the anchor of a context's page;
// links inside the file move within it. A missing file is said in the window itself.
#pragma once

#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace ui {

class HelpWindow : public QWidget {

public:
    // The window of this process, created on first use.
    static HelpWindow* instance();

    // Shows and raises the window at the context's page of the file (contents for 0).
    void showAt(const QString& file, int context);

    QTextBrowser* browser() const { return m_browser; }

private:
    HelpWindow();

    QTextBrowser* m_browser = nullptr;
    QPushButton* m_contents = nullptr;
    QPushButton* m_back = nullptr;
    QString m_file;
};

} // namespace ui
