// The truck load report on waybills of its own, driven by keys and the
// mouse: a new report captured, saved and previewed, shown again by its
// number, changed with a failure injected on its second waybill (the stored
// report stays whole) and then changed for good; printed to PDF; the
// refusals that write nothing as one table; the workbook read back.
#include "data/Tqry.h"
#include "platform/db/Numbering.h"
#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Modal.h"
#include "reports/InformeCarga.h"
#include "reports/TfrmRepGuiasDeCamion.h"
#include "tests/reports/GuiasSoporte.h"
#include "ui_TfrmRepGuiasDeCamion.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace est = qv::test::estados;

class GuiasDeCamion : public est::GuiasDb {
public:
    void SetUp() override {
        GuiasDb::SetUp();
        if (IsSkipped()) return;
        business().execute(
            QStringLiteral("INSERT INTO \"tipos cobro\" (numtipocobro, nomtipocobro, nomtipocobrofijo) "
                           "VALUES (3, 'Al Regreso', 'REG')"));
        const int porCobrar =
            int(uno(QStringLiteral("SELECT idtipocobro FROM \"tipos cobro\" WHERE numtipocobro = 2")));
        const int alRegreso =
            int(uno(QStringLiteral("SELECT idtipocobro FROM \"tipos cobro\" WHERE numtipocobro = 3")));
        const int pagado = int(uno(QStringLiteral("SELECT idtipocobro FROM \"tipos cobro\" WHERE numtipocobro = 1")));
        g9901 = guia({9901, QDate(2024, 5, 2), "1160.00", remitente, destinatario, gdl, "15000.00", "185.18", pagado});
        g9902 = guia({9902, QDate(2024, 5, 2), "2320.50", otro, destinatario, mty, "0", "0", porCobrar});
        g9903 = guia({9903, QDate(2024, 5, 3), "580.00", remitente, otro, gdl, "1000.00", "12.35", alRegreso});
        g9904 = guia({9904, QDate(2024, 5, 3), "999.99", otro, remitente, gdl, "0", "0", pagado});
        const int ajena = guia({9905, QDate(2024, 5, 3), "99.00", otro, remitente, gdl, "0", "0", pagado});
        business().execute(
            QStringLiteral("UPDATE facturas SET eselectronica = 1 WHERE numfactura BETWEEN 9901 AND 9905 "
                           "AND serie = 'G'"));
        exec(QStringLiteral("UPDATE facturas SET idempresa = 2 WHERE idfactura = :f"), ajena);
        camion = int(uno(QStringLiteral("SELECT idcamion FROM camiones WHERE idempresa = 1 AND numcamion = 1")));
        chofer = int(uno(QStringLiteral("SELECT idchofer FROM choferes WHERE idempresa = 1 AND numchofer = 1")));
        permisionario = int(uno(QStringLiteral("SELECT idpermisionario FROM permisionarios WHERE idempresa = 1")));
        w = abre();
    }
    void TearDown() override {
        qv::reports::FallaGuardadoInforme = nullptr;
        if (w) delete w.data();
        GuiasDb::TearDown();
    }
    QPointer<TfrmRepGuiasDeCamion> abre() {
        auto *v = new TfrmRepGuiasDeCamion;
        v->Ahora = [] { return QDateTime(QDate(2024, 6, 15), QTime(12, 0)); };
        v->btnCancelarClick();
        v->show();
        v->activateWindow();
        return v;
    }
    // A list entry chosen as a clerk does: the arrow keys down to it.
    static void elige(QComboBox *c, const QString &texto) {
        c->setFocus();
        for (int k = 0; k < c->count() && c->currentText() != texto; ++k) QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentText(), texto);
    }
    // A number typed into the next cell of the number grid and Enter.
    void teclea(const QString &numero) {
        qv::ui::Grid *g = w->ui->grdSelGuia;
        g->setFocus();
        if (g->currentRow() < 0) g->setCurrentCell(0, 0);
        QTest::keyClick(g, numero.at(0).toLatin1());
        QWidget *editor = g->indexWidget(g->currentIndex());
        ASSERT_TRUE(editor) << "la celda no abrió su editor";
        QTest::keyClicks(editor, numero.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The header typed: permit holder, truck (its driver comes with it) and
    // the route, each with Enter.
    void encabezado() {
        elige(w->ui->cbxCvePermisionario, QStringLiteral("P01"));
        QTest::keyClick(w->ui->cbxCvePermisionario, Qt::Key_Return);
        const QWidget *foco = w->focusWidget();
        EXPECT_TRUE(foco == w->ui->cbxCamion || foco == w->ui->cbxCamion->lineEdit());
        w->ui->cbxCamion->lineEdit()->selectAll();
        QTest::keyClicks(w->ui->cbxCamion->lineEdit(), QStringLiteral("1"));
        QTest::keyClick(w->ui->cbxCamion->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(w->ui->edtChofer->text(), QStringLiteral("1"));
        elige(w->ui->cbxCveOrigen, QStringLiteral("MTY"));
        QTest::keyClick(w->ui->cbxCveOrigen, Qt::Key_Return);
        EXPECT_EQ(w->ui->edtOrigen->text(), QStringLiteral("Monterrey"));
        elige(w->ui->cbxCveDestino, QStringLiteral("GDL"));
        QTest::keyClick(w->ui->cbxCveDestino, Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), w->ui->btnGuardar);
    }
    // "Terminar Informe" with the preview closed as it opens; the number of
    // previews shown.
    int guarda() {
        qv::ui::ScopedModalDriver d([](QDialog &dl) { dl.reject(); });
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        return d.opened();
    }
    QString guiasGuardadas(qint64 numero) {
        qv::db::Query q(business(), QStringLiteral("SELECT f.numfactura FROM \"informe carga detalles\" d "
                                                   "JOIN \"informe carga\" i ON i.idinformecarga = d.idinformecarga "
                                                   "JOIN facturas f ON f.idfactura = d.idfactura "
                                                   "WHERE i.numinforme = :n ORDER BY f.numfactura"));
        q.bind(QStringLiteral("n"), numero);
        QStringList n;
        for (q.open(); !q.eof(); q.next()) n << q.field(QStringLiteral("numfactura")).asString();
        return n.join(u',');
    }
    qint64 informes() { return uno(QStringLiteral("SELECT COUNT(*) FROM \"informe carga\"")); }
    qint64 detalles() { return uno(QStringLiteral("SELECT COUNT(*) FROM \"informe carga detalles\"")); }

    QPointer<TfrmRepGuiasDeCamion> w;
    int g9901 = 0, g9902 = 0, g9903 = 0, g9904 = 0, camion = 0, chofer = 0, permisionario = 0;
};

// The number grid and the load grid as a clerk works them, with keys and
// the mouse only: Enter walks the ten cells of a row and on to the next,
// past the fifth row's last cell a sixth row comes; the load grid opens no
// editor on a key; rows marked apart with Ctrl in the marker column go
// together, and with them their typed numbers.
TEST_F(GuiasDeCamion, NumberGridTypedByKeysGrowsAndMarkedRowsGoTogether) {
    encabezado();
    qv::ui::Grid *n = w->ui->grdSelGuia;
    n->setFocus();
    n->setCurrentCell(0, 0);
    teclea(QStringLiteral("9903"));  // row 0, column 0; on to column 1
    EXPECT_EQ(n->currentRow(), 0);
    EXPECT_EQ(n->currentColumn(), 1);
    for (int k = 0; k < 9; ++k) QTest::keyClick(n, Qt::Key_Return);  // columns 2..9, then row 1
    EXPECT_EQ(n->currentRow(), 1);
    EXPECT_EQ(n->currentColumn(), 0);
    teclea(QStringLiteral("9901"));  // row 1, column 0
    // From row 1 column 1 to row 4 column 9 are 38 cells; one Enter more
    // leaves the fifth row: a sixth is added.
    for (int k = 0; k < 38; ++k) QTest::keyClick(n, Qt::Key_Return);
    EXPECT_EQ(n->rowCount(), 5);
    EXPECT_EQ(n->currentRow(), 4);
    EXPECT_EQ(n->currentColumn(), 9);
    QTest::keyClick(n, Qt::Key_Return);
    ASSERT_EQ(n->rowCount(), 6);
    EXPECT_EQ(n->rowHeight(5), 21);
    EXPECT_EQ(n->currentRow(), 5);
    EXPECT_EQ(n->currentColumn(), 0);
    teclea(QStringLiteral("9902"));
    EXPECT_EQ(n->cell(0, 0), QStringLiteral("9903"));
    EXPECT_EQ(n->cell(0, 1), QStringLiteral("9901"));
    EXPECT_EQ(n->cell(0, 5), QStringLiteral("9902"));

    ASSERT_TRUE(w->CargaGuias());
    qv::ui::Grid *g = w->ui->grdGuias;
    ASSERT_EQ(w->Guias.size(), 3);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("9901"));
    EXPECT_EQ(g->cell(1, 2), QStringLiteral("9902"));
    EXPECT_EQ(g->cell(1, 3), QStringLiteral("9903"));
    // A key on the load grid opens no editor.
    g->setFocus();
    g->setCurrentCell(2, 2);
    const QString remitente = g->cell(2, 2);
    QTest::keyClick(g, Qt::Key_5);
    EXPECT_EQ(g->indexWidget(g->currentIndex()), nullptr);
    EXPECT_EQ(g->cell(2, 2), remitente);
    // 9901 and 9903 marked apart: a click on the first, Ctrl and a click on
    // the other, in the marker column.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, 0)).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, g->visualItemRect(g->item(3, 0)).center());
    QTest::mouseClick(w->ui->btnQuitarGuias, Qt::LeftButton);
    ASSERT_EQ(w->Guias.size(), 1);
    EXPECT_EQ(g->cell(1, 1), QStringLiteral("9902"));
    EXPECT_EQ(n->cell(0, 0), QString());
    EXPECT_EQ(n->cell(0, 1), QString());
    EXPECT_EQ(n->cell(0, 5), QStringLiteral("9902"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
}

TEST_F(GuiasDeCamion, ReportSavedShownChangedAsOneUnitAndPrinted) {
    const qint64 siguiente = uno(QStringLiteral("SELECT COALESCE(MAX(numinforme), 0) + 1 FROM \"informe carga\""));
    EXPECT_EQ(w->ui->edtNumInforme->text(), QString::number(siguiente));
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("Terminar Informe"));
    encabezado();
    // The waybill of another company is typed too: it is not listed.
    for (const char *n : {"9903", "9901", "9905", "9902"}) teclea(QString::fromLatin1(n));
    EXPECT_EQ(w->ui->grdSelGuia->cell(4, 0), QString()) << "Enter pasa a la celda siguiente";
    EXPECT_EQ(guarda(), 1);
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
    EXPECT_EQ(guiasGuardadas(siguiente), QStringLiteral("9901,9902,9903"));
    EXPECT_EQ(uno(QStringLiteral("SELECT idchofer FROM \"informe carga\" WHERE numinforme = :n"), {{"n", siguiente}}),
              chofer);
    // Printing empties the window for the next report.
    EXPECT_EQ(w->ui->edtNumInforme->text(), QString::number(siguiente + 1));
    EXPECT_EQ(w->IDInforme, 0);

    // Shown again by its number.
    est::escribe(w->ui->edtNumInforme, QString::number(siguiente));
    QTest::keyClick(w->ui->edtNumInforme, Qt::Key_Return);
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("Modificar Informe"));
    EXPECT_EQ(w->ui->cbxCvePermisionario->currentText(), QStringLiteral("P01"));
    EXPECT_EQ(w->ui->edtDestino->text(), QStringLiteral("Guadalajara"));
    EXPECT_EQ(w->ui->dtpFecha->date(), QDate(2024, 6, 15));
    est::comoEsperado(filas(w->ui->grdGuias), "informe_carga_guardado");
    EXPECT_EQ(w->ui->grdSelGuia->rowTexts(0).mid(0, 3), (QStringList{"9901", "9902", "9903"}));

    // 9903 taken off with the mouse, 9904 typed in its place; the save fails
    // on its second waybill: the stored report keeps its three.
    const QRect celda = w->ui->grdGuias->visualItemRect(w->ui->grdGuias->item(3, 2));
    QTest::mouseClick(w->ui->grdGuias->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseClick(w->ui->btnQuitarGuias, Qt::LeftButton);
    EXPECT_EQ(w->Guias.size(), 2);
    EXPECT_EQ(w->ui->grdSelGuia->cell(2, 0), QString());
    w->ui->grdSelGuia->setCurrentCell(0, 2);
    teclea(QStringLiteral("9904"));
    qv::reports::FallaGuardadoInforme = [](int guia) { return guia == 1; };
    dlg->answer(qv::ui::Answer::Yes);
    EXPECT_EQ(guarda(), 0);
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("Se actualizará la información del informe ¿Desea continuar?"),
                                         QStringLiteral("Falla provocada en el guardado. ")}));
    EXPECT_EQ(guiasGuardadas(siguiente), QStringLiteral("9901,9902,9903"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"informe carga\" WHERE numinforme = :n"), {{"n", siguiente}}),
              1);

    // Saved again without the failure: the changed list.
    qv::reports::FallaGuardadoInforme = nullptr;
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    EXPECT_EQ(guarda(), 1);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se actualizará la información del informe ¿Desea continuar?")});
    EXPECT_EQ(guiasGuardadas(siguiente), QStringLiteral("9901,9902,9904"));

    // Printed: the template's header, rows and totals.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "Sin pdftotext.";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("informe.pdf"));
    qv::report::Report reporte;
    qv::report::TableConnection conexion;
    qv::reports::preparaImpresionInforme(
        reporte, conexion,
        int(uno(QStringLiteral("SELECT idinformecarga FROM \"informe carga\" WHERE numinforme = :n"),
                {{"n", siguiente}})),
        QDate(2024, 6, 15));
    reporte.exportPdf(pdf);
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput())
                              .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const QString &t :
         {QStringLiteral("INFORME DE CARGA No. %1").arg(siguiente), QStringLiteral("Fecha de impresión: 15/06/2024"),
          QStringLiteral("Pérez Luna Roberto"), QStringLiteral("Martínez López Juan"),
          QStringLiteral("Factura 9904 del 03/05/2024 por 999.99"), QStringLiteral("REMITENTE NORTE"),
          QStringLiteral("2,320.50"), QStringLiteral("TOTALES")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("9903 "))) << texto.toStdString();
}

