// The other-deposit panels of the deposit window and the subaccount
// quick-add dialog, driven offscreen on the demo firm.
#include "tests/treasury/depositos/VentanaDepositoFixture.h"

#include "data/TfuncPrestamos.h"
#include "treasury/depositos/PanelOtrosDepositos.h"
#include "treasury/depositos/PanelTraspaso.h"
#include "ui_PanelOtrosDepositos.h"
#include "ui_PanelTraspaso.h"
#include "ui_TfrmAltaDepositosCFDI.h"

#include <QStandardItemModel>

namespace qv::test {
namespace {

// The tests share one path: ficha() opens the window with an amount and a deposit kind, panel<>()
// fetches the panel, subTipo() picks the tab, the fields are filled by key or mouse, and the save
// is judged by the told texts in dlg and the lines read back from the database. dlg gathers texts
// until it is cleared, so a step that compares the whole list clears it first.
class OtrosDepositosVentana : public VentanaDeposito {
protected:
    // Chooses the sub-type by its label and checks that the tab tabDeTipo() gives for that label
    // is the visible one. The label goes through fromUtf8 because some carry accents, such as
    // "Aportación de un socio". A wrong tab is reported without ending the test.
    void subTipo(PanelOtrosDepositos *p, const char *tipo) {
        elige(p->ui->cbxTipoCtasSel, QString::fromUtf8(tipo));
        EXPECT_TRUE(p->ui->PageControl->isTabVisible(PanelOtrosDepositos::tabDeTipo(QString::fromUtf8(tipo))));
    }
};

// The dialog hands the new subaccount to any caller through its receiver
// and refuses a name the major account already has.
TEST_F(OtrosDepositosVentana, AltaDeSubcuentaParaOtroLlamador) {
    ReceptorPrueba receptor;
    const int mayor = f().IDCuentaPorNomFijo(QStringLiteral("OTROS INGRESOS"));
    // Origen and IDCuentaMayor are set before show(), so the dialog has them however early it
    // fills its tree. The second call below drops the returned pointer and works through
    // frmAltaSubCtas.
    const auto abre = [&] {
        auto *d = new TfrmAltaSubCtas(menu.get(), &receptor);
        d->Origen = QStringLiteral("Detalle Amortizacion");
        d->IDCuentaMayor = mayor;
        d->show();
        return d;
    };
    auto *d = abre();
    // The tree shows the major account's subaccounts, every one ticked
    // without a filter.
    int marcadas = 0, conCasilla = 0;
    // A std::function and not an auto lambda, because the walk calls itself by name for the
    // children of each node.
    std::function<void(QStandardItem *)> cuenta = [&](QStandardItem *n) {
        for (int r = 0; r < n->rowCount(); ++r) {
            marcadas += n->child(r)->checkState() == Qt::Checked;
            conCasilla += n->child(r)->isCheckable();
            cuenta(n->child(r));
        }
    };
    cuenta(d->modelo()->invisibleRootItem());
    // The floor of 3 keeps the equality below from passing as 0 == 0 on an empty tree.
    EXPECT_GE(marcadas, 3);
    EXPECT_EQ(marcadas, conCasilla);
    EXPECT_NE(
        ArbolCuentas::Busca(*d->modelo(), f().IDSubCuentaPorNombre(mayor, QStringLiteral("Diferencia Depositos"))),
        nullptr);
    // The outer spaces are part of the test: the receiver must get the trimmed name, and the
    // lookup by the trimmed name must find the stored account.
    agrega(QStringLiteral("  Rentas cobradas  "));
    // An accepted name ends the dialog, so the global pointer is null again. After a refusal it
    // stays set, as the duplicate below shows.
    EXPECT_EQ(frmAltaSubCtas, nullptr);
    // Fatal on purpose, since the checks that follow index recibidas[0].
    ASSERT_EQ(receptor.recibidas.size(), 1u);
    EXPECT_EQ(receptor.recibidas[0].origen, QStringLiteral("Detalle Amortizacion"));
    EXPECT_EQ(receptor.recibidas[0].nombre, QStringLiteral("Rentas cobradas"));
    EXPECT_EQ(receptor.recibidas[0].idSubCuenta, f().IDSubCuentaPorNombre(mayor, QStringLiteral("Rentas cobradas")));
    // Without this the comparison above would also hold if both ids were 0.
    EXPECT_GT(receptor.recibidas[0].idSubCuenta, 0);

    abre();
    dlg->clear();
    agrega(QStringLiteral("Rentas cobradas"));
    ASSERT_NE(frmAltaSubCtas, nullptr);
    ASSERT_EQ(dlg->texts().size(), 1);
    // The beginning alone is compared; the full text is printed on a mismatch.
    EXPECT_TRUE(dlg->texts()[0].startsWith(QStringLiteral("Hubo un error. Ya existe una subcuenta")))
        << dlg->texts()[0].toStdString();
    dlg->clear();
    // A name of nothing but spaces counts as no name and gets its own text, not the duplicate one.
    agrega(QStringLiteral("   "));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture el nombre de la cuenta")});
    // Closed by hand because both refusals left it open. The receiver still holds the single entry
    // from the first dialog, so neither a refusal nor the closing hands anything over.
    frmAltaSubCtas->close();
    EXPECT_EQ(receptor.recibidas.size(), 1u);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" WHERE nomcuentacontable = "
                                 "'Rentas cobradas'")),
              1);
}

