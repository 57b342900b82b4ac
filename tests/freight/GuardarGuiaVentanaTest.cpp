// The waybill saved from its window on the demo firm: a complete capture
// with carta porte (route, parties, charges, concept, goods, truck and
// operator) is written with its lines, entry and carta porte rows; the key's
// password is asked before anything is written, and a refused password or a
// failed check writes nothing.
#include "platform/db/StoredProc.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/freight/GuardarGuiaFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/RelojTimbrado.h"

using namespace qv::documents;

using qv::test::GuardarGuiaVentana;
using qv::test::GuiaGuardadaSalida;
using qv::test::PACGuia;

namespace {

// The key's password is asked first; then every row of the waybill is in
// the database under the shown folio, the entry balances, and the window
// shows the waybill as saved.
TEST_F(GuardarGuiaVentana, CompleteCaptureIsSavedWithEveryRow) {
    capturaCompleta();
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    const int mostrado = u->edtNumGuia->text().toInt();
    ASSERT_GT(mostrado, 0);
    dlg->answerInput(QStringLiteral("12345678a"));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_GT(w->IDFactura, 0) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(dlg->texts().size(), 2) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dlg->texts().first(), QStringLiteral("Introduzca su Clave Privada del Certificado"));
    // The provider refused: the waybill stays saved, unstamped, and the clerk
    // is told which one and where to stamp it.
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("La guía ")) &&
                dlg->lastText().contains(QString::number(mostrado) + QStringLiteral(" quedó guardada sin timbrar: ")) &&
                dlg->lastText().endsWith(QStringLiteral("; use \"Timbrar\" aquí o en la consulta para timbrarla.")))
        << dlg->lastText().toStdString();
    const int id = w->IDFactura;
    EXPECT_EQ(uno(QStringLiteral("SELECT numfactura FROM facturas WHERE idfactura = :f"), {{"f", id}}), mostrado);
    EXPECT_EQ(uno(QStringLiteral("SELECT idcliente FROM facturas WHERE idfactura = :f"), {{"f", id}}), w->IDRemitente);
    const struct {
        const char *tabla;
        qint64 filas;
    } casos[] = {{"facturas transportes", 1},
                 {"facturas detalles", 1},
                 {"facturas carta porte", 1},
                 {"facturas carta porte ubicaciones", 2},
                 {"facturas carta porte mercancias", 3},
                 {"facturas carta porte autotransportes", 1},
                 {"facturas carta porte figuratransporte", 1}};
    for (const auto &k : casos) EXPECT_EQ(filas(k.tabla, id), k.filas) << k.tabla;
    const auto suma = [&](const char *tipo) {
        return uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE iddocumento = :f AND documento = 'Fac' "
                                  "AND tipomovimiento = :t"),
                   {{"f", id}, {"t", QString::fromLatin1(tipo)}});
    };
    EXPECT_GT(suma("Cargo"), 0);
    EXPECT_EQ(suma("Cargo"), suma("Abono"));
    // Its lines keep the tax object its CFDI states: a document that takes
    // the waybill as its origin reads them with it.
    {
        qv::db::StoredProc origen(business(), QStringLiteral("stpRepTipoDocumentoporID;1"));
        origen.setParam(QStringLiteral("pTipoDocumento"), QStringLiteral("Factura"));
        origen.setParam(QStringLiteral("pIDDocumento"), id);
        origen.execute();
        int lineas = 0;
        for (; !origen.eof(); origen.next(), ++lineas)
            EXPECT_EQ(origen.field(QStringLiteral("cveobjetoimp")).asString().trimmed(), QStringLiteral("02"));
        EXPECT_EQ(lineas, filas("facturas detalles", id));
    }
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas carta porte figuratransporte\" WHERE idfactura = :f AND "
                           "idfiguratransporte = :o"),
            {{"f", id}, {"o", w->IDOperador}}),
        1);
    EXPECT_TRUE(w->IdCCP.startsWith(QStringLiteral("CCC")));
    EXPECT_GT(w->IDFacturaCartaPorte, 0);
    // The payer's CFDI use and payment method are its defaults from now on.
    EXPECT_EQ(uno(QStringLiteral("SELECT idcatusocfdi FROM \"clientes metodo pago\" WHERE idcliente = :c"),
                  {{"c", w->IDRemitente}}),
              w->cbxIDUsoCFDI.item(u->cbxUsoCFDI->currentIndex()).toInt());
    EXPECT_EQ(uno(QStringLiteral("SELECT idcatmetodopago FROM \"clientes metodo pago\" WHERE idcliente = :c"),
                  {{"c", w->IDRemitente}}),
              w->cbxIDMetodoPago.item(u->cbxMetodoPago->currentIndex()).toInt());
    EXPECT_FALSE(u->btnGuardar->isEnabled());
    // A second press does not save the same waybill twice.
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE numfactura = :n AND serie = :s"),
                  {{"n", mostrado}, {"s", w->Serie}}),
              1);
}

// Another station took the shown folio meanwhile: the save takes the next
// and says so once the unit of work has ended.  The password the company
// keeps opens the key without asking.
TEST_F(GuardarGuiaVentana, TakenFolioIsToldAfterTheSave) {
    capturaCompleta(true);
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    const int mostrado = u->edtNumGuia->text().toInt();
    business().execute(QStringLiteral("UPDATE facturas SET numfactura = %1, serie = '%2' WHERE idfactura = (SELECT "
                                      "MAX(idfactura) FROM facturas WHERE tipofactura = 'Cliente')")
                           .arg(mostrado)
                           .arg(w->Serie));
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    ASSERT_GT(w->IDFactura, 0) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(u->edtNumGuia->text(), QString::number(mostrado + 1));
    ASSERT_FALSE(dlg->texts().isEmpty());
    EXPECT_EQ(dlg->texts().first(), qv::db::Numbering::takenNotice(mostrado, mostrado + 1, QStringLiteral("la guía")));
}

