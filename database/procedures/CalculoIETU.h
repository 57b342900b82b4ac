#pragma once

// The provisional IETU of a year on the cash basis, month by month, as plain
// functions from the month's figures to the rows of the computation and of
// the authority's concept list, so the windows only read and show them.
// Amounts are ten-thousandths (qv::Currency raw); a rate is a percentage in
// ten-thousandths (17.5 % is 175000).
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace qv::ietu {

// Index 1..12 the months; index 0 unused.
using Meses = std::array<qint64, 13>;
using Marcas = std::array<bool, 13>;

// The month's figures of one dating basis.
struct Datos {
    Meses gravado{}, exento{}, anticipos{}, devoluciones{};
    // Deductions paid; the marks say which months the query returned (a
    // month without a row leaves its cell empty).
    Meses costos{}, anticiposProv{}, gastos{}, activo{};
    Marcas hayCostos{}, hayAnticiposProv{}, hayGastos{}, hayActivo{};
    // Taxed salaries and social-security contributions paid; a missing major
    // account leaves its credit row empty.
    Meses sueldos{}, seguridadSocial{};
    bool haySueldos = true, haySeguridadSocial = true;
    // Provisional ISR and IETU paid.
    Meses pagosISR{}, pagosIETU{};
};

// Rows of the computation grid.
enum Fila {
    kGravado = 3,
    kExento = 4,
    kAnticipos = 5,
    kIngresos = 6,
    kDevoluciones = 7,
    kTotalIngresos = 8,
    kIngresosAcum = 9,
    kCostos = 10,
    kAnticiposProv = 11,
    kGastos = 12,
    kActivo = 13,
    kDeduccionesMes = 14,
    kCostosAcum = 15,
    kAnticiposProvAcum = 16,
    kGastosAcum = 17,
    kActivoAcum = 18,
    kDeduccionesAcum = 19,
    kDedAdicional = 20,
    kDedCuentasPorPagar = 21,
    kBase = 22,
    kImpuesto = 23,
    kCreditoExceso = 24,
    kCreditoSalarios = 25,
    kCreditoSegSocial = 26,
    kCreditoInversiones = 27,
    kCreditoInventarios = 28,
    kCreditoPerdidas = 29,
    kCreditoPlazo = 30,
    kDiferencia = 31,
    kPagosISR = 32,
    kPagosIETU = 33,
    kAPagar = 34,
    kFilas = 35
};

// The month cells of a grid as it shows them: an empty cell is nullopt,
// every other holds the amount rounded to cents (what a later row reads back).
struct Hoja {
    std::array<std::array<std::optional<qint64>, 13>, kFilas> c{};
    qint64 v(int fila, int mes) const { return c[size_t(fila)][size_t(mes)].value_or(0); }
    void pon(int fila, int mes, qint64 importe);
};

// An amount rounded to cents, half away from zero.
qint64 Centavos(qint64 importe);
// importe × tasa / 100, rounded to the ten-thousandth.
qint64 PorTasa(qint64 importe, qint64 tasa);

// Fills the rows of months 1..meses from the figures; the typed rows 20, 21,
// 27 and 28 are taken as `h` holds them.  Ends with Recalcula.
void Calcula(const Datos &d, int meses, qint64 tasa, qint64 creditoInicial, Hoja &h);
// From the cells: the base, the tax, the excess-deduction credit applied,
// the difference and the tax payable.
void Recalcula(Hoja &h, int meses, qint64 tasa, qint64 creditoInicial);
// The excess-deduction credit applied each month against the month's tax: a
// tax not above zero applies nothing and raises the balance by its size; a
// tax above the balance takes the balance; otherwise the tax itself.
Meses AplicaCreditoExceso(qint64 saldoInicial, const Meses &impuesto, int meses);

// --- The concept list of the provisional payment ---------------------------

struct DatosConceptos {
    Meses ingresos{}, deducciones{}, sueldos{}, seguridadSocial{}, pagosISR{}, pagosIETU{};
};
// Rows 1..36 of months 1..meses as the list shows them ("" an empty cell).
using Conceptos = std::array<std::array<QString, 13>, 37>;
Conceptos CalculaConceptos(const DatosConceptos &d, int meses, qint64 tasa);
// A whole-peso amount half to the even peso, from ten-thousandths.
qint64 PesosPar(qint64 importe);
// The file line of one month: rows 1..36 without the heading row 28, each
// value a whole number half to even ("0" for an empty cell) followed by "|".
QString LineaConceptos(const std::array<QString, 37> &columna);
constexpr int kFilaDatosInformativos = 28;

// --- Reading the figures ------------------------------------------------------

struct Consulta {
    int ejercicio = 0;
    int idEmpresa = 0;
    int idSucursal = 0;
    int idCtaSueldos = 0;
    int idCtaSeguridadSocial = 0;
};
// One basis's figures with a fixed number of yearly queries (one row per month).
Datos LeeDatos(db::Connection &conn, const Consulta &c, bool esEdoCta);
// The steps of LeeAmbas a progress bar counts: one per group of reads.
constexpr int kPasosLeeAmbas = 4;
// Both bases in one run, the queries they share read once.  `avance`, when
// given, is told (hecho, kPasosLeeAmbas) as each group of reads ends, so a
// window can move its progress bar (and stop the run by throwing).
void LeeAmbas(db::Connection &conn, const Consulta &c, Datos &cheque, Datos &edoCta,
              const std::function<void(qint64, qint64)> &avance = {});
DatosConceptos LeeConceptos(db::Connection &conn, const Consulta &c);

}  // namespace qv::ietu
