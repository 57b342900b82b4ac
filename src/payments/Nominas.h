#pragma once

#include "payments/Pago.h"
#include "platform/money/Currency.h"

#include <QString>
#include <QVector>

namespace qv::payments {

// One nómina period being paid.
struct FilaNomina {
    QString periodo;
    qv::Currency total, saldo, importe;
    int idNomina = 0;
};

// What sets the weekly and fortnightly kinds apart: the kind, the wages
// subaccount's fixed name and the texts of their checks.
struct ClaseNomina {
    QString tipoOperacion, subcuenta, sinSubcuenta, mayorAlSaldo, sinCuenta, noGuardado;
    // The fortnightly routine ends its "period not found" sentence with ". ".
    bool puntoTrasPeriodo = false;
    static const ClaseNomina &Semanal();
    static const ClaseNomina &Quincenal();
};

// The kind's block of the save: the message, empty when it passes.
QString RevisaNominas(const ClaseNomina &clase, const QVector<FilaNomina> &filas, int idSubCuenta);
// The kind routine: per period with an amount, its register row ("Pagado"),
// its payment line and the cargo to the wages subaccount.
void ContabilizarNominas(Pago &p, const ClaseNomina &clase, const QVector<FilaNomina> &filas, int idSubCuenta);

// One social-security settlement being paid: its IMSS and Infonavit parts
// (a part the settlement never posted is left out: `conIMSS`, `conInfo`).
struct FilaSeguroSocial {
    QString liquidacion;
    qv::Currency saldoIMSS, saldoInfo, importeIMSS, importeInfo;
    bool conIMSS = false, conInfo = false;
    int idPoliza = 0;
};
// The parts a budget covers, IMSS first; the budget comes back reduced.
void proponeSeguroSocial(FilaSeguroSocial &f, qv::Currency &presupuesto);
// The kind's block of the save: the message, empty when it passes.
QString RevisaSeguroSocial(const QVector<FilaSeguroSocial> &filas, int idSubCtaIMSS, int idSubCtaInfonavit);
// The kind routine: per settlement, each part with its register row, its
// payment line and the cargo to its subaccount.
void ContabilizarSeguroSocial(Pago &p, const QVector<FilaSeguroSocial> &filas, int idSubCtaIMSS, int idSubCtaInfonavit);

}  // namespace qv::payments
