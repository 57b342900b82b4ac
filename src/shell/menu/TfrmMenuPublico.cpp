/*
 * Runs the main menu window of a firm: loads the firm's settings, shows the menus of the user's
 * profile and hands control back on closing. The constructor builds the menus, learns which items
 * the sets switch on and calls FormCreate, which fills the shared dbmAdministrativo from the
 * database. Showing the window runs FormShow, which picks the profile, resets the menus and
 * switches on the matching set, or two sets for an accountant who is an operative user too. The
 * profile click handlers repeat that reset when the user changes profile. On closing, FormClose
 * uses Origen to choose the entry window that comes back.
 */
#include "shell/menu/TfrmMenuPublico.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/os/PasswordHash.h"
#include "platform/os/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/Conexiones.h"
#include "shell/TfrmEntradaDirecta.h"
#include "shell/TfrmEntradaEmpresas.h"
#include "shell/TfrmPassword.h"
#include "ui_TfrmMenuPublico.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <exception>

#include <pwd.h>
#include <unistd.h>

// The destructor resets this pointer, but only while it still refers to the window being
// destroyed.
TfrmMenuPublico *frmMenuPublico = nullptr;

namespace {

// Looks up the effective user id in the system's account database, and falls back on the USER
// variable when there is no entry or it has no name.
QString usuarioDelSistema() {
    if (const passwd *pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

// Items left as they are by the reset (no set hides them again).
const char *const NoOcultados[] = {"mniAuxCuentas",        "mniNotaCredCBB",          "mniNotaCredCBBCons",
                                   "mniNotasCredDeBienes", "mniNotasCredDeServicios", "mniRepRelAnaliticaISRIVADoc",
                                   "mniRepRetCobEnt"};
// Items the reset hides and no set shows again.
const char *const SiempreOcultos[] = {"mnuAdminRezeve",   "mniAltaFacCFDITimbrado", "mniAltaPagoImp",
                                      "mniAltaRedaccion", "mniConvDepFichas",       "mniEntradaInventarios",
                                      "mniModificarFicha"};

}  // namespace

// Kept as a replaceable function so the source of the logon name can be swapped; FormShow accepts
// an empty one and then records an empty name.
std::function<QString()> TfrmMenuPublico::LeeUsuarioSistema = usuarioDelSistema;

// Splits the setting at the commas, trims each name and drops the blank ones: "ADMINISTRADOR,
// ,SISTEMAS" gives two names. Upper and lower case are kept as written.
QStringList TfrmMenuPublico::UsuariosEliminarCFDI() {
    QStringList nombres;
    const QString valor =
        qv::os::Settings::value(QStringLiteral("USUARIOS_ELIMINAR_CFDI"), QStringLiteral("ADMINISTRADOR,SISTEMAS"));
    for (const QString &n : valor.split(u','))
        if (!n.trimmed().isEmpty()) nombres << n.trimmed();
    return nombres;
}

TfrmMenuPublico::TfrmMenuPublico(QWidget *parent)
    : QMainWindow(parent, Qt::Window), ui(std::make_unique<Ui::TfrmMenuPublico>()) {
    ui->setupUi(this);
    // Closing the window also deletes it, so it must be created with new and no pointer to it may
    // be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    ConstruyeArboles();
    popMenu = new QMenu(this);
    popMenu->setObjectName(QStringLiteral("popMenu"));
    // The same actions drive the context menu and the setVisible calls in FormShow, so hiding one
    // there removes it from the popup. Adding them does not pass their ownership to popMenu.
    popMenu->addActions({ui->mnuOperativo, ui->mnuContador, ui->mnuDirector, ui->mnuAnterior, ui->mnuNuevo});
    ui->mnuAnterior->setVisible(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // popActivo_ is read at each request, not when connecting, so FormShow can turn the popup on
    // and off.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (popActivo_) popMenu->popup(mapToGlobal(p));
    });
    connect(ui->mnuOperativo, &QAction::triggered, this, &TfrmMenuPublico::mnuOperativoClick);
    connect(ui->mnuContador, &QAction::triggered, this, &TfrmMenuPublico::mnuContadorClick);
    connect(ui->mnuDirector, &QAction::triggered, this, &TfrmMenuPublico::mnuDirectorClick);
    connect(ui->mnuNuevo, &QAction::triggered, this, &TfrmMenuPublico::mnuNuevoClick);
    connect(ui->mnuAnterior, &QAction::triggered, this, &TfrmMenuPublico::mnuAnteriorClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &TfrmMenuPublico::btnSalirClick);
    qv::ui::enterClicks(ui->btnSalir);

    // Which items the sets switch on, learnt once by walking them with every
    // condition true: the reset hides exactly those.
    recorriendo_ = true;
    MenuOperativo();
    MenuContador();
    MenuDirector();
    recorriendo_ = false;
    // Must follow the walk, which is what fills recorridos_; taken out of it, these items are no
    // longer among those the reset hides.
    for (const char *n : NoOcultados) recorridos_.erase(QString::fromLatin1(n));

    // An error while loading the company's settings is shown and the menu
    // still opens with what was loaded.
    try {
        FormCreate();
    } catch (...) {
        qv::ui::showError(std::current_exception());
    }
}

TfrmMenuPublico::~TfrmMenuPublico() {
    // Deletion after a close is deferred, so another menu window may already have taken the global
    // pointer; that one must not be cleared here.
    if (frmMenuPublico == this) frmMenuPublico = nullptr;
}

// Menus are looked for first because a submenu is shown or hidden through its menuAction, not
// through an action of its own name. An unknown name gives null, which callers must check.
QAction *TfrmMenuPublico::Item(const QString &nombre) const {
    if (auto *m = findChild<QMenu *>(nombre)) return m->menuAction();
    return findChild<QAction *>(nombre);
}

// Tells whether the user can reach the item, not just whether its own flag is on. It climbs by
// calling itself with the name of the menu that holds the item, until it meets a hidden level, the
// popup or the menu bar. An unknown name counts as not visible.
bool TfrmMenuPublico::ItemVisible(const QString &nombre) const {
    const QAction *a = Item(nombre);
    if (!a || !a->isVisible()) return false;
    // Every menu above it must show too.
    for (QObject *o : a->associatedObjects()) {
        auto *m = qobject_cast<QMenu *>(o);
        if (!m) continue;
        // The popup has no visible parent menu to climb to; its items can be reached exactly when
        // popActivo_ lets it open.
        if (m == popMenu) return popActivo_;
        // A menu without an object name cannot be found again by Item, so the search goes on to
        // the next holder.
        if (m->objectName().isEmpty()) continue;
        return ItemVisible(m->objectName());
    }
    return true;  // a top menu of the menu bar
}

// Fills dbmAdministrativo with the settings of IDEmpresa, IDSucursal and IDUsuario, which must be
// set before the window is created. That object outlives this window, so values that depend on
// optional rows are reset explicitly, or those of the firm opened before would remain.
void TfrmMenuPublico::FormCreate() {
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    statusBar()->showMessage(QString());
    func->RangoEjercicios(dbm.EjercicioMax, dbm.EjercicioMin);

    // The company row.
    qv::db::Query &emp = qry->EmpresasporID;
    // The query object is shared through qry, so it is closed before the new parameter is bound
    // and opened again.
    emp.close();
    emp.bind(QStringLiteral("pIDEmpresa"), dbm.IDEmpresa);
    emp.open();
    // A null key means that no row was found. The user is told, and the load still goes on with
    // the series and the nómina and point-of-sale connections.
    if (emp.field(QStringLiteral("idempresa")).isNull()) {
        dbm.ReciboCon = false;
        emp.close();
        qv::ui::message(QStringLiteral("Falta dar de alta la información de la empresa"));
    } else {
        auto c = [&](const char *n) { return emp.field(QString::fromLatin1(n)); };
        dbm.RazonSocial = c("razonsocial").asString();
        dbm.CveEmpresa = c("cveempresa").asString();
        dbm.NombreCorto = c("nombrecorto").asString();
        dbm.RFCEmpresa = c("rfcempresa").asString();
        dbm.LocalidadEmpresa = c("localidad").asString();
        dbm.EstadoEmpresa = c("estado").asString();
        dbm.ClaveEmpresa = c("claveempresa").asString();
        dbm.TipoPersona = c("tipopersona").asString();
        dbm.EsRepSico = c("esrepsico").asBoolean();
        dbm.TipoRegimen = c("tiporegimen").asString();
        dbm.TieneRetenciones = c("tieneretenciones").asBoolean();
        dbm.NomGiro = c("nomgiro").asString();
        dbm.NomSubgiro = c("nomsubgiro").asString();
        // func->Reloj can replace the system clock; without it today's date is used. Only the year
        // matters here, to choose the IVA rate, which comes from the yearly percentages and not
        // from the company row.
        const QDate hoy = func->Reloj ? func->Reloj() : QDate::currentDate();
        dbm.PorcentajeIVA = func->PorcentajeAnual(QStringLiteral("IVA"), hoy.year());
        dbm.PorcentajeRetIVA = c("porcentajeretiva").asCurrency();
        dbm.PorcentajeRetISR = c("porcentajeretisr").asCurrency();
        dbm.NomReporteFac = c("nomreportefac").asString();
        dbm.NomReporteRem = c("nomreporterem").asString();
        dbm.NomReporteRec = c("nomreporterec").asString();
        dbm.NomRepPolCheque = c("nomreppolcheque").asString();
        dbm.NomRepPolChGde = c("nomreppolchgde").asString();
        dbm.DiasPago = c("diaspago").asCurrency();
        dbm.PorcInteres = c("porcinteres").asCurrency();
        dbm.ReciboCon = c("recibocon").asBoolean();
        dbm.OrientacionCtes = c("orientacionctes").asString();
        // A blank orientation falls back on "NPM", so later code finds a non-blank value.
        if (dbm.OrientacionCtes.trimmed().isEmpty()) dbm.OrientacionCtes = QStringLiteral("NPM");
        dbm.ActualizaINF = c("actualizainf").asString();
        dbm.BotonTraspaso = c("botontraspaso").asBoolean();
        dbm.CantidadTolerancia = c("cantidadtolerancia").asCurrency();
        dbm.PreguntarSaldarFac = c("preguntarsaldarfac").asBoolean();
        dbm.PrecioConImpuesto = c("precioconimpuesto").asBoolean();
        // One column feeds two fields, this one and IEPSDesglosadoEmpresa, so both start out
        // equal.
        dbm.IEPSDesglosado = c("iepsdesglosado").asBoolean();
        dbm.IEPSDesglosadoEmpresa = c("iepsdesglosado").asBoolean();
        // At least one copy: a stored 0 or -1 becomes 1, while 3 stays 3.
        dbm.NumCopias = qMax(1, c("numcopias").asInteger());
        dbm.GravaIEPS = c("gravaieps").asBoolean();
        dbm.IVAAlGasto = c("ivaalgasto").asBoolean();
        dbm.CURPEmpresa = c("curpempresa").asString();
        dbm.DecimalesPrecio = c("decimalesprecio").asInteger();
        // Values below 1 count as not configured: 0 becomes 2, while 1 and 4 are kept.
        if (dbm.DecimalesPrecio < 1) dbm.DecimalesPrecio = 2;
        dbm.PermiteModificar = c("permitemodificar").asBoolean();
        dbm.PreguntarPassCP = c("preguntarpasscp").asBoolean();
        dbm.PasarEjercicioActual = c("pasarejercicioactual").asBoolean();
        dbm.TransportesPrecioDet = c("transportespreciodet").asBoolean();
        dbm.TienePrefacturas = c("tieneprefacturas").asBoolean();
        func->CargaConfiguracionEmpresa();
        // Closed only after the last use of c, which reads from the open row.
        emp.close();
    }

    // The series the user may use, ready for an SQL IN list.
    dbm.SeriesUsuario.clear();
    {
        qv::db::Query q(dbm.cnnAdministrativo,
                        QStringLiteral("SELECT documento FROM \"usuarios configuracion\" "
                                       "WHERE UPPER(TRIM(nomconfig)) = 'SERIE' AND idusuario = :u "
                                       "ORDER BY idusuarioconfig"));
        q.bind(QStringLiteral("u"), dbm.IDUsuario);
        // Each series is quoted and its inner quotes doubled, because the text is later placed
        // inside SQL and not bound. The rows A and B'1 give 'A', 'B''1'. A user without series
        // gets an empty text.
        QStringList series;
        for (q.open(); !q.eof(); q.next())
            series << QLatin1Char('\'') +
                          q.field(QStringLiteral("documento")).asString().replace(u'\'', QStringLiteral("''")) +
                          QLatin1Char('\'');
        dbm.SeriesUsuario = series.join(QStringLiteral(", "));
    }

    // The document kinds of the company's active series.
    for (bool *b : {&dbm.TieneFacturaCFD, &dbm.TieneFacturaCBB, &dbm.TieneFacturaCBBDls, &dbm.TieneReciboCBB,
                    &dbm.TieneCartaPorte, &dbm.TieneRemision, &dbm.TieneCotizacion, &dbm.TieneComplementoPago,
                    &dbm.TieneCancelacion, &dbm.TieneFactura, &dbm.TieneNota, &dbm.TieneNotaCFD, &dbm.TieneNotaCBB})
        *b = false;
    // The lists are appended to below, so they must start empty. The copy in dbm is shared and
    // outlives this window; without the clear, versions of the previous firm would stay in it.
    VersionesFacturaCFD.clear();
    VersionesComplementoPago.clear();
    VersionesNotaCFD.clear();
    dbm.VersionesFacturaCFD.clear();
    {
        qv::db::Query q(dbm.cnnAdministrativo,
                        QStringLiteral("SELECT nomcomprobante, version, tienecancelacion FROM \"empresas folios\" "
                                       "WHERE idempresa = :e AND activo = 1 ORDER BY idempresafolio"));
        q.bind(QStringLiteral("e"), dbm.IDEmpresa);
        for (q.open(); !q.eof(); q.next()) {
            // The kinds are compared exactly, including case and inner spaces; a row with any
            // other text sets nothing. Several rows of one kind set its flag once, but each row
            // adds its version to the list where the kind has one, in idempresafolio order.
            const QString tipo = q.field(QStringLiteral("nomcomprobante")).asString();
            const QString version = q.field(QStringLiteral("version")).asString();
            if (tipo == QLatin1String("Factura CFD")) {
                dbm.TieneFacturaCFD = true;
                VersionesFacturaCFD << version;
                dbm.VersionesFacturaCFD << version;
                // Only this kind reads the cancellation mark. Each such row overwrites it, so with
                // several active ones the last by idempresafolio decides.
                dbm.TieneCancelacion = q.field(QStringLiteral("tienecancelacion")).asBoolean();
            } else if (tipo == QLatin1String("Factura CBB")) {
                dbm.TieneFacturaCBB = true;
            } else if (tipo == QLatin1String("Factura CBB Dls")) {
                dbm.TieneFacturaCBBDls = true;
            } else if (tipo == QLatin1String("Recibo CBB")) {
                dbm.TieneReciboCBB = true;
            } else if (tipo == QLatin1String("Factura")) {
                dbm.TieneFactura = true;
            } else if (tipo == QLatin1String("Nota CFD")) {
                dbm.TieneNotaCFD = true;
                VersionesNotaCFD << version;
            } else if (tipo == QLatin1String("Nota CBB")) {
                dbm.TieneNotaCBB = true;
            } else if (tipo == QLatin1String("Nota")) {
                dbm.TieneNota = true;
            } else if (tipo == QLatin1String("Remision")) {
                dbm.TieneRemision = true;
            } else if (tipo == QLatin1String("Cotizacion")) {
                dbm.TieneCotizacion = true;
            } else if (tipo == QLatin1String("Complemento Pago")) {
                dbm.TieneComplementoPago = true;
                VersionesComplementoPago << version;
            } else if (tipo == QLatin1String("Complemento Carta Porte")) {
                dbm.TieneCartaPorte = true;
            }
        }
    }

    // The branch row is read and let go (nothing of it is kept).
    qv::db::Query &suc = qry->SucursalesporID;
    suc.close();
    suc.bind(QStringLiteral("pIDEmpresa"), dbm.IDEmpresa);
    suc.bind(QStringLiteral("pIDSucursal"), dbm.IDSucursal);
    suc.open();
    suc.close();

    // The nómina database of the company and branch.
    {
        qv::db::Query q(dbm.cnnAdministrativo, QStringLiteral("SELECT * FROM \"empresas sucursales nominas\" "
                                                              "WHERE idempresa = :e AND idsucursal = :s"));
        q.bind(QStringLiteral("e"), dbm.IDEmpresa).bind(QStringLiteral("s"), dbm.IDSucursal);
        q.open();
        // Without a row the key is null, and every field below is set to empty or 0, so the nómina
        // connection of another firm or branch is not carried over.
        const bool hay = !q.field(QStringLiteral("idempresasucnomina")).isNull();
        dbm.ServidorNomina = hay ? q.field(QStringLiteral("servidornomina")).asString() : QString();
        dbm.BDNomina = hay ? q.field(QStringLiteral("bdnomina")).asString() : QString();
        dbm.UsuarioNomina = hay ? q.field(QStringLiteral("usuarionomina")).asString() : QString();
        dbm.PasswordNomina = hay ? q.field(QStringLiteral("passwordnomina")).asString() : QString();
        dbm.IDEmpresaNomina = hay ? q.field(QStringLiteral("idempresanomina")).asInteger() : 0;
        dbm.IDSucursalNomina = hay ? q.field(QStringLiteral("idsucursalnomina")).asInteger() : 0;
    }
    // The company's point-of-sale Access database.
    {
        qv::db::Query q(dbm.cnnAdministrativo,
                        QStringLiteral("SELECT * FROM \"empresas conexiones ado\" WHERE idempresa = :e"));
        q.bind(QStringLiteral("e"), dbm.IDEmpresa);
        q.open();
        // Same pattern as for nómina: the key column tells whether a row exists, and its absence
        // clears all four fields.
        const bool hay = !q.field(QStringLiteral("idempresaconnado")).isNull();
        dbm.UsuarioADO = hay ? q.field(QStringLiteral("usuarioado")).asString() : QString();
        dbm.PasswordADO = hay ? q.field(QStringLiteral("passwordado")).asString() : QString();
        dbm.DataSourceADO = hay ? q.field(QStringLiteral("datasourceado")).asString() : QString();
        dbm.ModeADO = hay ? q.field(QStringLiteral("modeado")).asString() : QString();
    }
}

void TfrmMenuPublico::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // The window system also sends show events, for example after minimising. Handling those would
    // reset the menus and the size while the user is working.
    if (event->spontaneous()) return;
    // Comes before the measuring below, because the width a menu bar asks for depends on which of
    // its items are visible.
    FormShow();
    if (const QScreen *pantalla = screen()) {
        int barra = 0;
        for (QMenuBar *b : {mnuPublico, mnuPublico2})
            if (b) barra = qMax(barra, b->sizeHint().width());
        // The window's frame and margins around its bar.
        const int margen = 24;
        const QRect disponible = pantalla->availableGeometry();
        // The frame and margins are added to the wider of the two bars, so the entries fit on one
        // line where the screen allows it.
        const QSize tamano = TamanoParaMenus(size(), barra + margen, disponible.size());
        if (tamano != size()) {
            resize(tamano);
            // Follows resize because rect() must already have the new size for the window to be
            // centred in the free area of the screen.
            move(disponible.center() - rect().center());
        }
    }
    // Once per entry into a firm: read as the firm is entered, shown once
    // the menu is on screen.
    if (avisado_) return;
    // Set before the notices are read, so showing this window again does not repeat them. A new
    // menu window starts its own count.
    avisado_ = true;
    const QStringList textos = TextosAlEntrar();
    // The zero timer waits for the event loop, so the window can be painted before a message box
    // covers it. The texts are captured by value, and with this as context the call is dropped if
    // the window is destroyed first.
    if (!textos.isEmpty())
        QTimer::singleShot(0, this, [textos] {
            for (const QString &t : textos) qv::ui::message(t, qv::ui::Icon::Warning);
        });
}

