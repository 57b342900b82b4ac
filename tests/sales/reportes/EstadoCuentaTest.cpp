// The detailed customer statement on a fixture of invoices, payments, a
// credit note and a cancelled invoice written through the wrappers: the
// balance of each document and the totals to the cent, by cut-off date, by
// period and by report type, in pesos and in dollars, and its printed PDF.
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "sales/reportes/TfrmRepEdoCtaCtesDet.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepEdoCtaCtesDet.h"

#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

using qv::test::money;

namespace {

const QDateTime kEnero(QDate(2024, 1, 10), QTime(10, 0));

class EstadoCuenta : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        dolares = f().IDMonedaPorTipo(QStringLiteral("Dólares"));
        // A customer of its own, so that no demo document mixes in.
        Tfunc::Cliente c;
        c.numCliente = 9301;
        c.idMoneda = moneda;
        c.nomCliente = c.paterno = QStringLiteral("ESTADOS DE PRUEBA SA");
        c.rfc = QStringLiteral(" EPR010101AB1");
        c.tipoPersona = QStringLiteral("Moral");
        c.tipoCliente = QStringLiteral("Cliente");
        c.fechaRegistro = kEnero;
        c.idEmpresa = 1;
        cliente = f().AltaClientes(c);
        ASSERT_GT(cliente, 0) << f().MensajeError.toStdString();

        const int a = factura(901, "116", QDate(2024, 1, 10));
        cobra(a, "50.01", "116", QDate(2024, 1, 20));
        cobra(a, "65.99", "65.99", QDate(2024, 4, 5));
        const int b = factura(902, "232", QDate(2024, 2, 1));
        cobra(b, "232", "232", QDate(2024, 3, 15));
        const int c3 = factura(903, "116", QDate(2024, 3, 1));
        notaDeCredito(c3, cliente, 77, QDate(2024, 3, 10));
        const int d = factura(904, "116", QDate(2024, 3, 2));
        ASSERT_GT(f().CancelarFactura(d), 0) << f().MensajeError.toStdString();
        // 100 dollars at 17.25.
        Tfunc::FacturaMaestro e = maestro(905, "T", "100");
        e.idMoneda = e.idMonedaPago = dolares;
        e.tipoCambio = qv::Rate::fromString(QStringLiteral("17.25"));
        e.fechaFactura = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
        EXPECT_GT(f().AltaFacturaMaestro(e), 0) << f().MensajeError.toStdString();
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }

    int factura(qint64 numero, const char *total, const QDate &dia) {
        Tfunc::FacturaMaestro m = maestro(numero, "T", total);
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

    // The first ledger account with a name, as a deposit's bank account.
    int cuentaBanco() {
        return int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                      "WHERE nomcuentacontable <> ''")));
    }
    QString nombreCuenta(int cuenta) {
        return texto(QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" "
                                    "WHERE idcuentacontable = :c"),
                     {{"c", cuenta}});
    }
    // A payment through a deposit slip at noon of its day.
    void pagaConFicha(int idFactura, const char *cantidad, const char *anterior, int ficha, const QDate &dia) {
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, anterior);
        r.formaPago = QStringLiteral("Ficha");
        r.idFichaDeposito = ficha;
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        ASSERT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    // The window on this customer, run as of 30/06/2024 without a message.
    void corre() {
        abre();
        aLaFecha("30/06/2024");
        w->ui->btnEjecutar->click();
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    }

    TfrmRepEdoCtaCtesDet *abre() {
        w = new TfrmRepEdoCtaCtesDet;
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->NumReporte = 3;
        w->show();
        // Only this customer.
        w->ui->rbIndividual->setChecked(true);
        w->IDClienteSel = cliente;
        return w;
    }
    void tipoReporte(int n) {
        w->ui->cbxTipoReporte->setCurrentIndex(n - 1);
        w->cbxTipoReporteChange();
    }
    void aLaFecha(const char *fecha) {
        w->ui->rbALaFecha->click();
        w->ui->edtFecha->setText(QString::fromLatin1(fecha));
    }
    void porPeriodo(int ini, int fin, int ejercicio) {
        w->ui->rbPorPeriodo->click();
        w->ui->edtInicial->setText(QString::number(ini));
        w->ui->edtFinal->setText(QString::number(fin));
        w->ui->edtEjercicio->setText(QString::number(ejercicio));
    }
    ModeloRejilla *modelo(QTableView *g) { return static_cast<ModeloRejilla *>(g->model()); }
    // Document reference → its balance as the grid shows it, read down the
    // rows: a document's balance stands on its last row.
    QMap<QString, QString> saldos(QTableView *g, int colRef, int colSaldo) {
        QMap<QString, QString> out;
        ModeloRejilla *m = modelo(g);
        QString doc;
        for (int r = 4; r < m->rowCount(); ++r) {
            if (m->celda(0, r).contains(QStringLiteral("TOTAL"))) continue;
            if (!m->celda(colRef, r).isEmpty() && m->celda(0, r).contains(u'/')) doc = m->celda(colRef, r);
            if (!m->celda(colSaldo, r).isEmpty()) out.insert(doc, m->celda(colSaldo, r));
        }
        return out;
    }
    int fila(QTableView *g, const QString &etiqueta) {
        ModeloRejilla *m = modelo(g);
        for (int r = 4; r < m->rowCount(); ++r)
            if (m->celda(0, r) == etiqueta) return r;
        return -1;
    }
    // A customer's statement to 30/06/2024 and the references of two of its
    // documents: document and payment date → reference, read down the rows.
    struct CasoReferencias {
        const char *nombre;
        int idCliente;
        QMap<QString, QString> referencias;
    };
    void compruebaReferencias(std::initializer_list<CasoReferencias> casos, const QString &doc1, const QString &doc2) {
        for (const CasoReferencias &c : casos) {
            SCOPED_TRACE(c.nombre);
            abre();
            w->IDClienteSel = c.idCliente;
            aLaFecha("30/06/2024");
            w->ui->btnEjecutar->click();
            EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
            QMap<QString, QString> vistas;
            ModeloRejilla *g = modelo(w->ui->grdFacCte);
            QString doc;
            for (int r = 4; r < g->rowCount(); ++r) {
                if (!g->celda(1, r).isEmpty() && g->celda(0, r).contains(u'/')) doc = g->celda(1, r);
                if (doc.endsWith(doc1) || doc.endsWith(doc2))
                    if (!g->celda(3, r).isEmpty()) vistas.insert(doc + u' ' + g->celda(3, r), g->celda(4, r));
            }
            EXPECT_EQ(vistas, c.referencias);
            delete w.data();
        }
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepEdoCtaCtesDet> w;
    int dolares = 0;
};

