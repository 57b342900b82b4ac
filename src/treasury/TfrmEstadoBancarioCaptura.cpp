// The capture area of the statement window: the day, the movement type, the
// document picked or typed, the amounts, and the apply that appends the line
// (with the lines it generates) to the grid.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "treasury/CeldasEstadoBancario.h"
#include "treasury/TfrmEstadoBancario.h"
#include "treasury/TfrmSelCheque.h"
#include "ui_TfrmEstadoBancario.h"

#include <QLineEdit>

using qv::Currency;
using qv::treasury::conFormatoEdo;
using qv::treasury::enteroCelda;
using qv::treasury::importeCelda;

// Runs after a line has been applied. The movement type and its fixed code are left alone, so
// several lines of one kind can be typed in a row without choosing the type again.
void TfrmEstadoBancario::LimpiarCaptura() {
    auto *u = ui.get();
    u->edtDia->clear();
    Dia = 0;
    Referencia.clear();
    Cargo = Abono = {};
    IDCheque = IDFicha = IDBancoCheque = 0;
    totalPago_ = totalFicha_ = {};
    numChequePago_ = numTarjetaPago_ = 0;
    // Index 0 is the entry that stands for no choice; the pick handlers read 0 or less as nothing
    // picked. A list without items gets -1, Qt's index for no selection.
    for (QComboBox *c :
         {u->cbxFichasDep, u->cbxCHProv, u->cbxTransf, u->cbxTarjetas, u->cbxCHDevProv, u->cbxChequeImp, u->cbxCHCte})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    u->edtReferencia->clear();
    u->mmoReferencia->clear();
    u->edtCargo->clear();
    u->edtAbono->clear();
}

// Only warns: the day is kept as typed, and ValidarLinea refuses it again on apply. Day 31 in
// April (30 days) gives the message here, while 0 passes here and is caught on apply.
void TfrmEstadoBancario::edtDiaExit() {
    Dia = qv::ui::enteroDe(ui->edtDia);
    // Month and year are tested first because daysInMonth() of an invalid QDate is 0, which would
    // report any positive day as wrong.
    if (Mes >= 1 && Mes <= 12 && Ejercicio > 0 && Dia > QDate(Ejercicio, Mes, 1).daysInMonth())
        qv::ui::message(QStringLiteral("Capture un número válido de día"));
}

// A new type drops whatever was picked or typed for the previous one, then reads the type's id,
// name and fixed code. TipoMovimientoFijo is what the rest of the capture branches on; the visible
// name plays no part in those choices.
void TfrmEstadoBancario::cbxTipoMovtoChange() {
    auto *u = ui.get();
    u->edtCargo->clear();
    u->edtAbono->clear();
    Numero.clear();
    Referencia.clear();
    ComboStr.clear();
    IDCheque = IDFicha = 0;
    // Starting the count again lets the next bank-error line copy its cargo into the abono once
    // more.
    salidasCargoError_ = 0;
    IDTipoMovimiento = 0;
    TipoMovimiento.clear();
    TipoMovimientoFijo.clear();
    u->cbxTipoMovto->setToolTip(QString());
    if (u->cbxTipoMovto->currentIndex() > 0) {
        qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idtipomovimiento, tipomovimiento, nomtipomovimiento, "
                                                         "tipomovimientofijo FROM vista_tipos_movimiento "
                                                         "WHERE tipomovimiento = :t"));
        q.bind(QStringLiteral("t"), u->cbxTipoMovto->currentText());
        q.open();
        // Without a matching row the id stays 0 and the fixed code empty, and ValidarLinea then
        // refuses the line.
        if (!q.eof()) {
            IDTipoMovimiento = q.field(QStringLiteral("idtipomovimiento")).asInteger();
            TipoMovimiento = q.field(QStringLiteral("tipomovimiento")).asString();
            TipoMovimientoFijo = q.field(QStringLiteral("tipomovimientofijo")).asString();
            u->cbxTipoMovto->setToolTip(q.field(QStringLiteral("nomtipomovimiento")).asString());
        }
    }
    // Has to come last, since the layout is chosen from the TipoMovimientoFijo just read; it also
    // runs when no type is chosen, to go back to the plain reference edit.
    ConfigurarCaptura();
}

