// The note's lines: the line being captured for the referenced invoice, the
// note grid, the note totals, the CFDI totals and the amount in words.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/money/TLetras.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/CapturaTexto.h"
#include "platform/ui/Dialogs.h"
#include "documents/FormatosFactura.h"
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "ui_TfrmAltaNotaElecV33.h"

#include <cmath>

using qv::Currency;
using namespace qv::documents;

namespace {
// The longest description of a CFDI concept.
constexpr int kLargoDescripcionCFDI = 1000;

// amount × rate ÷ 100 brought to cents, as the note computes taxes.
Currency porcentaje(Currency importe, Currency tasa) {
    // With an amount of 1,234.56 and a rate of 16, the share is 197.5296 and the result 197.53.
    return func->Redondea2Decimales(importe.share(tasa, Currency(100)));
}
}  // namespace

// A row counts as a line only when its total cell has text and the amount is above zero, so the
// blank row of an empty grid is left out.
bool TfrmAltaNotaElecV33::EsLinea(int fila) const {
    const QString total = ui->grdDetalleNota->cell(colTotal, fila).trimmed();
    return !total.isEmpty() && importeDe(total) > Currency();
}

// Reads the capture boxes into the members that AgregarLinea later writes to the grid. For 10
// pieces at 100.00 with IVA 16, IVA withholding 4 and ISR withholding 1.25, Subtotal is 1,000.00,
// IVA 160.00, RetIVA 40.00, RetISR 12.50 and Total 1,107.50.
void TfrmAltaNotaElecV33::CalcularLinea() {
    auto *u = ui.get();
    Cantidad = importeDe(u->edtCantidad->text());
    Precio = importeDe(u->edtPrecio->text()).toDouble();
    // The price is read again as a plain double, without "$" or commas, and this reading wins when
    // the text parses. The product then uses the digits as typed rather than a value that has
    // passed through Currency.
    const QString precio = u->edtPrecio->text().remove(QLatin1Char('$')).remove(QLatin1Char(',')).trimmed();
    bool ok = false;
    const double p = precio.toDouble(&ok);
    if (ok) Precio = p;
    Subtotal = func->Redondea2Decimales(qv::ui::importeDeProducto(Cantidad.toDouble(), Precio, u->edtPrecio));
    // Exempt and zero-rate accounts both give no IVA, whatever PorcIVA holds.
    IVA = CuentaExenta || CuentaTasaCero ? Currency() : porcentaje(Subtotal, PorcIVA);
    PorcRetIVA = importeDe(u->edtPorcRetIVA->text());
    PorcRetISR = importeDe(u->edtPorcRetISR->text());
    RetIVA = porcentaje(Subtotal, PorcRetIVA);
    RetISR = porcentaje(Subtotal, PorcRetISR);
    // Each part is already in cents here, so the total agrees with the amounts shown beside it.
    Total = Subtotal + IVA - RetIVA - RetISR;
    u->edtIVADet->setText(conMascara(IVA));
    if (Total > Currency())
        u->edtCredito->setText(conMascara(Total));
    else
        u->edtCredito->clear();
}

// Keeps an IVA typed by hand. CalcularLinea overwrites the IVA box, so the text is saved before
// the call and put back after it, and the total is then redone. With a subtotal of 1,000.00, no
// withholdings and a typed 159.99, the credit is 1,159.99 instead of 1,160.00.
void TfrmAltaNotaElecV33::CalcularLineaIVATecleado() {
    auto *u = ui.get();
    const QString tecleado = u->edtIVADet->text();
    CalcularLinea();
    u->edtIVADet->setText(tecleado);
    IVA = importeDe(tecleado);
    Total = Subtotal + IVA - RetIVA - RetISR;
    if (Total > Currency())
        u->edtCredito->setText(conMascara(Total));
    else
        u->edtCredito->clear();
}

void TfrmAltaNotaElecV33::btnAgregarEnter() {
    if (!ui->edtCredito->text().isEmpty()) Total = importeDe(ui->edtCredito->text());
    if (Total > Currency()) AgregarLinea();
}

