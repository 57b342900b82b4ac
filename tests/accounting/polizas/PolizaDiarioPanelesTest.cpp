// The capture tabs of the diary entry: an expense read from a SAT sample and
// charged to a sundry debtor, an expense split from its total with the
// company's retentions, free lines, and the refusals of each tab.
#include "accounting/polizas/AuxiliarCuentas.h"
#include "accounting/polizas/TfrmAltaPolizaDiario.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/ui/Grid.h"
#include "tests/accounting/polizas/PolizasFixture.h"
#include "ui_TfrmAltaPolizaDiario.h"

#include <QPointer>
#include <QTest>

namespace {

using W = TfrmAltaPolizaDiario;
using qv::Currency;

QString muestra(const char *nombre) { return QStringLiteral(QV_SAT_DIR "/samples/") + QString::fromLatin1(nombre); }

class PolizaPaneles : public qv::test::PolizasDb {
protected:
    void SetUp() override {
        PolizasDb::SetUp();
        if (IsSkipped()) return;
        func->Reloj = [] { return QDate(2024, 3, 15); };
        dbm().TipoPersona = QStringLiteral("Moral");
        dbm().RFCEmpresa = QStringLiteral("EKU9003173C9");
        dbm().IVAAlGasto = false;
        // Every account may be used by the expense panel and by free lines.
        exec(QStringLiteral("UPDATE \"cuentas contables filtro\" SET filtrocajachica = 1, filtropolizasdiario = 1"));
        // A sundry debtor owing 1,500.00 on the cash subaccount, and the RFCs of two suppliers.
        exec(QStringLiteral("INSERT INTO \"deudores diversos\" (idempresa, idsucursal, idcuentacontable, numdocumento, "
                            "ejercicio, mes, fecha, totalpagar) VALUES (1, 1, :c, 1, 2024, 3, :f, :t)"),
             {{"c", cuenta(QStringLiteral("101.1"))},
              {"f", QDate(2024, 3, 1)},
              {"t", QVariant::fromValue(Currency(1500).raw())}});
        exec(QStringLiteral("INSERT INTO rfc (rfc, nombre, tipopersona) VALUES (' ISD950921HE5', 'Proveedora Isd', "
                            "'Moral'), ('PEPJ800101AB1', 'Juan Pérez', 'Física')"));
    }
    void TearDown() override {
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
        if (func) func->Reloj = nullptr;
        PolizasDb::TearDown();
    }
    W *abre() {
        w = new W();
        w->show();
        return w;
    }
    void elige(QComboBox *c, const QString &texto, void (W::*cambio)()) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        (w->*cambio)();
    }
    void gasto(const QString &nombre) {
        elige(w->ui->cbxCtasMayor, QStringLiteral("GASTOS ADMINISTRATIVOS"), &W::cbxCtasMayorChange);
        elige(w->ui->cbxTipoGasto, nombre, &W::cbxTipoGastoChange);
    }
    void deudor() {
        ASSERT_GE(w->ui->cbxNomDeudoresDiv->count(), 2);
        w->ui->cbxNomDeudoresDiv->setCurrentIndex(1);
        w->cbxNomDeudoresDivChange();
    }
    // The movement lines of grdConta (headings left out) as "account cargo abono".
    QStringList lineas() {
        QStringList l;
        const qv::ui::Grid *g = w->ui->grdConta;
        for (int r = 1; r < g->rowCount(); ++r) {
            const QString cargo = g->cell(W::ccCargo, r), abono = g->cell(W::ccAbono, r);
            if (cargo.isEmpty() && abono.isEmpty()) continue;
            l << g->cell(W::ccSubCta, r) + QLatin1Char(' ') + (cargo.isEmpty() ? QStringLiteral("-") : cargo) +
                     QLatin1Char(' ') + (abono.isEmpty() ? QStringLiteral("-") : abono);
        }
        return l;
    }
    QPointer<W> w;
};

