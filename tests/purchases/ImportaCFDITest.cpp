// Supplier CFDI imported into the supplier invoice window on the demo firm:
// 4.0 in pesos and 3.3 in dollars fill the header and propose the 16 % line,
// which is added and saved with its movements; the three refusals leave the
// capture empty.
#include "tests/purchases/VentanaComprasFixture.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the supplier invoice window through its CFDI button and checks the result in the widgets,
// in the scripted dialogs and in the demo firm's tables. Every test puts a lambda in w->ElegirXML
// before clicking btnSelCFDI, and that lambda hands the window a path, either a fixture as it
// stands or a copy altered by variante. A successful import is then completed as a user would do
// it: expense chosen, line added, invoice saved. Messages pile up in dlg until it is cleared, so
// an empty list means that nothing has been told so far.
QString fixtureCompras(const char *nombre) {
    return qEnvironmentVariable("QV_SOURCE_DIR", QStringLiteral(QV_SOURCE_DIR_DEFAULT)) +
           QStringLiteral("/tests/fixtures/compras/") + QString::fromLatin1(nombre);
}

class ImportaCFDI : public qv::test::VentanaComprasFixture {
protected:
    // A copy of a fixture with one text replaced.
    QString variante(const char *nombre, const QString &de, const QString &a) {
        QFile f(fixtureCompras(nombre));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The name is fixed, so a second call in the same test overwrites the earlier copy; each
        // variant has to be imported before the next one is made.
        const QString ruta = dir.path() + QStringLiteral("/variante.xml");
        QFile o(ruta);
        EXPECT_TRUE(o.open(QIODevice::WriteOnly));
        // The text in `de` must match the fixture exactly, attribute spacing included, since
        // replace leaves the document unchanged when it finds nothing. The bytes reach the disk
        // when `o` is destroyed on return, before the caller uses the path.
        o.write(QString::fromUtf8(f.readAll()).replace(de, a).toUtf8());
        return ruta;
    }

    // Googletest builds a new fixture object for each test, so every test gets its own directory,
    // removed together with the object.
    QTemporaryDir dir;
};