// The list is a local static, created on first use, so notices can be added during the start-up of
// other modules whatever their order. It is returned by reference: callers append to the one
// shared list.
std::vector<std::function<QString()>> &TfrmMenuPublico::AvisosAlEntrar() {
    static std::vector<std::function<QString()>> avisos;
    return avisos;
}

// Asks every registered notice for its text, in order of registration. An empty text means there
// is nothing to say and is left out, as is an empty function.
QStringList TfrmMenuPublico::TextosAlEntrar() {
    QStringList textos;
    for (const auto &aviso : AvisosAlEntrar()) {
        QString texto;
        try {
            texto = aviso ? aviso() : QString();
        } catch (const std::exception &) {
            // A notice that cannot be read now is given at the next entry.
            continue;
        }
        if (!texto.isEmpty()) textos << texto;
    }
    return textos;
}

// Reads and shows the notices at once, at any moment; unlike the showing of the window, it neither
// checks nor changes avisado_.
void TfrmMenuPublico::Avisa() {
    for (const QString &t : TextosAlEntrar()) qv::ui::message(t, qv::ui::Icon::Warning);
}

// Widens the window to the menu bar but never beyond the screen; the height can only shrink. A
// window of 800x600 with a bar of 1124 on a 1024x768 screen becomes 1024x600; on a 1920x1080
// screen it becomes 1124x600.
QSize TfrmMenuPublico::TamanoParaMenus(const QSize &actual, int anchoBarra, const QSize &pantalla) {
    return {qMin(qMax(actual.width(), anchoBarra), pantalla.width()), qMin(actual.height(), pantalla.height())};
}

