// The items of both menu trees: caption and place, what each opens with
// which mode fields and title, the items that choose their window at the
// click, the direct actions, and the items whose window this build lacks.
//
// The windows the menu opens are, for the most part, built elsewhere; here
// each class that is not registered for real is stood in for by a window
// that records the mode fields written to it, registered under the class's
// name for the length of a test.
#include "ShellFixture.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/TfrmAltaMenus.h"
#include "shell/menu/TfrmSelDocAyuda.h"
#include "ui_TfrmMenuPublico.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTextStream>

using namespace qv;
using qv::shell::VentanasRegistro;

namespace {

// suple() gives each replacement window a writer and a reader for these names and no others. A
// mode field that the fixture or a test case names must be listed here, or there is nothing to
// record it for the comparison.
const char *const CamposDeModo[] = {"VersionCFDI",   "ModoConsulta",    "ModoRecreacion", "EsElectronica",
                                    "ConCartaPorte", "TipoComprobante", "TipoProducto",   "TipoMoneda",
                                    "TipoDocumento", "PermiteConsulta", "EsCBB",          "TipoNota",
                                    "TipoPersona",   "TipoProveedor",   "TipoCliente",    "EsActualizacionCatalogo",
                                    "IDMoneda",      "TipoPoliza",      "TipoNomina",     "TipoBeneficiario",
                                    "TipoOperacion", "NumReporte",      "TipoReporte",    "SoloMayores",
                                    "TipoUnidad"};

// Stands in for a module window: remembers its class and the mode fields the
// opener wrote; has the heading label and the two lists the menu may touch.
class VentanaSuplente : public QWidget {
public:
    // Qt::Window makes it a top-level window although it has an owner. The starting state is
    // chosen so that a change by the menu shows: the label sits at x = 10 with the text "TÍTULO",
    // and the tests compare with exactly these values when an item should leave the heading alone.
    explicit VentanaSuplente(QWidget *duenio) : QWidget(duenio, Qt::Window) {
        lblTitulo = new QLabel(QStringLiteral("TÍTULO"), this);
        lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
        lblTitulo->move(10, 8);
        for (const char *n : {"cbxTipoProducto", "cbxTipoReporte"}) {
            auto *c = new QComboBox(this);
            c->setObjectName(QString::fromLatin1(n));
            c->addItems({QStringLiteral("Primero"), QStringLiteral("Segundo")});
            // Both lists start on the second entry because a filled list would otherwise stand at
            // 0, and an item that resets a list to 0 could not be told from one that leaves it
            // untouched.
            c->setCurrentIndex(1);
        }
    }
    // Filled in by the creator that suple() registers. One C++ type plays every replaced class, so
    // this name is what tells which of them the menu asked for.
    QString clase;
    // Keyed by field name and filled by the registered writers. A field that was not written has
    // no key, so the key list shows exactly which modes the opener set.
    QVariantMap escritos;
    QLabel *lblTitulo = nullptr;
};
// The window created last through a creator of suple(). As a QPointer it turns null when the
// window is destroyed, so it does not dangle between clicks.
QPointer<VentanaSuplente> ultimaSuplente;

// Each test starts logged in as the ordinary demo user, on the firm database, with the main menu
// open and no dialogs recorded. Tests reach items through click(), which needs the item enabled,
// so they call suple() first for classes that may not be registered.
class MenuItems : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A skip raised in the base SetUp() returns from that function alone. Without this check
        // the login below would run with nothing prepared.
        if (IsSkipped()) return;
        login(database::DemoData::Usuario);
        ASSERT_NE(frmMenuPublico, nullptr);
        ASSERT_TRUE(onFirm());
        // Dialogs recorded up to here belong to the login. Tests count the shown dialogs from
        // zero.
        dlg->clear();
        // The walk's company: key, person type and receipts setting fixed.
        dbm->ClaveEmpresa = QStringLiteral("GENERAL");
        dbm->TipoPersona = QStringLiteral("Moral");
        dbm->ReciboCon = false;
        // The mixed case and the accented letters make the title checks cover upper-casing beyond
        // ASCII: the final "Ñandú" must come out as "ÑANDÚ".
        dbm->RazonSocial = QStringLiteral("Escuela Kemper Urgate Ñandú");
    }
    // The registry is reached through static calls and outlives the fixture, so the replacements
    // have to be withdrawn here. Otherwise the next test would find those names registered and
    // take them for real windows. After a skipped SetUp() the list is empty and nothing is
    // withdrawn.
    void TearDown() override {
        for (const QString &c : suplidas_) VentanasRegistro::retira(c);
        suplidas_.clear();
        ShellTest::TearDown();
    }
    // Dereferences the global menu pointer, which the SetUp() assertion has checked. It is read
    // anew at each call, so do not use it once a test has made the menu go away.
    TfrmMenuPublico &menu() { return *frmMenuPublico; }

    // Registers a stand-in under every class name not registered for real.
    void suple(const QStringList &clases) {
        for (const QString &clase : clases) {
            // Registered names are passed over, which protects the real windows and also absorbs
            // duplicates: when a class comes twice in the list, the second finds the first already
            // registered and suplidas_ keeps the name once.
            if (clase.isEmpty() || VentanasRegistro::registrada(clase)) continue;
            shell::ClaseVentana c;
            c.clase = clase;
            // The name is captured by value because the creator runs later, at the click, when the
            // loop variable is gone.
            c.crea = [clase](QWidget *duenio) -> QWidget * {
                auto *w = new VentanaSuplente(duenio);
                w->clase = clase;
                ultimaSuplente = w;
                return w;
            };
            for (const char *n : CamposDeModo) {
                const QString campo = QString::fromLatin1(n);
                // The accessors also capture their field name by value. Reading a field that was
                // not written gives an invalid QVariant, the default of value().
                c.campos.push_back({campo,
                                    [campo](QWidget *w, const QVariant &v) {
                                        // The unchecked cast holds because this entry's creator
                                        // makes nothing but VentanaSuplente. An accessor must not
                                        // be paired with a creator of another type.
                                        static_cast<VentanaSuplente *>(w)->escritos.insert(campo, v);
                                    },
                                    [campo](const QWidget *w) {
                                        return static_cast<const VentanaSuplente *>(w)->escritos.value(campo);
                                    }});
            }
            VentanasRegistro::registra(c);
            suplidas_ << clase;
        }
        // Makes the menu look at the registry again. Items whose window was missing stay disabled
        // until then, and triggering a disabled action does nothing.
        menu().ActivaItems();
    }

    // Every item shown, whatever the profile hides (a hidden action cannot be
    // clicked); the menu's show applies the profile again.
    void muestraTodo() {
        // The entries of the pop-up menu are left as the menu set them; the rest, including
        // submenus, are made visible.
        const QList<QAction *> emergente = menu().popMenu->actions();
        for (QAction *a : menu().findChildren<QAction *>())
            if (!emergente.contains(a)) a->setVisible(true);
        for (QMenu *m : menu().findChildren<QMenu *>())
            if (m != menu().popMenu) m->menuAction()->setVisible(true);
    }

    // Clicks an item and gives the stand-in it opened (nullptr: none).
    VentanaSuplente *click(const QString &item) {
        // Cleared before the click so that a window left from an earlier item cannot be taken for
        // the result of this one.
        ultimaSuplente = nullptr;
        QAction *a = menu().Item(item);
        EXPECT_NE(a, nullptr) << item.toStdString();
        // EXPECT_NE records the failure but goes on, so the null pointer has to be stopped here.
        if (!a) return nullptr;
        // trigger() runs the connected code before it returns, so a window the item opened is
        // already in ultimaSuplente on the next line.
        a->trigger();
        return ultimaSuplente;
    }
    // Closes what an item opened; the menu shows again.
    void cierra(QWidget *w) {
        w->close();
        QCoreApplication::processEvents();
        // Deletions requested with deleteLater() can stay pending after processEvents() when no
        // event loop is running, as in a test. Sending them explicitly completes the clean-up
        // before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The expected window title: the company name in upper case under Mexican Spanish rules,
    // followed by the title as given. The argument brings its own separator, as in "  -  CERRAR
    // MESES", and any trailing blank counts in the comparison.
    QString caption(const QString &titulo) {
        return QLocale(QLocale::Spanish, QLocale::Mexico).toUpper(dbm->RazonSocial) + titulo;
    }
    void sqlFirma(const QString &sql) { firm().execute(sql); }

    // Names registered by suple(), and so the ones TearDown() withdraws. Taking a name out of the
    // list leaves its registration in place after the test.
    QStringList suplidas_;
};

