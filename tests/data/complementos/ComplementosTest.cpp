// Payment, lease, notary and foreign-trade complement records: written
// through the wrappers and read back through their views exactly.
#include "tests/data/complementos/ComplementosFixture.h"
#include "tests/support/LibrosCuadran.h"

using qv::Currency;
using qv::Rate;
using qv::test::Caso;

namespace {

// Builds an exact amount from decimal text, so that a figure such as 23200.01 never passes through
// a double, which cannot hold it exactly. Percentages ("62.5") and quantities ("2.5") go through
// it too, because the wrappers under test take those as Currency.
Currency pesos(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

// Adds to the database fixture two builders of filled records for the payment wrappers. They only
// fill memory: nothing is stored until a test hands the record to AltaFacComplPago or
// AltaFacComplPagoDoctoRel.
class Complementos : public qv::test::ComplementosDb {
protected:
    // Gives the same record on each call except for the receipt id, so a test can compare what it
    // reads back with the struct it sent. Origin and beneficiary fields hold different values
    // (banks 4 and 5, two tax ids, two accounts), so that a mix-up between the two sides shows in
    // the fields that are read back.
    Tfunc::ComplPago pago(int idRecibo) {
        Tfunc::ComplPago p;
        p.idFactura = idRecibo;
        p.version = QStringLiteral("4.0");
        // The time has seconds on purpose: a column or view that kept only the date or the minutes
        // would fail the comparison of fechapago.
        p.fechaPago = QDateTime(QDate(2024, 6, 3), QTime(12, 30, 15));
        p.idCatFormaPago = 3;
        p.idCatMoneda = 2;
        p.idMoneda = 1;
        // Ten decimals, so that any rounding on the way to the database and back changes the rate
        // and breaks the equality check.
        p.tipoCambio = Rate::fromString(QStringLiteral("17.1234567891"));
        p.monto = pesos("23200.01");
        p.numOperacion = QStringLiteral("OP-0099");
        p.idBancoCtaOrigen = 4;
        p.rfcEmisorCtaOrd = QStringLiteral("BBA830831LJ2");
        p.ctaOrdenante = QStringLiteral("012180001234567890");
        p.idBancoCtaBen = 5;
        p.rfcEmisorCtaBen = QStringLiteral("BNM840515VB1");
        // The apostrophe checks that the text reaches the row as data; pasted unescaped into the
        // SQL it would end the literal early.
        p.nomBancoBen = QStringLiteral("Banco O'Higgins");
        p.ctaBeneficiario = QStringLiteral("002180009876543210");
        p.idFicha = 77;
        return p;
    }
    // Mind the two invoice ids: idRecibo is the receipt that carries the payment and goes to
    // idFactura, while idFactura is the invoice being paid and goes to idFacturaDR. The receipt
    // must be the one the payment was recorded on, or the wrapper answers -110.
    Tfunc::ComplPagoDoctoRel documento(int idPago, int idRecibo, int idFactura, int parcialidad) {
        Tfunc::ComplPagoDoctoRel d;
        d.idFacturaComplPago = idPago;
        d.idFactura = idRecibo;
        d.idDocumento = QStringLiteral("5FB2822E-396D-4725-8521-CDC4BDD20CCF");
        d.idFacturaDR = idFactura;
        d.numParcialidad = parcialidad;
        // The three balances agree with each other: 11600.00 - 5800.01 = 5799.99. They do not
        // depend on parcialidad, so a second instalment built here repeats these figures instead
        // of starting from the balance the first one left.
        d.impSaldoAnt = pesos("11600.00");
        d.impPagado = pesos("5800.01");
        d.impSaldoInsoluto = pesos("5799.99");
        // The totals match the single taxes below: 800.00 transferred is the IVA and 12.34
        // withheld is the ISR. Change them together to keep the document consistent.
        d.totalImpTras = pesos("800.00");
        d.totalImpRet = pesos("12.34");
        d.porcIVA = Rate::fromString(QStringLiteral("0.16"));
        d.iva = pesos("800.00");
        d.porcRetISR = Rate::fromString(QStringLiteral("0.106667"));
        d.retISR = pesos("12.34");
        d.idCatMonedaDR = 2;
        // Differs from 1 only in the tenth decimal, so a rate rounded to nine places would come
        // back as 1 and fail.
        d.tipoCambioDR = Rate::fromString(QStringLiteral("1.0000000001"));
        return d;
    }
};

// Stores a receipt, its payment and two paid documents, then compares the views field by field
// with the structs sent. The order matters: the payment needs an existing receipt, and a document
// needs the payment, that same receipt and the paid invoice.
TEST_F(Complementos, PaymentsAreReadBackExactly) {
    // Declared before the first invoice is written, because factura() inserts only a row in
    // facturas, without the balance or register that goes with it. The tests that call factura()
    // begin with this; NotaryCatalogue writes no invoice and does without it.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int recibo = factura(QStringLiteral("P"), 1);
    const int fa = factura(QStringLiteral("A"), 10);
    const int fb = factura(QStringLiteral("A"), 11);
    const Tfunc::ComplPago p = pago(recibo);
    const int idPago = f().AltaFacComplPago(p);
    ASSERT_GT(idPago, 0) << f().MensajeError.toStdString();
    // The default text stays after a success; callers read it only after a failure.
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se registró el detalle de la factura. "));

    // fila() turns column names to lower case, so the keys used below must be lower case as well.
    // When no row matches it returns an empty map, and then entero() reads 0 and texto() reads an
    // empty string, which the expected values here would expose.
    const QVariantMap v =
        fila(QStringLiteral("SELECT * FROM vista_facturas_complpago WHERE idfacturacomplpago = :p"), {{"p", idPago}});
    EXPECT_EQ(entero(v, "idfactura"), recibo);
    EXPECT_EQ(texto(v, "version"), QStringLiteral("4.0"));
    EXPECT_EQ(qv::db::Field::toDateTime(v.value(QStringLiteral("fechapago"))), p.fechaPago);
    EXPECT_EQ(entero(v, "idcatformapago"), 3);
    EXPECT_EQ(entero(v, "idcatmoneda"), 2);
    EXPECT_EQ(tasa(v, "tipocambio"), p.tipoCambio);
    EXPECT_EQ(dinero(v, "monto"), p.monto);
    EXPECT_EQ(texto(v, "numoperacion"), p.numOperacion);
    EXPECT_EQ(texto(v, "rfcemisorctaord"), p.rfcEmisorCtaOrd);
    EXPECT_EQ(texto(v, "ctaordenante"), p.ctaOrdenante);
    EXPECT_EQ(texto(v, "nombancoben"), p.nomBancoBen);
    EXPECT_EQ(texto(v, "ctabeneficiario"), p.ctaBeneficiario);
    EXPECT_EQ(entero(v, "idficha"), 77);
    // pago() sets no user, so this name has to be filled in while the payment is being recorded.
    EXPECT_EQ(texto(v, "usuario"), QStringLiteral("prueba"));

    // One payment may cover several invoices, as long as they differ. Naming the same invoice
    // twice in a payment is refused with -131, as PaymentCodes checks.
    const int da = f().AltaFacComplPagoDoctoRel(documento(idPago, recibo, fa, 1));
    const int db = f().AltaFacComplPagoDoctoRel(documento(idPago, recibo, fb, 2));
    ASSERT_GT(da, 0) << f().MensajeError.toStdString();
    ASSERT_GT(db, 0);
    // The struct that was written was a temporary, so it is built again with the same arguments;
    // documento() is deterministic, which makes the copy equal to what was sent.
    const Tfunc::ComplPagoDoctoRel esperado = documento(idPago, recibo, fa, 1);
    const QVariantMap r =
        fila(QStringLiteral("SELECT * FROM vista_facturas_complpago_doctorel WHERE iddoctorel = :d"), {{"d", da}});
    EXPECT_EQ(entero(r, "idfacturacomplpago"), idPago);
    EXPECT_EQ(entero(r, "idfacturadr"), fa);
    EXPECT_EQ(texto(r, "iddocumento"), esperado.idDocumento);
    EXPECT_EQ(entero(r, "numparcialidad"), 1);
    EXPECT_EQ(dinero(r, "impsaldoant"), esperado.impSaldoAnt);
    EXPECT_EQ(dinero(r, "imppagado"), esperado.impPagado);
    EXPECT_EQ(dinero(r, "impsaldoinsoluto"), esperado.impSaldoInsoluto);
    EXPECT_EQ(dinero(r, "totalimptras"), esperado.totalImpTras);
    EXPECT_EQ(dinero(r, "totalimpret"), esperado.totalImpRet);
    EXPECT_EQ(tasa(r, "porciva"), esperado.porcIVA);
    EXPECT_EQ(tasa(r, "porcretisr"), esperado.porcRetISR);
    EXPECT_EQ(dinero(r, "retisr"), esperado.retISR);
    EXPECT_EQ(tasa(r, "tipocambiodr"), esperado.tipoCambioDR);
    // documento() carries no state. The receipt and the paid invoice are both Activo here, so this
    // check does not tell from which of the two the view takes it.
    EXPECT_EQ(texto(r, "estadofactura"), QStringLiteral("Activo"));
}

// Follows the next instalment number of an invoice as documents are added and receipts cancelled:
// 1 with nothing recorded, 3 after instalments 1 and 2, and back to 2 once the receipt of the
// second is cancelled.
TEST_F(Complementos, NextInstalmentNumber) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int fa = factura(QStringLiteral("A"), 20);
    const int nunca = factura(QStringLiteral("A"), 21);
    EXPECT_EQ(f().SiguienteNumParcialidad(nunca), 1);
    // An invoice id that does not exist is no error here: it gives 1, just like an invoice without
    // payments, so callers cannot use the result to find out whether the invoice exists.
    EXPECT_EQ(f().SiguienteNumParcialidad(999999), 1);

    // Each instalment gets its own receipt and payment, both because a payment accepts an invoice
    // only once and because the end of the test cancels one receipt while the other stays active.
    const int r1 = factura(QStringLiteral("P"), 2);
    const int p1 = f().AltaFacComplPago(pago(r1));
    ASSERT_GT(f().AltaFacComplPagoDoctoRel(documento(p1, r1, fa, 1)), 0);
    const int r2 = factura(QStringLiteral("P"), 3);
    const int p2 = f().AltaFacComplPago(pago(r2));
    ASSERT_GT(f().AltaFacComplPagoDoctoRel(documento(p2, r2, fa, 2)), 0);
    EXPECT_EQ(f().SiguienteNumParcialidad(fa), 3);

    // Instalments of cancelled receipts do not count.
    const int solo = factura(QStringLiteral("A"), 22);
    // This receipt is cancelled from the start, yet the payment and its document are still
    // accepted. The receipt's state matters when instalments are counted, not when they are
    // recorded.
    const int rc = factura(QStringLiteral("P"), 4, QStringLiteral("Cancelado"));
    const int pc = f().AltaFacComplPago(pago(rc));
    ASSERT_GT(f().AltaFacComplPagoDoctoRel(documento(pc, rc, solo, 1)), 0);
    EXPECT_EQ(f().SiguienteNumParcialidad(solo), 1);
    // Only the receipt's state changes; the document with instalment 2 stays stored. The number is
    // therefore worked out from the current state at each call: instalment 1 on the active receipt
    // is what remains, and 2 is offered again.
    exec(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado' WHERE idfactura = :r"), {{"r", r2}});
    EXPECT_EQ(f().SiguienteNumParcialidad(fa), 2);
}

// Checks the code and the message of refused payment calls. A valid payment with one document is
// stored first, so that each case can depart from a working call.
TEST_F(Complementos, PaymentCodes) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int recibo = factura(QStringLiteral("P"), 5);
    // A real receipt, but not the one the payment belongs to. With it the -110 case proves that
    // the mismatch itself is detected, and not merely a receipt that does not exist.
    const int otro = factura(QStringLiteral("P"), 6);
    const int fa = factura(QStringLiteral("A"), 30);
    const int idPago = f().AltaFacComplPago(pago(recibo));
    ASSERT_GT(idPago, 0);
    ASSERT_GT(f().AltaFacComplPagoDoctoRel(documento(idPago, recibo, fa, 1)), 0);
    // revisa() runs each call and reads MensajeError right after it, since the next call may
    // overwrite the text. Lambdas capturing by reference are fine because they all run before the
    // locals go out of scope. The last case sends instalment 2 instead of 1 to show that the
    // repeated invoice is what counts, not a repeated number.
    qv::test::revisa(
        f(), {
                 {"recibo inexistente", [&] { return f().AltaFacComplPago(pago(999999)); }, -109,
                  "Debe estar seleccionado la factura. "},
                 {"pago inexistente", [&] { return f().AltaFacComplPagoDoctoRel(documento(999999, recibo, fa, 1)); },
                  -109, "Debe estar seleccionado la factura de complemento pago. "},
                 {"recibo que no es el del pago",
                  [&] { return f().AltaFacComplPagoDoctoRel(documento(idPago, otro, fa, 1)); }, -110,
                  "Debe estar seleccionado la factura. "},
                 {"factura pagada inexistente",
                  [&] { return f().AltaFacComplPagoDoctoRel(documento(idPago, recibo, 0, 1)); }, -111,
                  "Debe estar seleccionado la factura relacionada. "},
                 {"factura pagada dos veces en el mismo pago",
                  [&] { return f().AltaFacComplPagoDoctoRel(documento(idPago, recibo, fa, 2)); }, -131,
                  "No se pudo insertar el nuevo registro en la tabla [facturas complpago doctorel]. "},
             });
    // Still the one document stored before the table of cases: none of the refused calls left a
    // row behind.
    EXPECT_EQ(cuenta("facturas complpago doctorel", "idfacturacomplpago", idPago), 1);
}

// An invoice has at most one lease row, and a second save overwrites its data instead of adding
// another. The checks ask only for a positive result, so they do not fix whether the row keeps its
// id.
TEST_F(Complementos, LeaseDataIsReplacedOnASecondSave) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int fa = factura(QStringLiteral("R"), 1);
    EXPECT_GT(f().AltaFacturaArrendamiento(fa, QStringLiteral("001-002-003"), QStringLiteral("Local 4")), 0);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se registró el detalle de la factura. "));
    EXPECT_GT(f().AltaFacturaArrendamiento(fa, QStringLiteral("009-008"), QStringLiteral("Bodega 'B'")), 0);
    const QVariantMap v = fila(QStringLiteral("SELECT * FROM \"facturas arrendamiento\" WHERE idfactura = :f"),
                               {{"f", fa}});
    EXPECT_EQ(cuenta("facturas arrendamiento", "idfactura", fa), 1);
    EXPECT_EQ(texto(v, "numpredial"), QStringLiteral("009-008"));
    EXPECT_EQ(texto(v, "ubicacion"), QStringLiteral("Bodega 'B'"));
    // The wrapper takes no street. In Qt a null QString equals an empty one, so this check passes
    // whether the column holds NULL or an empty text.
    EXPECT_EQ(texto(v, "calle"), QString());
    EXPECT_EQ(f().AltaFacturaArrendamiento(999999, QStringLiteral("1"), QStringLiteral("x")), -133);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se pudo registrar el detalle de la factura de arrendamiento. "));
}

