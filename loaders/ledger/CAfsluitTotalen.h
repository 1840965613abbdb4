// The four sums of the closing "Totaal" row of the accounts table: totals and balances of
// every account row, added unrounded and rounded once when the row is written.
#pragma once

#include "Afronden.h"

class CAfsluitTotalen {
public:
    void Tel(double totaalDebet, double totaalCredit, const CSaldo& saldo)
    {
        m_totaalDebet += totaalDebet;
        m_totaalCredit += totaalCredit;
        m_saldoDebet += saldo.debet;
        m_saldoCredit += saldo.credit;
    }

    void Rond()
    {
        Afronden(m_totaalDebet, 2);
        Afronden(m_totaalCredit, 2);
        Afronden(m_saldoDebet, 2);
        Afronden(m_saldoCredit, 2);
    }

    double m_totaalDebet = 0.0;
    double m_totaalCredit = 0.0;
    double m_saldoDebet = 0.0;
    double m_saldoCredit = 0.0;
};
