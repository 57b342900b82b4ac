// The note captured in TfrmAltaNotas: number, day, customer or supplier,
// amounts, the invoice rows it is applied to, and the save.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "platform/db/Numbering.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditoresLista.h"
#include "platform/ui/Grid.h"
#include "documents/GuardadoNota.h"
#include "sales/notas/TfrmAltaNotas.h"
#include "ui_TfrmAltaNotas.h"

using namespace qv::sales;
using namespace qv::documents;
using qv::Currency;

namespace {

// An empty cell or text that isn't a whole number reads as 0, which the callers take as "no id": "
// 15 " gives 15, while "12a" and "1,234" both give 0. The hidden lists and the grid's id columns
// are read through it, so a blank there raises no message.
int enteroCelda(const QString &t) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString importe(Currency c) {
    return qv::conMascara(c);
}

}  // namespace

// --- Clearing and the note's own fields --------------------------------------------

void TfrmAltaNotas::LimpiarCaptura() {
    // Runs after each successful save. Most combo boxes are reset with their signals blocked, so
    // the fields their handlers would have changed have to be reset here by hand.
    auto *u = ui.get();
    // The next number of the kind, shown; the clerk types the paper's own
    // when it differs.
    NumNotaPropuesto = int(qv::db::Numbering::shown(
        func->Conexion(), QStringLiteral("notas"), QStringLiteral("numnota"),
        {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
         {QStringLiteral("tiponota"), Modo.credito ? QStringLiteral("Crédito") : QStringLiteral("Cargo")},
         {QStringLiteral("tipofactura"), Modo.persona}}));
    u->edtNumNota->setText(QString::number(NumNotaPropuesto));
    // Setting the text doesn't leave the field, so the exit handler is called directly to put the
    // proposed number into Serie and NumNota, which are what the save reads.
    edtNumNotaExit();
    u->edtDia->clear();
    FechaNota = QDate();
    {
        // With signals blocked, no handler runs while the person, the rate and the amounts are
        // only half cleared.
        const QSignalBlocker b1(u->cbxNumCliente), b2(u->cbxNomCliente), b3(u->cbxTieneIVA), b4(u->cbxPorcIVA);
        u->cbxNumCliente->setCurrentIndex(0);
        u->cbxNomCliente->setCurrentIndex(0);
        u->cbxTieneIVA->setCurrentIndex(0);
        u->cbxPorcIVA->setEnabled(true);
        // When the year's rate isn't in the list, findText gives -1 and nothing is selected;
        // tasaElegida then treats the rate as not chosen.
        u->cbxPorcIVA->setCurrentIndex(u->cbxPorcIVA->findText(plano(PorcIVAAnual)));
    }
    for (QLineEdit *e : {u->edtSubtotal, u->edtIVA, u->edtTotal, u->edtSaldo}) e->clear();
    Subtotal = IVA = Total = PorcIVA = SaldoPorAplicar = Currency();
    IDSubCuentaIVA = 0;
    Persona = PersonaNota();
    IDMonedaNota = 0;
    TipoMonedaNota.clear();
    u->edtMoneda->clear();
    u->cbxConcepto->setCurrentIndex(0);
    // Called directly because a combo box already at index 0 emits no change. At index 0 it only
    // sets IDCtaMayorConcepto to 0 and calculates nothing.
    cbxConceptoChange();
    escribiendo_ = true;
    // Row 0 holds the headings, so one row left means no invoice rows; filaVacia then gives the
    // clerk one to type in.
    u->grdFacturas->setRowCount(1);
    escribiendo_ = false;
    filaVacia();
    // Total is already zero here, so this sets the balance to zero without moving the focus to the
    // save button.
    grdFacturasEditingDone();
}

void TfrmAltaNotas::edtNumNotaExit() {
    // Both are cleared before reading, so an emptied field leaves no number from the previous
    // text.
    Serie.clear();
    NumNota = 0;
    const QString t = ui->edtNumNota->text();
    if (t.trimmed().isEmpty()) return;
    const NumeroNota n = NumeroNota::de(t);
    Serie = n.serie;
    NumNota = n.numero;
    if (!n.mensaje.isEmpty()) qv::ui::message(n.mensaje);
}

