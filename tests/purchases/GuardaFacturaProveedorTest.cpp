// The supplier invoice save on the demo firm: typed invoices of each kind post
// their balanced movements under one movement number, to the cent; every
// check refuses with its message before anything is written; a failure
// inside the write leaves nothing; deletion removes the invoice and its
// movements.
#include "accounting/polizas/CalculoGasto.h"
#include "data/Tqry.h"
#include "purchases/GuardaFacturaProveedor.h"
#include "tests/data/TfuncFixture.h"
#include "tests/purchases/FacturaPrueba.h"
#include "tests/support/CuadreMovimiento.h"
#include "tests/support/Descuadre.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Rechazos.h"

#include <QSet>
#include <optional>

using qv::Currency;

namespace {

Currency pesos(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

class GuardaFactura : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qv::test::vaciaContabilidadDemo(business());
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        dbm().TipoPersona = QStringLiteral("Moral");
        dbm().GravaIEPS = true;
        gasto = cuentaPorNumero("601.1");  // Honorarios externos personas físicas
        iva16 = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")),
                                          QStringLiteral("16"));
        ieps = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IEPS POR ACREDITAR")),
                                         QStringLiteral("IEPS"));
        const int impuestos = f().IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR"));
        retIVA = f().IDSubCuentaPorNomFijo(impuestos, QStringLiteral("Retenciones IVA 10% Honorarios"));
        retISR = f().IDSubCuentaPorNomFijo(impuestos, QStringLiteral("Retenciones ISR 10% Honorarios"));
        ASSERT_GT(gasto, 0);
        ASSERT_GT(iva16, 0);
        ASSERT_GT(ieps, 0);
        ASSERT_GT(retIVA, 0);
        ASSERT_GT(retISR, 0);
    }
    void TearDown() override {
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    int cuentaPorNumero(const char *numero) {
        return int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                      "AND numcuentacontable = :n"),
                       {{"n", QString::fromLatin1(numero)}}));
    }
    // The demo's supplier of goods (legal person) or of services (natural person).
    FacturaProveedor factura(const char *rfc) {
        return qv::test::facturaPrueba(business(), QString::fromLatin1(rfc), 501);
    }
    LineaFacturaProveedor linea(const char *subtotal, const char *iva, const char *total) {
        return qv::test::lineaHonorarios(gasto, iva16, subtotal, iva, total);
    }
    qint64 escritos() {
        return uno(
            QStringLiteral("SELECT (SELECT COUNT(*) FROM facturas) + (SELECT COUNT(*) FROM contabilidad) + "
                           "(SELECT COUNT(*) FROM \"facturas detalles\") + (SELECT COUNT(*) FROM polizas)"));
    }

    std::unique_ptr<Tqry> qry_;
    int gasto = 0, iva16 = 0, ieps = 0, retIVA = 0, retISR = 0;
};

