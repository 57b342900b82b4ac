// The month's returns entry of supplier credit notes on the demo firm: two
// notes over three invoices (one in dollars at its own rate) against the
// expected ledger lines, the second note added to the same entry under its
// movement number, the checks, and a refusal at every write step leaving
// nothing.
#include "platform/money/AmountText.h"
#include "platform/sheet/ReporteRejilla.h"
#include "purchases/notas/PolizaNotasProveedor.h"
#include "purchases/notas/TfrmAltaNotaCargo.h"
#include "purchases/notas/TfrmAltaPolizaNotas.h"
#include "tests/purchases/notas/NotasXMLFixture.h"
#include "tests/support/CuadreMovimiento.h"
#include "tests/support/RechazoPorPaso.h"
#include "ui_TfrmAltaNotaCargo.h"
#include "ui_TfrmAltaNotasXML.h"
#include "ui_TfrmAltaPolizaNotas.h"

#include <QImage>
#include <QTableView>

#include <functional>

namespace {

using qv::Currency;
using qv::purchases::NotaDevolucion;

class PolizaNotas : public qv::test::NotasXMLFixture {
protected:
    NotaDevolucion nota(const char *rfc, int numero, const char *subtotal, const char *iva, const char *total) {
        NotaDevolucion n;
        n.ejercicio = 2024;
        n.mes = 6;
        n.numPoliza = 1;
        n.serie = QStringLiteral("D");
        n.numero = numero;
        n.fecha = QDate(2024, 6, 25);
        qv::db::Query q(business(), QStringLiteral("SELECT idproveedor, idcuentacontable, idcuentacontabledlls, "
                                                   "idcuentafluctuacion, idrfc FROM proveedores WHERE rfc = :r"));
        q.bind(QStringLiteral("r"), QString::fromLatin1(rfc));
        q.open();
        n.idProveedor = q.field(QStringLiteral("idproveedor")).asInteger();
        n.idCuentaProveedor = q.field(QStringLiteral("idcuentacontable")).asInteger();
        n.idCuentaDolares = q.field(QStringLiteral("idcuentacontabledlls")).asInteger();
        n.idCuentaFluctuacion = q.field(QStringLiteral("idcuentafluctuacion")).asInteger();
        n.idRFC = q.field(QStringLiteral("idrfc")).asInteger();
        q.close();
        n.idCuentaDevolucion = concepto;
        n.porcIVA = Currency(16);
        n.subtotal = pesos(subtotal);
        n.iva = pesos(iva);
        n.total = pesos(total);
        n.facturas = qv::purchases::facturasPendientesProveedor(n.idProveedor);
        qv::purchases::reparteNotaDevolucion(n.total, n.facturas);
        return n;
    }
    // The window shown on June 2024's entry, typed as a user does.
    TfrmAltaPolizaNotas *ventana() {
        auto *v = new TfrmAltaPolizaNotas;
        v->show();
        QApplication::setActiveWindow(v);
        auto *p = v->ui.get();
        qv::test::escribeComoUsuario(p->edtEjercicio, QStringLiteral("2024"));
        QTest::keyClick(p->edtEjercicio, Qt::Key_Return);
        qv::test::escribeComoUsuario(p->edtMes, QStringLiteral("6"));
        QTest::keyClick(p->edtMes, Qt::Key_Return);
        return v;
    }
    QStringList lineas(const NotaDevolucion &n) {
        QStringList l;
        for (const auto &f : n.facturas)
            for (const auto &x : qv::purchases::lineasDevolucion(n, f))
                l << QStringLiteral("%1 %2 %3").arg(x.tipo).arg(x.idCuenta).arg(x.importe.toString(2));
        l.sort();
        return l;
    }
};

TEST_F(PolizaNotas, DosNotasSobreTresFacturasEnLaPolizaDelMes) {
    // 580.00 over the pesos invoices of 348.00 and 464.00, oldest first.
    NotaDevolucion a = nota("IIA040805DZ4", 31, "500", "80", "580");
    ASSERT_EQ(a.facturas.size(), 2u);
    EXPECT_EQ(a.facturas[0].aplicado, pesos("348"));
    EXPECT_EQ(a.facturas[1].aplicado, pesos("232"));
    const int proveedor = a.idCuentaProveedor;
    QStringList esperado{mov("Cargo", proveedor, "348.00"), mov("Abono", iva16, "48.00"),
                         mov("Abono", concepto, "300.00"),  mov("Cargo", proveedor, "232.00"),
                         mov("Abono", iva16, "32.00"),      mov("Abono", concepto, "200.00")};
    esperado.sort();
    EXPECT_EQ(lineas(a), esperado);
    ASSERT_EQ(qv::purchases::revisaNotaDevolucion(a), QString());
    const auto ra = qv::purchases::guardaNotaDevolucion(a);
    ASSERT_TRUE(ra.ok()) << ra.mensaje.toStdString();
    EXPECT_EQ(movimientos(ra.numMovimiento), esperado);
    EXPECT_EQ(saldo(idFac1), Currency());
    EXPECT_EQ(saldo(idFac2), pesos("232"));

    // 116.00 dollars on the dollar invoice at its 17: the supplier's dollar
    // account in dollars, the fluctuation, and the shares in pesos.
    NotaDevolucion b = nota("TSN150312AB1", 32, "100", "16", "116");
    ASSERT_EQ(b.facturas.size(), 1u);
    EXPECT_EQ(b.facturas[0].aplicadoPesos, pesos("1972"));
    EXPECT_EQ(b.facturas[0].fluctuacion, pesos("1856"));
    ASSERT_EQ(qv::purchases::revisaNotaDevolucion(b), QString());
    const auto rb = qv::purchases::guardaNotaDevolucion(b);
    ASSERT_TRUE(rb.ok()) << rb.mensaje.toStdString();
    // The month's entry is reopened, never a second one, and the note joins
    // its movement number.
    EXPECT_EQ(rb.idPoliza, ra.idPoliza);
    EXPECT_EQ(rb.numMovimiento, ra.numMovimiento);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM polizas WHERE idtipopoliza = (SELECT idtipopoliza FROM "
                                 "\"tipos polizas\" WHERE tipopoliza = 'Dev. S/Compras')")),
              1);
    QStringList todos = esperado;
    todos << mov("Cargo", b.idCuentaDolares, "116.00") << mov("Cargo", b.idCuentaFluctuacion, "1856.00")
          << mov("Abono", iva16, "272.00") << mov("Abono", concepto, "1700.00");
    todos.sort();
    EXPECT_EQ(movimientos(ra.numMovimiento), todos);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"polizas documentos\" WHERE idpoliza = :p AND "
                                 "tipodocumento = 'Nota'"),
                  {{"p", ra.idPoliza}}),
              3);
    EXPECT_EQ(saldo(idFacDlls), pesos("1044"));
    EXPECT_EQ(desbalanceados(), 0);
}

// 118.43 of an invoice of 1,000.00 (862.07 + 137.93): the subtotal is
// 118.43 × 862.07 ÷ 1,000 = 102.0949501, rounded once 102.09, and the IVA
// 118.43 × 137.93 ÷ 1,000 = 16.3350499, 16.34, which is also what the
// subtotal leaves, so the note's line adds up to what it applied and the
// entry's IVA is the invoice's share.  Rounded first to four decimals
// (102.0950) the subtotal was 102.10: the entry's IVA 16.33 and the line
// 102.10 + 16.34 = 118.44.
TEST_F(PolizaNotas, LoAplicadoSeRepartePorSuFacturaRedondeandoUnaVez) {
    const int idFactura =
        factura(504, QStringLiteral("E5555555-5555-4555-8555-555555555555"), "862.07", "137.93", "1000.00");
    ASSERT_GT(idFactura, 0);
    NotaDevolucion n = nota("IIA040805DZ4", 34, "102.09", "16.34", "118.43");
    bool hallada = false;
    for (auto &f : n.facturas) {
        qv::purchases::aplicaANotaFactura(f, f.idFactura == idFactura ? pesos("118.43") : Currency());
        hallada = hallada || f.idFactura == idFactura;
    }
    ASSERT_TRUE(hallada);
    const int proveedor = n.idCuentaProveedor;
    QStringList esperado{mov("Cargo", proveedor, "118.43"), mov("Abono", concepto, "102.09"),
                         mov("Abono", iva16, "16.34")};
    esperado.sort();
    EXPECT_EQ(lineas(n), esperado);
    ASSERT_EQ(qv::purchases::revisaNotaDevolucion(n), QString());
    const auto r = qv::purchases::guardaNotaDevolucion(n);
    ASSERT_TRUE(r.ok()) << r.mensaje.toStdString();
    EXPECT_EQ(movimientos(r.numMovimiento), esperado);
    for (const auto &[columna, importe] : {std::pair{"subtotal", "102.09"}, {"iva", "16.34"}, {"totalpagar", "118.43"}})
        EXPECT_EQ(uno(QStringLiteral("SELECT %1 FROM \"notas detalles\" WHERE idnota = :n").arg(QLatin1String(columna)),
                      {{"n", r.idNota}}),
                  pesos(importe).raw())
            << columna;
    EXPECT_EQ(saldo(idFactura), pesos("881.57"));
    EXPECT_EQ(desbalanceados(), 0);
}