void TfrmAltaNotas::recomponeFecha() {
    // Does nothing until a day has been typed and the period is known; otherwise the same day is
    // dated again in the current Ejercicio and Mes.
    if (ui->edtDia->text().trimmed().isEmpty() || Ejercicio <= 0 || Mes <= 0) return;
    edtDiaExit();
}

// The clerk types only the day; year and month come from the period at the top, so a change of
// period needs the date made again through recomponeFecha.
void TfrmAltaNotas::edtDiaExit() {
    int dia = 0;
    if (!qv::ui::enteroDe(ui->edtDia, dia)) return;
    const DiaNota d = DiaNota::de(Ejercicio, Mes, dia);
    if (!d.mensaje.isEmpty()) {
        qv::ui::message(d.mensaje);
        return;
    }
    if (d.fecha.isValid()) FechaNota = d.fecha;
}

// --- The customer or supplier -------------------------------------------------------

void TfrmAltaNotas::tomaPersona(int i) {
    // The person is emptied first, so an index with no selection or no id can't leave the accounts
    // of the one chosen before.
    Persona = PersonaNota();
    ui->cbxNomCliente->setToolTip(QString());
    if (i <= 0) return;
    // The hidden lists run parallel to the two visible ones: position i has to be the same person
    // in all of them, or the note would take another person's accounts.
    const int id = enteroCelda(cbxIDCliente.item(i));
    if (id <= 0) return;
    // Both combo boxes are set below; without the blockers each would call its change handler,
    // which resets the other and comes back here.
    const QSignalBlocker b1(ui->cbxNumCliente), b2(ui->cbxNomCliente);
    ui->cbxNumCliente->setCurrentIndex(i);
    ui->cbxNomCliente->setCurrentIndex(i);
    Persona.id = id;
    Persona.numero = ui->cbxNumCliente->itemText(i);
    Persona.nombre = ui->cbxNomCliente->itemText(i);
    Persona.rfc = cbxRFCCliente.item(i);
    Persona.idCuenta = enteroCelda(cbxIDCtaCte.item(i));
    Persona.idCuentaDolares = enteroCelda(cbxIDCtaProvDlls.item(i));
    Persona.idCuentaFluctuacion = enteroCelda(cbxIDCtaFlucProv.item(i));
    Persona.idRFC = func->BuscaRFC(Persona.rfc);
    ui->cbxNomCliente->setToolTip(Persona.nombre);
}

void TfrmAltaNotas::cbxNumClienteChange() {
    // The index is taken first, then the name list goes back to its first entry. If tomaPersona
    // accepts the person it sets both lists to the same position; if not, no old name stays beside
    // the new number.
    const int i = ui->cbxNumCliente->currentIndex();
    {
        const QSignalBlocker b(ui->cbxNomCliente);
        ui->cbxNomCliente->setCurrentIndex(0);
    }
    tomaPersona(i);
}

void TfrmAltaNotas::cbxNomClienteChange() {
    const int i = ui->cbxNomCliente->currentIndex();
    const QString nombre = ui->cbxNomCliente->currentText().trimmed();
    {
        const QSignalBlocker b(ui->cbxNumCliente);
        ui->cbxNumCliente->setCurrentIndex(0);
    }
    // The text decides as well as the index: a blank name or the "[Seleccione]" entry counts as
    // nobody, wherever the index stands.
    tomaPersona(nombre.isEmpty() || nombre == QLatin1String("[Seleccione]") ? 0 : i);
}

// --- The note's amounts ---------------------------------------------------------------

Currency TfrmAltaNotas::tasaElegida(bool avisa) {
    // A zero result has two meanings: the note has no IVA, or no rate has been chosen. Only the
    // second shows a message, and only when avisa is set.
    const QString tiene = ui->cbxTieneIVA->currentText();
    if (tiene == QLatin1String("No")) return Currency();
    const QString t = ui->cbxPorcIVA->currentText().trimmed();
    if (ui->cbxPorcIVA->currentIndex() > 0 && !t.isEmpty()) return qv::importeDeTexto(t);
    if (avisa) qv::ui::message(QStringLiteral("Debe seleccionar el porcentaje de IVA"));
    return Currency();
}

