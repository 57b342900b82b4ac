// The returns entry window in the program as it really starts: "Póliza de
// Devoluciones" opened from the menu, a note typed from the keyboard and
// spread over the supplier's pending invoices, the entry previewed and
// saved, a second note added to the same entry, the workbook written and read
// back (a cancelled dialog writing nothing), the entry deleted, and "&Salir".
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "purchases/notas/TfrmAltaPolizaNotas.h"
#include "tests/purchases/notas/NotasXMLFixture.h"
#include "tests/support/DesdeArranque.h"
#include "ui_TfrmAltaNotasXML.h"
#include "ui_TfrmAltaPolizaNotas.h"

#include <QAction>
#include <QFileDialog>

namespace {

using qv::database::DemoData;

class PolizaNotasArranque : public qv::test::DesdeArranqueTest {
protected:
    void SetUp() override {
        DesdeArranqueTest::SetUp();
        cierra = [] { delete frmAltaPolizaNotas; };
    }
    qint64 uno(const QString &sql) {
        qv::db::Query q(firm(), sql);
        q.open();
        return q.eof() ? 0 : q.value(0).toLongLong();
    }
    int cuenta(const char *numero) {
        return int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = "
                                      "1 AND numcuentacontable = '") +
                       QString::fromLatin1(numero) + u'\''));
    }
    // One note typed and saved from the keyboard; `respuesta` answers the
    // question after the save (0 ends the entry, 1 goes on).
    void nota(Ui::TfrmAltaPolizaNotas *u, TfrmAltaPolizaNotas &w, const char *numero, const char *total) {
        // Group, date, series, number, supplier, total, as the paper reads.
        u->cbxTipoOperacion->setFocus();
        QTest::keyClick(u->cbxTipoOperacion, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), u->edtFecha);
        qv::test::escribeComoUsuario(u->edtFecha, QStringLiteral("25/06/2024"));
        QTest::keyClick(u->edtFecha, Qt::Key_Return);
        QTest::keyClicks(u->edtSerie, QStringLiteral("D"));
        QTest::keyClick(u->edtSerie, Qt::Key_Return);
        QTest::keyClicks(u->edtNumNota, QString::fromLatin1(numero));
        QTest::keyClick(u->edtNumNota, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), u->cbxNomProveedor);
        for (int i = 0; i < u->cbxNomProveedor->count() &&
                        w.cbxRFCProv.item(u->cbxNomProveedor->currentIndex()).trimmed() != u"IIA040805DZ4";
             ++i)
            QTest::keyClick(u->cbxNomProveedor, Qt::Key_Down);
        QTest::keyClick(u->cbxNomProveedor, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), u->edtTotal);
        QTest::keyClicks(u->edtTotal, QString::fromLatin1(total));
        QTest::keyClick(u->edtTotal, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), u->btnAgregar);
        QTest::keyClick(u->btnAgregar, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), u->btnGuardar) << dlg->texts().join(u'|').toStdString();
        dlg->answerChoice(1);  // "Continuar"
        QTest::keyClick(u->btnGuardar, Qt::Key_Return);
    }
    QStringList rejilla(QTableView *g) {
        auto *m = MarcoReporte::Modelo(g);
        QStringList filas;
        for (int r = 1; r < m->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < m->columnCount(); ++k) c << m->index(r, k).data().toString();
            filas << c.join(u'|');
        }
        return filas;
    }
};

