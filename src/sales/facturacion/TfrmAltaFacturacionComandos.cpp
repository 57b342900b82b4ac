// The printed invoice window: a saved document shown again, its cancellation
// and deletion.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/FilaConsulta.h"
#include "pickers/LineasPedido.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/report/TemplatePath.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "sales/facturacion/ImpresionFacturacion.h"
#include "sales/facturacion/TfrmAltaFacturacion.h"
#include "ui_TfrmAltaFacturacion.h"

#include <QDir>
#include <QFileInfo>

using qv::Currency;

// The saved printed document of the window's company, series and number:
// shown read-only.  True when there is one.
bool TfrmAltaFacturacion::BuscarFactura(qint64 numero) {
    // The window's Serie is part of the key, so it must hold the right series before this is
    // called. The company, type, non-electronic and series conditions match those of
    // btnImprimirClick, so both find the same document. With no row it returns false before
    // anything on screen changes.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT * FROM vista_facturas_datos_principales WHERE idempresa = :e AND "
                                   "tipofactura = 'Cliente' AND eselectronica = 0 AND serie = :s AND numfactura = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), Serie);
    q.bind(QStringLiteral("n"), numero);
    q.open();
    if (q.eof()) return false;
    // The row is read while the query is open, so the close comes after the display. Capture is
    // locked last, once the fields are filled.
    MostrarFactura(q);
    q.close();
    BloquearCaptura();
    return true;
}