void TfrmAltaNotas::CalcularImportes() {
    auto *u = ui.get();
    // The amounts are worked out in one of two directions. Once a subtotal has been typed,
    // subtotal and IVA are read from their fields and give the total; otherwise the total is split
    // by the chosen rate.
    if (SubtotalTecleado) {
        const ImportesNota i =
            ImportesNota::deSubtotal(qv::ui::importeDe(u->edtSubtotal), qv::ui::importeDe(u->edtIVA));
        Subtotal = i.subtotal;
        IVA = i.iva;
        Total = i.total;
        u->edtSubtotal->setText(importe(Subtotal));
        u->edtIVA->setText(importe(IVA));
        u->edtTotal->setText(importe(Total));
        TotalLetra = totalLetraNota(Total, TipoMonedaNota);
        return;
    }
    // With no total typed there is nothing to split, and skipping the branch keeps tasaElegida
    // from asking for a rate too early, for instance when only the concept has been chosen.
    if (!u->edtTotal->text().trimmed().isEmpty()) {
        Total = qv::ui::importeDe(u->edtTotal);
        PorcIVA = tasaElegida(true);
        const ImportesNota i = ImportesNota::deTotal(Total, PorcIVA);
        Subtotal = i.subtotal;
        IVA = i.iva;
        // The IVA subaccount depends on the rate: it is looked up under IDCuentaIVA by the fixed
        // name for that rate, and Captura hands it to the check and the save.
        IDSubCuentaIVA = func->IDSubCuentaPorNomFijo(IDCuentaIVA, nomFijoIVA(PorcIVA));
        u->edtSubtotal->setText(importe(Subtotal));
        u->edtIVA->setText(importe(IVA));
        u->edtTotal->setText(importe(Total));
    }
    TotalLetra = totalLetraNota(Total, TipoMonedaNota);
}

void TfrmAltaNotas::edtSubtotalExit() {
    // Leaving the field without typing in it changes nothing.
    if (!ui->edtSubtotal->isModified()) return;
    ui->edtSubtotal->setModified(false);
    ui->edtSubtotal->setText(importe(qv::ui::importeDe(ui->edtSubtotal)));
    // From here on CalcularImportes starts from the subtotal and IVA fields instead of splitting
    // the total.
    SubtotalTecleado = true;
    CalcularImportes();
}

void TfrmAltaNotas::edtTotalExit() {
    const Currency t = qv::ui::importeDe(ui->edtTotal);
    ui->edtTotal->setText(importe(t));
    Total = t;
    CalcularImportes();
    // Comes after the amounts because the balance to apply is Total less the rows' amounts.
    grdFacturasEditingDone();
}

void TfrmAltaNotas::cbxConceptoChange() {
    const int i = ui->cbxConcepto->currentIndex();
    // The first entry is no choice. The id then comes from the parallel hidden list, and when that
    // has none the account is looked up by the concept's name. The rows' subaccounts are listed
    // and searched under this account.
    if (i <= 0) {
        IDCtaMayorConcepto = 0;
        return;
    }
    IDCtaMayorConcepto = enteroCelda(cbxIDCtaMayor.item(i));
    if (IDCtaMayorConcepto <= 0) IDCtaMayorConcepto = func->IDCuentaPorNombre(ui->cbxConcepto->currentText());
    CalcularImportes();
}

// --- The invoice rows -------------------------------------------------------------------

