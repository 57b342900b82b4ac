// Waybills handed to a driver to collect, on the demo firm: gathered from a
// load report or by their typed numbers (cancelled, paid and handed to
// another driver ones named in one message), the amount lowered on one row,
// saved in one unit of work as documents receivable of the driver with their
// payment records and movements, and listed by the report of waybills handed
// over with its accounting summary.
#include "freight/EntregaGuias.h"
#include "freight/TfrmAltaChofer.h"
#include "freight/TfrmAltaGuiaCobLiq.h"
#include "freight/TfrmRepGuiasEntChofer.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "tests/freight/CatalogosFletesFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/RechazoPorPaso.h"
#include "ui_TfrmAltaChofer.h"
#include "ui_TfrmAltaGuiaCobLiq.h"
#include "ui_TfrmRepGuiasEntChofer.h"

#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>

namespace {

using qv::Currency;

// Columns of the hand-over grid read by the tests.
constexpr int cGuia = 2, cACobrar = 6, cIDFactura = 7, cIDDeudor = 14;

class GuiasCobranza : public qv::test::CatalogosFletesFixture {
protected:
    void SetUp() override {
        CatalogosFletesFixture::SetUp();
        if (IsSkipped()) return;
        cliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = 301")));
        moneda = int(uno(QStringLiteral("SELECT idmoneda FROM clientes WHERE idcliente = :c"), {{"c", cliente}}));
        ivaPorCobrar16 = int(uno(QStringLiteral(
            "SELECT s.idcuentacontable FROM \"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m "
            "ON m.idcuentacontable = s.idctamayor WHERE s.idempresa = 1 AND m.nomcuentafijo = 'IVA POR COBRAR' AND "
            "s.nomcuentafijo = '16'")));
        chofer1 = int(uno(QStringLiteral("SELECT idchofer FROM choferes WHERE numchofer = 1")));
    }
    // A customer waybill "W<numero>" of the demo customer 301 with its IVA
    // posted to "IVA POR COBRAR" 16 when it has any.
    int factura(int numero, int total, int iva, const char *estado = "Activo", int saldo = -1) {
        qv::db::Query q(
            business(),
            QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, "
                           "tipofactura, tipocomprobante, serie, numfactura, numfaccomp, eselectronica, "
                           "idmoneda, fechafactura, subtotal, iva, totalpagar, cantidadpagada, "
                           "saldoapagar, estadofactura, estadoregistro) VALUES (1, 1, :c, 301, 'ACEROS "
                           "DEL NORTE', 'Cliente', 'ingreso', 'W', :n, :nc, 1, :m, '2024-06-10 10:00:00', "
                           ":sub, :iva, :t, :pag, :s, :e, 'Pendiente de pago')"));
        const Currency t(total), s(saldo < 0 ? total : saldo);
        q.bind(QStringLiteral("c"), cliente)
            .bind(QStringLiteral("n"), numero)
            .bind(QStringLiteral("nc"), QStringLiteral("W%1").arg(numero))
            .bind(QStringLiteral("m"), moneda)
            .bind(QStringLiteral("sub"), Currency(total - iva))
            .bind(QStringLiteral("iva"), Currency(iva))
            .bind(QStringLiteral("t"), t)
            .bind(QStringLiteral("pag"), t - s)
            .bind(QStringLiteral("s"), s)
            .bind(QStringLiteral("e"), QString::fromLatin1(estado));
        q.exec();
        const int id = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE serie = 'W' AND numfactura = :n"),
                               {{"n", numero}}));
        if (iva > 0) {
            qv::db::Query m(business(),
                            QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                           "idcuentacontable, importe, iddocumento, documento, fecha, ejercicio, mes) "
                                           "VALUES (1, :mov, 'Abono', :cta, :imp, :id, 'Fac', '2024-06-10', 2024, 6)"));
            m.bind(QStringLiteral("mov"), 90000 + numero)
                .bind(QStringLiteral("cta"), ivaPorCobrar16)
                .bind(QStringLiteral("imp"), Currency(iva))
                .bind(QStringLiteral("id"), id);
            m.exec();
        }
        return id;
    }
    // A load report of driver 1 holding the invoices given.
    void informe(int numero, const QList<int> &facturas) {
        qv::db::Query q(business(), QStringLiteral("INSERT INTO \"informe carga\" (idempresa, idsucursal, idchofer, "
                                                   "numinforme, fecha) VALUES (1, 1, :ch, :n, '2024-06-10')"));
        q.bind(QStringLiteral("ch"), chofer1).bind(QStringLiteral("n"), numero);
        q.exec();
        const int id = int(
            uno(QStringLiteral("SELECT idinformecarga FROM \"informe carga\" WHERE numinforme = :n"), {{"n", numero}}));
        for (int f : facturas)
            business().execute(QStringLiteral("INSERT INTO \"informe carga detalles\" (idinformecarga, idfactura) "
                                              "VALUES (%1, %2)")
                                   .arg(id)
                                   .arg(f));
    }
    TfrmAltaGuiaCobLiq *abreVentana() {
        return abre<TfrmAltaGuiaCobLiq>("TfrmAltaGuiaCobLiq", "  -  GUIAS ENTREGADAS PARA SU COBRANZA ");
    }
    // Types the numbers into the cells of "Guías No." as the user does,
    // column by column, and presses "Aplicar".
    // The keys go to the window in front, as a person types: the window
    // system's pending activations are delivered first and the window is
    // brought to the front (offscreen, a dialog closed just before leaves no
    // window active, and the cell's editor then never takes the focus).
    static void tecleaNumeros(TfrmAltaGuiaCobLiq *w, const QStringList &numeros) {
        qv::ui::Grid *s = w->ui->grdSelGuia;
        QCoreApplication::processEvents();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        for (int i = 0; i < numeros.size(); ++i) {
            s->setFocus();
            s->setCurrentCell(i % 5, i / 5);
            // The first key opens the cell's editor, which takes the rest.
            QTest::keyClick(s, numeros[i].at(0).toLatin1());
            QWidget *editor = QApplication::focusWidget();
            if (editor && editor != s) {
                QTest::keyClicks(editor, numeros[i].mid(1));
                QTest::keyClick(editor, Qt::Key_Return);
                QCoreApplication::processEvents();  // the view commits the edit queued
            }
            EXPECT_EQ(s->cell(i / 5, i % 5), numeros[i]);
        }
        clic(w->ui->btnSalida);
    }
    // The movements of a document receivable: type, major account, amount.
    QStringList movimientos(int idDeudor) {
        qv::db::Query q(business(), QStringLiteral("SELECT tipomovimiento, nomctamayorfijo, importe, nummovimiento "
                                                   "FROM vista_contabilidad WHERE documentoref = 'Pres Otros' AND "
                                                   "iddocumentoref = :d ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("d"), idDeudor);
        QStringList r;
        for (q.open(); !q.eof(); q.next())
            r << q.field(QStringLiteral("tipomovimiento")).asString() + QLatin1Char(' ') +
                     q.field(QStringLiteral("nomctamayorfijo")).asString() + QLatin1Char(' ') +
                     qv::conMascara(q.field(QStringLiteral("importe")).asCurrency());
        return r;
    }
    int cliente = 0, moneda = 0, ivaPorCobrar16 = 0, chofer1 = 0;
};

// A load report with two open waybills, a cancelled and a paid one: the two
// open ones are added, the other two named in one message (again on a second
// apply, which adds nothing); the second is lowered to half and the two are
// saved under the driver's subaccount with their payment records and their
// movements, each row with a movement number of its own.  Saving again
// writes nothing.  The report then lists them for that day.
TEST_F(GuiasCobranza, LoadReportHandedToItsDriverAndReported) {
    qv::test::librosRotosAProposito(
        "escribe a mano líneas contables sin su contrapartida, facturas sin el saldo o el registro que les corresponde "
        "para lo que prueba");
    const int w1 = factura(1, 1160, 160), w2 = factura(2, 2320, 320);
    const int w3 = factura(3, 580, 80, "Cancelado"), w4 = factura(4, 1160, 160, "Activo", 0);
    informe(77, {w1, w2, w3, w4});
    auto *w = abreVentana();
    auto *u = w->ui.get();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("EMPRESA DEMO  -  GUIAS ENTREGADAS PARA SU COBRANZA "));
    EXPECT_TRUE(u->cbxChofer->hasFocus());
    elige(u->cbxNumInforme, QStringLiteral("77"));
    EXPECT_EQ(w->IDChofer, chofer1);
    EXPECT_EQ(u->cbxChofer->currentText(), QStringLiteral("1"));
    EXPECT_EQ(u->cbxNomChofer->currentText(), QStringLiteral("Martínez López Juan"));
    const QString rechazadas = QStringLiteral("La Factura:3 está cancelada. La Factura:4 ya está saldada. ");
    for (int vez = 0; vez < 2; ++vez) {
        dlg->clear();
        clic(u->btnSelInforme);
        EXPECT_EQ(dlg->texts(), QStringList{rechazadas});
        ASSERT_EQ(u->grdAplicarGuias->rowCount(), 3);
    }
    EXPECT_EQ(u->grdAplicarGuias->cell(cGuia, 1), QStringLiteral("W1"));
    EXPECT_EQ(u->grdAplicarGuias->cell(cACobrar, 2), QStringLiteral("2,320.00"));
    EXPECT_EQ(u->edtTotalFacturas->text(), QStringLiteral("3,480.00"));
    u->grdAplicarGuias->setCell(cACobrar, 2, QStringLiteral("1160"));
    EXPECT_EQ(u->edtTotalFacturas->text(), QStringLiteral("2,320.00"));

    dlg->clear();
    clic(u->btnGuardar);
    ASSERT_EQ(dlg->texts(), QStringList{QStringLiteral("Se guardaron correctamente las guías")});
    EXPECT_GT(w->IDCuentaChofer, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cuentas contables entidades\" WHERE idcuentacontable = :c "
                                 "AND identidad = :ch AND nomentidad = 'CHOFER'"),
                  {{"c", w->IDCuentaChofer}, {"ch", chofer1}}),
              1);
    const int d1 = u->grdAplicarGuias->cell(cIDDeudor, 1).toInt(), d2 = u->grdAplicarGuias->cell(cIDDeudor, 2).toInt();
    ASSERT_GT(d1, 0);
    ASSERT_GT(d2, 0);
    EXPECT_EQ(u->grdAplicarGuias->cellColor(1, 1), QColor(216, 228, 248));
    EXPECT_EQ(movimientos(d1),
              (QStringList{QStringLiteral("Cargo DOCUMENTOS POR COBRAR 1,160.00"),
                           QStringLiteral("Cargo IVA POR COBRAR 160.00"), QStringLiteral("Abono IVA COBRADO 160.00"),
                           QStringLiteral("Abono CLIENTES 1,160.00")}));
    EXPECT_EQ(movimientos(d2),
              (QStringList{QStringLiteral("Cargo DOCUMENTOS POR COBRAR 1,160.00"),
                           QStringLiteral("Cargo IVA POR COBRAR 160.00"), QStringLiteral("Abono IVA COBRADO 160.00"),
                           QStringLiteral("Abono CLIENTES 1,160.00")}));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE documentoref = "
                                 "'Pres Otros' AND iddocumentoref IN (:a, :b)"),
                  {{"a", d1}, {"b", d2}}),
              2);
    for (const auto &[id, deudor, estado, saldo] :
         {std::tuple{w1, d1, "Pagado", 0}, std::tuple{w2, d2, "Pendiente de pago", 1160}}) {
        SCOPED_TRACE(estado);
        EXPECT_EQ(texto(QStringLiteral("SELECT estadoregistro || '|' || formapago FROM \"facturas registro\" WHERE "
                                       "idfactura = %1 AND iddocumento = %2")
                            .arg(id)
                            .arg(deudor)),
                  QString::fromLatin1(estado) + QStringLiteral("|Deudor Div"));
        EXPECT_EQ(uno(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"), {{"f", id}}),
                  Currency(saldo).raw());
        EXPECT_EQ(texto(QStringLiteral("SELECT tipodeudor || '|' || documento || '|' || idcuentacontable FROM "
                                       "\"deudores diversos\" WHERE iddeudordiverso = %1")
                            .arg(deudor)),
                  QStringLiteral("Doc por Cob|Fac|%1").arg(w->IDCuentaChofer));
    }
    const QStringList antes = qv::test::huellaTablas(business());
    dlg->clear();
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se guardaron correctamente las guías")});
    EXPECT_EQ(qv::test::huellaTablas(business()), antes);

    // The report of that day for the driver's subaccount.
    clic(u->btnGenRep);
    ASSERT_TRUE(frmRepGuiasEntChofer);
    auto *rep = frmRepGuiasEntChofer;
    EXPECT_EQ(rep->Origen, QStringLiteral("Alta Guias CobLiq"));
    auto *r = rep->ui.get();
    elige(r->cbxNomDoctosporCobrar, QStringLiteral("Martínez López Juan"));
    EXPECT_EQ(rep->IDSubCuenta, w->IDCuentaChofer);
    r->dtpFecha->setDate(u->dtpFecha->date());
    clic(r->btnMostrar);
    ModeloRejilla *m = MarcoReporte::Modelo(r->grdGuias);
    QStringList filas;
    for (int f = 0; f < m->rowCount(); ++f) {
        QStringList celdas;
        for (int c = 0; c < m->columnCount(); ++c) celdas << m->celda(c, f);
        filas << celdas.join(QLatin1Char('|'));
    }
    const QString hoy = u->dtpFecha->date().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(filas, (QStringList{
                         QStringLiteral("REP. GUIAS ENTREGADAS CHOFER: MARTÍNEZ LÓPEZ JUAN   FECHA: ") + hoy + "|||||",
                         QStringLiteral("FECHA|GUIA No.|CLIENTE|IMPORTE|SALDO ACTUAL|SALDO POR COBRAR"),
                         QStringLiteral("10/06/2024|W1|ACEROS DEL NORTE|1,160.00|1,160.00|1,160.00"),
                         QStringLiteral("10/06/2024|W2|ACEROS DEL NORTE|1,160.00|1,160.00|1,160.00"),
                         QStringLiteral("||||TOTAL|2,320.00"),
                         QStringLiteral("|||||"),
                         QStringLiteral("|||CONTABILIDAD||"),
                         QStringLiteral("|||Parcial|CARGOS|ABONOS"),
                         QStringLiteral("||DOCUMENTOS POR COBRAR||2,320.00|"),
                         QStringLiteral("||   Martínez López Juan|2,320.00||"),
                         QStringLiteral("||IVA POR COBRAR||320.00|"),
                         QStringLiteral("||   16|320.00||"),
                         QStringLiteral("||CLIENTES|||2,320.00"),
                         QStringLiteral("||   ACEROS DEL NORTE|2,320.00||"),
                         QStringLiteral("||IVA COBRADO|||320.00"),
                         QStringLiteral("||   16|320.00||"),
                         QStringLiteral("||SUMAS IGUALES||2,640.00|2,640.00"),
                     }));
    EXPECT_EQ(rep->ListaIDs, QStringLiteral("(%1, %2)").arg(d1).arg(d2));
    // Another day lists nothing.
    r->dtpFecha->setDate(u->dtpFecha->date().addDays(1));
    clic(r->btnMostrar);
    EXPECT_EQ(rep->ListaIDs, QStringLiteral("(0)"));
    EXPECT_EQ(m->celda(5, 2), QStringLiteral("0.00"));
    if (!qEnvironmentVariableIsEmpty("QV_CAPTURAS")) {
        r->dtpFecha->setDate(u->dtpFecha->date());
        clic(r->btnMostrar);
        rep->grab().save(qEnvironmentVariable("QV_CAPTURAS") + QStringLiteral("/reporte-guias.png"));
        w->grab().save(qEnvironmentVariable("QV_CAPTURAS") + QStringLiteral("/guias-cobranza.png"));
    }
    rep->close();
    EXPECT_TRUE(w->isVisible());
}

