#pragma once

// What an office must find after any run, faults or not, each one query on
// the firm: no number given twice in its scope (folios, entries, deposit
// vouchers, cheques, transfers, petty cash, waybills), every document whole
// or absent, every movement balanced (each cheque's and voucher's with its
// bank line for its total, each reimbursement's and waybill's own), no
// reimbursement paid beyond its total, every stamped waybill's CFDI with its
// carta porte, a voucher's lines adding up to it and a deposit's vouchers to
// the deposit, every stamp the provider gave recorded once and none left
// pending, no document stamped twice, no document left without its stamp
// after the recovery clerk, every cancellation held alike by the books and
// by the SAT (and no receipt in force over a cancelled invoice), a cancelled
// invoice owing nothing, the customers' and the suppliers' balances equal to
// their invoices in force less their payments (and applied advances), the
// trial balance's debits equal to its credits, and on SQLite a clean
// integrity check.
#include "bench/oficina/Carga.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace qv::db {
class Connection;
}

namespace oficina {

// The last ids before the run: the run's documents come after them.
struct Desde {
    qint64 factura = 0, poliza = 0, cheque = 0, ficha = 0, caja = 0;
};

// `timbres`: UUID -> "kind/series/folio" of every stamp the provider gave;
// `canceladosSAT`: the UUIDs the provider holds cancelled;
// `carpetaTimbrados`: where the stamped files are written.
QList<Invariante> revisaInvariantes(qv::db::Connection &firma, bool sqlite, const Desde &desde,
                                    const QMap<QString, QString> &timbres, const QSet<QString> &canceladosSAT,
                                    const QString &carpetaTimbrados);

}  // namespace oficina
