// The statement window: a month opened, lines captured and applied with
// their generated IVA rows, saved, and stored lines removed or kept.
#include "data/Tfunc.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Grid.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Rechazos.h"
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

// The demo bank account carries its bank's RFC: choosing it warns of nothing.
TEST_F(EstadoBancario, TheDemoBankIsChosenWithoutAskingForItsRfc) {
    auto *w = abre<TfrmEstadoBancario>("TfrmEstadoBancario");
    dlg->clear();
    elige(w->ui->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"bancos cuentas\" b JOIN rfc r ON r.idrfc = b.idrfc "
                                 "WHERE b.nombanco = 'BANCO DEMOSTRACION' AND r.rfc = 'BDE900101QA1'")),
              1);
}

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
    // The header's balances wait for the save: nothing is written while typing.
    const auto saldos = [&] {
        return QStringList{
            QString::number(
                uno(QStringLiteral("SELECT saldoanterior FROM \"estados cuenta\" WHERE idestadocuenta = :e"),
                    {{"e", w->IDEstadoCuenta}})),
            QString::number(uno(QStringLiteral("SELECT saldoactual FROM \"estados cuenta\" WHERE idestadocuenta = :e"),
                                {{"e", w->IDEstadoCuenta}}))};
    };
    EXPECT_EQ(saldos(), (QStringList{"0", "0"}));

    clic(u->btnGuardar);
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_EQ(saldos(), (QStringList{"10000000", "8963400"}));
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

// Each procedure call of the save refused in turn: the window says the
// lines were not saved and keeps them pending, and no table keeps anything
// of them; with no step refused the lines are stored.
TEST_F(EstadoBancario, ARefusalAtAnyProcedureCallSavesNoLine) {
    auto *w = abreMarzo();
    auto *u = w->ui.get();
    ASSERT_GT(w->IDEstadoCuenta, 0);
    captura(w, "4", QStringLiteral("Comisión Bancaria"), "100", "");
    captura(w, "5", QStringLiteral("Intereses Ganados"), "", "12.34");
    ASSERT_EQ(dlg->texts(), QStringList());
    const auto guardadas = [&] {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\" WHERE idestadocuenta = :e"),
                   {{"e", w->IDEstadoCuenta}});
    };
    const int pasos = qv::test::rechazaCadaPaso(
        func->Conexion(), [&] { dlg->clear(); }, [&] { clic(u->btnGuardar); },
        [&](const qv::test::PasoRechazado &) {
            ASSERT_EQ(dlg->texts().size(), 1) << dlg->texts().join(u'|').toStdString();
            EXPECT_TRUE(dlg->lastText().contains(QStringLiteral("No se guard"))) << dlg->lastText().toStdString();
            EXPECT_TRUE(w->HayPendientes());
            EXPECT_EQ(fila(w, 1).mid(0, 2), (QStringList{"Comisión Bancaria", "100.00"}));
        });
    EXPECT_GE(pasos, 4);
    EXPECT_EQ(dlg->texts(), QStringList());
    EXPECT_FALSE(w->HayPendientes());
    EXPECT_EQ(guardadas(), 3);
}

// A month whose header the database refuses is not opened: the procedure's
// message shows, and a save finds no statement to store lines under.
TEST_F(EstadoBancario, AMonthWhoseHeaderIsRefusedIsNotOpened) {
    qv::test::rechazaEscrituras(business(), QStringLiteral("estados cuenta"), qv::test::Escritura::Alta,
                                QStringLiteral("sin estados"));
    auto *w = abre<TfrmEstadoBancario>("TfrmEstadoBancario");
    auto *u = w->ui.get();
    elige(u->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    escribe(u->edtEjercicio, QStringLiteral("2024"));
    enter(u->edtEjercicio);
    dlg->clear();
    escribe(u->edtMes, QStringLiteral("5"));
    enter(u->edtMes);
    EXPECT_EQ(dlg->texts().value(0), QStringLiteral("Hubo un error al registrar el estado de cuenta. "));
    EXPECT_EQ(w->IDEstadoCuenta, 0);
    dlg->clear();
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\""));
    captura(w, "4", QStringLiteral("Comisión Bancaria"), "100", "");
    clic(u->btnGuardar);
    EXPECT_EQ(dlg->texts().value(dlg->texts().size() - 1),
              QStringLiteral("No está seleccionado el estado de cuenta, verifique. "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta detalles\"")), antes);
}

// A year or month typed with a letter is no number: it is named, the focus
// stays, and no month is opened on a year or month of 0.
TEST_F(EstadoBancario, HostileYearAndMonthAreRefused) {
    auto *w = abre<TfrmEstadoBancario>("TfrmEstadoBancario");
    auto *u = w->ui.get();
    elige(u->cbxNomBanco, QStringLiteral("BANCO DEMOSTRACION - 0123456789"));
    const struct {
        QLineEdit *campo;
        const char *texto;
    } casos[] = {{u->edtEjercicio, "2O24"}, {u->edtEjercicio, "2024a"}, {u->edtMes, "3a"}, {u->edtMes, "99999999999"}};
    escribe(u->edtEjercicio, QStringLiteral("2024"));
    enter(u->edtEjercicio);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        dlg->clear();
        escribe(c.campo, QString::fromLatin1(c.texto));
        enter(c.campo);
        EXPECT_EQ(dlg->texts().value(0),
                  QStringLiteral("'%1' no es un valor entero válido").arg(QString::fromLatin1(c.texto)));
        EXPECT_EQ(w->IDEstadoCuenta, 0);
        escribe(c.campo, c.campo == u->edtEjercicio ? QStringLiteral("2024") : QString());
    }
    EXPECT_EQ(w->Ejercicio, 2024);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"estados cuenta\" WHERE ejercicio = 0 OR mes = 0")), 0);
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

