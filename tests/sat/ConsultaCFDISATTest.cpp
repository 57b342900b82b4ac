// SAT status of cancellation requests: each ticked request is queried, its
// answer shown and stored; an invoice the SAT reports cancelled is cancelled
// in the books once; answers the client could not read are shown only.
#include "ServiciosFixture.h"
#include "sat/TfrmConsultaCFDISAT.h"
#include "ui_TfrmConsultaCFDISAT.h"

namespace qv::test {
namespace {

// Sends status queries for stored cancellation requests and checks where each answer ends up: the
// result pane, the request's row in "facturas cancelacion" and the invoice's state in the books. A
// test seeds invoices with solicitud, sets the answer for each UUID in respuestas, opens the
// window, ticks rows and clicks btnAgregar. The window lists its rows when it opens, so the
// requests must exist before abreVentana. Afterwards guardado reads back what was stored, to be
// compared with what the grid and the pane show.
class ConsultaCFDISAT : public ServiciosSat {
protected:
    // An invoice with one cancellation request sent on the given day.
    int solicitud(qint64 numero, const QString &uuid, int dia) {
        const int id = factura(numero, uuid);
        // A result above 0 means the request was recorded; the day goes straight into a June date,
        // so it must lie between 1 and 30.
        EXPECT_GT(f().AltaFacturaCancelacion(id, uuid, QDateTime(QDate(2024, 6, dia), QTime(9, 0)),
                                             QStringLiteral("201"), QStringLiteral("Solicitud recibida")),
                  0)
            << f().MensajeError.toStdString();
        return id;
    }
    TfrmConsultaCFDISAT *abreVentana() {
        auto *w = abre<TfrmConsultaCFDISAT>("TfrmConsultaCFDISAT", "  -  CONSULTA EL ESTATUS DE LOS CFDI'S EN EL SAT ");
        EXPECT_NE(w, nullptr);
        return w;
    }
    struct Guardado {
        int consultado;
        QString estado, httpCode, esCancelable;
    };
    // Reads a single row, which is enough because solicitud gives each invoice one request.
    Guardado guardado(int idFactura) {
        db::Query q(business(), QStringLiteral("SELECT consultado, estado, http_code, escancelable "
                                               "FROM \"facturas cancelacion\" WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        // The values fill Guardado by position, so their order must follow the order of its
        // fields.
        return {q.field(QStringLiteral("consultado")).asInteger(), q.field(QStringLiteral("estado")).asString(),
                q.field(QStringLiteral("http_code")).asString(), q.field(QStringLiteral("escancelable")).asString()};
    }
};

TEST_F(ConsultaCFDISAT, EachAnswerIsShownAndStored) {
    struct Caso {
        const char *nombre;
        prueba::RespuestaHttp respuesta;
        bool guarda;           // the answer is stored with the request
        const char *estado;    // as stored
        const char *factura;   // the invoice's state in the books afterwards
    };
    // " Cancelado" with a leading blank is stored as received but leaves the invoice active: only
    // the exact word cancels it in the books.
    const Caso casos[] = {
        {"cancelado", prueba::respuestaEstatus("200", "Cancelado", "Cancelable sin aceptación", "Cancelado sin aceptación"),
         true, "Cancelado", "Cancelado"},
        {"vigente", prueba::respuestaEstatus("200", "VIGENTE", "Cancelable con aceptación", "En proceso"), true,
         "VIGENTE", "Activo"},
        {"cancelado con blanco", prueba::respuestaEstatus("200", " Cancelado", "x", "y"), true, " Cancelado",
         "Activo"},
        {"falla SOAP", prueba::respuestaFalla(QStringLiteral("806"), QStringLiteral("UUID no encontrado")), false, "",
         "Activo"},
        {"respuesta ilegible", prueba::respuestaBasura(), false, "", "Activo"},
        {"sin respuesta", prueba::sinRespuesta(), false, "", "Activo"},
    };
    QList<int> ids;
    // Case i becomes invoice T(i+1) with UUID i+1, and the grid shows it in row i+1; the checks
    // below rely on this alignment.
    for (int i = 0; i < int(std::size(casos)); ++i) {
        ids << solicitud(i + 1, uuidDePrueba(i + 1), i + 1);
        respuestas[uuidDePrueba(i + 1)] = casos[i].respuesta;
    }
    TfrmConsultaCFDISAT *w = abreVentana();
    ASSERT_NE(w, nullptr);
    qv::ui::Grid *g = w->ui->grdFacturas;
    ASSERT_EQ(g->rowCount(), int(std::size(casos)) + 1);
    // Text shown for a request that has not been queried yet.
    EXPECT_EQ(g->cell(TfrmConsultaCFDISAT::colEstatusSAT, 1), QStringLiteral("Sin consultar"));
    EXPECT_EQ(g->cell(TfrmConsultaCFDISAT::colFactura, 1), QStringLiteral("T1"));
    for (int r = 1; r < g->rowCount(); ++r) g->setChecked(TfrmConsultaCFDISAT::colSel, r, true);

    QTest::mouseClick(w->ui->btnAgregar, Qt::LeftButton);

    // One request per case, so the three unreadable or failed answers do not stop the pass.
    EXPECT_EQ(servidor->peticiones().size(), qsizetype(std::size(casos)));
    // Failures are reported in the pane alone; no dialog interrupts the pass.
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->lastText().toStdString();
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].nombre);
        const Guardado s = guardado(ids[i]);
        // A fault, garbage or silence leaves the request marked as not consulted, so it can be
        // told apart from one with a real answer.
        EXPECT_EQ(s.consultado, casos[i].guarda ? 1 : 0);
        EXPECT_EQ(s.estado, QString::fromUtf8(casos[i].estado));
        EXPECT_EQ(estado(ids[i]), QString::fromUtf8(casos[i].factura));
    }
    EXPECT_EQ(guardado(ids[0]).esCancelable, QStringLiteral("Cancelable sin aceptación"));
    EXPECT_EQ(guardado(ids[0]).httpCode, QStringLiteral("200"));
    const QString pane = w->ui->rdtResultadoSAT->toPlainText();
    // One block per ticked request, including those whose answer could not be read.
    EXPECT_EQ(pane.count(QStringLiteral("Factura: ")), int(std::size(casos)));
    EXPECT_TRUE(pane.startsWith(QStringLiteral("Factura: T1\nCliente: ")));
    EXPECT_TRUE(pane.contains(QStringLiteral("Estado actual del CFDI: UUID no encontrado")));
    EXPECT_TRUE(pane.contains(QStringLiteral("Estado actual del CFDI: El proveedor de timbrado no respondió")));
    // T1's last line, a blank line and then T2 show that the blocks follow the order of the grid.
    EXPECT_TRUE(pane.contains(QStringLiteral("Estado del proceso de cancelación del CFDI: Cancelado sin aceptación\n\n"
                                             "Factura: T2")));

