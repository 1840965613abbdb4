// Rounding and balances of the ledger loader: every amount that is written or totalled goes
// through Afronden, and every pair of debit and credit totals becomes a balance the same way.
#pragma once

// Rounds in place: mode 0 whole units, 2 two decimals, 8 eight decimals, other modes leave
// the amount as it is. The decimal value as the file wrote it is rounded, not its binary
// neighbour (1042.735 gives 1042.74), and halves go upwards, for negative amounts too (-0.125
// gives -0.12). The result is the double nearest the rounded decimal value.
// A rounded amount is always finite: an infinite or NaN amount (an overflowed sum) counts as 0.
void Afronden(double& bedrag, int modus);

struct CSaldo {
    double debet = 0.0;
    double credit = 0.0;
};

// The balance of a debit and a credit total: the difference on the side that is larger,
// rounded to two decimals; 0 on the other side (both 0 when the totals are equal).
CSaldo Saldo(double totaalDebet, double totaalCredit);

// Adds an amount to a total and rounds the total to two decimals (0 when the sum overflows).
void telOp(double& totaal, double bedrag);
