// The two menu trees of the main menu and what each item does when clicked.
//
// Each tree is one table in menu order: the depth of an entry puts it under
// the last shallower entry, and an entry followed by a deeper one is a
// submenu.  An item opens a module window through the window registry (class,
// title, mode fields), chooses one of several windows at the click, runs an
// action of its own, does nothing (an empty handler) or has no handler at all.
// An item whose window is not registered yet stays in the menu, disabled,
// and becomes live as soon as its window registers.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/os/PasswordHash.h"
#include "platform/ui/Dialogs.h"
#include "shell/TfrmMenuPublico.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmMenuPublico.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <map>
#include <optional>

using qv::shell::VentanasRegistro;
using Apertura = TfrmMenuPublico::Apertura;

// Tool tip that ActivaItems puts on an item it disables because a window the item may open is not
// registered.
const QString TfrmMenuPublico::NoDisponible = QStringLiteral("No disponible en esta versión del sistema");

namespace {

using Elector = std::function<std::optional<Apertura>(TfrmMenuPublico &)>;

// One row of a menu table. Whether a row becomes a submenu depends only on the depth of the row
// after it (see construye); tipo says only what a click does. Rows are built once and shared by
// every menu window, so they must hold nothing that depends on the login or the company. Such
// values are read by elige at the click.
struct Def {
    // 0 is an entry of the bar itself. From one row to the next the depth may grow by one only,
    // but may fall by any amount, as from 3 to 1. A jump from 0 to 2 would leave a null menu in
    // construye's stack.
    int nivel = 0;
    // The key of the row: object name, shortcut lookup and the argument of ItemClick. It is read
    // as Latin-1 and must be unique across both trees, since with two equal names the later row
    // would answer the clicks of both. Only the pointer is kept, so it has to be a string literal.
    const char *nombre = "";
    // Read as UTF-8, unlike the name, so accents are allowed here.
    const char *texto = "";
    // SinAccion and Vacio behave alike at run time: neither lists a window, so ActivaItems leaves
    // the item enabled and ItemClick opens nothing. Abre uses apertura; Elige uses clases and
    // elige.
    enum Tipo { SinAccion, Vacio, Abre, Elige } tipo = SinAccion;
    Apertura apertura;
    // ActivaItems needs this list because it cannot ask elige in advance: the answer depends on
    // the state at the click, and asking may itself show a dialog or run an action. A window that
    // elige can give but that is not listed here would not be taken into account when the item is
    // enabled.
    QStringList clases;  // Elige: every window it may open
    // Gives the window to open, or nullopt when nothing is left to open. It must be set in every
    // Elige row: ItemClick calls it unchecked, and an empty std::function throws.
    Elector elige;
    // Disabled for good: ActivaItems skips such a row, so registering a window does not bring it
    // to life.
    bool deshabilitado = false;
};

// Upper case by the rules of Mexican Spanish, for text shown in titles: "Carburación" gives
// "CARBURACIÓN". Company keys are compared with plain toUpper instead.
QString mayusculas(const QString &s) {
    return QLocale(QLocale::Spanish, QLocale::Mexico).toUpper(s);
}

// An item without handler, or a submenu parent (disabled when `d`).
Def S(int n, const char *nombre, const char *texto, bool d = false) {
    // Base of all the row builders: V, A and E start from this row and then set their own tipo.
    // Left as it is, the row keeps SinAccion, which suits submenu parents as well as items without
    // a handler.
    Def r;
    r.nivel = n;
    r.nombre = nombre;
    r.texto = texto;
    r.deshabilitado = d;
    return r;
}
// An item whose handler does nothing.
Def V(int n, const char *nombre, const char *texto, bool d = false) {
    // Kept apart from S only by tipo; a click on either ends in ItemClick without opening a
    // window.
    Def r = S(n, nombre, texto, d);
    r.tipo = Def::Vacio;
    return r;
}
// The basic opening: window class, title and the mode fields handed to the window. H and L take
// the result and add to it, so calls nest, as in H(W(...), "ALTA DE CLIENTES").
Apertura W(const char *clase, const char *titulo, QVariantMap modos = {}) {
    Apertura a;
    a.clase = QString::fromUtf8(clase);
    // A null title stays a null QString. The supplier master rows use this: they pass no title of
    // their own to the registry.
    a.titulo = titulo ? QString::fromUtf8(titulo) : QString();
    a.modos = std::move(modos);
    return a;
}
// With the text (and left position) of the window's heading label.
Apertura H(Apertura a, const char *encabezado, int izquierda = -1) {
    // A heading that is not null is what makes AbreVentana look for the label lblTitulo; openings
    // made by W alone leave the window's heading untouched.
    a.encabezado = QString::fromUtf8(encabezado);
    // -1 keeps the label where the window put it; 0 or more is the new x position, as with 224 for
    // "ALTA DE REMITENTES" and 190 for the longer text in dollars.
    a.izquierda = izquierda;
    return a;
}
// With the first entry of one of the window's lists chosen.
Apertura L(Apertura a, const char *lista) {
    // Object name of a QComboBox in the window, not a caption. AbreVentana looks it up once the
    // window exists and picks entry 0 when the list has one.
    a.lista = QString::fromLatin1(lista);
    return a;
}
// A row whose opening is fixed when the table is built. Anything that can change while the program
// runs needs E instead.
Def A(int n, const char *nombre, const char *texto, Apertura a) {
    Def r = S(n, nombre, texto);
    r.tipo = Def::Abre;
    r.apertura = std::move(a);
    return r;
}
// A row whose opening is worked out at each click. clases has to name every window that e can
// give, because the item is enabled from that list and not from e.
Def E(int n, const char *nombre, const char *texto, QStringList clases, Elector e) {
    Def r = S(n, nombre, texto);
    r.tipo = Def::Elige;
    r.clases = std::move(clases);
    // Taken by value and moved in, so the row owns the function and whatever it captured.
    r.elige = std::move(e);
    return r;
}

// --- Choices made at the click ------------------------------------------------

// Fewer than two active series of the kind: the document window itself;
// otherwise the series chooser, which opens the document window.
Elector porSeries(const char *tipo, const char *clase, const char *titulo, bool consulta, const char *version,
                  bool cartaPorte = false) {
    // The captures are copies, but for the three texts only the pointers are copied. The callers
    // pass string literals, so the pointers are still valid when the click comes, long after the
    // table was built.
    return [=](TfrmMenuPublico &) -> std::optional<Apertura> {
        const QString comprobante = QString::fromUtf8(tipo);
        // Counted at each click, so a series activated or closed in the meantime counts at once.
        // With 0 or 1 active series there is nothing to choose and the document window opens
        // directly; from 2 on the chooser opens.
        if (func->CuentaSeriesActivas(comprobante) < 2) {
            // The chooser is skipped here, so the product and currency are given as fixed values:
            // services in pesos.
            QVariantMap m{{"TipoProducto", "Servicios"},
                          {"TipoMoneda", "Pesos"},
                          {"ModoConsulta", consulta},
                          {"ModoRecreacion", false},
                          {"VersionCFDI", version}};
            // Added only when true; otherwise the field is left out of the map and not sent as
            // false.
            if (cartaPorte) m.insert(QStringLiteral("ConCartaPorte"), true);
            return W(clase, titulo, m);
        }
        // No product or currency in this branch: the map carries only the mode and version fields.
        QVariantMap m{{"ModoConsulta", consulta}, {"ModoRecreacion", false}, {"VersionCFDI", version}};
        // Only the payment complement names its document type to the chooser; the invoice rows
        // send no TipoComprobante.
        if (comprobante == QLatin1String("Complemento Pago")) m.insert(QStringLiteral("TipoComprobante"), comprobante);
        // The chooser has a title of its own; clase and titulo of the document window are not used
        // on this path.
        return W("TfrmSelTipoFacturacion", "  -  TIPOS DE FACTURACIÓN", m);
    };
}
// Both windows that porSeries can give for invoices, so the invoice rows are live only when the
// document window and the chooser are both registered. The lists are namespace constants read when
// the first tree is built, so the trees must not be asked for while static objects are still being
// initialised.
const QStringList ClasesFactura{"TfrmAltaFacElecV33", "TfrmSelTipoFacturacion"};
// The same pair for payment complements, with their own document window.
const QStringList ClasesPagos{"TfrmAltaFacPagosV33", "TfrmSelTipoFacturacion"};

// Express sales invoicing by company key (upper-cased, not trimmed).
std::optional<Apertura> facturaExpress(TfrmMenuPublico &) {
    // Read at the click, as the company changes with the login. A key in lower case still matches;
    // one with a trailing space does not and gets the general window.
    const QString k = dbmAdministrativo->ClaveEmpresa.toUpper();
    if (k == QLatin1String("VARENA") || k == QLatin1String("RUZUVAZIVI"))
        return W("TfrmAltaFacCteExpress", "  -  FACTURA DE VENTAS EXPRESS", {{"TipoDocumento", "Factura"}});
    // Every other key, an empty one too, comes here. Both windows receive the same TipoDocumento.
    return W("TfrmAltaFacturaExpress", "  -  FACTURA DE VENTAS EXPRESS ", {{"TipoDocumento", "Factura"}});
}
// A company uses only one of the two, but both must be registered before the item is enabled in
// either tree.
const QStringList ClasesExpress{"TfrmAltaFacCteExpress", "TfrmAltaFacturaExpress"};

// Express purchases by the company's person type (compared exactly).
std::optional<Apertura> comprasExpress(TfrmMenuPublico &) {
    // The comparison takes accents and case into account: "Física" matches, while "FÍSICA" or
    // "Fisica" does not.
    const QString &t = dbmAdministrativo->TipoPersona;
    const char *titulo = "  -  REGISTRO DE COMPRAS EXPRESS";
    if (t == QStringLiteral("Física")) return W("TfrmAltaFacProvExpressCFDI", titulo, {{"TipoMoneda", "Pesos"}});
    if (t == QStringLiteral("Moral")) return W("TfrmAltaFacProvExpressM", titulo, {{"TipoMoneda", "Pesos"}});
    // An empty or different person type opens nothing and shows no message, although the item
    // looks enabled.
    return std::nullopt;
}
// Shared by the express purchase rows of both trees.
const QStringList ClasesComprasExpress{"TfrmAltaFacProvExpressCFDI", "TfrmAltaFacProvExpressM"};

// The two gas companies keep their deposit vouchers apart (key upper-cased
// and trimmed).
bool esVazidRezeve() {
    // Unlike facturaExpress, this trims the key, so surrounding blanks do not matter.
    // fichaDeposito and eliminaFichas both rely on this one test, which keeps entry and removal of
    // vouchers in step for a company.
    const QString k = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    return k == QLatin1String("VAZID") || k == QLatin1String("REZEVE");
}
std::optional<Apertura> fichaDeposito(TfrmMenuPublico &) {
    // For these two companies the click does nothing. The item still looks enabled, because
    // ActivaItems looks at registered windows and not at the company.
    if (esVazidRezeve()) return std::nullopt;
    return W("TfrmAltaDepositosCFDI", "  -  DEPÓSITOS BANCARIOS");
}
std::optional<Apertura> eliminaFichas(TfrmMenuPublico &) {
    // The counterpart of the choice in fichaDeposito: here the two companies do get a window, the
    // one that modifies vouchers, where all others get the one that removes deposits.
    if (esVazidRezeve()) return W("TfrmModFichaDeposito", "  -  MODIFICACIÓN DE FICHAS DE DEPÓSITO");
    return W("TfrmModDepositos", "  -  ELIMINAR FICHAS DE DEPÓSITOS BANCARIOS");
}
// Used by the removal rows of both trees; the item waits until both windows are registered.
const QStringList ClasesEliminaFichas{"TfrmModDepositos", "TfrmModFichaDeposito"};

// A title followed by the currency's symbol.
Elector conSimbolo(const char *clase, const char *titulo, QVariantMap modos) {
    // The symbol comes from func, so it is asked for at the click and not while the table is being
    // built. Each row keeps its own copy of modos.
    return [=](TfrmMenuPublico &) -> std::optional<Apertura> {
        // The currency is taken from the mode fields, so the symbol in the title and the currency
        // the window works with cannot differ. A map without TipoMoneda would ask for the symbol
        // of an empty name.
        const QString moneda = modos.value(QStringLiteral("TipoMoneda")).toString();
        Apertura a = W(clase, titulo, modos);
        // The symbol is added directly, which is why the titles passed in end with a space.
        a.titulo += func->SimboloMoneda(moneda);
        return a;
    };
}
// Customer and supplier masters with the currency id of a type.
Elector conMoneda(Apertura a, const char *tipoMoneda) {
    // The opening is captured whole, with its heading and position, so this can wrap the result of
    // H as well as that of W.
    return [=](TfrmMenuPublico &) -> std::optional<Apertura> {
        // A fresh copy for each click: the captured one is const inside the lambda and stays as
        // the table defined it.
        Apertura r = a;
        // The id is looked up at the click and added as IDMoneda; fields already in the map, such
        // as TipoMoneda in the supplier rows, remain.
        r.modos.insert(QStringLiteral("IDMoneda"), func->IDMonedaPorTipo(QString::fromUtf8(tipoMoneda)));
        return r;
    };
}
// Gas units: "  -  ALTA DE " and the unit type upper-cased.
Apertura unidad(const char *clase, const char *tipo) {
    // The mode field keeps the text as written, for example "Plataformas", and only the title gets
    // the capitals: "  -  ALTA DE PLATAFORMAS". The text depends on nothing but the arguments, so
    // it can be fixed when the table is built.
    Apertura a = W(clase, "  -  ALTA DE ", {{"TipoUnidad", tipo}});
    a.titulo += mayusculas(QString::fromUtf8(tipo));
    return a;
}
// Shared by the plain and the detailed customer statement. NumRepEdoCtaCtes is read here, at the
// click, which is why those rows are E rows although each has a single window. The first entry of
// cbxTipoReporte is selected once the window exists.
std::optional<Apertura> edoCtaClientes(const char *clase, const char *titulo) {
    return L(W(clase, titulo, {{"NumReporte", dbmAdministrativo->NumRepEdoCtaCtes}}), "cbxTipoReporte");
}
std::optional<Apertura> cerrarMesesConClave(TfrmMenuPublico &) {
    // The key is typed masked and stored nowhere; the accountant's modify
    // key is kept as a salted hash, an empty one asks for an empty answer.
    const QString tecleada =
        qv::ui::inputBox(QStringLiteral("SE REQUIERE CONTRASEÑA"),
                         QStringLiteral("Introduzca la contraseña para ingresar:"), QString(), true)
            .value_or(QString());
    // Read after the prompt closes. From here on a cancelled prompt and an empty answer are the
    // same empty text.
    const QString guardada = dbmAdministrativo->ClaveModificar;
    // The stored text is a salted hash, so it cannot be compared with the typed one by ==; verify
    // does the check. With no key stored there is no hash to verify, and that case is handled
    // first.
    const bool correcta = guardada.isEmpty() ? tecleada.isEmpty() : qv::os::PasswordHash::verify(tecleada, guardada);
    // A wrong answer ends the click without a message; the user has to choose the item again.
    if (!correcta) return std::nullopt;
    return W("TfrmAltaCerrarMeses", "  -  CERRAR MESES");
}
// Wraps an action of the window as an elector, so that the row can sit in the table like any
// other. Its class list is empty, so it does not depend on any registered window.
std::optional<Apertura> traspasoCatalogo(TfrmMenuPublico &m) {
    m.mniTraspasoCatalogoBaseClick();
    // The work is already done, so ItemClick must not open anything afterwards.
    return std::nullopt;
}

// --- The first tree ------------------------------------------------------------------

const std::vector<Def> &primerArbol() {
    // Built once, at the first call, by the lambda that is called on the spot. Nothing changes the
    // vector afterwards, so the addresses of its rows stay valid; definicion keeps pointers to
    // them. All that follows runs once per program and not once per window or login.
    static const std::vector<Def> t = [] {
        const QVariantMap servPesos{{"TipoProducto", "Servicios"}, {"TipoMoneda", "Pesos"}};
        // Mode fields of the waybill window. cp has three states: true and false are sent as
        // ConCartaPorte, while an empty value leaves the field out. guia(true, "3.3", {})
        // therefore gives just EsElectronica, ModoConsulta and VersionCFDI.
        auto guia = [](bool consulta, const char *version, std::optional<bool> cp) {
            QVariantMap m{{"EsElectronica", true}, {"ModoConsulta", consulta}, {"VersionCFDI", version}};
            // Tests whether a value is present, not whether it is true: a false is sent too.
            if (cp) m.insert(QStringLiteral("ConCartaPorte"), *cp);
            return m;
        };
        // Fields of the older invoicing window, used by the CBB rows (cbb true) and by those of
        // the earlier scheme (cbb false).
        auto facturacion = [](const char *producto, const char *moneda, bool cbb) {
            return QVariantMap{{"TipoProducto", producto}, {"TipoMoneda", moneda}, {"EsCBB", cbb}};
        };
        // Starts from the CBB invoice in pesos and adds the document type, so a change in
        // facturacion reaches the receipt rows too. The capture by reference is fine, as recibo is
        // called only while the table is being built.
        auto recibo = [&] {
            QVariantMap m = facturacion("Servicios", "Pesos", true);
            m.insert(QStringLiteral("TipoDocumento"), QStringLiteral("Recibo"));
            return m;
        };
        // Customer notes of the earlier scheme: kind of note and person type only. The rows for
        // services and for goods pass the same values.
        auto nota = [](const char *tipoNota, const char *persona) {
            return QVariantMap{{"TipoNota", tipoNota}, {"TipoPersona", persona}};
        };
        // The electronic note rows are all credit notes; they differ only in version and in
        // whether the window opens to consult.
        auto notaElec = [](bool consulta, const char *version) {
            return QVariantMap{{"ModoConsulta", consulta}, {"TipoNota", "Crédito"}, {"VersionCFDI", version}};
        };
        // Prefactura and proforma share a window and are told apart by TipoDocumento alone.
        auto prefactura = [](const char *tipo) {
            return QVariantMap{
                {"TipoMoneda", "Pesos"}, {"TipoDocumento", tipo}, {"PermiteConsulta", true}, {"VersionCFDI", "4.0"}};
        };
        // The same fields that porSeries sends when it opens the document window directly, with
        // ModoConsulta true. The consult rows for payment complements use them in A rows, so the
        // series are not counted there.
        auto consPago = [](const char *version) {
            return QVariantMap{{"TipoProducto", "Servicios"},
                               {"TipoMoneda", "Pesos"},
                               {"ModoConsulta", true},
                               {"ModoRecreacion", false},
                               {"VersionCFDI", version}};
        };
        // Heading shared by the payroll rows; they open the same window with different mode
        // fields.
        const char *nomina = "GENERACIÓN DE LA PÓLIZA DE NÓMINA";
        // Fields of the balance ageing report. TipoMoneda must always be there, since conSimbolo
        // reads it to complete the title.
        auto antig = [](const char *persona, const char *producto, const char *moneda) {
            QVariantMap m{{"TipoPersona", persona}, {"TipoMoneda", moneda}};
            // Left out for customers, whose row passes nullptr; the supplier rows give "Servicios"
            // or "Bienes".
            if (producto) m.insert(QStringLiteral("TipoProducto"), producto);
            return m;
        };
        // The space at the end separates the currency symbol that conSimbolo adds.
        const char *antigTitulo = "  -  REPORTE DE ANTIGÜEDAD DE SALDOS ";
        // act tells a catalogue update from an ordinary entry. A null tipoCliente leaves
        // TipoCliente out, as in the plain customer rows; the other rows give "Remitente" or
        // "Destinatario".
        auto clientes = [](bool act, const char *tipoCliente) {
            QVariantMap m{{"EsActualizacionCatalogo", act}};
            if (tipoCliente) m.insert(QStringLiteral("TipoCliente"), tipoCliente);
            return m;
        };
        // Supplier catalogue updates. The currency goes in by name here and conMoneda adds its id
        // at the click, so the window receives both.
        auto provAct = [](const char *tipo, const char *moneda) {
            return QVariantMap{{"EsActualizacionCatalogo", true}, {"TipoProveedor", tipo}, {"TipoMoneda", moneda}};
        };
        // Built ahead of the table because its title is put together in two steps and a row takes
        // the opening complete.
        Apertura consecFacturas =
            W("TfrmRepConsecutivoFacturas", "  -  CONSECUTIVO DE FACTURAS DE ", {{"TipoProducto", "Servicios"}});
        // Gives "  -  CONSECUTIVO DE FACTURAS DE SERVICIOS".
        consecFacturas.titulo += mayusculas(QStringLiteral("Servicios"));

        // Order is structure here. mnuVentas (0) is followed by a 1 and becomes a menu, mniFacGuia
        // (1) is followed by a 2 and becomes a submenu, and mniFacGuiaElec (2) is followed by
        // another 2 and is a plain item. Moving a row can therefore give it another parent, and
        // taking away the last child of a submenu turns that submenu into an item. In an E row the
        // class list must match what the elector can give.
        return std::vector<Def>{
            // FACTURACION
            S(0, "mnuVentas", "FACTURACION"),
            S(1, "mniFacGuia", "Guía"),
            S(2, "mniFacGuiaElec", "Electrónica"),
            S(2, "mniFacGuiaElecUltVer", "Electrónica (CFDI Ver. 3.2)"),
            S(2, "mniGuiaConsulta", "Consulta/Cancelación (Ver. 3.2)"),
            A(2, "mniFacGuiaElecV33", "Electrónica (CFDI Ver. 3.3)",
              W("TfrmAltaGuiaV33", "  -  GUÍA DE TRANSPORTE (Ver. 3.3)", guia(false, "3.3", false))),
            A(2, "mniFacGuiaElecV40", "Electrónica (CFDI Ver. 4.0)",
              W("TfrmAltaGuiaV33", "  -  GUÍA DE TRANSPORTE (Ver. 4.0)", guia(false, "4.0", false))),
            A(2, "mniGuiaConsultaV33", "Consulta/Cancelación (Ver. 3.3)",
              W("TfrmAltaGuiaV33", "  -  GUÍA DE TRANSPORTE (Ver 3.3) - MODO CONSULTA", guia(true, "3.3", {}))),
            A(2, "mniGuiaConsultaV40", "Consulta/Cancelación (Ver. 4.0)",
              W("TfrmAltaGuiaV33", "  -  GUÍA DE TRANSPORTE (Ver 4.0) - MODO CONSULTA", guia(true, "4.0", {}))),
            A(2, "mniCartaPorte", "Carta Porte (No Fiscal)", W("TfrmCartaPorte", "  -  CARTA PORTE")),
            A(2, "mniFacGuiaElecV33CP", "Electrónica (CFDI Ver. 3.3) con Carta porte",
              W("TfrmAltaGuiaV33", "  -  GUÍA DE TRANSPORTE (Ver. 3.3) CARTA PORTE", guia(false, "3.3", true))),
            A(2, "mniFacGuiaElecV33CPCons", "Electrónica (CFDI Ver. 3.3) con Carta porte (Consulta)",
              W("TfrmAltaGuiaV33", "  -  GUÍA DE TRANSPORTE (Ver 3.3) CARTA PORTE - MODO CONSULTA",
                guia(true, "3.3", true))),
            A(2, "mniFacGuiaElecV40CP", "Electrónica (CFDI Ver 4.0) con Carta porte",
              W("TfrmAltaGuiaV33", "  -  GUÍA DE TRANSPORTE (Ver. 4.0) CARTA PORTE", guia(false, "4.0", true))),
            A(2, "mniFacGuiaElecV40CPCons", "Electrónica (CFDI Ver. 4.0) con Carta porte (Consulta)",
              W("TfrmAltaGuiaV33", "  -  GUÍA DE TRANSPORTE (Ver 4.0) CARTA PORTE - MODO CONSULTA",
                guia(true, "4.0", true))),
            A(1, "mniPrefacturaCons", "Prefacturas",
              W("TfrmAltaPrefactura", "  -  PREFACTURA", prefactura("Prefactura"))),
            A(1, "mniProformaCons", "Proformas", W("TfrmAltaPrefactura", "  -  PROFORMA", prefactura("Proforma"))),
            S(1, "mniFacturacion", "Facturación"),
            S(2, "mniFacElecCFDIUltVer", "Electrónica (CFDI Ver 3.2)"),
            S(2, "mniFacElecCFDICons", "Consulta/Cancelación (CFDI V3.2)"),
            E(2, "mniFacElecCFDIVer33", "Electrónica (CFDI Ver 3.3)", ClasesFactura,
              porSeries("Factura CFD", "TfrmAltaFacElecV33", "  -  FACTURACIÓN ELECTRÓNICA (Ver. 3.3) ", false, "3.3")),
            E(2, "mniFacElecCFDIVer40", "Electrónica (CFDI Ver 4.0)", ClasesFactura,
              porSeries("Factura CFD", "TfrmAltaFacElecV33", "  -  FACTURACIÓN ELECTRÓNICA (Ver. 4.0) ", false, "4.0")),
            E(2, "mniConsultaCFDV33", "Consulta/Cancelación (CFDI V3.3)", ClasesFactura,
              porSeries("Factura CFD", "TfrmAltaFacElecV33", "  -  CONSULTA/CANCELACIÓN DE CFDI (Ver.3.3) ", true,
                        "3.3")),
            E(2, "mniConsultaCFDV40", "Consulta/Cancelación (CFDI V4.0)", ClasesFactura,
              porSeries("Factura CFD", "TfrmAltaFacElecV33", "  -  CONSULTA/CANCELACIÓN DE CFDI (Ver. 4.0) ", true,
                        "4.0")),
            E(2, "mniComplPagoV33", "Complemento de Pago", ClasesPagos,
              porSeries("Complemento Pago", "TfrmAltaFacPagosV33", "  -  COMPLEMENTO DE PAGO (Ver. 3.3) ", false,
                        "3.3")),
            E(2, "mniComplPagoV40", "Complemento de Pago (CFDI V4.0)", ClasesPagos,
              porSeries("Complemento Pago", "TfrmAltaFacPagosV33", "  -  COMPLEMENTO DE PAGO (Ver. 4.0) ", false,
                        "4.0")),
            A(2, "mniConsComplPagoV33", "Consulta Complemento de Pago",
              W("TfrmAltaFacPagosV33", "  -  CONSULTA DEL COMPLEMENTO DE PAGO (Ver.3.3) ", consPago("3.3"))),
            A(2, "mniConsComplPagoV40", "Consulta Complemento de Pago (CFDI V4.0)",
              W("TfrmAltaFacPagosV33", "  -  CONSULTA DEL COMPLEMENTO DE PAGO (Ver.4.0) ", consPago("4.0"))),
            E(2, "mniFacElecV33CartaPorte", "Facturación con Carta Porte", ClasesFactura,
              porSeries("Factura CFD", "TfrmAltaFacElecV33", "  -  FACTURACIÓN ELECTRÓNICA (CON CARTA PORTE) ", false,
                        "3.3", true)),
            E(2, "mniFacElecV33CartaPorteCons", "Facturación con Carta Porte (Consulta)", ClasesFactura,
              porSeries("Factura CFD", "TfrmAltaFacElecV33", "  -  FACTURACIÓN ELECTRÓNICA (CON CARTA PORTE) ", true,
                        "3.3", true)),
            A(2, "mniEliminarCFDI", "Eliminar CFDI  (Ver 3.2)",
              W("TfrmEliminarFacCFDI", "  -  ELIMINAR CFDI (Ver 3.2)", {{"EsElectronica", true}})),
            A(2, "mniFacCBB", "CBB",
              W("TfrmAltaFacturacion", "  -  FACTURACIÓN", facturacion("Servicios", "Pesos", true))),
            A(2, "mniFacCBBDls", "CBB (Dls)",
              W("TfrmAltaFacturacion", "  -  FACTURACIÓN (Dls)", facturacion("Servicios", "Dólares", true))),
            S(2, "mniAltaFacCFDITimbrado", "Generación FAC CFDI Timbrado"),
            A(2, "mniRecHono", "Recibos de Honorarios", W("TfrmAltaFacturacion", "  -  FACTURACIÓN", recibo())),
            A(2, "mniRecArrendamiento", "Recibos de Arrendamiento",
              W("TfrmAltaFacturacion", "  -  FACTURACIÓN", recibo())),
            E(2, "mniRecibos", "Recibos", {"TfrmAltaRecibosCon", "TfrmAltaRecibos"},
              [](TfrmMenuPublico &) -> std::optional<Apertura> {
                  // ReciboCon is read at the click and selects one of two windows with the same
                  // title and fields. Both are in the class list, so the item is enabled only when
                  // both are registered.
                  return W(dbmAdministrativo->ReciboCon ? "TfrmAltaRecibosCon" : "TfrmAltaRecibos", "  -  RECIBOS",
                           {{"TipoProducto", "Servicios"}});
              }),
            S(2, "mniRemisiones", "Remisiones"),
            A(2, "mniCotizaciones", "Cotizaciones", W("TfrmAltaCotizacion", "  -  ALTA DE COTIZACIONES")),
            E(2, "mniFacturasExpress", "Express", ClasesExpress, facturaExpress),
            A(2, "mniFacExpressXML", "Facturas Express XML",
              W("TfrmAltaFacCteXML", "  -  FACTURA DE VENTAS EXPRESS CON XML", {{"TipoDocumento", "Factura"}})),
            A(2, "mniSelPedidos", "Pedidos", W("TfrmSelPedidos", "  -  SELECCIONA LOS PEDIDOS")),
            S(1, "mniAltaNotaCredCFDI", "Nota de Crédito"),
            S(2, "mniNotaCredCFDI", "Electrónica (V3.2)"),
            S(2, "mniNotaCredCFDICons", "Consulta (V3.2)"),
            A(2, "mniNotaCredCFDIV33", "Electrónica (V3.3)",
              W("TfrmAltaNotaElecV33", "  -  NOTA DE CRÉDITO CFD (Ver. 3.3)", notaElec(false, "3.3"))),
            A(2, "mniNotaCredCFDIV40", "Electrónica (V4.0)",
              W("TfrmAltaNotaElecV33", "  -  NOTA DE CRÉDITO CFD (Ver. 4.0)", notaElec(false, "4.0"))),
            A(2, "mniNotaCredCFDIConsV33", "Consulta (V3.3)",
              W("TfrmAltaNotaElecV33", "  -  NOTA DE CRÉDITO CFD (Ver. 3.3)", notaElec(true, "3.3"))),
            A(2, "mniNotaCredCFDIConsV40", "Consulta (V4.0)",
              W("TfrmAltaNotaElecV33", "  -  NOTA DE CRÉDITO CFD (Ver. 4.0)", notaElec(true, "4.0"))),
            S(1, "mniNotaCargo", "Nota de Cargo"),
            S(2, "mniNotaCargoElec", "Electrónica (CFDI)"),
            S(2, "mniNotaCargoCons", "Consulta"),
            S(1, "mniFacEsquemaAnt", "Facturación Esquema Anterior"),
            S(2, "mniFacDeServicios", "De Servicios"),
            A(3, "mniFacServMN", "Moneda Nac.",
              W("TfrmAltaFacturacion", "  -  FACTURACIÓN", facturacion("Servicios", "Pesos", false))),
            A(3, "mniFacServDlls", "Dólares",
              W("TfrmAltaFacturacion", "  -  FACTURACIÓN", facturacion("Servicios", "Dólares", false))),
            S(2, "mniFacDeBienes", "De Bienes"),
            A(3, "mniFacBienesMN", "Moneda Nac.",
              W("TfrmAltaFacturacion", "  -  FACTURACIÓN", facturacion("Bienes", "Pesos", false))),
            V(3, "mniFacBienesDlls", "Dólares"),
            V(2, "mniFacDeActivoFijo", "De Activo Fijo"),
            S(2, "mniNotasDeCargo", "Notas de cargo"),
            A(3, "mniNotasCargoDeServicios", "De Servicios",
              W("TfrmAltaNotas", "  -  ALTA NOTAS DE CARGO DE CLIENTES", nota("Cargo", "Cliente"))),
            A(3, "mniNotasCargoDeBienes", "De Bienes",
              W("TfrmAltaNotas", "  -  ALTA NOTAS DE CARGO DE CLIENTES", nota("Cargo", "Cliente"))),
            S(2, "mniNotasDeCredito", "Notas de crédito"),
            A(3, "mniNotasCredDeServicios", "De Servicios",
              W("TfrmAltaNotas", "  -  ALTA NOTAS DE CRÉDITO DE CLIENTES", nota("Crédito", "Cliente"))),
            A(3, "mniNotasCredDeBienes", "De Bienes",
              W("TfrmAltaNotas", "  -  ALTA NOTAS DE CRÉDITO DE CLIENTES", nota("Crédito", "Cliente"))),
            S(3, "mniNotaCredCBB", "CBB"),
            S(3, "mniNotaCredCBBCons", "Consulta (CBB)"),
            A(1, "mniConsultaCFDISAT", "Consulta Estatus CFDI en el SAT",
              W("TfrmConsultaCFDISAT", "  -  CONSULTA EL ESTATUS DE LOS CFDI'S EN EL SAT ")),
            A(1, "mniConsultaPeticionesSAT", "Consulta Peticiones SAT",
              W("TfrmConsultaPeticionesBuzonSAT", "  -  CONSULTA PETICIONES PENDICENTES SAT")),

            // CUENTAS POR PAGAR
            S(0, "mnuCuentasporPagar", "CUENTAS POR PAGAR"),
            A(1, "mniProgProveedores", "Proveedores", W("TfrmAltaFacProvCFDI", "  -  REGISTRO DE COMPRAS")),
            E(1, "mniFacProvExpress", "Express", ClasesComprasExpress, comprasExpress),
            V(1, "mniProgProvActivo", "De Activo Fijo"),
            A(1, "mniProgReemCaja", "Cajas Chicas", W("TfrmAltaCajaChica", "  -  REEM. CAJA CHICA")),
            A(1, "mniRegActivos", "Alta de Activos Fijos", W("TfrmAltaActivos", "  -  ALTA DE ACTIVOS FIJOS")),
            V(1, "mniVtaActivosFijos", "Venta de Activos Fijos"),
            S(1, "mniFacProvEsquemaAnt", "Proveedores Esquema Anterior"),
            S(2, "mniProvNotasCargo", "Notas de Cargo"),
            A(3, "mniProgNotasCargoServicios", "De Servicios",
              W("TfrmAltaNotaCargo", "  -  ALTA NOTAS DE CARGO DE PROVEEDORES",
                {{"TipoNota", "Cargo"}, {"TipoProducto", "Servicios"}, {"TipoPersona", "Proveedor"}})),
            A(3, "mniProgNotasCargoBienes", "De Bienes",
              W("TfrmAltaNotaCargo", "  -  ALTA NOTAS DE CARGO DE PROVEEDORES",
                {{"TipoNota", "Cargo"}, {"TipoProducto", "Bienes"}, {"TipoPersona", "Proveedor"}})),
            S(2, "mniProvNotasCredito", "Notas de Crédito"),
            A(3, "mniProgNotasCredServicios", "De Servicios",
              W("TfrmAltaNotas", "  -  ALTA NOTAS DE CRÉDITO DE PROVEEDORES",
                {{"TipoNota", "Crédito"}, {"TipoPersona", "Proveedor"}, {"TipoProveedor", "Servicios"}})),
            A(3, "mniProgNotasCredBienes", "De Bienes",
              W("TfrmAltaNotas", "  -  ALTA NOTAS DE CRÉDITO DE PROVEEDORES",
                {{"TipoNota", "Crédito"}, {"TipoPersona", "Proveedor"}, {"TipoProveedor", "Bienes"}})),
            A(3, "mniAltaNotasXML", "Notas por XML",
              W("TfrmAltaNotasXML", "  -  ALTA NOTAS DE CRÉDITO POR XML",
                {{"TipoNota", "Crédito"},
                 {"TipoPersona", "Proveedor"},
                 {"TipoProveedor", "Bienes"},
                 {"TipoMoneda", "Pesos"}})),
            S(1, "mniPolNominas", "Póliza de nóminas"),
            A(2, "mniPolNominasAsal", "Asalariados",
              H(W("TfrmPolizaNominas", "  -  PÓLIZA DE NÓMINA", {{"TipoPoliza", "Nom"}, {"TipoNomina", "Asalariados"}}),
                nomina)),
            A(2, "mniPolNominasAsim", "Asim. a Salarios",
              H(W("TfrmPolizaNominas", "  -  PÓLIZA DE NÓMINA",
                  {{"TipoPoliza", "Nom"}, {"TipoNomina", "Asimilados a Salarios"}}),
                nomina)),
            A(1, "mniRegComprasAgViajes", "Registro de compras",
              W("TfrmAltaComprasAgencias", "  -  REGISTRO DE COMPRA")),
            A(1, "mniAltaRelComprasRecFac", "Asignar compras a Rec y Fac",
              W("TfrmAltaRelCompraRecFac", "  -  ASIGNACIÓN DE LA COMPRA A RECIBOS Y FACTURAS")),
            A(1, "mniDesligarFoliosFacRec", "Desligar folios de Rec y Fac",
              W("TfrmDesligarFoliosRecFacAgcia", "  -  DESLIGAR FOLIOS DE COMPRA A REC Y FAC")),
            A(1, "mniCobGuiasChofer", "Cobranza de Guias para chofer",
              W("TfrmAltaGuiaCobLiq", "  -  GUIAS ENTREGADAS PARA SU COBRANZA ")),
            A(1, "mniLiqChofer", "Liquidación de Choferes",
              W("TfrmAltaCajaLiqChofer", "  -  LIQUIDACIÓN DE CHOFER (GASTOS)")),
            A(1, "mniCajaDeudores", "Reem. Caja - Deudores",
              W("TfrmAltaCajaDeudores", "  -  REEM. CAJA CHICA (DEUDORES DIV)")),
            A(1, "mniPolizasDiario", "Pólizas Diario", W("TfrmAltaPolizaDiario", "  -  PÓLIZAS DE DIARIO")),
            A(1, "mniPolizaDevoluciones", "Póliza de Devoluciones",
              W("TfrmAltaPolizaNotas", "  -  PÓLIZAS DE DEVOLUCIONES", {{"TipoPersona", "Proveedor"}})),
            V(1, "mniEntradaInventarios", "Entrada de Inventarios"),

            // DEPOSITOS
            S(0, "mnuDepositos", "DEPOSITOS"),
            E(1, "mniFicha", "Ficha", {"TfrmAltaDepositosCFDI"}, fichaDeposito),
            E(1, "mniModDepositos", "Eliminar fichas de depósito", ClasesEliminaFichas, eliminaFichas),
            A(1, "mniModificarFicha", "Modificar ficha",
              W("TfrmAltaDepositosVtaPubGral", "  -  DEPÓSITOS DIRECTOS A FACTURAS")),
            A(1, "mniDepositosVarena", "Depósitos Directo a Fac",
              W("TfrmAltaDepositosVtaPubGral", "  -  DEPÓSITOS DIRECTOS A FACTURAS")),
            A(1, "mniCobranzaCDO", "Cobranza de Contado",
              W("TfrmAltaDepositosVtaMostrador", "  -  DEPÓSITOS VENTAS MOSTRADOR")),
            A(1, "mniConvDepFichas", "Conversión de depósitos a Fichas",
              W("TfrmAltaAsignaDepositos", "  -  CONVERSIÓN DE DEPÓSITOS A FICHAS COBRANZA")),

            // POLIZAS DE CHEQUE
            S(0, "mnuPagos", "POLIZAS DE CHEQUE"),
            A(1, "mniPagosPolizaCheques", "Pólizas de cheque",
              W("TfrmAltaChequesCFDI", "  -  PÓLIZAS DE CHEQUES",
                {{"TipoBeneficiario", "Proveedores"},
                 {"TipoOperacion", "Proveedores de Bienes"},
                 {"TipoProducto", "Bienes"}})),
            A(1, "mniRegPagosComprasAgcias", "Registro de Pagos", W("TfrmAltaPagosAgencias", "  -  REGISTRO DE PAGOS")),
            A(1, "mniAltaPagoImp", "Registro pago de impuestos",
              W("TfrmAltaPagoImpuestos", "  -  CAPTURA DEL PAGO DE IMPUESTOS FEDERALES")),
            A(1, "mniRegPagoImpRef", "Registro del Pago de Impuestos Referenciados",
              W("TfrmAltaPagosImpRef", "  -  REGISTRO DEL PAGO DE IMPUESTOS REFERENCIADOS")),
            A(1, "mniAltaPagoPrestamos", "Registro pago de préstamos",
              W("TfrmAltaPagosPresBan", "  -  CAPTURA DEL PAGO DE PRÉSTAMOS BANCARIOS")),
            A(1, "mniPagosChequesPostfechados", "Cheques posfechados",
              W("TfrmChequesPosfechados", "  -  CHEQUES POSFECHADOS")),
            A(1, "mniCapEdoCtaBancario", "Captura del Edo. Cta. Bancario",
              W("TfrmEstadoBancario", "  -  ESTADO DE CUENTA BANCARIO")),
            A(1, "mniConciliacionBan", "Conciliación Bancaria", W("TfrmConciliacionBan", "  -  CONCILAICIÓN BANCARIA")),
            A(1, "mniConciliaReoCobEdoCta", "Conciliación de Rep. de Cobza. VS Edos. Cta.",
              H(W("TfrmRepConciliaRepCobEdoCta", "  -  CONCILIACIÓN REP. COBRANZA VS EDO. CTA."),
                "CONCILIACIÓN REP. COBRANZA VS EDO. CTA.")),
            A(1, "mniEliminarCheques", "Eliminar Pagos", W("TfrmEliminarCheques", "  -    ELIMINAR PAGOS")),
            A(1, "mniAjustePorTC", "Cédula de Ajuste por TC",
              W("TfrmRepCedulaAjuste", "  -  CEDULA DE AJUSTE POR TIPO DE CAMBIO")),
            A(1, "mniFinActivoFijo", "Financiamiento Activo Fijo",
              W("TfrmAltaFinActivoFijo", "  -  FINANCIAMIENTO ACTIVO FIJO")),

            // REGISTRAR
            S(0, "mnuOtros", "REGISTRAR"),
            A(1, "mniLiqSegSocInfonavit", "Liquidaciones Seg. Social e Infonavit",
              W("TfrmAltaLiquidacionesSSInfo", "  -  CAPTURA DE LIQ. SEG. SOCIAL E INFONAVIT")),
            A(1, "mniStatusImpuestos", "Status de Impuestos presentados",
              W("TfrmRepPagosProvImp", "  -  REPORTE DE PAGOS PROVISIONALES DE IMPUESTOS")),
            A(1, "mniStatusOpTer", "Status de Operaciones con Terceros",
              W("TfrmRepStatusOpTer", "  -  STATUS DE OPERACIONES CON TERCEROS")),
            A(1, "mni2porcSNom", "3% S/Nóminas", W("TfrmAltaPoliza2porc", "  -  PÓLIZA 3% S/NÓMINAS")),
            A(1, "AgregarFolioFiscalUUID1", "Agregar Folio Fiscal (UUID)",
              W("TfrmAgregarDatosDoc", "  -  AGREGAR EL FOLIO FISCAL A COMPROBANTES")),
            S(1, "mniDepuraSaldos", "Depurar Cvs Edos Cta"),
            A(2, "mniDepuraSaldosCte", "Clientes",
              W("TfrmAltaDepuracionSaldos", "  -  DEPURACIÓN DE SALDOS DE CLIENTES", {{"TipoPersona", "Cliente"}})),
            A(2, "mniDepuraSaldosProv", "Proveedores",
              W("TfrmAltaDepuracionSaldos", "  -  DEPURACIÓN DE SALDOS DE PROVEEDORES",
                {{"TipoPersona", "Proveedor"}})),
            A(1, "mniDepDifConciliaBan", "Depuración Dif. Conciliación Ban.",
              W("TfrmAltaDepuraConcilia", "  -  DEPURACIÓN DE DIFERENCIAS DE LA CONCILIACIÓN BANCARIA")),
            A(1, "mniPresEntreEmpresas", "Préstamos entre empresas",
              W("TfrmAltaPrestamosEntreEmpresas", "  -  PRÉSTAMOS ENTRE EMPRESAS")),

            // SUPERVISION CONTABLE DE:
            S(0, "mnuSupervisionConta", "SUPERVISION CONTABLE DE:"),
            A(1, "mniSupPolCH", "Pólizas de Cheque", W("TfrmSupervisionCheques", "  -  SUPERVISIÓN DE CHEQUES")),
            A(1, "mniSupervisionDepositos", "Pólizas de Depósitos",
              W("TfrmSupervisionDepositos", "  -  SUPERVISIÓN DE DEPÓSITOS")),
            A(1, "mniSupervisionProv", "Pólizas de Proveedores",
              W("TfrmSupervisionProv", "  -  SUPERVISIÓN DE PROVEEDORES")),
            A(1, "mniSupervisionVentas", "Pólizas de Ventas",
              W("TfrmSupervisionVentas", "  -  SUPERVISIÓN DE VENTAS", {{"TipoDocumento", "Factura"}})),
            S(1, "mniSupPolVtaActivo", "Pólizas por Venta Activo fijo"),
            A(1, "mnoSupPolizaDev", "Póliza de devoluciones",
              W("TfrmSupervisionNotas", "  -  SUPERVISIÓN DE DEVOLUCIONES")),
            A(1, "mniPolSupCruceIVA", "Póliza para determinar el IVA por Pagar",
              W("TfrmRepPolDetIVAporPag", "  -  PÓLIZA DE CRUCE PARA LA DETERMINACIÓN DEL IVA POR PAGAR")),
            A(1, "mniPolSupDepreciacionAct", "Póliza de Depreciaciones Activo Fijo",
              W("TfrmRepPolDepActivo", "  -  PÓLIZA DE DEPRECIACIÓN DE ACTIVOS")),
            A(1, "mniSupervisionAntCte", "Pólizas de Anticipos de Clientes",
              W("TfrmSupervisionAntCtes", "  -  SUPERVISIÓN DE ANTICIPOS DE CLIENTES")),
            A(1, "mniSupervisionAntProv", "Pólizas de Anticipos de Proveedores",
              W("TfrmSupervisionAntProv", "  -  SUPERVISIÓN DE ANTICIPOS DE PROVEEDORES")),
            A(1, "mniPolizaNominas", "Pólizas de Nóminas",
              H(W("TfrmPolizaNominas", "  -  PÓLIZA DE NÓMINA", {{"TipoPoliza", "Nom"}}), nomina)),
            A(1, "mniPolSSInfo", "Pólizas de IMSS, Inf., RCV y 2% s/Nóminas",
              H(W("TfrmPolizaNominas", "  -  PÓLIZA DE SEG. SOC. E INFONAVIT", {{"TipoPoliza", "SS Info"}}),
                "GENERACIÓN DE LA PÓLIZA DEL SEG.SOC. E INFONAVIT")),
            A(1, "mniSupervisionCierre", "Pólizas de Cierre de Ejercicio",
              W("TfrmSupervisionPolCierre", "  -  SUPERVISIÓN DE PÓLIZAS DE CIERRE E IMP X PAGAR")),
            A(1, "mniPol3SNom", "Polizas del 3 % Sobre Nominas",
              H(W("TfrmPolizaNominas", "  -  PÓLIZA DEL 3% SOBRE NÓMINAS", {{"TipoPoliza", "2% S/Nominas"}}),
                "GENERACIÓN DE LA PÓLIZA DEL 3% SOBRE NÓMINA")),
            A(1, "mniPolSupPresBan", "Póliza de Préstamos Bancarios",
              W("TfrmSupervisionPresBan", "  -  SUPERVISIÓN DE PRÉSTAMOS BANCARIOS")),

            // REPORTES ADMVOS
            S(0, "mnuReportesAdmvos", "REPORTES ADMVOS"),
            S(1, "mniRepBancos", "Bancos"),
            A(2, "mniConsecutivoCH", "Consecutivo de Cheques",
              W("TfrmRepConsecutivoCheques", "  -  CONSECUTIVO DE CHEQUES")),
            A(2, "RepConsecCHDesgIVA", "Consec. Pagos con Desglose IVA",
              W("TfrmRepConsecChIVA", "  -  CONSEC. CHEQUES, TRANS., TARJETAS CON DESGLOSE DE IVA")),
            A(2, "mniRepCobranza", "Reportes de Cobranza", W("TfrmRepCobranza", "  -  REPORTE DE COBRANZA")),
            A(2, "mniRepComprasEdoCta", "Estado Cuenta Bancos", W("TfrmRepEdoCtaBancos", "  -  ESTADOS CUENTA BANCOS")),
            A(2, "mniChequesFaltantes", "Cheques faltantes", W("TfrmRepChequesFaltantes", "  -  CHEQUES FALTANTES")),
            V(2, "mniRelCHPostfechados", "Cheques Postfechados"),
            A(2, "mniConciliacionBancaria", "Conciliación Bancaria",
              W("TfrmConciliacionBan", "  -  CONCILAICIÓN BANCARIA")),
            S(1, "mniRepVentas", "Ventas"),
            A(2, "mniConsecFacturas", "Consecutivo de Ventas", consecFacturas),
            A(2, "mniConsecGuiasVSCobros", "Reporte de Fletes Pagados y Al Regreso",
              W("TfrmRepConsecGuiasVSPagos", "  -  REPORTE DE FLETES PAGADOS Y AL REGRESO")),
            E(2, "mniConsecGuias", "Consecutivo de Guías", {"TfrmRepConsecGuias"},
              conSimbolo("TfrmRepConsecGuias", "  -  CONSECUTIVO DE GUÍAS ", {{"TipoMoneda", "Pesos"}})),
            A(2, "mniConsecFacVSCobros", "Consecutivos VS Cobros",
              W("TfrmRepConsecFacVSPagos", "  -  CONSECUTIVO DE CUENTAS POR COBRAR", {{"TipoPersona", "Cliente"}})),
            A(2, "mniRemisionesPendPago", "Remisiones Pend. de Pago",
              W("TfrmRepRemPendPago", "  -  REMISIONES PENDIENTES DE PAGO")),
            A(2, "mniRepDetIngCob", "Consecutivo de Ingresos Cobrados",
              H(W("TfrmRepIngresosCob", "  -  DETALLE DE INGRESOS COBRADOS"), "DETALLE DE LOS INGRESOS COBRADOS")),
            A(2, "mniDiarioVentasGral", "Diario de Ventas General",
              W("TfrmRepDiarioVtasGral", "  -  DIARIO DE VENTAS GENERAL")),
            A(2, "mniRepRelacionFac", "Relacion de Facturas", W("TfrmRepRelacionFactura", "  -  RELACIÓN DE FACTURAS")),
            A(2, "mniRepDiarioPALVO", "Diario de Ventas", W("TfrmRepDiarioPALVO", "  -  DEIARIO DE VENTAS")),
            A(2, "mniRepFacCanceladas", "Facturas Canceladas",
              H(W("TfrmRepFacCanceladas", "  -  REPORTE DE FACTURAS CANCELADAS"), "REPORTE DE FACTURAS CANCELADAS")),
            S(1, "mniRepClientes", "Clientes"),
            E(2, "mniEdoCtaClientes", "Estados de cuenta de Clientes", {"TfrmRepEdoCtaCtes"},
              [](TfrmMenuPublico &) { return edoCtaClientes("TfrmRepEdoCtaCtes", "  -  EDO. DE CUENTA DE CLIENTES"); }),
            E(2, "mniRepEdoCtaCtesDet", "Estados de cuenta de Clientes DETALLADO", {"TfrmRepEdoCtaCtesDet"},
              [](TfrmMenuPublico &) {
                  // Differs from the row before it only in window and title; the report number
                  // comes from the same place.
                  return edoCtaClientes("TfrmRepEdoCtaCtesDet", "  -  EDO. DE CUENTA DE CLIENTES DETALLADO");
              }),
            E(2, "mniAntigSaldosporCobrar", "Antigüedad de saldos por cobrar", {"TfrmRepAntigSaldos"},
              conSimbolo("TfrmRepAntigSaldos", antigTitulo, antig("Cliente", nullptr, "Pesos"))),
            A(2, "mniRepNotasCredCte", "N. de crédito a Clientes",
              H(W("TfrmRepNotas", "  -  REPORTE DE NOTAS DE CRÉDITO", {{"TipoPersona", "Cliente"}}),
                "REPORTE DE NOTAS DE CRÉDITO DE CLIENTES")),
            A(2, "mniRepAnticipoCtes", "Anticipos de Clientes",
              H(W("TfrmRepAnticipos", "  -  REPORTE DE ANTICIPO DE CLIENTES", {{"TipoPersona", "Cliente"}}),
                "REPORTE DE ANTICIPO DE CLIENTES")),
            A(2, "mniRepNotasCredCtes", "Consec. Notas de Crédito",
              H(W("TfrmRepNotasCredito", "  -  REPORTE DE NOTAS DE CRÉDITO", {{"TipoPersona", "Cliente"}}),
                "REPORTE DE NOTAS DE CRÉDITO DE CLIENTES")),
            V(2, "mniRelVtaActivosFijos", "Relación de Ventas de Activos Fijos"),
            S(1, "mniRepProveedores", "Proveedores"),
            V(2, "mniRepProgPagos", "Programación de pagos"),
            A(2, "mniEdoCtaProveedores", "Estados de cuenta de Proveedores",
              W("TfrmRepEdoCtaProv", "  -  ESTADO DE CUENTA PROVEEDORES", {{"NumReporte", 1}})),
            S(2, "mniRepAntigSaldosporPagar", "Antigüedad de Saldos por Pagar"),
            S(3, "mniRepAntigSaldosProvServ", "De Servicios"),
            E(4, "mniRepAntigSaldosProvServMN", "Moneda Nac.", {"TfrmRepAntigSaldos"},
              conSimbolo("TfrmRepAntigSaldos", antigTitulo, antig("Proveedor", "Servicios", "Pesos"))),
            E(4, "mniRepAntigSaldosProvServDlls", "Dólares", {"TfrmRepAntigSaldos"},
              conSimbolo("TfrmRepAntigSaldos", antigTitulo, antig("Proveedor", "Servicios", "Dólares"))),
            S(3, "mniRepAntigSaldosProvBien", "De Bienes"),
            E(4, "mniRepAntigSaldosProvBienMN", "Moneda Nac.", {"TfrmRepAntigSaldos"},
              conSimbolo("TfrmRepAntigSaldos", antigTitulo, antig("Proveedor", "Bienes", "Pesos"))),
            E(4, "mniRepAntigSaldosProvBienDlls", "Dólares", {"TfrmRepAntigSaldos"},
              conSimbolo("TfrmRepAntigSaldos", antigTitulo, antig("Proveedor", "Bienes", "Dólares"))),
            A(2, "mniConsecComprasProv", "Consecutivo de Compras a Proveedores",
              H(W("TfrmRepConsecutivoCompras", "  -  CONSECUTIVO DE COMPRAS"),
                "CONSECUTIVO DE COMPRAS - PROVEEDORES  ")),
            S(2, "mniConsecFacVsPagos", "Consecutivo de Facturas Vs Pagos"),
            A(3, "mniConsecFacVsPagosS", "De Servicios",
              W("TfrmRepConsecFacVSPagos", "  -  CONSECUTIVO DE COMPRAS VS PAGOS",
                {{"TipoPersona", "Proveedor"}, {"TipoProducto", "Servicios"}})),
            A(3, "mniConsecFacVsPagosB", "De Bienes",
              W("TfrmRepConsecFacVSPagos", "  -  CONSECUTIVO DE COMPRAS VS PAGOS",
                {{"TipoPersona", "Proveedor"}, {"TipoProducto", "Bienes"}})),
            A(2, "mniNotasCredProv", "N. de crédito a Proveedores",
              H(W("TfrmRepNotas", "  -  REPORTE DE NOTAS DE CRÉDITO", {{"TipoPersona", "Proveedor"}}),
                "REPORTE DE NOTAS DE CRÉDITO DE PROVEEDORES")),
            A(2, "mniRepAnticiposProv", "Anticipos a Proveedores",
              H(W("TfrmRepAnticipos", "  -  REPORTE DE ANTICIPO DE PROVEEDORES", {{"TipoPersona", "Proveedor"}}),
                "REPORTE DE ANTICIPO DE PROVEEDORES")),
            A(2, "mniEdoCtaAntiProv", "Estado de cuenta de Anticipos",
              H(W("TfrmRepEdoCtaAnticipos", "  -  ESTADO DE CUENTA DE ANTICIPOS"),
                "ESTADO DE CUENTA DE ANTICIPOS DE PROVEEDORES")),
            S(2, "mniNotasCredProvConsec", "Consec. Notas de crédito Proveedores"),
            A(3, "mniNotasCredProvBienes", "Bienes",
              H(W("TfrmRepNotasCredito", "  -  REPORTE DE NOTAS DE CRÉDITO",
                  {{"TipoPersona", "Proveedor"}, {"TipoProducto", "Bienes"}}),
                "REPORTE DE NOTAS DE CRÉDITO DE PROVEEDORES")),
            A(3, "mniNotasCredProvServicios", "Servicios",
              H(W("TfrmRepNotasCredito", "  -  REPORTE DE NOTAS DE CRÉDITO",
                  {{"TipoPersona", "Proveedor"}, {"TipoProducto", "Servicios"}}),
                "REPORTE DE NOTAS DE CRÉDITO DE PROVEEDORES")),
            S(1, "mniRepComprasAgcias", "Compras"),
            S(2, "mniRepCompras", "Reporte de compras"),
            A(3, "mniRepComprasporProv", "Por Proveedor",
              W("TfrmRepComprasAgcias", "  -  REPORTE DE COMPRAS POR PROVEEDOR", {{"TipoReporte", "POR PROVEEDOR"}})),
            A(3, "mniRepComprasFolio", "Por Folio",
              W("TfrmRepComprasAgcias", "  -  REPORTE DE COMPRAS POR FOLIO", {{"TipoReporte", "POR COMPRAS"}})),
            A(2, "mniRepUtilidadxCompra", "Margen de Utilidad por compra",
              W("TfrmRepUtilidadporCompra", "  -  MARGEN DE UTILIDAD POR COMPRA")),
            A(2, "mniRepRelComprasVtas", "Relación de Compras - Ventas (Rec,Fac)",
              W("TfrmRepRelComprasVtas", "  -  RELACIÓN DE VENTAS Y FOLIOS DE COMPRA")),
            A(1, "ComplementosdePago1", "Complementos de Pago",
              W("TfrmRepComplPago", "  -  REPORTE DE COMPLEMENTOS DE PAGO")),
            A(1, "mniRepCajasChicas", "Cajas Chicas", W("TfrmRepCajaChica", "  -  REPORTE DE CAJAS CHICAS")),
            A(1, "PrstamosBancarios1", "Préstamos Bancarios",
              W("TfrmRepPrestamos", "  -  REPORTE DE PRÉSTAMOS BANCARIOS")),
            A(1, "mniRepRelActivos", "Reporte de Relación de Activos",
              W("TfrmRepRelActivos", "  -  REPORTE DE RELACIÓN DE ACTIVOS")),
            A(1, "mniRepFoliosFac", "Reporte de Folios", W("TfrmRepFoliosMes", "  -  REPORTE DE FOLIOS UTILIZADOS")),
            A(1, "mniRepGuiasSeguro", "Relación Seguro de Guías",
              W("TfrmRepGuiasSeguro", "  -  RELACIÓN DE SEGURO DE GUÍAS")),
            A(1, "mniRepGuiasDeCamion", "Informe de Carga", W("TfrmRepGuiasDeCamion", "  -  LISTADO DE CLIENTES")),
            S(1, "mniConsultaGuia", "Consulta Guias"),
            A(2, "mniGuiasporRem", "Por Remitente",
              W("TfrmRepGuiasporRemDes", "  -  CONSULTA DE GUIAS POR REMITENTE", {{"TipoCliente", "Remitente"}})),
            A(2, "mniGuiasporDes", "Por Destinatario",
              W("TfrmRepGuiasporRemDes", "  -  CONSULTA DE GUIAS POR DESTINATARIO", {{"TipoCliente", "Destinatario"}})),
            A(1, "mniRepLiqChofer", "Reporte de Liquidación de Chofer",
              W("TfrmRepLiqChofer", "  -  REPORTE DE LIQUIDACIÓN DE CHOFER (GASTOS)")),
            A(1, "mniRepGuiasEntCob", "Reporte de Guías Entregadas",
              W("TfrmRepGuiasEntChofer", "  -  REPORTE DE GUÍAS ENTREGADAS PARA COBRANZA")),
            A(1, "mniBuscaDoc", "Buscar Documentos", W("TfrmBusquedaRemisiones", "  -  BÚSQUEDA DE DOCUMENTOS")),
            S(1, "mniRepRelRetenciones", "Relación de retenciones"),
            A(2, "mniRelRetClientes", "a Clientes",
              W("TfrmRepRelacionRetISRIVADoc", "  -  REPORTE REL. RET. ISR E IVA (CLIENTES)",
                {{"TipoPersona", "Cliente"}})),
            A(2, "mniRelRetProv", "De Proveedores",
              W("TfrmRepRelacionRetISRIVADoc", "  -  REPORTE REL. RET. ISR E IVA (PROV. SERV.)",
                {{"TipoPersona", "Proveedor"}})),
            A(1, "mniConciliaArchivos", "Conciliación de archivos",
              W("TfrmConciliaArchivos", "  -  CONCILIACIÓN DE ARCHIVOS")),
            A(1, "mniRepResumenGastosND", "Gastos No Deducibles",
              W("TfrmRepResumenGastosND", "  -  RESUMEN GASTOS NO DEDUCIBLES")),

            // INFORMACION FINANCIERA
            S(0, "mnuInformacionFinanciera", "INFORMACION FINANCIERA"),
            A(1, "mniBalanceGral", "Estados Financieros", W("TfrmRepBalanceGral", "  -  BALANCE GENERAL")),
            A(1, "mniEdoResultados", "Estado de Resultados(Contable)",
              W("TfrmRepEdoResultados", "  -  ESTADO DE RESULTADOS CONTABLE")),
            A(1, "mniEdoResultadosCobPag", "Estado de Resultados (Por Flujo Efec.)",
              W("TfrmRepEdoResultadosCobPag", "  -  ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO")),
            A(1, "mniRepSopEdoResCobPag", "Soporte de Estado de Resultados (Por Flujo Efec.)",
              W("TfrmRepSopEdoResCobPag", "  -  SOPORTE DE ESTADO DE RESULTADOS POR FLUJO DE EFECTIVO")),
            A(1, "mniSopIVACobPagEdoCta", "Soporte de IVA Cob y Pag según Edo Cta",
              W("TfrmRepSopIVACobPag", "  -  SOPORTE DE IVA COB Y PAG SEGUN EDO CTA")),
            A(1, "mniEdoCtaSub", "Estado de cuenta por subcuenta",
              W("TfrmRepEdoCtaSubCta", "  -  ESTADO DE CUENTA POR SUBCUENTA")),
            A(1, "mniAuxCuentas", "Auxiliares de Cuentas", W("TfrmRepAuxiliares", "  -  AUXILIARES DE CUENTAS")),
            A(1, "mniBalCompAnalitica", "Balanza de Comprobación Analítica",
              H(W("TfrmRepBalComp", "  -  BALANZA DE COMPROBACIÓN", {{"SoloMayores", false}}),
                "BALANZA DE COMPROBACIÓN")),
            A(1, "mniBalCompMayores", "Balanza de Comprobación (Sólo mayores)",
              H(W("TfrmRepBalComp", "  -  BALANZA DE COMPROBACIÓN (SOLO MAYORES)", {{"SoloMayores", true}}),
                "BALANZA DE COMPROBACIÓN (SOLO MAYORES)")),
            A(1, "mniBalCompDet", "Cuadre para la Balanza de Comprobación",
              H(W("TfrmRepBalCompDet", "  -  BALANZA DE COMPROBACIÓN DETALLADA"), "BALANZA DE COMPROBACIÓN DETALLADA")),
            A(1, "BalanzadeComprobacinpormesSinsaldosiniciales1",
              "Balanza de Comprobación por mes (Sin saldos iniciales)",
              W("TfrmRepBalanzaCompSinSaldosIni", "  -  BALANZA DE COMPROBACIÓN POR MES (Sin saldos iniciales)")),
            A(1, "mniRepSopEdosCta", "Soporte de Estados de Cuenta",
              W("TfrmRepEdosDeCuenta", "  -  SOPORTE DE ESTADOS DE CUENTA")),
            V(1, "mniRelacionesBalance", "Relaciones de Balance"),
            A(1, "mniSaldosIniciales", "Saldos Iniciales",
              W("TfrmAltaModifSaldosIni2", "  -  REGISTRO/MODIFICACIÓN DE SALDOS INICIALES")),

            // IMPUESTOS POR PAGAR
            S(0, "mnuImpuestosporPagar", "IMPUESTOS POR PAGAR"),
            A(1, "mniCalculoIVA", "Cálculo de IVA",
              W("TfrmRepIVACobPag", "  -  REPORTE DEL CALCULO DEL IMPUESTO AL VALOR AGREGADO")),
            A(1, "mniCalculoISR", "Cálculo de ISR",
              W("TfrmRepISR", "  -  REPORTE DEL CALCULO DEL IMPUESTO SOBRE LA RENTA")),
            S(1, "mniImpporPagdelMes", "Impuestos x pagar del mes"),
            A(1, "mniPagosProvImp", "Status de Impuestos presentados",
              W("TfrmRepPagosProvImp", "  -  REPORTE DE PAGOS PROVISIONALES DE IMPUESTOS")),
            A(1, "mniControlDecAnualeInfo", "Control de Declaraciones Anuales e Informativas",
              W("TfrmControlDecAnualesEInfo", "  -  CONTROL DE DECLARACIONES ANUALES E INFORMATIVAS")),
            A(1, "mniOperacionesTerceros", "Operaciones con Terceros",
              W("TfrmRepDecOpTerceros", "  -  DEC. MENSUAL OPERACIONES CON TERCEROS")),
            S(1, "mniPagosReferenciados", "Pagos Referenciados"),
            A(2, "mniPagosRefISR", "ISR", W("TfrmRepPagoRefISR", "  -  DETERMINACION DEL IMPUESTO SOBRE LA RENTA")),
            A(2, "mniPagosRefIVA", "IVA", W("TfrmRepPagoRefIVA", "  -  DETERMINACION DEL IMPUESTO AL VALOR AGREGADO")),
            S(1, "mniOtrosDerogados", "Otros derogados"),
            A(2, "mniCalculoIETU", "Cálculo de IETU", W("TfrmRepIETU", "  -  REPORTE DEL CALCULO DEL IETU")),
            A(2, "mniListaConceptosIETU", "Listado de Conceptos del IETU",
              W("TfrmRepListadoConcepIETU", "  -  LISTADO DE CONCEPTOS DEL IETU")),
            A(2, "mniPagosRefIETU", "Pagos Referenciados IETU",
              W("TfrmRepPagoRefIETU", "  -  DETERMINACION DEL IMPUESTO EMPRESARIAL A TASA ÚNICA")),
            A(1, "mniRepSaldoaFavorIVA", "Aplicación del Saldo a Favor IVA",
              W("TfrmRepSaldoaFavorIVA", "  -  REPORTE DE SALDO A FAVOR APLICADO DEL IVA",
                {{"TipoReporte", "Saldo a Favor IVA"}})),
            A(1, "mniConfrontaResDecOpTer", "Confronta Resumen Dec. Op. Terceros",
              W("TfrmRepSaldoaFavorIVA", "  -  CONFRONTA RESUMEN DECLARACIÓN DE OP. CON TERCEROS",
                {{"TipoReporte", "Confronta DecOpTer"}})),

            // REPORTES FISCALES
            S(0, "mnuRepFiscales", "REPORTES FISCALES"),
            V(1, "mniRepFisImpPagMes", "Impuestos x pagar del mes"),
            A(1, "mniRepFisSopRetIVAISRFac", "Soporte de Retenciones de ISR e IVA Facturado",
              W("TfrmRepRelacionRetISRIVADoc", "  -  SOPORTE DE RETENCIONES DE ISR E IVA FACTURADO",
                {{"TipoReporte", "Facturado"}})),
            S(1, "mniRepRelAnaliticaISRIVADoc", "Relación Analítica de Ret. ISR E IVA"),
            A(2, "mniRelRetISRIVACtesOp", "Clientes",
              W("TfrmRepRelacionRetISRIVADoc", "  -  REPORTE REL. RET. ISR E IVA (CLIENTES)",
                {{"TipoPersona", "Cliente"}})),
            A(2, "mniRelRetISRIVAProvOp", "Proveedores",
              W("TfrmRepRelacionRetISRIVADoc", "  -  REPORTE REL. RET. ISR E IVA (PROV. SERV.)",
                {{"TipoPersona", "Proveedor"}})),
            A(1, "mniRepRetCobEnt", "Reporte de Ret. Cob. y Enteradas",
              W("TfrmRepRetCobradasEnt", "  -  REPORTE DE RETENCIONES COBRADAS Y ENTERADAS POR CLIENTES")),
            V(1, "mniRepFisRepRetISPTSueldos", "Reporte de Ret. de ISPT Sueldos"),
            V(1, "mniRepRetencionesISPTporSalarios", "Reporte de Ret. de ISPT Sueldos"),

            // DECLARACIONES ANUALES
            S(0, "mnuDecAnuales", "DECLARACIONES ANUALES"),
            V(1, "mniDecAnualISReIETU", "Declaración Anual ISR, IETU"),
            A(1, "mniDecAnualIVA", "Declaración Anual IVA", W("TfrmRepDecAnualIVA", "  -  DECLARACIÓN ANUAL DE IVA")),
            V(1, "mniDecAnualSueldosySal", "Declaración Anual de Sueldos y Salarios"),
            S(1, "mniSoporteDecAnuales", "Soporte de Dec. Anuales"),
            V(2, "mniSopDecAnualISR", "Impuesto Sobre la Renta"),
            V(2, "mniDetCoeficienteUt", "Det. del Coeficiente de Utilidad"),
            V(2, "mniActualizPerdFiscales", "Actualización de Pérdidas Fiscales"),
            V(2, "mniCufinCucaConfinre", "CUFIN, CUCA y CONFINRE"),
            V(2, "mniUtPerEnajActivosFijos", "Ut. o Pérd. en Enaj. Activos Fijos"),
            V(2, "mniSopDeclAnualIVA", "Impuesto al Valor Agregado"),
            V(2, "mniSopDecAnualSueldosySal", "Impuesto sobre Sueldos y Salarios"),
            V(2, "mniDet2PorcNom", "Impuesto sobre Nóminas"),

            // ESTADISTICAS
            S(0, "mnuEstadisticas", "ESTADISTICAS"),
            S(1, "mniGraficoVtas", "Gráfico de Ventas"),
            S(1, "mniComisionesporVend", "Comisiones por Vendedor"),
            S(1, "mniGraficoVtasporVend", "Gráficos de Ventas por Vendedor"),
            S(1, "mniPuntoEquilibrio", "Punto de equilibrio"),
            S(1, "mniUtilidadporProd", "Utilidad por producto"),

            // ADMIN. TRANS
            S(0, "mnuAdminTrans", "ADMIN. TRANS"),
            A(1, "mniCamionesFle", "Camiones", W("TfrmAltaCamionesTrans", "  -  ALTA DE CAMIONES")),
            A(1, "mniChoferFle", "Choferes", W("TfrmAltaChofer", "  -  ALTA DE CHOFERES")),
            A(1, "mniCiudades", "Ciudades", W("TfrmAltaCiudades", "  -  ALTA DE CIUDADES")),
            V(1, "mniAltaManiobras", "Maniobras"),
            A(1, "mniTiposRecEntrega", "Tipos Rec. y Entrega",
              W("TfrmAltaTipoRecEntrega", "  -  ALTA DE RECOLECCION Y ENTREGA")),
            A(1, "mniTarifaRecEntrega", "Tarifas Rec. y Entrega",
              W("TfrmAltaTarifaRecEntrega", "  -  ALTA DE TARIFAS DE RECOLECCIÓN Y ENTREGA")),
            A(1, "mniTiposFracciones", "Fracciones y Clases",
              W("TfrmAltaFraccionesClase", "  -  ALTA DE FRACCIONES - CLASE")),
            A(1, "mniTarifasClase", "Taritas por Clase-Ciudad",
              W("TfrmAltaTarifaClaseCiudad", "  -  ALTA DE TARIFAS DE FRACCIONES - CLASE")),
            A(1, "mniPermisionarios", "Permisionarios", W("TfrmAltaPermisionarios", "  -  ALTA DE PERMISIONARIOS")),

            // ADMIN. REZEVE
            S(0, "mnuAdminRezeve", "ADMIN. REZEVE"),
            S(1, "mniAltaRezeve", "Alta"),
            A(2, "mniAltaVendedor", "Encargado/Vendedor", W("TfrmAltaVendedores", "  -  ALTA DE ENCARGADO/VENDEDOR")),
            A(2, "mniAltaCarburacion", "Carburación", unidad("TfrmAltaCamiones", "Carburación")),
            A(2, "mniAltaPlataformas", "Plataformas", unidad("TfrmAltaCamiones", "Plataformas")),
            A(2, "mniAltaCamionRepartidor", "Camion Repartidor", unidad("TfrmAltaCamiones", "Camion Repartidor")),
            S(1, "mniLecturasRezeve", "Lecturas"),
            A(2, "mniLecturaCarburacion", "Carburación", unidad("TfrmAltaLiqCamiones", "Carburación")),
            A(2, "mniLecturaPlataformas", "Plataformas", unidad("TfrmAltaLiqCamiones", "Plataformas")),
            A(2, "mniLecturaCamionRep", "Camión Repartidor", unidad("TfrmAltaLiqCamiones", "Camion Repartidor")),

            // UTILERIAS
            S(0, "mnuUtilerias", "UTILERIAS"),
            A(1, "mniAltaClientes", "Alta/Modif. de Clientes",
              H(W("TfrmAltaClientes", "  -  ALTA DE CLIENTES", clientes(false, nullptr)), "ALTA DE CLIENTES")),
            A(1, "mniAltaProveedores", "Alta/Modif. de Proveedores",
              W("TfrmAltaProveedores", nullptr, {{"EsActualizacionCatalogo", false}})),
            S(1, "mniAltaRemitentes", "Alta/Modif. de Remitentes"),
            E(2, "mniAltaRemMN", "Moneda Nac.", {"TfrmAltaClientes"},
              conMoneda(H(W("TfrmAltaClientes", "  -  ALTA DE REMITENTES", clientes(false, "Remitente")),
                          "ALTA DE REMITENTES", 224),
                        "Pesos")),
            E(2, "mniAltaRemDlls", "Dólares", {"TfrmAltaClientes"},
              conMoneda(H(W("TfrmAltaClientes", "  -  ALTA DE REMITENTES EN DÓLARES", clientes(false, "Remitente")),
                          "ALTA DE REMITENTES EN DÓLARES", 190),
                        "Dólares")),
            S(1, "mniAltaDestinatarios", "Alta/Modif. de Destinatarios"),
            E(2, "mniAltaDesMN", "Moneda Nac.", {"TfrmAltaClientes"},
              conMoneda(H(W("TfrmAltaClientes", "  -  ALTA DE DESTINATARIOS", clientes(false, "Destinatario")),
                          "ALTA DE DESTINATARIOS", 224),
                        "Pesos")),
            E(2, "mniAltaDesDlls", "Dólares", {"TfrmAltaClientes"},
              conMoneda(
                  H(W("TfrmAltaClientes", "  -  ALTA DE DESTINATARIOS EN DÓLARES", clientes(false, "Destinatario")),
                    "ALTA DE DESTINATARIOS EN DÓLARES", 190),
                  "Dólares")),
            A(1, "mniAltaVendedores", "Alta de Vendedores", W("TfrmAltaVendedores", "  -  ALTA DE VENDEDOR")),
            A(1, "mniAltaChofer", "Alta de Chofer", W("TfrmAltaChofer", "  -  ALTA DE CHOFER")),
            A(1, "mniAltaRedaccion", "Alta Redaccion", W("TfrmAltaRedaccion", "  -  ALTA DE REDACCIÓN")),
            A(1, "mniPreciosVenta", "Precios de Venta", W("TfrmAltaPrecios", "  -  ALTA DE PRECIOS DE VENTA")),
            A(1, "mniAltaArchivosCte", "Alta Archivos", W("TfrmAltaArchivos", "  -  ALTA DE ARCHIVOS")),
            A(1, "mniAltaPrecios", "Alta Precios", W("TfrmAltaProductos", "  -  ALTA DE PRECIOS")),
            E(1, "mniCerrarMesesProv", "Cerrar Meses", {"TfrmAltaCerrarMeses"}, cerrarMesesConClave),
            A(1, "mniFiltrarCatalogos", "Filtrar Catálogos", W("TfrmFiltrosCatalogos", "  -  FILTRAR CATÁLOGOS")),

            // CONFIGURACION
            S(0, "mnuConfiguracion", "CONFIGURACION"),
            A(1, "CerrarMeses1", "Cerrar Meses", W("TfrmAltaCerrarMeses", "  -  CERRAR MESES")),
            S(1, "mniFiltroCuentas", "Filtro de Cuentas"),
            A(2, "mniFiltrosCuentas", "Filtrar Cuentas", W("TfrmFiltrosCuentas", "  -  FILTRAR CUENTAS")),
            A(2, "mniAltaBancos", "Alta de Bancos", W("TfrmAltaBancos", "  -  ALTA BANCOS")),
            A(2, "mniInicializarBancos", "Inicializar Bancos", W("TfrmInicializaBancos", "  -  INICIALIZA BANCOS")),
            A(2, "mniAltaBancosCobros", "Alta Bancos de Cobro", W("TfrmAltaBancosCobros", "  -  ALTA BANCOS DE COBRO")),
            A(2, "mniAltaBancosOtrosNF", "Alta de Bancos Otros (NF)",
              W("TfrmAltaBancosNF", "  -  ALTA BANCOS OTROS(NF)")),
            S(1, "mniCatalogoCuentas", "Catálogo de Cuentas"),
            A(2, "mniActCatalocoCtas", "Actualización del catálogo de cuentas",
              W("TfrmAltaCuentasContables", "  -  ACTUALIZACIÓN DEL CATÁLOGO DE CUENTAS")),
            S(2, "mniActCatClientes", "Actualización del catálogo de Clientes"),
            E(3, "mniActCatClientesMN", "Moneda Nac.", {"TfrmAltaClientes"},
              conMoneda(
                  H(W("TfrmAltaClientes", "  -  ALTA DE CLIENTES", clientes(true, nullptr)), "ALTA DE CLIENTES", 224),
                  "Pesos")),
            E(3, "mniActCatClientesDlls", "Dólares", {"TfrmAltaClientes"},
              conMoneda(H(W("TfrmAltaClientes", "  -  ALTA DE CLIENTES", clientes(true, nullptr)),
                          "ALTA DE CLIENTES EN DÓLARES", 190),
                        "Dólares")),
            S(2, "mniActCatProveedores", "Actualización del catálogo de Proveedores"),
            S(3, "mniActCatProvBien", "Bienes"),
            E(4, "mniActCatProvBienMN", "Moneda Nac.", {"TfrmAltaProveedores"},
              conMoneda(W("TfrmAltaProveedores", nullptr, provAct("Bienes", "Pesos")), "Pesos")),
            E(4, "mniActCatProvBienDlls", "Dólares", {"TfrmAltaProveedores"},
              conMoneda(W("TfrmAltaProveedores", nullptr, provAct("Bienes", "Dólares")), "Dólares")),
            S(3, "mniActCatProvServ", "Servicios"),
            E(4, "mniActCatProvServMN", "Moneda Nac.", {"TfrmAltaProveedores"},
              conMoneda(W("TfrmAltaProveedores", nullptr, provAct("Servicios", "Pesos")), "Pesos")),
            E(4, "mniActCatProvServDlls", "Dólares", {"TfrmAltaProveedores"},
              conMoneda(W("TfrmAltaProveedores", nullptr, provAct("Servicios", "Dólares")), "Dólares")),
            A(2, "mniActCatalogoBase", "Actualización de catálogo base",
              W("TfrmAltaCatalogoBase", "  -  ACTUALIZACIÓN DEL CATÁLOGO BASE")),
            A(2, "mniRepCatalogoGral", "Reporte", W("TfrmRepCuentasContables", "  -  CATÁLOGO GENERAL")),
            A(2, "mniAltaRedaccionAsociada", "Redacciones asociadas a gastos",
              W("TfrmAltaRedaccionAsociada", "  -  ALTA DE REDACCIONES ASOCIADAS")),
            A(2, "mniRelCuentasSAT", "Relación cuentas SAT",
              W("TfrmRelacionCatalogoSAT", "  -  RELACIÓN DE CUENTAS SAT")),
            V(1, "mniTablasTarifas", "Tablas e Indicadores fiscales"),
            V(1, "mniSubstitucionCtas", "Substitución de Cuentas"),
            V(1, "mniPorcDepreciacionActivos", "% Depreciación Activos"),
            V(1, "mniINPCyRec", "INPC y Recargos"),
            S(1, "mniFacturacionElectronica", "Facturación Electrónica"),
            S(2, "mniAltaFacElectronica", "Facturación Electrónica"),
            S(2, "mniGenFacXMLBD", "Generación del archivo XML o BD"),
            S(2, "mniGenFacXMLBDGuias", "Generación del archivo XML o BD (Guías)"),
            A(2, "VerificarRFCClientes1", "Verificar RFC Clientes",
              W("TfrmVerificaRFCClientes", "  -  VERIFICACIÓN DEL RFC DE CLIENTES")),
            A(2, "mniCancelacionSAT", "Cancelación SAT",
              W("TfrmCancelacionSAT", "  -  REGISTRO DEL UUID Y CANCELACIÓN SAT")),
            S(1, "mniEmpresasNuevas", "Empresas Nuevas"),
            A(2, "mniAltaEmpresas", "Registro de Empresas Nuevas", W("TfrmAltaEmpresas", "  -  ALTA DE EMPRESAS")),
            E(2, "mniTraspasoCatalogoBase", "Traspaso de catálogo base", {}, traspasoCatalogo),
            A(2, "mniAltaSucursal", "Alta de Sucursales", W("TfrmAltaSucursales", "  -  ALTA DE SUCURSALES")),
            A(2, "mniAgregarBDNom", "Agregar la BD de Nóminas",
              W("TfrmAltaEmpresaSucNom", "  -  CONFIGURACIÓN DE LA BD DE NÓMINAS")),
            A(2, "mniAltaEmpresasLigadas", "Agregar Empresas Conta Ligadas",
              W("TfrmAltaEmpresaLigada", "  -  ALTA EMPRESAS LIGADAS")),
            A(2, "mniAgregarCnnADO", "Agregar conexion BD Access",
              W("TfrmAltaEmpresaConnADO", "  -  CONFIGURACIÓN DE LA BD DE ACCESS")),
            A(2, "AgregarConexionEmpresaPrincipal1", "Agregar Conexion Empresa Principal",
              W("TfrmAltaEmpresaSec", "  -  CONFIGURACIÓN DE LA EMPRESA PRINCIPAL")),
            A(1, "mniAltaArchivos", "Alta Archivos", W("TfrmAltaArchivos", "  -  ALTA DE ARCHIVOS")),
            A(1, "mnuAltaMenus", "Alta de Menús", W("TfrmAltaMenus", "  -  ALTA DE MENÚS")),
            A(1, "ConfigurarDocumentosdeAyuda1", "Configurar Documentos de Ayuda",
              W("TfrmSelDocAyuda", "  -  CONFIGURAR DOCUMENTOS DE AYUDA")),
            A(1, "mniCancelacionMasiva", "Cancelacion Masiva",
              W("TfrmCancelarFacMasivo", "  -  CANCELACIÓN MASIVA DE VENTAS")),
        };
    }();
    // A reference to the one shared table: callers may keep pointers to its rows.
    return t;
}

// --- The second tree -----------------------------------------------------------------

const std::vector<Def> &segundoArbol() {
    // Built once, like the first tree and with the same row rules. It reuses the electors
    // facturaExpress, comprasExpress, fichaDeposito and eliminaFichas, so a change in one of them
    // shows in both menus.
    static const std::vector<Def> t = [] {
        // Makes the last argument of S and V readable in the table: a row ending in D is disabled
        // and stays so.
        const bool D = true;
        // Note fields for customers and suppliers alike.
        auto nota = [](const char *tipoNota, const char *persona, bool servicios) {
            QVariantMap m{{"TipoNota", tipoNota}, {"TipoPersona", persona}};
            // Only the supplier rows pass true and get TipoProveedor; for customers the field is
            // left out.
            if (servicios) m.insert(QStringLiteral("TipoProveedor"), QStringLiteral("Servicios"));
            return m;
        };
        // Ends in a space for the symbol that conSimbolo adds, as in the first tree.
        const char *antigTitulo = "  -  REPORTE DE ANTIGÜEDAD DE SALDOS ";
        // The supplier type the purchases register holds when it is created.
        Apertura consecCompras = W("TfrmRepConsecutivoCompras", "  -  CONSECUTIVO DE COMPRAS (PROV. DE ");
        // The title is left open at "(PROV. DE " because the supplier type is known only once the
        // window exists. AbreVentana completes it: with "Bienes" in the window it ends in "(PROV.
        // DE BIENES)".
        consecCompras.tituloProveedor = true;

        // Same reading as in the first tree. A D on a row with children, such as mnnInventarios,
        // disables the submenu's own entry, so the whole branch cannot be opened; its children
        // carry the D as well.
        return std::vector<Def>{
            S(0, "mnnCatalogos", "CATALOGOS"),
            A(1, "mnniClientes", "Clientes",
              H(W("TfrmAltaClientes", "  -  ALTA DE CLIENTES", {{"EsActualizacionCatalogo", false}}),
                "ALTA DE CLIENTES")),
            A(1, "mnniProveedores", "Proveedores",
              W("TfrmAltaProveedores", nullptr, {{"EsActualizacionCatalogo", false}})),
            A(1, "mnnVendedores", "Vendedores", W("TfrmAltaVendedores", "  -  ALTA DE VENDEDOR")),
            A(1, "mnnProductos", "Productos", W("TfrmAltaProductos", "  -  ALTA PRODUCTOS")),
            A(1, "mnnPrecios", "Precios", W("TfrmAltaProductos", "  -  ALTA DE PRECIOS")),
            S(1, "mnnTablas", "Tablas"),
            S(1, "mnnSucursales", "Sucursales"),
            S(1, "mnnAlmacenes", "Almacenes", D),
            S(1, "mnnTipodeMoneda", "Tipo de Moneda", D),
            S(1, "mnnConceptos", "Conceptos", D),
            S(1, "mnnCasificadores", "Casificadores", D),

            S(0, "mnnVentas", "VENTAS"),
            S(1, "mnnFacturacinElectrnicaCFDI", "Facturación Electrónica CFDI"),
            S(1, "mnnPedidos", "Pedidos", D),
            S(1, "mnnConsultayCancelacinFECFDI", "Consulta y Cancelación FE CFDI"),
            S(1, "mnnDevolucionessobreventaCFDI", "Devoluciones sobre venta CFDI"),
            S(1, "mnnConsultayCancelacindeNCRCFDI", "Consulta y Cancelación de NCR CFDI"),
            A(1, "mnnRemisiones1", "Remisiones",
              L(W("TfrmRepConsecutivoRem", "  -  CONSECUTIVO DE REMISIONES", {{"TipoProducto", "Bienes"}}),
                "cbxTipoProducto")),
            S(1, "mnnCancelacindeRemisiones", "Cancelación de Remisiones", D),
            A(1, "mnnCotizaciones", "Cotizaciones", W("TfrmAltaCotizacion", "  -  ALTA DE COTIZACIONES")),
            E(1, "mnnFacturacinExpress", "Facturación Express", ClasesExpress, facturaExpress),
            S(1, "mnnFacturacinEsquemaAnterior", "Facturación Esquema Anterior"),
            S(1, "mnnReportesVentas", "Reportes"),
            A(2, "mnnRelacindeRemisiones", "Relación de Remisiones",
              W("TfrmRepConsecutivoRem", "  -  CONSECUTIVO DE REMISIONES DE SERVICIOS",
                {{"TipoProducto", "Servicios"}})),
            A(2, "mnnRelacindeFacturas", "Relación de Facturas",
              W("TfrmRepRelacionFactura", "  -  RELACION DE FACTURAS")),
            A(2, "mnnRelacindeRecibos", "Relación de Recibos",
              W("TfrmRepConsecutivoRecibos", "  -  CONSECUTIVO DE RECIBOS")),
            A(2, "mnnDiariodeVentas", "Diario de Ventas", W("TfrmRepDiarioVtasGral", "  -  DIARIO DE VENTAS GENERAL")),
            V(2, "mnnDiariodeVentasDetallado", "Diario de Ventas Detallado"),
            A(2, "mnnRelaciondeDevoluciones", "Relacion de Devoluciones",
              W("TfrmRepConsecutivoDev", "  -  CONSECUTIVO DEVOLUCIONES")),
            A(2, "mnnConsecFacContable", "Consecutivo Facturas",
              W("TfrmRepConsecutivoFacturas", "  -  CONSECUTIVO DE FACTURAS")),
            V(2, "mnnVentasdeActivos", "Ventas de Activos", D),

            S(0, "mnnCompras", "COMPRAS"),
            A(1, "Compras1", "Compras", W("TfrmAltaFacProvCFDI", "  -  REGISTRO DE COMPRAS")),
            A(1, "RegistrodeCajaChica1", "Registro de Caja Chica", W("TfrmAltaCajaChica", "  -  REEM. CAJA CHICA")),
            E(1, "mniComprasExpress", "Compras Express", ClasesComprasExpress, comprasExpress),
            S(1, "RecibirMercacia1", "Recibir Mercancia"),
            S(1, "OrdendeCompra1", "Orden de Compra"),
            S(1, "Devolucionsobrecompra1", "Devolución sobre compra"),
            S(1, "DevolucindeProveedor1", "Devolución de Proveedor"),
            V(1, "ComprasdeActivoFijo1", "Compras de Activo Fijo", D),
            S(1, "mnnReportesCompras", "Reportes"),
            A(2, "mnnConsecutivodeCompras", "Consecutivo de Compras", consecCompras),
            A(2, "mnnRelacindeCajaChica", "Relación de Caja Chica",
              W("TfrmRepCajaChica", "  -  REPORTE DE CAJAS CHICAS")),
            A(2, "mnnDiariodeCompras", "Diario de Compras", W("TfrmEdoCtaGralProv", "  -  ESTADO DE COMPRAS DIARIAS")),
            A(2, "mnnDiariodeComprasDetallado", "Diario de Compras Detallado",
              W("TfrmRepComprasDiarias", "  -  ESTADO DE COMPRAS DIARIAS")),
            S(2, "mnnRelacindeProductosRecibidos", "Relación de Productos Recibidos", D),
            S(2, "mnnRelacindeOrdenesdeCompra", "Relación de Ordenes de Compra", D),
            S(2, "mnnProductospendientesdeRecibir", "Productos pendientes de Recibir", D),
            S(2, "mnnRelacindeDevoluciones", "Relación de Devoluciones"),

            S(0, "mnnInventarios", "INVENTARIOS", D),
            S(1, "mnnRegistrodeEntradas", "Registro de Entradas", D),
            S(1, "mnnRegistrodeSalidas", "Registro de Salidas", D),
            S(1, "mnnTraspasos", "Traspasos", D),
            S(1, "mnnAjustesalCosto", "Ajustes al Costo", D),
            S(1, "mnnCongelarExistencias", "Congelar Existencias", D),
            S(1, "mnnFormatoparaInvFisico", "Formato para Inv. Fisico", D),
            S(1, "mnnCapturadeInvFisico", "Captura de Inv. Fisico", D),
            S(1, "mnnDiferenciasdeInvFisico", "Diferencias de Inv. Fisico", D),
            S(1, "mnnAplicacindeInvFisico", "Aplicación de Inv. Fisico", D),
            S(1, "mnnReportesInventarios", "Reportes", D),
            S(2, "mnnExistencia", "Existencia", D),
            S(2, "mnnKardex", "Kardex", D),
            S(2, "mnnMovimientosdeInventario", "Movimientos de Inventario", D),
            S(2, "mnnInventarioValuado", "Inventario Valuado", D),

            S(0, "mnnClientes", "CLIENTES"),
            E(1, "mnnRegistrodeDepositosyAnticipos", "Registro de Depositos y Anticipos", {"TfrmAltaDepositosCFDI"},
              fichaDeposito),
            E(1, "EliminaDepositosAnticipos1", "Elimina Depositos / Anticipos", ClasesEliminaFichas, eliminaFichas),
            A(1, "mnnNotasdeCgoEsquemaAnterior1", "Notas de Cargo",
              W("TfrmAltaNotas", "  -  ALTA NOTAS DE CARGO DE CLIENTES", nota("Cargo", "Cliente", false))),
            A(1, "mnnNotasdeCgoEsquemaAnterior2", "Notas de Credito",
              W("TfrmAltaNotas", "  -  ALTA NOTAS DE CRÉDITO DE CLIENTES", nota("Crédito", "Cliente", false))),
            S(1, "mnnRegistrodeSaldosIniciales", "Registro de Saldos Iniciales", D),
            S(1, "mnnReportesClientes", "Reportes"),
            A(2, "mnnEstadodecuenta", "Estado de cuenta", W("TfrmEdoCta", "  -  EDO. DE CUENTA DE CLIENTES")),
            E(2, "mnnAntigedaddeSaldos", "Antigüedad de Saldos", {"TfrmRepAntigSaldos"},
              conSimbolo("TfrmRepAntigSaldos", antigTitulo, {{"TipoPersona", "Cliente"}, {"TipoMoneda", "Pesos"}})),
            A(2, "mnnSaldosdeCartera", "Saldos de Cartera",
              H(W("TfrmRepEdoCtaCtes", "  -  SALDOS DE CARTERA"), "SALDOS DE CARTERA")),
            A(2, "mnnEstadodeCuentaGeneral", "Estado de Cuenta General",
              W("TfrmEdoCtaGralProv", "  -  EDO. DE CUENTA DE CLIENTES")),
            S(2, "mnnAuxiliardeMovimientos", "Auxiliar de Movimientos", D),
            S(2, "mnnPronosticodeCobranza", "Pronostico de Cobranza"),
            S(2, "mnnRelacindeCobranza", "Relación de Cobranza"),

            S(0, "mnnProveedores", "PROVEEDORES"),
            A(1, "mnnRegistrodePagosyAnticipos", "Registro de Pagos y Anticipos",
              W("TfrmAltaChequesCFDI", "  -  PÓLIZAS DE CHEQUES",
                {{"TipoBeneficiario", "Proveedores"},
                 {"TipoOperacion", "Proveedores de Bienes"},
                 {"TipoProducto", "Bienes"}})),
            A(1, "mnnEliminaPagos", "Elimina Pagos", W("TfrmEliminarCheques", "  -    ELIMINAR PAGOS")),
            A(1, "mnnNotasdeCgoEsquemaAnterior3", "Notas de Cargo",
              W("TfrmAltaNotas", "  -  ALTA NOTAS DE CARGO DE PROVEEDORES", nota("Cargo", "Proveedor", true))),
            A(1, "mnnNotasdeCgoEsquemaAnterior4", "Notas de Credito",
              W("TfrmAltaNotas", "  -  ALTA NOTAS DE CRÉDITO DE PROVEEDORES", nota("Crédito", "Proveedor", true))),
            S(1, "mnnRegistrodeSaldosIniciales2", "Registro de Saldos Iniciales"),
            S(1, "mnnReportesProveedores", "Reportes"),
            A(2, "mnniEstadodeCuenta", "Estado de Cuenta",
              H(W("TfrmRepEdoCtaProv", "  -  ESTADO DE CUENTAS"), "Estado de Cuenta")),
            E(2, "mnniAntigedaddeSaldos", "Antigüedad de Saldos", {"TfrmRepAntigSaldos"},
              conSimbolo("TfrmRepAntigSaldos", antigTitulo,
                         {{"TipoPersona", "Proveedor"}, {"TipoProducto", "Servicios"}, {"TipoMoneda", "Pesos"}})),
            S(2, "mnniAuxiliardeMovimientos", "Auxiliar de Movimientos"),
            S(2, "mnnProyecciondeSaldos", "Proyeccion de Saldos"),
            S(2, "mnnSaldodeProveedores", "Saldo de Proveedores"),
            V(2, "mnnProgramaciondePagos", "Programacion de Pagos"),

            S(0, "mnnBancos", "BANCOS"),
            A(1, "mnnCapturadeestadodecuenta", "Captura de estado de cuenta",
              W("TfrmEstadoBancario", "  -  ESTADO DE CUENTA BANCARIO")),
            A(1, "mnnConciliacinBancaria1", "Conciliación Bancaria",
              W("TfrmConciliacionBan", "  -  CONCILAICIÓN BANCARIA")),
            A(1, "mnnChequesPosfechados1", "Cheques Posfechados",
              W("TfrmChequesPosfechados", "  -  CHEQUES POSFECHADOS")),
            S(1, "mnnRegistrodecuentasbancarias", "Registro de cuentas bancarias"),
            S(1, "mnnReportesBancos", "Reportes"),
            A(2, "mnnConsecutivodeCheques", "Consecutivo de Cheques",
              W("TfrmRepConsecutivoCheques", "  -  CONSECUTIVO DE CHEQUES")),
            A(2, "mnnConsecutivodePagosDesgIVA", "Consecutivo de Pagos Desg. IVA",
              W("TfrmRepConsecChIVA", "  -  CONSEC. CHEQUES, TRANS., TARJETAS CON DESGLOSE DE IVA")),
            A(2, "mnnReportedeCobranza", "Reporte de Cobranza", W("TfrmRepCobranza", "  -  REPORTE DE COBRANZA")),
            A(2, "mnnChequesFaltantes", "Cheques Faltantes", W("TfrmRepChequesFaltantes", "  -  CHEQUES FALTANTES")),
            A(2, "mnnChequesPosfechados2", "Cheques Posfechados",
              W("TfrmRepChequesFaltantes", "  -  CHEQUES FALTANTES")),
            A(2, "mnnConciliacinBancaria2", "Conciliación Bancaria",
              W("TfrmConciliacionBan", "  -  CONCILAICIÓN BANCARIA")),
            A(2, "mnnConcRepCobranzaVSEdoCta", "Conc Rep Cobranza VS Edo Cta",
              H(W("TfrmRepConciliaRepCobEdoCta", "  -  CONCILIACIÓN REP. COBRANZA VS EDO. CTA."),
                "CONCILIACIÓN REP. COBRANZA VS EDO. CTA.")),

            S(0, "mnnContabilizacion", "CONTABILIZACION"),
            A(1, "mnnRegistrodeActivosFijos", "Registro de Activos Fijos",
              W("TfrmAltaActivos", "  -  REGISTRO DE ACTIVOS")),
            A(1, "mnnPolizadeNominas", "Poliza de Nominas",
              H(W("TfrmPolizaNominas", "  -  PÓLIZA DE NÓMINA", {{"TipoPoliza", "Nom"}}),
                "GENERACIÓN DE LA PÓLIZA DE NÓMINA")),
            A(1, "mnnRegistrodePagodeImpuestos", "Registro de Pago de Impuestos",
              W("TfrmAltaPagoImpuestos", "  -  CAPTURA DEL PAGO DE IMPUESTOS FEDERALES")),
            A(1, "mnnLiquidacindelIMSSeINFONAVIT", "Liquidación del IMSS e INFONAVIT",
              W("TfrmAltaLiquidacionesSSInfo", "  -  CAPTURA DE LIQ. SEG. SOCIAL E INFONAVIT")),
            A(1, "mnnRegistrodel3deNominas", "Registro del 3% de Nominas",
              W("TfrmAltaPoliza2porc", "  -  PÓLIZA 3% S/NÓMINAS")),
            S(1, "mnnReportesContabilizacion", "Reportes"),
            A(2, "mnnRelacindeActivos", "Relación de Activos",
              W("TfrmRepRelActivos", "  -  REPORTE DE RELACIÓN DE ACTIVOS")),
            A(2, "mnnEstatusdeImpuestosPresentados", "Estatus de Impuestos Presentados",
              W("TfrmRepPagosProvImp", "  -  REPORTE DE PAGOS PROVISIONALES DE IMPUESTOS")),
            A(2, "mnnEstatusdeOperacionesconterceros", "Estatus de Operaciones con terceros",
              W("TfrmRepStatusOpTer", "  -  STATUS DE OPERACIONES CON TERCEROS")),
            A(2, "mnnRelacindeFolios", "Relación de Folios",
              W("TfrmRepFoliosMes", "  -  REPORTE DE FOLIOS UTILIZADOS")),
            A(2, "mnnBuscarDocumentos", "Buscar Documentos",
              W("TfrmBusquedaRemisiones", "  -  BÚSQUEDA DE DOCUMENTOS")),
        };
    }();
    // Shared in the same way as the first tree; pointers to its rows stay valid too.
    return t;
}

// Shortcuts of the top menus (the invoicing and configuration menus share one).
const std::map<QString, QString> &atajos() {
    // Keyed by row name and read by construye while it builds either bar. All the names belong to
    // the first tree, so the second one gets no shortcuts. A key for a new row needs only an entry
    // here, with the name spelled exactly as in the table.
    static const std::map<QString, QString> a{
        {"mnuVentas", "Ctrl+F"},       {"mnuCuentasporPagar", "Ctrl+C"},           {"mnuDepositos", "Ctrl+D"},
        {"mnuPagos", "Ctrl+Alt+C"},    {"mnuInformacionFinanciera", "Ctrl+Alt+I"}, {"mnuReportesAdmvos", "Ctrl+R"},
        {"mnuConfiguracion", "Ctrl+F"}};
    return a;
}

// The entry of an item by name, in either tree.
const Def *definicion(const QString &nombre) {
    // Built at the first lookup, which also builds both trees if nothing has asked for them yet.
    // The pointers lead into the static tables and stay good until the program ends.
    static const std::map<QString, const Def *> indice = [] {
        std::map<QString, const Def *> r;
        // The second tree goes in last, so for a name present in both its row would replace that
        // of the first.
        for (const auto *arbol : {&primerArbol(), &segundoArbol()})
            for (const Def &d : *arbol) r[QString::fromLatin1(d.nombre)] = &d;
        return r;
    }();
    // find and not [], which would add an empty entry for an unknown name and cannot be used on a
    // const map. Callers have to test for null.
    auto it = indice.find(nombre);
    return it == indice.end() ? nullptr : it->second;
}

// The windows an item opens (empty: it opens none).
QStringList clasesDe(const Def &d) {
    // A fixed opening has exactly one window.
    if (d.tipo == Def::Abre) return {d.apertura.clase};
    // Every window the elector may give, and not the one it would give now. The list can be empty,
    // as for the catalogue transfer, which opens none.
    if (d.tipo == Def::Elige) return d.clases;
    // Submenu parents and items without an action: with no window to wait for, ActivaItems leaves
    // them enabled.
    return {};
}

// Turns a table into a menu bar in one pass, keeping the currently open menus in a stack. The rows
// are shared, while the bar, menus and actions are new for each call, so every window has its own.
// It returns the bar without placing it; ConstruyeArboles does that.
QMenuBar *construye(TfrmMenuPublico *ventana, const char *nombre, const std::vector<Def> &arbol) {
    // The window is the parent at first; adding the bar to a layout later moves it to the strip's
    // widget.
    auto *barra = new QMenuBar(ventana);
    barra->setObjectName(QString::fromLatin1(nombre));
    // Keeps the bar inside the window on platforms with a global menu bar. Otherwise it would
    // leave the strip, where the two trees take turns.
    barra->setNativeMenuBar(false);
    // The menu open at each depth; entries hang from the last shallower one.
    std::vector<QMenu *> abiertos;
    // An index and not a range loop, because each row has to look at the one after it.
    for (size_t i = 0; i < arbol.size(); ++i) {
        const Def &d = arbol[i];
        const QString nom = QString::fromLatin1(d.nombre);
        const QString texto = QString::fromUtf8(d.texto);
        // Only the next row counts. The last row of the table has none, so it is always an item.
        const bool esMenu = i + 1 < arbol.size() && arbol[i + 1].nivel > d.nivel;
        // Closes the menus that this row no longer hangs from. After mniNotaCredCBBCons (3) the
        // stack holds mnuVentas, mniFacEsquemaAnt and mniNotasDeCredito; mniConsultaCFDISAT (1)
        // cuts it to mnuVentas alone, which then receives the item. For depth 0 the stack becomes
        // empty.
        abiertos.resize(size_t(d.nivel));
        QAction *accion = nullptr;
        if (esMenu) {
            // After the resize the last open menu is the direct parent. At depth 0 the stack is
            // empty, so back() must not be used and the bar itself takes the menu.
            QMenu *m = d.nivel == 0 ? barra->addMenu(texto) : abiertos.back()->addMenu(texto);
            m->setObjectName(nom);
            // Qt menus do not show the tool tips of their entries unless told to, and the
            // NoDisponible text would never be seen.
            m->setToolTipsVisible(true);
            // The entry that represents the submenu in its parent, so the shortcut and the
            // disabling below work on submenus and items alike.
            accion = m->menuAction();
            // Stored at index d.nivel, as the stack had just been cut to that size; the rows one
            // level deeper find it at the back.
            abiertos.push_back(m);
        } else {
            // Owned by the window and not by the menu it is added to.
            accion = new QAction(texto, ventana);
            accion->setObjectName(nom);
            if (d.nivel == 0)
                barra->addAction(accion);
            else
                abiertos.back()->addAction(accion);
            // Captures the name and not the row; ItemClick looks the row up again. nom is copied
            // because the local is gone by the time of the click. With the window as context
            // object, the connection ends when the window is destroyed.
            QObject::connect(accion, &QAction::triggered, ventana, [ventana, nom] { ventana->ItemClick(nom); });
        }
        // Most rows have no entry in the map and get no shortcut.
        if (auto it = atajos().find(nom); it != atajos().end()) accion->setShortcut(QKeySequence(it->second));
        // For a submenu this disables its entry in the parent. ActivaItems leaves such rows alone,
        // so nothing there undoes it.
        if (d.deshabilitado) accion->setEnabled(false);
    }
    return barra;
}

}  // namespace

