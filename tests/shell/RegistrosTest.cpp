// The central registries (windows, references, help documents, their links
// and the menu registry), their windows, the help button and the small
// central lookups of company entry and the main menu.
#include "ShellFixture.h"
#include "data/TfuncActivos.h"
#include "ui_TfrmEntradaDirecta.h"
#include "ui_TfrmEntradaEmpresas.h"
#include "ui_TfrmMenuPublico.h"

#include "platform/ui/Modal.h"
#include "shell/menu/AyudaDocumento.h"
#include "shell/menu/TfrmAltaMenus.h"
#include "shell/menu/TfrmAltaReferenciasForma.h"
#include "shell/menu/TfrmRegistrarDocumento.h"
#include "shell/menu/TfrmRegistrarForma.h"
#include "shell/menu/TfrmSelDocAyuda.h"

#include "ui_TfrmAltaMenus.h"
#include "ui_TfrmAltaReferenciasForma.h"
#include "ui_TfrmRegistrarDocumento.h"
#include "ui_TfrmRegistrarForma.h"
#include "ui_TfrmSelDocAyuda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeWidget>

using namespace qv;

namespace {

// The library on the demo firm, as the main menu leaves it.
class Registros : public test::ShellTest {
protected:
    // A skip raised inside the base SetUp returns only from that function, so it has to be checked
    // here before logging in.
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        login(database::DemoData::Usuario);
        ASSERT_TRUE(onFirm());
        // Messages recorded during login are dropped, because the tests compare the whole list of
        // shown texts.
        dlg->clear();
        // The document registry window stores this name as the user;
        // WindowAndDocumentRegistryDialogs looks for 'ADMIN' in the saved row.
        dbm->NomUsuario = QStringLiteral("ADMIN");
    }
    // Reads the first column of the first row by position, so the same helper serves for a COUNT,
    // an id or a level, whatever the column is called.
    int contar(const QString &sql) {
        db::Query c(dbm->cnnAdministrativo, sql);
        c.open();
        return c.field(c.fieldNames().value(0)).asInteger();
    }
};

