// The import window's sales invoices on the demo firm: invoices issued and
// stamped elsewhere, consecutive rows of one key one invoice with a line per
// row, saved through the invoicing save with their balanced entry under one
// movement number; the whole file refused when a customer is missing; a bad
// invoice listed with nothing of it written; a second run writes nothing.
#include "tests/import/AltaArchivosDocumentos.h"
#include "tests/support/RechazoPorPaso.h"

namespace {

using qv::test::filaVenta;

class AltaArchivosVentas : public qv::test::AltaArchivosDocumentos {
protected:
    // The general layout's titles and the four columns after them.
    void abreVentas(const QList<QStringList> &filas) {
        if (w) delete w.data();
        dlg->clear();
        abre();
        eligeTipo(QStringLiteral("Facturas (Ventas)"));
        QStringList titulos = qv::importacion::Plantilla(QStringLiteral("Facturas (Ventas)"), false);
        titulos << QStringLiteral("REFERENCIA") << QStringLiteral("ORDEN COMPRA") << QStringLiteral("MONEDA")
                << QStringLiteral("TIPO CAMBIO");
        carga(libro(QStringLiteral("ventas.xlsx"), titulos, filas));
    }
    void vende(const QList<QStringList> &filas) {
        abreVentas(filas);
        guarda();
    }
    int venta(const char *serie, qint64 numero) {
        return int(uno(QStringLiteral("SELECT COALESCE(MAX(idfactura), 0) FROM facturas WHERE tipofactura = 'Cliente' "
                                      "AND serie = :s AND numfactura = :n"),
                       {{"s", QString::fromLatin1(serie)}, {"n", numero}}));
    }
    // The invoice's entry: "type:account:cents" in order, its movement
    // numbers and its balance.
    QString asiento(int id) {
        return filas(QStringLiteral("SELECT c.tipomovimiento AS t, cc.numcuentacontable AS n, c.importe / 100 AS i "
                                    "FROM contabilidad c JOIN \"catalogo cuentas contables\" cc ON cc.idcuentacontable "
                                    "= c.idcuentacontable WHERE c.documento = 'Fac' AND c.iddocumento = %1 ORDER BY "
                                    "c.idcontabilidad")
                         .arg(id));
    }
    qint64 cuadre(int id) {
        return uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
                                  "END), 0) + 1000 * (COUNT(DISTINCT nummovimiento) - 1) FROM contabilidad WHERE "
                                  "documento = 'Fac' AND iddocumento = :f"),
                   {{"f", id}});
    }
    qint64 escritos() {
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM facturas) + (SELECT COUNT(*) FROM \"facturas "
                           "detalles\") + (SELECT COUNT(*) FROM contabilidad)"));
    }
};

