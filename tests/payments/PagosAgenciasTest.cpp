// The travel agency's payment window on the demo firm: a folio's supplier
// invoices paid in two payments, the first spread over two folios lowest
// first, the second dated before its invoices and saved as a supplier
// advance once the clerk agrees; balances and postings to the cent; the
// save's refusals leaving nothing; a refusal at each step leaving nothing.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/TstpAgcia.h"
#include "payments/GuardaPagoAgencia.h"
#include "payments/TfrmAltaPagosAgencias.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Grid.h"
#include "purchases/GuardaCompraAgencia.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/purchases/AgenciaPrueba.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaPagosAgencias.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace qv::test {
namespace {

enum { kProveedor = 1, kFecha, kFolio, kRef, kTotal, kSaldo, kImporte };

Currency mxn(const char *t) {
    return qv::importeDeTexto(QString::fromLatin1(t));
}

TEST(GuardaPagoAgencia, ElPagoSeReparteDelFolioMenorAlMayor) {
    struct Caso {
        const char *nombre, *resto;
        std::vector<const char *> saldos, dados;
    };
    const Caso casos[] = {
        {"alcanza a tres", "1000", {"600", "300", "500"}, {"600", "300", "100"}},
        {"se agota en la primera", "500", {"600", "300", "500"}, {"500", "0", "0"}},
        {"lo ya asignado excede el pago", "-50", {"600", "300"}, {"-50", "0"}},
        {"una saldada recibe cero", "200", {"0", "300"}, {"0", "200"}},
    };
    for (const Caso &k : casos) {
        QVector<Currency> saldos, esperados;
        for (const char *s : k.saldos) saldos << mxn(s);
        for (const char *s : k.dados) esperados << mxn(s);
        EXPECT_EQ(GuardaPagoAgencia::Reparte(mxn(k.resto), saldos), esperados) << k.nombre;
    }
}

class PagosAgenciasTest : public VentanaAgenciaDb<TfrmAltaPagosAgencias> {
protected:
    void SetUp() override {
        VentanaAgenciaDb::SetUp();
        if (IsSkipped()) return;
        business().execute(QStringLiteral("UPDATE \"bancos cuentas\" SET filtrobancos = 1 WHERE idempresa = 1"));
        // Folio 1: supplier 2 (600.00, 5 June) and 3 (300.00, 6 June); folio 2: supplier 2 (500.00, 7 June).
        f1 = folioAgencia({{"5", 2, "600"}, {"6", 3, "300"}});
        f2 = folioAgencia({{"7", 2, "500"}});
        ASSERT_GT(f1, 0);
        ASSERT_GT(f2, 0);
        ASSERT_TRUE(abre("TfrmAltaPagosAgencias", "  -  REGISTRO DE PAGOS"));
        u = w->ui.get();
    }
    qv::ui::Grid *g() { return u->grdFacturas; }
    void elige(QComboBox *c, const QString &texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setFocus();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void enter(QWidget *e) { QTest::keyClick(e, Qt::Key_Return); }
    // Bank, date, amount and supplier as a clerk types them.
    void captura(const QDate &fecha, const char *importe, const char *proveedor) {
        elige(u->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
        enter(u->cbxNomBanco);
        u->dtpFechaCheque->setDate(fecha);
        escribeComoUsuario(u->edtImporte, QString::fromLatin1(importe));
        enter(u->edtImporte);
        EXPECT_EQ(QApplication::focusWidget(), u->edtNumProveedor);
        QTest::keyClicks(u->edtNumProveedor, QString::fromLatin1(proveedor));
        enter(u->edtNumProveedor);
    }
    qint64 saldo(int idFactura) {
        return uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"), {{"f", idFactura}});
    }
    int factura(int idCompra, int numProveedor) {
        return int(uno(QStringLiteral("SELECT MIN(f.idfactura) FROM facturas f JOIN \"compras detalles\" d ON "
                                      "d.iddocumento = f.idfactura AND d.tipodocumento = 'Factura' JOIN proveedores p "
                                      "ON p.idproveedor = f.idproveedor WHERE d.idcompra = :c AND p.numproveedor = :n"),
                       {{"c", idCompra}, {"n", numProveedor}}));
    }
    qint64 posteado(int idCheque, const char *tipo) {
        return uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE documento = 'CH' AND iddocumento = :c "
                                  "AND tipomovimiento = :t"),
                   {{"c", idCheque}, {"t", QString::fromLatin1(tipo)}});
    }