// The calls build on each other: a link needs the id of a window and of a document, and optionally
// that of a reference belonging to the window. Each routine returns a positive id or a negative
// code, and the refusals checked here also leave their reason in MensajeError.
TEST_F(Registros, WindowsReferencesDocumentsAndLinksRoundTrip) {
    const int idForma = f->AltaForma(7, QStringLiteral("frmAltaChequesCFDI"), QStringLiteral("CHEQUES"),
                                     QStringLiteral("Pólizas de cheque"));
    ASSERT_GT(idForma, 0) << f->MensajeError.toStdString();
    // A success leaves the routine's default text (callers read it only on failure).
    EXPECT_EQ(f->MensajeError, QStringLiteral("Error desconocido. No se insertó el registró de la forma. "));

    // The first two rows each clash with the window registered above in one value only: number 8
    // reuses its name, and number 7 reuses its number. Either clash is enough for -224. The third
    // has a free number but a name of spaces, which counts as no name and gives -225.
    struct Rechazo {
        int numero;
        const char *nombre;
        int codigo;
        const char *mensaje;
    } rechazos[] = {
        {8, "frmAltaChequesCFDI", -224, "Ya se encuentra registrado ese número de forma y esa referencia. "},
        {7, "frmOtra", -224, "Ya se encuentra registrado ese número de forma y esa referencia. "},
        {9, "   ", -225, "No se pudo registrar la forma. "},
    };
    for (const Rechazo &r : rechazos) {
        EXPECT_EQ(f->AltaForma(r.numero, QString::fromUtf8(r.nombre), QString(), QString()), r.codigo) << r.nombre;
        EXPECT_EQ(f->MensajeError, QString::fromUtf8(r.mensaje));
    }

    const int idRef = f->AltaFormaReferencia(idForma, QStringLiteral("Traspaso Cta"));
    ASSERT_GT(idRef, 0);
    // A repeated reference and, below, a window id that does not exist share the code -225, so a
    // caller cannot tell them apart by the number.
    EXPECT_EQ(f->AltaFormaReferencia(idForma, QStringLiteral("Traspaso Cta")), -225);
    EXPECT_EQ(f->MensajeError, QStringLiteral("No se pudo registrar la referencia de la forma. "));
    EXPECT_EQ(f->AltaFormaReferencia(9999, QStringLiteral("X")), -225);

    const int idDoc = f->AltaDocumento(2, QStringLiteral("https://ayuda.example/"), QStringLiteral("Cheques.pdf"),
                                       QStringLiteral("Manual"), QStringLiteral("ADMIN"));
    ASSERT_GT(idDoc, 0);
    EXPECT_EQ(f->AltaDocumento(3, QString(), QStringLiteral("Cheques.pdf"), QString(), QStringLiteral("ADMIN")), -226);
    EXPECT_EQ(f->MensajeError, QStringLiteral("No se pudo insertar el registro del documento. "));
    const int idDoc2 = f->AltaDocumento(3, QStringLiteral("https://ayuda.example/"), QStringLiteral("Traspasos.pdf"),
                                        QString(), QStringLiteral("ADMIN"));

    // Nothing linked yet.
    EXPECT_EQ(f->BuscaDocAyuda(QStringLiteral("frmAltaChequesCFDI"), QString()), QString());
    // Reference 0 links the document to the window itself; a real reference id links it to that
    // reference alone. The two links live side by side, and BuscaDocAyuda picks one by whether a
    // reference text is passed.
    const int idLiga = f->AltaFormaDocAyuda(idForma, 0, idDoc, QStringLiteral("ADMIN"));
    ASSERT_GT(idLiga, 0);
    EXPECT_GT(f->AltaFormaDocAyuda(idForma, idRef, idDoc2, QStringLiteral("ADMIN")), 0);
    EXPECT_EQ(f->BuscaDocAyuda(QStringLiteral("frmAltaChequesCFDI"), QString()),
              QStringLiteral("https://ayuda.example/Cheques.pdf"));
    EXPECT_EQ(f->BuscaDocAyuda(QStringLiteral("frmAltaChequesCFDI"), QStringLiteral("Traspaso Cta")),
              QStringLiteral("https://ayuda.example/Traspasos.pdf"));
    // A reference without a link opens nothing, even when the window has one.
    EXPECT_EQ(f->BuscaDocAyuda(QStringLiteral("frmAltaChequesCFDI"), QStringLiteral("Otra")), QString());
    // The quote has to reach the query as part of the name. Taken as SQL, the condition would hold
    // for every row and some document would come back instead of an empty text.
    EXPECT_EQ(f->BuscaDocAyuda(QStringLiteral("frm' OR '1'='1"), QString()), QString());

    // A new document for a linked window replaces the link.
    EXPECT_EQ(f->AltaFormaDocAyuda(idForma, 0, idDoc2, QStringLiteral("ADMIN")), idLiga);
    // The call above returned the id of the first link, so the row was changed in place and the
    // window still has a single link of its own.
    EXPECT_EQ(f->BuscaDocAyuda(QStringLiteral("frmAltaChequesCFDI"), QString()),
              QStringLiteral("https://ayuda.example/Traspasos.pdf"));
    // An unknown document id is refused with a code, and no new link is made.
    EXPECT_EQ(f->AltaFormaDocAyuda(idForma, 0, 9999, QStringLiteral("ADMIN")), -225);
    EXPECT_EQ(f->MensajeError, QStringLiteral("No se pudo registrar la relación de la forma y documento de ayuda. "));
    // The demo link of the chart-of-accounts window.
    EXPECT_EQ(f->BuscaDocAyuda(QStringLiteral("frmAltaCuentasContables"), QString()),
              QStringLiteral("https://ayuda.quorvanta.example/CatalogoCuentas.pdf"));
}

