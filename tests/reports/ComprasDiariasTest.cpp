// The daily purchases statement on invoices of a supplier of the demo firm
// in March 2030: one paid in part by a deposit, one paid in full by a
// cheque, one of April; the rows against their expected rows, the refusal
// of an empty supplier choice and the workbook read back.
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmRepComprasDiarias.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepComprasDiarias.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using qv::test::money;

namespace {

class ComprasDiarias : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        tipo_ =
            texto(QStringLiteral("SELECT tipoproveedor FROM proveedores WHERE idproveedor = :p"), {{"p", proveedor}});
        numero_ =
            texto(QStringLiteral("SELECT numproveedor FROM proveedores WHERE idproveedor = :p"), {{"p", proveedor}});
        const int a = factura(7801, "580", QDate(2030, 3, 4));
        paga(a, "80", "580", QDate(2030, 3, 20), "Ficha");
        const int b = factura(7802, "116", QDate(2030, 3, 8));
        paga(b, "116", "116", QDate(2030, 3, 9), "Cheque");
        factura(7803, "999", QDate(2030, 4, 2));
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    int factura(qint64 numero, const char *total, const QDate &dia) {
        Tfunc::FacturaMaestro p = maestro(numero, "", total);
        p.tipoFactura = QStringLiteral("Proveedor");
        p.idCliente = 0;
        p.idProveedor = proveedor;
        p.fechaFactura = QDateTime(dia, QTime(9, 0));
        const int id = f().AltaFacturaMaestro(p);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    void paga(int idFactura, const char *cantidad, const char *anterior, const QDate &dia, const char *forma) {
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, anterior);
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        r.formaPago = QString::fromLatin1(forma);
        EXPECT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    TfrmRepComprasDiarias *abre() {
        w = new TfrmRepComprasDiarias;
        w->show();
        w->ui->dtpFechaIni->setDate(QDate(2030, 3, 1));
        w->ui->dtpFechaFin->setDate(QDate(2030, 3, 31));
        const int t = w->ui->cbxTipoProveedor->findText(tipo_);
        EXPECT_GE(t, 0);
        w->ui->cbxTipoProveedor->setCurrentIndex(t);
        w->cbxTipoProveedorChange();
        return w;
    }
    void elige(const QString &texto) {
        QComboBox *l = w->ui->cbxNomProv;
        const int i = l->findText(texto, Qt::MatchEndsWith);
        ASSERT_GE(i, 0) << texto.toStdString();
        l->setCurrentIndex(i);
        w->cbxNomProvChange();
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepComprasDiarias> w;
    QString tipo_, numero_;
};

// The supplier's heading, its opening balance, each invoice with its
// payments below it and the balance left on the invoice's row, and the
// supplier's totals; the chosen supplier shows in the edit.
TEST_F(ComprasDiarias, SupplierInvoicesWithTheirPayments) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepComprasDiarias")));
    abre();
    EXPECT_EQ(w->ui->cbxNomProv->currentText(), QStringLiteral("Todos"));
    elige(QStringLiteral(" - ") + numero_);
    EXPECT_FALSE(w->ui->edtBuscarCliente->text().isEmpty());
    dlg->clear();
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    auto *m = static_cast<ModeloRejilla *>(w->ui->grdFacCte->model());
    EXPECT_EQ(m->celda(0, 1),
              QStringLiteral("PROVEEDORES (") + tipo_.toUpper() + QStringLiteral(") ESTADO DE CUENTA GENERAL"));
    // The days overdue move with today's date: left out.
    qv::test::estados::comoEsperado(
        qv::test::estados::volcado(
            w->ui->grdFacCte, 4, [](int c, const QString &t) { return c == 8 || c == 11 || c == 12 ? QString() : t; }),
        "compras_diarias");
}

// An empty supplier choice is refused and leaves the grid cleared; the
// workbook's proposed name carries the type and the company.
TEST_F(ComprasDiarias, RefusalAndWorkbook) {
    abre();
    w->ui->cbxNomProv->setCurrentIndex(0);
    w->cbxNomProvChange();
    dlg->clear();
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Debe seleccionar un proveedor")});
    EXPECT_EQ(w->focusWidget(), w->ui->cbxNomProv);
    EXPECT_EQ(w->ui->grdFacCte->model()->rowCount(), 5);

    elige(QStringLiteral("Todos"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("compras.xlsx"));
    const QString propuesto = qv::test::estados::exportaLibro(w->ui->btnEnviarXLS, libro);
    EXPECT_TRUE(QFileInfo(propuesto).fileName().startsWith(QStringLiteral("ESTADO DE CUENTA PROVEEDORES ") +
                                                           tipo_.toUpper() + u' ' + w->NombreCorto))
        << propuesto.toStdString();
    ASSERT_EQ(w->ArchivoExportado, libro);
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString filas;
    for (const QStringList &f : hoja.filas) filas += f.join(u'|') + u'\n';
    EXPECT_TRUE(filas.contains(QStringLiteral("|FACTURA|"))) << filas.toStdString();
    EXPECT_TRUE(filas.contains(QStringLiteral("|FICHA DEPÓSITO|"))) << filas.toStdString();
}

}  // namespace
