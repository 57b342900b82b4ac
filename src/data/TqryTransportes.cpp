/*
 * Assigns the SQL of the freight queries. Trucks and drivers are found by number within a company
 * and branch or directly by id, while settlements, loads and carta porte data hang from the id of
 * their parent record. That parent therefore has to be read first to supply the key.
 */
#include "data/Tqry.h"

// Freight carriers: trucks, drivers, settlements and drivers' cash, waybill
// invoices with their freight lines and carta porte data, the company's
// freight settings, the non-fiscal waybill and the truck-load report.
void Tqry::preparaTransportes() {
    // tipocamion is part of the key, so trucks of different types can have the same number.
    CamionesporNum.setSql(QStringLiteral(R"(SELECT * FROM vista_camiones_datos_completos
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND numcamion = :pNumCamion
  AND tipocamion = :pTipoCamion)"));
    CamionporID.setSql(QStringLiteral("SELECT * FROM vista_camiones_datos_completos WHERE idcamion = :pIDCamion"));
    ChoferesporID.setSql(QStringLiteral("SELECT * FROM vista_choferes_datos_completos WHERE idchofer = :pIDChofer"));
    ChoferesporNum.setSql(QStringLiteral(R"(SELECT * FROM vista_choferes_datos_completos
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND numchofer = :pNumChofer)"));
    // The RFC is compared as stored, with no trimming or change of case, so pass it in the form in
    // which it was saved.
    ChoferesporRFC.setSql(QStringLiteral(R"(SELECT * FROM vista_choferes_datos_completos
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND rfc = :pRFC)"));
    LiquidacionesRegporID.setSql(QStringLiteral(R"(SELECT * FROM vista_liquidaciones_de_camiones_registro
WHERE idliquidacion = :pIDLiquidacion ORDER BY idliquidacionregistro)"));
    // Settlement numbers are looked up within one truck. The same number on another truck is a
    // different settlement, which is why idcamion is required.
    LiquidacionesporNum.setSql(QStringLiteral(R"(SELECT * FROM vista_liquidaciones_de_camiones
WHERE idcamion = :pIDCamion AND numliquidacion = :pNumLiquidacion)"));
    FacComplTrans.setSql(QStringLiteral(
        "SELECT * FROM vista_facturas_datos_compl_trans WHERE idfactura = :pIDFactura ORDER BY idfacturadetalletrans"));
    FacturasTrans.setSql(QStringLiteral("SELECT * FROM vista_facturas_transportes WHERE idfactura = :pIDFactura"));
    FacDetTrans.setSql(
        QStringLiteral(R"(SELECT idfacturadetalletrans, idfactura, numbulto, clase, descripcion, usuario, fechacreado
FROM "facturas detalles transportes" WHERE idfactura = :pIDFactura ORDER BY idfacturadetalletrans)"));
    InformeCargaDet.setSql(QStringLiteral(
        "SELECT * FROM vista_informe_carga_detalles WHERE idinformecarga = :pIDInforme ORDER BY numfactura"));
    // Its description runs a procedure row after row: the rows held whole.
    InformeCargaDet.setFetchWhole(true);
    // Keyed by company alone, so all its branches share these settings.
    EmpresasTrans.setSql(QStringLiteral(R"(SELECT * FROM "empresas transportes" WHERE idempresa = :pIDEmpresa)"));
    // The driver and the type of cash are matched along with the number; a right number with
    // another driver's id gives no row.
    CajaLiqChoferporNum.setSql(QStringLiteral(R"(SELECT * FROM vista_caja_chica
WHERE idempresa = :pIDEmpresa AND idsucursal = :pIDSucursal AND numcajachica = :pNumCajaChica
  AND tipocaja = :pTipoCaja AND idchofer = :pIDChofer)"));
    TransportesRem.setSql(QStringLiteral("SELECT * FROM vista_transportes_remision WHERE idremision = :pIDRemision"));
    // Needs the idtransporte of the transport record, not the idremision that TransportesRem
    // takes.
    TransportesDet.setSql(QStringLiteral(
        R"(SELECT * FROM "transportes detalles" WHERE idtransporte = :pIDTransporte ORDER BY idtransportedetalle)"));
    // The three carta porte queries share the key idfacturacartaporte, which is not the invoice's
    // idfactura.
    FacCartaPorte.setSql(
        QStringLiteral("SELECT * FROM vista_facturas_carta_porte WHERE idfacturacartaporte = :pIDFacturaCartaPorte"));
    FacCartaPorteAuto.setSql(QStringLiteral(
        "SELECT * FROM vista_facturas_carta_porte_autotransporte WHERE idfacturacartaporte = :pIDFacturaCartaPorte"));
    // Goods can fill several rows, so they are sorted by their own id to keep a steady order.
    FacCartaPorteMerc.setSql(QStringLiteral(R"(SELECT * FROM vista_facturas_carta_porte_mercancias
WHERE idfacturacartaporte = :pIDFacturaCartaPorte ORDER BY idfacturacpmercancia)"));
    // pIDCamion is compared with idcamionremcp here, so it takes the id of a row in this table,
    // not the idcamion that CamionporID expects.
    CamionRemporID.setSql(QStringLiteral(R"(SELECT * FROM "camiones remolques cp" WHERE idcamionremcp = :pIDCamion)"));
}