// The note read from its CFDI in the returns window: the supplier chosen by
// its RFC, the amounts of the file, the related invoices applied in the
// note's order, and the save into the month's entry.
// A dollar invoice at a published rate (four decimals) and an odd amount
// applied: the IVA share and the rest are each converted once to cents, the
// fluctuation is what balances them against the dollars, and it is the one
// the entry's document keeps.
TEST_F(PolizaNotas, LaNotaSobreUnaFacturaEnDolaresACuatroDecimalesCuadraAlCentavo) {
    const int id = qv::test::facturaConUUID(business(), 504, QStringLiteral("D5555555-5555-4555-8555-555555555555"),
                                            concepto, iva16, "1234.61", "197.54", "1432.15", true, pesos("18.9071"));
    NotaDevolucion n = nota("TSN150312AB1", 33, "287.35", "45.98", "333.33");
    for (auto &f : n.facturas) qv::purchases::aplicaANotaFactura(f, f.idFactura == id ? pesos("333.33") : Currency());
    // The IVA share 197.54 × 333.33 ÷ 1,432.15 = 45.977 → 45.98, the subtotal
    // 333.33 - 45.98 = 287.35.  At 18.9071: 287.35 → 5,432.955185 → 5,432.96
    // and 45.98 → 869.348458 → 869.35; the pesos 6,302.31 (the applied amount
    // converted whole, 6,302.303643, would give 6,302.30) and the fluctuation
    // 6,302.31 - 333.33 = 5,968.98.
    QStringList esperado{mov("Cargo", n.idCuentaDolares, "333.33"), mov("Cargo", n.idCuentaFluctuacion, "5968.98"),
                         mov("Abono", iva16, "869.35"), mov("Abono", concepto, "5432.96")};
    esperado.sort();
    EXPECT_EQ(lineas(n), esperado);
    ASSERT_EQ(qv::purchases::revisaNotaDevolucion(n), QString());
    const auto r = qv::purchases::guardaNotaDevolucion(n);
    ASSERT_TRUE(r.ok()) << r.mensaje.toStdString();
    EXPECT_EQ(movimientos(r.numMovimiento), esperado);
    const qv::test::CuadreMovimiento c = qv::test::cuadreMovimiento(business(), r.numMovimiento);
    EXPECT_TRUE(c.cuadra()) << c;
    EXPECT_EQ(uno(QStringLiteral("SELECT fluctuacion FROM \"polizas documentos\" WHERE idpoliza = :p AND "
                                 "idfactura = :f"),
                  {{"p", r.idPoliza}, {"f", id}}),
              pesos("5968.98").raw());
}

TEST_F(PolizaNotas, LaNotaLeidaDeSuArchivoSeAplicaASusFacturas) {
    auto *v = ventana();
    QPointer<TfrmAltaPolizaNotas> guarda(v);
    auto *p = v->ui.get();
    dlg->clear();
    dlg->answerFile(qv::test::fixtureNota("nota-33.xml"));
    QTest::mouseClick(p->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(v->cbxRFCProv.item(p->cbxNomProveedor->currentIndex()).trimmed(), QStringLiteral("IIA040805DZ4"));
    EXPECT_EQ(p->edtNumNota->text(), QStringLiteral("123"));
    EXPECT_EQ(p->edtTotal->text(), QStringLiteral("580.00"));
    // The file's rate in the rate list.
    EXPECT_EQ(p->cbxTieneIVA->currentText(), QStringLiteral("Sí"));
    EXPECT_EQ(p->cbxPorcIVA->currentText().trimmed(), QStringLiteral("16"));
    EXPECT_EQ(p->grdFacturas->cell(6, 1), QStringLiteral("348.00"));
    EXPECT_EQ(p->grdFacturas->cell(6, 2), QStringLiteral("232.00"));
    EXPECT_EQ(p->edtSaldo->text(), QStringLiteral("0.00"));
    dlg->answerChoice(0);  // "Sí, terminar"
    QTest::mouseClick(p->btnGuardar, Qt::LeftButton);
    // Only the question after the save.
    EXPECT_EQ(mensajes(), QStringLiteral("¿Desea terminar la póliza o quiere seguir agregando movimientos?"));
    EXPECT_EQ(saldo(idFac1), Currency());
    EXPECT_EQ(saldo(idFac2), pesos("232"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE uuid = 'C3333333-3333-4333-8333-333333333333'")), 1);
    // Ending the entry starts the next number.
    EXPECT_EQ(p->edtNumPoliza->text(), QStringLiteral("2"));
    // The same file is refused once saved.
    dlg->clear();
    dlg->answerFile(qv::test::fixtureNota("nota-33.xml"));
    QTest::mouseClick(p->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(mensajes(), QStringLiteral("Ya se encuenta registrado el documento con ese UUID"));
    delete guarda.data();
}

TEST_F(PolizaNotas, LasRevisionesDicenQueFalta) {
    struct Caso {
        const char *caso;
        std::function<void(NotaDevolucion &)> cambia;
        const char *mensaje;
    };
    const std::vector<Caso> casos = {
        {"saldo sin aplicar",
         [](NotaDevolucion &n) {
             n.facturas[1].aplicado = n.facturas[1].aplicado - Currency::fromString(QStringLiteral("0.01"));
         },
         "El saldo por aplicar debe quedar en cero. "},
        {"más que el saldo", [](NotaDevolucion &n) { n.facturas[0].aplicado = Currency(400); },
         "La cantidad de crédito supera el saldo de la factura: A501. "},
        {"sin proveedor", [](NotaDevolucion &n) { n.idProveedor = 0; }, "Debe seleccionar a un proveedor. "},
        {"sin subcuenta", [](NotaDevolucion &n) { n.idCuentaDevolucion = 0; },
         "Debe indicarse el concepto del Crédito. "},
        {"factura posterior", [](NotaDevolucion &n) { n.fecha = QDate(2024, 6, 5); },
         "La fecha de las factura debe ser menor a la de la nota: A501. "},
        {"monedas distintas", [](NotaDevolucion &n) { n.facturas[1].idMoneda = 99; },
         "Las facturas deben tener el mismo tipo de moneda. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        NotaDevolucion n = nota("IIA040805DZ4", 33, "500", "80", "580");
        c.cambia(n);
        const QString m = qv::purchases::revisaNotaDevolucion(n);
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensaje))) << m.toStdString();
    }
}

TEST_F(PolizaNotas, UnRechazoEnCualquierPasoNoDejaNada) {
    QString mensaje;
    const int pasos = qv::test::rechazaCadaPaso(
        business(), [] {},
        [&] { mensaje = qv::purchases::guardaNotaDevolucion(nota("IIA040805DZ4", 34, "500", "80", "580")).mensaje; },
        [&](const qv::test::PasoRechazado &p) { EXPECT_FALSE(mensaje.isEmpty()) << p.procedimiento.toStdString(); });
    // The entry, the note, its UUID-less header, and per invoice its
    // document, line, register row and three movements.
    EXPECT_GE(pasos, 12);
}

}  // namespace

// The note's amounts against hand figures: the total split at the rate with
// the IVA taking the cent, a typed subtotal and IVA giving the total,
// withheld rates read from a file, an exempt part kept as typed, and an IEPS
// subaccount split by the database at its 8 % rate.
TEST_F(PolizaNotas, LosImportesDeLaNotaCuadranConElTotal) {
    business().execute(QStringLiteral("DELETE FROM \"cuentas contables ieps\""));
    struct Caso {
        const char *nombre;
        const char *subtotal, *iva, *total;
        bool tecleado, ieps, exenta;
        int porcIVA;
        double retIVA;
        const char *retISR;
        // subtotal, IVA, IEPS, withheld IVA, withheld ISR, total
        const char *esperado[6];
    };
    const Caso casos[] = {
        {"116 al 16", "", "", "116", false, false, false, 16, 0, "0", {"100", "16", "0", "0", "0", "116"}},
        {"100 al 16", "", "", "100", false, false, false, 16, 0, "0", {"86.21", "13.79", "0", "0", "0", "100"}},
        {"el IVA toma el centavo",
         "",
         "",
         "1000.03",
         false,
         false,
         false,
         16,
         0,
         "0",
         {"862.09", "137.94", "0", "0", "0", "1000.03"}},
        {"subtotal e IVA tecleados",
         "100",
         "16",
         "",
         true,
         false,
         false,
         16,
         0,
         "0",
         {"100", "16", "0", "0", "0", "116"}},
        {"sin IVA", "", "", "50", false, false, false, 0, 0, "0", {"50", "0", "0", "0", "0", "50"}},
        {"honorarios con retenciones",
         "",
         "",
         "95.33",
         false,
         false,
         false,
         16,
         10.6666667,
         "10",
         {"100", "16", "0", "10.67", "10", "95.33"}},
        {"parte exenta como se tecleó",
         "80",
         "9.6",
         "100",
         false,
         false,
         true,
         16,
         0,
         "0",
         {"80", "20", "0", "0", "0", "100"}},
        {"IEPS de la base de datos",
         "",
         "17.28",
         "125.28",
         false,
         true,
         false,
         16,
         0,
         "0",
         {"100", "17.28", "8", "0", "0", "125.28"}},
    };
    business().execute(QStringLiteral("INSERT INTO \"cuentas contables ieps\" (idcuentacontable, porcentajeieps, "
                                      "usuario) VALUES (%1, 80000000000, 'ADMIN')")  // 8 %: 8 × 10^10
                           .arg(concepto));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        qv::purchases::EntradaNotaDevolucion e;
        const auto campo = [](const char *t) { return *t ? pesos(t) : Currency(); };
        e.subtotal = campo(c.subtotal);
        e.iva = campo(c.iva);
        e.total = campo(c.total);
        e.totalVacio = QByteArray(c.total).isEmpty();
        e.subtotalTecleado = c.tecleado;
        e.ieps = c.ieps;
        e.parteExenta = c.exenta;
        e.porcIVA = Currency(c.porcIVA);
        e.porcRetIVA = c.retIVA;
        e.porcRetISR = pesos(c.retISR);
        e.idCuentaDevolucion = concepto;
        const auto r = qv::purchases::calculaImportesNota(e);
        ASSERT_TRUE(r.calculado) << r.error.toStdString();
        EXPECT_EQ(r.subtotal, pesos(c.esperado[0]));
        EXPECT_EQ(r.iva, pesos(c.esperado[1]));
        EXPECT_EQ(r.ieps, pesos(c.esperado[2]));
        EXPECT_EQ(r.retIVA, pesos(c.esperado[3]));
        EXPECT_EQ(r.retISR, pesos(c.esperado[4]));
        EXPECT_EQ(r.total, pesos(c.esperado[5]));
        if (c.ieps) {
            EXPECT_EQ(r.porcIEPS, Currency(8));
        }
    }
    qv::purchases::EntradaNotaDevolucion vacia;
    EXPECT_FALSE(qv::purchases::calculaImportesNota(vacia).calculado);
}

