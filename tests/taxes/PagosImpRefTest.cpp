// The referenced tax payments of one year on the demo firm: the grids'
// recomputation as a table of cases; a transfer month typed by keys and
// mouse, saved (tax rows, transfer, bank abono, statement line, per tax its
// register row, payment line and ledger lines under one movement) and read
// back; a cheque month; the refusals leaving nothing; a refusal at each
// write step leaving nothing; a re-save replacing the month; a reconciled
// payment refusing the re-save; the load of declared-in-zeros months,
// several capture lines and complementary declarations.
#include "accounting/polizas/TfrmVerContabilidad.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "taxes/GuardaImpRef.h"
#include "taxes/TfrmAltaPagoImpuestos.h"
#include "taxes/TfrmAltaPagosImpRef.h"
#include "taxes/TfrmRepPagosProvImp.h"
#include "taxes/TfrmSeleccionaMes.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaPagoImpuestos.h"
#include "ui_TfrmAltaPagosImpRef.h"
#include "ui_TfrmSeleccionaMes.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using qv::Currency;
using qv::taxes::MesImpRef;
using qv::taxes::RejillaImpRef;

namespace {

// ---- Recomputation, widget-free -------------------------------------------

struct CasoRecalculo {
    const char *nombre;
    bool complementaria;
    std::vector<std::pair<int, const char *>> celdas;  // row, text (column 3)
    std::vector<std::pair<int, const char *>> esperado;
};

TEST(RecalculoImpRef, CadaBloqueYElSaldoPorAplicar) {
    const CasoRecalculo casos[] = {
        {"ISR con subsidio",
         false,
         {{15, "1000"}, {16, "50"}, {17, "10"}, {18, "60"}, {9, "1500"}},
         {{20, "1,000.00"}, {10, "500.00"}, {9, "1,500.00"}, {15, "1,000.00"}}},
        {"ISR en ceros", false, {{15, "0"}}, {{20, "0.00"}, {10, "0"}}},
        {"ISR en blanco", false, {}, {{20, ""}, {10, "0"}}},
        {"ISR compensado de más", false, {{15, "100"}, {19, "150"}}, {{20, "-50.00"}, {10, "50.00"}}},
        {"IVA sin el saldo a favor",
         false,
         {{48, "800"}, {52, "300"}, {53, "200"}, {9, "800"}},
         {{51, "800.00"}, {10, "0.00"}}},
        {"IVA en ceros", false, {{48, "0"}}, {{51, "0.00"}}},
        {"Arrendamiento y honorarios",
         false,
         {{42, "100"}, {43, "5"}, {36, "200"}},
         {{45, "105.00"}, {39, "200.00"}, {10, "-305.00"}}},
        {"IVA complementario",
         true,
         {{54, "800"}, {60, "300"}, {9, "500"}},
         {{57, "500.00"}, {61, "500.00"}, {10, "0.00"}}},
        {"Pago anterior mayor", true, {{54, "300"}, {60, "800"}}, {{57, "-500.00"}, {61, "-500.00"}, {10, "500.00"}}},
        {"Complementaria vacía", true, {}, {{23, ""}, {10, "0.00"}}},
        {"ISR complementario",
         true,
         {{15, "1000"}, {18, "100"}, {19, "50"}, {22, "350"}, {9, "500"}},
         {{20, "500.00"}, {23, "500.00"}, {10, "0.00"}}},
    };
    for (const CasoRecalculo &c : casos) {
        RejillaImpRef r(c.complementaria);
        ModeloRejilla m(RejillaImpRef::kColumnas);
        r.construye(m, QStringLiteral("EMPRESA"), {});
        for (const auto &[fila, texto] : c.celdas) m.ponCelda(3, fila, QString::fromLatin1(texto));
        r.recalcula(m);
        for (const auto &[fila, texto] : c.esperado)
            EXPECT_EQ(m.celda(3, fila), QString::fromLatin1(texto)) << c.nombre << " fila " << fila;
        // The year's column sums the amount rows.
        for (const auto &[fila, texto] : c.celdas) {
            if (!r.esImporte(fila)) continue;
            EXPECT_EQ(m.celda(RejillaImpRef::kColAcumulado, fila),
                      RejillaImpRef::formato(RejillaImpRef::importe(m.celda(3, fila))))
                << c.nombre;
        }
    }
}

TEST(RecalculoImpRef, LasRejillasTienenSusRenglones) {
    RejillaImpRef n(false), c(true);
    ModeloRejilla mn(RejillaImpRef::kColumnas), mc(RejillaImpRef::kColumnas);
    n.construye(mn, QStringLiteral("Empresa"), [](const QString &) { return 7; });
    c.construye(mc, QStringLiteral("Empresa"), {});
    EXPECT_EQ(mn.rowCount(), 71);
    EXPECT_EQ(mc.rowCount(), 79);
    EXPECT_EQ(mn.celda(0, 70), QStringLiteral("Registrado"));
    EXPECT_EQ(mc.celda(0, 78), QStringLiteral("Modificar"));
    EXPECT_EQ(mn.celda(1, 29), QStringLiteral("ISR ASIM. A SAL."));
    EXPECT_EQ(mn.celda(RejillaImpRef::kColTipo, 55), QStringLiteral("IVA con otras Retenciones Pagadas"));
    EXPECT_EQ(mn.celda(RejillaImpRef::kColIDTipo, 14), QStringLiteral("7"));
    EXPECT_EQ(mc.celda(0, 22), QStringLiteral("Monto Pago Anterior"));
    EXPECT_EQ(mc.celda(0, 67), QStringLiteral("Cantidad Pagada"));
    EXPECT_EQ(mc.celda(0, 48), QStringLiteral("Cantidad a cargo"));
    EXPECT_EQ(mn.celda(5, 2), QStringLiteral("MAYO"));
    // "Limpiar pantalla" keeps the normal grid's edit mark; the ids go.
    mn.ponCelda(4, 69, QStringLiteral("-1"));
    mn.ponCelda(4, 61, QStringLiteral("9"));
    mn.ponCelda(4, 70, QStringLiteral("-1"));
    n.limpiaMes(mn, 4);
    EXPECT_EQ(mn.celda(4, 69), QStringLiteral("-1"));
    EXPECT_TRUE(mn.celda(4, 61).isEmpty());
    EXPECT_TRUE(mn.celda(4, 70).isEmpty());
    EXPECT_FALSE(n.esEditable(21));
    EXPECT_TRUE(n.esFecha(21));
    EXPECT_FALSE(c.esEditable(23));
}

// ---- The window on the demo firm --------------------------------------------

// The demo firm with its bank account and the dialog double.
class ImpuestosSATDb : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        dbm().RazonSocial = QStringLiteral("ESCUELA KEMPER URGATE, S.C.");
        dbm().ClaveModificar = QStringLiteral("Contador1");
        banco = int(uno(
            QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 AND numbanco = 1")));
        ASSERT_GT(banco, 0);
        nomBanco = QString();
        {
            qv::db::Query q(business(), QStringLiteral("SELECT nomcuentabancocve FROM vista_bancos_cuentas WHERE "
                                                       "idcuentacontable = :c"));
            q.bind(QStringLiteral("c"), banco);
            q.open();
            nomBanco = q.field(QStringLiteral("nomcuentabancocve")).asString();
        }
        menu = std::make_unique<QWidget>();
        menu->show();
    }
    void TearDown() override {
        menu.reset();
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    QString texto(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> v = {}) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, x] : v) q.bind(QString::fromLatin1(n), x);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
    int cuentaImpuesto(const char *subcuenta) {
        return f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS")),
                                         QString::fromLatin1(subcuenta));
    }
    int alta(const char *tipo, int mes, const char *declaracion, const char *impuesto, const char *linea,
             const char *operacion, const char *pagoAnt = "0") {
        Tfunc::Impuesto i;
        i.idEmpresa = i.idSucursal = 1;
        i.idTipoImpuesto = f().IDTipoImpuestoPorNombre(QString::fromLatin1(tipo));
        i.ejercicio = 2024;
        i.mes = mes;
        i.tipoDeclaracion = QString::fromLatin1(declaracion);
        i.numOperacion = QString::fromLatin1(operacion);
        i.fechaPago = QDateTime(QDate(2024, mes + 1, 17), QTime(0, 0));
        i.impuesto = i.totalImpuesto = Currency::fromString(QString::fromLatin1(impuesto));
        i.pagoAnt = Currency::fromString(QString::fromLatin1(pagoAnt));
        i.totalContribuciones = i.impuesto - i.pagoAnt;
        i.lineaCaptura = QString::fromLatin1(linea);
        const int id = f().AltaImpuesto(i);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    int banco = 0;
    QString nomBanco;
};

