/*
 * Turns the grid of social-security amounts into the month's accounting entry and reads a stored
 * one back into the grid. Saving recomputes the totals, checks the amounts, then walks a fixed
 * table that pairs grid rows with subaccounts and hands the resulting lines to PolizaMensual,
 * which does the writing. Loading refills the same rows and the employees' amortization lines, so
 * a loaded month can be saved again. The subaccounts are not looked up while saving: `cuentas` has
 * to be filled beforehand. Amortization lines still being captured live apart, in a table of the
 * shared dbmAdministrativo.
 */
#include "taxes/LiquidacionSSInfo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "taxes/PolizaMensual.h"

namespace qv::taxes {

using qv::Currency;

CuentasLiquidacionSSInfo CuentasLiquidacionSSInfo::Busca() {
    // A major account that was not found (0) gives 0 here without a search, so one absent major
    // leaves all its subaccounts at 0 instead of looking under an invalid parent.
    const auto sub = [](int mayor, const char *nombre) {
        return mayor > 0 ? func->IDSubCuentaPorNomFijo(mayor, QString::fromUtf8(nombre)) : 0;
    };
    const int aportacion = func->IDCuentaPorNomFijo(QStringLiteral("APORTACION DE IMSS E INFONAVIT"));
    const int porPagar = func->IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR"));
    const int gastos = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    const int noDeducibles = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES"));
    CuentasLiquidacionSSInfo c;
    c.imssPatronal = sub(aportacion, "IMSS patronal");
    c.infonavitRCV = sub(aportacion, "Infonavit y RCV");
    c.imssTrabajador = sub(porPagar, "IMSS Trabajador");
    c.seguroSocialPatron = sub(porPagar, "Seguro Social Patron");
    c.infonavitPorPagar = sub(porPagar, "Infonavit, RCV y Amortizacion");
    c.actualizacion = sub(gastos, "Actualizaciones de impuestos");
    c.recargos = sub(noDeducibles, "Gastos No Deducibles");
    return c;
}

// Rows 0, 9 and 11 are headings and 3, 8, 16 and 21 are totals, which leaves 15 rows that take an
// amount. Guarda uses this to decide which rows to test for negatives.
bool LiquidacionSSInfo::esCaptura(int f) {
    return f >= 1 && f <= 20 && !esTotal(f) && f != 9 && f != 11;
}

// The position in the list is the row number, so the 22 titles must stay in grid order: inserting
// one shifts every title after it. Outside 0 to 21 the result is an empty string.
QString LiquidacionSSInfo::Titulo(int f) {
    static const QStringList titulos =
        QStringLiteral(
            "IMSS|Patronal|Obrera|TOTAL|Actualización|Recargos|Gastos de ejecución|Multas|TOTAL|"
            "INFONAVIT y RCV|Retiro|CESANTIA Y VEJEZ|Patronal|Obrera|Aportación patronal|Amortización|"
            "TOTAL|Actualización|Recargos|Gastos de ejecución|Multas|TOTAL")
            .split(QLatin1Char('|'));
    return f >= 0 && f < Filas ? titulos.at(f) : QString();
}

// The order matters: row 8 adds row 3, and row 21 adds row 16, so each subtotal must be set before
// the total that uses it. With 100 in row 1, 40 in row 2 and 10 in row 5, row 3 becomes 140 and
// row 8 becomes 150.
void LiquidacionSSInfo::Totaliza() {
    fila[3] = fila[1] + fila[2];
    fila[8] = fila[3] + fila[4] + fila[5] + fila[6] + fila[7];
    fila[16] = fila[10] + fila[12] + fila[13] + fila[14] + fila[15];
    fila[21] = fila[16] + fila[17] + fila[18] + fila[19] + fila[20];
}

// Only even months name Infonavit, matching the check in Guarda that demands its total in those
// months. Month 4 of 2025 with nomMes "Abril" gives "IMSS e Infonavit Abril-2025"; month 3 with
// "Marzo" gives "IMSS Marzo-2025".
QString LiquidacionSSInfo::descripcion() const {
    return (mes % 2 == 0 ? QStringLiteral("IMSS e Infonavit ") : QStringLiteral("IMSS ")) + nomMes + QLatin1Char('-') +
           QString::number(ejercicio);
}

namespace {

// The entry's lines in posting order: the grid row, the movement, the
// subaccount and what is said when the movement or its entry line fails
// (row 15 stands for the employees' amortization lines).
struct LineaSSInfo {
    int fila;
    const char *tipo;
    // A pointer to member, not an id: the table is constant, and the account is read from the
    // object's own `cuentas` when the entry is built.
    int CuentasLiquidacionSSInfo::*cuenta;
    const char *fallaMovimiento, *fallaDetalle;
};
using CuentasSS = CuentasLiquidacionSSInfo;
// The debits of rows 1, 2 and 4 to 7 add up to the credit of row 8, and those of rows 10, 12 to 15
// and 17 to 20 to the credit of row 21; that is what balances the entry. Subtotals 3 and 16 are
// left out because they would count their rows twice. A row added here must also enter the sums of
// Totaliza.
const LineaSSInfo kLineasSS[] = {
    {1, "Cargo", &CuentasSS::imssPatronal, "", "Error al guardar el detalle del IMSS patronal. "},
    {2, "Cargo", &CuentasSS::imssTrabajador, " No se guardó la parte de IMSS trabajador. ",
     "No se guardo el detalle del IMSS Trabajador "},
    {4, "Cargo", &CuentasSS::actualizacion,
     "No se guardó la movimiento de Actualización de  en [Contabilidad], [polizas detalles]. ",
     "No se guardó el detalle de la Actualizacion de impuestos "},
    {5, "Cargo", &CuentasSS::recargos, "No se guardó la movimiento de Recargos del IMSS. ",
     "No se guardó el detalle de Recargos del IMSS "},
    {6, "Cargo", &CuentasSS::recargos, "No se guardó la movimiento de Gastos de Actualización del IMSS. ",
     "No se guardó el detalle de Gastos de Actualización del IMSS. "},
    {7, "Cargo", &CuentasSS::recargos, "No se guardó la movimiento de Multas del IMSS. ", ""},
    {8, "Abono", &CuentasSS::seguroSocialPatron, "No se guardó la movimiento de Seguro Social Patrón. ",
     "No se guardó el detalle de Seguro Social Patrón. "},
    {10, "Cargo", &CuentasSS::infonavitRCV, "No se guardo la movimiento de Retiro. ",
     "No se guardó el detalle de Retiro. "},
    {12, "Cargo", &CuentasSS::infonavitRCV, "No se guardó la movimiento de Cesantia Patronal. ",
     "No se guardó el detalle de Cesantia Patronal. "},
    {13, "Cargo", &CuentasSS::imssTrabajador, "No se guardó la movimiento de Cesantía obrera. ",
     "No se guardó el detalle de Cesantia obrera. "},
    {14, "Cargo", &CuentasSS::infonavitRCV, "No se guardo el movimiento de Aportación patronal. ",
     "No se guardó el detalle de Aportación patronal. "},
    {15, nullptr, nullptr, nullptr, "No se guardó el detalle de Amortización. "},
    {17, "Cargo", &CuentasSS::actualizacion, "No se guardó la movimiento de Actualización de Infonavit. ",
     "No se guardó el detalle de Actualización de Infonavit. "},
    {18, "Cargo", &CuentasSS::recargos, "No se guardó la movimiento de Recargos de Infonavit. ",
     "No se guardó el detalle de Recargos de Infonavit. "},
    {19, "Cargo", &CuentasSS::recargos, "No se guardó la movimiento de Gastos de Actualización de Infonavit. ",
     "No se guardó el detalle de Gastos de Actualización de Infonavit. "},
    {20, "Cargo", &CuentasSS::recargos, "No se guardó la movimiento de Multas de Infonavit. ",
     "No se guardó el detalle de Multas de Infonavit. "},
    {21, "Abono", &CuentasSS::infonavitPorPagar, "No se guardó la movimiento del total de Infonavit. ",
     "No se guardó el detalle del total de Infonavit. "},
};

// The breakdown row's columns in the order of its procedure, by grid row.
constexpr int kDesgloseSS[17] = {1, 2, 4, 5, 6, 7, 8, 10, 12, 13, 14, 15, 17, 18, 19, 20, 21};
// Runs parallel to kDesgloseSS: the column at index i holds the grid row kDesgloseSS[i], for
// example "totalimss" at index 6 and row 8. Both arrays must change together, or Carga puts
// amounts in the wrong rows.
const char *const kColumnasSS[17] = {"imsspat",       "imsstrab",     "actimss", "recimss",     "gastosimss",
                                     "multasimss",    "totalimss",    "retiro",  "cesantiapat", "cesantiatrab",
                                     "aportacionpat", "amortizacion", "actinfo", "recinfo",     "gastosinfo",
                                     "multasinfo",    "totalinfo"};

}  // namespace

int LiquidacionSSInfo::Guarda() {
    error.clear();
    rechazoDeImportes = false;
    // Done before any check, since the checks and the two credit lines read the total rows, which
    // may be stale after the grid was edited.
    Totaliza();
    const Currency total = totalImss() + totalInfonavit();
    // Only a total below 0 ends here; a total of exactly 0 goes on and is refused by the checks
    // that follow, which gather all their messages before returning.
    if (total < Currency()) {
        error = QStringLiteral("No se generó cantidad a pagar. ");
        return 0;
    }
    // A row below 0 posts no line but lowers its total: the entry would not
    // balance.
    for (int f = 1; f < Filas; ++f)
        if (esCaptura(f) && fila[std::size_t(f)] < Currency())
            error += QStringLiteral("El importe de %1 %2 no puede ser negativo. ")
                         .arg(f < 9 ? QStringLiteral("IMSS") : QStringLiteral("INFONAVIT"), Titulo(f));
    if (totalImss() <= Currency()) error += QStringLiteral("El total de imss debe ser mayor a 0 (cero). ");
    // In odd months the Infonavit total may be 0; its credit line is then simply not posted.
    if (mes % 2 == 0 && totalInfonavit() <= Currency())
        error += QStringLiteral("El total de infonavit debe ser mayor a 0 (cero). ");
    // The employees' lines take the amortization's place in the entry.
    Currency porEmpleado;
    // Credits count against the charges: a "Cargo" of 500 and an "Abono" of 100 make 400, which is
    // what row 15 must hold. Without any lines the sum is 0, so row 15 must be 0 too.
    for (const AmortizacionEmpleado &a : amortizaciones)
        porEmpleado += a.tipoMovimiento == QLatin1String("Abono") ? Currency() - a.importe : a.importe;
    // Row 15 enters the credit of row 21, but what gets posted are the employees' lines. Any
    // difference between the two would leave the entry unbalanced.
    if (porEmpleado != fila[15])
        error += QStringLiteral(
                     "El detalle de amortización por empleado suma %1 y la amortización es %2, "
                     "verifique el detalle. ")
                     .arg(qv::conMascara(porEmpleado), qv::conMascara(fila[15]));
    if (!error.isEmpty()) {
        rechazoDeImportes = true;
        return 0;
    }

    PolizaMensual p;
    p.tipoPoliza = TipoPoliza;
    p.ejercicio = ejercicio;
    p.mes = mes;
    p.descripcion = descripcion();
    p.total = total;
    p.idPoliza = idPoliza;
    p.avisoPagos = QStringLiteral(
        "No se puede modificar la póliza de Seg. Soc. e Info, debido a que tiene los "
        "siguientes pagos registrados: ");
    p.fallaEnEscritura = fallaEnEscritura;
    for (const LineaSSInfo &l : kLineasSS) {
        // This row has no movement type or account of its own (both are null in the table), so it
        // must be handled and skipped before the code below reads them.
        if (l.fila == 15) {
            for (const AmortizacionEmpleado &a : amortizaciones)
                if (a.importe > Currency())
                    p.lineas.push_back({a.tipoMovimiento, a.idCuentaContable, a.importe,
                                        QStringLiteral("No se guardó el movimiento de Amortizacion de ") + a.nomCuenta +
                                            QStringLiteral(" en [Contabilidad], [polizas detalles]. "),
                                        QString::fromUtf8(l.fallaDetalle)});
            continue;
        }
        const Currency importe = fila[std::size_t(l.fila)];
        // Rows at 0 get no line, so a missing subaccount matters only when its row has an amount.
        if (importe > Currency())
            p.lineas.push_back({QString::fromLatin1(l.tipo), cuentas.*l.cuenta, importe,
                                QString::fromUtf8(l.fallaMovimiento), QString::fromUtf8(l.fallaDetalle)});
    }
    // The breakdown needs the id of the new entry, so it is passed as a callback that receives it.
    // It captures this object and takes the amounts in kDesgloseSS order; an id of 0 or less from
    // the insert counts as failure.
    p.desglose = [this](int idNueva) {
        std::array<Currency, 17> m{};
        for (std::size_t i = 0; i < m.size(); ++i) m[i] = fila[std::size_t(kDesgloseSS[i])];
        return func->AltaPolizaDetalleImssInfo(idNueva, dbmAdministrativo->NomUsuario, m) > 0;
    };
    const int nueva = p.Guarda();
    error = p.error;
    return nueva;
}

// Clears the rows and the amortization lines first, so a month without an entry shows an empty
// grid rather than the previous month's figures.
bool LiquidacionSSInfo::Carga() {
    fila.fill(Currency());
    amortizaciones.clear();
    if (idPoliza <= 0) return false;
    bool hay = false;
    {
        QString sql = QStringLiteral("SELECT ");
        for (int i = 0; i < 17; ++i)
            sql += QString::fromLatin1(kColumnasSS[i]) + (i < 16 ? QStringLiteral(", ") : QStringLiteral(" "));
        sql += QStringLiteral(
            "FROM \"polizas detalles imss infonavit\" d JOIN polizas p ON p.idpoliza = d.idpoliza "
            "WHERE d.idpoliza = :p AND p.idempresa = :e AND p.idsucursal = :s");
        qv::db::Query q(func->Conexion(), sql);
        q.bind(QStringLiteral("p"), idPoliza)
            .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
        q.open();
        // Just the first row is read. When there is none the amounts stay at 0 and `hay` stays
        // false.
        if (!q.eof()) {
            hay = true;
            for (int i = 0; i < 17; ++i)
                fila[std::size_t(kDesgloseSS[i])] = q.field(QString::fromLatin1(kColumnasSS[i])).asCurrency();
        }
    }
    // These two subtotals have no column in the breakdown and are computed; rows 8 and 21 keep
    // their stored values, which is why Totaliza is not called here.
    fila[3] = fila[1] + fila[2];
    fila[16] = fila[10] + fila[12] + fila[13] + fila[14] + fila[15];
    // The employees' amortization lines the entry holds, so that saving the
    // month again posts them again.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idcuentacontable, posicion, nomcuentacontable, cargo, abono FROM "
                                   "vista_polizas_detalles WHERE idpoliza = :p AND idempresa = :e AND "
                                   "nomctamayorfijo = :m ORDER BY idpolizadet"));
    q.bind(QStringLiteral("p"), idPoliza)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("m"), CtaCreditosInfonavit);
    for (q.open(); !q.eof(); q.next()) {
        const Currency cargo = q.field(QStringLiteral("cargo")).asCurrency();
        const Currency abono = q.field(QStringLiteral("abono")).asCurrency();
        // The side with a positive amount decides the type: cargo 0 and abono 250 load as an
        // "Abono" of 250. The amount itself stays positive, as Guarda expects when it adds up the
        // lines.
        amortizaciones.push_back({q.field(QStringLiteral("idcuentacontable")).asInteger(),
                                  cargo > Currency() ? cargo : abono,
                                  cargo > Currency() ? QStringLiteral("Cargo") : QStringLiteral("Abono"),
                                  q.field(QStringLiteral("posicion")).asString() + QLatin1Char(' ') +
                                      q.field(QStringLiteral("nomcuentacontable")).asString()});
    }
    // Tells only whether the breakdown row was found; the amortization lines do not affect it.
    return hay;
}

