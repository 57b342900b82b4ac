// A bank-loan month saved: its entry, transfer with register row, deposit
// voucher, statement lines, movements under one number and monthly detail
// in one unit of work; a refusal at any step leaving nothing; a loaded month
// replaced; the month found, loaded and deleted.
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/StoredProc.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Repreparadas.h"
#include "tests/treasury/prestamos/PresBanFixture.h"

#include <functional>

using qv::Currency;

namespace qv::test {
namespace {

// The day the June cases charge and draw on. Cases that shift it by a day, to the 27th or the
// 29th, stay inside June 2024, which matters because validation refuses a line dated outside the
// month being saved.
const QDate Junio(2024, 6, 28);

// A call with every declared parameter given as a window gives them (0, an
// empty text, the day), then the case's own values.
void preparaLlamada(db::StoredProc &p, const QString &nombre,
                    const std::vector<std::pair<const char *, QVariant>> &propios) {
    const auto info = db::ProcedureRegistry::lookup(nombre);
    // An ASSERT may stand only in a function returning void, so this helper hands nothing back. A
    // procedure name missing from the registry stops here, before info is dereferenced.
    ASSERT_TRUE(info) << nombre.toStdString();
    for (const db::ProcParam &d : info->params) {
        switch (d.kind) {
            case db::ParamKind::Text:
            case db::ParamKind::LongText:
                p.setParam(d.name, QStringLiteral(""));
                break;
            case db::ParamKind::Currency:
                p.setParam(d.name, qv::Currency());
                break;
            case db::ParamKind::Date:
            case db::ParamKind::DateTime:
                // One fixed day for both date kinds, so a call gives the same result whatever day
                // the tests run.
                p.setParam(d.name, QDate(2024, 7, 31));
                break;
            case db::ParamKind::Boolean:
                p.setParam(d.name, false);
                break;
            default:
                p.setParam(d.name, 0);
        }
    }
    // The case's values go in after the defaults, so a parameter named here replaces the neutral
    // value it got in the loop. A case thus lists just what matters to it, and the rest stays 0,
    // false or empty.
    for (const auto &[n, v] : propios) p.setParam(QString::fromLatin1(n), v);
}

// These two descriptions are the text of a charge line and of a drawing line. The second is also
// compared with what the load gives back, so the save has to keep it letter by letter.
const QString Cobro = QStringLiteral("Cobro Automatico Prestamo");
const QString Disposicion = QStringLiteral("Disposicion Tarjeta Negocios");

// Adds to the bank-loan fixture the means to count what a save wrote, looked up by the ids that
// the saved object reports. The tests compare these counts before and after a save, a replacement
// or a deletion.
class GuardadoPresBanDb : public PresBanDb {
protected:
    // The table name and the condition are spliced into the SQL text and the values alone are
    // bound, so both texts must be literals of the tests. The quotes around the name are needed
    // because several tables have spaces in theirs.
    qint64 cuenta(const char *tabla, const char *donde, std::initializer_list<std::pair<const char *, QVariant>> v) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2")
                       .arg(QString::fromLatin1(tabla), QString::fromLatin1(donde)),
                   v);
    }
    // What a saved month left, table by table.
    struct Registros {
        // The cases and registros() fill these counts by position, so a field added or moved here
        // has to be added or moved in both. For instance {1, 1, 1, 1, 1, 0, 0, 1, 5} reads as one
        // transfer, no voucher, one statement line and five movements.
        qint64 polizas, lineasPoliza, detalles, registros, cheques, fichas, lineasFicha, estado, movimientos;
        bool operator==(const Registros &) const = default;
    };
    // Each count is tied to an id of this save and not to the whole table, so rows of other cases
    // do not enter. A month without charges expects 0 under cheques and one without drawings 0
    // under both voucher tables.
    Registros registros(const GuardadoPresBan &g) {
        return {cuenta("polizas", "idpoliza = :p AND idprestamo = :l", {{"p", g.IDPoliza}, {"l", g.IDPrestamo}}),
                cuenta("polizas detalles", "idpoliza = :p", {{"p", g.IDPoliza}}),
                cuenta("prestamos detalles", "idprestamo = :l", {{"l", g.IDPrestamo}}),
                cuenta("prestamos registro", "idprestamo = :l", {{"l", g.IDPrestamo}}),
                cuenta("cheques", "idcheque = :c AND tipocheque = 'Transferencia'", {{"c", g.IDCheque}}),
                cuenta("fichas deposito", "idficha = :f", {{"f", g.IDFicha}}),
                cuenta("fichas deposito detalles", "idficha = :f AND idprestamo = :l",
                       {{"f", g.IDFicha}, {"l", g.IDPrestamo}}),
                cuenta("estados cuenta detalles", "idprestamo = :l", {{"l", g.IDPrestamo}}),
                cuenta("contabilidad", "nummovimiento = :n", {{"n", g.NumMovimiento}})};
    }
};

