// The write-off of residual balances on invoices of 2019 of the demo
// customer written through the wrappers: a balance in pesos, one in dollars
// (its fluctuation to the cent) and one with IEPS written off from the
// window, each with a balanced entry, its register row "Pagado" and the
// clean-up subaccount made on the way; a movement the database refuses
// leaving that invoice untouched and the others written; a movement number
// of its own for each write-off, and a customer account the chart lacks
// leaving nothing of the write-offs it refuses; the invoices that cannot
// get their fluctuation; the checks of each button as one table.
#include "platform/db/ProcedureRegistry.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Espera.h"
#include "reports/TfrmAltaDepuracionSaldos.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaDepuracionSaldos.h"

#include <QListWidget>
#include <QPointer>
#include <QProgressDialog>
#include <QTableView>
#include <QTest>

using qv::test::money;

namespace {

using qv::test::estados::comoEsperado;
using qv::test::estados::escribe;
using T = TfrmAltaDepuracionSaldos;

class Depuracion : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        dolares = f().IDMonedaPorTipo(QStringLiteral("Dólares"));
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    // An invoice of the demo customer dated in 2019 with `pagado` of its
    // total already collected.
    int factura(qint64 numero, const char *total, const char *pagado, int mes, int moneda = 0,
                const char *tasa = nullptr, const char *ieps = nullptr) {
        Tfunc::FacturaMaestro m = maestro(numero, "D", total);
        m.fechaFactura = QDateTime(QDate(2019, mes, 10), QTime(9, 0));
        if (moneda) m.idMoneda = m.idMonedaPago = moneda;
        if (tasa) m.tipoCambio = qv::Rate::fromString(QString::fromLatin1(tasa));
        if (ieps) m.ieps = money(ieps);
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        if (QString::fromLatin1(pagado) != QLatin1String("0")) {
            Tfunc::FacturaRegistro r = pago(id, pagado, total);
            r.fechaRegistro = QDateTime(QDate(2019, mes, 20), QTime(12, 0));
            EXPECT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
        }
        return id;
    }
    T *abre(const char *persona = "Cliente") {
        w = new T;
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->TipoPersona = QString::fromLatin1(persona);
        w->show();
        return w;
    }
    // The months of 2019 and the maximum, then "Ejecutar".
    void lista(const char *maximo) {
        QTest::mouseClick(w->ui->rbPorPeriodo, Qt::LeftButton);
        escribe(w->ui->edtInicial, QStringLiteral("1"));
        escribe(w->ui->edtFinal, QStringLiteral("12"));
        escribe(w->ui->edtEjercicio, QStringLiteral("2019"));
        escribe(w->ui->edtSaldoMax, QString::fromLatin1(maximo));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    }
    // The visible columns of the list's data rows, the box as [x] or [ ].
    QString volcado() const {
        const auto *m = static_cast<ModeloRejilla *>(w->ui->grdFac->model());
        QString out;
        for (int r = 4; r < m->rowCount(); ++r) {
            const QVariant marca = m->data(m->index(r, T::ColMarca), Qt::CheckStateRole);
            QStringList celdas{!marca.isValid()               ? QString()
                               : marca.toInt() == Qt::Checked ? QStringLiteral("[x]")
                                                              : QStringLiteral("[ ]")};
            for (int c = T::ColFecha; c <= T::ColImporte; ++c) celdas << m->celda(c, r);
            out += celdas.join(u'|') + u'\n';
        }
        return out;
    }
    // A row's box clicked as a person does.
    void clicMarca(int fila) {
        QTableView *g = w->ui->grdFac;
        const QRect r = g->visualRect(g->model()->index(fila, T::ColMarca));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    qv::Currency saldo(int idFactura) {
        return qv::Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"), {{"f", idFactura}}));
    }
    // Each write-off's movement: its debits and credits, in raw units.
    std::pair<qint64, qint64> sumas(int idFactura) {
        const QString base = QStringLiteral(
            "SELECT COALESCE(SUM(importe), 0) FROM contabilidad WHERE documentoref = 'Depura' AND iddocumento = :f "
            "AND tipomovimiento = '%1'");
        return {uno(base.arg(QStringLiteral("Cargo")), {{"f", idFactura}}),
                uno(base.arg(QStringLiteral("Abono")), {{"f", idFactura}})};
    }
    qint64 escritos(int idFactura) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"depuracion saldos\" WHERE idfactura = :f"),
                   {{"f", idFactura}}) +
               uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documentoref = 'Depura' "
                                  "AND iddocumento = :f"),
                   {{"f", idFactura}}) +
               uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" WHERE idfactura = :f "
                                  "AND formapago = 'Depuración'"),
                   {{"f", idFactura}});
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<T> w;
    int dolares = 0;
};

