// A stamped sales CFDI read for the express sales register: the SAT's real
// 4.0 and 3.3 samples read with the company's RFC set to their issuer, the
// same invoice written in both versions reading alike, the refusals, and
// the numbers of folio-less documents.
#include "data/Tfunc.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Grid.h"
#include "sales/express/GuardadoVentaExpress.h"
#include "sales/express/LectorVentaCFDI.h"
#include "sales/express/TfrmAltaFacCteXML.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/sales/express/ArranqueExpress.h"
#include "tests/sales/express/BusquedaClientesPrueba.h"
#include "ui_TfrmAltaFacCteXML.h"
#include "ui_TfrmBusquedaClientes.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using namespace qv;

namespace {

// Passes stamped CFDI samples, and copies with some text replaced, to the reader, then takes the
// sale it fills through building a row, checking it and saving it, first by direct calls and later
// through the express window. The window tests go in a fixed order: read a file, choose an income,
// add, save. The scripted dialogs are cleared between steps so that the texts compared belong to
// the step at hand. Row counts of three tables before and after show whether a refusal wrote
// something. Conversion to pesos is also tried alone, on plain rows without a fixture.
const QString kEmisor40 = QStringLiteral("ISD950921HE5");

// Inside its tests the bare name VentaCFDI means this fixture, so the record the reader fills has
// to be written sales::VentaCFDI. The test framework builds a new fixture for each test, which
// gives each one its own folder and its own reader.
class VentaCFDI : public test::VentanaVentasTest {
protected:
    void SetUp() override {
        VentanaVentasTest::SetUp();
        // A skip raised in the base set-up only returns from that function. Without this check the
        // demo company would be prepared on a base that never finished setting up.
        if (IsSkipped()) return;
        preparaEmpresaDemo();
    }
    // The 4.0 sample with its text changed, written into the test's folder.
    QString variante(const QString &nombre, const QList<std::pair<QString, QString>> &cambios,
                     const QString &muestra = QStringLiteral("cfdiutils_cfdi40-real.xml")) {
        // The copy lives in dir, which is deleted with the fixture, so its path is good only
        // within the test. Two variants in one test need different names to exist side by side.
        // The parameter muestra hides the method of the same name here.
        return test::varianteCFDI(dir, nombre, cambios, muestra);
    }
    QString muestra(const char *nombre) {
        return test::satPath(QStringLiteral("samples/") + QString::fromLatin1(nombre));
    }
    // The window opened from the menu on January 2025, its income lists those of
    // "VENTAS", the company the 4.0 sample's issuer.
    QPointer<TfrmAltaFacCteXML> abreEnero() {
        // The reader compares the file's issuer with the company's RFC, so this has to be the 4.0
        // sample's issuer before a file is read in the window. The short name is also used later:
        // it heads the workbook in capitals.
        dbm->RFCEmpresa = kEmisor40;
        dbm->NombreCorto = QStringLiteral("Demo");
        // The clock is fixed so that the print date in the workbook does not depend on the day of
        // the run. It is shared beyond this window, and the tests that call this method set it
        // back to nullptr when they end.
        func->Reloj = [] { return QDate(2025, 1, 30); };
        test::ofreceSoloVentas(firm());
        frmMenuPublico->ItemClick(QStringLiteral("mniFacExpressXML"));
        QPointer<TfrmAltaFacCteXML> w = frmAltaFacCteXML;
        // A null pointer means the menu item opened no window. It is handed back before ui is
        // touched, and callers assert on it first. QPointer also turns null by itself if the
        // window is deleted.
        if (w.isNull()) return w;
        QApplication::setActiveWindow(w);
        auto *u = w->ui.get();
        test::tecleaPeriodo(u->edtEjercicio, u->edtMes, QStringLiteral("2025"), QStringLiteral("1"));
        // The month's name shows that the typed period was taken. It has to be an EXPECT: the
        // ASSERT macros return without a value, which does not compile in a method that returns a
        // pointer.
        EXPECT_EQ(u->edtNomMes->text().toUpper(), QStringLiteral("ENERO"));
        return w;
    }
    QTemporaryDir dir;
    // Mensaje belongs to the last read, so it has to be looked at before the next call to Lee.
    sales::LectorVentaCFDI lector;
};

TEST_F(VentaCFDI, RealSamplesReadWithTheirIssuerAsTheCompany) {
    sales::VentaCFDI v;
    ASSERT_EQ(lector.Lee(muestra("cfdiutils_cfdi40-real.xml"), kEmisor40, 1, v), sales::LectorVentaCFDI::Leida)
        << lector.Mensaje.toStdString();
    EXPECT_EQ(v.numFacturaTexto, QStringLiteral("O52375239"));
    EXPECT_FALSE(v.numeroPropuesto);
    EXPECT_EQ(v.fecha, QDate(2025, 1, 24));
    // The file says MXN; the record carries the program's own name for the currency.
    EXPECT_EQ(v.tipoMoneda, QStringLiteral("Pesos"));
    EXPECT_EQ(v.subtotal, Currency::fromString(QStringLiteral("862.07")));
    EXPECT_EQ(v.iva, Currency::fromString(QStringLiteral("137.93")));
    EXPECT_EQ(v.porcIVA, Currency(16));
    EXPECT_EQ(v.total, Currency(1000));
    EXPECT_EQ(v.retIVA, Currency());
    EXPECT_EQ(v.uuid, QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007"));
    // The taxed base keeps four decimals while the subtotal has two: 862.0690 × 0.16 = 137.93104,
    // which is the IVA of 137.93, and 862.07 + 137.93 gives the total of 1,000.
    EXPECT_EQ(v.base16, Currency::fromString(QStringLiteral("862.0690")));
    // The receiver is the demo firm's customer 3, named as stored.
    EXPECT_EQ(v.numCliente, 3);
    // The ids depend on the database, so they are only required to exist, while the customer
    // number is fixed by the demo data.
    EXPECT_GT(v.idCliente, 0);
    EXPECT_GT(v.idRFC, 0);
    EXPECT_EQ(v.nomCliente, QStringLiteral("CARLOS CORTÉS SOTO"));

    // The same record is filled again on purpose. It still holds customer 3 from the first file,
    // so the id of 0 expected at the end also proves that a read clears the customer left by the
    // one before.
    ASSERT_EQ(lector.Lee(muestra("cfdiutils_cfdi33-real.xml"), QStringLiteral("POT9207213D6"), 1, v),
              sales::LectorVentaCFDI::Leida)
        << lector.Mensaje.toStdString();
    EXPECT_EQ(v.numFacturaTexto, QStringLiteral("H11541"));
    EXPECT_EQ(v.fecha, QDate(2018, 1, 12));
    EXPECT_EQ(v.subtotal, Currency::fromString(QStringLiteral("1709.12")));
    EXPECT_EQ(v.total, Currency::fromString(QStringLiteral("2010.01")));
    // 16 % of 1,709.12 is 273.4592, rounded to 273.46. Subtotal and IVA add up to 1,982.58, which
    // is 27.43 below the total, so the total cannot be worked out from these two alone.
    EXPECT_EQ(v.iva, Currency::fromString(QStringLiteral("273.46")));
    EXPECT_EQ(v.porcIVA, Currency(16));
    EXPECT_EQ(v.uuid, QStringLiteral("CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC"));
    // Not a customer of the firm: none is made here.
    EXPECT_EQ(v.idCliente, 0);
}

// The 4.0 invoice written as 3.3 reads into the same values.
TEST_F(VentaCFDI, OneInvoiceInBothVersionsReadsAlike) {
    // The namespace and the version have to change together. The receiver's postal code and tax
    // regime and the concept's ObjetoImp came in with 4.0, so they are taken out. Each text to
    // remove begins with its leading space, so the attributes around it stay correctly separated.
    const QString v33 =
        variante(QStringLiteral("v33.xml"),
                 {{QStringLiteral("http://www.sat.gob.mx/cfd/4"), QStringLiteral("http://www.sat.gob.mx/cfd/3")},
                  {QStringLiteral("Version=\"4.0\""), QStringLiteral("Version=\"3.3\"")},
                  {QStringLiteral(" DomicilioFiscalReceptor=\"52176\" RegimenFiscalReceptor=\"612\""), QString()},
                  {QStringLiteral(" ObjetoImp=\"02\""), QString()}});
    sales::VentaCFDI a, b;
    ASSERT_EQ(lector.Lee(muestra("cfdiutils_cfdi40-real.xml"), kEmisor40, 1, a), sales::LectorVentaCFDI::Leida);
    // Both files carry the same UUID, and the second is still accepted because reading registers
    // nothing; only a saved invoice makes a UUID count as taken.
    ASSERT_EQ(lector.Lee(v33, kEmisor40, 1, b), sales::LectorVentaCFDI::Leida) << lector.Mensaje.toStdString();
    EXPECT_EQ(a.numFacturaTexto, b.numFacturaTexto);
    EXPECT_EQ(a.fecha, b.fecha);
    EXPECT_EQ(a.uuid, b.uuid);
    EXPECT_EQ(a.idCliente, b.idCliente);
    // The braced list needs one type for its elements, so only Currency pairs can go in it; the
    // rate of IVA fits because it is a Currency too. A failure here prints the two values but not
    // which pair they came from.
    for (const auto &[x, y] : {std::pair{a.subtotal, b.subtotal}, std::pair{a.iva, b.iva}, std::pair{a.total, b.total},
                               std::pair{a.descuento, b.descuento}, std::pair{a.porcIVA, b.porcIVA},
                               std::pair{a.base16, b.base16}, std::pair{a.baseNo16, b.baseNo16}})
        EXPECT_EQ(x, y);
}

TEST_F(VentaCFDI, RefusalsAndFolioNumbers) {
    const QString uuid = QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007");
    struct Caso {
        const char *nombre;
        QString archivo, rfcEmpresa;
        // Rechazada comes with a message for the user. Ignorada comes with none: a file that is
        // not XML and one of version 3.2 are passed over in silence. The company's RFC in lower
        // case is refused as another company's, so the comparison is case-sensitive.
        sales::LectorVentaCFDI::Resultado resultado;
        QString mensaje;
    } casos[] = {
        {"otra empresa", muestra("cfdiutils_cfdi40-real.xml"), QStringLiteral("EKU9003173C9"),
         sales::LectorVentaCFDI::Rechazada,
         QStringLiteral("Este documento no pertenece a esta empresa, es de PASE, SERVICIOS ELECTRONICOS. Seleccione "
                        "otro documento. ")},
        {"RFC en minúsculas", muestra("cfdiutils_cfdi40-real.xml"), kEmisor40.toLower(),
         sales::LectorVentaCFDI::Rechazada,
         QStringLiteral("Este documento no pertenece a esta empresa, es de PASE, SERVICIOS ELECTRONICOS. Seleccione "
                        "otro documento. ")},
        {"la empresa como receptor",
         variante(QStringLiteral("receptor.xml"),
                  {{QStringLiteral("Rfc=\"COSC8001137NA\""), QStringLiteral("Rfc=\"ISD950921HE5\"")}}),
         kEmisor40, sales::LectorVentaCFDI::Rechazada,
         QStringLiteral("El emisor de esta factura, es usted mismo RFC: ISD950921HE5. Seleccione otro documento. ")},
        {"no es XML", variante(QStringLiteral("roto.xml"), {{QStringLiteral("<?xml"), QStringLiteral("xml?<")}}),
         kEmisor40, sales::LectorVentaCFDI::Ignorada, QString()},
        {"CFDI 3.2",
         variante(QStringLiteral("v32.xml"), {{QStringLiteral("Version=\"4.0\""), QStringLiteral("Version=\"3.2\"")}}),
         kEmisor40, sales::LectorVentaCFDI::Ignorada, QString()},
    };
    // The reader is shared by the cases, so the empty message expected after an ignored file also
    // shows that Lee clears the text of the refusal before it. The record is new each time, and
    // its subtotal has to be still zero after a refusal.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        sales::VentaCFDI v;
        EXPECT_EQ(lector.Lee(c.archivo, c.rfcEmpresa, 1, v), c.resultado);
        EXPECT_EQ(lector.Mensaje, c.mensaje);
        EXPECT_EQ(v.subtotal, Currency());
    }

    // Registered already (as a customer invoice of the firm).
    sqlFirm(QStringLiteral("UPDATE facturas SET uuid = '%1' WHERE idfactura = (SELECT MIN(idfactura) FROM facturas "
                           "WHERE tipofactura = 'Cliente')")
                .arg(uuid));
    // Were there no customer invoice, the update would change no row and the refusal below would
    // have nothing to find. The test stops here in that case.
    ASSERT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE uuid = :v"), uuid), 1);
    {
        sales::VentaCFDI v;
        EXPECT_EQ(lector.Lee(muestra("cfdiutils_cfdi40-real.xml"), kEmisor40, 1, v), sales::LectorVentaCFDI::Rechazada);
        EXPECT_EQ(lector.Mensaje, QStringLiteral("Ya se encuenta registrado el documento con ese UUID"));
    }

    // Folios: only their digits, the first ten; without folio the company's
    // next number, and the next one for the next document read.
    const QString sinUUID = QStringLiteral("UUID=\"") + uuid + QLatin1Char('"');
    // The sample's own UUID now belongs to a registered invoice, so the variants that follow need
    // another one to be read at all. They can share it because none of them is saved.
    const QString otroUUID = QStringLiteral("UUID=\"11111111-2222-3333-4444-555555555555\"");
    sales::VentaCFDI v;
    ASSERT_EQ(lector.Lee(variante(QStringLiteral("a.xml"),
                                  {{QStringLiteral("Folio=\"52375239\""), QStringLiteral("Folio=\"A-00123\"")},
                                   {sinUUID, otroUUID}}),
                         kEmisor40, 1, v),
              sales::LectorVentaCFDI::Leida)
        << lector.Mensaje.toStdString();
    // From A-00123 the digits 00123 are kept, and as a number they lose their leading zeros: 123.
    EXPECT_EQ(v.numFactura, 123);
    ASSERT_EQ(lector.Lee(variante(QStringLiteral("b.xml"),
                                  {{QStringLiteral("Folio=\"52375239\""), QStringLiteral("Folio=\"12345678901234\"")},
                                   {sinUUID, otroUUID}}),
                         kEmisor40, 1, v),
              sales::LectorVentaCFDI::Leida);
    // Of the fourteen digits the first ten count, 1234567890, and not the last ten, which would
    // give 5678901234.
    EXPECT_EQ(v.numFactura, 1234567890);
    // The expected number is worked out apart from the reader: the highest number plus one among
    // the company's non-electronic customer invoices of series O, the series of the sample. With
    // no such invoice COALESCE turns the missing maximum into 0 and the answer is 1.
    const qint64 siguiente =
        uno(QStringLiteral("SELECT COALESCE(MAX(numfactura), 0) + 1 FROM facturas WHERE idempresa "
                           "= 1 AND tipofactura = 'Cliente' AND eselectronica = 0 AND serie = 'O'"));
    qint64 dados[2] = {0, 0};
    // The table's maximum is the same for both reads, so the second number can only differ if
    // numbers already handed out are taken into account. If the next number were 41, the reads
    // would give 41 and 42, and the text of the last one would be O42.
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(lector.Lee(variante(QStringLiteral("c%1.xml").arg(k),
                                      {{QStringLiteral(" Folio=\"52375239\""), QString()}, {sinUUID, otroUUID}}),
                             kEmisor40, 1, v),
                  sales::LectorVentaCFDI::Leida);
        EXPECT_TRUE(v.numeroPropuesto);
        dados[k] = v.numFactura;
    }
    // Nothing saved between them, and still two numbers.
    EXPECT_EQ(dados[0], siguiente);
    EXPECT_EQ(dados[1], siguiente + 1);
    EXPECT_EQ(v.numFacturaTexto, QStringLiteral("O") + QString::number(siguiente + 1));
}

}  // namespace

