// The base catalogue window: a major account under a title and a subaccount
// under it; every check refuses before anything is written; the
// modification window changes one field per call and brings the tree up to
// date as it closes.
#include "accounting/cuentas/ArbolCuentas.h"
#include "accounting/cuentas/TfrmAltaCatalogoBase.h"
#include "accounting/cuentas/TfrmModCtasBase.h"
#include "tests/accounting/cuentas/CuentasFixture.h"
#include "ui_TfrmAltaCatalogoBase.h"
#include "ui_TfrmModCtasBase.h"

#include <QStandardItemModel>
#include <QTest>

#include <functional>

namespace {

using qv::test::CuentasDb;

// Shared base of the tests below. abreBase has to run first in a test, since selecciona and
// llenaMayor work on the window it leaves in w.
class CatalogoBase : public CuentasDb {
protected:
    TfrmAltaCatalogoBase *abreBase() {
        w = abre<TfrmAltaCatalogoBase>("TfrmAltaCatalogoBase", "  -  ACTUALIZACIÓN DEL CATÁLOGO BASE");
        return w;
    }
    // Makes an account the current node, as a user's click would. It returns void because
    // ASSERT_NE needs that, and a failed assertion leaves only this helper: the calling test runs
    // on with the old selection.
    void selecciona(int idCuenta) {
        QStandardItem *n = ArbolCuentas::Busca(*w->Arbol, idCuenta);
        ASSERT_NE(n, nullptr) << idCuenta;
        // Opens the ancestors from the nearest one up to the root, so the node is not hidden in a
        // collapsed branch when it becomes current.
        for (QStandardItem *p = n->parent(); p; p = p->parent()) w->ui->trvCuentas->expand(p->index());
        w->ui->trvCuentas->setCurrentIndex(n->index());
    }
    // Takes the full dotted number, such as "101.1", not the last part alone. Callers that look up
    // a new account check that the id is above 0 before using it.
    int idBase(const QString &numero) {
        return int(uno(QStringLiteral("SELECT idcuentacontable FROM conta_general.\"catalogo muestra\" "
                                      "WHERE numcuentacontable = :v"),
                       numero));
    }
    // Titles are looked up by name, and the esctatitulo filter keeps an ordinary account of the
    // same name from being taken for one.
    int idTitulo(const QString &nombre) {
        return int(uno(QStringLiteral("SELECT idcuentacontable FROM conta_general.\"catalogo muestra\" "
                                      "WHERE esctatitulo = 1 AND nomcuentacontable = :v"),
                       nombre));
    }
    // Row count, compared before and after a refused save. It reveals an added or deleted row, but
    // not a row changed in place.
    qint64 base() { return uno(QStringLiteral("SELECT COUNT(*) FROM conta_general.\"catalogo muestra\"")); }
    // Reads one column of one account as text. The column name is put into the statement because
    // SQL cannot bind identifiers, so pass only literals from the tests; the id is bound. An
    // account that is not found gives an empty string, which toInt() then turns into 0.
    QString texto(const char *columna, int id) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT %1 FROM conta_general.vista_catalogo_muestra WHERE idcuentacontable = :v")
                            .arg(QString::fromLatin1(columna)));
        q.bind(QStringLiteral("v"), id);
        q.open();
        return q.eof() ? QString() : q.field(QString::fromLatin1(columna)).asString();
    }
    // Fills in a major account that passes the form's checks once its number is free. The refusal
    // cases start from this state and spoil one field each.
    void llenaMayor(const QString &nombre, const QString &numero) {
        w->ui->edtNomCta->setText(nombre);
        w->ui->edtNumCta->setText(numero);
        elige(w->ui->cbxNaturaleza, QStringLiteral("Deudora"));
        elige(w->ui->cbxTipoCuenta, QStringLiteral("Balance"));
        elige(w->ui->cbxTitulo, QStringLiteral("ACTIVO CIRCULANTE"));
    }
    // Null until abreBase runs. Google Test builds a new fixture object for each test, so no
    // window is carried over from one test to the next.
    TfrmAltaCatalogoBase *w = nullptr;
};

