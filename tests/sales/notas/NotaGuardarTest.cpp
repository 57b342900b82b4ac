// Saving a note from the window on the demo firm: a credit note over two
// invoices lowers each one's balance by exactly its line, posts balanced
// movements under one number and links the month's returns entry; shown
// again and cancelled it gives the balances back; a failure made at every
// step of the save leaves nothing behind; a failed stamp keeps the note.
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "ui_TfrmAltaNotaElecV33.h"
// (the form first: the fixture drives its controls)
#include "NotaFixture.h"
#include "tests/support/RechazoPorPaso.h"

using namespace qv;
using namespace qv::test;
using Paso = TfrmAltaNotaElecV33::PasoGuardado;

namespace {

// The columns of a ledger row that the tests compare, with importe in ten-thousandths. The
// defaulted comparison is what lets whole lists be checked with EXPECT_EQ.
struct Mov {
    QString tipo;
    int cuenta = 0;
    qint64 importe = 0;
    QString documento;
    int idDocumento = 0;
    bool operator==(const Mov &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Mov &m) {
    return os << m.tipo.toStdString() << " " << m.cuenta << " " << m.importe << " " << m.documento.toStdString() << " "
              << m.idDocumento;
}

class NotaGuardar : public NotaTest {
protected:
    // Picks the rows by documentoref and iddocumentoref, which name the note, while documento and
    // iddocumento hold the source and may name an invoice. Lists are compared position by
    // position, so the ORDER BY is needed.
    QList<Mov> movimientos(int idNota) {
        db::Query q(firm(), QStringLiteral("SELECT tipomovimiento, idcuentacontable, importe, documento, iddocumento "
                                           "FROM contabilidad WHERE documentoref = 'Nota' AND iddocumentoref = :n "
                                           "ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("n"), idNota);
        QList<Mov> r;
        for (q.open(); !q.eof(); q.next())
            r << Mov{q.field(QStringLiteral("tipomovimiento")).asString(),
                     int(q.field(QStringLiteral("idcuentacontable")).asInt64()),
                     q.field(QStringLiteral("importe")).asInt64(), q.field(QStringLiteral("documento")).asString(),
                     int(q.field(QStringLiteral("iddocumento")).asInt64())};
        return r;
    }
    // A credit note of 1,160.00 on A1 and 580.00 on A2, captured and saved.
    int notaSobreDosFacturas() {
        TfrmAltaNotaElecV33 *w = abre();
        // Without a window the result is 0. Otherwise the window stays open after the save, and
        // callers go on to read it or delete it.
        if (!w) return 0;
        capturaCabecera(w);
        linea(w, QStringLiteral("1"), "1000");
        linea(w, QStringLiteral("2"), "500");
        // Leaves in dlg only what the save itself says, which the caller compares exactly.
        dlg->clear();
        guarda(w);
        // This is the highest idnota, not an answer from the save: had the save failed, it would
        // be an earlier note, or 0 in an empty table. A caller needs another sign that the note
        // was written.
        return ultimaNota();
    }
};

TEST_F(NotaGuardar, CreditNoteOverTwoInvoicesLowersEachBalanceByItsLine) {
    const qint64 antesA1 = saldo(idA1), antesA2 = saldo(idA2);
    // 10,236.03 in ten-thousandths: the 3 cents are 300. A demo invoice with another balance stops
    // the test here, before the sums below mislead.
    ASSERT_EQ(antesA1, 10236 * K + 300);
    ASSERT_EQ(antesA2, 2320 * K);
    const qint64 notasAntes = cuenta("notas");
    const int id = notaSobreDosFacturas();
    // The second text appears because GenerarDocumento is null in this fixture, so there is no XML
    // to show after the save. The exact list also rules out any further warning.
    ASSERT_EQ(dlg->texts(), QStringList({QStringLiteral("Se guardó exitosamente la nota de Crédito"),
                                         QStringLiteral("No está seleccionado ningún Archivo XML")}))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(cuenta("notas"), notasAntes + 1);
    // The line of 1,000.00 plus 16% IVA lowers A1 by 1,160.00, and the one of 500.00 lowers A2 by
    // 580.00.
    EXPECT_EQ(saldo(idA1), antesA1 - 1160 * K);
    EXPECT_EQ(saldo(idA2), antesA2 - 580 * K);

    db::Query n(firm(), QStringLiteral("SELECT numnota, serie, tiponota, subtotal, iva, totalpagar, totalfacturas, "
                                       "estadonota, idpoliza, totalpagarletra FROM notas WHERE idnota = :n"));
    n.bind(QStringLiteral("n"), id);
    n.open();
    ASSERT_FALSE(n.eof());
    EXPECT_EQ(n.field(QStringLiteral("numnota")).asInt64(), 1);
    EXPECT_EQ(n.field(QStringLiteral("serie")).asString(), QStringLiteral("A"));
    // The header adds up both lines: 1,000 + 500 = 1,500 of subtotal, 160 + 80 = 240 of IVA, 1,740
    // in total.
    EXPECT_EQ(n.field(QStringLiteral("subtotal")).asInt64(), 1500 * K);
    EXPECT_EQ(n.field(QStringLiteral("iva")).asInt64(), 240 * K);
    EXPECT_EQ(n.field(QStringLiteral("totalpagar")).asInt64(), 1740 * K);
    // The sum of the full totals of both invoices, 12,556.03, not of the amounts credited.
    EXPECT_EQ(n.field(QStringLiteral("totalfacturas")).asInt64(), 10236 * K + 300 + 2320 * K);
    EXPECT_EQ(n.field(QStringLiteral("estadonota")).asString(), QStringLiteral("Activo"));
    EXPECT_EQ(n.field(QStringLiteral("totalpagarletra")).asString(),
              QStringLiteral("MIL SETECIENTOS CUARENTA PESOS 00/100 M.N."));
    const qint64 idPoliza = n.field(QStringLiteral("idpoliza")).asInt64();
    EXPECT_GT(idPoliza, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT numpoliza FROM polizas WHERE idpoliza = %1").arg(idPoliza)), 1);

    // One "Abono" register row per line, in the amount of the line.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(cantidadpagada) FROM \"facturas registro\" WHERE idnota = %1 AND "
                                 "idfactura = %2 AND tiporegistro = 'Abono'")
                      .arg(id)
                      .arg(idA1)),
              1160 * K);
    // Here tiporegistro is not filtered, so a row of any other kind tied to this note and invoice
    // would add to the sum and be noticed.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(cantidadpagada) FROM \"facturas registro\" WHERE idnota = %1 AND "
                                 "idfactura = %2")
                      .arg(id)
                      .arg(idA2)),
              580 * K);

    // Customer abono, concept and IVA cargos per line, each invoice the source.
    TfrmAltaNotaElecV33 *w = frmAltaNotaElecV33;
    ASSERT_NE(w, nullptr);
    // The expected accounts come from the window and the catalogue, so the test does not depend on
    // fixed ids. The IVA one is the subaccount "16" under recoverable IVA.
    const int cte = w->IDCuentaCliente, iva = func->IDSubCuentaPorNomFijo(w->IDCuentaIVARecuperado, "16");
    const QString fac = QStringLiteral("Fac");
    // Each line balances by itself: the abono of 1,160 equals cargos of 1,000 + 160, and 580
    // equals 500 + 80. The rows of one invoice stay together, in the order of the lines.
    EXPECT_EQ(movimientos(id), QList<Mov>({{"Abono", cte, 1160 * K, fac, idA1},
                                           {"Cargo", idCuenta, 1000 * K, fac, idA1},
                                           {"Cargo", iva, 160 * K, fac, idA1},
                                           {"Abono", cte, 580 * K, fac, idA2},
                                           {"Cargo", idCuenta, 500 * K, fac, idA2},
                                           {"Cargo", iva, 80 * K, fac, idA2}}));
    // The six rows of both lines share a single movement number.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE documentoref = "
                                 "'Nota' AND iddocumentoref = %1")
                      .arg(id)),
              1);
    // The PDF command cleared the window for the next note.
    EXPECT_EQ(w->IDNota, 0);
    // Note 1 is taken, so the cleared window already offers 2.
    EXPECT_EQ(w->ui->edtNumNota->text(), QStringLiteral("2"));
}