// Pesos, dollars and IEPS in one press: the list under the maximum (the
// balance equal to it left out), every invoice ticked; each entry balanced,
// balances 0, "Pagado"; the day's entry on the "CONTABILIDAD" tab.
TEST_F(Depuracion, WritesOffPesosDollarsAndIepsWithBalancedEntries) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmAltaDepuracionSaldos")));
    const int a = factura(9601, "116", "115.50", 2);
    // 0.03 dollars at 17.3311: 0.52 in pesos, 0.49 of fluctuation.
    const int b = factura(9602, "100", "99.97", 3, dolares, "17.3311");
    // 12.60 of 126.00 with 10.00 of IEPS: 1.00 of IEPS moves.
    const int c = factura(9603, "126", "113.40", 4, 0, nullptr, "10");
    factura(9604, "116", "96", 5);  // 20.00: not below the maximum
    factura(9605, "116", "86", 6);  // 30.00
    abre();
    lista("20");
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    comoEsperado(volcado(), "depuracion_lista");

    QTest::mouseClick(w->ui->btnDepurarSel, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Los datos se registraron correctamente")});
    for (int id : {a, b, c}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(saldo(id).isZero());
        const auto [cargos, abonos] = sumas(id);
        EXPECT_GT(cargos, 0);
        EXPECT_EQ(cargos, abonos);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" WHERE idfactura = :f "
                                     "AND formapago = 'Depuración' AND estadoregistro = 'Pagado'"),
                      {{"f", id}}),
                  1);
    }
    // The fluctuation to the cent, on the customer's fluctuation account.
    EXPECT_EQ(uno(QStringLiteral("SELECT c.importe FROM contabilidad c JOIN clientes k ON "
                                 "k.idcuentafluctuacion = c.idcuentacontable WHERE c.documentoref = 'Depura' "
                                 "AND c.iddocumento = :f AND k.idcliente = :k"),
                  {{"f", b}, {"k", cliente}}),
              money("0.49").raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT importe FROM contabilidad WHERE documentoref = 'Depura' "
                                 "AND iddocumento = :f AND idcuentacontable = :d AND tipomovimiento = 'Cargo'"),
                  {{"f", b}, {"d", w->IDCuentaDiferencias}}),
              money("0.52").raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documentoref = 'Depura' "
                                 "AND iddocumento = :f AND importe = :i"),
                  {{"f", c}, {"i", qlonglong(money("1").raw())}}),
              2);
    // Those two lines go with the write-off's others, stored column for
    // column as the IEPS procedure stores them (called again here with the
    // write-off's values under a movement of its own).
    const auto lineasIEPS = [&](qint64 movimiento) {
        qv::db::Query q(f().Conexion(), QStringLiteral("SELECT * FROM contabilidad WHERE nummovimiento = :m AND "
                                                       "importe = :i ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("m"), movimiento).bind(QStringLiteral("i"), qlonglong(money("1").raw()));
        QStringList filas;
        for (q.open(); !q.eof(); q.next()) {
            QStringList campos;
            for (const QString &col : q.fieldNames())
                if (col != QLatin1String("idcontabilidad") && col != QLatin1String("nummovimiento") &&
                    col != QLatin1String("fechacreado"))
                    campos << col + u'=' + q.field(col).asString();
            filas << campos.join(u' ');
        }
        return filas;
    };
    const qint64 movC = uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE documentoref = 'Depura' "
                                           "AND iddocumento = :f"),
                            {{"f", c}});
    {
        qv::db::Query q(f().Conexion(), QStringLiteral("SELECT iddocumentoref, numpoliza, fecha, ejercicio, mes "
                                                       "FROM contabilidad WHERE nummovimiento = :m"));
        q.bind(QStringLiteral("m"), movC);
        q.open();
        ASSERT_FALSE(q.eof());
        ASSERT_GT(f().GuardarContaIEPS(
                      c, 987654, money("12.60"), money("126"), q.field(QStringLiteral("iddocumentoref")).asInteger(),
                      QStringLiteral("Depura"), QString(), q.field(QStringLiteral("numpoliza")).asInteger(),
                      q.field(QStringLiteral("fecha")).asDateTime(), q.field(QStringLiteral("ejercicio")).asInteger(),
                      q.field(QStringLiteral("mes")).asInteger(), 0, QStringLiteral("Depuracion de saldos"),
                      qv::Currency(), false),
                  0)
            << f().MensajeError.toStdString();
    }
    EXPECT_EQ(lineasIEPS(movC).size(), 2);
    EXPECT_EQ(lineasIEPS(movC), lineasIEPS(987654));
    f().Conexion().execute(QStringLiteral("DELETE FROM contabilidad WHERE nummovimiento = 987654"));
    // The clean-up subaccount was made under "GASTOS NO DEDUCIBLES".
    EXPECT_EQ(w->IDCuentaDiferencias,
              f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES")),
                                        QStringLiteral("Diferencias")));
    // Listed again: only the invoices at or above the maximum are left, so none.
    comoEsperado(volcado(), "depuracion_vacia");

    dlg->clear();
    w->ui->PageControl->setCurrentWidget(w->ui->tbsContabilidad);
    escribe(w->ui->edtEjercicioCon, QStringLiteral("2024"));
    QTest::keyClick(w->ui->edtEjercicioCon, Qt::Key_Return);
    ASSERT_EQ(w->ui->lbxNumPoliza->count(), 1) << dlg->texts().join(u'\n').toStdString();
    EXPECT_EQ(w->ui->lbxNumPoliza->item(0)->text(), QStringLiteral("6-1"));
    QListWidgetItem *item = w->ui->lbxNumPoliza->item(0);
    QTest::mouseClick(w->ui->lbxNumPoliza->viewport(), Qt::LeftButton, {},
                      w->ui->lbxNumPoliza->visualItemRect(item).center());
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    comoEsperado(qv::test::estados::volcado(w->ui->grdPolizaDep, 3), "depuracion_poliza");
}