// What the capture shows for the chosen movement code.
void TfrmEstadoBancario::ConfigurarCaptura() {
    auto *u = ui.get();
    u->lblDocNo->setText(QStringLiteral("Referencia"));
    QComboBox *pickers[] = {u->cbxFichasDep, u->cbxCHProv, u->cbxTransf,      u->cbxTarjetas,   u->cbxCHDevProv,
                            u->cbxChequeImp, u->cbxCHCte,  u->cbxNomBancoEnt, u->cbxNomBancoSal};
    // Everything is hidden, enabled and set to no choice before the branches below show what the
    // code needs; otherwise the controls of the previous code would stay on screen.
    for (QComboBox *c : pickers) {
        c->hide();
        c->setEnabled(true);
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    }
    for (QWidget *w : {static_cast<QWidget *>(u->edtNumCargo), static_cast<QWidget *>(u->lblNumCargo),
                       static_cast<QWidget *>(u->mmoReferencia), static_cast<QWidget *>(u->lblMmoReferencia),
                       static_cast<QWidget *>(u->edtReferencia)})
        w->hide();
    // Both amounts start enabled and a branch switches off at most one of them. A code with no
    // branch below keeps both amounts and shows no document control.
    u->edtCargo->setEnabled(true);
    u->edtAbono->setEnabled(true);
    u->edtReferencia->clear();
    const QString &f = TipoMovimientoFijo;
    // Shows one control, optionally changes the label and disables the amount this kind of
    // movement doesn't use. A null argument skips its part: "DEP." passes no label, so
    // "Referencia" stays, and passes edtCargo, so just the abono can be typed.
    const auto muestra = [&](QWidget *w, const char *etiqueta, QLineEdit *sinMonto) {
        if (w) w->show();
        if (etiqueta) u->lblDocNo->setText(QString::fromUtf8(etiqueta));
        if (sinMonto) sinMonto->setEnabled(false);
    };
    // The ids, bank names and account numbers are filled together because eligeCuenta reads them
    // all at the combo's current index; they must keep the same order and length.
    const auto cuentas = [&](QComboBox *c, qv::ui::Lista &ids, qv::ui::Lista &monedas, qv::ui::Lista &simbolos,
                             qv::ui::Lista &bancos, qv::ui::Lista &numeros) {
        qv::ui::Lista l(c);
        func->LlenaCuentasBancariasMoneda(l, ids, monedas, simbolos, bancos, numeros, true);
    };
    if (f.isEmpty())
        muestra(u->edtReferencia, nullptr, nullptr);
    else if (f == QLatin1String("DEP."))
        muestra(u->cbxFichasDep, nullptr, u->edtCargo);
    else if (f == QLatin1String("TRAS INTERB ENT")) {
        cuentas(u->cbxNomBancoEnt, cbxNomBancoEntID, monedasEnt, simbolosEnt, bancosEnt, cuentasEnt);
        muestra(u->cbxNomBancoEnt, " Seleccione la cta. de entrada", u->edtCargo);
    } else if (f == QLatin1String("CH"))
        muestra(u->cbxCHProv, " Cheque No.", u->edtAbono);
    else if (f == QLatin1String("TD"))
        muestra(u->cbxTarjetas, " Tarjeta No.", u->edtAbono);
    else if (f == QLatin1String("TRANSF."))
        muestra(u->cbxTransf, "Transferencia No.", u->edtAbono);
    else if (f == QLatin1String("CHDC")) {
        // Loaded each time the code is chosen, for the current account, year and month. The
        // voucher ids and the bank ids are parallel lists that eligeChequeCliente reads at the
        // combo's index.
        qv::ui::Lista l(u->cbxCHCte);
        func->LlenaFichasPorFormaPago(l, cbxCHCteID, cbxCHCteIDBanco, Ejercicio, Mes, IDCuentaBanco,
                                      QStringLiteral("Cheque"), f);
        muestra(u->cbxCHCte, " Cheque No.", u->edtAbono);
    } else if (f == QLatin1String("CHDP"))
        muestra(u->cbxCHDevProv, " Cheque No.", u->edtCargo);
    else if (f == QLatin1String("IDE") || f == QLatin1String("ISR BANCARIO") || f == QLatin1String("COM.") ||
             f == QLatin1String("IVA") || f == QLatin1String("CANCELACION COM"))
        muestra(u->edtReferencia, nullptr, u->edtAbono);
    else if (f == QLatin1String("PAGO IMPUESTOS"))
        muestra(u->cbxChequeImp, "Línea Cap. No.", u->edtAbono);
    else if (f == QLatin1String("INT.GAN") || f == QLatin1String("REEMB. COM."))
        muestra(u->edtReferencia, nullptr, u->edtCargo);
    else if (f == QLatin1String("CARGO DIVERSO")) {
        // This code has no document to pick: number and reference are typed in their own edits, so
        // several controls are shown at once instead of going through muestra.
        u->lblDocNo->setText(QString());
        u->edtNumCargo->show();
        u->lblNumCargo->show();
        u->mmoReferencia->show();
        u->lblMmoReferencia->show();
        u->edtAbono->setEnabled(false);
    } else if (f == QLatin1String("TRAS INTERB SAL")) {
        cuentas(u->cbxNomBancoSal, cbxNomBancoSalID, monedasSal, simbolosSal, bancosSal, cuentasSal);
        muestra(u->cbxNomBancoSal, "Seleccione la cta. de salida", u->edtAbono);
    } else if (f == QLatin1String("ERROR BANCARIO"))
        muestra(u->edtReferencia, nullptr, nullptr);
}