// Covers the notary list by itself: automatic numbering, search by CURP, changes and refusals.
TEST_F(Complementos, NotaryCatalogue) {
    // The starting point is read first, so the expected numbers hold whether or not the demo firm
    // already has notaries. COALESCE turns the NULL that MAX gives on an empty table into 0, which
    // makes the first number 1.
    const qint64 antes = uno(QStringLiteral("SELECT COALESCE(MAX(numnotario), 0) AS n FROM notarios"));
    // Number 0 asks for the next free one, the highest stored plus one. If the table ended at 5,
    // this notary would get 6 and the following one 7.
    const int n1 = f().AltaNotarios(0, QStringLiteral("Lic. Ana Ruiz"), QStringLiteral("RUAA700101MDFZNN09"), 12, 9,
                                    QStringLiteral("Ciudad de México"));
    ASSERT_GT(n1, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT numnotario FROM notarios WHERE idnotario = :n"), {{"n", n1}}), antes + 1);
    const int n2 = f().AltaNotarios(0, QStringLiteral("Lic. Luis Paz"), QStringLiteral("PAXL700101HDFZXS01"), 3, 9,
                                    QString());
    EXPECT_EQ(uno(QStringLiteral("SELECT numnotario FROM notarios WHERE idnotario = :n"), {{"n", n2}}), antes + 2);

    // The output variables start with values that no notary here has, so the checks pass only if
    // the search really writes them.
    QString nombre = QStringLiteral("x"), clave = QStringLiteral("x"), adscripcion = QStringLiteral("x");
    int notaria = 5, entidad = 5;
    // The blanks around the CURP are deliberate: the search has to ignore them and still find the
    // notary.
    EXPECT_EQ(f().BuscaNotarioPorCURP(QStringLiteral("  RUAA700101MDFZNN09 "), nombre, notaria, entidad, clave,
                                      adscripcion),
              n1);
    EXPECT_EQ(nombre, QStringLiteral("Lic. Ana Ruiz"));
    EXPECT_EQ(notaria, 12);
    EXPECT_EQ(entidad, 9);
    EXPECT_EQ(adscripcion, QStringLiteral("Ciudad de México"));
    // Quotes and SQL words in the CURP must be treated as plain text and match nothing. On a miss
    // the call returns 0 and also clears all five outputs; otherwise a caller would go on seeing
    // the notary found just before.
    EXPECT_EQ(f().BuscaNotarioPorCURP(QStringLiteral("' OR 1=1 --"), nombre, notaria, entidad, clave, adscripcion), 0);
    EXPECT_TRUE(nombre.isEmpty() && clave.isEmpty() && adscripcion.isEmpty());
    EXPECT_EQ(notaria, 0);
    EXPECT_EQ(entidad, 0);

    // The notary keeps its own number in this change, so the number must not be taken for a
    // duplicate of itself. Success returns the id of the notary that was changed.
    EXPECT_EQ(f().ModNotarios(n1, int(antes + 1), QStringLiteral("Lic. Ana Ruiz Gómez"),
                              QStringLiteral("RUAA700101MDFZNN09"), 14, 9, QStringLiteral("CDMX")),
              n1);
    EXPECT_EQ(f().BuscaNotarioPorCURP(QStringLiteral("RUAA700101MDFZNN09"), nombre, notaria, entidad, clave,
                                      adscripcion),
              n1);
    EXPECT_EQ(nombre, QStringLiteral("Lic. Ana Ruiz Gómez"));
    EXPECT_EQ(notaria, 14);

    const QString curp = QStringLiteral("XEXX010101HNEXXXA4");
    // Codes have to be read together with the wrapper and the message: -303 is a repeated number
    // when adding and an unknown notary when changing. Number 0 differs as well: adding takes it
    // as a request for the next number, while changing refuses it with -299.
    qv::test::revisa(
        f(), {
                 {"número negativo", [&] { return f().AltaNotarios(-1, {}, curp, 1, 9, {}); }, -299,
                  "Debe indicarse el número del notario. "},
                 {"curp en blanco", [&] { return f().AltaNotarios(0, {}, QStringLiteral("   "), 1, 9, {}); }, -300,
                  "El CURP no debe estar vacío. "},
                 {"sin notaría", [&] { return f().AltaNotarios(0, {}, curp, 0, 9, {}); }, -301,
                  "Debe indicarse el número de notaría. "},
                 {"sin entidad", [&] { return f().AltaNotarios(0, {}, curp, 1, 0, {}); }, -302,
                  "Debe indicarse la entidad de la notaría. "},
                 {"número repetido", [&] { return f().AltaNotarios(int(antes + 1), {}, curp, 1, 9, {}); }, -303,
                  "Ya se encuentra este número de notario. "},
                 {"cambio sin número", [&] { return f().ModNotarios(n1, 0, {}, curp, 1, 9, {}); }, -299,
                  "Debe indicarse el número del notario. "},
                 {"cambio de notario inexistente", [&] { return f().ModNotarios(999999, 1, {}, curp, 1, 9, {}); },
                  -303, "No se encontró el notario solicitado. "},
             });
}

// Records a whole notary complement for two invoices, records the first one again, and checks that
// the new version replaced the old one without touching the other invoice.
TEST_F(Complementos, NotaryComplementIsReadBackAndReplaced) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int fa = factura(QStringLiteral("N"), 1);
    const int otra = factura(QStringLiteral("N"), 2);
    const int notario =
        f().AltaNotarios(0, QStringLiteral("Lic. Eva Sol"), QStringLiteral("SOXE800101MDFLXV02"), 7, 9, {});
    ASSERT_GT(notario, 0);
    const QDateTime firma(QDate(2024, 5, 20), QTime(0, 0));
    // Writes a header with one property, two sellers and one buyer; only the invoice and the
    // amount vary. The header goes first because its id ties the other rows to it. The checks are
    // EXPECT and not ASSERT because a fatal assertion returns without a value, which does not
    // compile in a lambda that returns an int.
    auto graba = [&](int factura, const char *monto) {
        // The two co-ownership flags differ so that swapping them would show: the view must give
        // Si for the sellers and No for the buyers.
        const int id = f().AltaFacturaNotarios(factura, notario, 4512, firma, pesos(monto), pesos("2000000.00"),
                                               pesos("0.01"), true, false);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        EXPECT_GT(f().AltaFacturaNotariosInmuebles(id, QStringLiteral("03"), QStringLiteral("Av. Reforma"),
                                                   QStringLiteral("100"), QStringLiteral("2-B"),
                                                   QStringLiteral("Juárez"), QStringLiteral("06600"),
                                                   QStringLiteral("Frente al parque"), QStringLiteral("015"), 9,
                                                   QStringLiteral("MEX"), QStringLiteral("06600")),
                  0)
            << f().MensajeError.toStdString();
        EXPECT_GT(f().AltaFacturaNotariosEnajenantes(id, QStringLiteral("José"), QStringLiteral("Núñez"),
                                                     QStringLiteral("O'Neil"), QStringLiteral("NUOJ800101AB1"),
                                                     QStringLiteral("NUOJ800101HDFXXS01"), pesos("62.5")),
                  0);
        // The second surname may be missing. The sellers' shares add up to the whole, 62.5 + 37.5
        // = 100, and the single buyer below takes 100.
        EXPECT_GT(f().AltaFacturaNotariosEnajenantes(id, QStringLiteral("María"), QStringLiteral("López"), {},
                                                     QStringLiteral("LOMA800101AB1"),
                                                     QStringLiteral("LOMA800101MDFXXS01"), pesos("37.5")),
                  0);
        EXPECT_GT(f().AltaFacturaNotariosAdquirientes(id, QStringLiteral("Pedro"), QStringLiteral("Gil"), {},
                                                      QStringLiteral("GIPE800101AB1"),
                                                      QStringLiteral("GIPE800101HDFXXS01"), pesos("100")),
                  0);
        EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se insertó el registro del adquiriente. "));
        return id;
    };
    const int primero = graba(fa, "2500000.00");
    // A complement on another invoice, kept as a control: a replacement that deleted too much
    // would take its rows as well.
    const int ajeno = graba(otra, "1.00");
    EXPECT_EQ(f().IDFacturaNotario(fa), primero);
    EXPECT_EQ(f().IDFacturaNotario(999999), 0);

    // Recording the complement again replaces the earlier one with its lists.
    const int segundo = graba(fa, "2500000.01");
    EXPECT_EQ(f().IDFacturaNotario(fa), segundo);
    // Nothing may remain under the first id. This also requires the second recording to get a new
    // id, since graba() has just stored a property and two sellers under it.
    EXPECT_EQ(cuenta("facturas notarios inmuebles", "idfacturanotario", primero), 0);
    EXPECT_EQ(cuenta("facturas notarios enajenantes", "idfacturanotario", primero), 0);
    // The two sellers of the other invoice are still there, so the deletion was limited to the
    // complement being replaced.
    EXPECT_EQ(cuenta("facturas notarios enajenantes", "idfacturanotario", ajeno), 2);

    const QVariantMap h = fila(QStringLiteral("SELECT * FROM vista_facturas_notarios WHERE idfacturanotario = :n"),
                               {{"n", segundo}});
    // The caller never passes a version; it is set when the complement is recorded.
    EXPECT_EQ(texto(h, "version"), QStringLiteral("1.0"));
    EXPECT_EQ(entero(h, "idnotario"), notario);
    EXPECT_EQ(entero(h, "numinstrumento"), 4512);
    EXPECT_EQ(qv::db::Field::toDate(h.value(QStringLiteral("fechafirma"))), firma.date());
    EXPECT_EQ(dinero(h, "montooperacion"), pesos("2500000.01"));
    EXPECT_EQ(dinero(h, "subtotal"), pesos("2000000.00"));
    EXPECT_EQ(dinero(h, "iva"), pesos("0.01"));
    EXPECT_EQ(texto(h, "escopropiedadenaj"), QStringLiteral("Si"));
    EXPECT_EQ(texto(h, "escopropiedadadq"), QStringLiteral("No"));
    const QVariantMap i = fila(
        QStringLiteral("SELECT * FROM vista_facturas_notarios_inmuebles WHERE idfacturanotario = :n"), {{"n", segundo}});
    // Catalogue keys and postal codes are text: stored as numbers, "03", "015" and "06600" would
    // lose their leading zeros.
    EXPECT_EQ(texto(i, "tipoinmueble"), QStringLiteral("03"));
    EXPECT_EQ(texto(i, "numinterior"), QStringLiteral("2-B"));
    EXPECT_EQ(texto(i, "referencia"), QStringLiteral("Frente al parque"));
    EXPECT_EQ(texto(i, "municipio"), QStringLiteral("015"));
    EXPECT_EQ(texto(i, "codigopostal"), QStringLiteral("06600"));
    // fila() returns just the first row, so the order is needed to get the seller recorded first,
    // the one with the apostrophe and 62.5; without it the database could return either.
    const QVariantMap e = fila(QStringLiteral("SELECT * FROM \"facturas notarios enajenantes\" "
                                              "WHERE idfacturanotario = :n ORDER BY idfacturanotarioenajenante"),
                               {{"n", segundo}});
    EXPECT_EQ(texto(e, "apmaterno"), QStringLiteral("O'Neil"));
    EXPECT_EQ(dinero(e, "porcentaje"), pesos("62.5"));
}

