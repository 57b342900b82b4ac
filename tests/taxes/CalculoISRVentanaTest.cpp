// The provisional ISR window on the cash-basis year: each layout (individual,
// REPSICO company, other company) opens and runs on both bases, the income
// collected agrees with the IVA computation, the coefficients are kept as
// year balances and Recalcular works from the cells.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/StoredProc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepISR.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepISR.h"

#include <QPointer>

namespace {

namespace isr = qv::taxes::isr;

class CalculoISRVentana : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        anioIVA();
        // The ledger reaches March.
        poliza(QDate(2025, 3, 15), {{"102.1", "Cargo", "1"}, {"301", "Abono", "1"}});
        dbm().PasarEjercicioActual = true;
        dbm().EjercicioMin = 2000;
        dbm().EjercicioMax = 2099;
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    void abre(const char *persona, bool repsico) {
        dbm().TipoPersona = QString::fromUtf8(persona);
        dbm().EsRepSico = repsico;
        w = new TfrmRepISR;
        w->show();
    }
    QString celda(const QTableView *g, int col, int fila) const { return TfrmRepISR::Modelo(g)->celda(col, fila); }
    void ejecuta(bool edoCta = true, bool cheque = true) {
        w->ui->edtEjercicio->setText(QStringLiteral("2025"));
        w->ui->chkISREdoCta->setChecked(edoCta);
        w->ui->chkISRCHReg->setChecked(cheque);
        w->ui->btnEjecutar->click();
    }
    QPointer<TfrmRepISR> w;
};