class PagosImpRef : public ImpuestosSATDb {
protected:
    void SetUp() override {
        ImpuestosSATDb::SetUp();
        if (IsSkipped()) return;
        w = static_cast<TfrmAltaPagosImpRef *>(
            qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaPagosImpRef"), menu.get(),
                                              QStringLiteral("  -  REGISTRO DEL PAGO DE IMPUESTOS REFERENCIADOS"), {}));
        ASSERT_NE(w.data(), nullptr);
        QApplication::setActiveWindow(w);
        w->ui->edtEjercicio->setText(QStringLiteral("2024"));
        w->ui->btnEjecutar->click();
    }
    void TearDown() override {
        delete w.data();
        ImpuestosSATDb::TearDown();
    }
    QTableView *gn() const { return w->ui->grdImpuestos; }
    ModeloRejilla *m(QTableView *g = nullptr) const { return TfrmAltaPagosImpRef::Modelo(g ? g : gn()); }
    bool pon(int fila, int col, const QString &t, QTableView *g = nullptr) {
        return m(g)->setData(m(g)->index(fila, col), t, Qt::EditRole);
    }
    // A click on the cell and the keys typed into it, Enter at the end.
    void teclea(int fila, int col, const QString &t, QTableView *g = nullptr) {
        g = g ? g : gn();
        const QModelIndex i = m(g)->index(fila, col);
        QApplication::setActiveWindow(g->window());
        g->setFocus();
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        ASSERT_EQ(g->currentIndex(), i);
        QTest::keyClick(g, t.at(0).toLatin1());
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, g);
        QTest::keyClicks(editor, t.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits an Enter from the event loop.
        QCoreApplication::processEvents();
    }
    // A month paid by `tipo`: the bank, dates, capture line, amount and the
    // ISR and IVA typed.
    void capturaMes(int col, const char *tipo, const char *fechaPago, const char *linea, const char *importe,
                    const char *isr, const char *iva) {
        ASSERT_TRUE(pon(RejillaImpRef::kBanco, col, nomBanco));
        ASSERT_TRUE(pon(RejillaImpRef::kFechaPago, col, QString::fromLatin1(fechaPago)));
        ASSERT_TRUE(pon(RejillaImpRef::kAplicarA, col, QString::fromLatin1(tipo)));
        ASSERT_TRUE(pon(RejillaImpRef::kLineaCaptura, col, QString::fromLatin1(linea)));
        teclea(RejillaImpRef::kImporte, col, QString::fromLatin1(importe));
        ASSERT_TRUE(pon(RejillaImpRef::kFechaPresentacion, col, QString::fromLatin1(fechaPago)));
        ASSERT_TRUE(pon(RejillaImpRef::kNumOperacion, col, QStringLiteral("OP%1").arg(col)));
        if (isr) teclea(15, col, QString::fromLatin1(isr));
        if (iva) teclea(48, col, QString::fromLatin1(iva));
    }
    QPointer<TfrmAltaPagosImpRef> w;
};

