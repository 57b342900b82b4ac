#pragma once

// The provisional ISR of a year as plain month figures: the cash-basis base
// (income collected less deductions paid, accumulated from January), the
// individuals' tax by the monthly tariff tables, the REPSICO companies' flat
// 3 % and the other companies' tax by profit coefficient.  The window fills
// its grids from a Hoja and reads its cells back into one to recompute, so
// every figure here is what a cell shows: amounts in ten-thousandths rounded
// to the cent, an empty cell being no value.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace qv::taxes::isr {

// Ten-thousandths per month, index 1..12.
using Meses = std::array<qint64, 13>;

// A month figure read from the books: its amount and whether the query gave
// a row for it (some rows are written only for months with a row).
struct Mensual {
    Meses v{};
    std::array<bool, 13> hay{};
    void suma(int mes, qint64 importe) {
        if (mes < 1 || mes > 12) return;
        v[size_t(mes)] += importe;
        hay[size_t(mes)] = true;
    }
};

// The grid of one basis: rows of month cells (1..12), empty when unset.
struct Hoja {
    using Fila = std::array<std::optional<qint64>, 13>;
    int ultimoMes = 12;
    std::map<int, Fila> filas;

    // 0 for an empty cell.
    qint64 v(int fila, int mes) const;
    bool hay(int fila, int mes) const;
    // Writes the amount as the cell shows it (rounded to the cent).
    void pon(int fila, int mes, qint64 importe);
    void ponSiNoCero(int fila, int mes, qint64 importe);
    // Writes the value as it is (coefficients keep four decimals).
    void ponExacto(int fila, int mes, qint64 valor);
    void vacia(int fila, int mes);
    // Cell m of `destino` = the sum of `origen` over months 1..m.
    void acumula(int origen, int destino);
};

// Half away from zero to the cent / to a ten-thousandth of a product.
qint64 aCentavos(qint64 diezmilesimos);
// a × b / divisor rounded half away from zero (128-bit intermediate).
qint64 multiplica(qint64 a, qint64 b, qint64 divisor);

// The books' figures of one basis for the income, deduction and credit rows.
struct Figuras {
    // Income collected: taxed (any IVA rate but 0 %) and exempt (0 % and
    // exempt lines), exchange gain, customer advances, returns and discounts.
    Mensual gravado, exento, ganancia, anticipoCte, devoluciones;
    // Deductions paid.
    Mensual costos, perdida, anticipoProv, gastos, sueldos, imss, depreciacion;
    // Every month of the administrative expenses is written (the statement
    // basis); otherwise only months with a row.
    bool gastosTodoMes = false;
    // A missing salary or social-security account leaves its row empty.
    bool conSueldos = true, conImss = true;
    // Month amounts that the computations run as totals of the year so far.
    Mensual isrPagado, ideRetenido, isrRetenido, subsidio;
    // What else lowers an individual's base (LISR art. 106): the PTU paid,
    // by the month it was paid (a total of the year so far from then on),
    // and the losses of earlier years not yet applied (one amount, the same
    // in every month).
    Mensual ptuPagada;
    qint64 perdidasAnteriores = 0;
};

// Rows of the individuals' and REPSICO layouts.
enum Fila {
    kGravados = 3,
    kExentos = 4,
    kGanancia = 5,
    kAnticipoCte = 6,
    kIngresosMes = 7,
    kTotalIngresosMes = 8,
    kIngresosAcum = 9,
    kDevoluciones = 10,
    kCostos = 11,
    kDeduccionesMes = 18,
    kCostosAcum = 19,
    kDeduccionesAcum = 26,
    // The PTU paid in the year and the losses of earlier years still to
    // apply, which LISR art. 106 takes off the base of the provisional
    // payment after the deductions.
    kPTUPagada = 27,
    kPerdidasAnteriores = 28,
    kBase = 29,
    kLimiteInf = 30,
    kExcedente = 31,
    kPorcentaje = 32,
    kImpExcedente = 33,
    kCuotaFija = 34,
    kCausado = 35,
    kISRPagado = 36,
    kIDERetenido = 37,
    kISRRetenido = 38,
    kAPagarMes = 39,
    kSubsidio = 41,
    kDiesel = 42,
    kDespuesAcred = 43,
    kCompensacion = 44,
    kAPagar = 45,
    // What the payments, withholdings and credits of the year exceed the tax
    // by: a credit balance, never a negative tax.
    kSaldoFavor = 46,
    kFilasFisica = 47,
    // REPSICO
    kTasaRepsico = 30,
    kISRRepsico = 31,
    kFilasRepsico = 32,
};

// Rows of the legal persons' coefficient layout.
enum FilaMoral {
    kMFacturados = 3,
    kMRendimientos = 4,
    kMOtros = 5,
    kMIngresosMes = 6,
    kMIngresosAcum = 7,
    kMCoeficiente = 8,
    kMUtilidad = 9,
    kMInventario = 10,
    kMUtilidadBase = 11,
    kMAnticipos = 13,
    kMEstimulo = 14,
    kMPerdidas = 15,
    kMPTU = 16,
    kMPrimerEmpleo = 17,
    kMBasePago = 18,
    kMTasa = 19,
    kMDeterminado = 20,
    kMPagosAnt = 22,
    kMSubsidio = 23,
    kMRetenciones = 24,
    kMDiesel = 25,
    kMCarretera = 26,
    kMCompensacion = 27,
    kMNeto = 28,
    kMSaldoFavor = 29,
    kFilasMoral = 30,
};

