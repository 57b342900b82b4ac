// Charge-note collections on the demo firm: the spread and save on each
// currency case against the note's register and balance and the voucher's
// movement, the deletion of the voucher or of its line, and the refusals.
#include "tests/support/Rechazos.h"
#include "tests/treasury/depositos/DepositosFixture.h"
#include "treasury/depositos/CobranzaNotas.h"

namespace qv::test {
namespace {

// Collects charge notes through the load, spread and save calls and reads the results back from
// the database. A test writes a note with nota, sets the voucher's value, and the day's rate where
// the case needs one, on the shared state e, then loads the note by its number, which also fixes
// the amount collected. The loaded rows go into a save, whose guarda leaves the voucher's and the
// movement's ids in e. So value and rate have to be set before the load, and checks that use
// e.IDFicha or e.NumMovimiento belong after the save.
class CobranzaNotasTest : public Depositos {
protected:
    // The save gets a single saver, for charge notes, with a condition that asks for a collected
    // total above zero. The saver holds the rows by reference, so the vector passed in must
    // outlive the returned object, and changes made to it before guarda are what gets saved.
    GuardadoFicha guardadoNotas(std::vector<FilaNota> &notas) {
        return guardadoCon(
            {{[](const EstadoDeposito &est) { return est.TotalCobradoNotas > Currency(); }, false,
              [&notas](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaNotasCargo(est, notas, c); }}});
    }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper but not
    // the calling test, which goes on with whatever rows it has. Both messages must be empty, so a
    // note expected to be refused has to be loaded through agregaNota directly.
    void cargaNota(std::vector<FilaNota> &notas, const QString &texto) {
        CargaFactura c;
        agregaNota(e, notas, texto, true, c);
        ASSERT_TRUE(c.mensajes.isEmpty() && c.mensajeInmediato.isEmpty())
            << c.mensajes.toStdString() << c.mensajeInmediato.toStdString();
    }
    // The note's register rows: amount, balance before and after, state.
    QStringList registro(int idNota) {
        // Ordered by the register's own id, so a note collected several times lists its rows in id
        // order. A collection of 300.00 on a balance of 500.00 reads "300.00 500.00 200.00
        // Pendiente de pago", and a note without register rows gives an empty list.
        db::Query q(business(), QStringLiteral("SELECT cantidadpagada, saldoanterior, saldonuevo, estadoregistro, "
                                               "idfichadeposito FROM \"notas registro\" WHERE idnota = :n "
                                               "ORDER BY idnotaregistro"));
        q.bind(QStringLiteral("n"), idNota);
        QStringList l;
        for (q.open(); !q.eof(); q.next())
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.field(QStringLiteral("cantidadpagada")).asCurrency().toString(2),
                          q.field(QStringLiteral("saldoanterior")).asCurrency().toString(2),
                          q.field(QStringLiteral("saldonuevo")).asCurrency().toString(2),
                          q.field(QStringLiteral("estadoregistro")).asString());
        return l;
    }
    // The sum is in Currency's raw units, to be compared with another raw value. COALESCE turns a
    // movement without lines of this type into 0 instead of null.
    qint64 sumaMovimiento(const char *tipo) {
        return uno(QStringLiteral("SELECT COALESCE(SUM(importe), 0) FROM contabilidad WHERE nummovimiento = :n AND "
                                  "tipomovimiento = :t"),
                   {{"n", e.NumMovimiento}, {"t", QString::fromLatin1(tipo)}});
    }
};

// Each currency case: the amounts the spread gives, the voucher line, the
// register row and the note's new balance, and a balanced movement.
TEST_F(CobranzaNotasTest, CadaMonedaDejaRegistroSaldoYPolizaCuadrada) {
    // Amounts are text so that they are compared to the cent. In the dollar note on a peso
    // account, 2,000.00 pesos at 20 buy 100.00 dollars. At the note's own rate of 18.5 they were
    // worth 1,850.00, so the fluctuation is 1,850.00 − 100.00 = 1,750.00, and the loss is 2,000.00
    // − 100.00 − 1,750.00 = 150.00. The voucher line then holds 2,000.00 pesos while the register
    // row and the balance stay in dollars.
    const struct {
        const char *caso;
        bool cuentaDolares, notaDolares;
        const char *valor, *tcDia, *total, *saldo, *tcNota;
        const char *cobrado, *fluct, *perdUt, *linea, *registro, *saldoNuevo, *estado;
    } casos[] = {
        {"nota en pesos, cuenta en pesos", false, false, "300", "0", "500", "500", "1", "300.00", "0.00", "0.00",
         "300.00", "300.00 500.00 200.00 Pendiente de pago", "200.00", "Pendiente de pago"},
        // The dollars still free, with no conversion.
        {"nota en pesos, cuenta en dólares", true, false, "100", "18", "250", "250", "1", "100.00", "0.00", "0.00",
         "100.00", "100.00 250.00 150.00 Pendiente de pago", "150.00", "Pendiente de pago"},
        {"nota en dólares, cuenta en pesos", false, true, "2000", "20", "100", "100", "18.5", "100.00", "1750.00",
         "150.00", "2000.00", "100.00 100.00 0.00 Pagado", "0.00", "Pagado"},
        {"nota en dólares, cuenta en dólares", true, true, "60", "19", "100", "80", "18", "60.00", "0.00", "0.00",
         "60.00", "60.00 80.00 20.00 Pendiente de pago", "20.00", "Pendiente de pago"},
    };
    // The voucher takes the number before the increment and the note the one after: voucher 40
    // collects note 41, voucher 41 collects note 42. Neither series repeats a number within the
    // loop.
    int numero = 40;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A fresh state drops the ids and totals left by the previous case's save. The fixed
        // accounts and the bank account have to be loaded again after it.
        e = EstadoDeposito();
        cargaCuentasFijas(e);
        ASSERT_TRUE(cargaCuentaBanco(e, c.cuentaDolares ? bancoDolares : bancoPesos));
        e.Ejercicio = 2024;
        e.Mes = e.NumDeposito = 6;
        e.FechaFicha = QDate(2024, 6, 10);
        e.NumFicha = numero;
        e.TipoCambio = Rate::fromString(QString::fromLatin1(c.tcDia));
        e.ValorFicha = Currency::fromString(QString::fromLatin1(c.valor));
        const int id = nota(++numero, c.notaDolares, Currency::fromString(QString::fromLatin1(c.total)),
                            Currency::fromString(QString::fromLatin1(c.saldo)), c.tcNota);
        std::vector<FilaNota> notas;
        cargaNota(notas, QStringLiteral("NC%1").arg(numero));
        ASSERT_EQ(notas.size(), 1u);
        EXPECT_EQ(notas[0].cobrado.toString(2), QString::fromLatin1(c.cobrado));
        EXPECT_EQ(notas[0].fluctuacion.toString(2), QString::fromLatin1(c.fluct));
        EXPECT_EQ(notas[0].perdidaUtilidad.toString(2), QString::fromLatin1(c.perdUt));
        // The load has already spread the voucher: in all four cases the note can absorb its whole
        // value, so nothing is left over.
        EXPECT_TRUE(e.SaldoFicha.isZero()) << e.SaldoFicha.toString(2).toStdString();
        auto g = guardadoNotas(notas);
        ASSERT_TRUE(g.revisaSaldo().mensaje.isEmpty());
        ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
        EXPECT_EQ(registro(id), QStringList{QString::fromLatin1(c.registro)});
        EXPECT_EQ(saldoNota(id).toString(2), QString::fromLatin1(c.saldoNuevo));
        EXPECT_EQ(estadoNota(id), QString::fromLatin1(c.estado));
        // Asking for idnotaregistro above 0 also checks that the voucher line is linked to a
        // register row. Without the link the query would not find the line.
        EXPECT_EQ(Currency::fromRaw(uno(QStringLiteral("SELECT cantidadpagada FROM \"fichas deposito detalles\" "
                                                       "WHERE idficha = :f AND idnota = :n AND idnotaregistro > 0"),
                                        {{"f", e.IDFicha}, {"n", id}}))
                      .toString(2),
                  QString::fromLatin1(c.linea));
        EXPECT_EQ(sumaMovimiento("Cargo"), sumaMovimiento("Abono"));
        EXPECT_FALSE(f().FichaDescuadrada(e.IDFicha));
    }
}

