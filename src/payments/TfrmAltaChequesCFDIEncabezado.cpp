// The header of the payment window: the bank account, the apply-to kind and
// its number proposal, the date and its period, the rate, the beneficiary
// (a supplier or salesman found by name), the amount, and the account's
// payments of the month with the recall of one by its number.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "payments/TfrmAltaChequesCFDI.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "ui_TfrmAltaChequesCFDI.h"

#include <QHeaderView>

using qv::Currency;
using qv::payments::Pago;

namespace {
// Compared with the text of the apply-to list, so it must match the entry FormCreate adds there.
const QString CanceladoEncabezado = QStringLiteral("Cheque Cancelado");
// The position is the grid column. The blank title belongs to the check boxes, and FilaCheque
// fills the others from column 1 in this same order, so a column added here needs its value there.
const QStringList kTitulosCheques = {QString(),
                                     QStringLiteral("Fecha"),
                                     QStringLiteral("No."),
                                     QStringLiteral("Descripcion"),
                                     QStringLiteral("Beneficiario"),
                                     QStringLiteral("Importe"),
                                     QStringLiteral("IDCheque"),
                                     QStringLiteral("Ejercicio"),
                                     QStringLiteral("Mes"),
                                     QStringLiteral("Tipo Cheque"),
                                     QStringLiteral("Clave cheque"),
                                     QStringLiteral("Num Cheque Comp")};
// Text that is no date, such as 31/02/2025, becomes 01/01/1900. Callers therefore get a valid date
// in every case, and the period they derive from bad text is month 1 of 1900.
QDate fechaDeTexto(const QString &t) {
    const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate(1900, 1, 1);
}
// Runs a shared query with the given parameters, closing it before binding and after reading so
// the next user finds it free. No row gives 0, which makes the first number proposed 1.
int numeroMaximo(qv::db::Query &q, const std::initializer_list<std::pair<QString, QVariant>> &p) {
    q.close();
    for (const auto &[n, v] : p) q.bind(n, v);
    q.open();
    const int n = q.isEmpty() ? 0 : q.field(QStringLiteral("numcheque")).asInteger();
    q.close();
    return n;
}
}  // namespace

void TfrmAltaChequesCFDI::PreparaGridCheques() {
    qv::ui::Grid *g = ui->grdCheques;
    g->clear();
    g->setColCount(int(kTitulosCheques.size()));
    // One title row and one blank data row: the grid has a data row even with no payments, and
    // both ConsultaCheques and AgregaChequeLista fill that row before adding others.
    g->setRowCount(2);
    g->setFixedRows(1);
    // The titles live in fixed row 0, which is why Qt's own headers are hidden.
    g->setRow(0, kTitulosCheques);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setColWidth(0, 22);
    const QList<int> anchos{75, 80, 260, 240, 100};
    for (int i = 0; i < anchos.size(); ++i) g->setColWidth(i + 1, anchos[i]);
    // Columns 6 onwards, from IDCheque to the compound number, are hidden but carry data of each
    // payment along with its row.
    for (int c = 6; c < g->colCount(); ++c) g->setColHidden(c, true);
    g->addCheckBox(0, 1, false);
}