TEST_F(CalculoISRVentana, PersonaFisicaPorTarifaEnAmbasBases) {
    // January's monthly tariff as the 2025 tables of January to March, and a
    // March table dated after the first, not yet in force in March.
    const double tarifa[][3] = {{0.01, 0, 1.92},           {746.05, 14.32, 6.40},      {6332.06, 371.83, 10.88},
                                {11128.02, 893.63, 16.00}, {12935.83, 1182.88, 17.92}, {15487.72, 1640.18, 21.36}};
    auto alta = [this](const char *tipo, const QDate &fecha, double limite, double cuota, double porcentaje) {
        exec(QStringLiteral("INSERT INTO ispt (tipotabla, fecha, limiteinferior, cuotafija, porcentaje) "
                            "VALUES (:t, :f, :l, :c, :p)"),
             {{"t", QString::fromLatin1(tipo)},
              {"f", QDateTime(fecha, QTime(0, 0))},
              {"l", QVariant::fromValue(r(limite))},
              {"c", QVariant::fromValue(r(cuota))},
              {"p", QVariant::fromValue(r(porcentaje))}});
    };
    for (const char *tipo : {"ENERO", "FEBRERO", "MARZO"})
        for (const auto &t : tarifa) alta(tipo, QDate(2025, 1, 1), t[0], t[1], t[2]);
    alta("MARZO", QDate(2025, 3, 10), 0.01, 5000, 35);
    abre("Física", false);
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepISR")));
    EXPECT_FALSE(w->ui->edtCoEneFeb->isVisible());
    ejecuta();
    const QTableView *ch = w->ui->grdISR, *edo = w->ui->grdISREdoCta;
    EXPECT_EQ(celda(ch, 0, 1), QStringLiteral("CALCULO DEL (I.S.R.) EJERCICIO 2025"));
    EXPECT_EQ(w->UltimoMes, 3);
    for (int c = 1; c <= 12; ++c) EXPECT_EQ(ch->isColumnHidden(c), c > 3) << c;
    // By cheque issued: January's collection and fees, February's income,
    // March's foreign service and the half of the border purchase paid by a
    // cheque of February post-dated to March 1 (paid when it can be cashed,
    // LISR art. 27 fr. VIII).  February's base is 20,000.00 - 5,000.00 =
    // 15,000.00, on the row from 12,935.83: (15,000.00 - 12,935.83) x
    // 17.92 % = 369.90, + 1,182.88 = 1,552.78.
    const struct {
        int mes;
        const char *base, *causado;
    } cheque[] = {{1, "12,000.00", "1,033.15"}, {2, "15,000.00", "1,552.78"}, {3, "9,500.00", "716.50"}};
    for (const auto &k : cheque) {
        EXPECT_EQ(celda(ch, k.mes, isr::kBase), QString::fromLatin1(k.base)) << k.mes;
        EXPECT_EQ(celda(ch, k.mes, isr::kCausado), QString::fromLatin1(k.causado)) << k.mes;
        EXPECT_EQ(celda(ch, k.mes, isr::kAPagar), QString::fromLatin1(k.causado)) << k.mes;
    }
    EXPECT_EQ(celda(ch, 1, isr::kISRPagado), QString());  // January's paid ISR stays empty
    // By statement: everything collected shows in February, and so do the
    // fees, whose cheque of January cleared on February 2; the cheques of the
    // border purchase and the foreign service clear in March. February's
    // base is 20,000.00 - 5,000.00 = 15,000.00, on the row from 12,935.83:
    // (15,000.00 - 12,935.83) x 17.92 % = 369.90, + 1,182.88 = 1,552.78.
    EXPECT_EQ(celda(edo, 1, isr::kIngresosMes), QString());
    EXPECT_EQ(celda(edo, 2, isr::kIngresosAcum), QStringLiteral("20,000.00"));
    EXPECT_EQ(celda(edo, 2, isr::kDeduccionesAcum), QStringLiteral("5,000.00"));
    EXPECT_EQ(celda(edo, 2, isr::kBase), QStringLiteral("15,000.00"));
    EXPECT_EQ(celda(edo, 2, isr::kCausado), QStringLiteral("1,552.78"));

    // Typing the diesel credit changes rows 41 and 43 of its month only.
    ModeloRejilla *m = TfrmRepISR::Modelo(ch);
    // Typed cells go through the strict reader: text that is not a number
    // is refused with its message and leaves the cell as it was.
    const struct {
        const char *texto, *celda, *mensaje;
    } tecleos[] = {
        {"abc", "", "'abc' no es un valor numérico válido."},
        {"nan", "", "'nan' no es un valor numérico válido."},
        {"inf", "", "'inf' no es un valor numérico válido."},
        {"1.2.3", "", "'1.2.3' no es un valor numérico válido."},
        {"$1,000.5", "1,000.50", nullptr},
        {"", "", nullptr},
    };
    for (const auto &t : tecleos) {
        dlg->clear();
        const bool aceptado = m->setData(m->index(isr::kDiesel, 1), QString::fromUtf8(t.texto));
        EXPECT_EQ(aceptado, t.mensaje == nullptr) << t.texto;
        EXPECT_EQ(celda(ch, 1, isr::kDiesel), QString::fromUtf8(t.celda)) << t.texto;
        EXPECT_EQ(dlg->texts(), t.mensaje ? QStringList{QString::fromUtf8(t.mensaje)} : QStringList()) << t.texto;
    }
    EXPECT_FALSE(m->flags(m->index(isr::kCausado, 1)) & Qt::ItemIsEditable);
    ASSERT_TRUE(m->setData(m->index(isr::kDiesel, 1), QStringLiteral("100")));
    w->ui->btnRecalcular->click();
    EXPECT_EQ(celda(ch, 1, isr::kDespuesAcred), QStringLiteral("933.15"));
    EXPECT_EQ(celda(ch, 1, isr::kAPagar), QStringLiteral("933.15"));
    EXPECT_EQ(celda(ch, 2, isr::kAPagar), QStringLiteral("1,552.78"));
    EXPECT_EQ(celda(ch, 1, isr::kCausado), QStringLiteral("1,033.15"));

    // LISR art. 106: the PTU paid and the losses of earlier years, typed,
    // come off the base after the deductions.
    //   Jan: 12,000.00 - 2,000.55 losses = 9,999.45, on the row from
    //        6,332.06: 3,667.39 x 10.88 % = 399.01, + 371.83 = 770.84;
    //        less the diesel credit of 100: 670.84 to pay.
    //   Feb: 15,000.00 - 1,500.37 PTU = 13,499.63, on the row from
    //        12,935.83: 563.80 x 17.92 % = 101.03, + 1,182.88 = 1,283.91.
    EXPECT_EQ(celda(ch, 0, isr::kPTUPagada), QStringLiteral("(-) PTU pagada en el Ejercicio"));
    EXPECT_EQ(celda(ch, 0, isr::kPerdidasAnteriores),
              QStringLiteral("(-) Pérd. Fiscales de Ejerc. Ant. pend. de Aplicar"));
    ASSERT_TRUE(m->setData(m->index(isr::kPerdidasAnteriores, 1), QStringLiteral("2,000.55")));
    ASSERT_TRUE(m->setData(m->index(isr::kPTUPagada, 2), QStringLiteral("1500.37")));
    w->ui->btnRecalcular->click();
    EXPECT_EQ(celda(ch, 1, isr::kBase), QStringLiteral("9,999.45"));
    EXPECT_EQ(celda(ch, 1, isr::kCausado), QStringLiteral("770.84"));
    EXPECT_EQ(celda(ch, 1, isr::kAPagar), QStringLiteral("670.84"));
    EXPECT_EQ(celda(ch, 2, isr::kBase), QStringLiteral("13,499.63"));
    EXPECT_EQ(celda(ch, 2, isr::kCausado), QStringLiteral("1,283.91"));
    EXPECT_EQ(celda(ch, 3, isr::kBase), QStringLiteral("9,500.00"));
}