// One row of the items fixture.
struct Esperado {
    // 1 means the tree of mnuPublico; any other number is checked against mnuPublico2.
    int arbol = 1;
    // Menu captions from the outermost inwards, the reverse of what antecesores() returns.
    QStringList ruta;
    QString item, texto, clase, titulo;
    // Entries of the form field=type:value, such as ModoConsulta=b:true; the walk over the items
    // decodes them.
    QStringList modos;
    // Heading the menu should write into the window; empty means that the label keeps its own
    // text.
    QString encabezado;
    // Expected x of the heading label; -1 means that the menu does not move it.
    int izquierda = -1;
    // Object name of the list the item resets to its first entry; empty when both lists keep their
    // selection.
    QString lista;
    bool deshabilitado = false;
};

// Reads one Esperado per fixture line, skipping blank lines and those starting with #. If the file
// does not open, the failure is recorded and the list comes back empty, which the caller's minimum
// count then stops.
QList<Esperado> leeItems() {
    // The environment variable takes precedence over the source folder compiled in, so the tests
    // can run against a tree in another place.
    const QString dir = qEnvironmentVariable("QV_SOURCE_DIR", QStringLiteral(QV_SOURCE_DIR_DEFAULT));
    QFile f(dir + QStringLiteral("/tests/fixtures/menu/items_menu.tsv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QTextStream in(&f);
    QList<Esperado> r;
    while (!in.atEnd()) {
        const QString linea = in.readLine();
        if (linea.startsWith(u'#') || linea.trimmed().isEmpty()) continue;
        const QStringList c = linea.split(u'\t');
        // Splitting keeps empty columns, so the positions stay fixed and a row needs all eleven
        // even when the last ones are empty. A shorter row is a test failure, but the rows after
        // it are still read.
        if (c.size() < 11) {
            ADD_FAILURE() << "fila incompleta: " << linea.toStdString();
            continue;
        }
        Esperado e;
        e.arbol = c[0].toInt();
        e.ruta = c[1].split(QStringLiteral(" › "));
        e.item = c[2];
        e.texto = c[3];
        e.clase = c[4];
        e.titulo = c[5];
        // Splitting an empty text would give one empty entry, and the walk would then expect a
        // mode field without a name.
        e.modos = c[6].isEmpty() ? QStringList() : c[6].split(u';');
        e.encabezado = c[7];
        // Converting an empty column would give 0, a valid position, so emptiness is turned into
        // -1 first.
        e.izquierda = c[8].isEmpty() ? -1 : c[8].toInt();
        e.lista = c[9];
        e.deshabilitado = c[10] == QLatin1String("D");
        r << e;
    }
    return r;
}

// The captions of the menus above an action, nearest first.
QStringList antecesores(QAction *a) {
    QStringList r;
    // Climbs from the action to the menu that holds it, then to that menu's own action, until an
    // action is in no menu. For an item in menu X under FACTURACION the result is X, FACTURACION.
    // The cast is valid because o starts as a QAction and is replaced by menu actions alone.
    for (QObject *o = a; o;) {
        QMenu *padre = nullptr;
        for (QObject *x : static_cast<QAction *>(o)->associatedObjects())
            if (auto *m = qobject_cast<QMenu *>(x)) padre = m;
        if (!padre) break;
        r << padre->title();
        o = padre->menuAction();
    }
    return r;
}

// Climbs like antecesores() but looks for a bar at each level before going up. Gives nullptr when
// the climb ends at an action that is in neither a bar nor a menu.
QMenuBar *arbolDe(QAction *a) {
    for (QObject *o = a; o;) {
        for (QObject *x : static_cast<QAction *>(o)->associatedObjects())
            if (auto *b = qobject_cast<QMenuBar *>(x)) return b;
        QMenu *padre = nullptr;
        for (QObject *x : static_cast<QAction *>(o)->associatedObjects())
            if (auto *m = qobject_cast<QMenu *>(x)) padre = m;
        if (!padre) return nullptr;
        o = padre->menuAction();
    }
    return nullptr;
}

// Every leaf of a tree, and the parents, by object name.
void hojas(QMenu *m, QStringList &r) {
    // Goes down into submenus and collects their leaves in display order, adding to r. Actions
    // without an object name, as separators usually are, are left out because the comparison goes
    // by name.
    for (QAction *a : m->actions()) {
        if (a->menu())
            hojas(a->menu(), r);
        else if (!a->objectName().isEmpty())
            r << a->objectName();
    }
}

// Registers the windows that are missing, then takes the fixture row by row: place in the tree,
// enabled state, click, opened window, close. The final loop checks the opposite direction, from
// the trees to the fixture.
TEST_F(MenuItems, EveryItemOfBothTreesHasItsCaptionPlaceAndModes) {
    const QList<Esperado> items = leeItems();
    // A short or empty fixture would let the loops below pass without checking much.
    ASSERT_GT(items.size(), 350);
    QStringList clases;
    for (const Esperado &e : items) {
        // The whole list is gathered before registering, because an item that chooses between
        // windows is enabled once every one of them exists.
        if (e.clase.startsWith(QLatin1String("Tfrm"))) clases << e.clase;
        clases << TfrmMenuPublico::ClasesDelItem(e.item);  // the other windows of a choice
    }
    // Must be read before suple(): afterwards the registry also holds the replacements, each class
    // would count as real, and the loop would skip every click.
    const QStringList reales = VentanasRegistro::clases();
    suple(clases);
    muestraTodo();

    // Position of the last checked item in each menu. Rows whose class does not start with "Tfrm"
    // take no part in the order check.
    std::map<QMenu *, int> ultimoIndice;
    QStringList vistos;
    for (const Esperado &e : items) {
        SCOPED_TRACE(e.item.toStdString());
        vistos << e.item;
        QAction *a = menu().Item(e.item);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), e.texto);
        EXPECT_EQ(arbolDe(a), e.arbol == 1 ? menu().mnuPublico : menu().mnuPublico2);
        // The path's menus are above the item, in order.
        QStringList arriba = antecesores(a);
        // Turned round to run from the outermost menu inwards, like the fixture's path.
        std::reverse(arriba.begin(), arriba.end());
        // Each search starts after the previous match, so the order counts but menus in between
        // are allowed. With A, B, C above the item, the path A, C matches at 0 and 2; the path C,
        // A matches C at 2 and then fails, searching from 3.
        int desde = 0;
        for (const QString &m : e.ruta) {
            const int i = arriba.indexOf(m, desde);
            EXPECT_GE(i, 0) << "falta el menú " << m.toStdString() << " sobre el item";
            if (i >= 0) desde = i + 1;
        }
        // The rows of the item tables follow their menu's order.
        for (QObject *x : a->associatedObjects())
            if (auto *m = qobject_cast<QMenu *>(x); m && e.clase.startsWith(QLatin1String("Tfrm"))) {
                const int i = int(m->actions().indexOf(a));
                if (ultimoIndice.count(m)) {
                    EXPECT_GT(i, ultimoIndice[m]);
                }
                // Stored even after a failed comparison, so one misplaced row is measured against
                // and then becomes the reference for the next.
                ultimoIndice[m] = i;
            }
        if (e.deshabilitado) {
            EXPECT_FALSE(a->isEnabled());
            // A disabled item is checked up to its place and state; there is nothing to click.
            continue;
        }
        EXPECT_TRUE(a->isEnabled());
        if (e.item == QLatin1String("mniTraspasoCatalogoBase")) continue;  // a test of its own

        if (!e.clase.startsWith(QLatin1String("Tfrm"))) {
            // Items that do nothing.
            if (!a->menu()) {
                // Entries with a submenu are not clicked, since opening a submenu is not an action
                // of the item.
                EXPECT_EQ(click(e.item), nullptr);
            }
            EXPECT_TRUE(menu().isVisible());
            EXPECT_TRUE(dlg->shown().isEmpty());
            continue;
        }
        if (reales.contains(e.clase)) continue;  // real windows: tests of their own

        VentanaSuplente *w = click(e.item);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->clase, e.clase);
        EXPECT_FALSE(menu().isVisible());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->parentWidget(), &menu());
        // This mark means that the menu leaves the title to the window itself, and a replacement
        // window sets none.
        if (e.titulo == QLatin1String("<window>")) {
            EXPECT_TRUE(w->windowTitle().isEmpty());
        } else {
            QString t = e.titulo;
            // The part in braces is replaced by what SimboloMoneda() returns for the text after
            // the colon, so the fixture does not fix the symbol. One such mark per title is
            // handled.
            static const QRegularExpression simbolo(QStringLiteral("\\{simbolo:([^}]*)\\}"));
            if (auto m = simbolo.match(t); m.hasMatch())
                t.replace(m.capturedStart(), m.capturedLength(), func->SimboloMoneda(m.captured(1)));
            EXPECT_EQ(w->windowTitle(), caption(t));
        }
        // Decodes the modes by prefix: b: is a boolean, i: an integer, the two x: forms are values
        // looked up at run time, and any other two-character prefix is cut off to leave text.
        // "NumReporte=i:3" expects the number 3. The x: forms must be tested before the last
        // branch, which would take them as text.
        QVariantMap esperados;
        for (const QString &par : e.modos) {
            const QString campo = par.section(u'=', 0, 0);
            // Everything after the first equals sign, so a value may itself contain one.
            const QString v = par.section(u'=', 1);
            if (v.startsWith(QLatin1String("b:")))
                esperados.insert(campo, v.mid(2) == QLatin1String("true"));
            else if (v.startsWith(QLatin1String("i:")))
                esperados.insert(campo, v.mid(2).toInt());
            else if (v == QLatin1String("x:numrep"))
                esperados.insert(campo, dbm->NumRepEdoCtaCtes);
            else if (v.startsWith(QLatin1String("x:idmoneda:")))
                esperados.insert(campo, func->IDMonedaPorTipo(v.mid(11)));
            else
                esperados.insert(campo, v.mid(2));
        }
        // Comparing the key lists catches a mode written without being expected as well as one
        // that is missing; the value loop alone would miss the first. Both maps keep their keys
        // sorted, so the order of writing does not matter.
        EXPECT_EQ(w->escritos.keys(), esperados.keys());
        for (auto it = esperados.begin(); it != esperados.end(); ++it)
            EXPECT_EQ(w->escritos.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(w->lblTitulo->text(), e.encabezado.isEmpty() ? QStringLiteral("TÍTULO") : e.encabezado);
        EXPECT_EQ(w->lblTitulo->x(), e.izquierda >= 0 ? e.izquierda : 10);
        for (const char *n : {"cbxTipoProducto", "cbxTipoReporte"}) {
            const QString lista = QString::fromLatin1(n);
            // The named list must have gone from 1 to 0, and the other must still be at 1.
            EXPECT_EQ(w->findChild<QComboBox *>(lista)->currentIndex(), e.lista == lista ? 0 : 1);
        }
        cierra(w);
        EXPECT_TRUE(menu().isVisible());
        // Only the month closing of the utilities asks something (its key).
        EXPECT_EQ(dlg->shown().size(), e.item == QLatin1String("mniCerrarMesesProv") ? 1 : 0)
            << dlg->texts().join(u'|').toStdString();
        dlg->clear();
        // The menu applied the user's profile when it came back, hiding items again, so they are
        // shown once more for the next row.
        muestraTodo();
    }

    // Nothing in the trees that the fixture does not list.
    QStringList enArbol;
    // An entry of the bar without a submenu counts as a leaf itself.
    for (QMenuBar *b : {menu().mnuPublico, menu().mnuPublico2})
        for (QAction *a : b->actions()) {
            if (a->menu())
                hojas(a->menu(), enArbol);
            else
                enArbol << a->objectName();
        }
    for (const QString &n : enArbol) EXPECT_TRUE(vistos.contains(n)) << n.toStdString();
}