// A dollar invoice's IEPS share is in dollars, as its IEPS: it goes into the
// peso books at the invoice's own rate (0.20 dollars of IEPS of 2.00 written
// off at 17.3311: 3.4662), and the entry balances.
TEST_F(Depuracion, TheIEPSShareOfADollarInvoiceIsPostedInPesos) {
    const int id = factura(9606, "100", "98", 7, dolares, "17.3311", "10");
    abre();
    lista("50");
    QTest::mouseClick(w->ui->btnDepurarSel, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Los datos se registraron correctamente")});
    EXPECT_TRUE(saldo(id).isZero());
    // The invoice's IEPS in pesos, 10.00 x 17.3311 = 173.311 -> 173.31; the
    // share of the 2.00 written off of its 100.00: 173.31 x 2 / 100 = 3.4662
    // -> 3.47, to the cent.
    const qint64 enPesos = money("3.47").raw();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documentoref = 'Depura' "
                                 "AND iddocumento = :f AND importe = :i AND numdocumento <> ''"),
                  {{"f", id}, {"i", qlonglong(enPesos)}}),
              2);
    const auto [cargos, abonos] = sumas(id);
    EXPECT_GT(cargos, 0);
    EXPECT_EQ(cargos, abonos);
}

// The second of three invoices has its movement refused: it stays, unticked,
// with nothing of it written; the first and third are written off and gone
// from the list; one message names it, after the last unit of work.
TEST_F(Depuracion, ARefusedMovementLeavesThatInvoiceUntouchedAndTheOthersWritten) {
    const int a = factura(9611, "116", "115", 2);
    const int b = factura(9612, "116", "114", 3);
    const int c = factura(9613, "116", "113", 4);
    abre();
    lista("5");
    ASSERT_EQ(w->ui->grdFac->model()->rowCount(), 8);
    int lineas = 0;
    {
        qv::db::ScopedProcedureHook gancho(
            [&](const qv::db::ProcedureInfo &info, qv::db::Connection &) -> std::optional<int> {
                if (qv::db::normaliseProcedureName(info.name) !=
                    qv::db::normaliseProcedureName(QStringLiteral("stpAltaContabilidadLineas;1")))
                    return std::nullopt;
                return ++lineas == 2 ? std::optional<int>(-404) : std::nullopt;
            });
        QTest::mouseClick(w->ui->btnDepurarSel, Qt::LeftButton);
    }
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->texts().first().contains(QStringLiteral("Factura D9612: "))) << dlg->texts().first().toStdString();
    EXPECT_TRUE(dlg->texts().first().contains(QStringLiteral("No se guardó el movimiento")));
    EXPECT_TRUE(saldo(a).isZero());
    EXPECT_TRUE(saldo(c).isZero());
    EXPECT_EQ(saldo(b), money("2"));
    EXPECT_EQ(escritos(b), 0);
    EXPECT_EQ(escritos(a), escritos(c));
    comoEsperado(volcado(), "depuracion_rechazo");
}

