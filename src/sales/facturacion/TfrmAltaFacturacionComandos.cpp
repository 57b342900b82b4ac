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
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT * FROM vista_facturas_datos_principales WHERE idempresa = :e AND "
                                   "tipofactura = 'Cliente' AND eselectronica = 0 AND serie = :s AND numfactura = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), Serie);
    q.bind(QStringLiteral("n"), numero);
    q.open();
    if (q.eof()) return false;
    MostrarFactura(q);
    q.close();
    BloquearCaptura();
    return true;
}

void TfrmAltaFacturacion::MostrarFactura(qv::db::Query &q) {
    auto *u = ui.get();
    IDFactura = qv::sales::enteroCampo(q, "idfactura");
    NumFactura = q.field(QStringLiteral("numfactura")).asInt64();
    u->dtpFecha->blockSignals(true);
    u->dtpFecha->setDateTime(q.field(QStringLiteral("fechafactura")).asDateTime());
    u->dtpFecha->blockSignals(false);
    u->edtTipoCambio->setText(qv::conMascara(qv::sales::importeCampo(q, "tipocambio")));
    Lineas.clear();
    QString estado = qv::sales::textoCampo(q, "estadofactura");
    if (estado.isEmpty()) estado = qv::sales::textoCampo(q, "estadoregistro");
    const bool cancelado = estado.trimmed().toUpper() == QStringLiteral("CANCELADO");
    IDCliente = qv::sales::enteroCampo(q, "idcliente");
    const auto total = [&](QLineEdit *e, const char *campo) {
        e->setText(qv::conMascara(cancelado ? Currency() : qv::sales::importeCampo(q, campo)));
    };
    total(u->edtImporte, "importe");
    total(u->edtDescuento, "importedescto");
    total(u->edtSubtotal, "subtotal");
    total(u->edtIVAFactura, "iva");
    total(u->edtRetIVA, "retiva");
    total(u->edtRetISR, "retisr");
    total(u->edtTotal, "totalpagar");
    if (!cancelado) {
        u->edtNumCliente->setText(qv::sales::textoCampo(q, "numcliente"));
        u->edtNomCliente->setText(qv::sales::textoCampo(q, "nomcliente"));
        u->edtRFCCliente->setText(qv::sales::textoCampo(q, "rfccliente"));
        u->edtCalle->setText(qv::sales::textoCampo(q, "domiciliocliente"));
        u->edtNumExt->setText(qv::sales::textoCampo(q, "numextcliente"));
        u->edtNumInt->setText(qv::sales::textoCampo(q, "numintcliente"));
        u->edtColonia->setText(qv::sales::textoCampo(q, "coloniacliente"));
        u->edtCiudad->setText(qv::sales::textoCampo(q, "localidadcliente"));
        u->edtCP->setText(qv::sales::enteroCampo(q, "cpcliente") == 0 ? QString()
                                                                      : qv::sales::textoCampo(q, "cpclientestr"));
        u->edtEstado->setText(qv::sales::textoCampo(q, "estadocliente"));
        u->lblTotalLetra->setText(qv::sales::textoCampo(q, "totalpagarletra"));
        qv::db::Query d(func->Conexion(), QStringLiteral("SELECT * FROM vista_facturas_detalles WHERE idfactura = :f "
                                                         "ORDER BY idfacturadetalle"));
        d.bind(QStringLiteral("f"), IDFactura);
        for (d.open(); !d.eof(); d.next()) {
            qv::sales::LineaFacturacion l;
            l.numPartida = qv::sales::enteroCampo(d, "numpartida");
            l.codigo = qv::sales::textoCampo(d, "numproducto");
            l.redaccion = qv::sales::textoCampo(d, "descripcion");
            l.cantidad = qv::sales::importeCampo(d, "cantidad");
            l.precio = qv::sales::importeCampo(d, "preciounitario");
            l.importe = qv::sales::importeCampo(d, "importe");
            l.descuento = qv::sales::importeCampo(d, "importedescto");
            l.subtotal = qv::sales::importeCampo(d, "subtotal");
            l.iva = qv::sales::importeCampo(d, "iva");
            l.retIVA = qv::sales::importeCampo(d, "retiva");
            l.retISR = qv::sales::importeCampo(d, "retisr");
            l.ieps = qv::sales::importeCampo(d, "ieps");
            l.total = qv::sales::importeCampo(d, "totalpagar");
            l.idProducto = qv::sales::enteroCampo(d, "idproducto");
            l.idCuentaPartida = qv::sales::enteroCampo(d, "idcuentacontable");
            l.porcIVA = qv::sales::importeCampo(d, "porcentajeiva");
            l.retenciones.tiene = qv::sales::enteroCampo(d, "tieneretenciones") != 0;
            l.retenciones.porcIVA = qv::sales::importeCampo(d, "porcentajeretiva");
            l.retenciones.porcISR = qv::sales::importeCampo(d, "porcentajeretisr");
            l.unidad = qv::sales::textoCampo(d, "unimedproducto");
            Lineas.push_back(l);
        }
    } else {
        u->edtNumCliente->setText(QStringLiteral("0"));
        u->edtNomCliente->setText(QStringLiteral("CANCELADA"));
        for (QLineEdit *e : {u->edtRFCCliente, u->edtCalle, u->edtNumExt, u->edtNumInt, u->edtColonia, u->edtCiudad,
                             u->edtCP, u->edtEstado})
            e->setText(QStringLiteral("--"));
        u->lblTotalLetra->setText(QStringLiteral("--"));
    }
    const int pais = u->cbxPais->findText(qv::sales::textoCampo(q, "paiscliente"));
    if (pais >= 0) u->cbxPais->setCurrentIndex(pais);
    MostrarLineas();
    MetodoPago = qv::sales::textoCampo(q, "metodopago");
    NumCtaPago = qv::sales::textoCampo(q, "numctapago");
    u->edtLugarExp->setText(qv::sales::textoCampo(q, "lugarexp"));
    const int metodo = cbxNomMetodoPago.indexOf(MetodoPago);
    if (metodo >= 0) u->cbxMetodoPago->setCurrentIndex(metodo);
    u->edtNumCtaPago->setText(NumCtaPago);
    IDVendedor = qv::sales::enteroCampo(q, "idvendedor");
    NumVendedor = qv::sales::enteroCampo(q, "numvendedor");
    NomVendedor = qv::sales::textoCampo(q, "nomvendedor");
    u->edtNumVendedor->setText(NumVendedor > 0 ? QString::number(NumVendedor) : QString());
    u->edtNomVendedor->setText(NomVendedor);
    if (EsArrendamiento) {
        qv::db::Query &a = qry->FacArrendamiento;
        a.close();
        a.bind(QStringLiteral("pIDFactura"), IDFactura);
        a.open();
        u->edtNumPredial->setText(qv::sales::textoCampo(a, "numpredial"));
        u->mmoUbicacion->setPlainText(qv::sales::textoCampo(a, "ubicacion"));
        a.close();
    }
    if (!qv::sales::textoCampo(q, "ordencompra").isEmpty())
        u->edtOrdenCompra->setText(qv::sales::textoCampo(q, "ordencompra"));
    u->edtNumRequisicion->setText(qv::sales::textoCampo(q, "numrequisicion"));
    u->edtNumProveedor->setText(qv::sales::textoCampo(q, "numproveedorcompra"));
    // The refinery's document shown as it was captured, in its font.
    ReglaPemex();
    u->btnEliminarFac->show();
    u->btnCancelarFactura->show();
    u->btnImprimir->show();
}