// A two-row invoice in pesos, one in dollars and a cancelled one: masters,
// lines and entries; a second run writes nothing.
TEST_F(AltaArchivosVentas, InvoicesInPesosDollarsAndCancelledWithTheirEntries) {
    const QList<QStringList> libro{
        filaVenta("V", "V1001", "2", "", "10/06/2024", "1000", "160", "1160", "6F1B2C3D-0000-4000-8000-000000001001"),
        filaVenta("V", "V1001", "2", "", "10/06/2024", "500", "80", "580"),
        filaVenta("V", "V1002", "", "MCI7306249Y1", "11/06/2024", "100", "16", "116", "", "USD", "17.5"),
        filaVenta("V", "V1003", "2", "", "12/06/2024", "0", "0", "0", "", "", "", "CANCELADA")};
    // The workbook states no customer's address: the RFC register is left
    // as it was (no row added, none changed).
    const QString rfcs = QStringLiteral("SELECT idrfc, rfc, nombre, domicilio, colonia FROM rfc ORDER BY idrfc");
    const QString registro = filas(rfcs);
    vende(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(filas(rfcs), registro);
    const int pesos = venta("V", 1001), dolares = venta("V", 1002), cancelada = venta("V", 1003);
    ASSERT_GT(pesos, 0);
    ASSERT_GT(dolares, 0);
    ASSERT_GT(cancelada, 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT totalpagar / 100 AS t, eselectronica AS e, uuid AS u, estadoregistro AS s, "
                                   "(SELECT COUNT(*) FROM \"facturas detalles\" d WHERE d.idfactura = f.idfactura) AS "
                                   "l FROM facturas f WHERE idfactura IN (%1, %2, %3) ORDER BY idfactura")
                        .arg(pesos)
                        .arg(dolares)
                        .arg(cancelada)),
              QStringLiteral("174000:1:6F1B2C3D-0000-4000-8000-000000001001:Pendiente de pago:2,11600:1::Pendiente de "
                             "pago:1,0:1::Cancelado:0"));
    const QString a = asiento(pesos);
    EXPECT_TRUE(a.contains(QStringLiteral("Abono:401.1:100000"))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("Abono:401.1:50000"))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral(":174000"))) << a.toStdString();
    for (int id : {pesos, dolares}) EXPECT_EQ(cuadre(id), 0) << asiento(id).toStdString();
    // In dollars: the customer's 116.00 and its fluctuation to 2,030.00 pesos
    // at 17.5, the lines at the exchange rate.
    const QString d = asiento(dolares);
    EXPECT_TRUE(d.startsWith(QStringLiteral("Cargo:"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral(":11600,Cargo:"))) << d.toStdString();
    EXPECT_TRUE(d.endsWith(QStringLiteral(":191400,Abono:401.1:175000,Abono:208.1:28000"))) << d.toStdString();
    EXPECT_EQ(asiento(cancelada), QString());
    const qint64 antes = escritos();
    vende(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(escritos(), antes);
}

// A customer the firm lacks refuses the whole file before anything is written.
TEST_F(AltaArchivosVentas, UnknownCustomerRefusesTheWholeFile) {
    const qint64 antes = escritos();
    vende({filaVenta("W", "W1", "2", "", "10/06/2024", "100", "16", "116"),
           filaVenta("W", "W2", "9999", "", "10/06/2024", "100", "16", "116")});
    EXPECT_EQ(errores(),
              QStringList{QStringLiteral("W|W2|9999|CLIENTE||Cte. 9999, no está capturado en el sistema. ")});
    EXPECT_EQ(escritos(), antes);
}

// A row naming a customer the books lack, with an RFC, registers it with
// its first invoice: under the company's next customer number, with
// branches, its state "NUEVO LEÓN", the person type its name tells and an
// RFC of 12 characters (a legal person's) behind a blank; its second
// invoice finds it.  A customer without RFC still refuses the whole file,
// and one whose invoice is refused is not left registered.
TEST_F(AltaArchivosVentas, CustomersTheBooksLackAreRegisteredWithTheirFirstInvoice) {
    const auto conNombre = [](QStringList fila, const char *nombre) {
        fila[3] = QString::fromUtf8(nombre);
        return fila;
    };
    const qint64 ultimo = uno(QStringLiteral("SELECT COALESCE(MAX(numcliente), 1) FROM clientes WHERE idempresa = 1"));
    vende({conNombre(filaVenta("N", "N1", "", "GALA800101AB1", "10/06/2024", "100", "16", "116"), "ANA GARCIA LOPEZ"),
           conNombre(filaVenta("N", "N2", "", "CNO900101AB2", "10/06/2024", "200", "32", "232"),
                     "COMERCIAL DEL NORTE SA DE CV"),
           conNombre(filaVenta("N", "N3", "", "GALA800101AB1", "11/06/2024", "300", "48", "348"), "ANA GARCIA LOPEZ"),
           // Refused (300 + 48 is not 350): its customer goes with it.
           conNombre(filaVenta("N", "N4", "", "ROPE800101AB3", "11/06/2024", "300", "48", "350"), "PEDRO ROJAS")});
    const QStringList e = errores();
    ASSERT_EQ(e.size(), 1) << e.join(u'\n').toStdString();
    EXPECT_TRUE(e[0].startsWith(QStringLiteral("N|N4|"))) << e[0].toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT numcliente - %1 AS n, rfc, nomcliente, tipopersona, estado, tienesucursales "
                                   "AS s FROM clientes WHERE idempresa = 1 AND numcliente > %1 ORDER BY numcliente")
                        .arg(ultimo)),
              QStringLiteral("1:GALA800101AB1:ANA GARCIA LOPEZ:Física:NUEVO LEÓN:1,"
                             "2: CNO900101AB2:COMERCIAL DEL NORTE SA DE CV:Moral:NUEVO LEÓN:1"));
    // Each invoice on its customer, charged to the customer's own account.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT f.numfactura AS f, c.numcliente - %1 AS c FROM facturas f JOIN clientes c ON "
                             "c.idcliente = f.idcliente WHERE f.serie = 'N' ORDER BY f.numfactura")
                  .arg(ultimo)),
        QStringLiteral("1:1,2:2,3:1"));
    for (int n : {1, 2, 3}) {
        const int id = venta("N", n);
        EXPECT_EQ(cuadre(id), 0) << asiento(id).toStdString();
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad m JOIN facturas f ON f.idfactura = "
                                     "m.iddocumento JOIN clientes c ON c.idcliente = f.idcliente WHERE m.documento = "
                                     "'Fac' AND m.iddocumento = :f AND m.tipomovimiento = 'Cargo' AND "
                                     "m.idcuentacontable = c.idcuentacontable"),
                      {{"f", id}}),
                  1)
            << asiento(id).toStdString();
    }
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE rfc LIKE '%ROPE800101AB3%'")), 0);

    const qint64 antes = escritos();
    vende({filaVenta("N", "N5", "", "", "10/06/2024", "100", "16", "116")});
    ASSERT_EQ(errores().size(), 1) << errores().join(u'\n').toStdString();
    EXPECT_TRUE(errores()[0].endsWith(QStringLiteral("Cte. 0, no está capturado en el sistema. ")))
        << errores()[0].toStdString();
    EXPECT_EQ(escritos(), antes);
}

