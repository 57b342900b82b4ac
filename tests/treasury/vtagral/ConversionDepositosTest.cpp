// The conversion of a collection report into the bank's vouchers, through
// the window: the stated lines stored in one go, and the report restated as
// them with a surplus to the sundry debtors' "Tasquelmo" subaccount and a
// shortfall to the sundry creditors', balanced, once however often it runs.
#include "data/Tfunc.h"
#include "platform/ui/Grid.h"
#include "tests/treasury/vtagral/VtaGralFixture.h"
#include "treasury/vtagral/TfrmAltaAsignaDepositos.h"
#include "ui_TfrmAltaAsignaDepositos.h"

namespace qv::test {
namespace {

using W = TfrmAltaAsignaDepositos;

// Drives the conversion window against a report of 2,000.00 that SetUp builds in the database
// together with the two balancing subaccounts. selecciona opens the window and loads that report,
// lineas types lines into its grid, and the tests click save or transfer and read the outcome from
// the dialogs and, by SQL, from "fichas cambios" and contabilidad. After a save the window is
// destroyed and reopened, so what follows works from the stored lines and not from what was typed.
class ConversionDepositos : public VtaGral {
protected:
    void SetUp() override {
        VtaGral::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // inserts below would run on a fixture that is not ready.
        if (IsSkipped()) return;
        deudores = tasquelmo("DEUDORES VARIOS", "106.90", "Deudora");
        acreedores = tasquelmo("ACREEDORES DIVERSOS", "206.90", "Acreedora");
        // The report 8 of August 2024: two collection vouchers of 1,000.00.
        idDeposito = func->AltaDepositos(8, 1, 1, bancoPesos, 2024, 8);
        ASSERT_GT(idDeposito, 0);
        for (int n : {1, 2})
            ASSERT_GT(func->AltaFichas(idDeposito, 1, 1, n, QDate(2024, 8, 8).startOfDay(), Currency(1000), Rate(),
                                       QStringLiteral("ADMIN"), Currency(), Currency(), Currency()),
                      0);
        dbm().BotonTraspaso = true;
    }
    // The subaccount "Tasquelmo" of that major account.
    int tasquelmo(const char *mayor, const char *numero, const char *naturaleza) {
        // The row is built from its major account, whose id becomes both predecessor and major of
        // the new one; if no major account of company 1 has that fixed name, the SELECT yields no
        // row and nothing is inserted.
        exec(QStringLiteral(R"(INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel,
 posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor,
 idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat,
 nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
 SELECT 1, 1, 2, 90, 90, :n, 'TASQUELMO', 'Tasquelmo', :nat, 'Balance', m.idcuentacontable, m.idcuentacontable,
 m.idctatitulo, 0, 0, 1, 0, m.idcuentasat, m.idctamayorsat, m.codigoagrupadorsat, m.nombrecuentasat, m.titulosat, 0,
 'ADMIN' FROM "catalogo cuentas contables" m WHERE m.idempresa = 1 AND m.esctamayor = 1 AND m.nomcuentafijo = :m)"),
             {{"n", QString::fromLatin1(numero)},
              {"nat", QString::fromLatin1(naturaleza)},
              {"m", QString::fromLatin1(mayor)}});
        // The new id is found again by account number alone, so each call needs a number used
        // nowhere else in the catalogue.
        return int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                      "numcuentacontable = :n"),
                       {{"n", QString::fromLatin1(numero)}}));
    }
    W *selecciona() {
        auto *w = abre<W>("TfrmAltaAsignaDepositos", "  -  CONVERSIÓN DE DEPÓSITOS A FICHAS COBRANZA");
        auto *u = w->ui.get();
        u->cbxNomBanco->setCurrentIndex(u->cbxNomBanco->findText(QStringLiteral("BANCO DEMOSTRACION - 0123456789")));
        enter(u->cbxNomBanco);
        escribe(u->edtEjercicio, QStringLiteral("2024"));
        enter(u->edtEjercicio);
        escribe(u->edtMes, QStringLiteral("8"));
        enter(u->edtMes);
        escribe(u->edtRepCob, QStringLiteral("8"));
        enter(u->edtRepCob);
        EXPECT_EQ(w->IDDeposito, idDeposito);
        EXPECT_EQ(u->edtTotal->text(), QStringLiteral("2,000.00"));
        return w;
    }
    // The lines typed: the first on the row the window leaves, then each on
    // a new row added with Enter past the last cell.
    void lineas(W *w, std::initializer_list<std::pair<int, const char *>> l) {
        qv::ui::Grid *g = w->ui->grdDepositos;
        bool primera = true;
        for (const auto &[dia, importe] : l) {
            if (!primera) {
                g->setCurrentCell(g->rowCount() - 1, W::colImporte);
                enter(g);
            }
            primera = false;
            const int r = g->rowCount() - 1;
            // setCell takes the column first, while setCurrentCell above takes the row first.
            g->setCell(W::colMes, r, QStringLiteral("8"));
            g->setCell(W::colDia, r, QString::number(dia));
            g->setCell(W::colImporte, r, QString::fromLatin1(importe));
        }
    }
    int idDeposito = 0, deudores = 0, acreedores = 0;
};