// Runs each case through the same save and compares three things: the accounting movements as
// texts, the row counts of Registros, and single columns that counts alone would not reveal, such
// as the loan's total or the entry's description.
TEST_F(GuardadoPresBanDb, MesesYSusMovimientos) {
    struct Caso {
        const char *nombre;
        // The month and its movements are functions because they must be worked out inside the
        // loop, once the loan of the case before has been deleted.
        std::function<MesPresBan()> mes;
        std::function<QStringList(const GuardadoPresBan &)> movimientos;
        Registros registros;
        const char *totalPagar;  // the loan's total after the month
    };
    const Caso casos[] = {
        // The preview's worked example: the bank charged 164.00 of
        // commissions above the breakdown.
        {"cobro automático",
         [&] {
             // The breakdown adds up to 9,000 + 2,000 + 100 + 336 = 11,436.00 and the bank took
             // 11,600.00. The 164.00 left over joins the 100.00 of commissions, which is why
             // 264.00 is expected in that account.
             return mes(2024, 6, "9000", "2000", "100", "336", {{Junio, C("11600"), {}, Cobro}});
         },
         [&](const GuardadoPresBan &) {
             return QStringList{mov("Abono", banco, "11600.00"), mov("Cargo", prestamo, "9000.00"),
                                mov("Cargo", cuentas.intereses, "2000.00"), mov("Cargo", cuentas.comisiones, "264.00"),
                                mov("Cargo", cuentas.iva, "336.00")};
         },
         {1, 1, 1, 1, 1, 0, 0, 1, 5},
         "11600"},
        // Drawings, charges and the capital split in three.
        {"disposición, cobro y capital en tres",
         [&] {
             // The three parts, 3,000 + 4,000 + 2,000, must add up to the 9,000.00 of capital, or
             // validation refuses the month. The drawing of 5,000.00 comes two days after the
             // charge, still in June.
             return mes(2024, 6, "9000", "2000", "100", "336",
                        {{Junio.addDays(-1), C("11600"), {}, Cobro}, {Junio.addDays(1), {}, C("5000"), Disposicion}},
                        {"3000", "4000", "2000"});
         },
         [&](const GuardadoPresBan &) {
             // Each part of the capital is posted as its own movement, so the charge takes seven
             // instead of five. The drawing adds two more with the sides exchanged, bank charged
             // and loan credited, which makes the 9 of the counts. The drawing does not change the
             // total expected of the loan, still 11,600.00.
             return QStringList{mov("Abono", banco, "11600.00"),
                                mov("Cargo", prestamo, "3000.00"),
                                mov("Cargo", prestamo, "4000.00"),
                                mov("Cargo", prestamo, "2000.00"),
                                mov("Cargo", cuentas.intereses, "2000.00"),
                                mov("Cargo", cuentas.comisiones, "264.00"),
                                mov("Cargo", cuentas.iva, "336.00"),
                                mov("Cargo", banco, "5000.00"),
                                mov("Abono", prestamo, "5000.00")};
         },
         {1, 2, 1, 1, 1, 1, 1, 2, 9},
         "11600"},
        // Drawings alone: a voucher, no transfer, the loan's total untouched.
        {"sólo disposiciones",
         [&] {
             // With the whole breakdown at zero there is nothing to pay, so neither a transfer nor
             // a register row is expected. The total to pay expected of the loan is the 7,000.00
             // drawn.
             return mes(2024, 6, "0", "0", "0", "0", {{Junio, {}, C("7000"), Disposicion}});
         },
         [&](const GuardadoPresBan &) {
             return QStringList{mov("Cargo", banco, "7000.00"), mov("Abono", prestamo, "7000.00")};
         },
         {1, 1, 1, 0, 0, 1, 1, 1, 2},
         "7000"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Saves on the same loan account go on with the loan already recorded there. Without this
        // deletion the second case would add June 2024 to the loan of the first, and neither its
        // total nor its counts would be its own.
        ejecuta(QStringLiteral("DELETE FROM prestamos WHERE idcuentaprestamo = :p"), {{"p", prestamo}});
        MesPresBan m = caso.mes();
        GuardadoPresBan g;
        ASSERT_EQ(guarda(m, g), QString());
        // The number carried by the month before the save is the one the entry must end up with,
        // and no notice text may come with it.
        EXPECT_EQ(g.NumPoliza, m.numMostrado);
        EXPECT_EQ(g.AvisoNumero, QString());
        QStringList esperados = caso.movimientos(g);
        // The expected movements are written in reading order and sorted before the comparison, so
        // the order in which the save posts them is not part of what is checked. Two equal
        // movements would still have to appear twice.
        esperados.sort();
        EXPECT_EQ(movimientos(g.NumMovimiento), esperados);
        EXPECT_EQ(registros(g), caso.registros);
        // Every movement is the loan's, in the month's own entry.
        EXPECT_EQ(cuenta("contabilidad",
                         "nummovimiento = :n AND NOT (tipopoliza = 'Pres Ban' AND numpoliza = :p AND documento = "
                         "'Pres Ban' AND iddocumento = :l) AND documento <> 'CH'",
                         {{"n", g.NumMovimiento}, {"p", g.NumPoliza}, {"l", g.IDPrestamo}}),
                  0);
        EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM prestamos WHERE idprestamo = :l"), {{"l", g.IDPrestamo}}),
                  C(caso.totalPagar).raw());
        EXPECT_EQ(cuenta("polizas", "idpoliza = :p AND descripcion = :d",
                         {{"p", g.IDPoliza}, {"d", QStringLiteral("Póliza Pres Ban 6-%1 2024").arg(g.NumPoliza)}}),
                  1);
        // Amounts are stored as the raw integer of Currency, so they are bound through raw() and
        // not as decimals. In the first case no split is given, and the first part is compared
        // with whatever the month itself holds there.
        EXPECT_EQ(cuenta("prestamos detalles", "idpoliza = :p AND capital1 = :c1 AND credutilizado = :u",
                         {{"p", g.IDPoliza},
                          {"c1", qlonglong(m.captura.desglose[0].raw())},
                          {"u", qlonglong(m.captura.utilizado.raw())}}),
                  1);
        // The statement lines name the month's transfer, voucher and loan.
        EXPECT_EQ(cuenta("estados cuenta detalles", "idprestamo = :l AND idcheque = :c AND idficha = :f",
                         {{"l", g.IDPrestamo}, {"c", g.IDCheque}, {"f", g.IDFicha}}),
                  caso.registros.estado);
    }
}