// "Act. Filtro" stores the ticked accounts of the major account as the
// filter's members; other major accounts and other companies keep theirs.
TEST_F(OtrosDepositosVentana, ActualizarFiltroSoloTocaLaCuentaDeMayorDeLaEmpresa) {
    ReceptorPrueba receptor;
    // The filter is identified by its column name. bandera() below reads the same column by a
    // literal in its SQL, so the two must change together.
    const QString col = QStringLiteral("filtrocredinfoemp");
    const int mayor = f().IDCuentaPorNomFijo(QStringLiteral("CREDITOS INFONAVIT EMPLEADOS"));
    // EXPECT and not ASSERT, because a fatal gtest check returns without a value and this lambda
    // returns the id.
    const auto sub = [&](int m, const char *n) {
        const int id = f().AltaSubCtas(m, 0, QString::fromLatin1(n), false, false, false, false);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    };
    // A starts flagged and B unflagged, so swapping both later tests a removal and an addition in
    // one save.
    const int a = sub(mayor, "EMPLEADO A"), b = sub(mayor, "EMPLEADO B");
    const int otraMayor = sub(f().IDCuentaPorNomFijo(QStringLiteral("DEUDORES EMPLEADOS")), "EMPLEADO C");
    // An account of another company, flagged.
    exec(QStringLiteral(R"(INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel,
 posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor,
 idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat,
 nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
 SELECT 2, idsucursal, nivelcuenta, numnivel, posicion, numcuentacontable, 'EMPLEADO OTRA EMPRESA', nomcuentafijo,
 naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta,
 idcuentasat, idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, 0, usuario
 FROM "catalogo cuentas contables" WHERE idcuentacontable = :c)"),
         {{"c", a}});
    // The copied row keeps A's idctamayor and differs in company, so a save that went by the major
    // account alone would reach it as well. Its new name is what finds it here.
    const int otraEmpresa =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE nomcuentacontable = "
                               "'EMPLEADO OTRA EMPRESA'")));
    // B is left out on purpose. Fatal, because the later checks that a flag is still 1 mean
    // nothing if it was never set.
    for (int id : {a, otraMayor, otraEmpresa}) ASSERT_GT(f().ModFiltroCuentas(id, 0, col, true), 0);
    // COALESCE over MAX gives 0 for an account with no filter row, so "not a member" reads the
    // same whether the row is gone or holds 0.
    const auto bandera = [&](int id) {
        return uno(QStringLiteral("SELECT COALESCE(MAX(filtrocredinfoemp), 0) FROM \"cuentas contables filtro\" "
                                  "WHERE idcuentacontable = :c"),
                   {{"c", id}});
    };

    auto *d = new TfrmAltaSubCtas(menu.get(), &receptor);
    d->Origen = QStringLiteral("Detalle Amortizacion");
    d->IDCuentaMayor = mayor;
    d->Filtro = col;
    d->show();
    // Both nodes must be found before their states are read through the pointers.
    QStandardItem *na = ArbolCuentas::Busca(*d->modelo(), a), *nb = ArbolCuentas::Busca(*d->modelo(), b);
    ASSERT_TRUE(na && nb);
    EXPECT_EQ(na->checkState(), Qt::Checked);
    EXPECT_EQ(nb->checkState(), Qt::Unchecked);
    // The ticks are flipped on the model items directly, without a click on the tree: A goes from
    // ticked to unticked and B the other way. Nothing is stored until the button is pressed.
    TfrmAltaSubCtas::CambiaEstadoNodo(na);
    TfrmAltaSubCtas::CambiaEstadoNodo(nb);
    dlg->clear();
    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnFiltro")), Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se aplicaron los cambios correctamente")});
    EXPECT_EQ(bandera(a), 0);
    EXPECT_EQ(bandera(b), 1);
    EXPECT_EQ(bandera(otraMayor), 1);
    EXPECT_EQ(bandera(otraEmpresa), 1);
    // Without a filter nothing is stored.
    d->Filtro.clear();
    // The dialog is still the one opened with a filter, so this text also shows that the button
    // goes by the value Filtro has at the click.
    dlg->clear();
    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnFiltro")), Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No está seleccionado ningún filtro")});
    d->close();
    // Storing a filter creates no subaccount, so the receiver hears nothing.
    EXPECT_TRUE(receptor.recibidas.empty());
}