TEST_F(MenuItems, TopMenusOfBothTreesInOrderWithTheirShortcuts) {
    struct Top {
        const char *nombre, *texto, *atajo;
    };
    // Order and number are both part of the check. An empty shortcut text gives an empty key
    // sequence, so those menus must have no shortcut.
    const Top primero[] = {{"mnuVentas", "FACTURACION", "Ctrl+F"},
                           {"mnuCuentasporPagar", "CUENTAS POR PAGAR", "Ctrl+C"},
                           {"mnuDepositos", "DEPOSITOS", "Ctrl+D"},
                           {"mnuPagos", "POLIZAS DE CHEQUE", "Ctrl+Alt+C"},
                           {"mnuOtros", "REGISTRAR", ""},
                           {"mnuSupervisionConta", "SUPERVISION CONTABLE DE:", ""},
                           {"mnuReportesAdmvos", "REPORTES ADMVOS", "Ctrl+R"},
                           {"mnuInformacionFinanciera", "INFORMACION FINANCIERA", "Ctrl+Alt+I"},
                           {"mnuImpuestosporPagar", "IMPUESTOS POR PAGAR", ""},
                           {"mnuRepFiscales", "REPORTES FISCALES", ""},
                           {"mnuDecAnuales", "DECLARACIONES ANUALES", ""},
                           {"mnuEstadisticas", "ESTADISTICAS", ""},
                           {"mnuAdminTrans", "ADMIN. TRANS", ""},
                           {"mnuAdminRezeve", "ADMIN. REZEVE", ""},
                           {"mnuUtilerias", "UTILERIAS", ""},
                           {"mnuConfiguracion", "CONFIGURACION", "Ctrl+F"}};
    const Top segundo[] = {{"mnnCatalogos", "CATALOGOS", ""}, {"mnnVentas", "VENTAS", ""},
                           {"mnnCompras", "COMPRAS", ""},     {"mnnInventarios", "INVENTARIOS", ""},
                           {"mnnClientes", "CLIENTES", ""},   {"mnnProveedores", "PROVEEDORES", ""},
                           {"mnnBancos", "BANCOS", ""},       {"mnnContabilizacion", "CONTABILIZACION", ""}};
    // The tables are taken by reference to array so that std::size() knows their length. A failed
    // ASSERT inside the lambda leaves the lambda alone, and the other bar is still checked.
    auto revisa = [](QMenuBar *b, const auto &tops) {
        const QList<QAction *> acciones = b->actions();
        ASSERT_EQ(acciones.size(), qsizetype(std::size(tops)));
        for (size_t i = 0; i < std::size(tops); ++i) {
            QAction *a = acciones[qsizetype(i)];
            ASSERT_NE(a->menu(), nullptr);
            EXPECT_EQ(a->menu()->objectName(), QString::fromLatin1(tops[i].nombre));
            EXPECT_EQ(a->text(), QString::fromUtf8(tops[i].texto));
            EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(tops[i].atajo))) << tops[i].nombre;
        }
    };
    revisa(menu().mnuPublico, primero);
    revisa(menu().mnuPublico2, segundo);
    EXPECT_FALSE(menu().Item(QStringLiteral("mnnInventarios"))->isEnabled());
    // Each menu of the second tree but the catalogues ends with "Reportes".
    for (const char *n : {"mnnVentas", "mnnCompras", "mnnInventarios", "mnnClientes", "mnnProveedores", "mnnBancos",
                          "mnnContabilizacion"}) {
        QMenu *m = menu().findChild<QMenu *>(QString::fromLatin1(n));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->actions().last()->text(), QStringLiteral("Reportes")) << n;
    }
}

