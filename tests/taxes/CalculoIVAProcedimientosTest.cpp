// The monthly cash-basis IVA of each dating basis and the month's operations
// with third parties, read from the procedures over a small year.
#include "database/procedures/IVAFlujo.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/taxes/IVAFixture.h"

#include "platform/db/Query.h"

#include <gtest/gtest.h>
#include <array>
#include <map>
#include <tuple>
#include <vector>

namespace qv::test {
namespace {

class CalculoIVAProc : public IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        anioIVA();
    }
    // The non-zero columns of each month, in pesos with two decimals.
    // From the month mesIni on (pMes).
    QMap<int, QMap<QString, QString>> calcula(const char *procedimiento, bool edoCta, const char *saldoAnt = "0",
                                              int mesIni = 1) {
        db::StoredProc sp(business(), QString::fromLatin1(procedimiento));
        sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
        sp.setParam(QStringLiteral("pEjercicio"), 2025).setParam(QStringLiteral("pMes"), mesIni);
        sp.setParam(QStringLiteral("pEsEdoCta"), edoCta);
        sp.setParam(QStringLiteral("pSaldoaFavorEjAnt"), Currency::fromString(QString::fromLatin1(saldoAnt)));
        sp.setParam(QStringLiteral("pDecimales"), 2).setParam(QStringLiteral("pUsuario"), QStringLiteral("Prueba"));
        sp.execute();
        EXPECT_EQ(sp.returnValue(), 1);
        QMap<int, QMap<QString, QString>> meses;
        int esperado = mesIni;
        for (sp.rows().first(); !sp.eof(); sp.next()) {
            const int mes = sp.field(QStringLiteral("mes")).asInteger();
            EXPECT_EQ(mes, esperado++);
            for (const QString &c : sp.rows().columns()) {
                if (c == QLatin1String("mes")) continue;
                const Currency v = sp.field(c).asCurrency();
                // The proportion is kept where it is not 1, with its four decimals.
                if (c == QLatin1String("proporcioniva")) {
                    if (v != Currency(1)) meses[mes][c] = v.toString(4);
                    continue;
                }
                if (v != Currency()) meses[mes][c] = v.toString(2);
            }
        }
        EXPECT_EQ(esperado, 13);
        return meses;
    }
};

using Columnas = QMap<QString, QString>;

// Each month of the fixture's year worked by hand from the law, on each
// dating basis.  January (registration bases): income of 10,000 at 16 %,
// 5,000 at 0 % and 2,000 exempt; fees of 5,000 with IVA 800 of which the
// company withheld 500.
// - Caused IVA: 16 % of 10,000 = 1,600 (LIVA art. 1); 0 % and exempt cause
//   none (arts. 2-A, 9, 15).
// - The 500 withheld from the supplier is the company's to pay over with
//   January's return (art. 1-A) and is creditable only in the return after
//   that one (art. 5 fr. IV): of the 800 of IVA, 800 - 500 = 300 are
//   effectively paid in January.
// - The month has exempt acts, so the IVA paid, identified with neither, is
//   creditable in the proportion of taxable acts (16 % and 0 %) to all acts
//   (art. 5 fr. V d)): 15,000 / 17,000 = 0.8824 shown; 300 x 15,000 /
//   17,000 = 264.71.
// - Payable: 1,600 + 500 - 264.71 = 1,835.29.
// February (registration bases): 3,000 at 16 %, IVA 480, of which the
// customer withheld 320 (art. 1-A; the customer pays it over); January's
// 500 withheld from the supplier are creditable now (art. 5 fr. IV), with
// no exempt acts in the month: 480 - 320 - 500 = -340, a credit (art. 6).
// On the cheque-date basis the border purchase's half (500 at 8 %, IVA 40,
// and 1,000 at 0 %) is credited too: 480 - 320 - (40 + 500) = -380.
// February on the statement basis holds January's and February's
// collections and January's fees (their cheque is on February's statement,
// so the 500 are withheld in February): proportion 18,000 / 20,000 =
// 0.9000, creditable (800 - 500) x 0.9 = 270; 2,080 - 320 + 500 - 270 =
// 1,990.  Its March credits those 500: 680 + 500 = 1,180, a credit.
// March: IVA paid of 680 (640 at 16 %, 40 at 8 %) and no income: proportion
// 1 (no exempt acts), a credit of 680 (art. 6).  The 640 are paid to a foreign
// supplier, so they are also the IVA paid on imports (ivaimp).
TEST_F(CalculoIVAProc, CadaBaseDaLosMesesAlCentavo) {
    struct Caso {
        const char *procedimiento;
        bool edoCta;
        QMap<int, Columnas> meses;
    };
    const Columnas marzoCheque = {
        {"actospag16", "4000.00"},    {"actospag8", "500.00"},        {"actospag0", "1000.00"},
        {"totalactospag", "5500.00"}, {"totalivaactospag", "680.00"}, {"ivaimp", "640.00"},
        {"ivaactospag8", "40.00"},    {"ivaacreditable", "680.00"},   {"saldoafavor", "680.00"}};
    Columnas marzoEdoCta = marzoCheque;
    marzoEdoCta.insert({{"ivaretacreditable", "500.00"}, {"ivaacreditable", "1180.00"}, {"saldoafavor", "1180.00"}});
    const Columnas eneroCheque = {
        {"inggravcob16", "10000.00"},   {"ingexecob0", "7000.00"},        {"inggravcob0", "5000.00"},
        {"ingexento", "2000.00"},       {"totalinggravyexe", "17000.00"}, {"impcausado16", "1600.00"},
        {"totalimpcausado", "1600.00"}, {"impuestoivaret", "500.00"},     {"actospag16", "5000.00"},
        {"totalactospag", "5000.00"},   {"totalivaactospag", "800.00"},   {"proporcioniva", "0.8824"},
        {"ivaacreditable", "264.71"},   {"ivaacargo", "1835.29"},         {"cantidadacargo", "1835.29"}};
    // February's collection with the customer's withholding, on the cheque bases.
    const auto conCobroFebrero = [](Columnas otras) {
        otras.insert(Columnas{{"inggravcob16", "3000.00"},
                              {"totalinggravyexe", "3000.00"},
                              {"impcausado16", "480.00"},
                              {"totalimpcausado", "480.00"},
                              {"impuestoivaretcte", "320.00"},
                              {"ivaretacreditable", "500.00"}});
        return otras;
    };
    const Caso casos[] = {
        {"stpGenerarCalculoIVA;1",
         true,
         {{2,
           {{"inggravcob16", "13000.00"},
            {"ingexecob0", "7000.00"},
            {"inggravcob0", "5000.00"},
            {"ingexento", "2000.00"},
            {"totalinggravyexe", "20000.00"},
            {"impcausado16", "2080.00"},
            {"totalimpcausado", "2080.00"},
            {"impuestoivaretcte", "320.00"},
            {"impuestoivaret", "500.00"},
            {"actospag16", "5000.00"},
            {"totalactospag", "5000.00"},
            {"totalivaactospag", "800.00"},
            {"proporcioniva", "0.9000"},
            {"ivaacreditable", "270.00"},
            {"ivaacargo", "1990.00"},
            {"cantidadacargo", "1990.00"}}},
          {3, marzoEdoCta}}},
        {"stpGenerarCalculoIVA;1",
         false,
         {{1, eneroCheque},
          {2, conCobroFebrero({{"ivaacreditable", "500.00"}, {"saldoafavor", "340.00"}})},
          {3, marzoCheque}}},
        {"stpGenerarCalculoIVAFechaReg;1",
         false,
         {{1, eneroCheque},
          {2, conCobroFebrero({{"actospag8", "500.00"},
                               {"actospag0", "1000.00"},
                               {"totalactospag", "1500.00"},
                               {"totalivaactospag", "40.00"},
                               {"ivaactospag8", "40.00"},
                               {"ivaacreditable", "540.00"},
                               {"saldoafavor", "380.00"}})},
          {3,
           {{"actospag16", "4000.00"},
            {"totalactospag", "4000.00"},
            {"totalivaactospag", "640.00"},
            {"ivaimp", "640.00"},
            {"ivaacreditable", "640.00"},
            {"saldoafavor", "640.00"}}}}},
    };
    for (const Caso &c : casos) {
        const auto meses = calcula(c.procedimiento, c.edoCta);
        EXPECT_EQ(meses, c.meses) << c.procedimiento << " edoCta=" << c.edoCta;
    }
}