// Builds both bars, stacks them in one widget and shows the first. It has to run before the
// methods that switch trees, because they use both bars without testing for null.
void TfrmMenuPublico::ConstruyeArboles() {
    mnuPublico = construye(this, "mnuPublico", primerArbol());
    mnuPublico2 = construye(this, "mnuPublico2", segundoArbol());
    // Both trees live in one strip above the window; one of them shows.
    auto *franja = new QWidget(this);
    // A name of its own, by which the strip can be found among the window's children.
    franja->setObjectName(QStringLiteral("franjaMenus"));
    auto *capa = new QVBoxLayout(franja);
    // Without margins and spacing the strip is exactly as high as the one bar that shows.
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(mnuPublico);
    capa->addWidget(mnuPublico2);
    // Hidden explicitly, since MenuActual reads this state to tell which tree is in use. A hidden
    // widget takes no room in the layout.
    mnuPublico2->hide();
    // QMainWindow holds one menu widget only, so the two bars go in together inside the strip. The
    // main window takes ownership of it.
    setMenuWidget(franja);
    // Comes last because it finds the items by name, so they must already exist.
    ActivaItems();
}

QMenuBar *TfrmMenuPublico::MenuActual() const {
    // isHidden tells whether the bar itself was hidden. isVisible would also be false for both
    // bars while the window has not been shown yet, and the answer would then always be the first
    // tree. The null test covers a call made before the trees are built.
    return mnuPublico2 && !mnuPublico2->isHidden() ? mnuPublico2 : mnuPublico;
}