// Common to the payment pickers. A picked item sets IDCheque and totalPago_, builds number and
// reference and proposes the amount. A number typed instead leaves IDCheque at 0, and
// buscaPagoPorImporte looks for the payment once an amount is entered.
void TfrmEstadoBancario::eligePago(QComboBox *lista, const qv::ui::Lista &ids) {
    auto *u = ui.get();
    const QString &f = TipoMovimientoFijo;
    // A tax payment keeps the amounts already typed; for the same reason its total is not proposed
    // at the end.
    if (f != QLatin1String("PAGO IMPUESTOS")) {
        u->edtCargo->clear();
        u->edtAbono->clear();
    }
    // A number typed over the list is no pick, whatever item was current.
    const int actual = lista->currentIndex();
    // Typing in an editable combo need not move its current index, so the text is compared as
    // well. With item 3 current and "1024" typed over it, the texts differ and the result is 0, no
    // pick.
    const int i = actual > 0 && lista->currentText() == lista->itemText(actual) ? actual : 0;
    if (i <= 0) {
        // The data of the previous pick must go too, or ValidarLinea would compare the new amount
        // with the total of another payment.
        IDCheque = 0;
        ComboStr.clear();
        totalPago_ = {};
        numChequePago_ = numTarjetaPago_ = 0;
        const QString t = lista->currentText();
        // The prompt text of the list counts as nothing typed. A typed "1024" becomes the number,
        // and the reference is "1024" too, or "Dev. 1024" for a returned supplier cheque.
        const bool escrito = !t.isEmpty() && t != qv::treasury::textoSeleccione();
        Numero = escrito ? t : QString();
        Referencia = escrito ? (f == QLatin1String("CHDP") ? QStringLiteral("Dev. ") + t : t) : QString();
        return;
    }
    // The id list runs parallel to the combo's items. IDCheque must be set before leePago, which
    // looks the payment up by it and also fills totalPago_.
    IDCheque = ids.item(i).toInt();
    const DatosPago d = leePago();
    const int numCheque = d.numCheque, numTarjeta = d.numTarjeta;
    const QString &comp = d.comp, &tipo = d.tipo, &clave = d.clave, &linea = d.linea, &refGasto = d.refGasto;
    const bool gasto = d.gasto;
    const bool chOTransf = tipo == QLatin1String("Cheque") || tipo == QLatin1String("Transferencia");
    if (f == QLatin1String("PAGO IMPUESTOS")) {
        // For a payment of another kind, number and reference stay as they were.
        if (chOTransf) {
            Numero = QString::number(numCheque);
            Referencia = linea;
        }
    } else {
        // Cheques and transfers both carry their number in numCheque; the other kinds are
        // identified by the card number.
        Numero = chOTransf ? QString::number(numCheque) : QString::number(numTarjeta);
        Referencia =
            (f == QLatin1String("CHDP") && tipo == QLatin1String("Cheque") ? QStringLiteral("Dev, ") : QString()) +
            clave + u' ' + comp;
    }
    // Comes after both branches so that it wins over either: a payment flagged as gasto brings its
    // own reference text.
    if (gasto) Referencia = refGasto;
    ComboStr = lista->currentText();
    if (f == QLatin1String("CH") || f == QLatin1String("TRANSF.")) {
        // What is left of the payment after the grid's lines that already point at it.
        const qv::ui::Grid *g = u->grdEstadoBancario;
        // Row 0 is the heading. A payment of 1,000.00 with a line of 400.00 already in the grid
        // leaves totalPago_ at 600.00, which is then proposed as the cargo and is the figure
        // ValidarLinea compares with.
        for (int r = 1; r < g->rowCount(); ++r)
            if (enteroCelda(g, colIDCheque, r) == IDCheque) totalPago_ -= importeCelda(g, colCargo, r);
    }
    // A payment with nothing left proposes no amount. A returned supplier cheque brings the money
    // back, so its total goes to the abono; the other codes charge the account.
    if (totalPago_ > Currency() && f != QLatin1String("PAGO IMPUESTOS"))
        (f == QLatin1String("CHDP") ? u->edtAbono : u->edtCargo)->setText(conFormatoEdo(totalPago_));
}

// Number and reference of the picked voucher: its first cheque's number (or
// its own), "Ficha" and its complementary number, or its transfer's text.
void TfrmEstadoBancario::datosFicha(const QString &antesDelCheque) {
    int numFicha = 0, numCobro = 0;
    QString comp, traspaso;
    QDate fecha;
    bool tieneTraspaso = false;
    // The total goes straight into the member totalFicha_, which ValidarLinea later compares with
    // the abono of a deposit.
    func->BuscaDatosFicha(IDFicha, numFicha, numCobro, comp, totalFicha_, fecha, tieneTraspaso, traspaso);
    Numero = QString::number(numCobro > 0 ? numCobro : numFicha);
    // With comp "A1", numCobro 55 and the prefix ", CH. " this gives "Ficha A1, CH. 55"; with
    // numCobro 0 it is just "Ficha A1" and the number is the voucher's own.
    Referencia =
        QStringLiteral("Ficha ") + comp + (numCobro > 0 ? antesDelCheque + QString::number(numCobro) : QString());
    if (tieneTraspaso) Referencia = traspaso;
}

