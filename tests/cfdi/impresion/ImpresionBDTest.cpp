// The printed CFDI over the stored records of the demo firm: the engine the
// program creates reads them from the database by itself.

#include "cfdi/TCFD.h"
#include "cfdi/impresion/TPDFEngine.h"
#include "cfdi/impresion/TPDFEngineDatosBD.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "database/DatabaseBuilder.h"
#include "platform/db/Query.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace qv::test;

namespace {

// The fiscal folio inside the stamped sample that imprimir loads. It is looked for on the page,
// and it must not end up in the facturas row.
const QString kUuidMuestra = QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007");

// The data module logged in to a fresh demo firm (company 1, branch 1).
class ImpresionBD : public DatabaseTest {
protected:
    // Builds the data module, connects it and publishes it, with Tfunc and Tqry, through the
    // globals dbmAdministrativo, func and qry. The unique_ptr members own the objects; the globals
    // only point at them.
    void SetUp() override {
        DatabaseTest::SetUp();
        // The base class may skip the test; the connection must not be tried then.
        if (IsSkipped()) return;
        dbm_ = std::make_unique<TdbmAdministrativo>();
        qv::database::DatabaseBuilder::connect(dbm_->cnnAdministrativo, endpoint(),
                                               QString::fromLatin1(qv::database::DemoFirmDatabase));
        dbm_->IDEmpresa = 1;
        dbm_->IDSucursal = 1;
        dbm_->NomUsuario = QStringLiteral("prueba");
        dbmAdministrativo = dbm_.get();
        f_ = std::make_unique<Tfunc>();
        func = f_.get();
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        // The invoice is found by its company, series, number and type, so no test depends on the
        // id the database gave it.
        idFactura_ = valor(QStringLiteral("SELECT idfactura AS v FROM facturas WHERE idempresa = 1 AND serie = 'A' "
                                          "AND numfactura = 1 AND tipofactura = 'Cliente'"))
                         .toInt();
        // With no such row valor gives an empty QVariant, which reads as 0, and the test stops
        // here instead of printing an unsaved document.
        ASSERT_GT(idFactura_, 0);
    }
    // Undoes SetUp in reverse, clearing each global before its object goes so that none is left
    // dangling. GoogleTest also runs this after a skipped SetUp, where the resets have nothing to
    // free.
    void TearDown() override {
        qry = nullptr;
        qry_.reset();
        func = nullptr;
        f_.reset();
        dbmAdministrativo = nullptr;
        dbm_.reset();
        DatabaseTest::TearDown();
    }

    qv::db::Connection &business() { return dbm_->cnnAdministrativo; }
    void exec(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.exec();
    }

    // Gives the first row's column v, so each query must name its result AS v. No row gives an
    // empty QVariant.
    QVariant valor(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? QVariant() : q.field(QStringLiteral("v")).value();
    }
    // Always binds :id to the demo invoice, so the SQL must use that parameter. A missing row
    // reads as an empty text.
    QString texto(const QString &sql) { return valor(sql, {{"id", idFactura_}}).toString(); }

    // Prints the stamped 4.0 sample as the saved invoice idDocumento.
    void imprimir(TPDFEngine &engine, int idDocumento, bool ocultarCliente = false) {
        engine.VersionCFDI = QStringLiteral("4.0");
        doc_ = std::make_unique<TCFD>(cfdi40);
        // A failed ASSERT only leaves this helper, so the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(doc_->CargarArchivo(satPath(QStringLiteral("samples/cfdiutils_cfdi40-real.xml"))));
        TArgumentosPDF a;
        pdf_ = dir_.filePath(QStringLiteral("salida.pdf"));
        a.ArchivoPDF = pdf_;
        a.ArchivoRave = QStringLiteral("Factura40");
        a.Destino = qv::report::Destination::File;
        // January 31 differs from the stored invoice date, March 15, so the tests can tell which
        // of the two was printed.
        a.Fecha = QDateTime(QDate(2024, 1, 31), QTime(12, 0));
        a.IDDocumento = idDocumento;
        a.OcultarCliente = ocultarCliente;
        // A value the stored remark must replace; it shows whether the engine took the window's
        // text or the record's.
        a.Observaciones = QStringLiteral("valor de la ventana");
        engine.GenerarPDF(*doc_, a);
    }
    QString pdfTexto() const {
        // Runs of blanks and line breaks become one blank, so a text that wraps on the page can
        // still be found whole.
        return QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf_, QStringLiteral("-")}).out)
            .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    }

    std::unique_ptr<TdbmAdministrativo> dbm_;
    std::unique_ptr<Tfunc> f_;
    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<TCFD> doc_;
    QTemporaryDir dir_;
    QString pdf_;
    int idFactura_ = 0;
};

}  // namespace