// Nothing is written when the password is refused or wrong, a check fails
// or a step of the save fails; the window keeps the capture.
TEST_F(GuardarGuiaVentana, RefusalsWriteNothing) {
    capturaCompleta();
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    const struct {
        const char *caso;
        std::optional<QString> clave;
        std::function<void()> cambia;
        const char *mensaje;
    } casos[] = {
        {"password refused", std::nullopt, {}, "Necesita capturar la clave privada del certificado"},
        {"wrong password", QStringLiteral("otra"), {}, "clave"},
        {"goods missing", QStringLiteral("12345678a"), [u] { u->edtTotalDistRec->clear(); }, "distanci recorrida"},
        {"failure in the carta porte step", QStringLiteral("12345678a"),
         [] {
             qv::freight::FallaGuardadoGuia = [](qv::freight::PasoGuia p) {
                 return p == qv::freight::PasoGuia::CartaPorte;
             };
         },
         "Falla provocada en el guardado"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        const QList<qint64> antes = cuentaTodo();
        dlg->clear();
        if (k.cambia) k.cambia();
        if (QString::fromLatin1(k.caso) != QLatin1String("goods missing")) dlg->answerInput(k.clave);
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(w->IDFactura, 0);
        EXPECT_EQ(cuentaTodo(), antes);
        EXPECT_TRUE(dlg->lastText().contains(QString::fromUtf8(k.mensaje), Qt::CaseInsensitive))
            << dlg->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(dlg->pending(), 0);
        u->edtTotalDistRec->setText(QStringLiteral("790"));
        qv::freight::FallaGuardadoGuia = nullptr;
    }
    EXPECT_TRUE(u->btnGuardar->isEnabled());
}

// A good marked dangerous without its key (CP156) breaks the SAT's rules of
// carta porte: the save refuses it, before writing, with the text the seal
// gives (the key and the field), and no table keeps anything of it.
TEST_F(GuardarGuiaVentana, ADangerousGoodWithoutItsKeyIsRefusedBeforeAnythingIsWritten) {
    capturaCompleta(true);
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    u->grdMercancias->item(0, 13)->setText(u->rbMatPeligSi->text());
    const QList<qint64> antes = cuentaTodo();
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(w->IDFactura, 0);
    EXPECT_EQ(cuentaTodo(), antes);
    const QString texto = dlg->texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texto.contains(QStringLiteral("CP156 (")) && texto.contains(QStringLiteral("CveMaterialPeligroso")))
        << texto.toStdString();
    EXPECT_TRUE(u->btnGuardar->isEnabled());
}

// Each procedure call of the save refused in turn: the window says the
// waybill was not saved, keeps its capture and folio, and no table keeps
// anything of it; with no step refused the waybill is stored.
TEST_F(GuardarGuiaVentana, ARefusalAtAnyProcedureCallLeavesNothing) {
    capturaCompleta(true);
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    const QString mostrado = u->edtNumGuia->text();
    const int pasos = qv::test::rechazaCadaPaso(
        func->Conexion(), [&] { dlg->clear(); }, [&] { QTest::mouseClick(u->btnGuardar, Qt::LeftButton); },
        [&](const qv::test::PasoRechazado &) {
            EXPECT_EQ(w->IDFactura, 0);
            ASSERT_EQ(dlg->texts().size(), 1) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_FALSE(dlg->lastText().trimmed().isEmpty());
            EXPECT_EQ(u->edtNumGuia->text(), mostrado);
            EXPECT_TRUE(u->btnGuardar->isEnabled());
        });
    EXPECT_GE(pasos, 4);
    EXPECT_GT(w->IDFactura, 0) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
}