// Nothing is recomputed here: the row takes Subtotal, IVA, the withholdings and Total as the
// members hold them. Each failed check below shows its message, moves the focus and returns before
// the grid is touched.
void TfrmAltaNotaElecV33::AgregarLinea() {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdDetalleNota;
    // The line is written from what the last computation read: its typed
    // values must all be numbers before it is.
    for (const QLineEdit *e : {u->edtCantidad, u->edtPrecio, u->edtPorcRetIVA, u->edtPorcRetISR, u->edtIVADet})
        qv::ui::importeDe(e);
    // A withholding is a part of the line: a negative one would raise the
    // credit, one over the whole line would turn it negative.
    for (QLineEdit *e : {u->edtPorcRetIVA, u->edtPorcRetISR}) {
        // Inside this loop the local variable hides the function of the same name. Both ends of
        // the range, 0 and 100, are accepted.
        const Currency porcentaje = qv::ui::importeDe(e);
        if (porcentaje < Currency() || porcentaje > Currency(100)) {
            qv::ui::message(QStringLiteral("El porcentaje de retención debe estar entre 0 y 100."));
            e->setFocus();
            return;
        }
    }
    if (IDCuentaConcepto <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionado el concepto del ") + TipoNota);
        u->edtCodCta->setFocus();
        return;
    }
    if (IDSubCuentaIVA <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada la cuenta de IVA"));
        u->edtCodCta->setFocus();
        return;
    }
    // The type is compared in capitals, with and without the accent. Only a credit note demands an
    // invoice; other types go on without one.
    const QString tipo = TipoNota.trimmed().toUpper();
    if ((tipo == QStringLiteral("CRÉDITO") || tipo == QLatin1String("CREDITO")) && IDFactura <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada la factura"));
        u->edtNumFactura->setFocus();
        return;
    }
    // The description is the concept's in the CFDI (up to 1,000 characters,
    // no "|"), with the invoice's folio added.
    QString descripcion = u->mmoDescripcion->toPlainText();
    const QString folio = NumFacComp.trimmed();
    // "Descuento" with folio "A-15" becomes "Descuento  FAC: A-15"; a description that already
    // holds the folio is not extended. The length is checked afterwards, so the added text counts
    // towards the 1,000 characters.
    if (folio.isEmpty() || !descripcion.contains(folio)) descripcion += QStringLiteral("  FAC: ") + folio.toUpper();
    if (const QString aviso =
            qv::ui::revisaTexto(QStringLiteral("Descripción"), descripcion, kLargoDescripcionCFDI, true);
        !aviso.isEmpty()) {
        qv::ui::message(aviso);
        u->mmoDescripcion->setFocus();
        return;
    }
    DescripcionLinea = descripcion;
    int fila = -1;
    // Two rows mean the header and one more. If that one is blank in every column from 1 on, it is
    // filled instead of leaving an empty row above the first line.
    if (g->rowCount() == 2) {
        bool vacia = true;
        for (int c = 1; c < NumCols && vacia; ++c) vacia = g->cell(c, 1).isEmpty();
        if (vacia) fila = 1;
    }
    if (fila < 0) {
        fila = g->addRow();
        g->addCheckBox(colCheck, fila);
    }
    const auto fija = [&](int col, const QString &texto) { g->setCell(col, fila, texto); };
    fija(colClave, ClaveProdServ);
    fija(colDescripcion, DescripcionLinea);
    fija(colUUID, UUIDFactura);
    fija(colUnidad, ClaveUnidad);
    fija(colImporte, conMascara(Subtotal));
    fija(colIVA, conMascara(IVA));
    fija(colRetenciones, conMascara(RetIVA + RetISR));
    fija(colTotal, conMascara(Total));
    // The two withholdings are also stored apart, with four decimals, because CalcularTotales adds
    // these columns and not the combined one.
    fija(colRetIVA, conMascara(RetIVA, 4));
    fija(colRetISR, conMascara(RetISR, 4));
    // The invoice's data and the rates travel with the row, so lines of different invoices can
    // share one note.
    fija(colIDFactura, QString::number(IDFactura));
    fija(colIDCuenta, QString::number(IDCuentaConcepto));
    fija(colTotalFactura, plano(TotalFactura));
    fija(colPorcIVA, plano(PorcIVA));
    fija(colSaldoFac, plano(SaldoFactura));
    fija(colFechaFac, FechaFactura);
    fija(colMonedaFac, TipoMonedaFactura);
    fija(colNumFacComp, NumFacComp);
    fija(colPorcRetIVA, plano(PorcRetIVA));
    fija(colPorcRetISR, plano(PorcRetISR));
    fija(colNomUnidad, NomUnidad);
    // Only the check box and the description of a line are edited in the grid.
    for (int col = 1; col < NumCols; ++col)
        if (QTableWidgetItem *it = g->item(fila, col); it && col != colDescripcion)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    // The order matters: CalcularTotales replaces the line's amounts in the members with those of
    // the note, so the row must be written by then, and the words are made from the Total it
    // leaves.
    LimpiarCapturaLinea();
    CalcularTotales();
    CalcularTotalEnLetra();
}

// Adds up the grid from zero on every call, so the result does not depend on earlier totals.
// Subtotal, IVA, RetIVA, RetISR and Total mean the whole note after this, no longer the line being
// captured.
void TfrmAltaNotaElecV33::CalcularTotales() {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdDetalleNota;
    TotalFactura = Total = Subtotal = IVA = RetIVA = RetISR = Currency();
    // Row 0 holds the titles.
    for (int r = 1; r < g->rowCount(); ++r) {
        TotalFactura += importeDe(g->cell(colTotalFactura, r));
        Total += importeDe(g->cell(colTotal, r));
        Subtotal += importeDe(g->cell(colImporte, r));
        IVA += importeDe(g->cell(colIVA, r));
        RetIVA += importeDe(g->cell(colRetIVA, r));
        RetISR += importeDe(g->cell(colRetISR, r));
    }
    SubtotalCFDI = Subtotal;
    TotalCFDI = Total;
    TotalRetencionIVA = RetIVA;
    TotalRetencionISR = RetISR;
    TotalRetenciones = TotalImpuestosRetenidos = RetIVA + RetISR;
    TotalTrasladoIVA = TotalImpuestosTrasladados = IVA;
    // The lines carry no IEPS, so its rate and amounts go to zero with each pass.
    IEPS = PorcIEPS = TotalTrasladoIEPS = Currency();
    u->edtSubtotal->setText(conMascara(Subtotal));
    u->edtIVA->setText(conMascara(IVA));
    u->edtRetIVA->setText(conMascara(RetIVA));
    u->edtRetISR->setText(conMascara(RetISR));
    u->edtTotal->setText(conMascara(Total));
}

// Call it after CalcularTotales: before that, Total may still be the amount of a single line.
void TfrmAltaNotaElecV33::CalcularTotalEnLetra() {
    TotalLetra = TLetras::ImporteEnLetra(Total, TipoMoneda, func->SimboloMoneda(TipoMoneda));
    ui->pnlTotalaPagarLetra->setText(TotalLetra);
}