    int f1 = 0, f2 = 0;
    Ui::TfrmAltaPagosAgencias *u = nullptr;
};

TEST_F(PagosAgenciasTest, DosPagosElSegundoComoAnticipo) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIAJES DEMO  -  REGISTRO DE PAGOS"));
    // 700.00 over supplier 2's invoices: folio 1 first (600.00), then folio 2 (100.00 of 500.00).
    captura(QDate(2024, 6, 20), "700", "2");
    ASSERT_EQ(g()->rowCount(), 3);
    EXPECT_EQ(g()->cell(kFolio, 1).toLongLong(),
              uno(QStringLiteral("SELECT numcompra FROM compras WHERE idcompra = :c"), {{"c", f1}}));
    EXPECT_EQ(g()->cell(kImporte, 1), QStringLiteral("600.00"));
    EXPECT_EQ(g()->cell(kImporte, 2), QStringLiteral("100.00"));
    EXPECT_EQ(u->edtSaldoCH->text(), QStringLiteral("0.00"));
    EXPECT_EQ(QApplication::focusWidget(), u->btnGuardar);
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró exitosamente el cheque")});
    const int ch1 = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    EXPECT_EQ(uno(QStringLiteral("SELECT totalcheque FROM cheques WHERE idcheque = :c"), {{"c", ch1}}), 7000000);
    EXPECT_EQ(saldo(factura(f1, 2)), 0);
    EXPECT_EQ(saldo(factura(f2, 2)), 4000000);
    EXPECT_EQ(posteado(ch1, "Cargo"), 7000000);
    EXPECT_EQ(posteado(ch1, "Abono"), 7000000);
    EXPECT_EQ(g()->rowCount(), 2);

    // 300.00 to supplier 3 dated 1 June, before its invoice of 6 June: asked;
    // No writes nothing, Yes saves it as an advance applied to the invoice.
    captura(QDate(2024, 6, 1), "300", "3");
    ASSERT_EQ(g()->rowCount(), 2);
    EXPECT_EQ(g()->cell(kImporte, 1), QStringLiteral("300.00"));
    const QStringList antes = huellaTablas(business());
    dlg->clear();
    dlg->answer(qv::ui::Answer::No);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(
        dlg->texts(),
        QStringList{QStringLiteral("La fecha de las facturas es posterior al pago, ¿Desea guardarlo como ANTICIPO?")});
    EXPECT_EQ(huellaTablas(business()), antes);
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
    const int ch2 = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
    ASSERT_GT(ch2, ch1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM anticipos WHERE idcheque = :c AND totalanticipo = 3000000"),
                  {{"c", ch2}}),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM anticipos WHERE idcheque = :c"), {{"c", ch1}}), 0);
    EXPECT_EQ(saldo(factura(f1, 3)), 0);
    EXPECT_EQ(posteado(ch2, "Cargo"), 3000000);
    EXPECT_EQ(posteado(ch2, "Abono"), 3000000);
    EXPECT_EQ(dlg->unscripted(), 0);

