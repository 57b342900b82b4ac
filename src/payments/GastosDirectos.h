#pragma once

#include "accounting/polizas/CalculoGasto.h"
#include "documents/LectorGastoCFDI.h"
#include "payments/Pago.h"
#include "platform/money/Currency.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace qv::payments {

// One expense line of a direct-expense payment as the grid holds it and the
// save reads it.
struct FilaGasto {
    QString movimiento = QStringLiteral("C");  // "C" cargo, "A" abono
    QString numero;                            // series and number
    QString nombre;                            // the expense subaccount's name
    QString tieneIVA;                          // "Sí" / "No"
    QString porcIVA;                           // the rate as text ("16"), blank when none was chosen
    QString tipoPersona, rfc, nomRFC;
    qv::Currency subtotal, iva, retIVA, porcRetISR, retISR, ieps, total;
    double porcRetIVA = 0, porcIEPS = 0;
    int idCuenta = 0, idRFC = 0, idCuentaIVA = 0;
    bool exenta = false, tieneRetencion = false, tieneIEPS = false, parteExenta = false;
    // The parts were edited: the total follows them instead of splitting it.
    bool modificaSubtotal = false;
    QString uuid, nomFijo, nomFijoMayor;
};

// A line from its total: the retentions by the company's and the
// counterpart's person type and the expense's fixed name, then the subtotal,
// IVA and withheld taxes; with an exempt part the typed parts stand.  With
// modificaSubtotal (and no IEPS) the typed parts stand and the total is
// their sum; the flag comes back false.  The
// result keeps the line's identity and writes its amounts and percentages.
FilaGasto CalculaLineaGasto(FilaGasto f, const QString &tipoPersonaEmpresa);

// The capture check of a line before it enters the grid: the sentences of
// every problem (empty when the line may be added).  uuidRegistrado: the
// line's UUID is already among the expense receipts; enGrid, the UUIDs of the
// lines already captured.
QString RevisaCapturaGasto(const FilaGasto &f, bool uuidRegistrado, const QStringList &enGrid);

// Reads an expense CFDI (3.3 or 4.0) for the capture.  False with the
// message to show when the file is unreadable or of another version, is
// addressed to another company, was issued by the company itself, or its
// UUID is already stored or captured; nothing of the line is filled then.
bool LeeCFDIGasto(const QString &archivo, const QString &rfcEmpresa, const QStringList &enGrid, qv::documents::GastoCFDI &g,
                  QString &mensaje);

// The retention check of one grid row (n: its number); the messages, empty
// when it passes (a natural-person company always passes).
QStringList ValidaRetencionesGasto(const FilaGasto &f, int n, const QString &tipoPersonaEmpresa);

// The direct-expense block of the save, before anything is written: appends
// the sentences of the first faulty row to p.Errores.  True when it passes.
bool ValidaGastosDirectos(Pago &p, const QVector<FilaGasto> &filas, const QString &tipoPersonaEmpresa);

// The kind routine: one expense record for the payment, then for every line
// with a total its payment line, its ledger lines (exempt part, expense, IVA,
// retentions, IEPS) and its receipts.  Sets p.HayError at the first failure.
void ContabilizarGastosDirectos(Pago &p, const QVector<FilaGasto> &filas);

// The sum of the lines' totals.
qv::Currency TotalGastosDirectos(const QVector<FilaGasto> &filas);

}  // namespace qv::payments