TEST_F(CatalogoBase, CreatesAMajorAccountAndASubaccountFromTheKeyboard) {
    abreBase();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ESCUELA DEMO  -  ACTUALIZACIÓN DEL CATÁLOGO BASE"));
    // The highest position among the major accounts of all titles. With no node chosen the form
    // proposes the next one: a highest position of 801 would propose 802.
    const int maxMayor = int(uno(QStringLiteral("SELECT MAX(posicion) FROM conta_general.\"catalogo muestra\" "
                                                "WHERE esctamayor = 1")));
    EXPECT_EQ(w->ui->edtNumCta->text(), QString::number(maxMayor + 1));
    EXPECT_EQ(w->Arbol->item(0)->text(), QStringLiteral("ACTIVO CIRCULANTE"));

    // Name, number, nature, type and title, each Enter going on; Enter on the button saves.
    w->ui->edtNomCta->setFocus();
    // Typed key by key in mixed case, to show that the field turns "Papeleria" into capitals.
    QTest::keyClicks(w->ui->edtNomCta, QStringLiteral("Papeleria"));
    EXPECT_EQ(w->ui->edtNomCta->text(), QStringLiteral("PAPELERIA"));
    QTest::keyClick(w->ui->edtNomCta, Qt::Key_Return);
    // focusWidget() of the window gives the child that last received setFocus, even if the window
    // is not the active one. The check therefore does not depend on the desktop's window
    // activation.
    EXPECT_EQ(w->focusWidget(), w->ui->edtNumCta);
    // Replaces the proposed number, so the new account has a number the rest of the test can name.
    w->ui->edtNumCta->setText(QStringLiteral("150"));
    QTest::keyClick(w->ui->edtNumCta, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->cbxNaturaleza);
    QTest::keyClick(w->ui->cbxNaturaleza, Qt::Key_Return);  // "[Seleccione]": stays
    EXPECT_EQ(w->focusWidget(), w->ui->cbxNaturaleza);
    elige(w->ui->cbxNaturaleza, QStringLiteral("Deudora"));
    QTest::keyClick(w->ui->cbxNaturaleza, Qt::Key_Return);
    elige(w->ui->cbxTipoCuenta, QStringLiteral("Balance"));
    QTest::keyClick(w->ui->cbxTipoCuenta, Qt::Key_Return);
    elige(w->ui->cbxTitulo, QStringLiteral("ACTIVO CIRCULANTE"));
    QTest::keyClick(w->ui->cbxTitulo, Qt::Key_Return);
    // An assertion that ends the test, because the next Enter is sent to this button and would
    // prove nothing if the focus chain had stopped earlier.
    ASSERT_EQ(w->focusWidget(), w->ui->btnRegistarCuenta);
    QTest::keyClick(w->ui->btnRegistarCuenta, Qt::Key_Return);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Registro exitoso de la cuenta contable"));

    const int mayor = idBase(QStringLiteral("150"));
    ASSERT_GT(mayor, 0);
    EXPECT_EQ(texto("nomcuentafijo", mayor), QStringLiteral("PAPELERIA"));
    // A major account hangs directly from its title, so its predecessor is the title's id and its
    // level is 1. The subaccount created further down has level 2.
    EXPECT_EQ(texto("idantecesor", mayor).toInt(), idTitulo(QStringLiteral("ACTIVO CIRCULANTE")));
    EXPECT_EQ(texto("nivelcuenta", mayor), QStringLiteral("1"));
    EXPECT_EQ(texto("idempresa", mayor), QStringLiteral("1"));
    // This pointer is used again after the subaccount is saved, so that save has to add its node
    // to the existing tree. Rebuilding the tree would delete the item nodo points to.
    QStandardItem *nodo = ArbolCuentas::Busca(*w->Arbol, mayor);
    ASSERT_NE(nodo, nullptr);
    EXPECT_EQ(nodo->text(), QStringLiteral("150 - PAPELERIA"));
    EXPECT_EQ(nodo->parent()->text(), QStringLiteral("ACTIVO CIRCULANTE"));
    // After a successful save the form is emptied and the title list goes back to its first entry,
    // ready for another account.
    EXPECT_EQ(w->ui->edtNomCta->text(), QString());
    EXPECT_EQ(w->ui->cbxTitulo->currentIndex(), 0);

    // The major account takes subaccounts: 150.1, then 150.2 proposed.
    selecciona(mayor);
    // The selected node decides the page: a major account brings up the subaccount page, a title
    // the major account page.
    EXPECT_EQ(w->ui->pgcCuentas->currentWidget(), w->ui->tbsSubcuentas);
    EXPECT_EQ(w->ui->lblResultado->text(), QStringLiteral("PAPELERIA"));
    // This field holds only the last part of the number. The new account has no children, so 1 is
    // proposed, and saving under 150 gives 150.1.
    EXPECT_EQ(w->ui->edtNumSub->text(), QStringLiteral("1"));
    // Ticked to follow the flag both ways: it must reach the esexenta column as 1, and the box
    // must be clear again after the save.
    w->ui->chkEsExenta->setChecked(true);
    w->ui->edtNomSub->setFocus();
    QTest::keyClicks(w->ui->edtNomSub, QStringLiteral("Hojas y sobres"));
    QTest::keyClick(w->ui->edtNomSub, Qt::Key_Return);
    QTest::keyClick(w->ui->edtNumSub, Qt::Key_Return);
    ASSERT_EQ(w->focusWidget(), w->ui->btnAgregarSub);
    QTest::keyClick(w->ui->btnAgregarSub, Qt::Key_Return);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Registro exitoso de la subcuenta contable"));
    const int sub = idBase(QStringLiteral("150.1"));
    ASSERT_GT(sub, 0);
    EXPECT_EQ(texto("idctamayor", sub).toInt(), mayor);
    EXPECT_EQ(texto("nivelcuenta", sub), QStringLiteral("2"));
    // The test chose no nature or title for the subaccount, so these values have to come from its
    // major account, 150.
    EXPECT_EQ(texto("naturaleza", sub), QStringLiteral("Deudora"));
    EXPECT_EQ(texto("esexenta", sub), QStringLiteral("1"));
    EXPECT_EQ(texto("nomctatitulo", sub), QStringLiteral("ACTIVO CIRCULANTE"));
    ASSERT_EQ(nodo->rowCount(), 1);
    EXPECT_EQ(nodo->child(0)->text(), QStringLiteral("150.1 - Hojas y sobres"));
    EXPECT_EQ(w->ui->edtNumSub->text(), QStringLiteral("2"));
    EXPECT_FALSE(w->ui->chkEsExenta->isChecked());
    EXPECT_EQ(w->ui->edtNomSub->text(), QString());

    // A title proposes the next position among its major accounts and
    // chooses itself in the title list.
    const int titulo = idTitulo(QStringLiteral("ACTIVO CIRCULANTE"));
    selecciona(titulo);
    EXPECT_EQ(w->ui->pgcCuentas->currentWidget(), w->ui->tbsCtaMayor);
    EXPECT_EQ(w->ui->cbxTitulo->currentText(), QStringLiteral("ACTIVO CIRCULANTE"));
    // Read after the save, so the account created above is counted too. Unlike the maximum at the
    // start of the test, this one covers a single title.
    const int maxTitulo = int(uno(QStringLiteral("SELECT MAX(posicion) FROM conta_general.\"catalogo muestra\" "
                                                 "WHERE idantecesor = :v"),
                                  titulo));
    EXPECT_EQ(w->ui->edtNumCta->text(), QString::number(maxTitulo + 1));
    EXPECT_EQ(w->ui->edtNumSub->text(), QString::number(maxTitulo + 1));
}