TEST_F(GuiasDeCamion, RefusalsWriteNothing) {
    // 9901 already travels on report 77.
    const int otro =
        f().AltaInformeCarga(permisionario, camion, chofer, 77, mty, gdl, QDateTime(QDate(2024, 5, 1), {}));
    ASSERT_GT(otro, 0) << f().MensajeError.toStdString();
    ASSERT_GT(f().AltaInformeCargaDetalle(otro, g9901), 0) << f().MensajeError.toStdString();
    struct Caso {
        const char *nombre;
        std::function<void(GuiasDeCamion &)> captura;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"letras en el número de informe",
         [](GuiasDeCamion &t) {
             est::escribe(t.w->ui->edtNumInforme, QStringLiteral("12A"));
             QTest::keyClick(t.w->ui->edtNumInforme, Qt::Key_Return);
         },
         "'12A' no es un valor entero válido"},
        {"letras en el número de camión",
         [](GuiasDeCamion &t) {
             t.w->ui->cbxCamion->lineEdit()->selectAll();
             QTest::keyClicks(t.w->ui->cbxCamion->lineEdit(), QStringLiteral("1O"));
             QTest::keyClick(t.w->ui->cbxCamion->lineEdit(), Qt::Key_Return);
         },
         "'1O' no es un valor entero válido"},
        {"letras en el número de una guía",
         [](GuiasDeCamion &t) {
             t.encabezado();
             t.teclea(QStringLiteral("99O2"));
             t.guarda();
         },
         "'99O2' no es un valor entero válido"},
        {"una guía de otro informe",
         [](GuiasDeCamion &t) {
             t.encabezado();
             t.teclea(QStringLiteral("9902"));
             t.teclea(QStringLiteral("9901"));
             t.guarda();
         },
         "La guía 9901 ya está en el informe de carga 77."},
        {"sin permisionario",
         [](GuiasDeCamion &t) {
             t.teclea(QStringLiteral("9902"));
             t.guarda();
         },
         "Debe seleccionar un permisionario"},
        {"sin guías",
         [](GuiasDeCamion &t) {
             t.encabezado();
             t.teclea(QStringLiteral("9905"));
             t.guarda();
         },
         "No ha seleccionado ninguna guía"},
    };
    const qint64 antes = informes(), lineas = detalles();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        delete w.data();
        w = abre();
        dlg->clear();
        c.captura(*this);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(informes(), antes);
        EXPECT_EQ(detalles(), lineas);
    }

    // A truck or driver of another company, and a waybill of another
    // company, reach the save only from outside the window's lists: the
    // save refuses them as well.
    business().execute(QStringLiteral("INSERT INTO camiones (idempresa, idsucursal, numcamion) VALUES (2, 1, 71)"));
    business().execute(
        QStringLiteral("INSERT INTO choferes (idempresa, idsucursal, numchofer, nomchofer) "
                       "VALUES (2, 1, 72, 'AJENO')"));
    const int camionAjeno =
        int(uno(QStringLiteral("SELECT idcamion FROM camiones WHERE idempresa = 2 AND numcamion = 71")));
    const int choferAjeno =
        int(uno(QStringLiteral("SELECT idchofer FROM choferes WHERE idempresa = 2 AND numchofer = 72")));
    const int guiaAjena =
        int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE numfactura = 9905 AND serie = 'G'")));
    struct CasoGuardado {
        int camion, chofer, factura;
        const char *mensaje;
    };
    const CasoGuardado guardados[] = {
        {camionAjeno, chofer, g9902, "El camión no pertenece a esta empresa."},
        {camion, choferAjeno, g9902, "El chofer no pertenece a esta empresa."},
        {camion, chofer, guiaAjena, "La guía 9905 no es de esta empresa y sucursal."},
        {camion, chofer, g9901, "La guía 9901 ya está en el informe de carga 77."},
    };
    for (const CasoGuardado &c : guardados) {
        SCOPED_TRACE(c.mensaje);
        qv::reports::InformeAGuardar i;
        i.numInforme = 500;
        i.idPermisionario = permisionario, i.idCamion = c.camion, i.idChofer = c.chofer;
        i.idOrigen = mty, i.idDestino = gdl;
        i.fecha = QDateTime(QDate(2024, 6, 15), QTime(9, 0));
        i.facturas = {g9903, c.factura};
        const qv::reports::InformeGuardado r = qv::reports::guardaInforme(i);
        EXPECT_EQ(r.idInforme, 0);
        EXPECT_EQ(r.error, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(informes(), antes);
        EXPECT_EQ(detalles(), lineas);
    }
}