// The IVA paid on imports (ivaimp) is the IVA paid to foreign third parties:
// a supplier whose country, trimmed and in capitals, is neither blank nor
// Mexico, or a line that names a foreign supplier.  March's 640 of IVA paid
// to supplier 903 counts as imports under each spelling of its country that
// is not Mexico, and under none that is; no other figure of any month moves.
TEST_F(CalculoIVAProc, ElIVADeImportacionesEsElDeLosTercerosExtranjerosComoSeEscribaSuPais) {
    struct Caso {
        const char *pais;
        bool lineaExtranjera;
        bool importacion;
    };
    const Caso casos[] = {
        {"Estados Unidos", false, true}, {"  Narnia ", false, true}, {"Mexico City", false, true},
        {"México", false, false},        {" MEXICO ", false, false}, {"mexico", false, false},
        {"méxico\t", false, false},      {"MÉXICO", false, false},   {"", false, false},
        {"   ", false, false},           {"México", true, true},
    };
    const std::pair<const char *, bool> bases[] = {
        {"stpGenerarCalculoIVA;1", true}, {"stpGenerarCalculoIVA;1", false}, {"stpGenerarCalculoIVAFechaReg;1", false}};
    std::vector<QMap<int, Columnas>> conImportacion;
    for (const auto &[proc, edoCta] : bases) {
        conImportacion.push_back(calcula(proc, edoCta));
        ASSERT_EQ(conImportacion.back()[3][QStringLiteral("ivaimp")], QStringLiteral("640.00")) << proc;
    }
    for (const Caso &k : casos) {
        SCOPED_TRACE(testing::Message() << "país '" << k.pais << "', línea extranjera " << k.lineaExtranjera);
        exec(QStringLiteral("UPDATE proveedores SET pais = :p WHERE idproveedor = 903"),
             {{"p", QString::fromUtf8(k.pais)}});
        // The line names a foreign supplier of its own (any supplier's id).
        exec(QStringLiteral("UPDATE \"facturas detalles\" SET idproveedorext = :x "
                            "WHERE idfactura IN (SELECT idfactura FROM facturas WHERE idproveedor = 903)"),
             {{"x", k.lineaExtranjera ? 902 : 0}});
        for (size_t i = 0; i < std::size(bases); ++i) {
            QMap<int, Columnas> esperado = conImportacion[i];
            if (!k.importacion) esperado[3].remove(QStringLiteral("ivaimp"));
            EXPECT_EQ(calcula(bases[i].first, bases[i].second), esperado)
                << bases[i].first << " edoCta=" << bases[i].second;
        }
    }
}

// The credit carried forward is applied up to each month's IVA payable and
// lowers the amount payable (LIVA art. 6), on the cheque-date basis.  April
// adds a collection of 5,000 at 16 % (IVA 800) and a purchase of 2,000 at
// 16 % (IVA 320) with 1,000 exempt (no IVA, no effect on the proportion,
// which reads the acts the company performs).  The months' payables are
// those worked out above (January 1,835.29, February's credit of 340).
//   month  payable      credit available  applied  amount payable
//   Jan    1,835.29     1,000             1,000      835.29
//   Feb    (credit 340)     0 + 340           0        -
//   Mar    (credit 680)   340 + 680           0        -
//   Apr      480.00     1,020               480        0.00  (540 left)
TEST_F(CalculoIVAProc, ElSaldoAFavorSeAplicaHastaElImpuestoYBajaLaCantidadACargo) {
    const int venta = facturaIVA("Cliente", 0, QDate(2025, 4, 2), {{5000, 16}});
    cobro(venta, 5800, QDate(2025, 4, 10), QDate(2025, 4, 11));
    proveedorIVA(906, "Libros Escolares", "LES060606JK6");
    const int compra = facturaIVA("Proveedor", 906, QDate(2025, 4, 3), {{2000, 16}, {1000, -1}});
    pago(compra, 3320, QDate(2025, 4, 12), QDate(2025, 4, 13));
    const auto meses = calcula("stpGenerarCalculoIVA;1", false, "1000");
    struct Caso {
        int mes;
        const char *aCargo, *aFavor, *aplicado, *cantidad;
    };
    const Caso casos[] = {
        {1, "1835.29", "", "1000.00", "835.29"},
        {2, "", "340.00", "", ""},
        {3, "", "680.00", "", ""},
        {4, "480.00", "", "480.00", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mes);
        const Columnas &m = meses[c.mes];
        EXPECT_EQ(m.value(QStringLiteral("ivaacargo")), QString::fromLatin1(c.aCargo));
        EXPECT_EQ(m.value(QStringLiteral("saldoafavor")), QString::fromLatin1(c.aFavor));
        EXPECT_EQ(m.value(QStringLiteral("saldoafavoraplicado")), QString::fromLatin1(c.aplicado));
        EXPECT_EQ(m.value(QStringLiteral("cantidadacargo")), QString::fromLatin1(c.cantidad));
    }
    EXPECT_EQ(meses[4].value(QStringLiteral("actospag16")), QStringLiteral("2000.00"));
    EXPECT_EQ(meses[4].value(QStringLiteral("actospagexento")), QStringLiteral("1000.00"));
    EXPECT_FALSE(meses[4].contains(QStringLiteral("actospag0")));
    EXPECT_FALSE(meses[4].contains(QStringLiteral("proporcioniva")));
}

// Income at the border rate has its own base and caused-tax rows, apart
// from the general rate.  April adds one collection of 10,000 at 8 % (IVA
// 800: the 16 % rate less the 50 % credit of the northern border decree,
// art. 11) and 5,000 at 16 % (IVA 800, LIVA art. 1), and no purchase:
//   base 16 % 5,000; IVA 800     base 8 % 10,000; IVA 800
//   caused 1,600; taxable acts 15,000, none exempt: proportion 1
//   payable 1,600 (no creditable IVA in the month, LIVA art. 5-D), less
//   the credits of February and March applied (art. 6): 340 + 680 = 1,020
//   on the applied-cheque basis, 380 + 640 = 1,020 on the cheque-date basis
//   (amount payable 1,600 - 1,020 = 580 on both).
TEST_F(CalculoIVAProc, LaTasaFronterizaTieneSusPropiosRenglones) {
    const int venta = facturaIVA("Cliente", 0, QDate(2025, 4, 2), {{10000, 8}, {5000, 16}});
    cobro(venta, 16600, QDate(2025, 4, 10), QDate(2025, 4, 11));
    const struct {
        const char *procedimiento, *aplicado, *cantidad;
    } casos[] = {{"stpGenerarCalculoIVA;1", "1020.00", "580.00"},
                 {"stpGenerarCalculoIVAFechaReg;1", "1020.00", "580.00"}};
    for (const auto &c : casos) {
        const auto meses = calcula(c.procedimiento, false);
        EXPECT_EQ(meses[4], (Columnas{{"inggravcob16", "5000.00"},
                                      {"inggravcob8", "10000.00"},
                                      {"totalinggravyexe", "15000.00"},
                                      {"impcausado16", "800.00"},
                                      {"impcausado8", "800.00"},
                                      {"totalimpcausado", "1600.00"},
                                      {"ivaacargo", "1600.00"},
                                      {"saldoafavoraplicado", c.aplicado},
                                      {"cantidadacargo", c.cantidad}}))
            << c.procedimiento;
    }
}