void TfrmAltaChequesCFDI::LlenaCuentasBancos(bool soloFiltradas) {
    qv::ui::Lista nombres(ui->cbxNomBanco);
    // This order has to match cols below: list i receives column i, and the seven lists share
    // their row numbers with the visible combo.
    qv::ui::Lista *listas[] = {&cbxIDBancoCta,      &cbxNomBan,           &cbxIDBancoCtaFluct, &cbxIDMonedaBanco,
                               &cbxTipoMonedaBanco, &cbxIDBancoPrincipal, &cbxSimbMoneda};
    QStringList vistos{QStringLiteral("[Seleccione]")};
    QList<QStringList> valores(7);
    // Row 0 is the entry without an account. The four ID lists hold "0" there and the text lists
    // an empty string, so the rows stay aligned with the names.
    for (int i = 0; i < 7; ++i) valores[i] << (i == 0 || i == 2 || i == 3 || i == 5 ? QStringLiteral("0") : QString());
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idcuentacontable, nombanco, cuentabancaria, idcuentafluctuacion, idmoneda, "
                                   "tipomoneda, idbanco, simbolo FROM vista_bancos_cuentas WHERE estadoregistro = "
                                   "'Activo' AND idempresa = :e AND idsucursal = :s") +
                        (soloFiltradas ? QStringLiteral(" AND filtrobancos = 1 ") : QString()) +
                        QStringLiteral(" ORDER BY nombanco, cuentabancaria "));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    for (q.open(); !q.eof(); q.next()) {
        const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        const bool pesos = t("tipomoneda").trimmed().toUpper() == QStringLiteral("PESOS");
        // An account in another currency carries its symbol: bank "Norte", symbol "US$" and
        // account 123 read "Norte (US$)  - 123", while a peso account reads "Norte - 123".
        vistos << (pesos ? t("nombanco") + QStringLiteral(" - ") + t("cuentabancaria")
                         : t("nombanco") + QStringLiteral(" (") + t("simbolo") + QStringLiteral(") ") +
                               QStringLiteral(" - ") + t("cuentabancaria"));
        const char *cols[] = {"idcuentacontable", "nombanco", "idcuentafluctuacion", "idmoneda", "tipomoneda",
                              "idbanco",          "simbolo"};
        for (int i = 0; i < 7; ++i) valores[i] << t(cols[i]);
    }
    // The lists are handed over after the query has been read to its end, so the names and the
    // hidden values change together.
    nombres.assign(vistos);
    for (int i = 0; i < 7; ++i) listas[i]->assign(valores[i]);
    ui->cbxNomBanco->setCurrentIndex(0);
}

void TfrmAltaChequesCFDI::CambiaCuentaBanco() {
    auto *u = ui.get();
    u->lblImporte->setText(QStringLiteral("Importe"));
    const int i = u->cbxNomBanco->currentIndex();
    // Index 0 and -1 both mean no account, and the fields fall back to 0 or blank so nothing of
    // the previous account stays in the payment.
    Cheque.IDBancoCuenta = i > 0 ? cbxIDBancoCta.item(i).toInt() : 0;
    Cheque.NomBanco = i > 0 ? cbxNomBan.item(i) : QString();
    Cheque.IDCuentaFluctuacion = i > 0 ? cbxIDBancoCtaFluct.item(i).toInt() : 0;
    Cheque.IDMonedaBanco = i > 0 ? cbxIDMonedaBanco.item(i).toInt() : 0;
    Cheque.TipoMonedaBanco = i > 0 ? cbxTipoMonedaBanco.item(i) : QString();
    Cheque.IDBanco = i > 0 ? cbxIDBancoPrincipal.item(i).toInt() : 0;
    Cheque.SimboloMoneda = i > 0 ? cbxSimbMoneda.item(i) : QString();
    u->lblSimbolo->setText(Cheque.SimboloMoneda);
    if (i > 0) u->lblImporte->setText(QStringLiteral("Importe (") + Cheque.SimboloMoneda + QStringLiteral(")"));
    qv::ui::Lista tarjetas(u->cbxNumTarjeta);
    func->LlenaTarjetas(tarjetas, Cheque.IDBancoCuenta);
    u->cbxNumTarjeta->setCurrentIndex(0);
    // Numbers run by account, so a change of account asks for a new proposal even when one had
    // been typed.
    ProponerNumero = true;
    // Has to follow the assignments above: it ends in the date handler, which proposes the number
    // from IDBancoCuenta and takes the day's rate for IDMonedaBanco.
    cbxAplicarAChange();
    u->edtSaldoBanco->setText(i > 0 ? qv::conMascara(func->SaldoCuentaTotal(Cheque.IDBancoCuenta)) : QString());
    u->cbxTituloOperacion->setEnabled(true);
    // An account in another currency moves the title to the dollar suppliers when the list has
    // that entry. The handler is called by hand because setCurrentIndex does not emit activated.
    if (Cheque.IDMonedaBanco > 0 && Cheque.TipoMonedaBanco != QStringLiteral("Pesos")) {
        const int t = u->cbxTituloOperacion->findText(QStringLiteral("Proveedores Dlls"));
        if (t >= 0) {
            u->cbxTituloOperacion->setCurrentIndex(t);
            cbxTituloOperacionChange();
        }
    }
}

