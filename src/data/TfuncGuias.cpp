// Freight records: the freight record and package lines of a waybill
// invoice or of another document, and the whole imported waybill.
#include "data/Tfunc.h"

#include "data/FleteConBultos.h"
#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/db/ValuePack.h"

namespace {

using stpw::From;

// The freight record's parameters, in the order every freight procedure sets them.
#define QV_PARAMETROS_FLETE(VALOR_DECLARADO)                                                                        \
    "pIDRemitente", "pIDDestinatario", "pIDOrigen", "pIDDestino", "pIDRecoleccion", "pIDEntrega", "pIDFraccion",    \
        "pIDManiobra", "pIDTipoCobro", "pIDPermisionario", "pIDCamion", "pIDChofer", "pTarifaRec", "pTarifaEnt",    \
        "pTarifaFrac", "pPeso", "pPesoEst", "pVolumen", VALOR_DECLARADO, "pFlete", "pSeguro", "pRecoleccion",       \
        "pEntrega", "pManiobrasC", "pManiobrasD", "pAutopistas", "pLibramientos", "pTransbordadores", "pOtros",     \
        "pObservaciones", "pDescRemisiones", "pReembarco", "pReembarcar", "pCondujoDe", "pCondujoA",               \
        "pConduciraDe", "pConduciraA"

// The values of a Tfunc::Flete in that order.
#define QV_VALORES_FLETE(f)                                                                                         \
    f.idRemitente, f.idDestinatario, f.idOrigen, f.idDestino, f.idRecoleccion, f.idEntrega, f.idFraccion,           \
        f.idManiobra, f.idTipoCobro, f.idPermisionario, f.idCamion, f.idChofer, f.tarifaRec, f.tarifaEnt,           \
        f.tarifaFrac, f.peso, f.pesoEst, f.volumen, f.valorDeclarado, f.flete, f.seguro, f.recoleccion, f.entrega,  \
        f.maniobrasC, f.maniobrasD, f.autopistas, f.libramientos, f.transbordadores, f.otros, f.observaciones,      \
        f.descRemisiones, f.reembarco, f.reembarcar, f.condujoDe, f.condujoA, f.conduciraDe, f.conduciraA

// Plain names in .params take their values from the caller's list by position, so this order must
// match the list AltaFacturaTrans builds: the invoice id, the 37 freight values, then the user, 39
// in all. A new freight field has to go into both freight macros at the same place, since a value
// out of step would reach the wrong parameter.
const stpw::Wrapper wAltaFacturaTrans{
    .procedure = "stpAltaFacturaTrans;1",
    .params = {"pIDFactura", QV_PARAMETROS_FLETE("pValorDeclarado"), "pUsuario"},
    .codes = {{-132, "La cantidad pagada es mayor al saldo de la factura. "}},
    .defaultText = "Error desconocido. No se insertó el registro a la factura. ",
};

// Serves two paths: AltaFacturaTransDet calls it for one package, and paqueteBultos uses it to
// name and order the values of each package in a batch. A change to these parameters therefore
// changes the batch contents too.
const stpw::Wrapper wAltaFacturaTransDet{
    .procedure = "stpAltaFacturaTransDet;1",
    .params = {"pIDFactura", "pNumBulto", "pClase", "pDescripcion", "pUsuario"},
    .codes = {{-397, "Debe estar seleccionada la factura. "},
              {-398, "Hubo un error al registrarse el detalle de la factura de transportes. "}},
    .defaultText = "Error desconocido. No se insertó el detalle a la factura. ",
};

// Reuses the messages of wAltaFacturaTransDet, so a package error reads the same alone or in a
// batch. It has to stay below that wrapper: objects in one source file are initialised in order of
// definition, and copying from one defined later would copy an unfilled table.
const stpw::Wrapper wAltaFacturaTransDets{
    .procedure = "stpAltaFacturaTransDets;1",
    .params = {"pIDFactura", "pBultos", "pBulto"},
    .codes = wAltaFacturaTransDet.codes,
    .defaultText = wAltaFacturaTransDet.defaultText,
    .report = stpw::Report::BelowOne,
};

// Joins the freight parameters of wAltaFacturaTrans with the package parameters of
// wAltaFacturaTransDets, which lets one call carry both. Its default text is copied from
// wAltaFacturaTrans, so it too must come after its source.
const stpw::Wrapper wAltaFacturaTransConBultos{
    .procedure = "stpAltaFacturaTransConBultos;1",
    .params = {"pIDFactura", QV_PARAMETROS_FLETE("pValorDeclarado"), "pUsuario", "pBultos", "pBulto", "pSinEsperar"},
    .codes = {{-398, "Hubo un error al registrarse el detalle de la factura de transportes. "}},
    .defaultText = wAltaFacturaTrans.defaultText,
    .report = stpw::Report::BelowOne,
};

// Takes the same freight values, but ties them to a document given by pDocumento and pIDDocumento
// instead of an invoice id. Codes -385 to -393 each name the one choice that is missing.
const stpw::Wrapper wAltaTransportes{
    .procedure = "stpAltaTransportes;1",
    .params = {"pDocumento", "pIDDocumento", QV_PARAMETROS_FLETE("pValorDeclarado"), "pUsuario"},
    .codes = {{-133, "Error al registrar en la tabla transportes. "},
              {-381, "No es un documento válido. "},
              {-384, "Ya está capturada esa Carta porte. "},
              {-385, "Debe seleccionar el origen de la Guía. "},
              {-386, "Debe seleccionar el destino de la Guía. "},
              {-387, "Debe seleccionar el remitente de la Guía. "},
              {-388, "Debe seleccionar el destinatario de la Guía. "},
              {-393, "Debe seleccionar el tipo de cobro de la Guía. "}},
    .defaultText = "Error desconocido. No se insertó el registro de transporte. ",
};

// pUsuario carries its own source, From::NomUsuario, so AltaTransporteDet passes seven values for
// these eight parameters.
const stpw::Wrapper wAltaTransporteDet{
    .procedure = "stpAltaTransporteDet;1",
    .params = {"pIDTransporte", "pNumBulto", "pClase", "pDescripcion", "pPeso", "pVolumen", "pPesoEst",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-397, "Debe estar seleccionado el documento. "},
              {-398, "Hubo un error al registrarse el detalle de transporte. "}},
    .defaultText = "Error desconocido. No se insertó el detalle a transporte. ",
};