// The paid activities of the status of the third-party return: each month's
// paid base of every rate and its IVA, the totalactospag and
// totalivaactospag of the IVA computation on the same dating basis (by hand:
// January on the cheque basis, fees of 5,000 with IVA 800; March on the
// statement basis, 4,000 at 16 %, 500 at 8 % and 1,000 at 0 %: 5,500 with
// IVA 640 + 40 = 680).  pMes starts the months; pDecimales rounds.
TEST_F(CalculoIVAProc, LosActivosPagadosSonLosDelCalculoDeIVA) {
    auto activos = [&](bool edoCta, int mesIni) {
        db::StoredProc sp(business(), QStringLiteral("stpGenActivosPageIVA"));
        sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
        sp.setParam(QStringLiteral("pEjercicio"), 2025).setParam(QStringLiteral("pMes"), mesIni);
        sp.setParam(QStringLiteral("pEsEdoCta"), edoCta).setParam(QStringLiteral("pDecimales"), 2);
        sp.execute();
        EXPECT_EQ(sp.returnValue(), 1);
        QMap<int, Columnas> meses;
        int esperado = mesIni;
        for (sp.rows().first(); !sp.eof(); sp.next()) {
            const int mes = sp.field(QStringLiteral("mes")).asInteger();
            EXPECT_EQ(mes, esperado++);
            for (const char *c : {"totalactospag", "totalivaactospag"}) {
                const Currency v = sp.field(QString::fromLatin1(c)).asCurrency();
                if (v != Currency()) meses[mes][QString::fromLatin1(c)] = v.toString(2);
            }
        }
        EXPECT_EQ(esperado, 13);
        return meses;
    };
    for (const bool edoCta : {false, true}) {
        SCOPED_TRACE(edoCta);
        QMap<int, Columnas> delIVA;
        for (const auto &[mes, columnas] : calcula("stpGenerarCalculoIVA;1", edoCta).toStdMap())
            for (const char *c : {"totalactospag", "totalivaactospag"})
                if (columnas.contains(QString::fromLatin1(c)))
                    delIVA[mes][QString::fromLatin1(c)] = columnas.value(QString::fromLatin1(c));
        EXPECT_EQ(activos(edoCta, 1), delIVA);
    }
    EXPECT_EQ(activos(false, 1).value(1), (Columnas{{"totalactospag", "5000.00"}, {"totalivaactospag", "800.00"}}));
    const auto desdeMarzo = activos(true, 3);
    EXPECT_EQ(desdeMarzo.value(3), (Columnas{{"totalactospag", "5500.00"}, {"totalivaactospag", "680.00"}}));
    EXPECT_FALSE(desdeMarzo.contains(1));
}

TEST_F(CalculoIVAProc, OperacionesConTercerosPorGrupoYTercero) {
    auto corre = [&](int mes, bool edoCta) {
        db::StoredProc sp(business(), QStringLiteral("stpGenerarDecOpTerceros;1"));
        sp.setParam(QStringLiteral("pIDEmpresa"), 1).setParam(QStringLiteral("pIDSucursal"), 1);
        sp.setParam(QStringLiteral("pEjercicio"), 2025).setParam(QStringLiteral("pMes"), mes);
        sp.setParam(QStringLiteral("pEsEdoCta"), edoCta);
        sp.execute();
        EXPECT_EQ(sp.returnValue(), 1);
        QStringList filas;
        for (sp.rows().first(); !sp.eof(); sp.next()) {
            auto t = [&](const char *c) { return sp.field(QString::fromLatin1(c)).asString(); };
            auto m = [&](const char *c) { return sp.field(QString::fromLatin1(c)).asCurrency().toString(2); };
            filas << QStringList{t("orden"),   t("rfc"),     t("tipotercero"),   t("tasa"),
                                 t("tasastr"), m("importe"), m("ivatrasladado"), m("retiva"),
                                 m("total"),   t("nombre"),  t("pais")}
                         .join(u'|');
        }
        return filas;
    };
    EXPECT_EQ(corre(1, false),
              QStringList{QStringLiteral("1|DCN010101AB1|NACIONAL|16|16%|5000.00|800.00|500.00|5300.00|Despacho "
                                         "Contable Norte|México")});
    EXPECT_TRUE(corre(1, true).isEmpty());
    EXPECT_EQ(corre(3, true),
              (QStringList{QStringLiteral("2||EXTRANJERO|16|16%|4000.00|640.00|0.00|4640.00|Cloud Services "
                                          "Inc|Estados Unidos"),
                           QStringLiteral("3|PFR020202CD2|NACIONAL|0|0%|1000.00|0.00|0.00|1000.00|Papelería "
                                          "Frontera|México"),
                           QStringLiteral("4|PFR020202CD2|NACIONAL|8|8%|500.00|40.00|0.00|540.00|Papelería "
                                          "Frontera|México")}));
}

// Part payments whose share of a line falls on half a ten-thousandth, on an
// odd fraction, and on amounts too large for a 64-bit product: the month's
// paid base, IVA and total are each line's share rounded once, half away
// from zero, exactly as Currency::share computes it.
TEST_F(CalculoIVAProc, LaParteDeUnPagoParcialSeRedondeaComoShare) {
    namespace ivaflujo = procedures::ivaflujo;
    proveedorIVA(904, "Materiales del Golfo", "MGO040404EF4");
    struct Caso {
        std::initializer_list<LineaIVA> lineas;
        double pagado;
    };
    const Caso casos[] = {
        // 0.0003 x 2 / 4 and 0.0001 x 2 / 4: halves, 0.0002 and 0.0001.
        {{{0.0003, 0}, {0.0001, -1}}, 0.0002},
        {{{333.33, 16}, {0.07, 0}, {41.17, -1}}, 100.00},
        {{{400000.00, 16}, {250000.01, 8}}, 123456.78},
        {{{2500000.00, 0}}, 999999.99},
    };
    QList<int> ids;
    for (const Caso &c : casos) {
        ids << facturaIVA("Proveedor", 904, QDate(2025, 11, 3), c.lineas);
        pago(ids.back(), c.pagado, QDate(2025, 11, 5), QDate(2025, 11, 6));
    }
    // What each rate should hold: every stored line's share of its payment.
    std::map<int, std::array<qint64, 3>> esperado;
    for (int id : ids) {
        db::Query q(business(),
                    QStringLiteral("SELECT d.subtotal, d.iva, d.totalpagar, d.porcentajeiva, d.esexenta, "
                                   "f.totalpagar AS total, r.cantidadpagada FROM \"facturas detalles\" d "
                                   "JOIN facturas f ON f.idfactura = d.idfactura JOIN \"facturas registro\" r "
                                   "ON r.idfactura = f.idfactura AND r.tiporegistro = 'Abono' WHERE d.idfactura = :f"));
        q.bind(QStringLiteral("f"), id);
        for (q.open(); !q.eof(); q.next()) {
            const Currency pagado = q.field(QStringLiteral("cantidadpagada")).asCurrency();
            const Currency total = q.field(QStringLiteral("total")).asCurrency();
            auto parte = [&](const char *c) {
                return q.field(QString::fromLatin1(c)).asCurrency().share(pagado, total).raw();
            };
            auto &e = esperado[int(ivaflujo::tasaDe(q.field(QStringLiteral("porcentajeiva")).asCurrency().raw(),
                                                    q.field(QStringLiteral("esexenta")).asInteger() != 0))];
            e[0] += parte("subtotal");
            e[1] += parte("iva");
            e[2] += parte("totalpagar");
        }
    }
    for (ivaflujo::Base base : {ivaflujo::Base::EdoCta, ivaflujo::Base::Aplicado, ivaflujo::Base::Registro}) {
        ivaflujo::Periodo p;
        p.idEmpresa = p.idSucursal = 1;
        p.ejercicio = 2025;
        p.mesIni = p.mesFin = 11;
        p.base = base;
        const auto mes = ivaflujo::porMes(ivaflujo::lee(business(), p))[11].pagos;
        for (const auto &[tasa, e] : esperado) {
            SCOPED_TRACE(testing::Message() << "base " << int(base) << ", tasa " << tasa);
            EXPECT_EQ(mes[size_t(tasa)].base, e[0]);
            EXPECT_EQ(mes[size_t(tasa)].iva, e[1]);
            EXPECT_EQ(mes[size_t(tasa)].total, e[2]);
        }
    }
}