// The cases share one window, and each must give exactly one message and leave the row count as it
// was.
TEST_F(CatalogoBase, EveryMajorAccountCheckRefusesBeforeWriting) {
    struct Caso {
        const char *nombre;
        // Spoils the form that llenaMayor has just filled. It runs before the click and gets the
        // window's widgets directly.
        std::function<void(Ui::TfrmAltaCatalogoBase &)> prepara;
        const char *mensaje;
        const char *foco;  // the control that takes the focus, or null
    };
    // Some cases depend on accounts already in the catalogue: 102 is in use, and "Cajas chicas"
    // must be recognised as the stored CAJAS CHICAS although the capitals differ.
    const Caso casos[] = {
        {"no title", [](auto &u) { u.cbxTitulo->setCurrentIndex(0); }, "Seleccione un título para la cuenta",
         "cbxTitulo"},
        {"same name under the title", [](auto &u) { u.edtNomCta->setText(QStringLiteral("Cajas chicas")); },
         "Ya se encuentra esa cuenta en ese mismo nivel, verifique", nullptr},
        {"no number", [](auto &u) { u.edtNumCta->setText(QStringLiteral("  ")); },
         "Indique el numero de la cuenta para agregar", "edtNumCta"},
        {"no name", [](auto &u) { u.edtNomCta->clear(); }, "Indique el nombre de la cuenta para agregar", "edtNomCta"},
        {"no nature", [](auto &u) { u.cbxNaturaleza->setCurrentIndex(0); }, "Seleccione la naturaleza de la cuenta",
         "cbxNaturaleza"},
        {"no type", [](auto &u) { u.cbxTipoCuenta->setCurrentIndex(0); }, "Seleccione el tipo de cuenta",
         "cbxTipoCuenta"},
        {"a dash in the name", [](auto &u) { u.edtNomCta->setText(QStringLiteral("CAJA - FUERTE")); },
         "El nombre de la cuenta no puede incluir el siguiente caracter /n -", "edtNomCta"},
        {"a number that is no number", [](auto &u) { u.edtNumCta->setText(QStringLiteral("15a")); },
         "'15a' no es un valor entero válido", nullptr},
        {"the number of another major account", [](auto &u) { u.edtNumCta->setText(QStringLiteral("102")); },
         "Hubo errores en el registro de la cuenta, favor de consultar a su administrador de sistemas", nullptr},
    };
    abreBase();
    const qint64 antes = base();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A refused save leaves the form as it was, so it is filled again for each case. Otherwise
        // the fault of an earlier case would remain and its message would come first.
        llenaMayor(QStringLiteral("PAPELERIA"), QStringLiteral("150"));
        c.prepara(*w->ui);
        // Takes the focus away from the control an earlier case ended on, so the check below
        // cannot pass on a leftover.
        w->setFocus();
        dlg->clear();
        QTest::mouseClick(w->ui->btnRegistarCuenta, Qt::LeftButton);
        // Comparing the whole list also proves that saving stops at the first failed check, with
        // no second message after it.
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        if (c.foco) {
            ASSERT_NE(w->focusWidget(), nullptr);
            EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.foco));
        }
        EXPECT_EQ(base(), antes);
    }
}