// Other income through the deposit window: the quick-add dialog's new
// subaccount joins the panel's list, is chosen and the voucher saved on it.
TEST_F(OtrosDepositosVentana, OtrosIngresosConSubcuentaNueva) {
    auto *w = ficha("250.00", "Otros depósitos");
    auto *p = panel<PanelOtrosDepositos>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w->PanelVisible(), p);
    subTipo(p, "Otros ingresos");
    QTest::mouseClick(p->ui->btnAltaSubCtaOtrosIng, Qt::LeftButton);
    ASSERT_NE(frmAltaSubCtas, nullptr);
    // The dialog must work on the major account held in the window's Estado; the id of the new
    // subaccount is looked up under that same account below.
    EXPECT_EQ(frmAltaSubCtas->IDCuentaMayor, w->Estado.IDCtaOtrosIngresos);
    EXPECT_EQ(frmAltaSubCtas->Origen, QStringLiteral("Alta Depósitos"));
    agrega(QStringLiteral("Venta de chatarra"));
    const int nueva = f().IDSubCuentaPorNombre(w->Estado.IDCtaOtrosIngresos, QStringLiteral("Venta de chatarra"));
    ASSERT_GT(nueva, 0);
    // The name can be chosen here only if the panel's list took in the new subaccount after the
    // dialog was done. The choice must then write its id into Estado.
    elige(p->ui->cbxSubCtaOtrosIng, QStringLiteral("Venta de chatarra"));
    EXPECT_EQ(w->Estado.IDSubCtaOtrosIngresos, nueva);
    escribeComoUsuario(p->ui->edtImporteOtrosIng, QStringLiteral("250.00"));
    // Return commits the typed amount, and the window's balance becomes 250.00 - 250.00 = 0.00.
    QTest::keyClick(p->ui->edtImporteOtrosIng, Qt::Key_Return);
    EXPECT_EQ(w->ui->edtSaldoFicha->text(), QStringLiteral("0.00"));
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    // A stored line reads as subaccount id, amount without thousands separator and text.
    EXPECT_EQ(lineasFicha(ultimaFicha()), QStringList{QStringLiteral("%1 250.00 Otros Ing.").arg(nueva)});
}

