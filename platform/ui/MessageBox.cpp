// The message-box seam: the real QMessageBox, or the handler a test installed.
#include "ui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <utility>
#include <vector>

namespace ui {
namespace {

// The handler a test installs through setMessageBoxHandler. While it is empty, the real
// QMessageBox is shown.
MessageBoxHandler& installedHandler()
{
    static MessageBoxHandler handler;
    return handler;
}

struct ButtonChoice {
    QMessageBox::StandardButton button;
    Answer answer;
};

// Lists the buttons in display order. The first entry is the default button and the fallback
// answer. Buttons::Ok, and any value this switch does not handle, give a single OK.
std::vector<ButtonChoice> choicesOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OkCancel:
        return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{QMessageBox::Abort, Answer::Abort}, {QMessageBox::Retry, Answer::Retry},
                {QMessageBox::Ignore, Answer::Ignore}};
    case Buttons::YesNoCancel:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No},
                {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::YesNo:
        return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case Buttons::RetryCancel:
        return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::Ok:
        break;
    }
    return {{QMessageBox::Ok, Answer::Ok}};
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

Answer showRealBox(const MessageBoxRequest& request)
{
    const auto choices = choicesOf(request.buttons);
    // Without a QApplication, for example in a console or core-only program, no box can be shown,
    // and the first choice is answered as if it had been accepted.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return choices.front().answer;      // no widgets to show a box with
    QMessageBox box(qtIcon(request.icon), request.title, request.text);
    if (!request.details.isEmpty())
        box.setDetailedText(request.details);
    // The button flags are OR-ed together, so YesNoCancel shows all three buttons at once.
    QMessageBox::StandardButtons set;
    for (const auto& c : choices)
        set |= c.button;
    box.setStandardButtons(set);
    // Named here, so that the buttons read Dutch also where the toolkit's translations are
    // not installed.
    for (size_t i = 0; i < choices.size(); ++i) {
        // The captions were appended by showRequest in this same choice order, so caption i
        // belongs to button i. A missing caption gives an empty text through value().
        if (QAbstractButton* knop = box.button(choices[i].button))
            knop->setText(request.buttonCaptions.value(static_cast<qsizetype>(i)));
    }
    // Enter picks the first choice, which matches the fallback answer used when no widgets exist.
    box.setDefaultButton(choices.front().button);
    // exec() returns the StandardButton that was pressed.
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& c : choices) {
        if (c.button == chosen)
            return c.answer;
    }
    // If the box was left without one of the listed buttons, for example by Escape or the close
    // button, the answer is Cancel when that is offered and otherwise the first choice.
    for (const auto& c : choices) {
        if (c.answer == Answer::Cancel)
            return c.answer;
    }
    return choices.front().answer;
}

// The Dutch captions are filled in before the handler is asked, so a test handler sees exactly the
// captions the real box would show.
Answer showRequest(MessageBoxRequest request)
{
    for (const auto& c : choicesOf(request.buttons))
        request.buttonCaptions << buttonCaption(c.answer);
    if (const auto& handler = installedHandler())
        return handler(request);
    return showRealBox(request);
}

} // namespace

QString buttonCaption(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Annuleren");
    case Answer::Abort: return QStringLiteral("Afbreken");
    case Answer::Retry: return QStringLiteral("Opnieuw");
    case Answer::Ignore: return QStringLiteral("Negeren");
    case Answer::Yes: return QStringLiteral("Ja");
    case Answer::No: return QStringLiteral("Nee");
    }
    return {};
}

// The low four bits choose the button set, and values above RetryCancel fall back to Ok. For
// example, style 0x24 gives button bits 4 and icon bits 0x20.
Buttons buttonsOfStyle(int style)
{
    const int b = style & 0x0F;
    return b <= static_cast<int>(Buttons::RetryCancel) ? static_cast<Buttons>(b) : Buttons::Ok;
}

Icon iconOfStyle(int style)
{
    // Bits 0x70 choose the icon. For example, 0x24 & 0x70 = 32 gives Question, and 48 gives
    // Exclamation, which qtIcon shows as Warning.
    switch (style & 0x70) {
    case 16: return Icon::Critical;
    case 32: return Icon::Question;
    case 48: return Icon::Exclamation;
    case 64: return Icon::Information;
    default: return Icon::None;
    }
}

Answer showMessageBox(const QString& text, const QString& title, Buttons buttons, Icon icon)
{
    // Captions start empty because showRequest adds them, and this form has no details.
    return showRequest({text, title, buttons, icon, {}, {}});
}

Answer showMessageBox(const QString& text, const QString& title, int style)
{
    return showMessageBox(text, title, buttonsOfStyle(style), iconOfStyle(style));
}

// The details go into the box's expandable detailed-text area.
Answer showMessageBox(const QString& text, const QString& details, const QString& title, int style)
{
    return showRequest({text, title, buttonsOfStyle(style), iconOfStyle(style), {}, details});
}

// Returns the handler that was installed before, so the caller can put it back, as the recorders
// do on destruction.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

} // namespace ui
