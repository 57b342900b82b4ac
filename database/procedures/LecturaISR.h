#pragma once

// The books' figures of the provisional ISR of one year and basis, read with
// a fixed number of grouped queries (one per figure for the whole year, never
// one per month or per row): the collected income comes from the same
// cash-basis read as the IVA computation, so both reports agree.
#include "database/procedures/CalculoISR.h"
#include "platform/db/Connection.h"

#include <QStringList>

#include <array>

namespace qv::taxes::isr {

// The company's accounts the rows read (0 when the company lacks one).
struct Cuentas {
    int ventas = 0, gananciaCambiaria = 0, perdidaCambiaria = 0, rendimientos = 0, otrosIngresos = 0, bancos = 0;
    int sueldos = 0, imss = 0;
    // Subaccounts: "Anticipos ISR" of the tax advances and "Subsidio al
    // empleo" of the employment subsidy.
    int anticiposISR = 0, subsidio = 0;
};
// The accounts of a company and branch, looked up by their fixed names (a
// major account's without regard to case).
Cuentas cuentasDe(db::Connection &conn, int idEmpresa, int idSucursal);

struct Peticion {
    // The company database read.
    db::Connection *conn = nullptr;
    int idEmpresa = 0;
    int idSucursal = 0;
    int ejercicio = 0;
    // The bank-statement basis; otherwise collections by registration and
    // payments by the cheque's registration.
    bool edoCta = true;
    Cuentas cuentas;
};

// The figures both bases share (provisional payments, withholdings, the
// subsidy, depreciation, the returns by their registration, invoiced
// income): a run of both bases reads them once.
struct Comunes {
    bool leidas = false, leidasMoral = false, leidasDevoluciones = false;
    Mensual isrPagado, ideRetenido, retBancos, subsidio, depreciacion, devoluciones;
    Mensual facturado, rendimientos, otros;
    QStringList notas;
    // The income collected, taxed and exempt, and the ISR the customers
    // withheld, of both bases (index 1 the statement basis), read together.
    bool leidosCobros = false;
    std::array<Mensual, 2> gravado, exento, retIsrCobros;
};

// The income, deduction and credit figures of the individuals' and REPSICO
// layouts.  `notas` collects what the run could not read ("No se encontró la
// cuenta: ...").
// @choice The PTU paid and the losses of earlier years (Figuras::ptuPagada,
// perdidasAnteriores) are left at 0: no account of the chart holds them, so
// they are typed in the computation sheet and in the declaration (its rows
// "PERDIDAS FISCALES" and "OTRAS REDUCCIONES DE LA BASE").
Figuras leeFiguras(const Peticion &p, QStringList &notas, Comunes *comunes = nullptr);

// Legal persons: the invoiced income, the products and the returns.
struct FigurasMoral {
    Mensual facturado, rendimientos, otros, devoluciones;
    Mensual isrPagado, ideRetenido, isrRetenido, subsidio;
};
FigurasMoral leeFigurasMoral(const Peticion &p, QStringList &notas, Comunes *comunes = nullptr);

// The year's ISR tariff tables (every month's), in one read.
std::vector<Tarifa> leeTarifas(db::Connection &conn, int ejercicio);

// How many queries the last leeFiguras / leeFigurasMoral ran (the benchmark
// and the tests hold it fixed).
int consultasLeidas();

}  // namespace qv::taxes::isr
