// A carrier's waybill workbooks on the demo firm: "Guías" replaces each
// listed non-electronic invoice by its waybill (header, freight record, a
// line per charge, the balanced entry under one movement number) in one unit
// of work; "Facturas Transportes" adds the freight record to invoices the
// books hold.  The first row that cannot be written is listed and ends the
// run with nothing of itself written; a second run writes nothing new.
#include "tests/import/AltaArchivosDocumentos.h"

#include "tests/support/RechazoPorPaso.h"

namespace {

class AltaArchivosGuias : public qv::test::AltaArchivosDocumentos {
protected:
    void SetUp() override {
        AltaArchivosDocumentos::SetUp();
        if (IsSkipped()) return;
        dbm().ClaveEmpresa = QStringLiteral("TRANSPORTES");
    }
    // The charges of a row: freight, insurance, pick-up, delivery, loading,
    // unloading, tolls, by-passes, ferries, others.
    struct Cargos {
        const char *flete = "", *seguro = "", *recoleccion = "", *entrega = "", *carga = "", *descarga = "",
                   *autopistas = "", *libramientos = "", *transbordadores = "", *otros = "";
    };
    // A waybill row of the demo route (Monterrey to Guadalajara, sender 301
    // paying, charge type 1 "Pagado"), 41 columns.
    static QStringList guia(int numero, const char *fecha, const Cargos &c, const char *subtotal, const char *iva,
                            const char *retIVA, const char *total, const char *cancelada = "",
                            const char *serie = "D") {
        const auto s = [](const char *t) { return QString::fromUtf8(t); };
        return {QString::number(numero),
                s(fecha),
                s("MTY"),
                s("301"),
                s("AV. INDUSTRIAL 500"),
                s("1"),
                s("1"),
                s("1"),
                s("GDL"),
                s("401"),
                s("AV. VALLARTA 1200"),
                s("1"),
                s("1000"),
                s("950"),
                s("150"),
                s("5000"),
                QString(),
                s("1"),
                s("P01"),
                s("1"),
                s("Martínez López Juan"),
                s(c.flete),
                s(c.seguro),
                s(c.recoleccion),
                s(c.entrega),
                s(c.carga),
                s(c.descarga),
                s(c.autopistas),
                s(c.libramientos),
                s(c.transbordadores),
                s(c.otros),
                QString(),
                s(subtotal),
                s(iva),
                s(retIVA),
                s(total),
                s("2.5"),
                s("ACEROS DEL NORTE"),
                s("LAURA GÓMEZ RÍOS"),
                s(cancelada),
                s(serie)};
    }
    // The demo waybill of 1,250.00 in charges: freight 1,000 (IVA 160, 40
    // retained), insurance 50 (IVA 8), pick-up 100 (IVA 16), others 100 (IVA
    // 4 at 4 %).
    static QStringList guiaCompleta(int numero, const char *iva = "188", const char *total = "1398",
                                    const char *fecha = "03/06/2024", const char *cancelada = "") {
        Cargos c;
        c.flete = "1000", c.seguro = "50", c.recoleccion = "100", c.otros = "100";
        return guia(numero, fecha, c, "1250", iva, "40", total, cancelada);
    }
    void importaGuias(const QList<QStringList> &filas, const QString &tipo = QStringLiteral("Guías")) {
        importa(filas, false, tipo);
    }
    int facturaD(qint64 numero) {
        return int(uno(QStringLiteral("SELECT COALESCE(MAX(idfactura), 0) FROM facturas WHERE tipofactura = "
                                      "'Cliente' AND serie = 'D' AND numfactura = :n"),
                       {{"n", numero}}));
    }
    qint64 fletes(int idFactura) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas transportes\" WHERE idfactura = :f"),
                   {{"f", idFactura}});
    }
    qint64 todo() {
        return escritos() + uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas transportes\""));
    }
};

