// The margin per purchase folio of the travel agency on the demo firm: a
// folio of three sale invoices, one receipt and two supplier purchases laid
// out side by side with its totals and margin worked out by hand; a folio
// whose purchases exceed its sales in red, a margin of 0 in light blue; the
// months of a range closed with their own totals; the checks; the workbook
// read back; preview and print through their dialogs; the printout's own
// borders and title lines.
#include "data/TdbmAdministrativo.h"
#include "data/TfuncAgencia.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmRepUtilidadporCompra.h"
#include "tests/purchases/AgenciaPrueba.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmRepUtilidadporCompra.h"

#include <QFileInfo>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
namespace {

const QColor kAzul(216, 228, 248);

class UtilidadporCompraTest : public VentanaAgenciaDb<TfrmRepUtilidadporCompra> {
protected:
    void SetUp() override {
        VentanaAgenciaDb::SetUp();
        if (IsSkipped()) return;
        // Folio 1 (June): bought 600 + 300, sold 1,000 + 200 + 100 on invoices and 50 on a receipt.
        const int a = folioAgencia({{"5", 2, "600"}, {"6", 3, "300"}});
        // Folio 2 (June): bought 500, sold 100: a margin of -400.
        const int b = folioAgencia({{"20", 4, "500"}});
        // Folio 3 (May): bought 80, sold 80: a margin of 0.
        const int c = folioAgencia({{"3", 2, "80"}}, 5);
        ASSERT_TRUE(a > 0 && b > 0 && c > 0);
        vende(a, "Factura", 9001, "2024-06-07", 10000000);
        vende(a, "Factura", 9002, "2024-06-08", 2000000);
        vende(a, "Factura", 9003, "2024-06-09", 1000000);
        vende(a, "Recibo", 901, "2024-06-10", 500000);
        vende(b, "Recibo", 902, "2024-06-21", 1000000);
        vende(c, "Factura", 9004, "2024-05-04", 800000);
        ASSERT_TRUE(abre("TfrmRepUtilidadporCompra", "  -  MARGEN DE UTILIDAD POR COMPRA"));
        u = w->ui.get();
    }
    void vende(int idCompra, const char *tipo, int numero, const char *fecha, qint64 total) {
        const bool recibo = QString::fromLatin1(tipo) == u"Recibo";
        business().execute(
            recibo ? QStringLiteral("INSERT INTO recibos (idempresa, idsucursal, idcliente, numrecibo, fecharecibo, "
                                    "subtotal, totalpagar) SELECT 1, 1, idcliente, %1, '%2', %3, %3 FROM clientes "
                                    "WHERE idempresa = 1 AND numcliente = 2")
                         .arg(numero)
                         .arg(QString::fromLatin1(fecha))
                         .arg(total)
                   : QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idcliente, nomcliente, "
                                    "tipofactura, numfactura, fechafactura, subtotal, totalpagar) SELECT 1, 1, "
                                    "idcliente, nomcliente, 'Cliente', %1, '%2', %3, %3 FROM clientes WHERE "
                                    "idempresa = 1 AND numcliente = 2")
                         .arg(numero)
                         .arg(QString::fromLatin1(fecha))
                         .arg(total));
        const int id = int(uno(recibo ? QStringLiteral("SELECT idrecibo FROM recibos WHERE numrecibo = :n")
                                      : QStringLiteral("SELECT idfactura FROM facturas WHERE numfactura = :n AND "
                                                       "tipofactura = 'Cliente'"),
                               {{"n", numero}}));
        ASSERT_GT(TfuncAgencia().AltaComprasDet(idCompra, id, QString::fromLatin1(tipo)), 0);
    }
    const ModeloRejilla *m() { return TfrmRepUtilidadporCompra::Modelo(u->grdRepCompras); }
    // The given columns of the data rows.
    QList<QStringList> filas(std::initializer_list<int> columnas) {
        QList<QStringList> r;
        for (int f = 4; f < m()->rowCount(); ++f) {
            QStringList t;
            for (int c : columnas) t << m()->celda(c, f);
            r << t;
        }
        return r;
    }
    void individual(const char *folio) {
        escribeComoUsuario(u->edtNumCompra, QString::fromLatin1(folio));
        QTest::keyClick(u->edtNumCompra, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), u->btnEjecutar);
        QTest::keyClick(u->btnEjecutar, Qt::Key_Space);
    }

    Ui::TfrmRepUtilidadporCompra *u = nullptr;
};