// A saved waybill found in consult mode by series and number: every saved
// value is back in its control, the capture is locked, and the output
// buttons are shown.  A number with no waybill leaves the window empty.
TEST_F(GuardarGuiaVentana, SavedWaybillIsFoundAndShownLocked) {
    capturaCompleta(true);
    if (HasFatalFailure()) return;
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    const int id = w->IDFactura;
    ASSERT_GT(id, 0) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    const QString serie = w->Serie, numero = w->ui->edtNumGuia->text();
    const int remitente = w->IDRemitente, destinatario = w->IDDestinatario;
    delete w.data();
    dlg->clear();
    abre(true, "4.0", true);
    auto *u = w->ui.get();
    u->edtSerie->setText(serie);
    enter(u->edtNumGuia, "999999");
    EXPECT_EQ(w->IDFactura, 0);
    EXPECT_EQ(u->edtRemitente->text(), QString());
    u->edtSerie->setText(serie);
    enter(u->edtNumGuia, numero.toUtf8().constData());
    ASSERT_EQ(w->IDFactura, id);
    EXPECT_GT(w->IDFacturaCartaPorte, 0);
    EXPECT_EQ(w->IDRemitente, remitente);
    EXPECT_EQ(w->IDDestinatario, destinatario);
    EXPECT_EQ(w->IDCliente, remitente);
    EXPECT_EQ(u->cbxCveOrigen->currentText(), QStringLiteral("MTY"));
    EXPECT_EQ(u->cbxCveDestino->currentText(), QStringLiteral("GDL"));
    EXPECT_EQ(u->edtDestino->text(), QStringLiteral("Guadalajara"));
    EXPECT_EQ(u->edtPesoKg->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(u->edtFlete->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(u->edtTotal->text(), qv::conMascara(w->Totales.TotalPagar));
    EXPECT_GT(w->Totales.TotalPagar, qv::Currency(1500));
    EXPECT_EQ(u->edtEstadoFac->text(), QStringLiteral("ACTIVO"));
    EXPECT_EQ(w->cbxCveMetodoPago.item(u->cbxMetodoPago->currentIndex()), QStringLiteral("PUE"));
    EXPECT_EQ(w->cbxCveFormaPago.item(u->cbxFormaPago->currentIndex()), QStringLiteral("03"));
    EXPECT_EQ(w->cbxCveUsoCFDI.item(u->cbxUsoCFDI->currentIndex()), QStringLiteral("G03"));
    EXPECT_EQ(u->edtTotalDistRec->text(), QStringLiteral("790.00"));
    EXPECT_EQ(u->grdMercancias->rowCount(), 3);
    EXPECT_EQ(u->grdMercancias->item(1, 2)->text(), QStringLiteral("10101500"));
    EXPECT_EQ(u->edtNumPermSCT->text(), QStringLiteral("SCT-0001-2024"));
    EXPECT_FALSE(u->cbxCveOrigen->isEnabled());
    EXPECT_FALSE(u->pnlTotalFactura->isEnabled());
    EXPECT_FALSE(u->btnGuardar->isEnabled());
    EXPECT_FALSE(u->btnCancelar->isHidden());
    EXPECT_FALSE(u->btnImprimir->isHidden());
    EXPECT_EQ(dlg->texts(), QStringList());
}

// The window's mail settings pointed at the local test server.
void correoDePrueba(TfrmAltaGuiaV33 *w, const qv::test::LocalSmtpServer &smtp) {
    qputenv("QUORVANTA_SMTP_CA_FILE", smtp.caFile().toUtf8());
    w->TieneCorreo = true;
    w->NombreCorreo = QStringLiteral("Fletes Demo");
    w->DireccionCorreo = w->UsuarioCorreo = qv::test::LocalSmtpServer::user();
    w->PasswordCorreo = qv::test::LocalSmtpServer::password();
    w->HostSMTP = QStringLiteral("127.0.0.1");
    w->PuertoSMTP = QString::number(smtp.implicitTlsPort());
    w->SSLCorreo = true;
}

// What the window shows of a waybill's carta porte, related CFDI and
// goods, one "control=value" entry each.
QStringList vistaGuia(TfrmAltaGuiaV33 *w) {
    auto *u = w->ui.get();
    QStringList v;
    for (QLineEdit *e :
         {u->edtTotalDistRec, u->edtPesoBrutoTotal, u->edtNumTotalMerc,     u->edtFechaSal,        u->edtHoraSal,
          u->edtFechaLlega,   u->edtHoraLlega,      u->edtNumPermSCT,       u->edtPlacaVM,         u->edtAnioVM,
          u->edtPesoBrutoVe,  u->edtNomAsegRespCiv, u->edtNumPolizaRespCiv, u->edtAsegMedAmbiente, u->edtPolMedAmbiente,
          u->edtAsegCarga,    u->edtPolCarga,       u->edtPlacaRemolque,    u->edtNumOperador,     u->edtOperador,
          u->edtNumLicenciaOp})
        v << e->objectName() + QLatin1Char('=') + e->text();
    for (QPlainTextEdit *m : {u->mmoDomOrigen, u->mmoDomDestino, u->mmoDomOperador})
        v << m->objectName() + QLatin1Char('=') + m->toPlainText();
    for (QComboBox *c : {u->cbxUnidadPeso, u->cbxTipoPermSCT, u->cbxConfigAuto, u->cbxRemolque, u->cbxFiguraTrans})
        v << c->objectName() + QLatin1Char('=') + c->currentText();
    for (QCheckBox *c : {u->chkDomChofer, u->chkSegCarga})
        v << c->objectName() + QLatin1Char('=') + QString::number(c->isChecked());
    // Goods: the row's tick box, then every column the capture fills, the
    // line number and the goods key catalogue's hazardous flag included.
    for (int r = 0; r < u->grdMercancias->rowCount(); ++r) {
        const QTableWidgetItem *caja = u->grdMercancias->item(r, 0);
        v << QStringLiteral("mercancia %1.caja=").arg(r) + (caja && (caja->flags() & Qt::ItemIsUserCheckable)
                                                                ? QString::number(caja->checkState())
                                                                : QStringLiteral("ninguna"));
        for (int c = 1; c <= 28; ++c) {
            const QTableWidgetItem *i = u->grdMercancias->item(r, c);
            v << QStringLiteral("mercancia %1.%2=").arg(r).arg(c) + (i ? i->text() : QString());
        }
    }
    for (int r = 1; r < u->grdCFDIRel->rowCount(); ++r) {
        v << QStringLiteral("relacionado %1.caja=").arg(r) + (u->grdCFDIRel->hasCheckBox(0, r)
                                                                  ? QString::number(u->grdCFDIRel->isChecked(0, r))
                                                                  : QStringLiteral("ninguna"));
        for (int c = 1; c < qv::documents::RelColumnas; ++c)
            v << QStringLiteral("relacionado %1.%2=").arg(r).arg(c) + u->grdCFDIRel->cell(c, r);
    }
    return v;
}

// A full capture with a related CFDI, insurers and the operator's address,
// saved and found again in consult mode: every control holds what was
// saved; the permit holder, truck and driver come from the load report
// that carries the waybill.
TEST_F(GuardarGuiaVentana, ConsultShowsEverySavedValueInItsControl) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    capturaCompleta(true);
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    {
        qv::db::Query q(business(),
                        QStringLiteral("INSERT INTO facturas (idempresa, idcliente, tipofactura, serie, numfactura, "
                                       "numfaccomp, eselectronica, fechafactura, totalpagar, uuid, rfccliente, "
                                       "nomcliente, estadofactura) VALUES (1, :c, 'Cliente', 'A', 7, 'A7', :el, :d, "
                                       ":t, '5FB2822E-396D-4725-8521-CDC4BDD20CCF', 'XAXX010101000', :n, "
                                       "'Pendiente de pago')"));
        q.bind(QStringLiteral("c"), w->IDCliente);
        q.bind(QStringLiteral("n"), w->NomCliente.trimmed());
        q.bind(QStringLiteral("el"), true);
        q.bind(QStringLiteral("d"), QDateTime(QDate(2024, 5, 15), QTime(0, 0)));
        q.bind(QStringLiteral("t"), qv::Currency::fromString(QStringLiteral("1160.00")));
        q.exec();
    }
    u->rbtRelSi->click();
    u->edtSerieCFDIRel->setText(QStringLiteral("A"));
    u->edtNumFacCFDIRel->setText(QStringLiteral("7"));
    QTest::keyClick(u->edtNumFacCFDIRel, Qt::Key_Return);
    eligeClave(u->cbxTipoRelacion, w->cbxCveTipoRelacion, "04");
    u->btnAgregarCFDIRel->click();
    ASSERT_EQ(w->FilasCFDIRel().size(), 1);
    u->edtTotalDistRec->setText(QStringLiteral("790.00"));
    u->edtPesoBrutoTotal->setText(QStringLiteral("900.00"));
    u->edtPesoBrutoVe->setText(QStringLiteral("12.50"));
    u->chkSegCarga->setChecked(true);
    u->edtAsegCarga->setText(QStringLiteral("Seguros de Carga del Norte"));
    u->edtPolCarga->setText(QStringLiteral("CAR-77"));
    u->chkDomChofer->setChecked(true);
    const QStringList capturada = vistaGuia(w);
    // Lines numbered by their rows; each with its goods key's hazardous flag.
    EXPECT_TRUE(capturada.contains(QStringLiteral("mercancia 2.1=3")));
    EXPECT_FALSE(u->grdMercancias->item(1, 28)->text().isEmpty());
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    const int id = w->IDFactura;
    ASSERT_GT(id, 0) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(filas("facturas cfdi relacionados", id), 1);
    // The load report the waybill travels on.
    const auto idDe = [&](const char *sql) { return int(uno(QString::fromLatin1(sql))); };
    const int permisionario = idDe("SELECT idpermisionario FROM permisionarios WHERE cvepermisionario = 'P01'");
    const int camion = idDe("SELECT idcamion FROM camiones WHERE numcamion = 1 AND tipocamion = ''");
    const int chofer = idDe("SELECT idchofer FROM choferes WHERE numchofer = 1");
    const int informe = func->AltaInformeCarga(permisionario, camion, chofer, 31, w->IDOrigen, w->IDDestino,
                                               QDateTime::currentDateTime());
    ASSERT_GT(informe, 0) << func->MensajeError.toStdString();
    ASSERT_GT(func->AltaInformeCargaDetalle(informe, id), 0) << func->MensajeError.toStdString();

    const QString serie = w->Serie, numero = w->ui->edtNumGuia->text();
    abreEnConsulta(serie, numero);
    ASSERT_EQ(w->IDFactura, id);
    u = w->ui.get();
    const QStringList mostrada = vistaGuia(w);
    ASSERT_EQ(mostrada.size(), capturada.size()) << mostrada.join(QStringLiteral("\n")).toStdString();
    for (int i = 0; i < capturada.size(); ++i) EXPECT_EQ(mostrada[i], capturada[i]);
    EXPECT_TRUE(w->ui->pgcGuia->isTabVisible(w->ui->pgcGuia->indexOf(u->tbsCFDIRel)));
    EXPECT_TRUE(u->rbtRelSi->isChecked());
    EXPECT_EQ(u->cbxCvePermisionario->currentText(), QStringLiteral("P01"));
    EXPECT_EQ(u->edtPermisionario->text(), QStringLiteral("Pérez Luna Roberto"));
    EXPECT_EQ(u->cbxCamion->currentText(), QStringLiteral("1"));
    EXPECT_EQ(u->cbxNomChofer->currentText(), QStringLiteral("Martínez López Juan"));
    EXPECT_EQ(w->IDChofer, chofer);
    EXPECT_EQ(u->edtChofer->text(), QStringLiteral("1"));
    EXPECT_EQ(dlg->texts(), QStringList());
}

// The template name: "2.rav" read as "3.rav", and the carta porte template
// while the carta porte tab is shown.
TEST_F(GuiaGuardadaSalida, TemplateNameFollowsTheVersionAndTheComplement) {
    const struct {
        const char *reporte;
        bool cartaPorte;
        const char *plantilla;
    } casos[] = {{"Guia2.rav", true, "Rave/Guia3_ComplCartaPorte30.rav"},
                 {"Factura2.rav", true, "Rave/Factura3_ComplCartaPorte30.rav"},
                 {"Guia2.rav", false, "Rave/Guia3.rav"},
                 {"Propia.rav", false, "Rave/Propia.rav"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.reporte);
        w->NomReporte = QString::fromLatin1(k.reporte);
        w->ConCartaPorte = k.cartaPorte;
        EXPECT_EQ(w->PlantillaGuia(), w->RutaPrograma + QString::fromLatin1(k.plantilla));
    }
}

// "Ver Formato (PDF)": the PDF of the stamped XML beside it, with the folio,
// the receiver and the total, shown once, and the window cleared; a second
// print overwrites the same file.
TEST_F(GuiaGuardadaSalida, PrintWritesThePdfAndShowsIt) {
    ASSERT_GT(w->Totales.IVA, qv::Currency());
    // The transferred IVA by rate, as the waybill's lines sum it.
    const QString trasladoIVA = QStringLiteral("Traslado IVA %1% %2")
                                    .arg(qv::conMascara(w->Totales.PorcentajeIVA), qv::conMascara(w->Totales.IVA));
    QTest::mouseClick(w->ui->btnImprimir, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(pdf())) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(vistas.size(), 1);
    EXPECT_EQ(w->IDFactura, 0);
    EXPECT_EQ(w->ImpresionEnCurso, 0);
    EXPECT_EQ(dlg->texts(), QStringList());
    if (!instalado("pdftotext")) GTEST_SKIP() << "pdftotext no está instalado";
    const QString texto = qv::test::textoPdf(pdf());
    for (const char *s : {"52375239", "PASE, SERVICIOS ELECTRONICOS", "862.07", "IMPUESTOS TRASLADADOS"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(trasladoIVA)) << trasladoIVA.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Traslado IEPS"))) << "the waybill computes no IEPS";
}

// The printed waybill carries what was captured: page 1 the sender, the
// addressee, the cargo, the distance and the freight charges of its freight
// record; the
// carta porte page the distance, quantities and weights as typed (790 km,
// goods of 3, 1 and 2 pieces of 300 kg each), never their stored
// ten-thousandths (790 km is kept as 7,900,000).
TEST_F(GuiaGuardadaSalida, PrintedWaybillCarriesItsFreightDataAndTheCartaPorteUnitsAsTyped) {
    QTest::mouseClick(w->ui->btnImprimir, Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(pdf())) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    if (!instalado("pdftotext")) GTEST_SKIP() << "pdftotext no está instalado";
    const QString texto = qv::test::textoPdf(pdf()).simplified();
    qv::db::Query t(business(), QStringLiteral("SELECT nomremitente, nomdestinatario, flete FROM "
                                               "vista_facturas_transportes WHERE idfactura = :f"));
    t.bind(QStringLiteral("f"), id);
    t.open();
    ASSERT_FALSE(t.eof());
    const QString remitente = t.field(QStringLiteral("nomremitente")).asString().simplified();
    const QString destinatario = t.field(QStringLiteral("nomdestinatario")).asString().simplified();
    const qv::Currency flete = t.field(QStringLiteral("flete")).asCurrency();
    ASSERT_FALSE(remitente.isEmpty());
    ASSERT_FALSE(destinatario.isEmpty());
    ASSERT_GT(flete, qv::Currency());
    const QStringList esperados = {remitente, destinatario,
                                   // the cargo: one ton typed as 1000 kg
                                   QStringLiteral("Peso: 1000 kg"),
                                   QStringLiteral("Flete: ") + qv::conMascara(flete),
                                   // page 1's distance: the carta porte's 790 km as typed
                                   QStringLiteral("Km: 790"),
                                   // the carta porte page: 790 km, 3 + 1 + 2 pieces of 300 kg
                                   QStringLiteral("Dist. 790 km"), QStringLiteral("12352104 3 300"),
                                   QStringLiteral("10101500 1 300"), QStringLiteral("12352104 2 300")};
    QStringList faltan;
    for (const QString &e : esperados)
        if (!texto.contains(e)) faltan << e;
    // The stored ten-thousandths of 790 km, 300 kg and 1 piece.
    for (const char *crudo : {"7900000", "3000000", " 10000 "})
        if (texto.contains(QString::fromLatin1(crudo))) faltan << QStringLiteral("raw ") + QLatin1String(crudo);
    EXPECT_EQ(faltan, QStringList{}) << texto.toStdString();
}

// The cancellation's refusals, then motive "02" with Yes: the waybill is
// cancelled in the books (its provider is not called: it did not stamp it),
// its PDF made again and the window cleared.
TEST_F(GuiaGuardadaSalida, CancellationWithItsMotive) {
    auto *u = w->ui.get();
    const auto motivo = [&](const char *clave) {
        const int i = w->cbxCveMotivoCancel.indexOf(QString::fromLatin1(clave));
        ASSERT_GE(i, 0) << clave;
        u->cbxMotivoCancel->setCurrentIndex(i);
    };
    motivo("01");
    QTest::mouseClick(u->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("Debe seleccionar la factura nueva con la que se reemplazó esta factura"));
    motivo("02");
    dlg->answer(qv::ui::Answer::No);
    QTest::mouseClick(u->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se cancelará la factura seleccionada ¿Desea continuar?"));
    EXPECT_EQ(w->IDFactura, id);
    const auto estado = [&] {
        return uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :f AND estadofactura LIKE "
                                  "'Cancelad%'"),
                   {{"f", id}});
    };
    EXPECT_EQ(estado(), 0);
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnCancelar, Qt::LeftButton);
    EXPECT_EQ(estado(), 1) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf()));
    EXPECT_EQ(w->IDFactura, 0);
    EXPECT_EQ(dlg->pending(), 0);
}