// The waybill replaces the invoice: its header as the row gives it, the
// freight record with the route's ids, one line per charge and its entry
// (the paying sender charged the total, each charge and its IVA credited,
// the retained IVA charged) balanced under one movement number; the old
// invoice and its movements are gone.  A second run writes nothing.
TEST_F(AltaArchivosGuias, AWaybillReplacesTheInvoiceWithItsLinesAndBalancedEntry) {
    const int anterior = facturaCliente(7001);
    const QList<QStringList> libro{guiaCompleta(7001)};
    importaGuias(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    const int id = facturaD(7001);
    ASSERT_GT(id, 0);
    EXPECT_NE(id, anterior);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :f"), {{"f", anterior}}), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :f"),
                  {{"f", anterior}}),
              0);
    const qint64 remitente = uno(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 301"));
    EXPECT_EQ(filas(QStringLiteral("SELECT eselectronica, estadoregistro, subtotal / 100 AS s, iva / 100 AS i, retiva / 100 AS r, "
                                   "totalpagar / 100 AS t, porcentajeiva / 10000 AS pi, porcentajeretiva / 10000 AS pr, "
                                   "clasificacionfac, numcliente, fletes / 100 AS f FROM facturas WHERE idfactura = %1")
                        .arg(id)),
              QStringLiteral("0:Pendiente de pago:125000:18800:4000:139800:16:4:Servicios:301:100000"));
    const QString letra = texto(QStringLiteral("SELECT totalpagarletra FROM facturas WHERE idfactura = :f"), {{"f", id}});
    EXPECT_EQ(letra, QStringLiteral("MIL TRESCIENTOS NOVENTA Y OCHO PESOS 00/100 M.N."));
    EXPECT_EQ(filas(QStringLiteral("SELECT idremitente, flete / 100 AS f, seguro / 100 AS s, recoleccion / 100 AS r, "
                                   "tarifarec / 100 AS tr, otros / 100 AS o, peso / 10000 AS p, volumen / 1000 AS v "
                                   "FROM \"facturas transportes\" WHERE idfactura = %1")
                        .arg(id)),
              QStringLiteral("%1:100000:5000:10000:10000:10000:1000:25").arg(remitente));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas transportes\" WHERE idfactura = :f AND idorigen > 0 "
                                 "AND iddestino > 0 AND iddestinatario > 0 AND idtipocobro > 0 AND idcamion > 0 AND "
                                 "idchofer > 0 AND idpermisionario > 0"),
                  {{"f", id}}),
              1);
    EXPECT_EQ(filas(QStringLiteral("SELECT descripcion, subtotal / 100 AS s, iva / 100 AS i, retiva / 100 AS r FROM "
                                   "\"facturas detalles\" WHERE idfactura = %1 ORDER BY idfacturadetalle")
                        .arg(id)),
              QStringLiteral("Flete:100000:16000:4000,Seguro:5000:800:0,Recolección:10000:1600:0,Otros:10000:400:0"));
    EXPECT_EQ(movimientos(id), QStringLiteral("Cargo:139800,Abono:100000,Abono:16000,Cargo:4000,Abono:5000,Abono:800,"
                                              "Abono:10000,Abono:1600,Abono:10000,Abono:400"));
    EXPECT_EQ(descuadre(id), 0);
    EXPECT_EQ(numerosDeMovimiento(id), 1);

    const qint64 antes = todo();
    importaGuias(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(todo(), antes);
    EXPECT_EQ(facturaD(7001), id);
}