TEST_F(ImpresionBD, SavedInvoicePrintsItsStoredValues) {
    // A line at 0 % beside the two at 16 %, an interest rate and a short
    // postal code on the company: stored ten-thousandths must print as pesos.
    exec(QStringLiteral(R"(INSERT INTO "facturas detalles" (idfactura, numpartida, descripcion, preciounitario,
cantidad, importe, subtotal, porcentajeiva, iva, subtotalantret, totalpagar, tipomovimiento, usuario)
VALUES (:id, 3, 'Libro', 12345600, 10000, 12345600, 12345600, 0, 0, 12345600, 12345600, 'Salida', 'prueba'))"),
         {{"id", idFactura_}});
    // 25000 ten-thousandths must print as 2.5, and the postal code 6000 must get its leading zero
    // back as 06000.
    exec(
        QStringLiteral("UPDATE empresas SET porcinteres = 25000, codigopostal = 6000, calle = 'AV. REFORMA 222' "
                       "WHERE idempresa = 1"));

    TPDFEngine engine;  // created with the database open: reads it by itself
    ASSERT_NO_FATAL_FAILURE(imprimir(engine, idFactura_));
    auto p = [&engine](const char *n) { return engine.Parametros().value(QString::fromLatin1(n)); };

    // These two are read from the database, not written here, so they follow the demo data. The
    // check for an empty street matters because an empty text would be found on any page.
    const QString receptorCalle =
        texto(QStringLiteral("SELECT domiciliocliente AS v FROM facturas WHERE idfactura = :id"));
    const QString vendedor = texto(QStringLiteral("SELECT nomvendedor AS v FROM facturas WHERE idfactura = :id"));
    ASSERT_FALSE(receptorCalle.isEmpty());
    // The due date is March 15 plus 30 days, April 14. The line added at 0 % was stored as
    // 12345600 and prints as 1,234.56, and a rate without lines, 10 %, gives 0.00. MetodoDePago
    // carries a leading blank.
    const struct {
        const char *parametro;
        QString esperado;
    } casos[] = {
        {"Ejercicio", QStringLiteral("2024")},
        {"Mes", QStringLiteral("03")},
        {"Dia", QStringLiteral("15")},
        {"NomMes", QStringLiteral("Marzo")},
        {"DiasPago", QStringLiteral("30")},
        {"FechaVenc", QStringLiteral("14/04/2024")},
        {"DiaVenc", QStringLiteral("14")},
        {"EjercicioVenc", QStringLiteral("2024")},
        {"Referencia", QStringLiteral("OC-2024-001")},
        {"Observaciones", QStringLiteral("Factura de demostración")},
        {"FormaPagoFac", QStringLiteral("Por definir")},
        {"MetodoDePago", QStringLiteral(" PPD")},
        {"PorcInt", QStringLiteral("2.5")},
        {"SubIVA16", QStringLiteral("8,824.16")},
        {"SubIVA0", QStringLiteral("1,234.56")},
        {"SubIVA10", QStringLiteral("0.00")},
        {"EmisorCalle", QStringLiteral("AV. REFORMA 222")},
        {"EmisorCodigoPostal", QStringLiteral("06000")},
        {"ReceptorCalle", receptorCalle},
        {"NomVendedor", vendedor},
    };
    for (const auto &c : casos) EXPECT_EQ(p(c.parametro), c.esperado) << c.parametro;
    EXPECT_FALSE(p("ClaveProdServ").isEmpty());
    // For a live invoice the parameter is absent, not merely empty.
    EXPECT_FALSE(engine.Parametros().contains(QStringLiteral("Cancelado")));

    // The page carries them.
    if (runTool(QStringLiteral("pdftotext"), {QStringLiteral("-v")}).found) {
        const QString t = pdfTexto();
        for (const QString &s : {QStringLiteral("Factura de demostración"), QStringLiteral("AV. REFORMA 222"),
                                 receptorCalle, kUuidMuestra})
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.left(3000).toStdString();
    }

    // Printing writes nothing: the stamp's fiscal folio is recorded by the
    // stamping road, never by the print.
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid AS v FROM facturas WHERE idfactura = :id")), QString());
}