// A payment registered in one month counts in the month of its cheque (on
// the applied basis the post date of a post-dated cheque), or of its
// cheque's statement line; one without a cheque in the month it was
// registered on the cheque bases.  A month read alone, the year read whole
// and the year's computation of the basis put each payment in the same
// month (the one post-dated into July registered in May).
TEST_F(CalculoIVAProc, UnPagoCuentaEnElMesDeSuFechaBaseAunqueSeRegistreEnOtro) {
    namespace ivaflujo = procedures::ivaflujo;
    proveedorIVA(905, "Refacciones del Bajío", "RBA050505GH5");
    auto registradoEl = [&](int idFactura, const QDate &fecha) {
        exec(QStringLiteral("UPDATE \"facturas registro\" SET fecharegistro = :d WHERE idfactura = :f"),
             {{"d", QDateTime(fecha, QTime(11, 0))}, {"f", idFactura}});
    };
    // Registered in April, by a cheque of May.
    const int a = facturaIVA("Proveedor", 905, QDate(2025, 4, 20), {{1000, 16}});
    pago(a, 1160, QDate(2025, 5, 2), QDate(2025, 5, 3));
    registradoEl(a, QDate(2025, 4, 28));
    // Registered in May, by a cheque of June post-dated to July.
    const int b = facturaIVA("Proveedor", 905, QDate(2025, 5, 20), {{2000, 16}});
    pago(b, 2320, QDate(2025, 6, 3), QDate(2025, 7, 2), QDate(2025, 7, 1));
    registradoEl(b, QDate(2025, 5, 30));
    // Paid in April without a cheque.
    const int c = facturaIVA("Proveedor", 905, QDate(2025, 4, 2), {{500, 16}});
    registroPago(c, 580, QDate(2025, 4, 9), 0, 0);
    struct Caso {
        ivaflujo::Base base;
        std::array<qint64, 4> abrilAJulio;  // paid base at 16 %, pesos
        const char *procedimiento;
        bool edoCta;
    };
    const Caso casos[] = {
        {ivaflujo::Base::Registro, {500, 1000, 2000, 0}, "stpGenerarCalculoIVAFechaReg;1", false},
        {ivaflujo::Base::Aplicado, {500, 1000, 0, 2000}, "stpGenerarCalculoIVA;1", false},
        {ivaflujo::Base::EdoCta, {0, 1000, 0, 2000}, "stpGenerarCalculoIVA;1", true},
    };
    for (const Caso &caso : casos) {
        const auto calculo = calcula(caso.procedimiento, caso.edoCta);
        for (int mes = 4; mes <= 7; ++mes) {
            const qint64 pesos = caso.abrilAJulio[size_t(mes - 4)];
            EXPECT_EQ(calculo.value(mes).value(QStringLiteral("actospag16")),
                      pesos ? Currency(int(pesos)).toString(2) : QString())
                << caso.procedimiento << " edoCta=" << caso.edoCta << ", mes " << mes;
        }
        ivaflujo::Periodo p;
        p.idEmpresa = p.idSucursal = 1;
        p.ejercicio = 2025;
        p.base = caso.base;
        const auto anio = ivaflujo::porMes(ivaflujo::lee(business(), p));
        for (int mes = 4; mes <= 7; ++mes) {
            SCOPED_TRACE(testing::Message() << "base " << int(caso.base) << ", mes " << mes);
            p.mesIni = p.mesFin = mes;
            const auto solo = ivaflujo::porMes(ivaflujo::lee(business(), p));
            EXPECT_EQ(solo[size_t(mes)].pagos[ivaflujo::T16].base, r(double(caso.abrilAJulio[size_t(mes - 4)])));
            EXPECT_EQ(anio[size_t(mes)].pagos[ivaflujo::T16].base, r(double(caso.abrilAJulio[size_t(mes - 4)])));
        }
    }
}