// The freight carries what the pieces' IVA misses of the row's IVA (up or
// down); "True" or "1" cancels (no entry); a blank date is the run's day at
// 16 %; "TOTAL" 1,234.05 reads its cents as 5.
TEST_F(AltaArchivosGuias, TheFreightTakesTheIvaDifferenceAndCancelledOnesPostNothing) {
    for (int n : {7101, 7102, 7103, 7104, 7105}) facturaCliente(n);
    Cargos solo;
    solo.flete = "1063.84";
    importaGuias({guiaCompleta(7101, "188.01", "1398.01"), guiaCompleta(7102, "187.99", "1397.99"),
                  guiaCompleta(7103, "188", "1398", "", "True"), guiaCompleta(7104, "188", "1398", "", "1"),
                  guia(7105, "03/06/2024", solo, "1063.84", "170.21", "0", "1234.05", "0")});
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    const auto ivaFlete = [&](int n) {
        return uno(QStringLiteral("SELECT iva FROM \"facturas detalles\" WHERE idfactura = :f AND descripcion = "
                                  "'Flete'"),
                   {{"f", facturaD(n)}});
    };
    EXPECT_EQ(ivaFlete(7101), 1600100);
    EXPECT_EQ(ivaFlete(7102), 1599900);
    for (int n : {7101, 7102}) {
        EXPECT_EQ(descuadre(facturaD(n)), 0) << n;
        EXPECT_EQ(numerosDeMovimiento(facturaD(n)), 1) << n;
    }
    for (int n : {7103, 7104}) {
        EXPECT_EQ(texto(QStringLiteral("SELECT estadoregistro FROM facturas WHERE idfactura = :f"), {{"f", facturaD(n)}}),
                  QStringLiteral("Cancelado"))
            << n;
        EXPECT_EQ(movimientos(facturaD(n)), QString()) << n;
    }
    EXPECT_EQ(texto(QStringLiteral("SELECT fechafactura FROM facturas WHERE idfactura = :f"), {{"f", facturaD(7103)}})
                  .left(10),
              (func->Reloj ? func->Reloj() : QDate::currentDate()).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(uno(QStringLiteral("SELECT porcentajeiva / 10000 FROM facturas WHERE idfactura = :f"), {{"f", facturaD(7103)}}),
              16);
    const QString letra =
        texto(QStringLiteral("SELECT totalpagarletra FROM facturas WHERE idfactura = :f"), {{"f", facturaD(7105)}});
    EXPECT_TRUE(letra.endsWith(QStringLiteral(" 5/100 M.N."))) << letra.toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT estadoregistro FROM facturas WHERE idfactura = :f"), {{"f", facturaD(7105)}}),
              QStringLiteral("Pendiente de pago"));
}

// The first row that cannot be written is listed with its number and
// reason and ends the run: the waybill before it stays, its own invoice is
// kept as it was, the row after it is not read.
TEST_F(AltaArchivosGuias, TheFirstBadRowIsListedAndEndsTheRunKeepingItsInvoice) {
    enum class Mala { Cargos, Total, Importe, Fecha, Ninguna };
    struct Caso {
        Mala mala;
        const char *motivo;
    };
    const Caso casos[] = {
        {Mala::Cargos, "no cuadra la póliza"},
        {Mala::Total, "no es el subtotal más el IVA menos el IVA retenido"},
        {Mala::Importe, "'1B8'"},
        {Mala::Fecha, "no es una fecha válida"},
        {Mala::Ninguna, "No se encontró la factura a reemplazar (%1)"},
    };
    int n = 7200;
    for (const Caso &c : casos) {
        n += 10;
        SCOPED_TRACE(n);
        const int primera = facturaCliente(n + 1);
        const int mala = n + 2;
        if (c.mala != Mala::Ninguna) facturaCliente(mala);
        const int ultima = facturaCliente(n + 3);
        QStringList fila;
        Cargos corto;
        corto.flete = "900";
        switch (c.mala) {
        case Mala::Cargos: fila = guia(mala, "03/06/2024", corto, "1000", "144", "36", "1108"); break;
        case Mala::Total: fila = guiaCompleta(mala, "188", "1400"); break;
        case Mala::Importe: fila = guiaCompleta(mala, "1B8", "1398"); break;
        case Mala::Fecha: fila = guiaCompleta(mala, "188", "1398", "31/02/2024"); break;
        case Mala::Ninguna: fila = guiaCompleta(mala); break;
        }
        const QString antes = filas(
            QStringLiteral("SELECT idfactura, totalpagar FROM facturas WHERE serie = 'D' AND numfactura = %1").arg(mala));
        const qint64 movimientosAntes = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
        importaGuias({guiaCompleta(n + 1), fila, guiaCompleta(n + 3)});
        const QStringList e = errores();
        ASSERT_EQ(e.size(), 1) << e.join(u'\n').toStdString();
        EXPECT_TRUE(e[0].startsWith(QString::number(mala) + u'|')) << e[0].toStdString();
        QString motivo = QString::fromUtf8(c.motivo);
        if (motivo.contains(QStringLiteral("%1"))) motivo = motivo.arg(mala);
        EXPECT_TRUE(e[0].contains(motivo)) << e[0].toStdString();
        EXPECT_NE(facturaD(n + 1), primera);
        EXPECT_EQ(fletes(facturaD(n + 1)), 1);
        EXPECT_EQ(filas(QStringLiteral("SELECT idfactura, totalpagar FROM facturas WHERE serie = 'D' AND numfactura = %1")
                            .arg(mala)),
                  antes);
        // The first waybill's entry of ten lines replaced its invoice's entry
        // of three (customer, sales, IVA).
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), movimientosAntes - 3 + 10);
        EXPECT_EQ(facturaD(n + 3), ultima);
        EXPECT_EQ(fletes(ultima), 0);
    }
}

