#pragma once

// Helpers of the treasury procedures: the roll-back of a document's payment
// register when the payment or voucher that paid it is deleted.
#include "database/procedures/ContabilidadComun.h"
#include "platform/db/Numbering.h"

#include <vector>

namespace qv::procedures::tesoreria {

// A document that keeps its balance, its state and a pointer to its latest
// register row (invoices, remissions, receipts), and its register table.
struct DocumentoConRegistro {
    const char *tabla;     // "facturas"
    const char *clave;     // "idfactura"
    const char *registro;  // "facturas registro"
    const char *claveReg;  // "idfacturaregistro" (also the pointer column of the document)
};

inline const DocumentoConRegistro Facturas{"facturas", "idfactura", "facturas registro", "idfacturaregistro"};
inline const DocumentoConRegistro Remisiones{"remisiones", "idremision", "remisiones registro", "idremisionregistro"};
inline const DocumentoConRegistro Recibos{"recibos", "idrecibo", "recibos registro", "idreciboregistro"};

// The refusal codes of one kind of document.
struct CodigosRestauracion {
    int noEncontrado;       // the register row is not there
    int sinAnterior;        // no row before it
    int noActualizado;      // the document could not be rewritten
    int fichaPosterior;     // a later voucher paid the document
    int registroPosterior;  // a later row of another kind
};

// The register rows a paying document (`columnaPago` = `idPago`: idcheque or
// idfichadeposito) created on documents of this kind, newest first.
inline std::vector<qint64> registrosDelPago(db::Connection &c, const DocumentoConRegistro &d, const char *columnaPago,
                                            qint64 idPago) {
    db::Query q(c, QStringLiteral("SELECT %1 AS id FROM \"%2\" WHERE %3 = :p ORDER BY %1 DESC")
                       .arg(QLatin1String(d.claveReg), QLatin1String(d.registro), QLatin1String(columnaPago)));
    q.bind(QStringLiteral("p"), idPago);
    q.open();
    std::vector<qint64> ids;
    for (; !q.eof(); q.next()) ids.push_back(q.field(QStringLiteral("id")).asInt64());
    return ids;
}

// Moves a document back to the register row it had before `idRegistro`:
// its balance becomes the balance the row started from, its amount paid
// loses the row's amount, its pointer goes to the row before, and the row is
// removed.  Refused (a code below 0, nothing changed) when the row is not the
// document's latest movement, except for later rows of the same paying
// document (`columnaPago` = `idPago`), which the caller removes first.
// 0 when done.
inline int restauraRegistro(db::ProcContext &ctx, const DocumentoConRegistro &d, qint64 idRegistro,
                            const char *columnaPago, qint64 idPago, const CodigosRestauracion &codigos) {
    const QString reg = QLatin1String(d.registro), claveReg = QLatin1String(d.claveReg), tabla = QLatin1String(d.tabla),
                  clave = QLatin1String(d.clave);
    qint64 idDoc = 0;
    Currency saldoAnterior, pagado;
    {
        db::Query q(ctx.conn, QStringLiteral("SELECT %1 AS doc, saldoanterior, cantidadpagada FROM \"%2\" "
                                             "WHERE %3 = :r")
                                  .arg(clave, reg, claveReg));
        q.bind(QStringLiteral("r"), idRegistro);
        q.open();
        if (q.eof()) return codigos.noEncontrado;
        idDoc = q.field(QStringLiteral("doc")).asInt64();
        saldoAnterior = q.field(QStringLiteral("saldoanterior")).asCurrency();
        pagado = q.field(QStringLiteral("cantidadpagada")).asCurrency();
    }
    // Later movements of the document by anything but this payment.
    {
        db::Query q(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n, SUM(CASE WHEN idfichadeposito > 0 THEN 1 ELSE 0 "
                                             "END) AS fichas FROM \"%1\" WHERE %2 = :d AND %3 > :r AND %4 <> :p")
                                  .arg(reg, clave, claveReg, QLatin1String(columnaPago)));
        q.bind(QStringLiteral("d"), idDoc).bind(QStringLiteral("r"), idRegistro).bind(QStringLiteral("p"), idPago);
        q.open();
        if (q.field(QStringLiteral("n")).asInt64() > 0)
            return q.field(QStringLiteral("fichas")).asInt64() > 0 ? codigos.fichaPosterior : codigos.registroPosterior;
    }
    const qint64 actual =
        conta::valor(ctx.conn, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :d").arg(claveReg, tabla, clave),
                     {{"d", idDoc}}, 0)
            .toLongLong();
    if (actual > 0 && actual > idRegistro) return codigos.registroPosterior;
    const qint64 anterior =
        conta::valor(
            ctx.conn,
            QStringLiteral("SELECT MAX(%1) AS m FROM \"%2\" WHERE %3 = :d AND %1 < :r").arg(claveReg, reg, clave),
            {{"d", idDoc}, {"r", idRegistro}}, 0)
            .toLongLong();
    if (anterior <= 0) return codigos.sinAnterior;
    const bool ok = ctx.attempt([&] {
        conta::ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"%1\" WHERE %2 = :r").arg(reg, claveReg),
                       {{"r", idRegistro}});
        const int n = conta::ejecuta(
            ctx.conn,
            QStringLiteral("UPDATE %1 SET %2 = :ant, saldoapagar = :saldo, cantidadpagada = cantidadpagada - :pagado, "
                           "estadoregistro = :estado WHERE %3 = :d")
                .arg(tabla, claveReg, clave),
            {{"ant", anterior},
             {"saldo", QVariant::fromValue(saldoAnterior.raw())},
             {"pagado", QVariant::fromValue(pagado.raw())},
             {"estado", saldoAnterior.raw() == 0 ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago")},
             {"d", idDoc}});
        if (n != 1) throw db::DbError(QStringLiteral("documento no encontrado"));
    });
    return ok ? 0 : codigos.noActualizado;
}