// The mail of the saved waybill: its stamped XML and PDF reach a real SMTP
// server with the subject a blank one stands for; without a recipient
// nothing goes and the window keeps the waybill.
TEST_F(GuiaGuardadaSalida, MailCarriesTheXmlAndThePdf) {
    qv::test::LocalSmtpServer smtp;
    if (!smtp.started()) GTEST_SKIP() << smtp.why().toStdString();
    correoDePrueba(w, smtp);
    auto *u = w->ui.get();
    u->edtPara->clear();
    u->edtAsunto->clear();
    QTest::mouseClick(u->btnEnviarCorreo, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("No está capturada la dirección de correo del cliente. No se envío correo. "));
    EXPECT_EQ(w->IDFactura, id);
    EXPECT_TRUE(smtp.received().isEmpty());
    u->edtPara->setText(QStringLiteral("trafico@cliente.mx"));
    QTest::mouseClick(u->btnEnviarCorreo, Qt::LeftButton);
    qunsetenv("QUORVANTA_SMTP_CA_FILE");
    const auto recibidos = smtp.received();
    ASSERT_EQ(recibidos.size(), 1) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    const QByteArray &raw = recibidos.first().raw;
    EXPECT_TRUE(raw.contains(("Subject: Factura: " + serie + numero).toUtf8())) << raw.left(600).toStdString();
    EXPECT_TRUE(qv::test::LocalSmtpServer::attachment(raw, nombre + QStringLiteral(".xml")).contains("52375239"));
    EXPECT_TRUE(qv::test::LocalSmtpServer::attachment(raw, nombre + QStringLiteral(".pdf")).startsWith("%PDF"));
    EXPECT_EQ(w->IDFactura, 0);
    for (const QString &t : dlg->texts()) EXPECT_FALSE(t.contains(qv::test::LocalSmtpServer::password()));
}

