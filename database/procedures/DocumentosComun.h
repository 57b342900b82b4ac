#pragma once

// Helpers of the procedures of the remaining documents (receipts,
// remissions, quotations, pre-invoices, petty cash, taxes, payroll, assets).
#include "database/procedures/ContabilidadComun.h"

namespace qv::procedures::documentos {

using conta::cuenta;

// Registration of each group of document procedures.
void registraDocumentosRecibos();
void registraDocumentosRemisiones();
void registraDocumentosPrefacturas();
void registraDocumentosNominas();

// A document whose balance moves by register rows (receipts, remissions):
// its table and id column, the parameter naming it, its register table and
// the column there that points back, and the code of a refused movement.
struct DocumentoConSaldo {
    const char *tabla, *columnaId, *parametroId, *tablaRegistro, *columnaRegistro;
    int codigoRechazo;
    bool conUsuario;
};

// One movement of the balance: the row, then the document's balance, amount
// paid, state and latest row.  A movement that would leave a negative
// balance, or that starts from a balance the document no longer has (another
// user collected it meanwhile), is refused.
inline int altaRegistroSaldo(db::ProcContext &ctx, const DocumentoConSaldo &d) {
    const QString tabla = QString::fromLatin1(d.tabla), columnaId = QString::fromLatin1(d.columnaId);
    const QString columnaRegistro = QString::fromLatin1(d.columnaRegistro);
    const QVariant documento = ctx.value(QString::fromLatin1(d.parametroId));
    const QVariant saldoActual = conta::valor(
        ctx.conn, QStringLiteral("SELECT saldoapagar FROM %1 WHERE %2 = :r").arg(tabla, columnaId), {{"r", documento}});
    if (!saldoActual.isValid()) return d.codigoRechazo;
    const qv::Currency nuevo = ctx.currency(QStringLiteral("pSaldoNuevo"));
    if (nuevo.raw() < 0 || ctx.currency(QStringLiteral("pSaldoAnterior")).raw() != saldoActual.toLongLong())
        return d.codigoRechazo;
    conta::Fila fila{{columnaId, documento}};
    for (const char *p : {"pFechaRegistro", "pEstadoRegistro", "pTipoRegistro", "pFormaPago", "pCantidadPagada",
                          "pSaldoaPagar", "pSaldoAnterior", "pSaldoNuevo", "pIDCheque", "pIDFichaDeposito", "pIDNota",
                          "pIDAnticipo"})
        fila.emplace_back(QString::fromLatin1(p).mid(1).toLower(), ctx.value(QString::fromLatin1(p)));
    if (d.conUsuario) fila.emplace_back(QStringLiteral("usuario"), ctx.value(QStringLiteral("pUsuario")));
    const qint64 id = conta::insertaFila(ctx, QString::fromLatin1(d.tablaRegistro), columnaRegistro, fila);
    if (id <= 0) return d.codigoRechazo;
    conta::ejecuta(ctx.conn,
                   QStringLiteral("UPDATE %1 SET saldoapagar = :s, cantidadpagada = cantidadpagada + :p, "
                                  "estadoregistro = :e, %2 = :i WHERE %3 = :r")
                       .arg(tabla, columnaRegistro, columnaId),
                   {{"s", QVariant::fromValue(nuevo.raw())},
                    {"p", ctx.value(QStringLiteral("pCantidadPagada"))},
                    {"e", ctx.value(QStringLiteral("pEstadoRegistro"))},
                    {"i", id},
                    {"r", documento}});
    return int(id);
}

}  // namespace qv::procedures::documentos