TEST_F(Registros, MenuRegistryCodes) {
    // The id is looked up by name, so the test does not depend on the number the demo data gave
    // this entry.
    const int idConfig =
        contar(QStringLiteral("SELECT idmenu FROM conta_general.menus WHERE nommenu = 'CONFIGURACION'"));
    ASSERT_GT(idConfig, 0);
    // Each row is meant to fail on one rule: blank name -25, negative level -26, level above 0
    // without a parent -28, parent not found -27. Parent 0 means none, which is why levels 1 and 2
    // both give -28 with it.
    struct Caso {
        const char *nombre;
        int nivel, antecesor;
        int codigo;
        const char *mensaje;
    } casos[] = {
        {" ", 1, 0, -25, "Debe estar capturado el nombre del menú. "},
        {"Nuevo", -1, 0, -26, "Debe indicar el nivel del menú. "},
        {"Nuevo", 1, 0, -28, "Para ese nivel debe indicar un menu antecesor. "},
        {"Nuevo", 2, 0, -28, "Para ese nivel debe indicar un menu antecesor. "},
        {"Nuevo", 2, 99999, -27, "Debe indicar el menu antecesor. "},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(f->AltaMenus(QString::fromUtf8(c.nombre), c.nivel, c.antecesor, QString(), false), c.codigo)
            << c.nombre << " " << c.nivel;
        EXPECT_EQ(f->MensajeError, QString::fromUtf8(c.mensaje));
    }
    // The parent must be on the level above.
    EXPECT_EQ(f->AltaMenus(QStringLiteral("Nuevo"), 2, idConfig, QString(), false), -27);

    // CONFIGURACION is a top entry, level 0, so level 1 fits under it while the level 2 tried just
    // before gave -27. Unlike AltaForma, a success here leaves MensajeError empty.
    const int id = f->AltaMenus(QStringLiteral("Bancos"), 1, idConfig, QStringLiteral("frmAltaBancos"), true);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(f->MensajeError.isEmpty());
    // The saved row is read back through the view. The position was not passed in: the routine
    // works it out from the entries already under the same parent, here one, so the new entry gets
    // 2.
    db::Query m(dbm->cnnAdministrativo, QStringLiteral("SELECT nivel, posicion, idantecesor, forma, conmayusculas "
                                                       "FROM conta_general.vista_menus WHERE idmenu = :id"));
    m.bind(QStringLiteral("id"), id);
    m.open();
    EXPECT_EQ(m.field(QStringLiteral("nivel")).asInteger(), 1);
    EXPECT_EQ(m.field(QStringLiteral("posicion")).asInteger(), 2);  // after "Alta de Menús"
    EXPECT_EQ(m.field(QStringLiteral("idantecesor")).asInteger(), idConfig);
    EXPECT_EQ(m.field(QStringLiteral("forma")).asString(), QStringLiteral("frmAltaBancos"));
    EXPECT_TRUE(m.field(QStringLiteral("conmayusculas")).asBoolean());
    // A top entry takes no parent.
    const int top = f->AltaMenus(QStringLiteral("NUEVO"), 0, idConfig, QString(), false);
    // The parent passed for a level 0 entry is ignored rather than refused: the entry is saved,
    // and its stored parent is 0 instead of idConfig.
    ASSERT_GT(top, 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT idantecesor FROM conta_general.menus WHERE nommenu = 'NUEVO'")), 0);
}

// Drives the window through its tree and its fields. The tree hangs everything from one PRINCIPAL
// node, so an entry of level 0 sits at tree depth 1, and the depth of the chosen node is the level
// of what is added under it.
TEST_F(Registros, MenuRegistryWindowAddsUnderTheChosenNode) {
    auto *w = new TfrmAltaMenus(frmMenuPublico);
    w->show();
    QTreeWidget *t = w->ui->trvMenus;
    ASSERT_EQ(t->topLevelItemCount(), 1);
    QTreeWidgetItem *raiz = t->topLevelItem(0);
    EXPECT_EQ(raiz->text(0), QStringLiteral("PRINCIPAL"));
    ASSERT_EQ(raiz->childCount(), 2);
    EXPECT_EQ(raiz->child(0)->text(0), QStringLiteral("CONTABILIDAD"));
    EXPECT_FALSE(raiz->child(0)->isExpanded());
    QTreeWidgetItem *config = raiz->child(1);
    ASSERT_EQ(config->childCount(), 1);
    EXPECT_EQ(config->child(0)->text(0), QStringLiteral("Alta de Menús"));

    // Nothing selected: nothing happens; no title: the message.
    w->ui->edtNomMenu->setText(QStringLiteral("Bancos"));
    t->clearSelection();
    // A title is present and no node is chosen, so saving ends without a message or a new row.
    w->btnGuardarClick();
    EXPECT_TRUE(dlg->shown().isEmpty());
    w->ui->edtNomMenu->clear();
    // There is still no node chosen, yet now the message appears: the title is checked before the
    // selection.
    w->btnGuardarClick();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture el título para el menú")});

    // Under CONFIGURACION (tree level 1): level 1, parent CONFIGURACION.
    dlg->clear();
    // Making the node current is enough for the window to take it as the parent; the label shows
    // which one is in force.
    t->setCurrentItem(config);
    EXPECT_EQ(w->ui->lblMenuSeleccionado->text(), QStringLiteral("CONFIGURACION"));
    QTest::keyClicks(w->ui->edtNomMenu, QStringLiteral("Bancos"));
    // Return walks the focus forward through the fields until it reaches the save button, where
    // one more Return saves. The whole entry can be made from the keyboard.
    QTest::keyClick(w->ui->edtNomMenu, Qt::Key_Return);
    QTest::keyClicks(w->ui->edtForma, QStringLiteral("frmAltaBancos"));
    QTest::keyClick(w->ui->edtForma, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->btnGuardar);
    QTest::keyClick(w->ui->btnGuardar, Qt::Key_Return);
    EXPECT_TRUE(dlg->shown().isEmpty()) << dlg->texts().join("|").toStdString();
    EXPECT_GT(w->Resultado, 0);
    EXPECT_EQ(w->NivelMenu, 1);
    // The new node is added to the tree at once, without a refresh, and the title field is emptied
    // for the next entry.
    EXPECT_EQ(config->childCount(), 2);
    EXPECT_TRUE(w->ui->edtNomMenu->text().isEmpty());
    // The join proves both facts together: the level stored is 1 and the parent id stored is that
    // of CONFIGURACION, not merely some valid id.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM conta_general.vista_menus m JOIN conta_general.menus p "
                                    "ON p.idmenu = m.idantecesor WHERE m.nommenu = 'Bancos' AND m.nivel = 1 "
                                    "AND p.nommenu = 'CONFIGURACION'")),
              1);

    // Under "Alta de Menús" (tree level 2).
    t->setCurrentItem(config->child(0));
    // The chosen node is at depth 2, so the new entry gets level 2 with "Alta de Menús", itself
    // level 1, as its parent.
    w->ui->edtNomMenu->setText(QStringLiteral("Submenú"));
    w->btnGuardarClick();
    EXPECT_EQ(contar(QStringLiteral("SELECT nivel FROM conta_general.menus WHERE nommenu = 'Submenú'")), 2);

    // Refreshing reads the registry again.
    w->btnActualizarClick();
    // The nodes are fetched again from the top, since a tree that is filled anew does not keep the
    // items held in raiz and config. The two children are "Alta de Menús" and "Bancos"; "Submenú"
    // hangs one level lower.
    EXPECT_EQ(t->topLevelItem(0)->child(1)->childCount(), 2);
    w->close();
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