TEST_F(PolizaPaneles, ExpenseFromACfdiChargedToASundryDebtor) {
    abre();
    deudor();
    EXPECT_EQ(w->ui->edtSaldoDeudor->text(), QStringLiteral("1,500.00"));
    gasto(QStringLiteral("Papelería y artículos de oficina"));

    // The SAT's 4.0 sample: 862.07 + IVA 137.93 = 1,000.00, issued by ISD950921HE5.
    w->ElegirXML = [] { return muestra("cfdiutils_cfdi40-real.xml"); };
    w->ui->btnSelCFDI->click();
    EXPECT_EQ(w->ui->edtNumFactura->text(), QStringLiteral("O52375239"));
    EXPECT_EQ(w->ui->edtUUID->text(), QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007"));
    EXPECT_EQ(w->ui->cbxRFC->currentText(), QStringLiteral("ISD950921HE5"));
    EXPECT_EQ(w->ui->txtRFC->text(), QStringLiteral("RFC Seleccionado: PROVEEDORA ISD"));
    EXPECT_EQ(w->ui->edtSubtotal->text(), QStringLiteral("862.07"));
    EXPECT_EQ(w->ui->edtIVA->text(), QStringLiteral("137.93"));
    EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(w->ui->cbxTieneIVA->currentText(), QStringLiteral("Sí"));
    EXPECT_EQ(w->ui->cbxPorcIVA->currentText(), QStringLiteral("16"));
    EXPECT_EQ(w->UltimoUUID, QStringLiteral("C2832671-DA6D-11EF-A83D-00155D012007"));

    w->ui->btnAgregar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    const qv::ui::Grid *d = w->ui->grdPolizaDoc;
    EXPECT_EQ(d->cell(W::cdTipoPol, 1), QStringLiteral("DEUDOR"));
    EXPECT_EQ(d->cell(W::cdReferencia, 1), QStringLiteral("O52375239"));
    EXPECT_EQ(d->cell(W::cdAplicado, 1), QStringLiteral("1,000.00"));
    EXPECT_EQ(lineas(), (QStringList{QStringLiteral("601.7 862.07 -"), QStringLiteral("112.1 137.93 -"),
                                     QStringLiteral("101.1 - 1,000.00")}));
    EXPECT_EQ(w->SumaCargos, w->SumaAbonos);
    // The debtor has 500.00 left; the panel is clear for the next expense.
    EXPECT_EQ(w->ui->edtSaldoDeudor->text(), QStringLiteral("500.00"));
    EXPECT_TRUE(w->ui->edtTotal->text().isEmpty());

    // A second expense of the same debtor: one consolidated abono, below it.
    gasto(QStringLiteral("Energía eléctrica"));
    w->ui->edtTotal->setText(QStringLiteral("116"));
    w->edtTotalExit();
    w->ui->btnAgregar->click();
    EXPECT_EQ(lineas(), (QStringList{QStringLiteral("601.7 862.07 -"), QStringLiteral("112.1 137.93 -"),
                                     QStringLiteral("601.8 100.00 -"), QStringLiteral("112.1 16.00 -"),
                                     QStringLiteral("101.1 - 1,116.00")}));

    // More than the debtor's balance is refused.
    dlg->clear();
    gasto(QStringLiteral("Energía eléctrica"));
    w->ui->edtTotal->setText(QStringLiteral("384.01"));
    w->edtTotalExit();
    w->ui->btnAgregar->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Ya no tiene saldo suficiente para aplicar esa cantidad del gasto")});
    EXPECT_EQ(w->ui->edtAplicadoDeudor->text(), QStringLiteral("1,116.00"));
}

TEST_F(PolizaPaneles, ACfdiTheCompanyIssuedOrThatIsNoCfdiChangesNothingAndIsTold) {
    abre();
    gasto(QStringLiteral("Papelería y artículos de oficina"));
    w->ElegirXML = [] { return muestra("cfdiutils_cfdi40-valid.xml"); };
    w->ui->btnSelCFDI->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral(
                                "El emisor de esta factura, es usted mismo RFC: EKU9003173C9. Seleccione otro comprobante. ")});
    EXPECT_TRUE(w->ui->edtTotal->text().isEmpty());
    dlg->clear();
    // A file that is no CFDI is refused with its name and why, and changes nothing.
    w->ElegirXML = [] { return muestra("cfdiutils_cfdi33-real-cadenaorigen.txt"); };
    w->ui->btnSelCFDI->click();
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("El archivo cfdiutils_cfdi33-real-cadenaorigen.txt no es un CFDI "
                                         "que se pueda leer: no es un XML bien formado (línea 1).")});
    EXPECT_TRUE(w->ui->edtNumFactura->text().isEmpty());
}