// A note that carries IEPS and withheld taxes passes the checks with its
// parts adding up to the total, and its entry documents keep them.
TEST_F(PolizaNotas, LaNotaConIEPSYRetencionesGuardaSusImportes) {
    NotaDevolucion n = nota("IIA040805DZ4", 7, "100", "16", "116");
    n.ieps = pesos("8");
    n.retIVA = pesos("10.67");
    n.retISR = pesos("10");
    n.porcRetIVA = 10.6666667;
    n.porcRetISR = Currency(10);
    n.porcIEPS = Currency(8);
    n.total = pesos("103.33");
    qv::purchases::reparteNotaDevolucion(n.total, n.facturas);
    EXPECT_EQ(qv::purchases::revisaNotaDevolucion(n), QString());
    n.retISR = pesos("9");
    EXPECT_TRUE(qv::purchases::revisaNotaDevolucion(n).contains(QStringLiteral("Las operaciones no concuerdan")));
    n.retISR = pesos("10");
    // Without the "IEPS" subaccount of "IEPS POR ACREDITAR" the IEPS has
    // nowhere to go.
    business().execute(
        QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'IEPS-' WHERE "
                       "idempresa = 1 AND nomcuentafijo = 'IEPS'"));
    EXPECT_EQ(qv::purchases::revisaNotaDevolucion(n), QStringLiteral("No se encuentra la subcuenta de IEPS. "));
    business().execute(
        QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'IEPS' WHERE "
                       "idempresa = 1 AND nomcuentafijo = 'IEPS-'"));
    const auto g = qv::purchases::guardaNotaDevolucion(n);
    ASSERT_TRUE(g.ok()) << g.mensaje.toStdString();
    qv::db::Query q(business(), QStringLiteral("SELECT SUM(retiva) AS ri, SUM(retisr) AS rs, SUM(ieps) AS ie, "
                                               "COUNT(*) AS n FROM \"polizas documentos\" WHERE idpoliza = :p"));
    q.bind(QStringLiteral("p"), g.idPoliza);
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("n")).asInteger(), 1);
    EXPECT_EQ(q.field(QStringLiteral("ri")).asCurrency(), pesos("10.67"));
    EXPECT_EQ(q.field(QStringLiteral("rs")).asCurrency(), pesos("10"));
    EXPECT_EQ(q.field(QStringLiteral("ie")).asCurrency(), pesos("8"));
    q.close();
    // The invoice's own shares of the 103.33 applied to its 348.00.
    QStringList esperado{mov("Cargo", n.idCuentaProveedor, "103.33"), mov("Abono", iva16, "14.25"),
                         mov("Abono", concepto, "89.08")};
    esperado.sort();
    EXPECT_EQ(movimientos(g.numMovimiento), esperado);
}

// The applied amount typed in its row moves the balance and the preview;
// letters are refused and leave it as it was; the other cells are not
// typed; "Quitar líneas seleccionadas" takes the checked invoice out.
TEST_F(PolizaNotas, ElImporteAplicadoSeTecleaYLasFacturasMarcadasSeQuitan) {
    auto *v = ventana();
    QPointer<TfrmAltaPolizaNotas> guarda(v);
    auto *p = v->ui.get();
    p->cbxNomProveedor->setFocus();
    for (int i = 0; i < p->cbxNomProveedor->count() &&
                    v->cbxRFCProv.item(p->cbxNomProveedor->currentIndex()).trimmed() != u"IIA040805DZ4";
         ++i)
        QTest::keyClick(p->cbxNomProveedor, Qt::Key_Down);
    QTest::keyClick(p->cbxNomProveedor, Qt::Key_Return);
    ASSERT_GT(p->cbxTipoGasto->currentIndex(), 0);
    p->edtTotal->setFocus();
    QTest::keyClicks(p->edtTotal, QStringLiteral("580"));
    QTest::keyClick(p->edtTotal, Qt::Key_Return);
    QTest::mouseClick(p->btnAgregar, Qt::LeftButton);
    qv::ui::Grid *g = p->grdFacturas;
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->cell(6, 2), QStringLiteral("232.00"));
    EXPECT_EQ(p->edtSaldo->text(), QStringLiteral("0.00"));
    // Only the pesos invoice's "N.C. (M. Nac.)" is typed.
    EXPECT_FALSE(g->item(2, 4)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(g->item(2, 5)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(g->item(2, 6)->flags() & Qt::ItemIsEditable);
    const auto teclea = [&](const QString &texto) {
        g->setFocus();
        g->setCurrentCell(2, 6);
        QTest::keyClick(g, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, g);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the typed text once the event loop runs.
        QCoreApplication::processEvents();
    };
    dlg->clear();
    teclea(QStringLiteral("100"));
    EXPECT_EQ(mensajes(), QString());
    EXPECT_EQ(v->Nota.facturas[1].aplicado, pesos("100"));
    EXPECT_EQ(g->cell(6, 2), QStringLiteral("100.00"));
    EXPECT_EQ(p->edtSaldo->text(), QStringLiteral("132.00"));
    teclea(QStringLiteral("1x0"));
    EXPECT_FALSE(mensajes().isEmpty());
    EXPECT_EQ(v->Nota.facturas[1].aplicado, pesos("100"));
    // The first invoice checked and removed: the 100.00 stays on the second.
    g->setChecked(0, 1, true);
    QTest::mouseClick(p->btnEliminarSel, Qt::LeftButton);
    ASSERT_EQ(v->Nota.facturas.size(), 1u);
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(1, 1), v->Nota.facturas[0].numero);
    EXPECT_EQ(g->cell(6, 1), QStringLiteral("100.00"));
    EXPECT_FALSE(g->isChecked(0, 1));
    EXPECT_EQ(lineas(v->Nota).size(), 3);
    delete guarda.data();
}

