// The criterion row of the query builder: one field's description, its operator (option
// buttons 0 to 8), one or two value boxes with a key filter by field type, and the button that
// opens the value pick list. The builder fills it through its properties, reads the operator
// and values back and highlights the row that has the focus. Controls carry their control
// names as object names ("optCriteria_<i>" for the option buttons).
#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace kpw {

class InvoerFilter;
class dlg_BeschikbaarSelectie;

class ucSelectie : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString DeelQueryBeschrijving READ DeelQueryBeschrijving)
    Q_PROPERTY(bool ZetFocus READ ZetFocus WRITE setZetFocus)
    Q_PROPERTY(int Operator READ Operator WRITE setOperator)
    Q_PROPERTY(QString Criterium1 READ Criterium1 WRITE setCriterium1)
    Q_PROPERTY(QString Criterium2 READ Criterium2 WRITE setCriterium2)
    Q_PROPERTY(QString Omschrijving READ Omschrijving WRITE setOmschrijving)
    Q_PROPERTY(int VeldType READ VeldType WRITE setVeldType)
    Q_PROPERTY(int VeldSize READ VeldSize WRITE setVeldSize)
    Q_PROPERTY(QString TabelNaam READ TabelNaam WRITE setTabelNaam)
    Q_PROPERTY(QString VeldNaam READ VeldNaam WRITE setVeldNaam)
    Q_PROPERTY(bool bFormat READ bFormat WRITE setbFormat)
    Q_PROPERTY(QString sFormat READ sFormat WRITE setsFormat)

public:
    // Where the row's columns stand (pixels from the row's left edge), so the builder's
    // headings line up with them.
    struct Kolommen {
        static constexpr int omschrijving = 0;
        static constexpr int items = 172;              // left edge of the operators
        static constexpr int optieStap = 24;           // operator i at items + i * optieStap
        static constexpr int minGrens = items + 176;
        static constexpr int tm = minGrens + 112;
        static constexpr int maxGrens = tm + 28;
        static constexpr int zoek = maxGrens + 114;
        static constexpr int breedte = zoek + 30;
        static constexpr int hoogte = 26;
    };

    explicit ucSelectie(QWidget* parent = nullptr);
    ~ucSelectie() override;

    QString DeelQueryBeschrijving() const { return {}; }
    bool ZetFocus() const { return m_zetFocus; }
    void setZetFocus(bool b) { m_zetFocus = b; }
    int Operator() const { return m_operator; }
    // Chooses the operator as a click on its option button does.
    void setOperator(int iOperator);
    // The box's text without the spaces at its ends, with a ";" appended unless it is empty
    // or ends in one.
    QString Criterium1() const;
    void setCriterium1(const QString& s);
    QString Criterium2() const;
    void setCriterium2(const QString& s);
    QString Omschrijving() const;
    void setOmschrijving(const QString& s);
    int VeldType() const { return m_veldType; }
    void setVeldType(int t) { m_veldType = t; }
    int VeldSize() const { return m_veldSize; }
    void setVeldSize(int n) { m_veldSize = n; }
    QString TabelNaam() const { return m_tabelNaam; }
    void setTabelNaam(const QString& s) { m_tabelNaam = s; }
    QString VeldNaam() const { return m_veldNaam; }
    void setVeldNaam(const QString& s) { m_veldNaam = s; }
    bool bFormat() const { return m_bFormat; }
    void setbFormat(bool b) { m_bFormat = b; }
    QString sFormat() const { return m_sFormat; }
    void setsFormat(const QString& s) { m_sFormat = s; }

    // Adapts the operators and the pick-list button to the field type; it only hides or shows.
    Q_INVOKABLE void Initialiseer();
    // Colours the row as highlighted or plain; returns an empty value.
    Q_INVOKABLE QVariant HighlightRow(bool bHighlight = true);

    // The key code that a value box accepts for key code k when the box holds lengte
    // characters besides its selection, for a field of DAO type iType and size iSize: k itself,
    // or 0 when the key is refused (the box then beeps). Text and Memo take every character
    // but ";", Text up to one character beyond its size; a Double takes digits, ",", "." and
    // "-", a Date digits and "-"; other types take every key.
    static int toegestaneToets(int iType, int iSize, int lengte, int k);

    // True when the chosen operator takes a value and a shown box holds white space only: a
    // criterion the auditor filled in that would otherwise read as none.
    bool AlleenWitruimte() const;

private:
    void kiesOperator(int i);
    // Cuts a list of values in the box to its first value, as written.
    static void alleenEersteWaarde(InvoerFilter& filter, const QLineEdit& vak);
    // Whether a value box takes this text where the text around it is `lengte` characters
    // long, character by character as typed keys are taken (control characters never),
    // whether it is typed, pasted, dropped or composed.
    bool toegestaan(const QString& tekst, qsizetype lengte) const;
    // The box's text as the program sets it: taken whole, shown from its beginning.
    void zetWaarde(QLineEdit* vak, const QString& tekst);
    void knpZoekInvoer_Click();
    static QString alsCriterium(const QString& tekst);

    QFrame* m_fraOmschrijving = nullptr;
    QLabel* m_lblLabels = nullptr;
    QFrame* m_fraItems = nullptr;
    std::array<QRadioButton*, 9> m_optCriteria{};
    QLineEdit* m_txtMinGrens = nullptr;
    QLabel* m_lblTm = nullptr;
    QLineEdit* m_txtMaxGrens = nullptr;
    QFrame* m_fraZoekKnop = nullptr;
    QToolButton* m_knpZoekInvoer = nullptr;
    InvoerFilter* m_minFilter = nullptr;        // owned by its box
    InvoerFilter* m_maxFilter = nullptr;

    bool m_zetFocus = false;
    int m_operator = 0;
    int m_veldType = 0;
    int m_veldSize = 0;
    QString m_tabelNaam;
    QString m_veldNaam;
    bool m_bFormat = false;
    QString m_sFormat;
    // The row's pick list, made at its first showing; a window without an owner.
    std::unique_ptr<dlg_BeschikbaarSelectie> m_keuzelijst;
};

} // namespace kpw
