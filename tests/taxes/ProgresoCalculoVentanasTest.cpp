// The year computations of the IVA, ISR and IETU windows show their progress
// while they read the books: the bar moves at each group of reads with the
// window disabled, the grids end as a run without the bar leaves them, and
// "Cancelar" stops the run without changing the figures already shown (the
// ISR's second basis, when cancelled after the first, is left empty).
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Espera.h"
#include "taxes/ProgresoCalculo.h"
#include "taxes/TfrmRepIETU.h"
#include "taxes/TfrmRepISR.h"
#include "taxes/TfrmRepIVACobPag.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepIETU.h"
#include "ui_TfrmRepISR.h"
#include "ui_TfrmRepIVACobPag.h"

#include <QProgressBar>
#include <QProgressDialog>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using qv::ui::Progreso;

enum class Ventana { IVA, ISR, IETU };

struct Caso {
    const char *nombre;
    Ventana ventana;
    QString texto;
    // The bar's values of a whole run, in thousandths.
    QList<int> valores;
    // Cancelled when the bar reaches this value; the grids from `vaciaDesde`
    // on are left empty (-1: every grid keeps its figures).
    int cancelaEn;
    int vaciaDesde;
};

class ProgresoCalculoVentanas : public qv::test::IVAFlujoDb, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        func->Reloj = [] { return QDate(2025, 12, 31); };
        anioIVA();
        poliza(QDate(2025, 3, 15), {{"102.1", "Cargo", "1"}, {"301", "Abono", "1"}});
        dbm().PasarEjercicioActual = true;
        dbm().EjercicioMin = 2000;
        dbm().EjercicioMax = 2099;
        dbm().TipoPersona = QStringLiteral("Física");
        dbm().EsRepSico = false;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        abre();
    }
    void TearDown() override {
        w.reset();
        dlg.reset();
        Progreso::UmbralMs = 500;
        Progreso::AlMostrar = nullptr;
        IVAFlujoDb::TearDown();
    }
    void abre() {
        switch (GetParam().ventana) {
            case Ventana::IVA: {
                auto *v = new TfrmRepIVACobPag;
                w.reset(v);
                v->show();
                v->ui->edtEjercicio->setText(QStringLiteral("2025"));
                for (QCheckBox *c : {v->ui->chkIVAEdoCta, v->ui->chkIVASinPos, v->ui->chkIVACHReg}) c->setChecked(true);
                grids = {v->ui->grdRepIVAEdoCta, v->ui->grdRepIVACobPag, v->ui->grdIVACHReg};
                ejecutar = v->ui->btnEjecutar;
                break;
            }
            case Ventana::ISR: {
                auto *v = new TfrmRepISR;
                w.reset(v);
                v->show();
                v->ui->edtEjercicio->setText(QStringLiteral("2025"));
                v->ui->chkISREdoCta->setChecked(true);
                v->ui->chkISRCHReg->setChecked(true);
                grids = {v->ui->grdISR, v->ui->grdISREdoCta};
                ejecutar = v->ui->btnEjecutar;
                break;
            }
            case Ventana::IETU: {
                auto *v = new TfrmRepIETU;
                w.reset(v);
                v->show();
                v->ui->edtEjercicio->setText(QStringLiteral("2025"));
                grids = {v->ui->grdIETU, v->ui->grdIETUEdoCta};
                ejecutar = v->ui->btnEjecutar;
                break;
            }
        }
    }
    // Every cell of every grid.
    QList<QStringList> celdas() const {
        QList<QStringList> r;
        for (QTableView *g : grids) {
            const ModeloRejilla *m = MarcoReporte::Modelo(g);
            QStringList t;
            for (int f = 0; f < m->rowCount(); ++f)
                for (int c = 0; c < m->columnCount(); ++c) t << m->celda(c, f);
            r << t;
        }
        return r;
    }
    // Whether a grid holds a figure in a month column.
    bool conCifras(QTableView *g) const {
        const ModeloRejilla *m = MarcoReporte::Modelo(g);
        for (int f = 3; f < m->rowCount(); ++f)
            for (int c = 1; c <= 12; ++c)
                if (!m->celda(c, f).trimmed().isEmpty()) return true;
        return false;
    }
    // Presses "Ejecutar" with the bar showing at once; gives its values.
    QList<int> ejecutaConBarra(int cancelaEn = -2) {
        Progreso::UmbralMs = 0;
        QList<int> valores;
        mostrado = false;
        deshabilitada = true;
        Progreso::AlMostrar = [&](QProgressDialog &d) {
            mostrado = true;
            texto = d.labelText();
            deshabilitada = deshabilitada && !w->isEnabled();
            auto *barra = d.findChild<QProgressBar *>();
            ASSERT_NE(barra, nullptr);
            QObject::connect(barra, &QProgressBar::valueChanged, &d, [&valores, &d, cancelaEn, this](int v) {
                valores << v;
                deshabilitada = deshabilitada && !w->isEnabled();
                if (v == cancelaEn) d.cancel();
            });
        };
        QTest::mouseClick(ejecutar, Qt::LeftButton);
        Progreso::AlMostrar = nullptr;
        return valores;
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> w;
    QList<QTableView *> grids;
    QPushButton *ejecutar = nullptr;
    bool mostrado = false, deshabilitada = false;
    QString texto;
};