// The previous voucher is cleared before the index is looked at, so going back to the first entry
// leaves no voucher selected and ValidarLinea reports the deposit as not found.
void TfrmEstadoBancario::eligeFicha() {
    auto *u = ui.get();
    const int i = u->cbxFichasDep->currentIndex();
    IDFicha = 0;
    Numero.clear();
    Referencia.clear();
    totalFicha_ = {};
    ComboStr.clear();
    if (i <= 0) return;
    IDFicha = cbxFichasDepID.item(i).toInt();
    datosFicha(QStringLiteral(", CH. "));
    ComboStr = u->cbxFichasDep->currentText();
    if (totalFicha_ > Currency()) u->edtAbono->setText(conFormatoEdo(totalFicha_));
}

// Picks the voucher in which the returned cheque was deposited, plus the cheque's bank;
// ValidarLinea demands both ids. Once IDFicha is set, leaving the cargo no longer opens the cheque
// selection window.
void TfrmEstadoBancario::eligeChequeCliente() {
    auto *u = ui.get();
    const int i = u->cbxCHCte->currentIndex();
    Referencia.clear();
    IDFicha = IDBancoCheque = 0;
    if (i <= 0) return;
    IDFicha = cbxCHCteID.item(i).toInt();
    IDBancoCheque = cbxCHCteIDBanco.item(i).toInt();
    datosFicha(QStringLiteral(", Dev CH. "));
    // The proposed cargo is the amount func reports as paid for the voucher, not totalFicha_;
    // ValidarLinea makes no amount comparison for this code.
    u->edtCargo->setText(conFormatoEdo(func->CantidadPagadaFicha(IDFicha)));
}

// Serves both directions of a transfer between accounts, each with its own set of parallel lists
// and its own target id.
void TfrmEstadoBancario::eligeCuenta(bool entrada) {
    auto *u = ui.get();
    QComboBox *c = entrada ? u->cbxNomBancoEnt : u->cbxNomBancoSal;
    const qv::ui::Lista &ids = entrada ? cbxNomBancoEntID : cbxNomBancoSalID;
    const qv::ui::Lista &bancos = entrada ? bancosEnt : bancosSal;
    const qv::ui::Lista &numeros = entrada ? cuentasEnt : cuentasSal;
    const int i = c->currentIndex();
    // Text that is not a number converts to 0, which leaves the reference empty and makes
    // ValidarLinea ask for the account.
    const int id = ids.item(i).trimmed().toInt();
    (entrada ? IDBancoCuentaEnt : IDBancoCuentaSal) = id;
    Numero.clear();
    // Just the last four characters of the account number are shown: an incoming transfer from
    // bank "X", account "0012345678", reads "De X - 5678", an outgoing one "A X - 5678".
    Referencia = id > 0 ? (entrada ? QStringLiteral("De ") : QStringLiteral("A ")) + bancos.item(i) +
                              QStringLiteral(" - ") + numeros.item(i).right(4)
                        : QString();
}

// Reads and formats the cargo, then runs the lookups that depend on it. The exit counter is tested
// last in its condition, so leaving the field with no amount, or under another code, does not use
// up the single copy into the abono.
void TfrmEstadoBancario::edtCargoExit() {
    Cargo = qv::ui::importeDe(ui->edtCargo);
    if (Cargo > Currency()) ui->edtCargo->setText(conFormatoEdo(Cargo));
    // A bank error is usually charged and credited back alike: the first cargo is proposed as the abono.
    if (TipoMovimientoFijo == QLatin1String("ERROR BANCARIO") && Cargo > Currency() && salidasCargoError_++ == 0)
        ui->edtAbono->setText(conFormatoEdo(Cargo));
    // Does nothing unless the code is a cheque, a returned supplier cheque or a card, no payment
    // is set yet and the amount is positive.
    buscaPagoPorImporte(Cargo);
    // A returned customer cheque typed by its amount: the user says which deposited cheque it was.
    if (TipoMovimientoFijo == QLatin1String("CHDC") && IDFicha <= 0 && Cargo > Currency() && !frmSelCheque) {
        // The test for an existing frmSelCheque keeps a second window from opening when the field
        // is left again. The account and the amount are handed over before it is shown.
        frmSelCheque = new TfrmSelCheque(this);
        frmSelCheque->Origen = QStringLiteral("EdoCtaBancario");
        frmSelCheque->IDCuentaBanco = IDCuentaBanco;
        frmSelCheque->Importe = Cargo;
        frmSelCheque->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() +
                                     QStringLiteral("  -  SELECCIONE EL CHEQUE "));
        frmSelCheque->setWindowModality(Qt::ApplicationModal);
        // show() does not wait for the choice: this method returns at once and the chosen cheque
        // arrives later through RecibeCheque.
        frmSelCheque->show();
    }
}