// Enter walks the capture in the order of each code: from the type list (or
// the day, with a type chosen) to the code's control, and from there on.
TEST_F(EstadoBancario, EnterWalksTheCaptureOfEachCode) {
    auto *w = abreMarzo();
    auto *u = w->ui.get();
    const auto foco = [w]() -> QString {
        QWidget *f = w->focusWidget();
        if (f && qobject_cast<QComboBox *>(f->parentWidget())) f = f->parentWidget();  // an editable list's edit
        return f ? f->objectName() : QString();
    };
    struct Caso {
        const char *tipo, *desdeTipo, *desdeDia, *siguiente;  // siguiente: after Enter there; nullptr: not tried
    };
    const Caso casos[] = {
        {"Depósito", "cbxFichasDep", "cbxFichasDep", "edtAbono"},
        {"Cheque", "cbxCHProv", "cbxCHProv", "edtCargo"},
        {"Tarjeta de Débito", "cbxTarjetas", "cbxTarjetas", "edtCargo"},
        {"Cheque Devuelto Proveedor", "cbxCHDevProv", "cbxCHDevProv", "edtAbono"},
        {"Pago Préstamo Bancario", "edtCargo", "edtCargo", nullptr},
        {"Intereses Préstamo Bancario", "edtCargo", "edtCargo", nullptr},
        {"IDE", "edtCargo", "edtCargo", nullptr},
        {"Intereses Ganados", "edtAbono", "edtAbono", nullptr},
        {"Comisión Bancaria", "edtReferencia", "edtReferencia", "edtCargo"},
        {"Reembolso Comisión", "edtReferencia", "edtReferencia", "edtAbono"},
        {"Error Bancario", "edtReferencia", "edtDia", nullptr},
        {"Cancelación Comisión", "edtReferencia", "edtDia", nullptr},
        {"Cargo Diverso", "edtNumCargo", "edtNumCargo", "mmoReferencia"},
        {"Traspaso Interbancario Salida", "cbxNomBancoSal", "cbxNomBancoSal", "edtCargo"},
        {"Traspaso Interbancario Entrada", "cbxNomBancoEnt", "cbxNomBancoEnt", "edtAbono"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        escribe(u->edtDia, QStringLiteral("4"));
        u->cbxTipoMovto->setCurrentIndex(u->cbxTipoMovto->findText(QString::fromUtf8(c.tipo)));
        u->cbxTipoMovto->setFocus();
        enter(u->cbxTipoMovto);
        EXPECT_EQ(foco(), QString::fromLatin1(c.desdeTipo));
        u->edtDia->setFocus();
        enter(u->edtDia);
        EXPECT_EQ(foco(), QString::fromLatin1(c.desdeDia));
        if (c.siguiente) {
            enter(w->focusWidget());
            EXPECT_EQ(foco(), QString::fromLatin1(c.siguiente));
        }
    }
    EXPECT_EQ(dlg->texts(), QStringList());
}

// A cheque whose number is typed over the list instead of picked is found by
// that number and the cargo; the line carries it and the list lets it go.  A
// card payment typed by card number is found by card and amount.
TEST_F(EstadoBancario, PaymentTypedByNumberIsFoundByItsAmount) {
    const int banco = int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE numbanco = 1")));
    const auto pago = [&](const char *tipo, int numero, const char *total) {
        Tfunc::Cheque c;
        c.idEmpresa = 1;
        c.idSucursal = 1;
        c.idBancoCuenta = banco;
        c.tipoCheque = QString::fromUtf8(tipo);
        c.numCheque = numero;
        c.fecha = QDateTime(QDate(2024, 3, 2), QTime(10, 0));
        c.totalCheque = qv::Currency::fromString(QString::fromLatin1(total));
        c.beneficiario = QStringLiteral("PAPELERA DEL CENTRO");
        c.usuario = QStringLiteral("Prueba");
        const int id = f().AltaCheques(c);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    };
    const int ch = pago("Cheque", 4711, "250.00");
    pago("Cheque", 4712, "250.00");
    auto *w = abreMarzo();
    auto *u = w->ui.get();
    struct Caso {
        const char *tipo, *numero, *cargo;
        int id;  // the payment the line points at; 0: none found
    };
    const Caso casos[] = {
        {"Cheque", "4711", "250", ch},
        {"Cheque", "4711", "250", 0},  // already on a line of the grid
        {"Cheque", "4711", "251", 0},  // the number with another amount
        {"Cheque", "", "250", 0},      // the amount alone
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.cargo);
        dlg->clear();
        escribe(u->edtDia, QStringLiteral("4"));
        elige(u->cbxTipoMovto, QString::fromUtf8(c.tipo));
        u->cbxCHProv->setFocus();
        u->cbxCHProv->lineEdit()->clear();
        QTest::keyClicks(u->cbxCHProv, QString::fromLatin1(c.numero));
        enter(u->cbxCHProv);
        escribe(u->edtCargo, QString::fromLatin1(c.cargo));
        enter(u->edtCargo);
        EXPECT_EQ(w->IDCheque, c.id);
        EXPECT_EQ(w->Numero, QString::fromLatin1(c.numero));
        clic(u->btnAplicar);
    }
    const qv::ui::Grid *g = u->grdEstadoBancario;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(W::colIDCheque, 1).toInt(), ch);
    EXPECT_EQ(g->cell(W::colNumero, 1), QStringLiteral("4711"));
    EXPECT_EQ(u->cbxCHProv->findText(g->cell(W::colComboStr, 1)), -1);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se localizó el cheque. ")});
}

}  // namespace