// Typed numbers: a number without invoice, a cancelled, a paid and an
// invoice already handed to another driver are named in one message; the
// open one is added once though typed twice.  The save's checks refuse a row
// whose amount exceeds its balance or is no number, with nothing written.
TEST_F(GuiasCobranza, TypedNumbersAndTheRefusals) {
    qv::test::librosRotosAProposito(
        "escribe a mano líneas contables sin su contrapartida, facturas sin el saldo o el registro que les corresponde "
        "para lo que prueba");
    factura(11, 1160, 160);
    factura(12, 580, 80, "Cancelado");
    factura(13, 1160, 160, "Activo", 0);
    const int otra = factura(14, 1160, 160);
    business().execute(QStringLiteral("INSERT INTO \"deudores diversos\" (idempresa, idsucursal, idcuentacontable, "
                                      "seriedoc, numdocumento, ejercicio, mes, fecha, totalpagar, estado, tipodeudor, "
                                      "documento, iddocumento) VALUES (1, 1, 999999, 'W', 14, 2024, 6, '2024-06-10', "
                                      "5000000, 'Activo', 'Doc por Cob', 'Fac', %1)")
                           .arg(otra));
    auto *w = abreVentana();
    auto *u = w->ui.get();
    elige(u->cbxChofer, QStringLiteral("1"));
    EXPECT_EQ(u->cbxNomChofer->currentText(), QStringLiteral("Martínez López Juan"));
    dlg->clear();
    tecleaNumeros(w, {QStringLiteral("W11"), QStringLiteral("W99"), QStringLiteral("W12"), QStringLiteral("W13"),
                      QStringLiteral("W14"), QStringLiteral("W11")});
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La Factura:W99 no se localizó. La Factura:W12 está cancelada. "
                                                       "La Factura:W13 ya está saldada. La Factura:W14 ya está "
                                                       "entregada a otro chofer. ")});
    ASSERT_EQ(u->grdAplicarGuias->rowCount(), 2);
    EXPECT_EQ(u->grdAplicarGuias->cell(cGuia, 1), QStringLiteral("W11"));
    EXPECT_EQ(u->grdSelGuia->cell(0, 0), QString());

    // A number of the row that is no whole number (the invoice's id spoilt)
    // is refused as well, never read as 0.
    struct Caso {
        int columna;
        const char *texto, *mensaje;
    };
    const Caso casos[] = {
        {cACobrar, "1200", "El importe a pagar es mayor al saldo de la Factura: W11. "},
        {cACobrar, "1l60", "'1l60' no es un valor numérico válido."},
        {cIDFactura, "7x", "'7x' no es un valor entero válido"},
    };
    const QString idFactura = u->grdAplicarGuias->cell(cIDFactura, 1);
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.mensaje);
        const QStringList antes = qv::test::huellaTablas(business());
        u->grdAplicarGuias->setCell(cACobrar, 1, QStringLiteral("1160"));
        u->grdAplicarGuias->setCell(cIDFactura, 1, idFactura);
        u->grdAplicarGuias->setCell(k.columna, 1, QString::fromLatin1(k.texto));
        dlg->clear();
        clic(u->btnGuardar);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(k.mensaje)});
        EXPECT_EQ(qv::test::huellaTablas(business()), antes);
    }
}

