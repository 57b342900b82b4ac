// The capture of TfrmAltaNotasXML: the file read into the panel, the
// amounts and their check, the pending list and its save.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/money/AmountText.h"
#include "platform/money/Reparto.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "purchases/notas/GuardadoNotasXML.h"
#include "purchases/notas/TfrmAltaNotasXML.h"
#include "ui_TfrmAltaNotasXML.h"

#include <QScopeGuard>

using namespace qv::documents;

using qv::Currency;

namespace {

// Pending list.
enum ColLista {
    // The order of these columns is fixed by the code that fills them. Columns 1 to 10 are the
    // visible ones. btnAgregarClick writes one run of values from lNota to lTotal and another from
    // lIDProveedor to lIDSubCtaProvDlls, so a column inserted inside a run must also be added to
    // its list of values and to the titles.
    lNota = 1,
    lUUID,
    lFecha,
    lProveedor,
    lGasto,
    lSubtotal,
    lIVA,
    lTotal,
    lFacturaRel,
    lCantPag,
    lIDProveedor,
    lIDRFC,
    lIDCuenta,
    lIDCtaIVA,
    lModifica,
    lPorcIVA,
    lPorcRetIVA,
    lRetIVA,
    lPorcRetISR,
    lRetISR,
    lPorcIEPS,
    lIEPS,
    lTipoMoneda,
    lTipoCambio,
    lIDSubCtaProv,
    lIDSubCtaProvDlls,
    lIDFactura,
    lIDMonedaFac,
    lTotalFac,
    lSaldoFac,
    lNumNota,
    lSerie,
    lNumeroPropuesto,  // "1": the number shown for a file without folio, taken again by the save
    lColumnas
};

// Related invoices.
enum ColFacturas {
    // CargaXML writes fourteen values in one run, from fNumero to fTipoMoneda, so a change of
    // order here has to be made there as well. Columns 1 to 5 are visible and the others hold what
    // the pending list needs.
    fNumero = 1,
    fUUID,
    fTotal,
    fSaldo,
    fCredito,
    fIDFactura,
    fSubtotal,
    fIVA,
    fTotalOculto,
    fPorcIVA,
    fIDCuenta,
    fIDMoneda,
    fTipoCambio,
    fTipoMoneda,
    fVacia,
    fColumnas
};

// The text shown in the grids and amount boxes. Masked cells are read back through deTexto for the
// check and the save, so the grid itself is where those amounts are kept.
QString mascara(Currency c) {
    return qv::conMascara(c);
}

// Hidden amounts and rates: plain, empty when not positive.
QString plano(Currency c) {
    return c > Currency() ? c.toString() : QString();
}

Currency deTexto(const QString &t) {
    return qv::importeDeTexto(t.trimmed());
}

// An empty cell or one without a whole number gives 0, which for an id means that there is none.
int entero(const QString &t) {
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

// Lays out both grids and connects the editing of the invoices. It is called once from the
// constructor, since a second call would connect the edit handler twice.
void TfrmAltaNotasXML::PreparaRejillas() {
    qv::ui::Grid *l = ui->grdLista;
    l->setColCount(lColumnas);
    l->setRowCount(2);
    l->setFixedRows(1);
    l->setFixedCols(0);
    const QStringList titulos{QString(),
                              QStringLiteral("Nota No."),
                              QStringLiteral("Folio UUID"),
                              QStringLiteral("Fecha"),
                              QStringLiteral("Proveedor"),
                              QStringLiteral("Tipo de Gasto"),
                              QStringLiteral("Subtotal"),
                              QStringLiteral("IVA"),
                              QStringLiteral("Total"),
                              QStringLiteral("Factura Relacionada"),
                              QStringLiteral("Cant. Pag."),
                              QStringLiteral("IDProveedor"),
                              QStringLiteral("IDRFC"),
                              QStringLiteral("IDCuentaContable"),
                              QStringLiteral("IDCtaIVA"),
                              QStringLiteral("Modifica subtotal"),
                              QStringLiteral("Porc IVA"),
                              QStringLiteral("Porc Ret IVA"),
                              QStringLiteral("Ret IVA"),
                              QStringLiteral("Porc Ret ISR"),
                              QStringLiteral("Ret ISR"),
                              QStringLiteral("Porc IEPS"),
                              QStringLiteral("IEPS"),
                              QStringLiteral("Tipo Moneda"),
                              QStringLiteral("Tipo cambio"),
                              QStringLiteral("IDSubCtaProveedor"),
                              QStringLiteral("IDSubCtaProveedorDlls"),
                              QStringLiteral("IDFactura"),
                              QStringLiteral("IDMonedaFac"),
                              QStringLiteral("Total Fc"),
                              QStringLiteral("Saldo Fac"),
                              QStringLiteral("NUMNOTA"),
                              QStringLiteral("SERIE")};
    l->setRow(0, titulos);
    const int anchos[] = {20, 70, 150, 75, 130, 90, 85, 60, 85, 139, 85};
    // The eleven widths cover the tick column and the ten visible ones; from lIDProveedor on the
    // columns are hidden, so they need none.
    for (int c = 0; c < 11; ++c) l->setColWidth(c, anchos[c]);
    for (int c = lIDProveedor; c < lColumnas; ++c) l->setColHidden(c, true);
    l->setRowHeight(0, 32);
    l->addCheckBox(0, 1);
    l->setCell(lModifica, 1, QStringLiteral("0"));

    qv::ui::Grid *f = ui->grdFacturas;
    f->setColCount(fColumnas);
    f->setRowCount(2);
    f->setFixedRows(1);
    f->setRow(0, {QString(), QStringLiteral("Factura No."), QStringLiteral("Folio UUID"), QStringLiteral("Total Fac."),
                  QStringLiteral("Saldo Fac."), QStringLiteral("Crédito"), QStringLiteral("IDFactura"),
                  QStringLiteral("Subtotal"), QStringLiteral("IVA"), QStringLiteral("Total"), QStringLiteral("PorcIVA"),
                  QStringLiteral("IDCuentaContable"), QStringLiteral("IDMoneda"), QStringLiteral("Tipo Cambio"),
                  QStringLiteral("Tipo Moneda"), QString()});
    const int anchosF[] = {21, 86, 150, 90, 90, 90};
    for (int c = 0; c < 6; ++c) f->setColWidth(c, anchosF[c]);
    for (int c = fIDFactura; c <= fTipoMoneda; ++c) f->setColHidden(c, true);
    f->setRowHeight(0, 25);
    // The invoice number and the "Crédito" of a row may be typed (a note
    // that names no invoice, or one applied otherwise than the file says).
    f->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    connect(f, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        // Three kinds of change are ignored: those written by this class while escribiendo_ is up,
        // those in the title row, and those in columns the clerk cannot type in. Without the first
        // test each cell the handler fills would start the handler again.
        if (escribiendo_ || it->row() < 1 || (it->column() != fNumero && it->column() != fCredito)) return;
        const int fila = it->row(), col = it->column();
        // Letters in the "Crédito" are told and leave the cell empty.
        if (!qv::ui::capturaNumerica(this, [this, fila, col] { grdFacturasEditCellDone(fila, col); })) {
            // Emptying the cell is itself a change, so the flag is raised around it.
            escribiendo_ = true;
            ui->grdFacturas->setCell(col, fila, QString());
            escribiendo_ = false;
        }
    });
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Leaves the invoice grid with its titles and one blank row. Cutting to one row first drops the
// old cells along with their ticks and contents; setting two rows directly would keep the first
// invoice.
void TfrmAltaNotasXML::FilaFacturasVacia() {
    qv::ui::Grid *f = ui->grdFacturas;
    const bool antes = escribiendo_;
    escribiendo_ = true;
    f->setRowCount(1);
    f->setRowCount(2);
    f->addCheckBox(0, 1);
    EditablesFacturas(1);
    escribiendo_ = antes;
}

// Lets the clerk type in two columns of the row and locks the others. Flags live in the cell item,
// so a cell without one first gets an empty text. Both steps report a change to the table, hence
// escribiendo_. The earlier value is put back instead of false, because callers such as CargaXML
// still need the flag up afterwards.
void TfrmAltaNotasXML::EditablesFacturas(int fila) {
    qv::ui::Grid *f = ui->grdFacturas;
    const bool antes = escribiendo_;
    escribiendo_ = true;
    for (int c = 1; c < fColumnas; ++c) {
        if (!f->item(fila, c)) f->setCell(c, fila, QString());
        QTableWidgetItem *it = f->item(fila, c);
        it->setFlags(c == fNumero || c == fCredito ? it->flags() | Qt::ItemIsEditable
                                                   : it->flags() & ~Qt::ItemIsEditable);
    }
    escribiendo_ = antes;
}

// Handles a cell the clerk has just typed in. A credit is only rewritten with its mask; an invoice
// number is looked up for the chosen supplier and the rest of the row is filled from the answer.
void TfrmAltaNotasXML::grdFacturasEditCellDone(int fila, int col) {
    qv::ui::Grid *f = ui->grdFacturas;
    const bool antes = escribiendo_;
    escribiendo_ = true;
    // Puts the flag back on every way out, including the early returns below. If it stayed up,
    // later edits would be ignored.
    const auto fin = qScopeGuard([this, &antes] { escribiendo_ = antes; });
    if (col == fCredito) {
        const Currency credito = qv::ui::importeDe(f, fCredito, fila);
        // A credit of zero or less leaves the cell empty, and btnAgregarClick skips rows with an
        // empty credit.
        f->setCell(fCredito, fila, credito > Currency() ? mascara(credito) : QString());
        return;
    }
    const QString texto = f->cell(fNumero, fila).trimmed();
    // The text is cut at its first digit, as for the note: "F-1020" is looked up as number 1020
    // with series "F-". Letters after the digits make the number unreadable and give the message.
    int k = 0;
    while (k < texto.size() && !texto[k].isDigit()) ++k;
    bool ok = false;
    const qint64 numero = texto.mid(k).toLongLong(&ok);
    if (!ok || numero < 1) {
        qv::ui::message(QStringLiteral("No se localizó en número en la factura. Fac(") + texto + QStringLiteral("). "));
        return;
    }
    // The data of the invoice that was in this row goes before the search, so a number that is not
    // found cannot keep another invoice's UUID and id. The credit stays, because the clerk may
    // have typed it first.
    for (int c = fUUID; c < fColumnas; ++c)
        if (c != fCredito) f->setCell(c, fila, QString());
    const qv::purchases::FacturaRelacionada fr =
        qv::purchases::facturaProveedorPorNumero(IDProveedor, numero, texto.left(k));
    const auto vuelve = [f, fila] {
        f->setCurrentCell(fila, fNumero);
        f->setFocus();
    };
    if (fr.idFactura <= 0) {
        qv::ui::message(QStringLiteral("La factura no se encuentra en el sistema"));
        vuelve();
        return;
    }
    // An invoice that owes nothing cannot take a credit, so its data is not written and the row
    // stays without a UUID. ValidaCaptura and btnAgregarClick pass over such rows.
    if (fr.saldo <= Currency()) {
        qv::ui::message(QStringLiteral("La factura ya está saldada o cancelada"));
        vuelve();
        return;
    }
    f->setCell(fUUID, fila, fr.uuid);
    f->setCell(fTotal, fila, mascara(fr.total));
    f->setCell(fSaldo, fila, mascara(fr.saldo));
    f->setCell(fIDFactura, fila, QString::number(fr.idFactura));
    f->setCell(fSubtotal, fila, fr.subtotal.toString());
    f->setCell(fIVA, fila, fr.iva.toString());
    f->setCell(fTotalOculto, fila, fr.total.toString());
    f->setCell(fPorcIVA, fila, fr.porcIVA.toString());
    f->setCell(fIDMoneda, fila, QString::number(fr.idMoneda));
    f->setCell(fTipoCambio, fila, fr.tipoCambio.toString());
    f->setCell(fTipoMoneda, fila, fr.tipoMoneda);
    // An invoice found by number is ticked at once, since unticked rows are left out of both the
    // sums and the pending list.
    f->setChecked(0, fila, true);
    EditablesFacturas(fila);
    // The last row found: a new one to type the next invoice in.
    if (fila == f->rowCount() - 1) {
        const int r = f->addRow();
        f->addCheckBox(0, r);
        EditablesFacturas(r);
    }
}

// --- Reading the file ------------------------------------------------------------

void TfrmAltaNotasXML::btnSelCFDIClick() {
    if (ui->edtEjercicio->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture un ejercicio válido"));
        return;
    }
    if (ui->edtMes->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture un mes válido"));
        return;
    }
    // The period is read again here because the text may have changed since it was last taken; Mes
    // at 0 means it was refused and the clerk has been told.
    edtMesExit();
    if (Mes < 1) return;
    const QString archivo =
        qv::ui::openFileName(QStringLiteral("Abrir"), QString(), QStringLiteral("XML files (*.xml)"));
    if (archivo.isEmpty()) return;
    CargaXML(archivo);
}

// Fills the panel from one file. The old capture goes first, so a file that cannot be read leaves
// blank amounts and not those of the previous note. The order matters: the supplier proposes a
// currency, and the currency of the file, set afterwards, replaces it.
void TfrmAltaNotasXML::CargaXML(const QString &archivo) {
    LimpiaCaptura();
    qv::purchases::NotaProveedorXML n;
    const qv::purchases::LecturaNotaXML r = qv::purchases::leeNotaProveedorArchivo(archivo, TipoProveedor, n);
    if (!r.leida) {
        if (!r.mensaje.isEmpty()) qv::ui::message(r.mensaje);
        return;
    }
    const GastoCFDI &g = n.cfdi;
    ui->edtNumNota->setText(n.texto);
    // setText does not send editingFinished, so the number and the date are taken by calling their
    // handlers.
    edtNumNotaExit();
    // Remembered so that btnAgregarClick can tell whether the clerk left the proposed number as it
    // was.
    NotaPropuesta = n.numeroPropuesto ? n.texto : QString();
    ui->edtFecha->setText(n.fecha.toString(QStringLiteral("dd/MM/yyyy")));
    edtFechaExit();
    UUID = g.UUID;
    ui->edtUUID->setText(g.UUID);
    if (n.idProveedor > 0) {
        // Position 0 is the blank entry, so a real supplier is above it. One that is not in the
        // list, for instance because another supplier type is selected, stays unset, and
        // ValidaCaptura asks for it.
        const int i = cbxIDProveedor.indexOf(QString::number(n.idProveedor));
        if (i > 0) ProveedorEnIndice(i);
    }
    ui->edtTipoCambio->clear();
    TipoCambio = Currency();
    if (g.Moneda == u"Dólares") {
        ui->cbxTipoMoneda->setCurrentIndex(1);
        TipoCambio = g.TipoCambio;
        ui->edtTipoCambio->setText(g.TipoCambio.toString());
    } else {
        ui->cbxTipoMoneda->setCurrentIndex(0);
    }
    cbxTipoMonedaChange();
    // The amounts are taken exactly as the file gives them. A difference of cents is settled later
    // by CalculaTotales, when the note is added or an amount is left.
    Subtotal = g.Subtotal;
    IVA = g.IVA;
    RetIVA = g.IVARetenido;
    RetISR = g.ISRRetenido;
    IEPS = g.IEPS;
    Total = g.Total;
    SubtotalMasIVA = g.SubtotalMasIVA;
    for (auto [e, v] : {std::pair{ui->edtSubtotal, Subtotal},
                        {ui->edtIVA, IVA},
                        {ui->edtRetIVA, RetIVA},
                        {ui->edtRetISR, RetISR},
                        {ui->edtIEPS, IEPS},
                        {ui->edtTotal, Total}})
        e->setText(mascara(v));
    qv::ui::Grid *f = ui->grdFacturas;
    escribiendo_ = true;
    // Covers the whole filling of the grid, so that writing the invoices does not set off a search
    // for each number.
    const auto fin = qScopeGuard([this] { escribiendo_ = false; });
    int fila = 1;
    for (const qv::purchases::FacturaRelacionada &fr : n.facturas) {
        // The first invoice uses the blank row left by the clearing; a new row is added once the
        // last one holds a UUID.
        if (!f->cell(fUUID, f->rowCount() - 1).isEmpty()) f->addRow(), f->addCheckBox(0, f->rowCount() - 1);
        fila = f->rowCount() - 1;
        f->setCell(fUUID, fila, fr.uuid);
        // An invoice that is not registered shows just its UUID, so the clerk can see which one is
        // missing. ValidaCaptura stops the note on it, ticked or not.
        if (fr.idFactura <= 0) continue;
        f->setRow(
            fila,
            {fr.numero, fr.uuid, mascara(fr.total), mascara(fr.saldo), mascara(fr.credito),
             QString::number(fr.idFactura), fr.subtotal.toString(), fr.iva.toString(), fr.total.toString(),
             fr.porcIVA.toString(), QString(), QString::number(fr.idMoneda), fr.tipoCambio.toString(), fr.tipoMoneda},
            fNumero);
        f->setChecked(0, fila, true);
    }
    // The rows written above have new cells, which would otherwise be editable in all columns.
    for (int r = 1; r < f->rowCount(); ++r) EditablesFacturas(r);
}

// --- Amounts ---------------------------------------------------------------------

void TfrmAltaNotasXML::LeeImporte(int cual) {
    QLineEdit *e[] = {ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal};
    Currency *v[] = {&Subtotal, &IVA, &RetIVA, &RetISR, &IEPS, &Total};
    *v[cual] = qv::ui::importeDe(e[cual]);
    e[cual]->setText(mascara(*v[cual]));
    // Changing any amount but the total makes the typed parts rule from then on. The total,
    // position 5, does not: alone, it is compared with the parts of the file.
    if (cual < 5) ModificaImportes = true;
    CalculaTotales();
}

// Works in two ways. Once a part has been typed, the boxes are read and the total is built from
// them, so a typed total is replaced: 1000.00 plus IVA 160.00 less withholdings of 106.67 and
// 100.00 gives 953.33. While the file's amounts stand, the total rules and the parts are only
// adjusted by cents.
void TfrmAltaNotasXML::CalculaTotales() {
    const Currency cero;
    if (ModificaImportes) {
        Subtotal = qv::ui::importeDe(ui->edtSubtotal);
        IVA = qv::ui::importeDe(ui->edtIVA);
        RetIVA = qv::ui::importeDe(ui->edtRetIVA);
        RetISR = qv::ui::importeDe(ui->edtRetISR);
        IEPS = qv::ui::importeDe(ui->edtIEPS);
        // A negative result is raised to zero, and ValidaCaptura then refuses the note for its
        // total.
        SubtotalMasIVA = std::max(cero, (Subtotal + IVA).rounded(2));
        Total = std::max(cero, (SubtotalMasIVA + IEPS - RetIVA - RetISR).rounded(2));
    } else {
        const Currency diferencia = Total - (Subtotal + IVA + IEPS - RetISR - RetIVA);
        const Currency cinco = Currency::fromString(QStringLiteral("0.05"));
        // A rounding difference under five cents is moved into the IVA, so that the exact
        // comparison in ValidaCaptura holds: 100.00 plus 16.00 against a total of 116.01 makes the
        // IVA 16.01. A difference of 0.05 or more is left for the check to report. An IVA of 0.04
        // or less is not touched, as taking the cents from it could leave it at zero or below.
        if (!diferencia.isZero() && diferencia.abs() < cinco && IVA > Currency::fromString(QStringLiteral("0.04")))
            IVA = Total - Subtotal - IEPS + RetISR + RetIVA;
    }
    MuestraImportes();
}

// Writes the fields back to the boxes. Withholdings and IEPS that are not positive show as empty,
// while subtotal, IVA and total are written whatever their value.
void TfrmAltaNotasXML::MuestraImportes() {
    ui->edtSubtotal->setText(mascara(Subtotal));
    ui->edtIVA->setText(mascara(IVA));
    ui->edtTotal->setText(mascara(Total));
    ui->edtRetIVA->setText(RetIVA > Currency() ? mascara(RetIVA) : QString());
    ui->edtRetISR->setText(RetISR > Currency() ? mascara(RetISR) : QString());
    ui->edtIEPS->setText(IEPS > Currency() ? mascara(IEPS) : QString());
}

// --- The check and the pending list ------------------------------------------------

bool TfrmAltaNotasXML::ValidaCaptura() {
    Mensaje.clear();
    QWidget *foco = nullptr;
    // The last fault that names a field decides where the focus goes; faults of the invoice grid
    // pass null and leave that choice as it was.
    const auto falla = [&](const QString &texto, QWidget *campo) {
        Mensaje += texto;
        if (campo) foco = campo;
    };
    edtNumNotaExit();
    edtFechaExit();
    if (!func->ValidaEjercicio(FechaNota.year())) falla(func->MensajeError, ui->edtFecha);
    TipoCambio = qv::ui::importeDe(ui->edtTipoCambio);
    // "Convertir a Pesos" has TipoMoneda in pesos, so it needs its own test to demand the rate.
    if ((TipoMoneda.trimmed().toUpper() != u"PESOS" || ConvertirAPesos) && TipoCambio <= Currency())
        falla(QStringLiteral("Debe capturar el tipo de cambio. "), ui->edtTipoCambio);
    if (Total <= Currency()) falla(QStringLiteral("Capture correctamente el total de la nota. "), ui->edtTotal);
    if (NumNota <= 0) falla(QStringLiteral("Capture el número de la nota. "), ui->edtNumNota);
    UUID = ui->edtUUID->text().trimmed();
    // A note without UUID, or with "0", is let through without the search for duplicates.
    if (!UUID.isEmpty() && UUID != u"0") {
        if (qv::purchases::uuidRegistradoProveedor(UUID))
            falla(QStringLiteral("Ya se encuenta registrado el documento con ese UUID. "), ui->edtUUID);
        // The notes waiting in the list are not stored yet, so the search in the database cannot
        // find them and the list is searched as well.
        for (int r = 1; r < ui->grdLista->rowCount(); ++r)
            if (ui->grdLista->cell(lUUID, r).trimmed() == UUID) {
                falla(QStringLiteral("Ya se encuenta capturado un documento con ese UUID. "), ui->edtUUID);
                break;
            }
    }
    if (FechaNota <= QDate(1900, 1, 1)) falla(QStringLiteral("Capture una fecha válida. "), ui->edtFecha);
    if (IDProveedor <= 0) falla(QStringLiteral("Seleccione correctamente al proveedor. "), ui->cbxNomProveedor);
    if (IDProveedor > 0 && IDCuentaProveedor <= 0)
        falla(QStringLiteral("No está seleccionada correctamente la cuenta del proveedor, consulte con su "
                             "Administrador. "),
              ui->cbxNomProveedor);
    if (IDSubCta <= 0) falla(QStringLiteral("Seleccione correctamente el concepto. "), ui->cbxTipoGasto);
    // An exact comparison, to the cent and beyond: the small differences of a file have already
    // gone into the IVA.
    if (Total != Subtotal + IVA + IEPS - RetISR - RetIVA)
        falla(QStringLiteral("Las operaciones no concuerdan. "), ui->edtTotal);
    // The related invoices: each must be registered, and the note may not
    // take off more than they still owe.
    Currency saldos, creditos;
    bool dolares = false;
    qv::ui::Grid *f = ui->grdFacturas;
    for (int r = 1; r < f->rowCount(); ++r) {
        const QString uuid = f->cell(fUUID, r).trimmed();
        if (uuid.isEmpty()) continue;
        // This comes before the test of the tick, so unticking an unregistered invoice does not
        // get the note through.
        if (entero(f->cell(fIDFactura, r)) <= 0) {
            falla(QStringLiteral("La factura relacionada ") + uuid +
                      QStringLiteral(" no se encuentra registrada en el sistema. "),
                  nullptr);
            continue;
        }
        // From here on only ticked invoices count, for the balances as well as for the credits.
        if (!f->isChecked(0, r)) continue;
        const Currency saldo = deTexto(f->cell(fSaldo, r)), credito = deTexto(f->cell(fCredito, r));
        if (credito > saldo)
            falla(QStringLiteral("El crédito a la factura ") + f->cell(fNumero, r) +
                      QStringLiteral(" es mayor a su saldo. "),
                  nullptr);
        if (f->cell(fTipoMoneda, r).trimmed().toUpper() != u"PESOS") dolares = true;
        saldos = saldos + saldo;
        creditos = creditos + credito;
    }
    // Two invoices owing 500 and 300 can take a note of up to 800; one of 900 stops here. Within
    // that limit, credits of 500 and 200 for a note of 800 stop at the next test. When no credit
    // is written the sum is zero and that test does not apply.
    if (Total > Currency() && saldos > Currency() && Total > saldos)
        falla(QStringLiteral("El total de la nota es mayor al saldo de las facturas relacionadas. "), ui->edtTotal);
    else if (creditos > Currency() && creditos != Total)
        falla(QStringLiteral("Lo aplicado a las facturas no es igual al total de la nota. "), ui->edtTotal);
    // A supplier without a dollar or fluctuation account gets it when the
    // notes are saved, inside their unit of work: the check writes nothing.
    if ((TipoMoneda.trimmed().toUpper() != u"PESOS" || dolares) && IDProveedor > 0 && IDCuentaFluctuacion <= 0)
        IDCuentaFluctuacion = func->IDCuentaFluctuacion(QStringLiteral("Proveedor"), IDProveedor);
    if (foco) foco->setFocus();
    return Mensaje.isEmpty();
}

// Moves the captured note to the pending list. Nothing is stored yet: the list is the only place
// where the note is kept until btnCargarBDClick.
void TfrmAltaNotasXML::btnAgregarClick() {
    // What is typed is read strictly first: a text that is not a number
    // stops here with its message.
    for (QLineEdit *e :
         {ui->edtSubtotal, ui->edtIVA, ui->edtRetIVA, ui->edtRetISR, ui->edtIEPS, ui->edtTotal, ui->edtTipoCambio})
        qv::ui::importeDe(e);
    // Goes before the check, because the check compares total and parts exactly.
    CalculaTotales();
    if (!ValidaCaptura()) {
        qv::ui::message(Mensaje.isEmpty() ? QStringLiteral("Hay error en la captura de datos, verifique") : Mensaje);
        return;
    }
    if (ConvertirAPesos) {
        // The parts are converted and the total is added up again from them. Converting the total
        // on its own could round differently and leave it a cent away from its parts. This comes
        // after the check, so the totals there were compared in the currency captured.
        for (Currency *v : {&Subtotal, &IVA, &RetIVA, &RetISR, &IEPS}) *v = qv::enPesos(*v, TipoCambio);
        SubtotalMasIVA = std::max(Currency(), Subtotal + IVA);
        Total = std::max(Currency(), Subtotal + IVA + IEPS - RetIVA - RetISR);
    }
    qv::ui::Grid *l = ui->grdLista;
    const auto filaNueva = [l] {
        const int r = l->addRow();
        l->addCheckBox(0, r);
        return r;
    };
    // A row is taken once a visible column holds text (the hidden flag
    // column of a new row holds "0").
    bool ocupada = false;
    for (int c = 1; c <= lCantPag && !ocupada; ++c) ocupada = !l->cell(c, l->rowCount() - 1).isEmpty();
    // The blank row that the empty list always shows is used first; afterwards the note goes to a
    // new one.
    if (ocupada) filaNueva();
    NumNotaTexto = ui->edtNumNota->text();
    // If the clerk typed another number over the proposed one, that number stands and the save
    // does not take a new one.
    const bool propuesto = !NotaPropuesta.isEmpty() && NumNotaTexto.trimmed() == NotaPropuesta.trimmed();
    const QStringList nota{NumNotaTexto, UUID,          FechaNota.toString(QStringLiteral("dd/MM/yyyy")),
                           NomProveedor, NomSubCta,     mascara(Subtotal),
                           mascara(IVA), mascara(Total)};
    // These values run from lIDProveedor without a gap, and the empty strings keep the places of
    // the rates that are not captured here. IDSubCta, the concept, goes into lIDCuenta. A
    // converted note is marked as pesos but keeps its exchange rate in the row.
    const QStringList ocultas{QString::number(IDProveedor),
                              QString::number(IDRFC),
                              QString::number(IDSubCta),
                              QStringLiteral("0"),
                              QStringLiteral("0"),
                              plano(IVA > Currency() ? PorcIVAAnual : Currency()),
                              QString(),
                              plano(RetIVA),
                              QString(),
                              plano(RetISR),
                              QString(),
                              plano(IEPS),
                              ConvertirAPesos ? QStringLiteral("Pesos") : TipoMoneda,
                              plano(TipoCambio),
                              QString::number(IDCuentaProveedor),
                              QString::number(IDCuentaDolares)};
    // Writes the note's own data in row r. It is called again for every further invoice, so that
    // each row can be read by the save without looking at its neighbours.
    const auto escribeNota = [&](int r) {
        l->setRow(r, nota, lNota);
        l->setRow(r, ocultas, lIDProveedor);
        l->setCell(lNumNota, r, QString::number(NumNota));
        l->setCell(lSerie, r, Serie);
        l->setCell(lNumeroPropuesto, r, propuesto ? QStringLiteral("1") : QString());
        for (int c : {int(lSubtotal), int(lIVA), int(lTotal), int(lCantPag)})
            if (auto *it = l->item(r, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    escribeNota(l->rowCount() - 1);
    qv::ui::Grid *f = ui->grdFacturas;
    // One row per invoice the note is applied to. A note of 800 applied 500 and 300 gives two
    // rows, both with number, UUID and total 800, and with 500 and 300 in lCantPag. A note without
    // invoices keeps its single row with those columns empty.
    for (int r = 1; r < f->rowCount(); ++r) {
        if (f->cell(fNumero, r).isEmpty() || f->cell(fUUID, r).isEmpty() || f->cell(fCredito, r).isEmpty() ||
            !f->isChecked(0, r) || deTexto(f->cell(fCredito, r)) <= Currency())
            continue;
        int u = l->rowCount() - 1;
        // The first invoice goes into the row already written; once that one names an invoice, the
        // next opens its own.
        if (!l->cell(lFacturaRel, u).isEmpty()) {
            u = filaNueva();
            escribeNota(u);
        }
        l->setCell(lFacturaRel, u, f->cell(fUUID, r).trimmed());
        l->setCell(lCantPag, u, f->cell(fCredito, r).trimmed());
        l->setCell(lIDFactura, u, f->cell(fIDFactura, r).trimmed());
        l->setCell(lIDMonedaFac, u, f->cell(fIDMoneda, r).trimmed());
        l->setCell(lTotalFac, u, f->cell(fTotal, r).trimmed());
        l->setCell(lSaldoFac, u, f->cell(fSaldo, r).trimmed());
        if (auto *it = l->item(u, lCantPag)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    LimpiaCaptura();
    // LimpiaCaptura does not touch the UUID, so it is cleared here; otherwise the next note typed
    // by hand would carry this one's.
    ui->edtUUID->clear();
    UUID.clear();
    ui->edtNumNota->setFocus();
}

// --- Saving ----------------------------------------------------------------------

bool TfrmAltaNotasXML::ValidaGuardar() {
    Mensaje.clear();
    int anio = 0, mes = 0;
    if (!qv::ui::enteroDe(ui->edtEjercicio, anio) || !qv::ui::enteroDe(ui->edtMes, mes)) return false;
    if (mes < 1 || mes > 12) {
        Mensaje += QStringLiteral("Capture un mes válido (de 1 a 12). ");
    } else if (!func->ValidaPeriodoAbierto(anio, mes)) {
        Mensaje += func->MensajeError;
    }
    if (NumPoliza <= 0) Mensaje += QStringLiteral("No está seleccionado el número de la póliza mes. ");
    // Looked up again, since it goes into the save and may have been missing when the window was
    // first shown.
    IDTipoPoliza = func->IDTipoPolizaPorTipo(TipoPoliza);
    if (IDTipoPoliza <= 0) Mensaje += QStringLiteral("No está seleccionado el tipo de póliza. ");
    return Mensaje.isEmpty();
}

// Turns the pending list into records, gives them to guardaNotasXML with the period, and takes the
// saved rows off the list. The grid is the only source: the fields of the note being captured are
// not used.
void TfrmAltaNotasXML::btnCargarBDClick() {
    edtMesExit();
    if (!ValidaGuardar()) {
        // When there is no text and the month is empty the method ends quietly; otherwise a
        // general message stands in for a missing one.
        if (!Mensaje.isEmpty() || !ui->edtMes->text().trimmed().isEmpty())
            qv::ui::message(Mensaje.isEmpty() ? QStringLiteral("Hay errores en los datos, verifique. ") : Mensaje);
        return;
    }
    qv::ui::Grid *l = ui->grdLista;
    std::vector<qv::purchases::FilaNotaXML> filas;
    // The grid row of each record, at the same position as in filas. Blank rows are skipped, so
    // the two counts can drift apart and the row cannot be worked out from the position.
    std::vector<int> renglones;
    for (int r = 1; r < l->rowCount(); ++r) {
        bool vacia = true;
        for (int c = 1; c <= lCantPag && vacia; ++c) vacia = l->cell(c, r).trimmed().isEmpty();
        if (vacia) continue;
        qv::purchases::FilaNotaXML f;
        f.serie = l->cell(lSerie, r).trimmed();
        f.texto = l->cell(lNota, r).trimmed();
        f.numero = entero(l->cell(lNumNota, r));
        // Tells the save that the number was a proposal, so it takes the number again.
        f.numeroPropuesto = l->cell(lNumeroPropuesto, r) == u"1";
        f.uuid = l->cell(lUUID, r).trimmed();
        f.fecha = QDate::fromString(l->cell(lFecha, r).trimmed(), QStringLiteral("dd/MM/yyyy"));
        f.idProveedor = entero(l->cell(lIDProveedor, r));
        f.idRFC = entero(l->cell(lIDRFC, r));
        f.idCuentaConcepto = entero(l->cell(lIDCuenta, r));
        f.idCuentaProveedor = entero(l->cell(lIDSubCtaProv, r));
        f.idCuentaDolares = entero(l->cell(lIDSubCtaProvDlls, r));
        // A dollar invoice's fluctuation account when the supplier has one;
        // the save opens it otherwise, inside its unit.
        if (entero(l->cell(lIDMonedaFac, r)) != IDMonedaPesos)
            f.idCuentaFluctuacion = func->IDCuentaFluctuacion(QStringLiteral("Proveedor"), f.idProveedor);
        f.subtotal = deTexto(l->cell(lSubtotal, r));
        f.iva = deTexto(l->cell(lIVA, r));
        f.total = deTexto(l->cell(lTotal, r));
        f.ieps = deTexto(l->cell(lIEPS, r));
        f.tipoMoneda = l->cell(lTipoMoneda, r).trimmed();
        f.tipoCambio = deTexto(l->cell(lTipoCambio, r));
        f.uuidFactura = l->cell(lFacturaRel, r).trimmed();
        f.idFactura = entero(l->cell(lIDFactura, r));
        // What this row applies to its invoice, which can be less than the total of the note when
        // it covers several.
        f.aplicado = deTexto(l->cell(lCantPag, r));
        filas.push_back(f);
        renglones.push_back(r);
    }
    qv::purchases::PeriodoNotasXML p;
    // The period as edtMesExit left it; NumPoliza may still have no entry behind it, in which case
    // the save creates it.
    p.ejercicio = Ejercicio;
    p.mes = Mes;
    p.numPoliza = NumPoliza;
    p.idTipoPoliza = IDTipoPoliza;
    p.porcIVA = PorcIVAAnual;
    p.idCtaMayorIVA = IDCtaMayorIVA;
    p.idMonedaPesos = IDMonedaPesos;
    p.idMonedaDolares = IDMonedaDolares;
    const qv::purchases::GuardadoNotasXML r = qv::purchases::guardaNotasXML(p, filas);
    // Keeps the id of the entry that received the notes, but not when none was stored.
    if (r.idPoliza > 0 && r.notas > 0) IDPoliza = r.idPoliza;
    // The rows of the notes saved leave the list, so a second save does
    // not send them again.
    for (int k = r.filasGuardadas - 1; k >= 0; --k) l->removeRowAt(renglones[size_t(k)]);
    // An emptied list goes back to how PreparaRejillas left it, with one blank row for the next
    // note.
    if (l->rowCount() < 2) {
        l->setRowCount(2);
        l->addCheckBox(0, 1);
        l->setCell(lModifica, 1, QStringLiteral("0"));
    }
    if (!r.ok()) {
        // The notes not saved stay in the list, so the clerk can correct the cause and save again.
        Mensaje += r.mensaje;
        qv::ui::message(Mensaje);
        return;
    }
    QStringList texto{QStringLiteral("Se guardaron correctamente las notas.")};
    // Notices from the save do not undo it; they are shown below the confirmation, one to a line.
    texto << r.avisos;
    qv::ui::message(texto.join(u'\n'));
}