// Closing with a captured waybill not saved asks first; only Yes closes.
TEST_F(GuardarGuiaVentana, ClosingWithDataNotSavedAsks) {
    capturaCompleta(true);
    if (HasFatalFailure()) return;
    dlg->answer(qv::ui::Answer::No);
    w->close();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?"));
    dlg->answer(qv::ui::Answer::Yes);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_EQ(dlg->pending(), 0);
}

// A saved invoice as the source of a new waybill: the picker opens with the
// waybill's caller key and, for the invoice chosen, the new waybill takes its
// parties, route, charges and CFDI keys but keeps its own number and stays
// unsaved.
TEST_F(GuardarGuiaVentana, SavedInvoiceIsCopiedIntoANewWaybill) {
    capturaCompleta(true);
    if (HasFatalFailure()) return;
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    const int id = w->IDFactura;
    ASSERT_GT(id, 0) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    const qv::Currency total = w->Totales.TotalPagar;
    const int remitente = w->IDRemitente;
    delete w.data();
    dlg->clear();
    abre(false, "4.0", true);
    auto *u = w->ui.get();
    const QString numero = u->edtNumGuia->text();
    QString origen, titulo;
    {
        qv::ui::ScopedModalDriver modal{[&](QDialog &d) {
            titulo = d.windowTitle();
            if (auto *s = dynamic_cast<TfrmSelDocumento *>(&d)) origen = s->Origen;
        }};
        QTest::mouseClick(u->imgFacturas, Qt::LeftButton);
    }
    EXPECT_EQ(origen, QStringLiteral("Alta Guia V33"));
    EXPECT_EQ(titulo, QStringLiteral("EMPRESA DEMO  -  SELECCIONA UNA FACTURA"));
    w->CargarDocumentoOrigen(QStringLiteral("Factura"), id);
    EXPECT_EQ(w->IDFactura, 0);
    EXPECT_EQ(u->edtNumGuia->text(), numero);
    EXPECT_EQ(w->IDRemitente, remitente);
    EXPECT_EQ(w->IDCliente, remitente);
    EXPECT_EQ(u->cbxCveDestino->currentText(), QStringLiteral("GDL"));
    // Recomputed from the copied charges, as the capture shows them.
    EXPECT_EQ(w->Cargos.Flete, qv::Currency(1500));
    EXPECT_EQ(w->Totales.TotalPagar, total);
    EXPECT_EQ(w->cbxCveMetodoPago.item(u->cbxMetodoPago->currentIndex()), QStringLiteral("PUE"));
    EXPECT_TRUE(u->edtEstadoFac->isHidden());
    EXPECT_TRUE(u->btnGuardar->isEnabled());
}

}  // namespace

