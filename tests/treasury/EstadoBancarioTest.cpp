// The statement window: a month opened, lines captured and applied with
// their generated IVA rows, saved, and stored lines removed or kept.
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Grid.h"
#include "tests/treasury/VentanaTesoreriaFixture.h"
#include "treasury/TfrmEstadoBancario.h"
#include "ui_TfrmEstadoBancario.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using qv::test::VentanaTesoreria;
using W = TfrmEstadoBancario;

class EstadoBancario : public VentanaTesoreria {
protected:
    void captura(W *w, const char *dia, const QString &tipo, const char *cargo, const char *abono) {
        auto *u = w->ui.get();
        escribe(u->edtDia, QString::fromLatin1(dia));
        enter(u->edtDia);
        elige(u->cbxTipoMovto, tipo);
        if (u->edtReferencia->isVisible()) escribe(u->edtReferencia, QStringLiteral("R") + QString::fromLatin1(dia));
        if (*cargo) escribe(u->edtCargo, QString::fromLatin1(cargo));
        if (*abono) escribe(u->edtAbono, QString::fromLatin1(abono));
        clic(u->btnAplicar);
    }
    QStringList fila(W *w, int r) {
        const qv::ui::Grid *g = w->ui->grdEstadoBancario;
        return {g->cell(W::colTipo, r), g->cell(W::colCargo, r), g->cell(W::colAbono, r), g->cell(W::colSaldo, r)};
    }
};

TEST_F(EstadoBancario, CapturedMonthIsAppliedWithItsIVARowsAndSaved) {
    auto *w = abreMarzo();
    auto *u = w->ui.get();
    ASSERT_GT(w->IDEstadoCuenta, 0);
    escribe(u->edtSaldoAnterior, QStringLiteral("1000"));
    enter(u->edtSaldoAnterior);
    captura(w, "4", QStringLiteral("Comisión Bancaria"), "100", "");
    captura(w, "5", QStringLiteral("Intereses Ganados"), "", "12.34");
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(fila(w, 1), (QStringList{"Comisión Bancaria", "100.00", "0.00", "900.00"}));
    EXPECT_EQ(fila(w, 2), (QStringList{"IVA", "16.00", "0.00", "884.00"}));
    EXPECT_EQ(fila(w, 3), (QStringList{"Intereses Ganados", "0.00", "12.34", "896.34"}));
    EXPECT_EQ(u->grdTotales->cell(1, 0), QStringLiteral("116.00"));
    EXPECT_TRUE(w->HayPendientes());
    // The header's balances are written as they change.
    EXPECT_EQ(uno(QStringLiteral("SELECT saldoactual FROM \"estados cuenta\" WHERE idestadocuenta = :e"),
                  {{"e", w->IDEstadoCuenta}}),
              8963400);

    clic(u->btnGuardar);
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_FALSE(w->HayPendientes());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\" WHERE idestadocuenta = :e"),
                  {{"e", w->IDEstadoCuenta}}),
              3);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM cheques WHERE tipocheque = 'EDO CTA' AND totalcheque = 1160000")), 1);
    // Opened again: the same statement, the stored lines and the recomputed balances.
    const int id = w->IDEstadoCuenta;
    delete w;
    w = abreMarzo();
    EXPECT_EQ(w->IDEstadoCuenta, id);
    EXPECT_EQ(w->ui->edtSaldoAnterior->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(fila(w, 3), (QStringList{"Intereses Ganados", "", "12.34", "896.34"}));
}

TEST_F(EstadoBancario, ApplyChecksAndPendingLinesOnClose) {
    auto *w = abreMarzo();
    auto *u = w->ui.get();
    captura(w, "4", QStringLiteral("Comisión Bancaria"), "", "");
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Debe capturar una cantidad para el cargo o el abono. ")});
    dlg->clear();
    captura(w, "40", QStringLiteral("Error Bancario"), "20", "21");
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("Capture un número válido de día"),
                                         QStringLiteral("Debe capturar un número válido de día. la cantidad debe ser "
                                                        "igual en cargo y el abono. ")}));
    dlg->clear();
    captura(w, "6", QStringLiteral("Reembolso Comisión"), "", "50");
    EXPECT_EQ(fila(w, 1), (QStringList{"Reembolso Comisión", "0.00", "50.00", "50.00"}));
    EXPECT_EQ(fila(w, 2), (QStringList{"IVA", "0.00", "8.00", "58.00"}));
    // Changing the month with lines not saved asks first; No keeps the month.
    dlg->clear();
    u->edtMes->setFocus();
    QTest::keyClick(u->edtMes, Qt::Key_Backspace);
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("Tiene detalles pendientes de guardar; si cambia de mes perderá lo "
                                         "capturado en la pantalla ¿Desea salir?")});
    EXPECT_EQ(u->edtMes->text(), QStringLiteral("3"));
    EXPECT_EQ(u->grdEstadoBancario->rowCount(), 3);
    // Closing with lines not saved asks first; No keeps the window.
    dlg->clear();
    w->close();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Tiene detalles pendientes de guardar ¿Desea salir?")});
    EXPECT_TRUE(ventana);
    EXPECT_TRUE(u->btnGuardar->hasFocus() || u->btnGuardar == w->focusWidget());
}

