// Mass cancellation of sales: every ticked invoice goes to the provider one
// at a time; the books follow only what the SAT cancelled, and one invoice's
// failure leaves it as it was and is named in the closing summary.
#include "ServiciosFixture.h"
#include "sat/TfrmCancelarFacMasivo.h"
#include "ui_TfrmCancelarFacMasivo.h"

using qv::ui::Answer;

namespace qv::test {
namespace {

// Clicks through the mass cancellation window and then compares three things: the requests the
// test server received, the dialogs shown and each invoice's state in the books. Provider answers
// are looked up by UUID in respuestas and dialog replies are queued in dlg, so both must be in
// place before brnCancelarSel is clicked. The cancelling tests fill and tick the grid through
// listaYMarca, while ListChecks works the month filter by hand. The server keeps its requests
// across runs and windows, so a count covers the whole test unless an earlier one is subtracted.
class CancelarFacMasivo : public ServiciosSat {
protected:
    TfrmCancelarFacMasivo *abreVentana() {
        auto *w = abre<TfrmCancelarFacMasivo>("TfrmCancelarFacMasivo", "  -  CANCELACIÓN MASIVA DE VENTAS");
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Lists the invoices numbered 1 to 5 and ticks them all.
    void listaYMarca(TfrmCancelarFacMasivo *w, int desde = 1, int hasta = 5) {
        // The window opens on the month filter, so the by-number option has to be chosen before
        // the range below is listed.
        QTest::mouseClick(w->ui->rbtPorNumero, Qt::LeftButton);
        w->ui->edtNumIni->setText(QString::number(desde));
        w->ui->edtNumFin->setText(QString::number(hasta));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        // The click toggles the box, so it is forced off first; on a window where it was already
        // ticked, the click would otherwise untick it.
        w->ui->chkSelectTodos->setChecked(false);
        QTest::mouseClick(w->ui->chkSelectTodos, Qt::LeftButton);
    }
};

// Each case cancels five invoices of which only the third gets a bad answer, so invoices both
// before and after the failure show that the run goes on.
TEST_F(CancelarFacMasivo, OneFailureLeavesExactlyThatInvoiceUncancelled) {
    struct Caso {
        const char *nombre;
        prueba::RespuestaHttp respuesta;
        const char *mensaje;  // the provider's text in the summary (start of it)
    };
    const Caso casos[] = {
        {"falla SOAP", prueba::respuestaFalla(QStringLiteral("806"), QStringLiteral("UUID no encontrado")),
         "UUID no encontrado"},
        {"respuesta ilegible", prueba::respuestaBasura(), "No se logro"},
        {"sin respuesta", prueba::sinRespuesta(), "El proveedor de timbrado no respondió"},
        {"negativa del proveedor", prueba::respuestaCancelacion(QStringLiteral("El CFDI no es cancelable")),
         "El CFDI no es cancelable"},
    };
    // Each case takes its own block of numbers, 701 to 705, then 711 to 715 and so on, so the
    // range filter never picks up invoices left by an earlier case and no UUID repeats.
    qint64 base = 700;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        respuestas.clear();
        QList<int> ids;
        for (int i = 1; i <= 5; ++i) {
            const QString uuid = uuidDePrueba(int(base) + i);
            ids << factura(base + i, uuid);
            // Success in both spellings the provider uses.
            respuestas[uuid] = prueba::respuestaCancelacion(i % 2 ? QStringLiteral("CFDI Cancelado.")
                                                                  : QStringLiteral("CFDI CANCELADO"));
        }
        // Replaces the success stored by the loop for the third invoice, T703 in the first case,
        // so it has to come after the loop.
        respuestas[uuidDePrueba(int(base) + 3)] = c.respuesta;

        TfrmCancelarFacMasivo *w = abreVentana();
        listaYMarca(w, int(base) + 1, int(base) + 5);
        // Five invoices plus the heading row.
        ASSERT_EQ(w->ui->grdFacturas->rowCount(), 6);
        dlg->clear();
        // One No is enough, because the question about the books comes up only for the one invoice
        // the SAT did not cancel.
        dlg->answer(Answer::Yes).answer(Answer::No);  // go ahead; not in the books without the SAT
        // The server also holds the requests of the earlier cases, so this run is measured as a
        // difference.
        const int antes = int(servidor->peticiones().size());
        QTest::mouseClick(w->ui->brnCancelarSel, Qt::LeftButton);

        EXPECT_EQ(servidor->peticiones().size() - antes, 5) << "every ticked invoice goes to the provider";
        // Index 2 is the invoice numbered base + 3, the one given the bad answer.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(estado(ids[i]), i == 2 ? QStringLiteral("Activo") : QStringLiteral("Cancelado")) << i;
        // The three dialogs are the opening confirmation, the question for the failed invoice and
        // the summary; the index used next relies on this count.
        ASSERT_EQ(dlg->shown().size(), 3);
        EXPECT_EQ(dlg->shown()[1].text,
                  QStringLiteral("No se canceló en el SAT la factura, ¿Desea cancelarla en el sistema de todos modos?"));
        const QString resumen = dlg->lastText();
        const QString t3 = QStringLiteral("T%1").arg(base + 3);
        // The parenthesis is left open because c.mensaje may be only the start of the provider's
        // text, as with "No se logro".
        EXPECT_TRUE(resumen.startsWith(QStringLiteral(" %1 no se canceló en SAT. (%2").arg(t3, QString::fromUtf8(c.mensaje))))
            << resumen.toStdString();
        // The No given above adds a second entry for the same invoice, with empty parentheses
        // because no error text goes with it.
        EXPECT_TRUE(resumen.endsWith(QStringLiteral(" %1 no se canceló en SISTEMA. () ").arg(t3))) << resumen.toStdString();
        // Exactly two entries, SAT and SISTEMA, both for the third invoice: no other one is named
        // as failed.
        EXPECT_EQ(resumen.count(QStringLiteral("no se canceló")), 2) << resumen.toStdString();
        EXPECT_EQ(dlg->unscripted(), 0);
        // Closes this case's window so that the next one opens and lists afresh.
        delete ventana.data();
        base += 10;
    }
}

// The settings of the request are the company's; a second pass over the same
// list sends again but never cancels an invoice twice in the books.
TEST_F(CancelarFacMasivo, RequestCarriesTheCompanySettingsAndNothingIsCancelledTwice) {
    // A single invoice, listed as the range 701 to 701, makes the one request easy to inspect.
    const int id = factura(701, uuidDePrueba(1));
    respuestas[uuidDePrueba(1)] = prueba::respuestaCancelacion(QStringLiteral("CFDI CANCELADO."));
    TfrmCancelarFacMasivo *w = abreVentana();
    listaYMarca(w, 701, 701);
    dlg->answer(Answer::Yes);
    QTest::mouseClick(w->ui->brnCancelarSel, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se aplicó la cancelación correctamente"));
    EXPECT_EQ(estado(id), QStringLiteral("Cancelado"));
    ASSERT_EQ(servidor->peticiones().size(), 1);
    const prueba::PeticionHttp p = servidor->peticiones().first();
    EXPECT_EQ(prueba::valorDePeticion(p, QStringLiteral("emisorRFC")), QStringLiteral("EKU9003173C9"));
    EXPECT_EQ(prueba::valorDePeticion(p, QStringLiteral("UserID")), QStringLiteral("usuario"));
    // Taken after the first cancellation as the baseline; another cancellation in the books would
    // add rows to this table.
    const qint64 registros = filas("facturas registro");

    // Both runs end with the same text, so without clearing, the check below could be met by the
    // first run's dialog.
    dlg->clear();
    dlg->answer(Answer::Yes);
    QTest::mouseClick(w->ui->brnCancelarSel, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se aplicó la cancelación correctamente"));
    EXPECT_EQ(filas("facturas registro"), registros) << "a second cancellation in the books";
    EXPECT_EQ(dlg->unscripted(), 0);
}

// What is never sent: an invoice without UUID or of another provider, and a
// ticked row without invoice id stops the whole run before anything goes.
TEST_F(CancelarFacMasivo, RowsThatAreNotSent) {
    const int sinUuid = factura(701, QString());
    const int otroPac = factura(702, uuidDePrueba(2));
    // Breaks the link between the invoice's stamping record and the company's folio entry, which
    // is how this invoice stops belonging to the provider.
    exec(QStringLiteral("UPDATE \"facturas timbrado\" SET idempresafolio = 0 WHERE idfactura = :f"), {{"f", otroPac}});
    TfrmCancelarFacMasivo *w = abreVentana();
    listaYMarca(w, 701, 702);
    ASSERT_EQ(w->ui->grdFacturas->rowCount(), 3);

    // A row without id: refused as a whole.
    w->ui->grdFacturas->setCell(TfrmCancelarFacMasivo::colIDFactura, 2, QString());
    dlg->answer(Answer::Yes);
    QTest::mouseClick(w->ui->brnCancelarSel, Qt::LeftButton);
    // Only the row without id is named, by its plain number without the series; 701 still has its
    // id and is not listed.
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No se puede(n) cancelar la(s) factura(s): 702; "));
    w->ui->grdFacturas->setCell(TfrmCancelarFacMasivo::colIDFactura, 2, QString::number(otroPac));

    dlg->clear();
    // Yes starts the run, then one No for each of the two invoices, since neither gets cancelled
    // at the SAT.
    dlg->answer(Answer::Yes).answer(Answer::No).answer(Answer::No);
    QTest::mouseClick(w->ui->brnCancelarSel, Qt::LeftButton);
    // Covers the refused run above as well, because the server's list is never emptied.
    EXPECT_TRUE(servidor->peticiones().isEmpty());
    // Both parentheses are empty: nothing was sent, so there is no provider text to quote.
    EXPECT_EQ(dlg->lastText(), QStringLiteral(" T701 no se canceló en SAT. ()  T701 no se canceló en SISTEMA. () "
                                              " T702 no se canceló en SAT. ()  T702 no se canceló en SISTEMA. () "));
    EXPECT_EQ(estado(sinUuid), QStringLiteral("Activo"));
    EXPECT_EQ(estado(otroPac), QStringLiteral("Activo"));

    // Answering No to the first question stops everything.
    dlg->clear();
    dlg->answer(Answer::No);
    QTest::mouseClick(w->ui->brnCancelarSel, Qt::LeftButton);
    // Just the question itself, with no summary after it.
    EXPECT_EQ(dlg->shown().size(), 1);
}

TEST_F(CancelarFacMasivo, ListChecks) {
    factura(1, uuidDePrueba(1));
    TfrmCancelarFacMasivo *w = abreVentana();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->ui->rbtPorMes->isChecked());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("EMPRESA DEMO  -  CANCELACIÓN MASIVA DE VENTAS"));
    EXPECT_FALSE(menu->isVisible());
    struct Caso {
        const char *ejercicio, *mesIni, *mesFin, *mensaje;
        QLineEdit *Ui::TfrmCancelarFacMasivo::*foco;
    };
    // Each row breaks one rule: year 1900, month 0, month 13, a range from 6 back to 5, and a
    // month that is not a number.
    const Caso casos[] = {
        {"1900", "1", "1", "Seleccione un ejercicio válido", &Ui::TfrmCancelarFacMasivo::edtEjercicio},
        {"2024", "0", "1", "Seleccione un mes inicial válido", &Ui::TfrmCancelarFacMasivo::edtMesIni},
        {"2024", "1", "13", "Seleccione un mes final válido", &Ui::TfrmCancelarFacMasivo::edtMesFin},
        {"2024", "6", "5", "El mes final debe ser mayor o igual al inicial", &Ui::TfrmCancelarFacMasivo::edtMesFin},
        {"2024", "x", "5", "'x' no es un valor entero válido", &Ui::TfrmCancelarFacMasivo::edtMesIni},
    };
    w->activateWindow();
    for (const Caso &c : casos) {
        w->ui->edtEjercicio->setText(QString::fromLatin1(c.ejercicio));
        w->ui->edtMesIni->setText(QString::fromLatin1(c.mesIni));
        w->ui->edtMesFin->setText(QString::fromLatin1(c.mesFin));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje));
        // A rejected filter leaves the grid at its heading and one row.
        EXPECT_EQ(w->ui->grdFacturas->rowCount(), 2) << c.mensaje;
    }
    // The last case left "x" in the initial month, so valid values are put back; 5 to 5 also shows
    // that equal months are accepted.
    w->ui->edtEjercicio->setText(QStringLiteral("2024"));
    w->ui->edtMesIni->setText(QStringLiteral("5"));
    w->ui->edtMesFin->setText(QStringLiteral("5"));
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    ASSERT_EQ(w->ui->grdFacturas->rowCount(), 2);
    // The cells are read because a row count of 2 was also seen after the rejected filters and
    // proves nothing by itself.
    EXPECT_EQ(w->ui->grdFacturas->cell(TfrmCancelarFacMasivo::colNumero, 1), QStringLiteral("1"));
    EXPECT_EQ(w->ui->grdFacturas->cell(TfrmCancelarFacMasivo::colTotal, 1), QStringLiteral("116.00"));
    EXPECT_EQ(w->ui->grdFacturas->cell(TfrmCancelarFacMasivo::colPAC, 1), QStringLiteral("Facturación Moderna"));

    // "Canceladas Sistema" keeps only what the books have cancelled.
    w->ui->cbxTipoFacturas->setCurrentIndex(1);
    QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    // An empty number in the first row is how an empty list is recognised here.
    EXPECT_TRUE(w->ui->grdFacturas->cell(TfrmCancelarFacMasivo::colNumero, 1).isEmpty());

    // Leaving shows the menu again.
    QTest::mouseClick(w->ui->btnSalir, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Leaving may destroy the window or only hide it, and either is accepted.
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

}  // namespace
}  // namespace qv::test