const QString kA = QStringLiteral("F-  T901"), kB = QStringLiteral("F-  T902"), kC = QStringLiteral("F-  T903");

TEST_F(EstadoCuenta, BalancesPerDocumentAndTotalsByReportTypeAndPeriod) {
    struct Caso {
        const char *nombre;
        int tipo;
        std::function<void(EstadoCuenta &)> periodo;
        QMap<QString, QString> saldos;
        const char *documentos, *pagado, *saldo;
    };
    const Caso casos[] = {
        // Rows up to the cut-off only: A's April payment is not there yet;
        // the cancelled invoice and the dollar one never show.
        {"todas al 31/03", 3, [](EstadoCuenta &t) { t.aLaFecha("31/03/2024"); },
         {{kA, "65.99"}, {kB, "0.00"}, {kC, "104.40"}}, "464.00", "293.61", "170.39"},
        {"pendientes al 31/03", 1, [](EstadoCuenta &t) { t.aLaFecha("31/03/2024"); },
         {{kA, "65.99"}, {kC, "104.40"}}, "232.00", "61.61", "170.39"},
        {"pendientes al 30/06: A ya pagada", 1, [](EstadoCuenta &t) { t.aLaFecha("30/06/2024"); },
         {{kC, "104.40"}}, "116.00", "11.60", "104.40"},
        {"saldadas enero a marzo", 2, [](EstadoCuenta &t) { t.porPeriodo(1, 3, 2024); },
         {{kB, "0.00"}}, "232.00", "232.00", "0.00"},
        // Only payment rows of the months, notes left out.
        {"pagadas en marzo", 4, [](EstadoCuenta &t) { t.porPeriodo(3, 3, 2024); },
         {{kB, "0.00"}}, "232.00", "232.00", "0.00"},
        // A's payment of April alone: its document row carries the payment and
        // the whole total stands against it.
        {"pagadas en abril", 4, [](EstadoCuenta &t) { t.porPeriodo(4, 4, 2024); },
         {{kA, "50.01"}}, "116.00", "65.99", "50.01"},
    };
    abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        tipoReporte(c.tipo);
        c.periodo(*this);
        w->ui->btnEjecutar->click();
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
        EXPECT_EQ(saldos(w->ui->grdFacCte, 1, 6), c.saldos);
        ModeloRejilla *m = modelo(w->ui->grdFacCte);
        for (const QString &etiqueta : {QStringLiteral("    TOTAL POR PAGAR"), QStringLiteral("       GRAN TOTAL")}) {
            const int r = fila(w->ui->grdFacCte, etiqueta);
            ASSERT_GE(r, 0) << etiqueta.toStdString();
            EXPECT_EQ(m->celda(2, r), QString::fromLatin1(c.documentos));
            EXPECT_EQ(m->celda(5, r), QString::fromLatin1(c.pagado));
            EXPECT_EQ(m->celda(6, r), QString::fromLatin1(c.saldo));
        }
        dlg->clear();
    }
}

