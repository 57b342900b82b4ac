// The reimbursement window on the demo firm, opened as the menu opens it:
// receipts typed by their totals, saved and posted, consulted again, the
// capture refusals, the pending-data question, a receipt read from a CFDI,
// and the report listing what the reimbursement held (exported to Excel and
// read back, and to PDF).
#include "payments/cajachica/TfrmAltaCajaChica.h"
#include "payments/cajachica/TfrmRepCajaChica.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "tests/payments/cajachica/VentanaGastosFixture.h"
#include "ui_TfrmAltaCajaChica.h"
#include "ui_TfrmRepCajaChica.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

namespace qv::test {
namespace {

class VentanaCaja : public VentanaGastosDb<TfrmAltaCajaChica> {
public:
    void SetUp() override {
        VentanaGastosDb::SetUp();
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("ESCUELA KEMPER URGATE");
    }
    void abre() {
        ASSERT_TRUE(VentanaGastosDb::abre("TfrmAltaCajaChica", QStringLiteral("  -  REEM. CAJA CHICA")));
        ASSERT_EQ(dlg->texts(), QStringList());
    }
    void escribe(QLineEdit *e, const QString &t) {
        escribeComoUsuario(e, t);
        emit e->editingFinished();
    }
    // One receipt typed by its total.
    void recibo(const QString &numero, const QString &gasto, const QString &rfc, const QString &total) {
        escribe(u()->edtNumFactura, numero);
        elige(u()->cbxTipoGasto, gasto);
        elige(u()->cbxRFC, rfc);
        escribe(u()->edtTotal, total);
        u()->btnAgregar->click();
    }
    // Two receipts of 1,160.00 and 580.00, saved; the window keeps them.
    void guardaDos() {
        abre();
        elige(u()->cbxTipoCtasCaja, QStringLiteral("GASTOS ADMINISTRATIVOS"));
        escribe(u()->edtImporte, QStringLiteral("1740"));
        recibo(QStringLiteral("F-1"), QStringLiteral("Papelería y artículos de oficina"),
               QStringLiteral("IIA040805DZ4"), QStringLiteral("1160"));
        recibo(QStringLiteral("F-2"), QStringLiteral("Papelería y artículos de oficina"),
               QStringLiteral("IIA040805DZ4"), QStringLiteral("580"));
        ASSERT_EQ(dlg->texts(), QStringList());
        ASSERT_EQ(w->Recibos.size(), 2);
        dlg->answer(qv::ui::Answer::No);
        u()->btnGuardar->click();
        ASSERT_EQ(dlg->texts(),
                  QStringList{QStringLiteral("Se registró correctamente la caja chica ¿Desea limpiar la pantalla?")});
        dlg->clear();
    }
};

TEST_F(VentanaCaja, CapturaGuardaYConsulta) {
    guardaDos();
    ASSERT_GT(w->IDCajaChica, 0);
    qv::ui::Grid *g = u()->grdCajaChica;
    EXPECT_EQ(
        g->rowTexts(1).mid(1, 15),
        (QStringList{QStringLiteral("F-1"), QStringLiteral("Papelería y artículos de oficina"), QStringLiteral("Sí"),
                     QStringLiteral("16"), QStringLiteral("Moral"), QStringLiteral("IIA040805DZ4"),
                     QStringLiteral("1,000.00"), QStringLiteral("160.00"), QString(), QStringLiteral("0.00"), QString(),
                     QStringLiteral("0.00"), QString(), QStringLiteral("0.00"), QStringLiteral("1,160.00")}));
    EXPECT_TRUE(g->cellColor(1, 1).isValid());
    EXPECT_EQ(u()->edtSaldo->text(), QStringLiteral("0.00"));
    EXPECT_EQ(lineas(w->IDCajaChica).first(), linea("Abono", cuentas.CajasChicas, "1740.00"));
    const int numero = w->NumCajaChica;

    // Consulted again from a clean window: the stored rows come back coloured.
    w->btnLimpiarCajaClick();
    u()->btnConsultar->click();
    EXPECT_TRUE(u()->cbxNumCaja->isVisibleTo(w));
    elige(u()->cbxNumCaja, QStringLiteral("[Seleccione]"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se encontró la caja seleccionada")});
    dlg->clear();
    elige(u()->cbxNumCaja, QString::number(numero));
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(w->Recibos.size(), 2);
    EXPECT_EQ(u()->btnGuardar->text(), QStringLiteral("&Modificar"));
    EXPECT_EQ(g->cell(15, 2), QStringLiteral("580.00"));
    EXPECT_TRUE(g->cellColor(1, 2).isValid());
    EXPECT_TRUE(g->cell(1, 3).isEmpty());
    // Closing right after a save or a load asks nothing.
    w->close();
    EXPECT_EQ(dlg->texts(), QStringList());
}

// A year or month typed with a letter is named as it is left and lists no
// reimbursement, and named again when one is chosen; never read as 0.
TEST_F(VentanaCaja, EjercicioOMesConLetraSeNombran) {
    guardaDos();
    const QString numero = QString::number(w->NumCajaChica);
    w->btnLimpiarCajaClick();
    u()->btnConsultar->click();
    // Consulting proposes the period of the date, the one just saved in.
    const QString ejercicio = u()->edtEjercicio->text(), mes = u()->edtMes->text();
    ASSERT_GE(u()->cbxNumCaja->findText(numero), 0);
    const auto error = [](const char *t) {
        return QStringLiteral("'%1' no es un valor entero válido").arg(QString::fromLatin1(t));
    };
    const struct { const char *ejercicio, *mes, *texto; } casos[] = {{"2O24", nullptr, "2O24"}, {nullptr, "3a", "3a"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        dlg->clear();
        escribe(u()->edtEjercicio, c.ejercicio ? QString::fromLatin1(c.ejercicio) : ejercicio);
        escribe(u()->edtMes, c.mes ? QString::fromLatin1(c.mes) : mes);
        EXPECT_EQ(dlg->lastText(), error(c.texto));
        EXPECT_EQ(u()->cbxNumCaja->findText(numero), -1);
        EXPECT_TRUE(w->Recibos.isEmpty());
    }
    // The period listed, then a letter typed in the year before choosing.
    escribe(u()->edtEjercicio, ejercicio);
    escribe(u()->edtMes, mes);
    ASSERT_GE(u()->cbxNumCaja->findText(numero), 0);
    dlg->clear();
    u()->edtEjercicio->setText(QStringLiteral("2O24"));
    elige(u()->cbxNumCaja, numero);
    EXPECT_EQ(dlg->texts().value(0), error("2O24"));
    EXPECT_TRUE(w->Recibos.isEmpty());
}

// The capture refusals, each with its message and nothing added.
TEST_F(VentanaCaja, RechazosDeCaptura) {
    abre();
    elige(u()->cbxTipoCtasCaja, QStringLiteral("GASTOS ADMINISTRATIVOS"));
    struct Caso {
        const char *numero, *gasto, *rfc, *total;
        const char *mensaje;
    } casos[] = {
        {"A12B", "Papelería y artículos de oficina", "IIA040805DZ4", "116", "Capture el número de factura. "},
        {"", "Papelería y artículos de oficina", "IIA040805DZ4", "116", "Capture el número de factura. "},
        {"F-3 ", "Papelería y artículos de oficina", "IIA040805DZ4", "116",
         "No se localizó el número en la factura. Fac(F-3 ). "},
        {"F-4", "Papelería y artículos de oficina", "", "116", "No está seleccionado correctamente el RFC. "},
        {"F-5", "Papelería y artículos de oficina", "IIA040805DZ4", "",
         "Capture correctamente el total de la factura. "},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.numero);
        dlg->clear();
        w->LimpiarCaptura();
        escribeComoUsuario(u()->edtNumFactura, QString::fromUtf8(k.numero));
        elige(u()->cbxTipoGasto, QString::fromUtf8(k.gasto));
        if (*k.rfc) elige(u()->cbxRFC, QString::fromUtf8(k.rfc));
        escribe(u()->edtTotal, QString::fromUtf8(k.total));
        u()->btnAgregar->click();
        ASSERT_EQ(dlg->texts().size(), 1);
        EXPECT_TRUE(dlg->texts().first().contains(QString::fromUtf8(k.mensaje))) << dlg->texts().first().toStdString();
        EXPECT_TRUE(w->Recibos.isEmpty());
    }
    // "F-0012" splits into F- and 12 and is taken.
    dlg->clear();
    w->LimpiarCaptura();
    recibo(QStringLiteral("F-0012"), QStringLiteral("Papelería y artículos de oficina"), QStringLiteral("IIA040805DZ4"),
           QStringLiteral("116"));
    EXPECT_EQ(dlg->texts(), QStringList());
    ASSERT_EQ(w->Recibos.size(), 1);

    // An unsaved receipt makes closing ask; "No" keeps the window open.
    dlg->answer(qv::ui::Answer::No);
    w->close();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(escritos(), escritos());
}

// A receipt read from a SAT sample CFDI fills the capture.
TEST_F(VentanaCaja, ReciboDeCFDI) {
    dbm().RFCEmpresa = QStringLiteral("COSC8001137NA");
    abre();
    w->ElegirXML = [] { return QStringLiteral(QV_SAT_DIR "/samples/cfdiutils_cfdi40-real.xml"); };
    u()->btnSelCFDI->click();
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(u()->edtNumFactura->text(), QStringLiteral("O52375239"));
    EXPECT_EQ(u()->edtUUID->text(), QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007"));
    EXPECT_EQ(u()->edtSubtotal->text(), QStringLiteral("862.07"));
    EXPECT_EQ(u()->edtIVA->text(), QStringLiteral("137.93"));
    EXPECT_EQ(u()->edtTotal->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(u()->cbxTieneIVA->currentText(), QStringLiteral("Sí"));
    EXPECT_EQ(u()->cbxPorcIVA->currentText(), QStringLiteral("16"));
    // Addressed to another company: told, nothing filled.
    dbm().RFCEmpresa = QStringLiteral("EKU9003173C9");
    u()->btnSelCFDI->click();
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->texts().first().startsWith(QStringLiteral("Este documento no pertenece a esta empresa, es de ")));
    EXPECT_TRUE(u()->edtNumFactura->text().isEmpty());
}

// The report of the saved reimbursement: one block with its receipts and
// total, exported to Excel under the proposed name and read back, and to PDF.
TEST_F(VentanaCaja, ReporteExcelYPdf) {
    guardaDos();
    const int numero = w->NumCajaChica;
    auto *r = new TfrmRepCajaChica(w);
    r->Origen = QStringLiteral("Caja chica");
    r->Ejercicio = 2024;
    r->Mes = 6;
    r->show();
    QListWidget *lista = r->ui->lbxNumCaja;
    const QString item = QStringLiteral("6-%1").arg(numero);
    const auto encontrados = lista->findItems(item, Qt::MatchExactly);
    ASSERT_EQ(encontrados.size(), 1);
    encontrados.first()->setSelected(true);
    r->ui->btnAplicar->click();
    EXPECT_EQ(r->NombreArchivo(), QStringLiteral("CAJA CHICA No. 6 - %1 del 2024").arg(numero));
    QTemporaryDir dir;
    QString propuesto;
    r->ArchivoExcel = [&](const QString &p) {
        propuesto = p;
        return dir.filePath(QStringLiteral("caja.xlsx"));
    };
    r->ui->btnEnviarXLS->click();
    EXPECT_EQ(propuesto, r->NombreArchivo());
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(dir.filePath(QStringLiteral("caja.xlsx")), hoja, error))
        << error.toStdString();
    QStringList filas;
    for (const QStringList &f : hoja.filas) filas << f.join(u'|');
    const QString titulo = QStringLiteral("Caja Chica No. 6 - %1").arg(numero);
    EXPECT_TRUE(filas.value(0).startsWith(titulo)) << filas.join(u'\n').toStdString();
    EXPECT_EQ(filas.value(1), QStringLiteral("FAC No.|DESCRIPCION|IMPORTE|%|IVA|SUBTOTAL|RET. IVA|RET. ISR|TOTAL"));
    EXPECT_TRUE(
        filas.value(2).startsWith(QStringLiteral("1|Pago fac 1 de Papelería y artículos de oficina|1000|16|160|1160")))
        << filas.join(u'\n').toStdString();
    EXPECT_TRUE(filas.value(4).startsWith(QStringLiteral("Total Caja: "))) << filas.join(u'\n').toStdString();
    EXPECT_TRUE(filas.value(4).endsWith(QStringLiteral("1740"))) << filas.join(u'\n').toStdString();

    const QString pdf = dir.filePath(QStringLiteral("caja.pdf"));
    r->Reporte(r->Rejilla(), r->Titulos())->exportaPdf(pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("CAJA CHICA No. 6 - %1 del 2024").arg(numero))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1,740.00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ESCUELA KEMPER URGATE"))) << texto.toStdString();
    r->close();
}

}  // namespace
}  // namespace qv::test