// Decides what the user sees, in this order: profile, reset, administrative entry, seller check,
// profile set. The reset has to come before any set is switched on, or it would hide the items
// just shown.
void TfrmMenuPublico::FormShow() {
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    ActivaItems();
    // The operating-system logon is kept apart: the records and the status
    // bar carry the user who logged in.
    dbm.UsuarioWindows = LeeUsuarioSistema ? LeeUsuarioSistema() : QString();
    QString estado = QStringLiteral("Usuario: ") + dbm.NomUsuario;
    statusBar()->showMessage(estado);

    // The first menu is the one of the user's own profile: an accountant
    // opens on the accounting tree (with the operative one beside it when
    // the accountant is an operative user too), a director on the
    // director's.  A module key keeps its question: then the operative menu
    // opens and the key is asked at the switch.
    if (Perfil.trimmed().isEmpty() && dbm.ClaveModulo.trimmed().isEmpty()) {
        // Reached only while Perfil is blank, so a profile already chosen survives a later show.
        // The type alone is not enough: a "CONTADOR" without EsContador keeps a blank Perfil and
        // ends in the operative set.
        const QString tipo = dbm.TipoUsuario.trimmed().toUpper();
        if (tipo == QLatin1String("CONTADOR") && dbm.EsContador) {
            Perfil = QStringLiteral("Contador");
            ambosArboles_ = dbm.EsUsuario;
        } else if (tipo == QLatin1String("DIRECTOR") && dbm.EsDirector) {
            Perfil = QStringLiteral("Director");
        }
    }

    // The popup stays off until the checks below have passed. A seller who is turned away
    // therefore has neither the menus nor a way to switch profile.
    popActivo_ = false;
    OcultaMenus();
    ui->mnuOperativo->setVisible(false);
    ui->mnuContador->setVisible(false);
    ui->mnuDirector->setVisible(false);

    // The administrative entry offers all three profiles whatever the user's own flags say, and
    // returns before the seller check.
    if (EntradaAdmon) {
        ui->mnuOperativo->setVisible(true);
        ui->mnuContador->setVisible(true);
        ui->mnuDirector->setVisible(true);
        popActivo_ = true;
        const QString perfil = Perfil.trimmed();
        if (perfil == QLatin1String("Contador"))
            MenuContador();
        else if (perfil == QLatin1String("Director"))
            MenuDirector();
        else
            MenuOperativo();
        return;
    }

    if (dbm.TipoUsuario.trimmed().toUpper() == QLatin1String("VENDEDOR")) {
        // Both exits of this block leave the menus as the reset left them, with the popup off.
        if (dbm.IDVendedor < 1) {
            qv::ui::message(QStringLiteral("No está seleccionado ningún vendedor, verifique con su Administrador"));
            return;
        }
        qv::db::Query &q = qry->VendedoresporID;
        q.close();
        q.bind(QStringLiteral("pIDVendedor"), dbm.IDVendedor);
        q.open();
        if (q.field(QStringLiteral("idvendedor")).isNull()) {
            q.close();
            qv::ui::message(QStringLiteral("No se encuentra el vendedor en la BD, verifique con su Administrador"));
            return;
        }
        estado += QStringLiteral("      VENDEDOR: ") + q.field(QStringLiteral("numvendedor")).asString() +
                  QStringLiteral("  ") + q.field(QStringLiteral("nomvendedor")).asString();
        statusBar()->showMessage(estado);
        // VendedoresporID is shared too, so it is closed once its number and name have been added
        // to the status text.
        q.close();
        on("mnuVentas");
    }

    popActivo_ = true;
    ui->mnuOperativo->setVisible(dbm.EsUsuario);
    ui->mnuContador->setVisible(dbm.EsContador);
    ui->mnuDirector->setVisible(dbm.EsDirector);
    // A profile opens only together with its flag. A blank Perfil matches none of the three and
    // falls to the operative set, which is what happens when a module key left the choice for
    // later.
    if (Perfil == QLatin1String("Operativo") && dbm.EsUsuario)
        MenuOperativo();
    else if (Perfil == QLatin1String("Contador") && dbm.EsContador) {
        // The operative set goes first and the accounting one is added to it; there is no reset in
        // between, so both stay visible.
        if (ambosArboles_) MenuOperativo();
        MenuContador();
    } else if (Perfil == QLatin1String("Director") && dbm.EsDirector)
        MenuDirector();
    else
        MenuOperativo();
}

