// "Soporte del cálculo" of the four tax windows: on the cheque tab each opens
// the income-statement support with its key, owned by itself and modeless,
// and gets it back when the support closes (the salary-credit report stays
// as it is); on the other tabs each asks for the IVA support and stays usable
// whatever that opener gives.
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepCredSSySegInfo.h"
#include "taxes/TfrmRepIETU.h"
#include "taxes/TfrmRepISR.h"
#include "taxes/TfrmRepIVACobPag.h"
#include "taxes/TfrmRepSopEdoResCobPag.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepCredSSySegInfo.h"
#include "ui_TfrmRepIETU.h"
#include "ui_TfrmRepISR.h"
#include "ui_TfrmRepIVACobPag.h"
#include "ui_TfrmRepSopEdoResCobPag.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

namespace qv::test {
namespace {

class SoporteCalculoVentanas : public IVAFlujoDb {};

struct Llamador {
    const char *clave;
    std::function<QWidget *()> crea;
    // The window's page control, its cheque tab, its other tabs and button.
    std::function<QTabWidget *(QWidget *)> pestanas;
    std::function<QWidget *(QWidget *)> cheques;
    std::function<QPushButton *(QWidget *)> soporte;
    bool vuelve;
};

template <class V>
Llamador llamador(const char *clave, QWidget *(*cheque)(V *), bool vuelve) {
    return Llamador{clave,
                    [] { return static_cast<QWidget *>(new V); },
                    [](QWidget *w) { return static_cast<V *>(w)->ui->PageControl; },
                    [cheque](QWidget *w) { return cheque(static_cast<V *>(w)); },
                    [](QWidget *w) { return static_cast<V *>(w)->ui->btnSoporte; },
                    vuelve};
}

TEST_F(SoporteCalculoVentanas, CadaVentanaAbreElSoporteYLoRecibeDeVuelta) {
    const Llamador llamadores[] = {
        llamador<TfrmRepIVACobPag>(
            "REPORTE IVA", [](TfrmRepIVACobPag *v) -> QWidget * { return v->ui->tbsIVA; }, true),
        llamador<TfrmRepISR>(
            "REPORTE ISR", [](TfrmRepISR *v) -> QWidget * { return v->ui->tbsISR; }, true),
        llamador<TfrmRepIETU>(
            "REPORTE IETU", [](TfrmRepIETU *v) -> QWidget * { return v->ui->tbsIETU; }, true),
        llamador<TfrmRepCredSSySegInfo>(
            "REPORTE CREDITO SSINFO", [](TfrmRepCredSSySegInfo *v) -> QWidget * { return v->ui->tbsCred; }, false),
    };
    for (const Llamador &l : llamadores) {
        SCOPED_TRACE(l.clave);
        QPointer<QWidget> v = l.crea();
        v->show();
        QPushButton *boton = l.soporte(v);
        EXPECT_TRUE(boton->isEnabled());
        EXPECT_TRUE(boton->toolTip().isEmpty());

        l.pestanas(v)->setCurrentWidget(l.cheques(v));
        boton->click();
        QPointer<TfrmRepSopEdoResCobPag> s = frmRepSopEdoResCobPag;
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Origen, QString::fromLatin1(l.clave));
        EXPECT_EQ(s->parentWidget(), v.data());
        EXPECT_TRUE(s->isWindow());
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->windowModality(), Qt::NonModal);
        EXPECT_TRUE(s->windowTitle().endsWith(QStringLiteral("  -  SOPORTE DE ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO")));
        EXPECT_TRUE(v->isVisible());

        // Hidden meanwhile, the caller comes back when the support closes;
        // the salary-credit report is left as it is.
        v->hide();
        s->ui->btnSalir->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(s.isNull());
        EXPECT_EQ(v->isVisible(), l.vuelve);
        v->show();

        // Any other tab asks for the IVA support; the caller goes on.
        for (int i = 0; i < l.pestanas(v)->count(); ++i) {
            if (l.pestanas(v)->widget(i) == l.cheques(v)) continue;
            l.pestanas(v)->setCurrentIndex(i);
            const QList<QWidget *> antes = v->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            boton->click();
            EXPECT_TRUE(frmRepSopEdoResCobPag == nullptr);
            EXPECT_TRUE(v->isVisible());
            EXPECT_TRUE(boton->isEnabled());
            for (QWidget *hija : v->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (hija->isWindow() && !antes.contains(hija)) delete hija;
        }
        delete v.data();
    }
}

}  // namespace
}  // namespace qv::test