void TfrmAltaNotas::preparaEditores() {
    qv::ui::Grid *g = ui->grdFacturas;
    auto *editores = new qv::ui::EditoresLista(
        this, [](int fila, int col) { return fila >= 1 && (col == gConcepto || col == gFactura || col == gAplicado); },
        [this](const QModelIndex &celda) -> std::optional<QStringList> {
            if (celda.column() != gConcepto) return std::nullopt;
            // The list writes straight into ListaSubcuentas. It is filled each time it is asked
            // for, so it follows the concept account chosen at that moment.
            qv::ui::Lista lista(&ListaSubcuentas);
            func->LlenaGridSubCuentas(IDCtaMayorConcepto, lista, Modo.filtro);
            return ListaSubcuentas;
        });
    g->setItemDelegate(editores);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The balance is brought up to date before moving on, because avanzaCelda uses it to decide
    // whether another row is needed. The avanzar flag is lowered first so that one request moves
    // only once.
    connect(editores, &QAbstractItemDelegate::closeEditor, this, [this, editores] {
        grdFacturasEditingDone();
        if (!editores->avanzar) return;
        editores->avanzar = false;
        avanzaCelda();
    });
    connect(g, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        // Skips the headings and the cells the window writes itself. Code that fills cells raises
        // escribiendo_ around its writes; without it each setCell would start the row's
        // calculation again.
        if (escribiendo_ || fila < 1) return;
        qv::ui::capturaNumerica(this, [&] {
            if (col == gConcepto)
                grdFacturasComboChange(fila);
            else if (col == gFactura || col == gAplicado)
                grdFacturasEditCellDone(fila, col);
        });
    });
}

// Enter moves to the next editable cell; past the last row's applied
// amount a new row is added.
void TfrmAltaNotas::avanzaCelda() {
    qv::ui::Grid *g = ui->grdFacturas;
    const int fila = g->currentRow(), col = g->currentColumn();
    if (fila < 1) return;
    // The stops are concept (1), invoice (2) and applied amount (6). From column 1 the cursor goes
    // to 2, and from 2 to 6, passing over the date, total and balance columns.
    if (col < gFactura) {
        g->setCurrentCell(fila, gFactura);
    } else if (col < gAplicado) {
        g->setCurrentCell(fila, gAplicado);
    } else if (SaldoPorAplicar != Currency()) {
        // Only the last row gets a new one below it; from an earlier row the cursor goes to the
        // row already there. With nothing left to apply, no row is added.
        if (fila == g->rowCount() - 1) filaVacia();
        g->setCurrentCell(fila + 1, gConcepto);
    }
}

void TfrmAltaNotas::grdFacturasComboChange(int fila) {
    qv::ui::Grid *g = ui->grdFacturas;
    const int id = func->IDSubCuentaFiltroPorNombre(IDCtaMayorConcepto, Modo.filtro, g->cell(gConcepto, fila));
    escribiendo_ = true;
    // A name with no subaccount leaves the cell empty, which Captura reads back as 0.
    g->setCell(gIDCuenta, fila, id > 0 ? QString::number(id) : QString());
    escribiendo_ = false;
}

void TfrmAltaNotas::grdFacturasEditCellDone(int fila, int col) {
    qv::ui::Grid *g = ui->grdFacturas;
    if (col == gFactura) {
        const QString numero = g->cell(gFactura, fila).trimmed();
        if (numero.isEmpty()) {
            qv::ui::message(QStringLiteral("No se localizó en número en la factura. Fac(") + numero +
                            QStringLiteral("). "));
            return;
        }
        // Kept before the cells are cleared, since a credit note's applied amount is wiped below
        // and aplicadoDeFila still receives what the row had.
        const Currency enRenglon = qv::ui::importeDe(g, gAplicado, fila);
        escribiendo_ = true;
        // The invoice's columns; the concept chosen in column 1 keeps its
        // subaccount, and a charge note keeps the amount typed.
        for (int c = gFecha; c < gColumnas; ++c)
            if (c != gIDCuenta && (c != gAplicado || Modo.credito)) g->setCell(c, fila, QString());
        escribiendo_ = false;
        // Takes the balance again without this row's old amount when it was cleared. With a total
        // of 1,000, 600 in other rows and 300 here, a credit note's balance goes from 100 to 400
        // before the new amount is worked out.
        grdFacturasEditingDone();
        const FacturaNota f = buscaFacturaNota(Modo, numero, Persona.id);
        if (!f.ok()) {
            qv::ui::message(f.mensaje);
            g->setFocus();
            g->setCurrentCell(fila, gConcepto);
            return;
        }
        // The note takes its currency from the invoice found last.
        IDMonedaNota = f.idMoneda;
        TipoMonedaNota = f.tipoMoneda;
        ui->edtMoneda->setText(f.simbolo);
        escribiendo_ = true;
        g->setCell(gFecha, fila, f.fecha.toString(QStringLiteral("dd/MM/yyyy")));
        g->setCell(gTotalFac, fila, importe(f.total));
        g->setCell(gSaldoFac, fila, importe(f.saldo));
        g->setCell(gAplicado, fila, importe(aplicadoDeFila(Modo, f, SaldoPorAplicar, enRenglon)));
        g->setCell(gIDFactura, fila, QString::number(f.idFactura));
        g->setCell(gIDMoneda, fila, QString::number(f.idMoneda));
        g->setCell(gTipoCambio, fila, plano(f.tipoCambio));
        g->setCell(gTipoMoneda, fila, f.tipoMoneda);
        escribiendo_ = false;
    }
    CalcularRenglon(fila);
    grdFacturasEditingDone();
}

