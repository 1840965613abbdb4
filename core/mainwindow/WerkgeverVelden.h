// The fields of the employer shown, in two columns on the header panel of the payroll tab:
// every pair of the panel is replaced by the employer's row of qs_InhoudingsPlichtige. The
// overview grid below it is placed from onderkant().
#pragma once

#include <QObject>

#include <cstdint>

namespace kpw {

class KopVelden;

class WerkgeverVelden : public QObject {
    Q_OBJECT

public:
    // A child of the pairs it fills.
    explicit WerkgeverVelden(KopVelden& velden);

    // Shows the employer's fields; an employer without a row shows no pairs.
    void toon(std::int32_t werkgeverId);
    // The bottom in twips of the lowest pair of either column (the template's top without
    // pairs).
    int onderkant() const;

private:
    KopVelden& m_velden;
};

} // namespace kpw