TEST_F(MenuItems, ItemWithoutItsWindowIsDisabledUntilTheWindowRegisters) {
    const QString clase = QStringLiteral("TfrmRepCajaChica");
    // With the real window registered the item would be enabled from the start, and the disabled
    // state could not be seen.
    if (VentanasRegistro::registrada(clase)) GTEST_SKIP() << "la ventana ya existe";
    QAction *a = menu().Item(QStringLiteral("mniRepCajasChicas"));
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(a->toolTip(), TfrmMenuPublico::NoDisponible);
    // A choosing item waits for every window it may open.
    suple({QStringLiteral("TfrmAltaFacCteExpress")});
    // One of the two windows is now present for certain, so the item's state must follow the other
    // one: disabled unless that one is registered for real.
    EXPECT_EQ(menu().Item(QStringLiteral("mniFacturasExpress"))->isEnabled(),
              VentanasRegistro::registrada(QStringLiteral("TfrmAltaFacturaExpress")));

    suple({clase});
    // The same action changes state in place, so the pointer taken before the registration remains
    // good.
    EXPECT_TRUE(a->isEnabled());
    EXPECT_NE(a->toolTip(), TfrmMenuPublico::NoDisponible);
    // The window opened, the menu hidden; on close the menu is back.
    VentanaSuplente *w = click(QStringLiteral("mniRepCajasChicas"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), caption(QStringLiteral("  -  REPORTE DE CAJAS CHICAS")));
    // Written out literally because caption() does its own upper-casing, and a mistake shared with
    // the menu would not show in the line above.
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("ESCUELA KEMPER URGATE ÑANDÚ")));
    cierra(w);
    EXPECT_TRUE(menu().isVisible());
    // A second click makes a new window.
    QPointer<VentanaSuplente> primera = w;
    VentanaSuplente *otra = click(QStringLiteral("mniRepCajasChicas"));
    ASSERT_NE(otra, nullptr);
    // The first window must be gone once the second click returns, so repeated use of an item does
    // not pile up closed windows.
    EXPECT_TRUE(primera.isNull());
    cierra(otra);
}