TEST_F(PagosImpRef, UnaTransferenciaSeGuardaSeContabilizaYSeLeeDeNuevo) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmAltaPagosImpRef")));
    EXPECT_EQ(m()->celda(0, 1),
              QStringLiteral("            REGISTRO DEL PAGO DE IMPUESTOS REFERENCIADOS EJERCICIO 2024"));
    capturaMes(3, "Transferencia", "17/04/2024", "0424 ABCD 1234", "2300", "1500", "800");
    EXPECT_EQ(m()->celda(3, RejillaImpRef::kNumero), QStringLiteral("1"));
    EXPECT_EQ(m()->celda(3, 20), QStringLiteral("1,500.00"));
    EXPECT_EQ(m()->celda(3, RejillaImpRef::kSaldo), QStringLiteral("0.00"));
    EXPECT_EQ(m()->celda(3, 69), QStringLiteral("-1"));
    EXPECT_EQ(w->ui->stxMesSel->text(), QStringLiteral("Mes seleccionado: MARZO"));

    w->ui->btnGuardar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    const int id = m()->celda(3, 68).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(m()->celda(3, 70), QStringLiteral("-1"));
    EXPECT_EQ(m()->celda(3, 69), QStringLiteral("0"));
    EXPECT_EQ(m()->fondo(3, 15), RejillaImpRef::azul());
    EXPECT_FALSE(w->CanEditCell(gn(), 15, 3));
    EXPECT_EQ(texto(QStringLiteral("SELECT tipocheque || '|' || descripcion || '|' || beneficiario || '|' || "
                                   "lineacaptura FROM cheques WHERE idcheque = :c"),
                    {{"c", id}}),
              QStringLiteral("Transferencia|Tran 3 - 1|Secretaría de Hacienda y Crédito Público|0424 ABCD 1234"));
    const int numMov =
        int(uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE iddocumentoref = :c AND "
                               "documentoref = 'CH'"),
                {{"c", id}}));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE iddocumentoref = :c "
                                 "AND documentoref = 'CH'"),
                  {{"c", id}}),
              1);
    QStringList esperado{mov("Abono", banco, "2300.00"), mov("Cargo", cuentaImpuesto("Anticipos ISR"), "1500.00"),
                         mov("Cargo", cuentaImpuesto("Anticipos IVA"), "800.00")};
    esperado.sort();
    EXPECT_EQ(movimientos(numMov), esperado);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\" WHERE idcheque = :c AND cargo = "
                                 "23000000"),
                  {{"c", id}}),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"impuestos registro\" WHERE idcheque = :c AND estadoregistro "
                                 "= 'Pagado'"),
                  {{"c", id}}),
              2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cheques detalles\" WHERE idcheque = :c AND idimpuesto > 0"),
                  {{"c", id}}),
              2);
    EXPECT_EQ(texto(QStringLiteral("SELECT referencia FROM \"cheques detalles\" d JOIN impuestos i ON i.idimpuesto = "
                                   "d.idimpuesto JOIN \"tipos impuesto\" t ON t.idtipoimpuesto = i.idtipoimpuesto "
                                   "WHERE d.idcheque = :c AND t.tipoimpuesto = 'IVA'"),
                    {{"c", id}}),
              QStringLiteral("IVA 2024 3"));

    // Read back from the database.
    w->ui->btnCancelar->click();
    EXPECT_TRUE(m()->celda(3, 68).isEmpty());
    w->ui->btnEjecutar->click();
    EXPECT_EQ(m()->celda(3, RejillaImpRef::kImporte), QStringLiteral("2,300.00"));
    EXPECT_EQ(m()->celda(3, RejillaImpRef::kAplicarA), QStringLiteral("Transferencia"));
    EXPECT_EQ(m()->celda(3, RejillaImpRef::kBanco), nomBanco);
    EXPECT_EQ(m()->celda(3, RejillaImpRef::kFechaPago), QStringLiteral("17/04/2024"));
    EXPECT_EQ(m()->celda(3, RejillaImpRef::kLineaCaptura), QStringLiteral("0424 ABCD 1234"));
    EXPECT_EQ(m()->celda(3, 15), QStringLiteral("1,500.00"));
    EXPECT_EQ(m()->celda(3, 20), QStringLiteral("1,500.00"));
    EXPECT_EQ(m()->celda(3, 51), QStringLiteral("800.00"));
    EXPECT_EQ(m()->celda(3, 68), QString::number(id));
    EXPECT_EQ(m()->celda(3, 70), QStringLiteral("-1"));
    EXPECT_EQ(m()->celda(RejillaImpRef::kColAcumulado, 15), QStringLiteral("1,500.00"));
    EXPECT_EQ(m()->fondo(3, 4), RejillaImpRef::azul());
    EXPECT_FALSE(w->CanEditCell(gn(), 9, 3));

    // The month's ledger movements.
    gn()->setCurrentIndex(m()->index(9, 3));
    w->ui->btnVerContabilidad->click();
    QWidget *v = nullptr;
    for (QWidget *x : w->findChildren<QWidget *>())
        if (dynamic_cast<TfrmVerContabilidad *>(x)) v = x;
    EXPECT_TRUE(v && v->isVisible());
    delete v;
    QApplication::setActiveWindow(w);

    // The provisional-payments report of the same year, and the grid as a
    // workbook.
    w->ui->btnVerReporte->click();
    TfrmRepPagosProvImp *reporte = nullptr;
    for (QWidget *x : w->findChildren<QWidget *>())
        if (auto *r = dynamic_cast<TfrmRepPagosProvImp *>(x)) reporte = r;
    ASSERT_NE(reporte, nullptr);
    EXPECT_EQ(reporte->Ejercicio, 2024);
    EXPECT_EQ(reporte->Origen, QStringLiteral("AltaPagosImpRef"));
    delete reporte;
    QTemporaryDir dir;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &x) {
            auto &archivo = static_cast<QFileDialog &>(x);
            archivo.selectFile(dir.filePath(QStringLiteral("pagos.xlsx")));
            static_cast<QDialog &>(archivo).accept();
        });
        w->ui->btnEnviarXLS->click();
    }
    EXPECT_TRUE(QFileInfo(w->ArchivoExportado).size() > 0) << w->ArchivoExportado.toStdString();
    QApplication::setActiveWindow(w);

    // Modified with the key: the earlier transfer, its statement line and
    // its movements replaced by the new ones.
    dlg->answerInput(QStringLiteral("Contador1"));
    w->ui->btnModificar->click();
    EXPECT_TRUE(w->ModoModificar);
    EXPECT_TRUE(w->CanEditCell(gn(), 15, 3));
    teclea(15, 3, QStringLiteral("1600"));
    teclea(RejillaImpRef::kImporte, 3, QStringLiteral("2400"));
    dlg->clear();
    w->ui->btnGuardar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    EXPECT_FALSE(w->ModoModificar);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE lineacaptura = '0424 ABCD 1234'")), 1);
    const int nuevo = m()->celda(3, 68).toInt();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE (iddocumentoref = :c OR iddocumentoref = "
                                 ":n) AND documentoref = 'CH'"),
                  {{"c", id}, {"n", nuevo}}),
              3);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE iddocumentoref = :n AND documentoref = "
                                 "'CH' AND tipomovimiento = 'Cargo'"),
                  {{"n", nuevo}}),
              24000000);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\" WHERE cargo > 0 AND idtipomovimiento = "
                           ":t"),
            {{"t", f().IDTipoMovimientoPorFijo(QStringLiteral("PAGO IMPUESTOS"))}}),
        1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM impuestos WHERE ejercicio = 2024 AND mes = 3")), 2);
}

