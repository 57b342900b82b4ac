#pragma once

// The save of the supplier credit notes read from their CFDI files: each row
// of the pending list applies one note to one supplier invoice, and the rows
// of one note (the same series, text, supplier and UUID one after the other) are
// saved together in one unit of work: the month's "Dev. S/Compras" entry
// found or created, the note's header with its UUID, and per row the note
// line, the invoice's register row "Abono" with form "Nota" and the ledger
// movements under a movement number of its own.  A refusal rolls the whole
// note back and stops; notes saved before it stay.

#include "platform/money/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace qv::purchases {

// One pending row.
struct FilaNotaXML {
    QString serie, texto;
    int numero = 0;
    // `numero` was shown for a file without folio: the save takes the real
    // one (the same when still free, else the next).
    bool numeroPropuesto = false;
    QString uuid;
    QDate fecha;
    int idProveedor = 0, idRFC = 0;
    int idCuentaConcepto = 0;
    // The supplier's subaccount, its dollar subaccount and its fluctuation account.
    int idCuentaProveedor = 0, idCuentaDolares = 0, idCuentaFluctuacion = 0;
    Currency subtotal, iva, total;
    Currency ieps;       // the IEPS the note carries, when it does
    QString tipoMoneda;  // the note's: "Pesos" or "Dólares"
    Currency tipoCambio;
    QString uuidFactura;
    int idFactura = 0;
    Currency aplicado;
};

// The period and what the window looked up for it.
struct PeriodoNotasXML {
    int ejercicio = 0, mes = 0;
    int numPoliza = 0;  // the month's entry number shown (a proposal)
    int idTipoPoliza = 0;
    Currency porcIVA;  // the year's IVA rate
    int idCtaMayorIVA = 0;
    int idMonedaPesos = 0, idMonedaDolares = 0;
};

struct GuardadoNotasXML {
    int notas = 0;           // notes saved
    int filasGuardadas = 0;  // the rows of those notes, the first ones given
    int idPoliza = 0;        // the month's entry they went to
    QString mensaje;         // empty when every row was saved
    QStringList avisos;      // a note without folio saved under another number than shown
    bool ok() const { return mensaje.isEmpty(); }
};

// The check of one row before its note's unit of work opens (empty: fine).
QString revisaFilaNotaXML(const FilaNotaXML &f);

GuardadoNotasXML guardaNotasXML(const PeriodoNotasXML &p, const std::vector<FilaNotaXML> &filas);

}  // namespace qv::purchases
