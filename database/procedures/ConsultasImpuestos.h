#pragma once

// The SQL of the monthly amounts the tax computations read (ISR, IETU, IVA):
// income collected, deductions paid, taxes paid and the other amounts their
// formulas need, by the date the money moved in the bank statement or by the
// date the payment was registered.  The data module's queries and the tax
// procedures run the same texts, so a window and a procedure over the same
// books read the same figures.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QString>

#include <vector>

namespace qv::procedures::consultas {

struct SqlImpuestos {
    QString ActivoPag;
    QString AnticipoCte;
    QString AnticipoCteEdoCta;
    QString AnticiposProv;
    QString AnticiposProvEdoCta;
    QString ChequesEdoCtaSinAnti;
    QString DeducPag;
    QString DepContablesXMes;
    QString DevolucionesVta;
    QString GanPerCambCHGira;
    QString GanPerCambEdoCta;
    QString IngresosMayMes;
    QString IngresosFacMes;
    QString ISPTCredito;
    QString IVARecMes;
    QString ImporteEdoCta;
    QString ImporteEdoCtaporCta;
    QString IngCobCtas;
    QString IngresoEdoCta;
    QString IngresosCHGirado;
    QString IngresosCobExe;
    QString IngresosCobGravPorc;
    QString IngresosCobMes;
    QString MasIng;
    QString MenosIng;
    QString MercPag;
    QString MercDeducPag;
    QString PagosProvISRPagMes;
    QString PagosProvPag;
    QString SSInfoPagXMes;
    QString SubsidioNomMes;
    QString SueldosPagXMes;
};
// The texts for one engine, built once.
const SqlImpuestos &impuestos(db::Engine motor);

// The date part of a date or date-time expression as 'yyyy-mm-dd' text.
QString dia(const QString &expresion);
// cargo - abono for a "Deudora" account, abono - cargo for an "Acreedora".
QString saldoPorNaturaleza();
// The ids of the catalogue's accounts whose major account (the account
// itself when it is a major one, as vista_contabilidad derives it) is the
// SQL expression `idCtaMayor`, as a subquery's SELECT.
QString cuentasDeMayor(const QString &idCtaMayor);
// The ledger movements of the accounts `cuentas` (a SELECT of account ids)
// meeting `condicion` (on contabilidad "co"), as a derived table with the
// columns of vista_contabilidad the tax reads sum: fecha, ejercicio, mes,
// tipopoliza, documento, iddocumento, documentoref, iddocumentoref, importe,
// naturaleza, cargo and abono, plus `columnas` when given.  The accounts are
// resolved before the movements, so the account index serves the read
// instead of a pass over the whole ledger.
QString movimientosDe(const QString &cuentas, const QString &condicion, const QString &columnas = QString());
// The same over the accounts that `enCuentas` (a condition on
// co.idcuentacontable) names.
QString movimientosEn(const QString &enCuentas, const QString &condicion, const QString &columnas = QString());
// The accounts of the major account :pIDCtaMayor in the chart of the
// company and branch :pIDEmpresa and :pIDSucursal (the major account itself
// and its subaccounts, as cuentasDeMayor gives them), by id.
QString cuentasDeMayorEn();
// The condition on co.idcuentacontable that takes a list of `cuantas`
// account ids, bound by bindCuentas.  On PostgreSQL the list is one array
// value, so the planner reads each account's share of the ledger from its
// statistics (a subquery's accounts are guessed at the average account's
// share, and a sales account holds many times that), each run planned for
// its values (the session's plan rule, db::Connection).  On SQLite
// one placeholder per account.
QString enCuentas(db::Engine motor, qsizetype cuantas);
void bindCuentas(db::Query &q, const std::vector<int> &cuentas);
// A major account's balance by month and nature from :pDesde to :pHasta
// (IngresosMayMes) and the invoiced income by month, the own ledger lines of
// the period's invoices and remissions (IngresosFacMes), over the accounts
// `enCuentas` names.
QString ingresosMayor(const QString &enCuentas);
QString ingresosFacturados(const QString &enCuentas);
// The rows of the year :pEjercicio by the date or date-time expression
// `fecha`, as a condition.  PostgreSQL gets the year as a range of dates,
// which its planner estimates from the column's statistics.
QString delEjercicio(const QString &fecha, db::Engine motor);
// The first day of the year :pEjercicio and of the next, as SQL, for a
// range the date indexes serve.
QString desdeEjercicio(db::Engine motor);
QString hastaEjercicio(db::Engine motor);
// The customer payments ("Abono" rows of customer invoices) of the company
// and branch :pIDEmpresa and :pIDSucursal, found from `desde` (the register
// rows "r" and the source they are found from) and meeting `donde`, as a
// derived table of one row per payment with the amounts of
// vista_facturas_gravado_exento_pagos read from the tables: fecha (the SQL
// expression `fecha`, the date the payment counts on), cp (the amount
// paid), tp (the invoice total), tasa (the rate to pesos of
// ivaflujo::tasaCobro by the payment), gravado and exento (the subtotals of
// the invoice's lines above and at 0 %), retisr, retiva, totalpagar and iva;
// with `conPago` also fr (the registration), formapago, estado
// (estadoregistropago, '' for none) and tasafac (the rate of
// ivaflujo::tasaCobro by the invoice).  The view groups every invoice line
// and statement line of the firm, whatever year or company is asked.
QString cobrosDeClientes(const QString &desde, const QString &donde, const QString &fecha, db::Engine motor,
                         bool conPago = false);

}  // namespace qv::procedures::consultas