TEST_F(EstadoCuenta, PaymentsShareTheDocumentRowThenGetRowsOfTheirOwn) {
    corre();
    ModeloRejilla *m = modelo(w->ui->grdFacCte);
    const int r = 5;  // header row 4 is the customer's
    EXPECT_EQ(m->celda(0, 4), QStringLiteral("  9301     ESTADOS DE PRUEBA SA"));
    EXPECT_EQ(m->celda(1, r), kA);
    EXPECT_EQ(m->celda(3, r), QStringLiteral("20/01/2024"));
    EXPECT_EQ(m->celda(5, r), QStringLiteral("50.01"));
    EXPECT_TRUE(m->celda(6, r).isEmpty());
    EXPECT_TRUE(m->celda(1, r + 1).isEmpty());
    EXPECT_EQ(m->celda(3, r + 1), QStringLiteral("05/04/2024"));
    EXPECT_EQ(m->celda(5, r + 1), QStringLiteral("65.99"));
    EXPECT_EQ(m->celda(6, r + 1), QStringLiteral("0.00"));
    EXPECT_EQ(m->celda(1, r + 3), kC);
    EXPECT_EQ(m->celda(4, r + 3), QStringLiteral("Nota de Crédito No. 77"));
    EXPECT_EQ(m->celda(6, r + 3), QStringLiteral("104.40"));
    EXPECT_EQ(w->FilasTotales.value(w->ui->grdFacCte).size(), 2);
}

// A payment by deposit slip shows the slip's first line of its invoice (the
// collection key, its number and the deposit's bank account), whatever other
// lines of that invoice or of other invoices the slip holds.
TEST_F(EstadoCuenta, SlipPaymentShowsTheFirstLineOfItsInvoiceOnTheSlip) {
    const int a = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE numfactura = 901 AND idcliente = :c"),
                          {{"c", cliente}}));
    const int b = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE numfactura = 902 AND idcliente = :c"),
                          {{"c", cliente}}));
    const int c3 = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE numfactura = 903 AND idcliente = :c"),
                           {{"c", cliente}}));
    const int cuenta = cuentaBanco();
    const QString nomCuenta = nombreCuenta(cuenta);
    const int cobPrimera = int(uno(QStringLiteral("SELECT MIN(idcobranza) FROM cobranzas WHERE clave <> ''")));
    const int cobSegunda = int(uno(QStringLiteral("SELECT MAX(idcobranza) FROM cobranzas WHERE clave <> ''")));
    const QString clave = texto(QStringLiteral("SELECT clave FROM cobranzas WHERE idcobranza = :c"), {{"c", cobPrimera}});
    ASSERT_GT(cuenta, 0);
    ASSERT_NE(cobPrimera, cobSegunda);
    const int deposito = f().AltaDepositos(31, 1, 1, cuenta, 2024, 5);
    ASSERT_GT(deposito, 0) << f().MensajeError.toStdString();
    const int ficha = f().AltaFichas(deposito, 1, 1, 12, QDateTime(QDate(2024, 5, 6), QTime(10, 0)), money("104.40"),
                                     qv::Rate(), QStringLiteral("prueba"), {}, {}, {});
    ASSERT_GT(ficha, 0) << f().MensajeError.toStdString();
    // Another invoice's line first, then two lines of the paid invoice.
    struct Linea {
        int idFactura, numCobro, idCobranza;
    };
    for (const Linea &l : {Linea{b, 3, cobSegunda}, Linea{c3, 5, cobPrimera}, Linea{c3, 9, cobSegunda},
                           Linea{a, 4, cobSegunda}}) {
        Tfunc::FichaDetalle d;
        d.idFicha = ficha;
        d.idFactura = l.idFactura;
        d.cantidadPagada = money("1");
        d.formaPago = QStringLiteral("Efectivo");
        d.numCobro = l.numCobro;
        d.idCobranza = l.idCobranza;
        ASSERT_GT(f().AltaFichasDetalles(d), 0) << f().MensajeError.toStdString();
    }
    pagaConFicha(c3, "104.40", "104.40", ficha, QDate(2024, 5, 6));

    corre();
    ModeloRejilla *m = modelo(w->ui->grdFacCte);
    QStringList referencias;
    for (int fila = 4; fila < m->rowCount(); ++fila)
        if (m->celda(3, fila) == QStringLiteral("06/05/2024")) referencias << m->celda(4, fila);
    EXPECT_EQ(referencias, QStringList{clave + QStringLiteral(" 5 ") + nomCuenta});
    EXPECT_EQ(saldos(w->ui->grdFacCte, 1, 6).value(kC), QStringLiteral("0.00"));
}