// A driver registered through the driver window comes back as the chosen
// one with his new subaccount; a refusal at any step of the hand-over
// (documents, movements, payment record) leaves nothing, and the last save
// goes through.
TEST_F(GuiasCobranza, NewDriverFromItsDialogAndAFailureAtEachStepLeavesNothing) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    factura(21, 1160, 160);
    auto *w = abreVentana();
    auto *u = w->ui.get();
    clic(u->btnAltaClientes);
    ASSERT_TRUE(frmAltaChofer);
    EXPECT_EQ(frmAltaChofer->Origen, QStringLiteral("Alta Guias CobLiq"));
    EXPECT_EQ(frmAltaChofer->NomCtaMayor, QStringLiteral("DOCUMENTOS POR COBRAR"));
    EXPECT_EQ(frmAltaChofer->windowTitle(), QStringLiteral("EMPRESA DEMO  -  ALTA DE CHOFER"));
    auto *c = frmAltaChofer->ui.get();
    qv::test::escribeComoUsuario(c->edtAPaterno, QStringLiteral("Nava"));
    qv::test::escribeComoUsuario(c->edtAMaterno, QStringLiteral("Ruiz"));
    qv::test::escribeComoUsuario(c->edtNombres, QStringLiteral("Eva"));
    qv::test::escribeComoUsuario(c->edtRFCFisica, QStringLiteral("NARE900101AB1"));
    clic(c->btnGuardar);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmAltaChofer);
    EXPECT_EQ(w->NomChofer, QStringLiteral("Nava Ruiz Eva"));
    EXPECT_GT(w->IDChofer, 0);
    EXPECT_GT(w->IDCuentaChofer, 0);

    const int pasos = qv::test::rechazaCadaPaso(
        func->Conexion(),
        [&] {
            // The row of the refused save is ticked and taken off, the driver stays.
            if (!u->grdAplicarGuias->cell(cGuia, 1).isEmpty()) {
                u->grdAplicarGuias->setChecked(0, 1, true);
                clic(u->btnEliminarSel);
            }
            dlg->clear();
            tecleaNumeros(w, {QStringLiteral("W21")});
            dlg->clear();
        },
        [&] { clic(u->btnGuardar); },
        [&](const qv::test::PasoRechazado &p) {
            SCOPED_TRACE(p.procedimiento.toStdString());
            EXPECT_EQ(dlg->texts().size(), 1);
            EXPECT_TRUE(u->grdAplicarGuias->cell(cIDDeudor, 1).isEmpty());
        });
    // The document, the four movements and the payment record.
    EXPECT_EQ(pasos, 6);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se guardaron correctamente las guías")});
    EXPECT_GT(u->grdAplicarGuias->cell(cIDDeudor, 1).toInt(), 0);
}

