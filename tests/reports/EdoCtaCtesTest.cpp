// The customer statement on a fixture of invoices, partial collections, a
// credit note, a cancelled invoice and a dollar invoice collected at two
// rates, written through the wrappers: each grid against its expected rows
// (one file per case), the checks of a run as one table, the salesman and
// customer hand-backs, a long run stopped from its wait, and the window
// driven from the keyboard and the mouse.
#include "parties/TfrmBusquedaClientes.h"
#include "parties/TfrmBusquedaVendedores.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Espera.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmRepEdoCtaCtes.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepEdoCtaCtes.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using qv::test::money;

namespace {

using qv::test::estados::comoEsperado;
using qv::test::estados::escribe;

class EdoCtaCtes : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        dolares = f().IDMonedaPorTipo(QStringLiteral("Dólares"));
        vendedor = int(uno(QStringLiteral("SELECT MIN(idvendedor) FROM vendedores WHERE idempresa = 1")));
        ASSERT_GT(vendedor, 0);
        cliente = qv::test::estados::altaCliente(f(), 9401, "CARTERA DE PRUEBA SA", moneda, " CPR010101AB1");
        ASSERT_GT(cliente, 0);

        // Two collections of A, the second in April; B settled in March;
        // C paid in part by a credit note; D cancelled; E the salesman's.
        const int a = factura(901, "116", QDate(2024, 1, 10));
        cobra(a, "50.01", "116", QDate(2024, 1, 20));
        cobra(a, "65.99", "65.99", QDate(2024, 4, 5));
        const int b = factura(902, "232", QDate(2024, 2, 1));
        cobra(b, "232", "232", QDate(2024, 3, 15));
        const int c3 = factura(903, "116", QDate(2024, 3, 1));
        notaDeCredito(c3, cliente, 78, QDate(2024, 3, 10));
        const int d = factura(904, "116", QDate(2024, 3, 2));
        ASSERT_GT(f().CancelarFactura(d), 0) << f().MensajeError.toStdString();
        factura(905, "58", QDate(2024, 3, 3), vendedor);

        // 100 dollars at 17.2589, collected 33.33 at 17.1234 and 40.01 at
        // 17.4567 through slips of those rates.
        Tfunc::FacturaMaestro e = maestro(906, "D", "100");
        e.idMoneda = e.idMonedaPago = dolares;
        e.tipoCambio = qv::Rate::fromString(QStringLiteral("17.2589"));
        e.fechaFactura = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
        const int idDolares = f().AltaFacturaMaestro(e);
        ASSERT_GT(idDolares, 0) << f().MensajeError.toStdString();
        cobraConFicha(idDolares, "33.33", "100", "17.1234", 41, QDate(2024, 3, 20));
        cobraConFicha(idDolares, "40.01", "66.67", "17.4567", 42, QDate(2024, 4, 22));
    }
    void TearDown() override {
        if (w) delete w.data();
        qv::ui::Espera::UmbralMs = 2000;
        qv::ui::Espera::AlMostrar = {};
        dlg.reset();
        Facturas::TearDown();
    }

    int factura(qint64 numero, const char *total, const QDate &dia, int idVendedor = 0) {
        Tfunc::FacturaMaestro m = maestro(numero, "T", total);
        m.idCliente = cliente;
        m.idVendedor = idVendedor;
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    void cobra(int idFactura, const char *cantidad, const char *anterior, const QDate &dia) {
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, anterior);
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        EXPECT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    void cobraConFicha(int idFactura, const char *cantidad, const char *anterior, const char *tasa, int numFicha,
                       const QDate &dia) {
        const int cuenta =
            int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                   "WHERE nomcuentacontable <> ''")));
        const int deposito = f().AltaDepositos(numFicha, 1, 1, cuenta, dia.year(), dia.month());
        ASSERT_GT(deposito, 0) << f().MensajeError.toStdString();
        const int ficha =
            f().AltaFichas(deposito, 1, 1, numFicha, QDateTime(dia, QTime(10, 0)), money(cantidad),
                           qv::Rate::fromString(QString::fromLatin1(tasa)), QStringLiteral("prueba"), {}, {}, {});
        ASSERT_GT(ficha, 0) << f().MensajeError.toStdString();
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, anterior);
        r.idFichaDeposito = ficha;
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        ASSERT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }

    // The window as the menu opens it, on this customer.
    TfrmRepEdoCtaCtes *abre(int numReporte = 3) {
        w = new TfrmRepEdoCtaCtes;
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->NumReporte = numReporte;
        w->show();
        w->ui->rbIndividual->setChecked(true);
        w->IDCliente = cliente;
        return w;
    }
    void tipoReporte(int n) {
        w->ui->cbxTipoReporte->setCurrentIndex(n - 1);
        w->cbxTipoReporteChange();
    }
    void aLaFecha(const char *fecha) {
        QTest::mouseClick(w->ui->rbALaFecha, Qt::LeftButton);
        escribe(w->ui->edtFecha, QString::fromLatin1(fecha));
    }
    void porPeriodo(int ini, int fin, int ejercicio) {
        QTest::mouseClick(w->ui->rbPorPeriodo, Qt::LeftButton);
        escribe(w->ui->edtInicial, QString::number(ini));
        escribe(w->ui->edtFinal, QString::number(fin));
        escribe(w->ui->edtEjercicio, QString::number(ejercicio));
    }
    void porNumero(int ini, int fin) {
        QTest::mouseClick(w->ui->rbPorNoDocumento, Qt::LeftButton);
        escribe(w->ui->edtDocIni, QString::number(ini));
        escribe(w->ui->edtDocFin, QString::number(fin));
    }
    static ModeloRejilla *modelo(QTableView *g) { return static_cast<ModeloRejilla *>(g->model()); }
    void ejecuta() {
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepEdoCtaCtes> w;
    int dolares = 0, vendedor = 0;
};

