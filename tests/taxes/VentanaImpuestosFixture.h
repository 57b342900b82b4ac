#pragma once

// What the tests of the provisional-payment determinations and of the
// third-party and IVA-balance reports share: the session on company 1 and
// branch 1 with the accountant's key and the fiscal years open, the cash year
// of IVAFlujoDb at hand, a window of class W opened offscreen, and a grid
// cell typed as a clerk types it.
#include "data/TdbmAdministrativo.h"
#include "tests/taxes/IVAFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

namespace qv::test {

template <class W>
class VentanaImpuestos : public IVAFlujoDb {
protected:
    static constexpr const char *kClave = "conta77";

    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        dbm().IDEmpresa = 1;
        dbm().IDSucursal = 1;
        dbm().ClaveModificar = QString::fromLatin1(kClave);
        dbm().PasarEjercicioActual = true;
        dbm().EjercicioMin = 2000;
        dbm().EjercicioMax = 2099;
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    // The window, created after the test's books are written.
    W *abreVentana(int ancho = 1300, int alto = 700) {
        w = new W;
        w->resize(ancho, alto);
        w->show();
        QCoreApplication::processEvents();
        return w.data();
    }
    // Double click on the cell, the text typed and Enter; false when no
    // editor opened (a locked cell).
    static bool tecleaCelda(QTableView *g, int col, int fila, const QString &texto) {
        const QModelIndex ix = g->model()->index(fila, col);
        g->scrollTo(ix);
        const QRect r = g->visualRect(ix);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QWidget *editor = QApplication::focusWidget();
        if (!editor || editor == g) return false;
        if (auto *le = qobject_cast<QLineEdit *>(editor)) le->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        return true;
    }
    QPointer<W> w;
};

}  // namespace qv::test