void TfrmAltaChequesCFDI::cbxAplicarAChange() {
    auto *u = ui.get();
    // Everything that depends on the kind is hidden first; the branches below then show only what
    // their kind needs, so nothing remains from the previous one.
    for (QWidget *w : std::initializer_list<QWidget *>{u->stxPosfechado, u->dtpFechaPos, u->rgpPosfechar, u->edtMes,
                                                       u->lblMes, u->lblBancoDest, u->cbxBancoDest, u->lblNumCtaDest,
                                                       u->edtNumCtaDest, u->lblNumTarjeta, u->cbxNumTarjeta})
        w->hide();
    const QString tipo = u->cbxAplicarA->currentText();
    // Entry 0 leaves the kind blank, and ProponeNumero then proposes nothing.
    Cheque.TipoCheque = u->cbxAplicarA->currentIndex() > 0 ? tipo : QString();
    u->edtNumCheque->setReadOnly(false);
    u->gbxDetCheque->setEnabled(true);
    Cheque.EstadoRegistro = QStringLiteral("Activo");
    Cheque.ChequeCancelado = false;
    // Leaving the list runs this method even without a new choice; comparing with the last kind
    // keeps that pass from asking for another number.
    if (tipo != AplicarAAnterior) ProponerNumero = true;
    const auto destino = [u] {
        for (QWidget *w : {static_cast<QWidget *>(u->lblBancoDest), static_cast<QWidget *>(u->cbxBancoDest),
                           static_cast<QWidget *>(u->lblNumCtaDest), static_cast<QWidget *>(u->edtNumCtaDest)})
            w->show();
    };
    if (tipo == QStringLiteral("Cheque")) {
        u->stxPosfechado->show();
        u->rgpPosfechar->show();
        // Going back to No keeps the postdating date hidden until Yes is chosen again.
        u->rbnPosfecharNo->setChecked(true);
    } else if (tipo == QStringLiteral("Tarjeta de Débito")) {
        u->lblNumTarjeta->show();
        u->cbxNumTarjeta->show();
        u->lblMes->show();
        u->edtMes->show();
        destino();
    } else if (tipo == QStringLiteral("Transferencia")) {
        u->lblMes->show();
        u->edtMes->show();
        destino();
    } else if (tipo == CanceladoEncabezado) {
        // A cancelled number has no detail: the group is disabled, the amount is 0 and the state
        // goes into the payment, leaving the number as what remains to be typed.
        u->gbxDetCheque->setEnabled(false);
        u->edtImporte->setText(QStringLiteral("0"));
        Cheque.EstadoRegistro = QStringLiteral("Cancelado");
        Cheque.ChequeCancelado = true;
        if (u->edtNumCheque->isVisibleTo(this)) u->edtNumCheque->setFocus();
    }
    AplicarAAnterior = tipo;
    // The date handler finishes the work for the new kind: period, number proposal, rate and tax
    // percentage.
    edtFechaChequeExit();
}