// A payment counts in the month of its cheque's date (on the applied basis
// a post-dated cheque's post date), or of the cheque's first statement line,
// wherever the year or a half of it begins and ends and whenever the row was
// registered: a cheque of the last or the first day of a month, a half or the
// year paying a row registered on the other side of it, post-dated across
// the half or the year, cancelled, or shown again in the next year.  The
// year's computation from January or from a later month puts each payment
// in the same month as each month read alone.
TEST_F(CalculoIVAProc, UnChequeEnElBordeDeUnMesOElAnioCuentaEnSuMes) {
    namespace ivaflujo = procedures::ivaflujo;
    proveedorIVA(907, "Herrajes del Pacífico", "HPA070707LM7");
    struct Caso {
        QDate cheque, registro, edoCta, posfechado;
        bool cancelado;
        QDate otraLinea;  // a later statement line of the cheque
        // The month of 2025 the payment counts in on each basis (0: none).
        int registroCheque, aplicado, edoCtaMes;
    };
    const QDate sin;
    const Caso casos[] = {
        {QDate(2024, 12, 31), QDate(2025, 1, 2), QDate(2025, 1, 2), sin, false, sin, 0, 0, 1},
        {QDate(2025, 1, 1), QDate(2024, 12, 30), QDate(2025, 1, 1), sin, false, sin, 1, 1, 1},
        {QDate(2025, 1, 31), QDate(2025, 2, 1), QDate(2025, 2, 1), sin, false, sin, 1, 1, 2},
        {QDate(2025, 6, 30), QDate(2025, 7, 1), QDate(2025, 7, 1), sin, false, sin, 6, 6, 7},
        {QDate(2025, 7, 1), QDate(2025, 6, 30), QDate(2025, 7, 1), sin, false, sin, 7, 7, 7},
        {QDate(2025, 6, 28), QDate(2025, 6, 28), QDate(2025, 7, 3), QDate(2025, 7, 2), false, sin, 6, 7, 7},
        {QDate(2025, 3, 10), QDate(2025, 3, 10), QDate(2025, 3, 11), sin, true, sin, 0, 0, 0},
        {QDate(2025, 12, 31), QDate(2026, 1, 2), QDate(2025, 12, 31), sin, false, QDate(2026, 1, 5), 12, 12, 12},
        {QDate(2025, 12, 20), QDate(2025, 12, 20), QDate(2026, 1, 6), QDate(2026, 1, 5), false, sin, 12, 0, 0},
        {QDate(2024, 12, 20), QDate(2024, 12, 20), QDate(2025, 1, 4), QDate(2025, 1, 3), false, sin, 0, 1, 1},
        {QDate(2026, 1, 1), QDate(2025, 12, 31), QDate(2026, 1, 1), sin, false, sin, 0, 0, 0},
    };
    struct Base {
        const char *procedimiento;
        bool edoCta;
        ivaflujo::Base base;
        int Caso::*mes;
    };
    const Base bases[] = {
        {"stpGenerarCalculoIVAFechaReg;1", false, ivaflujo::Base::Registro, &Caso::registroCheque},
        {"stpGenerarCalculoIVA;1", false, ivaflujo::Base::Aplicado, &Caso::aplicado},
        {"stpGenerarCalculoIVA;1", true, ivaflujo::Base::EdoCta, &Caso::edoCtaMes},
    };
    auto enPesos = [](const QMap<int, Columnas> &m, int mes, const char *columna) {
        return Currency::fromString(m.value(mes).value(QString::fromLatin1(columna), QStringLiteral("0"))).raw();
    };
    std::vector<QMap<int, Columnas>> antes;
    for (const Base &b : bases) antes.push_back(calcula(b.procedimiento, b.edoCta));
    // Each case a base of its own (1,000 pesos doubled case by case), so a
    // month's sum tells which cases it holds.
    std::vector<std::array<qint64, 13>> esperado(std::size(bases));
    double base = 1000;
    for (const Caso &c : casos) {
        const int factura = facturaIVA("Proveedor", 907, c.registro.addDays(-5), {{base, 16}});
        pago(factura, base * 1.16, c.cheque, c.edoCta, c.posfechado);
        const int cheque = int(uno(
            QStringLiteral("SELECT MAX(idcheque) FROM \"facturas registro\" WHERE idfactura = :f"), {{"f", factura}}));
        exec(QStringLiteral("UPDATE \"facturas registro\" SET fecharegistro = :d WHERE idfactura = :f"),
             {{"d", QDateTime(c.registro, QTime(11, 0))}, {"f", factura}});
        if (c.cancelado)
            exec(QStringLiteral("UPDATE cheques SET estadoregistro = 'Cancelado' WHERE idcheque = :c"), {{"c", cheque}});
        // A later line a half (a line repeated whole is refused).
        if (c.otraLinea.isValid()) lineaEdoCta(c.otraLinea, "CH", cheque, 0, base * 0.58);
        for (size_t i = 0; i < std::size(bases); ++i) esperado[i][size_t(c.*bases[i].mes)] += r(base);
        base *= 2;
    }
    for (size_t i = 0; i < std::size(bases); ++i) {
        const Base &b = bases[i];
        const auto despues = calcula(b.procedimiento, b.edoCta);
        const auto despuesDesdeJulio = calcula(b.procedimiento, b.edoCta, "0", 7);
        ivaflujo::Periodo p;
        p.idEmpresa = p.idSucursal = 1;
        p.ejercicio = 2025;
        p.base = b.base;
        const auto anio = ivaflujo::porMes(ivaflujo::lee(business(), p));
        for (int mes = 1; mes <= 12; ++mes) {
            SCOPED_TRACE(testing::Message() << b.procedimiento << " edoCta=" << b.edoCta << ", mes " << mes);
            EXPECT_EQ(enPesos(despues, mes, "actospag16") - enPesos(antes[i], mes, "actospag16"),
                      esperado[i][size_t(mes)]);
            EXPECT_EQ(enPesos(despues, mes, "totalivaactospag") - enPesos(antes[i], mes, "totalivaactospag"),
                      esperado[i][size_t(mes)] * 16 / 100);
            // From July the same payments (the credit carried differs).
            if (mes >= 7) {
                for (const char *columna : {"actospag16", "totalactospag", "totalivaactospag", "ivaimp"})
                    EXPECT_EQ(enPesos(despuesDesdeJulio, mes, columna), enPesos(despues, mes, columna)) << columna;
            }
            p.mesIni = p.mesFin = mes;
            const auto solo = ivaflujo::porMes(ivaflujo::lee(business(), p));
            EXPECT_EQ(solo[size_t(mes)].pagos[ivaflujo::T16].base, anio[size_t(mes)].pagos[ivaflujo::T16].base);
            EXPECT_EQ(solo[size_t(mes)].pagos[ivaflujo::T16].iva, anio[size_t(mes)].pagos[ivaflujo::T16].iva);
            EXPECT_EQ(enPesos(despues, mes, "actospag16"), solo[size_t(mes)].pagos[ivaflujo::T16].base);
        }
    }
}

// A read of one side gives exactly that side's rows of the read of both; a
// read of the base alone gives each month's and account's base summed over
// every rate, with no other amount; a read of the IVA's amounts alone gives
// the same base, IVA and IVA withheld of every row.
TEST_F(CalculoIVAProc, UnLadoOSoloLaBaseDanLosRenglonesDeLaLecturaCompleta) {
    namespace ivaflujo = procedures::ivaflujo;
    using Clave = std::tuple<int, int, int, int, int, bool>;
    auto porClave = [](const std::vector<ivaflujo::Renglon> &renglones) {
        std::map<Clave, std::array<qint64, 5>> m;
        for (const ivaflujo::Renglon &r : renglones) {
            auto &v = m[{int(r.lado), r.mes, int(r.tasa), r.idTercero, r.idCuenta, r.lineaExtranjera}];
            v[0] += r.importes.base;
            v[1] += r.importes.iva;
            v[2] += r.importes.retIva;
            v[3] += r.importes.retIsr;
            v[4] += r.importes.total;
        }
        return m;
    };
    for (ivaflujo::Base base : {ivaflujo::Base::EdoCta, ivaflujo::Base::Aplicado, ivaflujo::Base::Registro}) {
        for (bool porTercero : {false, true}) {
            SCOPED_TRACE(testing::Message() << "base " << int(base) << ", por tercero " << porTercero);
            ivaflujo::Periodo p;
            p.idEmpresa = p.idSucursal = 1;
            p.ejercicio = 2025;
            p.base = base;
            p.porTercero = porTercero;
            p.porCuenta = true;
            const auto completa = porClave(ivaflujo::lee(business(), p));
            ASSERT_FALSE(completa.empty());
            std::map<Clave, std::array<qint64, 5>> cobros, pagos;
            for (const auto &[k, v] : completa) (std::get<0>(k) == int(ivaflujo::Lado::Cobro) ? cobros : pagos)[k] = v;
            EXPECT_FALSE(cobros.empty());
            EXPECT_FALSE(pagos.empty());
            p.lados = ivaflujo::Lados::Cobros;
            EXPECT_EQ(porClave(ivaflujo::lee(business(), p)), cobros);
            p.lados = ivaflujo::Lados::Pagos;
            EXPECT_EQ(porClave(ivaflujo::lee(business(), p)), pagos);

            // The base alone: every rate of a side, month, third party and
            // account summed.
            std::map<Clave, std::array<qint64, 5>> bases;
            for (const auto &[k, v] : completa) {
                Clave sinTasa = k;
                std::get<2>(sinTasa) = int(ivaflujo::Otra);
                bases[sinTasa][0] += v[0];
            }
            p.lados = ivaflujo::Lados::Ambos;
            p.soloBase = true;
            EXPECT_EQ(porClave(ivaflujo::lee(business(), p)), bases);

            // Without IVA: each rate's base and ISR withheld, the rest 0.
            std::map<Clave, std::array<qint64, 5>> sinIva;
            for (const auto &[k, v] : completa) sinIva[k] = {v[0], 0, 0, v[3], 0};
            p.soloBase = false;
            p.sinIva = true;
            EXPECT_EQ(porClave(ivaflujo::lee(business(), p)), sinIva);

            // The IVA's own amounts: each row's base, IVA and IVA withheld
            // as the whole read gives them, the ISR withheld and total 0.
            std::map<Clave, std::array<qint64, 5>> soloIva;
            for (const auto &[k, v] : completa) soloIva[k] = {v[0], v[1], v[2], 0, 0};
            p.sinIva = false;
            p.soloIva = true;
            EXPECT_EQ(porClave(ivaflujo::lee(business(), p)), soloIva);
            p.soloIva = false;
        }
    }
    // Both bases' collections read together give each basis's own read, for
    // the year and for months whose deposit slips reach the statement before
    // or after them.
    for (const auto &[desde, hasta] : {std::pair{1, 12}, std::pair{3, 4}, std::pair{4, 4}, std::pair{12, 12}}) {
        SCOPED_TRACE(testing::Message() << "meses " << desde << " a " << hasta);
        ivaflujo::Periodo p;
        p.idEmpresa = p.idSucursal = 1;
        p.ejercicio = 2025;
        p.mesIni = desde;
        p.mesFin = hasta;
        p.lados = ivaflujo::Lados::Cobros;
        p.sinIva = true;
        const ivaflujo::CobrosDosBases dos = ivaflujo::leeCobrosDosBases(business(), p);
        p.base = ivaflujo::Base::EdoCta;
        EXPECT_EQ(porClave(dos.edoCta), porClave(ivaflujo::lee(business(), p)));
        p.base = ivaflujo::Base::Registro;
        EXPECT_EQ(porClave(dos.registro), porClave(ivaflujo::lee(business(), p)));
        if (desde == 1 && hasta == 12) {
            EXPECT_FALSE(dos.edoCta.empty());
            EXPECT_FALSE(dos.registro.empty());
        }
    }
}