namespace {

// "¿Tiene IVA?" and the rate list split the typed total as the clerk picks
// them; a "Sí" without a rate is told and splits at 0.
TEST_F(PolizaNotas, ElIVAYSuTasaSeElijenEnLaVentana) {
    auto *v = ventana();
    QPointer<TfrmAltaPolizaNotas> guarda(v);
    auto *p = v->ui.get();
    ASSERT_EQ(p->cbxTieneIVA->currentText(), QStringLiteral("Sí"));
    ASSERT_EQ(p->cbxPorcIVA->currentText().trimmed(), QStringLiteral("16"));
    ASSERT_GT(p->cbxTipoGasto->currentIndex(), 0);
    struct Caso {
        const char *nombre, *tiene, *tasa, *total;
        const char *subtotal, *iva, *mensaje;
    };
    const Caso casos[] = {
        {"116 al 16", "Sí", "16", "116", "100.00", "16.00", ""},
        {"100 al 16", "Sí", "16", "100", "86.21", "13.79", ""},
        {"1,000.03 al 16", "Sí", "16", "1000.03", "862.09", "137.94", ""},
        {"sin IVA", "No", "16", "50", "50.00", "0.00", ""},
        {"tasa 0", "Sí", "0", "50", "50.00", "0.00", ""},
        {"sin tasa elegida", "Sí", "", "50", "50.00", "0.00", "Debe seleccionar el porcentaje de IVA"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg->clear();
        p->edtTotal->setFocus();
        p->edtTotal->selectAll();
        QTest::keyClicks(p->edtTotal, QString::fromLatin1(c.total));
        QTest::keyClick(p->edtTotal, Qt::Key_Return);
        // The rate chosen after the total: the total is split again.
        const QString tasa = QString::fromLatin1(c.tasa);
        elige(p->cbxTieneIVA, p->cbxTieneIVA->findText(QString::fromUtf8(c.tiene)));
        int i = 0;
        for (int k = 1; k < p->cbxPorcIVA->count(); ++k)
            if (p->cbxPorcIVA->itemText(k).trimmed() == tasa) i = k;
        ASSERT_TRUE(tasa.isEmpty() || i > 0) << c.tasa;
        if (p->cbxPorcIVA->isEnabled()) elige(p->cbxPorcIVA, i);
        EXPECT_EQ(p->cbxPorcIVA->isEnabled(), QString::fromUtf8(c.tiene) == QStringLiteral("Sí"));
        EXPECT_EQ(p->edtSubtotal->text(), QString::fromLatin1(c.subtotal));
        EXPECT_EQ(p->edtIVA->text(), QString::fromLatin1(c.iva));
        if (*c.mensaje)
            EXPECT_TRUE(mensajes().startsWith(QString::fromLatin1(c.mensaje))) << mensajes().toStdString();
        else
            EXPECT_EQ(mensajes(), QString());
        EXPECT_EQ(v->Nota.porcIVA, QString::fromUtf8(c.tiene) == QStringLiteral("No") || tasa.isEmpty()
                                       ? Currency()
                                       : Currency::fromString(tasa));
        elige(p->cbxTieneIVA, 0);
    }
    // Enter walks "¿Tiene IVA?", the rate and the total.
    p->cbxTieneIVA->setFocus();
    QTest::keyClick(p->cbxTieneIVA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p->cbxPorcIVA);
    QTest::keyClick(p->cbxPorcIVA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p->edtTotal);
    elige(p->cbxTieneIVA, 1);
    p->cbxTieneIVA->setFocus();
    QTest::keyClick(p->cbxTieneIVA, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p->edtSubtotal);
    p->edtTotal->clear();
    delete guarda.data();
}

// The supplier group lists the suppliers of its currency and type.
TEST_F(PolizaNotas, ElTipoDeOperacionFiltraLosProveedores) {
    auto *v = ventana();
    QPointer<TfrmAltaPolizaNotas> guarda(v);
    auto *p = v->ui.get();
    ASSERT_EQ(p->cbxTipoOperacion->count(), 3);
    struct Caso {
        const char *grupo;
        QStringList estan, faltan;
    };
    const Caso casos[] = {
        {"PROVEEDORES NACIONALES",
         {QStringLiteral("IIA040805DZ4")},
         {QStringLiteral("TSN150312AB1"), QStringLiteral("XIQB891116QE4")}},
        {"PROVEEDORES EXTRANJEROS",
         {QStringLiteral("TSN150312AB1")},
         {QStringLiteral("IIA040805DZ4"), QStringLiteral("XIQB891116QE4")}},
        {"PROVEEDORES DE SERVICIOS",
         {QStringLiteral("XIQB891116QE4")},
         {QStringLiteral("IIA040805DZ4"), QStringLiteral("TSN150312AB1")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.grupo);
        // A supplier chosen before: the group change leaves none chosen.
        elige(p->cbxNomProveedor, p->cbxNomProveedor->count() > 1 ? 1 : 0);
        elige(p->cbxTipoOperacion, p->cbxTipoOperacion->findText(QString::fromLatin1(c.grupo)));
        EXPECT_EQ(p->cbxNomProveedor->currentIndex(), 0);
        EXPECT_EQ(v->Nota.idProveedor, 0);
        EXPECT_EQ(p->cbxNomProveedor->count(), v->cbxRFCProv.count());
        QStringList rfcs;
        for (int i = 1; i < v->cbxRFCProv.count(); ++i) rfcs << v->cbxRFCProv.item(i).trimmed();
        for (const QString &r : c.estan) EXPECT_TRUE(rfcs.contains(r)) << r.toStdString();
        for (const QString &r : c.faltan) EXPECT_FALSE(rfcs.contains(r)) << r.toStdString();
    }
    // Enter goes on to the note's date.
    p->cbxTipoOperacion->setFocus();
    QTest::keyClick(p->cbxTipoOperacion, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p->edtFecha);
    delete guarda.data();
}

// Clearing the screen or closing with a note not saved asks first; only
// "Sí" goes on.  The new entry's number is the next one of the month's
// numbering.
TEST_F(PolizaNotas, LimpiarYSalirPreguntanPorLoPendienteYLaPolizaNuevaTomaElSiguienteNumero) {
    const int tipo = f().IDTipoPolizaPorTipo(QStringLiteral("Dev. S/Compras"));
    ASSERT_GT(tipo, 0);
    ASSERT_GT(f().AltaPoliza(7, 2024, 6, tipo, QStringLiteral("Póliza Dev. S/Compras 7"), Currency(), Currency(),
                             Currency(), QDate(2024, 6, 30).startOfDay(), 0, QString()),
              0)
        << f().MensajeError.toStdString();
    auto *v = ventana();
    QPointer<TfrmAltaPolizaNotas> guarda(v);
    auto *p = v->ui.get();
    // The month opens on its latest entry.
    EXPECT_EQ(p->edtNumPoliza->text(), QStringLiteral("7"));
    EXPECT_EQ(p->btnGuardar->text(), QStringLiteral("&Modificar"));
    const QString limpiar =
        QStringLiteral("Tiene información pendiente de guardar, se borrarán los datos capturados ¿Desea continuar?");
    const QString salir = QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?");
    const auto teclea = [&] {
        p->edtTotal->setFocus();
        p->edtTotal->selectAll();
        QTest::keyClicks(p->edtTotal, QStringLiteral("116"));
        QTest::keyClick(p->edtTotal, Qt::Key_Return);
    };
    teclea();
    struct Caso {
        qv::ui::Answer respuesta;
        bool limpia;
    };
    for (const Caso c :
         {Caso{qv::ui::Answer::No, false}, Caso{qv::ui::Answer::Cancel, false}, Caso{qv::ui::Answer::Yes, true}}) {
        dlg->clear();
        dlg->answer(c.respuesta);
        QTest::mouseClick(p->btnLimpiarPoliza, Qt::LeftButton);
        EXPECT_EQ(mensajes(), limpiar);
        EXPECT_EQ(dlg->shown().value(0).caption, QStringLiteral("Confirmación"));
        EXPECT_EQ(p->edtTotal->text().isEmpty(), c.limpia);
        EXPECT_EQ(p->edtNumPoliza->text(), c.limpia ? QStringLiteral("8") : QStringLiteral("7"));
    }
    EXPECT_EQ(p->btnGuardar->text(), QStringLiteral("&Guardar"));
    // Nothing typed: no question.
    dlg->clear();
    QTest::mouseClick(p->btnLimpiarPoliza, Qt::LeftButton);
    EXPECT_EQ(mensajes(), QString());
    EXPECT_EQ(p->edtNumPoliza->text(), QStringLiteral("8"));
    // Closing: No and Cancel keep the window, with the focus on "&Guardar".
    teclea();
    for (const qv::ui::Answer a : {qv::ui::Answer::No, qv::ui::Answer::Cancel}) {
        dlg->clear();
        dlg->answer(a);
        QTest::mouseClick(p->btnSalir, Qt::LeftButton);
        EXPECT_EQ(mensajes(), salir);
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), p->btnGuardar);
    }
    dlg->clear();
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(p->btnSalir, Qt::LeftButton);
    EXPECT_EQ(mensajes(), salir);
    EXPECT_TRUE(!guarda || !guarda->isVisible());
    delete guarda.data();
}

}  // namespace