TEST_F(PagosImpRef, UnChequeNoLlevaEstadoDeCuentaYUnMesEnCerosSoloSeRegistra) {
    capturaMes(4, "Cheque", "17/05/2024", "LC-ABRIL", "1000", nullptr, "1000");
    // A month declared in zeros: "0" to pay, its operation number and the ISR
    // typed as "0".
    teclea(RejillaImpRef::kImporte, 5, QStringLiteral("0"));
    ASSERT_TRUE(pon(RejillaImpRef::kNumOperacion, 5, QStringLiteral("OP-CEROS")));
    teclea(15, 5, QStringLiteral("0"));
    EXPECT_EQ(m()->celda(5, 20), QStringLiteral("0.00"));
    w->ui->btnGuardar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    const int id = m()->celda(4, 68).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT descripcion FROM cheques WHERE idcheque = :c"), {{"c", id}}),
              QStringLiteral("Cheque No. %1").arg(m()->celda(4, RejillaImpRef::kNumero)));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\" WHERE idcheque = :c"), {{"c", id}}),
              0);
    EXPECT_EQ(texto(QStringLiteral("SELECT MIN(tipopoliza) FROM contabilidad WHERE iddocumentoref = :c"), {{"c", id}}),
              QStringLiteral("CH"));
    EXPECT_EQ(m()->celda(5, 68), QStringLiteral("0"));
    EXPECT_EQ(m()->celda(5, 70), QStringLiteral("-1"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM impuestos WHERE mes = 5 AND numoperacion = 'OP-CEROS' AND "
                                 "totalcontribuciones = 0")),
              1);
    // No payment: no ledger to show.
    gn()->setCurrentIndex(m()->index(9, 5));
    w->ui->btnVerContabilidad->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Tiene que registar el pago para poder ver la contabilidad"));

    // Read back: the zeros month registered, "0" to pay.
    w->ui->btnEjecutar->click();
    EXPECT_EQ(m()->celda(5, 15), QStringLiteral("0"));
    EXPECT_EQ(m()->celda(5, 20), QStringLiteral("0.00"));
    EXPECT_EQ(m()->celda(5, RejillaImpRef::kImporte), QStringLiteral("0"));
    EXPECT_EQ(m()->celda(5, 70), QStringLiteral("-1"));
    EXPECT_EQ(m()->celda(4, 68), QString::number(id));
}

// Each refusal before the save: its message, the cursor on the cell to mend
// and nothing written.
TEST_F(PagosImpRef, LosRechazosNoEscribenNada) {
    struct Caso {
        const char *nombre;
        std::function<void()> prepara;
        const char *mensaje;
        int fila;
    };
    const Caso casos[] = {
        {"sin banco", [&] { pon(RejillaImpRef::kBanco, 1, QStringLiteral(" ")); },
         " No está seleccionada la cuenta de banco. ", RejillaImpRef::kBanco},
        {"sin línea de captura", [&] { pon(RejillaImpRef::kLineaCaptura, 1, QString()); },
         " Debe capturar la línea de captura. ", RejillaImpRef::kLineaCaptura},
        {"saldo por aplicar", [&] { teclea(RejillaImpRef::kImporte, 1, QStringLiteral("1500")); },
         " El saldo por aplicar debe ser cero. ", RejillaImpRef::kSaldo},
        {"mes cerrado",
         [&] {
             exec(QStringLiteral(
                 "INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) VALUES (1, 2024, 1, 1)"));
         },
         "", 2},
    };
    for (const Caso &c : casos) {
        w->ui->btnCancelar->click();
        capturaMes(1, "Cheque", "17/02/2024", "LC-ENERO", "1000", "1000", nullptr);
        c.prepara();
        dlg->clear();
        const QStringList antes = qv::test::huellaTablas(business());
        w->ui->btnGuardar->click();
        ASSERT_FALSE(dlg->texts().isEmpty()) << c.nombre;
        EXPECT_TRUE(
            dlg->lastText().startsWith(QStringLiteral("Hay errores en la captura de datos.  Error mes: ENERO ")))
            << c.nombre << " " << dlg->lastText().toStdString();
        EXPECT_TRUE(dlg->lastText().contains(QString::fromUtf8(c.mensaje))) << c.nombre;
        EXPECT_EQ(gn()->currentIndex(), m()->index(c.fila, 1)) << c.nombre;
        EXPECT_EQ(qv::test::huellaTablas(business()), antes) << c.nombre;
        EXPECT_TRUE(m()->celda(1, 68).isEmpty());
    }

    // Letters in an amount are refused in the cell itself.
    w->ui->btnCancelar->click();
    for (const char *t : {"diez", "12abc", "1.2.3"}) {
        EXPECT_FALSE(pon(15, 7, QString::fromLatin1(t))) << t;
        EXPECT_EQ(dlg->lastText(), QStringLiteral("'%1' no es un valor numérico válido.").arg(QString::fromLatin1(t)));
    }
    EXPECT_TRUE(m()->celda(7, 15).isEmpty());
}