// Fills the members a pick in the customer cheque list would fill, except that the reference is
// the bank's name. With voucher and bank set, the line can go straight to the apply button.
void TfrmEstadoBancario::RecibeCheque(const ChequeElegido &c) {
    IDFicha = c.idFicha;
    IDBancoCheque = c.idBanco;
    Numero = QString::number(c.numCobro);
    Referencia = c.nomBanco;
    show();
    ui->btnAplicar->setFocus();
}

void TfrmEstadoBancario::edtAbonoExit() {
    Abono = qv::ui::importeDe(ui->edtAbono);
    if (Abono > Currency()) ui->edtAbono->setText(conFormatoEdo(Abono));
    // Matters for returned supplier cheques, whose cargo is disabled and whose amount is therefore
    // entered here.
    buscaPagoPorImporte(Abono);
}

void TfrmEstadoBancario::buscaPagoPorImporte(Currency importe) {
    auto *u = ui.get();
    const QString &f = TipoMovimientoFijo;
    QComboBox *lista = f == QLatin1String("CH")     ? u->cbxCHProv
                       : f == QLatin1String("CHDP") ? u->cbxCHDevProv
                       : f == QLatin1String("TD")   ? u->cbxTarjetas
                                                    : nullptr;
    // A payment already picked is never replaced by a search, and a zero amount can't identify
    // one.
    if (!lista || IDCheque > 0 || importe <= Currency()) return;
    // Typed without a pick, the number is the cheque's (the card's, for a card
    // payment) and the kind is the code's.
    const bool tarjeta = f == QLatin1String("TD");
    // Numero holds what eligePago took from the typed text; text that is not a number gives 0.
    const int numero = Numero.trimmed().toInt();
    // Card and cheque numbers are separate arguments, the unused one being 0. Number 77 typed
    // under "TD" is searched as cheque 0, card 77, kind "Tarjeta de Débito".
    IDCheque = func->IDChequePorImporte(Ejercicio, Mes, IDCuentaBanco, tarjeta ? 0 : numero, tarjeta ? numero : 0,
                                        tarjeta ? QStringLiteral("Tarjeta de Débito") : QStringLiteral("Cheque"),
                                        Referencia, importe);
    // A payment another line of the grid already points at is not this one.
    const qv::ui::Grid *g = u->grdEstadoBancario;
    // Setting IDCheque to 0 also ends the loop, and the line then counts as having no payment.
    for (int r = 1; IDCheque > 0 && r < g->rowCount(); ++r)
        if (enteroCelda(g, colIDCheque, r) == IDCheque) IDCheque = 0;
    if (IDCheque <= 0) return;
    // Called for totalPago_ and the kept kind, numbers and date; the returned data is not used, so
    // number and reference are not rebuilt from it here.
    leePago();
    // The payment found is the list's item from now on, so that the apply takes it out.
    const qv::ui::Lista &ids = lista == u->cbxCHProv      ? cbxCHProvID
                               : lista == u->cbxCHDevProv ? cbxCHDevProvID
                                                          : cbxTarjetasID;
    const int i = ids.indexOf(QString::number(IDCheque));
    // Position 0 is not a payment and -1 means not found. A payment that isn't listed still stays
    // in IDCheque and can be applied; there is just no item to select.
    if (i > 0) {
        lista->setCurrentIndex(i);
        ComboStr = lista->itemText(i);
    }
}

// A code without a target here leaves the focus where it is.
void TfrmEstadoBancario::EnfocarCaptura(bool desdeTipo) {
    auto *u = ui.get();
    const QString &f = TipoMovimientoFijo;
    const auto es = [&f](std::initializer_list<const char *> codigos) {
        for (const char *c : codigos)
            if (f == QLatin1String(c)) return true;
        return false;
    };
    QWidget *destino = nullptr;
    if (f == QLatin1String("DEP."))
        destino = u->cbxFichasDep;
    else if (f == QLatin1String("TRAS INTERB ENT"))
        destino = u->cbxNomBancoEnt;
    else if (f == QLatin1String("CH"))
        destino = u->cbxCHProv;
    else if (f == QLatin1String("TD"))
        destino = u->cbxTarjetas;
    else if (f == QLatin1String("TRANSF."))
        destino = u->cbxTransf;
    else if (f == QLatin1String("CHDC"))
        destino = u->cbxCHCte;
    else if (f == QLatin1String("CHDP"))
        destino = u->cbxCHDevProv;
    else if (es({"IDE", "ISR BANCARIO", "PAGO PB", "INT.PB"}))
        destino = u->edtCargo;
    else if (f == QLatin1String("PAGO IMPUESTOS"))
        destino = u->cbxChequeImp;
    else if (f == QLatin1String("INT.GAN"))
        destino = u->edtAbono;
    else if (es({"COM.", "IVA", "REEMB. COM."}) || (desdeTipo && es({"ERROR BANCARIO", "CANCELACION COM"})))
        destino = u->edtReferencia;
    else if (f == QLatin1String("CARGO DIVERSO"))
        destino = u->edtNumCargo;
    else if (f == QLatin1String("TRAS INTERB SAL"))
        destino = u->cbxNomBancoSal;
    // isVisibleTo(this) asks whether the control is hidden inside this window, and holds even if
    // the window itself is not on screen.
    if (destino && destino->isVisibleTo(this) && destino->isEnabled()) destino->setFocus();
}