namespace {

// The note's currency, its major account and the supplier's Enter path,
// from the keyboard: the major account lists its own subaccounts only; a
// dollar supplier makes the note a dollar one, "Convertir a Pesos" keeps it
// in pesos, and a dollar invoice applied makes it a dollar note again whose
// balance counts the invoice's dollars.
TEST_F(PolizaNotas, LaMonedaYLaCuentaDeMayorSeEligenDesdeElTeclado) {
    // A second major account offered to the notes, with one subaccount.
    business().execute(
        QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtronotacredprov = 1 WHERE idcuentacontable "
                       "IN (SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                       "AND numcuentacontable IN ('603', '603.1'))"));
    auto *v = ventana();
    QPointer<TfrmAltaPolizaNotas> guarda(v);
    auto *p = v->ui.get();
    EXPECT_EQ(QApplication::focusWidget(), p->cbxTipoOperacion);
    ASSERT_EQ(p->cbxTipoMoneda->count(), 3);
    EXPECT_EQ(p->cbxTipoMoneda->itemText(0), QStringLiteral("M.N."));
    EXPECT_EQ(p->cbxTipoMoneda->itemText(1), QStringLiteral("Dlls"));
    EXPECT_EQ(p->cbxTipoMoneda->itemText(2), QStringLiteral("Convertir a Pesos"));
    EXPECT_EQ(p->cbxTipoMoneda->currentText(), QStringLiteral("M.N."));
    const QString pesos_ = QStringLiteral("Total(") + f().SimboloMoneda(QStringLiteral("Pesos")) + u')';
    const QString dolares = QStringLiteral("Total(") + f().SimboloMoneda(QStringLiteral("Dólares")) + u')';
    ASSERT_NE(pesos_, dolares);
    EXPECT_EQ(p->lblTotal->text(), pesos_);

    // Each major account shows its own subaccounts.
    ASSERT_EQ(p->cbxNomCtaMayor->count(), 3);
    const auto subcuentas = [&] {
        QStringList s;
        for (int i = 1; i < p->cbxTipoGasto->count(); ++i) s << p->cbxTipoGasto->itemText(i).trimmed();
        return s;
    };
    const auto nombre = [&](const char *numero) {
        qv::db::Query q(business(), QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                                   "idempresa = 1 AND numcuentacontable = :n"));
        q.bind(QStringLiteral("n"), QString::fromLatin1(numero));
        q.open();
        return q.field(QStringLiteral("nomcuentacontable")).asString().trimmed();
    };
    EXPECT_EQ(p->cbxNomCtaMayor->currentIndex(), 1);
    const QStringList primera = subcuentas();
    p->cbxNomCtaMayor->setFocus();
    QTest::keyClick(p->cbxNomCtaMayor, Qt::Key_Down);
    EXPECT_EQ(p->cbxNomCtaMayor->currentIndex(), 2);
    const QStringList segunda = subcuentas();
    QStringList ambas = primera + segunda;
    ambas.sort();
    QStringList esperadas{nombre("601.1"), nombre("603.1")};
    esperadas.sort();
    EXPECT_EQ(ambas, esperadas);
    ASSERT_EQ(primera.size(), 1);
    ASSERT_EQ(segunda.size(), 1);
    EXPECT_EQ(p->cbxTipoGasto->currentIndex(), 1);
    // Back to the notes' concept of the invoices.
    if (segunda.first() != nombre("601.1")) QTest::keyClick(p->cbxNomCtaMayor, Qt::Key_Up);
    ASSERT_EQ(subcuentas(), QStringList{nombre("601.1")});
    EXPECT_EQ(v->cbxIDSubCta.item(p->cbxTipoGasto->currentIndex()).toInt(), concepto);

    // Foreign suppliers; the dollar one makes the note a dollar one.
    p->cbxTipoOperacion->setFocus();
    while (p->cbxTipoOperacion->currentText() != u"PROVEEDORES EXTRANJEROS" &&
           p->cbxTipoOperacion->currentIndex() < p->cbxTipoOperacion->count() - 1)
        QTest::keyClick(p->cbxTipoOperacion, Qt::Key_Down);
    QTest::keyClick(p->cbxTipoOperacion, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), p->edtFecha);
    qv::test::escribeComoUsuario(p->edtFecha, QStringLiteral("25/06/2024"));
    QTest::keyClick(p->edtFecha, Qt::Key_Return);
    QTest::keyClicks(p->edtSerie, QStringLiteral("D"));
    QTest::keyClick(p->edtSerie, Qt::Key_Return);
    // A blank number stays; a typed one goes on to the supplier.
    QTest::keyClick(p->edtNumNota, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p->edtNumNota);
    QTest::keyClicks(p->edtNumNota, QStringLiteral("40"));
    QTest::keyClick(p->edtNumNota, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), p->cbxNomProveedor);
    for (int i = 0; i < p->cbxNomProveedor->count() &&
                    v->cbxRFCProv.item(p->cbxNomProveedor->currentIndex()).trimmed() != u"TSN150312AB1";
         ++i)
        QTest::keyClick(p->cbxNomProveedor, Qt::Key_Down);
    ASSERT_EQ(v->cbxRFCProv.item(p->cbxNomProveedor->currentIndex()).trimmed(), QStringLiteral("TSN150312AB1"));
    EXPECT_EQ(p->cbxTipoMoneda->currentText(), QStringLiteral("Dlls"));
    EXPECT_EQ(v->TipoMonedaNota, QStringLiteral("Dólares"));
    EXPECT_EQ(v->IDMonedaNota, f().IDMonedaPorTipo(QStringLiteral("Dólares")));
    EXPECT_EQ(p->lblTotal->text(), dolares);
    // "Convertir a Pesos" keeps the note in pesos.
    p->cbxTipoMoneda->setFocus();
    QTest::keyClick(p->cbxTipoMoneda, Qt::Key_Down);
    EXPECT_EQ(p->cbxTipoMoneda->currentText(), QStringLiteral("Convertir a Pesos"));
    EXPECT_EQ(v->TipoMonedaNota, QStringLiteral("Pesos"));
    EXPECT_EQ(v->IDMonedaNota, f().IDMonedaPorTipo(QStringLiteral("Pesos")));
    EXPECT_EQ(p->lblTotal->text(), pesos_);
    // Enter on the supplier goes to the total.
    p->cbxNomProveedor->setFocus();
    QTest::keyClick(p->cbxNomProveedor, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), p->edtTotal);
    QTest::keyClicks(p->edtTotal, QStringLiteral("116"));
    QTest::keyClick(p->edtTotal, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), p->btnAgregar);
    QTest::keyClick(p->btnAgregar, Qt::Key_Return);
    // The dollar invoice applied: a dollar note, its balance in dollars.
    EXPECT_EQ(p->cbxTipoMoneda->currentText(), QStringLiteral("Dlls"));
    EXPECT_EQ(p->lblTotal->text(), dolares);
    ASSERT_EQ(v->Nota.facturas.size(), 1u);
    EXPECT_EQ(v->Nota.facturas[0].aplicado, pesos("116"));
    v->CalcularSaldo();
    EXPECT_EQ(p->edtSaldo->text(), QStringLiteral("0.00"));
    EXPECT_EQ(QApplication::focusWidget(), p->btnGuardar);
    dlg->answerChoice(0);  // "Sí, terminar"
    QTest::keyClick(p->btnGuardar, Qt::Key_Return);
    EXPECT_EQ(uno(QStringLiteral("SELECT idmoneda FROM notas WHERE numnota = 40")),
              f().IDMonedaPorTipo(QStringLiteral("Dólares")))
        << mensajes().toStdString();
    EXPECT_EQ(desbalanceados(), 0);
    delete guarda.data();
}

}  // namespace