namespace {

// The 4.0 sample saved as a row of the register: the invoice with its UUID,
// one line on the income chosen and one entry under one movement number
// whose charges equal its credits; the file read again is refused by its
// UUID; a file of another month, one with IEPS and one whose receiver is no
// customer of the firm are refused with nothing written.
TEST_F(VentaCFDI, SavedWithItsEntryAndRefusedTheSecondTime) {
    int idIngreso = 0, idProducto = 0;
    ventaGravada(idIngreso, idProducto);
    // A failed ASSERT inside the helper leaves only the helper. Without this return the test would
    // go on with an income id that was never filled.
    if (HasFatalFailure()) return;
    // The month carries what the file does not say: company, branch, period, currency and user.
    // The same record is used to build the row and to save it, so both work on the same period.
    sales::MesVentaExpress m;
    m.idEmpresa = 1;
    m.idSucursal = dbm->IDSucursal;
    m.ejercicio = 2025;
    m.mes = 1;
    m.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    m.usuario = QStringLiteral("admin");
    // The lookup has two steps: first the account by its fixed name, then its subaccount for the
    // 16 % rate. An id of 0 would leave the IVA line of the entry without an account, so it is
    // asserted before use.
    const int idIVA16 =
        func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR")), QStringLiteral("16"));
    ASSERT_GT(idIVA16, 0);
    // One sum over invoices, their lines and accounting entries. Taken before and after a step it
    // tells how many rows the step added, so no test depends on what the demo data already holds.
    const auto escritas = [this] {
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM facturas) + (SELECT COUNT(*) FROM \"facturas "
                           "detalles\") + (SELECT COUNT(*) FROM contabilidad)"));
    };
    sales::VentaCFDI v;
    ASSERT_EQ(lector.Lee(muestra("cfdiutils_cfdi40-real.xml"), kEmisor40, 1, v), sales::LectorVentaCFDI::Leida)
        << lector.Mensaje.toStdString();
    sales::FilaVentaExpress fila;
    QString motivo;
    // Building comes first and can already fail, with the reason in motivo. The row it gives is
    // then checked, where an empty text means no objection, and only then saved.
    ASSERT_TRUE(sales::filaDeVentaCFDI(v, m, idIngreso, QStringLiteral("Ventas"), idIVA16, fila, motivo))
        << motivo.toStdString();
    EXPECT_EQ(sales::revisaCapturaVentaExpress(fila, 1, 31, false), QString());
    const qint64 antes = escritas();
    sales::GuardadoVentaExpress g(m);
    // Saving puts the new invoice's id into the row, and the queries below find the invoice and
    // its entry by it.
    ASSERT_TRUE(g.Guarda(fila)) << g.Mensaje.toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT uuid FROM facturas WHERE idfactura = :v"), fila.idFactura), v.uuid);
    EXPECT_EQ(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :v"), fila.idFactura),
              v.numFactura);
    const QString de = QStringLiteral(" FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v");
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento)") + de, fila.idFactura), 1);
    // Charges count as positive and credits as negative: 1,000 − 862.07 − 137.93 = 0. An entry
    // full of zero amounts would pass this too, which is why the charges alone are checked next.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END)") + de,
                  fila.idFactura),
              0);
    // The helper returns a whole number, so the sum is compared with the raw integer inside
    // Currency and not with the Currency itself.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(importe)") + de + QStringLiteral(" AND tipomovimiento = 'Cargo'"),
                  fila.idFactura),
              Currency(1000).raw());
    EXPECT_EQ(escritas(), antes + 1 + 1 + 3);  // header, line; customer, income and IVA
    // Read again: its UUID is registered.
    sales::VentaCFDI otra;
    EXPECT_EQ(lector.Lee(muestra("cfdiutils_cfdi40-real.xml"), kEmisor40, 1, otra), sales::LectorVentaCFDI::Rechazada);
    EXPECT_EQ(lector.Mensaje, QStringLiteral("Ya se encuenta registrado el documento con ese UUID"));

    struct Caso {
        const char *nombre;
        // Each case changes one thing in copies of a sale and a month that were just accepted, so
        // the refusal can only come from that change. With an IEPS of 10 the parts come to 1,010
        // against a total of 1,000.
        std::function<void(sales::VentaCFDI &, sales::MesVentaExpress &)> cambia;
        const char *mensaje;
    } casos[] = {
        {"otro mes", [](sales::VentaCFDI &, sales::MesVentaExpress &x) { x.mes = 2; },
         "La factura O52375239 es del 24/01/2025, fuera del mes capturado. "},
        {"IEPS que no suma", [](sales::VentaCFDI &x, sales::MesVentaExpress &) { x.ieps = Currency(10); },
         "Algunas operaciones no concuerdan: Fila = 1. "},
        {"receptor que no es cliente", [](sales::VentaCFDI &x, sales::MesVentaExpress &) { x.idCliente = 0; },
         "No esta seleccionado correctamente el cliente: Fila = 1. "},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        sales::VentaCFDI x = v;
        // The sample's UUID was registered by the save above. A new one keeps it from being the
        // reason for a refusal.
        x.uuid = QStringLiteral("00000000-0000-0000-0000-000000000001");
        sales::MesVentaExpress mx = m;
        k.cambia(x, mx);
        const qint64 n = escritas();
        sales::FilaVentaExpress f;
        QString por;
        // A sale can be refused at either step. When the row cannot be built, por already has the
        // reason; when it can, the check's answer takes its place. Either way one variable is
        // compared.
        if (sales::filaDeVentaCFDI(x, mx, idIngreso, QStringLiteral("Ventas"), idIVA16, f, por))
            por = sales::revisaCapturaVentaExpress(f, 1, 31, false);
        EXPECT_TRUE(por.contains(QString::fromUtf8(k.mensaje))) << por.toStdString();
        EXPECT_EQ(escritas(), n);
    }
}

}  // namespace