void TfrmAltaNotas::CalcularRenglon(int fila) {
    qv::ui::Grid *g = ui->grdFacturas;
    // The row's total is the applied amount itself, split by the rate now chosen for the note.
    // That rate is stored in the row, so Captura reads the one its amounts were made with.
    const Currency aplicado = qv::ui::importeDe(g, gAplicado, fila);
    const Currency tasa = tasaElegida(true);
    const ImportesNota i = ImportesNota::deTotal(aplicado, tasa);
    escribiendo_ = true;
    g->setCell(gSubtotal, fila, importe(i.subtotal));
    g->setCell(gIVA, fila, importe(i.iva));
    g->setCell(gTotal, fila, importe(aplicado));
    g->setCell(gPorcIVA, fila, plano(tasa));
    escribiendo_ = false;
}

void TfrmAltaNotas::grdFacturasEditingDone() {
    qv::ui::Grid *g = ui->grdFacturas;
    Currency aplicado;
    // Added up afresh from all rows each time, so edits and deletions need no adjustment. With a
    // total of 1,000 and rows of 600 and 250 the balance is 150; another 150 brings it to zero and
    // the focus goes to the save button. Applying too much makes it negative and leaves the focus
    // alone.
    for (int r = 1; r < g->rowCount(); ++r) aplicado = aplicado + qv::ui::importeDe(g, gAplicado, r);
    SaldoPorAplicar = Total - aplicado;
    ui->edtSaldo->setText(importe(SaldoPorAplicar));
    if (SaldoPorAplicar == Currency() && Total != Currency()) ui->btnGuardar->setFocus();
}

void TfrmAltaNotas::btnEliminarFacClick() {
    qv::ui::Grid *g = ui->grdFacturas;
    escribiendo_ = true;
    // Goes from the bottom up because removing a row shifts those below it, and a ticked neighbour
    // would be skipped.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->isChecked(gMarca, r)) g->removeRowAt(r);
    escribiendo_ = false;
    if (g->rowCount() < 2) filaVacia();
    grdFacturasEditingDone();
}

// --- The check and the save --------------------------------------------------------------

CapturaNota TfrmAltaNotas::Captura() const {
    const qv::ui::Grid *g = ui->grdFacturas;
    CapturaNota n;
    n.tipoNota = TipoNota.trimmed();
    n.credito = Modo.credito;
    n.cliente = Modo.cliente;
    // Number, date, person and note amounts come from the fields the exit and change handlers
    // keep, not from the text on screen; only the rows are read from the grid.
    n.numero = NumNota;
    n.fecha = FechaNota;
    n.idPersona = Persona.id;
    n.idCuentaIVA = IDSubCuentaIVA;
    n.subtotal = Subtotal;
    n.iva = IVA;
    n.total = Total;
    n.saldoPorAplicar = SaldoPorAplicar;
    // Every row is taken, even a blank one, so element i of renglones is grid row i + 1. The
    // messages and the focus in btnGuardarClick rely on that.
    for (int r = 1; r < g->rowCount(); ++r) {
        RenglonNota f;
        f.numFactura = g->cell(gFactura, r).trimmed();
        f.idFactura = enteroCelda(g->cell(gIDFactura, r));
        f.idCuenta = enteroCelda(g->cell(gIDCuenta, r));
        // The format has to match the one grdFacturasEditCellDone writes, or the date comes back
        // invalid.
        f.fechaFactura = QDate::fromString(g->cell(gFecha, r), QStringLiteral("dd/MM/yyyy"));
        f.totalFactura = qv::ui::importeDe(g, gTotalFac, r);
        f.saldoFactura = qv::ui::importeDe(g, gSaldoFac, r);
        f.aplicado = qv::ui::importeDe(g, gAplicado, r);
        f.subtotal = qv::ui::importeDe(g, gSubtotal, r);
        f.iva = qv::ui::importeDe(g, gIVA, r);
        f.total = qv::ui::importeDe(g, gTotal, r);
        f.tasa = qv::ui::importeDe(g, gPorcIVA, r);
        f.idMoneda = enteroCelda(g->cell(gIDMoneda, r));
        f.tipoCambio = qv::ui::importeDe(g, gTipoCambio, r);
        f.tipoMoneda = g->cell(gTipoMoneda, r).trimmed();
        n.renglones.push_back(f);
    }
    return n;
}

