// A saved payment receipt looked up by series and number and shown, and the
// mail texts of the receipt in the window.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/CFDIRelacionado.h"
#include "documents/DomicilioDocumento.h"
#include "documents/FormatosFactura.h"
#include "documents/XmlGuardado.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "sales/pagos/TfrmAltaFacPagosV33.h"
#include "ui_TfrmAltaFacPagosV33.h"

#include <QKeyEvent>

using namespace qv::documents;

namespace {
// Finds a saved receipt by series and number, fills the window from it and composes its mail. A
// key press in either folio field leads to BuscarComplemento, which copies the row into a map,
// closes the query and passes the map to MostrarComplemento; that method reads payments and paid
// documents with queries of its own, using the IDFactura it has just set. A folio that is not
// found turns the window into an empty capture instead. PrepararCorreo fills the marks of the mail
// templates from the members that the display has set, so it runs after the search.
QString tPagosConsulta(const QVariantMap &m, const char *campo) {
    const QVariant v = m.value(QString::fromLatin1(campo));
    return v.isNull() ? QString() : v.toString();
}
// Copies the current row, so that the query can be closed before others are opened to fill the
// window.
QVariantMap filaPagosConsulta(const qv::db::Query &q) {
    QVariantMap m;
    for (const QString &n : q.fieldNames()) m.insert(n, q.field(n).value());
    return m;
}
// Selects in the visible combo the first entry whose hidden value equals `valor`.
void eligePorValor(QComboBox *combo, qv::ui::Lista &oculta, const QString &valor) {
    // The hidden list is deselected first. If no entry matches it stays at -1, while the visible
    // combo keeps what it had.
    oculta.setItemIndex(-1);
    for (int i = 0; i < oculta.count(); ++i)
        if (oculta.item(i).trimmed() == valor.trimmed()) {
            oculta.setItemIndex(i);
            // Moving the combo also fires its currentIndexChanged handlers, which is how the
            // payment form and the beneficiary account refresh the fields that depend on them.
            combo->setCurrentIndex(i);
            return;
        }
}
}  // namespace

void TfrmAltaFacPagosV33::edtSerieKeyPress(QKeyEvent *key) {
    // A null key skips the search and just rebuilds the folio and the mail texts. Outside
    // consultation mode a key press does the same.
    if (key && ModoConsulta) {
        BuscarComplemento(false);
        if (ui->edtNumFactura->isVisible() && ui->edtNumFactura->isEnabled() && !ui->edtNumFactura->isReadOnly())
            ui->edtNumFactura->setFocus();
    }
    SerieFolio = Serie + ui->edtNumFactura->text().trimmed();
    if (!SerieFolio.trimmed().isEmpty()) PrepararCorreo();
}

void TfrmAltaFacPagosV33::edtNumFacturaKeyPress(QKeyEvent *key) {
    if (key && ModoConsulta) BuscarComplemento(true);
    SerieFolio = Serie + ui->edtNumFactura->text().trimmed();
    if (!SerieFolio.trimmed().isEmpty()) PrepararCorreo();
}

// Looks up the typed folio and shows it. desdeNumero tells which field started the search and
// matters just for where the focus goes when the folio does not exist.
void TfrmAltaFacPagosV33::BuscarComplemento(bool desdeNumero) {
    auto *u = ui.get();
    Serie = u->edtSerie->text().trimmed();
    const QString numero = u->edtNumFactura->text().trimmed();
    // The series has already been taken over by now, so leaving with an empty number still updates
    // Serie.
    if (numero.isEmpty()) return;
    bool ok = false;
    const int n = numero.toInt(&ok);
    if (!ok) {
        qv::ui::message(QStringLiteral("'") + numero + QStringLiteral("' no es un número válido"), qv::ui::Icon::Error);
        return;
    }
    NumFactura = n;
    qv::db::Query &q = qv::documents::abreFacturaPorFolio(Serie, NumFactura, EsElectronica);
    // An unknown folio is not reported as an error: the window is reset, the folio's data are
    // loaded and the user can go on capturing.
    if (q.eof()) {
        q.close();
        InicializarComplemento();
        CargarDatosFolio();
        if (desdeNumero)
            foco(u->dtpFecha);
        else
            u->edtNumFactura->setFocus();
        return;
    }
    const QVariantMap r = filaPagosConsulta(q);
    // The row is already copied, so the shared query is released before MostrarComplemento opens
    // more.
    q.close();
    MostrarComplemento(r);
    // Locking comes last, because filling the fields fires handlers that change the state of some
    // of them.
    BloquearCaptura();
}