// The month has a charge, a drawing and a capital in three parts, so the save goes through both
// the transfer and the voucher. A simpler month would leave some writes without a refusal of their
// own.
TEST_F(GuardadoPresBanDb, PasoRechazadoNoDejaNada) {
    MesPresBan m;
    const int pasos = rechazaCadaPaso(
        business(),
        [&] {
            m = mes(2024, 6, "9000", "2000", "100", "336",
                    {{Junio, C("11600"), {}, Cobro}, {Junio, {}, C("5000"), Disposicion}}, {"3000", "4000", "2000"});
            GuardadoPresBan g;
            ASSERT_EQ(g.Valida(m), QString());
        },
        [&] {
            // Each run takes a new object and validates on it before saving, as a window would, so
            // nothing kept by a refused run helps the next one. The result of Valida is not looked
            // at here because the preparation has already asserted it.
            GuardadoPresBan g;
            g.Valida(m);
            g.Guarda(m);
        });
    // Loan, entry, statement, transfer, register row, line, movements,
    // voucher, lines, statement lines and detail at least.
    EXPECT_GE(pasos, 15);
}

// One month goes through its whole life, and the order matters: the replacement starts from what
// the load returned, and the deletion works on the month that the replacement left.
TEST_F(GuardadoPresBanDb, ConsultaReemplazaYElimina) {
    MesPresBan m = mes(2024, 6, "9000", "2000", "100", "336",
                       {{Junio, C("11600"), {}, Cobro}, {Junio, {}, C("5000"), Disposicion}}, {"6000", "3000"});
    GuardadoPresBan g;
    ASSERT_EQ(guarda(m, g), QString());
    EXPECT_EQ(GuardadoPresBan::BuscaPoliza(2024, 6, g.NumPoliza, g.IDPrestamo), g.IDPoliza);
    // A number that no entry of the month has gives 0, not an error. The proposed number is the
    // one after the highest just saved, so with a single entry numbered N it is N + 1.
    EXPECT_EQ(GuardadoPresBan::BuscaPoliza(2024, 6, g.NumPoliza + 1, g.IDPrestamo), 0);
    EXPECT_EQ(GuardadoPresBan::NumeroPropuesto(2024, 6), g.NumPoliza + 1);

    MesPresBan leido;
    // Both accounts are set by hand before the load, because the replacement is a copy of this
    // month and validation requires its loan account. The month loaded later into otra goes
    // without them, being just read and deleted.
    leido.captura.idCuentaBanco = banco;
    leido.captura.idCuentaPrestamo = prestamo;
    ASSERT_TRUE(GuardadoPresBan::Consulta(g.IDPoliza, g.IDPrestamo, leido));
    EXPECT_EQ(leido.idFicha, g.IDFicha);
    EXPECT_EQ(leido.idCheque, g.IDCheque);
    EXPECT_EQ(leido.idPrestamoDet, g.IDPrestamoDet);
    EXPECT_EQ(leido.captura.numPoliza, g.NumPoliza);
    EXPECT_EQ(leido.captura.capital, C("9000"));
    EXPECT_EQ(leido.captura.desglose[1], C("3000"));
    // The excess over the breakdown comes back apart from the commissions typed in: 11,600.00 -
    // 11,436.00 = 164.00, and not the 264.00 that was posted to the account.
    EXPECT_EQ(leido.captura.masComisiones, C("164"));
    EXPECT_EQ(leido.limiteCredito, C("50000"));
    ASSERT_EQ(leido.captura.lineas.size(), 2);
    // Both lines have the same date, so this also fixes their order on loading: the charge first
    // and the drawing second, as they were captured.
    EXPECT_EQ(leido.captura.lineas[0].cargos, C("11600"));
    EXPECT_EQ(leido.captura.lineas[1].abonos, C("5000"));
    EXPECT_EQ(leido.captura.lineas[1].descripcion, Disposicion);

    // A failed replacement leaves the loaded month as it was.
    MesPresBan nuevo;
    const auto reemplazo = [&] {
        // The copy has to come first, since it overwrites everything. It brings the ids of the
        // stored entry's transfer, voucher and detail, and the lines after it change the capture
        // alone.
        nuevo = leido;
        nuevo.bancoTexto = m.bancoTexto;
        nuevo.captura.ejercicio = 2024;
        nuevo.captura.mes = 6;
        nuevo.captura.fechaPoliza = m.captura.fechaPoliza;
        nuevo.captura.intereses = C("1000");
        // The charge falls by the same 1,000.00 as the interest, so the excess stays as it was:
        // 10,600 - (9,000 + 1,000 + 100 + 336) = 164.00. The drawing is dropped, which is what
        // leaves the replaced month without a voucher.
        nuevo.captura.lineas = {{Junio, C("10600"), {}, Cobro}};
        // The derived amounts are worked out from the capture, so this must follow every change to
        // it. Done earlier, the month would keep amounts that belong to the old interest and
        // lines.
        CalculoPresBan::Vista(nuevo.captura, nuevo.bancoTexto, QString()).aplicaA(nuevo.captura);
    };
    rechazaCadaPaso(
        business(),
        [&] {
            // The new month is built again from the loaded one before it is saved, so whatever a
            // refused attempt may have changed in it is not carried into the next.
            reemplazo();
            GuardadoPresBan r;
            ASSERT_EQ(r.Valida(nuevo), QString());
        },
        [&] {
            GuardadoPresBan r;
            r.Valida(nuevo);
            r.Guarda(nuevo);
        });
    // The last run of it replaced the month: one entry, detail and transfer,
    // no voucher, the same entry number.
    EXPECT_EQ(cuenta("polizas", "idprestamo = :l", {{"l", g.IDPrestamo}}), 1);
    EXPECT_EQ(cuenta("prestamos detalles", "idprestamo = :l", {{"l", g.IDPrestamo}}), 1);
    EXPECT_EQ(cuenta("prestamos registro", "idprestamo = :l", {{"l", g.IDPrestamo}}), 1);
    EXPECT_EQ(cuenta("fichas deposito", "idficha = :f", {{"f", g.IDFicha}}), 0);
    // The old transfer's id no longer exists although the month still has a charge: the
    // replacement writes a transfer of its own under another id. Code that holds ids from before a
    // replacement has to load the month again.
    EXPECT_EQ(cuenta("cheques", "idcheque = :c", {{"c", g.IDCheque}}), 0);
    // Only the new month's interest is posted.
    EXPECT_EQ(cuenta("contabilidad", "documento = 'Pres Ban' AND iddocumento = :l AND idcuentacontable = :i",
                     {{"l", g.IDPrestamo}, {"i", cuentas.intereses}}),
              1);
    EXPECT_EQ(cuenta("contabilidad",
                     "documento = 'Pres Ban' AND iddocumento = :l AND idcuentacontable = :i AND "
                     "importe = :m",
                     {{"l", g.IDPrestamo}, {"i", cuentas.intereses}, {"m", qlonglong(C("1000").raw())}}),
              1);
    // The entry is looked up by its number, which the replacement keeps, instead of by the earlier
    // id.
    const int idPoliza = GuardadoPresBan::BuscaPoliza(2024, 6, g.NumPoliza, g.IDPrestamo);
    ASSERT_GT(idPoliza, 0);
    MesPresBan otra;
    ASSERT_TRUE(GuardadoPresBan::Consulta(idPoliza, g.IDPrestamo, otra));
    EXPECT_EQ(otra.captura.intereses, C("1000"));
    EXPECT_EQ(otra.idFicha, 0);

    // A reconciliation that used the transfer refuses the deletion.
    ejecuta(QStringLiteral("INSERT INTO \"depuracion conciliacion\" (fecha, idcheque, idficha, idestadocuenta, "
                           "cantconta, cantedocta) VALUES ('2024-06-30', :c, 0, 0, 0, 0)"),
            {{"c", otra.idCheque}});
    // The fingerprint is taken after the reconciliation row goes in, so that row is part of both
    // sides and any difference would come from the refused deletion.
    const QStringList antes = huellaTablas(business());
    GuardadoPresBan e;
    EXPECT_FALSE(e.Elimina(otra));
    EXPECT_FALSE(e.Mensaje.isEmpty());
    EXPECT_EQ(huellaTablas(business()), antes);
    ejecuta(QStringLiteral("DELETE FROM \"depuracion conciliacion\" WHERE idcheque = :c"), {{"c", otra.idCheque}});

    // The same object is used after its refusal: once the reconciliation row is gone, the deletion
    // goes through, so a refusal does not leave the object unusable.
    ASSERT_TRUE(e.Elimina(otra)) << e.Mensaje.toStdString();
    for (const char *tabla : {"polizas", "prestamos detalles", "prestamos registro", "estados cuenta detalles"})
        EXPECT_EQ(cuenta(tabla, "idprestamo = :l", {{"l", g.IDPrestamo}}), 0) << tabla;
    EXPECT_EQ(cuenta("contabilidad", "documento = 'Pres Ban' AND iddocumento = :l", {{"l", g.IDPrestamo}}), 0);
    EXPECT_EQ(cuenta("cheques", "idcheque = :c", {{"c", otra.idCheque}}), 0);
    // A month that was never loaded has no entry to delete. It is refused with its own message
    // instead of succeeding with no rows touched.
    EXPECT_FALSE(e.Elimina(MesPresBan{}));
    EXPECT_EQ(e.Mensaje, QStringLiteral("No hay ninguna póliza seleccionada"));
}

