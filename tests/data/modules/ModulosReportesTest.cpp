#include "tests/data/modules/ModulosFixture.h"

using qv::Currency;
using qv::db::Query;

namespace qv::test {
namespace {

QVariant pesos(double v) {
    return QVariant::fromValue(Currency::fromRaw(qint64(v * 10000 + (v < 0 ? -0.5 : 0.5))));
}

db::MemTable abre(Query &q, std::initializer_list<std::pair<const char *, QVariant>> valores) {
    q.close();
    for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
    q.open();
    db::MemTable filas;
    q.fetchAll(filas);
    q.close();
    return filas;
}

}  // namespace

// Paid lines classified by the fixed name of their major account, the
// operation and the document type: advances only in `anti`, the IEPS of
// every line in `gastos`, the columns not exclusive, names in any case.
TEST_F(ModulosDb, PaidLinesClassified) {
    reemplazaVista(QStringLiteral("vista_cheques_detalle_pago_ctas_3p"),
                   QStringLiteral("idcheque INTEGER, idempresa INTEGER, idsucursal INTEGER, idbancocuenta INTEGER, "
                                  "nomcuentabanco TEXT, fecha TIMESTAMP, fechaaplicado TIMESTAMP, posfechado INTEGER, "
                                  "tipocheque TEXT, clavecheque TEXT, numchequecomp TEXT, numtarjeta INTEGER, "
                                  "numcheque INTEGER, totalcheque BIGINT, beneficiario TEXT, descripcion TEXT, "
                                  "tipooperacion TEXT, tipofac TEXT, nomctamayorfijodet TEXT, subtotalch BIGINT, "
                                  "ivach BIGINT, ivatot BIGINT, ivaporrec BIGINT, retivach BIGINT, retisrch BIGINT, "
                                  "iepsch BIGINT, totalch BIGINT"));
    const QString linea = QStringLiteral(
        "INSERT INTO vista_cheques_detalle_pago_ctas_3p VALUES (:ch, :e, 1, 5, 'BANCO UNO', '2024-02-25 10:00:00', "
        "'2024-03-10', 1, 'Cheque', 'CH', '12', 0, 12, :total, 'PROVEEDOR', 'PAGO', :op, :fac, :cuenta, :sub, :iva, "
        ":iva, 0, 0, 0, :ieps, :totalch)");
    auto paga = [&](int cheque, int empresa, const char *op, const char *fac, const char *cuenta, double sub,
                    double ieps = 0) {
        exec(linea, {{"ch", cheque},
                     {"e", empresa},
                     {"total", pesos(500)},
                     {"op", QString::fromUtf8(op)},
                     {"fac", QString::fromLatin1(fac)},
                     {"cuenta", QString::fromLatin1(cuenta)},
                     {"sub", pesos(sub)},
                     {"iva", pesos(sub * 0.16)},
                     {"ieps", pesos(ieps)},
                     {"totalch", pesos(sub * 1.16 + ieps)}});
    };
    paga(1, 71, "", "Gasto", "COSTOS DE VENTA", 100);
    paga(1, 71, "Pago de gastos", "Gasto", "Gastos Administrativos", 50, 5);
    paga(1, 71, "Anticipos de Proveedores de Bienes", "Gasto", "COSTOS DE VENTA", 30);
    paga(1, 71, "", "Gasto", "BANCOS", 20);
    paga(1, 71, "RENTAS ANTICIPADAS", "Gasto", "OTROS GASTOS", 10);
    paga(1, 71, "", "Activo", "GASTOS NO DEDUCIBLES", 7, 2);
    paga(1, 71, "", "Activo", "EQUIPO DE TRANSPORTE", 40);
    paga(2, 72, "", "Gasto", "COSTOS DE VENTA", 999);

    const std::pair<const char *, int> esperado[] = {
        {"subtotal", 257},   {"costos", 100},      {"gastos", 57}, {"anti", 30},   {"traspasos", 20}, {"otros", 10},
        {"otrosgastos", 10}, {"gastosnodeduc", 7}, {"activo", 40}, {"sueldos", 0}, {"ieps", 7}};
    auto revisa = [&](db::MemTable &filas, int mes) {
        ASSERT_EQ(filas.rowCount(), 1);
        EXPECT_EQ(filas.field(QStringLiteral("idcheque")).asInteger(), 1);
        EXPECT_EQ(filas.field(QStringLiteral("mes")).asInteger(), mes);
        for (const auto &[columna, importe] : esperado)
            EXPECT_EQ(filas.field(QString::fromLatin1(columna)).asCurrency(), Currency(importe)) << columna;
    };
    {
        SCOPED_TRACE("RepSoporteCH: by the applied date");
        db::MemTable filas =
            abre(conta->RepSoporteCH,
                 {{"pEjercicio", 2024}, {"pMesIni", 3}, {"pMesFin", 3}, {"pIDEmpresa", 71}, {"pIDSucursal", 1}});
        revisa(filas, 3);
        EXPECT_EQ(filas.field(QStringLiteral("fecha")).asDate(), QDate(2024, 3, 10));
    }
    {
        SCOPED_TRACE("RepSoporteCHReg: by the payment date");
        db::MemTable filas =
            abre(conta->RepSoporteCHReg,
                 {{"pEjercicio", 2024}, {"pMesIni", 2}, {"pMesFin", 2}, {"pIDEmpresa", 71}, {"pIDSucursal", 1}});
        revisa(filas, 2);
    }
    {
        SCOPED_TRACE("RepSoporteCHPos: post-dated, applied outside the months");
        db::MemTable filas =
            abre(conta->RepSoporteCHPos,
                 {{"pEjercicio", 2024}, {"pMesIni", 2}, {"pMesFin", 2}, {"pIDEmpresa", 71}, {"pIDSucursal", 1}});
        revisa(filas, 2);
        EXPECT_EQ(filas.field(QStringLiteral("mesap")).asInteger(), 3);
        EXPECT_EQ(abre(conta->RepSoporteCHPos,
                       {{"pEjercicio", 2024}, {"pMesIni", 2}, {"pMesFin", 3}, {"pIDEmpresa", 71}, {"pIDSucursal", 1}})
                      .rowCount(),
                  0);
    }
}

// The collected share of customer payments in pesos: a peso invoice as it
// stands, a foreign one at the invoice's rate when paid in pesos and at the
// payment's rate otherwise; advances always at the invoice's rate; notes,
// advances and cancelled payments left out of the income.
TEST_F(ModulosDb, CollectedShareInPesos) {
    reemplazaVista(
        QStringLiteral("vista_facturas_gravado_exento_pagos"),
        QStringLiteral("idficha INTEGER, formapago TEXT, idbancocuentaficha INTEGER, "
                       "nomcuentacontableficha TEXT, formapagoficha TEXT, numcobro TEXT, clavepagoficha TEXT, "
                       "fecha TIMESTAMP, fechaedo TIMESTAMP, fechaedoficha TIMESTAMP, "
                       "fecharegistro TIMESTAMP, numfichacomp TEXT, idcliente INTEGER, numcliente INTEGER, "
                       "nomcliente TEXT, idfactura INTEGER, numfaccomp TEXT, fechafactura TIMESTAMP, "
                       "estadoregistropago TEXT, idnota INTEGER, numnotacomp TEXT, tipomoneda TEXT, "
                       "tipocambio BIGINT, tipomonedapago TEXT, tipocambiopago BIGINT, idempresa INTEGER, "
                       "idsucursal INTEGER, tipofactura TEXT, tiporegistro TEXT, gravado BIGINT, "
                       "exento BIGINT, iva BIGINT, retisr BIGINT, retiva BIGINT, totalpagar BIGINT, "
                       "cantidadpagada BIGINT"));
    const QString pago = QStringLiteral(
        "INSERT INTO vista_facturas_gravado_exento_pagos VALUES (:ficha, :forma, 5, 'BANCO UNO', 'Transferencia', "
        "'03', 'TR', '2024-04-02', '2024-04-05', '2024-04-05', '2024-04-02', :ficha, 1, 1, 'CLIENTE UNO', :fac, :fac, "
        "'2024-03-15', :estado, 0, '', :moneda, :tc, :monedapago, :tcpago, 71, 1, ' Cliente ', 'Abono', :gravado, 0, "
        ":iva, 0, 0, :total, :pagado)");
    auto paga = [&](int ficha, const char *forma, int factura, const char *moneda, double tc, const char *monedaPago,
                    double tcPago, double gravado, double pagado, const char *estado = "Aplicado") {
        exec(pago, {{"ficha", ficha},
                    {"forma", QString::fromLatin1(forma)},
                    {"fac", factura},
                    {"estado", QString::fromLatin1(estado)},
                    {"moneda", QString::fromUtf8(moneda)},
                    {"tc", pesos(tc)},
                    {"monedapago", QString::fromUtf8(monedaPago)},
                    {"tcpago", pesos(tcPago)},
                    {"gravado", pesos(gravado)},
                    {"iva", pesos(gravado * 0.16)},
                    {"total", pesos(gravado * 1.16)},
                    {"pagado", pesos(pagado)}});
    };
    paga(1, "Transferencia", 10, "Pesos", 1, "Pesos", 1, 1000, 580);      // half: 500
    paga(2, "Transferencia", 11, "Dólares", 17, "Pesos", 1, 100, 58);     // half at 17: 850
    paga(3, "Transferencia", 11, "Dólares", 17, "Dólares", 18, 100, 58);  // half at 18: 900
    paga(4, "Nota", 10, "Pesos", 1, "Pesos", 1, 1000, 116);               // a return
    paga(5, "Anticipo", 11, "Dólares", 17, "Dólares", 18, 100, 116);      // at 17: 1700
    paga(6, "Transferencia", 10, "Pesos", 1, "Pesos", 1, 1000, 116, "Cancelado");

    db::MemTable ingresos = abre(conta->IngresoEdoCta, {{"pEjercicio", 2024}, {"pIDEmpresa", 71}, {"pIDSucursal", 1}});
    ASSERT_EQ(ingresos.rowCount(), 1);
    EXPECT_EQ(ingresos.field(QStringLiteral("mes")).asInteger(), 4);
    EXPECT_EQ(ingresos.field(QStringLiteral("gravado")).asCurrency(), Currency(2250));

    db::MemTable anticipos =
        abre(conta->AnticipoCteEdoCta, {{"pEjercicio", 2024}, {"pIDEmpresa", 71}, {"pIDSucursal", 1}});
    ASSERT_EQ(anticipos.rowCount(), 1);
    EXPECT_EQ(anticipos.field(QStringLiteral("importereal")).asCurrency(), Currency(1700));

    db::MemTable devoluciones =
        abre(conta->DevolucionesVta, {{"pEjercicio", 2024}, {"pIDEmpresa", 71}, {"pIDSucursal", 1}});
    ASSERT_EQ(devoluciones.rowCount(), 1);
    EXPECT_EQ(devoluciones.field(QStringLiteral("gravado")).asCurrency(), Currency(100));

    db::MemTable detalle =
        abre(conta->RepSopIVACobEdoCta,
             {{"pEjercicio", 2024}, {"pMesIni", 4}, {"pMesFin", 4}, {"pIDEmpresa", 71}, {"pIDSucursal", 1}});
    // The payments of the period: notes and cancelled ones left out, the
    // advance counted as a collection.
    ASSERT_EQ(detalle.rowCount(), 4);
    ASSERT_TRUE(detalle.locate(QStringLiteral("idficha"), 1));
    EXPECT_EQ(detalle.field(QStringLiteral("gravado")).asCurrency(), Currency(500));
    EXPECT_EQ(detalle.field(QStringLiteral("ivacob")).asCurrency(), Currency(80));
    EXPECT_EQ(detalle.field(QStringLiteral("ivaporcob")).asCurrency(), Currency(80));
    EXPECT_EQ(detalle.field(QStringLiteral("mesedo")).asInteger(), 4);
    ASSERT_TRUE(detalle.locate(QStringLiteral("idficha"), 3));
    EXPECT_EQ(detalle.field(QStringLiteral("ivacob")).asCurrency(), Currency(144));
    // Invoice IVA in pesos at the invoice's rate less what this payment collected.
    EXPECT_EQ(detalle.field(QStringLiteral("ivaporcob")).asCurrency(), Currency(272 - 144));
}

}  // namespace qv::test
