// The fields of a flat ledger file's header record (its first line): 1-based byte position and
// length. The reader stores them and the header preview shows them, both from this one table.
#pragma once

namespace kpw {

struct AdfVeld {
    int positie;
    int lengte;
};

struct AdfKopRecord {
    static constexpr int lengte = 274;
    static constexpr AdfVeld versie{1, 12};             // versie vonkelier: "VESPO1.00.00"
    static constexpr AdfVeld boekhoudpakket{13, 50};    // Boekhoudpakket en versie
    static constexpr AdfVeld admincode{63, 20};         // Administratiecode
    static constexpr AdfVeld jaar{83, 15};              // Jaar periode
    static constexpr AdfVeld fiscaalnummer{98, 15};     // FiscaalNummer
    static constexpr AdfVeld naam{113, 50};             // Naam
    static constexpr AdfVeld adres{163, 30};            // Adres
    static constexpr AdfVeld plaats{193, 30};           // Plaats
    static constexpr AdfVeld aantalMutaties{223, 10};   // aantal mutaties
    static constexpr AdfVeld datumAanmaak{233, 10};     // datum aanmaak
    static constexpr AdfVeld tellingDebet{243, 16};     // telling debet (two implied decimals)
    static constexpr AdfVeld tellingCredit{259, 16};    // telling credit (two implied decimals)
};

} // namespace kpw
