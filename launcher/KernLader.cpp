// Loading the component library with dlopen and creating its entry object through the factory.
// The library stays loaded for the life of the process.
#include "KernLader.h"

#include "CoreFactory.h"

#include <QCoreApplication>

#include <dlfcn.h>

QString KernLader::standaardPad()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libkpwcore.so");
}

QObject* KernLader::maakObject(const QString& bibliotheekPad, const QString& klasseNaam)
{
    m_fout.clear();
    void* bibliotheek = dlopen(bibliotheekPad.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (bibliotheek == nullptr) {
        m_fout = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    auto* fabriek = reinterpret_cast<KpwMaakObjectFunctie>(dlsym(bibliotheek, KPW_CORE_FACTORY_SYMBOL));
    if (fabriek == nullptr) {
        m_fout = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    QObject* object = fabriek(klasseNaam.toUtf8().constData());
    if (object == nullptr)
        m_fout = QStringLiteral("Klasse %1 kan niet worden aangemaakt.").arg(klasseNaam);
    return object;
}