namespace {

// A company that posts IVA to the expense: the major account chosen from the
// keyboard brings its own "IVA" subaccount (a major without one brings
// none), and the note's IVA goes there, in the preview, the entry document
// and the ledger; any other company's note gives the IVA back to the
// invoice's rate subaccount of "IVA POR RECUPERAR".
TEST_F(PolizaNotas, ElIVADeLaNotaVaALaSubcuentaIVADeSuMayorSiLaEmpresaLoLlevaAlGasto) {
    // A second major account offered to the notes, without an "IVA"
    // subaccount; the concept's major account with one.
    business().execute(
        QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtronotacredprov = 1 WHERE idcuentacontable "
                       "IN (SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                       "AND numcuentacontable IN ('603', '603.1'))"));
    const int mayor =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                               "idempresa = 1 AND numcuentacontable = '601'")));
    const int otro =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                               "idempresa = 1 AND numcuentacontable = '603'")));
    ASSERT_EQ(f().IDSubCuentaPorNomFijo(mayor, QStringLiteral("IVA")), 0);
    ASSERT_EQ(f().IDSubCuentaPorNomFijo(otro, QStringLiteral("IVA")), 0);
    const int ivaGasto = f().AltaSubCtas(mayor, 0, QStringLiteral("IVA"), false, false, false, false);
    ASSERT_GT(ivaGasto, 0) << f().MensajeError.toStdString();
    ASSERT_EQ(f().IDSubCuentaPorNomFijo(mayor, QStringLiteral("IVA")), ivaGasto);

    struct Caso {
        const char *nombre;
        bool alGasto;
        const char *numero;
        int cuentaIVA;
    };
    const Caso casos[] = {
        {"IVA al gasto", true, "41", ivaGasto},
        {"IVA por recuperar", false, "42", iva16},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dbm().IVAAlGasto = c.alGasto;
        dlg->clear();
        auto *v = ventana();
        QPointer<TfrmAltaPolizaNotas> guarda(v);
        auto *p = v->ui.get();
        // Each major account in turn from the keyboard, back to the
        // concept's.
        ASSERT_EQ(p->cbxNomCtaMayor->count(), 3);
        const auto idMayor = [&] { return v->cbxIDCtaMayor.item(p->cbxNomCtaMayor->currentIndex()).toInt(); };
        p->cbxNomCtaMayor->setFocus();
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            if (vuelta) QTest::keyClick(p->cbxNomCtaMayor, Qt::Key_Down);
            ASSERT_EQ(p->cbxNomCtaMayor->currentIndex(), 1 + vuelta);
            EXPECT_EQ(v->IDSubCtaIVAGasto, c.alGasto && idMayor() == mayor ? ivaGasto : 0) << idMayor();
        }
        if (idMayor() != mayor) QTest::keyClick(p->cbxNomCtaMayor, Qt::Key_Up);
        ASSERT_EQ(idMayor(), mayor);
        EXPECT_EQ(v->IDSubCtaIVAGasto, c.alGasto ? ivaGasto : 0);
        ASSERT_EQ(v->cbxIDSubCta.item(p->cbxTipoGasto->currentIndex()).toInt(), concepto);

        // The note of 116.00 on the first invoice of the goods supplier.
        p->cbxTipoOperacion->setFocus();
        QTest::keyClick(p->cbxTipoOperacion, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), p->edtFecha);
        qv::test::escribeComoUsuario(p->edtFecha, QStringLiteral("25/06/2024"));
        QTest::keyClick(p->edtFecha, Qt::Key_Return);
        QTest::keyClicks(p->edtSerie, QStringLiteral("D"));
        QTest::keyClick(p->edtSerie, Qt::Key_Return);
        QTest::keyClicks(p->edtNumNota, QString::fromLatin1(c.numero));
        QTest::keyClick(p->edtNumNota, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), p->cbxNomProveedor);
        for (int i = 0; i < p->cbxNomProveedor->count() &&
                        v->cbxRFCProv.item(p->cbxNomProveedor->currentIndex()).trimmed() != u"IIA040805DZ4";
             ++i)
            QTest::keyClick(p->cbxNomProveedor, Qt::Key_Down);
        QTest::keyClick(p->cbxNomProveedor, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), p->edtTotal);
        QTest::keyClicks(p->edtTotal, QStringLiteral("116"));
        QTest::keyClick(p->edtTotal, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), p->btnAgregar);
        QTest::keyClick(p->btnAgregar, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), p->btnGuardar) << mensajes().toStdString();
        // The preview's IVA line on that subaccount.
        const QStringList previstas = lineas(v->Nota);
        EXPECT_TRUE(previstas.contains(mov("Abono", c.cuentaIVA, "16.00"))) << previstas.join(u'|').toStdString();
        dlg->answerChoice(0);  // "Sí, terminar"
        QTest::keyClick(p->btnGuardar, Qt::Key_Return);
        const qint64 nota = uno(QStringLiteral("SELECT idnota FROM notas WHERE numnota = :n"),
                                {{"n", QString::fromLatin1(c.numero).toInt()}});
        ASSERT_GT(nota, 0) << mensajes().toStdString();
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documentoref = 'Nota' AND "
                                     "iddocumentoref = :n AND tipomovimiento = 'Abono' AND idcuentacontable = :c "
                                     "AND importe = :i"),
                      {{"n", nota}, {"c", c.cuentaIVA}, {"i", qlonglong(pesos("16").raw())}}),
                  1);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documentoref = 'Nota' AND "
                                     "iddocumentoref = :n AND idcuentacontable = :c"),
                      {{"n", nota}, {"c", c.cuentaIVA == iva16 ? ivaGasto : iva16}}),
                  0);
        EXPECT_EQ(uno(QStringLiteral("SELECT idcuentaiva FROM \"polizas documentos\" WHERE tipodocumento = 'Nota' "
                                     "AND iddocumento = :n"),
                      {{"n", nota}}),
                  c.cuentaIVA);
        EXPECT_EQ(desbalanceados(), 0);
        delete guarda.data();
    }
}

}  // namespace