namespace {

// The window from the menu on January 2025: the 4.0 sample read into the
// panel, booked to an income and added, saved with its entry, refused when
// read again; a file of another month and one that is no CFDI write
// nothing; the month's rows go to a workbook read back.
TEST_F(VentaCFDI, WindowReadsAddsSavesAndWritesTheWorkbook) {
    QPointer<TfrmAltaFacCteXML> w = abreEnero();
    ASSERT_FALSE(w.isNull());
    auto *u = w->ui.get();
    const auto escritas = [this] {
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM facturas) + (SELECT COUNT(*) FROM \"facturas "
                           "detalles\") + (SELECT COUNT(*) FROM contabilidad)"));
    };
    const qint64 antes = escritas();
    // Texts recorded while the window opened are dropped, and the answer is put in place before
    // the click because the button asks for the file while the click is being handled.
    dlg->clear();
    dlg->answerFile(muestra("cfdiutils_cfdi40-real.xml"));
    QTest::mouseClick(u->btnLeerXML, Qt::LeftButton);
    // The file question alone.
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("Abrir CFDI")}) << dlg->texts().join(u'|').toStdString();
    dlg->clear();
    EXPECT_EQ(u->edtNumFactura->text(), QStringLiteral("O52375239"));
    EXPECT_EQ(u->cbxNomCliente->currentText(), QStringLiteral("CARLOS CORTÉS SOTO - 3"));
    EXPECT_EQ(u->edtIVA->text(), QStringLiteral("137.93"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,000.00"));
    // Checked first because choosing an index that does not exist leaves a combo with no current
    // item, and the failure would then show up later, at the add button.
    ASSERT_GT(u->cbxIngreso->count(), 1);
    u->cbxIngreso->setCurrentIndex(1);
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    // Row 0 holds the titles, so one invoice makes two rows and the first invoice is row 1.
    ASSERT_EQ(u->grdFacturas->rowCount(), 2);
    EXPECT_EQ(u->grdFacturas->cell(TfrmAltaFacCteXML::ColUUID, 1),
              QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007"));
    EXPECT_TRUE(u->edtNumFactura->text().isEmpty());
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registraron correctamente las facturas"))
        << dlg->texts().join(u'|').toStdString();
    // The save writes the new id into the grid. A cell that is empty or not a number converts to
    // 0, so the assert below covers that as well.
    const qint64 id = u->grdFacturas->cell(TfrmAltaFacCteXML::ColIDFactura, 1).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(escritas(), antes + 1 + 1 + 3);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) FROM "
                                 "contabilidad WHERE documento = 'Fac' AND iddocumento = :v"),
                  id),
              0);

    // What is refused writes nothing and adds no row.
    struct Caso {
        const char *nombre;
        QString archivo;
        const char *mensaje;  // empty: the panel cleared silently
    } casos[] = {
        {"leída otra vez", muestra("cfdiutils_cfdi40-real.xml"), "Ya se encuenta registrado el documento con ese UUID"},
        {"de otro mes",
         variante(QStringLiteral("febrero.xml"),
                  {{QStringLiteral("Fecha=\"2025-01-24"), QStringLiteral("Fecha=\"2025-02-24")},
                   {QStringLiteral("C2832671-DA6D-11EF"), QStringLiteral("C2832671-DA6D-11EE")}}),
         "fuera del mes capturado"},
        {"no es un CFDI", variante(QStringLiteral("roto.xml"), {{QStringLiteral("<?xml"), QStringLiteral("xml?<")}}),
         ""},
    };
    // The file moved to February also gets a UUID of its own. With the sample's, which is
    // registered by now, it would be refused for that and the month would never be tested.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        dlg->clear();
        const qint64 n = escritas();
        dlg->answerFile(k.archivo);
        QTest::mouseClick(u->btnLeerXML, Qt::LeftButton);
        // The add button is pressed even after a refused read, because a refusal may come from
        // either step. The file that is no CFDI says nothing when read, and only the add button
        // reports that a file has to be read first.
        u->cbxIngreso->setCurrentIndex(1);
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        QStringList textos = dlg->texts();
        // The question for the file is recorded along with the messages. It is removed so that
        // what remains is only what the user was told.
        textos.removeAll(QStringLiteral("Abrir CFDI"));
        const QString todos = textos.join(u'|');
        if (*k.mensaje)
            EXPECT_TRUE(todos.contains(QString::fromUtf8(k.mensaje))) << todos.toStdString();
        else
            EXPECT_EQ(todos, QStringLiteral("Lea primero el archivo XML de la factura.")) << todos.toStdString();
        // The two rows are the titles and the invoice saved earlier.
        EXPECT_EQ(u->grdFacturas->rowCount(), 2);
        EXPECT_EQ(escritas(), n);
    }

    // The month reloaded lists the saved invoice locked; then the workbook.
    ASSERT_TRUE(w->CargarFacturas());
    ASSERT_EQ(u->grdFacturas->rowCount(), 2);
    const QString archivo = dir.filePath(QStringLiteral("ventas.xlsx"));
    // This stands in for the file picker. The lambda refers to a local variable of the test, so it
    // is taken off the window before the test ends.
    w->ElegirLibro = [&](const QString &) { return archivo; };
    QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(sheet::LectorLibro::leeHojaActiva(archivo, hoja, error)) << error.toStdString();
    // Rows and columns count from 0: company and print date, the report's title, the column
    // titles, then the invoices from row 3 and the totals right after the last one.
    EXPECT_EQ(hoja.celda(0, 0), QStringLiteral("DEMO      Fecha Imp. 30/01/2025"));
    EXPECT_EQ(hoja.celda(1, 0), QStringLiteral("REGISTRO DE VENTAS EXPRESS ENERO 2025"));
    QStringList titulos;
    for (int c = 0; c < 13; ++c) titulos << hoja.celda(2, c);
    EXPECT_EQ(titulos.join(u'|'), QStringLiteral("Serie|Factura No.|Folio UUID.|Fecha|Cliente|Tipo de Ingreso|"
                                                 "Subtotal|Descto|IVA|Ret IVA|Ret ISR|IEPS|Total"));
    EXPECT_EQ(hoja.celda(3, 2), QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007"));
    EXPECT_EQ(hoja.celda(3, 3), QStringLiteral("24/01/2025"));
    EXPECT_EQ(hoja.celda(3, 4), QStringLiteral("CARLOS CORTÉS SOTO"));
    EXPECT_EQ(hoja.celda(3, 6), QStringLiteral("862.07"));
    EXPECT_EQ(hoja.celda(3, 8), QStringLiteral("137.93"));
    // The amount reads back without thousands separator or trailing zeros, unlike the 1,000.00
    // shown in the panel.
    EXPECT_EQ(hoja.celda(3, 12), QStringLiteral("1000"));
    EXPECT_EQ(hoja.celda(4, 4), QStringLiteral("TOTALES"));
    EXPECT_EQ(hoja.celda(4, 12), QStringLiteral("1000"));
    // A month without rows: the titles and one empty row, no totals.
    u->edtMes->setText(QStringLiteral("2"));
    // Setting the text does not by itself count as finishing the field. The Return key does, and
    // the month is loaded again.
    QTest::keyClick(u->edtMes, Qt::Key_Return);
    ASSERT_EQ(u->grdFacturas->rowCount(), 1);
    QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    sheet::HojaLeida vacia;
    ASSERT_TRUE(sheet::LectorLibro::leeHojaActiva(archivo, vacia, error)) << error.toStdString();
    EXPECT_EQ(vacia.celda(1, 0), QStringLiteral("REGISTRO DE VENTAS EXPRESS FEBRERO 2025"));
    EXPECT_EQ(vacia.celda(2, 0), QStringLiteral("Serie"));
    for (int c = 0; c < 13; ++c) EXPECT_TRUE(vacia.celda(3, c).isEmpty()) << c;
    // The workbook is written to the same path as before, where this cell said TOTALES. Finding it
    // empty shows that nothing of the earlier sheet was left behind.
    EXPECT_TRUE(vacia.celda(4, 4).isEmpty());
    w->ElegirLibro = nullptr;
    w->close();
    func->Reloj = nullptr;
}

}  // namespace

