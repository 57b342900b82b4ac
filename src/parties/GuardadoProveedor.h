#pragma once

#include "data/Tfunc.h"

#include <memory>

namespace qv::db {
class Connection;
class Query;
}  // namespace qv::db

// The checks and the write of a new supplier, without a window: the supplier
// master and the spreadsheet import register suppliers through it, so both
// refuse the same RFCs with the same words.  The write runs in the caller's
// unit of work (the supplier with its RFC register row and subaccount is one
// procedure call); the checks only read.  One object may serve a whole run:
// its query is prepared once.
class GuardadoProveedor {
public:
    GuardadoProveedor(Tfunc &f, qv::db::Connection &c);
    ~GuardadoProveedor();
    GuardadoProveedor(const GuardadoProveedor &) = delete;
    GuardadoProveedor &operator=(const GuardadoProveedor &) = delete;

    // The RFC's shape for the person type (Tfunc.ValidaRFC); false with the
    // message in Mensaje.
    bool RevisaRFC(const QString &tipoPersona, const QString &rfc);
    // A new supplier's RFC against the company's suppliers of the currency
    // and type: refused (false, Mensaje) when another holds it and the new
    // one has no branches, or when the other has none.  OtroConSucursales
    // tells, after a true, that the new one joins a supplier with branches.
    bool RevisaRFCNuevo(const QString &rfc, int idEmpresa, int idMoneda, const QString &tipoProveedor,
                        bool tieneSucursales);
    // Writes the supplier (Tfunc.AltaProveedores): the new id, or the
    // procedure's code of 0 or less with its text in Mensaje.
    int Alta(const Tfunc::Proveedor &p);

    QString Mensaje;
    bool OtroConSucursales = false;

private:
    Tfunc &f_;
    qv::db::Connection &c_;
    std::unique_ptr<qv::db::Query> porRFC_;
};
