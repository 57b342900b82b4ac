// The account search dialog on the demo firm: it lists the subaccounts of one
// major account, or every account a note may use, takes a row by double click
// or Enter and hands the account to the calling window as it closes.
#include "accounting/cuentas/ReceptorCuenta.h"
#include "accounting/cuentas/TfrmBusquedaCuentas.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmBusquedaCuentas.h"

#include <QPointer>
#include <QStandardItemModel>
#include <QTest>

namespace {

class Llamadora : public QWidget, public ReceptorCuenta {
public:
    void RecibeCuenta(const CuentaDevuelta &c) override { recibidas.append(c); }
    // Results are appended, not overwritten, so a test can tell one delivery from none or from
    // two.
    QList<CuentaDevuelta> recibidas;
};

class BusquedaCuentas : public qv::test::TfuncDb {
protected:
    // The base set-up may skip the test; returning then keeps the account query below from running
    // without its database.
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        ventas = idFijo("VENTAS");
    }
    // The dialog goes first, while the scripted dialogs and the database are still there, and the
    // base class is torn down last. w is null here if the window was already deleted, for example
    // with its parent, so it is not deleted twice.
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        TfuncDb::TearDown();
    }
    // Finds a major account of company 1 by its fixed name instead of by an id written into the
    // test. Gives 0 when there is none.
    int idFijo(const char *fijo) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        "SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND "
                        "nomcuentafijo = :f AND esctamayor = 1");
        q.bind(QStringLiteral("f"), QString::fromUtf8(fijo));
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("idcuentacontable")).asInteger();
    }
    // Sets what the caller would set, all before show, so the dialog has its origin, level and
    // filters when it appears. A second call only points w at the new dialog; it does not delete
    // the earlier one.
    TfrmBusquedaCuentas *abre(QWidget *duenio, const QString &origen, const QString &nivel, int mayor,
                              const QString &nota = {}) {
        w = new TfrmBusquedaCuentas(duenio);
        w->Origen = origen;
        w->NivelCuenta = nivel;
        w->IDCtaMayor = mayor;
        w->TipoProducto = QStringLiteral("Servicios");
        w->TipoFactura = QStringLiteral("Cliente");
        w->TipoNota = nota;
        w->FechaDocumento = QDate(2024, 6, 15);
        w->show();
        return w;
    }
    QString celda(int fila, int col) { return w->Modelo->item(fila, col)->text(); }
    // What the grid reports when a row is double-clicked.
    void dobleClic(int fila) {
        emit w->ui->grdBusquedaCuentas->doubleClicked(w->Modelo->index(fila, TfrmBusquedaCuentas::colNombre));
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmBusquedaCuentas> w;
    int ventas = 0;
};

// Covers the usual path: list, double click, delivery to the caller and closing.
TEST_F(BusquedaCuentas, ListsTheSubaccountsOfTheMajorAccountAndHandsTheChosenOneBack) {
    Llamadora llamadora;
    abre(&llamadora, QStringLiteral("FacturaElec3"), QStringLiteral("Subcuenta"), ventas);
    // Three school subaccounts, the nine freight charges, then advice and
    // accessories: 3 + 9 + 2.
    ASSERT_EQ(w->Modelo->rowCount(), 14);
    EXPECT_EQ(celda(0, 0), QStringLiteral("1"));
    EXPECT_EQ(celda(0, 1), QStringLiteral("Colegiaturas"));
    EXPECT_EQ(celda(2, 1), QStringLiteral("Venta de uniformes y libros"));
    EXPECT_TRUE(w->ui->grdBusquedaCuentas->isColumnHidden(TfrmBusquedaCuentas::colPorcIVA));
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  BÚSQUEDA DE CUENTAS")));
    dobleClic(0);
    ASSERT_EQ(llamadora.recibidas.size(), 1);
    const CuentaDevuelta &c = llamadora.recibidas.first();
    // The origin set on opening comes back with the account, which lets a caller tell which
    // request is being answered.
    EXPECT_EQ(c.origen, QStringLiteral("FacturaElec3"));
    EXPECT_GT(c.idCuenta, 0);
    EXPECT_EQ(c.numCuenta, QStringLiteral("1"));
    EXPECT_EQ(c.numCuentaEntero, 1);
    EXPECT_EQ(c.nomCuenta, QStringLiteral("Colegiaturas"));
    EXPECT_TRUE(c.esExenta);
    EXPECT_EQ(c.indiceTieneIVA(), 1);  // an exempt account turns the line's IVA to "No"
    EXPECT_EQ(c.tipoProducto, QStringLiteral("Servicios"));
    // Either outcome counts as closed: the window was deleted, which clears w, or it is merely
    // hidden.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(BusquedaCuentas, EnterTakesTheCurrentRowFromTheKeyboard) {
    Llamadora llamadora;
    abre(&llamadora, QStringLiteral("Prefactura"), QStringLiteral("Subcuenta"), ventas);
    QTableView *g = w->ui->grdBusquedaCuentas;
    // Row 1 is the second one listed, so getting Inscripciones shows that Enter takes the current
    // row and not simply the first.
    g->setCurrentIndex(w->Modelo->index(1, 0));
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_EQ(llamadora.recibidas.size(), 1);
    EXPECT_EQ(llamadora.recibidas.first().nomCuenta, QStringLiteral("Inscripciones"));
}

