// The C factory through which a host creates the library's public objects by class name,
// the way a component is created by its registered name. The launcher loads libkpwcore.so
// with dlopen and finds the factory by the symbol name below.
#pragma once

class QObject;

#define KPW_CORE_FACTORY_SYMBOL "KpwMaakObject"

// Returns a new object of the class named (without regard to case), owned by the caller,
// or nullptr for an unknown name. Never throws.
extern "C" __attribute__((visibility("default"))) QObject* KpwMaakObject(const char* klasseNaam);
using KpwMaakObjectFunctie = QObject* (*)(const char* klasseNaam);