TEST_F(MenuItems, RegisteredShellWindowsOpenFromConfiguration) {
    struct Caso {
        const char *item, *titulo;
    };
    for (const Caso &c : {Caso{"mnuAltaMenus", "  -  ALTA DE MENÚS"},
                          Caso{"ConfigurarDocumentosdeAyuda1", "  -  CONFIGURAR DOCUMENTOS DE AYUDA"}}) {
        SCOPED_TRACE(c.item);
        QAction *a = menu().Item(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        // These windows are not VentanaSuplente, so click() cannot return them. They are read from
        // their global pointers after the trigger, cast to QWidget so that both branches have one
        // type.
        QWidget *w = QString::fromLatin1(c.item) == QLatin1String("mnuAltaMenus")
                         ? static_cast<QWidget *>(frmAltaMenus)
                         : static_cast<QWidget *>(frmSelDocAyuda);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), caption(QString::fromUtf8(c.titulo)));
        EXPECT_FALSE(menu().isVisible());
        cierra(w);
        EXPECT_TRUE(menu().isVisible());
    }
}

// Which window a choosing item opens, by company, person type, receipts
// setting and active series.
TEST_F(MenuItems, ChoosingItemsPickTheirWindowAtTheClick) {
    // Both outcomes of each choice are registered, since a choosing item stays disabled while one
    // of its windows is missing.
    suple({"TfrmAltaFacElecV33", "TfrmSelTipoFacturacion", "TfrmAltaFacPagosV33", "TfrmAltaFacCteExpress",
           "TfrmAltaFacturaExpress", "TfrmAltaFacProvExpressCFDI", "TfrmAltaFacProvExpressM", "TfrmAltaRecibos",
           "TfrmAltaRecibosCon", "TfrmAltaDepositosCFDI", "TfrmModDepositos", "TfrmModFichaDeposito"});
    // A second active invoice series "B" in the demo company's regime, and
    // the same series "A" of the payment receipts under a second regime.
    auto segundaSerie = [&](const char *comprobante, const char *serie, const char *regimen) {
        // Copies the "A" row of the given kind of document, so all required columns come filled.
        // The third argument goes in as an SQL expression, not as text: "idregimen" keeps the
        // regime, "idregimen + 1000" makes a different one. The user "PRUEBA" marks the rows for
        // deletion between cases.
        sqlFirma(QStringLiteral("INSERT INTO \"empresas folios\" (idempresa, idsucursal, tipocomprobante, "
                                "nomcomprobante, folioinicial, foliofinal, serie, activo, version, idregimen, usuario) "
                                "SELECT idempresa, idsucursal, tipocomprobante, nomcomprobante, 1, 999, '%2', 1, "
                                "'3.3', %3, 'PRUEBA' FROM \"empresas folios\" WHERE nomcomprobante = '%1' "
                                "AND serie = 'A'")
                     .arg(QString::fromUtf8(comprobante), QString::fromUtf8(serie), QString::fromUtf8(regimen)));
    };
    struct Caso {
        const char *nombre;
        // Runs after the state is reset, so it needs to state only what differs from the general
        // company with one series.
        std::function<void()> prepara;
        const char *item;
        const char *clase;  // nullptr: nothing opens
        const char *titulo;
        QVariantMap modos;  // the fields to look at
    };
    // Modes expected when an item goes straight to its window instead of through the selector.
    const QVariantMap directa{{"TipoProducto", "Servicios"},
                              {"TipoMoneda", "Pesos"},
                              {"ModoConsulta", false},
                              {"ModoRecreacion", false},
                              {"VersionCFDI", "4.0"}};
    const Caso casos[] = {
        {"una serie: la factura", [] {}, "mniFacElecCFDIVer40", "TfrmAltaFacElecV33",
         "  -  FACTURACIÓN ELECTRÓNICA (Ver. 4.0) ", directa},
        {"dos series: el selector",
         [&] { segundaSerie("Factura CFD", "B", "idregimen"); },
         "mniFacElecCFDIVer40",
         "TfrmSelTipoFacturacion",
         "  -  TIPOS DE FACTURACIÓN",
         {{"ModoConsulta", false}, {"ModoRecreacion", false}, {"VersionCFDI", "4.0"}}},
        {"una serie en dos regímenes cuenta dos",
         [&] { segundaSerie("Factura CFD", "A", "idregimen + 1000"); },
         "mniConsultaCFDV33",
         "TfrmSelTipoFacturacion",
         "  -  TIPOS DE FACTURACIÓN",
         {{"ModoConsulta", true}, {"VersionCFDI", "3.3"}}},
        {"series del usuario: sólo la A",
         [&] {
             segundaSerie("Factura CFD", "B", "idregimen");
             // The value carries its own quotes. Series B exists but is not among this user's, so
             // one series counts and the invoice opens directly.
             dbm->SeriesUsuario = QStringLiteral("'A'");
         },
         "mniFacElecCFDIVer40", "TfrmAltaFacElecV33", "  -  FACTURACIÓN ELECTRÓNICA (Ver. 4.0) ", directa},
        {"carta porte con dos series: el selector sin carta porte",
         [&] { segundaSerie("Factura CFD", "B", "idregimen"); },
         "mniFacElecV33CartaPorteCons",
         "TfrmSelTipoFacturacion",
         "  -  TIPOS DE FACTURACIÓN",
         {{"ModoConsulta", true}, {"ModoRecreacion", false}, {"VersionCFDI", "3.3"}}},
        {"carta porte con una serie",
         [] {},
         "mniFacElecV33CartaPorteCons",
         "TfrmAltaFacElecV33",
         "  -  FACTURACIÓN ELECTRÓNICA (CON CARTA PORTE) ",
         {{"ModoConsulta", true}, {"ConCartaPorte", true}, {"VersionCFDI", "3.3"}}},
        {"pagos: dos facturas no cuentan", [&] { segundaSerie("Factura CFD", "B", "idregimen"); }, "mniComplPagoV40",
         "TfrmAltaFacPagosV33", "  -  COMPLEMENTO DE PAGO (Ver. 4.0) ", directa},
        {"pagos: dos series",
         [&] { segundaSerie("Complemento Pago", "P", "idregimen"); },
         "mniComplPagoV33",
         "TfrmSelTipoFacturacion",
         "  -  TIPOS DE FACTURACIÓN",
         {{"TipoComprobante", "Complemento Pago"}, {"VersionCFDI", "3.3"}}},
        {"consulta de pagos sin selector",
         [&] { segundaSerie("Complemento Pago", "P", "idregimen"); },
         "mniConsComplPagoV40",
         "TfrmAltaFacPagosV33",
         "  -  CONSULTA DEL COMPLEMENTO DE PAGO (Ver.4.0) ",
         {{"ModoConsulta", true}}},
        {"express: clave en minúsculas",
         [&] { dbm->ClaveEmpresa = QStringLiteral("ruzuVAZIVI"); },
         "mniFacturasExpress",
         "TfrmAltaFacCteExpress",
         "  -  FACTURA DE VENTAS EXPRESS",
         {{"TipoDocumento", "Factura"}}},
        {"express: con un blanco delante",
         [&] { dbm->ClaveEmpresa = QStringLiteral(" RUZUVAZIVI"); },
         "mnnFacturacinExpress",
         "TfrmAltaFacturaExpress",
         "  -  FACTURA DE VENTAS EXPRESS ",
         {{"TipoDocumento", "Factura"}}},
        {"compras express: física",
         [&] { dbm->TipoPersona = QStringLiteral("Física"); },
         "mniFacProvExpress",
         "TfrmAltaFacProvExpressCFDI",
         "  -  REGISTRO DE COMPRAS EXPRESS",
         {{"TipoMoneda", "Pesos"}}},
        {"compras express: sin tipo", [&] { dbm->TipoPersona.clear(); }, "mniComprasExpress", nullptr, nullptr, {}},
        {"recibos con",
         [&] { dbm->ReciboCon = true; },
         "mniRecibos",
         "TfrmAltaRecibosCon",
         "  -  RECIBOS",
         {{"TipoProducto", "Servicios"}}},
        {"ficha: gasera", [&] { dbm->ClaveEmpresa = QStringLiteral(" rezeve"); }, "mniFicha", nullptr, nullptr, {}},
        {"ficha: otra clave",
         [] {},
         "mnnRegistrodeDepositosyAnticipos",
         "TfrmAltaDepositosCFDI",
         "  -  DEPÓSITOS BANCARIOS",
         {}},
        {"eliminar fichas: gasera",
         [&] { dbm->ClaveEmpresa = QStringLiteral("VAZID"); },
         "mniModDepositos",
         "TfrmModFichaDeposito",
         "  -  MODIFICACIÓN DE FICHAS DE DEPÓSITO",
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Removes the series added by earlier cases; otherwise the count would stay at two and
        // later cases would get the selector.
        sqlFirma(QStringLiteral("DELETE FROM \"empresas folios\" WHERE usuario = 'PRUEBA'"));
        // These four fields are the ones a case may change. A new case that alters another must
        // have it reset here too, or it will affect those after it.
        dbm->ClaveEmpresa = QStringLiteral("GENERAL");
        dbm->TipoPersona = QStringLiteral("Moral");
        dbm->ReciboCon = false;
        dbm->SeriesUsuario.clear();
        c.prepara();
        VentanaSuplente *w = click(QString::fromLatin1(c.item));
        // For a case without a class, opening nothing is the expected result, and the menu must
        // not have hidden itself.
        if (!c.clase) {
            EXPECT_EQ(w, nullptr);
            EXPECT_TRUE(menu().isVisible());
            continue;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->clase, QString::fromLatin1(c.clase));
        EXPECT_EQ(w->windowTitle(), caption(QString::fromUtf8(c.titulo)));
        // Unlike the fixture walk, this compares the listed fields alone; further modes written to
        // the window are not a failure.
        for (auto it = c.modos.begin(); it != c.modos.end(); ++it)
            EXPECT_EQ(w->escritos.value(it.key()), it.value()) << it.key().toStdString();
        // The selector must not receive these two at all. Checking for the key, not the value,
        // tells an unwritten field from one written as false or empty.
        if (w->clase == QLatin1String("TfrmSelTipoFacturacion")) {
            EXPECT_FALSE(w->escritos.contains(QStringLiteral("ConCartaPorte")));
            EXPECT_FALSE(w->escritos.contains(QStringLiteral("TipoProducto")));
        }
        cierra(w);
    }
}

TEST_F(MenuItems, MonthClosingOfTheUtilitiesAsksTheModifyKey) {
    // The real window stands aside for a stand-in while the key is checked,
    // and is registered again whatever happens.
    const QString cerrarMeses = QStringLiteral("TfrmAltaCerrarMeses");
    struct Devuelve {
        QStringList *suplidas;
        std::optional<shell::ClaseVentana> real;
        // Runs on every way out of the test, a failed ASSERT included, and before TearDown(). The
        // name leaves suplidas_ first, or TearDown() would withdraw the real window just put back.
        // With no real window saved it does nothing.
        ~Devuelve() {
            if (!real) return;
            suplidas->removeAll(real->clase);
            shell::VentanasRegistro::registra(*real);
        }
    } devuelve{&suplidas_, std::nullopt};
    if (const shell::ClaseVentana *r = VentanasRegistro::busca(cerrarMeses)) {
        // The entry is copied before it is withdrawn, because busca() gives a pointer to it. The
        // withdrawal itself is needed because suple() passes over registered names.
        devuelve.real = *r;
        VentanasRegistro::retira(cerrarMeses);
    }
    suple({cerrarMeses});
    ASSERT_TRUE(suplidas_.contains(cerrarMeses));
    // The setting holds a hash, against which the typed text is checked exactly: "clave1" fails by
    // its case and "Clave1 " by its trailing blank.
    dbm->ClaveModificar = os::PasswordHash::hash(QStringLiteral("Clave1"), 1000);
    struct Caso {
        // nullopt is a cancelled prompt; an empty QString is a prompt accepted with nothing typed.
        std::optional<QString> tecleada;
        bool abre;
    };
    for (const Caso &c : {Caso{QStringLiteral("clave1"), false}, Caso{std::nullopt, false}, Caso{QString(), false},
                          Caso{QStringLiteral("Clave1 "), false}, Caso{QStringLiteral("Clave1"), true}}) {
        dlg->clear();
        // The answer has to be in place before the click, since the prompt appears and is answered
        // while the click is still running.
        dlg->answerInput(c.tecleada);
        VentanaSuplente *w = click(QStringLiteral("mniCerrarMesesProv"));
        // The prompt; a refused key (empty, cancelled or wrong) is told.
        ASSERT_EQ(dlg->shown().size(), c.abre ? 1 : 2);
        if (!c.abre) {
            // Index 1 exists here because the ASSERT above has required two dialogs for a refused
            // key.
            EXPECT_EQ(dlg->shown()[1].text, QStringLiteral("La clave no es correcta"));
        }
        EXPECT_EQ(dlg->shown()[0].caption, QStringLiteral("SE REQUIERE CONTRASEÑA"));
        EXPECT_EQ(dlg->shown()[0].text, QStringLiteral("Introduzca la contraseña para ingresar:"));
        EXPECT_TRUE(dlg->shown()[0].password);
        EXPECT_EQ(w != nullptr, c.abre);
        if (w) {
            EXPECT_EQ(w->windowTitle(), caption(QStringLiteral("  -  CERRAR MESES")));
            cierra(w);
        }
    }
    // No modify key: nothing is asked.
    dbm->ClaveModificar.clear();
    dlg->clear();
    VentanaSuplente *w = click(QStringLiteral("mniCerrarMesesProv"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dlg->shown().isEmpty());
    cierra(w);
    // The configuration item asks nothing.
    dlg->clear();
    w = click(QStringLiteral("CerrarMeses1"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dlg->shown().isEmpty());
    cierra(w);
}

TEST_F(MenuItems, CatalogueTransferCopiesTheBaseChartOnce) {
    auto contar = [&](const QString &sql) {
        // Reads the first column by whatever name the query reports, since the counts below give
        // theirs no alias. The queries run on the business connection, so unqualified tables are
        // those of the firm.
        db::Query c(dbm->cnnAdministrativo, sql);
        c.open();
        return c.field(c.fieldNames().value(0)).asInteger();
    };
    const int idEmpresa = dbm->IDEmpresa;
    // Without a company the transfer is refused with a message.
    dbm->IDEmpresa = 0;
    click(QStringLiteral("mniTraspasoCatalogoBase"));
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("Debe configurar los datos de la empresa antes de hacer el traspaso")});

    // A company without chart gets the base one, titles above major
    // accounts above subaccounts, with its module filters.
    dbm->IDEmpresa = 77;
    dlg->clear();
    click(QStringLiteral("mniTraspasoCatalogoBase"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Traspaso completado")});
    EXPECT_TRUE(menu().isVisible());
    const int base = contar(QStringLiteral("SELECT COUNT(*) FROM conta_general.\"catalogo muestra\""));
    // With an empty base chart the comparisons below would hold at 0 = 0 and prove nothing.
    ASSERT_GT(base, 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" WHERE idempresa = 77")), base);
    // Counts the subaccounts whose parent is a major account of company 77 too. The number matches
    // the base only if the parent references were changed to the new rows; references still
    // holding the base chart's ids would not join correctly.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" s "
                                    "JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = s.idctamayor "
                                    "WHERE s.idempresa = 77 AND s.esctamayor = 0 AND s.esctatitulo = 0 "
                                    "AND m.idempresa = 77 AND m.esctamayor = 1")),
              contar(QStringLiteral("SELECT COUNT(*) FROM conta_general.\"catalogo muestra\" "
                                    "WHERE esctamayor = 0 AND esctatitulo = 0 AND idctamayor > 0")));
    // One filter row per copied account is expected, so this count equals the size of the base
    // chart as well.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM \"cuentas contables filtro\" f JOIN \"catalogo cuentas "
                                    "contables\" c ON c.idcuentacontable = f.idcuentacontable WHERE c.idempresa = 77")),
              base);

    // Twice would double the chart: refused.
    dlg->clear();
    click(QStringLiteral("mniTraspasoCatalogoBase"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("No se traspasó correctamente el catálogo, error: -2")});
    // The refusal must also leave the chart as it was, not partly copied again.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" WHERE idempresa = 77")), base);
    dbm->IDEmpresa = idEmpresa;
}