// A local tax withheld on a line (column 20): rate 3 on the line, the
// amount on the line and as the invoice's local tax total, the line's total
// its subtotal and IVA less it, and the entry charging it to "3% Sobre
// Nominas".  5,000.00 + 800.00 IVA - 150.00 = 5,650.00 owed by the customer;
// a second line of 1,234.56 + 197.53 - 37.04 = 1,395.05.  A total that
// leaves the retention out, or a negative retention, refuses the invoice.
TEST_F(AltaArchivosVentas, LocalRetentionOnALine) {
    const auto conRetencion = [](QStringList fila, const char *retencion) {
        fila[19] = QString::fromUtf8(retencion);
        return fila;
    };
    vende({conRetencion(filaVenta("L", "L1", "2", "", "10/06/2024", "5000", "800", "5650"), "150"),
           conRetencion(filaVenta("L", "L1", "2", "", "10/06/2024", "1234.56", "197.53", "1395.05"), "37.04"),
           conRetencion(filaVenta("L", "L2", "2", "", "10/06/2024", "5000", "800", "5800"), "150"),
           conRetencion(filaVenta("L", "L3", "2", "", "10/06/2024", "5000", "800", "5950"), "-150"),
           // With L1 a block of two: 100.00 + 16.00 - 3.00 = 113.00.
           conRetencion(filaVenta("L", "L4", "2", "", "10/06/2024", "100", "16", "113"), "3")});
    const QStringList e = errores();
    ASSERT_EQ(e.size(), 2) << e.join(u'\n').toStdString();
    EXPECT_TRUE(e[0].contains(QStringLiteral("más el IVA menos la retención local (5,650.00)"))) << e[0].toStdString();
    EXPECT_TRUE(e[1].contains(QStringLiteral("no puede ser negativa"))) << e[1].toStdString();
    EXPECT_EQ(venta("L", 2), 0);
    EXPECT_EQ(venta("L", 3), 0);
    const int id = venta("L", 1);
    ASSERT_GT(id, 0);
    // 5,650.00 + 1,395.05 = 7,045.05; 150.00 + 37.04 = 187.04.
    EXPECT_EQ(filas(QStringLiteral("SELECT totalpagar / 100 AS t, totimplocal / 100 AS l FROM facturas WHERE idfactura "
                                   "= %1")
                        .arg(id)),
              QStringLiteral("704505:18704"));
    EXPECT_EQ(filas(QStringLiteral("SELECT porcretloc / 10000 AS p, importeretloc / 100 AS r, totalpagar / 100 AS t "
                                   "FROM \"facturas detalles\" WHERE idfactura = %1 ORDER BY idfacturadetalle")
                        .arg(id)),
              QStringLiteral("3:15000:565000,3:3704:139505"));
    const QString a = asiento(id);
    EXPECT_TRUE(a.contains(QStringLiteral("Cargo:210.10:18704")) || a.contains(QStringLiteral("Cargo:210.10:15000")))
        << a.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad m JOIN \"catalogo cuentas contables\" c ON "
                                 "c.idcuentacontable = m.idcuentacontable WHERE m.documento = 'Fac' AND m.iddocumento "
                                 "= :f AND m.tipomovimiento = 'Cargo' AND c.numcuentacontable = '210.10'"),
                  {{"f", id}}),
              1870400);
    EXPECT_EQ(cuadre(id), 0) << a.toStdString();
    const int otra = venta("L", 4);
    ASSERT_GT(otra, 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT totalpagar / 100 AS t, totimplocal / 100 AS l FROM facturas WHERE idfactura "
                                   "= %1")
                        .arg(otra)),
              QStringLiteral("11300:300"));
    EXPECT_TRUE(asiento(otra).contains(QStringLiteral("Cargo:210.10:300"))) << asiento(otra).toStdString();
    EXPECT_EQ(cuadre(otra), 0) << asiento(otra).toStdString();
}