TEST_F(BusquedaCuentas, AMajorAccountWithoutSubaccountsShowsOneEmptyRowThatClosesNothing) {
    Llamadora llamadora;
    abre(&llamadora, QStringLiteral("FacturaElec3"), QStringLiteral("Subcuenta"), idFijo("VENTAS EXTRANJERAS"));
    ASSERT_EQ(w->Modelo->rowCount(), 1);
    // Reading the text needs an item in the cell, so the empty row has real items with blank text.
    EXPECT_EQ(celda(0, 1), QString());
    dobleClic(0);
    EXPECT_TRUE(llamadora.recibidas.isEmpty());
    EXPECT_TRUE(w->isVisible());
    // The close box hands back the empty choice.
    w->close();
    // Nothing was delivered by the double click, so this one delivery comes from closing. An id of
    // 0 marks that no account was chosen, and callers have to expect it.
    ASSERT_EQ(llamadora.recibidas.size(), 1);
    EXPECT_EQ(llamadora.recibidas.first().idCuenta, 0);
    EXPECT_EQ(llamadora.recibidas.first().numCuenta, QString());
    EXPECT_EQ(llamadora.recibidas.first().indiceTieneIVA(), 0);
}

// A note lists accounts from several major accounts, so the major account to search under is
// passed as 0.
TEST_F(BusquedaCuentas, ANoteListsItsFilteredAccountsWithMajorAccountsAsHeadings) {
    // Let the major account of discounts be offered to credit notes too.
    qv::db::Query u(dbmAdministrativo->cnnAdministrativo,
                    "UPDATE \"cuentas contables filtro\" SET filtronotacredcte = 1 WHERE idcuentacontable = :id");
    u.bind(QStringLiteral("id"), idFijo("DESCTOS Y DEV SOBRE VENTAS"));
    u.exec();
    Llamadora llamadora;
    abre(&llamadora, QStringLiteral("Nota CFD V33"), QStringLiteral("Todas"), 0, QStringLiteral("Crédito"));
    // -1 stands for not found, so a missing heading fails the first ASSERT before its row number
    // is used.
    int mayor = -1, sub = -1;
    for (int i = 0; i < w->Modelo->rowCount(); ++i) {
        if (celda(i, 1) == QStringLiteral("DESCTOS Y DEV SOBRE VENTAS")) mayor = i;
        if (celda(i, 1) == QStringLiteral("Descuentos y becas")) sub = i;
    }
    ASSERT_GE(mayor, 0);
    ASSERT_EQ(sub, mayor + 1);
    EXPECT_TRUE(w->Modelo->item(mayor, 0)->font().bold());
    EXPECT_EQ(celda(mayor, 0), QStringLiteral("403"));
    // The two leading spaces indent the subaccount under its heading in the grid only; the number
    // handed back further down is 1, without them.
    EXPECT_EQ(celda(sub, 0), QStringLiteral("  1"));
    dobleClic(mayor);
    EXPECT_TRUE(w->isVisible());
    // The double click on the heading left the choice empty as well as the window open.
    EXPECT_EQ(w->Eleccion.idCuenta, 0);
    dobleClic(sub);
    ASSERT_EQ(llamadora.recibidas.size(), 1);
    EXPECT_EQ(llamadora.recibidas.first().nomCuenta, QStringLiteral("Descuentos y becas"));
    EXPECT_EQ(llamadora.recibidas.first().numCuenta, QStringLiteral("1"));
    EXPECT_EQ(llamadora.recibidas.first().tipoNota, QStringLiteral("Crédito"));

    // A charge note offers only what its own filter allows.
    Llamadora otra;
    abre(&otra, QStringLiteral("Nota CFD V33"), QStringLiteral("Todas"), 0, QStringLiteral("Cargo"));
    bool hayMayor = false;
    for (int i = 0; i < w->Modelo->rowCount(); ++i)
        hayMayor |= celda(i, 1) == QStringLiteral("DESCTOS Y DEV SOBRE VENTAS");
    EXPECT_FALSE(hayMayor);
}

// Of the four combinations, only the RFC XEXX010101000 without the zero rate gives 01; with the
// zero rate it gives 02, like the other RFC at either rate.
TEST_F(BusquedaCuentas, TheObjectOfTaxKeyDependsOnTheForeignRfcAndTheZeroRate) {
    struct Caso {
        const char *rfc;
        bool tasaCero;
        const char *clave;
    } casos[] = {{"PEMJ800101AB1", false, "02"},
                 {"PEMJ800101AB1", true, "02"},
                 {"XEXX010101000", false, "01"},
                 {"XEXX010101000", true, "02"}};
    for (const Caso &k : casos) {
        CuentaDevuelta c;
        c.idCuenta = 1;
        c.esTasaCero = k.tasaCero;
        EXPECT_EQ(c.claveObjImp(QString::fromLatin1(k.rfc)), QString::fromLatin1(k.clave)) << k.rfc << k.tasaCero;
    }
}

TEST_F(BusquedaCuentas, TheTextLineOfAnAccountIsCreatedOnceAndFoundAfterwards) {
    CuentaDevuelta c;
    // Counts on the demo data giving subaccounts the ids that follow their major account, which
    // makes the second one, Inscripciones, ventas + 2.
    c.idCuenta = ventas + 2;
    c.numCuenta = QStringLiteral("2");
    c.numCuentaEntero = 2;
    c.nomCuenta = QStringLiteral("Inscripciones");
    c.tipoProducto = QStringLiteral("Servicios");
    c.tipoFactura = QStringLiteral("Cliente");
    const int id = TfrmBusquedaCuentas::RedaccionDeCuenta(c);
    ASSERT_GT(id, 0) << dlg->lastText().toStdString();
    // The same account gives the same id again, so the second call found the line instead of
    // adding another.
    EXPECT_EQ(TfrmBusquedaCuentas::RedaccionDeCuenta(c), id);
    // An empty choice has no text line: the result is 0, and no dialog is shown for it.
    c.idCuenta = 0;
    EXPECT_EQ(TfrmBusquedaCuentas::RedaccionDeCuenta(c), 0);
    EXPECT_TRUE(dlg->shown().isEmpty());
}

}  // namespace
