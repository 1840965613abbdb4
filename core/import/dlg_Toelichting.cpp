// The explanation window; see dlg_Toelichting.h.
#include "dlg_Toelichting.h"

#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kpw {

dlg_Toelichting::dlg_Toelichting(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg_Toelichting"));
    setWindowTitle(QStringLiteral("Toelichting"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_tekst = new QPlainTextEdit(this);
    m_tekst->setObjectName(QStringLiteral("txtSelectieCriteria"));
    m_tekst->setReadOnly(true);
    m_tekst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tekst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tekst->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // In the dialog's own colour: a text to read, not a field to fill in.
    m_tekst->setBackgroundRole(QPalette::Window);
    QPalette kleuren = m_tekst->palette();
    kleuren.setColor(QPalette::Base, kleuren.color(QPalette::Window));
    m_tekst->setPalette(kleuren);

    // OK is both the default button (Enter) and the cancel button (Esc, QDialog's own reject).
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("knpOK"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* strook = new QHBoxLayout;
    strook->addStretch();
    strook->addWidget(m_ok);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_tekst, 1);
    lay->addLayout(strook);
    // A fixed window: the text scrolls inside it.
    setFixedSize(ui::twipsToPixels(6000), ui::twipsToPixels(3600));
}

void dlg_Toelichting::showEvent(QShowEvent* event)
{
    m_tekst->setPlainText(m_toelichting);
    m_ok->setFocus();
    QDialog::showEvent(event);
}

} // namespace kpw
