// The checks of a payment receipt before it is saved or a payment is added,
// and the clear command.
#include "data/Tfunc.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/CapturaTexto.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "documents/FormatosFactura.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "ui_TfrmAltaFacPagosV33.h"

using namespace qv::documents;

#include <QRegularExpression>

namespace {

// The CFDI's limits on what the clerk types about the payer's bank: the
// operation number (any text but "|", up to 100 characters), the account
// (capital letters, digits and "_") and the bank's RFC.
constexpr int kLargoNumOperacion = 100;

// The anchors make the whole text count: 10 to 50 characters, with lower case, spaces and hyphens
// refused.
bool cuentaCFDI(const QString &cuenta) {
    static const QRegularExpression patron(QStringLiteral("^[A-Z0-9_]{10,50}$"));
    return patron.match(cuenta).hasMatch();
}

// Three or four letters, six digits and three more characters, so 12 or 13 in all. ValidarPago
// tests for 12 first, which leaves only the three-letter form able to pass there.
bool rfcCFDI(const QString &rfc) {
    static const QRegularExpression patron(QStringLiteral("^[A-Z&Ñ]{3,4}[0-9]{6}[A-Z0-9]{3}$"));
    return patron.match(rfc).hasMatch();
}
// A masked edit's text with no digit typed reads as blank.
bool sinCaptura(const QString &texto) {
    for (const QChar c : texto)
        if (c.isDigit()) return false;
    return true;
}
// Broader than a test for "-1": any text other than blank, "0" or "false" in any case counts as
// true. It reads both the catalogue's banked flag and the one stored in column 21 of grdPagos.
bool verdaderoPagosValidacion(const QString &t) {
    const QString s = t.trimmed();
    return !s.isEmpty() && s != QLatin1String("0") && s.toLower() != QLatin1String("false");
}
}  // namespace

// Stops at the first thing missing and adds its message to MensajeValidacion without clearing it,
// so earlier messages stay. ValidarPago, in contrast, gathers all its errors before answering.
bool TfrmAltaFacPagosV33::ValidarCliente() {
    auto *u = ui.get();
    NumCliente = qv::ui::enteroDe(u->edtNumCliente);
    if (NumCliente <= 0) {
        MensajeValidacion += QStringLiteral("Debe capturar el número de cliente. ");
        // The focus moves only when the tab that holds the field is available; the message is
        // added either way.
        if (disponible(u->tbsPrincipal)) foco(u->edtNumCliente);
        return false;
    }
    RFCCliente = u->edtRFCCliente->text();
    NomCliente = u->edtNomCliente->text();
    if (NomCliente.trimmed().isEmpty()) {
        MensajeValidacion += QStringLiteral("Capture el nombre del cliente. ");
        if (disponible(u->tbsPrincipal)) foco(u->edtNomCliente);
        return false;
    }
    // toInt gives 0 for a blank or non-numeric code; the blank one is refused a few lines below.
    CodigoPostalCliente = CPCliente.trimmed().toInt();
    if (CveRegimenCliente.trimmed().isEmpty()) {
        MensajeValidacion += QStringLiteral("Debe indicar el régimen del cliente. ");
        return false;
    }
    if (CPCliente.trimmed().isEmpty()) {
        MensajeValidacion += QStringLiteral("Debe indicar el código postal del cliente. ");
        return false;
    }
    return true;
}

// Applies only to a receipt that replaces another. It reports each missing piece instead of
// stopping at the first, and leaves its result in MensajeValidacion and HuboError as well as in
// the return value.
bool TfrmAltaFacPagosV33::ValidarSustitucion() {
    if (!EsSustitucion) return true;
    bool ok = true;
    // "04" is the SAT's relation type for replacing an earlier CFDI. The catalogue must return an
    // ID for it, or the receipt is refused.
    CveTipoRelacion = QStringLiteral("04");
    IDCatTipoRelacion = func->IDCatTipoRelacion(CveTipoRelacion, DescTipoRelacion);
    if (IDCatTipoRelacion < 1) {
        MensajeValidacion +=
            QStringLiteral("Debe estar seleccionado correctamente el tipo de relación del documento. ");
        ok = false;
    }
    if (IDFacturaSustituida < 1) {
        MensajeValidacion += QStringLiteral("Debe estar seleccionado correctamente el Complemento a sustituir. ");
        ok = false;
    }
    // A fiscal folio is a UUID written with hyphens: 32 digits and 4 hyphens make 36 characters.
    if (UUIDSustituido.trimmed().size() != 36) {
        MensajeValidacion +=
            QStringLiteral("Debe estar seleccionado correctamente del Folios Fiscal del Complemento a sustituir. ");
        ok = false;
    }
    if (!ok) HuboError = true;
    return ok;
}