// Opens the window through its menu action, because hiding the main menu and bringing it back on
// close are part of what is checked. The demo data already holds one linked window, and the one
// registered first here has no link.
TEST_F(Registros, HelpLinkWindowLinksAWindowToADocument) {
    ASSERT_GT(f->AltaForma(5, QStringLiteral("frmAltaClientes"), QStringLiteral("CLIENTES"), QString()), 0);
    frmMenuPublico->Item(QStringLiteral("ConfigurarDocumentosdeAyuda1"))->trigger();
    ASSERT_NE(frmSelDocAyuda, nullptr);
    TfrmSelDocAyuda &w = *frmSelDocAyuda;
    EXPECT_FALSE(frmMenuPublico->isVisible());
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("  -  CONFIGURAR DOCUMENTOS DE AYUDA")));
    QSortFilterProxyModel *g = w.filtro();
    ASSERT_EQ(g->rowCount(), 2);  // both registered windows, linked or not
    // Row 0 is the new, unlinked window and row 1 the demo one. The steps below address rows by
    // this order.
    EXPECT_EQ(g->index(0, TfrmSelDocAyuda::ColForma).data().toString(), QStringLiteral("frmAltaClientes"));
    EXPECT_EQ(g->index(1, TfrmSelDocAyuda::ColDocumento).data().toString(), QStringLiteral("CatalogoCuentas.pdf"));
    // The choices start with an entry of one space, ahead of the registered document names.
    EXPECT_EQ(w.DocumentosRegistrados(), (QStringList{QStringLiteral(" "), QStringLiteral("CatalogoCuentas.pdf")}));

    // The rows are counted on the filter model. "frmAltaCl" fits frmAltaClientes but not
    // frmAltaCuentasContables, so one row stays, and clearing the text brings back both.
    w.ui->edtBuscarForma->setText(QStringLiteral("frmAltaCl"));
    EXPECT_EQ(g->rowCount(), 1);
    w.ui->edtBuscarForma->clear();
    EXPECT_EQ(g->rowCount(), 2);

    // The choice by itself only edits the row; the link is written by the save that follows, and
    // BuscaDocAyuda then finds it.
    w.EligeDocumento(0, QStringLiteral("CatalogoCuentas.pdf"));
    w.btnGuardarClick();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Registro completado correctamente")});
    EXPECT_EQ(f->BuscaDocAyuda(QStringLiteral("frmAltaClientes"), QString()),
              QStringLiteral("https://ayuda.quorvanta.example/CatalogoCuentas.pdf"));
    // The id of the new link is put back into the row after saving, without reopening the window.
    EXPECT_FALSE(g->index(0, TfrmSelDocAyuda::ColIDFormaDocAyuda).data().toString().isEmpty());
    // Unchanged rows are not sent again.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM conta_general.\"formas documentos ayuda\"")), 2);

    w.close();
    // Lets the events left by the close run before the main menu is expected to be visible again.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