// Changes to the second tree. Exactly one bar stays visible, as MenuActual expects, and nothing is
// rebuilt: the items keep their state.
void TfrmMenuPublico::mnuNuevoClick() {
    mnuPublico->hide();
    mnuPublico2->show();
    // The two entries swap as well, so that only the one leading back is offered.
    ui->mnuAnterior->setVisible(true);
    ui->mnuNuevo->setVisible(false);
}

// The exact reverse of mnuNuevoClick; the four changes belong together, and a new one in either
// method needs its counterpart in the other.
void TfrmMenuPublico::mnuAnteriorClick() {
    mnuPublico2->hide();
    mnuPublico->show();
    ui->mnuAnterior->setVisible(false);
    ui->mnuNuevo->setVisible(true);
}

// Brings the enabled state of both trees in line with the windows registered now. It works
// everything out anew, so it can run again at any time, and it has to run again for items to
// become live after a later registration.
void TfrmMenuPublico::ActivaItems() {
    // Both trees, whichever one is showing, so switching between them needs no refresh.
    for (const auto *arbol : {&primerArbol(), &segundoArbol()}) {
        for (const Def &d : *arbol) {
            QAction *a = Item(QString::fromLatin1(d.nombre));
            // Rows marked as disabled in the table are skipped before their windows are looked at;
            // otherwise a row without windows would be switched on below.
            if (!a || d.deshabilitado) continue;
            // Starts as true, so a row with an empty class list, such as a submenu or an item
            // without an action, ends up enabled.
            bool hay = true;
            // All windows must be there, not just one: mniRecibos lists TfrmAltaRecibosCon and
            // TfrmAltaRecibos, and with only one of them registered it stays disabled, because the
            // click might choose the other.
            for (const QString &c : clasesDe(d)) hay = hay && VentanasRegistro::registrada(c);
            a->setEnabled(hay);
            // A null text removes the notice, and Qt then falls back to the item's own caption as
            // its tool tip.
            a->setToolTip(hay ? QString() : NoDisponible);
        }
    }
}

