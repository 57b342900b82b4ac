#pragma once

#include "accounting/polizas/ModeloAuxiliar.h"
#include "platform/money/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

namespace qv::db {
class Connection;
}

// One run of the subsidiary ledger: for the chosen major accounts (all when
// none is chosen) every subaccount with a movement up to the period end, its
// opening balance, the period's movements with the running balance by the
// subaccount's nature, month and subaccount totals; the rows of the screen
// grid and of the printed grid, which differ in a few details (an empty row
// before each major account, the wording of the last month's totals, the
// closing row of the major account).
class AuxiliarCuentas {
public:
    int Ejercicio = 0;
    int MesInicial = 0;
    int MesFinal = 0;
    QList<int> Mayores;  // major-account ids; empty: every major account
    int IDEmpresa = 0;

    // The rows, the run's cargos and abonos, the major account's balance.
    std::vector<ModeloAuxiliar::Renglon> pantalla, impresion;
    qv::Currency cargos, abonos, saldoMayor;
    // The subaccounts of an unknown nature ("" when none).
    QString error;

    // Reads and builds; the period must have been checked.
    void ejecuta(qv::db::Connection &cnn);

    // "31 DE MARZO DE 2024": the last day of the last month, its name.
    static QString textoPeriodo(int ejercicio, int mesFinal);
    static QDate finPeriodo(int ejercicio, int mesFinal);
    // The day before the first month (31 December of the year before for January).
    static QDate fechaInicial(int ejercicio, int mesInicial);
    // "CH 12", and "Tran 5 - 12" for transfers and card entries (their numbers run per month).
    static QString referenciaPoliza(const QString &tipoPoliza, int mes, int numPoliza);
};