void TfrmEstadoBancario::enterEnReferencia() {
    auto *u = ui.get();
    const QString &f = TipoMovimientoFijo;
    if (f.isEmpty()) return;
    // The cargo is the default step; the branches below cover the codes that continue in the abono
    // or in a list.
    QWidget *destino = u->edtCargo;
    if (f == QLatin1String("DEP.") || f == QLatin1String("REEMB. COM."))
        destino = u->edtAbono;
    else if (f == QLatin1String("TRAS INTERB ENT"))
        destino = u->cbxNomBancoEnt;
    else if (f == QLatin1String("TRAS INTERB SAL"))
        destino = u->cbxNomBancoSal;
    else if (f == QLatin1String("CH") || f == QLatin1String("TD") || f == QLatin1String("TRANSF.") ||
             f == QLatin1String("CHDP"))
        destino = u->cbxCHProv;
    else if (f == QLatin1String("CHDC"))
        destino = u->cbxCHCte;
    // If the chosen control is hidden or disabled under the current code, the focus doesn't move.
    if (destino->isVisibleTo(this) && destino->isEnabled()) destino->setFocus();
}

// Adds up all the complaints instead of stopping at the first, so the user sees them in one
// message. hayDiferencia is raised just by amounts that don't match the document, and
// btnAplicarClick then asks for confirmation instead of refusing. The result is true only if
// nothing was added to the text.
bool TfrmEstadoBancario::ValidarLinea(QString &m, bool &hayDiferencia) {
    const QString &f = TipoMovimientoFijo;
    if (IDTipoMovimiento <= 0 || f.isEmpty()) m += QStringLiteral("Debe seleccionar el tipo de movimiento. ");
    // The month is tested before the date is built from it. Day 30 in February is refused here
    // even if the warning on leaving the field was ignored.
    if (Dia <= 0 || Mes < 1 || Mes > 12 || Dia > QDate(Ejercicio, Mes, 1).daysInMonth())
        m += QStringLiteral("Debe capturar un número válido de día. ");
    // The pickers write their proposed amounts into the edits without touching Cargo and Abono, so
    // both are read again before they are compared or written to the grid.
    Cargo = qv::ui::importeDe(ui->edtCargo);
    Abono = qv::ui::importeDe(ui->edtAbono);
    const bool c = Cargo > Currency(), a = Abono > Currency();
    // A bank error is the one code that may carry both amounts, and then they must match: 150.00
    // and 150.00 pass, 150.00 and 100.00 don't. Other codes take exactly one positive amount.
    if (f != QLatin1String("ERROR BANCARIO")) {
        if (!c && !a) m += QStringLiteral("Debe capturar una cantidad para el cargo o el abono. ");
        if (c && a) m += QStringLiteral("Solo debe capturar una cantidad, ya sea de cargo o abono, pero no ambas. ");
    } else if (c && a && Cargo != Abono) {
        m += QStringLiteral("la cantidad debe ser igual en cargo y el abono. ");
    }
    const auto difiere = [&](bool si, const char *texto) {
        if (!si) return;
        m += QString::fromUtf8(texto);
        hayDiferencia = true;
    };
    if (f == QLatin1String("CH")) {
        // totalPago_ is already net of the grid's other lines when the cheque was picked, so the
        // cargo has to match what is left, not necessarily the cheque's full amount.
        if (IDCheque <= 0)
            m += QStringLiteral("No se localizó el cheque. ");
        else
            difiere(totalPago_ != Cargo, "Hay diferencia en la cantidad el cheque y el cargo. ");
    } else if (f == QLatin1String("TRANSF.")) {
        // Unlike a cheque, a transfer may be charged in parts: with 600.00 left, a cargo of 400.00
        // passes and one of 700.00 raises the difference.
        if (IDCheque <= 0)
            m += QStringLiteral("No se localizó la transferencia. ");
        else
            difiere(totalPago_ < Cargo, "No se le puede aplicar mas cargos que el saldo que tiene. ");
    } else if (f == QLatin1String("TD")) {
        if (IDCheque <= 0)
            m += QStringLiteral("No se localizó la tarj. de débito. ");
        else
            difiere(totalPago_ != Cargo, "Hay diferencia en la cantidad de la Tarjeta y el cargo. ");
    } else if (f == QLatin1String("DEP.")) {
        if (IDFicha <= 0)
            m += QStringLiteral("No se localizó el depósito. ");
        else
            difiere(totalFicha_ != Abono, "Hay diferencia en la cantidad de la ficha y el abono. ");
    } else if (f == QLatin1String("TRAS INTERB ENT") && IDBancoCuentaEnt <= 0) {
        m += QStringLiteral("Debe seleccionar la cuenta de entrada para la transferencia. ");
    } else if (f == QLatin1String("CHDC")) {
        if (IDFicha <= 0) m += QStringLiteral("No se localizó el cheque de la devolución. ");
        if (IDBancoCheque <= 0) m += QStringLiteral("No se localizó el banco del cheque. ");
    } else if (f == QLatin1String("CHDP") && IDCheque <= 0) {
        m += QStringLiteral("No se localizó el cheque de la devolución. ");
    } else if (f == QLatin1String("PAGO IMPUESTOS")) {
        if (IDCheque <= 0)
            m += QStringLiteral("No se localizó la transferencia. ");
        else
            difiere(totalPago_ != Cargo, "Hay diferencia en la cantidad de la Tranferencia y el cargo. ");
    } else if (f == QLatin1String("TRAS INTERB SAL") && IDBancoCuentaSal <= 0) {
        m += QStringLiteral("Debe seleccionar la cuenta de salida para la transferencia. ");
    }
    // The row written to the grid uses 0 for no payment, so a negative lookup result is brought
    // down to that same value.
    if (IDCheque < 0) IDCheque = 0;
    return m.isEmpty();
}