// The register numbers the loan's payments on, so June of the next year is
// saved too.
TEST_F(GuardadoPresBanDb, MismoMesDeOtroAnio) {
    for (const int anio : {2023, 2024}) {
        SCOPED_TRACE(anio);
        // The second year pays less capital than the loan recorded by the first.
        const bool primero = anio == 2023;
        // Each charge matches its breakdown exactly, 900 + 100 + 16 = 1,016.00 and 100 + 100 + 16
        // = 216.00, so no excess goes to commissions and the year is what the two saves differ in.
        MesPresBan m = mes(anio, 6, primero ? "900" : "100", "100", "0", "16",
                           {{QDate(anio, 6, 10), C(primero ? "1016" : "216"), {}, Cobro}});
        GuardadoPresBan g;
        ASSERT_EQ(guarda(m, g), QString());
    }
    // The payment numbers are counted as distinct because a repeated one would still give two
    // rows. The join goes through the loan account, so the result holds whether the years share a
    // loan or not.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT numpago) FROM \"prestamos registro\" r JOIN prestamos p ON "
                                 "p.idprestamo = r.idprestamo WHERE p.idcuentaprestamo = :p"),
                  {{"p", prestamo}}),
              2);
}

// A credit line paid month after month takes back more capital than its
// first month's used credit: every month is saved, its register row with it.
TEST_F(GuardadoPresBanDb, LineaDeCreditoPagadaEnVariosMeses) {
    // Holds the loan of the first month. Every later month must report the same one, since the
    // payments are added up under that single id afterwards.
    int idPrestamo = 0;
    for (int m = 1; m <= 4; ++m) {
        SCOPED_TRACE(m);
        const QDate dia(2024, m, 20);
        QVector<LineaBancoPres> lineas{{dia, C("11600"), {}, Cobro}};
        // March also draws on the line.
        if (m == 3) lineas.append({dia.addDays(2), {}, C("3000"), Disposicion});
        MesPresBan mesPres = mes(2024, m, "9000", "2000", "100", "336", lineas);
        GuardadoPresBan g;
        ASSERT_EQ(guarda(mesPres, g), QString());
        if (idPrestamo == 0) idPrestamo = g.IDPrestamo;
        EXPECT_EQ(g.IDPrestamo, idPrestamo);
    }
    // Makes sure that the test really meets the case it is for: the recorded loan must be smaller
    // than the capital paid back, 4 x 9,000 = 36,000.00. Otherwise the sum below would prove
    // nothing about going over it.
    EXPECT_LT(uno(QStringLiteral("SELECT importeprestamo FROM prestamos WHERE idprestamo = :l"), {{"l", idPrestamo}}),
              C("36000").raw());
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(amortcapital) FROM \"prestamos registro\" WHERE idprestamo = :l"),
                  {{"l", idPrestamo}}),
              C("36000").raw());
    EXPECT_EQ(cuenta("prestamos detalles", "idprestamo = :l", {{"l", idPrestamo}}), 4);
}

