// The year computations of the IVA, ISR and IETU windows and of their
// provisional-payment determinations show their progress while they read the
// books: the bar moves at each group of reads of each basis with the window
// disabled, the grids end as a run without the bar leaves them, and
// "Cancelar" stops the run without changing the figures already shown (a
// grid whose computation was under way, and those after it, left empty).
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Espera.h"
#include "taxes/ProgresoCalculo.h"
#include "taxes/TfrmRepIETU.h"
#include "taxes/TfrmRepISR.h"
#include "taxes/TfrmRepIVACobPag.h"
#include "taxes/TfrmRepPagoRefIETU.h"
#include "taxes/TfrmRepPagoRefISR.h"
#include "taxes/TfrmRepPagoRefIVA.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepIETU.h"
#include "ui_TfrmRepISR.h"
#include "ui_TfrmRepIVACobPag.h"
#include "ui_TfrmRepPagoRefIETU.h"
#include "ui_TfrmRepPagoRefISR.h"
#include "ui_TfrmRepPagoRefIVA.h"

#include <QProgressBar>
#include <QProgressDialog>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using qv::ui::Progreso;

// The year windows and the determinations (a legal person's ISR: the
// registration grid alone).
enum class Ventana { IVA, ISR, IETU, PagoIVA, PagoISRMoral, PagoIETU };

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
        // The IETU windows on 2013, the last year of the IETU law.
        const Ventana v = GetParam().ventana;
        if (v == Ventana::IETU || v == Ventana::PagoIETU) anio = 2013;
        anioIVA(anio);
        poliza(QDate(anio, 3, 15), {{"102.1", "Cargo", "1"}, {"301", "Abono", "1"}});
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
        if (GetParam().ventana == Ventana::PagoISRMoral) {
            exec(QStringLiteral("UPDATE empresas SET tipopersona = 'Moral' WHERE idempresa = 1"), {});
            dbm().TipoPersona = QStringLiteral("Moral");
        }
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
                v->ui->edtEjercicio->setText(QString::number(anio));
                grids = {v->ui->grdIETU, v->ui->grdIETUEdoCta};
                ejecutar = v->ui->btnEjecutar;
                break;
            }
            // The determinations' grids in the order a run computes them.
            case Ventana::PagoIVA: {
                auto *v = new TfrmRepPagoRefIVA;
                w.reset(v);
                v->show();
                v->ui->edtEjercicio->setText(QStringLiteral("2025"));
                v->ui->chkEdoCta->setChecked(true);
                v->ui->chkCHReg->setChecked(true);
                grids = {v->grdEdoCta, v->grdCheque};
                ejecutar = v->ui->btnEjecutar;
                break;
            }
            case Ventana::PagoISRMoral: {
                auto *v = new TfrmRepPagoRefISR;
                w.reset(v);
                v->show();
                v->ui->edtEjercicio->setText(QStringLiteral("2025"));
                v->ui->edtCoEneFeb->setText(QStringLiteral("0.2"));
                v->ui->edtCoMarDic->setText(QStringLiteral("0.15"));
                grids = {v->grdCheque};
                ejecutar = v->ui->btnEjecutar;
                break;
            }
            case Ventana::PagoIETU: {
                auto *v = new TfrmRepPagoRefIETU;
                w.reset(v);
                v->show();
                v->ui->edtEjercicio->setText(QString::number(anio));
                grids = {v->grdCheque, v->grdEdoCta};
                ejecutar = v->ui->btnEjecutar;
                break;
            }
        }
    }
    int anio = 2025;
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

INSTANTIATE_TEST_SUITE_P(Ventanas, ProgresoCalculoVentanas,
                         ::testing::Values(
                             // Three bases of three steps each (on the statement basis the
                             // collections, the payments, the rest; on the cheque bases the year's
                             // rows, the third parties, the provisional payments); cancelled before
                             // the first, or within the second: every basis is computed before any
                             // grid changes.
                             Caso{"IVA",
                                  Ventana::IVA,
                                  QStringLiteral("Calculando el IVA del ejercicio..."),
                                  {0, 111, 222, 333, 444, 555, 666, 777, 888, 1000},
                                  0,
                                  -1},
                             Caso{"IVAaMitad",
                                  Ventana::IVA,
                                  QStringLiteral("Calculando el IVA del ejercicio..."),
                                  {0, 111, 222, 333, 444, 555, 666, 777, 888, 1000},
                                  444,
                                  -1},
                             // Two bases of five groups of reads each: cancelled within the
                             // second, within the first, or before either.
                             Caso{"ISR",
                                  Ventana::ISR,
                                  QStringLiteral("Calculando el ISR del ejercicio..."),
                                  {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000},
                                  700,
                                  1},
                             Caso{"ISRenLaPrimera",
                                  Ventana::ISR,
                                  QStringLiteral("Calculando el ISR del ejercicio..."),
                                  {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000},
                                  300,
                                  0},
                             Caso{"ISRalInicio",
                                  Ventana::ISR,
                                  QStringLiteral("Calculando el ISR del ejercicio..."),
                                  {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000},
                                  0,
                                  -1},
                             // Four groups of reads, both bases read before either grid changes.
                             Caso{"IETU",
                                  Ventana::IETU,
                                  QStringLiteral("Calculando el IETU del ejercicio..."),
                                  {0, 250, 500, 750, 1000},
                                  500,
                                  -1},
                             // The determinations: each grid's computation moves its half; the
                             // grid under way and those after it are emptied.
                             Caso{"PagoIVA",
                                  Ventana::PagoIVA,
                                  QStringLiteral("Calculando el IVA del ejercicio..."),
                                  {0, 166, 333, 500, 666, 833, 1000},
                                  666,
                                  1},
                             Caso{"PagoISRMoral",
                                  Ventana::PagoISRMoral,
                                  QStringLiteral("Calculando el ISR del ejercicio..."),
                                  {0, 500, 1000},
                                  500,
                                  0},
                             // Both bases of the IETU read while the first grid computes.
                             Caso{"PagoIETU",
                                  Ventana::PagoIETU,
                                  QStringLiteral("Calculando el IETU del ejercicio..."),
                                  {0, 125, 250, 375, 500, 1000},
                                  250,
                                  0}),
                         [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nombre); });

}  // namespace