// Each slip payment shows the first line of its own invoice on its own slip:
// a line of another customer's invoice ahead of it on the slip, the lines of
// the invoice's other payment on another slip and a cancelled payment's slip
// change nothing of it, and the other customer's statement shows its own
// line of the same slip.
TEST_F(EstadoCuenta, SlipReferencesOfPartPaymentsOfOtherCustomersAndCancelledOnes) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int otro = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
    ASSERT_GT(otro, 0);
    ASSERT_NE(otro, cliente);
    Tfunc::FacturaMaestro m = maestro(920, "T", "116");
    m.idCliente = otro;
    m.fechaFactura = QDateTime(QDate(2024, 5, 1), QTime(9, 0));
    const int ajena = f().AltaFacturaMaestro(m);
    ASSERT_GT(ajena, 0) << f().MensajeError.toStdString();
    const int propia = factura(921, "116", QDate(2024, 5, 1));
    const int cuenta = cuentaBanco();
    const QString nomCuenta = nombreCuenta(cuenta);
    const int deposito = f().AltaDepositos(33, 1, 1, cuenta, 2024, 5);
    ASSERT_GT(deposito, 0) << f().MensajeError.toStdString();
    auto ficha = [&](int numero, const QDate &dia) {
        const int id = f().AltaFichas(deposito, 1, 1, numero, QDateTime(dia, QTime(10, 0)), money("116"), qv::Rate(),
                                      QStringLiteral("prueba"), {}, {}, {});
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    };
    auto linea = [&](int idFicha, int idFactura, int numCobro) {
        Tfunc::FichaDetalle d;
        d.idFicha = idFicha;
        d.idFactura = idFactura;
        d.cantidadPagada = money("1");
        d.formaPago = QStringLiteral("Efectivo");
        d.numCobro = numCobro;
        EXPECT_GT(f().AltaFichasDetalles(d), 0) << f().MensajeError.toStdString();
    };
    const QDate d1(2024, 5, 6), d2(2024, 5, 20), d3(2024, 5, 25);
    const int s1 = ficha(21, d1), s2 = ficha(22, d2), s3 = ficha(23, d3);
    linea(s1, ajena, 11);
    linea(s1, propia, 12);
    linea(s1, propia, 13);
    linea(s3, propia, 31);
    linea(s2, propia, 21);
    pagaConFicha(ajena, "116", "116", s1, d1);
    // Three payments of one invoice on three slips; the one of the third
    // slip is cancelled afterwards.
    pagaConFicha(propia, "50", "116", s1, d1);
    pagaConFicha(propia, "10", "66", s3, d3);
    pagaConFicha(propia, "56", "56", s2, d2);
    qv::db::Query cancela(dbmAdministrativo->cnnAdministrativo,
                          QStringLiteral("UPDATE \"facturas registro\" SET estadoregistropago = 'Cancelado' "
                                         "WHERE idfactura = :f AND idfichadeposito = :s"));
    cancela.bind(QStringLiteral("f"), propia).bind(QStringLiteral("s"), s3).exec();

    compruebaReferencias(
        {
            {"el cliente: sus dos pagos vigentes",
             cliente,
             {{QStringLiteral("F-  T921 06/05/2024"), QStringLiteral(" 12 ") + nomCuenta},
              {QStringLiteral("F-  T921 20/05/2024"), QStringLiteral(" 21 ") + nomCuenta}}},
            {"el otro cliente: su línea de la misma ficha",
             otro,
             {{QStringLiteral("F-  T920 06/05/2024"), QStringLiteral(" 11 ") + nomCuenta}}},
        },
        QStringLiteral("T920"), QStringLiteral("T921"));
}

