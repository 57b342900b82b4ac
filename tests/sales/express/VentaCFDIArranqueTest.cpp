// The stamped-file sales register in the program as it really starts: the
// login typed, the menu's "Facturas Express XML" item, a file read and its
// total typed alone (broken down at the rates, with IEPS split by the
// database where the income carries it), a sale booked in dollars with its
// customer's dollar and fluctuation accounts, each saved with an entry that
// balances in pesos under one movement number.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/DemoData.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Grid.h"
#include "sales/express/CalculoVentaExpress.h"
#include "sales/express/TfrmAltaFacCteXML.h"
#include "tests/sales/express/ArranqueExpress.h"
#include "tests/support/CfdiTestSupport.h"
#include "tests/support/DesdeArranque.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaFacCteXML.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

using qv::Currency;
using qv::database::DemoData;

Currency importeXML(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

// The panel's arithmetic against figures worked by hand: a total typed alone
// at 16 % and 0 %, the withholdings of fees (the 0.05 adjustment into the
// IVA), of freight and of scrap, amounts typed added up, a gasoline's
// subtotal at the rate, and the IEPS split handed to the database.
TEST(ImportesVentaXML, ContraCifrasAMano) {
    struct Caso {
        const char *nombre;
        bool tecleados, conIEPS, gasolina;
        const char *porcIVA;
        const char *porcRetIVA;
        const char *porcRetISR;
        const char *subtotal, *iva, *ieps, *total;  // the panel as left
        // expected
        const char *xSubtotal, *xIVA, *xRetIVA, *xRetISR, *xIEPS, *xTotal;
    } casos[] = {
        {"total solo al 16 %", false, false, false, "16", "0", "0", "0", "0", "0", "1160", "1000.00", "160.00", "0",
         "0", "0", "1160.00"},
        {"total solo al 0 %", false, false, false, "0", "0", "0", "0", "0", "0", "500", "500.00", "0", "0", "0", "0",
         "500.00"},
        // 1,000 / (1 + 0.16 - 0.106666667 - 0.10) = 1,048.95; IVA 167.83,
        // withheld 111.89 and 104.90 add up to 999.99: the IVA takes the cent.
        {"honorarios con ajuste", false, false, false, "16", "10.6666667", "10", "0", "0", "0", "1000", "1048.95",
         "167.84", "111.89", "104.90", "0", "1000.00"},
        {"flete al 4 %", false, false, false, "16", "4", "0", "0", "0", "0", "1120", "1000.00", "160.00", "40.00", "0",
         "0", "1120.00"},
        {"chatarra", false, false, false, "16", "16", "0", "0", "0", "0", "1000", "1000.00", "160.00", "160.00", "0",
         "0", "1000.00"},
        {"tecleados suman", true, false, false, "16", "0", "0", "250.00", "40.00", "0", "0", "250.00", "40.00", "0",
         "0", "0", "290.00"},
        {"gasolina sin teclear", false, false, true, "16", "0", "0", "100.00", "0", "0", "0", "100.00", "16.00", "0",
         "0", "0", "116.00"},
        // The database's split below gives 925.93 and 74.07 of 1,160.00; the
        // IVA is what is left.
        {"IEPS del total solo", false, true, false, "16", "0", "0", "0", "0", "0", "1160", "925.93", "160.00", "0", "0",
         "74.07", "1160.00"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        qv::sales::PanelVentaXML p;
        p.tecleados = k.tecleados;
        p.conIEPS = k.conIEPS;
        p.gasolina = k.gasolina;
        p.porcIVA = importeXML(k.porcIVA);
        p.retencion.porcIVA = qv::Rate::fromString(QString::fromLatin1(k.porcRetIVA));
        p.retencion.porcISR = importeXML(k.porcRetISR);
        p.subtotal = importeXML(k.subtotal);
        p.iva = importeXML(k.iva);
        p.ieps = importeXML(k.ieps);
        p.total = importeXML(k.total);
        const auto r = qv::sales::importesVentaXML(
            p, [](Currency, Currency iva, Currency total, qv::sales::DesgloseIEPSVenta &d, QString &) {
                EXPECT_EQ(iva, Currency());
                EXPECT_EQ(total, importeXML("1160"));
                d.subtotal = importeXML("925.93");
                d.ieps = importeXML("74.07");
                d.porcIEPS = importeXML("8");
                return true;
            });
        ASSERT_TRUE(r.calculado) << r.error.toStdString();
        EXPECT_EQ(r.subtotal, importeXML(k.xSubtotal));
        EXPECT_EQ(r.iva, importeXML(k.xIVA));
        EXPECT_EQ(r.retIVA, importeXML(k.xRetIVA));
        EXPECT_EQ(r.retISR, importeXML(k.xRetISR));
        EXPECT_EQ(r.ieps, importeXML(k.xIEPS));
        EXPECT_EQ(r.total, importeXML(k.xTotal));
        EXPECT_EQ(r.subtotal + r.iva + r.ieps - r.retIVA - r.retISR, r.total);
    }
    // Nothing typed: nothing worked out.
    qv::sales::PanelVentaXML vacio;
    vacio.totalVacio = true;
    EXPECT_FALSE(qv::sales::importesVentaXML(vacio, {}).calculado);
}

const QString kEmisorXML = QStringLiteral("ISD950921HE5");

class VentaCFDIArranque : public qv::test::DesdeArranqueTest {
protected:
    void SetUp() override {
        DesdeArranqueTest::SetUp();
        if (IsSkipped()) return;
        cierra = [] { delete frmAltaFacCteXML; };
        qv::test::ofreceSoloVentas(firm());
        entra(DemoData::Contador);
        ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
        dbmAdministrativo->RFCEmpresa = kEmisorXML;
        func->Reloj = [] { return QDate(2025, 1, 30); };
    }
    void TearDown() override {
        if (func) func->Reloj = nullptr;
        DesdeArranqueTest::TearDown();
    }
    // The window from the menu, on January 2025, the year and month typed.
    void abre() {
        QAction *item = frmMenuPublico->Item(QStringLiteral("mniFacExpressXML"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_NE(frmAltaFacCteXML, nullptr) << dlg->texts().join(u'\n').toStdString();
        w = frmAltaFacCteXML;
        QApplication::setActiveWindow(w);
        auto *u = w->ui.get();
        qv::test::tecleaPeriodo(u->edtEjercicio, u->edtMes, QStringLiteral("2025"), QStringLiteral("1"));
        ASSERT_EQ(u->edtNomMes->text().toUpper(), QStringLiteral("ENERO"));
        ASSERT_GT(u->cbxIngreso->count(), 1);
    }
    // The 4.0 sample with its UUID (and what else is given) changed.
    QString variante(const QString &nombre, const QList<std::pair<QString, QString>> &cambios) {
        return qv::test::varianteCFDI(dir, nombre, cambios);
    }
    void lee(const QString &archivo) {
        dlg->clear();
        dlg->answerFile(archivo);
        QTest::mouseClick(w->ui->btnLeerXML, Qt::LeftButton);
        ASSERT_EQ(w->ui->edtTotal->text(), QStringLiteral("1,000.00")) << dlg->texts().join(u'|').toStdString();
        dlg->clear();
    }
    qint64 idIngreso() {
        return func->IDSubCuentaPorNombre(w->IDCtaMayorIngresos, w->ui->cbxIngreso->itemText(1).trimmed());
    }
    // The entry of invoice `id`: movement numbers, cargos less abonos (in
    // pesos), and the amount posted to `cuenta` on side `tipo`.
    qint64 numeros(qint64 id) {
        return uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE documento = 'Fac' "
                                  "AND iddocumento = :v"),
                   id);
    }
    Currency suma(qint64 id, const QString &condicion) {
        qv::db::Query q(firm(), QStringLiteral("SELECT SUM(importe) AS s FROM contabilidad WHERE documento = 'Fac' "
                                               "AND iddocumento = :v AND ") +
                                    condicion);
        q.bind(QStringLiteral("v"), id);
        q.open();
        return q.eof() || q.field(QStringLiteral("s")).isNull() ? Currency()
                                                                : q.field(QStringLiteral("s")).asCurrency();
    }
    QPointer<TfrmAltaFacCteXML> w;
    QTemporaryDir dir;
};

// A total typed alone over the file's is broken down at the file's rate;
// with an income that carries IEPS (8 % on the account) the database splits
// it, also when the IVA is typed, and the IEPS is credited to "IEPS" of
// "IMPUESTOS POR PAGAR"; the file's amounts left as stamped are booked as
// they are (a CFDI without IEPS carries none).
TEST_F(VentaCFDIArranque, TotalTecleadoSoloConYSinIEPS) {
    abre();
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    const qint64 idIEPS = uno(QStringLiteral(
        "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m ON "
        "m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'IMPUESTOS POR PAGAR' AND "
        "s.nomcuentafijo = 'IEPS'"));
    ASSERT_GT(idIEPS, 0);
    enum Tecleo { TotalSolo, ComoArchivo, IVATecleado };
    struct Caso {
        const char *nombre;
        bool ieps;
        Tecleo tecleo;
        const char *subtotal, *iva, *importeIEPS, *total;
        int movimientos;
    } casos[] = {
        {"sin IEPS, el total solo", false, TotalSolo, "1000.00", "160.00", "0", "1160.00", 3},
        {"IEPS, el total solo", true, TotalSolo, "925.93", "160.00", "74.07", "1160.00", 4},
        {"IEPS, como el archivo", true, ComoArchivo, "862.07", "137.93", "0", "1000.00", 3},
        // 1,000.00 - 137.93 = 862.07 over 1.08 = 798.21, IEPS 63.86.
        {"IEPS, IVA tecleado", true, IVATecleado, "798.21", "137.93", "63.86", "1000.00", 4},
    };
    int n = 0;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        ++n;
        if (k.ieps && n == 2)
            exec(QStringLiteral("INSERT INTO \"cuentas contables ieps\" (idcuentacontable, porcentajeieps) "
                                "VALUES (:v, 80000000000)"),  // 8 %: 8 × 10^10
                 idIngreso());
        lee(variante(QStringLiteral("ieps%1.xml").arg(n),
                     {{QStringLiteral("C2832671-DA6D-11EF"), QStringLiteral("C2832671-DA6D-11E%1").arg(n)},
                      {QStringLiteral("Folio=\"52375239\""), QStringLiteral("Folio=\"%1\"").arg(52375239 + n)}}));
        if (HasFatalFailure()) return;
        u->cbxIngreso->setCurrentIndex(1);
        if (k.tecleo == TotalSolo) {
            qv::test::escribeComoUsuario(u->edtTotal, QStringLiteral("1160"));
            QTest::keyClick(u->edtTotal, Qt::Key_Tab);
            // Broken down on leaving the field.
            EXPECT_EQ(u->edtSubtotal->text(), qv::conMascara(importeXML(k.subtotal)));
            EXPECT_EQ(u->edtIVA->text(), qv::conMascara(importeXML(k.iva)));
            EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,160.00"));
        } else if (k.tecleo == IVATecleado) {
            qv::test::escribeComoUsuario(u->edtIVA, QStringLiteral("137.93"));
            QTest::keyClick(u->edtIVA, Qt::Key_Tab);
        }
        const int fila = u->grdFacturas->rowCount();
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
        ASSERT_EQ(u->grdFacturas->rowCount(), fila + 1);
        const auto celda = [&](int col) { return u->grdFacturas->cell(col, fila); };
        EXPECT_EQ(celda(TfrmAltaFacCteXML::ColSubtotal), qv::conMascara(importeXML(k.subtotal)));
        EXPECT_EQ(celda(TfrmAltaFacCteXML::ColIVA), qv::conMascara(importeXML(k.iva)));
        EXPECT_EQ(celda(TfrmAltaFacCteXML::ColIEPS), qv::conMascara(importeXML(k.importeIEPS)));
        EXPECT_EQ(celda(TfrmAltaFacCteXML::ColTotal), qv::conMascara(importeXML(k.total)));
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        ASSERT_EQ(dlg->lastText(), QStringLiteral("Se registraron correctamente las facturas"))
            << dlg->texts().join(u'|').toStdString();
        const qint64 id = celda(TfrmAltaFacCteXML::ColIDFactura).toLongLong();
        ASSERT_GT(id, 0);
        EXPECT_EQ(numeros(id), 1);
        EXPECT_EQ(
            uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :v"), id),
            k.movimientos);
        EXPECT_EQ(suma(id, QStringLiteral("tipomovimiento = 'Cargo'")), importeXML(k.total));
        EXPECT_EQ(suma(id, QStringLiteral("tipomovimiento = 'Abono'")), importeXML(k.total));
        EXPECT_EQ(
            suma(id, QStringLiteral("tipomovimiento = 'Abono' AND idcuentacontable = ") + QString::number(idIEPS)),
            importeXML(k.importeIEPS));
        qv::db::Query h(firm(), QStringLiteral("SELECT subtotal, ieps, totalpagar FROM facturas WHERE idfactura = :v"));
        h.bind(QStringLiteral("v"), id);
        h.open();
        ASSERT_FALSE(h.eof());
        EXPECT_EQ(h.field(QStringLiteral("subtotal")).asCurrency(), importeXML(k.subtotal));
        EXPECT_EQ(h.field(QStringLiteral("ieps")).asCurrency(), importeXML(k.importeIEPS));
        EXPECT_EQ(h.field(QStringLiteral("totalpagar")).asCurrency(), importeXML(k.total));
    }
}

// "Dlls" books the sale in dollars: a peso customer is refused with nothing
// written; a dollar customer's sale at 20 has its header in dollars at that
// rate, the customer's dollar account charged the total, the fluctuation
// account (both opened by the save) the rest of the pesos, income and IVA
// credited in pesos: one movement number, balanced; a refusal of the ledger
// leaves nothing of it, the accounts neither.
TEST_F(VentaCFDIArranque, VentaEnDolaresConSuFluctuacion) {
    abre();
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    const QString archivo = variante(QStringLiteral("usd.xml"),
                                     {{QStringLiteral("Moneda=\"MXN\""), QStringLiteral("Moneda=\"USD\"")},
                                      {QStringLiteral("TipoCambio=\"1\""), QStringLiteral("TipoCambio=\"20\"")},
                                      {QStringLiteral("C2832671-DA6D-11EF"), QStringLiteral("C2832671-DA6D-11D1")}});
    const auto escritas = [this] {
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM facturas) + (SELECT COUNT(*) FROM contabilidad) + "
                           "(SELECT COUNT(*) FROM \"catalogo cuentas contables\")"));
    };
    // A sale stamped in pesos is not taken for dollars.
    lee(qv::test::satPath(QStringLiteral("samples/cfdiutils_cfdi40-real.xml")));
    if (HasFatalFailure()) return;
    u->cbxIngreso->setCurrentIndex(1);
    u->cbxTipoMoneda->setCurrentIndex(1);
    u->edtTipoCambio->setText(QStringLiteral("20"));
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La factura está en pesos: elija \"M.N.\". ")});
    EXPECT_EQ(u->grdFacturas->rowCount(), 1);
    lee(archivo);
    if (HasFatalFailure()) return;
    EXPECT_EQ(u->cbxTipoMoneda->currentText(), QStringLiteral("Dlls"));
    EXPECT_EQ(u->edtTipoCambio->text(), QStringLiteral("20.0000"));
    u->cbxIngreso->setCurrentIndex(1);
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    // The customer bills in pesos: refused at the save, nothing written.
    const qint64 antes = escritas();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().join(u'|').contains(QStringLiteral("El tipo de moneda del cliente")))
        << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(escritas(), antes);
    EXPECT_TRUE(u->grdFacturas->cell(TfrmAltaFacCteXML::ColIDFactura, 1).isEmpty());

    // The customer made a dollar customer: saved.
    const qint64 idCliente =
        uno(QStringLiteral("SELECT idcliente FROM clientes WHERE rfc = 'COSC8001137NA' AND "
                           "idempresa = 1"));
    ASSERT_GT(idCliente, 0);
    exec(QStringLiteral("UPDATE clientes SET idmoneda = (SELECT idmoneda FROM monedas WHERE tipomoneda = "
                        "'Dólares'), idcuentacontabledlls = 0, idcuentafluctuacion = 0 WHERE idcliente = :v"),
         idCliente);
    // The entry refused by the ledger: nothing of the sale stays, nor the
    // customer's accounts opened for it.
    {
        const qint64 n = escritas();
        qv::db::ScopedProcedureHook gancho(
            [](const qv::db::ProcedureInfo &info, qv::db::Connection &) -> std::optional<int> {
                if (qv::db::normaliseProcedureName(info.name).contains(QStringLiteral("contabilidadpartidas"),
                                                                       Qt::CaseInsensitive))
                    return -404;
                return std::nullopt;
            });
        dlg->clear();
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(),
                  QStringLiteral("Hubo un error al guardar las facturas que están en las líneas blancas"))
            << dlg->texts().join(u'|').toStdString();
        EXPECT_EQ(escritas(), n);
        EXPECT_EQ(uno(QStringLiteral("SELECT idcuentacontabledlls + idcuentafluctuacion FROM clientes WHERE "
                                     "idcliente = :v"),
                      idCliente),
                  0);
        EXPECT_TRUE(u->grdFacturas->cell(TfrmAltaFacCteXML::ColIDFactura, 1).isEmpty());
    }
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se registraron correctamente las facturas"))
        << dlg->texts().join(u'|').toStdString();
    const qint64 id = u->grdFacturas->cell(TfrmAltaFacCteXML::ColIDFactura, 1).toLongLong();
    ASSERT_GT(id, 0);
    const qint64 dlls =
        uno(QStringLiteral("SELECT idcuentacontabledlls FROM clientes WHERE idcliente = :v"), idCliente);
    const qint64 fluc = uno(QStringLiteral("SELECT idcuentafluctuacion FROM clientes WHERE idcliente = :v"), idCliente);
    ASSERT_GT(dlls, 0);
    ASSERT_GT(fluc, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT f.idmoneda - m.idmoneda FROM facturas f, monedas m WHERE f.idfactura = :v "
                                 "AND m.tipomoneda = 'Dólares'"),
                  id),
              0);
    qv::db::Query h(firm(),
                    QStringLiteral("SELECT tipocambio, fluctuacion, totalpagar FROM facturas WHERE idfactura = :v"));
    h.bind(QStringLiteral("v"), id);
    h.open();
    ASSERT_FALSE(h.eof());
    EXPECT_EQ(h.field(QStringLiteral("tipocambio")).asRate().toCurrency(), importeXML("20"));
    EXPECT_EQ(h.field(QStringLiteral("fluctuacion")).asCurrency(), importeXML("19000"));
    EXPECT_EQ(h.field(QStringLiteral("totalpagar")).asCurrency(), importeXML("1000"));
    h.close();
    EXPECT_EQ(numeros(id), 1);
    const auto en = [&](const char *tipo, qint64 cuenta) {
        return suma(id, QStringLiteral("tipomovimiento = '%1' AND idcuentacontable = %2")
                            .arg(QString::fromLatin1(tipo))
                            .arg(cuenta));
    };
    EXPECT_EQ(en("Cargo", dlls), importeXML("1000"));
    EXPECT_EQ(en("Cargo", fluc), importeXML("19000"));
    EXPECT_EQ(suma(id, QStringLiteral("tipomovimiento = 'Abono'")), importeXML("20000"));
    EXPECT_EQ(en("Abono", idIngreso()), importeXML("17241.40"));
    EXPECT_EQ(suma(id, QStringLiteral("tipomovimiento = 'Cargo'")),
              suma(id, QStringLiteral("tipomovimiento = 'Abono'")));

    // The month reloaded (the window's currency is pesos again): the dollar
    // sale is listed, locked, in its own currency and amounts; "Total Ventas"
    // takes it at what it was booked in pesos.
    const qint64 facturas = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
    qv::test::escribeComoUsuario(u->edtMes, QStringLiteral("1"));
    QTest::keyClick(u->edtMes, Qt::Key_Return);
    ASSERT_EQ(u->grdFacturas->rowCount(), 2);
    const auto celda = [&](int c, int r) { return u->grdFacturas->cell(c, r); };
    EXPECT_EQ(celda(TfrmAltaFacCteXML::ColIDFactura, 1).toLongLong(), id);
    EXPECT_EQ(celda(TfrmAltaFacCteXML::ColUUID, 1), QStringLiteral("C2832671-DA6D-11D1-A83D-00155D012007"));
    EXPECT_EQ(celda(TfrmAltaFacCteXML::ColMoneda, 1), QStringLiteral("Dlls"));
    EXPECT_EQ(celda(TfrmAltaFacCteXML::ColSubtotal, 1), QStringLiteral("862.07"));
    EXPECT_EQ(celda(TfrmAltaFacCteXML::ColIVA, 1), QStringLiteral("137.93"));
    EXPECT_EQ(celda(TfrmAltaFacCteXML::ColTotal, 1), QStringLiteral("1,000.00"));
    EXPECT_EQ(u->grdFacturas->cellColor(TfrmAltaFacCteXML::ColSerie, 1), QColor(216, 228, 248));
    EXPECT_EQ(u->edtTotalVentas->text(), QStringLiteral("20,000.00"));
    // A peso sale beside it; the save books that one alone (refused here:
    // the customer now bills in dollars), the stored one is never saved again.
    lee(qv::test::satPath(QStringLiteral("samples/cfdiutils_cfdi40-real.xml")));
    if (HasFatalFailure()) return;
    u->cbxIngreso->setCurrentIndex(1);
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(celda(TfrmAltaFacCteXML::ColMoneda, 2), QStringLiteral("M.N."));
    EXPECT_EQ(u->edtTotalVentas->text(), QStringLiteral("21,000.00"));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().join(u'|').contains(QStringLiteral("Fila: 2"))) << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), facturas);
    EXPECT_EQ(celda(TfrmAltaFacCteXML::ColIDFactura, 1).toLongLong(), id);
    // The workbook: each row in its currency, each currency totalled apart.
    const QString libro = dir.filePath(QStringLiteral("dolares.xlsx"));
    w->ElegirLibro = [&](const QString &) { return libro; };
    QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    w->ElegirLibro = nullptr;
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    EXPECT_EQ(hoja.celda(2, 13), QStringLiteral("Moneda"));
    EXPECT_EQ(hoja.celda(3, 2), QStringLiteral("C2832671-DA6D-11D1-A83D-00155D012007"));
    EXPECT_EQ(hoja.celda(3, 12), QStringLiteral("1000"));
    EXPECT_EQ(hoja.celda(3, 13), QStringLiteral("Dlls"));
    EXPECT_EQ(hoja.celda(4, 13), QStringLiteral("M.N."));
    EXPECT_EQ(hoja.celda(5, 4), QStringLiteral("TOTALES"));
    EXPECT_EQ(hoja.celda(5, 12), QStringLiteral("1000"));
    EXPECT_EQ(hoja.celda(6, 4), QStringLiteral("TOTALES DÓLARES"));
    EXPECT_EQ(hoja.celda(6, 6), QStringLiteral("862.07"));
    EXPECT_EQ(hoja.celda(6, 12), QStringLiteral("1000"));
}