// Each invoice written off under a movement number of its own, taken in
// order, its lines under it; a customer account the chart lacks refuses
// each write-off of that customer before its lines, and leaves nothing of
// it (the write-off row, its register row, a movement number).
TEST_F(Depuracion, EachWriteOffTakesItsOwnMovementAndAMissingAccountLeavesNothing) {
    const auto movimientos = [this](int idFactura) {
        return uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE documentoref = "
                                  "'Depura' AND iddocumento = :f"),
                   {{"f", idFactura}});
    };
    const auto numero = [this](int idFactura) {
        return uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documentoref = 'Depura' AND "
                                  "iddocumento = :f"),
                   {{"f", idFactura}});
    };
    const qint64 antes = uno(QStringLiteral("SELECT COALESCE(MAX(nummovimiento), 0) FROM contabilidad"));
    const int a = factura(9631, "116", "115", 2);
    const int b = factura(9632, "116", "114", 3);
    abre();
    lista("5");
    QTest::mouseClick(w->ui->btnDepurarSel, Qt::LeftButton);
    const QStringList bien{QStringLiteral("Los datos se registraron correctamente")};
    ASSERT_EQ(dlg->texts(), bien);
    EXPECT_TRUE(saldo(a).isZero());
    EXPECT_TRUE(saldo(b).isZero());
    EXPECT_EQ(movimientos(a), 1);
    EXPECT_EQ(movimientos(b), 1);
    for (int id : {a, b}) EXPECT_EQ(sumas(id).first, sumas(id).second);
    const qint64 na = numero(a), nb = numero(b);
    EXPECT_GT(na, antes);
    EXPECT_EQ(nb, na + 1);

    const int c = factura(9633, "116", "115", 4);
    const int d = factura(9634, "116", "114", 5);
    {
        qv::db::Query q(business(), QStringLiteral("UPDATE clientes SET idcuentacontable = 987654 WHERE idcliente = :c"));
        q.bind(QStringLiteral("c"), cliente);
        q.exec();
    }
    delete w.data();
    abre();
    lista("5");
    const qsizetype dichos = dlg->texts().size();
    const qint64 filas = uno(QStringLiteral("SELECT COUNT(*) FROM \"depuracion saldos\""));
    QTest::mouseClick(w->ui->btnDepurarSel, Qt::LeftButton);
    ASSERT_EQ(dlg->texts().size(), dichos + 1);
    const QString m = dlg->texts().last();
    for (const char *factura : {"Factura D9633: ", "Factura D9634: "})
        EXPECT_TRUE(m.contains(QString::fromLatin1(factura))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("No se guardó el movimiento de abono al cliente."))) << m.toStdString();
    EXPECT_EQ(escritos(c) + escritos(d), 0);
    EXPECT_EQ(saldo(c), money("1"));
    EXPECT_EQ(saldo(d), money("2"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"depuracion saldos\"")), filas);
    // The numbers the refused write-offs took went back with them: the next one follows b's.
    {
        qv::db::Query q(business(), QStringLiteral("UPDATE clientes SET idcuentacontable = :k WHERE idcliente = :c"));
        q.bind(QStringLiteral("k"), uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM contabilidad WHERE "
                                                       "documentoref = 'Depura' AND iddocumento = :f AND "
                                                       "tipomovimiento = 'Abono'"),
                                        {{"f", a}}));
        q.bind(QStringLiteral("c"), cliente);
        q.exec();
    }
    delete w.data();
    abre();
    lista("5");
    const qsizetype vistos = dlg->texts().size();
    QTest::mouseClick(w->ui->btnDepurarSel, Qt::LeftButton);
    ASSERT_EQ(dlg->texts().size(), vistos + 1);
    EXPECT_EQ(dlg->texts().last(), bien.first());
    EXPECT_EQ(numero(c), nb + 1);
    EXPECT_EQ(numero(d), nb + 2);
}