TEST_F(PolizaPaneles, FeesSplitFromTheTotalWithBothRetentions) {
    abre();
    deudor();
    gasto(QStringLiteral("Honorarios externos personas físicas"));
    elige(w->ui->cbxRFC, QStringLiteral("PEPJ800101AB1"), &W::cbxRFCChange);
    EXPECT_EQ(w->ui->txtRFC->text(), QStringLiteral("RFC Seleccionado: JUAN PÉREZ"));
    w->ui->edtTotal->setText(QStringLiteral("953.33"));
    w->edtTotalExit();
    EXPECT_EQ(w->ui->edtSubtotal->text(), QStringLiteral("1,000.00"));
    EXPECT_EQ(w->ui->edtIVA->text(), QStringLiteral("160.00"));
    EXPECT_EQ(w->ui->edtRetIVA->text(), QStringLiteral("106.67"));
    EXPECT_EQ(w->ui->edtRetISR->text(), QStringLiteral("100.00"));
    EXPECT_EQ(w->ui->lblRetIVA->text(), QStringLiteral("(10.6666667 %)Ret. IVA"));
    EXPECT_EQ(w->ui->lblRetISR->text(), QStringLiteral("(10 %)Ret. ISR"));
    w->ui->btnAgregar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lineas(), (QStringList{QStringLiteral("601.1 1,000.00 -"), QStringLiteral("112.1 160.00 -"),
                                     QStringLiteral("210.2 - 106.67"), QStringLiteral("210.6 - 100.00"),
                                     QStringLiteral("101.1 - 953.33")}));
    EXPECT_EQ(w->SumaCargos, w->SumaAbonos);
}

TEST_F(PolizaPaneles, RefusalsOfTheExpenseTab) {
    abre();
    struct Caso {
        const char *nombre;
        std::function<void()> prepara;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"sin deudor", [] {}, "Debe seleccionar el Deudor diverso"},
        {"sin tipo de gasto",
         [this] {
             deudor();
             w->ui->edtTotal->setText(QStringLiteral("10"));
         },
         "Seleccione correctamente el tipo de gasto. "},
        {"en consulta",
         [this] { w->ui->btnConsultar->click(); },
         "No está seleccionada correctamente la póliza, limpie pantalla o seleccione una póliza"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        w->LimpiarVentana();
        dlg->clear();
        c.prepara();
        dlg->clear();
        w->ui->btnAgregar->click();
        EXPECT_TRUE(dlg->texts().contains(QString::fromUtf8(c.mensaje))) << dlg->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(lineas().isEmpty());
    }
}