// Checks the refusals of the four notary wrappers. The complement stored first serves as a valid
// parent for the property, seller and buyer cases, and at the end shows that refused headers
// replaced nothing.
TEST_F(Complementos, NotaryCodes) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int fa = factura(QStringLiteral("N"), 3);
    const int notario =
        f().AltaNotarios(0, QStringLiteral("Lic. Eva Sol"), QStringLiteral("SOXE800101MDFLXV03"), 7, 9, {});
    const QDateTime firma(QDate(2024, 5, 20), QTime(0, 0));
    const int id = f().AltaFacturaNotarios(fa, notario, 1, firma, pesos("10"), pesos("10"), pesos("0"), false, false);
    ASSERT_GT(id, 0);
    // This helper and the three after it expose just the arguments the cases vary, so that each
    // row of the table stands out by its one wrong value.
    auto cabecera = [&](int factura, int notario, int instrumento, const char *monto, const char *subtotal,
                        const char *iva) {
        return f().AltaFacturaNotarios(factura, notario, instrumento, firma, pesos(monto), pesos(subtotal), pesos(iva),
                                       false, false);
    };
    // The five empty arguments are the outer and inner numbers, the neighbourhood, the locality
    // and the reference; none of the cases expects a refusal on their account.
    auto inmueble = [&](int nota, const char *tipo, const char *calle, const char *mun, int ent, const char *pais,
                        const char *cp) {
        return f().AltaFacturaNotariosInmuebles(nota, QString::fromUtf8(tipo), QString::fromUtf8(calle), {}, {}, {}, {},
                                                {}, QString::fromUtf8(mun), ent, QString::fromUtf8(pais),
                                                QString::fromUtf8(cp));
    };
    auto enajenante = [&](int nota, const char *nom, const char *pat, const char *rfc, const char *curp,
                          const char *porc) {
        return f().AltaFacturaNotariosEnajenantes(nota, QString::fromUtf8(nom), QString::fromUtf8(pat), {},
                                                  QString::fromUtf8(rfc), QString::fromUtf8(curp), pesos(porc));
    };
    auto adquiriente = [&](int nota, const char *nom, const char *pat, const char *rfc, const char *curp,
                           const char *porc) {
        return f().AltaFacturaNotariosAdquirientes(nota, QString::fromUtf8(nom), QString::fromUtf8(pat), {},
                                                   QString::fromUtf8(rfc), QString::fromUtf8(curp), pesos(porc));
    };
    // Codes repeat between wrappers with other meanings: -305 is the subtotal in the header, the
    // country in a property and the percentage in a seller or buyer. Limits differ too: an
    // operation amount of 0 is refused, while the tax may be 0 and fails only when negative, as
    // with -0.01. A property type made of blanks counts as missing.
    qv::test::revisa(
        f(),
        {
            {"sin factura", [&] { return cabecera(0, notario, 1, "1", "1", "0"); }, -300,
             "El idfactura no debe estar vacío. "},
            {"sin notario", [&] { return cabecera(fa, 999999, 1, "1", "1", "0"); }, -302,
             "Debe indicarse el id del notario. "},
            {"sin instrumento", [&] { return cabecera(fa, notario, 0, "1", "1", "0"); }, -303,
             "Debe indicarse el numero de instrumento. "},
            {"sin monto", [&] { return cabecera(fa, notario, 1, "0", "1", "0"); }, -304,
             "Debe indicarse el monto de la operación. "},
            {"subtotal negativo", [&] { return cabecera(fa, notario, 1, "1", "-1", "0"); }, -305,
             "Debe indicarse el subtotal de la operación. "},
            {"iva negativo", [&] { return cabecera(fa, notario, 1, "1", "1", "-0.01"); }, -306,
             "Debe indicarse el iva de la operación. "},
            {"inmueble sin complemento", [&] { return inmueble(0, "01", "c", "m", 9, "MEX", "1"); }, -300,
             "El idfacturanotario no debe estar vacío. "},
            {"inmueble sin tipo", [&] { return inmueble(id, " ", "c", "m", 9, "MEX", "1"); }, -301,
             "Debe indicarse la tipo de inmueble. "},
            {"inmueble sin calle", [&] { return inmueble(id, "01", "", "m", 9, "MEX", "1"); }, -302,
             "Debe indicarse la calle del inmueble. "},
            {"inmueble sin municipio", [&] { return inmueble(id, "01", "c", "", 9, "MEX", "1"); }, -303,
             "Debe indicarse el municipio del inmueble. "},
            {"inmueble sin entidad", [&] { return inmueble(id, "01", "c", "m", 0, "MEX", "1"); }, -304,
             "Debe indicarse la entidad del inmueble. "},
            {"inmueble sin país", [&] { return inmueble(id, "01", "c", "m", 9, "", "1"); }, -305,
             "Debe indicarse el país del inmueble. "},
            {"inmueble sin código postal", [&] { return inmueble(id, "01", "c", "m", 9, "MEX", ""); }, -306,
             "Debe indicarse el código postal del inmueble. "},
            {"enajenante sin nombre", [&] { return enajenante(id, "", "p", "r", "c", "100"); }, -301,
             "Debe indicarse el nombre del enajenante. "},
            {"enajenante sin paterno", [&] { return enajenante(id, "n", "", "r", "c", "100"); }, -302,
             "Debe indicarse el apellido paterno del enajenante. "},
            {"enajenante sin rfc", [&] { return enajenante(id, "n", "p", "", "c", "100"); }, -303,
             "Debe indicarse el rfc del enajentante. "},
            {"enajenante sin curp", [&] { return enajenante(id, "n", "p", "r", "", "100"); }, -304,
             "Debe indicarse el curp del enajentante. "},
            {"enajenante sin porcentaje", [&] { return enajenante(id, "n", "p", "r", "c", "0"); }, -305,
             "Debe indicarse el porcentaje del enajenante. "},
            {"adquiriente sin complemento", [&] { return adquiriente(999999, "n", "p", "r", "c", "1"); }, -300,
             "El idfacturanotario no debe estar vacío. "},
            {"adquiriente sin nombre", [&] { return adquiriente(id, "", "p", "r", "c", "1"); }, -301,
             "Debe indicarse el nombre del adquiriente. "},
            {"adquiriente sin porcentaje", [&] { return adquiriente(id, "n", "p", "r", "c", "0"); }, -305,
             "Debe indicarse el porcentaje del adquiriente. "},
        });
    // A refused replacement leaves the stored complement as it was.
    EXPECT_EQ(f().IDFacturaNotario(fa), id);
}