TEST_F(GuardaFactura, EachKindPostsBalancedMovementsToTheCent) {
    struct Caso {
        const char *caso;
        std::function<FacturaProveedor()> prepara;
        std::function<QStringList(const FacturaProveedor &)> esperado;
        const char *totalFactura;
    };
    const Caso casos[] = {
        {"IVA 16 %",
         [&] {
             FacturaProveedor fa = factura("IIA040805DZ4");
             fa.lineas << linea("1000", "160", "1160");
             return fa;
         },
         [&](const FacturaProveedor &fa) {
             return QStringList{mov("Abono", fa.idCtaProveedor, "1160.00"), mov("Cargo", gasto, "1000.00"),
                                mov("Cargo", iva16, "160.00")};
         },
         "1160.00"},
        {"IEPS aparte",
         [&] {
             FacturaProveedor fa = factura("IIA040805DZ4");
             LineaFacturaProveedor l = linea("1000", "172.80", "1252.80");
             l.ieps = pesos("80");
             l.porcIEPS = pesos("8");
             fa.lineas << l;
             return fa;
         },
         [&](const FacturaProveedor &fa) {
             return QStringList{mov("Abono", fa.idCtaProveedor, "1252.80"), mov("Cargo", gasto, "1000.00"),
                                mov("Cargo", iva16, "172.80"), mov("Cargo", ieps, "80.00")};
         },
         "1252.80"},
        {"retenciones de persona física a persona moral",
         [&] {
             FacturaProveedor fa = factura("XIQB891116QE4");
             LineaFacturaProveedor l = linea("1000", "160", "953.33");
             l.retIVA = pesos("106.67");
             l.porcRetIVA = pesos("10.6667");
             l.retISR = pesos("100");
             l.porcRetISR = pesos("10");
             l.tieneRetenciones = true;
             fa.lineas << l;
             return fa;
         },
         [&](const FacturaProveedor &fa) {
             return QStringList{mov("Abono", fa.idCtaProveedor, "953.33"), mov("Cargo", gasto, "1000.00"),
                                mov("Cargo", iva16, "160.00"), mov("Abono", retIVA, "106.67"),
                                mov("Abono", retISR, "100.00")};
         },
         "953.33"},
        {"dólares con fluctuación",
         [&] {
             FacturaProveedor fa = factura("IIA040805DZ4");
             fa.tipoMoneda = fa.monedaProveedor = QStringLiteral("Dólares");
             fa.tipoCambio = pesos("20");
             fa.lineas << linea("1000", "160", "1160");
             return fa;
         },
         [&](const FacturaProveedor &fa) {
             return QStringList{mov("Abono", fa.idCtaProveedorDlls, "1160.00"),
                                mov("Abono", fa.idCtaFluctuacion, "22040.00"), mov("Cargo", gasto, "20000.00"),
                                mov("Cargo", iva16, "3200.00")};
         },
         "1160.00"},
        {"Convertir a Pesos",
         [&] {
             FacturaProveedor fa = factura("IIA040805DZ4");
             fa.convertirAPesos = true;
             fa.tipoCambio = pesos("20");
             fa.lineas << linea("1000", "160", "1160");
             return fa;
         },
         [&](const FacturaProveedor &fa) {
             return QStringList{mov("Abono", fa.idCtaProveedor, "23200.00"), mov("Cargo", gasto, "20000.00"),
                                mov("Cargo", iva16, "3200.00")};
         },
         "23200.00"},
    };
    qint64 numero = 600;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        FacturaProveedor fa = c.prepara();
        fa.numFactura = ++numero;
        GuardaFacturaProveedor g;
        const RechazoFactura r = g.Revisa(fa);
        ASSERT_FALSE(r) << r.mensaje.toStdString();
        ASSERT_TRUE(g.Guarda(fa)) << g.Mensaje.toStdString();
        QStringList esperado = c.esperado(fa);
        esperado.sort();
        EXPECT_EQ(movimientos(g.NumMovimiento), esperado);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :n AND (documento <> "
                                     "'Fac' OR iddocumento <> :f OR descripcion <> :d)"),
                      {{"n", g.NumMovimiento}, {"f", g.IDFactura}, {"d", QStringLiteral("Factura: A%1").arg(numero)}}),
                  0);
        qv::db::Query q(business(),
                        QStringLiteral("SELECT totalpagar, idpoliza, numlog FROM facturas WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), g.IDFactura);
        q.open();
        EXPECT_EQ(q.field(QStringLiteral("totalpagar")).asCurrency(), pesos(c.totalFactura));
        EXPECT_EQ(q.field(QStringLiteral("idpoliza")).asInteger(), g.IDPoliza);
        EXPECT_EQ(q.field(QStringLiteral("numlog")).asInteger(), 4);
    }
    // Every invoice went into the one "Prov" entry of the month.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT idpoliza) FROM facturas WHERE tipofactura = 'Proveedor' AND "
                                 "numfactura > 600")),
              1);
}