// Bad invoices are listed and leave nothing; the good ones are saved.
TEST_F(AltaArchivosVentas, BadInvoicesListedWithNothingOfThemWritten) {
    struct Caso {
        QStringList fila;
        const char *motivo;
    };
    const QList<Caso> casos{
        {filaVenta("X", "X1", "2", "", "31/02/2024", "100", "16", "116"), "no es una fecha válida"},
        {filaVenta("X", "X2", "2", "", "10/06/2024", "1OO", "16", "116"), "no es un valor numérico válido"},
        {filaVenta("X", "X3", "2", "", "10/06/2024", "100", "16", "117"), "no es el subtotal menos el descuento"},
        {filaVenta("X", "X4", "", "MCI7306249Y1", "10/06/2024", "100", "16", "116", "", "USD", ""),
         "Falta el tipo de cambio"},
        {filaVenta("X", "X5", "2", "", "10/06/2024", "100", "16", "116", "6F1B2C3D-0000-4000-8000-000000009999"),
         "Ya se encuentra registrado el documento con el UUID"},
    };
    vende({filaVenta("X", "X100", "2", "", "10/06/2024", "100", "16", "116", "6F1B2C3D-0000-4000-8000-000000009999")});
    ASSERT_GT(venta("X", 100), 0);
    QList<QStringList> libro;
    for (const Caso &c : casos) libro << c.fila;
    libro << filaVenta("X", "X101", "2", "", "10/06/2024", "200", "32", "232");
    vende(libro);
    const QStringList e = errores();
    ASSERT_EQ(e.size(), casos.size()) << e.join(u'\n').toStdString();
    for (int i = 0; i < casos.size(); ++i) {
        EXPECT_TRUE(e[i].contains(QString::fromUtf8(casos[i].motivo))) << e[i].toStdString();
        EXPECT_EQ(venta("X", i + 1), 0) << i;
    }
    EXPECT_GT(venta("X", 101), 0);
}

// The database refusing any write of the invoice leaves nothing of it.
TEST_F(AltaArchivosVentas, AFailureAtEachWriteLeavesNothingOfTheInvoice) {
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] {
            abreVentas({filaVenta("Y", "Y1", "2", "", "10/06/2024", "1000", "160", "1160"),
                        filaVenta("Y", "Y1", "2", "", "10/06/2024", "500", "80", "580")});
        },
        [&] { guarda(); },
        [&](const qv::test::PasoRechazado &paso) {
            EXPECT_EQ(errores().size(), 1) << paso.procedimiento.toStdString();
        });
    EXPECT_GE(pasos, 3);
    EXPECT_GT(venta("Y", 1), 0);
}

}  // namespace

