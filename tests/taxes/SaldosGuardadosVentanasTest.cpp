// The year balances the tax windows carry into another year or window (the
// IVA credit, the ISR profit coefficients, the IETU credit for excess
// deductions) are written with their result looked at: a refused write is
// told once, with the balance and the year it belongs to, so a year never
// starts from an old or zero value without a word.  The refusal is brought
// about as the field would meet it: the kind of balance missing from the
// firm's catalogue.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "taxes/TfrmRepIETU.h"
#include "taxes/TfrmRepISR.h"
#include "taxes/TfrmRepIVACobPag.h"
#include "taxes/TfrmRepPagoRefISR.h"
#include "tests/support/Teclado.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepIETU.h"
#include "ui_TfrmRepISR.h"
#include "ui_TfrmRepIVACobPag.h"
#include "ui_TfrmRepPagoRefISR.h"

#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using qv::Currency;

class SaldosGuardados : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        dbm().IDEmpresa = 1;
        dbm().IDSucursal = 1;
        dbm().PasarEjercicioActual = true;
        dbm().EjercicioMin = 2000;
        dbm().EjercicioMax = 2099;
        func->Reloj = [] { return QDate(2025, 12, 31); };
    }
    void TearDown() override {
        ventana.reset();
        IVAFlujoDb::TearDown();
    }
    // The kind renamed out of reach (as a catalogue that lacks it), and back.
    void sinTipo(const QString &tipo) {
        exec(QStringLiteral("UPDATE \"tipos saldo\" SET tiposaldo = :n WHERE tiposaldo = :t"),
             {{"t", tipo}, {"n", QStringLiteral("retirado ") + tipo}});
    }
    void conTipo(const QString &tipo) {
        exec(QStringLiteral("UPDATE \"tipos saldo\" SET tiposaldo = :t WHERE tiposaldo = :n"),
             {{"t", tipo}, {"n", QStringLiteral("retirado ") + tipo}});
    }
    // The refusals told ("No se guardó ...").
    QStringList rechazos() const {
        QStringList r;
        for (const QString &t : dlg->texts())
            if (t.startsWith(QStringLiteral("No se guardó"))) r << t;
        return r;
    }
    void persona(const char *tipo) {
        exec(QStringLiteral("UPDATE empresas SET tipopersona = :t WHERE idempresa = 1"),
             {{"t", QString::fromUtf8(tipo)}});
        dbm().TipoPersona = QString::fromUtf8(tipo);
        dbm().EsRepSico = false;
    }
    template <class W>
    W *abre() {
        auto *w = new W;
        ventana.reset(w);
        w->resize(1300, 700);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    std::unique_ptr<QWidget> ventana;
};

// Each window, each balance it keeps: the kind missing gives its own
// message once, naming the year the balance belongs to.
TEST_F(SaldosGuardados, UnSaldoRechazadoSeDiceUnaVezConSuEjercicio) {
    const char *const kEneFeb = "Coeficiente de Utilidad Enero - Febrero";
    const char *const kMarDic = "Coeficiente de Utilidad Marzo - Diciembre";
    const char *const kCredito = "Crédito Fiscal por Exc. Deduc.";
    struct Caso {
        const char *nombre;
        const char *tipoQueFalta;
        std::function<void()> corre;
        const char *mensaje;
    };
    const Caso casos[] = {
        // The credit typed is the year before's balance (2024 for 2025).
        {"IVA: saldo a favor del año anterior", "IVA",
         [&] {
             auto *w = abre<TfrmRepIVACobPag>();
             w->ui->edtEjercicio->setText(QStringLiteral("2025"));
             w->ui->chkIVASinPos->setChecked(true);
             w->ui->chkIVACHReg->setChecked(true);
             w->ui->btnEjecutar->click();
             // Told once by Ejecutar (the balance read back) and once by
             // Recalcular (the one typed): the second run is looked at.
             dlg->clear();
             w->ui->edtSaldoEjAnt->setText(QStringLiteral("1,000.00"));
             w->ui->btnRecalcular->click();
         },
         "No se guardó el saldo a favor del ejercicio 2024: No existe el tipo de saldo \"IVA\"."},
        {"ISR: coeficiente de enero y febrero", kEneFeb,
         [&] {
             persona("Moral");
             auto *w = abre<TfrmRepISR>();
             w->ui->edtEjercicio->setText(QStringLiteral("2025"));
             w->ui->btnEjecutar->click();
         },
         "No se guardó el coeficiente de utilidad de enero y febrero del ejercicio 2025: No existe el tipo de "
         "saldo \"Coeficiente de Utilidad Enero - Febrero\"."},
        {"ISR: coeficiente de marzo a diciembre", kMarDic,
         [&] {
             persona("Moral");
             auto *w = abre<TfrmRepISR>();
             w->ui->edtEjercicio->setText(QStringLiteral("2025"));
             w->ui->btnEjecutar->click();
         },
         "No se guardó el coeficiente de utilidad de marzo a diciembre del ejercicio 2025: No existe el tipo de "
         "saldo \"Coeficiente de Utilidad Marzo - Diciembre\"."},
        {"Pago referenciado ISR: coeficiente de marzo a diciembre", kMarDic,
         [&] {
             persona("Moral");
             auto *w = abre<TfrmRepPagoRefISR>();
             qv::test::escribeComoUsuario(w->ui->edtEjercicio, QStringLiteral("2025"));
             qv::test::escribeComoUsuario(w->ui->edtCoEneFeb, QStringLiteral("0.2"));
             qv::test::escribeComoUsuario(w->ui->edtCoMarDic, QStringLiteral("0.15"));
             QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
             // The procedure reads the stored coefficients: nothing is
             // computed with the old one.
             EXPECT_EQ(w->Celda(w->ui->grdPagoRefISR, 1, 9), QString());
         },
         "No se guardó el coeficiente de utilidad de marzo a diciembre del ejercicio 2025: No existe el tipo de "
         "saldo \"Coeficiente de Utilidad Marzo - Diciembre\"."},
        // The IETU of 2013, the law's last year: the credit typed is 2012's.
        {"IETU: crédito por exceso de deducciones", kCredito,
         [&] {
             auto *w = abre<TfrmRepIETU>();
             w->ui->edtEjercicio->setText(QStringLiteral("2013"));
             w->ui->btnEjecutar->click();
             w->ui->edtCredFiscalExcDeducc->setText(QStringLiteral("2,500.00"));
             w->ui->btnRecalcular->click();
         },
         "No se guardó el crédito fiscal por exceso de deducciones del ejercicio 2012: No existe el tipo de "
         "saldo \"Crédito Fiscal por Exc. Deduc.\"."},
    };
    // The books of both years, once.
    anioIVAHastaMarzo();
    anioIVA(2013);
    poliza(QDate(2013, 3, 15), {{"102.1", "Cargo", "1"}, {"301", "Abono", "1"}});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString tipo = QString::fromUtf8(c.tipoQueFalta);
        sinTipo(tipo);
        c.corre();
        EXPECT_EQ(rechazos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_saldos_ejercicio WHERE tiposaldo = :t"),
                      {{"t", QStringLiteral("retirado ") + tipo}}),
                  0);
        conTipo(tipo);
        ventana.reset();
        dlg->clear();
    }
}