// A cheque number typed that the account already used: the payment's key
// refuses it and nothing of the month stays, its tax rows included.
TEST_F(PagosImpRef, UnNumeroDeChequeUsadoRechazaElMesEntero) {
    capturaMes(1, "Cheque", "17/02/2024", "LC-ENE", "500", "500", nullptr);
    w->ui->btnGuardar->click();
    const QString usado = m()->celda(1, RejillaImpRef::kNumero);
    ASSERT_GT(m()->celda(1, 68).toInt(), 0) << dlg->texts().join(u'|').toStdString();
    capturaMes(2, "Cheque", "17/03/2024", "LC-FEB", "700", "700", nullptr);
    ASSERT_TRUE(pon(RejillaImpRef::kNumero, 2, usado));
    dlg->clear();
    const QStringList antes = qv::test::huellaTablas(business());
    w->ui->btnGuardar->click();
    EXPECT_TRUE(
        dlg->lastText().contains(QStringLiteral("El número de cheque ya esta capturado en esa cuenta de banco.")))
        << dlg->lastText().toStdString();
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral(" Error mes: FEBRERO ")));
    EXPECT_EQ(qv::test::huellaTablas(business()), antes);
    EXPECT_TRUE(m()->celda(2, 68).isEmpty());
    EXPECT_TRUE(m()->celda(2, 61).isEmpty());
}

// The month's save refused at each procedure call in turn: nothing stays.
TEST_F(PagosImpRef, UnRechazoEnCualquierPasoNoDejaNada) {
    RejillaImpRef r(false);
    ModeloRejilla mm(RejillaImpRef::kColumnas);
    r.construye(mm, QString(), [this](const QString &t) { return f().IDTipoImpuestoPorNombre(t); });
    const std::pair<int, QString> celdas[] = {{RejillaImpRef::kBanco, nomBanco},
                                              {RejillaImpRef::kFechaPago, QStringLiteral("17/05/2024")},
                                              {RejillaImpRef::kAplicarA, QStringLiteral("Transferencia")},
                                              {RejillaImpRef::kNumero, QStringLiteral("4")},
                                              {RejillaImpRef::kLineaCaptura, QStringLiteral("LC-OCT")},
                                              {RejillaImpRef::kImporte, QStringLiteral("900")},
                                              {RejillaImpRef::kNumOperacion, QStringLiteral("OP-OCT")},
                                              {23, QStringLiteral("400")},
                                              {48, QStringLiteral("500")}};
    for (const auto &[fila, t] : celdas) mm.ponCelda(4, fila, t);
    r.recalcula(mm);
    const auto idBanco = [](const QString &n) { return func->IDCuentaBancoPorNomCve(n); };
    MesImpRef mes;
    bool ok = false;
    qv::taxes::GuardaImpRef g;
    g.IDTipoMovimiento = f().IDTipoMovimientoPorFijo(QStringLiteral("PAGO IMPUESTOS"));
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] {
            mes = r.mes(mm, 4, 2024, idBanco);
            ASSERT_TRUE(qv::taxes::RevisaMes(mes).ok()) << qv::taxes::RevisaMes(mes).texto.toStdString();
        },
        [&] { ok = g.Guarda(mes); },
        [&](const qv::test::PasoRechazado &p) {
            EXPECT_FALSE(ok) << p.procedimiento.toStdString();
            EXPECT_TRUE(g.Errores.startsWith(QStringLiteral(" Error mes: ABRIL "))) << g.Errores.toStdString();
        });
    EXPECT_GE(pasos, 8);
    EXPECT_TRUE(ok) << g.Errores.toStdString();
    EXPECT_GT(mes.idCheque, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) FROM "
                                 "contabilidad WHERE iddocumentoref = :c AND documentoref = 'CH'"),
                  {{"c", mes.idCheque}}),
              0);
}

// A payment a reconciliation already used refuses the re-save; the month
// stays as it was stored.
TEST_F(PagosImpRef, UnPagoConciliadoNoSeReemplaza) {
    capturaMes(2, "Transferencia", "17/03/2024", "LC-FEB", "300", "300", nullptr);
    w->ui->btnGuardar->click();
    const int id = m()->celda(2, 68).toInt();
    ASSERT_GT(id, 0);
    exec(QStringLiteral("INSERT INTO \"depuracion conciliacion\" (fecha, idcheque, idcuentabanco) VALUES "
                        "('2024-03-31', :c, :b)"),
         {{"c", id}, {"b", banco}});
    gn()->setCurrentIndex(m()->index(9, 2));
    dlg->answerInput(QStringLiteral("Contador1"));
    w->ui->btnModificar->click();
    teclea(15, 2, QStringLiteral("200"));
    teclea(RejillaImpRef::kImporte, 2, QStringLiteral("200"));
    dlg->clear();
    const QStringList antes = qv::test::huellaTablas(business());
    w->ui->btnGuardar->click();
    EXPECT_TRUE(
        dlg->lastText().contains(QStringLiteral("Hubo errores al eliminar las relaciones de los registros del "
                                                "cheque.")))
        << dlg->lastText().toStdString();
    EXPECT_EQ(qv::test::huellaTablas(business()), antes);
    EXPECT_TRUE(w->ModoModificar);
}

// The load: one month declared in zeros, one with two capture lines (the
// last one's payment shown), complementary declarations with their prior
// payment, and the assimilated wage tax of a complementary one ignored.
TEST_F(PagosImpRef, UnEjercicioConLetrasNoSeLee) {
    const int antes = uno(QStringLiteral("SELECT COUNT(*) FROM cheques"));
    w->ui->edtEjercicio->setText(QStringLiteral("2O24"));
    w->ui->btnEjecutar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'2O24' no es un valor entero válido"));
    EXPECT_EQ(w->Ejercicio, 2024);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques")), antes);
}