TEST_F(Registros, WindowAndDocumentRegistryDialogs) {
    TfrmRegistrarForma forma;
    forma.show();
    // The window proposes the next number. The demo data has one window, so 2 is offered, and
    // after the save below it moves on to 3.
    EXPECT_EQ(forma.ui->edtNumForma->text(), QStringLiteral("2"));
    EXPECT_FALSE(forma.ui->cbxNomForma->isVisible());
    forma.btnGuardarClick();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture el nombre de la forma")});
    EXPECT_EQ(forma.focusWidget(), forma.ui->edtNomForma);
    dlg->clear();
    forma.ui->edtNomForma->setText(QStringLiteral("frmAltaFicha"));
    forma.ui->edtCaption->setText(QStringLiteral("FICHA"));
    forma.btnGuardarClick();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró correctamente")});
    EXPECT_EQ(forma.ui->edtNumForma->text(), QStringLiteral("3"));
    EXPECT_TRUE(forma.ui->edtNomForma->text().isEmpty());

    // Choosing a registered window and editing its references.
    forma.btnSeleccionarClick();
    // Choosing replaces typing: the list of registered windows appears and the save button goes
    // away, so this mode cannot register a window.
    EXPECT_TRUE(forma.ui->cbxNomForma->isVisible());
    EXPECT_FALSE(forma.ui->btnGuardar->isVisible());
    const int i = forma.ui->cbxNomForma->findText(QStringLiteral("frmAltaFicha"));
    // findText gives -1 when the name is missing; stopping here keeps the later steps from working
    // on no selection.
    ASSERT_GT(i, 0);
    forma.ui->cbxNomForma->setCurrentIndex(i);
    // Setting the index from code does not emit the activated signal of QComboBox, so the handler
    // is called by hand. It loads IDForma, which the references window needs.
    forma.cbxNomFormaSelect();
    EXPECT_GT(forma.IDForma, 0);
    EXPECT_EQ(forma.ui->edtCaption->text(), QStringLiteral("FICHA"));
    dlg->clear();
    {
        // The references window is modal and holds the click call until it closes. The driver must
        // therefore exist before the click; it does its work while the window is open and ends it
        // with reject.
        ui::ScopedModalDriver driver([&](QDialog &d) {
            auto &refs = static_cast<TfrmAltaReferenciasForma &>(d);
            EXPECT_EQ(refs.IDForma, forma.IDForma);
            QTableWidget *g = refs.ui->grdReferencias;
            // A window without references starts with one empty row, ready to type in. The
            // reference text goes in column 1.
            ASSERT_EQ(g->rowCount(), 1);
            g->item(0, 1)->setText(QStringLiteral("Cobranza"));
            QTest::keyClick(g, Qt::Key_Return);  // a new row under the last one
            ASSERT_EQ(g->rowCount(), 2);
            g->item(1, 1)->setText(QStringLiteral("Anticipo"));
            refs.btnGuardarClick();
            d.reject();
        });
        forma.btnReferenciasClick();
        EXPECT_EQ(driver.opened(), 1);
    }
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Registro completado correctamente")});
    // Both rows were stored by the single save, although the window was then closed with reject.
    // The count covers the whole table, so it relies on the demo data having no references.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM conta_general.\"formas referencias\"")), 2);

    // Without a window chosen the references window says so.
    TfrmAltaReferenciasForma sinForma;
    dlg->clear();
    // IDForma was never set, so the message comes as soon as the window is shown, before any
    // button is pressed.
    sinForma.show();
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("No está seleccionada ninguna forma, no se pueden registrar referencias")});

    TfrmRegistrarDocumento doc;
    doc.show();
    // As with windows, the next number is proposed: one demo document gives 2. The address comes
    // filled in with the folder of the demo document.
    EXPECT_EQ(doc.ui->edtNumDocAyuda->text(), QStringLiteral("2"));
    EXPECT_EQ(doc.ui->edtURLDocAyuda->text(), QStringLiteral("https://ayuda.quorvanta.example/"));
    dlg->clear();
    doc.btnGuardarClick();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture el nombre del documento")});
    dlg->clear();
    doc.ui->edtNomDocAyuda->setText(QStringLiteral("Fichas.pdf"));
    // The number is a free text field, so letters reach the save and must be refused there with
    // the offending text in the message.
    doc.ui->edtNumDocAyuda->setText(QStringLiteral("x1"));
    doc.btnGuardarClick();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("'x1' no es un número válido")});
    dlg->clear();
    // Only the number is corrected. The name typed earlier has to survive the refusal, or this
    // save would ask for it again.
    doc.ui->edtNumDocAyuda->setText(QStringLiteral("2"));
    doc.btnGuardarClick();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró correctamente")});
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM conta_general.\"documentos ayuda\" "
                                    "WHERE nomdocayuda = 'Fichas.pdf' AND usuario = 'ADMIN'")),
              1);
}