TEST_F(CatalogoBase, EverySubaccountCheckRefusesBeforeWriting) {
    abreBase();
    // The ids are read before the table is built because its rows store them. 101 is a major
    // account and 101.1 its subaccount, which gives one node for each kind of parent tried.
    const int cajas = idBase(QStringLiteral("101"));
    const int cajaGeneral = idBase(QStringLiteral("101.1"));
    const int titulo = idTitulo(QStringLiteral("ACTIVO CIRCULANTE"));
    struct Caso {
        const char *nombre;
        // Id of the node to select; 0 means that no node is current.
        int nodo;
        const char *subcuenta;
        const char *numero;
        const char *mensaje;  // null: nothing said
    };
    // The sibling cases collide with 101.1: "caja general" differs from its name only in capitals,
    // and "1" is its position under 101.
    const Caso casos[] = {
        {"no name", cajas, "  ", "", "Indique el nombre de la subcuenta para agregar"},
        {"a dash in the name", cajas, "Caja-Fuerte", "", "El nombre de la subcuenta no puede incluir el siguiente "
                                                         "caracter \" - \" "},
        {"under a title", titulo, "Caja Fuerte", "", "La cuenta a donde desea agregar la subcuenta, es cuenta de "
                                                     "título, verifique"},
        {"under a subaccount", cajaGeneral, "Caja Fuerte", "", "No se puede agregar subcuentas a ese nivel"},
        {"the name of a sibling", cajas, "caja general", "", "Ya se encuentra un nombre de subcuenta para esta cuenta "
                                                             "de mayor"},
        {"the number of a sibling", cajas, "Caja Fuerte", "1", "Ya se encuentra un número de subcuenta para esta "
                                                               "cuenta de mayor"},
        {"no node selected", 0, "Caja Fuerte", "", nullptr},
    };
    const qint64 antes = base();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.nodo > 0)
            selecciona(c.nodo);
        else
            w->ui->trvCuentas->setCurrentIndex({});
        // The fields are set after the selection, because selecting a node writes a proposed
        // number into edtNumSub and would overwrite the case's own value.
        w->ui->edtNomSub->setText(QString::fromUtf8(c.subcuenta));
        w->ui->edtNumSub->setText(QString::fromLatin1(c.numero));
        dlg->clear();
        QTest::mouseClick(w->ui->btnAgregarSub, Qt::LeftButton);
        EXPECT_EQ(dlg->texts(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
        EXPECT_EQ(base(), antes);
    }
    // The number left empty takes the next position.
    selecciona(cajas);
    w->ui->edtNomSub->setText(QStringLiteral("Caja Fuerte"));
    w->ui->edtNumSub->clear();
    QTest::mouseClick(w->ui->btnAgregarSub, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Registro exitoso de la subcuenta contable"));
    // 101.1 already exists, so the next position under 101 is 2 and the account is stored as
    // 101.2.
    EXPECT_GT(idBase(QStringLiteral("101.2")), 0);
}

class ModCtasBase : public CatalogoBase {
protected:
    // Calls the double-click handler directly on the selected node. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value, so the result may be null.
    TfrmModCtasBase *modifica(int idCuenta) {
        selecciona(idCuenta);
        w->trvCuentasDblClick();
        EXPECT_NE(w->frmMod, nullptr);
        return w->frmMod;
    }
};

TEST_F(ModCtasBase, ChangingAMajorAccountsNumberRenumbersItsSubaccountsAndRedrawsThem) {
    abreBase();
    const int cajas = idBase(QStringLiteral("101"));
    TfrmModCtasBase *m = modifica(cajas);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("101 CAJAS CHICAS"));
    EXPECT_TRUE(m->ui->ckbSi->isChecked());
    EXPECT_TRUE(m->ui->cbxNaturaleza->isEnabled());
    EXPECT_EQ(m->ui->cbxTitulo->currentText(), QStringLiteral("ACTIVO CIRCULANTE"));
    EXPECT_EQ(m->ui->edtCuentaSel->text(), QStringLiteral("101 - CAJAS CHICAS"));

    // Nothing changed: nothing written, the window stays.
    QTest::mouseClick(m->ui->btnModificar, Qt::LeftButton);
    // frmMod tells whether the modification window is still in use: it stays set after a click
    // that changes nothing or is refused, and is null after a successful change.
    EXPECT_FALSE(w->frmMod.isNull());
    EXPECT_TRUE(dlg->texts().isEmpty());

    m->ui->edtNumCuenta->setText(QStringLiteral("199"));
    QTest::mouseClick(m->ui->btnModificar, Qt::LeftButton);
    EXPECT_TRUE(w->frmMod.isNull());  // a successful change closes it, without a message
    // The close empties frmMod, so the window's visibility is asked through the test's own
    // pointer.
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(dlg->texts().isEmpty());
    EXPECT_EQ(texto("numcuentacontable", cajas), QStringLiteral("199"));
    // The subaccount is found by its parent and position because its number is what changes: 101.1
    // must become 199.1, while position 1 stays.
    const int caja = int(uno(QStringLiteral("SELECT idcuentacontable FROM conta_general.\"catalogo muestra\" "
                                            "WHERE idctamayor = :v AND posicion = 1"),
                             cajas));
    EXPECT_EQ(texto("numcuentacontable", caja), QStringLiteral("199.1"));
    // The node is searched again by id, which does not change, instead of relying on a pointer
    // from before the update.
    QStandardItem *n = ArbolCuentas::Busca(*w->Arbol, cajas);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->text(), QStringLiteral("199 - CAJAS CHICAS"));
    ASSERT_GT(n->rowCount(), 0);
    EXPECT_EQ(n->child(0)->text(), QStringLiteral("199.1 - Caja General"));
}