// The entry kinds are read once per session: with the loans' kind renamed
// away the save finds none, and the kind added afterwards in the same
// session is the next save's.
TEST_F(GuardadoPresBanDb, TipoDePolizaAgregadoEnLaSesion) {
    ejecuta(
        QStringLiteral("UPDATE \"tipos polizas\" SET tipopoliza = 'Pres Ban anterior' WHERE tipopoliza = 'Pres Ban'"));
    MesPresBan m = mes(2024, 6, "900", "100", "0", "16", {{Junio, C("1016"), {}, Cobro}});
    GuardadoPresBan sinTipo;
    EXPECT_TRUE(guarda(m, sinTipo).contains(QStringLiteral("No está seleccionado el tipo de póliza. ")));
    // The session keeps what it read.
    EXPECT_EQ(func->IDTipoPolizaPorTipo(QStringLiteral("Pres Ban")), 0);
    ejecuta(
        QStringLiteral("INSERT INTO \"tipos polizas\" (numtipopoliza, nomtipopoliza, tipopoliza) VALUES (99, "
                       "'Préstamos del banco', 'Pres Ban')"));
    // The new kind's id is read from the table by its number, so the entry can be shown to point
    // at this row and not at the renamed one, which is still there.
    const qint64 nuevo = uno(QStringLiteral("SELECT idtipopoliza FROM \"tipos polizas\" WHERE numtipopoliza = 99"));
    // The month is built anew instead of reusing the refused one, so the result does not depend on
    // what was worked out while the kind was missing.
    m = mes(2024, 6, "900", "100", "0", "16", {{Junio, C("1016"), {}, Cobro}});
    GuardadoPresBan g;
    ASSERT_EQ(guarda(m, g), QString());
    EXPECT_EQ(uno(QStringLiteral("SELECT idtipopoliza FROM polizas WHERE idpoliza = :p"), {{"p", g.IDPoliza}}), nuevo);
}