// Two partners applied from the keyboard ("Aplicar" twice for one keeps
// the first amount), a row without its subaccount refused at the save.
TEST_F(OtrosDepositosVentana, AportacionesDeSociosDesdeElTeclado) {
    // The partners are created before the window opens, so its list can hold them however early it
    // is filled.
    const int mayor = f().IDCuentaPorNomFijo(QStringLiteral("APORTACIONES AL CAPITAL"));
    const int s1 = f().AltaSubCtas(mayor, 0, QStringLiteral("SOCIO UNO"), false, false, false, false);
    const int s2 = f().AltaSubCtas(mayor, 0, QStringLiteral("SOCIO DOS"), false, false, false, false);
    auto *w = ficha("1,500.00", "Otros depósitos");
    auto *p = panel<PanelOtrosDepositos>(w);
    ASSERT_NE(p, nullptr);
    subTipo(p, "Aportación de un socio");
    // A plain alias: the panel keeps ownership of its ui, so u is good only while the window
    // lives.
    auto *u = p->ui.get();
    // Follows the keyboard path: Return on the partner moves to the amount, Return there to the
    // button, and Return on the button applies. The focus checks name the step that breaks the
    // chain.
    const auto aplica = [&](const char *socio, const char *cantidad) {
        u->cbxNomSocio->setCurrentIndex(u->cbxNomSocio->findText(QString::fromLatin1(socio)));
        QTest::keyClick(u->cbxNomSocio, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), u->edtTotalAportacion);
        escribeComoUsuario(u->edtTotalAportacion, QString::fromLatin1(cantidad));
        QTest::keyClick(u->edtTotalAportacion, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), u->btnAplicarAportSocio);
        QTest::keyClick(u->btnAplicarAportSocio, Qt::Key_Return);
    };
    // Letters are told, never read as 0.
    dlg->clear();
    escribeComoUsuario(u->edtTotalAportacion, QStringLiteral("12x"));
    QTest::keyClick(u->edtTotalAportacion, Qt::Key_Return);
    EXPECT_EQ(dlg->texts().size(), 1);
    EXPECT_TRUE(p->aportaciones.empty());
    aplica("SOCIO UNO", "1000");
    aplica("SOCIO UNO", "5");
    aplica("SOCIO DOS", "500");
    // Three applications give two rows: the second for SOCIO UNO is dropped. The total is 1,000 +
    // 500 = 1,500.00; adding the 5 would give 1,505.00 and replacing by it 505.00.
    ASSERT_EQ(p->aportaciones.size(), 2u);
    EXPECT_EQ(u->edtTotalAportSocio->text(), QStringLiteral("1,500.00"));
    EXPECT_EQ(w->ui->edtSaldoFicha->text(), QStringLiteral("0.00"));
    dlg->clear();
    // No partner is chosen any more after SOCIO DOS was applied, so a further press asks for one.
    QTest::mouseClick(u->btnAplicarAportSocio, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Seleccione un socio")});
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    // The lines come back in the order the partners were applied. QStringList equality compares
    // position by position.
    EXPECT_EQ(lineasFicha(ultimaFicha()), (QStringList{QStringLiteral("%1 1000.00 Ap. Socio: SOCIO UNO").arg(s1),
                                                       QStringLiteral("%1 500.00 Ap. Socio: SOCIO DOS").arg(s2)}));
    // A successful save also empties the panel's rows, so they cannot join the next voucher.
    EXPECT_TRUE(p->aportaciones.empty());
}

// The window closed while the clerk is still in a panel's amount with a
// typo: the panel's exit handler, which would tell the typo and read the
// window's voucher state, does not run on the half-freed window (the field
// reports losing the focus as the window hides).
TEST_F(OtrosDepositosVentana, CerrarseConUnCampoEditadoNoCorreSuSalida) {
    auto *w = ficha("1,500.00", "Otros depósitos");
    auto *p = panel<PanelOtrosDepositos>(w);
    ASSERT_NE(p, nullptr);
    subTipo(p, "Aportación de un socio");
    // No Return follows, so the typo is still uncommitted and the exit handler still has something
    // to tell.
    escribeComoUsuario(p->ui->edtTotalAportacion, QStringLiteral("12x"));
    // The precondition of the test: if the focus were elsewhere, the deletion would take it from
    // no edited field and the empty list below would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), p->ui->edtTotalAportacion);
    dlg->clear();
    // Deleted directly, which takes the panel and its fields along; w and p must not be touched
    // afterwards.
    delete w;
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->texts().join(u'|').toStdString();
}

// A transfer from the dollar account: the account chosen and the amount
// typed from the keyboard; without the account the save says so.
TEST_F(OtrosDepositosVentana, TraspasoDesdeOtraCuenta) {
    auto *w = ficha("5,000.00", "Traspaso Cta.");
    auto *p = panel<PanelTraspaso>(w);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w->PanelVisible(), p);
    // The amount is entered first, so the account is the one thing the save can miss.
    escribeComoUsuario(p->ui->edtTrasCtaCH, QStringLiteral("5,000.00"));
    QTest::keyClick(p->ui->edtTrasCtaCH, Qt::Key_Return);
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Debe seleccionar la cuenta de traspaso")});
    // The refused save must leave no voucher row behind.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\"")), 0);
    // findText matches exactly by default, so the two spaces before the dash count. Asking for
    // more than 0 rules out both -1, not found, and the first entry.
    const int i = p->ui->cbxTrasCtaCH->findText(QStringLiteral("BANCO DOLARES (US$)  - 555"));
    ASSERT_GT(i, 0);
    p->ui->cbxTrasCtaCH->setCurrentIndex(i);
    // Return on the account moves to the amount. It is not typed again: the 5,000.00 from before
    // the refusal is what the second save stores.
    QTest::keyClick(p->ui->cbxTrasCtaCH, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p->ui->edtTrasCtaCH);
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardarFicha, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La ficha se guardó correctamente")});
    EXPECT_EQ(lineasFicha(ultimaFicha()),
              QStringList{QStringLiteral("%1 5000.00 Traspaso de BANCO DOLARES (US$)  - 555").arg(bancoDolares)});
}

