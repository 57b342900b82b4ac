// The bank report builders: grids of payments and collections read with one
// query each, descriptions included.
#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Grid.h"

#include <QFont>
#include <QTableWidgetItem>

#include <array>
#include <memory>

namespace {

// Rows 0 to 2 belong to the titles. LlenaConsecChIVA keeps them when it clears the grid and fixes
// them at the end, so both places must use the same count.
constexpr int FilasTituloBancos = 3;

// Sets a cell's text with its alignment.
void celdaAlineada(qv::ui::Grid &grid, int col, int row, const QString &texto, Qt::Alignment alineacion) {
    // setCell takes column then row, while item takes row then column. Mixing them up compiles and
    // hits the wrong cell.
    grid.setCell(col, row, texto);
    // setTextAlignment replaces the whole alignment, so the vertical centring has to be combined
    // with the horizontal one on each call.
    if (QTableWidgetItem *it = grid.item(row, col)) it->setTextAlignment(alineacion | Qt::AlignVCenter);
}

// Every cell of the grid in bold, the title rows included.
void todoEnNegritas(qv::ui::Grid &grid) {
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c) {
            // A font can only be set on an existing item. Writing the cell's own text back creates
            // one without changing what is shown.
            if (!grid.item(r, c)) grid.setCell(c, r, grid.cell(c, r));
            QTableWidgetItem *it = grid.item(r, c);
            // Starting from the item's current font keeps its family and size; only the weight
            // changes.
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
        }
}

// The eight amount columns of the consecutive (3 to 10).
using SumasConsec = std::array<qv::Currency, 8>;

// Adds one row with the title in column 2 and sum k in column 3 + k, so the last, sumas[7], lands
// in column 10. Group totals and the grand total both use it.
void filaSumasConsec(qv::ui::Grid &grid, const QString &titulo, const SumasConsec &sumas) {
    const int r = grid.addRow();
    grid.setCell(2, r, titulo);
    for (int k = 0; k < 8; ++k) celdaAlineada(grid, 3 + k, r, qv::conMascara(sumas[size_t(k)], 2), Qt::AlignRight);
}

}  // namespace