// The writes of a month whose checks ride on their INSERT (or are the
// unique key's): each code as before, and on PostgreSQL a call that writes
// waits three times: its BEGIN, the one statement, its COMMIT (SQLite has no
// server to wait for: 0).
TEST_F(GuardadoPresBanDb, AltasConSusComprobacionesEnUnaSentencia) {
    MesPresBan m = mes(2024, 6, "9000", "2000", "100", "336", {{Junio, C("11600"), {}, Cobro}});
    GuardadoPresBan g;
    ASSERT_EQ(guarda(m, g), QString());
    // The month wrote payment 1 with 9,000.00 of capital.  A loan of
    // 10,000.00 in twelve payments leaves 10,000.00 - 9,000.00 = 1,000.00.
    ejecuta(QStringLiteral("UPDATE prestamos SET importeprestamo = :i, cantidadpagos = 12 WHERE idprestamo = :l"),
            {{"i", qint64(C("10000").raw())}, {"l", g.IDPrestamo}});
    // Called on its own, a write is its own unit: its BEGIN goes with its
    // one INSERT (one wait), then its COMMIT (another).
    const qint64 esperasDeUnaAlta = business().engine() == db::Engine::PostgreSQL ? 2 : 0;
    struct Llamada {
        const char *nombre;
        const char *procedimiento;
        std::vector<std::pair<const char *, QVariant>> parametros;
        // A 1 stands for any positive return value, as the new id is not known beforehand.
        // Negative codes are compared exactly.
        int codigo;  // 1: a new id
    };
    // Within this test prestamo is the loan's id and hides the fixture's member of the same name,
    // which is the loan account. The other id is far enough from it to stand for a loan that does
    // not exist.
    const QVariant prestamo = g.IDPrestamo, otro = g.IDPrestamo + 1000;
    // Capital and amount paid are given apart because a credit line is checked by comparing one
    // with the other. Currency goes through fromValue since QVariant has no constructor for it.
    const auto pago = [&](QVariant id, int numero, const char *capital, const char *pagada) {
        return std::vector<std::pair<const char *, QVariant>>{{"pIDPrestamo", id},
                                                              {"pNumPago", numero},
                                                              {"pFechaRegistro", QDate(2024, 7, 31)},
                                                              {"pEstadoRegistro", QStringLiteral("Pendiente de pago")},
                                                              {"pTipoRegistro", QStringLiteral("Abono")},
                                                              {"pFormaPago", QStringLiteral("Cheque")},
                                                              {"pAmortCapital", QVariant::fromValue(C(capital))},
                                                              {"pCantidadPagada", QVariant::fromValue(C(pagada))},
                                                              {"pUsuario", QStringLiteral("prueba")}};
    };
    const auto detalle = [&](QVariant id, int mesDetalle, int poliza) {
        return std::vector<std::pair<const char *, QVariant>>{{"pIDPrestamo", id},
                                                              {"pNumPoliza", poliza},
                                                              {"pEjercicio", 2024},
                                                              {"pMes", mesDetalle},
                                                              {"pCapital", QVariant::fromValue(C("1000"))},
                                                              {"pUsuario", QStringLiteral("prueba")}};
    };
    // The kind is copied from the saved entry, so a repeated number meets it in the same month and
    // kind. Day 28 exists in every month, whichever one a case asks for.
    const auto poliza = [&](int mesPoliza, int numero) {
        return std::vector<std::pair<const char *, QVariant>>{
            {"pIDEmpresa", 1},
            {"pIDSucursal", dbm().IDSucursal},
            {"pNumPoliza", numero},
            {"pEjercicio", 2024},
            {"pMes", mesPoliza},
            {"pIDTipoPoliza",
             uno(QStringLiteral("SELECT idtipopoliza FROM polizas WHERE idpoliza = :p"), {{"p", g.IDPoliza}})},
            {"pDescripcion", QStringLiteral("Póliza de prueba")},
            {"pFecha", QDate(2024, mesPoliza, 28)},
            {"pUsuario", QStringLiteral("prueba")},
            {"pIDPrestamo", g.IDPrestamo}};
    };
    // The order counts: the first call stores payment 2 and brings the capital up to the loan's
    // amount, and the next refusals rest on that. Each refused call breaks one rule: payment 3 has
    // a free number and 0.01 too much, while the repeated 2 carries no capital, so the amount
    // cannot be what stops it.
    const Llamada llamadas[] = {
        // 9,000.00 + 1,000.00 = 10,000.00: within the loan.
        {"pago hasta el importe", "stpAltaPrestamoRegistro;1", pago(prestamo, 2, "1000", "1000"), 1},
        // 10,000.00 + 0.01 = 10,000.01 > 10,000.00.
        {"pago sobre el importe", "stpAltaPrestamoRegistro;1", pago(prestamo, 3, "0.01", "0.01"), -327},
        {"número de pago tomado", "stpAltaPrestamoRegistro;1", pago(prestamo, 2, "0", "0"), -326},
        {"pago sin préstamo", "stpAltaPrestamoRegistro;1", pago(otro, 1, "0", "0"), -324},
        {"pago número 0", "stpAltaPrestamoRegistro;1", pago(prestamo, 0, "0", "0"), -325},
        {"detalle de otro mes", "stpAltaPrestamoDet;1", detalle(prestamo, 7, g.NumPoliza), 1},
        {"detalle del mes tomado", "stpAltaPrestamoDet;1", detalle(prestamo, 6, g.NumPoliza), -320},
        {"detalle sin préstamo", "stpAltaPrestamoDet;1", detalle(otro, 8, 1), -322},
        {"póliza con número libre", "stpAltaPoliza;1", poliza(7, g.NumPoliza + 50), 1},
        {"póliza con número tomado", "stpAltaPoliza;1", poliza(6, g.NumPoliza), -246},
    };
    for (const Llamada &l : llamadas) {
        SCOPED_TRACE(l.nombre);
        const QStringList antes = huellaTablas(business());
        db::StoredProc p(business(), QString::fromLatin1(l.procedimiento));
        preparaLlamada(p, QString::fromLatin1(l.procedimiento), l.parametros);
        // The waits are read right around the execution. The fingerprints also query the database,
        // and inside this span they would be counted as waits of the call.
        const quint64 esperas = business().waitCount();
        p.execute();
        const quint64 hechas = business().waitCount() - esperas;
        if (l.codigo == 1) {
            EXPECT_GT(p.returnValue(), 0);
            EXPECT_NE(huellaTablas(business()), antes);
            // Its statement was prepared on the session by the month's save.
            EXPECT_EQ(hechas, quint64(esperasDeUnaAlta));
        } else {
            EXPECT_EQ(p.returnValue(), l.codigo);
            EXPECT_EQ(huellaTablas(business()), antes);
        }
    }
    // Runs a call that must succeed and returns how many waits it took, for the writes below that
    // have no refusal to compare.
    const auto una = [&](const char *procedimiento, const std::vector<std::pair<const char *, QVariant>> &params) {
        db::StoredProc p(business(), QString::fromLatin1(procedimiento));
        preparaLlamada(p, QString::fromLatin1(procedimiento), params);
        const quint64 esperas = business().waitCount();
        p.execute();
        EXPECT_GT(p.returnValue(), 0) << procedimiento;
        return business().waitCount() - esperas;
    };
    // A credit line (no payments, no voucher): its capital within the amount paid.
    ejecuta(QStringLiteral("UPDATE prestamos SET cantidadpagos = 0, idficha = 0 WHERE idprestamo = :l"),
            {{"l", g.IDPrestamo}});
    // The capital already recorded is 10,000.00, so these 500.00 would make 10,500.00 and be
    // refused on a loan with payments. With cantidadpagos at 0 the limit is the amount paid,
    // 500.00, and the row goes in.
    EXPECT_EQ(una("stpAltaPrestamoRegistro;1", pago(prestamo, 4, "500", "500")), quint64(esperasDeUnaAlta));
    EXPECT_EQ(una("stpAltaPrestamoDet;1", detalle(prestamo, 9, g.NumPoliza)), quint64(esperasDeUnaAlta));
    // July already has the entry numbered 50 above the month's own from the calls before, so this
    // one takes 51.
    EXPECT_EQ(una("stpAltaPoliza;1", poliza(7, g.NumPoliza + 51)), quint64(esperasDeUnaAlta));
    // 500.00 of capital over 499.99 paid.
    {
        db::StoredProc p(business(), QStringLiteral("stpAltaPrestamoRegistro;1"));
        preparaLlamada(p, QStringLiteral("stpAltaPrestamoRegistro;1"), pago(prestamo, 5, "500", "499.99"));
        p.execute();
        EXPECT_EQ(p.returnValue(), -327);
    }
    // The month's statement: the stored one again (its balances kept when
    // none are given, written when they are), or a new one.
    const qint64 estado =
        uno(QStringLiteral("SELECT idestadocuenta FROM \"estados cuenta\" WHERE idbancocuenta = :b AND ejercicio = "
                           "2024 AND mes = 6"),
            {{"b", banco}});
    ASSERT_GT(estado, 0);
    // Read before the calls that follow, since the first of them must leave this balance as it is.
    const qint64 saldoActual =
        uno(QStringLiteral("SELECT saldoactual FROM \"estados cuenta\" WHERE idestadocuenta = :e"), {{"e", estado}});
    const auto estadoDe = [&](int mesEstado, const char *anterior, const char *actual) {
        // The fixture's object is shared by these calls, so its message is cleared to keep an
        // earlier one from passing for the result of this call.
        f().MensajeError.clear();
        return qint64(f().AltaEstadoCuenta(banco, 2024, mesEstado, C(anterior), C(actual)));
    };
    EXPECT_EQ(estadoDe(6, "0", "0"), estado);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT saldoactual FROM \"estados cuenta\" WHERE idestadocuenta = :e"), {{"e", estado}}),
        saldoActual);
    EXPECT_EQ(estadoDe(6, "1234.56", "7890.12"), estado);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT saldoanterior FROM \"estados cuenta\" WHERE idestadocuenta = :e"), {{"e", estado}}),
        C("1234.56").raw());
    EXPECT_EQ(
        uno(QStringLiteral("SELECT saldoactual FROM \"estados cuenta\" WHERE idestadocuenta = :e"), {{"e", estado}}),
        C("7890.12").raw());
    // November has no statement yet, so the first call creates it and the second must find it
    // again. The count confirms that asking twice leaves a single row.
    const qint64 nuevo = estadoDe(11, "0", "0");
    EXPECT_GT(nuevo, estado);
    EXPECT_EQ(estadoDe(11, "0", "0"), nuevo);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta\" WHERE idbancocuenta = :b AND ejercicio = 2024 "
                           "AND mes = 11"),
            {{"b", banco}}),
        1);
}

