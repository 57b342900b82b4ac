// UUID registration and SAT cancellation of invoices cancelled in the books:
// the provider is asked row by row and a refusal stops the run at that row;
// "Guardar" records UUID and SAT flag; the editing rules follow what is
// stored.
#include "ServiciosFixture.h"
#include "sat/TfrmCancelacionSAT.h"
#include "ui_TfrmCancelacionSAT.h"

using qv::ui::Answer;

namespace qv::test {
namespace {

class CancelacionSAT : public ServiciosSat {
protected:
    void SetUp() override {
        ServiciosSat::SetUp();
        if (IsSkipped()) return;
        // The provider registry knows the provider this window asks for.
        exec(QStringLiteral("INSERT INTO conta_general.pacs (numpac, nompac, numautpac, userid, userpass, aplicacion, "
                            "urltimbrado, urltimbradoresp, esprueba, usuario) VALUES (90, :n, '', 'registro', 'clave', "
                            "'', :u, '', 0, 'prueba')"),
             {{"n", QStringLiteral("Facturación Moderna")}, {"u", servidor->url()}});
    }
    // A 3.3 invoice cancelled in the books.
    int cancelada(qint64 numero, const QString &uuid) {
        const int id = factura(numero, uuid);
        exec(QStringLiteral("UPDATE facturas SET version = '3.3' WHERE idfactura = :f"), {{"f", id}});
        EXPECT_GT(f().CancelarFactura(id), 0) << f().MensajeError.toStdString();
        return id;
    }
    TfrmCancelacionSAT *abreVentana() {
        auto *w = abre<TfrmCancelacionSAT>("TfrmCancelacionSAT", "  -  REGISTRO DEL UUID Y CANCELACIÓN SAT");
        EXPECT_NE(w, nullptr);
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        return w;
    }
};

TEST_F(CancelacionSAT, RefusalStopsTheRunAtThatRow) {
    for (int i = 1; i <= 3; ++i) cancelada(i, uuidDePrueba(i));
    respuestas[uuidDePrueba(1)] = prueba::respuestaCancelacion(QStringLiteral("CFDI cancelado."));
    respuestas[uuidDePrueba(2)] = prueba::respuestaBasura();
    respuestas[uuidDePrueba(3)] = prueba::respuestaCancelacion(QStringLiteral("CFDI CANCELADO"));
    TfrmCancelacionSAT *w = abreVentana();
    qv::ui::Grid *g = w->ui->grdFacturas;
    ASSERT_EQ(g->rowCount(), 4);
    for (int r = 1; r < 4; ++r) g->setChecked(TfrmCancelacionSAT::colSel, r, true);
    QTest::mouseClick(w->ui->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(uuidsPedidos(), (QStringList{uuidDePrueba(1), uuidDePrueba(2)}));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No se logro cargar el soapResponse Fac: T2"));

    // Rows without UUID are named at the end; the others go out.
    respuestas[uuidDePrueba(2)] = prueba::respuestaCancelacion(QStringLiteral("CFDI CANCELADO."));
    g->setCell(TfrmCancelacionSAT::colUUID, 1, QString());
    QTest::mouseClick(w->ui->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No se cancelaron las sig. fac.: T1"));
    EXPECT_EQ(servidor->peticiones().size(), 4);
}

// Every answer that is not a fault is kept with the invoice's requests; an
// accepted one marks the invoice cancelled at the SAT and is never asked
// again; a fault keeps nothing; a provider other than this window's cancels
// nothing and says so.
TEST_F(CancelacionSAT, RequestsAreRecordedAndAnAcceptedOneIsNotAskedAgain) {
    const int aceptada = cancelada(1, uuidDePrueba(1));
    const int enProceso = cancelada(2, uuidDePrueba(2));
    const int rechazada = cancelada(3, uuidDePrueba(3));
    const auto solicitudesSAT = [this](int id) {
        return uno("SELECT COUNT(*) FROM \"facturas cancelacion\" WHERE idfactura = :f", {{"f", id}});
    };
    respuestas[uuidDePrueba(1)] = prueba::respuestaCancelacion(QStringLiteral("CFDI cancelado."));
    respuestas[uuidDePrueba(2)] = prueba::respuestaCancelacion(QStringLiteral("En proceso de cancelación"));
    respuestas[uuidDePrueba(3)] = prueba::respuestaFalla(QStringLiteral("205"), QStringLiteral("UUID no existe"));
    TfrmCancelacionSAT *w = abreVentana();
    qv::ui::Grid *g = w->ui->grdFacturas;
    ASSERT_EQ(g->rowCount(), 4);
    for (int r = 1; r < 4; ++r) g->setChecked(TfrmCancelacionSAT::colSel, r, true);
    QTest::mouseClick(w->ui->BitBtn1, Qt::LeftButton);
    // Accepted: recorded with the provider's text, the invoice marked.
    EXPECT_EQ(texto("SELECT message FROM \"facturas cancelacion\" WHERE idfactura = :f", {{"f", aceptada}}),
              QStringLiteral("CFDI cancelado."));
    EXPECT_EQ(uno("SELECT cancelacionsat FROM facturas WHERE idfactura = :f", {{"f", aceptada}}), 1);
    EXPECT_EQ(g->cell(TfrmCancelacionSAT::colCancelacionSAT, 1), QStringLiteral("true"));
    EXPECT_TRUE(g->isChecked(TfrmCancelacionSAT::colCancelada, 1));
    EXPECT_FALSE(w->grdFacturasCanEditCell(1, TfrmCancelacionSAT::colCancelada));
    // Not yet cancelled: recorded, not marked, and the run stops there.
    EXPECT_EQ(dlg->lastText(), QStringLiteral("En proceso de cancelación Fac: T2"));
    EXPECT_EQ(solicitudesSAT(enProceso), 1);
    EXPECT_EQ(uno("SELECT cancelacionsat FROM facturas WHERE idfactura = :f", {{"f", enProceso}}), 0);
    EXPECT_EQ(uuidsPedidos(), (QStringList{uuidDePrueba(1), uuidDePrueba(2)}));

    // The next run does not ask again for the accepted one; the provider's
    // refusal keeps no request.
    g->setChecked(TfrmCancelacionSAT::colSel, 2, false);
    QTest::mouseClick(w->ui->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(uuidsPedidos(), (QStringList{uuidDePrueba(1), uuidDePrueba(2), uuidDePrueba(3)}));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("UUID no existe Fac: T3"));
    EXPECT_EQ(solicitudesSAT(rechazada), 0);
    EXPECT_EQ(solicitudesSAT(aceptada), 1);
    EXPECT_EQ(uno("SELECT cancelacionsat FROM facturas WHERE idfactura = :f", {{"f", rechazada}}), 0);

    // Under another provider nothing is asked and the rows are named.
    exec(QStringLiteral("UPDATE conta_general.pacs SET nompac = 'Otro proveedor' WHERE numpac = 90"));
    delete w;
    w = abreVentana();
    g = w->ui->grdFacturas;
    QStringList folios;
    for (int r = 1; r < g->rowCount(); ++r) {
        g->setChecked(TfrmCancelacionSAT::colSel, r, true);
        folios << g->cell(TfrmCancelacionSAT::colFactura, r);
    }
    ASSERT_TRUE(folios.contains(QStringLiteral("T3")));
    QTest::mouseClick(w->ui->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No se cancelaron las sig. fac.: ") + folios.join(QStringLiteral(", ")));
    EXPECT_EQ(servidor->peticiones().size(), 3);
}

// An invoice that a stamped payment receipt in force pays is kept by the
// SAT: the run names the receipt and stops at its row before the provider is
// asked; once the receipt is cancelled the invoice goes out.
TEST_F(CancelacionSAT, AnInvoicePaidByAStampedReceiptIsNamedAndNeverSent) {
    const int id = cancelada(1, uuidDePrueba(1));
    exec(QStringLiteral("INSERT INTO facturas (idempresa, fechafactura, tipofactura, serie, numfactura, numfaccomp, "
                        "tipocomprobante, estadofactura, eselectronica, uuid) SELECT idempresa, fechafactura, "
                        "'Cliente', 'P', 3, 'P3', 'pago', 'Activo', 1, :u FROM facturas WHERE idfactura = :f"),
         {{"u", uuidDePrueba(7)}, {"f", id}});
    exec(QStringLiteral("INSERT INTO \"facturas complpago doctorel\" (idfacturacomplpago, idfactura, iddocumento, "
                        "idfacturadr, numparcialidad) SELECT 0, MAX(idfactura), '', :f, 1 FROM facturas"),
         {{"f", id}});
    respuestas[uuidDePrueba(1)] = prueba::respuestaCancelacion(QStringLiteral("CFDI cancelado."));
    TfrmCancelacionSAT *w = abreVentana();
    qv::ui::Grid *g = w->ui->grdFacturas;
    ASSERT_EQ(g->rowCount(), 2);
    g->setChecked(TfrmCancelacionSAT::colSel, 1, true);
    QTest::mouseClick(w->ui->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(),
              QStringLiteral("La factura T1 tiene el complemento de pago P3 timbrado: cancele primero el complemento. "
                             "Fac: T1"));
    EXPECT_TRUE(servidor->peticiones().isEmpty());
    EXPECT_EQ(uno("SELECT cancelacionsat FROM facturas WHERE idfactura = :f", {{"f", id}}), 0);

    exec(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado' WHERE serie = 'P' AND numfactura = 3"));
    QTest::mouseClick(w->ui->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(uuidsPedidos(), (QStringList{uuidDePrueba(1)}));
    EXPECT_EQ(uno("SELECT cancelacionsat FROM facturas WHERE idfactura = :f", {{"f", id}}), 1);
}

TEST_F(CancelacionSAT, StoredValuesDecideTheEditingRules) {
    const int sinUuid = cancelada(1, QString());
    const int conUuid = cancelada(2, uuidDePrueba(2));
    TfrmCancelacionSAT *w = abreVentana();
    qv::ui::Grid *g = w->ui->grdFacturas;
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_TRUE(w->grdFacturasCanEditCell(1, TfrmCancelacionSAT::colUUID));
    EXPECT_FALSE(w->grdFacturasCanEditCell(2, TfrmCancelacionSAT::colUUID));
    EXPECT_FALSE(w->grdFacturasCanEditCell(1, TfrmCancelacionSAT::colFactura));
    EXPECT_FALSE(w->HayCambiosPendientes());

    g->setCell(TfrmCancelacionSAT::colUUID, 1, uuidDePrueba(1));
    g->setChecked(TfrmCancelacionSAT::colCancelada, 2, true);
    EXPECT_TRUE(w->HayCambiosPendientes());

    // Leaving with pending edits asks; No keeps the window.
    dlg->answer(Answer::No);
    w->close();
    EXPECT_FALSE(ventana.isNull());
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?"));

    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se guardaron correctamente los registros"));
    EXPECT_EQ(texto("SELECT uuid FROM facturas WHERE idfactura = :f", {{"f", sinUuid}}), uuidDePrueba(1));
    EXPECT_EQ(uno("SELECT cancelacionsat FROM facturas WHERE idfactura = :f", {{"f", conUuid}}), 1);
    EXPECT_FALSE(w->HayCambiosPendientes());
    EXPECT_FALSE(w->grdFacturasCanEditCell(1, TfrmCancelacionSAT::colUUID));
    EXPECT_FALSE(w->grdFacturasCanEditCell(2, TfrmCancelacionSAT::colCancelada));

    // "Canceladas SAT" and "Falta UUID" narrow the list.
    QTest::mouseClick(w->ui->rbtCanceladasSAT, Qt::LeftButton);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(TfrmCancelacionSAT::colFactura, 1), QStringLiteral("T2"));
    QTest::mouseClick(w->ui->rbtFaltaUUID, Qt::LeftButton);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    EXPECT_TRUE(g->cell(TfrmCancelacionSAT::colFactura, 1).isEmpty());
}

}  // namespace
}  // namespace qv::test