// On the statement basis a deposit slip or a cheque counts in the month of
// its first statement line, however many lines it has and wherever the
// others fall: one first shown in the year before counts in no month of the
// year, one shown in May and again in June counts in May alone.  Both forms
// of the first-line list give the same slips and cheques for any period;
// the year read whole, each month read alone and the year's computation put
// each collection and payment in the same month.
TEST_F(CalculoIVAProc, UnaFichaOUnChequeCuentaEnElMesDeSuPrimeraLineaDelEstado) {
    namespace ivaflujo = procedures::ivaflujo;
    proveedorIVA(906, "Servicios del Golfo", "SGO060606JK6");
    auto leeAnio = [&] {
        ivaflujo::Periodo p;
        p.idEmpresa = p.idSucursal = 1;
        p.ejercicio = 2025;
        return ivaflujo::porMes(ivaflujo::lee(business(), p));
    };
    const auto antes = leeAnio();
    const auto calculoAntes = calcula("stpGenerarCalculoIVA;1", true);
    struct Caso {
        std::vector<QDate> lineas;  // the first one written with the document
        int mes;                    // the month of 2025 it counts in; 0 none
    };
    const Caso casos[] = {
        {{QDate(2024, 12, 20), QDate(2025, 1, 5)}, 0},
        {{QDate(2025, 6, 2), QDate(2025, 5, 10)}, 5},
        {{QDate(2025, 8, 15)}, 8},
        {{QDate(2025, 9, 3), QDate(2025, 9, 3)}, 9},
        {{QDate(2025, 12, 30), QDate(2026, 1, 2)}, 12},
        {{QDate(2026, 1, 3)}, 0},
    };
    // Each case a base of its own (1,000 pesos doubled case by case), so a
    // month's sum tells which cases it holds.
    std::array<qint64, 13> esperado{};
    double base = 1000;
    for (const Caso &c : casos) {
        const QDate registro = c.lineas.front().addDays(-2);
        const int cobrada = facturaIVA("Cliente", 0, registro, {{base, 16}});
        cobro(cobrada, base * 1.16, registro, c.lineas.front());
        const int ficha =
            int(uno(QStringLiteral("SELECT MAX(idfichadeposito) FROM \"facturas registro\" WHERE idfactura = :f"),
                    {{"f", cobrada}}));
        const int pagada = facturaIVA("Proveedor", 906, registro, {{base, 16}});
        pago(pagada, base * 1.16, registro, c.lineas.front());
        const int cheque = int(uno(
            QStringLiteral("SELECT MAX(idcheque) FROM \"facturas registro\" WHERE idfactura = :f"), {{"f", pagada}}));
        // Each later line a half (a line repeated whole is refused).
        for (size_t k = 1; k < c.lineas.size(); ++k) {
            lineaEdoCta(c.lineas[k], "DEP.", 0, ficha, base * 0.58);
            lineaEdoCta(c.lineas[k], "CH", cheque, 0, base * 0.58);
        }
        esperado[size_t(c.mes)] += r(base);
        base *= 2;
    }

    // The list in both forms, for periods that cut the cases' lines.
    using Lista = std::map<int, QDateTime>;
    auto lista = [&](const char *columna, const QDate &desde, const QDate &hasta, ivaflujo::Primeras forma) {
        db::Query q(business(), ivaflujo::primeraLinea(columna, QStringLiteral(":d0"), QStringLiteral(":d1"), forma));
        q.bind(QStringLiteral("d0"), desde).bind(QStringLiteral("d1"), hasta);
        Lista l;
        for (q.open(); !q.eof(); q.next()) l[q.value(0).toInt()] = q.value(1).toDateTime();
        return l;
    };
    const std::pair<QDate, QDate> periodos[] = {
        {QDate(2025, 1, 1), QDate(2026, 1, 1)},  {QDate(2025, 5, 1), QDate(2025, 6, 1)},
        {QDate(2025, 6, 1), QDate(2025, 7, 1)},  {QDate(2025, 1, 1), QDate(2025, 2, 1)},
        {QDate(2025, 12, 1), QDate(2026, 2, 1)}, {QDate(2024, 12, 1), QDate(2025, 10, 1)}};
    for (const char *columna : {"idficha", "idcheque"})
        for (const auto &[desde, hasta] : periodos) {
            SCOPED_TRACE(testing::Message() << columna << " " << desde.toString(Qt::ISODate).toStdString());
            const Lista delPeriodo = lista(columna, desde, hasta, ivaflujo::Primeras::DelPeriodo);
            // The year: the fixture's two slips and three cheques and four cases.
            if (desde == QDate(2025, 1, 1) && hasta == QDate(2026, 1, 1)) {
                EXPECT_EQ(delPeriodo.size(), qstrcmp(columna, "idficha") == 0 ? 6u : 7u);
            }
            EXPECT_EQ(lista(columna, desde, hasta, ivaflujo::Primeras::DeCadaDocumento), delPeriodo);
        }

    const auto despues = leeAnio();
    const auto calculoDespues = calcula("stpGenerarCalculoIVA;1", true);
    auto enPesos = [](const QMap<int, Columnas> &m, int mes, const char *columna) {
        return Currency::fromString(m.value(mes).value(QString::fromLatin1(columna), QStringLiteral("0"))).raw();
    };
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(testing::Message() << "mes " << mes);
        const qint64 cobrado =
            despues[size_t(mes)].cobros[ivaflujo::T16].base - antes[size_t(mes)].cobros[ivaflujo::T16].base;
        const qint64 pagado =
            despues[size_t(mes)].pagos[ivaflujo::T16].base - antes[size_t(mes)].pagos[ivaflujo::T16].base;
        EXPECT_EQ(cobrado, esperado[size_t(mes)]);
        EXPECT_EQ(pagado, esperado[size_t(mes)]);
        ivaflujo::Periodo p;
        p.idEmpresa = p.idSucursal = 1;
        p.ejercicio = 2025;
        p.mesIni = p.mesFin = mes;
        const auto solo = ivaflujo::porMes(ivaflujo::lee(business(), p));
        EXPECT_EQ(solo[size_t(mes)].cobros[ivaflujo::T16].base, despues[size_t(mes)].cobros[ivaflujo::T16].base);
        EXPECT_EQ(solo[size_t(mes)].pagos[ivaflujo::T16].base, despues[size_t(mes)].pagos[ivaflujo::T16].base);
        // The computation shows pesos with two decimals.
        EXPECT_EQ(enPesos(calculoDespues, mes, "inggravcob16") - enPesos(calculoAntes, mes, "inggravcob16"),
                  esperado[size_t(mes)]);
        EXPECT_EQ(enPesos(calculoDespues, mes, "actospag16") - enPesos(calculoAntes, mes, "actospag16"),
                  esperado[size_t(mes)]);
    }
}