namespace {

// Guardar stamps the waybill: its folio fiscal is stored, the stamped XML
// written beside the PDF made from it (shown once), the user told, and the
// window cleared for the next waybill.
TEST_F(GuardarGuiaVentana, SaveStampsPrintsAndClears) {
    capturaCompleta(true);
    if (HasFatalFailure()) return;
    pac = PACGuia::Timbra;
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    const int id = int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas")));
    ASSERT_GT(id, 0);
    EXPECT_EQ(textoGuia(QStringLiteral("SELECT uuid AS v FROM facturas WHERE idfactura = :f"), id),
              QStringLiteral("5A1C0E2B-7D4F-4E6A-8B9C-000000000001"))
        << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    const QString nombre =
        textoGuia(QStringLiteral("SELECT nomarchivoxml AS v FROM \"facturas xml\" WHERE idfactura = :f"), id).trimmed();
    ASSERT_FALSE(nombre.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QDir(salida.path()).filePath(nombre + QStringLiteral(".xml"))));
    const QString pdf = QDir(salida.path()).filePath(nombre + QStringLiteral(".pdf"));
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(vistas.size(), 1);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente.")))
        << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    // The printed QR carries the waybill's verification text: issuer and
    // receiver RFC, the total in its 17-character form and the folio fiscal.
    const QString png = salida.filePath(QStringLiteral("qr"));
    const qv::test::ToolResult ppm = qv::test::runTool(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"),
         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png});
    const qv::test::ToolResult qr =
        qv::test::runTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png + ".png"});
    if (!ppm.found || !qr.found) GTEST_SKIP() << "pdftoppm o zbarimg no están instalados";
    const QString xml = textoGuia(QStringLiteral("SELECT xml AS v FROM \"facturas xml\" WHERE idfactura = :f"), id);
    const QString total = QRegularExpression(QStringLiteral("\\sTotal=\"([^\"]+)\"")).match(xml).captured(1);
    const QString receptor =
        QRegularExpression(QStringLiteral("<cfdi:Receptor[^>]*\\sRfc=\"([^\"]+)\"")).match(xml).captured(1);
    ASSERT_FALSE(total.isEmpty() || receptor.isEmpty()) << xml.left(800).toStdString();
    // A 4.0 waybill carries the SAT's verification text, as an invoice does.
    const QString sello = QRegularExpression(QStringLiteral("<tfd:TimbreFiscalDigital[^>]*\\sSelloCFD=\"([^\"]+)\""))
                              .match(xml)
                              .captured(1);
    ASSERT_FALSE(sello.isEmpty());
    EXPECT_EQ(QString::fromUtf8(qr.out).trimmed(),
              QStringLiteral("https://verificacfdi.facturaelectronica.sat.gob.mx/default.aspx?"
                             "id=5A1C0E2B-7D4F-4E6A-8B9C-000000000001&re=EKU9003173C9&rr=") +
                  receptor + QStringLiteral("&tt=") + TCodigoDeBarras::FormatoTotal(total) + QStringLiteral("&fe=") +
                  sello.right(8));
    EXPECT_EQ(w->IDFactura, 0);
    EXPECT_TRUE(w->ui->btnGuardar->isEnabled());
    EXPECT_EQ(dlg->pending(), 0);
}

// The provider refuses: the waybill stays saved and unstamped with
// "Timbrar" offered; found later in consult mode, "Timbrar" stamps it.
TEST_F(GuardarGuiaVentana, AFailedStampIsStampedLaterFromConsult) {
    const qv::test::RelojTimbradoFijo reloj(QDateTime(QDate(2024, 6, 16), QTime(12, 0)));
    capturaCompleta(true);
    if (HasFatalFailure()) return;
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    const int id = w->IDFactura;
    ASSERT_GT(id, 0) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("La guía ") + w->NumFacComp.trimmed() +
                                           QStringLiteral(" quedó guardada sin timbrar: ")) &&
                dlg->lastText().endsWith(QStringLiteral("; use \"Timbrar\" aquí o en la consulta para timbrarla.")))
        << dlg->lastText().toStdString();
    ASSERT_NE(w->btnTimbrar, nullptr);
    EXPECT_FALSE(w->btnTimbrar->isHidden());
    EXPECT_EQ(textoGuia(QStringLiteral("SELECT uuid AS v FROM facturas WHERE idfactura = :f"), id).trimmed(),
              QString());
    EXPECT_EQ(filas("facturas carta porte", id), 1);
    const QString serie = w->Serie, numero = w->ui->edtNumGuia->text();
    abreEnConsulta(serie, numero);
    w->TieneCorreo = false;
    ASSERT_EQ(w->IDFactura, id);
    ASSERT_NE(w->btnTimbrar, nullptr);
    ASSERT_FALSE(w->btnTimbrar->isHidden());
    pac = PACGuia::Timbra;
    peticiones = 0;
    QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
    EXPECT_EQ(peticiones.load(), 1);
    EXPECT_EQ(textoGuia(QStringLiteral("SELECT uuid AS v FROM facturas WHERE idfactura = :f"), id),
              QStringLiteral("5A1C0E2B-7D4F-4E6A-8B9C-000000000001"))
        << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    const QString nombre =
        textoGuia(QStringLiteral("SELECT nomarchivoxml AS v FROM \"facturas xml\" WHERE idfactura = :f"), id).trimmed();
    EXPECT_TRUE(QFileInfo::exists(QDir(salida.path()).filePath(nombre + QStringLiteral(".pdf"))));
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("La factura se guardó correctamente.")));
    EXPECT_TRUE(w->btnTimbrar->isHidden());
    EXPECT_EQ(dlg->pending(), 0);
}