void TfrmAltaChequesCFDI::edtFechaChequeExit() {
    auto *u = ui.get();
    const QDate fecha = fechaDeTexto(u->edtFechaCheque->text());
    Cheque.FechaCaptura = fecha.startOfDay();
    // Compared before the period is overwritten. With month 3 of 2025 in the payment, a date of
    // 02/04/2025 counts as moved and 28/03/2025 does not.
    const bool movido = fecha.month() != Cheque.Mes || fecha.year() != Cheque.Ejercicio;
    Cheque.Ejercicio = fecha.year();
    Cheque.Mes = fecha.month();
    // In a closed period the message ends the method, so no number is proposed and no rate is
    // loaded.
    if (!func->ValidaPeriodoAbierto(Cheque.Ejercicio, Cheque.Mes)) {
        qv::ui::message(func->MensajeError);
        return;
    }
    u->dtpFechaPos->setDate(fecha);
    AplicarAAnterior = u->cbxAplicarA->currentText();
    Cheque.TipoCheque = u->cbxAplicarA->currentIndex() > 0 ? AplicarAAnterior : QString();
    u->edtMes->setText(QString::number(fecha.month()));
    ProponeNumero(movido);
    MesAnterior = fecha.month() == 1 ? 12 : fecha.month() - 1;
    EjercicioAnterior = fecha.month() == 1 ? fecha.year() - 1 : fecha.year();
    // The rate depends on both the account's currency and the day, so it is taken again on each
    // pass.
    Cheque.TipoCambio = func->TipoCambioDia(Cheque.IDMonedaBanco, fecha).toCurrency();
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), fecha.year());
}

// The next number of the account for the kind, shown as a proposal: the save
// writes the number typed, and a number taken meanwhile is refused by the
// payment's key with its own message.
void TfrmAltaChequesCFDI::ProponeNumero(bool periodoMovido) {
    const QString tipo = Cheque.TipoCheque;
    const bool proponer = ProponerNumero || ProponerNumeroInicial;
    // -1 means that no proposal is due, while 0 means that the account has no payment of the kind
    // yet and gives number 1.
    int n = -1;
    // Cheques are numbered along the whole account, so their query gets the account alone and a
    // new month does not restart them. Transfers and debit cards are looked up by account, month
    // and year, which is why a moved period asks for a number even with both flags down.
    const std::pair<QString, QVariant> cuenta{QStringLiteral("pIDBancoCuenta"), Cheque.IDBancoCuenta};
    const std::pair<QString, QVariant> mes{QStringLiteral("pMes"), Cheque.Mes};
    const std::pair<QString, QVariant> anio{QStringLiteral("pEjercicio"), Cheque.Ejercicio};
    if (tipo == QStringLiteral("Cheque") && proponer)
        n = numeroMaximo(qry->ChequesNumMax, {cuenta});
    else if (tipo == QStringLiteral("Transferencia") && (proponer || periodoMovido))
        n = numeroMaximo(qry->TranNumMax, {cuenta, mes, anio});
    else if (tipo == QStringLiteral("Tarjeta de Débito") && (proponer || periodoMovido))
        n = numeroMaximo(qry->TarjetaNumMax, {cuenta, mes, anio});
    // A highest number of 57 proposes 58. Writing it fires textChanged, which lowers
    // ProponerNumero.
    if (n >= 0) ui->edtNumCheque->setText(QString::number(n + 1));
}

void TfrmAltaChequesCFDI::edtNumChequeKeyPress() {
    auto *u = ui.get();
    int numero = 0;
    // A number that cannot be read stops here, before the capture is cleared or a payment is
    // looked up.
    if (!qv::ui::enteroDe(u->edtNumCheque, numero)) return;
    Cheque.NumCheque = numero;
    // The search includes account, period and kind, as the same number can come back in another
    // month or under another kind.
    const int id = func->IDChequePorNumero(Cheque.IDBancoCuenta, numero, 0, Cheque.Ejercicio, Cheque.Mes,
                                           u->cbxAplicarA->currentText());
    // Clears for both outcomes and has to precede the recall: it also unlocks the header, hides
    // the print button and empties the fields that MuestraChequeExistente fills.
    LimpiaCaptura();
    if (id > 0) {
        Cheque.IDCheque = id;
        u->btnImprimir->show();
        MuestraChequeExistente();
        // Locked last, after the fields are filled, so a payment already stored can be seen and
        // printed but not saved again.
        BloqueaCaptura(true);
        return;
    }
    Cheque.IDCheque = 0;
    if (u->edtNumCheque->text().trimmed().isEmpty()) return;
    // A cancelled number has no detail to capture, so the focus goes straight to the save button.
    if (Cheque.ChequeCancelado)
        u->btnGuardar->setFocus();
    else if (u->cbxTituloOperacion->isEnabled())
        u->cbxTituloOperacion->setFocus();
    else
        u->cbxTipoOperacion->setFocus();
}