namespace {

// A row in dollars booked in pesos: each amount at the rate, rounded once to
// cents, and the total what they add up to; a missing rate and a row whose
// total does not add up are refused, the row untouched.
TEST(VentaExpressEnPesos, RowsConvertedAtTheRate) {
    // Amounts and rates are made from text, so no binary fraction gets in before the conversion
    // and the expected cents are exact.
    const auto c = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)); };
    struct Caso {
        const char *nombre, *tipoCambio, *subtotal, *iva, *retIVA, *retISR, *total;
        const char *subtotalPesos, *ivaPesos, *totalPesos;  // empty: refused with `motivo`
        const char *motivo;
    } casos[] = {
        {"16 %", "20", "862.07", "137.93", "0", "0", "1000.00", "17241.40", "2758.60", "20000.00", ""},
        {"con retenciones", "18.5", "1000.00", "160.00", "106.66", "100.00", "953.34", "18500.00", "2960.00",
         "17636.79", ""},
        {"sin tipo de cambio", "0", "100.00", "16.00", "0", "0", "116.00", "", "", "",
         "Debe capturar el tipo de cambio. "},
        // 100.01 × 17.3333 = 1,733.5033 → 1,733.50; 16 × 17.3333 = 277.3328 →
        // 277.33; the total is their sum, 2,010.83 (116.01 × 17.3333 =
        // 2,010.836 would be a cent above the pieces).
        {"redondeo de cada pieza", "17.3333", "100.01", "16.00", "0", "0", "116.01", "1733.50", "277.33", "2010.83",
         ""},
        {"fila que no suma", "17.3333", "100.00", "16.00", "0", "0", "116.01", "", "", "",
         "Las operaciones no concuerdan al convertirlas a Pesos. "},
    };
    // With retentions at 18.5, 106.66 becomes 1,973.21 and 100 becomes 1,850.00, so the total is
    // 18,500 + 2,960 − 1,973.21 − 1,850 = 17,636.79.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        sales::FilaVentaExpress f;
        f.subtotal = c(k.subtotal);
        f.iva = c(k.iva);
        f.retIVA = c(k.retIVA);
        f.retISR = c(k.retISR);
        f.total = c(k.total);
        QString motivo;
        const bool ok = sales::convierteFilaAPesos(f, c(k.tipoCambio), motivo);
        EXPECT_EQ(motivo, QString::fromUtf8(k.motivo));
        // An empty expected subtotal marks a case that has to be refused. The last one fails by a
        // single cent, 100 + 16 = 116 against 116.01, so there is no tolerance that would hide a
        // wrong total.
        if (!*k.subtotalPesos) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(f.total, c(k.total));  // untouched
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(f.subtotal, c(k.subtotalPesos));
        EXPECT_EQ(f.iva, c(k.ivaPesos));
        EXPECT_EQ(f.total, c(k.totalPesos));
    }
}