TEST_F(NotaGuardar, ShownAndCancelledNoteGivesTheBalancesBack) {
    const qint64 antesA1 = saldo(idA1), antesA2 = saldo(idA2);
    const int id = notaSobreDosFacturas();
    ASSERT_EQ(saldo(idA2), antesA2 - 580 * K);
    // The window was opened for capture, and ModoConsulta is handed over on opening, so it has to
    // go before abre(true) makes one for consultation.
    delete frmAltaNotaElecV33;
    // The stored XML names the note's files (the stamping road stores it).
    exec(QStringLiteral("INSERT INTO \"notas xml\" (idnota, nomarchivoxml, xml) VALUES (%1, 'EKU9003173C9 - A1', "
                        "'<cfdi:Comprobante/>')")
             .arg(id));

    TfrmAltaNotaElecV33 *w = abre(true);
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    EXPECT_FALSE(u->btnGuardar->isEnabled());
    u->edtSerie->setText(QStringLiteral("A"));
    u->edtNumNota->setText(QStringLiteral("1"));
    QTest::keyClick(u->edtNumNota, Qt::Key_Return);
    ASSERT_EQ(w->IDNota, id);
    EXPECT_EQ(u->edtEstadoNota->text(), QStringLiteral("ACTIVO"));
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("1,740.00"));
    // Row 0 is the heading, so two lines give three rows. cell() takes the column first, and row 2
    // is the second line, the one on A2.
    EXPECT_EQ(u->grdDetalleNota->rowCount(), 3);
    EXPECT_EQ(u->grdDetalleNota->cell(TfrmAltaNotaElecV33::colUUID, 2),
              QStringLiteral("AAAAAAAA-1111-4111-8111-000000000002"));
    EXPECT_EQ(w->NomArchivo, QStringLiteral("EKU9003173C9 - A1"));

    // Reason "01" asks for the replacing note first.
    u->cbxMotivoCancel->setCurrentIndex(w->cbxCveMotivoCancel.indexOf(QStringLiteral("01")));
    // The handler is called directly, so the outcome does not depend on the index change having
    // raised it.
    w->cbxMotivoCancelChange();
    // isVisibleTo asks whether the box would show if its tab page did, so it holds even when that
    // page is not the current one.
    EXPECT_TRUE(u->gbxDatosFacCFDISus->isVisibleTo(u->tbsMotivoCancel));
    dlg->clear();
    u->btnCancelar->click();
    // The refusal comes before the confirmation: the question about cancelling is not in the list,
    // and no answer was prepared for it.
    EXPECT_EQ(dlg->texts(),
              QStringList({QStringLiteral("Debe seleccionar la nota nueva con la que se reemplazó esta nota")}));

    u->cbxMotivoCancel->setCurrentIndex(w->cbxCveMotivoCancel.indexOf(QStringLiteral("02")));
    w->cbxMotivoCancelChange();
    dlg->clear();
    // The question is raised inside the click, so the answer must be waiting beforehand.
    dlg->answer(ui::Answer::Yes);
    u->btnCancelar->click();
    EXPECT_EQ(dlg->texts(), QStringList({QStringLiteral("Se cancelará la nota seleccionada ¿Desea continuar?"),
                                         QStringLiteral("Se canceló la nota")}));
    EXPECT_EQ(saldo(idA1), antesA1);
    EXPECT_EQ(saldo(idA2), antesA2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE idnota = %1 AND estadonota = 'Cancelado'").arg(id)),
              1);
    // Its ledger lines are reversed: every account it moved is back where it was.
    EXPECT_EQ(
        uno(QStringLiteral(
                "SELECT COUNT(*) FROM (SELECT idcuentacontable, SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe "
                "ELSE -importe END) AS neto FROM contabilidad WHERE documentoref = 'Nota' AND iddocumentoref = %1 "
                "GROUP BY idcuentacontable) t WHERE neto <> 0")
                .arg(id)),
        0);
    // Shown again it reads cancelled.
    u->edtSerie->setText(QStringLiteral("A"));
    u->edtNumNota->setText(QStringLiteral("1"));
    QTest::keyClick(u->edtNumNota, Qt::Key_Return);
    // The state is read after a new lookup by series and number, so it comes from the stored note
    // and not from what the window showed before.
    EXPECT_EQ(u->edtEstadoNota->text(), QStringLiteral("CANCELADO"));
}

