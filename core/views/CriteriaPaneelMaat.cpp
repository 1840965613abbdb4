// The criteria panel's arithmetic; see CriteriaPaneelMaat.h.
#include "CriteriaPaneelMaat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kpw {

int CriteriaPaneelMaat::maximum(int kaderHoogte, int paneelHoogte)
{
    return std::clamp(kaderHoogte - paneelHoogte, -kGrens, kGrens);
}

CriteriaPaneelMaat::Indeling CriteriaPaneelMaat::eerste(int n, int h0, int kaderHoogte, int balkHoogte)
{
    Indeling i;
    // The panel is the rows plus 100 twips; for example, 20 rows of 255 give 5200, and the bar
    // shows only when it is shorter than that.
    i.paneelHoogte = h0 * n + 100;
    i.balkZichtbaar = balkHoogte < i.paneelHoogte;
    i.maximum = maximum(kaderHoogte, i.paneelHoogte);
    i.groteStap = (h0 + 100) * 5;
    i.kleineStap = h0 + 100;
    return i;
}

CriteriaPaneelMaat::Indeling CriteriaPaneelMaat::herschikt(int n, int h, int kaderHoogte)
{
    Indeling i;
    // For example, 20 rows of 300 give lround(6000 + 30) = 6030.
    i.paneelHoogte = static_cast<int>(std::lround(n * h + h * 0.1));
    i.maximum = maximum(kaderHoogte, i.paneelHoogte);
    i.groteStap = h * 5;
    i.kleineStap = h;
    return i;
}

int CriteriaPaneelMaat::paneelTop(int waarde, int kaderHoogte, int paneelHoogte)
{
    const int max = maximum(kaderHoogte, paneelHoogte);
    // Returning here avoids dividing by a zero maximum when panel and frame are equally high.
    if (max == 0)
        return 0;
    // When the maximum is clamped, the real difference still sets the top: a frame of 1000 and a
    // panel of 40000 at value -32766 give -39000.
    const double top = -(static_cast<double>(waarde) / max) * std::abs(kaderHoogte - paneelHoogte);
    return static_cast<int>(std::lround(top));
}

int CriteriaPaneelMaat::eersteZichtbareRij(int paneelTop, int h0)
{
    if (paneelTop == 0 || h0 <= 0)
        return 0;
    // nearbyint under the default rounding mode rounds half to even; a top of -765 with rows of
    // 255 gives row 3.
    return static_cast<int>(std::nearbyint(std::abs(static_cast<double>(paneelTop)) / h0));
}

CriteriaPaneelMaat::Focus CriteriaPaneelMaat::focusOp(int k, int n, int h, int waarde, int maximum, int paneelTop,
                                                      int h0, int vorigeRij)
{
    constexpr int minimum = 0;
    Focus f;
    f.vorigeRij = vorigeRij;
    f.eersteZichtbaar = eersteZichtbareRij(paneelTop, h0);
    const int eerste = f.eersteZichtbaar;
    // A row already among the eight visible from the first one leaves the bar where it is.
    if (k >= eerste && k <= eerste + kZichtbareRijen - 1)
        return f;
    if (k == 0) {
        f.waarde = minimum;
        f.vorigeRij = 0;
        return f;
    }
    if (k == n - 1)
        waarde = maximum;
    // Moving up steps one row towards 0; moving down steps one row towards the maximum.
    if (vorigeRij > k) {
        waarde = maximum < 0 ? std::min(waarde + h, minimum) : std::max(waarde - h, minimum);
    } else if (k > kZichtbareRijen - 1) {
        if (maximum < 0) {
            // The first scroll down from the top jumps all rows past the eighth at once: k 10, h
            // 300 and value 0 give -900.
            const int stap = vorigeRij == 0 ? (k - (kZichtbareRijen - 1)) * h : h;
            waarde = std::max(waarde - stap, maximum);
        } else {
            waarde = std::min(waarde + h, maximum);
        }
    }
    f.waarde = waarde;
    f.vorigeRij = k;
    return f;
}

} // namespace kpw