void TfrmAltaChequesCFDI::LimpiaCaptura() {
    auto *u = ui.get();
    // Unlike LimpiaPantalla, this keeps the account, date, kind and number, because it runs in the
    // middle of looking a number up.
    BloqueaCaptura(false);
    u->stxImprimir->clear();
    u->btnImprimir->hide();
    LimpiaPaneles();
    // The amount 0 set for a cancelled number stays.
    if (!Cheque.ChequeCancelado) u->edtImporte->clear();
    u->cbxBeneficiario->setCurrentIndex(-1);
    u->cbxBeneficiario->setEditText(QString());
    Cheque.Beneficiario.clear();
    u->edtSaldoCH->clear();
    Cheque.IDProveedor = Cheque.IDCtaProveedor = Cheque.IDCtaProveedorDlls = 0;
    u->cbxTituloOperacion->setEnabled(true);
    // A cancelled number keeps its Cancelado state; otherwise the payment goes back to Activo.
    if (!Cheque.ChequeCancelado) {
        Cheque.EstadoRegistro = QStringLiteral("Activo");
        u->gbxDetCheque->setEnabled(true);
    }
}

void TfrmAltaChequesCFDI::MuestraChequeExistente() {
    auto *u = ui.get();
    qv::db::Query &q = qry->ChequesporID;
    q.close();
    q.bind(QStringLiteral("pIDCheque"), Cheque.IDCheque);
    q.open();
    if (!q.isEmpty()) {
        // Setting text from code does not emit editingFinished, so the recalled date triggers
        // neither a new period nor a new number.
        u->edtFechaCheque->setText(q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        u->cbxBeneficiario->setEditText(q.field(QStringLiteral("beneficiario")).asString());
        u->edtImporte->setText(qv::conMascara(q.field(QStringLiteral("totalcheque")).asCurrency()));
    }
    q.close();
    // Written directly because the panels are not filled for a recalled payment; the calculation
    // would show its whole amount as still to apply.
    u->edtSaldoCH->setText(QStringLiteral("0.00"));
    qv::db::Query &c = qry->ChequesContaporID;
    c.close();
    c.bind(QStringLiteral("pIDCheque"), Cheque.IDCheque);
    c.open();
    // The ledger lines are only counted, to choose the voucher size: 8 lines ask for the small one
    // and 9 for the large one.
    int filas = 0;
    for (; !c.eof(); c.next()) ++filas;
    c.close();
    u->stxImprimir->setText(filas < 9 ? QStringLiteral("Imprimir en póliza chica")
                                      : QStringLiteral("Imprimir en póliza grande"));
}

void TfrmAltaChequesCFDI::BloqueaCaptura(bool bloquea) {
    auto *u = ui.get();
    // The number box is not in this list, nor are the print and clear buttons.
    for (QWidget *w : {static_cast<QWidget *>(u->cbxNomBanco), static_cast<QWidget *>(u->edtFechaCheque),
                       static_cast<QWidget *>(u->cbxAplicarA), static_cast<QWidget *>(u->cbxNumTarjeta),
                       static_cast<QWidget *>(u->edtMes), static_cast<QWidget *>(u->gbxDetCheque),
                       static_cast<QWidget *>(u->btnGuardar)})
        w->setEnabled(!bloquea);
    // The panel named gbxTraspasoCta is left as it is, both when locking and unlocking. It is
    // found by its object name, so renaming the widget would bring it under the lock.
    for (qv::payments::PanelPago *p : Paneles)
        if (p->panel()->objectName() != QStringLiteral("gbxTraspasoCta")) p->panel()->setEnabled(!bloquea);
}

void TfrmAltaChequesCFDI::cbxNumTarjetaChange() {
    auto *u = ui.get();
    // Cleared first, so that entry 0 or a card not found in the account leaves the payment without
    // a card.
    Cheque.IDTarjeta = Cheque.NumTarjeta = 0;
    if (u->cbxNumTarjeta->currentIndex() <= 0) return;
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idtarjeta, numtarjeta FROM tarjetas WHERE idbancocuenta "
                                                     "= :c AND numtarjeta = :n"));
    q.bind(QStringLiteral("c"), Cheque.IDBancoCuenta)
        .bind(QStringLiteral("n"), u->cbxNumTarjeta->currentText().toInt());
    q.open();
    if (q.isEmpty()) return;
    Cheque.IDTarjeta = q.field(QStringLiteral("idtarjeta")).asInteger();
    Cheque.NumTarjeta = q.field(QStringLiteral("numtarjeta")).asInteger();
}

