// A stand-in component library for the launcher tests: its factory makes an object that has
// the event Closed but no method Openen, so the launcher's timer step fails.
#include <QObject>

#include <cstring>

namespace {

class NepApplicatie : public QObject {
    Q_OBJECT
signals:
    void Closed();
};

} // namespace

extern "C" __attribute__((visibility("default"))) QObject* KpwMaakObject(const char* klasseNaam)
{
    if (klasseNaam != nullptr && std::strcmp(klasseNaam, "KPWCORE.aPPLICATIE") == 0)
        return new NepApplicatie();
    return nullptr;
}

#include "NepKern.moc"