    // The request now settled leaves the list; the others stay.
    QTest::mouseClick(w->ui->btnActualizar, Qt::LeftButton);
    // The grid had seven rows with its heading and now has six: only T1 has gone, while "
    // Cancelado" still counts as unsettled.
    EXPECT_EQ(g->rowCount(), int(std::size(casos)));
    EXPECT_EQ(g->cell(TfrmConsultaCFDISAT::colFactura, 1), QStringLiteral("T2"));
    // After the refresh this column shows the stored answer in place of "Sin consultar".
    EXPECT_EQ(g->cell(TfrmConsultaCFDISAT::colEstatusSAT, 1), QStringLiteral("VIGENTE"));

    // Asking again about a cancelled invoice never cancels it twice.
    const qint64 registros = filas("facturas registro");
    // Searching by number brings back T1 although the normal list no longer shows it.
    w->ui->edtNumFactura->setText(QStringLiteral("T1"));
    QTest::mouseClick(w->ui->btnBuscar, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 2);
    g->setChecked(TfrmConsultaCFDISAT::colSel, 1, true);
    QTest::mouseClick(w->ui->btnAgregar, Qt::LeftButton);
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->lastText().toStdString();
    // The scripted answer for T1 is still "Cancelado", so the books get a second chance to cancel
    // it and must add no rows.
    EXPECT_EQ(filas("facturas registro"), registros);
}

TEST_F(ConsultaCFDISAT, PassEndsAtARowWithoutUuidAndSearchNeedsANumber) {
    solicitud(1, uuidDePrueba(1), 1);
    solicitud(2, uuidDePrueba(2), 2);
    respuestas[uuidDePrueba(1)] = prueba::respuestaEstatus("200", "Vigente", "x", "y");
    TfrmConsultaCFDISAT *w = abreVentana();
    qv::ui::Grid *g = w->ui->grdFacturas;
    ASSERT_EQ(g->rowCount(), 3);
    // Blanks the UUID in the grid only; the stored request keeps it, so the pass evidently works
    // from the cell.
    g->setCell(TfrmConsultaCFDISAT::colUUID, 2, QString());
    g->setChecked(TfrmConsultaCFDISAT::colSel, 1, true);
    g->setChecked(TfrmConsultaCFDISAT::colSel, 2, true);
    QTest::mouseClick(w->ui->btnAgregar, Qt::LeftButton);
    // Row 1 was queried before the pass reached row 2, so its request has already gone out.
    EXPECT_EQ(servidor->peticiones().size(), 1);
    // Compares the whole list of dialogs, so the message must appear once and alone.
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se localizó el folio UUID de la factura seleccionada")});

    dlg->clear();
    w->ui->edtNumFactura->clear();
    QTest::mouseClick(w->ui->btnBuscar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Capture el número de documento"));
    // The refused search leaves the previous list in place, two requests and the heading.
    EXPECT_EQ(g->rowCount(), 3);

    // Another provider: nothing is asked.
    exec(QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'FEL'"));
    // A new window is opened so that it loads its rows after the provider's name has changed; g
    // pointed into the old one and must not be used from here on.
    delete ventana.data();
    w = abreVentana();
    for (int r = 1; r < w->ui->grdFacturas->rowCount(); ++r) w->ui->grdFacturas->setChecked(0, r, true);
    QTest::mouseClick(w->ui->btnAgregar, Qt::LeftButton);
    // Still the single request from the first pass, so this one added none.
    EXPECT_EQ(servidor->peticiones().size(), 1);
}

}  // namespace
}  // namespace qv::test