// Returns the row to write on, reusing the last one if its cells from day to balance are all
// empty. Row 0 is the heading and is never reused. The hidden id columns are not looked at, so a
// row counts as blank by its visible cells alone.
int TfrmEstadoBancario::filaNueva() {
    qv::ui::Grid *g = ui->grdEstadoBancario;
    const int ultima = g->rowCount() - 1;
    bool vacia = ultima >= 1;
    for (int c = colDia; vacia && c <= colSaldo; ++c) vacia = g->cell(c, ultima).isEmpty();
    if (vacia) return ultima;
    const int r = g->addRow();
    g->addCheckBox(colMarca, r);
    return r;
}

// The caller passes what differs between a line and the ones generated with it: type, fixed code
// and amounts. Day, number, reference and document ids come from the members, so generated lines
// share them.
void TfrmEstadoBancario::escribeFila(int r, const QString &tipo, const QString &fijo, int idTipo, Currency cargo,
                                     Currency abono) {
    qv::ui::Grid *g = ui->grdEstadoBancario;
    // The values follow the order of Col from colDia on; a column added to or moved in the enum
    // needs the same change here. The balance is a provisional 0.00 until
    // grdEstadoBancarioEditingDone works it out.
    g->setRow(r,
              {QString::number(Dia),
               tipo,
               Numero,
               Referencia,
               conFormatoEdo(cargo),
               conFormatoEdo(abono),
               QStringLiteral("0.00"),
               QString::number(idTipo),
               QString::number(IDCheque),
               QString::number(IDFicha),
               QStringLiteral("0"),
               QStringLiteral("0"),
               QStringLiteral("0"),
               QStringLiteral("0"),
               QStringLiteral("0"),
               QStringLiteral("0"),
               QString(),
               fijo,
               QString::number(IDBancoCheque),
               ComboStr,
               QString::number(IDBancoCuentaEnt),
               QString::number(IDBancoCuentaSal)},
              colDia);
}