// The disk fills between the seal and the stamp, as it did for a waybill of
// a busy office: its sealed file is never written, or is cut short.  The
// sealed copy is in the database all the same, and the consult's "Timbrar"
// sends that copy (no key asked, nothing sealed again), writing the file
// again from it.
class GuiaSelladoPerdido : public GuardarGuiaVentana {
    // Its waybills bear a fixed day (at the hour they are saved): their
    // stamp is counted to the next midday.
    const qv::test::RelojTimbradoFijo reloj_{QDateTime(QDate(2024, 6, 16), QTime(12, 0))};

protected:
    void TearDown() override {
        TimbradoCFDI::FallaEscritura = nullptr;
        GuardarGuiaVentana::TearDown();
    }
    void timbraDespues(bool lleno) {
        capturaCompleta(true);
        if (HasFatalFailure()) return;
        pac = PACGuia::Falla;
        if (lleno) TimbradoCFDI::FallaEscritura = [](const QString &a) { return a.endsWith(QLatin1String(".xml")); };
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        TimbradoCFDI::FallaEscritura = nullptr;
        const int id = w->IDFactura;
        ASSERT_GT(id, 0) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(dlg->lastText().startsWith(QStringLiteral("La guía ") + w->NumFacComp.trimmed() +
                                               QStringLiteral(" quedó guardada sin timbrar: ")))
            << dlg->lastText().toStdString();
        const QString copia =
            textoGuia(QStringLiteral("SELECT xmlsellado AS v FROM \"facturas xml\" WHERE idfactura = :f"), id);
        ASSERT_TRUE(copia.contains(QStringLiteral(" Sello=\""))) << copia.left(300).toStdString();
        QStringList sellados = QDir(salida.path()).entryList({QStringLiteral("*.xml")}, QDir::Files);
        if (lleno) {
            EXPECT_TRUE(sellados.isEmpty()) << sellados.join(u'|').toStdString();
        } else {
            ASSERT_EQ(sellados.size(), 1) << sellados.join(u'|').toStdString();
            QFile f(QDir(salida.path()).filePath(sellados.first()));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(f.size() / 3));  // what a full disk leaves of a write
        }

        // Entering the firm again tells it waits.
        const QString guia = w->NumFacComp.trimmed();
        dlg->clear();
        TfrmMenuPublico::Avisa();
        EXPECT_EQ(dlg->lastText(), QStringLiteral("La guía ") + guia +
                                       QStringLiteral(" quedó guardada sin timbrar; búsquela en su consulta y use "
                                                      "\"Timbrar\" para timbrarla."));
        const QString serie = w->Serie, numero = w->ui->edtNumGuia->text();
        abreEnConsulta(serie, numero);
        w->TieneCorreo = false;
        ASSERT_EQ(w->IDFactura, id);
        ASSERT_NE(w->btnTimbrar, nullptr);
        ASSERT_FALSE(w->btnTimbrar->isHidden());
        pac = PACGuia::Timbra;
        peticiones = 0;
        dlg->clear();
        QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
        EXPECT_FALSE(dlg->texts().contains(QStringLiteral("Introduzca su Clave Privada del Certificado")));
        ASSERT_EQ(peticiones.load(), 1) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(
                      prueba::valorDePeticion(servidor->peticiones().last(), QStringLiteral("text2CFDI")).toLatin1())),
                  copia);
        EXPECT_FALSE(
            textoGuia(QStringLiteral("SELECT uuid AS v FROM facturas WHERE idfactura = :f"), id).trimmed().isEmpty())
            << dlg->texts().join(QStringLiteral(" | ")).toStdString();
        // What the provider stamped is the copy: its seal is the stamped file's.
        const QRegularExpressionMatch sello = QRegularExpression(QStringLiteral(" Sello=\"([^\"]+)\"")).match(copia);
        ASSERT_TRUE(sello.hasMatch());
        const QStringList timbrados = QDir(salida.path()).entryList({QStringLiteral("*__Timbrado.xml")}, QDir::Files);
        ASSERT_EQ(timbrados.size(), 1) << QDir(salida.path()).entryList(QDir::Files).join(u'|').toStdString();
        QFile f(QDir(salida.path()).filePath(timbrados.first()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(sello.captured(0)));
        EXPECT_EQ(dlg->pending(), 0);
    }
};

TEST_F(GuiaSelladoPerdido, NeverWrittenForAFullDisk) {
    timbraDespues(true);
}

TEST_F(GuiaSelladoPerdido, CutShortByAFullDisk) {
    timbraDespues(false);
}

// A waybill whose first try failed before its seal (no sealed file left)
// is sealed when it is stamped later from consult: the key's password is
// asked first, a refused password sends nothing, and the document the
// provider stamps carries its seal.
TEST_F(GuardarGuiaVentana, AWaybillNotSealedAsksTheKeyBeforeItIsStamped) {
    capturaCompleta();
    if (HasFatalFailure()) return;
    dlg->answerInput(QStringLiteral("12345678a"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    const int id = w->IDFactura;
    ASSERT_GT(id, 0) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    for (const QString &f : QDir(salida.path()).entryList(QDir::Files)) QFile::remove(QDir(salida.path()).filePath(f));
    {
        // Nor the sealed copy the database keeps: no sealed document anywhere.
        qv::db::Query q(business(),
                        QStringLiteral("UPDATE \"facturas xml\" SET xmlsellado = NULL WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), id);
        q.exec();
    }
    const QString serie = w->Serie, numero = w->ui->edtNumGuia->text();
    abreEnConsulta(serie, numero);
    ASSERT_EQ(w->IDFactura, id);
    w->TieneCorreo = false;
    w->ui->edtCertificado->setText(QStringLiteral("EKU9003173C9.cer"));
    w->ui->edtLlave->setText(QStringLiteral("EKU9003173C9.key"));
    w->CargarDatosCertificado();
    ASSERT_NE(w->btnTimbrar, nullptr);
    pac = PACGuia::Timbra;
    peticiones = 0;
    const QString uuid = QStringLiteral("SELECT uuid AS v FROM facturas WHERE idfactura = :f");
    // Refused: nothing goes to the provider, the waybill stays unstamped.
    dlg->clear();
    dlg->answerInput(std::nullopt);
    QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().value(0), QStringLiteral("Introduzca su Clave Privada del Certificado"));
    EXPECT_EQ(peticiones.load(), 0);
    EXPECT_EQ(textoGuia(uuid, id).trimmed(), QString());
    EXPECT_TRUE(
        dlg->lastText().endsWith(QStringLiteral("La guía sigue guardada sin timbrar; intente timbrarla de nuevo.")))
        << dlg->lastText().toStdString();
    EXPECT_FALSE(w->btnTimbrar->isHidden());
    // Given: sealed, then stamped.
    dlg->clear();
    dlg->answerInput(QStringLiteral("12345678a"));
    QTest::mouseClick(w->btnTimbrar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts().value(0), QStringLiteral("Introduzca su Clave Privada del Certificado"));
    EXPECT_EQ(peticiones.load(), 1);
    EXPECT_EQ(textoGuia(uuid, id), QStringLiteral("5A1C0E2B-7D4F-4E6A-8B9C-000000000001"))
        << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    const QString xml = textoGuia(QStringLiteral("SELECT xml AS v FROM \"facturas xml\" WHERE idfactura = :f"), id);
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("\\sSello=\"[A-Za-z0-9+/=]{40,}\""))))
        << xml.left(1500).toStdString();
    EXPECT_EQ(dlg->pending(), 0);
}