namespace {

// A row of the QUILMER sales layout: thirteen columns by position.
QStringList filaQuilmer(const char *clave, const char *cliente, const char *rfc, const char *subtotal, const char *iva,
                        const char *total) {
    return {QString(),
            QString::fromUtf8(clave),
            QString::fromUtf8(cliente),
            QStringLiteral("CLIENTE"),
            QString::fromUtf8(rfc),
            QString(),
            QStringLiteral("10/06/2024"),
            QString::fromUtf8(subtotal),
            QString::fromUtf8(iva),
            QString::fromUtf8(total),
            QStringLiteral("Si"),
            QString(),
            QStringLiteral("0"),
            QString()};
}

// The QUILMER layout: the counter customer and one by RFC, the IVA worked
// out from the rate when blank, a row whose IVA does not match its total
// refused; with "Verificar Clientes" a customer the firm lacks refuses the
// file; a second run lists the invoices already there and writes nothing.
TEST_F(AltaArchivosVentas, QuilmerLayout) {
    dbm().ClaveEmpresa = QStringLiteral("QUILMER");
    const auto importaQuilmer = [&](const QList<QStringList> &filas) {
        if (w) delete w.data();
        dlg->clear();
        abre();
        eligeTipo(QStringLiteral("Facturas (Ventas)"));
        carga(libro(QStringLiteral("quilmer.xlsx"),
                    qv::importacion::Plantilla(QStringLiteral("Facturas (Ventas)"), true), filas));
        guarda();
    };
    const qint64 antes = escritos();
    importaQuilmer({filaQuilmer("FQ120", "MOSTR", "", "100", "", "116"),
                    filaQuilmer("FQ121", "77", "NOEXISTE010101", "100", "", "116")});
    ASSERT_EQ(errores().size(), 1) << errores().join(u'\n').toStdString();
    EXPECT_TRUE(errores()[0].endsWith(QStringLiteral("Cte. 77, no está capturado en el sistema. ")));
    EXPECT_EQ(escritos(), antes);

    const QList<QStringList> libro{filaQuilmer("FQ123", "MOSTR", "", "100", "", "116"),
                                   filaQuilmer("FQ124", "X", "MCI7306249Y1", "100", "", "120"),
                                   filaQuilmer("FQ125", "X", "MCI7306249Y1", "200", "32", "232")};
    const QString rfcs = QStringLiteral("SELECT idrfc, rfc, nombre, domicilio, colonia FROM rfc ORDER BY idrfc");
    const QString registro = filas(rfcs);
    importaQuilmer(libro);
    EXPECT_EQ(filas(rfcs), registro);
    ASSERT_EQ(errores().size(), 1) << errores().join(u'\n').toStdString();
    EXPECT_TRUE(errores()[0].contains(QStringLiteral("La cantidad de iva no cuadra"))) << errores()[0].toStdString();
    const int a = venta("FQ", 123), c = venta("FQ", 125);
    ASSERT_GT(a, 0);
    ASSERT_GT(c, 0);
    EXPECT_EQ(venta("FQ", 124), 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT iva / 100 AS i, totalpagar / 100 AS t, eselectronica AS e, uuid AS u FROM "
                                   "facturas WHERE idfactura IN (%1, %2) ORDER BY idfactura")
                        .arg(a)
                        .arg(c)),
              QStringLiteral("1600:11600:1:,3200:23200:1:"));
    for (int id : {a, c}) EXPECT_EQ(cuadre(id), 0) << asiento(id).toStdString();
    const qint64 despues = escritos();
    importaQuilmer(libro);
    EXPECT_EQ(errores().size(), 3) << errores().join(u'\n').toStdString();
    EXPECT_EQ(escritos(), despues);
}

}  // namespace