TEST_F(UtilidadporCompraTest, UnFolioLadoALadoConSuMargen) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    EXPECT_EQ(QApplication::focusWidget(), u->edtNumCompra);
    EXPECT_EQ(m()->celda(0, 1), QStringLiteral("MARGEN DE UTILIDAD"));
    EXPECT_EQ(m()->celda(3, 2), QStringLiteral("FACTURAS"));
    EXPECT_EQ(m()->celda(12, 3), QStringLiteral("PROVEEDOR"));
    individual("1");
    // Invoices in rows 1-3 of the block, the receipt in row 1, the purchases in rows 1-2.
    const QList<QStringList> esperadas = {
        {"1", "07/06/2024", "1,000.00", "10/06/2024", "50.00", "05/06/2024", "600.00"},
        {"", "08/06/2024", "200.00", "", "", "06/06/2024", "300.00"},
        {"", "09/06/2024", "100.00", "", "", "", ""},
        {"", "TOTALES", "1,300.00", "", "50.00", "", "900.00"},
        {"", "", "", "", "", "MARGEN DE UTILIDAD", "450.00"},
    };
    EXPECT_EQ(filas({1, 3, 5, 7, 9, 11, 13}), esperadas);
    EXPECT_EQ(m()->celda(12, 4), QStringLiteral("XIMO QUEZADA BERENICE"));
    EXPECT_EQ(m()->celda(12, 5), QStringLiteral("AEROLINEAS DEL NORTE"));
    EXPECT_EQ(m()->fondo(13, 8), kAzul);
    EXPECT_EQ(w->Titulo, QStringLiteral("MARGEN UTILIDAD COMPRA No. 1"));
    EXPECT_EQ(w->FilasMargen, QList<int>{8});
    // Purchases above sales: red; a margin of exactly 0: light blue.
    individual("2");
    EXPECT_EQ(filas({13}).last(), QStringList{"-400.00"});
    EXPECT_EQ(m()->fondo(13, m()->rowCount() - 1), QColor(Qt::red));
    individual("3");
    EXPECT_EQ(filas({13}).last(), QStringList{"0.00"});
    EXPECT_EQ(m()->fondo(11, m()->rowCount() - 1), kAzul);
    // A folio with nothing: its totals and margin at 0.00.
    individual("77");
    EXPECT_EQ(filas({3, 13}), (QList<QStringList>{{"TOTALES", "0.00"}, {"", "0.00"}}));

    // Sent to a workbook under the report's title, read back.
    individual("1");
    const QString leidas = estados::libroLeido(u->btnEnviarXLS, w->Titulo);
    EXPECT_TRUE(leidas.contains(QStringLiteral("MARGEN DE UTILIDAD"))) << leidas.toStdString();
    EXPECT_TRUE(leidas.contains(QStringLiteral("AEROLINEAS DEL NORTE"))) << leidas.toStdString();
    EXPECT_TRUE(leidas.contains(QStringLiteral("450"))) << leidas.toStdString();
    // Preview and printing go through their dialogs (closed here).
    EXPECT_EQ(estados::dialogosDeImpresion(u->btnVistaPrevia, u->btnImprimir), 2);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
}

TEST_F(UtilidadporCompraTest, LosMesesCierranConSusPropiosTotales) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    u->rbPorMes->click();
    EXPECT_FALSE(u->pnlNumCompra->isVisible());
    // The checks, each with its message.
    const struct {
        const char *inicial, *final, *ejercicio, *mensaje;
    } revisiones[] = {
        {"5", "6", "", "Seleccione un ejercicio válido"},
        {"0", "6", "2024", "Seleccione un mes incial válido"},
        {"5", "13", "2024", "Seleccione un mes final válido"},
        {"6", "5", "2024", "El mes inicial debe ser menor o igual al mes final, verifique"},
    };
    for (const auto &k : revisiones) {
        escribeComoUsuario(u->edtInicial, QString::fromLatin1(k.inicial));
        escribeComoUsuario(u->edtFinal, QString::fromLatin1(k.final));
        escribeComoUsuario(u->edtEjercicio, QString::fromLatin1(k.ejercicio));
        dlg->clear();
        QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
    }
    escribeComoUsuario(u->edtInicial, QStringLiteral("5"));
    escribeComoUsuario(u->edtFinal, QStringLiteral("6"));
    escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
    dlg->clear();
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(w->Titulo, QStringLiteral("MARGEN UTILIDAD COMPRAS ") + f().NombreMes(5) + u'-' + f().NombreMes(6) +
                             QStringLiteral(" 2024"));
    // The totals and margin rows in order: May's folio, May, June's two
    // folios with no month rows between them, June.
    QList<QStringList> cierres;
    for (const QStringList &r : filas({1, 3, 5, 9, 11, 13}))
        if (!r[0].isEmpty() || r[1].startsWith(u"TOTALES") || r[4].startsWith(u"MARGEN")) cierres << r;
    const QString mayo = f().NombreMes(5).toUpper(), junio = f().NombreMes(6).toUpper();
    const QList<QStringList> esperados = {
        {"3", "04/05/2024", "80.00", "", "03/05/2024", "80.00"},
        {"", "TOTALES", "80.00", "0.00", "", "80.00"},
        {"", "", "", "", "MARGEN DE UTILIDAD", "0.00"},
        {"", "TOTALES " + mayo, "80.00", "0.00", "", "80.00"},
        {"", "", "", "", "MARGEN DE UTILIDAD " + mayo, "0.00"},
        {"1", "07/06/2024", "1,000.00", "50.00", "05/06/2024", "600.00"},
        {"", "TOTALES", "1,300.00", "50.00", "", "900.00"},
        {"", "", "", "", "MARGEN DE UTILIDAD", "450.00"},
        {"2", "", "", "100.00", "20/06/2024", "500.00"},
        {"", "TOTALES", "0.00", "100.00", "", "500.00"},
        {"", "", "", "", "MARGEN DE UTILIDAD", "-400.00"},
        {"", "TOTALES " + junio, "1,300.00", "150.00", "", "1,400.00"},
        {"", "", "", "", "MARGEN DE UTILIDAD " + junio, "50.00"},
    };
    EXPECT_EQ(cierres, esperados);
    EXPECT_EQ(w->FilasMargen.size(), 5);
    // "Limpiar pantalla" empties the fields, the grid stays.
    const int filasAntes = m()->rowCount();
    QTest::mouseClick(u->btnCancelar, Qt::LeftButton);
    EXPECT_TRUE(u->edtEjercicio->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), u->edtInicial);
    EXPECT_EQ(m()->rowCount(), filasAntes);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
}