TEST_F(GuiasDeCamion, TakenNumberNoticeAndWorkbook) {
    // Another user takes the number shown meanwhile: the report is saved
    // under the next one and the clerk is told.
    const qint64 mostrado = w->NumInforme;
    ASSERT_GT(
        f().AltaInformeCarga(permisionario, camion, chofer, int(mostrado), mty, gdl, QDateTime(QDate(2024, 5, 1), {})),
        0);
    encabezado();
    teclea(QStringLiteral("9904"));
    teclea(QStringLiteral("9903"));
    // The workbook of the list as it stands before the save.
    ASSERT_TRUE(w->CargaGuias());
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("carga.xlsx"));
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
            static_cast<QFileDialog &>(dl).selectFile(libro);
            dl.accept();
        });
        QTest::mouseClick(w->ui->btnEnviarXLS, Qt::LeftButton);
    }
    EXPECT_TRUE(propuesto.endsWith(QStringLiteral("Informe de carga P01 1.xlsx"))) << propuesto.toStdString();
    qv::sheet::HojaLeida hoja;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) << error.toStdString();
    QString texto;
    for (const QStringList &f : hoja.filas) texto += f.join(u'|') + u'\n';
    EXPECT_TRUE(texto.contains(QStringLiteral("CONSIGNATARIO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("9904"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTALES"))) << texto.toStdString();

    EXPECT_EQ(guarda(), 1);
    EXPECT_EQ(dlg->texts(),
              QStringList{qv::db::Numbering::takenNotice(mostrado, mostrado + 1, QStringLiteral("el informe"))});
    EXPECT_EQ(guiasGuardadas(mostrado + 1), QStringLiteral("9903,9904"));

    // Printing with no report in the window.
    dlg->clear();
    QTest::mouseClick(w->ui->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No está seleccionada ningun informe")});
    EXPECT_EQ(w->focusWidget(), w->ui->edtNumInforme);
}

