/*
 * Links a thread's open AvanceCalculo objects into a stack through anterior_, with abierto as its
 * top.
 */
#include "database/procedures/AvanceCalculo.h"

namespace qv::procedures {

namespace {
thread_local AvanceCalculo *abierto = nullptr;
}  // namespace

AvanceCalculo::AvanceCalculo(Funcion funcion) : funcion_(std::move(funcion)), anterior_(abierto) {
    abierto = this;
}

AvanceCalculo::~AvanceCalculo() {
    // Objects must close in reverse order of opening, or abierto may dangle.
    abierto = anterior_;
}

void AvanceCalculo::paso(qint64 hecho, qint64 total) {
    if (abierto && abierto->funcion_) abierto->funcion_(hecho, total);
}

}  // namespace qv::procedures