// Three fields are changed before a single click, and all of them must be stored by it.
TEST_F(ModCtasBase, ChangingTheNatureTypeAndTitleOfAMajorAccount) {
    abreBase();
    const int cajas = idBase(QStringLiteral("101"));
    TfrmModCtasBase *m = modifica(cajas);
    elige(m->ui->cbxNaturaleza, QStringLiteral("Acreedora"));
    elige(m->ui->cbxTipoCuenta, QStringLiteral("Orden"));
    elige(m->ui->cbxTitulo, QStringLiteral("PASIVO"));
    // The chosen entry's text is read before the click, which closes the window, and is then
    // compared with the stored title and the parent node.
    const QString nuevoTitulo = m->ui->cbxTitulo->currentText();
    QTest::mouseClick(m->ui->btnModificar, Qt::LeftButton);
    EXPECT_TRUE(w->frmMod.isNull());
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(texto("naturaleza", cajas), QStringLiteral("Acreedora"));
    EXPECT_EQ(texto("tipocuenta", cajas), QStringLiteral("Orden"));
    EXPECT_EQ(texto("nomctatitulo", cajas), nuevoTitulo);
    // Its subaccounts follow the major account.
    const int caja = idBase(QStringLiteral("101.1"));
    EXPECT_EQ(texto("naturaleza", caja), QStringLiteral("Acreedora"));
    EXPECT_EQ(texto("nomctatitulo", caja), nuevoTitulo);
    // The node moved under the new title.
    QStandardItem *n = ArbolCuentas::Busca(*w->Arbol, cajas);
    ASSERT_NE(n, nullptr);
    ASSERT_NE(n->parent(), nullptr);
    EXPECT_EQ(n->parent()->text(), nuevoTitulo);
}