// From the menu: a day without documents lists the "TOTAL" and the summary
// at zero, and the grid goes to a workbook under the day's name.
TEST_F(GuiasCobranza, ReportFromTheMenuEmptyDayAndExcel) {
    auto *rep = abre<TfrmRepGuiasEntChofer>("TfrmRepGuiasEntChofer", "  -  REPORTE DE GUÍAS ENTREGADAS PARA COBRANZA");
    auto *r = rep->ui.get();
    EXPECT_EQ(rep->windowTitle(), QStringLiteral("EMPRESA DEMO  -  REPORTE DE GUÍAS ENTREGADAS PARA COBRANZA"));
    EXPECT_EQ(r->cbxNomDoctosporCobrar->itemText(0), QStringLiteral("[Seleccione]"));
    r->dtpFecha->setDate(QDate(2024, 6, 10));
    clic(r->btnMostrar);
    ModeloRejilla *m = MarcoReporte::Modelo(r->grdGuias);
    EXPECT_EQ(m->celda(4, 2), QStringLiteral("TOTAL"));
    EXPECT_EQ(m->celda(5, 2), QStringLiteral("0.00"));
    EXPECT_EQ(m->celda(2, m->rowCount() - 1), QStringLiteral("SUMAS IGUALES"));
    EXPECT_EQ(m->celda(4, m->rowCount() - 1), QStringLiteral("0.00"));
    EXPECT_EQ(m->celda(5, m->rowCount() - 1), QStringLiteral("0.00"));
    QTemporaryDir dir;
    QString propuesto;
    rep->ArchivoExcel = [&](const QString &p) {
        propuesto = p;
        return dir.filePath(QStringLiteral("guias.xlsx"));
    };
    clic(r->btnEnviarXLS);
    EXPECT_EQ(propuesto, QStringLiteral("GUIAS ENTREGADAS DEL 10-06-2024"));
    EXPECT_EQ(rep->ArchivoExportado, dir.filePath(QStringLiteral("guias.xlsx")));
    EXPECT_GT(QFileInfo(rep->ArchivoExportado).size(), 0);
    EXPECT_EQ(dlg->texts(), QStringList());
    rep->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmRepGuiasEntChofer);
    EXPECT_TRUE(menu->isVisible());
}

// The IVA carried by a part collected: to four decimals, then to cents.
TEST(ParteIVA, Casos) {
    TdbmAdministrativo dbm;
    dbmAdministrativo = &dbm;
    Tfunc fn;
    func = &fn;
    const struct {
        const char *aCobrar, *total, *iva, *parte;
    } casos[] = {{"1160", "1160", "160", "160"},
                 {"580", "1160", "160", "80"},
                 {"100", "1160", "160", "13.79"},
                 {"100", "0", "160", "0"},
                 {"333.33", "1000", "160", "53.33"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.aCobrar);
        EXPECT_EQ(qv::freight::parteIVA(qv::importeDeTexto(QString::fromLatin1(k.aCobrar)),
                                        qv::importeDeTexto(QString::fromLatin1(k.total)),
                                        qv::importeDeTexto(QString::fromLatin1(k.iva))),
                  qv::importeDeTexto(QString::fromLatin1(k.parte)));
    }
    func = nullptr;
    dbmAdministrativo = nullptr;
}

}  // namespace