void TfrmAltaChequesCFDI::edtTipoCambioExit() {
    Cheque.TipoCambio = TipoCambioCapturado();
    // This is a warning only: the rate is already in the payment and stays there.
    if (Cheque.TipoCambio >= Currency::fromRaw(500000))
        qv::ui::message(QStringLiteral("El tipo de cambio es muy alto, verifique"));
}

// Reads the box itself and not Cheque.TipoCambio, so a panel asking through MarcoPago gets the
// rate as typed at that moment, to four decimals.
Currency TfrmAltaChequesCFDI::TipoCambioCapturado() const {
    return qv::ui::importeDe(ui->edtTipoCambio).rounded(4);
}

void TfrmAltaChequesCFDI::cbxBancoDestChange() {
    const int i = ui->cbxBancoDest->currentIndex();
    // cbxIDBanco shares its row numbers with the visible list; entry 0 or no selection gives ID 0.
    Cheque.IDBancoSATDest = i < 1 ? 0 : cbxIDBanco.item(i).toInt();
}

void TfrmAltaChequesCFDI::SeleccionaBeneficiario() {
    Pago &p = Cheque;
    // The old IDs go before the search, so a name that is not found cannot leave the payment
    // pointing to the previous supplier or salesman.
    p.IDProveedor = p.IDCtaProveedor = p.IDCtaProveedorDlls = p.NumProveedor = p.IDVendedor = p.IDCtaVendedor = 0;
    const QString nombre = ui->cbxBeneficiario->currentText().trimmed();
    p.Beneficiario = nombre;
    p.IDRFC = 0;
    p.IDCtaFluctuacionProveedor = 0;
    // Commissions are paid to salesmen; the name for the other kinds is looked up among the
    // suppliers of the current product type and currency.
    if (TipoOperacion != QStringLiteral("Comisiones por pagar")) {
        qv::db::Query &q = qry->ProveedoresporNom;
        q.close();
        q.bind(QStringLiteral("pNomProveedor"), nombre)
            .bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pTipoProveedor"), TipoProducto)
            .bind(QStringLiteral("pIDMoneda"), p.IDMonedaProveedor);
        q.open();
        if (!q.isEmpty()) {
            const auto i = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInteger(); };
            p.IDProveedor = i("idproveedor");
            p.IDCtaProveedor = i("idcuentacontable");
            p.IDCtaProveedorDlls = i("idcuentacontabledlls");
            p.IDCtaFluctuacionProveedor = i("idcuentafluctuacion");
            p.NumProveedor = i("numproveedor");
            p.RFC = q.field(QStringLiteral("rfc")).asString();
            // The stored name replaces the typed one, so the payment carries the spelling of the
            // supplier's record.
            p.Beneficiario = q.field(QStringLiteral("nomproveedor")).asString();
            p.IDRFC = func->BuscaRFC(p.RFC.trimmed());
            // A negative result from the search becomes 0, the same value the field has with no
            // supplier.
            if (p.IDRFC < 0) p.IDRFC = 0;
        } else {
            // With no match the payment has no beneficiary, although the typed text stays in the
            // box; cbxTipoOperacionKeyPress then sends the focus back to it.
            p.RFC.clear();
            p.Beneficiario.clear();
        }
        q.close();
    } else {
        qv::db::Query &q = qry->VendedoresporNom;
        q.close();
        q.bind(QStringLiteral("pNomVendedor"), nombre)
            .bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        q.open();
        if (!q.isEmpty()) {
            p.IDVendedor = q.field(QStringLiteral("idvendedor")).asInteger();
            p.IDCtaVendedor = q.field(QStringLiteral("idcuentacontable")).asInteger();
            p.NumVendedor = q.field(QStringLiteral("numvendedor")).asInteger();
            p.RFC = q.field(QStringLiteral("rfc")).asString();
            p.Beneficiario = q.field(QStringLiteral("nomvendedor")).asString();
            p.IDRFC = q.field(QStringLiteral("idrfc")).asInteger();
        } else {
            p.RFC.clear();
            p.Beneficiario.clear();
        }
        q.close();
    }
    // Told last, when the IDs, accounts and name are complete, since the panels share this payment
    // through MarcoPago.
    for (qv::payments::PanelPago *p : Paneles) p->beneficiarioCambio();
}