void TfrmAltaFacPagosV33::MostrarComplemento(const QVariantMap &f) {
    auto *u = ui.get();
    // Set before anything else because the queries for payments, documents and XML further down
    // are bound to it.
    IDFactura = f.value(QStringLiteral("idfactura")).toInt();
    NomPACDocumento = tPagosConsulta(f, "nompac");
    u->btnCancelarComplemento->setVisible(true);
    u->btnVerPDF->setVisible(true);
    u->btnVistaPrevia->setVisible(false);
    u->btnEnviarCorreo->setVisible(TieneCorreo);

    // Changing this date runs dtpFechaChange, which writes the day's rate into edtTipoCambio. The
    // payments loop comes later and puts the saved rate over it.
    u->dtpFecha->setDateTime(f.value(QStringLiteral("fechafactura")).toDateTime());
    SerieFolio = tPagosConsulta(f, "numfaccomp");
    // The name is built from the saved company RFC and the full folio: with RFC "ABC" and folio
    // "P12" the file is "ABC - P12_.xml" inside RutaSalida.
    ArchivoXML = RutaSalida + QLatin1Char('/') + tPagosConsulta(f, "rfcempresa").trimmed() + QStringLiteral(" - ") +
                 tPagosConsulta(f, "numfaccomp").trimmed() + QStringLiteral("_.xml");

    IDSucursal = f.value(QStringLiteral("idsucursal")).toInt();
    IDCliente = f.value(QStringLiteral("idcliente")).toInt();
    CveRegimenCliente = tPagosConsulta(f, "cveregimencte");
    IDCtaCliente = f.value(QStringLiteral("idctacliente")).toInt();
    RFCCliente = tPagosConsulta(f, "rfccliente");
    NomCliente = tPagosConsulta(f, "nomcliente");
    u->edtNumCliente->setText(tPagosConsulta(f, "numcliente"));
    u->edtNomCliente->setText(NomCliente);
    u->edtRFCCliente->setText(RFCCliente);

    CalleCliente = tPagosConsulta(f, "domiciliocliente");
    NumExteriorCliente = tPagosConsulta(f, "numextcliente");
    NumInteriorCliente = tPagosConsulta(f, "numintcliente");
    ColoniaCliente = tPagosConsulta(f, "coloniacliente");
    LocalidadCliente = tPagosConsulta(f, "localidadcliente");
    MunicipioCliente = tPagosConsulta(f, "delcliente");
    EmailCliente = tPagosConsulta(f, "emailcte");
    u->edtPara->setText(EmailCliente);
    TelefonosCliente = tPagosConsulta(f, "tel1cte") + QLatin1Char(' ') + tPagosConsulta(f, "tel2cte") +
                       QLatin1Char(' ') + tPagosConsulta(f, "tel3cte");
    const int cp = f.value(QStringLiteral("cpcliente")).toInt();
    // A missing or zero postal code becomes an empty text, so that no "0" is printed in the
    // address.
    CPCliente = cp > 0 ? QString::number(cp) : QString();
    EstadoCliente = tPagosConsulta(f, "estadocliente");
    PaisCliente = tPagosConsulta(f, "paiscliente");
    u->mmoDireccionRec->setPlainText(
        qv::documents::textoDomicilio({CalleCliente, NumExteriorCliente, NumInteriorCliente, ColoniaCliente,
                                   LocalidadCliente, MunicipioCliente, EstadoCliente, CPCliente, PaisCliente},
                                  EmailCliente));

    const QString estado = tPagosConsulta(f, "estadofactura").trimmed().toUpper();
    // Just the two cancelled spellings are shown as stored; another value, or an empty one, reads
    // "ACTIVO".
    u->edtEstado->setText(estado == QLatin1String("CANCELADO") || estado == QLatin1String("CANCELADA")
                              ? estado
                              : QStringLiteral("ACTIVO"));
    u->edtEstado->setVisible(true);

    CondPago = tPagosConsulta(f, "condpago");
    MetodoPago = tPagosConsulta(f, "metodopago");
    NumCtaPago = tPagosConsulta(f, "numctapago");
    LugarExpedicion = tPagosConsulta(f, "lugarexp");
    UUID = tPagosConsulta(f, "uuid");
    CveRegimenEmpresa = tPagosConsulta(f, "cveregimen");
    CveUsoCFDI = tPagosConsulta(f, "cveusocfdi");
    CveFormaPago = tPagosConsulta(f, "cveformapago");
    CveMetodoPago = tPagosConsulta(f, "metodopago");
    u->pnlTotalaPagarLetra->setText(tPagosConsulta(f, "totalpagarletra"));
    eligePorValor(u->cbxUsoCFDI, cbxCveUsoCFDI, CveUsoCFDI);
    eligePorValor(u->cbxFormaPago, cbxCveFormaPago, CveFormaPago);

    if (IDSucursal > 0) {
        int i = cbxIDSucursal.indexOf(QString::number(IDSucursal));
        // A branch that is not in the list is added for this receipt and taken as the last entry.
        if (i < 0) {
            AgregarSucursal(IDSucursal);
            i = u->cbxSucursal->count() - 1;
        }
        u->cbxSucursal->setCurrentIndex(i);
        // Called explicitly because setCurrentIndex emits no change signal when that branch was
        // already selected, and the branch's data must follow the receipt in either case.
        cbxSucursalChange();
    }

    // Payments: the capture ends showing the last one.
    VariosPagos = false;
    qv::ui::Grid *gp = u->grdPagos;
    // One row leaves just the header, so payments of the receipt shown before do not remain.
    gp->setRowCount(1);
    qv::db::Query p(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_facturas_complpago WHERE idfactura = :f "
                                   "ORDER BY idfacturacomplpago"));
    p.bind(QStringLiteral("f"), IDFactura);
    p.open();
    int posicion = 0;
    // The single fields are rewritten on each turn, while the grid gets one row per payment when
    // PagosMultiples is on. VariosPagos goes up with the second payment.
    for (; !p.eof(); p.next()) {
        ++posicion;
        if (posicion > 1) VariosPagos = true;
        const QDateTime fecha = p.field(QStringLiteral("fechapago")).asDateTime();
        const qv::Currency monto = p.field(QStringLiteral("monto")).asCurrency();
        const qv::Rate tc = p.field(QStringLiteral("tipocambio")).asRate();
        auto c = [&p](const char *n) { return p.field(QString::fromLatin1(n)).asString(); };
        if (PagosMultiples) {
            const int r = gp->addRow();
            gp->addCheckBox(0, r, false);
            // The last argument is the column where the values start: 1, because the check box
            // takes column 0.
            gp->setRow(
                r,
                {QString::number(posicion), fecha.toString(QStringLiteral("dd/MM/yyyy")),
                 fecha.toString(QStringLiteral("hh:mm:ss")), conMascara(monto), c("cvemoneda"),
                 tc > qv::Rate() ? tc.toShortString(2) : QString(),
                 c("cveformapago") + QLatin1Char(' ') + c("nomformapago"), c("numoperacion"), c("nombancoben"),
                 c("ctabeneficiario"), c("rfcemisorctaben"), c("nombancoord"), c("ctaordenante"), c("rfcemisorctaord")},
                1);
        }
        u->edtFechaPago->setText(fecha.toString(QStringLiteral("dd/MM/yyyy")));
        u->edtHora->setText(fecha.toString(QStringLiteral("hh:mm:ss")));
        u->edtMonto->setText(conMascara(monto));
        IDCatFormaPago = p.field(QStringLiteral("idcatformapago")).asInteger();
        IDCatMoneda = p.field(QStringLiteral("idcatmoneda")).asInteger();
        IDMoneda = p.field(QStringLiteral("idmoneda")).asInteger();
        TipoCambio = tc;
        u->edtTipoCambio->setText(tc.toShortString(0));
        u->edtLugarExp->setText(LugarExpedicion);
        u->edtNumOperacion->setText(c("numoperacion"));
        IDBancoCtaOrigen = p.field(QStringLiteral("idbancoctaorigen")).asInteger();
        u->edtRFCCtaOrd->setText(c("rfcemisorctaord"));
        u->edtCtaOrdenante->setText(c("ctaordenante"));
        NomBancoOrd = c("nombancoord");
        IDBancoCtaBen = p.field(QStringLiteral("idbancoctaben")).asInteger();
        // Selecting the currency here does not run cbxMonedaChange, which is tied to the user's
        // own choice; that is why IDMoneda and the rate are set directly above.
        eligePorValor(u->cbxMoneda, cbxIDCatMoneda, QString::number(IDCatMoneda));
        eligePorValor(u->cbxFormaPago, cbxIDFormaPago, QString::number(IDCatFormaPago));
        // This selection does run cbxCtaBancoBenChange when the index changes, and that fills the
        // beneficiary's account, RFC and CLABE from the lists.
        eligePorValor(u->cbxCtaBancoBen, cbxNomBancoID, QString::number(IDBancoCtaBen));
        // The payer's combo does not react to code, so the account and RFC saved with the payment,
        // written above, are not replaced by those of the register.
        eligePorValor(u->cbxCtaBancoOrd, cbxIDCteCtaBancoOrd, QString::number(IDBancoCtaOrigen));
    }
    p.close();
    // Without payment rows, or with PagosMultiples off, the grid still has just its header and is
    // set up again.
    if (gp->rowCount() < 2) PrepararGridPagos();

    // Paid documents, not separated by payment.
    qv::ui::Grid *dr = u->grdPagoDR;
    qv::ui::Grid *det = u->grdPagoDet;
    dr->setRowCount(1);
    det->setRowCount(1);
    qv::db::Query d(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_facturas_complpago_doctorel WHERE idfactura = :f "
                                   "ORDER BY iddoctorel"));
    d.bind(QStringLiteral("f"), IDFactura);
    d.open();
    for (; !d.eof(); d.next()) {
        auto c = [&d](const char *n) { return d.field(QString::fromLatin1(n)).asString(); };
        auto m = [&d](const char *n) { return conMascara(d.field(QString::fromLatin1(n)).asCurrency()); };
        const QString tipo = c("tipomoneda").trimmed().toUpper();
        // Currencies other than pesos and dollars leave the key and the rate blank. For dollars,
        // TipoCambioDR keeps the rate of the last such document.
        QString clave, tc;
        if (tipo == QLatin1String("PESOS")) {
            clave = QStringLiteral("MXN");
        } else if (tipo == QStringLiteral("DÓLARES") || tipo == QLatin1String("DOLARES")) {
            clave = QStringLiteral("USD");
            TipoCambioDR = d.field(QStringLiteral("tipocambio")).asRate();
            tc = TipoCambioDR.toShortString(0);
        }
        if (PagosMultiples) {
            const int r = det->addRow();
            det->addCheckBox(0, r, false);
            // Values start at column 2 here and at 1 in the other grid, because this one joins
            // series and number in one cell. The instalment therefore falls in column 7 and the
            // amount paid in column 10 in both, where SumaPagadoOtrosPagos looks for them.
            det->setRow(r,
                        {c("iddocumento"), c("serie") + c("numfactura"), clave, tc, c("cvemetodopago"),
                         c("numparcialidad"), m("totalpagar"), m("impsaldoant"), m("imppagado"), m("impsaldoinsoluto")},
                        2);
            det->setCell(14, r, c("idfacturadr"));
        }
        const int r = dr->addRow();
        dr->addCheckBox(0, r, false);
        // In a saved receipt column 5 carries the document's rate, not the equivalence that
        // AgregaFacturaAGrid writes there.
        dr->setRow(r,
                   {c("iddocumento"), c("serie"), c("numfactura"), clave, tc, c("cvemetodopago"), c("numparcialidad"),
                    m("totalpagar"), m("impsaldoant"), m("imppagado"), m("impsaldoinsoluto")},
                   1);
        // The id of the paid invoice goes in column 14 of both grids; it is the key by which lines
        // are matched to invoices.
        dr->setCell(14, r, c("idfacturadr"));
    }
    d.close();
    if (dr->rowCount() < 2) reseteaGrid(dr);
    if (det->rowCount() < 2) reseteaGrid(det);

    {
        const qv::documents::XmlGuardado x =
            qv::documents::xmlGuardado(dbmAdministrativo->cnnAdministrativo, qv::documents::DocumentoXml::Factura, IDFactura);
        XMLDoc = x.xml;
        NomArchivoXML = x.nombre;
    }
    // Comes after the amount and the paid documents are in place, since the totals are taken from
    // the screen.
    CalcularTotales();
    OfrecerTimbrado();
}

