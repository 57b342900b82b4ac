/*
 * Gives the function library its clock, its choice of connection and its grid colouring, which it
 * passes straight to the shared grid styles.
 */
#include "data/Tfunc.h"

#include "platform/ui/GridStyles.h"

#include "data/TdbmAdministrativo.h"

Tfunc *func = nullptr;

Tfunc::Tfunc() : Reloj([] { return QDate::currentDate(); }) {}

// An emptied Reloj falls back to the system date instead of throwing on the call.
QDate Tfunc::hoy() const {
    return Reloj ? Reloj() : QDate::currentDate();
}

// Any carrier but LinkedCompany gets the business connection, and so does LinkedCompany while
// LigadaEnMismaBase is set. Throws std::logic_error if dbmAdministrativo is still null.
qv::db::Connection &Tfunc::Conexion(stpw::Carrier carrier) const {
    if (!dbmAdministrativo) throw std::logic_error("El módulo de datos central no está creado.");
    return carrier == stpw::Carrier::LinkedCompany ? dbmAdministrativo->Ligada() : dbmAdministrativo->cnnAdministrativo;
}

bool Tfunc::PintaEstiloGrid(qv::ui::Grid &grid, int filaInicial, int filaFinal, int columnaInicial, int columnaFinal,
                            const QString &estilo, const QString &tipoFila) {
    return qv::ui::pintaEstiloGrid(grid, filaInicial, filaFinal, columnaInicial, columnaFinal, estilo, tipoFila);
}

bool Tfunc::LimpiaColoresGrid(qv::ui::Grid &grid, int filaInicial, int filaFinal, int columnaInicial, int columnaFinal) {
    return qv::ui::limpiaColoresGrid(grid, filaInicial, filaFinal, columnaInicial, columnaFinal);
}

QColor Tfunc::ColorEstiloFila(const QString &estilo, const QString &tipoFila) {
    return qv::ui::colorEstiloFila(estilo, tipoFila);
}