// Dollar invoices whose fluctuation cannot be had: a rate of 1 gives none, a
// customer whose fluctuation account cannot be made has none; both stay,
// unticked, and the one closing message names each.
TEST_F(Depuracion, DollarInvoicesWithoutFluctuationAreSkippedAndNamed) {
    const int a = factura(9621, "100", "99.90", 2, dolares, "1");
    const int b = factura(9622, "100", "99.90", 3, dolares, "18.5");
    {
        qv::db::Query q(business(), QStringLiteral("UPDATE clientes SET idcuentafluctuacion = 0 WHERE idcliente = :c"));
        q.bind(QStringLiteral("c"), cliente);
        q.exec();
    }
    abre();
    lista("5");
    {
        qv::db::ScopedProcedureHook gancho(
            [&](const qv::db::ProcedureInfo &info, qv::db::Connection &) -> std::optional<int> {
                if (qv::db::normaliseProcedureName(info.name) ==
                    qv::db::normaliseProcedureName(QStringLiteral("stpAltaCtaFluctuacionCte;1")))
                    return -1;
                return std::nullopt;
            });
        QTest::mouseClick(w->ui->btnDepurarSel, Qt::LeftButton);
    }
    ASSERT_EQ(dlg->texts().size(), 1);
    const QString m = dlg->texts().first();
    EXPECT_TRUE(m.contains(QStringLiteral("Factura D9621: No se se generó fluctuación, verifique.")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Factura D9622: Falta la cuenta de Fluctuación del Cliente.")))
        << m.toStdString();
    EXPECT_EQ(escritos(a) + escritos(b), 0);
    EXPECT_EQ(saldo(b), money("0.10"));
}

// Opened from the menu's registry in supplier mode: a supplier's dollar
// invoice written off with the sides the other way round (clean-up credited,
// supplier and fluctuation charged), balanced to the cent.
TEST_F(Depuracion, SupplierModeFromTheRegistry) {
    Tfunc::FacturaMaestro m = maestro(9641, "P", "100");
    m.tipoFactura = QStringLiteral("Proveedor");
    m.idCliente = 0;
    m.idProveedor = proveedor;
    m.idMoneda = m.idMonedaPago = dolares;
    m.tipoCambio = qv::Rate::fromString(QStringLiteral("18.1234"));
    m.fechaFactura = QDateTime(QDate(2019, 8, 1), QTime(9, 0));
    const int id = f().AltaFacturaMaestro(m);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    Tfunc::FacturaRegistro r = pago(id, "99.95", "100");
    r.fechaRegistro = QDateTime(QDate(2019, 8, 20), QTime(12, 0));
    ASSERT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();

    w = static_cast<T *>(qv::shell::VentanasRegistro::abre(
        QStringLiteral("TfrmAltaDepuracionSaldos"), nullptr, QStringLiteral("  -  DEPURACIÓN DE SALDOS DE PROVEEDORES"),
        {{QStringLiteral("TipoPersona"), QStringLiteral("Proveedor")}}));
    ASSERT_NE(w.data(), nullptr);
    EXPECT_EQ(w->TipoPersona, QStringLiteral("Proveedor"));
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  DEPURACIÓN DE SALDOS DE PROVEEDORES")));
    w->Hoy = [] { return QDate(2024, 6, 15); };
    w->ui->edtFecha->setText(QStringLiteral("15/06/2024"));
    lista("1");
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    // 0.05 dollars at 18.1234: 0.91 in pesos, 0.86 of fluctuation.
    comoEsperado(volcado(), "depuracion_proveedor");
    QTest::mouseClick(w->ui->btnDepurarSel, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Los datos se registraron correctamente")});
    EXPECT_TRUE(saldo(id).isZero());
    const auto [cargos, abonos] = sumas(id);
    EXPECT_EQ(cargos, money("0.91").raw());
    EXPECT_EQ(abonos, money("0.91").raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT importe FROM contabilidad WHERE documentoref = 'Depura' "
                                 "AND iddocumento = :f AND idcuentacontable = :d AND tipomovimiento = 'Abono'"),
                  {{"f", id}, {"d", w->IDCuentaDiferencias}}),
              money("0.91").raw());
    // The window as a clerk sees it, for review.
    if (qEnvironmentVariableIsSet("QV_CAPTURAS"))
        w->grab().save(qEnvironmentVariable("QV_CAPTURAS") + "/depuracion.png");
}

// A long write-off stopped from its wait leaves the invoices not reached
// untouched and ticked, and says so once.
TEST_F(Depuracion, StoppedWriteOffLeavesTheRestUntouched) {
    const int a = factura(9651, "116", "115", 2);
    const int b = factura(9652, "116", "115", 3);
    abre();
    lista("5");
    qv::ui::Espera::UmbralMs = 0;
    qv::ui::Espera::AlMostrar = [](QProgressDialog &d) { d.cancel(); };
    QTest::mouseClick(w->ui->btnDepurarSel, Qt::LeftButton);
    qv::ui::Espera::UmbralMs = 2000;
    qv::ui::Espera::AlMostrar = nullptr;
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->texts().first().contains(QStringLiteral("Se canceló la depuración")));
    EXPECT_EQ(escritos(a) + escritos(b), 0);
    EXPECT_TRUE(w->Marcada(5));
    EXPECT_TRUE(w->Marcada(6));
}