// A run in dollars: each waybill carries the exchange rate of its row
// ("TIPO CAMBIO", four decimals) and its entry is posted in pesos, the
// customer's dollar subaccount charged the total in dollars and his
// fluctuation account the rest.  Freight 995.65 (IVA 995.65 x 16 % =
// 159.304 -> 159.30, its 4 % retained 39.826 -> 39.83) and loading 1,332.90
// (IVA 213.264 -> 213.26): subtotal 2,328.55, IVA 372.56, total 2,328.55 +
// 372.56 - 39.83 = 2,661.28 dollars.  At 17.2345 each of the document's
// pieces converted once:
//   subtotal 2,328.55 x 17.2345 = 40,131.394975 -> 40,131.39
//   IVA        372.56 x 17.2345 =  6,420.88532  ->  6,420.89
//   retained    39.83 x 17.2345 =    686.450135 ->    686.45
// the customer's side 40,131.39 + 6,420.89 - 686.45 = 45,865.83 pesos (the
// exact 2,661.28 x 17.2345 = 45,865.83016), the fluctuation 45,865.83 -
// 2,661.28 = 43,204.55; abonos 40,131.39 + 6,420.89 = 46,552.28 = cargos
// 2,661.28 + 43,204.55 + 686.45.  A row of the run without its rate is
// listed and ends it, its invoice kept.
TEST_F(AltaArchivosGuias, ADollarWaybillCarriesItsRateAndPostsInPesos) {
    const int anterior = facturaCliente(7701);
    facturaCliente(7702);
    const qint64 dolares = uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'"));
    ASSERT_GT(dolares, 0);
    Cargos c;
    c.flete = "995.65", c.carga = "1332.90";
    QStringList conTipo = guia(7701, "03/06/2024", c, "2328.55", "372.56", "39.83", "2661.28");
    conTipo << QStringLiteral("17.2345");
    const QStringList sinTipo = guia(7702, "03/06/2024", c, "2328.55", "372.56", "39.83", "2661.28");
    abreCon(QStringLiteral("Guías"), {conTipo, sinTipo});
    w->Estado.TipoMoneda = QStringLiteral("Dólares");
    w->Estado.IDMoneda = int(dolares);
    guarda();

    const QStringList e = errores();
    ASSERT_EQ(e.size(), 1) << e.join(u'\n').toStdString();
    EXPECT_TRUE(e[0].startsWith(QStringLiteral("7702|"))) << e[0].toStdString();
    EXPECT_TRUE(e[0].contains(QStringLiteral("Falta el tipo de cambio de la guía"))) << e[0].toStdString();
    EXPECT_EQ(fletes(facturaD(7702)), 0);

    const int id = facturaD(7701);
    ASSERT_GT(id, 0);
    EXPECT_NE(id, anterior);
    EXPECT_EQ(filas(QStringLiteral("SELECT idmoneda, tipocambio / 1000000 AS tc, totalpagar / 100 AS t, "
                                   "fluctuacion / 100 AS f FROM facturas WHERE idfactura = %1")
                        .arg(id)),
              QStringLiteral("%1:172345:266128:4320455").arg(dolares));
    const qint64 remitente = uno(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 301"));
    const qint64 cuentaDolares = func->BuscaOAltaCuentaDolares(QStringLiteral("Cliente"), int(remitente));
    const qint64 cuentaFluctuacion = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), int(remitente));
    const auto suma = [&](const char *tipo, const QString &cuenta) {
        return uno(QStringLiteral("SELECT COALESCE(SUM(importe), 0) / 100 FROM contabilidad WHERE documento = 'Fac' "
                                  "AND iddocumento = :f AND tipomovimiento = :t %1")
                       .arg(cuenta),
                   {{"f", id}, {"t", QString::fromLatin1(tipo)}});
    };
    EXPECT_EQ(suma("Cargo", QStringLiteral("AND idcuentacontable = %1").arg(cuentaDolares)), 266128);
    EXPECT_EQ(suma("Cargo", QStringLiteral("AND idcuentacontable = %1").arg(cuentaFluctuacion)), 4320455);
    EXPECT_EQ(suma("Cargo", QString()), 266128 + 4320455 + 68645);
    EXPECT_EQ(suma("Abono", QString()), 4013139 + 642089);
    EXPECT_EQ(descuadre(id), 0);
    EXPECT_EQ(numerosDeMovimiento(id), 1);
}