// Company, branch, the fixed type Cliente and the user are filled here, and AltaGuia's list skips
// them; turning one into a plain name would put the values after it out of step. The declared
// value is called pValorDec in this procedure, which is why the freight macro takes that name as
// an argument. Codes belong to one procedure: -132 is a failed [facturas registro] row here but an
// excessive payment in wAltaFacturaTrans, so the tables cannot be merged.
const stpw::Wrapper wAltaGuia{
    .procedure = "dbo.stpAltaGuia;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}, {"pIDSucursal", From::IDSucursal}, "pIDVendedor",
               {"pTipoFactura", QVariant(QStringLiteral("Cliente"))}, "pPrefijo", "pNumFactura", "pIDMoneda",
               "pFechaFactura", "pDiasCondPago", "pDiasCondEntrega", "pDiasProntoPago", "pDescprontoPago", "pPorcIVA",
               "pTieneRetenciones", "pPorcRetIVA", "pPorcRetISR", "pImporte", "pImporteDescto", "pSubtotal", "pIVA",
               "pSubtotalAntRet", "pRetIVA", "pRetISR", "pTotalPagar", "pFormaPago", "pEstadoRegistro",
               "pTotalPagarLetra", "pIDMonedaPago", "pTipoCambio", "pFluctuacion", "pClasificacionFac",
               "pCantidadPagada", "pAjusteCantidad", "pMermas", "pFletes", "pIEPS", "pIDFacturaOriginal",
               "pIDTipoFac", "pVersion", "pSerie", "pEjAprobacion", "pNumAprobacion", "pNumCertificado",
               "pTipoComprobante", "pSello", "pCertificado", "pCadenaOriginal", "pEsElectronica", "pFormaPagoFac",
               "pCondPago", "pMotivoDescto", "pMetodoPago", "pNumctaPago", "pLugarExp", "pUUID",
               QV_PARAMETROS_FLETE("pValorDec"), "pNumMovimiento", "pIVAFlete", "pRetIVAFlete", "pIVASeguro",
               "pRetIVASeguro", "pIVARecoleccion", "pRetIVARecoleccion", "pIVAEntrega", "pRetIVAEntrega",
               "pIVAManiobra", "pRetIVAManiobra", "pIVAAutopistas", "pRetIVAAutopistas", "pIVALibramientos",
               "pRetIVALibramientos", "pIVATransbordadores", "pRetIVATransbordadores", "pIVAOtros", "pRetIVAOtros",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-109, "Debe seleccionar el tipo de moneda. "},
              {-128, "Ya existe ese número de factura de clientes. "},
              {-129, "Ya existe ese número de factura para ese proveedor. "},
              {-130, "No es válido ese tipo de factura. "},
              {-131, "No se pudo insertar el nuevo registro en la tabla [facturas]. "},
              {-132, "No se pudo registrar el nuevo registro en la tabla [facturas registro]. "},
              {-133, "No se pudo registrar el detalle de la factura en la tabla [facturas detalles]. "},
              {-134, "No se pudo registrar la devolución de la factura en la tabla [facturas devolucion]. "}},
    .defaultText = "Error desconocido. No se registró la factura. ",
};

}  // namespace

