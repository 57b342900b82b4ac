// Supplier charge notes saved as "Nota Cargo" supplier documents on the demo
// firm: the movements of one and of two concept lines, the month's entry
// kept for the next note, the month's list and the delete, the checks, and a
// refusal at every write step leaving nothing.
#include "data/Tqry.h"
#include "purchases/notas/NotaCargoProveedor.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/RechazoPorPaso.h"

namespace {

using qv::Currency;
using qv::purchases::NotaCargo;

class NotaCargoProv : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qv::test::vaciaContabilidadDemo(business());
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        dbm().TipoPersona = QStringLiteral("Moral");
        concepto =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                   "idempresa = 1 AND numcuentacontable = '601.1'")));
        iva16 = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")),
                                          QStringLiteral("16"));
        proveedor = int(uno(QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE rfc = 'IIA040805DZ4'")));
        ASSERT_GT(concepto, 0);
        ASSERT_GT(iva16, 0);
    }
    void TearDown() override {
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    NotaCargo nota(int numero, std::vector<const char *> importes, bool tieneIVA = true) {
        NotaCargo n;
        n.ejercicio = 2024;
        n.mes = 6;
        n.serie = QStringLiteral("C");
        n.numero = numero;
        n.fecha = QDate(2024, 6, 18);
        n.rfcProveedor = QStringLiteral("IIA040805DZ4");
        n.tipoProducto = QStringLiteral("Servicios");
        n.tieneIVA = tieneIVA;
        n.porcIVA = tieneIVA ? Currency(16) : Currency();
        for (const char *i : importes) {
            const Currency c = Currency::fromString(QString::fromLatin1(i));
            n.lineas.push_back({QStringLiteral("Honorarios externos personas físicas"), concepto, c});
            n.total = n.total + c;
        }
        return n;
    }

    std::unique_ptr<Tqry> qry_;
    int concepto = 0, iva16 = 0, proveedor = 0;
};

TEST_F(NotaCargoProv, SeAsientaComoDocumentoDelProveedorEnLaPolizaDelMes) {
    struct Caso {
        const char *caso;
        std::vector<const char *> importes;
        bool tieneIVA;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"una línea al 16 %",
         {"1160"},
         true,
         {mov("Abono", proveedor, "1160.00"), mov("Cargo", concepto, "1000.00"), mov("Cargo", iva16, "160.00")}},
        {"dos líneas de 580",
         {"580", "580"},
         true,
         {mov("Abono", proveedor, "1160.00"), mov("Cargo", concepto, "500.00"), mov("Cargo", iva16, "80.00"),
          mov("Cargo", concepto, "500.00"), mov("Cargo", iva16, "80.00")}},
        {"sin IVA", {"300"}, false, {mov("Abono", proveedor, "300.00"), mov("Cargo", concepto, "300.00")}},
    };
    int numero = 40;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        const NotaCargo n = nota(++numero, c.importes, c.tieneIVA);
        ASSERT_EQ(qv::purchases::revisaNotaCargo(n), QString());
        const qv::purchases::NotaCargoGuardada r = qv::purchases::guardaNotaCargo(n);
        ASSERT_TRUE(r.ok()) << r.mensaje.toStdString();
        QStringList esperado = c.esperado;
        esperado.sort();
        EXPECT_EQ(movimientos(r.numMovimiento), esperado);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :f AND tipocomprobante = "
                                     "'Nota Cargo' AND idtipofac = (SELECT idtipofac FROM \"tipos facturas\" WHERE "
                                     "tipofac = 'Nota Cargo') AND clasificacionfac = 'Servicios'"),
                      {{"f", r.idFactura}}),
                  1);
        // Dated the last day of the month, in the month's "Nota Cargo" entry.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :n AND (day(fecha) "
                                     "<> 30 OR month(fecha) <> 6 OR tipopoliza <> 'Nota Cargo')"),
                      {{"n", r.numMovimiento}}),
                  0);
    }
    EXPECT_EQ(uno(QStringLiteral(
                  "SELECT COUNT(*) FROM polizas WHERE idtipopoliza = (SELECT idtipopoliza FROM "
                  "\"tipos polizas\" WHERE nomtipopoliza = 'Notas de Cargo') AND ejercicio = 2024 AND mes = 6")),
              1);
    // The month's list, by date, then the delete of one.
    auto filas = qv::purchases::notasCargoDelMes(2024, 6);
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].numero, QStringLiteral("C41"));
    EXPECT_EQ(filas[0].total, Currency(1160));
    EXPECT_EQ(filas[0].concepto, QStringLiteral("Honorarios externos personas físicas"));
    EXPECT_EQ(qv::purchases::eliminaNotaCargo(filas[0].idFactura), QString());
    EXPECT_EQ(qv::purchases::notasCargoDelMes(2024, 6).size(), 2u);
    EXPECT_TRUE(qv::purchases::notasCargoDelMes(2024, 7).empty());
}