TEST_P(ProgresoCalculoVentanas, LaBarraAvanzaPorLecturasYCancelarDejaLasCifrasComoEstaban) {
    const Caso &k = GetParam();
    // A run too short for the bar: the grids' figures to compare with.
    Progreso::UmbralMs = 1000000;
    bool sinBarra = true;
    Progreso::AlMostrar = [&](QProgressDialog &) { sinBarra = false; };
    QTest::mouseClick(ejecutar, Qt::LeftButton);
    EXPECT_TRUE(sinBarra);
    const QList<QStringList> antes = celdas();
    for (QTableView *g : grids) EXPECT_TRUE(conCifras(g)) << k.nombre;

    // With the bar: its text, every step, the window disabled meanwhile and
    // given back, the same figures.
    dlg->clear();
    EXPECT_EQ(ejecutaConBarra(), k.valores);
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(texto, k.texto);
    EXPECT_TRUE(deshabilitada);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(celdas(), antes);
    EXPECT_FALSE(dlg->texts().contains(qv::taxes::calculoCancelado()));

    // Cancelled: said once, the figures kept (or the grid not computed yet
    // emptied), the window given back.
    dlg->clear();
    ejecutaConBarra(k.cancelaEn);
    EXPECT_EQ(dlg->texts().count(qv::taxes::calculoCancelado()), 1) << dlg->texts().join(u'|').toStdString();
    EXPECT_TRUE(w->isEnabled());
    const QList<QStringList> despues = celdas();
    for (int i = 0; i < grids.size(); ++i) {
        if (k.vaciaDesde >= 0 && i >= k.vaciaDesde)
            EXPECT_FALSE(conCifras(grids[i])) << k.nombre << " grid " << i;
        else
            EXPECT_EQ(despues[i], antes[i]) << k.nombre << " grid " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ventanas, ProgresoCalculoVentanas,
    ::testing::Values(
        // Three bases: a step each; cancelled before the first.
        Caso{"IVA", Ventana::IVA, QStringLiteral("Calculando el IVA del ejercicio..."), {0, 333, 666, 1000}, 0, -1},
        Caso{"IVAaMitad",
             Ventana::IVA,
             QStringLiteral("Calculando el IVA del ejercicio..."),
             {0, 333, 666, 1000},
             333,
             -1},
        // Two bases: the second cancelled after the first was computed.
        Caso{"ISR", Ventana::ISR, QStringLiteral("Calculando el ISR del ejercicio..."), {0, 500}, 500, 1},
        Caso{"ISRalInicio", Ventana::ISR, QStringLiteral("Calculando el ISR del ejercicio..."), {0, 500}, 0, -1},
        // Four groups of reads, both bases read before either grid changes.
        Caso{"IETU",
             Ventana::IETU,
             QStringLiteral("Calculando el IETU del ejercicio..."),
             {0, 250, 500, 750, 1000},
             500,
             -1}),
    [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nombre); });

}  // namespace