TEST_F(NotaGuardar, ReplacementLookupFindsTheNoteAndWarnsOfAnotherCustomer) {
    const int id = notaSobreDosFacturas();
    delete frmAltaNotaElecV33;
    exec(QStringLiteral("UPDATE notas SET uuid = 'BBBBBBBB-2222-4222-8222-000000000001', idcliente = idcliente + 1 "
                        "WHERE idnota = %1")
             .arg(id));
    TfrmAltaNotaElecV33 *w = abre(true);
    ASSERT_NE(w, nullptr);
    // No note is shown in this window, so its customer is set by hand: the stored one minus 1,
    // which is the customer the note had before the update moved it.
    w->IDCliente = int(uno(QStringLiteral("SELECT idcliente FROM notas WHERE idnota = %1").arg(id))) - 1;
    w->ui->edtSerieCFDISus->setText(QStringLiteral("A"));
    w->ui->edtNumFacCFDISus->setText(QStringLiteral("1"));
    dlg->clear();
    QTest::keyClick(w->ui->edtNumFacCFDISus, Qt::Key_Return);
    // The different customer brings a warning but does not stop the lookup: the id, the UUID and
    // the description of the note are filled in all the same.
    EXPECT_EQ(w->IDNotaSus, id);
    EXPECT_EQ(w->UUIDSus, QStringLiteral("BBBBBBBB-2222-4222-8222-000000000001"));
    EXPECT_TRUE(w->ui->mmoDatosFacSus->toPlainText().startsWith(QStringLiteral("Nota: A1\nCliente: ")));
    EXPECT_EQ(
        dlg->texts(),
        QStringList({QStringLiteral("El cliente de la factura que se va a reemplazar y la nueva debe ser el mismo")}));
}