TEST_F(PagosImpRef, LaCargaDelEjercicio) {
    alta("ISR", 1, "Normal", "0", "", "OP-ENE");
    alta("ISR", 2, "Normal", "1200", "LC-1", "OP-FEB");
    alta("IVA", 2, "Normal", "300", "LC-2", "OP-FEB2");
    alta("IVA", 4, "Complementaria", "800", "LC-C", "OP-C", "300");
    alta("ISR ASIMILADOS A SALARIOS", 4, "Complementaria", "100", "LC-C", "OP-C");
    Tfunc::Cheque c;
    c.idEmpresa = c.idSucursal = 1;
    c.idBancoCuenta = banco;
    c.tipoCheque = QStringLiteral("Cheque");
    c.numCheque = 77;
    c.fecha = QDateTime(QDate(2024, 3, 10), QTime(0, 0));
    c.totalCheque = Currency(300);
    c.beneficiario = QStringLiteral("SAT");
    c.usuario = QStringLiteral("prueba");
    c.lineaCaptura = QStringLiteral("LC-2");
    const int idCheque = f().AltaCheques(c);
    ASSERT_GT(idCheque, 0) << f().MensajeError.toStdString();
    w->ui->btnEjecutar->click();
    EXPECT_EQ(m()->celda(1, 15), QStringLiteral("0"));
    EXPECT_EQ(m()->celda(1, 20), QStringLiteral("0.00"));
    EXPECT_EQ(m()->celda(1, RejillaImpRef::kImporte), QStringLiteral("0"));
    EXPECT_EQ(m()->celda(1, 70), QStringLiteral("-1"));
    EXPECT_EQ(m()->celda(2, 20), QStringLiteral("1,200.00"));
    EXPECT_EQ(m()->celda(2, RejillaImpRef::kLineaCaptura), QStringLiteral("LC-2"));
    EXPECT_EQ(m()->celda(2, 68), QString::number(idCheque));
    EXPECT_EQ(m()->celda(2, RejillaImpRef::kNumero), QStringLiteral("77"));
    EXPECT_EQ(m()->fondo(2, 15), RejillaImpRef::azul());
    EXPECT_EQ(m()->celda(RejillaImpRef::kColAcumulado, 15), QStringLiteral("1,200.00"));
    EXPECT_TRUE(m()->celda(3, 15).isEmpty());
    ModeloRejilla *mc = m(w->ui->grdImpPagoAnt);
    EXPECT_EQ(
        mc->celda(0, 1),
        QStringLiteral("            REGISTRO DEL PAGO DE IMPUESTOS REFERENCIADOS CON PAGO ANTERIOR EJERCICIO 2024"));
    EXPECT_EQ(mc->celda(4, 54), QStringLiteral("800.00"));
    EXPECT_EQ(mc->celda(4, 60), QStringLiteral("300.00"));
    EXPECT_EQ(mc->celda(4, 61), QStringLiteral("500.00"));
    EXPECT_EQ(mc->celda(4, 3), QStringLiteral("Complementaria"));
    for (int fila = 4; fila < 79; ++fila) EXPECT_NE(mc->celda(4, fila), QStringLiteral("100.00")) << fila;
    EXPECT_EQ(mc->celda(4, RejillaImpRef::kImporte), QStringLiteral("0"));
}

// "Nueva Complementaria": the month chosen is emptied on the complementary
// page; closing the chooser without a month empties nothing.
TEST_F(PagosImpRef, NuevaComplementariaVaciaElMesElegido) {
    ModeloRejilla *mc = m(w->ui->grdImpPagoAnt);
    mc->ponCelda(5, 54, QStringLiteral("800.00"));
    mc->ponCelda(5, 77, QStringLiteral("12"));
    {
        qv::ui::ScopedModalDriver d([](QDialog &x) { x.reject(); });
        w->ui->btnAgregarNueva->click();
    }
    EXPECT_EQ(mc->celda(5, 54), QStringLiteral("800.00"));
    EXPECT_EQ(w->GridActivo(), w->ui->grdImpPagoAnt);
    {
        qv::ui::ScopedModalDriver d([](QDialog &x) {
            auto &s = static_cast<TfrmSeleccionaMes &>(x);
            s.ui->cbxMes->setCurrentIndex(s.ui->cbxMes->findText(QStringLiteral("MAYO")));
            QTest::mouseClick(s.ui->btnAplicar, Qt::LeftButton);
        });
        w->ui->btnAgregarNueva->click();
    }
    EXPECT_EQ(w->Mes, 5);
    EXPECT_TRUE(mc->celda(5, 54).isEmpty());
    EXPECT_TRUE(mc->celda(5, 77).isEmpty());
}

// "Eliminar Imp.": a month outside 1-12 is refused; with the key and Yes the
// month's payment and taxes go and its column is free again.
TEST_F(PagosImpRef, EliminarUnMesBorraSuPagoYSusImpuestos) {
    capturaMes(4, "Cheque", "17/05/2024", "LC-ABRIL", "250", "250", nullptr);
    w->ui->btnGuardar->click();
    ASSERT_GT(m()->celda(4, 68).toInt(), 0);
    gn()->setCurrentIndex(m()->index(9, 13));
    w->ui->btnEliminarImp->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Seleccione una columna válida para eliminar"));
    gn()->setCurrentIndex(m()->index(9, 4));
    dlg->answerInput(QStringLiteral("Contador1")).answer(qv::ui::Answer::No);
    w->ui->btnEliminarImp->click();
    EXPECT_TRUE(w->ModoModificar);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE lineacaptura = 'LC-ABRIL'")), 1);
    dlg->answer(qv::ui::Answer::Yes);
    w->ui->btnEliminarImp->click();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE lineacaptura = 'LC-ABRIL'")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM impuestos WHERE mes = 4 AND ejercicio = 2024")), 0);
    EXPECT_TRUE(m()->celda(4, 68).isEmpty());
    EXPECT_TRUE(m()->celda(4, 61).isEmpty());
    EXPECT_TRUE(w->CanEditCell(gn(), 15, 4));
}