TEST_F(GuiasDeCamion, TruckBringsItsDriverThoughNoLongerActive) {
    exec(QStringLiteral("UPDATE \"choferes registro\" SET estadoregistro = 'Baja' WHERE idchofer = :f"), chofer);
    delete w.data();
    w = abre();
    const QString nombre = QStringLiteral("Martínez López Juan");
    ASSERT_EQ(w->ui->cbxChofer->findText(nombre), -1);
    w->ui->cbxCamion->lineEdit()->selectAll();
    QTest::keyClicks(w->ui->cbxCamion->lineEdit(), QStringLiteral("1"));
    QTest::keyClick(w->ui->cbxCamion->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->ui->cbxChofer->currentText(), nombre);
    EXPECT_EQ(w->ui->edtChofer->text(), QStringLiteral("1"));
    EXPECT_EQ(w->IDChofer, chofer);
    EXPECT_EQ(w->IDCamion, camion);
    // A truck number that names no truck leaves truck and driver empty.
    w->ui->cbxCamion->lineEdit()->selectAll();
    QTest::keyClicks(w->ui->cbxCamion->lineEdit(), QStringLiteral("999"));
    QTest::keyClick(w->ui->cbxCamion->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w->IDCamion, 0);
    EXPECT_EQ(w->IDChofer, 0);
    EXPECT_EQ(w->ui->edtChofer->text(), QString());
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'\n').toStdString();
}