// A failure at any step of the save, after that step's own write, leaves
// neither records nor movements nor a changed balance.
TEST_F(NotaGuardar, FailureAtEachStepLeavesNothing) {
    // fila is the line of the note at which the step fails, counted from 1, or 0 for the steps
    // that belong to the whole note.
    struct Caso {
        Paso paso;
        int fila;
    };
    const Caso casos[] = {{Paso::Poliza, 0},  {Paso::Maestro, 0},  {Paso::Detalle, 1},     {Paso::Registro, 1},
                          {Paso::Detalle, 2}, {Paso::Registro, 2}, {Paso::Movimientos, 1}, {Paso::Movimientos, 2}};
    for (const Caso &c : casos) {
        // Step and line in one number: the last digit is the line, which stays below 10, so no two
        // cases share a trace.
        SCOPED_TRACE(int(c.paso) * 10 + c.fila);
        const Huella antes = huella();
        // The hook is static and outlives this iteration, so it holds its own copy of the case.
        // TearDown sets it back to null.
        TfrmAltaNotaElecV33::FallaGuardado = [c](Paso p, int fila) { return p == c.paso && fila == c.fila; };
        TfrmAltaNotaElecV33 *w = abre();
        ASSERT_NE(w, nullptr);
        capturaCabecera(w);
        linea(w, QStringLiteral("1"), "1000");
        linea(w, QStringLiteral("2"), "500");
        dlg->clear();
        guarda(w);
        EXPECT_EQ(dlg->texts(), QStringList({QStringLiteral("Falla provocada en el guardado. No se registró la nota "
                                                            "de Crédito")}));
        // Equal row counts and equal balances of A1 and A2 show that both the inserts and the
        // invoice updates were undone.
        EXPECT_EQ(huella(), antes);
        // An id left here would make the window take the note as already saved, and the next
        // Guardar would go on to stamp it.
        EXPECT_EQ(w->IDNota, 0);
        delete w;
    }
}