TEST_F(ModCtasBase, RefusalsKeepTheWindowAndWriteNothing) {
    abreBase();
    const int cajas = idBase(QStringLiteral("101"));
    TfrmModCtasBase *m = modifica(cajas);
    struct Caso {
        const char *nombre;
        std::function<void(Ui::TfrmModCtasBase &)> prepara;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"no name", [](auto &u) { u.edtNomCuenta->setText(QStringLiteral(" ")); },
         "Especifique el cambio en el nombre de la cuenta"},
        {"a dash in the name", [](auto &u) { u.edtNomCuenta->setText(QStringLiteral("CAJAS - CHICAS")); },
         "El nombre de la cuenta no puede incluir el siguiente caracter \" - \" "},
        {"the name of another major account", [](auto &u) { u.edtNomCuenta->setText(QStringLiteral("BANCOS")); },
         "Ya existe una cuenta de mayor con ese nombre. "},
        {"no number", [](auto &u) { u.edtNumCuenta->clear(); }, "Especifique el cambio en el numero de la cuenta"},
        {"the number of another major account", [](auto &u) { u.edtNumCuenta->setText(QStringLiteral("102")); },
         "Ya existe una cuenta de mayor con ese número o posicion. "},
        {"no nature", [](auto &u) { u.cbxNaturaleza->setCurrentIndex(-1); },
         "Especifique el cambio de la naturaleza de la cuenta"},
        {"no title", [](auto &u) { u.cbxTitulo->setCurrentIndex(-1); },
         "Especifique el cambio de título de la cuenta seleccionada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Puts the stored values back into the still open window. Without it the name BANCOS would
        // remain from an earlier case and be refused before the number was looked at.
        m->FormShow();
        c.prepara(*m->ui);
        dlg->clear();
        QTest::mouseClick(m->ui->btnModificar, Qt::LeftButton);
        // Ends the test if the window has closed, since the remaining cases go on using m.
        ASSERT_FALSE(w->frmMod.isNull());
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(texto("numcuentacontable", cajas), QStringLiteral("101"));
        EXPECT_EQ(texto("nomcuentacontable", cajas), QStringLiteral("CAJAS CHICAS"));
    }
}