TEST_F(ImpresionBD, CancelledInvoiceKeepsTheFolioItAlreadyHad) {
    // The reason is declared before the UPDATE, which cancels the invoice by hand and leaves the
    // records that go with it as they were.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    exec(
        QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado', uuid = 'AAAAAAAA-0000-0000-0000-000000000001' "
                       "WHERE idfactura = :id"),
        {{"id", idFactura_}});
    TPDFEngine engine;
    // The last argument hides the customer, which is why ReceptorNombre becomes Cancelado below.
    ASSERT_NO_FATAL_FAILURE(imprimir(engine, idFactura_, true));
    EXPECT_EQ(engine.Parametros().value(QStringLiteral("Cancelado")), QStringLiteral("CANCELADA"));
    EXPECT_EQ(engine.Parametros().value(QStringLiteral("ReceptorNombre")), QStringLiteral("Cancelado"));
    // The stored folio differs from the one in the printed sample, so an engine that copied the
    // sample's folio into the row would fail here.
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid AS v FROM facturas WHERE idfactura = :id")),
              QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001"));
}

TEST_F(ImpresionBD, UnknownInvoiceReadsAsEmptyAndStoresNothing) {
    TPDFEngine engine;
    // An id well past the demo invoice, for which no row is expected.
    ASSERT_NO_FATAL_FAILURE(imprimir(engine, idFactura_ + 1000));
    // With an id given, the stored record rules even when it is missing: the year is 0, not the
    // 2024 of the date passed in the arguments.
    EXPECT_EQ(engine.Parametros().value(QStringLiteral("Ejercicio")), QStringLiteral("0"));
    EXPECT_EQ(engine.Parametros().value(QStringLiteral("SubIVA16")), QStringLiteral("0.00"));
    // The window's value gives way to the (missing) stored remark.
    EXPECT_EQ(engine.Parametros().value(QStringLiteral("Observaciones")), QString());
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid AS v FROM facturas WHERE idfactura = :id")), QString());
}

TEST_F(ImpresionBD, RowsConvertStoredFixedPoint) {
    TPDFEngineDatosBD datos;
    const QVariantMap f = datos.FacturasCompl(idFactura_);
    // Amounts and rates come as their exact decimal text, never a double.
    EXPECT_EQ(f.value(QStringLiteral("totalpagar")).toString(), QStringLiteral("10236.0300"));
    EXPECT_EQ(f.value(QStringLiteral("porcentajeiva")).toString(), QStringLiteral("16.0000"));
    // The exchange rate keeps ten decimals, while amounts and percentages keep four.
    EXPECT_EQ(f.value(QStringLiteral("tipocambio")).toString(), QStringLiteral("1.0000000000"));
    const auto tasas = datos.SubtotalesPorTasa(idFactura_, 0);
    // The 0 % line of the first test is not here, since the database is fresh; the two demo lines
    // share the 16 % rate and add up to one pair.
    ASSERT_EQ(tasas.size(), 1);
    EXPECT_EQ(tasas.first().first, qv::Currency(16));
    EXPECT_EQ(tasas.first().second, qv::Currency::fromString(QStringLiteral("8824.16")));
    // Lines the waybill window opened for this invoice.
    EXPECT_TRUE(datos.FacturasDet().isEmpty());
    // FacturasDet in the data source reads the shared query of the global qry, so it gives nothing
    // until that query is bound and opened here. Closing it first lets the new id take effect.
    qry->FacturasDet.close();
    qry->FacturasDet.bind(QStringLiteral("pIDFactura"), idFactura_);
    qry->FacturasDet.open();
    const QList<QVariantMap> det = datos.FacturasDet();
    ASSERT_EQ(det.size(), 2);
    EXPECT_EQ(det[0].value(QStringLiteral("preciounitario")).toString(), QStringLiteral("956.0400"));
    EXPECT_EQ(det[0].value(QStringLiteral("cantidad")).toString(), QStringLiteral("4.0000"));
    qry->FacturasDet.close();
    EXPECT_FALSE(datos.DescFormaPagoPorClave(QStringLiteral("03")).isEmpty());
}