// With the catalogue whole the same runs keep what was typed, for the year
// it belongs to.
TEST_F(SaldosGuardados, ConElCatalogoCompletoSeGuardaCadaSaldo) {
    anioIVA(2013);
    poliza(QDate(2013, 3, 15), {{"102.1", "Cargo", "1"}, {"301", "Abono", "1"}});
    {
        auto *w = abre<TfrmRepIETU>();
        w->ui->edtEjercicio->setText(QStringLiteral("2013"));
        w->ui->btnEjecutar->click();
        w->ui->edtCredFiscalExcDeducc->setText(QStringLiteral("2,500.37"));
        w->ui->btnRecalcular->click();
    }
    EXPECT_EQ(func->SaldoEjercicio(QString::fromUtf8(TfrmRepIETU::kSaldoCredito), 2012),
              Currency::fromString(QStringLiteral("2500.37")));
    anioIVA();
    persona("Moral");
    {
        auto *w = abre<TfrmRepPagoRefISR>();
        qv::test::escribeComoUsuario(w->ui->edtEjercicio, QStringLiteral("2025"));
        qv::test::escribeComoUsuario(w->ui->edtCoEneFeb, QStringLiteral("0.2137"));
        qv::test::escribeComoUsuario(w->ui->edtCoMarDic, QStringLiteral("0.1589"));
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
    }
    EXPECT_EQ(func->SaldoEjercicio(QString::fromUtf8(TfrmRepPagoRefISR::kCoefEneFeb), 2025),
              Currency::fromString(QStringLiteral("0.2137")));
    EXPECT_EQ(func->SaldoEjercicio(QString::fromUtf8(TfrmRepPagoRefISR::kCoefMarDic), 2025),
              Currency::fromString(QStringLiteral("0.1589")));
    EXPECT_TRUE(rechazos().isEmpty()) << rechazos().join(u'|').toStdString();
}

// The IETU window, like its determination, has no IETU after the law's
// abrogation: a later year says so, its grids stay empty and no credit is
// kept for the year before.
TEST_F(SaldosGuardados, ElIETUDeUnAnioSinLeyNoSeCalculaNiGuardaCredito) {
    anioIVA();
    poliza(QDate(2025, 3, 15), {{"102.1", "Cargo", "1"}, {"301", "Abono", "1"}});
    auto *w = abre<TfrmRepIETU>();
    const struct {
        const char *boton;
        QPushButton *b;
    } botones[] = {{"Ejecutar", w->ui->btnEjecutar}, {"Recalcular", w->ui->btnRecalcular}};
    for (const auto &b : botones) {
        SCOPED_TRACE(b.boton);
        w->ui->edtEjercicio->setText(QStringLiteral("2025"));
        w->ui->edtCredFiscalExcDeducc->setText(QStringLiteral("2,500.00"));
        b.b->click();
        EXPECT_EQ(dlg->lastText(), QStringLiteral("El IETU se abrogó a partir de 2014"));
        EXPECT_EQ(TfrmRepIETU::Modelo(w->ui->grdIETU)->celda(1, qv::ietu::kGravado), QString());
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"saldos ejercicio\"")), 0);
    }
}

}  // namespace