// Each payment's reference comes from what it names: a payment complement
// the series and number of the receipt its payment record belongs to, a dollar slip its rate (with the
// payment in pesos and the difference against the invoice's rate), a slip
// payment that names no slip the empty slip; payments that name nothing read
// no voucher at all.
TEST_F(EstadoCuenta, PaymentReferencesByWhatEachPaymentNames) {
    const int d = factura(907, "116", QDate(2024, 5, 2));
    Tfunc::FacturaMaestro cp = maestro(908, "P", "0");
    cp.tipoComprobante = QStringLiteral("pago");
    cp.fechaFactura = QDateTime(QDate(2024, 5, 10), QTime(9, 0));
    const int complemento = f().AltaFacturaMaestro(cp);
    ASSERT_GT(complemento, 0) << f().MensajeError.toStdString();
    // The register row names the receipt's payment record, as the receipt's
    // save writes it.
    Tfunc::ComplPago pagoCp;
    pagoCp.idFactura = complemento;
    pagoCp.version = QStringLiteral("2.0");
    pagoCp.fechaPago = QDateTime(QDate(2024, 5, 10), QTime(12, 0));
    pagoCp.monto = money("100");
    const int registroPago = f().AltaFacComplPago(pagoCp);
    ASSERT_GT(registroPago, 0) << f().MensajeError.toStdString();
    Tfunc::FacturaRegistro r = pago(d, "100", "116");
    r.documento = QStringLiteral("ComplPago");
    r.idDocumento = registroPago;
    r.fechaRegistro = QDateTime(QDate(2024, 5, 10), QTime(12, 0));
    ASSERT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();

    // 40 of the 100 dollars of T905 through a slip at 18.00.
    const int t905 = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE numfactura = 905 AND idcliente = :c"),
                             {{"c", cliente}}));
    const int cuenta = cuentaBanco();
    const int deposito = f().AltaDepositos(32, 1, 1, cuenta, 2024, 5);
    ASSERT_GT(deposito, 0) << f().MensajeError.toStdString();
    const int ficha = f().AltaFichas(deposito, 1, 1, 13, QDateTime(QDate(2024, 5, 12), QTime(10, 0)), money("40"),
                                     qv::Rate::fromString(QStringLiteral("18")), QStringLiteral("prueba"), {}, {}, {});
    ASSERT_GT(ficha, 0) << f().MensajeError.toStdString();
    Tfunc::FichaDetalle l;
    l.idFicha = ficha;
    l.idFactura = t905;
    l.cantidadPagada = money("40");
    l.formaPago = QStringLiteral("Transferencia");
    l.numCobro = 6;
    ASSERT_GT(f().AltaFichasDetalles(l), 0) << f().MensajeError.toStdString();
    pagaConFicha(t905, "40", "100", ficha, QDate(2024, 5, 12));

    corre();
    // Pesos: payment date → reference.
    QMap<QString, QString> refs;
    ModeloRejilla *m = modelo(w->ui->grdFacCte);
    for (int fila = 4; fila < m->rowCount(); ++fila)
        if (!m->celda(3, fila).isEmpty()) refs.insert(m->celda(3, fila), m->celda(4, fila));
    EXPECT_EQ(refs.value(QStringLiteral("10/05/2024")), QStringLiteral("Compl. P908"));
    EXPECT_EQ(refs.value(QStringLiteral("20/01/2024")), QStringLiteral(" 0 "));
    EXPECT_EQ(refs.value(QStringLiteral("10/03/2024")), QStringLiteral("Nota de Crédito No. 77"));
    // Dollars: the slip's rate, 40 × 18.00 in pesos, 17.25 − 18.00.
    ModeloRejilla *u = modelo(w->ui->grdFacCteDlls);
    int pagoDlls = -1;
    for (int fila = 4; fila < u->rowCount(); ++fila)
        if (u->celda(5, fila) == QStringLiteral("12/05/2024")) pagoDlls = fila;
    ASSERT_GE(pagoDlls, 0);
    EXPECT_EQ(u->celda(6, pagoDlls), QStringLiteral(" 6 ") + nombreCuenta(cuenta));
    EXPECT_EQ(u->celda(7, pagoDlls), QStringLiteral("40.00"));
    EXPECT_EQ(u->celda(8, pagoDlls), QStringLiteral("18.00"));
    EXPECT_EQ(u->celda(9, pagoDlls), QStringLiteral("720.00"));
    EXPECT_EQ(u->celda(10, pagoDlls), QStringLiteral("-0.75"));
    EXPECT_EQ(saldos(w->ui->grdFacCteDlls, 1, 12).value(QStringLiteral("F-  T905")), QStringLiteral("60.00"));
}

