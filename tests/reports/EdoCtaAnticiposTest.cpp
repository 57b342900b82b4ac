// The advance-account statement on advances of 2019 to the demo supplier,
// posted through the ledger wrapper: one applied to two invoices, one never
// applied, one fully applied; the grid for all, pending and settled
// advances against its expected rows, the checks of a run.
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/sheet/ModeloRejilla.h"
#include "reports/TfrmRepEdoCtaAnticipos.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/reports/EstadosSoporte.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepEdoCtaAnticipos.h"

#include <QPointer>
#include <QTableView>
#include <QTest>

using qv::test::money;

namespace {

using qv::test::estados::comoEsperado;
using qv::test::estados::escribe;

// Posts a small ledger of supplier advances, runs the statement window over it and compares the
// grids with stored rows. SetUp finds the advance account first, then creates the invoices and the
// advances, because the ledger lines need the account and the ids of both. A test opens the window
// with abre, picks the balance filter with saldo and presses the run button. Messages collect in
// dlg, so a test can demand none or an exact list. The window in w must go before dlg and the base
// fixture are torn down.
class EdoCtaAnticipos : public qv::test::Facturas {
public:
    void SetUp() override {
        Facturas::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this check is needed
        // to stop here as well.
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        // The supplier type is read from the database; abre selects it in the combo and the
        // heading check expects it in upper case.
        tipo =
            texto(QStringLiteral("SELECT tipoproveedor FROM proveedores WHERE idproveedor = :p"), {{"p", proveedor}});
        cuenta = f().BuscaOAltaCuentaAnticipo(QStringLiteral("Proveedor"), proveedor);
        ASSERT_GT(cuenta, 0) << f().MensajeError.toStdString();
        const int x = compra(9681, QDate(2019, 2, 1)), y = compra(9682, QDate(2019, 2, 3)),
                  z = compra(9683, QDate(2019, 3, 1));
        // Leaves 1000 - 300 - 200 = 500 open, so this advance counts as pending even though it has
        // applications.
        const int a = anticipo(91, QDate(2019, 1, 10), "1000");
        aplica(a, x, "300", 11, QDate(2019, 2, 1));
        aplica(a, y, "200", 12, QDate(2019, 2, 3));
        anticipo(92, QDate(2019, 2, 14), "150");
        const int c = anticipo(93, QDate(2019, 2, 20), "400");
        // 400 - 400 = 0, which makes this the settled advance of the set.
        aplica(c, z, "400", 13, QDate(2019, 3, 1));
    }
    void TearDown() override {
        // w is a QPointer, so it is already null here when a test has deleted its own window.
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    // A purchase invoice: the customer that maestro may have filled in is set to 0 and the
    // supplier takes its place.
    int compra(qint64 numero, const QDate &dia) {
        Tfunc::FacturaMaestro m = maestro(numero, "E", "580");
        m.tipoFactura = QStringLiteral("Proveedor");
        m.idCliente = 0;
        m.idProveedor = proveedor;
        m.fechaFactura = QDateTime(dia, QTime(9, 0));
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // Writes one ledger line on the advance account, with year and month taken from dia so that
    // they agree with the date. The ASSERT needs a void method and on failure leaves only this
    // one; the caller goes on.
    void movimiento(const char *tipoMov, const char *importe, int idDocumento, const char *documento, int idRef,
                    const char *ref, int numPoliza, const QDate &dia) {
        Tfunc::MovimientoContable m;
        m.idEmpresa = 1;
        m.numMovimiento = f().SiguienteNumMovimiento();
        m.tipoMovimiento = QString::fromLatin1(tipoMov);
        m.idCuentaContable = cuenta;
        m.importe = money(importe);
        m.idDocumento = idDocumento;
        m.documento = QString::fromLatin1(documento);
        m.idDocumentoRef = idRef;
        m.documentoRef = QString::fromLatin1(ref);
        m.tipoPoliza = QStringLiteral("Egresos");
        m.numPoliza = numPoliza;
        m.fecha = QDateTime(dia, QTime(9, 0));
        m.ejercicio = dia.year(), m.mes = dia.month();
        m.descripcion = QStringLiteral("Anticipo");
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta74(f().Conexion());
        ASSERT_GT(f().AltaContabilidad(m), 0) << f().MensajeError.toStdString();
    }
    // Creates the advance and then its opening charge, a "Cargo" for the full total whose document
    // is the advance itself, with no reference and policy number 0. It uses EXPECT because it has
    // to return the id.
    int anticipo(int numero, const QDate &dia, const char *total) {
        const int id = f().AltaAnticipo(QStringLiteral("Proveedor"), 0, proveedor, numero, QDateTime(dia, QTime(9, 0)),
                                        money(total), qv::Rate(1), qv::Currency(), moneda, 0, 0,
                                        QStringLiteral("Anticipo"), cuenta);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        movimiento("Cargo", total, id, "Anti", 0, "", 0, dia);
        return id;
    }
    // An application is an "Abono" whose document is the invoice and whose reference is the
    // advance. The reference is what ties it to the right advance, since all lines share one
    // account.
    void aplica(int idAnticipo, int idFactura, const char *importe, int numPoliza, const QDate &dia) {
        movimiento("Abono", importe, idFactura, "Fac", idAnticipo, "Anti", numPoliza, dia);
    }
    TfrmRepEdoCtaAnticipos *abre() {
        w = new TfrmRepEdoCtaAnticipos;
        // A fixed day keeps the window's idea of today independent of the clock.
        w->Hoy = [] { return QDate(2024, 6, 15); };
        w->show();
        w->ui->cbxTipoProveedor->setCurrentText(tipo);
        w->cbxTipoProveedorChange();
        return w;
    }
    // Index 0 is pending, 1 settled and 2 all, as the expected files of the first test show.
    void saldo(int indice) {
        w->ui->cbxTipoReporte->setCurrentIndex(indice);
        w->cbxTipoReporteChange();
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmRepEdoCtaAnticipos> w;
    QString tipo;
    int cuenta = 0;
};

// All advances up to a date: the subaccount's heading, each advance with its
// applications and what is left on its last row, the totals; then pending
// only and settled only.
TEST_F(EdoCtaAnticipos, AdvancesWithTheirApplicationsByBalance) {
    // SetUp posts one-sided lines, so each test on this fixture makes this call.
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    ASSERT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepEdoCtaAnticipos")));
    abre();
    EXPECT_TRUE(w->ui->pnlFecha->isVisible());
    saldo(2);
    // Typed as bare digits; the heading below must show it as 31/12/2019.
    escribe(w->ui->edtFecha, QStringLiteral("31122019"));
    QTest::keyClick(w->ui->edtFecha, Qt::Key_Return);
    // The first Enter only moves the focus to the button; the second one, sent to the button,
    // starts the run.
    EXPECT_EQ(w->focusWidget(), w->ui->btnEjecutar);
    QTest::keyClick(w->ui->btnEjecutar, Qt::Key_Return);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    EXPECT_EQ(static_cast<ModeloRejilla *>(w->ui->grdEdoCtaAnti->model())->celda(0, 1),
              QStringLiteral("ANTICIPOS PROVEEDORES DE %1 AL 31/12/2019").arg(tipo.toUpper()));
    comoEsperado(qv::test::estados::volcado(w->ui->grdEdoCtaAnti, 3), "anticipos_cuenta_todas");
    comoEsperado(qv::test::estados::volcado(w->ui->grdEdoCtaAntiDlls, 3), "anticipos_cuenta_dolares");

    // The same window and date are reused, so only the balance filter differs between the three
    // runs.
    saldo(0);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    comoEsperado(qv::test::estados::volcado(w->ui->grdEdoCtaAnti, 3), "anticipos_cuenta_pendientes");
    saldo(1);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    comoEsperado(qv::test::estados::volcado(w->ui->grdEdoCtaAnti, 3), "anticipos_cuenta_saldadas");
}

TEST_F(EdoCtaAnticipos, RunChecksAsOneTable) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    struct Caso {
        const char *nombre;
        std::function<void(EdoCtaAnticipos &)> prepara;
        const char *mensaje;
        const char *foco;
    };
    // Builds a preparation step for period mode. The returned lambda captures by value because it
    // runs after this call has ended; the pointers stay valid since they point to string literals.
    auto periodo = [](const char *ini, const char *fin, const char *ej) {
        return [=](EdoCtaAnticipos &t) {
            QTest::mouseClick(t.w->ui->rbPorPeriodo, Qt::LeftButton);
            t.w->ui->edtInicial->setText(QString::fromLatin1(ini));
            t.w->ui->edtFinal->setText(QString::fromLatin1(fin));
            t.w->ui->edtEjercicio->setText(QString::fromLatin1(ej));
        };
    };
    // Each case spoils one input. In "2O19" the third-party-looking zero is a capital letter O,
    // which is what makes the year fail as a number.
    const Caso casos[] = {
        {"meses al revés", periodo("3", "2", "2019"), "El mes final debe ser mayor o igual al mes inicial", "edtFinal"},
        {"sin mes final", periodo("3", "", "2019"), "Capture el mes final", "edtFinal"},
        {"letras en el ejercicio", periodo("1", "2", "2O19"), "'2O19' no es un valor entero válido", "edtEjercicio"},
        {"sin fecha", [](EdoCtaAnticipos &t) { t.w->ui->edtFecha->clear(); }, "Capture una fecha válida", "edtFecha"},
        {"individual sin proveedor", [](EdoCtaAnticipos &t) { t.w->ui->rbIndividual->setChecked(true); },
         "No ha seleccionado al Proveedor", "rbIndividual"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        abre();
        c.prepara(*this);
        // Drops messages from opening and preparing, so the list compared below holds those of the
        // run alone.
        dlg->clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.foco));
        // A refused run must add no rows to the grid.
        EXPECT_EQ(w->ui->grdEdoCtaAnti->model()->rowCount(), 4);
        // The next abre overwrites w, and TearDown deletes only the window w holds last, so each
        // case removes its own.
        delete w.data();
    }
}

}  // namespace