int Tfunc::AltaFacturaTrans(int idFactura, const Flete &f, const QString &usuario) {
    return Ejecuta(wAltaFacturaTrans, {idFactura, QV_VALORES_FLETE(f), usuario});
}

int Tfunc::AltaFacturaTransDet(int idFactura, const QString &numBulto, const QString &clase,
                               const QString &descripcion, const QString &usuario) {
    return Ejecuta(wAltaFacturaTransDet, {idFactura, numBulto, clase, descripcion, usuario});
}

namespace {

// Every package is a call of stpAltaFacturaTransDet: the names go once,
// first, and each package as its values in their order.  `vacios` gets the
// texts of the calls' empty values.
QByteArray paqueteBultos(Tfunc &f, int idFactura, const std::vector<Tfunc::BultoFactura> &bultos,
                         const QString &usuario, QString &vacios) {
    qv::db::PackWriter out;
    // The count goes ahead of everything else. Two packages give: 2, the names, the first values,
    // the second values. An empty vector gives just the count 0, with no names, because the names
    // come from the first package.
    out.count(quint32(bultos.size()));
    bool nombres = false;
    for (const Tfunc::BultoFactura &b : bultos) {
        QString vacio;
        // Uses the same wrapper and value order as AltaFacturaTransDet, so a packed package
        // carries what a single call would.
        const Tfunc::ValoresEnOrden v = f.ValoresLlamadaEnOrden(
            wAltaFacturaTransDet, {idFactura, b.numBulto, b.clase, b.descripcion, usuario}, vacio);
        // Writing the names once is enough because the wrapper is the same on each pass, so later
        // lists follow the order of the first.
        if (!nombres) out.strings(v.nombres);
        nombres = true;
        out.list(v.valores);
        // The loop goes on after an empty value, so the final message covers all the packages and
        // not just the first one at fault.
        vacios += vacio;
    }
    // The bytes come back even when `vacios` has text; both callers must look at `vacios` before
    // sending them.
    return out.bytes();
}

}  // namespace

// Sends all packages of an invoice in one procedure call, where AltaFacturaTransDet needs one call
// per package.
int Tfunc::AltaFacturaTransDets(int idFactura, const std::vector<BultoFactura> &bultos, const QString &usuario) {
    QString vacios;
    // The 0 merely constructs the Arg; its value is replaced by the packed bytes on the next line.
    stpw::Arg paquete(0);
    paquete.value = paqueteBultos(*this, idFactura, bultos, usuario, vacios);
    // One empty value refuses the whole batch before any call: if the second of three packages
    // lacks one, none of the three is sent. The caller sees -5 and finds the text in MensajeError.
    if (!vacios.isEmpty()) {
        MensajeError = vacios;
        return -5;
    }
    return Ejecuta(wAltaFacturaTransDets, {idFactura, paquete, 0});
}