namespace {

// Each notes window closed while the clerk is still in a typed amount: the
// amount's exit handler, which would work the note out again and write the
// amount back in its mask, does not run on the half-freed window (the field
// reports losing the focus as the window hides).
TEST_F(PolizaNotas, CerrarseConUnCampoEditadoNoCorreSuSalida) {
    struct Caso {
        const char *nombre;
        std::function<QWidget *()> abre;
        std::function<QLineEdit *(QWidget *)> campo;
    };
    const Caso casos[] = {
        {"póliza de devoluciones", [] { return new TfrmAltaPolizaNotas; },
         [](QWidget *v) { return static_cast<TfrmAltaPolizaNotas *>(v)->ui->edtTotal; }},
        {"notas por XML", [] { return new TfrmAltaNotasXML; },
         [](QWidget *v) { return static_cast<TfrmAltaNotasXML *>(v)->ui->edtSubtotal; }},
        {"notas de cargo", [] { return new TfrmAltaNotaCargo; },
         [](QWidget *v) { return static_cast<TfrmAltaNotaCargo *>(v)->ui->edtTotal; }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget *v = c.abre();
        v->show();
        QApplication::setActiveWindow(v);
        QLineEdit *e = c.campo(v);
        qv::test::escribeComoUsuario(e, QStringLiteral("116"));
        ASSERT_EQ(QApplication::focusWidget(), e);
        ASSERT_EQ(e->text(), QStringLiteral("116"));
        int reescrito = 0;
        QObject::connect(e, &QLineEdit::textChanged, [&reescrito] { ++reescrito; });
        dlg->clear();
        delete v;
        EXPECT_EQ(reescrito, 0);
        EXPECT_EQ(mensajes(), QString());
    }
}

}  // namespace

namespace {

// The entry's ledger grid as the returns entry lays it out: the note's
// reference, the invoice number and the rate per line, one balancing credit
// to the returns subaccount, the totals below, the stored documents in light
// blue ruled one from the next, and the print copy with its total row, its
// title and its workbook name.
class PolizaNotasRejilla : public PolizaNotas {
protected:
    // A note typed for the supplier of that RFC in its group and applied.
    void captura(TfrmAltaPolizaNotas *v, const char *grupo, const char *rfc, const char *numero, const char *total) {
        auto *p = v->ui.get();
        elige(p->cbxTipoOperacion, p->cbxTipoOperacion->findText(QString::fromLatin1(grupo)));
        int i = 1;
        while (i < v->cbxRFCProv.count() && v->cbxRFCProv.item(i).trimmed() != QLatin1String(rfc)) ++i;
        ASSERT_LT(i, v->cbxRFCProv.count()) << rfc;
        elige(p->cbxNomProveedor, i);
        qv::test::escribeComoUsuario(p->edtFecha, QStringLiteral("25/06/2024"));
        p->edtSerie->setText(QStringLiteral("D"));
        p->edtNumNota->setText(QString::fromLatin1(numero));
        p->edtTotal->setFocus();
        p->edtTotal->selectAll();
        QTest::keyClicks(p->edtTotal, QString::fromLatin1(total));
        QTest::keyClick(p->edtTotal, Qt::Key_Return);
        QTest::mouseClick(p->btnAgregar, Qt::LeftButton);
    }
    // REF.|S/FACT.|SUBCTA|DESCRIPCION|T. CAMBIO|CARGO|ABONO|IDCuentaContable|IDFactura per data row
    // from `desde` (the print copy has no check-box column).
    static QStringList filas(const TfrmAltaPolizaNotas *v, QTableView *g, int desde) {
        const ModeloRejilla *m = MarcoReporte::Modelo(g);
        const int primera = g == v->ui->grdConta ? 1 : 0;
        QStringList r;
        for (int f = desde; f < m->rowCount(); ++f) {
            QStringList c;
            for (int k = primera; k < primera + 9; ++k) c << m->celda(k, f);
            r << c.join(u'|');
        }
        return r;
    }
    int cuentaProveedor(const char *rfc) {
        return int(uno(QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE rfc = '") +
                       QString::fromLatin1(rfc) + u'\''));
    }
    QString cuenta(int id, bool nombre) {
        qv::db::Query q(business(), QStringLiteral("SELECT numcuentacontable, nomcuentacontable FROM \"catalogo "
                                                   "cuentas contables\" WHERE idcuentacontable = :c"));
        q.bind(QStringLiteral("c"), id);
        q.open();
        return q.field(nombre ? QStringLiteral("nomcuentacontable") : QStringLiteral("numcuentacontable")).asString();
    }
    // A grid row as filas() writes it.
    QString fila(const char *ref, const QString &factura, int idCuenta, const QString &descripcion, const char *tc,
                 const char *cargo, const char *abono, int idFactura) {
        return QStringList{QString::fromLatin1(ref),
                           factura,
                           cuenta(idCuenta, false),
                           descripcion.isNull() ? cuenta(idCuenta, true) : descripcion,
                           QString::fromLatin1(tc),
                           QString::fromLatin1(cargo),
                           QString::fromLatin1(abono),
                           QString::number(idCuenta),
                           idFactura > 0 ? QString::number(idFactura) : QString()}
            .join(u'|');
    }
};

TEST_F(PolizaNotasRejilla, LaNotaSeMuestraPorFacturaConSuReferenciaYUnAbonoDeCuadre) {
    auto *v = ventana();
    QPointer<TfrmAltaPolizaNotas> guarda(v);
    auto *p = v->ui.get();
    const ModeloRejilla *m = MarcoReporte::Modelo(p->grdConta);
    // The header: the check box, then the visible titles; the ids hidden.
    const QStringList titulos{QString(), "REF.", "S/FACT.", "SUBCTA", "DESCRIPCION", "T. CAMBIO", "CARGO", "ABONO"};
    for (int c = 0; c < titulos.size(); ++c) {
        EXPECT_EQ(m->celda(c, 0), titulos[c]);
        EXPECT_FALSE(p->grdConta->isColumnHidden(c)) << c;
    }
    for (int c = 8; c < 15; ++c) EXPECT_TRUE(p->grdConta->isColumnHidden(c)) << c;
    EXPECT_EQ(m->celda(14, 0), QStringLiteral("NOMCTAMAYORFIJO"));

    struct Caso {
        const char *caso, *grupo, *rfc, *numero, *total;
        std::function<QStringList(const TfrmAltaPolizaNotas &)> esperado;
        const char *totales;
    };
    const std::vector<Caso> casos = {
        // 580.00 in pesos: 348.00 on A501 (IVA 48 × 348 ÷ 348 = 48.00) and
        // 232.00 on A502 (IVA 64 × 232 ÷ 464 = 32.00); the credit that
        // balances them 580.00 − 80.00 = 500.00, with no invoice.
        {"pesos", "PROVEEDORES NACIONALES", "IIA040805DZ4", "31", "580",
         [&](const TfrmAltaPolizaNotas &w) {
             const int prov = w.Nota.idCuentaProveedor;
             return QStringList{
                 fila("D31", "A501", prov, {}, "", "348.00", "0.00", idFac1),
                 fila("D31", "A501", iva16, {}, "", "0.00", "48.00", idFac1),
                 fila("D31", "A502", prov, {}, "", "232.00", "0.00", idFac2),
                 fila("D31", "A502", iva16, {}, "", "0.00", "32.00", idFac2),
                 fila("D31", QString(), concepto, cuenta(concepto, true) + u' ' + w.Nota.nomProveedor, "", "0.00",
                      "500.00", 0)};
         },
         "580.00"},
        // 116.00 dollars on A503 at 17: the supplier's dollar account takes
        // the dollars, the pesos 116 × 17 = 1,972.00 less them the
        // fluctuation 1,856.00; the IVA 160 × 116 ÷ 1,160 = 16.00 dollars,
        // 272.00 pesos; the balance (116 + 1,856) − 272 = 1,700.00.
        {"dólares", "PROVEEDORES EXTRANJEROS", "TSN150312AB1", "40", "116",
         [&](const TfrmAltaPolizaNotas &w) {
             return QStringList{
                 fila("D40", "A503", w.Nota.idCuentaDolares, {}, "17.00", "116.00", "0.00", idFacDlls),
                 fila("D40", "A503", w.Nota.idCuentaFluctuacion, {}, "17.00", "1,856.00", "0.00", idFacDlls),
                 fila("D40", "A503", iva16, {}, "17.00", "0.00", "272.00", idFacDlls),
                 fila("D40", QString(), concepto, cuenta(concepto, true) + u' ' + w.Nota.nomProveedor, "", "0.00",
                      "1,700.00", 0)};
         },
         "1,972.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        if (v->TieneDatosPendientes()) dlg->answer(qv::ui::Answer::Yes);
        QTest::mouseClick(p->btnLimpiarPoliza, Qt::LeftButton);
        captura(v, c.grupo, c.rfc, c.numero, c.total);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(filas(v, p->grdConta, 1), c.esperado(*v)) << mensajes().toStdString();
        EXPECT_EQ(p->edtCargos->text(), QStringLiteral("       ") + QString::fromLatin1(c.totales));
        EXPECT_EQ(p->edtAbonos->text(), QStringLiteral("       ") + QString::fromLatin1(c.totales));
        // Lines not stored are not painted; only the header and the first
        // line are ruled.
        EXPECT_FALSE(m->fondo(1, 1).isValid());
        EXPECT_EQ(v->BordesConta(0), int(MarcoReporte::Todos));
        EXPECT_EQ(v->BordesConta(1), int(MarcoReporte::Arriba));
        EXPECT_EQ(v->BordesConta(2), 0);
    }
    delete guarda.data();
}

TEST_F(PolizaNotasRejilla, LaPolizaGuardadaSeRayaPorDocumentoYSeImprimeConSuTotal) {
    auto *v = ventana();
    QPointer<TfrmAltaPolizaNotas> guarda(v);
    auto *p = v->ui.get();
    // An empty entry: the title rows, "Total póliza: " with zeros, an empty row.
    v->LlenarGridImpresion();
    const ModeloRejilla *mi = MarcoReporte::Modelo(p->grdContaImp);
    ASSERT_EQ(mi->rowCount(), 5);
    EXPECT_EQ(mi->celda(0, 0), QStringLiteral("Empresa Demo"));
    EXPECT_EQ(mi->celda(0, 1), QStringLiteral("PÓLIZA DE DEVOLUCIONES S/COMPRAS"));
    EXPECT_EQ(mi->celda(0, 2), QStringLiteral("REF."));
    EXPECT_EQ(mi->celda(6, 2), QStringLiteral("ABONO"));
    EXPECT_EQ(mi->celda(4, 3), QStringLiteral("Total póliza: "));
    EXPECT_EQ(mi->celda(5, 3), QStringLiteral("0.00"));
    EXPECT_EQ(mi->celda(6, 3), QStringLiteral("0.00"));
    EXPECT_EQ(mi->celda(4, 4), QString());
    for (int c = 7; c < 14; ++c) EXPECT_TRUE(p->grdContaImp->isColumnHidden(c)) << c;

    captura(v, "PROVEEDORES NACIONALES", "IIA040805DZ4", "31", "580");
    ASSERT_FALSE(HasFatalFailure());
    dlg->answerChoice(1);  // "Continuar"
    QTest::mouseClick(p->btnGuardar, Qt::LeftButton);
    ASSERT_GT(v->IDPoliza, 0) << mensajes().toStdString();
    // Stored: one document per invoice, charges first, each with its IVA
    // and subtotal shares (348 = 300 + 48; 232 = 200 + 32).
    const ModeloRejilla *m = MarcoReporte::Modelo(p->grdConta);
    ASSERT_EQ(m->rowCount(), 7) << filas(v, p->grdConta, 1).join(u'\n').toStdString();
    const int prov = cuentaProveedor("IIA040805DZ4");
    const auto bloque = [&](int desde) {
        QStringList b = filas(v, p->grdConta, 1).mid(desde, 3);
        std::sort(b.begin() + 1, b.end());
        return b;
    };
    const auto esperado = [&](const QString &fac, int id, const char *cargo, const char *iva, const char *sub) {
        QStringList b{fila("D31", fac, prov, {}, "", cargo, "0.00", id), fila("D31", fac, iva16, {}, "", "0.00", iva, id),
                      fila("D31", fac, concepto, {}, "", "0.00", sub, id)};
        std::sort(b.begin() + 1, b.end());
        return b;
    };
    EXPECT_EQ(bloque(0), esperado(QStringLiteral("A501"), idFac1, "348.00", "48.00", "300.00"));
    EXPECT_EQ(bloque(3), esperado(QStringLiteral("A502"), idFac2, "232.00", "32.00", "200.00"));
    // Light blue (16311512: blue F8, green E5, red D8) from the reference on.
    for (int f = 1; f < 7; ++f) {
        EXPECT_EQ(m->fondo(1, f), QColor(0xD8, 0xE5, 0xF8)) << f;
        EXPECT_EQ(m->fondo(7, f), QColor(0xD8, 0xE5, 0xF8)) << f;
        EXPECT_FALSE(m->fondo(0, f).isValid()) << f;
    }
    EXPECT_EQ(v->FinDocumentos, (QList<int>{3, 6}));
    EXPECT_EQ(p->edtCargos->text(), QStringLiteral("       580.00"));
    EXPECT_EQ(p->edtAbonos->text(), QStringLiteral("       580.00"));
    struct Borde {
        int fila, pantalla;
    };
    using M = MarcoReporte;
    for (const Borde b : {Borde{0, M::Todos}, {1, M::Arriba}, {2, 0}, {3, M::Abajo}, {4, 0}, {6, M::Abajo}})
        EXPECT_EQ(v->BordesConta(b.fila), b.pantalla) << b.fila;

    // The print copy: the six lines from row 3, the total 580.00 both
    // sides, an empty row; a document's end (its row + 2) ruled below, on
    // paper the next row above, the total row above and below.
    v->LlenarGridImpresion();
    ASSERT_EQ(mi->rowCount(), 11);
    EXPECT_EQ(filas(v, p->grdContaImp, 3).mid(0, 6), filas(v, p->grdConta, 1));
    EXPECT_EQ(mi->celda(4, 9), QStringLiteral("Total póliza: "));
    EXPECT_EQ(mi->celda(5, 9), QStringLiteral("580.00"));
    EXPECT_EQ(mi->celda(6, 9), QStringLiteral("580.00"));
    EXPECT_EQ(filas(v, p->grdContaImp, 3).last(), QStringLiteral("||||||||"));
    struct BordeImp {
        int fila, pantalla, papel;
    };
    for (const BordeImp b : {BordeImp{0, M::Todos, M::Todos},
                             {2, M::Todos, M::Todos},
                             {3, M::Arriba, M::Arriba},
                             {4, 0, 0},
                             {5, M::Abajo, M::Abajo},
                             {6, 0, M::Arriba},
                             {8, M::Abajo, M::Abajo},
                             {9, 0, M::Arriba | M::Abajo},
                             {10, M::Arriba, M::Arriba}}) {
        EXPECT_EQ(v->BordesImpresion(b.fila, false), b.pantalla) << b.fila;
        EXPECT_EQ(v->BordesImpresion(b.fila, true), b.papel) << b.fila;
        // The frame's screen painter and its paper ask these very rules.
        EXPECT_EQ(v->Bordes(p->grdContaImp, 1, b.fila), b.pantalla) << b.fila;
    }
    {
        const auto papel = v->Reporte(p->grdContaImp, v->TitulosImpresion());
        ASSERT_TRUE(papel->bordes);
        for (const BordeImp b : {BordeImp{5, M::Abajo, M::Abajo}, {6, 0, M::Arriba}, {8, M::Abajo, M::Abajo}})
            EXPECT_EQ(papel->bordes(1, b.fila), b.papel) << b.fila;
        // The ledger grid's document ends print as they show.
        const auto conta = v->Reporte(p->grdConta, v->TitulosImpresion());
        ASSERT_TRUE(conta->bordes);
        EXPECT_EQ(conta->bordes(1, 3), int(M::Abajo));
        EXPECT_EQ(conta->bordes(1, 6), int(M::Abajo));
        EXPECT_EQ(conta->bordes(1, 4), 0);
    }
    {
        // On screen the end of a document is a black rule under its row, and
        // only there: the grid painted offscreen.
        QTableView *g = p->grdConta;
        g->resize(900, 400);
        const QImage img = g->viewport()->grab().toImage();
        const auto reglaNegra = [&](int fila) {
            const QRect r = g->visualRect(g->model()->index(fila, 1));
            for (int y = r.bottom() - 2; y <= r.bottom(); ++y)
                if (y >= 0 && y < img.height() && QColor(img.pixel(r.center().x(), y)) == QColor(Qt::black))
                    return true;
            return false;
        };
        EXPECT_TRUE(reglaNegra(3));
        EXPECT_TRUE(reglaNegra(6));
        EXPECT_FALSE(reglaNegra(4));
        EXPECT_FALSE(reglaNegra(5));
    }
    EXPECT_EQ(v->TitulosImpresion(), QStringList{QStringLiteral("POLIZA DE DEVOLUCIONES  6 - 1 2024")});
    delete guarda.data();
}

TEST_F(PolizaNotasRejilla, ElLibroSeLlamaPorMesNumeroYEjercicio) {
    auto *v = ventana();
    QPointer<TfrmAltaPolizaNotas> guarda(v);
    struct Caso {
        int mes, numero, ejercicio;
        const char *libro, *titulo;
    };
    for (const Caso c : {Caso{3, 7, 2026, "POLIZA 3 - 7 2026", "POLIZA DE DEVOLUCIONES  3 - 7 2026"},
                         Caso{12, 1, 2024, "POLIZA 12 - 1 2024", "POLIZA DE DEVOLUCIONES  12 - 1 2024"}}) {
        v->Mes = c.mes;
        v->NumPoliza = c.numero;
        v->Ejercicio = c.ejercicio;
        EXPECT_EQ(v->NombreLibro(), QString::fromLatin1(c.libro));
        EXPECT_EQ(v->TitulosImpresion(), QStringList{QString::fromLatin1(c.titulo)});
    }
    delete guarda.data();
}

// A note whose CFDI withholds IVA and ISR keeps its withheld rates when the
// clerk types its total again: the total is split by 1 + 16 % − 10.6666667 %
// − 10 % = 0.953333333.  953.33 ÷ 0.953333333 = 999.9965 → 1,000.00; IVA
// 160.00; IVA withheld 1,000 × 0.106666667 = 106.67; ISR withheld 100.00;
// and 1,000.00 + 160.00 − 106.67 − 100.00 = 953.33.  A typed note has no
// withheld rates: 116.00 at 16 % is 100.00 and 16.00.
TEST_F(PolizaNotasRejilla, LasRetencionesDeLaNotaReparteSuTotal) {
    auto *v = ventana();
    QPointer<TfrmAltaPolizaNotas> guarda(v);
    auto *p = v->ui.get();
    struct Caso {
        const char *caso;
        double porcRetIVA;
        int porcRetISR;
        const char *total, *subtotal, *iva, *retIVA, *retISR;
    };
    const Caso casos[] = {
        {"con retenciones del CFDI", 10.6666667, 10, "953.33", "1,000.00", "160.00", "106.67", "100.00"},
        {"sin retenciones", 0, 0, "116", "100.00", "16.00", "0.00", "0.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        v->Nota.porcRetIVA = c.porcRetIVA;
        v->Nota.porcRetISR = Currency(c.porcRetISR);
        v->ImportesDelArchivo = false;
        p->edtTotal->setFocus();
        p->edtTotal->selectAll();
        QTest::keyClicks(p->edtTotal, QString::fromLatin1(c.total));
        QTest::keyClick(p->edtTotal, Qt::Key_Return);
        EXPECT_EQ(p->edtSubtotal->text(), QString::fromLatin1(c.subtotal));
        EXPECT_EQ(p->edtIVA->text(), QString::fromLatin1(c.iva));
        EXPECT_EQ(qv::conMascara(v->Nota.retIVA), QString::fromLatin1(c.retIVA));
        EXPECT_EQ(qv::conMascara(v->Nota.retISR), QString::fromLatin1(c.retISR));
        // The rates stay for the next split.
        EXPECT_EQ(v->Nota.porcRetISR, Currency(c.porcRetISR));
    }
    delete guarda.data();
}

}  // namespace