TEST_F(ModCtasBase, ASubaccountChangesOnlyItsNameAndPosition) {
    abreBase();
    const int caja = idBase(QStringLiteral("101.1"));
    TfrmModCtasBase *m = modifica(caja);
    EXPECT_TRUE(m->ui->ckbNo->isChecked());
    EXPECT_EQ(m->ui->edtCtaMayor->text(), QStringLiteral("101 CAJAS CHICAS"));
    // Nature and title belong to the major account and its subaccounts follow them, so they cannot
    // be edited here.
    EXPECT_FALSE(m->ui->cbxNaturaleza->isEnabled());
    EXPECT_FALSE(m->ui->cbxTitulo->isEnabled());
    m->ui->pgcDetallesCuenta->setCurrentWidget(m->ui->tbsEstadoCuenta);
    EXPECT_FALSE(m->ui->btnActivar->isEnabled());
    EXPECT_FALSE(m->ui->btnDesactivar->isEnabled());
    m->FormShow();
    m->ui->edtNomCuenta->setText(QStringLiteral("Caja Principal"));
    // For a subaccount the field takes only the position: 5 under 101 is stored as 101.5. For a
    // major account it takes the whole number.
    m->ui->edtNumCuenta->setText(QStringLiteral("5"));
    QTest::mouseClick(m->ui->btnModificar, Qt::LeftButton);
    EXPECT_TRUE(w->frmMod.isNull());
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(texto("nomcuentacontable", caja), QStringLiteral("Caja Principal"));
    EXPECT_EQ(texto("numcuentacontable", caja), QStringLiteral("101.5"));
    EXPECT_EQ(ArbolCuentas::Busca(*w->Arbol, caja)->text(), QStringLiteral("101.5 - Caja Principal"));
}

TEST_F(ModCtasBase, ADoubleClickOnAnotherAccountShowsItAndAReloadedTreeIsLeftAlone) {
    abreBase();
    const int cajas = idBase(QStringLiteral("101"));
    const int bancos = idBase(QStringLiteral("102"));
    TfrmModCtasBase *m = modifica(cajas);
    // This edit is never saved. Choosing another account must discard it, and the end of the test
    // checks that 101 still has its old name.
    m->ui->edtNomCuenta->setText(QStringLiteral("EFECTIVO"));
    // Another account chosen while the window is open: its own values show.
    EXPECT_EQ(modifica(bancos), m);
    EXPECT_EQ(m->ui->edtNomCuenta->text(), QStringLiteral("BANCOS"));
    // The tree reloaded: closing after a change touches no node.
    w->btnActualizarClick();
    // The tree was reloaded before this change, so its nodes are not the ones that existed when
    // the window took up the account.
    m->ui->edtNomCuenta->setText(QStringLiteral("BANCOS NACIONALES"));
    QTest::mouseClick(m->ui->btnModificar, Qt::LeftButton);
    EXPECT_TRUE(w->frmMod.isNull());
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(texto("nomcuentacontable", bancos), QStringLiteral("BANCOS NACIONALES"));
    EXPECT_EQ(texto("nomcuentacontable", cajas), QStringLiteral("CAJAS CHICAS"));
    // The row has the new name but the node still shows the old one: the reload came before the
    // save, and the closing window left the new tree alone.
    EXPECT_EQ(ArbolCuentas::Busca(*w->Arbol, bancos)->text(), QStringLiteral("102 - BANCOS"));
}

}  // namespace