// A receiver that is no customer leaves both lists at their first entry; the
// customer is then typed into the number list or the name list and Enter
// takes it (both lists at its entry, the focus on the income); a number or
// name no customer has takes none, and the row is refused.
TEST_F(VentaCFDIArranque, ClienteTecleadoPorNumeroONombre) {
    abre();
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    struct Caso {
        const char *nombre;
        bool porNumero;
        const char *texto;
        bool elige;
    } casos[] = {
        {"número", true, "3", true},
        {"principio del nombre en minúsculas", false, "carlos c", true},
        {"principio del nombre", false, "CARLOS COR", true},
        {"número que nadie tiene", true, "999", false},
        {"nombre que nadie tiene", false, "ZZZ", false},
    };
    int uuid = 0;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        ++uuid;
        const QString archivo =
            variante(QStringLiteral("ajeno%1.xml").arg(uuid),
                     {{QStringLiteral("Rfc=\"COSC8001137NA\""), QStringLiteral("Rfc=\"ZAZZ010101ZZ9\"")},
                      {QStringLiteral("C2832671-DA6D-11EF"), QStringLiteral("C2832671-DA6D-11C%1").arg(uuid)},
                      {QStringLiteral("Folio=\"52375239\""), QStringLiteral("Folio=\"%1\"").arg(52375300 + uuid)}});
        lee(archivo);
        if (HasFatalFailure()) return;
        EXPECT_EQ(u->cbxNumCliente->currentIndex(), 0);
        EXPECT_EQ(u->cbxNomCliente->currentIndex(), 0);
        QComboBox *lista = k.porNumero ? u->cbxNumCliente : u->cbxNomCliente;
        lista->setFocus();
        lista->lineEdit()->selectAll();
        QTest::keyClicks(lista->lineEdit(), QString::fromUtf8(k.texto));
        QTest::keyClick(lista->lineEdit(), Qt::Key_Return);
        if (k.elige) {
            EXPECT_EQ(u->cbxNomCliente->currentText(), QStringLiteral("CARLOS CORTÉS SOTO - 3"));
            EXPECT_EQ(u->cbxNumCliente->currentText(), QStringLiteral("3"));
            EXPECT_EQ(QApplication::focusWidget(), u->cbxIngreso);
        } else {
            EXPECT_EQ(u->cbxNomCliente->currentIndex(), 0);
        }
        u->cbxIngreso->setCurrentIndex(1);
        const int filas = u->grdFacturas->rowCount();
        dlg->clear();
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
        if (k.elige) {
            ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
            ASSERT_EQ(u->grdFacturas->rowCount(), filas + 1);
            EXPECT_EQ(u->grdFacturas->cell(TfrmAltaFacCteXML::ColCliente, filas), QStringLiteral("CARLOS CORTÉS SOTO"));
        } else {
            EXPECT_TRUE(dlg->texts().join(u'|').contains(QStringLiteral("cliente")))
                << dlg->texts().join(u'|').toStdString();
            EXPECT_EQ(u->grdFacturas->rowCount(), filas);
        }
    }
}