// Checks the account and the statement, validates the capture, writes the line and those it
// generates, takes the used document out of its list, and finally clears the capture. An early
// return leaves what was typed in place.
void TfrmEstadoBancario::btnAplicarClick() {
    auto *u = ui.get();
    // Gives the account list one chance to set IDCuentaBanco before the apply is refused.
    if (IDCuentaBanco < 1) cbxNomBancoChange();
    if (IDCuentaBanco < 1) return qv::ui::message(QStringLiteral("Debe seleccionar una cuenta de banco"));
    if (IDEstadoCuenta <= 0)
        return qv::ui::message(QStringLiteral("No está seleccionado el estado de cuenta, verifique. "));
    Dia = qv::ui::enteroDe(ui->edtDia);
    QString m;
    bool diferencia = false;
    if (!ValidarLinea(m, diferencia)) {
        if (!diferencia) return qv::ui::message(m);
        // No and Cancel both return to the capture; just Yes applies the line with the difference.
        if (qv::ui::confirmYesNoCancel(QStringLiteral("Hay diferencia en las cantidades ¿Desea continuar?")) !=
            qv::ui::Answer::Yes)
            return;
    }
    const QString &f = TipoMovimientoFijo;
    const bool comision = f == QLatin1String("COM.") || f == QLatin1String("CANCELACION COM");
    // IVA is worked out on the cargo of a commission or its cancellation, or on the abono of a
    // refund. For other codes the base is zero, so no IVA line follows. With PorcIVA at 16, a
    // commission of 250.00 gives 40.00.
    const Currency base = comision ? Cargo : f == QLatin1String("REEMB. COM.") ? Abono : Currency();
    // base × rate / 100 in one exact step, then to cents.
    const Currency iva = func->Redondea2Decimales(base.share(PorcIVA, Currency(100)));
    // The generated IVA lines need the id of their own movement type, since IDTipoMovimiento
    // belongs to the chosen one.
    const int idIVA = func->IDTipoMovimientoPorFijo(QStringLiteral("IVA"));
    const QString IVA = QStringLiteral("IVA");
    // With a cargo of 250.00 and IVA of 40.00 four lines result: charges of 250.00 and 40.00, then
    // credits of 250.00 and 40.00, so the running balance ends where it began. Without IVA there
    // are two.
    if (f == QLatin1String("CANCELACION COM")) {
        // The reversal restates the commission and its IVA before undoing them.
        escribeFila(filaNueva(), QStringLiteral("COM."), QStringLiteral("COM."), IDTipoMovimiento, Cargo, Abono);
        if (iva > Currency()) escribeFila(filaNueva(), IVA, IVA, idIVA, iva, {});
        const int r = u->grdEstadoBancario->addRow();
        u->grdEstadoBancario->addCheckBox(colMarca, r);
        escribeFila(r, TipoMovimiento, f, IDTipoMovimiento, {}, Cargo);
        // Only the visible name says it is a cancellation; fixed code and type id remain those of
        // IVA.
        if (iva > Currency()) escribeFila(filaNueva(), QStringLiteral("CANCELACIÓN IVA"), IVA, idIVA, {}, iva);
    } else {
        escribeFila(filaNueva(), TipoMovimiento, f, IDTipoMovimiento, Cargo, Abono);
        // The IVA goes on the same side as its amount: a cargo for a commission, an abono for a
        // refund.
        if (f == QLatin1String("COM.") && iva > Currency()) escribeFila(filaNueva(), IVA, IVA, idIVA, iva, {});
        if (f == QLatin1String("REEMB. COM.") && iva > Currency()) escribeFila(filaNueva(), IVA, IVA, idIVA, {}, iva);
    }
    // The picked payment or voucher leaves its list (a transfer only once used up).
    const auto quita = [this](QComboBox *c, qv::ui::Lista &ids) {
        const int i = c->currentIndex();
        const int id = c == ui->cbxFichasDep ? IDFicha : IDCheque;
        // The item is removed only if it is the very document the line used. If another item is
        // current, as can happen with a payment found by amount that isn't listed, the list stays
        // as it is.
        if (i <= 0 || ids.item(i).toInt() != id) return;
        c->removeItem(i);
        // The id list loses the same position as the combo; otherwise each later item would point
        // at the wrong document.
        QStringList resto = ids.items();
        resto.removeAt(i);
        ids.assign(resto);
    };
    if (f == QLatin1String("DEP."))
        quita(u->cbxFichasDep, cbxFichasDepID);
    else if (f == QLatin1String("CH"))
        quita(u->cbxCHProv, cbxCHProvID);
    else if (f == QLatin1String("TD"))
        quita(u->cbxTarjetas, cbxTarjetasID);
    else if (f == QLatin1String("CHDP"))
        quita(u->cbxCHDevProv, cbxCHDevProvID);
    else if (f == QLatin1String("PAGO IMPUESTOS"))
        quita(u->cbxChequeImp, cbxChequeImpID);
    else if (f == QLatin1String("TRANSF.")) {
        // A transfer spread over several lines stays listed with what is left of it.
        const Currency resto = totalPago_ - Cargo;
        const int i = u->cbxTransf->currentIndex();
        // With 600.00 left and a cargo of 400.00 the item stays and its text now shows 200.00. The
        // text is only for display: on the next pick eligePago reads the full total and subtracts
        // the grid's lines again.
        if (resto <= Currency())
            quita(u->cbxTransf, cbxTransfID);
        else if (i > 0 && tipoPago_ == QLatin1String("Transferencia"))
            u->cbxTransf->setItemText(i, fechaPago_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                                             conFormatoEdo(resto) + QStringLiteral(" - ") +
                                             QString::number(numChequePago_));
    }
    // Must follow the list updates above, which still need the current indexes, the ids and
    // totalPago_ that this call resets.
    LimpiarCaptura();
    // Replaces the provisional balances of the new rows with the real running ones and updates the
    // totals.
    grdEstadoBancarioEditingDone();
    u->edtDia->setFocus();
}

// Looks up the payment in IDCheque, which the caller must have set. The total goes directly into
// totalPago_ as the full amount, overwriting any remainder worked out before, so eligePago
// subtracts the grid's lines after this call.
TfrmEstadoBancario::DatosPago TfrmEstadoBancario::leePago() {
    DatosPago d;
    func->BuscaDatosCheque(IDCheque, d.numCheque, d.numTarjeta, d.fecha, totalPago_, d.comp, d.tipo, d.clave, d.linea,
                           d.gasto, d.refGasto);
    // Kept beyond the returned data because btnAplicarClick needs kind, number and date to rewrite
    // the text of a partly used transfer.
    tipoPago_ = d.tipo;
    numChequePago_ = d.numCheque;
    numTarjetaPago_ = d.numTarjeta;
    fechaPago_ = d.fecha;
    return d;
}
