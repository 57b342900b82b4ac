#pragma once

#include "payments/Pago.h"
#include "platform/money/Currency.h"

#include <QString>
#include <QVector>

namespace qv::payments {

// One freight row of a payment: the freight subaccount, its IVA and its
// retained IVA, and "others", the part of the payment the rest leaves.
struct FilaFlete {
    QString gasto;     // the subaccount's name
    QString tieneIVA;  // "Sí" / "No"
    QString porcIVA, tipoPersona, rfc;
    qv::Currency flete, iva, otros, retIVA, total;
    int idCuenta = 0, idRFC = 0;
    bool exenta = false;
    // The retained IVA was typed and stays as typed.
    bool modificaSubtotal = false;
    bool tieneRetencion = false;
    double porcRetIVA = 0;
    QString nomFijo, nomFijoMayor, uuid;
};

// The retention of a row by the company's and the row's person type and
// the subaccount's fixed name (4 % of freight, 16 % of scrap).
void AsignaRetencionesFlete(FilaFlete &f, const QString &tipoPersonaEmpresa);
// Recomputes a row against the payment's amount: its retention (unless typed),
// OTROS as what the freight, IVA and retention leave of the payment, and TOTAL.
FilaFlete CalculaFlete(FilaFlete f, qv::Currency importeCheque, const QString &tipoPersonaEmpresa);
// The checks of the last row before another is added: the sentences, empty
// when the row passes.
QString RevisaFilaFlete(const FilaFlete &f);
// The kind's block of the save: the sentences of the first faulty row
// (n: its number) appended to p.Errores; true when every row passes.
bool ValidaFletes(Pago &p, const QVector<FilaFlete> &filas);
// The kind routine: one expense record for the rows, then per row with a
// total its payment line, ledger lines and receipts.
void ContabilizarFletes(Pago &p, const QVector<FilaFlete> &filas);
qv::Currency TotalFletes(const QVector<FilaFlete> &filas);

}  // namespace qv::payments