// On the statement basis a collection counts in the month of its deposit
// slip's first statement line and a payment in that of its cheque's: at the
// edges of a month and of the year, post-dated or not, in another currency
// (in pesos at the invoice's rate), and whatever the document of the other
// side its row also names shows; a cancelled or returned row, or one paid
// by a cancelled cheque, counts in none.  The year's computation from
// January and from July, the year read whole, each side read alone and
// each month read alone put every row in the same month.
TEST_F(CalculoIVAProc, EnElEstadoDeCuentaCadaRenglonCuentaPorElDocumentoDeSuLado) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    namespace ivaflujo = procedures::ivaflujo;
    proveedorIVA(908, "Maderas del Sureste", "MSU080808NP8");
    const QDate sin;
    struct Caso {
        bool cliente;
        QDate registro;
        // The first statement line of the row's deposit slip and of its
        // cheque (none: the row names no slip, no cheque).
        QDate ficha, cheque;
        QDate posfechado;
        const char *estado;  // the register row's
        bool chequeCancelado;
        double tipoCambio;  // 0: pesos
        int mes;            // the month of 2025 it counts in (0: none)
    };
    const Caso casos[] = {
        {true, QDate(2024, 12, 29), QDate(2025, 1, 1), sin, sin, "Activo", false, 0, 1},
        {true, QDate(2025, 1, 2), QDate(2024, 12, 31), sin, sin, "Activo", false, 0, 0},
        {true, QDate(2025, 12, 29), QDate(2025, 12, 31), sin, sin, "Activo", false, 0, 12},
        {true, QDate(2025, 12, 30), QDate(2026, 1, 1), sin, sin, "Activo", false, 0, 0},
        {true, QDate(2025, 5, 2), QDate(2025, 4, 30), sin, sin, "Activo", false, 0, 4},
        {true, QDate(2025, 4, 30), QDate(2025, 5, 1), sin, sin, "Activo", false, 0, 5},
        {false, QDate(2024, 12, 30), sin, QDate(2025, 1, 1), sin, "Activo", false, 0, 1},
        {false, QDate(2025, 12, 31), sin, QDate(2026, 1, 1), sin, "Activo", false, 0, 0},
        {false, QDate(2025, 1, 3), sin, QDate(2024, 12, 31), sin, "Activo", false, 0, 0},
        {false, QDate(2025, 6, 20), sin, QDate(2025, 6, 30), QDate(2025, 7, 10), "Activo", false, 0, 6},
        {false, QDate(2025, 12, 20), sin, QDate(2025, 12, 28), QDate(2026, 1, 10), "Activo", false, 0, 12},
        {false, QDate(2025, 8, 4), sin, QDate(2025, 8, 5), sin, "Activo", true, 0, 0},
        {true, QDate(2025, 8, 4), QDate(2025, 8, 5), sin, sin, "Cancelado", false, 0, 0},
        {false, QDate(2025, 8, 4), sin, QDate(2025, 8, 5), sin, "Devuelto", false, 0, 0},
        {true, QDate(2025, 9, 12), QDate(2025, 9, 15), sin, sin, "Activo", false, 17.5, 9},
        {false, QDate(2025, 9, 12), sin, QDate(2025, 9, 15), sin, "Activo", false, 17.5, 9},
        {true, QDate(2025, 3, 1), QDate(2025, 10, 5), QDate(2025, 3, 3), sin, "Activo", false, 0, 10},
        {false, QDate(2025, 3, 1), QDate(2025, 3, 4), QDate(2025, 10, 6), sin, "Activo", false, 0, 10},
        {true, QDate(2025, 11, 3), sin, QDate(2025, 11, 4), sin, "Activo", false, 0, 0},
        {false, QDate(2025, 11, 3), QDate(2025, 11, 4), sin, sin, "Activo", false, 0, 0},
    };
    auto leeAnio = [&](ivaflujo::Lados lados, int mesIni = 1, int mesFin = 12) {
        ivaflujo::Periodo p;
        p.idEmpresa = p.idSucursal = 1;
        p.ejercicio = 2025;
        p.mesIni = mesIni;
        p.mesFin = mesFin;
        p.lados = lados;
        p.porTercero = true;
        return ivaflujo::porMes(ivaflujo::lee(business(), p));
    };
    const auto antes = leeAnio(ivaflujo::Lados::Ambos);
    const auto calculoAntes = calcula("stpGenerarCalculoIVA;1", true);
    const qint64 dolares =
        uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE upper(tipomoneda) <> 'PESOS' ORDER BY idmoneda"));
    ASSERT_GT(dolares, 0);
    // Each case a base of its own (100 pesos doubled case by case), so a
    // month's sum tells which cases it holds.
    std::array<qint64, 13> cobros{}, pagos{};
    double base = 100;
    for (const Caso &c : casos) {
        const int factura =
            facturaIVA(c.cliente ? "Cliente" : "Proveedor", c.cliente ? 0 : 908, c.registro.addDays(-3), {{base, 16}});
        if (c.tipoCambio > 0)
            exec(QStringLiteral("UPDATE facturas SET idmoneda = :m, tipocambio = :t WHERE idfactura = :f"),
                 {{"m", dolares}, {"t", qint64(c.tipoCambio * 10000000000.0)}, {"f", factura}});
        const double total = base * 1.16;
        const int ficha = c.ficha.isValid() ? fichaDeposito(total, c.registro) : 0;
        const int cheque = c.cheque.isValid() ? chequeIVA(total, c.registro, c.posfechado) : 0;
        const int renglon = registroPago(factura, total, c.registro, cheque, ficha);
        if (ficha) lineaEdoCta(c.ficha, "DEP.", 0, ficha, total);
        if (cheque) lineaEdoCta(c.cheque, "CH", cheque, 0, total);
        exec(QStringLiteral("UPDATE \"facturas registro\" SET estadoregistropago = :e WHERE idfacturaregistro = :r"),
             {{"e", QString::fromLatin1(c.estado)}, {"r", renglon}});
        if (c.chequeCancelado)
            exec(QStringLiteral("UPDATE cheques SET estadoregistro = 'Cancelado' WHERE idcheque = :c"),
                 {{"c", cheque}});
        (c.cliente ? cobros : pagos)[size_t(c.mes)] += r(base * (c.tipoCambio > 0 ? c.tipoCambio : 1));
        base *= 2;
    }

    const auto despues = leeAnio(ivaflujo::Lados::Ambos);
    const auto soloCobros = leeAnio(ivaflujo::Lados::Cobros), soloPagos = leeAnio(ivaflujo::Lados::Pagos);
    const auto calculoDespues = calcula("stpGenerarCalculoIVA;1", true);
    const auto desdeJulio = calcula("stpGenerarCalculoIVA;1", true, "0", 7);
    auto enPesos = [](const QMap<int, Columnas> &m, int mes, const char *columna) {
        return Currency::fromString(m.value(mes).value(QString::fromLatin1(columna), QStringLiteral("0"))).raw();
    };
    auto comoTupla = [](const ivaflujo::Importes &i) { return std::tuple{i.base, i.iva, i.retIva, i.retIsr, i.total}; };
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(testing::Message() << "mes " << mes);
        const size_t m = size_t(mes);
        EXPECT_EQ(despues[m].cobros[ivaflujo::T16].base - antes[m].cobros[ivaflujo::T16].base, cobros[m]);
        EXPECT_EQ(despues[m].pagos[ivaflujo::T16].base - antes[m].pagos[ivaflujo::T16].base, pagos[m]);
        EXPECT_EQ(despues[m].cobros[ivaflujo::T16].iva - antes[m].cobros[ivaflujo::T16].iva, cobros[m] * 16 / 100);
        EXPECT_EQ(despues[m].pagos[ivaflujo::T16].iva - antes[m].pagos[ivaflujo::T16].iva, pagos[m] * 16 / 100);
        const auto solo = leeAnio(ivaflujo::Lados::Ambos, mes, mes);
        for (int t = 0; t < ivaflujo::NumTasas; ++t) {
            SCOPED_TRACE(testing::Message() << "tasa " << t);
            EXPECT_EQ(comoTupla(solo[m].cobros[size_t(t)]), comoTupla(despues[m].cobros[size_t(t)]));
            EXPECT_EQ(comoTupla(solo[m].pagos[size_t(t)]), comoTupla(despues[m].pagos[size_t(t)]));
            EXPECT_EQ(comoTupla(soloCobros[m].cobros[size_t(t)]), comoTupla(despues[m].cobros[size_t(t)]));
            EXPECT_EQ(comoTupla(soloPagos[m].pagos[size_t(t)]), comoTupla(despues[m].pagos[size_t(t)]));
        }
        // The computation shows pesos with two decimals.
        EXPECT_EQ(enPesos(calculoDespues, mes, "inggravcob16") - enPesos(calculoAntes, mes, "inggravcob16"), cobros[m]);
        EXPECT_EQ(enPesos(calculoDespues, mes, "actospag16") - enPesos(calculoAntes, mes, "actospag16"), pagos[m]);
        EXPECT_EQ(enPesos(calculoDespues, mes, "totalivaactospag") - enPesos(calculoAntes, mes, "totalivaactospag"),
                  pagos[m] * 16 / 100);
        if (mes >= 7) {
            for (const char *columna : {"inggravcob16", "impcausado16", "actospag16", "totalivaactospag", "ivaimp"})
                EXPECT_EQ(enPesos(desdeJulio, mes, columna), enPesos(calculoDespues, mes, columna)) << columna;
        }
    }
}

