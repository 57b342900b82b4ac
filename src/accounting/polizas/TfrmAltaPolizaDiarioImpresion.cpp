// Printing, previewing and exporting the movement listing of the diary entry
// through its hidden print grid.
#include "accounting/polizas/TfrmAltaPolizaDiario.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/report/ReportError.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/BordesCelda.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmAltaPolizaDiario.h"

using qv::Currency;
using qv::ui::Grid;

namespace {
QDate hoyAltaPolizaDiarioImpresion() {
    // The clock in func->Reloj decides the printed date when one is set; otherwise the system date
    // is used.
    return func && func->Reloj ? func->Reloj() : QDate::currentDate();
}
}  // namespace

// Rebuilds the print grid from the capture grid, so each print, preview or export here calls it
// first. It also leaves the row numbers that BordesImpresion reads, SeparadoresImp and
// FilaTotalImp.
void TfrmAltaPolizaDiario::ArmaGridImpresion() {
    const Grid *gc = ui->grdConta;
    Grid *p = ui->grdContaImp;
    // Cutting the grid back to its three heading rows drops the movements and total of an earlier
    // run; otherwise addRow would append after them.
    p->setRowCount(3);
    SeparadoresImp.clear();
    Currency cargos, abonos;
    for (int r = 1; r < gc->rowCount(); ++r) {
        if (FilaVacia(gc, r)) continue;
        const int f = p->addRow();
        // Blank rows are skipped, so separators need new row numbers. With rows 1, 2 and 4 filled
        // and 3 blank, capture row 4 lands on print row 5.
        if (Separadores.contains(r)) SeparadoresImp << f;
        // Capture column 0 is not copied, so capture column c becomes print column c - 1.
        for (int c = 1; c < kColumnasConta; ++c) p->setCell(c - 1, f, gc->cell(c, r));
        for (int c = ccCargo - 1; c < p->colCount(); ++c)
            if (QTableWidgetItem *it = p->item(f, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cargos += Importe(gc->cell(ccCargo, r));
        abonos += Importe(gc->cell(ccAbono, r));
    }
    const int total = p->addRow();
    FilaTotalImp = total;
    p->setCell(2, total, QStringLiteral("Total póliza: "));
    p->setCell(4, total, Formato(cargos));
    p->setCell(5, total, Formato(abonos));
    for (int c = 3; c < 6; ++c)
        if (QTableWidgetItem *it = p->item(total, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // This blank row closes the grid; being the last one, it gets only a left border from
    // BordesImpresion.
    p->addRow();
    p->setFixedRows(3);
}

int TfrmAltaPolizaDiario::BordesConta(int, int fila) const {
    using namespace qv::ui;
    // The sides are bits that add up: row 1, when it is also a separator, gets both its left and
    // its bottom line.
    int lados = 0;
    if (fila == 0) lados |= BordeArriba | BordeIzquierda | BordeDerecha | BordeAbajo;
    if (fila == 1) lados |= BordeIzquierda;
    if (Separadores.contains(fila)) lados |= BordeAbajo;
    return lados;
}

// On paper the line under a document's last movement is closed on the left
// by the row that follows it, and the total row is ruled below.
int TfrmAltaPolizaDiario::BordesImpresion(int, int fila, bool papel) const {
    using namespace qv::ui;
    int lados = 0;
    if (fila >= 0 && fila <= 2) lados |= BordeArriba | BordeIzquierda | BordeDerecha | BordeAbajo;
    if (fila == 3) lados |= BordeIzquierda;
    if (SeparadoresImp.contains(fila)) lados |= BordeAbajo;
    if (fila == ui->grdContaImp->rowCount() - 1) lados |= BordeIzquierda;
    if (papel) {
        // With a separator on print row 5, paper shows a bottom line on row 5 and a left line on
        // row 6.
        if (SeparadoresImp.contains(fila - 1)) lados |= BordeIzquierda;
        if (fila == FilaTotalImp) lados |= BordeIzquierda | BordeAbajo;
    }
    return lados;
}

// "POLIZA  3 - 12 2024": month without leading zero, entry number, year.
QString TfrmAltaPolizaDiario::TituloPoliza() const {
    const QDate f = ui->dtpFecha->date();
    return QStringLiteral("POLIZA  %1 - %2 %3").arg(f.month()).arg(ui->edtNumPoliza->text().trimmed()).arg(f.year());
}

// "POLIZA 3 - 12 2024".
QString TfrmAltaPolizaDiario::NombreArchivoPoliza() const {
    const QDate f = ui->dtpFecha->date();
    return QStringLiteral("POLIZA %1 - %2 %3").arg(f.month()).arg(ui->edtNumPoliza->text().trimmed()).arg(f.year());
}

namespace {
// The report keeps a reference to g, and the border rules passed in capture the form, so both must
// outlive it. The callers use it as a temporary that ends with the statement.
std::unique_ptr<ReporteRejilla> reporteDe(const Grid &g, const QString &titulo, std::function<int(int, int)> bordes) {
    const QStringList titulos{ReporteRejilla::lineaFechaImpresion(hoyAltaPolizaDiarioImpresion()),
                              dbmAdministrativo ? dbmAdministrativo->RazonSocial.toUpper() : QString(), titulo};
    auto r = std::make_unique<ReporteRejilla>(g, 3, titulos);
    r->margenIzquierdo = 10;
    // The total row prints in bold.
    r->negrita = [&g](int fila) { return g.cell(2, fila) == QStringLiteral("Total póliza: "); };
    r->bordes = std::move(bordes);
    return r;
}
}  // namespace

// Nothing is caught here: a ReportError from the export reaches the caller, while the button
// handlers show it in an error box.
void TfrmAltaPolizaDiario::ImprimePdf(const QString &archivo) {
    ArmaGridImpresion();
    reporteDe(*ui->grdContaImp, TituloPoliza(), [this](int c, int f) {
        return BordesImpresion(c, f, true);
    })->exportaPdf(archivo);
}

void TfrmAltaPolizaDiario::btnVistaPreviaClick() {
    try {
        ArmaGridImpresion();
        reporteDe(*ui->grdContaImp, TituloPoliza(), [this](int c, int f) {
            return BordesImpresion(c, f, true);
        })->vistaPrevia(this);
    } catch (const qv::report::ReportError &e) {
        qv::ui::errorBox(e.message());
    }
}

void TfrmAltaPolizaDiario::btnImprimirClick() {
    try {
        ArmaGridImpresion();
        reporteDe(*ui->grdContaImp, TituloPoliza(), [this](int c, int f) {
            return BordesImpresion(c, f, true);
        })->imprime(this);
    } catch (const qv::report::ReportError &e) {
        qv::ui::errorBox(e.message());
    }
}

void TfrmAltaPolizaDiario::btnEnviarXLSClick() {
    ArmaGridImpresion();
    const QString propuesto = NombreArchivoPoliza() + QStringLiteral(".xlsx");
    QString archivo = ArchivoExcel ? ArchivoExcel(propuesto) : propuesto;
    // The proposed name is used both when ArchivoExcel is unset and when it returns an empty name.
    if (archivo.isEmpty()) archivo = propuesto;
    try {
        // The amount columns go as numbers with "###,###,##0.00".
        ReporteRejilla::exportaExcel(*ui->grdContaImp, archivo, {ccTipoCambio - 1, ccCargo - 1, ccAbono - 1});
    } catch (const qv::report::ReportError &e) {
        qv::ui::errorBox(e.message());
    }
}