TEST_F(ImportaCFDI, ImportedInvoiceIsProposedAddedAndPostedToTheCent) {
    struct Caso {
        const char *archivo;
        int operacion;  // index of cbxTipoOperacion
        const char *serie, *numero, *fecha, *uuid, *moneda, *tipoCambio;
        const char *abonoProveedor, *cargoGasto, *cargoIVA;
    };
    // The fixtures carry the same amounts, 1,000.00 + 160.00 = 1,160.00. In dollars at 20.0000 the
    // charges are converted, 1,000 × 20 = 20000.00 and 160 × 20 = 3200.00, while the expected
    // supplier credit stays at the document's 1160.00.
    const Caso casos[] = {
        {"cfdi40-iva16.xml", 0, "F", "2041", "12/06/2024", "5A1C3E2B-7D44-4F0E-9B61-2C8D0E4F7A11", "M.N.", "",
         "1160.00", "1000.00", "160.00"},
        {"cfdi33-dolares.xml", 1, "F", "2042", "12/06/2024", "8E2F6B1A-3C5D-4E7F-8A9B-0C1D2E3F4A5B", "Dlls", "20.0000",
         "1160.00", "20000.00", "3200.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.archivo);
        elige(w->ui->cbxTipoOperacion, c.operacion);
        if (c.operacion == 1) {
            // The demo's supplier, in dollars for this case.
            business().execute(QStringLiteral(
                "UPDATE proveedores SET idmoneda = (SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares') "
                "WHERE rfc = 'IIA040805DZ4'"));
            // Chosen a second time so that the window's handler runs with the supplier's row
            // already in dollars.
            elige(w->ui->cbxTipoOperacion, c.operacion);
        }
        w->ElegirXML = [&] { return fixtureCompras(c.archivo); };
        QTest::mouseClick(w->ui->btnSelCFDI, Qt::LeftButton);
        // dlg is not cleared between the two cases, so this also covers whatever the first case
        // told.
        ASSERT_EQ(dlg->texts(), QStringList());
        EXPECT_EQ(w->ui->edtSerie->text(), QString::fromLatin1(c.serie));
        EXPECT_EQ(w->ui->edtNumFactura->text(), QString::fromLatin1(c.numero));
        EXPECT_EQ(w->ui->edtFechaFac->text(), QString::fromLatin1(c.fecha));
        EXPECT_EQ(w->ui->edtUUID->text(), QString::fromLatin1(c.uuid));
        EXPECT_EQ(w->ui->cbxTipoMoneda->currentText(), QString::fromUtf8(c.moneda));
        EXPECT_EQ(w->ui->edtTipoCambio->text(), QString::fromLatin1(c.tipoCambio));
        EXPECT_TRUE(w->ui->cbxNomProveedor->currentText().startsWith(QStringLiteral("INDISTRIA")));
        // The header keeps the document's own currency: these three amounts are the same in both
        // cases, and the rate shows only in the movements.
        EXPECT_EQ(w->ui->edtSubtotal->text(), QStringLiteral("1,000.00"));
        EXPECT_EQ(w->ui->edtIVA->text(), QStringLiteral("160.00"));
        EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("1,160.00"));
        // The clerk chooses the expense and adds the line.
        elige(w->ui->cbxNomCtaMayor, 1);
        elige(w->ui->cbxTipoGasto, 1);
        QTest::mouseClick(w->ui->btnAgregar, Qt::LeftButton);
        ASSERT_EQ(dlg->texts(), QStringList());
        // Holds in the second case as well, so the line of the first invoice must be gone from
        // Lineas by then.
        ASSERT_EQ(w->Lineas.size(), 1);
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        ASSERT_EQ(dlg->texts(), QStringList());
        const qint64 id =
            uno(QStringLiteral("SELECT idfactura FROM facturas WHERE uuid = :u"), {{"u", QString::fromLatin1(c.uuid)}});
        ASSERT_GT(id, 0);
        // The document id is narrowed by documento = 'Fac', so only movements recorded for an
        // invoice are read.
        qv::db::Query q(business(), QStringLiteral("SELECT tipomovimiento, importe, ejercicio, mes FROM contabilidad "
                                                   "WHERE iddocumento = :f AND documento = 'Fac' ORDER BY importe"));
        q.bind(QStringLiteral("f"), id);
        QStringList movs;
        for (q.open(); !q.eof(); q.next()) {
            movs << q.field(QStringLiteral("tipomovimiento")).asString() + QLatin1Char(' ') +
                        q.field(QStringLiteral("importe")).asCurrency().toString(2);
            // Year and month must agree with the invoice date, 12/06/2024. With no movements this
            // loop would check nothing, but the three searches after it would then fail.
            EXPECT_EQ(q.field(QStringLiteral("ejercicio")).asInteger(), 2024);
            EXPECT_EQ(q.field(QStringLiteral("mes")).asInteger(), 6);
        }
        // Searched one by one instead of comparing the whole list, so further movements are
        // allowed: in dollars the charges add up to 23,200.00 against this 1160.00.
        EXPECT_TRUE(movs.contains(QStringLiteral("Abono ") + QString::fromLatin1(c.abonoProveedor)));
        EXPECT_TRUE(movs.contains(QStringLiteral("Cargo ") + QString::fromLatin1(c.cargoGasto)));
        EXPECT_TRUE(movs.contains(QStringLiteral("Cargo ") + QString::fromLatin1(c.cargoIVA)));
    }
}

