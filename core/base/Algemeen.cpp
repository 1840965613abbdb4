// The process-wide state of the component library, created empty when the library loads.
#include "Algemeen.h"

namespace kpw {

std::string gDossierPad;
std::string gDataPad;
std::shared_ptr<dao::DBEngine> gDBEngine;
std::int32_t gInhoudingsplichtigeId = 0;
aPPLICATIE* gApplicatie = nullptr;
std::string gOpdrachtRegel;
std::string gIniPad;
SelectieCriteriaCollectie gSelectieCriteria;
std::string gWaarschuwing;

void WisSelectieCriteria()
{
    gSelectieCriteria.Clear();
}

} // namespace kpw