// An unknown name gives the same empty list as an item that opens no window, so the result alone
// does not tell the two apart.
QStringList TfrmMenuPublico::ClasesDelItem(const QString &item) {
    const Def *d = definicion(item);
    return d ? clasesDe(*d) : QStringList();
}

// The one entry point for clicks in both trees: it finds the row by name, settles which window to
// open and leaves the opening to AbreVentana. It takes the name and not the action, so it can also
// be called without a click.
void TfrmMenuPublico::ItemClick(const QString &item) {
    const Def *d = definicion(item);
    // A name that is in neither table is ignored.
    if (!d) return;
    std::optional<Apertura> a;
    // A fixed opening is copied from the table, and an elector is run now with this window. The
    // other two kinds leave the value empty.
    if (d->tipo == Def::Abre)
        a = d->apertura;
    else if (d->tipo == Def::Elige)
        a = d->elige(*this);
    // Empty for rows without an action, and also when an elector refuses, as after a wrong
    // password, or has done the whole job itself.
    if (a) AbreVentana(*a);
}

// Opens the window through the registry and then adjusts heading, list and title. The adjustments
// are driven by the fields of Apertura, and those left at their defaults change nothing.
void TfrmMenuPublico::AbreVentana(const Apertura &a) {
    // Tested again although such items are disabled: their state dates from the last run of
    // ActivaItems, and a call from code does not pass through the menu at all.
    if (!VentanasRegistro::registrada(a.clase)) {
        qv::ui::message(QStringLiteral("Esta opción no está disponible en esta versión del sistema."),
                        qv::ui::Icon::Information);
        return;
    }
    // The function passed last works on the finished window, whose labels and lists have to exist
    // by then. It captures the opening by value, so it does not depend on the caller's object,
    // which in ItemClick is a local.
    VentanasRegistro::abre(a.clase, this, a.titulo, a.modos, [a](QWidget *w) {
        if (!a.encabezado.isNull())
            if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblTitulo"))) {
                // Done for any heading that is not null; a window without a label named lblTitulo
                // is simply left as it is.
                l->setText(a.encabezado);
                // Only x changes; the label keeps its height in the window. The default of -1
                // fails this test and leaves the position alone.
                if (a.izquierda >= 0) l->move(a.izquierda, l->y());
            }
        if (!a.lista.isEmpty())
            if (auto *c = w->findChild<QComboBox *>(a.lista); c && c->count() > 0) c->setCurrentIndex(0);
        // Only the purchases register of the second tree sets this flag.
        if (a.tituloProveedor) {
            // Built from the supplier type the window holds at this point.
            const QString tipo = VentanasRegistro::modo(w, a.clase, QStringLiteral("TipoProveedor")).toString();
            // The whole title is set anew, because the one handed to the registry ends in an open
            // bracket. With "Servicios" in the window, the part after the company name becomes "
            // -  CONSECUTIVO DE COMPRAS (PROV. DE SERVICIOS)". Without the data module the company
            // name is passed as empty text.
            w->setWindowTitle(VentanasRegistro::titulo(dbmAdministrativo ? dbmAdministrativo->RazonSocial : QString(),
                                                       a.titulo + mayusculas(tipo) + QLatin1Char(')')));
        }
    });
}

