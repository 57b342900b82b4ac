// The general statement of suppliers on invoices of a supplier of the demo
// firm in March 2030 (one paid in part, one paid in full, one of April)
// and a payment in March of an invoice of February: one row per supplier
// with the totals and the closing summary against the expected rows, by
// supplier type and currency, and the workbook read back.
#include "database/procedures/ContabilidadCuadre.h"
#include "documents/FormatoReporte.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "reports/TfrmEdoCtaGralProv.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmEdoCtaGralProv.h"

#include <QFileDialog>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace qv::documents;

using qv::test::money;

namespace {

class EdoCtaGralProv : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        tipo_ =
            texto(QStringLiteral("SELECT tipoproveedor FROM proveedores WHERE idproveedor = :p"), {{"p", proveedor}});
        const int previa = factura(7900, "200", QDate(2030, 2, 10));
        paga(previa, "50", "200", QDate(2030, 3, 2));
        const int a = factura(7901, "580", QDate(2030, 3, 4));
        paga(a, "80", "580", QDate(2030, 3, 20));
        const int b = factura(7902, "116", QDate(2030, 3, 8));
        paga(b, "116", "116", QDate(2030, 3, 9));
        factura(7903, "999", QDate(2030, 4, 2));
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
    void paga(int idFactura, const char *cantidad, const char *anterior, const QDate &dia) {
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, anterior);
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        EXPECT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmEdoCtaGralProv> w;
    QString tipo_;
};

// Each filter against its expected rows: the March invoices as charges and
// the March payments (one of a February invoice) as payments, the closing
// summary equal to the totals row; the other type lists nobody.
TEST_F(EdoCtaGralProv, OneRowPerSupplierWithTotals) {
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmEdoCtaGralProv")));
    const QString otro = tipo_ == QStringLiteral("Bienes") ? QStringLiteral("Servicios") : QStringLiteral("Bienes");
    const std::tuple<const char *, QString, const char *> casos[] = {
        {"gral_prov_todos", QStringLiteral("Todos"), "Todos"},
        {"gral_prov_tipo", tipo_, "Pesos"},
        {"gral_prov_otro_tipo", otro, "Todos"},
    };
    for (const auto &[esperado, tipo, moneda] : casos) {
        SCOPED_TRACE(esperado);
        w = new TfrmEdoCtaGralProv;
        w->show();
        w->ui->dtpFechaIni->setDate(QDate(2030, 3, 1));
        w->ui->dtpFechaFin->setDate(QDate(2030, 3, 31));
        w->ui->cbxTipoProveedor->setCurrentIndex(w->ui->cbxTipoProveedor->findText(tipo));
        w->ui->cbxTipoMoneda->setCurrentIndex(w->ui->cbxTipoMoneda->findText(QString::fromLatin1(moneda)));
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
        auto *m = static_cast<ModeloRejilla *>(w->ui->grdEdoCtaProv->model());
        EXPECT_EQ(m->celda(0, 1),
                  QStringLiteral("PROVEEDORES (") + tipo.toUpper() + QStringLiteral(") ESTADO DE CUENTA GENERAL"));
        qv::test::estados::comoEsperado(qv::test::estados::volcado(w->ui->grdEdoCtaProv, 4), esperado);
        delete w.data();
    }
}

// The opening balance of each supplier is its ledger account's balance
// before the first date, as the single-supplier routine gives it; the
// closing balance carries it.
TEST_F(EdoCtaGralProv, OpeningBalancesFromTheLedger) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const int cuenta =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE idproveedor = :p"), {{"p", proveedor}}));
    if (cuenta <= 0) GTEST_SKIP() << "the demo supplier has no ledger account";
    const QDateTime dia(QDate(2030, 2, 15), QTime(9, 0));
    const int mov = f().SiguienteNumMovimiento();
    // Test data written line by line: each line alone is an entry that does not balance, on purpose.
    qv::procedures::DescuadreDeliberado lineaSuelta107(f().Conexion());
    ASSERT_GT(f().AltaContabilidad(1, mov, QStringLiteral("Abono"), cuenta, money("1000"), mov, QStringLiteral("Pol"),
                                   0, QString(), QStringLiteral("Diario"), 1, dia, 2030, 2, 0, QStringLiteral("Prueba"),
                                   qv::Currency(), false, QString(), QString(), 0, 0, 0, QString(), qv::Rate(),
                                   QString(), 0, QString(), 0),
              0)
        << f().MensajeError.toStdString();
    const qv::Currency esperado =
        f().SaldoInicialCteProv(QStringLiteral("Proveedor"), proveedor, QDateTime(QDate(2030, 3, 1), QTime()));
    ASSERT_FALSE(esperado.isZero());
    EXPECT_EQ(MarcoEstados::SaldosInicialesProveedores({proveedor}, QDate(2030, 3, 1)).value(proveedor), esperado);

    w = new TfrmEdoCtaGralProv;
    w->show();
    w->ui->dtpFechaIni->setDate(QDate(2030, 3, 1));
    w->ui->dtpFechaFin->setDate(QDate(2030, 3, 31));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    auto *m = static_cast<ModeloRejilla *>(w->ui->grdEdoCtaProv->model());
    EXPECT_EQ(m->celda(2, 4), formato::miles(esperado));
    EXPECT_EQ(m->celda(5, 4), formato::miles(esperado + money("450")));
    EXPECT_EQ(w->TotalInicial, esperado);
}

TEST_F(EdoCtaGralProv, WorkbookReadsBack) {
    w = new TfrmEdoCtaGralProv;
    w->show();
    w->ui->dtpFechaIni->setDate(QDate(2030, 3, 1));
    w->ui->dtpFechaFin->setDate(QDate(2030, 3, 31));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    qv::test::estados::filasEnVistaAjustadas(w->ui->grdEdoCtaProv);
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("general.xlsx"));
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(libro);
            dl.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    EXPECT_TRUE(propuesto.contains(QStringLiteral("ESTADO DE CUENTA GRAL DE PROVEEDORES ") + w->NombreCorto))
        << propuesto.toStdString();
    ASSERT_EQ(w->ArchivoExportado, libro);
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString filas;
    for (const QStringList &f : hoja.filas) filas += f.join(u'|') + u'\n';
    EXPECT_TRUE(filas.contains(QStringLiteral("(+) Cargos|696"))) << filas.toStdString();
    EXPECT_TRUE(filas.contains(QStringLiteral("(-) Abonos|246"))) << filas.toStdString();
    qv::test::estados::libroComoRejilla(hoja, w->ui->grdEdoCtaProv, {2, 3, 4, 5});
}

}  // namespace
