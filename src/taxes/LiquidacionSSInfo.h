#pragma once

#include "platform/money/Currency.h"

#include <QString>
#include <array>
#include <vector>

namespace qv::taxes {

// The seven subaccounts the social-security entry posts to, by fixed name
// under their major accounts of the current company and branch (0: absent).
struct CuentasLiquidacionSSInfo {
    int imssPatronal = 0;        // "APORTACION DE IMSS E INFONAVIT" / "IMSS patronal"
    int infonavitRCV = 0;        // "APORTACION DE IMSS E INFONAVIT" / "Infonavit y RCV"
    int imssTrabajador = 0;      // "IMPUESTOS POR PAGAR" / "IMSS Trabajador"
    int seguroSocialPatron = 0;  // "IMPUESTOS POR PAGAR" / "Seguro Social Patron"
    int infonavitPorPagar = 0;   // "IMPUESTOS POR PAGAR" / "Infonavit, RCV y Amortizacion"
    int actualizacion = 0;       // "GASTOS ADMINISTRATIVOS" / "Actualizaciones de impuestos"
    int recargos = 0;            // "GASTOS NO DEDUCIBLES" / "Gastos No Deducibles"
    static CuentasLiquidacionSSInfo Busca();
};

// One employee's share of the INFONAVIT credit amortization.
struct AmortizacionEmpleado {
    int idCuentaContable = 0;
    qv::Currency importe;
    QString tipoMovimiento;  // "Cargo" or "Abono"
    QString nomCuenta;       // position and name, as the detail lists it
};

// The month's social-security liquidation ("SS Info"): the IMSS, INFONAVIT
// and RCV fees by row of the capture grid, saved as the month's entry with
// its breakdown row and one balanced movement, replacing the month's earlier
// entry, all in one unit of work.
struct LiquidacionSSInfo {
    static inline const QString TipoPoliza = QStringLiteral("SS Info");
    static constexpr int Filas = 22;
    // The grid's rows that take an amount, and the four totals.
    static bool esCaptura(int fila);
    static bool esTotal(int fila) { return fila == 3 || fila == 8 || fila == 16 || fila == 21; }
    // The grid's title of the row.
    static QString Titulo(int fila);
    // The major account of the employees' INFONAVIT credits.
    static inline const QString CtaCreditosInfonavit = QStringLiteral("CREDITOS INFONAVIT EMPLEADOS");

    int ejercicio = 0, mes = 0;
    QString nomMes;
    // The amounts by grid row (row 15: the amortization); the totals are
    // computed.
    std::array<qv::Currency, Filas> fila{};
    // The amortization by employee; it must add up to row 15.
    std::vector<AmortizacionEmpleado> amortizaciones;
    // The entry shown before the save (0: none); replaced by the new one.
    int idPoliza = 0;
    CuentasLiquidacionSSInfo cuentas;
    // Tests: the n-th write fails (0: none).
    int fallaEnEscritura = 0;

    // Rows 3, 8, 16 and 21 from the typed rows.
    void Totaliza();
    qv::Currency totalImss() const { return fila[8]; }
    qv::Currency totalInfonavit() const { return fila[21]; }
    QString descripcion() const;

    // The texts gathered when the save is refused, and whether a check of
    // the amounts refused it (the grid takes the focus).
    QString error;
    bool rechazoDeImportes = false;
    // The new entry's id, or 0 with `error` and nothing written (the earlier
    // entry whole).
    int Guarda();

    // The month's entry as stored: its breakdown into `fila` (totals as
    // stored) and its amortization lines.  False when the month has none.
    bool Carga();
    static bool Elimina(int idPoliza, QString &error);

    // The pending amortization lines of the capture in progress, kept in
    // the login state's table TdbmAdministrativo.vtbCuentasPend.
    static std::vector<AmortizacionEmpleado> Pendientes();
    static void FijaPendientes(const std::vector<AmortizacionEmpleado> &lineas);
};

}  // namespace qv::taxes