void TfrmAltaNotas::enfoca(CampoNota campo) {
    auto *u = ui.get();
    switch (campo) {
        case CampoNota::Numero:
            u->edtNumNota->setFocus();
            break;
        case CampoNota::Dia:
            u->edtDia->setFocus();
            break;
        case CampoNota::Ejercicio:
            u->edtEjercicio->setFocus();
            break;
        case CampoNota::Tasa:
            u->cbxPorcIVA->setFocus();
            break;
        case CampoNota::Persona:
            u->cbxNomCliente->setFocus();
            break;
        // The check may name no field; the focus then stays where it is.
        case CampoNota::Ninguno:
            break;
    }
}

void TfrmAltaNotas::btnGuardarClick() {
    CapturaNota c = Captura();
    // A negative amount counts in the balance; it is refused here rather
    // than left out of the save.
    for (size_t i = 0; i < c.renglones.size(); ++i)
        if (c.renglones[i].aplicado < Currency()) {
            // Counts from 1 as the clerk sees the rows: element 0 is reported as row 1, which is
            // also its grid row below the headings.
            qv::ui::message(QStringLiteral("La cantidad aplicada no puede ser negativa: Fila = %1. ").arg(i + 1));
            ui->grdFacturas->setFocus();
            ui->grdFacturas->setCurrentCell(int(i) + 1, gAplicado);
            return;
        }
    if (c.fecha.isValid() && !func->ValidaPeriodoAbierto(c.fecha.year(), c.fecha.month()))
        c.periodoCerrado = func->MensajeError;
    const RevisionNota r = revisaNota(c);
    if (!r.ok()) {
        qv::ui::message(r.mensaje);
        enfoca(r.foco);
        return;
    }
    NotaAGuardar n;
    n.nota = c;
    n.serie = Serie;
    n.ejercicio = Ejercicio;
    n.mes = Mes;
    n.idTipoPoliza = IDTipoPoliza;
    n.idRFC = Persona.idRFC;
    n.idCuentaPersona = Persona.idCuenta;
    n.idCuentaDolares = Persona.idCuentaDolares;
    n.idCuentaFluctuacion = Persona.idCuentaFluctuacion;
    // Written out again because the currency may have been set by an invoice found after the
    // amounts were last calculated.
    TotalLetra = totalLetraNota(Total, TipoMonedaNota);
    n.totalLetra = TotalLetra;
    const NotaGuardada g = guardaNota(n);
    // On failure the capture stays as typed, so the clerk can correct it and save again.
    if (!g.ok()) {
        qv::ui::message(g.mensaje);
        return;
    }
    // The saved note joins the period's list as it was chosen in the name
    // list; the capture is ready for the next.
    if (!modelo_->agrega(func->Conexion(), dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, g.idNota,
                         Persona.nombre))
        CargarNotas();
    ui->edtTotales->setText(qv::conMascara(modelo_->totalNotas()));
    // Has to come after the list is updated, since it empties Persona, whose name the new list row
    // uses.
    LimpiarCaptura();
    ui->edtNumNota->setFocus();
}