std::vector<AmortizacionEmpleado> LiquidacionSSInfo::Pendientes() {
    std::vector<AmortizacionEmpleado> l;
    const qv::db::MemTable &t = dbmAdministrativo->vtbCuentasPend;
    for (int r = 0; r < t.rowCount(); ++r)
        l.push_back({t.fieldAt(r, QStringLiteral("idcuentacontable")).asInteger(),
                     t.fieldAt(r, QStringLiteral("importe")).asCurrency(),
                     t.fieldAt(r, QStringLiteral("tipomovimiento")).asString(),
                     t.fieldAt(r, QStringLiteral("nomcuenta")).asString()});
    return l;
}

// Replaces the whole table instead of adding to it, so an empty list clears the pending lines. The
// column names must match those Pendientes reads.
void LiquidacionSSInfo::FijaPendientes(const std::vector<AmortizacionEmpleado> &lineas) {
    qv::db::MemTable &t = dbmAdministrativo->vtbCuentasPend;
    t.empty();
    for (const AmortizacionEmpleado &a : lineas) {
        t.append();
        t.setValue(QStringLiteral("idcuentacontable"), a.idCuentaContable);
        t.setCurrency(QStringLiteral("importe"), a.importe);
        t.setValue(QStringLiteral("tipomovimiento"), a.tipoMovimiento);
        t.setValue(QStringLiteral("nomcuenta"), a.nomCuenta);
    }
    // Appending moves the table's current row, so it is put back on the first one for whoever
    // reads it next.
    t.first();
}

// Supplies this class's own entry type, so callers need to give only the id.
bool LiquidacionSSInfo::Elimina(int idPoliza, QString &error) {
    return PolizaMensual::Elimina(TipoPoliza, idPoliza, error);
}

}  // namespace qv::taxes