// Reads the row `q` stands on without moving or closing it; the lines and the lease data come
// through queries of their own. The IDFactura set here is the one that printing, cancelling and
// deleting act on.
void TfrmAltaFacturacion::MostrarFactura(qv::db::Query &q) {
    auto *u = ui.get();
    IDFactura = qv::documents::enteroCampo(q, "idfactura");
    NumFactura = q.field(QStringLiteral("numfactura")).asInt64();
    // With its signals on, setting the saved date would run what is connected to the date box as
    // if the user had changed it.
    u->dtpFecha->blockSignals(true);
    u->dtpFecha->setDateTime(q.field(QStringLiteral("fechafactura")).asDateTime());
    u->dtpFecha->blockSignals(false);
    u->edtTipoCambio->setText(qv::conMascara(qv::documents::importeCampo(q, "tipocambio")));
    Lineas.clear();
    // The invoice's own state decides, and the register's state only when the first is empty. Case
    // and outer blanks do not count: " Cancelado " is taken as CANCELADO.
    QString estado = qv::documents::textoCampo(q, "estadofactura");
    if (estado.isEmpty()) estado = qv::documents::textoCampo(q, "estadoregistro");
    const bool cancelado = estado.trimmed().toUpper() == QStringLiteral("CANCELADO");
    IDCliente = qv::documents::enteroCampo(q, "idcliente");
    // A cancelled document shows zero in these boxes, whatever amounts its row still holds.
    const auto total = [&](QLineEdit *e, const char *campo) {
        e->setText(qv::conMascara(cancelado ? Currency() : qv::documents::importeCampo(q, campo)));
    };
    total(u->edtImporte, "importe");
    total(u->edtDescuento, "importedescto");
    total(u->edtSubtotal, "subtotal");
    total(u->edtIVAFactura, "iva");
    total(u->edtRetIVA, "retiva");
    total(u->edtRetISR, "retisr");
    total(u->edtTotal, "totalpagar");
    if (!cancelado) {
        u->edtNumCliente->setText(qv::documents::textoCampo(q, "numcliente"));
        u->edtNomCliente->setText(qv::documents::textoCampo(q, "nomcliente"));
        u->edtRFCCliente->setText(qv::documents::textoCampo(q, "rfccliente"));
        u->edtCalle->setText(qv::documents::textoCampo(q, "domiciliocliente"));
        u->edtNumExt->setText(qv::documents::textoCampo(q, "numextcliente"));
        u->edtNumInt->setText(qv::documents::textoCampo(q, "numintcliente"));
        u->edtColonia->setText(qv::documents::textoCampo(q, "coloniacliente"));
        u->edtCiudad->setText(qv::documents::textoCampo(q, "localidadcliente"));
        // A numeric code of 0 means none and leaves the box blank. Otherwise the text column is
        // shown, since a number cannot hold a leading zero: 06000 would read 6000.
        u->edtCP->setText(qv::documents::enteroCampo(q, "cpcliente") == 0 ? QString()
                                                                      : qv::documents::textoCampo(q, "cpclientestr"));
        u->edtEstado->setText(qv::documents::textoCampo(q, "estadocliente"));
        u->lblTotalLetra->setText(qv::documents::textoCampo(q, "totalpagarletra"));
        // Ordered by the detail's id, so that Lineas, which holds the lines in grid order, is
        // filled in a fixed sequence.
        qv::db::Query d(func->Conexion(), QStringLiteral("SELECT * FROM vista_facturas_detalles WHERE idfactura = :f "
                                                         "ORDER BY idfacturadetalle"));
        d.bind(QStringLiteral("f"), IDFactura);
        // A new line is built for each row, so nothing carries over from the one before. The IVA
        // subaccount and the original invoice are not read back: idCuentaIVA and idFacturaOriginal
        // keep their defaults in a document shown again.
        for (d.open(); !d.eof(); d.next()) {
            qv::documents::LineaFacturacion l;
            l.numPartida = qv::documents::enteroCampo(d, "numpartida");
            l.codigo = qv::documents::textoCampo(d, "numproducto");
            l.redaccion = qv::documents::textoCampo(d, "descripcion");
            l.cantidad = qv::documents::importeCampo(d, "cantidad");
            l.precio = qv::documents::importeCampo(d, "preciounitario");
            l.importe = qv::documents::importeCampo(d, "importe");
            l.descuento = qv::documents::importeCampo(d, "importedescto");
            l.subtotal = qv::documents::importeCampo(d, "subtotal");
            l.iva = qv::documents::importeCampo(d, "iva");
            l.retIVA = qv::documents::importeCampo(d, "retiva");
            l.retISR = qv::documents::importeCampo(d, "retisr");
            l.ieps = qv::documents::importeCampo(d, "ieps");
            l.total = qv::documents::importeCampo(d, "totalpagar");
            l.idProducto = qv::documents::enteroCampo(d, "idproducto");
            l.idCuentaPartida = qv::documents::enteroCampo(d, "idcuentacontable");
            l.porcIVA = qv::documents::importeCampo(d, "porcentajeiva");
            l.retenciones.tiene = qv::documents::enteroCampo(d, "tieneretenciones") != 0;
            l.retenciones.porcIVA = qv::documents::importeCampo(d, "porcentajeretiva");
            l.retenciones.porcISR = qv::documents::importeCampo(d, "porcentajeretisr");
            l.unidad = qv::documents::textoCampo(d, "unimedproducto");
            Lineas.push_back(l);
        }
    } else {
        // The details are not read for a cancelled document, so Lineas stays empty from the clear
        // above and the grid will show no lines. IDCliente still holds the customer of the row.
        u->edtNumCliente->setText(QStringLiteral("0"));
        u->edtNomCliente->setText(QStringLiteral("CANCELADA"));
        for (QLineEdit *e : {u->edtRFCCliente, u->edtCalle, u->edtNumExt, u->edtNumInt, u->edtColonia, u->edtCiudad,
                             u->edtCP, u->edtEstado})
            e->setText(QStringLiteral("--"));
        u->lblTotalLetra->setText(QStringLiteral("--"));
    }
    // A country that is not in the list leaves the current choice as it was. This and what follows
    // run for cancelled documents too.
    const int pais = u->cbxPais->findText(qv::documents::textoCampo(q, "paiscliente"));
    if (pais >= 0) u->cbxPais->setCurrentIndex(pais);
    MostrarLineas();
    MetodoPago = qv::documents::textoCampo(q, "metodopago");
    NumCtaPago = qv::documents::textoCampo(q, "numctapago");
    u->edtLugarExp->setText(qv::documents::textoCampo(q, "lugarexp"));
    // The position found in cbxNomMetodoPago is used as the index of the combo, so both must keep
    // the same order. When the saved method is not listed the combo does not move, though
    // MetodoPago holds the saved text.
    const int metodo = cbxNomMetodoPago.indexOf(MetodoPago);
    if (metodo >= 0) u->cbxMetodoPago->setCurrentIndex(metodo);
    u->edtNumCtaPago->setText(NumCtaPago);
    IDVendedor = qv::documents::enteroCampo(q, "idvendedor");
    NumVendedor = qv::documents::enteroCampo(q, "numvendedor");
    NomVendedor = qv::documents::textoCampo(q, "nomvendedor");
    // Number 0 stands for no salesman and is shown as a blank box.
    u->edtNumVendedor->setText(NumVendedor > 0 ? QString::number(NumVendedor) : QString());
    u->edtNomVendedor->setText(NomVendedor);
    if (EsArrendamiento) {
        // This query object is shared through `qry`: it is closed before its parameter is bound
        // again, and closed once more only after both fields have been read.
        qv::db::Query &a = qry->FacArrendamiento;
        a.close();
        a.bind(QStringLiteral("pIDFactura"), IDFactura);
        a.open();
        u->edtNumPredial->setText(qv::documents::textoCampo(a, "numpredial"));
        u->mmoUbicacion->setPlainText(qv::documents::textoCampo(a, "ubicacion"));
        a.close();
    }
    // An empty purchase order leaves the box as it is, unlike the requisition and supplier numbers
    // below, which are written even when empty.
    if (!qv::documents::textoCampo(q, "ordencompra").isEmpty())
        u->edtOrdenCompra->setText(qv::documents::textoCampo(q, "ordencompra"));
    u->edtNumRequisicion->setText(qv::documents::textoCampo(q, "numrequisicion"));
    u->edtNumProveedor->setText(qv::documents::textoCampo(q, "numproveedorcompra"));
    // The refinery's document shown as it was captured, in its font.
    ReglaPemex();
    // These three act on the IDFactura set above, so they are shown only once a document has been
    // loaded.
    u->btnEliminarFac->show();
    u->btnCancelarFactura->show();
    u->btnImprimir->show();
}