// Each case starts from a month that would be accepted and spoils it in one respect, then looks
// for the message that belongs to it. Validation is all that runs here, and the tables must be the
// same at the end.
TEST_F(GuardadoPresBanDb, Rechazos) {
    ejecuta(QStringLiteral("INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) VALUES (1, 2024, 5, 1)"));
    struct Caso {
        const char *mensaje;
        std::function<void(MesPresBan &)> cambia;
    };
    const Caso casos[] = {
        {"Las sumas deben ser iguales, verifique los cargos y abonos. ",
         [&](MesPresBan &m) {
             m = mes(2024, 6, "0", "0", "0", "0", {{Junio, C("11600"), {}, Cobro}});
         }},
        {"El desglose de Capital no concuerda con el total del Capital. ",
         [&](MesPresBan &m) {
             // The two parts add up to 3,000 + 4,000 = 7,000.00 against a capital of 9,000.00,
             // while the charge itself is left as in the accepted month.
             m = mes(2024, 6, "9000", "2000", "100", "336", {{Junio, C("11600"), {}, Cobro}}, {"3000", "4000"});
         }},
        {"Ya está cerrado el mes, no puede agregar más información. ",
         [&](MesPresBan &m) {
             // The amounts balance and the line is dated in May, so the closing inserted above is
             // the reason left for refusing it.
             m = mes(2024, 5, "900", "100", "0", "16", {{QDate(2024, 5, 9), C("1016"), {}, Cobro}});
         }},
        {"La fecha no corresponde al mes. ", [&](MesPresBan &m) { m.captura.lineas[0].fecha = QDate(2024, 7, 1); }},
        {"Los importes no pueden ser negativos. ",
         [&](MesPresBan &m) {
             m = mes(2024, 6, "0", "0", "0", "0", {{Junio, C("-100"), {}, Cobro}, {Junio, {}, C("-100"), Disposicion}});
         }},
        {"No hay nombre de beneficiario, seleccione correctamente la cuenta de banco. ",
         [&](MesPresBan &m) { m.bancoTexto.clear(); }},
        {"Debe seleccionar una cuenta de préstamos. ", [&](MesPresBan &m) { m.captura.idCuentaPrestamo = 0; }},
    };
    const QStringList antes = huellaTablas(business());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        MesPresBan m = mes(2024, 6, "900", "100", "0", "16", {{Junio, C("1016"), {}, Cobro}});
        caso.cambia(m);
        GuardadoPresBan g;
        // Looks for the message inside the text, because validation may join several in one
        // answer. The second call to Valida is evaluated just when the check fails, to show the
        // whole text.
        EXPECT_TRUE(g.Valida(m).contains(QString::fromUtf8(caso.mensaje))) << g.Valida(m).toStdString();
    }
    EXPECT_EQ(huellaTablas(business()), antes);
}

}  // namespace