void TfrmAltaFacturacion::btnImprimirClick() {
    if (IDFactura <= 0) {
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = :e AND tipofactura = "
                                       "'Cliente' AND eselectronica = 0 AND serie = :s AND numfactura = :n"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("s"), Serie);
        q.bind(QStringLiteral("n"), NumFactura);
        q.open();
        IDFactura = q.eof() ? 0 : qv::sales::enteroCampo(q, "idfactura");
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
    const QString nombre = EsCBB ? NomArchivoRave.trimmed() : dbmAdministrativo->NomReporteFac.trimmed();
    if (!nombre.isEmpty()) {
        if (!QDir(RutaDocumentos).exists()) QDir().mkpath(RutaDocumentos);
        // The CBB picture of the folio range, beside the program unless its
        // folder is given; a missing one is told and the document printed.
        QString imagen = NomArchivoCBB.trimmed();
        imagen.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!imagen.isEmpty() && QDir::isRelativePath(imagen)) imagen = CarpetaPrograma() + imagen;
        QString archivo, error;
        if (qv::sales::imprimeFacturacion(
                IDFactura, qv::report::templatePath(nombre), RutaDocumentos,
                TipoDocumento + QStringLiteral(" - ") + Serie.trimmed() + QString::number(NumFactura), archivo, error,
                qv::report::templatePath(QStringLiteral("Fac_VAZID_Gas_CtePemex")), EsCBB ? imagen : QString(),
                [this](const qv::report::Report &r) { MuestraVistaPrevia(r, this); })) {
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
    if (IDFactura <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada ninguna factura"));
        return;
    }
    if (qv::ui::confirmYesNoCancel(factura ? QStringLiteral("Se cancelará la factura seleccionada ¿Desea continuar?")
                                           : QStringLiteral("Se cancelará el recibo seleccionado ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    if (func->CancelarFactura(IDFactura) > 0) {
        qv::ui::message(factura ? QStringLiteral("Se canceló la factura") : QStringLiteral("Se canceló el recibo"));
        btnLimpiarClick();
    } else {
        qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
    }
}

void TfrmAltaFacturacion::btnEliminarFacClick() {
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
    NumPedido = 0;
    if (func->IDFacturaCompraPorPedido(numPedido) > 0) {
        qv::ui::message(QStringLiteral("El pedido ") + QString::number(numPedido) +
                        QStringLiteral(" ya está facturado."));
        return;
    }
    std::vector<qv::pickers::LineaPedido> pedido;
    QString error;
    if (!qv::pickers::lineasPedido(numPedido, pedido, error)) {
        qv::ui::message(error);
        return;
    }
    IDProducto = 1;
    IDCuentaPartida = func->IDCuentaLigadaProducto(1);
    EsExenta = IDCuentaPartida > 0 && func->CuentaEsExenta(IDCuentaPartida);
    EsTasaCero = IDCuentaPartida > 0 && func->CuentaEsTasaCero(IDCuentaPartida);
    const Currency porcIVA = EsExenta || EsTasaCero ? Currency() : PorcIVAEjercicio;
    const int idCuentaIVA = func->IDSubCuentaPorNomFijo(IDCtaIVAPorCobrar, porcIVA.toString(0));
    qv::sales::CapturaFacturacion c;
    c.porcIVA = porcIVA;
    c.exenta = EsExenta;
    c.nomFijoCuenta = IDCuentaPartida > 0 ? func->NomCuentaFijoPorID(IDCuentaPartida) : QString();
    for (const qv::pickers::LineaPedido &p : pedido) {
        c.cantidad = Currency::fromDouble(p.cantidad);
        c.precio = p.unitario;
        qv::sales::LineaFacturacion l = qv::sales::calculaLineaFacturacion(c, Partes());
        l.numPartida = int(p.partida);
        l.codigo = QString::number(p.codigo);
        l.redaccion = p.nombre;
        l.unidad = p.unidad;
        l.idProducto = IDProducto;
        l.idCuentaPartida = IDCuentaPartida;
        l.idCuentaIVA = idCuentaIVA;
        Lineas.push_back(l);
    }
    if (!pedido.empty()) PedidoImportado = numPedido;
    IDProducto = IDCuentaPartida = 0;
    EsExenta = EsTasaCero = false;
    MostrarLineas();
    CalcularTotales();
}