TEST_F(EstadoBancario, RefusedRemovalKeepsTheRowUnticked) {
    auto *w = abreMarzo();
    const int id = w->IDEstadoCuenta;
    // A stored supplier-cheque return whose cheque was never returned: its removal is refused.
    qv::db::Query q(business(), QStringLiteral("INSERT INTO \"estados cuenta detalles\" (idestadocuenta, fecha, "
                                               "idtipomovimiento, numero, referencia, cargo, abono, idcheque) "
                                               "SELECT :e, '2024-03-08', idtipomovimiento, '7', 'X', 0, 50000, 99 "
                                               "FROM \"tipos movimiento\" WHERE tipomovimientofijo = 'CHDP'"));
    q.bind(QStringLiteral("e"), id);
    q.exec();
    delete w;
    w = abreMarzo();
    qv::ui::Grid *g = w->ui->grdEstadoBancario;
    ASSERT_EQ(g->rowCount(), 2);
    g->setChecked(W::colMarca, 1, true);
    clic(w->ui->btnEliminarFac);
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(dlg->texts().first().endsWith(QStringLiteral(" Cheque Devuelto Proveedor. ")))
        << dlg->texts().first().toStdString();
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_FALSE(g->isChecked(W::colMarca, 1));
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\" WHERE idestadocuenta = :e"), {{"e", id}}),
        1);
}

// The month's lines go to a workbook as the grid shows them, the amounts as
// numbers; a cancelled file choice writes nothing.
TEST_F(EstadoBancario, MonthIsExportedToAWorkbook) {
    auto *w = abreMarzo();
    auto *u = w->ui.get();
    escribe(u->edtSaldoAnterior, QStringLiteral("1000"));
    enter(u->edtSaldoAnterior);
    captura(w, "4", QStringLiteral("Comisión Bancaria"), "100", "");
    captura(w, "5", QStringLiteral("Intereses Ganados"), "", "12.34");
    ASSERT_EQ(dlg->texts(), QStringList());
    QTemporaryDir dir;
    QString propuesto;
    w->ArchivoExcel = [&](const QString &p) {
        propuesto = p;
        return QString();
    };
    clic(u->btnEnviarXLS);
    EXPECT_TRUE(propuesto.startsWith(QStringLiteral("ESTADO DE CUENTA ")) && propuesto.endsWith(" MARZO 2024.xlsx"))
        << propuesto.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    const QString archivo = dir.filePath(QStringLiteral("edo.xlsx"));
    w->ArchivoExcel = [&](const QString &) { return archivo; };
    clic(u->btnEnviarXLS);
    ASSERT_EQ(dlg->texts(), QStringList());
    qv::sheet::HojaLeida h;
    QString error;
    ASSERT_TRUE(qv::sheet::LectorLibro::leeHojaActiva(archivo, h, error)) << error.toStdString();
    // Number and reference as the grid shows them; the day and amounts as numbers.
    const auto g = [&](int c, int r) { return u->grdEstadoBancario->cell(c, r); };
    const QStringList esperadas[] = {
        {"Día", "Tipo Movimiento", "No.", "Ref. Póliza", "Cargos", "Abonos", "Saldo Actual"},
        {"4", "Comisión Bancaria", g(W::colNumero, 1), g(W::colReferencia, 1), "100", "0", "900"},
        {"4", "IVA", g(W::colNumero, 2), g(W::colReferencia, 2), "16", "0", "884"},
        {"5", "Intereses Ganados", g(W::colNumero, 3), g(W::colReferencia, 3), "0", "12.34", "896.34"},
    };
    ASSERT_EQ(h.rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        QStringList fila;
        for (int c = 0; c < 7; ++c) fila << h.celda(r, c);
        EXPECT_EQ(fila, esperadas[r]);
    }
}

}  // namespace