TEST_F(EdoCtaCtes, GridsAgainstTheirExpectedRowsByReportKindPeriodAndScope) {
    struct Caso {
        const char *archivo;
        int tipo;
        std::function<void(EdoCtaCtes &)> prepara;
    };
    const Caso casos[] = {
        // A's April collection not yet there; the cancelled invoice never.
        {"pendientes_al_31_03", 1, [](EdoCtaCtes &t) { t.aLaFecha("31/03/2024"); }},
        {"saldadas_al_30_06", 2, [](EdoCtaCtes &t) { t.aLaFecha("30/06/2024"); }},
        {"todas_al_30_06", 3, [](EdoCtaCtes &t) { t.aLaFecha("30/06/2024"); }},
        // Only the collections of April, each document with its own total.
        {"pagadas_en_abril", 4, [](EdoCtaCtes &t) { t.porPeriodo(4, 4, 2024); }},
        {"numeros_902_a_903", 3, [](EdoCtaCtes &t) { t.porNumero(902, 903); }},
        {"vendedor", 3,
         [](EdoCtaCtes &t) {
             t.aLaFecha("30/06/2024");
             QTest::mouseClick(t.w->ui->rbVendedorIndividual, Qt::LeftButton);
             ASSERT_TRUE(frmBusquedaVendedores);
             VendedorDevuelto v;
             v.origen = frmBusquedaVendedores->Origen;
             v.idVendedor = t.vendedor;
             v.nomVendedor = QStringLiteral("VENDEDOR");
             delete frmBusquedaVendedores;
             t.w->RecibeVendedor(v);
         }},
    };
    abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.archivo);
        tipoReporte(c.tipo);
        c.prepara(*this);
        ejecuta();
        comoEsperado(w->ui->grdFacCte, 7, c.archivo);
        QTest::mouseClick(w->ui->rbVendedorGeneral, Qt::LeftButton);
        dlg->clear();
    }
}

// A dollar invoice collected at two rates: each collection in pesos at its
// own rate, the rate difference and the gain or loss against the invoice's
// rate, and the balance in pesos at the invoice's rate, each rounded to the
// cent per row and the totals adding the rounded values.
TEST_F(EdoCtaCtes, DollarInvoiceCollectedAtTwoRatesToTheCent) {
    abre();
    aLaFecha("30/06/2024");
    ejecuta();
    comoEsperado(w->ui->grdFacCteDlls, 14, "dolares_dos_tasas");
    const ModeloRejilla *m = modelo(w->ui->grdFacCteDlls);
    int total = -1;
    for (int r = 4; r < m->rowCount(); ++r)
        if (m->celda(0, r).contains(QStringLiteral("TOTAL POR PAGAR"))) total = r;
    ASSERT_GE(total, 0);
    // 33.33 × 17.1234 = 570.72, 40.01 × 17.4567 = 698.44; 26.66 × 17.2589 = 460.12.
    EXPECT_EQ(m->celda(9, total), QStringLiteral("1,269.16"));
    EXPECT_EQ(m->celda(12, total), QStringLiteral("26.66"));
    EXPECT_EQ(m->celda(13, total), QStringLiteral("460.12"));
    EXPECT_EQ(w->FilasTotales.value(w->ui->grdFacCteDlls).size(), 2);
}