void TfrmAltaChequesCFDI::edtImporteExit() {
    Cheque.ImporteCheque = qv::ui::importeDe(ui->edtImporte).rounded(4);
    // The masked text has to be written before the balance is worked out, because
    // CalculaSaldoPorAplicar reads the amount from the box again and stores that reading in
    // ImporteCheque.
    ui->edtImporte->setText(qv::conMascara(Cheque.ImporteCheque));
    CalculaSaldoPorAplicar();
}

// --- The account's payments -----------------------------------------------------

TfrmAltaChequesCFDI::FilaLista TfrmAltaChequesCFDI::LeeFilaLista(qv::db::Query &q) {
    // Serves both the monthly list and the query by ID, so the two must return these column names.
    // The values follow the order of FilaLista's members; a member inserted there shifts them.
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    return {q.field(QStringLiteral("idcheque")).asInteger(),
            q.field(QStringLiteral("fecha")).asDate(),
            t("tipocheque"),
            t("clavecheque"),
            t("numcheque"),
            t("numtarjeta"),
            t("mes"),
            t("ejercicio"),
            t("beneficiario"),
            q.field(QStringLiteral("totalcheque")).asCurrency(),
            t("numchequecomp")};
}

void TfrmAltaChequesCFDI::FilaCheque(int fila, const FilaLista &c, bool agregada) {
    qv::ui::Grid *g = ui->grdCheques;
    // The row may already have a check box, as row 1 does after PreparaGridCheques; taking it off
    // first avoids two in one cell, and the new one starts unticked.
    g->removeCheckBox(0, fila);
    g->addCheckBox(0, fila, false);
    const bool tarjeta = c.tipo == QStringLiteral("Tarjeta de Débito");
    // An added row shows the key, two blanks and the number. In the monthly list, number 12 of
    // month 3 reads "3 - 12" for a transfer, a debit card shows the card number and the rest show
    // the plain number.
    QString numero;
    if (agregada)
        numero = c.clave + QStringLiteral("  ") + (tarjeta ? c.numTarjeta : c.numCheque);
    else if (tarjeta)
        numero = c.numTarjeta;
    else if (c.tipo == QStringLiteral("Transferencia"))
        numero = c.mes + QStringLiteral(" - ") + c.numCheque;
    else
        numero = c.numCheque;
    QString desc;
    func->DescCheque(c.id, desc);
    // Starts at column 1, past the check box. In the monthly list the year, month and kind are the
    // ones the query was filtered by; a row added after a save takes them from its own record.
    g->setRow(fila,
              {c.fecha.toString(QStringLiteral("dd/MM/yyyy")), numero, desc, c.beneficiario, qv::conMascara(c.total),
               QString::number(c.id), agregada ? c.ejercicio : QString::number(Cheque.Ejercicio),
               agregada ? c.mes : QString::number(Cheque.Mes), agregada ? c.tipo : Cheque.TipoCheque, c.clave,
               c.numChequeComp},
              1);
}