// A year whose tariff is not loaded: each month says so and its tax and
// payment rows stay empty, never a tax of 0.00.
TEST_F(CalculoISRVentana, PersonaFisicaSinTarifaLoDice) {
    abre("Física", false);
    ejecuta();
    EXPECT_EQ(dlg->texts().count(QStringLiteral("No hay tarifa de ISR para Enero 2025\n"
                                                "No hay tarifa de ISR para Febrero 2025\n"
                                                "No hay tarifa de ISR para Marzo 2025")),
              1)
        << qPrintable(dlg->texts().join(u'|'));
    for (const QTableView *g : {w->ui->grdISR, w->ui->grdISREdoCta}) {
        for (int mes = 1; mes <= 3; ++mes) {
            for (int fila = isr::kLimiteInf; fila <= isr::kCausado; ++fila)
                EXPECT_EQ(celda(g, mes, fila), QString()) << mes << ' ' << fila;
            for (int fila : {int(isr::kAPagarMes), int(isr::kAPagar), int(isr::kSaldoFavor)})
                EXPECT_EQ(celda(g, mes, fila), QString()) << mes << ' ' << fila;
        }
    }
    // The base is still worked out.
    EXPECT_EQ(celda(w->ui->grdISR, 1, isr::kBase), QStringLiteral("12,000.00"));
    // Recalcular tells it again.
    dlg->clear();
    w->ui->btnRecalcular->click();
    EXPECT_EQ(dlg->texts().size(), 1);
}

