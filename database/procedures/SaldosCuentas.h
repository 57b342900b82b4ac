#pragma once

// The one ledger aggregate behind the trial balances and the financial
// statements: per account, the balance before a period (debits minus
// credits), the period's debits and credits and those of each month of the
// year, read in one grouped pass over the ledger's covering index, with the
// major accounts rolled up from their subaccounts.  The procedures of the
// reports are thin layouts over it, so they all give the same figures.
#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <array>
#include <vector>

namespace qv::procedures::saldos {

struct Periodo {
    int idEmpresa = 0;
    int ejercicio = 0;
    // The period: months mesIni..mesFin of the year.  The movements before
    // mesIni (earlier years included) make the opening balance.
    int mesIni = 1;
    int mesFin = 12;
    // The year-closing entries ("Cierre Anual") count.
    bool conCierreAnual = true;
    // The opening balances captured in the opening-balance register and not
    // posted to the ledger are added to the opening balance.
    bool conSaldoInicial = false;
    // Only the accounts of results ("Resultados"), without opening balance:
    // the income statement of the period.
    bool soloResultados = false;
    bool soloMayores = false;
    // The movements of the year only (no opening balance).
    bool soloEjercicio = false;
    // A major account's own movements also get a row of their own, right
    // after the major account's (flagged `propiaDeMayor`).
    bool mayorComoCuenta = false;
    // Only these major accounts and their subaccounts (by id); none: every
    // account of the company.  The ledger is then read for those accounts
    // alone, not whole.
    QList<int> deMayores;
};

struct Cuenta {
    int id = 0;
    int idMayor = 0;
    int posicion = 0;
    int posicionMayor = 0;
    bool esMayor = false;
    bool propiaDeMayor = false;
    QString numero, nombre, nomFijo, numMayor, nomMayor, nomMayorFijo, naturaleza, tipoCuenta;
    // Ten-thousandths.  `anterior` is debits minus credits before the period.
    qint64 anterior = 0;
    qint64 cargos = 0;
    qint64 abonos = 0;
    // Debits and credits of each month of the year (index 1..12), the months
    // after the period included.
    std::array<qint64, 13> cargosMes{};
    std::array<qint64, 13> abonosMes{};

    bool deudora() const;
    // A debit-minus-credit amount signed positive on the side of the nature.
    qint64 porNaturaleza(qint64 deudorMenosAcreedor) const {
        return deudora() ? deudorMenosAcreedor : -deudorMenosAcreedor;
    }
    qint64 saldoAnt() const { return porNaturaleza(anterior); }
    qint64 saldoAct() const { return porNaturaleza(anterior + cargos - abonos); }
};

// The accounts with any movement up to the period's end, each major account
// (its own movements and its subaccounts') before its subaccounts, in the
// order of the chart: major position, then position.
std::vector<Cuenta> lee(db::Connection &conn, const Periodo &p);

// The condition that leaves the year-closing entries out, on the ledger's
// columns (`ejercicio` bound as :y): the entries of the year :y of the class
// "Cierre Anual" or of a closing document.  Earlier years' closings stay.
// The hand-written reports of the ledger use the same.
QString sinCierreAnual();

}  // namespace qv::procedures::saldos
