#pragma once

#include "platform/money/Currency.h"

#include <QString>
#include <functional>
#include <vector>

namespace qv::taxes {

// One line of a monthly wage-tax entry: its ledger line and its entry line,
// with what the save says when either is refused.
struct LineaPolizaMensual {
    QString tipoMovimiento;  // "Cargo" or "Abono"
    int idCuentaContable = 0;
    qv::Currency importe;
    QString fallaMovimiento, fallaDetalle;
};

// The save shared by the monthly wage-tax entries (the state tax on wages,
// the social-security liquidation): one entry per company, branch, type,
// year and month, numbered with the month and dated its last day.  In one
// unit of work: the month's earlier entry and its ledger lines removed, the
// number, the header, the caller's own rows (`desglose`), one ledger movement
// with every line and the entry lines.  A refusal at any step leaves the
// earlier entry whole.
struct PolizaMensual {
    QString tipoPoliza;  // entry type and source document code
    int ejercicio = 0, mes = 0;
    QString descripcion;
    qv::Currency total;
    // The month's entry the user saw (0: none); replaced by the new one.
    int idPoliza = 0;
    // The start of the refusal when the earlier entry has payments.
    QString avisoPagos;
    std::vector<LineaPolizaMensual> lineas;
    // Rows of the caller's own written after the header, inside the unit of
    // work; false (text in Tfunc.MensajeError) refuses the save.
    std::function<bool(int idPolizaNueva)> desglose;
    // Tests: the n-th write fails (0: none).
    int fallaEnEscritura = 0;

    // The texts gathered when the save is refused.
    QString error;
    // The new entry's id, or 0 with `error` and nothing written.
    int Guarda();

    // The payments registered against an entry ("CH No. 77, ..."), blank
    // when none.
    static QString Pagos(int idPoliza);
    // Deletes an entry of the type with its ledger movement, in one unit of
    // work; false with the reason in `error`.
    static bool Elimina(const QString &tipoPoliza, int idPoliza, QString &error);
};

}  // namespace qv::taxes