// Records the freight and its packages through a single procedure call instead of AltaFacturaTrans
// followed by AltaFacturaTransDets. As a free function it works through the global `func`, which
// must exist by then and which also receives the error text.
int qv::data::altaFleteConBultos(int idFactura, const Tfunc::Flete &f, const std::vector<Tfunc::BultoFactura> &bultos,
                                 const QString &usuario, bool sinEsperar) {
    QString vacios;
    stpw::Arg paquete(0);
    paquete.value = paqueteBultos(*func, idFactura, bultos, usuario, vacios);
    // The same check as in AltaFacturaTransDets, but here -5 means that the freight record was not
    // sent either.
    if (!vacios.isEmpty()) {
        func->MensajeError = vacios;
        return -5;
    }
    // After the 37 freight values come the user, the package bytes for pBultos, 0 for pBulto and
    // the flag for pSinEsperar, in the wrapper's order.
    return func->Ejecuta(wAltaFacturaTransConBultos,
                         {idFactura, QV_VALORES_FLETE(f), usuario, paquete, 0, sinEsperar});
}

int Tfunc::AltaTransportes(const QString &documento, int idDocumento, const Flete &f, const QString &usuario) {
    return Ejecuta(wAltaTransportes, {documento, idDocumento, QV_VALORES_FLETE(f), usuario});
}

// The order is weight, volume, estimated weight, while Flete's values go weight, estimated weight,
// volume. All three are Currency, so swapped arguments would compile without a warning.
int Tfunc::AltaTransporteDet(int idTransporte, const QString &numBulto, const QString &clase,
                             const QString &descripcion, qv::Currency peso, qv::Currency volumen,
                             qv::Currency pesoEst) {
    return Ejecuta(wAltaTransporteDet, {idTransporte, numBulto, clase, descripcion, peso, volumen, pesoEst});
}

// The list follows the plain names of wAltaGuia one by one. The tax arrays are read as pairs, tax
// then retention, with a fixed index for each charge: 0 freight, 1 insurance, 2 collection, 3
// delivery, 4 handling, 5 motorways, 6 libramientos, 7 ferries, 8 others. Whoever fills
// GuiaImpuestos must keep to these indexes; handling has one pair although Flete holds two
// handling amounts.
int Tfunc::AltaGuia(const GuiaFactura &g, const Flete &f, int numMovimiento, const GuiaImpuestos &t) {
    return Ejecuta(
        wAltaGuia,
        {g.idVendedor, g.prefijo, g.numFactura, g.idMoneda, g.fechaFactura, g.diasCondPago, g.diasCondEntrega,
         g.diasProntoPago, g.descProntoPago, g.porcIVA, g.tieneRetenciones, g.porcRetIVA, g.porcRetISR, g.importe,
         g.importeDescto, g.subtotal, g.iva, g.subtotalAntRet, g.retIVA, g.retISR, g.totalPagar, g.formaPago,
         g.estadoRegistro, g.totalPagarLetra, g.idMonedaPago, g.tipoCambio, g.fluctuacion, g.clasificacionFac,
         g.cantidadPagada, g.ajusteCantidad, g.mermas, g.fletes, g.ieps, g.idFacturaOriginal, g.idTipoFac, g.version,
         g.serie, g.ejAprobacion, g.numAprobacion, g.numCertificado, g.tipoComprobante, g.sello, g.certificado,
         g.cadenaOriginal, g.esElectronica, g.formaPagoFac, g.condPago, g.motivoDescto, g.metodoPago, g.numCtaPago,
         g.lugarExp, g.uuid, QV_VALORES_FLETE(f), numMovimiento, t.iva[0], t.retIVA[0], t.iva[1], t.retIVA[1],
         t.iva[2], t.retIVA[2], t.iva[3], t.retIVA[3], t.iva[4], t.retIVA[4], t.iva[5], t.retIVA[5], t.iva[6],
         t.retIVA[6], t.iva[7], t.retIVA[7], t.iva[8], t.retIVA[8]});
}

// Gives the id of the freight record that belongs to an invoice, or 0 when it has none.
int Tfunc::IDFacturaTransportePorFactura(int idFactura) {
    qv::db::Query q(Conexion(),
                    QStringLiteral("SELECT idfacturatransporte FROM \"facturas transportes\" WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), idFactura);
    q.open();
    // The end-of-rows test comes first so that the field is read just when there is a row; a null
    // id counts as no record.
    if (q.eof() || q.field(QStringLiteral("idfacturatransporte")).isNull()) return 0;
    return q.field(QStringLiteral("idfacturatransporte")).asInteger();
}