// Each procedure call of the save refused in turn: the note is not
// registered and no table keeps anything of it.
TEST_F(NotaGuardar, ARefusalAtAnyProcedureCallLeavesNothing) {
    // Declared outside because the preparing, saving and checking functions passed below all work
    // on the same window.
    TfrmAltaNotaElecV33 *w = nullptr;
    const int notaAntes = ultimaNota();
    const int pasos = qv::test::rechazaCadaPaso(
        func->Conexion(),
        [&] {
            // Every attempt starts from a new window, so nothing captured or half saved in the
            // refused one carries over. On the first attempt w is null and the delete does
            // nothing.
            delete w;
            w = abre();
            ASSERT_NE(w, nullptr);
            capturaCabecera(w);
            linea(w, QStringLiteral("1"), "1000");
            linea(w, QStringLiteral("2"), "500");
            dlg->clear();
        },
        [&] { guarda(w); },
        [&](const qv::test::PasoRechazado &) {
            EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("No se registró")))
                << dlg->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->IDNota, 0);
        });
    // Guards against an empty pass: if hardly any call were refused, the checks above would
    // scarcely have run.
    EXPECT_GE(pasos, 4);
    // A higher last id shows that one attempt did save, so the refusals came from the rejected
    // calls and not from a note that could not be saved anyway.
    EXPECT_GT(ultimaNota(), notaAntes);
    delete w;
}

// The stamp comes after the commit: a failed stamp keeps the note with its
// credits, the next press of Guardar stamps it again, and a press made while
// a save is running is ignored.
TEST_F(NotaGuardar, FailedStampKeepsTheNoteAndGuardarStampsItAgain) {
    int llamadas = 0;
    bool falla = true;
    // Takes the place of the null hook from SetUp. It refers to this test's local variables, so it
    // must not be used after the test; TearDown puts DocumentoCFDI back.
    TfrmAltaNotaElecV33::GenerarDocumento = [&](TfrmAltaNotaElecV33 &w) {
        ++llamadas;
        // If this press were not ignored, it would start another save and reach this function
        // again, and llamadas would go past 1.
        guarda(&w);  // a second press during the stamp
        if (falla) {
            // This reason is quoted in the final message, where its closing period gives way to a
            // semicolon, as the expected text below shows.
            w.MensajeValidacion += QStringLiteral("El proveedor no respondió. ");
            return false;
        }
        w.UUID = QStringLiteral("CCCCCCCC-3333-4333-8333-000000000001");
        return true;
    };
    const qint64 antesA1 = saldo(idA1);
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    linea(w, QStringLiteral("1"), "1000");
    dlg->clear();
    guarda(w);
    EXPECT_EQ(llamadas, 1);
    // Which note waits, why, and where to stamp it.
    EXPECT_EQ(dlg->texts(), QStringList({QStringLiteral("La nota de Crédito %1%2 quedó guardada sin timbrar: El "
                                                        "proveedor no respondió; use \"Guardar\" aquí o \"Timbrar\" "
                                                        "en la consulta para timbrarla.")
                                             .arg(w->Serie.trimmed())
                                             .arg(w->NumNota)}));
    const int id = ultimaNota();
    // The window keeps the id, unlike after a complete save, and that is how the next press finds
    // the note to stamp.
    EXPECT_EQ(w->IDNota, id);
    EXPECT_EQ(saldo(idA1), antesA1 - 1160 * K);
    // Counted after the first save, because the second press must add nothing to either table.
    const qint64 notas = cuenta("notas"), conta = cuenta("contabilidad");

    // The hook holds falla by reference, so the same function now succeeds.
    falla = false;
    dlg->clear();
    guarda(w);
    EXPECT_EQ(llamadas, 2);
    // Only the first text matters here, and value(0) gives an empty string instead of failing when
    // the list is empty.
    EXPECT_EQ(dlg->texts().value(0), QStringLiteral("Se guardó exitosamente la nota de Crédito"));
    EXPECT_EQ(cuenta("notas"), notas);
    EXPECT_EQ(cuenta("contabilidad"), conta);
    // Still one credit of 1,160.00; applying it again would have taken 2,320.00 off the balance.
    EXPECT_EQ(saldo(idA1), antesA1 - 1160 * K);
}