// The workbook of the month: its three title rows filled with the report
// frame's title colour over the thirteen columns, the rows below unfilled.
TEST_F(VentaCFDIArranque, LibroConSusTitulosPintados) {
    abre();
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    lee(qv::test::satPath(QStringLiteral("samples/cfdiutils_cfdi40-real.xml")));
    if (HasFatalFailure()) return;
    u->cbxIngreso->setCurrentIndex(1);
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    const QString archivo = dir.filePath(QStringLiteral("ventas.xlsx"));
    w->ElegirLibro = [&](const QString &) { return archivo; };
    QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    w->ElegirLibro = nullptr;
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(archivo, hoja, error)) << error.toStdString();
    EXPECT_EQ(hoja.celda(1, 0), QStringLiteral("REGISTRO DE VENTAS EXPRESS ENERO 2025"));
    EXPECT_EQ(hoja.celda(3, 4), QStringLiteral("CARLOS CORTÉS SOTO"));
    std::map<std::pair<int, int>, QColor> rellenos;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeRellenos(archivo, rellenos));
    for (int f = 0; f < 5; ++f)
        for (int k = 0; k < 13; ++k) {
            SCOPED_TRACE(testing::Message() << "fila " << f << ", columna " << k);
            const auto i = rellenos.find({f, k});
            if (f < 3) {
                ASSERT_NE(i, rellenos.end());
                EXPECT_EQ(i->second, QColor(255, 255, 0));
            } else {
                EXPECT_EQ(i, rellenos.end());
            }
        }
}

