#pragma once
// What the checks of an invoice's save read before its unit of work begins,
// read together: the currency's symbol (the amount in words), the month's
// closing (the period check), the customer's RFC register row (its id and
// the name and address the document is compared with, the second found by
// the first's key inside one statement) and the fixed names of the accounts
// its lines are posted to (the withholding checks), and when asked the
// year's IVA rate (the printed invoice's rate check) and whether the
// central list exempts the customer's RFC from withholdings (the
// electronic invoice's line checks).  On PostgreSQL they go
// as one pipelined batch, one wait instead of one each; each check then
// runs in its order on what was read, with its own message.
#include "platform/db/MemTable.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace qv::data {

// What the central list of RFCs exempt from withholdings says of an RFC:
// whether it holds it, and from which withholdings.
struct RFCSinRetenciones {
    QStringList formas;  // the forms looked for, in order
    bool hallado = false, sinRetIVA = false, sinRetISR = false;
};

// The forms a customer's RFC may stand in the list in, in the order they are
// looked for: as the window holds it, trimmed, and a company's twelve
// characters with the leading blank the window writes them with.  None for
// an empty RFC.
QStringList formasRFCSinRetenciones(const QString &rfc);
// The list's rows of `formas`, in one statement, queued (db::queueAnswer):
// the statement lives in the request until its answer has come.
struct PedidoRFCSinRetenciones {
    std::unique_ptr<db::Query> consulta;
    db::Answer respuesta;
};
PedidoRFCSinRetenciones pideRFCSinRetenciones(db::Connection &c, const QStringList &formas);
// The first of `formas` those rows hold.
RFCSinRetenciones rfcSinRetenciones(const db::MemTable &filas, const QStringList &formas);

struct LecturasFactura {
    QString simboloMoneda;
    bool mesCerrado = false;
    int idRFC = 0;                     // 0: no register row holds the RFC
    db::MemTable filaRFC;              // that row (ActualizaRFCDocumento's)
    QHash<int, QString> nombresFijos;  // by account id, the accounts given
    // The IVA rate of the year asked for (PorcentajeAnual's): -1 when none
    // is recorded up to it, or when no year was asked for.
    Currency porcentajeIVA = Currency(-1);
    // The RFC in the list of exemptions, when asked (its forms empty when not).
    RFCSinRetenciones sinRetenciones;
};

// Reads them for the current company on the business connection; the IVA
// rate of `ejercicioIVA` too when it is given (> 0), the list of exemptions
// for `rfc` when `sinRetenciones`.
LecturasFactura leeLecturasFactura(const QString &tipoMoneda, int ejercicio, int mes, const QString &rfc,
                                   const QList<int> &cuentas, int ejercicioIVA = 0, bool sinRetenciones = false);

}  // namespace qv::data