TEST_F(PolizaNotasArranque, ElMenuAbreLaPolizaYDosNotasVanALaMismaPoliza) {
    qv::test::conceptoDeNotas(firm());
    entra(DemoData::Contador);
    ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
    const int iva16 = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")),
                                                  QStringLiteral("16"));
    qv::test::facturaConUUID(firm(), 501, qv::test::kUUIDFac1, cuenta("601.1"), iva16, "300", "48", "348");
    qv::test::facturaConUUID(firm(), 502, qv::test::kUUIDFac2, cuenta("601.1"), iva16, "400", "64", "464");
    QAction *item = frmMenuPublico->Item(QStringLiteral("mniPolizaDevoluciones"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_NE(frmAltaPolizaNotas, nullptr);
    TfrmAltaPolizaNotas &w = *frmAltaPolizaNotas;
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("  -  PÓLIZAS DE DEVOLUCIONES")));
    auto *u = w.ui.get();
    qv::test::escribeComoUsuario(u->edtEjercicio, QStringLiteral("2024"));
    QTest::keyClick(u->edtEjercicio, Qt::Key_Return);
    qv::test::escribeComoUsuario(u->edtMes, QStringLiteral("6"));
    QTest::keyClick(u->edtMes, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), u->cbxTipoOperacion);
    EXPECT_EQ(u->edtNumPoliza->text(), QStringLiteral("1"));
    EXPECT_EQ(u->edtFechaPol->text(), QStringLiteral("30/06/2024"));

    // 580.00 over the two pending invoices, previewed before the save.
    nota(u, w, "31", "580");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE numnota = 31")), 1)
        << dlg->texts().join(u'|').toStdString();
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("&Modificar"));
    // The second invoice still owes 232.00: a second note of 116.00 goes to
    // the same entry.
    nota(u, w, "32", "116");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas WHERE idtipopoliza = (SELECT idtipopoliza FROM "
                                 "\"tipos polizas\" WHERE tipopoliza = 'Dev. S/Compras')")),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE tipopoliza = "
                                 "'Dev. S/Compras'")),
              1);
    // The entry's totals: 348.00 + 232.00 + 116.00 = 696.00 a side.
    EXPECT_EQ(u->edtCargos->text(), QStringLiteral("       696.00")) << rejilla(u->grdConta).join(u'\n').toStdString();
    EXPECT_EQ(u->edtAbonos->text(), QStringLiteral("       696.00"));

    // A cancelled dialog writes nothing; a confirmed one writes the grid.
    QTemporaryDir dir;
    {
        qv::ui::ScopedModalDriver d([](QDialog &x) { x.reject(); });
        QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    {
        qv::ui::ScopedModalDriver d([&](QDialog &x) {
            auto &archivo = static_cast<QFileDialog &>(x);
            EXPECT_TRUE(archivo.selectedFiles().value(0).endsWith(QStringLiteral("/POLIZA 6 - 1 2024.xlsx")))
                << archivo.selectedFiles().value(0).toStdString();
            archivo.selectFile(dir.filePath(QStringLiteral("devoluciones.xlsx")));
            static_cast<QDialog &>(archivo).accept();
        });
        QTest::mouseClick(u->btnEnviarXLS, Qt::LeftButton);
    }
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(w.ArchivoExportado, hoja, error)) << error.toStdString();
    // The company and title rows above the lines; the total row under
    // "T. CAMBIO", its sums as numbers.
    EXPECT_EQ(hoja.celda(1, 0), QStringLiteral("PÓLIZA DE DEVOLUCIONES S/COMPRAS"));
    EXPECT_EQ(hoja.celda(2, 0), QStringLiteral("REF."));
    bool total = false;
    for (int r = 0; r < hoja.rowCount(); ++r)
        if (hoja.celda(r, 4) == u"Total póliza: ") {
            total = true;
            EXPECT_EQ(hoja.celda(r, 5), QStringLiteral("696"));
            EXPECT_EQ(hoja.celda(r, 6), QStringLiteral("696"));
        }
    EXPECT_TRUE(total);

    // The entry deleted with its ledger lines; the window starts the next one.
    dlg->clear();
    QTest::mouseClick(u->btnEliminarPoliza, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se eliminó correctamente la póliza")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas WHERE idtipopoliza = (SELECT idtipopoliza FROM "
                                 "\"tipos polizas\" WHERE tipopoliza = 'Dev. S/Compras')")),
              0);
    EXPECT_EQ(u->btnGuardar->text(), QStringLiteral("&Guardar"));

    QTest::mouseClick(u->btnSalir, Qt::LeftButton);
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

}  // namespace