// The income collected per month and basis is the IVA computation's: taxed
// at every rate but 0 %, exempt at 0 % and exempt.
TEST_F(CalculoISRVentana, IngresosCobradosIgualesAlCalculoDelIVA) {
    abre("Física", false);
    ejecuta();
    const struct {
        const QTableView *grid;
        const char *procedimiento;
        bool edoCta;
    } bases[] = {{w->ui->grdISREdoCta, "stpGenerarCalculoIVA;1", true},
                 {w->ui->grdISR, "stpGenerarCalculoIVAFechaReg;1", false}};
    for (const auto &b : bases) {
        qv::db::StoredProc sp(dbmAdministrativo->cnnAdministrativo, QString::fromLatin1(b.procedimiento));
        sp.setParam(QStringLiteral("pIDEmpresa"), 1)
            .setParam(QStringLiteral("pIDSucursal"), 1)
            .setParam(QStringLiteral("pEjercicio"), 2025)
            .setParam(QStringLiteral("pMes"), 1)
            .setParam(QStringLiteral("pEsEdoCta"), b.edoCta)
            .setParam(QStringLiteral("pSaldoaFavorEjAnt"), qv::Currency())
            .setParam(QStringLiteral("pDecimales"), 2)
            .setParam(QStringLiteral("pUsuario"), QStringLiteral("ADMIN"));
        sp.execute();
        int meses = 0;
        for (sp.rows().first(); !sp.eof(); sp.next()) {
            const int mes = sp.field(QStringLiteral("mes")).asInteger();
            if (mes > 3) continue;
            ++meses;
            auto suma = [&](std::initializer_list<const char *> columnas) {
                qint64 v = 0;
                for (const char *c : columnas) v += sp.field(QString::fromLatin1(c)).asCurrency().raw();
                return v;
            };
            EXPECT_EQ(TfrmRepISR::ImporteDeCelda(celda(b.grid, mes, isr::kGravados)),
                      suma({"inggravcob16", "inggravcob10", "inggravcob11"}))
                << b.procedimiento << ' ' << mes;
            EXPECT_EQ(TfrmRepISR::ImporteDeCelda(celda(b.grid, mes, isr::kExentos)), suma({"ingexecob0"}))
                << b.procedimiento << ' ' << mes;
        }
        EXPECT_EQ(meses, 3);
    }
    EXPECT_EQ(celda(w->ui->grdISR, 1, isr::kGravados), QStringLiteral("10,000.00"));
    EXPECT_EQ(celda(w->ui->grdISREdoCta, 2, isr::kExentos), QStringLiteral("7,000.00"));
}

TEST_F(CalculoISRVentana, RepsicoTresPorCientoDeLaBase) {
    abre("Moral", true);
    EXPECT_FALSE(w->ui->edtCoMarDic->isVisible());
    // The base rows (3 to 29, the PTU paid and the losses of earlier years
    // among them), the rate and the tax.
    EXPECT_EQ(w->Filas(w->ui->grdISR), 32);
    ejecuta();
    const QTableView *ch = w->ui->grdISR, *edo = w->ui->grdISREdoCta;
    EXPECT_EQ(celda(ch, 0, isr::kISRRepsico), QStringLiteral(" ISR A PAGAR DEL MES"));
    EXPECT_EQ(celda(edo, 0, isr::kISRRepsico), QStringLiteral(" (=) ISR A PAGAR DEL MES"));
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(celda(ch, c, isr::kTasaRepsico), QStringLiteral("3.00 %"));
    EXPECT_EQ(celda(ch, 1, isr::kISRRepsico), QStringLiteral("360.00"));
    // February by cheque issued: 3 % of 20,000.00 - 5,000.00 (the border
    // purchase's cheque is post-dated to March).
    EXPECT_EQ(celda(ch, 2, isr::kISRRepsico), QStringLiteral("450.00"));
    EXPECT_EQ(celda(ch, 3, isr::kISRRepsico), QStringLiteral("285.00"));
    // By statement nothing clears in January. The base of the year so far in
    // February is the 20,000.00 collected less the 5,000.00 of fees whose
    // cheque cleared then: 3 % of 15,000.00. March adds the 1,500.00 paid of
    // the border purchase and the 4,000.00 service: 3 % of 9,500.00.
    EXPECT_EQ(celda(edo, 1, isr::kISRRepsico), QStringLiteral("0.00"));
    EXPECT_EQ(celda(edo, 2, isr::kBase), QStringLiteral("15,000.00"));
    EXPECT_EQ(celda(edo, 2, isr::kISRRepsico), QStringLiteral("450.00"));
    EXPECT_EQ(celda(edo, 3, isr::kISRRepsico), QStringLiteral("285.00"));
    // "Limpiar pantalla" empties both grids.
    w->ui->btnCancelar->click();
    EXPECT_EQ(celda(ch, 1, isr::kISRRepsico), QString());
    EXPECT_EQ(celda(edo, 0, 1), QStringLiteral("CALCULO DEL (I.S.R.) POR EDO CTA"));
}