    // "&Salir" shows the menu again.
    QTest::mouseClick(u->btnSalida, Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
}

// The save's checks: each refuses with its message and writes nothing.
TEST_F(PagosAgenciasTest, LasRevisionesDelPagoNoEscribenNada) {
    const QStringList antes = huellaTablas(business());
    const auto guarda = [&](std::initializer_list<qv::ui::Answer> respuestas = {}) {
        dlg->clear();
        for (qv::ui::Answer a : respuestas) dlg->answer(a);
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(huellaTablas(business()), antes);
        return dlg->texts();
    };
    // A cent left to apply.
    captura(QDate(2024, 6, 20), "700", "2");
    g()->setCell(kImporte, 2, QStringLiteral("99.99"));
    EXPECT_EQ(guarda(), QStringList{QStringLiteral("El saldo por aplicar debe quedar en cero (0)")});
    // More than an invoice's open balance.
    g()->setCell(kImporte, 1, QStringLiteral("600.01"));
    g()->setCell(kImporte, 2, QStringLiteral("99.99"));
    EXPECT_EQ(guarda(), QStringList{QStringLiteral("La cantidad pagada es mayor al saldo de la factura: . ")});
    // Letters in the amount.
    QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
    escribeComoUsuario(u->edtImporte, QStringLiteral("7o0"));
    EXPECT_EQ(guarda().value(0), QStringLiteral("'7o0' no es un valor numérico válido."));
    EXPECT_EQ(QApplication::focusWidget(), u->edtImporte);
    // No number.
    QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
    captura(QDate(2024, 6, 20), "600", "2");
    u->edtNumCheque->clear();
    EXPECT_EQ(guarda(), QStringList{QStringLiteral("Indique el número del cheque")});
    EXPECT_EQ(QApplication::focusWidget(), u->edtNumCheque);
    // A cheque number already written in the bank account.
    QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
    captura(QDate(2024, 6, 20), "600", "2");
    const QString propuesto = u->edtNumCheque->text();
    {
        GuardaPagoAgencia otra;
        PagoAgencia p;
        p.idBancoCuenta = w->Pago.idBancoCuenta;
        p.tipoCheque = QStringLiteral("Cheque Cancelado");
        p.numCheque = propuesto.toInt() + 1;
        p.fecha = QDate(2024, 6, 20);
        ASSERT_TRUE(otra.Guarda(p, false)) << otra.Mensaje.toStdString();
    }
    const QStringList conCancelado = huellaTablas(business());
    // Enter on a free number moves to the amount; on the number taken the cursor stays.
    escribeComoUsuario(u->edtNumCheque, propuesto);
    enter(u->edtNumCheque);
    EXPECT_EQ(QApplication::focusWidget(), u->edtImporte);
    escribeComoUsuario(u->edtNumCheque, QString::number(propuesto.toInt() + 1));
    enter(u->edtNumCheque);
    EXPECT_EQ(QApplication::focusWidget(), u->edtNumCheque);
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->texts().first().startsWith(QStringLiteral("El número de cheque ya esta capturado")))
        << dlg->texts().first().toStdString();
    EXPECT_EQ(huellaTablas(business()), conCancelado);
}

// A typo in a whole-number field is told at the field and nothing runs with
// it: the cheque number at the save, the supplier number and the folio filter
// on Enter.
TEST_F(PagosAgenciasTest, UnaErrataEnUnNumeroSeRechazaEnSuCampo) {
    const QStringList antes = huellaTablas(business());
    struct Caso {
        const char *nombre, *texto;
        QLineEdit *Ui::TfrmAltaPagosAgencias::*campo;
        bool guardando;
    };
    const Caso casos[] = {
        {"cheque", "12o", &Ui::TfrmAltaPagosAgencias::edtNumCheque, true},
        {"proveedor", "2x", &Ui::TfrmAltaPagosAgencias::edtNumProveedor, false},
        {"folio", "1l", &Ui::TfrmAltaPagosAgencias::edtNumFolio, false},
    };
    for (const Caso &k : casos) {
        QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
        captura(QDate(2024, 6, 20), "600", "2");
        const qint64 filtro = w->FolioFiltro;
        const int filas = g()->rowCount();
        QLineEdit *campo = u->*k.campo;
        rechazaErrata(*dlg, campo, k.texto, k.guardando ? u->btnGuardar : nullptr, k.nombre);
        EXPECT_EQ(w->FolioFiltro, filtro) << k.nombre;
        EXPECT_EQ(g()->rowCount(), filas) << k.nombre;
        EXPECT_GT(w->IDProveedor, 0) << k.nombre;
        EXPECT_EQ(huellaTablas(business()), antes) << k.nombre;
    }
}

// An advance cannot come out of a dollar account: refused before anything is written.
TEST_F(PagosAgenciasTest, UnAnticipoDesdeCuentaEnDolaresSeRechaza) {
    business().execute(QStringLiteral("UPDATE \"bancos cuentas\" SET filtrobancos = 1"));
    ASSERT_TRUE(abre("TfrmAltaPagosAgencias", "  -  REGISTRO DE PAGOS"));
    u = w->ui.get();
    const int i = u->cbxNomBanco->findText(QStringLiteral("9876543210"), Qt::MatchContains);
    ASSERT_GE(i, 0);
    u->cbxNomBanco->setCurrentIndex(i);
    emit u->cbxNomBanco->activated(i);
    ASSERT_GT(w->Pago.idBancoCuenta, 0);
    u->dtpFechaCheque->setDate(QDate(2024, 6, 1));
    escribeComoUsuario(u->edtImporte, QStringLiteral("300"));
    enter(u->edtImporte);
    QTest::keyClicks(u->edtNumProveedor, QStringLiteral("3"));
    enter(u->edtNumProveedor);
    const QStringList antes = huellaTablas(business());
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().last(),
              QStringLiteral("No puede registrar un anticipo en Moneda Nacional, con el banco en Dólares. No se "
                             "guardó el cheque."));
    EXPECT_EQ(huellaTablas(business()), antes);
}

