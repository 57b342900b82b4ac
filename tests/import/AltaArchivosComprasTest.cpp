// The import window's supplier invoices on the demo firm: each row one
// invoice with its line and balanced movements under one movement number
// through the purchase windows' save; the whole file refused when a
// supplier is missing; a refused row listed with nothing of itself written;
// a second run of the same workbook writes nothing new.
#include "tests/import/AltaArchivosDocumentos.h"

#include "import/ImportacionDocumentos.h"
#include "tests/support/RechazoPorPaso.h"

#include <QSet>

#include <map>

namespace {

class AltaArchivosCompras : public qv::test::AltaArchivosDocumentos {};
using qv::test::compra;

TEST(SeparaClave, SeriesUpToTheLastLetterAndTheNumberAfterIt) {
    struct Caso {
        const char *clave, *serie, *numero;
    } casos[] = {{"FA 1234", "FA", "1234"},
                 {"FA-1234", "FA", "-1234"},
                 {"1234", "", "1234"},
                 {"A1B", "A1B", ""},
                 {"F A 12", "FA", "12"}};
    for (const Caso &c : casos) {
        QString serie, numero;
        qv::importacion::ImportacionDocumentos::SeparaClave(QString::fromLatin1(c.clave), serie, numero);
        EXPECT_EQ(serie, QString::fromLatin1(c.serie)) << c.clave;
        EXPECT_EQ(numero, QString::fromLatin1(c.numero)) << c.clave;
    }
    const QDate hoy(2024, 6, 15);
    using qv::importacion::ImportacionDocumentos;
    EXPECT_EQ(ImportacionDocumentos::Fecha(QStringLiteral("03/15/2024"), true, hoy), QDate(2024, 3, 15));
    EXPECT_FALSE(ImportacionDocumentos::Fecha(QStringLiteral("03/15/2024"), false, hoy).isValid());
    EXPECT_EQ(ImportacionDocumentos::Fecha(QStringLiteral("15/03/2024 10:00:00"), false, hoy), QDate(2024, 3, 15));
    EXPECT_EQ(ImportacionDocumentos::Fecha(QString(), false, hoy), hoy);

    // Every shape of day, month and year a workbook may hold is read as the
    // format parser reads it (a day the month lacks, a short or long year,
    // signs and other separators included).
    const auto delAnalizador = [](const QString &t) {
        for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy"})
            if (const QDate d = QDate::fromString(t, QString::fromLatin1(formato)); d.isValid()) return d;
        return QDate();
    };
    QStringList textos{QStringLiteral("10-06-2024"),  QStringLiteral("10/06/2024x"),    QStringLiteral("+1/06/2024"),
                       QStringLiteral("10//2024"),    QStringLiteral("/06/2024"),       QStringLiteral("10/06/"),
                       QStringLiteral("1 0/06/2024"), QString::fromUtf8("１0/06/2024"), QStringLiteral("10/6/-2024"),
                       QStringLiteral("29/02/2023"),  QStringLiteral("29/02/2024"),     QStringLiteral("31/04/2024")};
    for (const char *dia : {"0", "00", "1", "01", "9", "09", "10", "28", "30", "31", "32", "001", "-1"})
        for (const char *mes : {"0", "00", "1", "01", "2", "02", "06", "12", "13", "012"})
            for (const char *anio : {"24", "999", "0999", "1000", "2024", "9999", "10000", "02024"})
                textos << QStringLiteral("%1/%2/%3").arg(QLatin1String(dia), QLatin1String(mes), QLatin1String(anio));
    for (const QString &t : textos) {
        EXPECT_EQ(ImportacionDocumentos::Fecha(t, false, hoy), delAnalizador(t)) << t.toStdString();
        EXPECT_EQ(ImportacionDocumentos::Fecha(t + QStringLiteral(" 10:00"), false, hoy), delAnalizador(t))
            << t.toStdString();
    }
    // And listed as the date's own text gives it.
    std::vector<QDate> fechas{QDate(999, 12, 31), QDate(1000, 1, 1), QDate(9999, 12, 31),
                              QDate(10000, 1, 1), QDate(-44, 3, 15), QDate()};
    for (QDate d(2023, 12, 25); d <= QDate(2025, 1, 5); d = d.addDays(1)) fechas.push_back(d);
    for (const QDate &d : fechas)
        EXPECT_EQ(ImportacionDocumentos::TextoFecha(d), d.toString(QStringLiteral("dd/MM/yyyy"))) << d.toJulianDay();
}

// Pesos, dollars and a cancelled invoice: each its master, its line and its
// movements balanced under one movement number; the dollar invoice posts
// its total to the supplier and the exchange difference to its fluctuation
// account, the lines at the exchange rate.  A second run writes nothing.
TEST_F(AltaArchivosCompras, InvoicesInPesosDollarsAndCancelledWithTheirMovements) {
    const QList<QStringList> libro{
        compra("A 501", "2", "10/06/2024", "1000", "160", "1160"),
        compra("USD 77", "3", "12/06/2024", "100", "16", "116", "USD", "17.5"),
        compra("A 502", "2", "11/06/2024", "500", "80", "580", "", "", "cancelada"),
    };
    importa(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    const int pesos = factura("A", 501), dolares = factura("USD", 77), cancelada = factura("A", 502);
    ASSERT_GT(pesos, 0);
    ASSERT_GT(dolares, 0);
    ASSERT_GT(cancelada, 0);
    EXPECT_EQ(movimientos(pesos), QStringLiteral("Abono:116000,Cargo:100000,Cargo:16000"));
    EXPECT_EQ(movimientos(dolares), QStringLiteral("Abono:11600,Abono:191400,Cargo:175000,Cargo:28000"));
    EXPECT_EQ(movimientos(cancelada), QString());
    for (int id : {pesos, dolares}) {
        EXPECT_EQ(descuadre(id), 0) << id;
        EXPECT_EQ(numerosDeMovimiento(id), 1) << id;
    }
    EXPECT_EQ(
        filas(QStringLiteral("SELECT estadoregistro AS e, totalpagar / 100 AS t, fluctuacion / 100 AS fl, "
                             "(SELECT COUNT(*) FROM \"facturas detalles\" d WHERE d.idfactura = f.idfactura) "
                             "AS d, CASE WHEN idpoliza > 0 THEN 1 ELSE 0 END AS p FROM facturas f WHERE idfactura IN "
                             "(%1, %2, %3) ORDER BY idfactura")
                  .arg(pesos)
                  .arg(dolares)
                  .arg(cancelada)),
        QStringLiteral("Pendiente de pago:116000:0:1:1,Pendiente de pago:11600:191400:1:1,Cancelado:58000:0:1:1"));
    // The lines on the first subaccount of "COSTOS DE VENTA", the IVA on
    // the 16 % subaccount of "IVA POR RECUPERAR".
    EXPECT_EQ(filas(QStringLiteral("SELECT cc.numcuentacontable FROM contabilidad c JOIN \"catalogo cuentas "
                                   "contables\" cc ON cc.idcuentacontable = c.idcuentacontable WHERE c.documento = "
                                   "'Fac' AND c.iddocumento = %1 AND c.tipomovimiento = 'Cargo' ORDER BY "
                                   "c.idcontabilidad")
                        .arg(pesos)),
              QStringLiteral("501.1,112.1"));
    const qint64 antes = escritos();
    importa(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(escritos(), antes);
}

// A supplier the firm lacks refuses the whole file before anything is
// written; the error grid lists each such row.
TEST_F(AltaArchivosCompras, UnknownSupplierRefusesTheWholeFile) {
    const qint64 antes = escritos();
    importa({compra("A 601", "2", "10/06/2024", "100", "16", "116"),
             compra("A 602", "999", "10/06/2024", "100", "16", "116")});
    EXPECT_EQ(errores(), QStringList{QStringLiteral("A 602|999||PROVEEDOR|No está registrado el proveedor. ")});
    EXPECT_EQ(escritos(), antes);
    EXPECT_EQ(factura("A", 601), 0);
}

// Each bad row is listed with its reason and leaves nothing of itself; the
// good rows around it are saved.
TEST_F(AltaArchivosCompras, BadRowsListedWithNothingOfThemWritten) {
    struct Caso {
        QStringList fila;
        const char *motivo;
    };
    const QList<Caso> casos{
        {compra("B 1", "2", "31/02/2024", "100", "16", "116"), "no es una fecha válida"},
        {compra("B 2", "2", "10/06/2024", "1O0", "16", "116"), "no es un valor numérico válido"},
        {compra("B 3", "2", "10/06/2024", "100", "16", "117"), "La cantidad de iva no cuadra"},
        {compra("B 4", "3", "10/06/2024", "100", "16", "116", "USD", ""), "tipo de cambio"},
        {compra("B 5", "2", "10/06/2024", "100", "16", "116", "", "", "", "ABC"), "UUID incompleto"},
        // Hostile cells: 25 digits are past what the books hold
        // (922,337,203,685,477.5807), as is 1e300; "1.234,50" writes its
        // thousands the other way round and is no amount (not 1.2345).
        {compra("B 6", "2", "10/06/2024", "1234567890123456789012345", "16", "116"),
         "El importe 1234567890123456789012345 está fuera del rango que se admite"},
        {compra("B 7", "2", "10/06/2024", "100", "16", "1e300"), "El importe 1e300 está fuera del rango que se admite"},
        {compra("B 8", "2", "10/06/2024", "1.234,50", "16", "116"), "'1.234,50' no es un valor numérico válido."},
    };
    QList<QStringList> filasLibro{compra("B 100", "2", "10/06/2024", "100", "16", "116")};
    for (const Caso &c : casos) filasLibro << c.fila;
    filasLibro << compra("B 101", "2", "10/06/2024", "200", "32", "232");
    importa(filasLibro);
    const QStringList e = errores();
    ASSERT_EQ(e.size(), casos.size()) << e.join(u'\n').toStdString();
    for (int i = 0; i < casos.size(); ++i) {
        EXPECT_TRUE(e[i].startsWith(casos[i].fila[1] + u'|')) << e[i].toStdString();
        EXPECT_TRUE(e[i].contains(QString::fromUtf8(casos[i].motivo))) << e[i].toStdString();
        EXPECT_EQ(factura("B", i + 1), 0) << i;
    }
    EXPECT_GT(factura("B", 100), 0);
    EXPECT_GT(factura("B", 101), 0);
}

// "Utilizar Fecha Americana" reads month/day/year; a code without number
// after its last letter ends the run there, the rows before it saved.
TEST_F(AltaArchivosCompras, AmericanDatesAndACodeWithoutNumberEndsTheRun) {
    importa({compra("C 1", "2", "06/20/2024", "100", "16", "116"), compra("A1B", "2", "06/20/2024", "1", "0", "1"),
             compra("C 2", "2", "06/20/2024", "100", "16", "116")},
            true);
    EXPECT_EQ(errores(), QStringList{QStringLiteral("A1B|2||PROVEEDOR|No se localizó en número consecutivo de la "
                                                    "factura. Fac(A1B). ")});
    const int id = factura("C", 1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT fechafactura FROM facturas WHERE idfactura = :id"), {{"id", id}}).left(10),
              QStringLiteral("2024-06-20"));
    EXPECT_EQ(factura("C", 2), 0);
}

// The database refusing any write of the invoice leaves nothing of it and
// lists the row.
TEST_F(AltaArchivosCompras, AFailureAtEachWriteLeavesNothingOfTheInvoice) {
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] { abreCon(QStringLiteral("Compras"), {compra("D 1", "2", "10/06/2024", "1000", "160", "1160")}); },
        [&] { guarda(); },
        [&](const qv::test::PasoRechazado &paso) {
            EXPECT_EQ(errores().size(), 1) << paso.procedimiento.toStdString();
        });
    EXPECT_GE(pasos, 3);
    EXPECT_GT(factura("D", 1), 0);
}

// Each write of the invoice the database refuses is told in the import's own
// words, the procedure's text after them: the invoice ("Error al guardar: "),
// its line ("Error al guardar la contabilidad del detalle: "); the entry's
// header and its movements (posted together, so no one line is named) as
// "Error al guardar: " and the procedure's text.
TEST_F(AltaArchivosCompras, RefusedWritesInTheImportsOwnWords) {
    const std::map<QString, QString> propios{
        {QStringLiteral("stpaltapoliza"), QStringLiteral("Error al guardar: ")},
        {QStringLiteral("stpaltafacturamaestro"),
         QStringLiteral("Error al guardar: Error desconocido. No se registró la factura. ")},
        {QStringLiteral("stpaltafacturadetalle"),
         QStringLiteral("Error al guardar la contabilidad del detalle: Error desconocido. No se registró el detalle de "
                        "la factura. ")},
        {QStringLiteral("stpaltacontabilidadmovimientos"), QStringLiteral("Error al guardar: ")}};
    QSet<QString> vistos;
    qv::test::rechazaCadaPaso(
        business(),
        [&] { abreCon(QStringLiteral("Compras"), {compra("D 2", "2", "10/06/2024", "1000", "160", "1160")}); },
        [&] { guarda(); },
        [&](const qv::test::PasoRechazado &paso) {
            ASSERT_EQ(errores().size(), 1) << paso.procedimiento.toStdString();
            const QString motivo = errores()[0].section(u'|', 4);
            const QString p = paso.procedimiento.toLower().section(u';', 0, 0);
            vistos.insert(p);
            const auto k = propios.find(p);
            ASSERT_NE(k, propios.end()) << p.toStdString() << ": " << motivo.toStdString();
            EXPECT_TRUE(motivo.startsWith(k->second)) << motivo.toStdString();
        });
    EXPECT_TRUE(vistos.contains(QStringLiteral("stpaltafacturadetalle")));
}
}  // namespace