TEST_F(CalculoISRVentana, SinCuentaDeBancosElRepsicoQuedaVacio) {
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = '' WHERE nomcuentafijo = 'BANCOS'"),
         {});
    abre("Moral", true);
    ejecuta();
    EXPECT_EQ(dlg->texts().count(QStringLiteral("Necesita la cuenta de mayor de Bancos, verifique")), 2);
    for (const QTableView *g : {w->ui->grdISR, w->ui->grdISREdoCta}) {
        EXPECT_EQ(celda(g, 1, isr::kTasaRepsico), QString());
        EXPECT_EQ(celda(g, 2, isr::kBase), QString());
    }
}

TEST_F(CalculoISRVentana, PersonaMoralConCoeficientesGuardados) {
    func->AltaSaldosEjercicio(QString::fromLatin1(TfrmRepISR::kCoefEneFeb), 2025, qv::Currency::fromString("0.2"));
    func->AltaSaldosEjercicio(QString::fromLatin1(TfrmRepISR::kCoefMarDic), 2025, qv::Currency::fromString("0.3"));
    abre("Moral", false);
    EXPECT_TRUE(w->ui->edtCoEneFeb->isVisible());
    // The layouts end with the balance in favour after the amount to pay.
    EXPECT_EQ(w->Filas(w->ui->grdISR), 30);
    EXPECT_EQ(w->Filas(w->ui->grdISREdoCta), 20);
    const QTableView *ch = w->ui->grdISR, *edo = w->ui->grdISREdoCta;
    EXPECT_EQ(celda(ch, 0, 2), QStringLiteral("CONCEPTO"));
    EXPECT_EQ(celda(ch, 1, isr::kMTasa), QStringLiteral("30%"));
    // Typed coefficients do not survive Ejecutar: the stored ones are used.
    w->ui->edtCoEneFeb->setText(QStringLiteral("0.9"));
    ejecuta();
    EXPECT_EQ(w->ui->edtCoEneFeb->text(), QStringLiteral("0.2000"));
    EXPECT_EQ(celda(ch, 2, isr::kMCoeficiente), QStringLiteral("0.2000"));
    EXPECT_EQ(celda(ch, 3, isr::kMCoeficiente), QStringLiteral("0.3000"));
    EXPECT_EQ(celda(edo, 3, isr::kECoeficiente), QStringLiteral("0.3000"));
    EXPECT_EQ(celda(ch, 1, isr::kMFacturados), QStringLiteral("0.00"));
    EXPECT_EQ(celda(ch, 1, isr::kMTasa), isr::textoTasa(w->PorcentajeISR.raw()));

    // Recalcular: the typed accumulated income and coefficients, stored.
    ModeloRejilla *m = TfrmRepISR::Modelo(ch);
    ASSERT_TRUE(m->setData(m->index(isr::kMIngresosAcum, 3), QStringLiteral("100,000.00")));
    ASSERT_TRUE(m->setData(m->index(isr::kMPTU, 3), QStringLiteral("5000")));
    w->ui->edtCoMarDic->setText(QStringLiteral("0.25"));
    w->ui->btnRecalcular->click();
    EXPECT_EQ(celda(ch, 3, isr::kMUtilidad), QStringLiteral("25,000.00"));
    EXPECT_EQ(celda(ch, 3, isr::kMBasePago), QStringLiteral("20,000.00"));
    const qint64 isr3 = isr::aCentavos(isr::multiplica(200000000, w->PorcentajeISR.raw(), 1000000));
    EXPECT_EQ(TfrmRepISR::ImporteDeCelda(celda(ch, 3, isr::kMDeterminado)), isr3);
    EXPECT_EQ(TfrmRepISR::ImporteDeCelda(celda(ch, 3, isr::kMNeto)), isr3);
    EXPECT_EQ(celda(ch, 2, isr::kMUtilidad), QStringLiteral("0.00"));
    EXPECT_EQ(func->SaldoEjercicio(QString::fromLatin1(TfrmRepISR::kCoefMarDic), 2025),
              qv::Currency::fromString("0.25"));
    EXPECT_EQ(func->SaldoEjercicio(QString::fromLatin1(TfrmRepISR::kCoefEneFeb), 2025),
              qv::Currency::fromString("0.2"));
}