// Reads the window into the fields and checks them in one pass. Each failure adds to
// MensajeValidacion, so the clerk sees them together, and the payment is valid when that text is
// still empty at the end. btnAgregarPagoClick relies on the fields loaded here, such as CveMoneda,
// Bancarizado and IDBancoCtaBen, to fill its row.
bool TfrmAltaFacPagosV33::ValidarPago() {
    auto *u = ui.get();
    HuboError = false;
    // The clearing has to come before ValidarSustitucion, whose return value is not used here: its
    // messages alone make the payment fail.
    MensajeValidacion.clear();
    ValidarSustitucion();
    auto error = [this](const QString &m) {
        MensajeValidacion += m;
        HuboError = true;
    };

    // A date that cannot be read is reported like a missing one (below).
    const QDate fecha = QDate::fromString(u->edtFechaPago->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QString hora = u->edtHora->text().trimmed();
    // A blank hour means noon, while a typed one that cannot be read gives an invalid QTime and is
    // reported further down.
    HoraPago = sinCaptura(hora) ? QTime(12, 0) : QTime::fromString(hora, QStringLiteral("hh:mm:ss"));
    // An hour typed wrong ("25:61:00") is refused, not replaced by noon.
    const bool horaValida = HoraPago.isValid();
    // Noon stands in for the bad hour so that the date checks judge the date alone and do not add
    // a second error.
    if (!horaValida) HoraPago = QTime(12, 0);
    FechaPago = fecha.isValid() ? QDateTime(fecha, HoraPago) : QDateTime();

    MontoPago = importeDe(u->edtMonto->text());
    const int im = u->cbxMoneda->currentIndex();
    // The cbx lists run parallel to the combo box: the same index gives the ID, type, key and name
    // of one currency. The form of payment and the bank accounts below work the same way.
    IDCatMoneda = cbxIDCatMoneda.item(im).toInt();
    TipoMoneda = cbxTipoMoneda.item(im);
    CveMoneda = cbxCveMoneda.item(im);
    NomMoneda = cbxNomMoneda.item(im);
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    TipoCambio = tipoCambioCapturado();
    const QString tipo = TipoMoneda.trimmed().toUpper();
    MonedaP = tipo == QStringLiteral("DÓLARES") || tipo == QLatin1String("DOLARES") ? QStringLiteral("USD")
                                                                                    : QStringLiteral("MXN");
    TipoCambioP = tipo != QLatin1String("PESOS") ? TipoCambio : qv::Rate();

    const int fp = u->cbxFormaPago->currentIndex();
    IDCatFormaPago = cbxIDFormaPago.item(fp).toInt();
    CveFormaPago = cbxCveFormaPago.item(fp);
    NomFormaPago = cbxNomFormaPago.item(fp);
    FormaPago = u->cbxFormaPago->currentText();
    Bancarizado = verdaderoPagosValidacion(cbxBancarizado.item(fp));

    if (CveFormaPago.trimmed().isEmpty()) error(QStringLiteral("Debe seleccionar una forma de pago. "));
    // Pesos need no exchange rate; any other currency needs one above zero.
    if (tipo != QLatin1String("PESOS") && TipoCambio <= qv::Rate())
        error(QStringLiteral("Debe capturar el tipo de cambio para esa moneda. "));

    NumOperacion = u->edtNumOperacion->text().trimmed();
    RFCCtaOrd = u->edtRFCCtaOrd->text().trimmed();
    CtaOrdenante = u->edtCtaOrdenante->text().trimmed();
    // Reset first, so that a bank found for an earlier payment does not remain when none is chosen
    // now.
    IDBancoCtaOrigen = 0;
    IDBancoSATOrd = 0;
    NomBancoOrd.clear();

    // The payer's bank: a registered account, else the SAT bank chosen or typed.
    const int io = u->cbxCtaBancoOrd->currentIndex();
    // An index below 1 means that no registered account is selected, and the bank is then taken
    // from its own list or from the typed name.
    if (io < 1) {
        int ib = u->cbxNomBancoOrd->currentIndex();
        const QString escrito = u->cbxNomBancoOrd->currentText().trimmed();
        // In a combo box that accepts typing, the index can still point to the old item while the
        // text has changed. The typed text wins, and the index is dropped.
        if (ib >= 1 && u->cbxNomBancoOrd->itemText(ib).trimmed() != escrito) ib = -1;
        if (ib < 1) {
            NomBancoOrd = escrito;
            // A typed name equal to a listed bank selects that bank and so gets its SAT ID. A name
            // not in the list is kept as typed, with IDBancoSATOrd left at 0.
            for (int j = 1; j < u->cbxNomBancoOrd->count(); ++j)
                if (u->cbxNomBancoOrd->itemText(j).trimmed() == NomBancoOrd) {
                    u->cbxNomBancoOrd->setCurrentIndex(j);
                    ib = j;
                    break;
                }
        }
        if (ib >= 1) {
            NomBancoOrd = u->cbxNomBancoOrd->itemText(ib).trimmed();
            IDBancoSATOrd = cbxIDBancoSAT.item(ib).toInt();
        }
    } else {
        IDBancoCtaOrigen = cbxIDCteCtaBancoOrd.item(io).toInt();
        IDBancoSATOrd = cbxIDBancoSATOrd.item(io).toInt();
        NomBancoOrd = cbxNomCtaOrd.item(io).trimmed();
    }

    const int ben = u->cbxCtaBancoBen->currentIndex();
    IDCuentaBancoBen = IDBancoCtaBen = cbxNomBancoID.item(ben).toInt();
    IDMonedaBanco = cbxIDMonedaBanco.item(ben).toInt();
    CuentaBancariaBen = cbxCuentaBan.item(ben);
    NomBancoBen = cbxBanco.item(ben);
    RFCCtaBen = cbxRFCCtaBen.item(ben);
    ClabeBen = cbxClabeBen.item(ben);
    CtaBeneficiario = CuentaBancariaBen;
    // "03" is the SAT's key for an electronic transfer. An account of 10 characters is used as it
    // is; with one of 11 and a CLABE of 18, the CLABE goes in as the beneficiary account.
    const bool transferencia = CveFormaPago.trimmed() == QLatin1String("03");
    if (transferencia && CuentaBancariaBen.trimmed().size() != 10 && ClabeBen.trimmed().size() == 18)
        CtaBeneficiario = ClabeBen;

    if (MontoPago <= qv::Currency()) error(QStringLiteral("Debe capturar el monto de pago del complemento. "));
    // The money is deposited in the chosen account, so both must be in the same currency.
    if (IDMoneda != IDMonedaBanco)
        error(
            QStringLiteral("El tipo de moneda del pago debe corresponder al tipo de moneda del banco seleccionado. "));
    // The period is checked only when the date can be used, which keeps a missing date from
    // producing two messages. The first of January 1900 also counts as missing;
    // ValidarComplementoMultiple uses that day for a date it cannot read.
    if (!FechaPago.isValid() || FechaPago <= QDateTime(QDate(1900, 1, 1), QTime(0, 0)))
        error(QStringLiteral("Debe capturar una fecha de pago válida. "));
    // The payment's deposit, voucher and movement are posted in the month
    // of its date: a year outside the company's, a future month or a closed
    // one is refused as every other posting window refuses it.
    else if (!func->ValidaPeriodoAbierto(FechaPago.date().year(), FechaPago.date().month()))
        error(func->MensajeError);
    if (!horaValida) error(QStringLiteral("Debe capturar una hora de pago válida. "));
    // The operation number goes into the CFDI as typed.
    if (const QString m = qv::ui::revisaTexto(QStringLiteral("No. Operacion"), NumOperacion, kLargoNumOperacion, true);
        !m.isEmpty())
        error(m);
    // Without the beneficiary account there is no account for the deposit that btnAgregarPagoClick
    // creates next.
    if (IDBancoCtaBen < 1) error(QStringLiteral("Debe estar seleccionada la cuenta de banco beneficiaria. "));
    // "99" is the SAT's "to be defined", which cannot describe a payment already received.
    if (CveFormaPago.trimmed() == QLatin1String("99"))
        error(QStringLiteral("Debe seleccionar una forma de pago válida. "));
    // The bank details are checked only for forms of payment marked as banked; for the others
    // btnAgregarPagoClick leaves them blank.
    if (Bancarizado) {
        const QString cta = CuentaBancariaBen.trimmed();
        if (!cta.isEmpty() && cta.size() < 10)
            error(QStringLiteral("No es válida la cuenta beneficiaria, debe tener al menos 10 caracteres. "));
        // A transfer needs one of two exact lengths: an account of 10 or a CLABE of 18. An
        // 11-character account passes the check above but is refused here unless the CLABE is
        // complete.
        if (transferencia && cta.size() != 10 && ClabeBen.trimmed().size() != 18)
            error(
                QStringLiteral("No es válida la cuenta beneficiaria, debe tener el número de cta de 10 caracteres "
                               "o la CLABE de 18 caracteres. "));
        if (!RFCCtaBen.trimmed().isEmpty() && RFCCtaBen.trimmed().size() != 12)
            error(QStringLiteral("No es válido el rfc de la cuenta beneficiaria, debe tener 12 caracteres. "));
        // The payer's account may be left blank. One that is too short gets only the message about
        // its length, because the pattern is tried on the longer ones.
        if (!CtaOrdenante.isEmpty() && CtaOrdenante.size() < 10)
            error(QStringLiteral("No es válida la cuenta ordenante o de origen, debe tener al menos 10 caracteres. "));
        else if (!CtaOrdenante.isEmpty() && !cuentaCFDI(CtaOrdenante))
            error(
                QStringLiteral("No es válida la cuenta ordenante o de origen, sólo puede tener letras mayúsculas, "
                               "dígitos y guion bajo, hasta 50 caracteres. "));
        // The RFC used for foreign banks skips the length and pattern checks, but the bank's name
        // then becomes mandatory, since that RFC does not identify the bank.
        if (RFCCtaOrd != RFCExtranjero.trimmed()) {
            if (!RFCCtaOrd.isEmpty() && RFCCtaOrd.size() != 12)
                error(QStringLiteral(
                    "No es válido el rfc de la cuenta ordenante o de origen, debe tener 12 caracteres. "));
            else if (!RFCCtaOrd.isEmpty() && !rfcCFDI(RFCCtaOrd))
                error(QStringLiteral("No es válido el rfc de la cuenta ordenante o de origen. "));
        } else if (NomBancoOrd.trimmed().isEmpty()) {
            error(QStringLiteral("Debe capturar el nombre del banco ordentante o de origen cuando es extranjero. "));
        }
    }
    if (TipoMoneda.trimmed().isEmpty() || IDMoneda <= 0 || CveMoneda.trimmed().isEmpty())
        error(QStringLiteral("No está seleccionada la moneda del complemento de pago. "));

    qv::ui::Grid *g = u->grdPagoDR;
    // Column 26 holds the amounts in the payment's currency. When it is hidden, the applied
    // amounts of column 10 are added up instead.
    const int col = g->isColHidden(26) ? 10 : 26;
    SumaMontoPagado = qv::Currency();
    for (int r = 1; r < g->rowCount(); ++r) SumaMontoPagado += importeDe(g->cell(col, r));
    // The comparison is exact: a payment of 1000.00 with lines adding up to 999.99 is refused.
    if (SumaMontoPagado != MontoPago)
        error(QStringLiteral("El monto del pago, debe corresponder al detalle de pago de las facturas, verifique. "));

    QString rfcAnterior;
    // Each paid line overwrites the document and customer fields, so after the loop they hold the
    // values of the last line with an amount applied. The customer's regime and postal code that
    // ValidarCliente checks are among them.
    for (int r = 1; r < g->rowCount(); ++r) {
        MontoPagadoDR = importeDe(g->cell(10, r));
        // Documents left without an amount are not part of the payment, and their data are not
        // checked.
        if (MontoPagadoDR <= qv::Currency()) continue;
        UUIDDocumento = g->cell(1, r).trimmed();
        SerieDocumento = g->cell(2, r).trimmed();
        FolioDocumento = g->cell(3, r).trimmed();
        MonedaDR = g->cell(4, r).trimmed();
        TipoCambioDRTexto = g->cell(5, r).trimmed();
        MetodoPagoDR = g->cell(6, r).trimmed();
        IDFacturaDocumento = g->cell(14, r).trimmed().toInt();
        IDCliente = g->cell(20, r).trimmed().toInt();
        SaldoActualDR = importeDe(g->cell(9, r));
        SaldoNuevoDR = importeDe(g->cell(11, r));
        NomCliente = g->cell(27, r).trimmed();
        RFCCliente = g->cell(29, r).trimmed();
        CveRegimenCliente = g->cell(44, r).trimmed();
        CPCliente = g->cell(45, r).trimmed();
        const QString doc = SerieDocumento + FolioDocumento + QStringLiteral(", verifique. ");
        if (IDFacturaDocumento < 1) error(QStringLiteral("No está seleccionada correctamente la factura: ") + doc);
        // Comparing each line with the paid one before it is how the receipt is held to a single
        // customer RFC.
        if (!rfcAnterior.isEmpty() && rfcAnterior != RFCCliente)
            error(QStringLiteral("El cliente debe tener el mismo rfc: ") + doc);
        if (CveRegimenCliente.isEmpty())
            error(QStringLiteral("El cliente debe tener el registrado el régimen fiscal: ") + doc);
        if (CPCliente.isEmpty()) error(QStringLiteral("El cliente debe tener el registrado el código postal: ") + doc);
        if (MonedaDR.isEmpty()) error(QStringLiteral("Se debe indicar la moneda de la factura: ") + doc);
        // Column 5 is the equivalence written by the spread or by an edit of the line; it may be
        // blank only when both currencies are the same.
        if (MonedaDR != CveMoneda.trimmed() && TipoCambioDRTexto.isEmpty())
            error(QStringLiteral("Se debe indicar el tipo de cambio de la factura, porque es diferente la moneda a "
                                 "la del pago: ") +
                  doc);
        // Also catches an amount above the balance. With 500 owed and 600 applied, the grid shows
        // a new balance of 0, while the subtraction gives −100.
        if (SaldoNuevoDR != SaldoActualDR - MontoPagadoDR)
            error(QStringLiteral("Las operaciones no concuerdan en la factura: ") + doc);
        rfcAnterior = RFCCliente;
    }
    // A payer account typed for the customer is registered once the payment
    // is valid (inside the save's unit of work when the save checks it).
    if (MensajeValidacion.isEmpty()) RegistraCuentaOrdenante();
    // The text is read again after the payer's account is registered, so a message added in that
    // step refuses the payment too.
    return MensajeValidacion.isEmpty();
}

// Only the substitution can make this fail: the payments went through ValidarPago when they were
// added, and here they are just read back from grdPagos. The loop leaves the last row's values in
// the fields; with no rows they keep what they had.
bool TfrmAltaFacPagosV33::ValidarComplementoMultiple() {
    HuboError = false;
    MensajeValidacion.clear();
    ValidarSustitucion();
    qv::ui::Grid *g = ui->grdPagos;
    for (int r = 1; r < g->rowCount(); ++r) {
        auto c = [g, r](int col) { return g->cell(col, r).trimmed(); };
        NumPago = c(1).toInt();
        // The column numbers follow the order of the list that btnAgregarPagoClick writes,
        // starting at column 1.
        const QDate fecha = QDate::fromString(c(2), QStringLiteral("dd/MM/yyyy"));
        // FechaPago holds midnight here and the hour stays apart in HoraPago, whereas ValidarPago
        // joins the two.
        FechaPago = QDateTime(fecha.isValid() ? fecha : QDate(1900, 1, 1), QTime(0, 0));
        HoraPago = sinCaptura(c(3)) ? QTime(12, 0) : QTime::fromString(c(3), QStringLiteral("hh:mm:ss"));
        MontoPago = importeDe(c(4));
        CveMoneda = c(5);
        TipoCambio = qv::tasaDeTexto(c(6));
        FormaPago = c(7);
        NumOperacion = c(8);
        NomBancoBen = c(9);
        CuentaBancariaBen = c(10);
        RFCCtaBen = c(11);
        NomBancoOrd = c(12);
        CtaOrdenante = c(13);
        RFCCtaOrd = c(14);
        IDCatFormaPago = c(15).toInt();
        IDCatMoneda = c(16).toInt();
        IDBancoCtaBen = c(17).toInt();
        IDBancoCtaOrigen = c(18).toInt();
        IDMoneda = c(19).toInt();
        CveFormaPago = c(20);
        Bancarizado = verdaderoPagosValidacion(c(21));
        IDDeposito = c(22).toInt();
    }
    return MensajeValidacion.isEmpty();
}

// Leaves the current receipt and prepares the window for another: pending stamps are tried first,
// then the state is cleared, and last the next folio is worked out, or the latest one in query
// mode.
void TfrmAltaFacPagosV33::btnLimpiarClick() {
    auto *u = ui.get();
    // A stamp not recorded gets one more try before the window forgets it
    // (its stamped file stays, and showing the receipt offers it again).
    if (TimbrePendiente.hay() && IDFactura > 0 && !RegistrarTimbrePendiente())
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
    // Like the try above, this one works on IDFactura and the receipt's other fields, so it has to
    // run before InicializarComplemento.
    if (!DatosTimbrePendientes.uuid.isEmpty() && IDFactura > 0 && !RegistrarDatosTimbre(DatosTimbrePendientes))
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
    // Dropped even when the tries failed; otherwise the next receipt's "Timbrar" would find them
    // and record this stamp under its own ID.
    TimbrePendiente = {};
    DatosTimbrePendientes = {};
    // The window leaves the receipt; a receipt left unstamped stays saved and
    // showing it again offers "Timbrar" (its sealed file is kept).
    PendienteTimbrar = false;
    ArchivoSellado.clear();
    ui->btnTimbrar->setVisible(false);
    InicializarComplemento();
    u->edtSerie->clear();
    CargarDatosFolio();
    const int ultimo = func->UltimoNumFacturaSerie(EsElectronica, Serie);
    // Query mode goes to the last number of the series, an existing receipt, while capture
    // proposes the one after it.
    if (ModoConsulta) {
        NumFactura = ultimo;
        u->edtSerie->setText(Serie);
        u->edtNumFactura->setText(QString::number(NumFactura));
        u->edtSerie->setFocus();
    } else {
        NumFactura = ultimo + 1;
        FolioInicialSerie = func->FolioInicialSerie(NomComprobante, Serie);
        // The series' initial folio matters only before its first receipt. With none issued and an
        // initial folio of 500, the 1 becomes 500; with 120 as the last number, 121 stays whatever
        // the initial folio is.
        if (NumFactura == 1 && NumFactura < FolioInicialSerie) NumFactura = FolioInicialSerie;
        u->edtNumFactura->setText(QString::number(NumFactura));
        if (disponible(u->tbsComplPago)) foco(u->edtFechaPago);
    }
    // Built from the number now in the edit box, so it must follow both branches: series "P" with
    // 121 gives "P121".
    SerieFolio = Serie.trimmed() + u->edtNumFactura->text().trimmed();
    if (!SerieFolio.trimmed().isEmpty()) PrepararCorreo();
}