struct CasoConversion {
    const char *nombre;
    // The list does not own its elements: they live as long as the casos array brace-initialised
    // with them, so a copy of a case must not outlive it.
    std::initializer_list<std::pair<int, const char *>> lineas;
    const char *aviso;
    const char *tipo;
    bool aDeudores;
};

TEST_F(ConversionDepositos, ElDepositoSeReexpresaConSuDiferencia) {
    // Both cases miss the report's 2,000.00 by 200.00: 1,500 + 300 = 1,800 leaves 200 to charge to
    // the debtors, and 1,500 + 700 = 2,200 exceeds it by 200, credited to the creditors.
    const CasoConversion casos[] = {
        {"sobrante", {{10, "1500"}, {12, "300"}}, "La diferencia de más se enviará a Deudores Diversos", "Cargo", true},
        {"faltante", {{10, "1500"}, {12, "700"}}, "La diferencia se enviará a Acreedores Diversos", "Abono", false},
    };
    for (const CasoConversion &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case states its lines afresh (the window shows the stored ones).
        exec(QStringLiteral("DELETE FROM \"fichas cambios\""));
        auto *w = selecciona();
        lineas(w, c.lineas);
        EXPECT_EQ(w->ui->grdDepositos->cell(W::colNumFicha, 2), QStringLiteral("2"));
        dlg->clear();
        w->ui->btnGuardar->click();
        EXPECT_EQ(dlg->texts(),
                  (QStringList{QString::fromUtf8(c.aviso), QStringLiteral("Se guardaron correctamente las fichas")}));
        EXPECT_EQ(
            uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas cambios\" WHERE iddeposito = :d"), {{"d", idDeposito}}),
            2);
        // ventana is a QPointer and turns null here, so TearDown cannot delete the window twice; w
        // dangles until the next line reassigns it.
        delete ventana.data();
        w = selecciona();
        // Twice: the second replaces the first.
        for (int vez = 0; vez < 2; ++vez) {
            dlg->clear();
            w->ui->btnRealizarTraspaso->click();
            EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.aviso)});
        }
        const int m = int(uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE iddocumento = :d AND "
                                             "documento = 'RC'"),
                              {{"d", idDeposito}}));
        // The first case's entries are still in contabilidad when the second case transfers, so a
        // single movement here also shows that a transfer with other lines replaces the earlier
        // one.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE iddocumento = :d "
                                     "AND documento = 'RC'"),
                      {{"d", idDeposito}}),
                  1);
        // The bank is credited with the whole report and charged line by line: 2,000 = 1,500 + 300
        // + 200 in the first case, 2,000 + 200 = 1,500 + 700 in the second.
        QStringList esperado{mov("Abono", bancoPesos, "2000.00"), mov("Cargo", bancoPesos, "1500.00"),
                             mov(c.tipo, c.aDeudores ? deudores : acreedores, "200.00")};
        esperado << (c.aDeudores ? mov("Cargo", bancoPesos, "300.00") : mov("Cargo", bancoPesos, "700.00"));
        // List equality depends on order, so the expected rows are put in text order before
        // comparing.
        esperado.sort();
        EXPECT_EQ(movimientos(m), esperado);
        EXPECT_EQ(descuadre(m), Currency());
        delete ventana.data();
    }
}

TEST_F(ConversionDepositos, UnaLineaConDiaInvalidoNoCambiaLasGuardadas) {
    auto *w = selecciona();
    lineas(w, {{10, "1500"}, {12, "500"}});
    w->ui->btnGuardar->click();
    delete ventana.data();
    w = selecciona();
    // The heading row plus the two stored lines; the fatal check keeps the edits below from
    // addressing a row that does not exist.
    ASSERT_EQ(w->ui->grdDepositos->rowCount(), 3);
    // September has 30 days, so day 31 with month 9 is no date.
    w->ui->grdDepositos->setCell(W::colDia, 2, QStringLiteral("31"));
    w->ui->grdDepositos->setCell(W::colMes, 2, QStringLiteral("9"));
    dlg->clear();
    w->ui->btnGuardar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Debe seleccionar un día válido del mes. Ficha (2). "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas cambios\" WHERE iddeposito = :d"), {{"d", idDeposito}}),
              2);
}

}  // namespace
}  // namespace qv::test
