// One field of a user-built selection: whether and where it is shown and sorted, and the
// criterion given for it. Every property is only stored and returned, unchecked.
#pragma once

#include <cstdint>
#include <string>

namespace kpw {

// A default-made record has every flag false, every number 0 and every text empty, so it starts
// neither shown nor sorted. No rule ties a flag to its position, so PosOrderBy keeps its value
// while OrderBy is false.
class SelectieCriteria {
public:
    // The text getters return references into the record, so a later setter on the same field
    // changes what such a reference shows.
    const std::string& Naam() const { return m_naam; }
    // Setters take their text by value and move it in, so a temporary or moved string is stored
    // without a further copy.
    void SetNaam(std::string v) { m_naam = std::move(v); }
    const std::string& Omschrijving() const { return m_omschrijving; }
    void SetOmschrijving(std::string v) { m_omschrijving = std::move(v); }
    bool GebruikFormat() const { return m_gebruikFormat; }
    void SetGebruikFormat(bool v) { m_gebruikFormat = v; }
    const std::string& DeFormat() const { return m_deFormat; }
    void SetDeFormat(std::string v) { m_deFormat = std::move(v); }
    const std::string& TabelNaam() const { return m_tabelNaam; }
    void SetTabelNaam(std::string v) { m_tabelNaam = std::move(v); }
    const std::string& TabelAlias() const { return m_tabelAlias; }
    void SetTabelAlias(std::string v) { m_tabelAlias = std::move(v); }
    bool OrderBy() const { return m_orderBy; }
    void SetOrderBy(bool v) { m_orderBy = v; }
    // Positions are 16-bit and kept as given. Negative positions, or two records with the same
    // position, are not refused here.
    std::int16_t PosOrderBy() const { return m_posOrderBy; }
    void SetPosOrderBy(std::int16_t v) { m_posOrderBy = v; }
    std::int32_t DeType() const { return m_deType; }
    void SetDeType(std::int32_t v) { m_deType = v; }
    std::int32_t DeSize() const { return m_deSize; }
    void SetDeSize(std::int32_t v) { m_deSize = v; }
    bool Geselecteerd() const { return m_geselecteerd; }
    void SetGeselecteerd(bool v) { m_geselecteerd = v; }
    std::int16_t PosSelecteerd() const { return m_posSelecteerd; }
    void SetPosSelecteerd(std::int16_t v) { m_posSelecteerd = v; }
    const std::string& Criterium1() const { return m_criterium1; }
    void SetCriterium1(std::string v) { m_criterium1 = std::move(v); }
    const std::string& Criterium2() const { return m_criterium2; }
    void SetCriterium2(std::string v) { m_criterium2 = std::move(v); }
    // 0 none, 1 "=", 2 ">", 3 "<", 4 "<>", 5 between, 6 contains, 7 true, 8 false.
    std::int16_t Operator() const { return m_operator; }
    void SetOperator(std::int16_t v) { m_operator = v; }

private:
    std::string m_naam;
    std::string m_omschrijving;
    bool m_gebruikFormat = false;
    std::string m_deFormat;
    std::string m_tabelNaam;
    std::string m_tabelAlias;
    bool m_orderBy = false;
    std::int16_t m_posOrderBy = 0;
    std::int32_t m_deType = 0;
    std::int32_t m_deSize = 0;
    bool m_geselecteerd = false;
    std::int16_t m_posSelecteerd = 0;
    std::string m_criterium1;
    std::string m_criterium2;
    // Starts at 0, which the operator list above gives as none, so a record compares nothing until
    // an operator is set.
    std::int16_t m_operator = 0;
};

} // namespace kpw