TEST_F(MenuItems, TreeSwitchShowsTheOtherTreeAndBack) {
    EXPECT_EQ(menu().MenuActual(), menu().mnuPublico);
    EXPECT_FALSE(menu().ui->mnuAnterior->isVisible());
    EXPECT_TRUE(menu().ui->mnuNuevo->isVisible());
    menu().ui->mnuNuevo->trigger();
    EXPECT_EQ(menu().MenuActual(), menu().mnuPublico2);
    EXPECT_TRUE(menu().mnuPublico2->isVisible());
    EXPECT_FALSE(menu().mnuPublico->isVisible());
    EXPECT_TRUE(menu().ui->mnuAnterior->isVisible());
    EXPECT_FALSE(menu().ui->mnuNuevo->isVisible());
    // Whether this entry shows is not fixed by the test. Its state in the second tree is noted and
    // must be the same after switching back.
    const bool contador = menu().ui->mnuContador->isVisible();
    menu().ui->mnuAnterior->trigger();
    EXPECT_EQ(menu().MenuActual(), menu().mnuPublico);
    EXPECT_TRUE(menu().mnuPublico->isVisible());
    EXPECT_FALSE(menu().ui->mnuAnterior->isVisible());
    EXPECT_TRUE(menu().ui->mnuNuevo->isVisible());
    EXPECT_EQ(menu().ui->mnuContador->isVisible(), contador);
}

}  // namespace