// A payment complement's reference is the receipt its payment record
// belongs to, row by row: one record paying invoices of two customers shows
// in both statements, an invoice paid in part by two receipts shows each (the
// second receipt cancelled since), a cancelled payment row shows nothing, and
// a row naming a record that is not there, or naming one without saying it
// is a complement, shows no receipt.
TEST_F(EstadoCuenta, ComplementReferencesOfTwoCustomersPartPaymentsAndCancelledOnes) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int otro = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
    ASSERT_GT(otro, 0);
    ASSERT_NE(otro, cliente);
    // A receipt and its payment record.
    auto recibo = [&](qint64 numero, const QDate &dia) {
        Tfunc::FacturaMaestro cp = maestro(numero, "P", "0");
        cp.tipoComprobante = QStringLiteral("pago");
        cp.fechaFactura = QDateTime(dia, QTime(9, 0));
        const int id = f().AltaFacturaMaestro(cp);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        Tfunc::ComplPago r;
        r.idFactura = id;
        r.version = QStringLiteral("2.0");
        r.fechaPago = QDateTime(dia, QTime(12, 0));
        r.monto = money("100");
        const int registro = f().AltaFacComplPago(r);
        EXPECT_GT(registro, 0) << f().MensajeError.toStdString();
        return std::pair{id, registro};
    };
    const int rp930 = recibo(930, QDate(2024, 5, 10)).second;
    const auto [p931, rp931] = recibo(931, QDate(2024, 5, 20));
    // A register row of the complement `registro` (as the receipt's save
    // writes it, unless `documento` says otherwise).
    auto pagoComplemento = [&](int idFactura, const char *cantidad, const char *anterior, int registro,
                               const QDate &dia, const char *documento = "ComplPago") {
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, anterior);
        r.documento = QString::fromLatin1(documento);
        r.idDocumento = registro;
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        const int id = f().AltaFacturaRegistro(r);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    };
    const int propia = factura(931, "116", QDate(2024, 5, 1));
    Tfunc::FacturaMaestro m = maestro(932, "T", "116");
    m.idCliente = otro;
    m.fechaFactura = QDateTime(QDate(2024, 5, 1), QTime(9, 0));
    const int ajena = f().AltaFacturaMaestro(m);
    ASSERT_GT(ajena, 0) << f().MensajeError.toStdString();
    pagoComplemento(propia, "50", "116", rp930, QDate(2024, 5, 10));
    pagoComplemento(ajena, "116", "116", rp930, QDate(2024, 5, 10));
    pagoComplemento(propia, "30", "66", rp931, QDate(2024, 5, 20));
    const int cancelado = pagoComplemento(propia, "6", "36", rp930, QDate(2024, 5, 22));
    pagoComplemento(propia, "5", "30", rp931 + 1000, QDate(2024, 5, 24));
    pagoComplemento(propia, "4", "25", rp930, QDate(2024, 5, 26), "");
    for (const QString &sql :
         {QStringLiteral("UPDATE \"facturas registro\" SET estadoregistropago = 'Cancelado' "
                         "WHERE idfacturaregistro = %1")
              .arg(cancelado),
          QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado' WHERE idfactura = %1").arg(p931)})
        dbmAdministrativo->cnnAdministrativo.execute(sql);

    compruebaReferencias(
        {
            {"el cliente: sus dos recibos y las filas sin recibo",
             cliente,
             {{QStringLiteral("F-  T931 10/05/2024"), QStringLiteral("Compl. P930")},
              {QStringLiteral("F-  T931 20/05/2024"), QStringLiteral("Compl. P931")},
              {QStringLiteral("F-  T931 24/05/2024"), QStringLiteral("Compl. 0")},
              {QStringLiteral("F-  T931 26/05/2024"), QStringLiteral(" 0 ")}}},
            {"el otro cliente: el mismo recibo",
             otro,
             {{QStringLiteral("F-  T932 10/05/2024"), QStringLiteral("Compl. P930")}}},
        },
        QStringLiteral("T931"), QStringLiteral("T932"));
}

TEST_F(EstadoCuenta, DollarInvoicesWithTheirBalanceInPesos) {
    corre();
    EXPECT_EQ(saldos(w->ui->grdFacCteDlls, 1, 12), (QMap<QString, QString>{{QStringLiteral("F-  T905"), "100.00"}}));
    ModeloRejilla *m = modelo(w->ui->grdFacCteDlls);
    const int gran = fila(w->ui->grdFacCteDlls, QStringLiteral("       GRAN TOTAL"));
    ASSERT_GE(gran, 0);
    EXPECT_EQ(m->celda(3, 5), QStringLiteral("17.25"));
    EXPECT_EQ(m->celda(12, gran), QStringLiteral("100.00"));
    EXPECT_EQ(m->celda(13, gran), QStringLiteral("1,725.00"));
    // The same invoice by the customer's currency: the customer is in pesos.
    w->ui->btnEjecutarNuevo->click();
    const QMap<QString, QString> mn = saldos(w->ui->grdClientesCtaMN, 1, 11);
    EXPECT_EQ(mn.value(QStringLiteral("F-  T905")), QStringLiteral("1,725.00"));
    EXPECT_EQ(mn.value(kC), QStringLiteral("104.40"));
}

TEST_F(EstadoCuenta, RefusalsStopTheRunAndLeaveTheGrid) {
    struct Caso {
        const char *mensaje;
        std::function<void(EstadoCuenta &)> prepara;
    };
    const Caso casos[] = {
        {"Capture una fecha válida", [](EstadoCuenta &t) { t.aLaFecha(""); }},
        {"Capture el mes inicial",
         [](EstadoCuenta &t) {
             t.porPeriodo(1, 3, 2024);
             t.w->ui->edtInicial->clear();
         }},
        {"Capture el ejercicio",
         [](EstadoCuenta &t) {
             t.porPeriodo(1, 3, 2024);
             t.w->ui->edtEjercicio->clear();
         }},
        {"'2O24' no es un valor entero válido",
         [](EstadoCuenta &t) {
             t.porPeriodo(1, 3, 2024);
             t.w->ui->edtEjercicio->setText(QStringLiteral("2O24"));
         }},
        {"'1a' no es un valor entero válido",
         [](EstadoCuenta &t) {
             t.porPeriodo(1, 3, 2024);
             t.w->ui->edtInicial->setText(QStringLiteral("1a"));
         }},
        {"El mes final debe ser mayor o igual al mes inicial", [](EstadoCuenta &t) { t.porPeriodo(12, 11, 2024); }},
        {"Capture un No. de Doc. inicial", [](EstadoCuenta &t) { t.w->ui->rbPorNoDocumento->click(); }},
        {"El No. de Doc. final debe ser mayor o igual al inicial",
         [](EstadoCuenta &t) {
             t.w->ui->rbPorNoDocumento->click();
             t.w->ui->edtDocIni->setText(QStringLiteral("10"));
             t.w->ui->edtDocFin->setText(QStringLiteral("9"));
         }},
        {"No ha seleccionado al Cliente",
         [](EstadoCuenta &t) {
             t.aLaFecha("31/03/2024");
             t.w->IDClienteSel = 0;
         }},
    };
    abre();
    const int antes = modelo(w->ui->grdFacCte)->rowCount();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        w->ui->edtDocIni->clear();
        w->ui->edtDocFin->clear();
        w->IDClienteSel = cliente;
        c.prepara(*this);
        w->ui->btnEjecutar->click();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(modelo(w->ui->grdFacCte)->rowCount(), antes);
        dlg->clear();
    }
}