TEST_F(CalculoISRVentana, LaCuentaQueFaltaSeAvisaTrasLaCorrida) {
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = '' "
                        "WHERE nomcuentafijo = 'SUELDOS Y SALARIOS GRAVADOS'"),
         {});
    abre("Física", false);
    ejecuta(false, true);
    EXPECT_TRUE(dlg->texts().contains(QStringLiteral("No se encontró la cuenta: SUELDOS Y SALARIOS GRAVADOS. ")))
        << qPrintable(dlg->texts().join(u'\n'));
    EXPECT_EQ(celda(w->ui->grdISR, 1, isr::kCostos + 4), QString());
    EXPECT_EQ(celda(w->ui->grdISR, 1, isr::kBase), QStringLiteral("12,000.00"));
    // Only the cheque basis was asked for.
    EXPECT_EQ(celda(w->ui->grdISREdoCta, 2, isr::kIngresosAcum), QString());
}

TEST_F(CalculoISRVentana, AnioSinMovimientosOTextoQueNoEsAnio) {
    abre("Física", false);
    w->ui->edtEjercicio->setText(QStringLiteral("20x5"));
    w->ui->btnEjecutar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'20x5' no es un valor entero válido"));
    EXPECT_EQ(celda(w->ui->grdISREdoCta, 0, 1), QStringLiteral("CALCULO DEL (I.S.R.) POR EDO CTA"));
    // A year without movements: nothing read, every month hidden.
    w->ui->edtEjercicio->setText(QStringLiteral("2019"));
    w->ui->btnEjecutar->click();
    EXPECT_EQ(w->UltimoMes, 0);
    for (const QTableView *g : {w->ui->grdISR, w->ui->grdISREdoCta})
        for (int c = 1; c <= 12; ++c) EXPECT_TRUE(g->isColumnHidden(c)) << c;
    EXPECT_EQ(celda(w->ui->grdISREdoCta, 1, isr::kBase), QString());
}

// The demo firm's 2024 tariffs: every month's accumulated table and the
// employment subsidy.
TEST_F(CalculoISRVentana, TarifasMensualesDelDemo) {
    const auto tablas = isr::leeTarifas(dbmAdministrativo->cnnAdministrativo, 2024);
    EXPECT_EQ(tablas.size(), size_t(12 * 11));
    const struct {
        int mes;
        double base, limite, cuota, porcentaje;
    } casos[] = {
        {1, 746.05, 746.05, 14.32, 6.40},  // a base on a lower limit: the bracket it opens
        {2, 20000, 12664.11, 743.66, 10.88},
        {2, 1492.08, 0.01, 0, 1.92},         // the last cent of February's first bracket...
        {2, 1492.09, 1492.09, 28.64, 6.40},  // ...and the first of its second
        {6, 100000, 92926.27, 9841.08, 21.36},
        {12, 400000, 374837.89, 60049.44, 23.52},
        {12, 5000000, 4511707.33, 1414947.84, 35},
    };
    auto p = [](double pesos) { return qint64(pesos * 10000 + 0.5); };
    for (const auto &c : casos) {
        const isr::Tramo t = isr::buscaTarifa(tablas, 2024, c.mes, p(c.base));
        EXPECT_EQ(t.limiteInferior, p(c.limite)) << c.mes << ' ' << c.base;
        EXPECT_EQ(t.cuotaFija, p(c.cuota)) << c.mes << ' ' << c.base;
        EXPECT_EQ(t.porcentaje, p(c.porcentaje)) << c.mes << ' ' << c.base;
    }
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"ispt credito\" WHERE year(fecha) = 2024 AND credito > 0"), {}),
              12);
    EXPECT_EQ(uno(QStringLiteral("SELECT credito FROM \"ispt credito\" WHERE tipotabla = 'MAYO' AND credito > 0"), {}),
              3901200);
}

}  // namespace