void TfrmAltaFacturacion::btnImprimirClick() {
    // Without an id in hand the document is looked up by the number and series of the window. The
    // id found stays in IDFactura; no row gives 0, which leads to the message below instead of the
    // printing.
    if (IDFactura <= 0) {
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = :e AND tipofactura = "
                                       "'Cliente' AND eselectronica = 0 AND serie = :s AND numfactura = :n"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("s"), Serie);
        q.bind(QStringLiteral("n"), NumFactura);
        q.open();
        IDFactura = q.eof() ? 0 : qv::documents::enteroCampo(q, "idfactura");
    }
    if (IDFactura > 0) {
        ImprimirFactura();
        return;
    }
    qv::ui::message(TipoDocumento.trimmed() == QStringLiteral("Factura")
                        ? QStringLiteral("No está seleccionada ninguna factura")
                        : QStringLiteral("No está seleccionada ningún recibo"));
    ui->edtNumFactura->setFocus();
}

// The document to PDF through the template of its folio settings ("Factura -
// FC501.pdf" in the folio row's folder), then shown; either way the window
// goes on with a new document.  A blank template name prints nothing.
void TfrmAltaFacturacion::ImprimirFactura() {
    // A CBB document takes the template named by its folio settings, any other the one held in
    // dbmAdministrativo.
    const QString nombre = EsCBB ? NomArchivoRave.trimmed() : dbmAdministrativo->NomReporteFac.trimmed();
    if (!nombre.isEmpty()) {
        // The PDF is written into this folder, so it is created first; mkpath also creates the
        // parent folders that do not exist.
        if (!QDir(RutaDocumentos).exists()) QDir().mkpath(RutaDocumentos);
        // The CBB picture of the folio range, beside the program unless its
        // folder is given; a missing one is told and the document printed.
        QString imagen = NomArchivoCBB.trimmed();
        // The slashes are made uniform before the path is tested and joined. With "C:/app/" as the
        // program's folder, "img\cbb.png" becomes "C:/app/img/cbb.png"; an absolute path is kept,
        // and an empty name stays empty.
        imagen.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!imagen.isEmpty() && QDir::isRelativePath(imagen)) imagen = CarpetaPrograma() + imagen;
        QString archivo, error;
        if (qv::sales::imprimeFacturacion(
                IDFactura, qv::report::templatePath(nombre), RutaDocumentos,
                TipoDocumento + QStringLiteral(" - ") + Serie.trimmed() + QString::number(NumFactura), archivo, error,
                qv::report::templatePath(QStringLiteral("Fac_VAZID_Gas_CtePemex")), EsCBB ? imagen : QString(),
                [this](const qv::report::Report &r) { MuestraVistaPrevia(r, this); })) {
            // Looked for only after the printing has succeeded, so the notice about the picture
            // does not hold back the document. On a failure only the error is shown.
            if (EsCBB && !imagen.isEmpty() && !QFileInfo::exists(imagen))
                qv::ui::message(QStringLiteral("No se encontró la imagen del CBB: ") + imagen);
            MuestraPdf(archivo);
        } else {
            qv::ui::message(error, qv::ui::Icon::Error);
        }
    }
    btnLimpiarClick();
}