// Follows a foreign-trade complement down its three levels, header, goods line and specific
// descriptions, and then records the header again to see the lower levels go.
TEST_F(Complementos, ForeignTradeIsReadBackExactly) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int fa = factura(QStringLiteral("E"), 1);
    const Rate dolar = Rate::fromString(QStringLiteral("18.4567891234"));
    // The record keeps the invoice's CFDI version, as the window writes it:
    // on 4.0 (foreign trade 2.0) there is no operation type.
    const int id = f().AltaFacturaComExt(fa, QStringLiteral("4.0"), 0, 0, 1, QStringLiteral("   "),
                                         QString(), 7, false, QStringLiteral("Exportación definitiva"), dolar,
                                         pesos("1500.75"), 1, 0, 3, 0);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(f().IDFacturaComExt(fa), id);
    EXPECT_EQ(f().IDFacturaComExt(999999), 0);
    const QVariantMap h = fila(QStringLiteral("SELECT * FROM \"facturas comext\" WHERE idfacturacomext = :c"),
                               {{"c", id}});
    // A certificate number made of blanks: no certificate, the number as given.
    EXPECT_EQ(entero(h, "certificadoorigen"), 0);
    EXPECT_EQ(texto(h, "numcertificado"), QStringLiteral("   "));
    EXPECT_EQ(tasa(h, "tipocambiousd"), dolar);
    EXPECT_EQ(dinero(h, "totalusd"), pesos("1500.75"));
    EXPECT_EQ(entero(h, "idreceptor"), 3);
    EXPECT_EQ(texto(h, "version"), QStringLiteral("4.0"));
    EXPECT_EQ(entero(h, "idcattipooperacion"), 0);
    EXPECT_EQ(texto(h, "usuario"), QStringLiteral("prueba"));

    // The figures agree: 2.5 units at 600.30 make 1500.75 dollars, which is also the total given
    // in the header.
    const int d = f().AltaFacturaComExtDet(id, fa, 0, QStringLiteral("SKU-1"), QStringLiteral("8471300100"),
                                           QStringLiteral("Laptop"), pesos("2.5"), 6, pesos("600.30"),
                                           pesos("1500.75"), {}, {}, {}, {}, false);
    ASSERT_GT(d, 0) << f().MensajeError.toStdString();
    const QVariantMap m = fila(QStringLiteral("SELECT * FROM \"facturas comext detalles\" WHERE idfacturacomextdet = :d"),
                               {{"d", d}});
    EXPECT_EQ(texto(m, "fraccionarancelaria"), QStringLiteral("8471300100"));
    EXPECT_EQ(dinero(m, "cantidadad"), pesos("2.5"));
    EXPECT_EQ(dinero(m, "valorunitarioad"), pesos("600.30"));
    EXPECT_EQ(dinero(m, "valordolaresad"), pesos("1500.75"));

    // A goods line keeps every specific description, in order, with its
    // complement and invoice; an unknown line or a missing brand is refused.
    EXPECT_GT(
        f().AltaFacturaComExtDesc(d, QStringLiteral("Dell"), QStringLiteral("Latitude"), {}, QStringLiteral("S1")), 0);
    EXPECT_GT(f().AltaFacturaComExtDesc(d, QStringLiteral("HP"), {}, QStringLiteral("G9"), {}), 0);
    // An id well above that of the only goods line stored here, so it matches none.
    EXPECT_EQ(f().AltaFacturaComExtDesc(d + 1000, QStringLiteral("HP"), {}, {}, {}), -300);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se encontró la mercancía de comercio exterior. "));
    EXPECT_EQ(f().AltaFacturaComExtDesc(d, QStringLiteral("  "), QStringLiteral("X"), {}, {}), -301);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Debe indicarse la marca de la mercancía. "));
    {
        // The braces end the query's life before the complement is recorded again below. The
        // descriptions were added with the line's id alone, so the complement and invoice ids in
        // these columns must have been taken from that line.
        qv::db::Query q(business(), QStringLiteral("SELECT idfacturacomext, idfactura, marca, modelo, submodelo, "
                                                   "numeroserie FROM \"facturas comext descripciones\" "
                                                   "WHERE idfacturacomextdet = :d ORDER BY idfacturacomextdesc"));
        q.bind(QStringLiteral("d"), d);
        QStringList filas;
        for (q.open(); !q.eof(); q.next()) {
            // Joins the columns in SELECT order, so one comparison covers values, row order and
            // row count. A field not given leaves an empty piece, as between the two bars in
            // "Latitude||S1".
            QStringList columnas;
            for (const QString &c : q.fieldNames()) columnas << q.field(c).asString();
            filas << columnas.join(u'|');
        }
        EXPECT_EQ(filas, (QStringList{QStringLiteral("%1|%2|Dell|Latitude||S1").arg(id).arg(fa),
                                      QStringLiteral("%1|%2|HP||G9|").arg(id).arg(fa)}));
    }

    // With a certificate number the certificate is marked; recording again replaces the goods.
    const int id2 = f().AltaFacturaComExt(fa, QStringLiteral("3.3"), 0, 2, 1, QStringLiteral(" CO-1 "), QString(), 7,
                                          true, {}, dolar, pesos("1"), 1, 0, 3, 4);
    ASSERT_GT(id2, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT certificadoorigen FROM \"facturas comext\" WHERE idfactura = :f"),
                  {{"f", fa}}),
              1);
    // Counted by invoice and not by complement id, so that rows left under the old header would be
    // found too. The new header has no goods yet, hence zero.
    EXPECT_EQ(cuenta("facturas comext detalles", "idfactura", fa), 0);
    EXPECT_EQ(cuenta("facturas comext descripciones", "idfactura", fa), 0);
}

