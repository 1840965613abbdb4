// The one seam through which the program shows a message box. By default it shows a modal
// QMessageBox; tests install a handler (see MessageRecorder) that records each request and
// answers it, so no box ever blocks a test.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ui {

// Button sets and icons, numbered as the classic message-box style number (buttons in the low
// bits, the icon in 16, 32, 48 or 64), so a style number splits into both without a table.
enum class Buttons : int { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Icon : int { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    // The captions of the buttons in the order the box shows them, in Dutch.
    QStringList buttonCaptions;
    // The longer text behind the box's details button; none when empty.
    QString details;
};

// The Dutch caption of the button that gives this answer ("OK", "Annuleren", "Ja", "Nee"...).
QString buttonCaption(Answer answer);

// Splits a style number into its button set and icon; unknown bits are ignored.
Buttons buttonsOfStyle(int style);
Icon iconOfStyle(int style);

// Shows the box (or hands it to the installed handler) and returns the button chosen.
// Closing the box without a button gives Cancel where the set has one, else Ok.
Answer showMessageBox(const QString& text, const QString& title, Buttons buttons, Icon icon);
Answer showMessageBox(const QString& text, const QString& title, int style);
// The same with a longer text behind a details button.
Answer showMessageBox(const QString& text, const QString& details, const QString& title, int style);

using MessageBoxHandler = std::function<Answer(const MessageBoxRequest&)>;

// Installs a handler in place of the real box; an empty handler restores the real box.
// Returns the handler that was installed before.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

} // namespace ui