void TfrmAltaFacturacion::btnCancelarFacturaClick() {
    const bool factura = TipoDocumento.trimmed() == QStringLiteral("Factura");
    // Unlike printing, cancelling does not look the document up by its number: IDFactura must
    // already be set.
    if (IDFactura <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada ninguna factura"));
        return;
    }
    // Only an explicit Yes goes on; No and Cancel both leave the document untouched.
    if (qv::ui::confirmYesNoCancel(factura ? QStringLiteral("Se cancelará la factura seleccionada ¿Desea continuar?")
                                           : QStringLiteral("Se cancelará el recibo seleccionado ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    // A result above 0 is a success and clears the window. Otherwise the reason is taken from
    // func->MensajeError and the document stays on screen.
    if (func->CancelarFactura(IDFactura) > 0) {
        qv::ui::message(factura ? QStringLiteral("Se canceló la factura") : QStringLiteral("Se canceló el recibo"));
        btnLimpiarClick();
    } else {
        qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
    }
}

void TfrmAltaFacturacion::btnEliminarFacClick() {
    // As with cancelling, the id must already be set, and nothing is deleted before the question
    // below is answered with Yes.
    if (IDFactura <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada ninguna factura"));
        return;
    }
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminará la factura seleccionada ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    // A deletion refused keeps the document on screen with the reason.
    if (func->EliminarFactura(IDFactura) > 0) {
        qv::ui::message(QStringLiteral("Se eliminó correctamente la factura"));
        btnLimpiarClick();
    } else {
        qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
    }
}

// The lines of a point-of-sale order appended as services lines, all on the
// sales subaccount linked to product 1 with its IVA rules.  An order already
// invoiced is not taken again.
void TfrmAltaFacturacion::ImportarPedido(int numPedido) {
    // Reset before any check, so the refusals below also leave no order number behind.
    NumPedido = 0;
    if (func->IDFacturaCompraPorPedido(numPedido) > 0) {
        qv::ui::message(QStringLiteral("El pedido ") + QString::number(numPedido) +
                        QStringLiteral(" ya está facturado."));
        return;
    }
    std::vector<qv::pickers::LineaPedido> pedido;
    QString error;
    // A failed read returns here, before Lineas or the capture fields are touched.
    if (!qv::pickers::lineasPedido(numPedido, pedido, error)) {
        qv::ui::message(error);
        return;
    }
    // These fields belong to the line in capture. The import borrows them, copies their values
    // into the lines it builds and resets them at the end, so that the next line captured does not
    // inherit product 1 or its account.
    IDProducto = 1;
    IDCuentaPartida = func->IDCuentaLigadaProducto(1);
    // With no linked account (0) neither flag is set, so the lines take the year's rate.
    EsExenta = IDCuentaPartida > 0 && func->CuentaEsExenta(IDCuentaPartida);
    EsTasaCero = IDCuentaPartida > 0 && func->CuentaEsTasaCero(IDCuentaPartida);
    const Currency porcIVA = EsExenta || EsTasaCero ? Currency() : PorcIVAEjercicio;
    // The IVA subaccount is found by its rate written without decimals: a rate of 16 looks for
    // "16", and an exempt or zero-rated account for "0".
    const int idCuentaIVA = func->IDSubCuentaPorNomFijo(IDCtaIVAPorCobrar, porcIVA.toString(0));
    // Holds what the imported lines have in common; the loop changes only quantity and price
    // before each calculation.
    qv::documents::CapturaFacturacion c;
    c.porcIVA = porcIVA;
    c.exenta = EsExenta;
    c.nomFijoCuenta = IDCuentaPartida > 0 ? func->NomCuentaFijoPorID(IDCuentaPartida) : QString();
    for (const qv::pickers::LineaPedido &p : pedido) {
        c.cantidad = Currency::fromDouble(p.cantidad);
        c.precio = p.unitario;
        // The calculation returns a whole new line, so the number, code, wording and accounts have
        // to be set after it. The line number is the order's own, not one counted from Lineas.
        qv::documents::LineaFacturacion l = qv::documents::calculaLineaFacturacion(c, Partes());
        l.numPartida = int(p.partida);
        l.codigo = QString::number(p.codigo);
        l.redaccion = p.nombre;
        l.unidad = p.unidad;
        l.idProducto = IDProducto;
        l.idCuentaPartida = IDCuentaPartida;
        l.idCuentaIVA = idCuentaIVA;
        Lineas.push_back(l);
    }
    // An order without lines is not recorded as imported, so the save will not tie the document to
    // it.
    if (!pedido.empty()) PedidoImportado = numPedido;
    IDProducto = IDCuentaPartida = 0;
    EsExenta = EsTasaCero = false;
    // The lines were added after those already captured, so the grid and the totals are renewed
    // over the whole of Lineas.
    MostrarLineas();
    CalcularTotales();
}
