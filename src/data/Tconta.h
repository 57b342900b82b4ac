#pragma once

#include "platform/db/Query.h"

#include <memory>

// The aggregate queries behind the tax and financial reports: trial
// balances, income by account, cash-basis support of payments and
// collections, payment consecutives with IVA, post-dated cheques, folio
// reports, driver-settlement payments, the ISR rate tables and the monthly
// amounts of the tax computations.
//
// Used like the named queries of Tqry: close, bind the parameters by name,
// open, read, close.  Amounts come back as ten-thousandths (read them with
// asCurrency); a paid or collected share is computed in integers with
// muldiv() and rounded per row before it is summed, so both engines give the
// same totals to the cent.
class Tconta {
public:
    Tconta();
    Tconta(const Tconta &) = delete;
    Tconta &operator=(const Tconta &) = delete;

    // The texts that differ by engine written again when the connection now
    // reaches the other engine (a firm kept on another server than the
    // central database the instance was created on).
    void ajustaMotor();

    // The driver settlements' reading through the settlements view: one row
    // per settlement and paying cheque of those `condicion` keeps, with the
    // `sumas` of its lines (gastos, iva, costosimpl), its advances read once
    // and what its creditor document was paid.
    static QString LiquidacionesDeLaVista(const QString &sumas, const QString &condicion);

private:
    qv::db::Connection &cnn_;
    qv::db::Engine motor_;

public:
    // --- Financial statements, banks, folios, freight, cash-basis support ---
    qv::db::Query BalanzaComp{cnn_};
    qv::db::Query BalanzaCompMay{cnn_};
    qv::db::Query BalanzaCompMaySinC{cnn_};
    qv::db::Query BalanzaCompSinC{cnn_};
    qv::db::Query ChequesPos{cnn_};
    qv::db::Query ConsecChIVA{cnn_};
    qv::db::Query ISPTImpuesto{cnn_};
    qv::db::Query Ingresos{cnn_};
    qv::db::Query IngresosMes{cnn_};
    qv::db::Query IngresosMayMes{cnn_};
    qv::db::Query IngresosFacMes{cnn_};
    qv::db::Query RepAnalisisActivo{cnn_};
    qv::db::Query RepFoliosFac{cnn_};
    qv::db::Query RepLiqChoferesPag{cnn_};
    qv::db::Query RepLiqChoferesPend{cnn_};
    qv::db::Query RepResSopCH{cnn_};
    qv::db::Query RepSopCHEdoCta{cnn_};
    qv::db::Query RepSopIVACobEdoCta{cnn_};
    qv::db::Query RepSopIVACobCHGira{cnn_};
    qv::db::Query RepSoporteCH{cnn_};
    qv::db::Query RepSoporteCHClases{cnn_};
    qv::db::Query RepSoporteCHPos{cnn_};
    qv::db::Query RepSoporteCHReg{cnn_};
    qv::db::Query SaldoBancoCHPos{cnn_};

    // --- Tax computations ----------------------------------------------------
    qv::db::Query ActivoPag{cnn_};
    qv::db::Query AnticipoCte{cnn_};
    qv::db::Query AnticipoCteEdoCta{cnn_};
    qv::db::Query AnticiposProv{cnn_};
    qv::db::Query AnticiposProvEdoCta{cnn_};
    qv::db::Query ChequesEdoCtaSinAnti{cnn_};
    qv::db::Query DeducPag{cnn_};
    qv::db::Query DepContablesXMes{cnn_};
    qv::db::Query DevolucionesVta{cnn_};
    qv::db::Query GanPerCambCHGira{cnn_};
    qv::db::Query GanPerCambEdoCta{cnn_};
    qv::db::Query ISPTCredito{cnn_};
    qv::db::Query IVARecMes{cnn_};
    qv::db::Query ImporteEdoCta{cnn_};
    qv::db::Query ImporteEdoCtaporCta{cnn_};
    qv::db::Query IngCobCtas{cnn_};
    qv::db::Query IngresoEdoCta{cnn_};
    qv::db::Query IngresosCHGirado{cnn_};
    qv::db::Query IngresosCobExe{cnn_};
    qv::db::Query IngresosCobGravPorc{cnn_};
    qv::db::Query IngresosCobMes{cnn_};
    qv::db::Query MasIng{cnn_};
    qv::db::Query MenosIng{cnn_};
    qv::db::Query MercPag{cnn_};
    // MercPag's and DeducPag's monthly sums in one read of the payments
    // (costos, gastos), with the count of the rows each would have summed.
    qv::db::Query MercDeducPag{cnn_};
    qv::db::Query PagosProvISRPagMes{cnn_};
    qv::db::Query PagosProvPag{cnn_};
    qv::db::Query SSInfoPagXMes{cnn_};
    qv::db::Query SubsidioNomMes{cnn_};
    qv::db::Query SueldosPagXMes{cnn_};