// A refusal at any step of either save leaves nothing; the window keeps all it shows.
TEST_F(PagosAgenciasTest, UnRechazoEnCadaPasoNoDejaNada) {
    // The direct payment leaves 400.00 of folio 2's invoice, which the advance then pays.
    for (bool anticipo : {false, true}) {
        const auto prepara = [&] {
            QTest::mouseClick(u->btnLimpiar, Qt::LeftButton);
            captura(anticipo ? QDate(2024, 6, 1) : QDate(2024, 6, 20), anticipo ? "400" : "700", "2");
            dlg->clear();
            if (anticipo) dlg->answer(qv::ui::Answer::Yes);
        };
        const auto guarda = [&] { QTest::mouseClick(u->btnGuardar, Qt::LeftButton); };
        const int pasos = rechazaCadaPaso(business(), prepara, guarda, [&](const PasoRechazado &p) {
            EXPECT_TRUE(dlg->texts().last().endsWith(QStringLiteral("No se guardó el cheque.")))
                << p.procedimiento.toStdString() << ": " << dlg->texts().join(u'|').toStdString();
            EXPECT_EQ(g()->cell(kImporte, 2), anticipo ? QStringLiteral("400.00") : QStringLiteral("100.00"));
        });
        EXPECT_GE(pasos, anticipo ? 6 : 5) << anticipo;
        EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque")) << anticipo;
    }
}

// "Registrar Pago" of the purchase window opens the payment window over it
// under the caller key "ALTA COMPRAS"; closing it shows the purchase window
// again.  Both windows are pictured as a clerk sees them.
TEST_F(PagosAgenciasTest, LaCompraAbreElPago) {
    delete w.data();
    auto *compra = static_cast<QWidget *>(qv::shell::VentanasRegistro::abre(
        QStringLiteral("TfrmAltaComprasAgencias"), menu.get(), QStringLiteral("  -  REGISTRO DE COMPRA")));
    ASSERT_TRUE(compra);
    compra->resize(1366, 740);
    auto *boton = compra->findChild<QPushButton *>(QStringLiteral("btnRegistroPago"));
    ASSERT_TRUE(boton);
    QTest::mouseClick(boton, Qt::LeftButton);
    ASSERT_TRUE(frmAltaPagosAgencias);
    w = frmAltaPagosAgencias;
    EXPECT_EQ(w->Origen, QStringLiteral("ALTA COMPRAS"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIAJES DEMO  -  REGISTRO DE PAGOS"));
    EXPECT_TRUE(w->isVisible());
    if (const QByteArray dir = qgetenv("QV_CAPTURAS"); !dir.isEmpty()) {
        compra->grab().save(QString::fromUtf8(dir) + QStringLiteral("/compras.png"));
        w->resize(1366, 700);
        w->grab().save(QString::fromUtf8(dir) + QStringLiteral("/pagos.png"));
    }
    QTest::mouseClick(w->ui->btnSalida, Qt::LeftButton);
    EXPECT_TRUE(compra->isVisible());
    delete compra;
}

// The window closed while the clerk is still in a field with a typo: its
// exit handler, which would tell the typo, does not run on the half-freed
// window (the field reports losing the focus as the window hides).
TEST_F(PagosAgenciasTest, CerrarseConUnCampoEditadoNoCorreSuSalida) {
    for (QLineEdit *Ui::TfrmAltaPagosAgencias::*campo :
         {&Ui::TfrmAltaPagosAgencias::edtImporte, &Ui::TfrmAltaPagosAgencias::edtNumFolio}) {
        ASSERT_TRUE(abre("TfrmAltaPagosAgencias", "  -  REGISTRO DE PAGOS"));
        QApplication::setActiveWindow(w);
        escribeComoUsuario(w->ui.get()->*campo, QStringLiteral("1o"));
        ASSERT_EQ(QApplication::focusWidget(), w->ui.get()->*campo);
        dlg->clear();
        delete w.data();
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
    }
}

}  // namespace
}  // namespace qv::test