// A CFDI without folio gets the next supplier-invoice number proposed; when
// another user takes it before the save, the save takes the next free one
// and says so.
TEST_F(ImportaCFDI, ProposedNumberTakenMeanwhileGivesTheNextOne) {
    // Only the folio attribute goes, with its leading space; the UUID stays and identifies the
    // saved invoice at the end.
    const QString ruta = variante("cfdi40-iva16.xml", QStringLiteral(" Folio=\"A-2041\""), QString());
    w->ElegirXML = [&] { return ruta; };
    QTest::mouseClick(w->ui->btnSelCFDI, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList());
    const qint64 propuesto = w->ui->edtNumFactura->text().toLongLong();
    // toLongLong gives 0 for an empty or non-numeric text, so this stops the test when no usable
    // number was proposed.
    ASSERT_GT(propuesto, 0);
    // Another user's supplier invoice takes the number first.
    business().execute(QStringLiteral("UPDATE facturas SET tipofactura = 'Proveedor', numfactura = %1 WHERE "
                                      "idfactura = (SELECT MIN(idfactura) FROM facturas)")
                           .arg(propuesto));
    // The number was taken after the import and before the save, so the window still holds the old
    // proposal when btnGuardar is clicked.
    elige(w->ui->cbxNomCtaMayor, 1);
    elige(w->ui->cbxTipoGasto, 1);
    QTest::mouseClick(w->ui->btnAgregar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts(), QStringList());
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    // Exactly one message is expected, naming both numbers. It counts on propuesto + 1 being free
    // in the demo data.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("El número %1 ya estaba ocupado: la factura se guardó con el "
                                                       "número %2.")
                                            .arg(propuesto)
                                            .arg(propuesto + 1)});
    // Looked up by UUID because the number is what changed; the row must carry the number that the
    // message told.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT numfactura FROM facturas WHERE uuid = '5A1C3E2B-7D44-4F0E-9B61-2C8D0E4F7A11'")),
        propuesto + 1);
}

TEST_F(ImportaCFDI, RefusalsLeaveTheCaptureEmpty) {
    struct Caso {
        const char *caso;
        QString de, a;
        const char *mensaje;
    };
    // The first variant changes the receiver, so the message names the other firm. The second
    // gives the issuer the RFC that the fixture sets as the firm's own. Both messages end in a
    // space, which is compared too.
    const Caso casos[] = {
        {"otra empresa", QStringLiteral("Rfc=\"EKU9003173C9\" Nombre=\"ESCUELA KEMPER URGATE\""),
         QStringLiteral("Rfc=\"XAXX010101000\" Nombre=\"OTRA ESCUELA\""),
         "Este documento no pertenece a esta empresa, es de OTRA ESCUELA. Seleccione otro documento. "},
        {"emisor propio", QStringLiteral("Rfc=\"IIA040805DZ4\""), QStringLiteral("Rfc=\"EKU9003173C9\""),
         "El emisor de esta factura, es usted mismo RFC: EKU9003173C9. Seleccione otro documento. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString ruta = variante("cfdi40-iva16.xml", c.de, c.a);
        w->ElegirXML = [&] { return ruta; };
        // Cleared for each case; otherwise lastText could still return the refusal of the case
        // before.
        dlg->clear();
        QTest::mouseClick(w->ui->btnSelCFDI, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje));
        EXPECT_TRUE(w->ui->edtNumFactura->text().isEmpty());
        EXPECT_TRUE(w->ui->edtTotal->text().isEmpty());
    }
    // A UUID already registered as a supplier invoice.
    business().execute(
        QStringLiteral("UPDATE facturas SET uuid = '5A1C3E2B-7D44-4F0E-9B61-2C8D0E4F7A11' WHERE "
                       "idfactura = (SELECT MIN(idfactura) FROM facturas)"));
    // Finds the row through the UUID just written, so both updates fall on the same invoice.
    business().execute(
        QStringLiteral("UPDATE facturas SET tipofactura = 'Proveedor' WHERE uuid = "
                       "'5A1C3E2B-7D44-4F0E-9B61-2C8D0E4F7A11'"));
    // The unaltered fixture, which the first test imports without any message: here only the
    // registered UUID can cause the refusal.
    w->ElegirXML = [] { return fixtureCompras("cfdi40-iva16.xml"); };
    dlg->clear();
    QTest::mouseClick(w->ui->btnSelCFDI, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Ya se encuenta registrado el documento con ese UUID"));
    EXPECT_TRUE(w->ui->edtTotal->text().isEmpty());
}

}  // namespace