// The description of each waybill of a report, read while the report's rows
// are being read (a statement per row on the same connection): every row is
// described, none is lost on PostgreSQL, and the print words them the same.
TEST_F(GuiasDeCamion, EachWaybillDescribedWhileTheRowsAreRead) {
    const qint64 numero = uno(QStringLiteral("SELECT COALESCE(MAX(numinforme), 0) + 1 FROM \"informe carga\""));
    // 9902 carries a complementary number: the description takes it.
    exec(QStringLiteral("UPDATE facturas SET numfaccomp = 'G-9902' WHERE idfactura = :f"), g9902);
    encabezado();
    for (const char *n : {"9901", "9902", "9904"}) teclea(QString::fromLatin1(n));
    ASSERT_EQ(guarda(), 1);
    const int id =
        int(uno(QStringLiteral("SELECT idinformecarga FROM \"informe carga\" WHERE numinforme = :n"), {{"n", numero}}));
    // Number (or complementary number), day of the waybill and its total to
    // two decimals, without separators.
    const QStringList esperadas{QStringLiteral("Factura 9901 del 02/05/2024 por 1160.00"),
                                QStringLiteral("Factura G-9902 del 02/05/2024 por 2320.50"),
                                QStringLiteral("Factura 9904 del 03/05/2024 por 999.99")};
    Tqry consultas;
    consultas.InformeCargaDet.close();
    consultas.InformeCargaDet.bind(QStringLiteral("pIDInforme"), id);
    QStringList leidas;
    for (consultas.InformeCargaDet.open(); !consultas.InformeCargaDet.eof(); consultas.InformeCargaDet.next())
        leidas << consultas.InformeCargaDetdescdetalle();
    consultas.InformeCargaDet.close();
    EXPECT_EQ(leidas, esperadas);

    qv::report::Report reporte;
    qv::report::TableConnection conexion;
    qv::reports::preparaImpresionInforme(reporte, conexion, id, QDate(2024, 6, 15));
    const QList<qv::report::Column> columnas = conexion.columns();
    qsizetype col = -1;
    for (qsizetype k = 0; k < columnas.size(); ++k)
        if (columnas[k].name == QStringLiteral("descdetalle")) col = k;
    ASSERT_GE(col, 0);
    QStringList impresas;
    for (int r = 0, n = conexion.open(); r < n; ++r) impresas << conexion.row(r).value(col);
    EXPECT_EQ(impresas, esperadas);
}

}  // namespace