// The months after the first two prepare none of their statements again:
// each is the one kept from the month before, and SQLite runs it as
// prepared (a statement whose plan matched a bound value against a partial
// key's text, as the month's transfer number once did against the
// cheques' key, would be prepared again at every run).
TEST_F(GuardadoPresBanDb, LosMesesSiguientesNoPreparanDeNuevoSusSentencias) {
    db::Connection &cn = business();
    if (cn.engine() != db::Engine::SQLite) GTEST_SKIP() << "el motor que prepara de nuevo es SQLite";
    const auto guardaMes = [&](int m) {
        MesPresBan mesPres = mes(2024, m, "9000", "2000", "100", "336", {{QDate(2024, m, 28), C("11600"), {}, Cobro}});
        GuardadoPresBan g;
        ASSERT_EQ(guarda(mesPres, g), QString()) << m;
    };
    // Two months are saved first: one creates the loan and the other already finds it, so the
    // statements of both paths have been prepared before the count is taken.
    guardaMes(1);
    guardaMes(2);
    const quint64 antes = cn.prepareCount();
    const Preparaciones p = preparacionesDe(cn, [&] {
        guardaMes(3);
        guardaMes(4);
    });
    // Two different counts are checked: this one is of the statements the connection prepared, and
    // the texts further down are those that SQLite prepared again by itself when running them.
    EXPECT_EQ(cn.prepareCount(), antes);
    // Without this an empty list would also pass if nothing had been listened to.
    EXPECT_GT(p.corridas, 0);
    const QStringList propias = queNombran(
        p.textos, {"cheques", "qv_numeradores", "polizas", "prestamos", "contabilidad", "estados cuenta"});
    EXPECT_TRUE(propias.isEmpty()) << propias.join(QStringLiteral("\n")).toStdString();
}


// A later month reads none of the firm's catalogues of kinds (of entry, of
// operation, of statement movement): they are the session's, read once.
TEST_F(GuardadoPresBanDb, LosMesesSiguientesNoLeenLosCatalogosDeTipos) {
    db::Connection &cn = business();
    if (cn.engine() != db::Engine::SQLite) GTEST_SKIP() << "las sentencias se oyen en SQLite";
    const auto guardaMes = [&](int m) {
        MesPresBan mesPres = mes(2024, m, "9000", "2000", "100", "336", {{QDate(2024, m, 28), C("11600"), {}, Cobro}});
        GuardadoPresBan g;
        ASSERT_EQ(guarda(mesPres, g), QString()) << m;
    };
    // The first month is saved outside the listening, since it may still have to read the
    // catalogues. What is heard is the second month alone.
    guardaMes(1);
    const QStringList enviadasMes = enviadas(cn, [&] { guardaMes(2); });
    // Guards the check that follows: with no statement heard, finding no catalogue among them
    // would mean nothing.
    EXPECT_FALSE(enviadasMes.isEmpty());
    const QStringList catalogos = queNombran(enviadasMes, {"tipos movimiento", "tipos polizas", "tipo operacion"});
    EXPECT_TRUE(catalogos.isEmpty()) << catalogos.join(QStringLiteral("\n")).toStdString();
}

}  // namespace qv::test
