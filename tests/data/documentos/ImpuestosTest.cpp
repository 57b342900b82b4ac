// Federal taxes: the record of a period, its payment rows, the posting of a
// payment by cheque (accounts, balance, refusals), the paying cheque, the
// deletion; the provisional-payment declarations and their lines.
#include "tests/data/documentos/CajaImpuestosFixture.h"
#include "tests/support/LibrosCuadran.h"

using qv::Currency;
using qv::test::FechaPago;
using qv::test::money;

namespace {

// Each test builds a tax with impuesto(), records it with alta(), posts the bank's side with
// pagoBanco() and the tax's side with paga(), then reads the cargos back with delImpuesto(). The
// helpers check with EXPECT, so after a failure the test runs on with the bad id and later checks
// may fail as a consequence; look at the first failure.
class Impuestos : public qv::test::CajaImpuestosDb {
protected:
    int tipo(const char *nombre) {
        const int id = int(scalar(QStringLiteral("SELECT idtipoimpuesto FROM \"tipos impuesto\" WHERE tipoimpuesto = :t"),
                                  {{"t", QString::fromUtf8(nombre)}}));
        EXPECT_GT(id, 0) << nombre;
        return id;
    }
    // A valid tax for 2024 that tests then spoil or vary. The total is the sum of its three parts:
    // "1000", "20" and "30" give 1050, which a cheque must pay to settle it. The declaration type
    // keeps the struct's default, which the record procedure accepts.
    Tfunc::Impuesto impuesto(const char *tipoImpuesto, const char *importe, const char *actualizacion = "0",
                             const char *recargos = "0", int mes = 4) {
        Tfunc::Impuesto i;
        i.idEmpresa = 1;
        i.idSucursal = 1;
        i.idTipoImpuesto = tipo(tipoImpuesto);
        i.ejercicio = 2024;
        i.mes = mes;
        i.totalImpuesto = i.impuesto = money(importe);
        i.actualizacion = money(actualizacion);
        i.recargos = money(recargos);
        i.totalContribuciones = i.total = i.totalImpuesto + i.actualizacion + i.recargos;
        i.lineaCaptura = QStringLiteral("0424ABCD1234");
        return i;
    }
    // A second call with the same type and month gives back the first record's id, so a test that
    // needs two separate taxes must change one of them.
    int alta(const Tfunc::Impuesto &i) {
        const int id = f().AltaImpuesto(i);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // A cheque paying `importe` with the bank's abono as the paying windows
    // post it, under a new movement number (returned in `mov`).
    int pagoBanco(const char *importe, int &mov) {
        // The cheque comes first because its id goes into the ledger line twice, as the document
        // and as the reference. Until paga() posts the tax's cargos under the same `mov`, the
        // movement is off balance by the whole amount.
        const int ch = f().AltaCheques(cheque(importe));
        EXPECT_GT(ch, 0) << f().MensajeError.toStdString();
        mov = f().SiguienteNumMovimiento();
        linea(mov, "Abono", banco_, money(importe), ch, "CH", 0, ch, "CH", "CH", 120);
        return ch;
    }
    // Register row and posting of one tax paid by `cheque`.
    int paga(int idImpuesto, int cheque, const char *importe, int mov) {
        // The payment row and the posting take the same cheque and amount, so that the tax's
        // balance and the ledger agree. The type "CH" and number 120 repeat those of pagoBanco(),
        // which puts both sides of the movement in one póliza.
        const int reg = f().AltaImpuestoRegistro(idImpuesto, FechaPago, QStringLiteral("Pagado"), QStringLiteral("Abono"),
                                                 QStringLiteral("Cheque"), money(importe), cheque, 0, 0);
        EXPECT_GT(reg, 0) << f().MensajeError.toStdString();
        const int r = f().AltaImpuestoConta(idImpuesto, cheque, money(importe), FechaPago, mov, QStringLiteral("CH"), 120);
        EXPECT_GT(r, 0) << f().MensajeError.toStdString();
        return r;
    }
    // The cargos of one tax in posting order. The bank's abono is not among them, since
    // pagoBanco() posts it under document "CH".
    QStringList delImpuesto(int idImpuesto) {
        return lineas(QStringLiteral("documento = 'Imp Fed.' AND iddocumento = :i"), {{"i", idImpuesto}});
    }
};

// The record's refusals, each with its text; a period written again is the
// same record until it has payments.
TEST_F(Impuestos, RecordingATaxOfAPeriod) {
    // `cambia` spoils one field of an otherwise valid tax, so the code that comes back can only be
    // due to that field.
    struct Caso {
        std::function<void(Tfunc::Impuesto &)> cambia;
        int codigo;
        const char *mensaje;
    };
    // A type id of 0 and one that is not in the table get the same refusal, blanks count as no
    // declaration type, and a bad month and a bad year share one code.
    const Caso casos[] = {
        {[](Tfunc::Impuesto &i) { i.idTipoImpuesto = 0; }, -180, "Debe seleccionar el tipo de impuesto. "},
        {[](Tfunc::Impuesto &i) { i.idTipoImpuesto = 999999; }, -180, "Debe seleccionar el tipo de impuesto. "},
        {[](Tfunc::Impuesto &i) { i.tipoDeclaracion = QStringLiteral("  "); }, -181, "Debe seleccionar el tipo de declaración. "},
        {[](Tfunc::Impuesto &i) { i.mes = 13; }, -182,
         "Debe seleccionar correctamente el período que corresponde a la declaración. "},
        {[](Tfunc::Impuesto &i) { i.ejercicio = 0; }, -182,
         "Debe seleccionar correctamente el período que corresponde a la declaración. "},
    };
    for (const Caso &c : casos) {
        Tfunc::Impuesto i = impuesto("ISR", "100");
        c.cambia(i);
        EXPECT_EQ(f().AltaImpuesto(i), c.codigo);
        EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
    }
    // No refused tax may leave a row. The count covers the whole table, so it also relies on the
    // demo firm starting without taxes, and it must stay ahead of the first successful alta().
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM impuestos")), 0);

    const int id = alta(impuesto("ISR", "100"));
    // The same type and period again rewrites the record: its total becomes 120, not 220, and the
    // id stays the same.
    EXPECT_EQ(f().AltaImpuesto(impuesto("ISR", "120")), id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT totalcontribuciones FROM impuestos WHERE idimpuesto = :i"), {{"i", id}}),
              money("120").raw());
    // Only the month differs from the record above, and that is enough for a record of its own.
    EXPECT_NE(alta(impuesto("ISR", "120", "0", "0", 5)), id);

    // Payment rows: never above the balance, none once settled.
    const int ch = f().AltaCheques(cheque("120"));
    struct Pago {
        const char *importe;
        int codigo;
        const char *mensaje;
    };
    // The order matters, as each row works on the balance left by the one before. Against 120, a
    // payment of 120.01 is refused; 20 leaves 100, and 100 leaves 0. The last one then gets the
    // code for a settled tax, not the one for an amount above the balance.
    const Pago pagos[] = {
        {"120.01", -187, "No se pudo insertar el registro de impuesto. "},
        {"20", 1, nullptr},
        {"100", 1, nullptr},
        {"1", -186, "El impuesto ya está pagado. "},
    };
    for (const Pago &p : pagos) {
        const int r = f().AltaImpuestoRegistro(id, FechaPago, QStringLiteral("Pagado"), QStringLiteral("Abono"),
                                               QStringLiteral("Cheque"), money(p.importe), ch, 0, 0);
        // The 1 in the table stands for any positive result, since the id of a new payment row is
        // not known beforehand.
        if (p.codigo > 0) {
            EXPECT_GT(r, 0) << f().MensajeError.toStdString();
        } else {
            EXPECT_EQ(r, p.codigo) << p.importe;
            EXPECT_EQ(f().MensajeError.toStdString(), p.mensaje);
        }
    }
    qv::db::Query v(business(), QStringLiteral("SELECT cantidadpagada, saldoapagar, estadoregistro FROM "
                                               "vista_impuestos_datos_principales WHERE idimpuesto = :i"));
    v.bind(QStringLiteral("i"), id);
    v.open();
    EXPECT_EQ(v.field(QStringLiteral("cantidadpagada")).asCurrency(), money("120"));
    EXPECT_EQ(v.field(QStringLiteral("estadoregistro")).asString(), QStringLiteral("Pagado"));
    v.close();
    // This is the call that rewrote the record further up, with another amount; now that payments
    // exist it is refused with -184.
    EXPECT_EQ(f().AltaImpuesto(impuesto("ISR", "130")), -184);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se puede modificar el impuesto, porque tiene pagos relacionados. ");
}

// The posting procedure's refusals, with its own texts for codes the record
// procedure also uses; none leaves a line.
TEST_F(Impuestos, PostingRefusals) {
    // pagoBanco() posts the cheque's abono, and no posting in this test adds the cargos to match
    // it, so the movement stays off balance to the end.
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const int id = alta(impuesto("ISR", "100"));
    Tfunc::Impuesto ceros = impuesto("IVA", "0");
    const int enCeros = alta(ceros);
    int mov = 0;
    const int ch = pagoBanco("100", mov);
    const int sinDeclaracion = alta(impuesto("IETU", "100"));
    // AltaImpuesto itself refuses a blank declaration type or a bad period, so these two taxes are
    // recorded valid and then spoiled by SQL; otherwise the posting's own checks could not be
    // reached. Each tax in this test has a different type, because all share one month and would
    // otherwise be the same record.
    exec(QStringLiteral("UPDATE impuestos SET tipodeclaracion = '' WHERE idimpuesto = :i"), {{"i", sinDeclaracion}});
    const int sinPeriodo = alta(impuesto("IDE", "100"));
    exec(QStringLiteral("UPDATE impuestos SET mes = 0 WHERE idimpuesto = :i"), {{"i", sinPeriodo}});
    struct Caso {
        int impuesto, cheque;
        const char *importe;
        int movimiento;
        const char *poliza;
        int numPoliza, codigo;
        const char *mensaje;
    };
    // Each row departs from a posting that would be valid in one respect only. For the amount,
    // both a negative one and one a cent above the total of 100 are refused. The tax in zeros is
    // refused here because 5 is paid against it; the call after the loop pays nothing and
    // succeeds.
    const Caso casos[] = {
        {0, ch, "100", mov, "CH", 120, -180, "Debe seleccionar el impuesto. "},
        {999999, ch, "100", mov, "CH", 120, -180, "Debe seleccionar el impuesto. "},
        {sinDeclaracion, ch, "100", mov, "CH", 120, -181, "Debe seleccionar un tipo de declaración válido. "},
        {sinPeriodo, ch, "100", mov, "CH", 120, -182, "Debe seleccionar correctamente el período de la declaración. "},
        {enCeros, ch, "5", mov, "CH", 120, -183, "El total de contribuciones es cero, y no es válido para efectuar el pago. "},
        {id, 0, "100", mov, "CH", 120, -184, "Debe seleccionar el cheque. "},
        {id, 999999, "100", mov, "CH", 120, -184, "Debe seleccionar el cheque. "},
        {id, ch, "-1", mov, "CH", 120, -185, "Debe seleccionar la cantidad pagada. "},
        {id, ch, "100.01", mov, "CH", 120, -185, "Debe seleccionar la cantidad pagada. "},
        {id, ch, "100", 0, "CH", 120, -186, "Debe seleccionar el numero de movimiento. "},
        {id, ch, "100", mov, " ", 120, -187, "Debe seleccionar el tipo de póliza. "},
        {id, ch, "100", mov, "CH", 0, -188, "Debe seleccionar el número de póliza. "},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(f().AltaImpuestoConta(c.impuesto, c.cheque, money(c.importe), FechaPago, c.movimiento,
                                        QString::fromLatin1(c.poliza), c.numPoliza),
                  c.codigo)
            << c.codigo;
        EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
    }
    // A tax declared in zeros posts nothing and is no failure.
    EXPECT_EQ(f().AltaImpuestoConta(enCeros, 0, Currency(), FechaPago, mov, QStringLiteral("CH"), mov), 1);
    // A type without an account in the chart is refused whole.
    const int subsidio = alta(impuesto("Subsidio al empleo", "100"));
    // Zero or any negative code passes here; it is the text that identifies the refusal.
    EXPECT_LE(f().AltaImpuestoConta(subsidio, ch, money("100"), FechaPago, mov, QStringLiteral("CH"), 120), 0);
    EXPECT_EQ(f().MensajeError.toStdString(), "Error desconocido. No se registró la contabilidad del impuesto. ");
    // Counts the lines of all taxes, so it covers every call above, including the one for the tax
    // in zeros. The cheque's abono has another document name and does not count.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Imp Fed.'")), 0);
}

// A payment of ISR with updating and surcharges and one of retained IVA: the
// cargos hit the chosen accounts and, with the bank's abono, balance.
TEST_F(Impuestos, PostingHitsTheChosenAccountsAndBalances) {
    // The ids are taken before any posting, because subcuenta() may have to create the accounts
    // and the cargos below are expected on exactly these. The last two hang from the same major
    // account.
    const int anticipoISR = subcuenta("ANTICIPOS DE IMPUESTOS", "Anticipos ISR");
    const int actualizaciones = subcuenta("GASTOS FINANCIEROS", "Actualizaciones de impuestos");
    const int honorarios = subcuenta("IMPUESTOS POR PAGAR", "Retenciones IVA 10% Honorarios");
    const int fletes = subcuenta("IMPUESTOS POR PAGAR", "Retenciones IVA 4% Fletes");

    const int isr = alta(impuesto("ISR", "1000", "20", "30"));
    int mov = 0;
    const int ch = pagoBanco("1050", mov);
    paga(isr, ch, "1050", mov);
    // Without a "Recargos" subaccount the surcharges join the updating's.
    EXPECT_EQ(delImpuesto(isr), QStringList({l(anticipoISR, "Cargo", "1000"), l(actualizaciones, "Cargo", "20"),
                                             l(actualizaciones, "Cargo", "30")}));
    // The cargos 1000 + 20 + 30 equal the bank's abono of 1050.
    EXPECT_TRUE(descuadre(mov).isZero());
    // Four lines: the three cargos and the bank's abono. All of them must carry the cheque as
    // reference and the same póliza.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :m AND documentoref = 'CH' "
                                    "AND iddocumentoref = :c AND tipopoliza = 'CH' AND numpoliza = 120"),
                     {{"m", mov}, {"c", ch}}),
              4);
    EXPECT_EQ(f().IDChequePagoImpuesto(isr), ch);

    // Half of another month's ISR: each part in its proportion.
    const int mitad = alta(impuesto("ISR", "1000", "20", "30", 5));
    // A fresh movement number for each payment keeps the balance check of one from seeing the
    // lines of another.
    int mov2 = 0;
    const int ch2 = pagoBanco("525", mov2);
    paga(mitad, ch2, "525", mov2);
    // 525 of 1050 is one half, so 1000, 20 and 30 become 500, 10 and 15. The lines are read before
    // the second cheque is posted, which would add its own cargos to the same tax.
    EXPECT_EQ(delImpuesto(mitad), QStringList({l(anticipoISR, "Cargo", "500"), l(actualizaciones, "Cargo", "10"),
                                               l(actualizaciones, "Cargo", "15")}));
    EXPECT_TRUE(descuadre(mov2).isZero());
    int mov3 = 0;
    // The second 525 completes the 1050, so the tax ends up settled by two cheques.
    const int ch3 = pagoBanco("525", mov3);
    paga(mitad, ch3, "525", mov3);
    EXPECT_EQ(f().IDChequePagoImpuesto(mitad), 0);  // paid in two cheques
    // An unknown tax also gives 0, so a caller cannot tell it from a tax paid with several
    // cheques.
    EXPECT_EQ(f().IDChequePagoImpuesto(999999), 0);

    // Retained IVA: the retention subaccounts are cleared up to what each
    // holds, in their order; the rest goes to the first.
    const int otra = f().SiguienteNumMovimiento();
    const QDateTime antes(QDate(2024, 4, 30), QTime(0, 0));
    // The two abonos give the retention accounts 100 and 80 to clear, and the bank's cargo of 180
    // closes the movement. The document name "Prueba" keeps these lines out of delImpuesto().
    linea(otra, "Abono", honorarios, money("100"), 1, "Prueba", 0, 0, "", "Diario", 1, antes);
    linea(otra, "Abono", fletes, money("80"), 1, "Prueba", 0, 0, "", "Diario", 1, antes);
    linea(otra, "Cargo", banco_, money("180"), 1, "Prueba", 0, 0, "", "Diario", 1, antes);
    const int retenido = alta(impuesto("IVA con otras Retenciones Pagadas", "150"));
    int mov4 = 0;
    const int ch4 = pagoBanco("150", mov4);
    paga(retenido, ch4, "150", mov4);
    // The first account is cleared of its whole 100 and the second gives the other 50 of its 80.
    // As 150 is less than the 180 held, nothing is left over to go to the first.
    EXPECT_EQ(delImpuesto(retenido), QStringList({l(honorarios, "Cargo", "100"), l(fletes, "Cargo", "50")}));
    EXPECT_TRUE(descuadre(mov4).isZero());
}

