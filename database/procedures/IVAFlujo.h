#pragma once

// The one cash-basis read behind the IVA computations, the return of
// operations with third parties and their support listings: each invoice's
// share collected or paid in a period, in pesos, split by IVA rate and third
// party, dated on the basis the report asks for.  The procedures lay their
// rows out over it, so every report gives the same figures.
#include "platform/db/Connection.h"

#include <QString>
#include <array>
#include <initializer_list>
#include <vector>

namespace qv::procedures::ivaflujo {

// When a collection or a payment counts.
enum class Base {
    // The bank statement that shows the deposit slip or the cheque.
    EdoCta,
    // Collections by their registration; payments by the cheque's applied
    // date (a post-dated cheque on its post date).
    Aplicado,
    // Collections by their registration; payments by the cheque's own date.
    Registro,
};

enum class Lado { Cobro, Pago };
// The sides a read gives.
enum class Lados { Ambos, Cobros, Pagos };

// IVA rate buckets of a line.
enum Tasa { T16, T10, T11, T8, T0, Exento, Otra, NumTasas };

// A line's rate bucket from its stored percentage (ten-thousandths) and its
// exempt flag.
Tasa tasaDe(qint64 porcentajeRaw, bool exenta);
// The bucket's rate as a whole number (16, 10, 11, 8, 0; -1 exempt or other).
int porcentajeDe(Tasa t);

// Ten-thousandths.
struct Importes {
    qint64 base = 0;
    qint64 iva = 0;
    qint64 retIva = 0;
    qint64 retIsr = 0;
    qint64 total = 0;
    Importes &operator+=(const Importes &o) {
        base += o.base;
        iva += o.iva;
        retIva += o.retIva;
        retIsr += o.retIsr;
        total += o.total;
        return *this;
    }
};

// One month, side, rate and third party: the collected or paid share of the
// invoices' lines.
struct Renglon {
    Lado lado = Lado::Cobro;
    int mes = 0;
    Tasa tasa = Otra;
    // The supplier (the line's foreign supplier when it names one); 0 for
    // collections.
    int idTercero = 0;
    bool lineaExtranjera = false;
    // The line's ledger account, when the read asks for it (porCuenta).
    int idCuenta = 0;
    Importes importes;
};

struct Periodo {
    int idEmpresa = 0;
    int idSucursal = 0;
    int ejercicio = 0;
    int mesIni = 1;
    int mesFin = 12;
    Base base = Base::EdoCta;
    // Payments grouped by third party (the return of operations); without it
    // every supplier of a month and rate is one row.
    bool porTercero = false;
    // Payments keep their third party only where it may be foreign: a
    // foreign supplier named on the line, or a supplier of the company whose
    // country is neither blank nor a usual spelling of Mexico; the caller
    // decides those by its own rule.  Every other payment of a month and
    // rate is one row with the third party -1.  Ignored with porTercero.
    bool soloPosiblesExtranjeros = false;
    // Rows grouped by each line's ledger account too (the cash-flow income
    // statement); without it every account of a month and rate is one row.
    bool porCuenta = false;
    // The sides read: a read of one side never reads the other's rows.
    Lados lados = Lados::Ambos;
    // Only each row's paid base, every rate of a month (and third party and
    // account) in one row with the rate Otra: no rate split, and IVA,
    // withholdings and total left at 0.
    bool soloBase = false;
    // The rate split kept but only the paid base and the ISR withheld
    // carried: IVA, IVA withheld and total left at 0 (the ISR's income).
    bool sinIva = false;
    // With sinIva, the ISR withheld alone: every rate of a month in one row
    // with the rate Otra, the paid base left at 0 too.
    bool sinTasas = false;
    // The IVA's own amounts alone: the base, the IVA and the IVA withheld
    // carried, the ISR withheld and the total left at 0 (the monthly IVA
    // uses neither).
    bool soloIva = false;
};

// One grouped read of the period.  Rows come ordered by side, month, rate,
// third party and account.
std::vector<Renglon> lee(db::Connection &conn, const Periodo &p);

// The collections of the period on the statement basis and on the
// registration basis, read in one pass: a collection that counts on either
// basis is read, and its shares worked out, once.  Each basis gets the rows
// lee gives with lados Cobros and sinIva (the paid base and the ISR withheld
// by month and rate).
struct CobrosDosBases {
    std::vector<Renglon> edoCta, registro;
};
CobrosDosBases leeCobrosDosBases(db::Connection &conn, const Periodo &p);

// How primeraLinea finds its list; both give the same rows.
enum class Primeras {
    // A slip's first line is one of the period's lines with no line before
    // the period: the read starts from the period's lines instead of
    // grouping every statement line (a short period reads only its own).
    DelPeriodo,
    // Each slip's earliest line up to the period's end, kept when it falls
    // in the period.  PostgreSQL prices this list at a share of the slips,
    // where for the other form it guesses a single row (124,000 in a year
    // of the benchmark's firm) and so joins it, sorts and sums a long
    // period's rows in one process instead of sharing them among workers.
    DeCadaDocumento,
};

// The deposit slips (columna "idficha") or cheques ("idcheque") whose first
// bank-statement line falls from `desde` to before `hasta` (SQL
// expressions; the period's :d0 and :d1 unless told), each with that line's
// date: the columns id and fecha, as SQL.
QString primeraLinea(const char *columna, const QString &desde = QStringLiteral(":d0"),
                     const QString &hasta = QStringLiteral(":d1"), Primeras forma = Primeras::DelPeriodo);

// The rows summed per month (index 1..12), side and rate.
struct Mes {
    std::array<Importes, NumTasas> cobros{};
    std::array<Importes, NumTasas> pagos{};
};
std::array<Mes, 13> porMes(const std::vector<Renglon> &renglones);

// The collected share in pesos of an amount of a row of
// vista_facturas_gravado_exento_pagos, as SQL: the amount times
// cantidadpagada over totalpagar (0 for an invoice without total), then at
// the rate that brings the invoice to pesos: none for a peso invoice, else
// the invoice's rate tipocambio, or, with `segunPago`, the payment's rate
// tipocambiopago when the payment is not in pesos.  Integer arithmetic
// (muldiv), each step rounded half away from zero, so both engines agree.
QString cobrado(const QString &importe, bool segunPago);
// The same rate to pesos alone, in 10^-10 units (10000000000 for pesos).
QString tasaCobro(bool segunPago);
// cobrado over other column names: the amount `importe`, the payment
// `pagado`, the invoice total `total` and the rate to pesos `tasa` (the
// value of tasaCobro), each an SQL expression worked out once per row.
QString cobradoConTasa(const QString &importe, const QString &pagado, const QString &total, const QString &tasa);

// The date a payment made by cheque counts on, as SQL over the cheque's
// alias `ch`: the cheque's date, or a post-dated cheque's post date, the
// first day it can be cashed (LIVA art. 1-B and LISR art. 27 fr. VIII: a
// payment by cheque is made when the cheque is collected).  The one rule of
// "cheque issued" for the IVA, the return of operations and the ISR.
QString fechaCuentaCheque(const QString &ch = QStringLiteral("ch"));
// The same for a register row `r` that may be paid by a cheque joined as
// `ch` (null when it is not): the cheque's date as above, or the row's own.
QString fechaCuentaPago(const QString &r = QStringLiteral("r"), const QString &ch = QStringLiteral("ch"));

// upper(trim(columna)) IN (valores), as SQL, with the column's usual
// spellings `usuales` answered first: each is decided here as the
// conversion would decide it, so only an unusual spelling pays for the
// conversion (the usual case of every row of a long read).
QString esTexto(const QString &columna, std::initializer_list<const char *> valores,
                std::initializer_list<const char *> usuales);

}  // namespace qv::procedures::ivaflujo