// On the cheque bases a cheque of the period paying a row registered outside
// it counts in the period, whether the period's cheques were written one
// after another (May: the first and the last of them, and on the applied
// basis one post-dated into May, pay rows registered in April and June),
// with other cheques written between them (September: three cheques of
// November after each), or none is dated in the period (December: a row
// registered in it by a cheque of November counts in November, a payment
// without a cheque in December).  Each month read alone, the year read
// whole and the year's computation put every payment in its month.
TEST_F(CalculoIVAProc, UnChequeDelPeriodoHallaSusRenglonesRegistradosFueraDeEl) {
    namespace ivaflujo = procedures::ivaflujo;
    proveedorIVA(909, "Aceros del Norte", "ANO090909QR9");
    const QDate sin;
    struct Caso {
        QDate cheque, posfechado, registro;
        int chequesDespues;  // cheques of November written right after it
        // The month of 2025 it counts in on the cheque's date and on the
        // applied date.
        int registroCheque, aplicado;
    };
    const Caso casos[] = {
        {QDate(2025, 5, 2), sin, QDate(2025, 4, 28), 0, 5, 5},
        {QDate(2025, 5, 15), sin, QDate(2025, 5, 15), 0, 5, 5},
        {QDate(2025, 5, 31), sin, QDate(2025, 6, 2), 0, 5, 5},
        {QDate(2025, 4, 20), QDate(2025, 5, 6), QDate(2025, 4, 20), 0, 4, 5},
        {QDate(2025, 9, 1), sin, QDate(2025, 8, 30), 3, 9, 9},
        {QDate(2025, 9, 30), sin, QDate(2025, 10, 1), 3, 9, 9},
        {QDate(2025, 8, 25), QDate(2025, 9, 5), QDate(2025, 8, 25), 3, 8, 9},
        {QDate(2025, 11, 28), sin, QDate(2025, 12, 1), 0, 11, 11},
        {sin, sin, QDate(2025, 12, 10), 0, 12, 12},
    };
    struct Base {
        ivaflujo::Base base;
        const char *procedimiento;
        int Caso::*mes;
    };
    const Base bases[] = {{ivaflujo::Base::Registro, "stpGenerarCalculoIVAFechaReg;1", &Caso::registroCheque},
                          {ivaflujo::Base::Aplicado, "stpGenerarCalculoIVA;1", &Caso::aplicado}};
    auto lee = [&](ivaflujo::Base base, int mesIni, int mesFin) {
        ivaflujo::Periodo p;
        p.idEmpresa = p.idSucursal = 1;
        p.ejercicio = 2025;
        p.mesIni = mesIni;
        p.mesFin = mesFin;
        p.base = base;
        return ivaflujo::porMes(ivaflujo::lee(business(), p));
    };
    auto enPesos = [](const QMap<int, Columnas> &m, int mes, const char *columna) {
        return Currency::fromString(m.value(mes).value(QString::fromLatin1(columna), QStringLiteral("0"))).raw();
    };
    std::vector<std::array<ivaflujo::Mes, 13>> antes;
    std::vector<QMap<int, Columnas>> calculoAntes;
    for (const Base &b : bases) {
        antes.push_back(lee(b.base, 1, 12));
        calculoAntes.push_back(calcula(b.procedimiento, false));
    }
    // Each case a base of its own (1,000 pesos doubled case by case), so a
    // month's sum tells which cases it holds.
    std::vector<std::array<qint64, 13>> esperado(std::size(bases));
    double base = 1000;
    for (const Caso &c : casos) {
        const int factura = facturaIVA("Proveedor", 909, c.registro.addDays(-5), {{base, 16}});
        if (c.cheque.isValid()) {
            pago(factura, base * 1.16, c.cheque, c.cheque.addDays(2), c.posfechado);
            exec(QStringLiteral("UPDATE \"facturas registro\" SET fecharegistro = :d WHERE idfactura = :f"),
                 {{"d", QDateTime(c.registro, QTime(11, 0))}, {"f", factura}});
        } else {
            registroPago(factura, base * 1.16, c.registro, 0, 0);
        }
        for (int k = 0; k < c.chequesDespues; ++k) chequeIVA(10, QDate(2025, 11, 10 + k));
        for (size_t i = 0; i < std::size(bases); ++i) esperado[i][size_t(c.*bases[i].mes)] += r(base);
        base *= 2;
    }
    for (size_t i = 0; i < std::size(bases); ++i) {
        const Base &b = bases[i];
        const auto anio = lee(b.base, 1, 12);
        const auto calculo = calcula(b.procedimiento, false);
        for (int mes = 1; mes <= 12; ++mes) {
            SCOPED_TRACE(testing::Message() << b.procedimiento << ", mes " << mes);
            const size_t m = size_t(mes);
            const auto solo = lee(b.base, mes, mes);
            EXPECT_EQ(solo[m].pagos[ivaflujo::T16].base - antes[i][m].pagos[ivaflujo::T16].base, esperado[i][m]);
            EXPECT_EQ(solo[m].pagos[ivaflujo::T16].iva - antes[i][m].pagos[ivaflujo::T16].iva,
                      esperado[i][m] * 16 / 100);
            EXPECT_EQ(anio[m].pagos[ivaflujo::T16].base - antes[i][m].pagos[ivaflujo::T16].base, esperado[i][m]);
            EXPECT_EQ(enPesos(calculo, mes, "actospag16") - enPesos(calculoAntes[i], mes, "actospag16"),
                      esperado[i][m]);
        }
    }
}

}  // namespace
}  // namespace qv::test
