#pragma once

#include "data/Tfunc.h"

#include <QSet>

#include <memory>
#include <optional>
#include <vector>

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
    // A run of many customers of one company and currency (an import): from
    // here on RFCRepetido answers for them from their customers' RFCs, read
    // once, and the RFCs of the customers this object writes, instead of one
    // query per customer.
    void RFCsDeUnaVez(int idEmpresa, int idMoneda);
    // Writes the customer (Tfunc.AltaClientes): the new id, or the
    // procedure's code of 0 or less with its text in Mensaje.
    int Alta(const Tfunc::Cliente &c);
    // Whether a customer checked with RevisaRFC and RFCRepetido may go into
    // a block of AltaBloque (a sales customer: senders and receivers follow
    // rules of their own, one at a time).
    static bool CabeEnBloque(const Tfunc::Cliente &c);
    // Counts the customer's RFC as registered for RFCRepetido before its
    // block is written (a later row of the run sees it); Olvida takes the
    // block's back when its write is refused.
    void Anota(const Tfunc::Cliente &c);
    void Olvida(const std::vector<Tfunc::Cliente> &clientes);
    // Writes many such customers at once (Tfunc.AltaClientesBloque): each
    // as Alta writes it, or none of them, with the code and its text in
    // Mensaje when one does not clear the checks (the caller then sends them
    // one by one through Alta, which judges each).
    int AltaBloque(const std::vector<Tfunc::Cliente> &clientes);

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
    // The RFCs of the run's company and currency with their customer type
    // ("rfc|tipo"), with a count of the customers holding each.
    struct RFCsCorrida {
        int idEmpresa = 0, idMoneda = 0;
        QHash<QString, int> rfcs;
    };
    std::optional<RFCsCorrida> corrida_;
    static QString ClaveRFC(const QString &rfc, const QString &tipoCliente);
};