// The preview of a waybill not saved yet: its document is sealed with the
// key and written beside its PDF; it passes the SAT schema and its original
// string is the SAT's, over which its seal verifies.  Nothing is left in the
// database, nothing goes to the provider, and the capture stays for the save.
TEST_F(GuardarGuiaVentana, PreviewWritesTheSealedXmlAndNothingElse) {
    capturaCompleta(true);
    if (HasFatalFailure()) return;
    auto *u = w->ui.get();
    ASSERT_TRUE(u->btnVistaPrevia->isEnabled());
    const QList<qint64> antes = cuentaTodo();
    const qint64 ubicaciones = todas("facturas carta porte ubicaciones");
    QTest::mouseClick(u->btnVistaPrevia, Qt::LeftButton);
    EXPECT_EQ(cuentaTodo(), antes);
    EXPECT_EQ(todas("facturas carta porte ubicaciones"), ubicaciones);
    EXPECT_EQ(peticiones.load(), 0);
    EXPECT_EQ(vistas.size(), 1) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dlg->texts(), QStringList());
    const QDir carpeta(salida.path());
    const QStringList pdfs = carpeta.entryList({QStringLiteral("*_SinTimbrar.pdf")});
    const QStringList xmls = carpeta.entryList({QStringLiteral("*.xml")});
    ASSERT_EQ(pdfs.size(), 1) << carpeta.entryList().join(QStringLiteral(", ")).toStdString();
    ASSERT_EQ(xmls, QStringList{pdfs.first().chopped(4) + QStringLiteral(".xml")});
    const QString archivo = carpeta.filePath(xmls.first());
    const qv::test::ToolResult esquema = qv::test::validateFile(archivo, QStringLiteral("cfdi40-with-complements.xsd"));
    if (esquema.found) {
        EXPECT_EQ(esquema.exitCode, 0) << esquema.output().toStdString();
    }
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<cartaporte31:CartaPorte"));
    TCFD leido(cfdi40);
    ASSERT_TRUE(leido.CargarArchivo(archivo));
    EXPECT_FALSE(leido.TieneTimbre());
    EXPECT_FALSE(leido.Comprobante->Get_Sello().isEmpty());
    const qv::test::ToolResult sat = qv::test::runTool(
        QStringLiteral("xsltproc"),
        {QStringLiteral("--nonet"),
         qv::test::satPath(QStringLiteral("xslt/sitio_internet/cfd/4/cadenaoriginal_4_0/cadenaoriginal_4_0.xslt")),
         archivo});
    if (sat.found) {
        ASSERT_EQ(sat.exitCode, 0) << sat.output().toStdString();
        EXPECT_TRUE(VerificarSello(sat.out, leido.Comprobante->Get_Sello(),
                                   TOpenSSL().LeerCertificado(programa.filePath(QStringLiteral("EKU9003173C9.cer"))),
                                   tdSHA256));
    }
    EXPECT_EQ(w->IDFactura, 0);
    EXPECT_TRUE(u->btnGuardar->isEnabled());
}

// A refused key password stops the preview before anything is built:
// no file, no row, no mail question.
TEST_F(GuardarGuiaVentana, ARefusedKeyPasswordWritesNoPreview) {
    capturaCompleta(false);
    if (HasFatalFailure()) return;
    w->TieneCorreo = true;
    const QList<qint64> antes = cuentaTodo();
    dlg->answerInput(std::nullopt);
    QTest::mouseClick(w->ui->btnVistaPrevia, Qt::LeftButton);
    EXPECT_EQ(cuentaTodo(), antes);
    EXPECT_EQ(vistas.size(), 0);
    EXPECT_EQ(QDir(salida.path()).entryList(QDir::Files), QStringList());
    ASSERT_EQ(dlg->texts().size(), 2) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dlg->texts().first(), QStringLiteral("Introduzca su Clave Privada del Certificado"));
    EXPECT_EQ(dlg->pending(), 0);
}

// With mail settings the preview offers its mail: on Yes the sealed XML and
// the preview PDF reach the mail server through the sender; on No nothing
// is sent.
TEST_F(GuardarGuiaVentana, PreviewIsMailedWithItsXmlAndPdf) {
    qv::test::LocalSmtpServer smtp;
    if (!smtp.started()) GTEST_SKIP() << smtp.why().toStdString();
    capturaCompleta(true);
    if (HasFatalFailure()) return;
    correoDePrueba(w, smtp);
    auto *u = w->ui.get();
    u->edtPara->setText(QStringLiteral("trafico@cliente.mx"));
    dlg->answer(qv::ui::Answer::No);
    QTest::mouseClick(u->btnVistaPrevia, Qt::LeftButton);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("¿Desea enviar por correo la vista previa?")))
        << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(smtp.received().isEmpty());
    const QList<qint64> antes = cuentaTodo();
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(u->btnVistaPrevia, Qt::LeftButton);
    qunsetenv("QUORVANTA_SMTP_CA_FILE");
    EXPECT_EQ(cuentaTodo(), antes);
    const auto recibidos = smtp.received();
    ASSERT_EQ(recibidos.size(), 1) << dlg->texts().join(QStringLiteral(" | ")).toStdString();
    const QStringList pdfs = QDir(salida.path()).entryList({QStringLiteral("*_SinTimbrar.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    const QString nombre = pdfs.first().chopped(4);
    const QByteArray &raw = recibidos.first().raw;
    EXPECT_TRUE(qv::test::LocalSmtpServer::attachment(raw, nombre + QStringLiteral(".xml")).contains("Sello=\""))
        << raw.left(800).toStdString();
    EXPECT_TRUE(qv::test::LocalSmtpServer::attachment(raw, nombre + QStringLiteral(".pdf")).startsWith("%PDF"));
    EXPECT_EQ(peticiones.load(), 0);
    EXPECT_EQ(w->IDFactura, 0);
    EXPECT_EQ(dlg->pending(), 0);
    for (const QString &t : dlg->texts()) EXPECT_FALSE(t.contains(qv::test::LocalSmtpServer::password()));
}

}  // namespace