// An invoice in another currency at a published rate (four decimals): each
// line's subtotal, IVA and withholdings are converted on their own and
// rounded once to cents; the supplier's pesos are the sum of those pieces, so
// a dollar invoice's fluctuation is what balances the entry (the supplier's
// pesos less its dollars) and is the one stored on the invoice, and an
// invoice converted to pesos owes its supplier that same sum.
TEST_F(GuardaFactura, AnInvoiceAtAFourDecimalRatePostsItsPiecesAndBalancesToTheCent) {
    struct Caso {
        const char *caso;
        bool dolares;
        const char *tipoCambio;
        std::vector<LineaFacturaProveedor> lineas;
        std::function<QStringList(const FacturaProveedor &)> esperado;
        const char *totalFactura, *fluctuacion;
    };
    // IEPS at 8 % of 1,234.61 is 98.77; IVA at 16 % of 1,333.38 is 213.34.
    LineaFacturaProveedor conIEPS = linea("1234.61", "213.34", "1546.72");
    conIEPS.ieps = pesos("98.77");
    conIEPS.porcIEPS = pesos("8");
    const Caso casos[] = {
        // 10.00 × 17.2345 = 172.345 → 172.35 and 1.60 × 17.2345 = 27.5752 →
        // 27.58 a line: 2 × (172.35 + 27.58) = 399.86 in pesos, where the
        // total 23.20 × 17.2345 = 399.8404 would give 399.84.
        {"dólares, dos líneas",
         true,
         "17.2345",
         {linea("10", "1.60", "11.60"), linea("10", "1.60", "11.60")},
         [&](const FacturaProveedor &fa) {
             return QStringList{mov("Abono", fa.idCtaProveedorDlls, "23.20"),
                                mov("Abono", fa.idCtaFluctuacion, "376.66"),  // 399.86 - 23.20
                                mov("Cargo", gasto, "172.35"),
                                mov("Cargo", gasto, "172.35"),
                                mov("Cargo", iva16, "27.58"),
                                mov("Cargo", iva16, "27.58")};
         },
         "23.20",
         "376.66"},
        // At 18.9071: 1,234.61 → 23,342.894731 → 23,342.89; the IEPS 98.77 →
        // 1,867.454267 → 1,867.45; the IVA 213.34 → 4,033.640714 → 4,033.64.
        // The supplier's pesos: 23,342.89 + 1,867.45 + 4,033.64 = 29,243.98
        // (the total 1,546.72 × 18.9071 = 29,243.994... would give 29,243.99);
        // the fluctuation 29,243.98 - 1,546.72 = 27,697.26.
        {"dólares con IEPS",
         true,
         "18.9071",
         {conIEPS},
         [&](const FacturaProveedor &fa) {
             return QStringList{mov("Abono", fa.idCtaProveedorDlls, "1546.72"),
                                mov("Abono", fa.idCtaFluctuacion, "27697.26"), mov("Cargo", gasto, "23342.89"),
                                mov("Cargo", ieps, "1867.45"), mov("Cargo", iva16, "4033.64")};
         },
         "1546.72",
         "27697.26"},
        // Converted: the supplier is owed 399.86, the sum of the pieces above.
        {"Convertir a Pesos, dos líneas",
         false,
         "17.2345",
         {linea("10", "1.60", "11.60"), linea("10", "1.60", "11.60")},
         [&](const FacturaProveedor &fa) {
             return QStringList{mov("Abono", fa.idCtaProveedor, "399.86"), mov("Cargo", gasto, "172.35"),
                                mov("Cargo", gasto, "172.35"), mov("Cargo", iva16, "27.58"),
                                mov("Cargo", iva16, "27.58")};
         },
         "399.86",
         "0.00"},
    };
    qint64 numero = 700;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        FacturaProveedor fa = factura("IIA040805DZ4");
        if (c.dolares)
            fa.tipoMoneda = fa.monedaProveedor = QStringLiteral("Dólares");
        else
            fa.convertirAPesos = true;
        fa.tipoCambio = pesos(c.tipoCambio);
        for (const LineaFacturaProveedor &l : c.lineas) fa.lineas << l;
        fa.numFactura = ++numero;
        GuardaFacturaProveedor g;
        const RechazoFactura r = g.Revisa(fa);
        ASSERT_FALSE(r) << r.mensaje.toStdString();
        ASSERT_TRUE(g.Guarda(fa)) << g.Mensaje.toStdString();
        QStringList esperado = c.esperado(fa);
        esperado.sort();
        EXPECT_EQ(movimientos(g.NumMovimiento), esperado);
        const qv::test::CuadreMovimiento cuadre = qv::test::cuadreMovimiento(business(), g.NumMovimiento);
        EXPECT_TRUE(cuadre.cuadra()) << cuadre;
        qv::db::Query q(business(),
                        QStringLiteral("SELECT totalpagar, fluctuacion FROM facturas WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), g.IDFactura);
        q.open();
        EXPECT_EQ(q.field(QStringLiteral("totalpagar")).asCurrency(), pesos(c.totalFactura));
        EXPECT_EQ(q.field(QStringLiteral("fluctuacion")).asCurrency(), pesos(c.fluctuacion));
    }
}

// An exempt purchase is stored as exempt, apart from one at 0 % (the IVA
// reports and the return of operations with third parties tell them apart);
// an express purchase's lines, its exempt part among them, are saved the
// same way.
TEST_F(GuardaFactura, AnExemptLineIsStoredExemptAndOneAtZeroIsNot) {
    FacturaProveedor fa = factura("IIA040805DZ4");
    fa.lineas << linea("1000", "160", "1160");
    struct Caso {
        const char *porcIVA;
        bool exenta;
    };
    const Caso casos[] = {{"0", true}, {"0", false}};
    for (const Caso &c : casos) {
        LineaFacturaProveedor l = linea("500", "0", "500");
        l.tieneIVA = QStringLiteral("No");
        l.porcIVA = QString::fromLatin1(c.porcIVA);
        l.exenta = c.exenta;
        fa.lineas << l;
    }
    GuardaFacturaProveedor g;
    ASSERT_TRUE(g.Guarda(fa)) << g.Mensaje.toStdString();
    qv::db::Query q(business(), QStringLiteral("SELECT esexenta FROM \"facturas detalles\" WHERE idfactura = :f "
                                               "ORDER BY idfacturadetalle"));
    q.bind(QStringLiteral("f"), g.IDFactura);
    QList<int> exentas;
    for (q.open(); !q.eof(); q.next()) exentas << q.field(QStringLiteral("esexenta")).asInteger();
    EXPECT_EQ(exentas, (QList<int>{0, 1, 0}));
}

TEST_F(GuardaFactura, EachCheckRefusesBeforeAnythingIsWritten) {
    struct Caso {
        const char *caso;
        std::function<void(FacturaProveedor &)> cambia;
        const char *mensaje, *foco;
    };
    const Caso casos[] = {
        {"sin moneda", [](FacturaProveedor &fa) { fa.tipoMoneda.clear(); },
         "No está seleccionado el tipo de moneda para la factura, verifique", "cbxTipoMoneda"},
        {"sin tipo de cambio", [](FacturaProveedor &fa) { fa.convertirAPesos = true; },
         "Debe indicar el tipo de cambio del día", "edtTipoCambio"},
        {"tipo de cambio 50",
         [](FacturaProveedor &fa) {
             fa.convertirAPesos = true;
             fa.tipoCambio = pesos("50");
         },
         "El tipo de cambio es muy alto, verifique", ""},
        {"total cero", [](FacturaProveedor &fa) { fa.lineas.clear(); }, "El total de la factura debe ser mayor a cero",
         ""},
        {"sin póliza", [](FacturaProveedor &fa) { fa.numPoliza = 0; }, "Seleccione correctamente el número de póliza. ",
         ""},
        {"sin número", [](FacturaProveedor &fa) { fa.numFactura = 0; }, "Debe capturar el número de la factura",
         "edtNumFactura"},
        {"UUID de 35", [](FacturaProveedor &fa) { fa.uuid = QString(35, QLatin1Char('A')); },
         "Folio UUID incompleto deben ser 36 caracteres, favor de corregir", "edtUUID"},
        {"sin proveedor", [](FacturaProveedor &fa) { fa.idProveedor = 0; }, "No ha seleccionado al proveedor",
         "cbxNomProveedor"},
        {"moneda del proveedor",
         [](FacturaProveedor &fa) {
             fa.tipoMoneda = QStringLiteral("Dólares");
             fa.tipoCambio = pesos("20");
         },
         "El tipo de moneda del proveedor, no es el mismo de la factura, consulte a su Adminstrador",
         "cbxNomProveedor"},
        {"RFC fuera del registro", [](FacturaProveedor &fa) { fa.rfcProveedor = QStringLiteral("ZZZ010101ZZ9"); },
         "No se encontró el RFC: ZZZ010101ZZ9 del proveedor dentro de la tabla global de RFCs", ""},
        {"dos tasas de IVA",
         [this](FacturaProveedor &fa) {
             LineaFacturaProveedor l = linea("100", "8", "108");
             l.porcIVA = QStringLiteral("8");
             fa.lineas << l;
         },
         "Tiene diferentes porcentajes de IVA, verifique", ""},
        {"operaciones", [](FacturaProveedor &fa) { fa.lineas[0].total = pesos("1161"); },
         "Las operaciones no concuerdan. Fila: 1. ", ""},
        {"honorarios sin retención de IVA",
         [](FacturaProveedor &fa) {
             fa.lineas[0].retISR = pesos("100");
             fa.lineas[0].total = pesos("1060");
         },
         "Este tipo de gasto debe tener retenciones de iva e isr, verifique. Fila: 1", ""},
    };
    const qint64 antes = escritos();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        FacturaProveedor fa = factura("XIQB891116QE4");
        fa.lineas << linea("1000", "160", "1160");
        c.cambia(fa);
        GuardaFacturaProveedor g;
        const RechazoFactura r = g.Revisa(fa);
        EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(r.foco, QString::fromLatin1(c.foco));
    }
    EXPECT_EQ(escritos(), antes);
}