// Runs each document through the same path as the help button: register window and document, link
// them, then ask for the help of that window. A refusal must show one message and must not reach
// the desktop.
TEST_F(Registros, HelpButtonOpensOnlyRegisteredWebOrFileDocuments) {
    QList<QUrl> abiertos;
    shell::abreUrlEnEscritorio = [&](const QUrl &u) {
        abiertos << u;
        return true;
    };
    QTemporaryDir dir;
    const QString manual = dir.filePath(QStringLiteral("manual.pdf"));
    {
        // The inner block closes the file, and so writes it out, before the loop looks for it on
        // disk.
        QFile archivo(manual);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write("%PDF-1.4");
    }
    const QString programa = dir.filePath(QStringLiteral("abre.sh"));
    {
        QFile archivo(programa);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write("#!/bin/sh\n");
        // The script exists and can be run, so its refusal comes from what it is and not from a
        // missing file, which is the case of frmFalta.
        archivo.setPermissions(archivo.permissions() | QFileDevice::ExeOwner);
    }
    // Web addresses and existing plain files open; a missing file, a program and a javascript
    // address do not. As url and nombre are joined without a separator, the folders carry a final
    // slash, and the last case becomes "javascript:alert(1)".
    struct Caso {
        QString forma, url, nombre;
        bool abre;
    } casos[] = {
        {QStringLiteral("frmWeb"), QStringLiteral("https://ayuda.example/"), QStringLiteral("Web.pdf"), true},
        {QStringLiteral("frmLocal"), dir.path() + QStringLiteral("/"), QStringLiteral("manual.pdf"), true},
        {QStringLiteral("frmFalta"), dir.path() + QStringLiteral("/"), QStringLiteral("no_existe.pdf"), false},
        {QStringLiteral("frmPrograma"), dir.path() + QStringLiteral("/"), QStringLiteral("abre.sh"), false},
        {QStringLiteral("frmScript"), QStringLiteral("javascript:"), QStringLiteral("alert(1)"), false},
    };
    int n = 10;
    for (const Caso &c : casos) {
        // The counter goes up before use, so the first case gets 11. A number already taken would
        // be refused with -224, hence a new one for each case.
        const int idF = f->AltaForma(++n, c.forma, QString(), QString());
        const int idD = f->AltaDocumento(n, c.url, c.nombre, QString(), QStringLiteral("ADMIN"));
        ASSERT_GT(f->AltaFormaDocAyuda(idF, 0, idD, QStringLiteral("ADMIN")), 0);
        abiertos.clear();
        dlg->clear();
        EXPECT_EQ(shell::abreDocumentoAyuda(c.forma), c.abre) << c.forma.toStdString();
        // The lists are cleared for each case, so an opened document means one address and no
        // message, and a refused one the reverse.
        EXPECT_EQ(abiertos.size(), c.abre ? 1 : 0);
        EXPECT_EQ(dlg->shown().size(), c.abre ? 0 : 1);
        if (!c.abre) {
            EXPECT_EQ(dlg->lastText(),
                      QStringLiteral("No se pudo abrir el documento de ayuda \"%1\".").arg(c.url + c.nombre));
        }
    }
    EXPECT_EQ(abiertos.isEmpty(), true);
    dlg->clear();
    // This window was never registered. The text differs from the one for a document that exists
    // in the registry but could not be opened.
    EXPECT_FALSE(shell::abreDocumentoAyuda(QStringLiteral("frmSinAyuda")));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No hay un documento de ayuda registrado para esta ventana.")});
    // The recording function refers to the local list abiertos, so it has to be replaced before
    // the test ends and the list is gone.
    shell::abreUrlEnEscritorio = [](const QUrl &) { return false; };
}