// The statement-basis layout of legal persons: the same computation with
// the month's returns subtracted, the losses typed in and the IDE withheld.
enum FilaMoralEdoCta {
    kEFacturados = 3,
    kEDevoluciones = 4,
    kEIngresosMes = 5,
    kEIngresosAcum = 6,
    kECoeficiente = 7,
    kEUtilidad = 8,
    kEPerdidas = 9,
    kEUtilidadFiscal = 10,
    kECausado = 11,
    kEPagosAnt = 12,
    kEIDE = 13,
    kEISRRet = 14,
    kESubsidio = 15,
    kEDiesel = 16,
    kECompensacion = 17,
    kENeto = 18,
    kESaldoFavor = 19,
    kFilasMoralEdoCta = 20,
};

// A row of the ISR tariff tables.
struct Tarifa {
    QString tipoTabla;
    QDate fecha;
    qint64 limiteInferior = 0;
    qint64 cuotaFija = 0;
    // Percent in ten-thousandths (10.88 % is 108800).
    qint64 porcentaje = 0;
};
struct Tramo {
    qint64 limiteInferior = 0, cuotaFija = 0, porcentaje = 0;
};
// The bracket of a base in month `mes`: among the rows of the month's table
// (its name, any letter case) dated in the year on or before the first of
// the month, the newest table and in it the highest lower limit not above
// the base; none (or a base not above zero) gives zeros.
Tramo buscaTarifa(const std::vector<Tarifa> &tablas, int ejercicio, int mes, qint64 base);
// The month's table name ("Enero" ... "Diciembre").
QString nombreTabla(int mes);
// Whether month `mes` has a table in force: a row of its table name dated
// in the year on or before the first of the month, whatever its limits.
bool hayTarifa(const std::vector<Tarifa> &tablas, int ejercicio, int mes);
// "No hay tarifa de ISR para Marzo 2024".
QString mensajeSinTarifa(int mes, int ejercicio);

// What remains to pay of a tax after its credits (payments, withholdings,
// subsidy, compensation): the amount to pay is never below zero and the
// excess of the credits is a balance in the taxpayer's favour (LISR arts.
// 14 and 106).
struct Resultado {
    qint64 aPagar = 0, saldoAFavor = 0;
};
Resultado resta(qint64 impuesto, qint64 acreditamientos);

// Rows 3 to 29 from the books.  Returns and discounts lower the month's
// income on both bases.
void baseGravable(Hoja &h, const Figuras &f);
// Rows 26 and 29 again from the cells (the recalculation): the income
// accumulated less the deductions accumulated, the PTU paid and the losses
// of earlier years (LISR art. 106).
void baseDesdeCeldas(Hoja &h);
// A running total of the month amounts: month 1 empty when `sinEnero`.
void totalCorrido(Hoja &h, int fila, const Mensual &m, bool sinEnero = false);

// Rows 30 to 35 of row 29 by the tariff.  A month without a table in force
// leaves them empty (a tax of 0.00 would read as computed) and its message
// goes into `sinTarifa`.
void impuestoPorTarifa(Hoja &h, const std::vector<Tarifa> &tablas, int ejercicio, QStringList *sinTarifa = nullptr);
// Rows 39, 43, 45 and 46 from the cells; empty where row 35 is.
void pagoFisica(Hoja &h);
// The whole individuals' computation after the base: rows 30 to 46.
void calculaFisica(Hoja &h, const Figuras &f, const std::vector<Tarifa> &tablas, int ejercicio,
                   QStringList *sinTarifa = nullptr);
// The recalculation: rows 26 to 46 from the cells (rows 36 to 38 and 41 as
// they stand, 27, 28, 42 and 44 as typed).
void recalculaFisica(Hoja &h, const std::vector<Tarifa> &tablas, int ejercicio, QStringList *sinTarifa = nullptr);

// Row 31 of REPSICO: 3 % of a non-negative base.
void calculaRepsico(Hoja &h);

// Legal persons by coefficient.  Coefficients keep four decimals
// (ten-thousandths), the ISR rate is a percent in ten-thousandths.
struct Coeficientes {
    qint64 eneFeb = 0, marDic = 0;
    qint64 coeficiente(int mes) const { return mes <= 2 ? eneFeb : marDic; }
};
// Rows 3 to 7 from the invoiced income and the products.
void ingresosMoral(Hoja &h, const Mensual &facturado, const Mensual &rendimientos, const Mensual &otros);
// Rows 8 to 20, 28 and 29 from the cells (22 to 24 as they stand).  The
// tax is the rate of a base that is not negative (LISR art. 14 fr. II).
void calculaMoral(Hoja &h, const Coeficientes &c, qint64 porcentajeISR);
// The statement-basis layout: rows 3 to 6 from the books (the invoiced
// income with its products, less returns and discounts)...
void ingresosMoralEdoCta(Hoja &h, const Mensual &facturado, const Mensual &rendimientos, const Mensual &otros,
                         const Mensual &devoluciones);
// ...rows 7, 8, 10, 11, 18 and 19 from the cells (9, 16 and 17 as typed, 12
// to 15 as they stand).
void calculaMoralEdoCta(Hoja &h, const Coeficientes &c, qint64 porcentajeISR);
// The rate as the row shows it: "30%", "28.5%".
QString textoTasa(qint64 porcentajeISR);

}  // namespace qv::taxes::isr