// The checks of a run, each alone, in order, with the focus on the field to
// mend and both grids left as they were.
TEST_F(EdoCtaCtes, RunChecksAsOneTable) {
    struct Caso {
        const char *nombre;
        std::function<void(EdoCtaCtes &)> prepara;
        QStringList mensajes;
        const char *foco;
    };
    auto periodo = [](const char *ini, const char *fin, const char *ej) {
        return [=](EdoCtaCtes &t) {
            QTest::mouseClick(t.w->ui->rbPorPeriodo, Qt::LeftButton);
            escribe(t.w->ui->edtInicial, QString::fromLatin1(ini));
            escribe(t.w->ui->edtFinal, QString::fromLatin1(fin));
            escribe(t.w->ui->edtEjercicio, QString::fromLatin1(ej));
        };
    };
    auto numeros = [](const char *ini, const char *fin) {
        return [=](EdoCtaCtes &t) {
            QTest::mouseClick(t.w->ui->rbPorNoDocumento, Qt::LeftButton);
            escribe(t.w->ui->edtDocIni, QString::fromLatin1(ini));
            escribe(t.w->ui->edtDocFin, QString::fromLatin1(fin));
        };
    };
    const Caso casos[] = {
        {"sin fecha", [](EdoCtaCtes &t) { t.aLaFecha(""); }, {"Capture una fecha válida"}, "edtFecha"},
        {"fecha imposible", [](EdoCtaCtes &t) { t.aLaFecha("31/02/2024"); }, {"Capture una fecha válida"}, "edtFecha"},
        {"sin mes inicial", periodo("", "3", "2024"), {"Capture el mes inicial"}, "edtInicial"},
        {"sin mes final", periodo("1", "", "2024"), {"Capture el mes final"}, "edtFinal"},
        {"sin ejercicio", periodo("1", "3", ""), {"Capture el ejercicio"}, "edtEjercicio"},
        {"letras en el ejercicio", periodo("1", "3", "2x24"), {"'2x24' no es un valor entero válido"}, "edtEjercicio"},
        {"letras en el mes", periodo("x", "3", "2024"), {"'x' no es un valor entero válido"}, "edtInicial"},
        {"meses al revés",
         periodo("5", "3", "2024"),
         {"El mes final debe ser mayor o igual al mes inicial"},
         "edtFinal"},
        {"mes 13", periodo("1", "13", "2024"), {"Capture un mes válido"}, "edtFinal"},
        {"mes 0", periodo("0", "3", "2024"), {"Capture un mes válido"}, "edtInicial"},
        {"sin número inicial", numeros("", "5"), {"Capture un No. de Doc. inicial"}, "edtDocIni"},
        {"sin número final", numeros("5", ""), {"Capture un No. de Doc. final"}, "edtDocFin"},
        {"letras en el número", numeros("9a", "12"), {"'9a' no es un valor entero válido"}, "edtDocIni"},
        {"números al revés",
         numeros("12", "5"),
         {"El No. de Doc. final debe ser mayor o igual al inicial"},
         "edtDocFin"},
        {"cliente individual sin elegir",
         [](EdoCtaCtes &t) {
             t.aLaFecha("30/06/2024");
             t.w->IDCliente = 0;
         },
         {"No ha seleccionado al Cliente"},
         "rbIndividual"},
        // The salesman is checked by each of the two builders.
        {"vendedor individual sin elegir",
         [](EdoCtaCtes &t) {
             t.aLaFecha("30/06/2024");
             t.w->ui->rbVendedorIndividual->setChecked(true);
             t.w->IDVendedor = 0;
         },
         {"No ha seleccionado al Vendedor", "No ha seleccionado al Vendedor"},
         "rbVendedorIndividual"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abre();
        c.prepara(*this);
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        QStringList esperados;
        for (const QString &m : c.mensajes) esperados << m;
        EXPECT_EQ(dlg->texts(), esperados);
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.foco));
        for (QTableView *g : {w->ui->grdFacCte, w->ui->grdFacCteDlls}) EXPECT_EQ(g->model()->rowCount(), 5);
        delete w.data();
    }
}