// Runs the stored procedure that transfers the base catalogue for the current company and branch,
// and reports its return value. It is reached from the menu through traspasoCatalogo and opens no
// window.
void TfrmMenuPublico::mniTraspasoCatalogoBaseClick() {
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    // The procedure needs a real company id, so with 0 or less the user is told to configure the
    // company first and nothing is run.
    if (dbm.IDEmpresa <= 0) {
        qv::ui::message(QStringLiteral("Debe configurar los datos de la empresa antes de hacer el traspaso"));
        return;
    }
    // A reference to the data module's own procedure object and not a copy, so it has to be left
    // closed for its next user.
    qv::db::StoredProc &sp = dbm.stpTraspasoCatalogo;
    // Ends an earlier run that may still be open, before new parameters go in.
    sp.close();
    // Both ids are set at each call, since the object is shared and would otherwise run with the
    // values of an earlier call.
    sp.setParam(QStringLiteral("pIDEmpresa"), qint64(dbm.IDEmpresa));
    sp.setParam(QStringLiteral("pIDSucursal"), qint64(dbm.IDSucursal));
    sp.execute();
    // Read before the close that follows, while the result of this run is still there.
    const int r = sp.returnValue();
    sp.close();
    // 0 and above count as success. A negative value is shown to the user as it is: -1 gives a
    // message ending in "error: -1".
    if (r >= 0)
        qv::ui::message(QStringLiteral("Traspaso completado"));
    else
        qv::ui::message(QStringLiteral("No se traspasó correctamente el catálogo, error: ") + QString::number(r));
}