// Each refusal alone, with its message and its field; nothing listed and
// nothing written.
TEST_F(Depuracion, ChecksOfEachButtonAsOneTable) {
    factura(9631, "116", "115", 2);
    struct Caso {
        const char *nombre;
        std::function<void(Depuracion &)> prepara;
        QPushButton *Ui::TfrmAltaDepuracionSaldos::*boton;
        const char *mensaje;
        const char *foco;
    };
    auto periodo = [](const char *ini, const char *fin, const char *ej, const char *max) {
        return [=](Depuracion &t) {
            QTest::mouseClick(t.w->ui->rbPorPeriodo, Qt::LeftButton);
            t.w->ui->edtInicial->setText(QString::fromLatin1(ini));
            t.w->ui->edtFinal->setText(QString::fromLatin1(fin));
            t.w->ui->edtEjercicio->setText(QString::fromLatin1(ej));
            t.w->ui->edtSaldoMax->setText(QString::fromLatin1(max));
        };
    };
    using U = Ui::TfrmAltaDepuracionSaldos;
    const Caso casos[] = {
        {"saldo con letras", periodo("1", "12", "2019", "12a"), &U::btnEjecutar,
         "'12a' no es un valor numérico válido.", "edtSaldoMax"},
        {"saldo negativo", periodo("1", "12", "2019", "-5"), &U::btnEjecutar,
         "El saldo máximo por aplicar no puede ser negativo", "edtSaldoMax"},
        {"meses al revés", periodo("3", "2", "2019", "5"), &U::btnEjecutar,
         "El mes final debe ser mayor o igual al mes inicial", "edtFinal"},
        {"letras en el ejercicio", periodo("1", "2", "2O19", "5"), &U::btnEjecutar,
         "'2O19' no es un valor entero válido", "edtEjercicio"},
        {"letras en el mes", periodo("1", "1b", "2019", "5"), &U::btnEjecutar, "'1b' no es un valor entero válido",
         "edtFinal"},
        {"individual sin cliente",
         [periodo](Depuracion &t) {
             periodo("1", "12", "2019", "5")(t);
             t.w->ui->rbIndividual->setChecked(true);
         },
         &U::btnEjecutar, "No ha seleccionado al Cliente", "rbIndividual"},
        {"fecha posterior a hoy",
         [](Depuracion &t) {
             t.w->ui->edtFecha->setText(QStringLiteral("16/06/2024"));
             t.w->ui->edtSaldoMax->setText(QStringLiteral("5"));
         },
         &U::btnEjecutar, "No puede capturar una fecha posterior a la del día de hoy", nullptr},
        {"aplicar sin marcas",
         [periodo](Depuracion &t) {
             periodo("1", "12", "2019", "5")(t);
             QTest::mouseClick(t.w->ui->btnEjecutar, Qt::LeftButton);
             t.clicMarca(5);
             t.dlg->clear();
         },
         &U::btnDepurarSel, "No ha seleccionado ninguna factura para depurar", "grdFac"},
        {"aplicar sin fecha",
         [periodo](Depuracion &t) {
             periodo("1", "12", "2019", "5")(t);
             QTest::mouseClick(t.w->ui->btnEjecutar, Qt::LeftButton);
             t.w->ui->edtFecha->setText(QString());
             t.dlg->clear();
         },
         &U::btnDepurarSel, "Capture una fecha para la depuración", "edtFecha"},
    };
    const qint64 antes = filas("depuracion saldos");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abre();
        c.prepara(*this);
        dlg->clear();
        const bool aplicar = c.boton == &U::btnDepurarSel;
        const int filasAntes = w->ui->grdFac->model()->rowCount();
        QTest::mouseClick(w->ui.get()->*c.boton, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        if (c.foco) {
            ASSERT_TRUE(w->focusWidget());
            EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.foco));
        }
        EXPECT_EQ(w->ui->grdFac->model()->rowCount(), aplicar ? filasAntes : 5);
        EXPECT_EQ(filas("depuracion saldos"), antes);
        delete w.data();
    }
}

}  // namespace