void TfrmAltaFacPagosV33::PrepararCorreo() {
    // Without a folio the texts on screen are left as they are.
    if (SerieFolio.trimmed().isEmpty()) return;
    // Work starts from the templates each time, so a second call gives the texts of the current
    // receipt and not replacements on top of old ones. Edits typed in the subject or the body are
    // overwritten.
    QString asunto = FormatoAsunto;
    QString cuerpo = FormatoMensaje;
    for (QString *texto : {&asunto, &cuerpo})
        for (const char *marca : {"@NUMFACTURA", "@ANUMFACTURA", "NUMFACTURA", "@aNumFactura", "@anumfactura",
                                  "@NumFactura", "@numfactura", "NumFactura", "numfactura"})
            texto->replace(QString::fromLatin1(marca), SerieFolio, Qt::CaseSensitive);
    for (const auto &[marca, valor] :
         {std::pair{QStringLiteral("@aNomEmpresa"), NomEmpresaCorreo},
          std::pair{QStringLiteral("@aNomCliente"), NomCliente}, std::pair{QStringLiteral("@aUUID"), UUID},
          std::pair{QStringLiteral("@aFechaSAT"), FechaTimbrado}}) {
        asunto.replace(marca, valor, Qt::CaseSensitive);
        cuerpo.replace(marca, valor, Qt::CaseSensitive);
    }
    ui->edtAsunto->setText(asunto);
    ui->Editor->setPlainText(cuerpo);
}