TEST_F(EstadoCuenta, PeriodTitle) {
    abre();
    aLaFecha("31/01/2024");
    w->edtFechaExit();
    w->ArmaTituloPeriodo();
    EXPECT_EQ(w->TituloPeriodo, QStringLiteral("Cuentas por cobrar al 31-01-2024"));
    w->ui->cbxTipoDocumento->setCurrentIndex(1);
    w->cbxTipoDocumentoChange();
    porPeriodo(1, 3, 2024);
    w->ArmaTituloPeriodo();
    EXPECT_EQ(w->TituloPeriodo, QStringLiteral("Cuentas por cobrar Recibos de Enero-Marzo del 2024"));
    porPeriodo(3, 3, 2024);
    w->ArmaTituloPeriodo();
    EXPECT_EQ(w->TituloPeriodo, QStringLiteral("Cuentas por cobrar Recibos de Marzo del 2024"));
    // A year with a letter is named, never read as year 0 or 2.
    dlg->clear();
    w->ui->edtEjercicio->setText(QStringLiteral("2O24"));
    w->ArmaTituloPeriodo();
    EXPECT_EQ(w->TituloPeriodo, QStringLiteral("Cuentas por cobrar Recibos"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'2O24' no es un valor entero válido")});
}

TEST_F(EstadoCuenta, PrintsToPdfWithItsFiguresAndOpensFromTheMenu) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepEdoCtaCtesDet")));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "Sin pdftotext.";
    abre();
    aLaFecha("31/03/2024");
    w->ui->btnEjecutar->click();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("edocta.pdf"));
    w->Reporte()->exportaPdf(pdf);
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *t : {"Fecha de impresión", "Cuentas por cobrar al 31-03-2024", "SALDO POR COBRAR", "T901",
                          "104.40", "GRAN TOTAL", "170.39", "Pag. 1/1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The Excel export writes the whole grid.
    const QString xlsx = dir.filePath(QStringLiteral("edocta.xlsx"));
    ModeloRejilla *m = modelo(w->ui->grdFacCte);
    ReporteRejilla::exportaExcel(*w->ui->grdFacCte, xlsx, {2, 5, 6});
    EXPECT_GT(QFileInfo(xlsx).size(), 0);
    EXPECT_GT(m->rowCount(), 4);
}

}  // namespace

namespace {

// Companies that invoice their remissions (gas distributors) see, in the
// pesos statement, the remission invoices again with the collections of the
// remissions they bill; other companies see only the invoice's own rows.
TEST_F(EstadoCuenta, RemissionInvoicesCarryTheRemissionsCollections) {
    Tfunc::DocumentoVenta r;
    r.idEmpresa = r.idSucursal = 1;
    r.idCliente = cliente;
    r.prefijo = QStringLiteral("RM");
    r.idMoneda = moneda;
    r.fecha = QDateTime(QDate(2024, 2, 5), QTime(9, 0));
    r.importe = r.subtotal = r.totalPagar = money("58");
    const int rem = f().AltaRemision(r);
    ASSERT_GT(rem, 0) << f().MensajeError.toStdString();
    Tfunc::ReciboRegistro abono;
    abono.idRecibo = rem;
    abono.fechaRegistro = QDateTime(QDate(2024, 2, 20), QTime(12, 0));
    abono.estadoRegistro = QStringLiteral("Pendiente de pago");
    abono.formaPago = QStringLiteral("Ficha");
    abono.cantidadPagada = money("20");
    abono.saldoAnterior = abono.saldoaPagar = money("58");
    abono.saldoNuevo = money("38");
    ASSERT_GT(f().AltaRemisionRegistro(abono), 0) << f().MensajeError.toStdString();
    const int fac = factura(906, "58", QDate(2024, 2, 6));
    ASSERT_GT(f().AltaFacturaRemision(fac, rem, false, QStringLiteral("prueba")), 0) << f().MensajeError.toStdString();
    const QString kF = QStringLiteral("F-  T906");

    struct Caso {
        const char *clave;
        const char *saldo;
        const char *pagado;
    } casos[] = {{"", "58.00", "293.61"}, {"REZEVE", "38.00", "313.61"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clave);
        dbmAdministrativo->ClaveEmpresa = QString::fromLatin1(c.clave);
        abre();
        tipoReporte(3);
        aLaFecha("31/03/2024");
        w->ui->btnEjecutar->click();
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
        const QMap<QString, QString> s = saldos(w->ui->grdFacCte, 1, 6);
        EXPECT_EQ(s.value(kF), QString::fromLatin1(c.saldo));
        EXPECT_EQ(s.value(kA), QStringLiteral("65.99"));
        const int t = fila(w->ui->grdFacCte, QStringLiteral("       GRAN TOTAL"));
        ASSERT_GE(t, 0);
        EXPECT_EQ(modelo(w->ui->grdFacCte)->celda(2, t), QStringLiteral("522.00"));
        EXPECT_EQ(modelo(w->ui->grdFacCte)->celda(5, t), QString::fromLatin1(c.pagado));
        delete w.data();
    }
    dbmAdministrativo->ClaveEmpresa.clear();
}

// The planner setting the single-customer statement reads under lives only
// inside that read: whatever the connection had before (the default or a
// value of its own) is there again after the run, and no transaction is
// left open on it.
TEST_F(EstadoCuenta, PlannerSettingEndsWithTheRead) {
    qv::db::Connection &c = dbmAdministrativo->cnnAdministrativo;
    auto ordenamiento = [&] {
        qv::db::Query q(c, QStringLiteral("SELECT current_setting('enable_sort') AS v"));
        q.open();
        return q[QStringLiteral("v")].asString();
    };
    for (const char *antes : {"on", "off"}) {
        SCOPED_TRACE(antes);
        if (qv::test::onPostgres()) {
            c.execute(QStringLiteral("SET enable_sort = %1").arg(QString::fromLatin1(antes)));
            ASSERT_EQ(ordenamiento(), QString::fromLatin1(antes));
        }
        corre();
        EXPECT_EQ(saldos(w->ui->grdFacCte, 1, 6).value(kC), QStringLiteral("104.40"));
        EXPECT_EQ(c.transactionDepth(), 0);
        if (qv::test::onPostgres()) {
            EXPECT_EQ(ordenamiento(), QString::fromLatin1(antes));
        }
        delete w.data();
    }
    if (qv::test::onPostgres()) c.execute(QStringLiteral("RESET enable_sort"));
}

}  // namespace

