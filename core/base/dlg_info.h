// The About box: product, maker, rights notice and program version over a background picture
// that bears the program's name; a fixed window, closes with OK. Controls carry their form
// names as object names.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kpw {

class dlg_info : public QDialog {
    Q_OBJECT
public:
    explicit dlg_info(QWidget* parent = nullptr);

private:
    QLabel* m_titel = nullptr;
    QLabel* m_maker = nullptr;
    QLabel* m_rechten = nullptr;
    QLabel* m_versie = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace kpw