// A sale stamped in dollars comes into the panel in dollars at its own rate;
// converted to pesos, a rate typed wrong or left out adds no row; converted,
// it is saved in pesos with a balanced entry.
TEST_F(VentaCFDI, DollarSaleBookedInPesosAtItsRate) {
    QPointer<TfrmAltaFacCteXML> w = abreEnero();
    ASSERT_FALSE(w.isNull());
    auto *u = w->ui.get();
    // Only currency, rate and UUID change. The amounts stay as they were, so the same 1,000.00 now
    // means dollars.
    const QString dolares = variante(QStringLiteral("dolares.xml"),
                                     {{QStringLiteral("Moneda=\"MXN\""), QStringLiteral("Moneda=\"USD\"")},
                                      {QStringLiteral("TipoCambio=\"1\""), QStringLiteral("TipoCambio=\"20\"")},
                                      {QStringLiteral("C2832671-DA6D-11EF"), QStringLiteral("C2832671-DA6D-11ED")}});
    dlg->clear();
    dlg->answerFile(dolares);
    QTest::mouseClick(u->btnLeerXML, Qt::LeftButton);
    EXPECT_EQ(u->cbxTipoMoneda->currentText(), QStringLiteral("Dlls"));
    // Visibility is asked relative to the window, so the answer does not depend on whether the
    // window itself is on screen.
    EXPECT_TRUE(u->edtTipoCambio->isVisibleTo(w));
    EXPECT_EQ(u->edtTipoCambio->text(), QStringLiteral("20.0000"));
    u->cbxIngreso->setCurrentIndex(1);

    struct Caso {
        const char *nombre;
        // Position in the currency list: 0 is pesos, 1 dollars, 2 conversion to pesos. The rate is
        // needed for both 1 and 2, and a file stamped in dollars is not accepted as 0 even with a
        // rate typed in. The first case has a letter O in place of the zero.
        int moneda;
        const char *tipoCambio, *mensaje;
    } casos[] = {
        {"letras en el tipo de cambio", 2, "2O", "'2O' no es un valor numérico válido."},
        {"sin tipo de cambio", 2, "", "Debe capturar el tipo de cambio. "},
        {"en dólares sin tipo de cambio", 1, "", "Debe capturar el tipo de cambio. "},
        {"tomada por pesos", 0, "20", "La factura está en dólares: elija \"Dlls\" o \"Convertir a Pesos\". "},
    };
    // The file is read once and the panel has to survive each refusal, so every case sets both the
    // currency and the rate instead of relying on the case before. The total staying at 1,000.00
    // shows that a refused conversion leaves the panel's dollars alone.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        dlg->clear();
        u->cbxTipoMoneda->setCurrentIndex(k.moneda);
        u->edtTipoCambio->setText(QString::fromLatin1(k.tipoCambio));
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts().join(u'|'), QString::fromUtf8(k.mensaje));
        EXPECT_EQ(u->grdFacturas->rowCount(), 1);
        EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,000.00"));  // the panel kept
    }

    dlg->clear();
    u->cbxTipoMoneda->setCurrentIndex(2);
    u->edtTipoCambio->setText(QStringLiteral("20"));
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    ASSERT_EQ(u->grdFacturas->rowCount(), 2);
    // At 20 pesos, 862.07 becomes 17,241.40 and 137.93 becomes 2,758.60, which add up to exactly
    // 20,000.00.
    EXPECT_EQ(u->grdFacturas->cell(TfrmAltaFacCteXML::ColSubtotal, 1), QStringLiteral("17,241.40"));
    EXPECT_EQ(u->grdFacturas->cell(TfrmAltaFacCteXML::ColIVA, 1), QStringLiteral("2,758.60"));
    EXPECT_EQ(u->grdFacturas->cell(TfrmAltaFacCteXML::ColTotal, 1), QStringLiteral("20,000.00"));
    EXPECT_EQ(u->cbxTipoMoneda->currentIndex(), 0);  // the next file starts in pesos
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se registraron correctamente las facturas"))
        << dlg->texts().join(u'|').toStdString();
    const qint64 id = u->grdFacturas->cell(TfrmAltaFacCteXML::ColIDFactura, 1).toLongLong();
    ASSERT_GT(id, 0);
    // Reads one amount as Currency for the invoice just saved, so the statement has to contain the
    // parameter v. The first column is taken whatever its name, and a query without rows counts as
    // zero.
    const auto importe = [&](const QString &sql) {
        db::Query q(firm(), sql);
        q.bind(QStringLiteral("v"), id);
        q.open();
        return q.eof() ? Currency() : q.field(q.fieldNames().first()).asCurrency();
    };
    EXPECT_EQ(importe(QStringLiteral("SELECT totalpagar FROM facturas WHERE idfactura = :v")), Currency(20000));
    EXPECT_EQ(importe(QStringLiteral("SELECT SUM(importe) AS suma FROM contabilidad WHERE documento = 'Fac' AND "
                                     "iddocumento = :v AND tipomovimiento = 'Cargo'")),
              Currency(20000));
    EXPECT_EQ(importe(QStringLiteral("SELECT SUM(importe) AS suma FROM contabilidad WHERE documento = 'Fac' AND "
                                     "iddocumento = :v AND tipomovimiento = 'Abono'")),
              Currency(20000));
    w->close();
    func->Reloj = nullptr;
}

