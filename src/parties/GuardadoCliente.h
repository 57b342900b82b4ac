#pragma once

#include "data/Tfunc.h"

#include <memory>

namespace qv::db {
class Connection;
class Query;
}  // namespace qv::db

// The checks and the write of a new customer, without a window: the customer
// master and the spreadsheet import register customers through it, so both
// refuse the same RFCs with the same words.  The write runs in the caller's
// unit of work (the customer with its RFC register row and subaccount is one
// procedure call); the checks only read.  One object may serve a whole run:
// its query is prepared once.
class GuardadoCliente {
public:
    GuardadoCliente(Tfunc &f, qv::db::Connection &c);
    ~GuardadoCliente();
    GuardadoCliente(const GuardadoCliente &) = delete;
    GuardadoCliente &operator=(const GuardadoCliente &) = delete;

    // The RFC's shape for the person type (Tfunc.ValidaRFC); false with the
    // message in Mensaje.
    bool RevisaRFC(const QString &tipoPersona, const QString &rfc);
    // True, with the message in Mensaje, when another customer of the
    // company, currency and customer type holds the RFC (a customer without
    // branches may not share it).
    bool RFCRepetido(const QString &rfc, int idEmpresa, int idMoneda, const QString &tipoCliente);
    // Writes the customer (Tfunc.AltaClientes): the new id, or the
    // procedure's code of 0 or less with its text in Mensaje.
    int Alta(const Tfunc::Cliente &c);

    QString Mensaje;

    // The full name of an individual in the company's name order ("NPM":
    // names first; empty: `npmPorOmision` decides).
    static QString NombreCompleto(const QString &orden, bool npmPorOmision, const QString &nombres,
                                  const QString &paterno, const QString &materno);
    // A legal name cut into three parts at the last blanks within its first
    // 50 and 100 characters; a name under 50 characters stays whole.
    static void DivideNombre(const QString &nombre, QString &paterno, QString &materno, QString &resto);

private:
    Tfunc &f_;
    qv::db::Connection &c_;
    std::unique_ptr<qv::db::Query> porRFC_;
};