// The window as a person works it: the report kind chosen with the keys,
// the date typed, Enter moves to "Ejecutar" without running, a second Enter
// runs; the customer chosen through its search; a row picked shows its
// customer; "Limpiar pantalla" leaves the empty grids; a PDF and a workbook
// of what the grid shows; a cancelled save writes nothing.
TEST_F(EdoCtaCtes, WindowDrivenByKeysAndMouse) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepEdoCtaCtes")));
    w = new TfrmRepEdoCtaCtes;
    w->Hoy = [] { return QDate(2024, 6, 15); };
    w->show();
    auto *u = w->ui.get();
    // Opened with no company setting: pending, up to a date, all columns.
    EXPECT_EQ(w->NumReporte, 1);
    EXPECT_TRUE(u->pnlFecha->isVisible());
    EXPECT_FALSE(u->grdFacCte->isColumnHidden(7));
    EXPECT_EQ(modelo(u->grdFacCte)->celda(0, 2), QStringLiteral("CUENTAS POR COBRAR AL 15-06-2024"));
    // "Pagadas en el periodo" switches to the months.
    u->cbxTipoReporte->setFocus();
    QTest::keyClick(u->cbxTipoReporte, Qt::Key_End);
    EXPECT_EQ(w->NumReporte, 4);
    EXPECT_TRUE(u->pnlPeriodo->isVisible());
    EXPECT_FALSE(u->pnlFecha->isVisible());
    u->cbxTipoReporte->setFocus();
    QTest::keyClick(u->cbxTipoReporte, Qt::Key_Home);
    QTest::mouseClick(u->rbALaFecha, Qt::LeftButton);
    EXPECT_TRUE(u->pnlFecha->isVisible());

    // "Individual" opens the customer search on the active tab's currency.
    QTest::mouseClick(u->rbIndividual, Qt::LeftButton);
    QPointer<TfrmBusquedaClientes> b = frmBusquedaClientes;
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Origen, QStringLiteral("EdoCtaCtes"));
    EXPECT_EQ(b->IDMoneda, w->IDMonedaPesos);
    ClienteDevuelto c;
    c.origen = b->Origen;
    c.idCliente = cliente;
    c.numCliente = 9401;
    c.nomCliente = QStringLiteral("CARTERA DE PRUEBA SA");
    delete b.data();
    w->RecibeCliente(c);
    EXPECT_EQ(u->lblCliente->text(), QStringLiteral("9401  CARTERA DE PRUEBA SA"));

    escribe(u->edtFecha, QStringLiteral("30/06/2024"));
    QTest::keyClick(u->edtFecha, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), u->btnEjecutar);
    EXPECT_EQ(modelo(u->grdFacCte)->rowCount(), 5);
    QTest::keyClick(u->btnEjecutar, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    comoEsperado(u->grdFacCte, 7, "pendientes_al_30_06");

    // Back to "General": the customer goes; a row picked names its customer.
    QTest::mouseClick(u->rbGeneral, Qt::LeftButton);
    EXPECT_EQ(w->IDCliente, 0);
    EXPECT_TRUE(u->lblCliente->text().isEmpty());
    const QRect celda = u->grdFacCte->visualRect(u->grdFacCte->model()->index(5, 1));
    QTest::mouseClick(u->grdFacCte->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(u->lblCliente->text(), QStringLiteral("9401  CARTERA DE PRUEBA SA"));

    // The workbook: the name proposed is the title; cancelled, nothing.
    QTemporaryDir dir;
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            dl.reject();
        });
        QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    }
    EXPECT_EQ(QFileInfo(propuesto).fileName(), QStringLiteral("Cuentas por cobrar al 30-06-2024.xlsx"));
    EXPECT_TRUE(w->ArchivoExportado.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    const QString libro = dir.filePath(QStringLiteral("cartera.xlsx"));
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            static_cast<QFileDialog &>(dl).selectFile(libro);
            dl.accept();
        });
        QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    }
    ASSERT_EQ(w->ArchivoExportado, libro);
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString filas;
    for (const QStringList &f : hoja.filas) filas += f.join(u'|') + u'\n';
    EXPECT_TRUE(filas.contains(QStringLiteral("|F-  T903|116|"))) << filas.toStdString();

    // The PDF shows the title lines and the figures.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString pdf = dir.filePath(QStringLiteral("cartera.pdf"));
        w->GenerarTitulo();
        w->ReporteEstado({w->Titulo, QStringLiteral("EMPRESA")})->exportaPdf(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(texto.contains(QStringLiteral("Cuentas por cobrar al 30-06-2024"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("GRAN TOTAL"))) << texto.toStdString();
    }

    QTest::mouseClick(u->btnCancelar, Qt::LeftButton);
    for (QTableView *g : {u->grdFacCte, u->grdFacCteDlls}) EXPECT_EQ(g->model()->rowCount(), 5);
    EXPECT_EQ(w->focusWidget(), u->edtFecha);
}

// A run the user stops from its wait leaves the grids without data rows
// rather than a part of the statement.
TEST_F(EdoCtaCtes, StoppedRunLeavesTheGridsEmpty) {
    abre();
    aLaFecha("30/06/2024");
    qv::ui::Espera::UmbralMs = 0;
    qv::ui::Espera::AlMostrar = [](QProgressDialog &d) { d.cancel(); };
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    for (QTableView *g : {w->ui->grdFacCte, w->ui->grdFacCteDlls}) {
        EXPECT_EQ(g->model()->rowCount(), 5);
        EXPECT_TRUE(w->FilasTotales.value(g).isEmpty());
    }
}

}  // namespace