TEST_F(NotaCargoProv, LasRevisionesDicenQueFalta) {
    struct Caso {
        const char *caso;
        std::function<void(NotaCargo &)> cambia;
        const char *mensaje;
    };
    const std::vector<Caso> casos = {
        {"sin número", [](NotaCargo &n) { n.numero = 0; }, "Indique el número de la nota. "},
        {"sin fecha", [](NotaCargo &n) { n.fecha = QDate(); }, "Indique la fecha de la nota. "},
        {"sin proveedor", [](NotaCargo &n) { n.rfcProveedor.clear(); }, "No está seleccionado el proveedor. "},
        {"total sin aplicar", [](NotaCargo &n) { n.total = Currency(2000); }, "Debe aplicarse el total de la nota. "},
        {"línea sin concepto", [](NotaCargo &n) { n.lineas[0].idCuenta = 0; },
         "Debe indicarse el concepto del Cargo. "},
        // Typed amounts that do not make the total, or IVA without a rate.
        {"tecleados que no suman",
         [](NotaCargo &n) {
             n.importesTecleados = true;
             n.subtotal = Currency(1000);
             n.iva = Currency(150);
         },
         "Las operaciones no concuerdan. "},
        {"IVA tecleado sin IVA",
         [](NotaCargo &n) {
             n.importesTecleados = true;
             n.tieneIVA = false;
             n.porcIVA = Currency();
             n.subtotal = Currency(1000);
             n.iva = Currency(160);
         },
         "No está seleccionada la cuenta de iva. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        NotaCargo n = nota(7, {"1160"});
        c.cambia(n);
        EXPECT_TRUE(qv::purchases::revisaNotaCargo(n).contains(QString::fromUtf8(c.mensaje)));
    }
    // A number the supplier already used for a charge note is refused and
    // posts nothing.
    ASSERT_TRUE(qv::purchases::guardaNotaCargo(nota(7, {"1160"})).ok());
    const qint64 movs = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    const qv::purchases::NotaCargoGuardada r = qv::purchases::guardaNotaCargo(nota(7, {"1160"}));
    EXPECT_FALSE(r.ok());
    // The procedure's text, the note's own sentence (not the purchase save's
    // "Error al guardar la factura. ") and that nothing of it stayed.
    EXPECT_EQ(r.mensaje, QStringLiteral("Ya existe ese número de factura para ese proveedor. Error al guardar la Nota "
                                        "de Cargo. No se registró la nota de Cargo"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), movs);
}

// A subtotal and IVA typed from the supplier's paper that differ from the
// rate's split are stored as typed: the document, its lines (the IVA shared
// by the lines' amounts, the cent to the last) and its movements, balanced.
TEST_F(NotaCargoProv, ElSubtotalYElIVATecleadosSeGuardanComoSeTeclearon) {
    struct Caso {
        const char *caso;
        std::vector<const char *> importes;
        const char *subtotal, *iva;
        QStringList esperado;
    };
    const auto pesos = [](const char *t) { return Currency::fromString(QString::fromLatin1(t)); };
    const std::vector<Caso> casos = {
        // At 16 % 230.00 would be 198.28 and 31.72.
        {"dos líneas",
         {"115", "115"},
         "200",
         "30",
         {mov("Abono", proveedor, "230.00"), mov("Cargo", concepto, "100.00"), mov("Cargo", iva16, "15.00"),
          mov("Cargo", concepto, "100.00"), mov("Cargo", iva16, "15.00")}},
        {"el centavo a la última línea",
         {"33.33", "33.33", "33.34"},
         "90",
         "10",
         {mov("Abono", proveedor, "100.00"), mov("Cargo", concepto, "30.00"), mov("Cargo", iva16, "3.33"),
          mov("Cargo", concepto, "30.00"), mov("Cargo", iva16, "3.33"), mov("Cargo", concepto, "30.00"),
          mov("Cargo", iva16, "3.34")}},
        // 166.86 × 137.93 ÷ 1,000.00 = 23.0149998 is 23.01 rounded once
        // (23.0150 to four decimals, then 23.02); the last line takes
        // 137.93 − 23.01 = 114.92; subtotals 143.85 and 718.22.
        {"cada parte redondeada una vez",
         {"166.86", "833.14"},
         "862.07",
         "137.93",
         {mov("Abono", proveedor, "1000.00"), mov("Cargo", concepto, "143.85"), mov("Cargo", iva16, "23.01"),
          mov("Cargo", concepto, "718.22"), mov("Cargo", iva16, "114.92")}},
    };
    int numero = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        NotaCargo n = nota(++numero, c.importes);
        n.importesTecleados = true;
        n.subtotal = pesos(c.subtotal);
        n.iva = pesos(c.iva);
        ASSERT_EQ(qv::purchases::revisaNotaCargo(n), QString());
        const qv::purchases::NotaCargoGuardada r = qv::purchases::guardaNotaCargo(n);
        ASSERT_TRUE(r.ok()) << r.mensaje.toStdString();
        QStringList esperado = c.esperado;
        esperado.sort();
        EXPECT_EQ(movimientos(r.numMovimiento), esperado);
        qv::db::Query q(business(), QStringLiteral("SELECT f.subtotal, f.iva, f.totalpagar, (SELECT SUM(d.iva) FROM "
                                                   "\"facturas detalles\" d WHERE d.idfactura = f.idfactura) AS "
                                                   "ivalineas FROM facturas f WHERE f.idfactura = :f"));
        q.bind(QStringLiteral("f"), r.idFactura);
        q.open();
        EXPECT_EQ(q.field(QStringLiteral("subtotal")).asCurrency(), n.subtotal);
        EXPECT_EQ(q.field(QStringLiteral("iva")).asCurrency(), n.iva);
        EXPECT_EQ(q.field(QStringLiteral("totalpagar")).asCurrency(), n.total);
        EXPECT_EQ(q.field(QStringLiteral("ivalineas")).asCurrency(), n.iva);
    }
}

TEST_F(NotaCargoProv, UnRechazoEnCualquierPasoNoDejaNada) {
    QString mensaje;
    const int pasos = qv::test::rechazaCadaPaso(
        business(), [] {},
        [&] {
            mensaje = qv::purchases::guardaNotaCargo(nota(9, {"580", "580"})).mensaje;
        },
        [&](const qv::test::PasoRechazado &p) { EXPECT_FALSE(mensaje.isEmpty()) << p.procedimiento.toStdString(); });
    EXPECT_GE(pasos, 3);
}

}  // namespace