// The texts of each row come as the invoice stores them, whatever they hold:
// accented names of customer and salesman, series that differ only past the
// number, numbers of days and salesman, and a payment on the last day of
// the cut-off late at night.  Two invoices of the same number and day go by
// their series.
TEST_F(EstadoCuenta, RowTextsAsStoredAndSameNumberBySeries) {
    const int n1 = int(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")));
    Tfunc::FacturaMaestro x = maestro(910);
    x.serie = QStringLiteral("Ñ");
    x.fechaFactura = QDateTime(QDate(2024, 6, 1), QTime(9, 0));
    const int enie = f().AltaFacturaMaestro(x);
    ASSERT_GT(enie, 0) << f().MensajeError.toStdString();
    x.serie = QStringLiteral("A");
    const int a = f().AltaFacturaMaestro(x);
    ASSERT_GT(a, 0) << f().MensajeError.toStdString();
    ASSERT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), n1 + 2);
    qv::db::Query u(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("UPDATE facturas SET nomcliente = 'MUÑOZ Y CÍA', numvendedor = 12, "
                                   "nomvendedor = 'JOSÉ PÉREZ' WHERE idcliente = :c"));
    u.bind(QStringLiteral("c"), cliente).exec();
    Tfunc::FacturaRegistro r = pago(enie, "16.50", "116");
    r.fechaRegistro = QDateTime(QDate(2024, 6, 30), QTime(23, 30));
    ASSERT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();

    corre();
    ModeloRejilla *m = modelo(w->ui->grdFacCte);
    EXPECT_EQ(m->celda(0, 4), QStringLiteral("  9301     MUÑOZ Y CÍA"));
    EXPECT_EQ(m->celda(9, 4), QStringLiteral("9301  MUÑOZ Y CÍA"));
    struct Caso {
        QString referencia, fecha, pagoFecha, pago, saldo;
    };
    const Caso casos[] = {
        {QStringLiteral("F-  A910"), QStringLiteral("01/06/2024"), {}, {}, QStringLiteral("116.00")},
        {QStringLiteral("F-  Ñ910"), QStringLiteral("01/06/2024"), QStringLiteral("30/06/2024"),
         QStringLiteral("16.50"), QStringLiteral("99.50")},
    };
    // By series: "A" before the earlier invoices' "T", "Ñ" after them.
    QStringList orden;
    for (int fila = 5; fila < m->rowCount(); ++fila)
        if (!m->celda(1, fila).isEmpty()) orden << m->celda(1, fila);
    EXPECT_EQ(orden.first(), casos[0].referencia);
    EXPECT_EQ(orden.last(), casos[1].referencia);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.referencia.toStdString());
        int fila = -1;
        for (int k = 5; k < m->rowCount() && fila < 0; ++k)
            if (m->celda(1, k) == c.referencia) fila = k;
        ASSERT_GE(fila, 0);
        EXPECT_EQ(m->celda(0, fila), c.fecha);
        EXPECT_EQ(m->celda(3, fila), c.pagoFecha);
        EXPECT_EQ(m->celda(5, fila), c.pago);
        EXPECT_EQ(m->celda(6, fila), c.saldo);
        // The days overdue as the register view counts them (from today).
        EXPECT_EQ(m->celda(7, fila),
                  QString::number(uno(QStringLiteral("SELECT MIN(diasvencidos) FROM vista_facturas_registro_lista "
                                                     "WHERE idfactura = :id"),
                                      {{"id", enie}})));
        EXPECT_EQ(m->celda(8, fila), QStringLiteral("12 JOSÉ PÉREZ"));
        EXPECT_EQ(m->celda(9, fila), QStringLiteral("9301  MUÑOZ Y CÍA"));
    }
}
