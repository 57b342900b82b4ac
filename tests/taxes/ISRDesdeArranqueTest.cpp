// The ISR window in the program as it really starts: the start-up's own
// objects (not a fixture's), the accountant's login typed and clicked, the
// menu item "Cálculo de ISR" and a mouse click on "Ejecutar", for each layout
// of the computation.  The computation reads the report queries the start-up
// creates; a start-up that left them out ended the program at the click.
#include "app/Arranque.h"
#include "data/TdbmAdministrativo.h"
#include "database/DemoData.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/TfrmPassword.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "taxes/TfrmRepISR.h"
#include "tests/support/DesdeArranque.h"
#include "ui_TfrmRepISR.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <ostream>

namespace {

using qv::database::DemoData;

class ISRDesdeArranque : public qv::test::DesdeArranque {
protected:
    void TearDown() override {
        delete frmRepISR;
        DesdeArranque::TearDown();
    }
};

struct Esquema {
    const char *persona;
    bool repsico;
};
void PrintTo(const Esquema &e, std::ostream *os) {
    *os << e.persona << (e.repsico ? " REPSICO" : "");
}

class ISRDesdeArranquePorEsquema : public ISRDesdeArranque, public ::testing::WithParamInterface<Esquema> {};

TEST_P(ISRDesdeArranquePorEsquema, EjecutarCalculaSinCaerse) {
    qv::db::Query u(firm(), QStringLiteral("UPDATE empresas SET tipopersona = :t, esrepsico = :r"));
    u.bind(QStringLiteral("t"), QString::fromUtf8(GetParam().persona));
    u.bind(QStringLiteral("r"), GetParam().repsico);
    u.exec();
    entra(DemoData::Contador);
    ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
    QAction *item = frmMenuPublico->Item(QStringLiteral("mniCalculoISR"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_NE(frmRepISR, nullptr);
    TfrmRepISR &w = *frmRepISR;
    const int anio = QDate::currentDate().year();
    QTest::keyClicks(w.ui->edtEjercicio, QString::number(anio));
    QTest::mouseClick(w.ui->chkISRCHReg, Qt::LeftButton);
    ASSERT_TRUE(w.ui->chkISRCHReg->isChecked());
    dlg->clear();
    QTest::mouseClick(w.ui->btnEjecutar, Qt::LeftButton);

    // Both bases computed for the year typed; what the demo's books lack is
    // told in plain boxes, no error escaped and nothing is left unanswered.
    for (const QTableView *g : {w.ui->grdISR, w.ui->grdISREdoCta})
        EXPECT_TRUE(TfrmRepISR::Modelo(g)->celda(0, 1).contains(QStringLiteral("EJERCICIO %1").arg(anio)))
            << TfrmRepISR::Modelo(g)->celda(0, 1).toStdString();
    for (const auto &caja : dlg->shown()) EXPECT_NE(caja.icon, qv::ui::Icon::Error) << caja.text.toStdString();
    EXPECT_EQ(dlg->unscripted(), 0) << dlg->texts().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Esquemas, ISRDesdeArranquePorEsquema,
                         ::testing::Values(Esquema{"Moral", false}, Esquema{"Física", false}, Esquema{"Moral", true}),
                         [](const ::testing::TestParamInfo<Esquema> &i) {
                             return std::string(i.param.repsico ? "Repsico" : i.index == 0 ? "Moral" : "Fisica");
                         });

}  // namespace