// A collection row the database refuses tells why, in the save's message: the
// note's balance lowered by another user since the load, or a rule of the
// database on the note.
TEST_F(CobranzaNotasTest, ElCobroRechazadoDiceElMotivo) {
    const struct {
        const char *caso;
        int numero;
        bool regla;
        const char *motivo;
    } casos[] = {
        {"saldo ya cobrado", 70, false, "La cantidad cobrada es mayor que el saldo de la nota de cargo. "},
        {"regla de la base", 71, true, "nota bloqueada"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const int id = nota(c.numero, false, Currency(800), Currency(700));
        e.ValorFicha = Currency(700);
        std::vector<FilaNota> notas;
        cargaNota(notas, QStringLiteral("NC%1").arg(c.numero));
        // Both obstacles are put in place after the load, so the row still carries 700.00 and it
        // is the save that meets them. In the first case the balance drops to 100.00 behind the
        // loaded row; in the second the database rejects the update of the note.
        if (c.regla)
            rechazaEscrituras(business(), QStringLiteral("notas"), Escritura::Cambio, QString::fromUtf8(c.motivo));
        else
            exec(QStringLiteral("UPDATE notas SET saldoapagar = :s WHERE idnota = :n"),
                 {{"s", QVariant::fromValue(Currency(100).raw())}, {"n", id}});
        auto g = guardadoNotas(notas);
        EXPECT_FALSE(g.guarda());
        EXPECT_TRUE(g.mensajes.join(u'|').contains(QString::fromUtf8(c.motivo))) << g.mensajes.join(u'|').toStdString();
        // The refused save must also leave no register row behind.
        EXPECT_TRUE(registro(id).isEmpty());
    }
}

// Deleting the voucher, or only its line, gives the note the balance it had.
TEST_F(CobranzaNotasTest, BorrarLaFichaOLaLineaDevuelveLaNotaASuSaldo) {
    for (bool soloLinea : {false, true}) {
        SCOPED_TRACE(soloLinea);
        // The note starts at 700.00 of a total of 800.00, so the final check tells the earlier
        // balance apart from the full total. Each pass has its own note and voucher number.
        const int id = nota(soloLinea ? 61 : 60, false, Currency(800), Currency(700));
        e.ValorFicha = Currency(700);
        e.NumFicha = soloLinea ? 2 : 1;
        std::vector<FilaNota> notas;
        cargaNota(notas, QStringLiteral("NC%1").arg(soloLinea ? 61 : 60));
        auto g = guardadoNotas(notas);
        ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
        ASSERT_EQ(saldoNota(id), Currency());
        ASSERT_EQ(estadoNota(id), QStringLiteral("Pagado"));
        if (soloLinea) {
            // The line's id is looked up by voucher and note, since deleting a line takes both the
            // voucher's id and the line's.
            const int linea = int(uno(QStringLiteral("SELECT idfichadetalle FROM \"fichas deposito detalles\" WHERE "
                                                     "idficha = :f AND idnota = :n"),
                                      {{"f", e.IDFicha}, {"n", id}}));
            ASSERT_GT(f().EliminarFichaDetalle(e.IDFicha, linea), 0) << f().MensajeError.toStdString();
        } else {
            ASSERT_GT(f().EliminarFicha(e.IDFicha), 0) << f().MensajeError.toStdString();
        }
        EXPECT_EQ(saldoNota(id), Currency(700));
        EXPECT_EQ(estadoNota(id), QStringLiteral("Pendiente de pago"));
        EXPECT_TRUE(registro(id).isEmpty());
    }
}

// A later collection of the note by another voucher keeps the first one from
// being deleted: its balance would be wrong.
TEST_F(CobranzaNotasTest, UnCobroPosteriorImpideBorrarElAnterior) {
    const int id = nota(62, false, Currency(900), Currency(900));
    int fichas[2] = {};
    // The two passes share e, and the second save replaces e.IDFicha, so each voucher's id is kept
    // as soon as it is saved. The balance goes from 900.00 to 600.00 and then 300.00.
    for (int i = 0; i < 2; ++i) {
        e.ValorFicha = Currency(300);
        e.NumFicha = i + 1;
        std::vector<FilaNota> notas;
        cargaNota(notas, QStringLiteral("NC62"));
        auto g = guardadoNotas(notas);
        ASSERT_TRUE(g.guarda()) << g.mensajes.join(u'|').toStdString();
        fichas[i] = e.IDFicha;
    }
    EXPECT_EQ(saldoNota(id), Currency(300));
    EXPECT_LE(f().EliminarFicha(fichas[0]), 0);
    EXPECT_EQ(saldoNota(id), Currency(300));
    // Newest first: removing the second voucher leaves the first as the note's latest collection,
    // and the same deletion that was refused above now succeeds. The balance climbs back from
    // 300.00 to 900.00.
    ASSERT_GT(f().EliminarFicha(fichas[1]), 0) << f().MensajeError.toStdString();
    ASSERT_GT(f().EliminarFicha(fichas[0]), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(saldoNota(id), Currency(900));
}

// The register refuses what would leave the note wrong, and writes nothing.
TEST_F(CobranzaNotasTest, ElRegistroRechazaLoQueDejaLaNotaMal) {
    const int id = nota(63, false, Currency(500), Currency(100));
    const int saldada = nota(64, false, Currency(500), Currency());
    // In order: one cent over the balance of 100.00, nothing at all, a note already settled, and
    // an id that belongs to no note.
    const struct {
        int nota;
        const char *cantidad;
    } casos[] = {{id, "100.01"}, {id, "0"}, {saldada, "1"}, {999999, "1"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cantidad);
        EXPECT_LE(AltaNotaRegistro(e, c.nota, Currency::fromString(QString::fromLatin1(c.cantidad)),
                                   QStringLiteral("Pendiente de pago")),
                  0);
    }
    // Counts the whole table, so this check has to come before the accepted registration below.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"notas registro\"")), 0);
    EXPECT_EQ(saldoNota(id), Currency(100));
    // Exactly the balance is the upper limit that is accepted, one cent below the first refused
    // amount.
    EXPECT_GT(AltaNotaRegistro(e, id, Currency(100), QStringLiteral("Pagado")), 0);
    EXPECT_EQ(saldoNota(id), Currency());
}

// The load: a note listed twice is ignored, a settled note is told at once,
// an unknown number is collected for the end of the load, a dollar note
// without the day's rate stops the load.
TEST_F(CobranzaNotasTest, LaCargaAvisaCadaCaso) {
    nota(65, false, Currency(100), Currency(100));
    nota(66, false, Currency(100), Currency());
    nota(67, true, Currency(100), Currency(100), "18");
    e.ValorFicha = Currency(50);
    std::vector<FilaNota> notas;
    CargaFactura c;
    // The second text differs by a trailing space and still counts as the same note, so one row
    // remains. The three calls share c, and the message found in it afterwards is the one for
    // NC66.
    for (const char *t : {"NC65", "NC65 ", "NC66"}) agregaNota(e, notas, QString::fromLatin1(t), true, c);
    EXPECT_EQ(notas.size(), 1u);
    EXPECT_EQ(c.mensajeInmediato, QStringLiteral("Ya está saldada la nota: NC66"));
    // Starts clean so that the message about NC66 cannot be mistaken for a result of the next
    // load.
    c = CargaFactura();
    agregaNota(e, notas, QStringLiteral("NC999"), true, c);
    EXPECT_EQ(c.mensajes, QStringLiteral(" No se encontró la nota de cargo: NC999. "));
    c = CargaFactura();
    // The test sets no rate on e, and a dollar note on this voucher needs one. The refusal shows
    // in the flag as well as in the message, and the row loaded earlier stays.
    agregaNota(e, notas, QStringLiteral("NC67"), true, c);
    EXPECT_TRUE(c.faltaTipoCambio);
    EXPECT_EQ(c.mensajeInmediato, QStringLiteral("Debe capturar el tipo de cambio del día"));
    EXPECT_EQ(notas.size(), 1u);
}

// A failure in the note saver (a customer without an account), and any
// failing step after it, leave nothing: no register row, no line, the note's
// balance as it was.
TEST_F(CobranzaNotasTest, UnaFallaNoDejaNada) {
    const int id = nota(68, false, Currency(400), Currency(400));
    e.ValorFicha = Currency(400);
    std::vector<FilaNota> notas;
    cargaNota(notas, QStringLiteral("NC68"));
    // Taken after the note is written and loaded, so the baseline includes the setup and any
    // difference comes from a save.
    const qint64 antes = escrito();
    for (auto paso : {GuardadoFicha::Paso::Cuadre, GuardadoFicha::Paso::Terminado}) {
        auto g = guardadoNotas(notas);
        // Makes the save fail at the chosen step. The same loaded rows serve both passes and the
        // last save, so a failed attempt must not spoil them.
        g.fallaEn = [paso](GuardadoFicha::Paso p) { return p == paso; };
        EXPECT_FALSE(g.guarda());
        EXPECT_EQ(escrito(), antes);
        EXPECT_EQ(saldoNota(id), Currency(400));
    }
    // Here no step is forced: the missing account makes the save fail by itself. It comes last
    // because the customer stays without an account from this point on.
    exec(QStringLiteral("UPDATE clientes SET idcuentacontable = 0 WHERE idcliente = :c"), {{"c", idCliente}});
    auto g = guardadoNotas(notas);
    EXPECT_FALSE(g.guarda());
    EXPECT_EQ(g.mensajes.value(0), QStringLiteral("No se encontró una cuenta asignada al cliente. "));
    EXPECT_EQ(escrito(), antes);
    EXPECT_EQ(saldoNota(id), Currency(400));
}

}  // namespace
}  // namespace qv::test
