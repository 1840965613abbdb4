// The one seam through which the program opens its help: by default the help window (a
// QTextBrowser over the HTML help file) at the page of a help context id; tests install a
// handler (see HelpRecorder) that records each request instead. Widgets carry their context
// id in one property (kHelpContextProperty); the help key (F1) opens the page of the nearest one.
#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace ui {

// The property that carries a widget's (or action's) help context id; read through
// helpContextOf, written through setHelpContext.
inline constexpr const char* kHelpContextProperty = "HelpContextID";

// Gives the object the help context id.
void setHelpContext(QObject* object, int context);

// Context 0 stands for the contents page.
struct HelpRequest {
    QString file;
    int context = 0;
};

// The anchor of a context's page in the help file: "ctx<id>", "inhoud" for 0.
QString helpAnchor(int context);

// Opens the help window at the context's page (or hands the request to the installed handler).
void showHelp(const QString& file, int context);

using HelpHandler = std::function<void(const HelpRequest&)>;
// Installs a handler in place of the window; an empty handler restores the window. Returns the
// handler installed before.
HelpHandler setHelpHandler(HelpHandler handler);

// The context id of the widget or of its nearest ancestor that has one above 0; 0 when none.
int helpContextOf(const QWidget* widget);

// Makes F1 inside the window open the help file that `file` names at the context of the focus
// widget (or its nearest ancestor with one), else at the contents.
void installHelpKey(QWidget* window, std::function<QString()> file);

} // namespace ui
