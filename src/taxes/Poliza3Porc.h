#pragma once

#include "platform/money/Currency.h"

#include <QString>

namespace qv::taxes {

// The four subaccounts the 3% state wage-tax entry posts to, by fixed name
// under their major accounts of the current company and branch (0: absent).
struct CuentasPoliza3Porc {
    int porPagar = 0;       // "IMPUESTOS POR PAGAR" / "2% S/Nominas"
    int gasto = 0;          // "GASTOS ADMINISTRATIVOS" / "2% S/Nominas"
    int actualizacion = 0;  // "GASTOS ADMINISTRATIVOS" / "Actualizaciones de impuestos"
    int recargos = 0;       // "GASTOS NO DEDUCIBLES" / "Gastos No Deducibles"
    static CuentasPoliza3Porc Busca();
};

// The month's "2% S/Nominas" entry (the state tax on wages at 3%, its
// updating and surcharges): header, one balanced movement and its entry
// lines, replacing the month's earlier entry, all in one unit of work.
struct Poliza3Porc {
    static inline const QString TipoPoliza = QStringLiteral("2% S/Nominas");

    int ejercicio = 0, mes = 0;
    QString nomMes;
    qv::Currency importe, actualizacion, recargos;
    qv::Currency total() const { return importe + actualizacion + recargos; }
    // The entry shown before the save (0: none); replaced by the new one.
    int idPoliza = 0;
    CuentasPoliza3Porc cuentas;
    // Tests: the n-th write fails (0: none).
    int fallaEnEscritura = 0;

    // The texts gathered when the save is refused.
    QString error;
    // The new entry's id, or 0 with `error` and nothing written (the
    // earlier entry whole).
    int Guarda();
    // Deletes an entry of this kind with its ledger movement, in one unit of
    // work; false with the reason in `error`.
    static bool Elimina(int idPoliza, QString &error);
};

}  // namespace qv::taxes
