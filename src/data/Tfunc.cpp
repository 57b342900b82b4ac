#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"

Tfunc *func = nullptr;

Tfunc::Tfunc() : Reloj([] { return QDate::currentDate(); }) {}

QDate Tfunc::hoy() const {
    return Reloj ? Reloj() : QDate::currentDate();
}

qv::db::Connection &Tfunc::Conexion(stp::Carrier carrier) const {
    if (!dbmAdministrativo) throw std::logic_error("El módulo de datos central no está creado.");
    return carrier == stp::Carrier::LinkedCompany ? dbmAdministrativo->cnnEmpresaLigada
                                                  : dbmAdministrativo->cnnAdministrativo;
}
