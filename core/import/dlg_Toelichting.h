// The explanation window "Toelichting": shows in words which selection the main window's grid
// applies, in a read-only text box that scrolls. OK, Enter and Esc close it. The main window
// sets the text before each showing.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace kpw {

class dlg_Toelichting : public QDialog {
    Q_OBJECT

public:
    explicit dlg_Toelichting(QWidget* parent = nullptr);

    // The text shown at the next showing, line breaks included.
    void setToelichting(const QString& tekst) { m_toelichting = tekst; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_toelichting;
    QPlainTextEdit* m_tekst = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace kpw