namespace {

// A QUILMER company's purchases: eleven columns by position under the
// general titles, every invoice in pesos and electronic; a second run of the
// same workbook writes nothing (the duplicate check looks at both flags).
TEST_F(AltaArchivosCompras, QuilmerLayoutInPesosAndElectronic) {
    dbm().ClaveEmpresa = QStringLiteral("QUILMER");
    const auto fila = [](const char *clave, const char *subtotal, const char *iva, const char *total,
                         const char *estatus) {
        QStringList f{QStringLiteral("COMPRA"),
                      QString::fromUtf8(clave),
                      QStringLiteral("2"),
                      QStringLiteral("PROVEEDOR"),
                      QString(),
                      QStringLiteral("10/06/2024"),
                      QString::fromUtf8(subtotal),
                      QString::fromUtf8(iva),
                      QString::fromUtf8(total),
                      QString::fromUtf8(estatus),
                      QString()};
        while (f.size() < 17) f << QString();
        return f;
    };
    const QList<QStringList> libro{fila("Q 11", "1000", "160", "1160", ""), fila("Q 12", "100", "0", "100", ""),
                                   fila("Q 13", "50", "0", "50", "CANCELADO")};
    importa(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(
        filas(QStringLiteral("SELECT numfactura AS n, eselectronica AS e, estadoregistro AS s, idmoneda AS m FROM "
                             "facturas WHERE tipofactura = 'Proveedor' AND serie = 'Q' ORDER BY numfactura")),
        QStringLiteral("11:1:Pendiente de pago:%1,12:1:Pendiente de pago:%1,13:1:Cancelado:%1")
            .arg(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'"))));
    EXPECT_EQ(movimientos(factura("Q", 12)), QStringLiteral("Abono:10000,Cargo:10000"));
    const qint64 antes = escritos();
    importa(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(escritos(), antes);
}

}  // namespace

namespace {

// A check pass meeting a cell that is no number lists the row with the
// cell named and writes nothing, in each document type that checks first.
TEST_F(AltaArchivosCompras, CheckPassesListACellThatIsNoNumber) {
    const qint64 antes = escritos();
    importa(
        {compra("E 1", "2", "10/06/2024", "100", "16", "116"), compra("E 2", "DOS", "10/06/2024", "100", "16", "116")});
    ASSERT_EQ(errores().size(), 1) << errores().join(u'\n').toStdString();
    EXPECT_TRUE(errores()[0].contains(QStringLiteral("columna C ('DOS') no es un número entero válido")))
        << errores()[0].toStdString();
    QStringList cheque{bancoPesos(), "20/06/2024", "1O0", "CHEQUE", "1", "", "PROVEEDOR", "2", "", "A501"};
    importa({cheque}, false, QStringLiteral("Cheques"));
    ASSERT_EQ(errores().size(), 1) << errores().join(u'\n').toStdString();
    EXPECT_TRUE(errores()[0].contains(QStringLiteral("no es un valor numérico válido"))) << errores()[0].toStdString();
    EXPECT_EQ(escritos(), antes);
}

}  // namespace