// The panel's amounts may be typed over the file's: each read strictly (a
// text that is no amount named and stopped at), a total not above 0 or one
// that is not subtotal + IVA − retentions refused with the panel kept; typed
// amounts that add up become the row.
TEST_F(VentaCFDI, TypedAmountsReadStrictlyAndChecked) {
    QPointer<TfrmAltaFacCteXML> w = abreEnero();
    ASSERT_FALSE(w.isNull());
    auto *u = w->ui.get();
    dlg->clear();
    dlg->answerFile(muestra("cfdiutils_cfdi40-real.xml"));
    QTest::mouseClick(u->btnLeerXML, Qt::LeftButton);
    ASSERT_EQ(u->edtTotal->text(), QStringLiteral("1,000.00"));
    u->cbxIngreso->setCurrentIndex(1);
    struct Caso {
        const char *nombre;
        // Points at the live field of the window, so the table can be built only after the window
        // is open and used only while it stays open.
        QLineEdit *campo;
        const char *texto, *mensaje;
    } casos[] = {
        {"letras en el IVA", u->edtIVA, "13O.00", "'13O.00' no es un valor numérico válido."},
        {"letras en la retención", u->edtRetISR, "1o", "'1o' no es un valor numérico válido."},
        {"total en cero", u->edtTotal, "0", "Capture correctamente el total de la factura. "},
        {"total que no suma", u->edtTotal, "999.00", "Algunas operaciones no concuerdan: Fila = 1. "},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        dlg->clear();
        // The file's amount is kept and put back at the end of the round, so each case starts from
        // amounts that add up and has one wrong field only. For the last case 862.07 + 137.93 is
        // 1,000.00, not 999.00.
        const QString antes = k.campo->text();
        k.campo->setText(QString::fromUtf8(k.texto));
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts().join(u'|'), QString::fromUtf8(k.mensaje));
        EXPECT_EQ(u->grdFacturas->rowCount(), 1);
        EXPECT_EQ(k.campo->text(), QString::fromUtf8(k.texto));  // the panel kept
        k.campo->setText(antes);
    }
    dlg->clear();
    // Both fields change before the button is pressed, since either one alone would not add up:
    // 862.07 + 137.93 − 86.21 = 913.79.
    u->edtRetISR->setText(QStringLiteral("86.21"));
    u->edtTotal->setText(QStringLiteral("913.79"));
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    ASSERT_EQ(u->grdFacturas->rowCount(), 2);
    EXPECT_EQ(u->grdFacturas->cell(TfrmAltaFacCteXML::ColRetISR, 1), QStringLiteral("86.21"));
    EXPECT_EQ(u->grdFacturas->cell(TfrmAltaFacCteXML::ColTotal, 1), QStringLiteral("913.79"));
    EXPECT_EQ(u->edtTotalVentas->text(), QStringLiteral("913.79"));
    // The same file read again is already in the grid.
    dlg->clear();
    dlg->answerFile(muestra("cfdiutils_cfdi40-real.xml"));
    QTest::mouseClick(u->btnLeerXML, Qt::LeftButton);
    u->cbxIngreso->setCurrentIndex(1);
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    // The first sale is in the grid but not saved, so the reader still accepts the file and the
    // repeat is caught on adding. The message is therefore not the one for a UUID already
    // registered.
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Ya se encuenta capturado un documento con ese UUID. "));
    EXPECT_EQ(u->grdFacturas->rowCount(), 2);
    w->close();
    func->Reloj = nullptr;
}