// Hostile values in the expense tab: each refused with its message and no
// line added, so nothing can reach the books.
TEST_F(PolizaPaneles, HostileExpenseCaptureAddsNothing) {
    abre();
    struct Caso {
        const char *nombre;
        QLineEdit *Ui::TfrmAltaPolizaDiario::*campo;
        QString valor;
        QString mensaje;
    };
    using U = Ui::TfrmAltaPolizaDiario;
    const Caso casos[] = {
        {"factura de mil", &U::edtNumFactura, QString(1000, QLatin1Char('9')),
         QStringLiteral("El campo No. Factura no debe tener más de 100 caracteres. ")},
        {"descripción de mil", &U::edtDescDeudorDiv, QString(1000, QLatin1Char('D')),
         QStringLiteral("El campo Descripción no debe tener más de 100 caracteres. ")},
        {"factura con control", &U::edtNumFactura, QStringLiteral("A\x1B-1"),
         QStringLiteral("El campo No. Factura tiene caracteres no válidos. ")},
        {"total negativo", &U::edtTotal, QStringLiteral("-100"),
         QStringLiteral("Los importes del gasto no pueden ser negativos")},
        {"iva negativo", &U::edtIVA, QStringLiteral("-16"),
         QStringLiteral("Los importes del gasto no pueden ser negativos")},
        {"total fuera de rango", &U::edtTotal, QStringLiteral("1e20"),
         QStringLiteral("El importe 1e20 está fuera del rango que se admite")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        w->LimpiarVentana();
        deudor();
        gasto(QStringLiteral("Papelería y artículos de oficina"));
        w->ui->edtNumFactura->setText(QStringLiteral("F-1"));
        w->ui->edtTotal->setText(QStringLiteral("100"));
        (w->ui.get()->*c.campo)->setText(c.valor);
        dlg->clear();
        w->ui->btnAgregar->click();
        const QString vistos = dlg->texts().join(QLatin1Char('|'));
        EXPECT_TRUE(vistos.contains(c.mensaje)) << vistos.toStdString();
        EXPECT_TRUE(lineas().isEmpty());
    }
}

TEST_F(PolizaPaneles, FreeLines) {
    abre();
    elige(w->ui->cbxCtasMayorCapLib, QStringLiteral("GASTOS ADMINISTRATIVOS"), &W::cbxCtasMayorCapLibChange);
    elige(w->ui->cbxNomSubCtaCap, QStringLiteral("Papelería y artículos de oficina"), &W::cbxNomSubCtaCapChange);
    w->ui->edtReferencia->setText(QStringLiteral(" R-7 "));
    w->ui->edtCargo->setText(QStringLiteral("1234.5"));
    w->edtCargoExit();
    EXPECT_EQ(w->ui->edtCargo->text(), QStringLiteral("1,234.50"));
    w->ui->btnEnviarCapLib->click();
    const qv::ui::Grid *d = w->ui->grdPolizaDoc;
    EXPECT_TRUE(d->cell(W::cdTipoPol, 1).isEmpty());
    EXPECT_EQ(d->cell(W::cdReferencia, 1), QStringLiteral("R-7"));
    EXPECT_EQ(d->cell(W::cdAplicado, 1), QStringLiteral("1,234.50"));
    EXPECT_EQ(d->cell(W::cdTipoMovimiento, 1), QStringLiteral("Cargo"));
    EXPECT_EQ(lineas(), QStringList{QStringLiteral("601.7 1,234.50 -")});
    EXPECT_TRUE(w->ui->edtCargo->text().isEmpty());

    // Both amounts, or no subaccount, are refused and add nothing.
    w->ui->edtCargo->setText(QStringLiteral("1"));
    w->ui->edtAbono->setText(QStringLiteral("1"));
    w->ui->btnEnviarCapLib->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Sólo debe haber una cantidad, de cargo o abono"));
    w->ui->edtCargo->clear();
    w->ui->cbxNomSubCtaCap->setCurrentIndex(0);
    w->cbxNomSubCtaCapChange();
    w->ui->btnEnviarCapLib->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No está seleccionada la cuenta, verifique"));
    EXPECT_EQ(lineas().size(), 1);
}

// An amount typed as text that is not a number is refused at its field, on
// leaving it and when the line is sent; the text stays for the user to mend
// and nothing reaches the entry or the books.
TEST_F(PolizaPaneles, AMistypedAmountIsRefusedAtItsFieldAndAddsNothing) {
    auto cuantos = [this] { return uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")); };
    const qint64 movimientos = cuantos();
    abre();
    struct Caso {
        const char *nombre;
        std::function<QLineEdit *()> teclea;  // gives the field typed
        std::function<void()> envia;
        const char *texto;
    };
    const Caso casos[] = {
        {"cargo al enviar",
         [this] {
             w->ui->edtCargo->setText(QStringLiteral("12abc"));
             return w->ui->edtCargo;
         },
         [this] { w->ui->btnEnviarCapLib->click(); }, "12abc"},
        {"abono con Enter",
         [this] {
             w->ui->edtAbono->setText(QStringLiteral("1.2.3"));
             return w->ui->edtAbono;
         },
         [this] { QTest::keyClick(w->ui->edtAbono, Qt::Key_Return); }, "1.2.3"},
        {"total del gasto al agregar",
         [this] {
             deudor();
             gasto(QStringLiteral("Papelería y artículos de oficina"));
             w->ui->edtTotal->setText(QStringLiteral("1O0"));
             return w->ui->edtTotal;
         },
         [this] { w->ui->btnAgregar->click(); }, "1O0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        w->LimpiarVentana();
        elige(w->ui->cbxCtasMayorCapLib, QStringLiteral("GASTOS ADMINISTRATIVOS"), &W::cbxCtasMayorCapLibChange);
        elige(w->ui->cbxNomSubCtaCap, QStringLiteral("Energía eléctrica"), &W::cbxNomSubCtaCapChange);
        QLineEdit *campo = c.teclea();
        campo->setFocus();
        dlg->clear();
        c.envia();
        EXPECT_EQ(
            dlg->texts(),
            QStringList{QStringLiteral("'%1' no es un valor numérico válido.").arg(QString::fromLatin1(c.texto))});
        EXPECT_EQ(w->focusWidget(), campo);
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.texto));
        EXPECT_TRUE(lineas().isEmpty());
        EXPECT_TRUE(w->ui->grdPolizaDoc->cell(W::cdAplicado, 1).isEmpty());
    }
    EXPECT_EQ(cuantos(), movimientos);
}

// A whole entry as the accountant captures it: the SAT sample read as an
// expense of the sundry debtor and a free reclassification, saved, seen in
// the account ledger, and deleted with everything it wrote.
TEST_F(PolizaPaneles, AnEntryFromTheTabsIsSavedSeenInTheLedgerAndDeletedWholly) {
    auto cuantos = [this](const char *tabla) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromLatin1(tabla)));
    };
    const qint64 movimientos = cuantos("contabilidad"), gastos = cuantos("gastos"), polizas = cuantos("polizas");
    abre();
    deudor();
    gasto(QStringLiteral("Papelería y artículos de oficina"));
    w->ElegirXML = [] { return muestra("cfdiutils_cfdi40-real.xml"); };
    w->ui->btnSelCFDI->click();
    w->ui->btnAgregar->click();
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();

    // Free lines: 50.00 from office supplies to electricity.
    elige(w->ui->cbxCtasMayorCapLib, QStringLiteral("GASTOS ADMINISTRATIVOS"), &W::cbxCtasMayorCapLibChange);
    elige(w->ui->cbxNomSubCtaCap, QStringLiteral("Energía eléctrica"), &W::cbxNomSubCtaCapChange);
    w->ui->edtReferencia->setText(QStringLiteral("R-1"));
    w->ui->edtCargo->setText(QStringLiteral("50"));
    w->edtCargoExit();
    w->ui->btnEnviarCapLib->click();
    elige(w->ui->cbxNomSubCtaCap, QStringLiteral("Papelería y artículos de oficina"), &W::cbxNomSubCtaCapChange);
    w->ui->edtReferencia->setText(QStringLiteral("R-1"));
    w->ui->edtAbono->setText(QStringLiteral("50"));
    w->edtAbonoExit();
    w->ui->btnEnviarCapLib->click();
    ASSERT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->SumaCargos, w->SumaAbonos);

    dlg->answerChoice(1);  // "Continuar"
    w->ui->btnGuardar->click();
    ASSERT_GT(w->IDPoliza, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cuantos("gastos"), gastos + 1);
    EXPECT_EQ(cuantos("polizas"), polizas + 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe END) "
                                 "FROM contabilidad WHERE idpoliza = :p"),
                  {{"p", w->IDPoliza}}),
              0);

    // The ledger of the expense accounts for March shows both movements of office supplies.
    AuxiliarCuentas aux;
    aux.Ejercicio = 2024;
    aux.MesInicial = 3;
    aux.MesFinal = 3;
    aux.Mayores = {cuenta(QStringLiteral("601"))};
    aux.IDEmpresa = dbm().IDEmpresa;
    aux.ejecuta(dbm().cnnAdministrativo);
    bool gastoVisto = false, traspasoVisto = false;
    for (const auto &r : aux.pantalla) {
        if (r.tipo != ModeloAuxiliar::Tipo::Movimiento) continue;
        gastoVisto |= r.importe[0] == Currency::fromString(QStringLiteral("862.07")).raw();
        traspasoVisto |= r.importe[1] == Currency(50).raw();
    }
    EXPECT_TRUE(gastoVisto);
    EXPECT_TRUE(traspasoVisto);

    dlg->clear();
    w->ui->btnEliminarPoliza->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se eliminó correctamente la póliza")});
    EXPECT_EQ(cuantos("contabilidad"), movimientos);
    EXPECT_EQ(cuantos("gastos"), gastos);
    EXPECT_EQ(cuantos("polizas"), polizas);
}