// Checks the refusals of the foreign-trade header and goods line, and that the operation type is
// demanded depending on the version.
TEST_F(Complementos, ForeignTradeCodes) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const int fa = factura(QStringLiteral("E"), 2);
    const Rate r = Rate::fromString(QStringLiteral("18.5"));
    auto cabecera = [&](int factura, const char *version, int tipoOp, int pedimento, int incoterm, Rate tc,
                        const char *total, int emisor, int receptor, int destinatario) {
        return f().AltaFacturaComExt(factura, QString::fromLatin1(version), 0, tipoOp, pedimento, {}, {}, incoterm,
                                     false, {}, tc, pesos(total), emisor, 0, receptor, destinatario);
    };
    // A valid header on version 3.3 with one goods line, "A1". The line cases need the header as
    // parent, and the repeated identification case needs "A1" to be stored already.
    const int id = cabecera(fa, "3.3", 2, 1, 7, r, "10", 1, 3, 0);
    ASSERT_GT(id, 0);
    ASSERT_GT(f().AltaFacturaComExtDet(id, fa, 0, QStringLiteral("A1"), QStringLiteral("01"), {}, pesos("1"), 6,
                                       pesos("1"), pesos("1"), {}, {}, {}, {}, false),
              0);
    auto linea = [&](int comext, int factura, const char *ident, const char *frac, const char *cant, int unidad,
                     const char *unitario, const char *dolares) {
        return f().AltaFacturaComExtDet(comext, factura, 0, QString::fromLatin1(ident), QString::fromLatin1(frac), {},
                                        pesos(cant), unidad, pesos(unitario), pesos(dolares), {}, {}, {}, {}, false);
    };
    // Every header case uses version 3.3 except the one that leaves it blank. The addressee is
    // optional, so 0 passes in the other cases and -1 is what gives -310. An exchange rate built
    // with Rate() counts as missing.
    qv::test::revisa(
        f(), {
                 {"sin factura", [&] { return cabecera(0, "3.3", 2, 1, 7, r, "1", 1, 3, 0); }, -300,
                  "El idfactura no debe estar vacío. "},
                 {"sin versión", [&] { return cabecera(fa, " ", 2, 1, 7, r, "1", 1, 3, 0); }, -301,
                  "Debe indicarse la version del complemento. "},
                 {"sin tipo de operación", [&] { return cabecera(fa, "3.3", 0, 1, 7, r, "1", 1, 3, 0); }, -302,
                  "Debe indicarse el tipo de operación. "},
                 {"sin pedimento", [&] { return cabecera(fa, "3.3", 2, 0, 7, r, "1", 1, 3, 0); }, -303,
                  "Debe indicarse la clave de pedimento. "},
                 {"sin incoterm", [&] { return cabecera(fa, "3.3", 2, 1, 0, r, "1", 1, 3, 0); }, -305,
                  "Debe indicarse la clave INCOTERM. "},
                 {"sin tipo de cambio", [&] { return cabecera(fa, "3.3", 2, 1, 7, Rate(), "1", 1, 3, 0); }, -306,
                  "Debe indicarse el tipo de cambio en dólares de la operación. "},
                 {"sin total", [&] { return cabecera(fa, "3.3", 2, 1, 7, r, "0", 1, 3, 0); }, -307,
                  "Debe indicarse el total en dólares de la operación. "},
                 {"sin emisor", [&] { return cabecera(fa, "3.3", 2, 1, 7, r, "1", 0, 3, 0); }, -308,
                  "Debe indicarse el emisor de la operación. "},
                 {"sin receptor", [&] { return cabecera(fa, "3.3", 2, 1, 7, r, "1", 1, 0, 0); }, -309,
                  "Debe indicarse el receptor de la operacón. "},
                 {"destinatario inválido", [&] { return cabecera(fa, "3.3", 2, 1, 7, r, "1", 1, 3, -1); }, -310,
                  "Debe indicarse el destinatario de la operación. "},
                 {"línea sin complemento", [&] { return linea(999999, fa, "B", "01", "1", 6, "1", "1"); }, -300,
                  "El idfactura com ext no debe estar vacío. "},
                 {"línea sin identificación", [&] { return linea(id, fa, " ", "01", "1", 6, "1", "1"); }, -301,
                  "Debe indicarse la No. de Identificación. "},
                 {"línea sin fracción", [&] { return linea(id, fa, "B", "", "1", 6, "1", "1"); }, -302,
                  "Debe indicarse la fracción arancelaria. "},
                 {"línea sin cantidad", [&] { return linea(id, fa, "B", "01", "0", 6, "1", "1"); }, -303,
                  "Debe indicarse la cantidad de aduana. "},
                 {"línea sin unidad", [&] { return linea(id, fa, "B", "01", "1", 0, "1", "1"); }, -304,
                  "Debe indicarse la unidad de aduana. "},
                 {"línea sin valor unitario", [&] { return linea(id, fa, "B", "01", "1", 6, "0", "1"); }, -305,
                  "Debe indicarse el valor unitario. "},
                 {"línea sin dólares", [&] { return linea(id, fa, "B", "01", "1", 6, "1", "0"); }, -306,
                  "Debe indicarse el valor en dolares. "},
                 {"identificación repetida", [&] { return linea(id, fa, "A1", "01", "1", 6, "1", "1"); }, -307,
                  "Ya se encuentra este no de identificación. "},
                 {"línea de otra factura", [&] { return linea(id, 0, "B", "01", "1", 6, "1", "1"); }, -308,
                  "El idfactura no debe estar vacío. "},
             });
    // The refused header changes left the stored complement and its line in place.
    EXPECT_EQ(f().IDFacturaComExt(fa), id);
    // The count also shows that no refused goods line was inserted: "A1" is still the only one.
    EXPECT_EQ(cuenta("facturas comext detalles", "idfacturacomext", id), 1);
    // A 4.0 invoice's complement (foreign trade 2.0) has no operation type to ask for.
    const int fa40 = factura(QStringLiteral("E"), 3);
    // With 3.3 the same operation type 0 gives -302 in the table above, so the version decides
    // whether it is required. A separate invoice is used so that the complement checked just
    // before is not replaced.
    EXPECT_GT(cabecera(fa40, "4.0", 0, 1, 7, r, "1", 1, 3, 0), 0) << f().MensajeError.toStdString();
}

}  // namespace