// The bank-loan tab: document type and term pick the major account and its
// lenders; a lender without the major account is told; a renewal shows the
// lender's open loans and the ticked one becomes the loan renewed.
TEST_F(OtrosDepositosVentana, PrestamoBancarioEligeCuentaYPrestamoAnterior) {
    const int banco = f().AltaSubCtas(f().IDCuentaPorNomFijo(QStringLiteral("PRESTAMOS BANCARIOS LARGO PLAZO")), 0,
                                      QStringLiteral("BANCO LARGO"), false, false, false, false);
    const QDateTime dia(QDate(2024, 1, 10), QTime(0, 0));
    // Kind, term and lender are the ones picked in the panel below, so this loan is the one a
    // renewal can offer. Its 20,000 is the balance expected in the grid and in Estado.
    const int anterior =
        TfuncPrestamos(f()).AltaPrestamo(QStringLiteral("Bancario"), QStringLiteral("Inicial"), banco, 3, dia,
                                         QStringLiteral("Largo Plazo"), QStringLiteral("Interés Global"), Currency(9),
                                         0, Currency(20000), Currency(20000), Currency(), dia.addYears(2), 0, 0, banco);
    ASSERT_GT(anterior, 0);
    auto *w = ficha("1,000.00", "Otros depósitos");
    auto *p = panel<PanelOtrosDepositos>(w);
    ASSERT_NE(p, nullptr);
    subTipo(p, "Préstamos bancarios");
    auto *u = p->ui.get();
    // The term alone settles the major account; the lender is then chosen from that account's
    // subaccounts.
    QTest::mouseClick(u->rbLargo, Qt::LeftButton);
    EXPECT_EQ(w->Estado.IDCtaPrestamoBancario,
              f().IDCuentaPorNomFijo(QStringLiteral("PRESTAMOS BANCARIOS LARGO PLAZO")));
    elige(u->cbxBancoPresBan, QStringLiteral("BANCO LARGO"));
    EXPECT_EQ(w->Estado.IDSubCtaPrestamoBancario, banco);
    // The grid stays hidden until a renewal is chosen, even with a lender that has an open loan.
    EXPECT_FALSE(u->grdPrestamosAnt->isVisible());
    QTest::mouseClick(u->rbRenovado, Qt::LeftButton);
    EXPECT_TRUE(u->grdPrestamosAnt->isVisible());
    ASSERT_EQ(p->prestamosAnt.size(), 1u);
    // Column first, then row: the single loan, prestamosAnt[0], stands in grid row 1, and ticking
    // column 0 of that row selects it.
    EXPECT_EQ(u->grdPrestamosAnt->cell(5, 1), QStringLiteral("20,000.00"));
    u->grdPrestamosAnt->setChecked(0, 1, true);
    EXPECT_EQ(w->Estado.IDPrestamoAnterior, anterior);
    EXPECT_EQ(w->Estado.SaldoCapitalAnterior, Currency(20000));
    // A promissory note is always new; without "DOCUMENTOS POR PAGAR LARGO
    // PLAZO" in the chart the lender choice says so.
    exec(
        QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'OTRA' WHERE nomcuentafijo = "
                       "'DOCUMENTOS POR PAGAR LARGO PLAZO'"));
    // The click must also undo the renewal: the loan ticked before is dropped from Estado and the
    // choice of document type disappears.
    QTest::mouseClick(u->rbPagare, Qt::LeftButton);
    EXPECT_EQ(w->Estado.IDPrestamoAnterior, 0);
    EXPECT_FALSE(u->rgpTipoDocBancario->isVisible());
    dlg->clear();
    // Emitted by hand because QComboBox sends activated for a user's choice and not for
    // setCurrentIndex. The list of texts was cleared after the click, so the message comes from
    // this choice.
    emit u->cbxBancoPresBan->activated(0);
    EXPECT_EQ(
        dlg->texts(),
        QStringList{QStringLiteral("No se encuentra en el catálogo la cuenta de Documento por pagar Largo Plazo")});
}

}  // namespace
}  // namespace qv::test