TEST_F(NotaGuardar, ChargeNotePostsTheMirrorAndTouchesNoBalance) {
    // Must be set before abre(), which hands the kind of note to the window as it opens.
    tipoNota = QStringLiteral("Cargo");
    const qint64 antesA1 = saldo(idA1);
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->NomComprobante, QStringLiteral("Nota Cargo CFD"));
    EXPECT_EQ(w->Serie, QStringLiteral("NC"));
    capturaCabecera(w);
    linea(w, QStringLiteral("1"), "1000");
    // A charge uses the IVA to be collected, where the credit note uses the recoverable one. Both
    // ids are read before the save, while the window holds the note.
    const int cte = w->IDCuentaCliente, iva = func->IDSubCuentaPorNomFijo(w->IDCuentaIVAPorCobrar, "16");
    dlg->clear();
    guarda(w);
    ASSERT_EQ(dlg->texts().value(0), QStringLiteral("Se guardó exitosamente la nota de Cargo"))
        << dlg->texts().join(QLatin1Char('|')).toStdString();
    const int id = ultimaNota();
    const QString nota = QStringLiteral("Nota");
    // The sides are swapped against a credit note: the customer gets the cargo, and the concept
    // and IVA the abonos. The source is the note itself, not the invoice.
    EXPECT_EQ(movimientos(id), QList<Mov>({{"Cargo", cte, 1160 * K, nota, id},
                                           {"Abono", idCuenta, 1000 * K, nota, id},
                                           {"Abono", iva, 160 * K, nota, id}}));
    EXPECT_EQ(saldo(idA1), antesA1);
    // Since the balance does not move, the invoice gets no register row either.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" WHERE idnota = %1").arg(id)), 0);
}

TEST_F(NotaGuardar, RetentionsAreCreditedBackAndTwoNotesShareTheMonthsEntry) {
    TfrmAltaNotaElecV33 *w = abre();
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    // Retentions of 10% for IVA and 10.6667% for ISR on 1,000.00 are 100.00 and 106.667, which
    // rounds to 106.67. The line total is 1,000 + 160 - 100 - 106.67 = 953.33.
    linea(w, QStringLiteral("1"), "1000", "1", "10", "10.6667");
    EXPECT_EQ(w->ui->grdDetalleNota->cell(TfrmAltaNotaElecV33::colTotal, 1), QStringLiteral("953.33"));
    const int antIVA = w->IDSubCuentaAnticiposIVA, antISR = w->IDSubCuentaAnticiposISR;
    guarda(w);
    const int id = ultimaNota();
    const QList<Mov> m = movimientos(id);
    // Must stop the test on another size, since rows 3 and 4 are read by index next. The
    // retentions follow the usual three rows and close the balance: 953.33 + 100 + 106.67 equals
    // the cargos of 1,160.
    ASSERT_EQ(m.size(), 5);
    EXPECT_EQ(m[3], (Mov{"Abono", antIVA, 100 * K, "Fac", idA1}));
    EXPECT_EQ(m[4], (Mov{"Abono", antISR, 1066700, "Fac", idA1}));

    // The same window takes the second note, as a complete save clears it.
    capturaCabecera(w);
    linea(w, QStringLiteral("2"), "100");
    guarda(w);
    // Counts the entries over the whole table, so both notes must point to one and the same
    // idpoliza.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT idpoliza) FROM notas")), 1);
}

}  // namespace