// The customer registration and search the window opens are for senders
// ("Remitente") in a freight company, by its key trimmed and in any case.
TEST_F(VentaCFDIArranque, EmpresaFleteraBuscaYDaDeAltaRemitentes) {
    abre();
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    struct Caso {
        const char *clave, *tipo;
    } casos[] = {{"FLETERA", "Remitente"},
                 {" transportes ", "Remitente"},
                 {"Autotransportes", "Remitente"},
                 {"TRANSPORTE", "Remitente"},
                 {"DEMO", ""}};
    const QString antes = dbmAdministrativo->ClaveEmpresa;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.clave);
        dbmAdministrativo->ClaveEmpresa = QString::fromLatin1(k.clave);
        QTest::mouseClick(u->btnAltaCliente, Qt::LeftButton);
        ASSERT_NE(frmAltaClientes, nullptr);
        EXPECT_EQ(frmAltaClientes->TipoCliente == QStringLiteral("Remitente"), *k.tipo != 0);
        EXPECT_EQ(frmAltaClientes->Origen, QStringLiteral("Facturas Clientes Express XML"));
        delete frmAltaClientes;
        QTest::mouseClick(u->btnCatalogoClientes, Qt::LeftButton);
        ASSERT_NE(frmBusquedaClientes, nullptr);
        EXPECT_EQ(frmBusquedaClientes->TipoCliente == QStringLiteral("Remitente"), *k.tipo != 0);
        delete frmBusquedaClientes;
    }
    dbmAdministrativo->ClaveEmpresa = antes;
}

}  // namespace