// --- Profile switch -----------------------------------------------------------

void TfrmMenuPublico::mnuOperativoClick() {
    // The operative profile asks for no key. Choosing it again is not skipped, which is harmless
    // because the menus are reset and rebuilt.
    if (!EntradaAdmon && !dbmAdministrativo->EsUsuario) return;
    Perfil = QStringLiteral("Operativo");
    ambosArboles_ = false;
    OcultaMenus();
    MenuOperativo();
}

namespace {

// Asks the accountant's module key when there is one.  The key is typed
// masked and checked against its stored hash in constant time; it is never
// shown.
bool claveModuloCorrecta(const QString &modulo) {
    // With no key stored, access to the module is granted without asking.
    const QString guardada = dbmAdministrativo->ClaveModulo;
    if (guardada.trimmed().isEmpty()) return true;
    const QString tecleada =
        qv::ui::inputBox(QStringLiteral("SE REQUIERE LA CONTRASEÑA"),
                         QStringLiteral("Introduzca la contraseña para accesar al Módulo del ") + modulo, QString(),
                         true)
            .value_or(QString());
    // A cancelled question arrives here as an empty text and is checked like any typed key.
    if (qv::os::PasswordHash::verify(tecleada, guardada)) return true;
    qv::ui::message(QStringLiteral("La clave no es correcta"));
    return false;
}

}  // namespace