// Rolls back every document of this kind that the paying document paid,
// newest row first.  0, or the first refusal.
inline int restauraPagados(db::ProcContext &ctx, const DocumentoConRegistro &d, const char *columnaPago, qint64 idPago,
                           const CodigosRestauracion &codigos) {
    for (const qint64 r : registrosDelPago(ctx.conn, d, columnaPago, idPago))
        if (const int rc = restauraRegistro(ctx, d, r, columnaPago, idPago, codigos); rc < 0) return rc;
    return 0;
}

using conta::cuenta;

// A monthly collection report's total is the sum of the totals of the
// vouchers linked to it ("depositos detalles"), kept as they come, change
// and go, never summed again: a voucher whose total moves by `cambio` moves
// its report's by as much (nothing when it has none).
inline void mueveTotalDeposito(db::Connection &c, qint64 idFicha, qint64 cambio) {
    if (cambio == 0) return;
    conta::ejecuta(c,
                   QStringLiteral("UPDATE depositos SET totaldeposito = totaldeposito + :m WHERE iddeposito IN "
                                  "(SELECT iddeposito FROM \"depositos detalles\" WHERE idficha = :f)"),
                   {{"m", QVariant::fromValue(cambio)}, {"f", QVariant::fromValue(idFicha)}});
}

// A voucher that leaves its report (called before its link row goes): the
// report loses the voucher's total.
inline void quitaFichaDelDeposito(db::Connection &c, qint64 idFicha) {
    conta::ejecuta(c,
                   QStringLiteral("UPDATE depositos SET totaldeposito = totaldeposito - COALESCE((SELECT totalficha "
                                  "FROM \"fichas deposito\" WHERE idficha = :f), 0) WHERE iddeposito IN "
                                  "(SELECT iddeposito FROM \"depositos detalles\" WHERE idficha = :f)"),
                   {{"f", QVariant::fromValue(idFicha)}});
}

// The columns of a payment's line ("cheques detalles"), each from its
// parameter of stpAltaChequesDetalles (TesoreriaCheques.cpp).
conta::Fila filaChequeDetalle(db::ProcContext &ctx);
// The same of a voucher's line ("fichas deposito detalles"), from
// stpAltaFichasDetalles (TesoreriaDepositos.cpp).
conta::Fila filaFichaDetalle(db::ProcContext &ctx);

// Registration of the four groups of treasury procedures.
void registraTesoreriaCheques();
void registraTesoreriaDepositos();
// TesoreriaCobrosPagos.cpp: a voucher's or a payment's invoices in one call.
void registraTesoreriaCobrosPagos();
void registraTesoreriaBancos();
void registraTesoreriaAcreedores();
// TesoreriaConciliacion.cpp: the bank reconciliation of an account's month.
void registraTesoreriaConciliacion();
void registraTesoreriaEdoCtaLibros();
// TesoreriaConversion.cpp: a collection report restated as the bank's vouchers.
void registraTesoreriaConversion();
// TesoreriaRepCobranza.cpp: the collection reports of a deposit.
void registraTesoreriaRepCobranza();
// TesoreriaDescripciones.cpp: the one-line descriptions of a payment, a
// voucher and a freight invoice.
void registraTesoreriaDescripciones();

// Deletes a payment (cheque, transfer, statement payment) with its lines,
// registers and ledger lines, as stpEliminarChequeError does; its codes.
int eliminaPago(db::ProcContext &ctx, qint64 idCheque);

}  // namespace qv::procedures::tesoreria
