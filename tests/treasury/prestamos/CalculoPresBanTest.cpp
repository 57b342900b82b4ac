// The checks of a bank-loan month before its save, every refusal with its
// text, and the movements a month posts: the drawings' pairs, the capital
// split, interest, commissions and IVA against the transfer, and the bank
// charge of each charged line.
#include "treasury/prestamos/CalculoPresBan.h"

#include <gtest/gtest.h>

#include <functional>

using qv::Currency;

namespace {

// Amounts are given as text, such as "350.50", so no binary floating-point literal enters a
// comparison made to the cent.
Currency pesos(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

// March 2024 of a credit line: one drawing of 50,000 and one charge of
// 12,180 (capital 10,000 split 6,000 + 3,000 + 1,000, interest 1,500,
// commissions 500 + 20 more, IVA 160).
CapturaPresBan mesValido() {
    CapturaPresBan c;
    c.idCuentaBanco = 11;
    c.idCuentaPrestamo = 22;
    c.ejercicio = 2024;
    c.mes = 3;
    c.numPoliza = 4;
    c.fechaPoliza = QDate(2024, 3, 31);
    c.vencimiento = QDate(2025, 3, 31);
    c.capital = pesos("10000");
    // The split must add up to the capital: 6,000 + 3,000 + 1,000 = 10,000. Positions 2 and 3 stay
    // at zero, which lets other tests see that empty parts give no row and no movement.
    c.desglose[0] = pesos("6000");
    c.desglose[1] = pesos("3000");
    c.desglose[4] = pesos("1000");
    c.intereses = pesos("1500");
    c.comisiones = pesos("500");
    c.masComisiones = pesos("20");
    c.iva = pesos("160");
    // The order matters to the tests: lineas[0] is the drawing, lineas[1] the charge, and
    // removeLast() drops the charge. In a line the charge comes before the deposit.
    c.lineas = {{QDate(2024, 3, 5), Currency(), pesos("50000"), QStringLiteral("DISPOSICION")},
                {QDate(2024, 3, 28), pesos("12180"), Currency(), QStringLiteral("PAGO CREDITO")}};
    // Vista works out the totals and aplicaA writes them into the capture, where Revisa compares
    // them. It comes last because a later change to an amount does not refresh them; the refusal
    // cases rely on that to spoil a single value.
    CalculoPresBan::Vista(c, QStringLiteral("BANORTE 0123"), QStringLiteral("Crédito simple")).aplicaA(c);
    return c;
}

// The month's figures agree from both sides: commissions are 500 + 20 = 520, and 10,000 + 1,500 +
// 520 + 160 = 12,180 equals the charged line. Date and description come from the charge of the
// 28th, not from the drawing of the 5th.
TEST(CalculoPresBan, UnMesCompletoPasaYLeeSusTotales) {
    const RevisionPresBan r = CalculoPresBan::Revisa(mesValido());
    EXPECT_TRUE(r.valido) << r.mensaje.toStdString();
    EXPECT_EQ(r.comisiones, pesos("520"));
    EXPECT_EQ(r.totalPagar, pesos("12180"));
    EXPECT_EQ(r.sumaCargos, pesos("12180"));
    EXPECT_EQ(r.sumaAbonos, pesos("50000"));
    EXPECT_EQ(r.fechaLinea, QDate(2024, 3, 28));
    EXPECT_EQ(r.descripcionLinea, QStringLiteral("PAGO CREDITO"));
}

// Each case spoils a valid month in one respect and compares the whole message, so it also proves
// that no other check speaks up. The messages are strung together, hence the space at the end of
// each. The line without a date shows the chaining: a null date fails as invalid, for the year and
// for the month, in that order.
TEST(CalculoPresBan, CadaRechazoConSuTexto) {
    struct Caso {
        const char *nombre;
        std::function<void(CapturaPresBan &)> cambia;
        const char *texto;  // the whole collected message
    };
    const Caso casos[] = {
        {"sin banco", [](CapturaPresBan &c) { c.idCuentaBanco = 0; }, "Debe seleccionar la cuenta de banco. "},
        {"sin préstamo", [](CapturaPresBan &c) { c.idCuentaPrestamo = 0; },
         "Debe seleccionar una cuenta de préstamos. "},
        {"mes cerrado",
         [](CapturaPresBan &c) {
             // The capture brings both the closed flag and its reason, and the reason comes back
             // word for word.
             c.periodoAbierto = false;
             c.motivoPeriodo = QStringLiteral("El periodo 3/2024 está cerrado. ");
         },
         "El periodo 3/2024 está cerrado. "},
        {"sin número", [](CapturaPresBan &c) { c.numPoliza = 0; }, "Capture un número de póliza. "},
        {"póliza de otro año", [](CapturaPresBan &c) { c.fechaPoliza = QDate(2023, 3, 31); },
         "La fecha de la póliza no corresponde al ejercicio. "},
        {"póliza de otro mes", [](CapturaPresBan &c) { c.fechaPoliza = QDate(2024, 4, 30); },
         "La fecha de la póliza no corresponde al mes. "},
        {"desglose de capital que no suma", [](CapturaPresBan &c) { c.desglose[4] = pesos("999.99"); },
         "El desglose de Capital no concuerda con el total del Capital. "},
        {"sin cuenta de intereses", [](CapturaPresBan &c) { c.hayCuentaIntereses = false; },
         "Falta de dar de alta la cuenta de Intereses Bancarios en GASTOS FINANCIEROS. "},
        {"sin cuenta de comisiones", [](CapturaPresBan &c) { c.hayCuentaComisiones = false; },
         "Falta de dar de alta la cuenta de Comisiones bancarias en GASTOS ADMINISTRATIVOS. "},
        {"sin cuenta de IVA", [](CapturaPresBan &c) { c.hayCuentaIva = false; },
         "Falta de dar de alta la cuenta de IVA por Recuperar. "},
        {"línea de otro mes", [](CapturaPresBan &c) { c.lineas[1].fecha = QDate(2024, 4, 2); },
         "La fecha no corresponde al mes. "},
        {"cargo sin descripción", [](CapturaPresBan &c) { c.lineas[1].descripcion.clear(); },
         "Debe seleccionar una descripción para el cargo. "},
        {"abono sin descripción", [](CapturaPresBan &c) { c.lineas[0].descripcion = QStringLiteral("  "); },
         "Debe seleccionar una descripción para el abono. "},
        {"desglose distinto de las líneas del banco", [](CapturaPresBan &c) { c.izqCargo = pesos("62179"); },
         "Las sumas deben ser iguales, verifique los cargos y abonos. "},
        {"mitad derecha descuadrada", [](CapturaPresBan &c) { c.derAbono = pesos("0"); },
         "Las sumas deben ser iguales, verifique los cargos y abonos. "},
        {"sin cantidades",
         [](CapturaPresBan &c) {
             // The capital and its split stay filled in. The refusal comes all the same, because
             // it goes by the stored totals and the bank lines, all zero here.
             c.utilizado = c.masComisiones = Currency();
             for (LineaBancoPres &l : c.lineas) l.cargos = l.abonos = Currency();
         },
         "Debe capturar las cantidades del préstamo. No hay datos que guardar. "},
        {"línea sin fecha", [](CapturaPresBan &c) { c.lineas[0].fecha = QDate(); },
         "La fecha no es valida. La fecha no corresponde al ejercicio. La fecha no corresponde al mes. "},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // A fresh month for each case, so the damage of one does not carry over to the next.
        CapturaPresBan c = mesValido();
        k.cambia(c);
        const RevisionPresBan r = CalculoPresBan::Revisa(c);
        EXPECT_FALSE(r.valido);
        EXPECT_EQ(r.mensaje, QString::fromUtf8(k.texto));
    }
}

// One line described as "CRED.DOCTO CARTERA" changes the source of the total: with the stored
// totals at zero it is taken from the bank lines, charge plus deposit, 12,180 + 50,000 = 62,180.
// The captured due date of 2025 is replaced by 1900-01-01.
TEST(CalculoPresBan, CarteraDescontadaTomaLasLineasDelBanco) {
    CapturaPresBan c = mesValido();
    // The same zeroing as in the refused case without amounts, but the lines keep theirs, and the
    // month passes.
    c.utilizado = c.masComisiones = Currency();
    c.lineas[0].descripcion = QStringLiteral("CRED.DOCTO CARTERA");
    const RevisionPresBan r = CalculoPresBan::Revisa(c);
    EXPECT_TRUE(r.valido) << r.mensaje.toStdString();
    EXPECT_EQ(r.utilizado, pesos("62180"));
    EXPECT_EQ(r.totalPagar, pesos("62180"));
    EXPECT_EQ(r.vencimiento, QDate(1900, 1, 1));
}

TEST(CalculoPresBan, MovimientosDelMes) {
    using M = MovimientoPresBan;
    const CapturaPresBan c = mesValido();
    const RevisionPresBan r = CalculoPresBan::Revisa(c);
    const QDate fin(2024, 3, 28);
    const QString desc = QStringLiteral("PAGO CREDITO");
    // Order counts, since QVector equality goes element by element: first the drawing's pair, bank
    // against loan, then the breakdown, then the credit to the bank. The empty split positions
    // give no movement, and both commissions go in as one 520. All dates are the 28th, even for
    // the drawing of the 5th.
    const QVector<M> esperado = {
        {true, M::Banco, pesos("50000"), QStringLiteral("Ficha7"), fin, desc},
        {false, M::Prestamo, pesos("50000"), QStringLiteral("Ficha7"), fin, desc},
        {true, M::Prestamo, pesos("6000"), QStringLiteral("CH9"), fin, QString()},
        {true, M::Prestamo, pesos("3000"), QStringLiteral("CH9"), fin, QString()},
        {true, M::Prestamo, pesos("1000"), QStringLiteral("CH9"), fin, QString()},
        {true, M::Intereses, pesos("1500"), QStringLiteral("CH9"), fin, QString()},
        {true, M::Comisiones, pesos("520"), QStringLiteral("CH9"), fin, QString()},
        {true, M::Iva, pesos("160"), QStringLiteral("CH9"), fin, QString()},
        {false, M::Banco, pesos("12180"), QStringLiteral("CH9"), fin, desc},
    };
    // The 7 becomes the reference "Ficha7" of the drawing's pair and the 9 the "CH9" of everything
    // paid by transfer.
    const QVector<M> v = CalculoPresBan::Movimientos(c, r, 7, 9);
    EXPECT_EQ(v, esperado);
    Currency cargos, abonos;
    // The conditional yields the variable itself, so += adds to the chosen sum. Both reach 62,180:
    // 50,000 + 12,180 on either side.
    for (const M &m : v) (m.cargo ? cargos : abonos) += m.importe;
    EXPECT_EQ(cargos, abonos);  // the month's entry balances
}

// Capital, interest and the rest are still captured, but with no charged line there is no payment
// to post them against. What remains is the drawing's pair, and no reference is built from the
// transfer number 0.
TEST(CalculoPresBan, SoloDisposicionesNoCargaContraTransferencia) {
    CapturaPresBan c = mesValido();
    c.lineas.removeLast();
    const RevisionPresBan r = CalculoPresBan::Revisa(c);
    const QVector<MovimientoPresBan> v = CalculoPresBan::Movimientos(c, r, 7, 0);
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[0].documentoRef, QStringLiteral("Ficha7"));
    EXPECT_EQ(v[1].documentoRef, QStringLiteral("Ficha7"));
}

using R = RenglonVista;
// A title row carries text and the first flag, with both amounts empty.
R titulo(const char *t) {
    return {QString::fromUtf8(t), {}, {}, true, false};
}
// A plain row fills one amount, the charge here and the deposit in abono(), and leaves the flags
// at their defaults.
R cargo(const QString &n, const char *a) {
    return {n, pesos(a), {}};
}
R abono(const QString &n, const char *a) {
    return {n, {}, pesos(a)};
}
// The closing row has no text, fills both amounts and sets the second flag.
R totales(const char *c, const char *a) {
    return {QString(), pesos(c), pesos(a), false, true};
}

// The same two names mesValido() hands to Vista, so views of either capture can be compared with
// rows built from them.
const QString kBanco = QStringLiteral("BANORTE 0123");
const QString kPres = QStringLiteral("Crédito simple");

// A single automatic collection of 11,600.00 against a breakdown of
// 11,436.00: the 164.00 left over are commissions.
TEST(VistaPresBan, CobroAutomaticoConComisionesDeMas) {
    CapturaPresBan c;
    c.capital = pesos("9000");
    c.intereses = pesos("2000");
    c.comisiones = pesos("100");
    c.iva = pesos("336");
    c.lineas = {{QDate(2024, 3, 28), pesos("11600"), {}, QStringLiteral("COBRO AUTOMATICO")}};
    const VistaPresBan v = CalculoPresBan::Vista(c, kBanco, kPres);
    // The breakdown is 9,000 + 2,000 + 100 + 336 = 11,436. The excess of 164 joins the captured
    // 100, so the view shows a single commissions row of 264.
    EXPECT_EQ(v.utilizado, pesos("11436"));
    EXPECT_EQ(v.masComisiones, pesos("164"));
    EXPECT_EQ(v.comisiones, pesos("264"));
    // The loan title ends in a space on this side and has none on the right-hand side. The
    // comparison is exact, so both spellings must stay as they are.
    const QVector<R> izq = {titulo("PRESTAMOS BANCARIOS "),
                            cargo(kPres, "9000"),
                            titulo("GASTOS FINANCIEROS"),
                            cargo(QStringLiteral("Intereses Bancarios"), "2000"),
                            titulo("GASTOS ADMINISTRATIVOS"),
                            cargo(QStringLiteral("Comisiones Bancarias"), "264"),
                            titulo("IVA POR RECUPERAR"),
                            cargo(QStringLiteral("IVA 16%"), "336"),
                            titulo("BANCOS"),
                            abono(kBanco, "11600"),
                            totales("11600", "11600")};
    EXPECT_EQ(v.izquierda, izq);
    // Without a deposit line the right half shrinks to its totals row, with no titles.
    EXPECT_EQ(v.derecha, QVector<R>{totales("0", "0")});
    EXPECT_EQ(v.desglose[0], pesos("9000"));  // an empty split takes the whole capital
}

TEST(VistaPresBan, CasosDeLaVista) {
    // Only "PAGO DE CAPITAL" charged: no commissions above the breakdown.
    {
        // The lower case and the outer spaces are deliberate: the description must still be
        // recognised. Otherwise 9,999 - 5,000 = 4,999 would turn into commissions.
        CapturaPresBan c;
        c.capital = pesos("5000");
        c.lineas = {{QDate(2024, 3, 2), pesos("9999"), {}, QStringLiteral(" pago de capital ")}};
        EXPECT_EQ(CalculoPresBan::Vista(c, kBanco, kPres).masComisiones, Currency());
    }
    // No breakdown: only the bank rows, which do not balance, and the checks refuse it.
    {
        // The split is cleared along with the capital, or its parts would no longer add up to it.
        // The charge of 12,180 is not turned into commissions either, since there is no breakdown
        // to exceed.
        CapturaPresBan c = mesValido();
        c.capital = c.intereses = c.comisiones = c.iva = Currency();
        c.desglose = {};
        const VistaPresBan v = CalculoPresBan::Vista(c, kBanco, kPres);
        EXPECT_EQ(v.izquierda, (QVector<R>{titulo("BANCOS"), abono(kBanco, "12180"), totales("0", "12180")}));
        // The new totals, 0 against 12,180, must be written back first: the capture still holds
        // the balanced ones from mesValido().
        v.aplicaA(c);
        // Looked for inside the message, as other refusals may stand beside it.
        EXPECT_TRUE(CalculoPresBan::Revisa(c).mensaje.contains(
            QStringLiteral("Las sumas deben ser iguales, verifique los cargos y abonos. ")));
    }
    // Two drawings: two bank rows and two loan rows on the right.
    {
        CapturaPresBan c;
        c.lineas = {{QDate(2024, 3, 5), {}, pesos("100"), QStringLiteral("DISP")},
                    {QDate(2024, 3, 6), {}, pesos("250.50"), QStringLiteral("DISP")}};
        const VistaPresBan v = CalculoPresBan::Vista(c, kBanco, kPres);
        // The drawings are not merged: 100 and 250.50 keep their own rows, in line order, on both
        // the bank and the loan side, and add up to 350.50.
        EXPECT_EQ(v.derecha, (QVector<R>{titulo("BANCOS"), cargo(kBanco, "100"), cargo(kBanco, "250.50"),
                                         titulo("PRESTAMOS BANCARIOS"), abono(kPres, "100"), abono(kPres, "250.50"),
                                         totales("350.50", "350.50")}));
    }
    // A split in three: three loan rows under the title.
    {
        const CapturaPresBan c = mesValido();
        const VistaPresBan v = CalculoPresBan::Vista(c, kBanco, kPres);
        // Taking four rows, the title and three parts, shows that the zero positions of the split
        // leave no gap between them.
        EXPECT_EQ(v.izquierda.mid(0, 4), (QVector<R>{titulo("PRESTAMOS BANCARIOS "), cargo(kPres, "6000"),
                                                     cargo(kPres, "3000"), cargo(kPres, "1000")}));
        // Each half balances by itself, the payments on the left and the drawings on the right.
        EXPECT_EQ(v.izquierda.last(), totales("12180", "12180"));
        EXPECT_EQ(v.derecha.last(), totales("50000", "50000"));
    }
}

}  // namespace