struct EntradaPoliza {
    const char *nombre;
    QString referencia, descripcion, cargo, fecha;  // the cargo line and its abono; fecha dd/MM/yyyy
    QString mensaje;                                // among the texts shown
};

// Hostile values typed into free lines and the entry's date: each refused
// with its Spanish message, and the save writes nothing.
TEST_F(PolizaPaneles, HostileFreeLinesAndDatesAreRefusedAndNothingIsWritten) {
    // One free line as typed: reference, description, cargo or abono.
    const auto linea = [this](const char *subcuenta, const QString &ref, const QString &desc, const QString &cargo,
                              const QString &abono) {
        elige(w->ui->cbxCtasMayorCapLib, QStringLiteral("GASTOS ADMINISTRATIVOS"), &W::cbxCtasMayorCapLibChange);
        elige(w->ui->cbxNomSubCtaCap, QString::fromUtf8(subcuenta), &W::cbxNomSubCtaCapChange);
        w->ui->edtReferencia->setText(ref);
        w->ui->edtDescripcion->setText(desc);
        w->ui->edtCargo->setText(cargo);
        w->ui->edtAbono->setText(abono);
        w->ui->btnEnviarCapLib->click();
    };
    const auto filas = [this] {
        QList<qint64> r;
        for (const char *t :
             {"polizas", "polizas documentos", "polizas detalles", "contabilidad", "polizas documentos registro"})
            r << uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(t)));
        return r;
    };
    const QString mil(1000, QLatin1Char('A'));
    const QString sql = QStringLiteral("1'); DELETE FROM polizas; --");
    const QString noNumerico = QStringLiteral("'%1' no es un valor numérico válido.");
    const QString vacia = QStringLiteral("No hay documentos con importe para guardar en la póliza");
    const QString ref = QStringLiteral("R-1"), desc = QStringLiteral("Pago"), cien = QStringLiteral("100"),
                  hoy = QStringLiteral("15/03/2024");
    const QList<EntradaPoliza> casos = {
        {"cargo con letras", ref, desc, QStringLiteral("1O0"), hoy, noNumerico.arg(QStringLiteral("1O0"))},
        {"cargo con símbolos", ref, desc, QStringLiteral("100%"), hoy, noNumerico.arg(QStringLiteral("100%"))},
        {"cargo sql", ref, desc, sql, hoy, noNumerico.arg(sql)},
        {"cargo fuera de rango", ref, desc, QStringLiteral("99999999999999999"), hoy,
         QStringLiteral("El importe 99999999999999999 está fuera del rango que se admite")},
        {"cargo negativo", ref, desc, QStringLiteral("-100"), hoy,
         QStringLiteral("El cargo o el abono no puede ser negativo")},
        {"cargo cero", ref, desc, QStringLiteral("0"), hoy, vacia},
        {"referencia de mil", mil, desc, cien, hoy,
         QStringLiteral("El campo Referencia no debe tener más de 100 caracteres. ")},
        {"descripción de mil", ref, mil, cien, hoy,
         QStringLiteral("El campo Descripción no debe tener más de 100 caracteres. ")},
        {"referencia con control", QStringLiteral("R\x01-1"), desc, cien, hoy,
         QStringLiteral("El campo Referencia tiene caracteres no válidos. ")},
        {"fecha de otro ejercicio", ref, desc, cien, QStringLiteral("15/03/1990"),
         QStringLiteral("El ejercicio debe estar en un rango entre: 2010 y 2025. ")},
        {"fecha futura", ref, desc, cien, QStringLiteral("15/03/2099"),
         QStringLiteral("El ejercicio no debe ser mayor al actual. ")},
    };
    const auto captura = [this, &linea](const EntradaPoliza &c) {
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
        w = new W();
        w->show();
        w->ui->dtpFecha->setDate(QDate::fromString(c.fecha, QStringLiteral("dd/MM/yyyy")));
        dlg->clear();
        linea("Papelería y artículos de oficina", c.referencia, c.descripcion, c.cargo, QString());
        linea("Energía eléctrica", QStringLiteral("R-1"), QStringLiteral("Pago"), QString(), c.cargo);
        dlg->answerChoice(1);  // "Continuar", should it save
        w->ui->btnGuardar->click();
        return dlg->texts().join(QLatin1Char('|'));
    };
    const QList<qint64> antes = filas();
    for (const EntradaPoliza &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString vistos = captura(c);
        EXPECT_TRUE(vistos.contains(c.mensaje)) << vistos.toStdString();
        EXPECT_FALSE(vistos.contains(QStringLiteral("¿Desea terminar la póliza"))) << vistos.toStdString();
        EXPECT_EQ(filas(), antes);
    }
    // Quotes and SQL are text like any other: kept as typed, and the same
    // capture otherwise clean is saved (the refusals above were the values').
    const QString vistos = captura({"sql como texto", sql, sql, cien, hoy, {}});
    EXPECT_TRUE(vistos.contains(QStringLiteral("¿Desea terminar la póliza"))) << vistos.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE referencia = :r AND descripcion = :r"),
                  {{"r", sql}}),
              1);
    EXPECT_EQ(filas()[0], antes[0] + 1);
}

}  // namespace
