// The employer's fields on the header panel; see WerkgeverVelden.h.
#include "WerkgeverVelden.h"

#include "KopVelden.h"

#include <QString>

namespace kpw {

WerkgeverVelden::WerkgeverVelden(KopVelden& velden)
    : QObject(&velden)
    , m_velden(velden)
{
}

void WerkgeverVelden::toon(std::int32_t werkgeverId)
{
    m_velden.paren().ontlaadAlles();
    int i = 1;
    m_velden.ToonTabelVelden(QStringLiteral("qs_InhoudingsPlichtige"), i, werkgeverId);
}

int WerkgeverVelden::onderkant() const
{
    return m_velden.paren().onderkant();
}

} // namespace kpw