// A tax a cheque paid is not deleted; deleting the cheque takes the tax's
// payment rows and cargos with it, and then the tax goes.
TEST_F(Impuestos, DeletingTaxesAndTheirPayments) {
    const int id = alta(impuesto("Ret. Sal", "300"));
    int mov = 0;
    const int ch = pagoBanco("300", mov);
    paga(id, ch, "300", mov);
    EXPECT_EQ(f().EliminarImpuesto(id), -249);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se puede eliminar el impuesto debido a que hay cheques relacionados. ");
    // The refused deletion must leave the tax's single cargo in place.
    EXPECT_EQ(delImpuesto(id).size(), 1);

    EXPECT_GT(f().EliminarCheque(ch), 0) << f().MensajeError.toStdString();
    EXPECT_TRUE(delImpuesto(id).isEmpty());
    // Counting by movement includes the bank's abono, so both sides of the entry must be gone, not
    // just the tax's cargos.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :m"), {{"m", mov}}), 0);
    // The full 300 is owed again, which shows that the payment row went with the cheque.
    EXPECT_EQ(scalar(QStringLiteral("SELECT saldoapagar FROM vista_impuestos_datos_principales WHERE idimpuesto = :i"),
                     {{"i", id}}),
              money("300").raw());
    EXPECT_EQ(f().EliminarImpuesto(id), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM impuestos WHERE idimpuesto = :i"), {{"i", id}}), 0);
    // Deleting a tax that is already gone is a refusal, not a success.
    EXPECT_EQ(f().EliminarImpuesto(id), -250);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se pudo eliminar el impuesto. ");
}

// Declarations: the refusals with their texts, a success with no text, one
// record per month, and payment data guarded by the accountant's key.
TEST_F(Impuestos, DeclarationsAndTheirLines) {
    const int catalogo = int(scalar(QStringLiteral("SELECT iddeclaracioncatalogo FROM \"declaraciones catalogo\" "
                                                   "WHERE nomdeclaracionfijo = 'PAGO REFERENCIADO IVA'")));
    ASSERT_GT(catalogo, 0);
    // Gives a new valid declaration on each call, so that a field spoiled by one case does not
    // carry over to the next.
    auto declaracion = [&] {
        Tfunc::Declaracion d;
        d.idDecCatalogo = catalogo;
        d.idEmpresa = 1;
        d.idSucursal = 1;
        d.ejercicio = 2024;
        d.mes = 4;
        d.cantidadPagar = money("1500");
        return d;
    };
    const char *errorGeneral =
        "Hubo errores en el registro de la declaración, favor de consultar a su administrador de sistemas. ";
    struct Caso {
        std::function<void(Tfunc::Declaracion &)> cambia;
        int codigo;
        const char *mensaje;
    };
    // A blank declaration type (-14) is told apart from one that is not recognised (-15). In the
    // last case an id that does not exist is refused; no new record is made in its place.
    const Caso casos[] = {
        {[](Tfunc::Declaracion &d) { d.idDecCatalogo = 0; }, -10, "Debe seleccionar el tipo catálogo de declaración. "},
        {[](Tfunc::Declaracion &d) { d.ejercicio = 0; }, -11, "Debe seleccionar un ejercicio válido. "},
        {[](Tfunc::Declaracion &d) { d.mes = 0; }, -12, "Debe seleccionar un mes válido. "},
        {[](Tfunc::Declaracion &d) { d.idEmpresa = 0; }, -13, "Debe seleccionar estar seleccionada la empresa. "},
        {[](Tfunc::Declaracion &d) { d.tipoDeclaracion = QStringLiteral(" "); }, -14,
         "Debe seleccionar el tipo de declaración. "},
        {[](Tfunc::Declaracion &d) { d.tipoDeclaracion = QStringLiteral("Anual"); }, -15,
         "Debe seleccionar un tipo de declaración válido. "},
        {[](Tfunc::Declaracion &d) { d.idDeclaracion = 999999; }, -17, errorGeneral},
    };
    for (const Caso &c : casos) {
        Tfunc::Declaracion d = declaracion();
        c.cambia(d);
        EXPECT_EQ(f().AltaDeclaraciones(d), c.codigo);
        EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
    }

    Tfunc::Declaracion d = declaracion();
    const int id = f().AltaDeclaraciones(d);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // The loop above left a refusal's text behind, so an empty message shows that a successful
    // save clears it.
    EXPECT_TRUE(f().MensajeError.isEmpty());
    EXPECT_EQ(f().AltaDeclaraciones(d), id);  // the month sent again as new
    // From here on `d` names the stored record. Payment data can be filled in the first time
    // without `autorizaCP`; once stored, a changed operation number is refused until that flag is
    // set, and then the same data goes through.
    d.idDeclaracion = id;
    d.fechaPago = FechaPago;
    d.numOperacion = QStringLiteral("OP-1");
    d.autorizado = true;
    EXPECT_EQ(f().AltaDeclaraciones(d), id);
    d.numOperacion = QStringLiteral("OP-2");
    EXPECT_EQ(f().AltaDeclaraciones(d), -16);
    EXPECT_EQ(f().MensajeError.toStdString(), "No tiene permisos para modificar los datos del pago. ");
    d.autorizaCP = true;
    EXPECT_EQ(f().AltaDeclaraciones(d), id);
    EXPECT_TRUE(f().MensajeError.isEmpty());
    // Four successful saves and one refused, all on the same row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM declaraciones")), 1);

    EXPECT_GT(f().AltaDeclaracionesDet(id, 7, QStringLiteral("IVA causado"), 173, money("2000")), 0);
    EXPECT_TRUE(f().MensajeError.isEmpty());
    // The same line sent again takes the new amount: 2100, not 4100.
    EXPECT_GT(f().AltaDeclaracionesDet(id, 7, QStringLiteral("IVA causado"), 173, money("2100")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT importe FROM \"declaraciones detalles\" WHERE iddeclaracion = :d"), {{"d", id}}),
              money("2100").raw());
    EXPECT_EQ(f().AltaDeclaracionesDet(999999, 8, QStringLiteral("X"), 173, Currency()), -10);
    EXPECT_EQ(f().MensajeError.toStdString(), "Debe seleccionar la declaración. ");
    // The declaration is valid this time, so the refusal comes from the concept of 0.
    EXPECT_EQ(f().AltaDeclaracionesDet(id, 8, QStringLiteral("X"), 0, Currency()), -11);
    EXPECT_EQ(f().MensajeError.toStdString(), "Debe seleccionar un concepto. ");
}

}  // namespace