// A sale whose receiver is no customer of the company is refused until the
// customer search hands one over under this window's key; then it adds.
TEST_F(VentaCFDI, CustomerSearchGivesTheSaleItsCustomer) {
    QPointer<TfrmAltaFacCteXML> w = abreEnero();
    ASSERT_FALSE(w.isNull());
    auto *u = w->ui.get();
    // Only the receiver's RFC changes, besides the UUID, and that is enough to lose the customer,
    // so the match depends on the RFC.
    const QString ajeno = variante(QStringLiteral("ajeno.xml"),
                                   {{QStringLiteral("Rfc=\"COSC8001137NA\""), QStringLiteral("Rfc=\"ZAZZ010101ZZ9\"")},
                                    {QStringLiteral("C2832671-DA6D-11EF"), QStringLiteral("C2832671-DA6D-11EC")}});
    dlg->clear();
    dlg->answerFile(ajeno);
    QTest::mouseClick(u->btnLeerXML, Qt::LeftButton);
    ASSERT_EQ(u->edtTotal->text(), QStringLiteral("1,000.00"));
    // Position 0 stands for no customer chosen.
    EXPECT_EQ(u->cbxNomCliente->currentIndex(), 0);
    u->cbxIngreso->setCurrentIndex(1);
    dlg->clear();
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().join(u'|').contains(QStringLiteral("cliente"))) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(u->grdFacturas->rowCount(), 1);

    QTest::mouseClick(u->btnCatalogoClientes, Qt::LeftButton);
    // The name passed is the key under which this window receives its customer, and it has to
    // match the one the window uses or the choice would not reach it. The window's currency goes
    // with it.
    qv::test::eligeEnBusquedaClientes(QStringLiteral("Facturas Clientes Express XML"), w->IDMoneda,
                                      QStringLiteral("CARLOS CORTÉS SOTO - 3"));
    if (HasFatalFailure()) return;
    EXPECT_EQ(u->cbxNomCliente->currentText(), QStringLiteral("CARLOS CORTÉS SOTO - 3"));
    // The income is chosen again so that this add has one whatever the arrival of the customer did
    // to the list.
    u->cbxIngreso->setCurrentIndex(1);
    dlg->clear();
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    ASSERT_EQ(u->grdFacturas->rowCount(), 2);
    EXPECT_EQ(u->grdFacturas->cell(TfrmAltaFacCteXML::ColCliente, 1), QStringLiteral("CARLOS CORTÉS SOTO"));
    w->close();
    func->Reloj = nullptr;
}

}  // namespace
