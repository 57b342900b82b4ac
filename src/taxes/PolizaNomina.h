#pragma once

#include "platform/money/Currency.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace qv::taxes {

// One movement row of the month's nómina entry as the nómina database gives
// it: one account and one pay period (or settlement).
struct MovimientoNomina {
    int idCuentaNomina = 0;  // 0: a settlement's net amount
    QString numCuenta, nomCuenta, nomCtaMayorFijo, descripcion;
    int idPeriodoTrabajo = 0;
    bool esFiniquito = false;
    QDateTime fechaPago;
    qv::Currency cargo, abono;
};

// The nómina entry of a month and wage kind of the current company and
// branch: the ledger lines with document "Nom" of the month's nómina
// documents of that kind, entry number the month, dated its last day.
//
// lee() reads everything it needs from the nómina database (the connection of
// the nómina data module, opened by the caller) and checks it against the
// company's chart; genera() then writes in one unit of work on the firm
// connection: the earlier entry of the kind removed, one movement number,
// the sundry-creditor documents of the "ACREEDORES DIVERSOS" rows and the
// lines of every row.  A refusal at any step leaves the earlier entry whole.
class PolizaNomina {
public:
    int ejercicio = 0, mes = 0;
    QString tipoNomina;  // "Asalariados" or "Asimilados a Salarios"
    bool soloTimbradas = true;
    // Tests: the n-th write of genera() fails (0: none).
    int fallaEnEscritura = 0;

    // The text of the last refusal.
    QString error;
    // What the last generation posted.
    int numMovimiento = 0;
    QDateTime fechaPoliza;
    qv::Currency totalNeto, totalPercep, totalSueldo;
    std::vector<MovimientoNomina> movimientos;

    // Whether the kind text means the salaried kind (compared trimmed and
    // upper-cased with "ASALARIADOS"); any other text is the assimilated kind.
    static bool esAsalariados(const QString &tipo);
    // The month's nómina documents of the kind (company and branch of the
    // login state), by period number.
    std::vector<int> documentos() const;
    // Whether the month has an entry of the kind.
    bool existe() const;
    // Reads the month's movements and the accounts they need; false with
    // `error` (" Faltan la(s) cuenta(s): ..." when accounts are missing from
    // the company's chart).  Writes nothing.
    bool lee();
    // Replaces the month's entry of the kind with the rows read; false with
    // `error` and nothing written.
    bool genera();

private:
    std::vector<int> cuentasNeto_, cuentasPercep_, cuentasSueldo_;
};

}  // namespace qv::taxes