// The month's payment and its taxes go in one unit: a refusal at any step
// of the deletion leaves the payment and every tax as they were and is told.
TEST_F(PagosImpRef, EliminarUnMesEsUnaSolaUnidad) {
    capturaMes(4, "Cheque", "17/05/2024", "LC-ABRIL", "400", "250", "150");
    w->ui->btnGuardar->click();
    ASSERT_GT(m()->celda(4, 68).toInt(), 0) << dlg->texts().join(u'|').toStdString();
    ASSERT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM impuestos WHERE mes = 4 AND ejercicio = 2024")), 2);
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] {
            dlg->clear();
            if (!w->ModoModificar) dlg->answerInput(QStringLiteral("Contador1"));
            dlg->answer(qv::ui::Answer::Yes);
            gn()->setCurrentIndex(m()->index(9, 4));
        },
        [&] { w->ui->btnEliminarImp->click(); },
        [&](const qv::test::PasoRechazado &p) {
            EXPECT_FALSE(dlg->lastText().isEmpty()) << p.procedimiento.toStdString();
            EXPECT_GT(m()->celda(4, 68).toInt(), 0) << p.procedimiento.toStdString();
        });
    // At least the cheque and the two taxes.
    EXPECT_GE(pasos, 3);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE lineacaptura = 'LC-ABRIL'")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM impuestos WHERE mes = 4 AND ejercicio = 2024")), 0);
}

// ---- Payment of registered taxes by capture line ----------------------------

class PagoImpuestos : public ImpuestosSATDb {
protected:
    void SetUp() override {
        ImpuestosSATDb::SetUp();
        if (IsSkipped()) return;
        alta("ISR", 2, "Normal", "1200", "LC-1", "OP-1");
        alta("IVA", 2, "Normal", "300", "LC-1", "OP-1");
        alta("ISR", 3, "Normal", "500", "LC-2", "OP-2");
        w = static_cast<TfrmAltaPagoImpuestos *>(
            qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaPagoImpuestos"), menu.get(),
                                              QStringLiteral("  -  CAPTURA DEL PAGO DE IMPUESTOS FEDERALES"), {}));
        ASSERT_NE(w.data(), nullptr);
        QApplication::setActiveWindow(w);
        w->ui->edtEjercicio->setText(QStringLiteral("2024"));
        emit w->ui->edtEjercicio->editingFinished();
    }
    void TearDown() override {
        delete w.data();
        ImpuestosSATDb::TearDown();
    }
    qv::ui::Grid *lineas() const { return w->ui->grdLineasCaptura; }
    int fila(const char *linea) const {
        for (int r = 1; r < lineas()->rowCount(); ++r)
            if (lineas()->cell(2, r) == QString::fromLatin1(linea)) return r;
        return -1;
    }
    void elige(QComboBox *c, const QString &t) {
        const int i = c->findText(t, Qt::MatchContains);
        ASSERT_GE(i, 0) << t.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // The line marked and sent, the bank, date, kind and amount typed.
    void captura(const char *linea, const char *importe) {
        w->ui->edtFecha->setFocus();
        w->ui->edtFecha->selectAll();
        QTest::keyClicks(w->ui->edtFecha, QStringLiteral("17032024"));
        QTest::keyClick(w->ui->edtFecha, Qt::Key_Return);
        elige(w->ui->cbxNomBanco, nomBanco);
        elige(w->ui->cbxAplicarA, QStringLiteral("Cheque"));
        const int r = fila(linea);
        ASSERT_GT(r, 0);
        lineas()->setChecked(0, r, true);
        QTest::mouseClick(w->ui->btnEnviarSel, Qt::LeftButton);
        EXPECT_EQ(fila(linea), -1);
        w->ui->edtImporte->setFocus();
        QTest::keyClicks(w->ui->edtImporte, QString::fromLatin1(importe));
        QTest::keyClick(w->ui->edtImporte, Qt::Key_Return);
    }
    QPointer<TfrmAltaPagoImpuestos> w;
};

TEST_F(PagoImpuestos, UnaLineaSePagaConSuPolizaCuadrada) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmAltaPagoImpuestos")));
    ASSERT_GT(fila("LC-1"), 0);
    EXPECT_EQ(lineas()->cell(4, fila("LC-1")), QStringLiteral("1,500.00"));
    EXPECT_EQ(lineas()->cell(1, fila("LC-2")), QStringLiteral("MARZO"));
    // Nothing posted yet: the entry shows only its equal sums.
    lineas()->setCurrentCell(fila("LC-1"), 2);
    ModeloRejilla *e = TfrmAltaPagoImpuestos::Modelo(w->ui->grdPolizaPagoImp);
    EXPECT_EQ(e->celda(2, e->rowCount() - 1), QStringLiteral("SUMAS IGUALES"));
    EXPECT_EQ(e->celda(3, e->rowCount() - 1), QStringLiteral("0.00"));

    captura("LC-1", "1500");
    qv::ui::Grid *g = w->ui->grdImpFed;
    EXPECT_EQ(g->cell(1, 0), QStringLiteral("LC-1"));
    EXPECT_EQ(g->cell(1, 4), QStringLiteral("FEBRERO"));
    EXPECT_EQ(w->ui->edtTotalImp->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(w->ui->edtSaldo->text(), QStringLiteral("0.00"));
    const QString numero = w->ui->edtNumCheque->text();
    EXPECT_FALSE(numero.isEmpty());
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    const int id = int(uno(QStringLiteral("SELECT idcheque FROM cheques WHERE lineacaptura = 'LC-1'")));
    ASSERT_GT(id, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT descripcion FROM cheques WHERE idcheque = :c"), {{"c", id}}),
              QStringLiteral("Cheque No. ") + numero);
    const int numMov =
        int(uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE iddocumentoref = :c"), {{"c", id}}));
    QStringList esperado{mov("Abono", banco, "1500.00"), mov("Cargo", cuentaImpuesto("Anticipos ISR"), "1200.00"),
                         mov("Cargo", cuentaImpuesto("Anticipos IVA"), "300.00")};
    esperado.sort();
    EXPECT_EQ(movimientos(numMov), esperado);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"impuestos registro\" WHERE idcheque = :c AND "
                                 "estadoregistro = 'Pagado'"),
                  {{"c", id}}),
              2);
    // Cleared; the paid line comes back with nothing left, and its entry shows.
    EXPECT_TRUE(g->cell(1, 0).isEmpty());
    ASSERT_GT(fila("LC-1"), 0);
    EXPECT_EQ(lineas()->cell(4, fila("LC-1")), QStringLiteral("0.00"));
    EXPECT_EQ(lineas()->cellColor(2, fila("LC-1")), QColor(216, 228, 248));
    lineas()->setCurrentCell(fila("LC-1"), 1);
    EXPECT_EQ(e->celda(0, 1), QStringLiteral("PAGO DE IMPUESTOS FEDERALES FEBRERO 2024"));
    EXPECT_EQ(e->celda(2, e->rowCount() - 1), QStringLiteral("SUMAS IGUALES"));
    EXPECT_EQ(e->celda(3, e->rowCount() - 1), QStringLiteral("1,500.00"));
    EXPECT_EQ(e->celda(4, e->rowCount() - 1), QStringLiteral("1,500.00"));
}