TEST_F(GuardaFactura, AFailureAtEachStepOfTheWriteLeavesNothing) {
    // Each case breaks one step after the entry, the invoice and some
    // movements were written: all of it goes.
    struct Caso {
        const char *caso;
        std::function<void(FacturaProveedor &)> rompe;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"cuenta de retención de ISR",
         [this](FacturaProveedor &) {
             business().execute(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'otra' "
                                               "WHERE idcuentacontable = %1")
                                    .arg(retISR));
         },
         "No se encontró la cuenta de Retención del ISR"},
        {"cuenta de retención de IVA",
         [this](FacturaProveedor &) {
             business().execute(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'otra' "
                                               "WHERE idcuentacontable = %1")
                                    .arg(retIVA));
         },
         "No se encontró la cuenta esta Retención de IVA"},
        {"tipo de proveedor", [](FacturaProveedor &fa) { fa.tipoProveedor = QStringLiteral("Otro"); },
         "No es un tipo de proveedor válido. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        FacturaProveedor fa = factura("XIQB891116QE4");
        LineaFacturaProveedor l = linea("1000", "160", "953.33");
        l.retIVA = pesos("106.67");
        l.porcRetIVA = pesos("10.6667");
        l.retISR = pesos("100");
        l.porcRetISR = pesos("10");
        fa.lineas << l;
        const qint64 antes = escritos();
        GuardaFacturaProveedor g;
        ASSERT_FALSE(g.Revisa(fa));
        c.rompe(fa);
        EXPECT_FALSE(g.Guarda(fa));
        EXPECT_EQ(g.Mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(escritos(), antes);
        EXPECT_EQ(g.IDFactura, 0);
    }
}