    // The classified sums of paid lines (views vista_cheques_detalle_pago_ctas_2p
    // and _3p): subtotal, costos, sueldos, subsidios, impuestos, creditos,
    // imsseinf, gastos, activo, gastosfin, otrosgastos, costosimpl,
    // gastosnodeduc, anti, traspasos, prestamos, otros, iva, ivatot, ivaporrec,
    // retiva, retisr, ieps and totalpagar.  With `sinAnticipos` the expense
    // groups leave out the advance lines (which go to anti only).
    static QString SumasClasificadas(bool sinAnticipos);

    // The collected share in pesos of an amount of a row of
    // vista_facturas_gravado_exento_pagos: the amount times cantidadpagada
    // over totalpagar (0 for an invoice without total), then at the rate that
    // brings the invoice to pesos: none for a peso invoice, else the invoice's
    // rate tipocambio, or, with `segunPago`, the payment's rate tipocambiopago
    // when the payment is not in pesos.  Integer arithmetic (muldiv), each
    // step rounded half away from zero, so both engines give the same amount.
    static QString Cobrado(const QString &importe, bool segunPago);
    // The same rate to pesos alone, in 10^-10 units (10000000000 for pesos).
    static QString TasaCobro(bool segunPago);
    // The date part of a date or date-time expression as 'yyyy-mm-dd' text.
    static QString Dia(const QString &expresion);
    // cargo - abono for a "Deudora" account, abono - cargo for an "Acreedora".
    static QString SaldoPorNaturaleza();
    // The ids of the catalogue's accounts whose major account (the account
    // itself when it is a major one, as vista_contabilidad derives it) is the
    // SQL expression `idCtaMayor`, as a subquery's SELECT.
    static QString CuentasDeMayor(const QString &idCtaMayor);
    // The ledger movements of the accounts `cuentas` (a SELECT of account
    // ids) meeting `condicion` (on contabilidad "co"), as a derived table with
    // the columns of vista_contabilidad the tax reads sum: fecha, ejercicio,
    // mes, tipopoliza, documento, iddocumento, documentoref, iddocumentoref,
    // importe, naturaleza, cargo and abono, plus `columnas` when given.  The
    // accounts are resolved before the movements, so the account index
    // serves the read instead of a pass over the whole ledger.
    static QString MovimientosDe(const QString &cuentas, const QString &condicion, const QString &columnas = QString());

private:
    void preparaReportes();
    void preparaImpuestos();
    // The rows of the year :pEjercicio by the date or date-time expression
    // `fecha`, as a condition.  PostgreSQL gets the year as a range of dates,
    // which its planner estimates from the column's statistics (a year()
    // expression is guessed at a fraction of a percent, and the read is then
    // planned as row-by-row lookups); SQLite reads the rows in table order
    // and keeps those of the year.
    QString delEjercicio(const QString &fecha) const;
};

// The one instance, created at start-up before Tfnc and adjusted to the
// engine of each firm the connection is pointed at.
extern Tconta *conta;

// The report module's queries when it is loaded; otherwise a set of the
// caller's own, kept alive by `propio` for the caller's scope.
Tconta &contaOPropia(std::unique_ptr<Tconta> &propio);