// The database refusing any write of the waybill (the deletion, header,
// freight record, lines, entry) leaves every table as it was, the old
// invoice included, and lists the row.
TEST_F(AltaArchivosGuias, AFailureAtEachWriteLeavesNothingOfTheWaybill) {
    facturaCliente(7401);
    const int pasos = qv::test::rechazaCadaPaso(
        business(), [&] { abreCon(QStringLiteral("Guías"), {guiaCompleta(7401)}); }, [&] { guarda(); },
        [&](const qv::test::PasoRechazado &paso) {
            EXPECT_EQ(errores().size(), 1) << paso.procedimiento.toStdString();
        });
    EXPECT_GE(pasos, 4);
    EXPECT_EQ(fletes(facturaD(7401)), 1);
}

// "Facturas Transportes" adds the freight record to the invoice of each
// number (blank series, not electronic) and writes nothing else; an invoice
// missing or already with its freight is passed over without a word, so a
// second run writes nothing.
TEST_F(AltaArchivosGuias, FreightDataGoesOnInvoicesWithoutIt) {
    const int sinFlete = facturaCliente(7501), conFlete = facturaCliente(7502);
    exec(QStringLiteral("UPDATE facturas SET serie = '' WHERE idfactura IN (:a, :b)"),
         {{"a", sinFlete}, {"b", conFlete}});
    exec(QStringLiteral("INSERT INTO \"facturas transportes\" (idfactura, flete, usuario) VALUES (:f, 10000, 'x')"),
         {{"f", conFlete}});
    const QList<QStringList> libro{guiaCompleta(7501).mid(0, 40), guiaCompleta(7502).mid(0, 40),
                                   guiaCompleta(7599).mid(0, 40)};
    const qint64 facturas = escritos();
    importaGuias(libro, QStringLiteral("Facturas Transportes"));
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(escritos(), facturas);
    EXPECT_EQ(filas(QStringLiteral("SELECT flete / 100 AS f, seguro / 100 AS s, tarifarec / 100 AS tr, otros / 100 AS o FROM "
                                   "\"facturas transportes\" WHERE idfactura = %1")
                        .arg(sinFlete)),
              QStringLiteral("100000:5000:10000:10000"));
    EXPECT_EQ(texto(QStringLiteral("SELECT flete FROM \"facturas transportes\" WHERE idfactura = :f"),
                    {{"f", conFlete}}),
              QStringLiteral("10000"));
    const qint64 antes = todo();
    importaGuias(libro, QStringLiteral("Facturas Transportes"));
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(todo(), antes);
}

// A refused freight record leaves nothing and lists the row.
TEST_F(AltaArchivosGuias, AFailureOfTheFreightRecordLeavesNothing) {
    const int id = facturaCliente(7601);
    exec(QStringLiteral("UPDATE facturas SET serie = '' WHERE idfactura = :a"), {{"a", id}});
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] { abreCon(QStringLiteral("Facturas Transportes"), {guiaCompleta(7601).mid(0, 40)}); },
        [&] { guarda(); },
        [&](const qv::test::PasoRechazado &paso) {
            EXPECT_EQ(errores().size(), 1) << paso.procedimiento.toStdString();
        });
    EXPECT_GE(pasos, 1);
    EXPECT_EQ(fletes(id), 1);
}

}  // namespace