// Each procedure call of the save refused in turn: the invoice is not saved
// and no table keeps anything of it.
TEST_F(GuardaFactura, ARefusalAtAnyProcedureCallLeavesNothing) {
    FacturaProveedor fa;
    std::optional<GuardaFacturaProveedor> g;
    bool guardada = false;
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] {
            fa = factura("XIQB891116QE4");
            LineaFacturaProveedor l = linea("1000", "160", "953.33");
            l.retIVA = pesos("106.67");
            l.porcRetIVA = pesos("10.6667");
            l.retISR = pesos("100");
            l.porcRetISR = pesos("10");
            fa.lineas << l;
            g.emplace();
            ASSERT_FALSE(g->Revisa(fa)) << g->Mensaje.toStdString();
        },
        [&] { guardada = g->Guarda(fa); },
        [&](const qv::test::PasoRechazado &) {
            EXPECT_FALSE(guardada);
            EXPECT_FALSE(g->Mensaje.isEmpty());
            EXPECT_EQ(g->IDFactura, 0);
        });
    EXPECT_GE(pasos, 4);
    EXPECT_TRUE(guardada) << g->Mensaje.toStdString();
}

// An entry that does not balance (its supplier's credit two cents over the
// 1,000.00 + 160.00 charged) is refused with the invoice named, and the
// invoice is not saved; the same invoice balanced is.
TEST_F(GuardaFactura, AnEntryThatDoesNotBalanceIsRefused) {
    FacturaProveedor fa;
    std::optional<GuardaFacturaProveedor> g;
    bool guardada = false;
    qv::test::rechazaDescuadre(
        business(),
        [&] {
            fa = factura("IIA040805DZ4");
            fa.lineas << linea("1000", "160", "1160");
            g.emplace();
            ASSERT_FALSE(g->Revisa(fa)) << g->Mensaje.toStdString();
        },
        [&] { guardada = g->Guarda(fa); },
        [&](bool descuadrada) {
            EXPECT_EQ(guardada, !descuadrada) << g->Mensaje.toStdString();
            if (descuadrada) {
                EXPECT_TRUE(g->Mensaje.contains(
                    qv::test::textoDescuadreDe(QStringLiteral("de la factura A501"), QStringLiteral("1160"))))
                    << g->Mensaje.toStdString();
                EXPECT_EQ(g->IDFactura, 0);
            }
        });
}