// Checks what callers get for known and for unknown values. Unknown ones give 0, false or an
// emptied text, so a caller must test for those values instead of waiting for an error.
TEST_F(Registros, CentralLookups) {
    // Starting from -1 shows that both values are really written, since 0 is itself a possible
    // result.
    int maximo = -1, minimo = -1;
    EXPECT_EQ(f->RangoEjercicios(maximo, minimo), 1);
    EXPECT_EQ(maximo, 2030);
    EXPECT_EQ(minimo, 2010);
    sqlCentral(QStringLiteral("DELETE FROM conta_general.constantes"));
    // With the table empty the call still returns 1 and sets both years to 0, so the return value
    // does not tell whether a range is defined.
    EXPECT_EQ(f->RangoEjercicios(maximo, minimo), 1);
    EXPECT_EQ(maximo, 0);
    EXPECT_EQ(minimo, 0);

    EXPECT_GT(f->IDRegimenPorTipo(QStringLiteral("Persona Moral")), 0);
    // The text is compared as a whole, quote included, and matches nothing; read as SQL it would
    // have matched a row.
    EXPECT_EQ(f->IDRegimenPorTipo(QStringLiteral("persona moral' OR 1=1 --")), 0);
    EXPECT_GT(f->IDMonedaPorTipo(QStringLiteral("Pesos")), 0);
    EXPECT_EQ(f->IDMonedaPorTipo(QStringLiteral("Yenes")), 0);
    QString descripcion = QStringLiteral("x");
    f->DescMonedaPorID(f->IDMonedaPorTipo(QStringLiteral("Pesos")), descripcion);
    EXPECT_FALSE(descripcion.isEmpty());
    // Id 0 is what IDMonedaPorTipo gives for an unknown currency. The earlier description must be
    // emptied, not left from the previous call.
    f->DescMonedaPorID(0, descripcion);
    EXPECT_TRUE(descripcion.isEmpty());

    QString clave = QStringLiteral("x");
    // With no key set the output is emptied, replacing the "x" put there beforehand.
    f->ClaveModuloContador(1, clave);
    EXPECT_TRUE(clave.isEmpty());
    setModuleKey(QStringLiteral("k"));
    f->ClaveModuloContador(1, clave);
    // What comes back is the hash and not the key itself, so it has to be checked with
    // PasswordHash::verify; comparing it with the typed text would fail.
    EXPECT_TRUE(os::PasswordHash::verify(QStringLiteral("k"), clave));
    f->ClaveModificarContador(999, clave);
    EXPECT_TRUE(clave.isEmpty());

    // A message left from an earlier call must not outlive a successful check.
    f->MensajeError = QStringLiteral("anterior");
    EXPECT_TRUE(f->ValidaVersion(QStringLiteral("2")));
    EXPECT_TRUE(f->MensajeError.isEmpty());
    EXPECT_FALSE(f->ValidaVersion(QStringLiteral("1")));

    EXPECT_EQ(f->PasarMeses(2024), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM \"mes cierres\" WHERE ejercicio = 2024")), 12);
    // Running it again for the same year succeeds too and leaves twelve months, not twenty-four,
    // so callers may repeat it.
    EXPECT_EQ(f->PasarMeses(2024), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM \"mes cierres\" WHERE ejercicio = 2024")), 12);

    // No truck, asset type or state used from here on exists, and each lookup answers with its
    // neutral value: false, id 0 or a zero amount.
    EXPECT_FALSE(f->CamionTieneOtroChofer(999, 1));
    EXPECT_EQ(f->UltimaLiquidacionCamion(999), 0);
    EXPECT_TRUE(f->LecturaFinalLiquidacion(999, 1).isZero());
    EXPECT_EQ(TfuncActivos(*f).IDClasificacionActivoPorNombre(QStringLiteral("No existe")), 0);
    EXPECT_EQ(TfuncActivos(*f).IDTipoActivo(QStringLiteral("x"), QStringLiteral("y")), 0);
    EXPECT_TRUE(TfuncActivos(*f).LimiteDepreciacionTipoActivo(999).isZero());
    EXPECT_EQ(f->IDEntidadFederativaPorNombre(QStringLiteral("No existe")), 0);
}

}  // namespace
