#include "tests/aislamiento/SiembraDocumentos.h"

#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "purchases/RegistroDeudor.h"
#include "reports/InformeCarga.h"
#include "taxes/Poliza3Porc.h"

#include <QDateTime>

namespace qv::test {

qint64 Siembra::uno(const QString &sql) const {
    db::Query q(c_, sql);
    q.open();
    return q.eof() ? qint64(0) : q.value(0).toLongLong();
}

int Siembra::revisa(const char *que, int r) {
    if (r <= 0) fallas << QStringLiteral("%1: %2 %3").arg(QString::fromUtf8(que)).arg(r).arg(func->MensajeError);
    return r;
}

QStringList siembraOtrosDocumentos() {
    db::Connection &c = func->Conexion();
    Siembra s(c);
    const auto pesos = [](const char *t) { return qv::Currency::fromString(QString::fromLatin1(t)); };
    const QDateTime dia(QDate(2024, 6, 21), QTime(12, 0));

    // A collection in cash of 100.00 on the remission and on the receipt,
    // each of 203.00 (175.00 and 28.00 of VAT): 203.00 - 100.00 = 103.00
    // left, still pending.
    // The remission's and receipt's headers, written before their one line,
    // take its totals as their windows' save states them: 175.00, 28.00 of
    // VAT, 203.00 to pay and owed.
    for (const char *tabla : {"remisiones", "recibos"}) {
        db::Query q(c, QStringLiteral("UPDATE %1 SET porcentajeiva = :pi, importe = :s, subtotal = :s, iva = :i, "
                                      "totalpagar = :t, saldoapagar = :t WHERE idempresa = 1 AND idsucursal = 1")
                           .arg(QLatin1String(tabla)));
        q.bind(QStringLiteral("pi"), pesos("16"));
        q.bind(QStringLiteral("s"), pesos("175.00"));
        q.bind(QStringLiteral("i"), pesos("28.00"));
        q.bind(QStringLiteral("t"), pesos("203.00"));
        q.exec();
    }
    Tfunc::ReciboRegistro r;
    r.fechaRegistro = dia;
    r.estadoRegistro = QStringLiteral("Pendiente de pago");
    r.formaPago = QStringLiteral("01");
    r.cantidadPagada = pesos("100.00");
    r.saldoAnterior = pesos("203.00");
    r.saldoaPagar = r.saldoNuevo = pesos("103.00");
    r.usuario = QStringLiteral("prueba");
    r.idRecibo =
        int(s.uno(QStringLiteral("SELECT MIN(idremision) FROM remisiones WHERE idempresa = 1 AND idsucursal = 1")));
    s.revisa("cobro de la remisión", func->AltaRemisionRegistro(r));
    r.idRecibo = int(s.uno(QStringLiteral("SELECT MIN(idrecibo) FROM recibos WHERE idempresa = 1 AND idsucursal = 1")));
    s.revisa("cobro del recibo", func->AltaReciboRegistro(r));

    // A line with IEPS on the first customer invoice: 3.000 units at 150.00,
    // 450.00; IEPS at 8%, 450.00 x 0.08 = 36.00; the VAT's base holds the
    // IEPS (450.00 + 36.00 = 486.00), 486.00 x 0.16 = 77.76; to pay
    // 450.00 + 36.00 + 77.76 = 563.76.
    Tfunc::FacturaDetalle d;
    d.idFactura = int(s.uno(QStringLiteral(
        "SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1 AND idsucursal = 1 AND tipofactura = 'Cliente'")));
    d.idProducto = int(s.uno(QStringLiteral("SELECT MIN(idproducto) FROM productos WHERE idempresa = 1")));
    d.descripcion = QStringLiteral("Bebida saborizada");
    d.precioUnitario = qv::Rate(150);
    d.cantidad = pesos("3.000");
    d.importe = d.subtotal = d.subtotalAntRet = pesos("450.00");
    d.porcentajeIEPS = pesos("8");
    d.ieps = pesos("36.00");
    d.porcentajeIVA = pesos("16");
    d.iva = pesos("77.76");
    d.totalPagar = pesos("563.76");
    d.idCuentaContable =
        int(s.uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                 "WHERE idempresa = 1 AND idsucursal = 1 AND esctamayor = 0")));
    d.fechaRegistro = dia;
    d.usuario = QStringLiteral("prueba");
    s.revisa("línea con IEPS", func->AltaFacturaDetalle(d));

    // The freight of the remission and of the first invoice, from the
    // company's first city to its last, the first customer sending to the
    // second, paid at origin: 1,250.500 kg declared at 18,500.00, freight
    // 1,850.00 and insurance 1% of the declared value, 185.00; one package
    // of each.
    Tfunc::Flete f;
    f.idRemitente = int(s.uno(QStringLiteral("SELECT MIN(idcliente) FROM clientes WHERE idempresa = 1")));
    f.idDestinatario =
        int(s.uno(QStringLiteral("SELECT MIN(idcliente) FROM clientes WHERE idempresa = 1 AND idcliente > %1")
                      .arg(f.idRemitente)));
    f.idOrigen =
        int(s.uno(QStringLiteral("SELECT MIN(idciudad) FROM ciudades WHERE idempresa = 1 AND idsucursal = 1")));
    f.idDestino =
        int(s.uno(QStringLiteral("SELECT MAX(idciudad) FROM ciudades WHERE idempresa = 1 AND idsucursal = 1")));
    f.idTipoCobro = int(s.uno(QStringLiteral("SELECT idtipocobro FROM \"tipos cobro\" WHERE numtipocobro = 1")));
    f.peso = f.pesoEst = pesos("1250.500");
    f.volumen = pesos("3.750");
    f.valorDeclarado = pesos("18500.00");
    f.flete = pesos("1850.00");
    f.seguro = pesos("185.00");
    f.observaciones = QStringLiteral("Frágil");
    const int idRemision =
        int(s.uno(QStringLiteral("SELECT MIN(idremision) FROM remisiones WHERE idempresa = 1 AND idsucursal = 1")));
    if (const int idTransporte = s.revisa("flete de la remisión",
                                          func->AltaTransportes(QStringLiteral("Remision"), idRemision, f, r.usuario));
        idTransporte > 0)
        s.revisa("bulto de la remisión",
                 func->AltaTransporteDet(idTransporte, QStringLiteral("1"), QStringLiteral("Caja"),
                                         QStringLiteral("Controles de juego"), f.peso, f.volumen, f.pesoEst));
    s.revisa("flete de la factura", func->AltaFacturaTrans(d.idFactura, f, r.usuario));
    s.revisa("bulto de la factura", func->AltaFacturaTransDet(d.idFactura, QStringLiteral("1"), QStringLiteral("Caja"),
                                                              QStringLiteral("Controles de juego"), r.usuario));

    const int camion =
        int(s.uno(QStringLiteral("SELECT MIN(idcamion) FROM camiones WHERE idempresa = 1 AND idsucursal = 1")));
    // The truck's settlement number 1: the meter from 10,250.000 to
    // 10,730.500, 480.500 litres sold, and 1,000.00 of it collected in cash.
    const int vendedor =
        int(s.uno(QStringLiteral("SELECT MIN(idvendedor) FROM vendedores WHERE idempresa = 1 AND idsucursal = 1")));
    if (const int idLiquidacion = s.revisa(
            "liquidación del camión",
            func->AltaLiquidacionCamiones(1, 1, QStringLiteral("Carburación"), camion, vendedor, 1, pesos("10250.000"),
                                          pesos("10730.500"), dia, r.usuario, d.idProducto, d.idCuentaContable));
        idLiquidacion > 0)
        s.revisa("cobro de la liquidación",
                 func->AltaLiquidacionCamionesReg(idLiquidacion, dia, QStringLiteral("Pendiente de pago"),
                                                  QStringLiteral("Abono"), QStringLiteral("01"), pesos("1000.00"), 0,
                                                  r.usuario));

    // The first invoice's carta porte: a national trip of 287.50 km, one
    // good of 3 units, 1,250.500 kg (gross and net alike), on a truck of
    // permit TPAF01, plates 123ABC, model 2021, of 18.50 t gross.
    Tfunc::CartaPorteMercancia m;
    m.idFactura = d.idFactura;
    m.cveBienesTransp = QStringLiteral("78101800");
    m.nomBienesTransp = QStringLiteral("Controles de juego");
    m.cantidad = qv::Rate::fromString(QStringLiteral("3"));
    m.cveUnidad = QStringLiteral("H87");
    m.unidad = QStringLiteral("Pieza");
    m.pesoEnKg = m.pesoBruto = m.pesoNeto = pesos("1250.500");
    m.valorMerc = qv::Rate::fromString(QStringLiteral("18500"));
    Tfunc::CartaPorteAutotransporte a;
    a.idFactura = d.idFactura;
    a.tipoTransporte = QStringLiteral("Autotransporte");
    a.numPermisoSCT = QStringLiteral("TPAF01");
    a.placaVM = QStringLiteral("123ABC");
    a.anioModeloVM = 2021;
    a.nomSegRespCivil = QStringLiteral("SEGUROS DEL CENTRO");
    a.polSegRespCivil = QStringLiteral("RC-20931");
    a.pesoBrutoVehicular = pesos("18.50");
    s.revisa("carta porte", func->AltaFacturaCartaPorteCompleta(
                                d.idFactura, QStringLiteral("3.1"), false, QString(), 0, 1, pesos("287.50"),
                                pesos("1250.500"), 0, pesos("1250.500"), 1, qv::Rate(), 0,
                                QStringLiteral("CCC5A9B1-2C3D-4E5F-8A9B-0C1D2E3F4A5B"), {}, {m}, {a}, {}));

    // Load report number 1 (the first the firm proposes: it holds none yet;
    // the copies of the other companies and branches take the firm's next
    // numbers) of the company's first permit holder, truck and driver, on the
    // freight's road, carrying the first invoice, saved as its window saves
    // it.
    {
        qv::reports::InformeAGuardar i;
        i.numInforme = qv::reports::numeroInformeMostrado();
        i.idPermisionario = int(s.uno(
            QStringLiteral("SELECT MIN(idpermisionario) FROM permisionarios WHERE idempresa = 1 AND idsucursal = 1")));
        i.idCamion = camion;
        i.idChofer =
            int(s.uno(QStringLiteral("SELECT MIN(idchofer) FROM choferes WHERE idempresa = 1 AND idsucursal = 1")));
        i.idOrigen = f.idOrigen;
        i.idDestino = f.idDestino;
        i.fecha = dia;
        i.facturas = {d.idFactura};
        const qv::reports::InformeGuardado g = qv::reports::guardaInforme(i);
        if (g.idInforme <= 0 || g.numInforme != 1)
            s.fallas << QStringLiteral("informe de carga: %1 %2").arg(g.numInforme).arg(g.error);
    }

    // The 3% state payroll tax of June 2024, as its window saves it: wages of
    // 52,480.00 x 3% = 1,574.40, its update 12.35 and surcharges 28.90;
    // 1,574.40 + 12.35 + 28.90 = 1,615.65 to pay.
    {
        qv::taxes::Poliza3Porc p;
        p.ejercicio = 2024;
        p.mes = 6;
        p.nomMes = func->NombreMes(6);
        p.importe = pesos("1574.40");
        p.actualizacion = pesos("12.35");
        p.recargos = pesos("28.90");
        p.cuentas = qv::taxes::CuentasPoliza3Porc::Busca();
        if (p.Guarda() <= 0) s.fallas << QStringLiteral("póliza del 3%: ") + p.error;
    }

    // A sundry debtor, a natural person with an RFC, registered at the next
    // position of "DEUDORES VARIOS" as its window registers it.
    {
        DatosDeudor dd;
        const int mayor = func->IDCuentaPorNomFijo(QStringLiteral("DEUDORES VARIOS"));
        dd.numero = func->MaxPosicionPorAntecesor(mayor) + 1;
        dd.tipoPersona = QStringLiteral("Física");
        dd.paterno = QStringLiteral("GÓMEZ");
        dd.materno = QStringLiteral("RAMÍREZ");
        dd.nombres = QStringLiteral("LAURA");
        dd.rfc = QStringLiteral("GORL-750415-KX3");
        dd.domicilio = QStringLiteral("Calle Hidalgo");
        dd.numExterior = QStringLiteral("45");
        dd.codigoPostal = 42000;
        dd.localidad = QStringLiteral("Pachuca");
        RegistroDeudor registro;
        if (registro.Guarda(mayor, func->IDMonedaPorTipo(QStringLiteral("Pesos")), dd) <= 0)
            s.fallas << QStringLiteral("deudor diverso: ") + registro.Mensaje;
    }

    // The dollar bank account's fluctuation subaccount, as a dollar deposit
    // or payment gets it or creates it.
    const int dolares = int(s.uno(QStringLiteral(
        "SELECT MIN(b.idcuentacontable) FROM \"bancos cuentas\" b JOIN monedas m ON m.idmoneda = b.idmoneda "
        "WHERE b.idempresa = 1 AND b.idsucursal = 1 AND m.tipomoneda = 'Dólares'")));
    s.revisa("fluctuación de la cuenta en dólares",
             func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Banco"), dolares));

    // A payment receipt, series P, of the first invoice's customer: the
    // deposit slip's 1,160.00 by transfer pays the first invoice (A1, of
    // 10,236.03) in its first instalment, 10,236.03 - 1,160.00 = 9,076.03
    // left; 1,160.00 / 1.16 = 1,000.00 of base, 160.00 of VAT.
    {
        Tfunc::FacturaMaestro rp;
        rp.idEmpresa = rp.idSucursal = 1;
        rp.idCliente =
            int(s.uno(QStringLiteral("SELECT idcliente FROM facturas WHERE idfactura = %1").arg(d.idFactura)));
        rp.tipoFactura = QStringLiteral("Cliente");
        rp.folioInicial = 1;
        rp.idMoneda = rp.idMonedaPago =
            int(s.uno(QStringLiteral("SELECT idmoneda FROM facturas WHERE idfactura = %1").arg(d.idFactura)));
        rp.fechaFactura = dia;
        rp.tipoCambio = qv::Rate();
        rp.estadoRegistro = QStringLiteral("Factura en ceros");
        rp.idRFC = int(s.uno(QStringLiteral("SELECT idrfc FROM facturas WHERE idfactura = %1").arg(d.idFactura)));
        rp.version = QStringLiteral("4.0");
        rp.serie = QStringLiteral("P");
        rp.tipoComprobante = QStringLiteral("pago");
        rp.esElectronica = true;
        rp.lugarExp = QStringLiteral("42000");
        rp.fechaVenc = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        if (const int idRecibo = s.revisa("recibo de pago", func->AltaFacturaMaestroElec(rp)); idRecibo > 0) {
            Tfunc::ComplPago p;
            p.idFactura = idRecibo;
            p.version = QStringLiteral("2.0");
            p.fechaPago = dia;
            p.idCatFormaPago = int(
                s.uno(QStringLiteral("SELECT MIN(idcatformapago) FROM \"cat formapago\" WHERE cveformapago = '03'")));
            p.idCatMoneda =
                int(s.uno(QStringLiteral("SELECT MIN(idcatmoneda) FROM \"cat moneda\" WHERE cvemoneda = 'MXN'")));
            p.idMoneda = rp.idMoneda;
            p.monto = pesos("1160.00");
            p.numOperacion = QStringLiteral("SPEI 0614-2231");
            p.idBancoCtaBen = int(s.uno(QStringLiteral(
                "SELECT MIN(idcuentacontable) FROM \"bancos cuentas\" WHERE idempresa = 1 AND idsucursal = 1")));
            p.idFicha = int(s.uno(
                QStringLiteral("SELECT MIN(idficha) FROM \"fichas deposito\" WHERE idempresa = 1 AND idsucursal = 1")));
            p.baseTrasIVA16 = pesos("1000.00");
            p.impTrasIVA16 = pesos("160.00");
            if (const int idPago = s.revisa("pago del recibo", func->AltaFacComplPago(p)); idPago > 0) {
                Tfunc::ComplPagoDoctoRel dr;
                dr.idFacturaComplPago = idPago;
                dr.idFactura = idRecibo;
                dr.idFacturaDR = d.idFactura;
                dr.idDocumento = QStringLiteral("CCC5A9B1-2C3D-4E5F-8A9B-0C1D2E3F4A5B");
                dr.numParcialidad = 1;
                dr.impSaldoAnt = pesos("10236.03");
                dr.impPagado = pesos("1160.00");
                dr.impSaldoInsoluto = pesos("9076.03");
                dr.totalImpTras = dr.iva = pesos("160.00");
                dr.porcIVA = qv::Rate::fromString(QStringLiteral("0.160000"));
                s.revisa("factura pagada por el recibo", func->AltaFacComplPagoDoctoRel(dr));
            }
        }
    }
    return s.fallas;
}

}  // namespace qv::test