// Returns 1 when the grid is filled and -1 when the period is refused, with the reason in
// MensajeError. The checks form one chain, so only the first failure is reported.
int Tfunc::LlenaConsecChIVA(int idEmpresa, int idSucursal, int idBancoCuenta, int ejercicioIni, int ejercicioFin,
                            int mesIni, int mesFin, qv::ui::Grid &grid) {
    MensajeError.clear();
    // Runs before the checks, so a refused period also clears the rows of the previous report.
    // std::min keeps a grid with fewer than three rows from growing.
    grid.setRowCount(std::min(grid.rowCount(), FilasTituloBancos));
    if (mesIni < 1 || mesIni > 12)
        MensajeError += QStringLiteral("Capture un número de mes inicial válido. ");
    else if (mesFin < 1 || mesFin > 12)
        MensajeError += QStringLiteral("Capture un número de mes final válido. ");
    else if (ejercicioIni <= 1900 || ejercicioFin <= 1900)
        MensajeError += QStringLiteral("Capture correctamente el ejercicio. ");
    else if (mesFin < mesIni)
        MensajeError += QStringLiteral("El mes final debe ser mayor o igual al mes inicial");
    if (!MensajeError.isEmpty()) return -1;
    // The rows are the login state's company and branch; the caller passes the same.
    (void)idEmpresa;
    (void)idSucursal;

    // A single month is named once; a range shows both names joined by a dash.
    const QString periodo = mesIni == mesFin
                                ? NombreMes(mesIni).toUpper()
                                : NombreMes(mesIni).toUpper() + QStringLiteral(" - ") + NombreMes(mesFin).toUpper();
    // Declared here so that whatever contaOPropia stores in it lives until the method ends: c and
    // q refer to that object throughout the loop.
    std::unique_ptr<Tconta> propio;
    Tconta *c = &contaOPropia(propio);
    qv::db::Query &q = c->ConsecChIVA;
    // The query belongs to the Tconta object and may still be open from an earlier run; it is
    // closed before new values are bound.
    q.close();
    q.bind(QStringLiteral("pIDBancoCuenta"), idBancoCuenta)
        .bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("pEjercicioIni"), ejercicioIni)
        .bind(QStringLiteral("pEjercicioFin"), ejercicioFin)
        .bind(QStringLiteral("pMesIni"), mesIni)
        .bind(QStringLiteral("pMesFin"), mesFin);
    q.open();
    const QColor plata(192, 192, 192);
    // grupo restarts with each cheque type, while gran runs over the whole report.
    SumasConsec grupo{}, gran{};
    QString anterior;
    bool hayFila = !q.eof();
    while (hayFila) {
        const QString tipo = q.field(QStringLiteral("tipocheque")).asString();
        // A group starts wherever the type differs from the row before. The query must therefore
        // return its rows ordered by tipocheque, or a type would get several titles and totals.
        if (tipo != anterior) {
            const int t = grid.addRow();
            celdaAlineada(grid, 0, t,
                          QStringLiteral("CONSECUTIVO DE ") + tipo.toUpper() + u' ' + periodo + u' ' +
                              QString::number(ejercicioIni),
                          Qt::AlignHCenter);
            // The span covers one row and all the columns, so the title in column 0 stretches over
            // the full width.
            grid.setSpan(t, 0, 1, grid.colCount());
            for (int k = 0; k < grid.colCount(); ++k) grid.setCellColor(k, t, plata);
        }
        const int r = grid.addRow();
        const QDate fecha = q.field(QStringLiteral("fecha")).asDate();
        // Trimmed only to choose the number; grouping compares the text as it comes from the
        // query.
        const QString tipoLimpio = tipo.trimmed();
        // Stays blank for a type not handled below. A transfer shows month and number, such as "5
        // - 123".
        QString numero;
        if (tipoLimpio == QLatin1String("Cheque"))
            numero = QString::number(q.field(QStringLiteral("numcheque")).asInt64());
        else if (tipoLimpio == QStringLiteral("Tarjeta de Débito"))
            numero = QString::number(q.field(QStringLiteral("numtarjeta")).asInt64());
        else if (tipoLimpio == QLatin1String("Transferencia"))
            numero = QString::number(q.field(QStringLiteral("mes")).asInt64()) + QStringLiteral(" - ") +
                     QString::number(q.field(QStringLiteral("numcheque")).asInt64());
        celdaAlineada(grid, 0, r, fecha.toString(QStringLiteral("dd/MM/yyyy")), Qt::AlignHCenter);
        celdaAlineada(grid, 1, r, numero, Qt::AlignHCenter);
        grid.setCell(2, r, q.field(QStringLiteral("beneficiario")).asString());
        // The advance still to be applied, never below zero: 1000 less 400 gives 600, and 1000
        // less 1200 gives 0.
        const qv::Currency porAplicar = std::max(q.field(QStringLiteral("totalanticipo")).asCurrency() -
                                                     q.field(QStringLiteral("cantidadpagadaantic")).asCurrency(),
                                                 qv::Currency());
        // The order here is the order of columns 3 to 10, in the rows and in both totals.
        const SumasConsec fila{q.field(QStringLiteral("subtotal")).asCurrency(),
                               q.field(QStringLiteral("ivaporrec")).asCurrency(),
                               q.field(QStringLiteral("iva")).asCurrency(),
                               q.field(QStringLiteral("ieps")).asCurrency(),
                               q.field(QStringLiteral("retisr")).asCurrency(),
                               q.field(QStringLiteral("retiva")).asCurrency(),
                               porAplicar,
                               q.field(QStringLiteral("totalcheque")).asCurrency()};
        for (size_t k = 0; k < fila.size(); ++k) {
            celdaAlineada(grid, int(3 + k), r, qv::conMascara(fila[k], 2), Qt::AlignRight);
            grupo[k] += fila[k];
            gran[k] += fila[k];
        }
        grid.setCell(11, r, q.field(QStringLiteral("desccheque")).asString());
        // Saved before next(), because the test below compares the following row with this one.
        anterior = tipo;
        q.next();
        hayFila = !q.eof();
        // Looks one row ahead to close the group. At the end of the data the first condition is
        // already true, so no field is read past the last row.
        if (!hayFila || q.field(QStringLiteral("tipocheque")).asString() != anterior) {
            filaSumasConsec(grid, QStringLiteral("TOTALES DE ") + anterior.toUpper(), grupo);
            grid.addRow();
            grupo = {};
        }
    }
    q.close();
    // Written even when the query returns nothing; the report then shows a grand total of zeros.
    filaSumasConsec(grid, QStringLiteral("GRAN TOTAL"), gran);
    // Fixing the title rows resets the look of the others: bold goes last.
    grid.setFixedRows(FilasTituloBancos);
    todoEnNegritas(grid);
    return 1;
}