TEST_F(GuardaFactura, DeletingRemovesTheInvoiceAndItsMovements) {
    FacturaProveedor fa = factura("IIA040805DZ4");
    fa.lineas << linea("1000", "160", "1160");
    GuardaFacturaProveedor g;
    ASSERT_FALSE(g.Revisa(fa));
    ASSERT_TRUE(g.Guarda(fa)) << g.Mensaje.toStdString();
    ASSERT_TRUE(g.Elimina(g.IDFactura)) << g.Mensaje.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :f"), {{"f", g.IDFactura}}), 0);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :n"), {{"n", g.NumMovimiento}}), 0);
}

TEST(CuentasRetencion, ByRateAndExpenseName) {
    struct Caso {
        const char *nombre, *porc, *iva, *isr;
    };
    const Caso casos[] = {
        {"Honorarios externos personas físicas", "10.6667", "Retenciones IVA 10% Honorarios", ""},
        {"HONORARIOS POR ARRENDAMIENTO", "10.6667", "Retenciones IVA 10% Arrendamiento", ""},
        {"Otros", "11", "Retenciones IVA 11%", ""},
        {"Fletes y acarreos", "4", "Retenciones IVA 4% Fletes", ""},
        {"Otros", "4", "", ""},
        {"Otros", "16", "Retenciones IVA 16% Giro", ""},
        {"Arrendamiento de local", "10", "Retenciones IVA 10% Arrendamiento", "Retenciones ISR 10% Arrendamiento"},
        {"Otros", "1.25", "", "Retenciones ISR 1.25% Actividad Emp"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(CalculoGasto::CuentaRetencionIVA(pesos(c.porc).toDouble(), QString::fromUtf8(c.nombre), true),
                  QString::fromUtf8(c.iva))
            << c.nombre << " " << c.porc;
        EXPECT_EQ(CalculoGasto::CuentaRetencionISR(pesos(c.porc), QString::fromUtf8(c.nombre), true),
                  QString::fromUtf8(c.isr))
            << c.nombre << " " << c.porc;
    }
}

}  // namespace

// Two invoices saved together, the database refusing the second one's
// supplier line (2,320.00 = 2,000.00 + 320.00 of IVA): the save names that
// invoice where the posting can tell which line it refused, and none where it
// cannot (inside a PostgreSQL unit), never the first one; nothing is left.
TEST_F(GuardaFactura, ARefusedMovementOfASaveOfManyNamesItsInvoiceOrNone) {
    qv::test::rechazaEscrituras(business(), QStringLiteral("contabilidad"), qv::test::Escritura::Alta,
                                QStringLiteral("movimiento rechazado por la prueba"),
                                QStringLiteral("NEW.importe = 23200000"));  // 2,320.00 at four decimals
    struct Caso {
        qint64 numero;
        const char *subtotal, *iva, *total;
    };
    std::vector<FacturaProveedorPorGuardar> lote;
    for (const Caso &c : {Caso{701, "1000", "160", "1160"}, Caso{702, "2000", "320", "2320"}}) {
        FacturaProveedor fa = factura("IIA040805DZ4");
        fa.numFactura = c.numero;
        fa.lineas << linea(c.subtotal, c.iva, c.total);
        GuardaFacturaProveedor r;
        const RechazoFactura rechazo = r.Revisa(fa);
        ASSERT_FALSE(rechazo) << rechazo.mensaje.toStdString();
        lote.push_back({fa, r.IDRFC, r.PorcIVA, 0});
    }
    const qint64 antes = escritos();
    GuardaFacturaProveedor g;
    EXPECT_FALSE(g.GuardaVarias(lote));
    EXPECT_EQ(escritos(), antes);
    EXPECT_NE(g.Rechazada, 0) << g.Mensaje.toStdString();
    if (business().engine() == qv::db::Engine::SQLite)
        EXPECT_EQ(g.Rechazada, 1) << g.Mensaje.toStdString();
    else
        EXPECT_TRUE(g.Rechazada == -1 || g.Rechazada == 1) << g.Rechazada;
}