void TfrmAltaChequesCFDI::ConsultaCheques() {
    auto *u = ui.get();
    const QDate fecha = fechaDeTexto(u->edtFechaCheque->text());
    Cheque.FechaCaptura = fecha.startOfDay();
    Cheque.Ejercicio = fecha.year();
    Cheque.Mes = fecha.month();
    EjercicioCaja = fecha.year();
    // Cancelled numbers are listed together with the cheques, so the query is asked for that kind.
    Cheque.TipoCheque =
        u->cbxAplicarA->currentText() == CanceladoEncabezado ? QStringLiteral("Cheque") : u->cbxAplicarA->currentText();
    // Rebuilding the grid drops the previous list and leaves one blank row, which is also what an
    // account without payments in the month shows.
    PreparaGridCheques();
    qv::ui::Grid *g = u->grdCheques;
    qv::db::Query &q = qry->Cheques;
    // The query takes ranges; giving the same year and month as start and end limits it to the
    // month of the date box.
    q.close();
    q.bind(QStringLiteral("pIDBancoCuenta"), Cheque.IDBancoCuenta)
        .bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("pTipoCheque"), Cheque.TipoCheque)
        .bind(QStringLiteral("pEjercicioIni"), Cheque.Ejercicio)
        .bind(QStringLiteral("pEjercicioFin"), Cheque.Ejercicio)
        .bind(QStringLiteral("pMesIni"), Cheque.Mes)
        .bind(QStringLiteral("pMesFin"), Cheque.Mes);
    // Read whole before the descriptions are asked (a query of their own).
    QVector<FilaLista> filas;
    for (q.open(); !q.eof(); q.next()) filas << LeeFilaLista(q);
    q.close();
    // The first payment takes the blank row and the others add their own, so three payments end in
    // rows 1, 2 and 3.
    for (int i = 0; i < filas.size(); ++i) FilaCheque(i == 0 ? 1 : g->addRow(), filas[i], false);
    g->scrollToBottom();
}

void TfrmAltaChequesCFDI::AgregaChequeLista() {
    qv::ui::Grid *g = ui->grdCheques;
    qv::db::Query &q = qry->ChequesporID;
    q.close();
    q.bind(QStringLiteral("pIDCheque"), Cheque.IDCheque);
    q.open();
    // Noted while the query is open, because it is closed before FilaCheque asks for the
    // description.
    const bool hay = !q.isEmpty();
    const FilaLista c = hay ? LeeFilaLista(q) : FilaLista{};
    q.close();
    if (hay) {
        // The last row is reused when its cells from column 1 on are blank, as in an empty list;
        // column 0 is not looked at because it holds the check box. A last row with data, or a
        // grid with only its title row, gets a new one.
        int fila = g->rowCount() - 1;
        bool vacia = true;
        for (int col = 1; col < g->colCount(); ++col) vacia = vacia && g->cell(col, fila).trimmed().isEmpty();
        if (!vacia || fila < 1) fila = g->addRow();
        FilaCheque(fila, c, true);
    }
    g->scrollToBottom();
}