// Nothing changes until every check has passed, so a wrong key or a missing flag leaves the
// current menus in place. Returning first when the profile is already active avoids asking for the
// key again, and keeps both trees if they were opened together.
void TfrmMenuPublico::mnuContadorClick() {
    if (Perfil == QLatin1String("Contador")) return;
    if (!claveModuloCorrecta(QStringLiteral("Contador"))) return;
    if (!EntradaAdmon && !dbmAdministrativo->EsContador) return;
    Perfil = QStringLiteral("Contador");
    ambosArboles_ = false;
    OcultaMenus();
    MenuContador();
}

// Follows the same steps as mnuContadorClick; the administrative entry skips the EsDirector test
// but is still asked for the key.
void TfrmMenuPublico::mnuDirectorClick() {
    if (Perfil == QLatin1String("Director")) return;
    if (!claveModuloCorrecta(QStringLiteral("Director"))) return;
    if (!EntradaAdmon && !dbmAdministrativo->EsDirector) return;
    Perfil = QStringLiteral("Director");
    ambosArboles_ = false;
    OcultaMenus();
    MenuDirector();
}

// --- Closing ------------------------------------------------------------------

void TfrmMenuPublico::btnSalirClick() {
    close();
}

void TfrmMenuPublico::closeEvent(QCloseEvent *event) {
    // Runs before the window disappears, so the entry window is already on screen by then. With
    // Qt's default of quitting when the last window closes, the reverse order could end the
    // program.
    FormClose();
    event->accept();
}