// An amount that does not match, and a failure of the write: nothing stays.
TEST_F(PagoImpuestos, UnRechazoNoDejaNada) {
    captura("LC-2", "600");
    const QStringList antes = qv::test::huellaTablas(business());
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Faltan cantidades por aplicar"));
    w->ui->edtImporte->setText(QStringLiteral("seis"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'seis' no es un valor numérico válido."));
    w->ui->edtImporte->setText(QStringLiteral("500"));
    // A cheque number or a year with a slip is refused at its field, never read as 0.
    const QString numero = w->ui->edtNumCheque->text();
    w->ui->edtNumCheque->setText(QStringLiteral("1O2"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'1O2' no es un valor entero válido"));
    EXPECT_EQ(qv::test::huellaTablas(business()), antes);
    w->ui->edtNumCheque->setText(numero);
    w->ui->edtEjercicio->setFocus();
    w->ui->edtEjercicio->setText(QStringLiteral("2O24"));
    QTest::keyClick(w->ui->edtEjercicio, Qt::Key_Return);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'2O24' no es un valor entero válido"));
    EXPECT_EQ(w->Ejercicio, 2024);
    w->ui->edtEjercicio->setText(QStringLiteral("2024"));
    // The refused header in this window's words (the payment save's are
    // "Hubo errores en el registro del cheque"), the bank line's as they are.
    const char *motivos[] = {"Hubo errores en el registro de la trasferencia No se guardó el cheque",
                             "No se guardó el movimiento de abono a la cuenta de banco"};
    for (int paso = 1; paso <= 4; ++paso) {
        w->FallaEnEscritura = paso;
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        EXPECT_TRUE(dlg->lastText().endsWith(QStringLiteral("No se guardó el cheque"))) << paso;
        if (paso <= 2) {
            EXPECT_TRUE(dlg->lastText().contains(QString::fromUtf8(motivos[paso - 1])))
                << paso << ": " << dlg->lastText().toStdString();
        }
        EXPECT_EQ(qv::test::huellaTablas(business()), antes) << paso;
    }
    w->FallaEnEscritura = 0;
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE lineacaptura = 'LC-2'")), 1);
}

// A tax's cell that is not a number is refused with the cursor on it, never
// read as 0: a transfer of 300 would otherwise pay the IVA alone and leave
// the 1,200 of ISR of the same capture line unpaid without a word.
TEST_F(PagoImpuestos, UnImpuestoQueNoEsNumeroSeRechazaSinGuardar) {
    captura("LC-1", "300");
    qv::ui::Grid *g = w->ui->grdImpFed;
    int isr = -1;
    for (int f = 5; f < g->rowCount(); ++f)
        if (g->cell(1, f) == QStringLiteral("1,200.00")) isr = f;
    ASSERT_GT(isr, 0);
    g->setCell(1, isr, QStringLiteral("1,2OO.00"));
    const QStringList antes = qv::test::huellaTablas(business());
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'1,2OO.00' no es un valor numérico válido."));
    EXPECT_EQ(g->currentRow(), isr);
    EXPECT_EQ(qv::test::huellaTablas(business()), antes);
    // The amount is told the same when its field is left.
    w->ui->edtImporte->setFocus();
    w->ui->edtImporte->setText(QStringLiteral("3OO"));
    emit w->ui->edtImporte->editingFinished();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'3OO' no es un valor numérico válido."));
}

// The tax's year typed over in the grid with a slip is told as such and
// nothing is written; a year of 0 is asked for as a blank one.
TEST_F(PagoImpuestos, UnEjercicioDelImpuestoConLetrasSeRechaza) {
    captura("LC-1", "1500");
    qv::ui::Grid *g = w->ui->grdImpFed;
    ASSERT_EQ(g->cell(1, 3), QStringLiteral("2024"));
    const QStringList antes = qv::test::huellaTablas(business());
    const struct {
        const char *tecleado, *mensaje;
    } casos[] = {{"2O24", "'2O24' no es un valor entero válido. "},
                 {"0", "Capture el ejercicio del impuesto que está pagando. "},
                 {"", "Capture el ejercicio del impuesto que está pagando. "}};
    for (const auto &c : casos) {
        g->setCell(1, 3, QString::fromUtf8(c.tecleado));
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje)) << c.tecleado;
        EXPECT_EQ(qv::test::huellaTablas(business()), antes) << c.tecleado;
    }
    // Mended, the same capture is saved: nothing typed was lost.
    g->setCell(1, 3, QStringLiteral("2024"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE lineacaptura = 'LC-1'")), 1);
}

}  // namespace
