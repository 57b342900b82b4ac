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