// Origen names the window that opened the menu. "Login" goes back to the password window or ends
// the program; other values go back to one of the two company entries.
void TfrmMenuPublico::FormClose() {
    if (Origen.trimmed() == QLatin1String("Login")) {
        // Back to the login, on the central database, where another user
        // enters or its own "Salir" ends the program; the menu is released.
        if (frmPassword && dbmAdministrativo) {
            try {
                // Comes before the login is shown: if the connection cannot be moved, the
                // exception skips show(), the user is told, and control drops to the disconnect
                // and quit below.
                qv::shell::apuntaACentral(dbmAdministrativo->cnnAdministrativo, dbmAdministrativo->EndpointCentral);
                // The password box is emptied so the next user does not find the previous entry in
                // it.
                frmPassword->edtPassword->clear();
                frmPassword->show();
                return;
            } catch (const std::exception &e) {
                qv::ui::message(QStringLiteral("No se pudo volver a la entrada: ") + QString::fromUtf8(e.what()));
            }
        }
        if (dbmAdministrativo) dbmAdministrativo->cnnAdministrativo.disconnect();
        QCoreApplication::quit();
        return;
    }
    // Back to the company entry that opened the menu (its show points the
    // connection at the central database again); the menu is released.
    QWidget *entrada = Origen == QLatin1String("EntradaEmpresas") ? static_cast<QWidget *>(frmEntradaEmpresas)
                                                                  : static_cast<QWidget *>(frmEntradaDirecta);
    // An entry window that no longer exists is passed over, and the menu just closes.
    if (entrada) entrada->show();
}
