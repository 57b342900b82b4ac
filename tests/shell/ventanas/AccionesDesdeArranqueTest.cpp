// Every window the program registers, opened on the demo firms from the
// program as it really starts (the start-up's own objects, the demo users'
// logins typed and clicked, their menus in each profile and tree) and its main
// action buttons pressed with the mouse, the fields as the window opens them.
// Every box is answered the safe way (no, cancel, nothing typed) and every
// modal window the window opens is closed.  A test fails where pressing ends
// the program, lets an error escape a handler, or leaves a modal window open
// that no one could answer (one opened around the dialog layer).
//
// The walk is split by families of the menu's top menus so that each case
// stays short; one more case opens the registered windows no demo menu
// reaches (dialogs other windows open), still after the real login.
#include "app/Arranque.h"
#include "data/TdbmAdministrativo.h"
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Modal.h"
#include "shell/TfrmPassword.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/shell/ventanas/Rellenos.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/Teclado.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <set>

namespace {

using qv::database::DemoData;
using qv::shell::VentanasRegistro;

const char *const kCentralAcciones[] = {"QUORVANTA_CENTRAL_SERVER", "QUORVANTA_CENTRAL_USER",
                                        "QUORVANTA_CENTRAL_PASSWORD"};

// The families of the menu: the top menus of both trees each case walks.
struct FamiliaMenu {
    const char *nombre;
    std::vector<const char *> menus;
};
const std::vector<FamiliaMenu> &familiasMenu() {
    static const std::vector<FamiliaMenu> t = {
        {"Facturacion", {"mnuVentas", "mnnCatalogos", "mnnVentas", "mnnInventarios", "mnnClientes"}},
        {"PorPagar", {"mnuCuentasporPagar", "mnuPagos", "mnnCompras", "mnnProveedores"}},
        {"Bancos", {"mnuDepositos", "mnuOtros", "mnnBancos"}},
        {"Contabilidad", {"mnuSupervisionConta", "mnuInformacionFinanciera", "mnnContabilizacion"}},
        {"Reportes", {"mnuReportesAdmvos", "mnuEstadisticas"}},
        {"Impuestos", {"mnuImpuestosporPagar", "mnuRepFiscales", "mnuDecAnuales"}},
        {"Utilerias", {"mnuAdminTrans", "mnuAdminRezeve", "mnuUtilerias", "mnuConfiguracion"}},
    };
    return t;
}

// The windows whose buttons still let an error escape, by window and button,
// with what escapes; each leaves the list as it is mended.
const std::map<QString, QString> &fallasAunAbiertas() {
    static const std::map<QString, QString> t = {};
    return t;
}

// The faults not on that list (a fault reads "<window>.<button>: <error>").
QStringList fallasNuevas(const QStringList &fallas) {
    QStringList nuevas;
    for (const QString &f : fallas)
        if (!fallasAunAbiertas().count(f.section(QStringLiteral(": "), 0, 0))) nuevas << f;
    return nuevas;
}

// Who walks the menus, and in which profiles (the pop-up menu's actions);
// `soloPropios`: only the items no one walked on another firm (what the
// firm's key alone opens).
struct Recorrido {
    DemoData::DemoUser usuario;
    std::vector<const char *> perfiles;
    bool soloPropios = false;
};
const std::vector<Recorrido> &recorridos() {
    static const std::vector<Recorrido> t = {
        {DemoData::Contador, {"mnuContador", "mnuOperativo", "mnuDirector"}},
        {DemoData::Vendedor, {"mnuOperativo"}},
        // The demo carrier's accountant: the operative windows again on that
        // firm, the freight ones with the carrier's own data.
        {DemoData::Fletes, {"mnuOperativo"}},
        // The demo travel agency's accountant: the windows its key opens
        // (its purchases, payments and purchase reports) with its own data.
        {DemoData::Agencia, {"mnuOperativo", "mnuContador"}, true},
    };
    return t;
}

// The items only the travel agency's key opens, by the family that walks
// them on the demo agency.
std::set<QString> itemsDeLaAgencia(const QString &familia) {
    if (familia == QLatin1String("PorPagar"))
        return {"mniRegComprasAgViajes", "mniAltaRelComprasRecFac", "mniDesligarFoliosFacRec",
                "mniRegPagosComprasAgcias"};
    if (familia == QLatin1String("Reportes"))
        return {"mniRepComprasEdoCta", "mniRepComprasporProv", "mniRepComprasFolio", "mniRepUtilidadxCompra",
                "mniRepRelComprasVtas"};
    return {};
}

// The buttons a user presses to make a window work, by caption or name;
// closing, deleting, stamping and sending stay unpressed.
bool esAccionPrincipal(const QAbstractButton *b) {
    static const QRegularExpression texto(
        QStringLiteral("^(Guardar|Buscar|Ejecutar|Imprimir|Nuevo|Nueva|Consultar|Generar|Aceptar|Calcular|Mostrar|"
                       "Procesar|Actualizar|Reporte|Exportar|Excel|Limpiar|Agregar|Aplicar|Vista|Ver)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nombre(
        QStringLiteral("^(btn|bbt|cmd)(Guardar|Buscar|Ejecutar|Imprimir|Nuevo|Nueva|Consultar|Generar|Aceptar|"
                       "Calcular|Mostrar|Procesar|Actualizar|Reporte|Exportar|Excel|Limpiar|Agregar|Aplicar)"),
        QRegularExpression::CaseInsensitiveOption);
    if (!qobject_cast<const QPushButton *>(b) && !qobject_cast<const QToolButton *>(b)) return false;
    const QString caption = b->text().remove(QLatin1Char('&')).trimmed();
    return texto.match(caption).hasMatch() || nombre.match(b->objectName()).hasMatch();
}

// A window's save: "Guardar" by caption or by name.
bool esGuardar(const QAbstractButton *b) {
    static const QRegularExpression texto(QStringLiteral("^Guardar\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nombre(QStringLiteral("^(btn|bbt|cmd)Guardar"), QRegularExpression::CaseInsensitiveOption);
    return esAccionPrincipal(b) &&
           (texto.match(b->text().remove(QLatin1Char('&')).trimmed()).hasMatch() || nombre.match(b->objectName()).hasMatch());
}

// A refusal that names something the firm's setup should hold and a person
// cannot type into the window: an account or subaccount, a catalogue, a card,
// a concept, a configuration row not found.  A sentence that follows from a
// choice not made yet ("...para el banco seleccionado") asks for typing.
bool faltaEnLaFirma(const QString &texto) {
    static const QRegularExpression falta(
        QStringLiteral("(no se encontr|no se localiz|no se encuentra|falta de dar de alta|falta(n)? (la|el|las|los) "
                       "(sub)?cuenta|no existe|no est[áa] dad[oa] de alta|no tiene (dad[oa] de alta|configurad)|"
                       "tarjeta 0)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dato(QStringLiteral("cuenta|cat[áa]logo|tarjeta|concepto|configuraci|IEPS|folio"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression eleccion(QStringLiteral("seleccionad|elegid"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fin(QStringLiteral("[.;\\n]\\s+"));
    for (const QString &frase : texto.split(fin))
        if (falta.match(frase).hasMatch() && dato.match(frase).hasMatch() && !eleccion.match(frase).hasMatch())
            return true;
    return false;
}

QString nombreBoton(const QAbstractButton *b) {
    return b->objectName().isEmpty() ? QStringLiteral("\"%1\"").arg(b->text()) : b->objectName();
}

// The top menu of the menu bar an item hangs from ("" when none).
QString menuRaiz(const QAction *a, const QMenuBar *barra) {
    for (int vueltas = 0; a && vueltas < 10; ++vueltas) {
        if (barra->actions().contains(const_cast<QAction *>(a))) return a->menu() ? a->menu()->objectName() : QString();
        const QAction *arriba = nullptr;
        for (QObject *o : a->associatedObjects())
            if (auto *m = qobject_cast<QMenu *>(o)) arriba = m->menuAction();
        a = arriba;
    }
    return {};
}

// Every item of a menu bar, the submenus' items after their menu, in order.
QList<QAction *> accionesDe(const QMenuBar *barra) {
    QList<QAction *> todas;
    std::function<void(const QList<QAction *> &)> agrega = [&](const QList<QAction *> &acciones) {
        for (QAction *a : acciones) {
            todas << a;
            if (a->menu()) agrega(a->menu()->actions());
        }
    };
    agrega(barra->actions());
    return todas;
}

class AccionesDesdeArranque : public qv::test::DatabaseTest {
protected:
    AccionesDesdeArranque() { withCarrier_ = true; }
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        const QString valores[] = {endpoint().server, endpoint().user, endpoint().password};
        for (int i = 0; i < 3; ++i) qputenv(kCentralAcciones[i], valores[i].toUtf8());
        TfrmMenuPublico::LeeUsuarioSistema = [] { return QString(); };
        qv::ui::Application::alEscaparError = [this](const QString &t) {
            escapados << enCurso + QStringLiteral(": ") + t;
        };
        qv::app::creaObjetos();
        frmPassword->show();
    }
    void TearDown() override {
        sal();
        qv::app::liberaObjetos();
        qv::ui::Application::alEscaparError = {};
        for (const char *k : kCentralAcciones) qunsetenv(k);
        dlg.reset();
        DatabaseTest::TearDown();
    }

    // Logs in as a user does: the name and password typed, "Conectar" clicked.
    bool entra(const DemoData::DemoUser &u) {
        sal();
        frmPassword->show();
        frmPassword->edtUsuario->clear();
        frmPassword->edtPassword->clear();
        QTest::keyClicks(frmPassword->edtUsuario, QString::fromUtf8(u.name));
        QTest::keyClicks(frmPassword->edtPassword, QString::fromUtf8(u.password));
        QTest::mouseClick(frmPassword->btnConectar, Qt::LeftButton);
        QCoreApplication::processEvents();
        return frmMenuPublico != nullptr;
    }
    void sal() {
        delete frmMenuPublico;
        frmMenuPublico = nullptr;
    }

    // A box opened around the dialog layer would wait for a user forever:
    // the watch notes and closes it.  Any other modal window (a search a
    // button opened) is closed as a user leaving it; a progress window is left
    // to its work.
    void vigila() {
        if (QWidget *m = QApplication::activeModalWidget(); m && !qobject_cast<QProgressDialog *>(m)) {
            if (qobject_cast<QMessageBox *>(m) || qobject_cast<QInputDialog *>(m) || qobject_cast<QFileDialog *>(m))
                sinRespuesta << enCurso + QStringLiteral(": ") + QString::fromLatin1(m->metaObject()->className()) +
                                    QStringLiteral(" \"") + m->windowTitle() + QLatin1Char('"');
            if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
            else
                m->close();
        }
    }

    // The windows of the menu not seen before, visible now.
    QList<QPointer<QWidget>> ventanasNuevas(std::set<const QWidget *> &vistas) {
        QList<QPointer<QWidget>> nuevas;
        const auto revisa = [&](QWidget *w) {
            if (!w || w == frmMenuPublico || w == frmPassword || !w->isWindow() || vistas.count(w)) return;
            vistas.insert(w);
            if (w->isVisible()) nuevas << w;
        };
        for (QWidget *w : QApplication::topLevelWidgets()) revisa(w);
        if (frmMenuPublico)
            for (QWidget *w : frmMenuPublico->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) revisa(w);
        return nuevas;
    }

    // Presses the window's main action buttons in turn, as they show, each
    // once; then closes and frees it.
    // With `soloGuardar` only the window's saves are pressed, and a refusal
    // that shows missing firm data is noted in `faltanDatos`.
    void presiona(QPointer<QWidget> w, const QString &clase) {
        std::set<QString> presionados;
        // A window given its filler saves: its table has a row more.  The
        // filler is typed once on each firm (a second item that opens the
        // same window would type a taken RFC or key again).
        const qv::test::Relleno *relleno = soloGuardar ? qv::test::rellenoDe(clase) : nullptr;
        if (relleno && !rellenados.insert(dbmAdministrativo->BaseDatos + u'/' + clase).second) relleno = nullptr;
        const auto filas = [relleno] {
            qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                            QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QString::fromUtf8(relleno->tabla)));
            q.open();
            return q.field(QStringLiteral("n")).asInt64();
        };
        const qint64 filasAntes = relleno ? filas() : 0;
        const qsizetype dichosAntes = dlg->texts().size();
        if (relleno && w) {
            enCurso = clase;
            for (const QString &f : qv::test::tecleaRelleno(w, clase))
                ADD_FAILURE() << clase.toStdString() << ": no " << f.toStdString();
        }
        for (int vuelta = 0; w && vuelta < 20; ++vuelta) {
            QAbstractButton *siguiente = nullptr;
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                if (b->isVisible() && b->isEnabled() && (soloGuardar ? esGuardar(b) : esAccionPrincipal(b)) &&
                    !presionados.count(nombreBoton(b))) {
                    siguiente = b;
                    break;
                }
            if (!siguiente) break;
            presionados.insert(nombreBoton(siguiente));
            enCurso = clase + QLatin1Char('.') + nombreBoton(siguiente);
            const qsizetype antes = dlg->texts().size();
            QTest::mouseClick(siguiente, Qt::LeftButton);
            QCoreApplication::processEvents();
            ++botones;
            if (soloGuardar) {
                ++guardados;
                const QStringList dichos = dlg->texts().mid(antes);
                // A window given what a person types saves: anything it says
                // but its success is a refusal.
                static const QRegularExpression exito(QStringLiteral("correctamente|exitosamente"),
                                                      QRegularExpression::CaseInsensitiveOption);
                const bool tecleada = relleno != nullptr;
                for (const QString &t : dichos)
                    if (faltaEnLaFirma(t) || (tecleada && !exito.match(t).hasMatch()))
                        faltanDatos << enCurso + QStringLiteral(": ") + t.simplified();
                if (!qEnvironmentVariableIsEmpty("QV_GUARDADOS"))
                    for (const QString &t : dichos)
                        qInfo("%s: %s", qPrintable(enCurso), qPrintable(t.simplified().left(200)));
            }
        }
        enCurso = clase;
        if (relleno && w && !qEnvironmentVariableIsEmpty("QV_GUARDADOS"))
            qInfo("%s: %lld more in %s", qPrintable(clase), filas() - filasAntes, relleno->tabla);
        // A filler save that adds no row says why: the window's last message
        // (or that it said nothing) and the buttons pressed.
        if (relleno && w && filas() <= filasAntes) {
            const QStringList dichos = dlg->texts().mid(dichosAntes);
            QStringList botonesPresionados(presionados.begin(), presionados.end());
            faltanDatos << clase + QStringLiteral(": nothing saved to ") + QString::fromUtf8(relleno->tabla) +
                               QStringLiteral(" (") + dbmAdministrativo->BaseDatos + QStringLiteral("); last said: ") +
                               (dichos.isEmpty() ? QStringLiteral("nothing") : dichos.last().simplified()) +
                               QStringLiteral("; pressed: ") + botonesPresionados.join(u',') +
                               QStringLiteral("; visible ") + QString::number(int(w->isVisible())) +
                               QStringLiteral(", modal ") + QString::number(int(w->isModal())) +
                               QStringLiteral(", focus ") +
                               (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                            : QStringLiteral("none")) +
                               QStringLiteral(", active modal ") +
                               (QApplication::activeModalWidget()
                                    ? QString::fromLatin1(QApplication::activeModalWidget()->metaObject()->className())
                                    : QStringLiteral("none"));
        }
        if (w) w->close();
        QCoreApplication::processEvents();
        delete w.data();
        QCoreApplication::processEvents();
    }

    // Opens each item of the current menu under `menus` that opens a window,
    // once for the walk, and presses the window's buttons.
    void recorreMenu(const std::vector<const char *> &menus, bool soloPropios = false) {
        QMenuBar *barra = frmMenuPublico->MenuActual();
        for (QAction *a : accionesDe(barra)) {
            if (!frmMenuPublico) return;
            const QString item = a->objectName();
            if (item.isEmpty() || a->menu() || !a->isEnabled() || !frmMenuPublico->ItemVisible(item)) continue;
            // Each item once on each firm.
            const QString enFirma = dbmAdministrativo->BaseDatos + u'/' + item;
            if (TfrmMenuPublico::ClasesDelItem(item).isEmpty() || items.count(enFirma)) continue;
            if (soloPropios && itemsEnOtraFirma.count(item)) continue;
            const QString raiz = menuRaiz(a, barra);
            if (std::find_if(menus.begin(), menus.end(), [&](const char *m) { return raiz == QLatin1String(m); }) ==
                menus.end())
                continue;
            items.insert(enFirma);
            if (!soloPropios) itemsEnOtraFirma.insert(item);
            else propios.insert(item);
            enCurso = item;
            std::set<const QWidget *> vistas;
            ventanasNuevas(vistas);
            try {
                a->trigger();
            } catch (const std::exception &e) {
                escapados << item + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
            QCoreApplication::processEvents();
            for (const QPointer<QWidget> &w : ventanasNuevas(vistas)) {
                // A window without its own meta-object is named by its form.
                const QString clase =
                    w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
                abiertas.insert(clase);
                // A module the menu opens is no one's dialog: were it modal, it
                // would block the program (and the watch would close it as a
                // box left open while its fields are still being typed).
                if (w->isModal()) modales << clase;
                presiona(w, clase);
            }
            if (frmMenuPublico && !frmMenuPublico->isVisible()) frmMenuPublico->show();
        }
    }

    // The walk of the families' menus by every demo user in each profile and
    // tree.
    void recorreFamilia(const std::vector<const char *> &menus) {
        QTimer guardia;
        QObject::connect(&guardia, &QTimer::timeout, [this] { vigila(); });
        guardia.start(100);
        qv::ui::ScopedModalDriver cierra([](QDialog &d) { d.reject(); });
        for (const Recorrido &r : recorridos()) {
            for (const char *perfil : r.perfiles) {
                for (const char *arbol : {"mnuAnterior", "mnuNuevo"}) {
                    if (!entra(r.usuario)) {
                        ADD_FAILURE() << r.usuario.name << ": " << dlg->texts().join(u'\n').toStdString();
                        return;
                    }
                    for (const char *cambio : {perfil, arbol})
                        if (QAction *a = frmMenuPublico->Item(QString::fromLatin1(cambio))) a->trigger();
                    recorreMenu(menus, r.soloPropios);
                }
            }
        }
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QString enCurso;
    QStringList escapados, sinRespuesta, modales;
    std::set<QString> items, abiertas, itemsEnOtraFirma, propios, rellenados;
    int botones = 0;
    bool soloGuardar = false;
    int guardados = 0;
    QStringList faltanDatos;
};

class AccionesPorFamilia : public AccionesDesdeArranque, public ::testing::WithParamInterface<FamiliaMenu> {};

// Each family walks in one case, the demo users in their profiles and both trees.
TEST_P(AccionesPorFamilia, EveryMenuWindowOpensAndItsMainButtonsWorkWithoutFault) {
    QElapsedTimer reloj;
    reloj.start();
    recorreFamilia(GetParam().menus);
    EXPECT_FALSE(abiertas.empty()) << "the family's menus open windows";
    for (const QString &item : itemsDeLaAgencia(QString::fromLatin1(GetParam().nombre)))
        EXPECT_TRUE(propios.count(item)) << item.toStdString() << " walked on the demo agency";
    EXPECT_EQ(fallasNuevas(escapados), QStringList{});
    EXPECT_EQ(sinRespuesta, QStringList{});
    EXPECT_EQ(modales, QStringList{}) << "windows the menu opened as modal";
    RecordProperty("ventanas", int(abiertas.size()));
    RecordProperty("botones", botones);
    RecordProperty("preguntas_por_defecto", dlg->unscripted());
    EXPECT_LT(reloj.elapsed(), 120000) << "the walk stays short";
}

// The same walk pressing only each window's save, with the demo data as the
// window opens it: a refusal may ask for what a person types, never for an
// account, catalogue, card or concept the demo firm lacks.
TEST_P(AccionesPorFamilia, EveryMenuWindowSavesWithTheDemoFirmsOwnData) {
    soloGuardar = true;
    recorreFamilia(GetParam().menus);
    EXPECT_FALSE(abiertas.empty()) << "the family's menus open windows";
    for (const QString &item : itemsDeLaAgencia(QString::fromLatin1(GetParam().nombre)))
        EXPECT_TRUE(propios.count(item)) << item.toStdString() << " walked on the demo agency";
    EXPECT_EQ(faltanDatos, QStringList{});
    EXPECT_EQ(fallasNuevas(escapados), QStringList{});
    EXPECT_EQ(sinRespuesta, QStringList{});
    EXPECT_EQ(modales, QStringList{}) << "windows the menu opened as modal";
    RecordProperty("guardados", guardados);
}

// What the save walk counts as missing firm data and what as typing left to
// a person.
TEST(FaltaEnLaFirma, TellsMissingFirmDataFromTypingLeftToAPerson) {
    const struct {
        const char *texto;
        bool falta;
    } casos[] = {
        {"No se encontró la subcuenta del IEPS. ", true},
        {"Falta de dar de alta la cuenta de Comisiones bancarias en GASTOS ADMINISTRATIVOS. ", true},
        {"El número de folio no se encuentra dentro de un rango autorizado. No se puede guardar la carta porte.", true},
        {"No se localizó la cuenta de Gastos. ", true},
        {"Debe seleccionar una cuenta de banco. Debe tener saldo el banco", false},
        {"Seleccione una cuenta de banco. No se encontró una cuenta para el banco seleccionado.", false},
        {"No hay movimientos que registrar", false},
        {"Registre el nombre del cliente", false},
    };
    for (const auto &c : casos) EXPECT_EQ(faltaEnLaFirma(QString::fromUtf8(c.texto)), c.falta) << c.texto;
}

// Each filler serves registered windows, each window has one filler at most,
// and each filler names the table its save adds to.
TEST(RellenosVentanas, EachFillerServesRegisteredWindowsOnceAndNamesItsTable) {
    const QStringList registradas = VentanasRegistro::clases();
    std::set<QString> vistas;
    QStringList malas;
    for (const qv::test::Relleno &r : qv::test::rellenos()) {
        if (r.clases.empty() || r.tecleos.empty() || !r.tabla || !*r.tabla) malas << QStringLiteral("empty filler");
        for (const char *c : r.clases) {
            const QString clase = QString::fromLatin1(c);
            if (!registradas.contains(clase)) malas << clase + QStringLiteral(": not a registered window");
            if (!vistas.insert(clase).second) malas << clase + QStringLiteral(": two fillers");
        }
    }
    EXPECT_EQ(malas, QStringList{});
    EXPECT_GE(vistas.size(), 12u);
    RecordProperty("ventanas_con_relleno", int(vistas.size()));
}

INSTANTIATE_TEST_SUITE_P(Familias, AccionesPorFamilia, ::testing::ValuesIn(familiasMenu()),
                         [](const ::testing::TestParamInfo<FamiliaMenu> &i) { return std::string(i.param.nombre); });

// Every top menu of both trees belongs to a family, and the registered windows
// the demo users' menus do not reach open after the real login all the same
// (over the menu, as another window opens them) and take their buttons.
TEST_F(AccionesDesdeArranque, TheWindowsNoMenuReachesOpenAfterTheRealLoginAndTheirMainButtonsWork) {
    std::set<QString> enMenus;
    QStringList sinFamilia;
    for (const Recorrido &r : recorridos()) {
        for (const char *perfil : r.perfiles) {
            for (const char *arbol : {"mnuAnterior", "mnuNuevo"}) {
                ASSERT_TRUE(entra(r.usuario)) << dlg->texts().join(u'\n').toStdString();
                for (const char *cambio : {perfil, arbol})
                    if (QAction *a = frmMenuPublico->Item(QString::fromLatin1(cambio))) a->trigger();
                QMenuBar *barra = frmMenuPublico->MenuActual();
                for (QAction *a : barra->actions()) {
                    const QString raiz = a->menu() ? a->menu()->objectName() : QString();
                    bool conFamilia = false;
                    for (const FamiliaMenu &f : familiasMenu())
                        for (const char *m : f.menus) conFamilia = conFamilia || raiz == QLatin1String(m);
                    if (!conFamilia && !sinFamilia.contains(raiz)) sinFamilia << raiz;
                }
                for (QAction *a : accionesDe(barra))
                    if (!a->objectName().isEmpty() && a->isEnabled() && frmMenuPublico->ItemVisible(a->objectName()))
                        for (const QString &c : TfrmMenuPublico::ClasesDelItem(a->objectName())) enMenus.insert(c);
            }
        }
    }
    EXPECT_EQ(sinFamilia, QStringList{});

    ASSERT_TRUE(entra(DemoData::Contador));
    QTimer guardia;
    QObject::connect(&guardia, &QTimer::timeout, [this] { vigila(); });
    guardia.start(100);
    qv::ui::ScopedModalDriver cierra([](QDialog &d) { d.reject(); });
    QStringList fueraDeMenus;
    for (const QString &clase : VentanasRegistro::clases()) {
        if (enMenus.count(clase)) continue;
        fueraDeMenus << clase;
        if (!frmMenuPublico) {
            ASSERT_TRUE(entra(DemoData::Contador));
        }
        enCurso = clase;
        QPointer<QWidget> w;
        try {
            w = VentanasRegistro::abre(clase, frmMenuPublico, QStringLiteral("  -  ") + clase);
        } catch (const std::exception &e) {
            escapados << clase + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
        QCoreApplication::processEvents();
        if (w) presiona(w, clase);
        if (frmMenuPublico && !frmMenuPublico->isVisible()) frmMenuPublico->show();
    }
    RecordProperty("fuera_de_menus", fueraDeMenus.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(fallasNuevas(escapados), QStringList{});
    EXPECT_EQ(sinRespuesta, QStringList{});
}

}  // namespace