// On paper the margin rows are ruled apart from the screen: each margin row
// ruled below (its amount and label boxed on the left, the invoice columns
// above and below), the row two below it ruled above with the next folio
// boxed; a month's margin row two below a folio's keeps its own rule.  The
// printout's title lines: the print date, the company and the report.
TEST_F(UtilidadporCompraTest, ElPapelLlevaSusPropiosBordes) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    u->rbPorMes->click();
    escribeComoUsuario(u->edtInicial, QStringLiteral("5"));
    escribeComoUsuario(u->edtFinal, QStringLiteral("6"));
    escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
    QTest::mouseClick(u->btnEjecutar, Qt::LeftButton);
    ASSERT_EQ(w->FilasMargen.size(), 5);
    // May's folio margin, May's margin two below it, then the separator and
    // June's first folio.
    const int folio = w->FilasMargen[0], mes = w->FilasMargen[1], siguiente = mes + 2;
    ASSERT_EQ(mes, folio + 2);
    ASSERT_EQ(m()->celda(1, siguiente), QStringLiteral("1"));
    const auto rep = w->Reporte(u->grdRepCompras, w->Titulos(), true);
    ASSERT_TRUE(rep->bordes);
    using M = MarcoReporte;
    const struct {
        int col, fila, papel, pantalla;
    } casos[] = {
        {0, folio, 0, 0},
        {1, folio, M::Abajo, 0},
        {2, folio, M::Arriba | M::Abajo, 0},
        {6, folio, M::Arriba | M::Abajo, 0},
        {7, folio, M::Abajo, 0},
        {10, folio, M::Derecha | M::Abajo, 0},
        {11, folio, M::Izquierda | M::Abajo, 0},
        {12, folio, M::Abajo, 0},
        {13, folio, M::Izquierda | M::Abajo, M::Todos},
        {1, mes, M::Abajo, M::Todos},
        {13, mes, M::Izquierda | M::Abajo, M::Todos},
        {0, siguiente, M::Izquierda, M::Izquierda},
        {1, siguiente, M::Todos, M::Todos},
        {2, siguiente, M::Arriba | M::Izquierda, 0},
        {5, siguiente, M::Arriba, 0},
        {13, siguiente, M::Arriba, 0},
        {5, folio - 1, 0, 0},
        {5, 3, M::Arriba | M::Abajo, M::Todos},
    };
    for (const auto &k : casos) {
        EXPECT_EQ(rep->bordes(k.col, k.fila), k.papel) << k.col << "," << k.fila;
        EXPECT_EQ(w->Bordes(u->grdRepCompras, k.col, k.fila), k.pantalla) << k.col << "," << k.fila;
    }
    EXPECT_EQ(estados::lineasImpresas(*w, u->grdRepCompras, w->Titulos()),
              (QStringList{ReporteRejilla::lineaFechaImpresion(w->Hoy()), dbmAdministrativo->RazonSocial.toUpper(),
                           QStringLiteral("MARGEN DE UTILIDAD")}));
}

}  // namespace
}  // namespace qv::test
