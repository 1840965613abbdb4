// A list of label pairs, the way the header panel and the card lay out a record: element 0 of
// each array is a hidden template; pairs 1, 2, ... are loaded as hidden copies of it (place,
// size, alignment) and unloaded again before the next display. Places are kept in twips, so
// rows that add up 255 + 40 twips do not drift by rounding to pixels. Labels show data as
// plain text: no markup, no access keys.
#pragma once

#include <QRect>
#include <QString>

#include <vector>

class QFont;
class QLabel;
class QWidget;

namespace kpw {

class LabelParen {
public:
    // Creates the two hidden templates in the container, each array's elements named by its
    // own object name with the element's index in the property "Index".
    LabelParen(QWidget* container, const QString& naamArray, const QString& waardeArray, const QRect& naamSjabloonTw,
               const QRect& waardeSjabloonTw);
    ~LabelParen();
    LabelParen(const LabelParen&) = delete;
    LabelParen& operator=(const LabelParen&) = delete;

    // Elements of each array, the template included.
    int aantal() const { return static_cast<int>(m_elementen.size()); }
    // Element i of each array; nullptr when it is not loaded.
    QLabel* naam(int i) const;
    QLabel* waarde(int i) const;

    // Loads pair i as hidden copies of element 0. False when i is not the next free index
    // (already loaded, or a gap would open).
    [[nodiscard]] bool laad(int i);
    // The font of every element; pairs loaded later take the template's.
    void zetLettertype(const QFont& font);
    // Unloads every pair, highest first; the templates stay.
    void ontlaadAlles();

    // Places in twips of pair i (0: the templates); a null rect when i is not loaded.
    QRect naamPlaats(int i) const;
    QRect waardePlaats(int i) const;
    void zetNaamPlaats(int i, const QRect& twips);
    void zetWaardePlaats(int i, const QRect& twips);
    // The name label as wide as its caption (an automatically sized label).
    void pasNaamBreedteAan(int i);

    // The bottom in twips of the lowest loaded pair, over both labels and both columns; the
    // templates' top when no pair is loaded.
    int onderkant() const;

private:
    struct Element {
        QLabel* naam = nullptr;
        QLabel* waarde = nullptr;
        QRect naamTw;
        QRect waardeTw;
    };
    QLabel* maakLabel(const QString& array, int index, const QLabel* sjabloon) const;
    static void plaats(QLabel* label, const QRect& twips);
    bool geladen(int i) const { return i >= 0 && i < aantal(); }

    QWidget* m_container;
    QString m_naamArray;
    QString m_waardeArray;
    std::vector<Element> m_elementen;
};

} // namespace kpw
