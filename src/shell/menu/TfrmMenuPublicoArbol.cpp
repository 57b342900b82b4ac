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
#include "shell/menu/MenuArbol.h"
#include "shell/menu/TfrmMenuPublico.h"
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
using namespace qv::shell::menu;

// ActivaItems puts this text on items whose window class is not registered. It can be read inside
// the menus only because construye turns tooltips on for each submenu.
const QString TfrmMenuPublico::NoDisponible = QStringLiteral("No disponible en esta versión del sistema");

namespace qv::shell::menu {

// --- The second tree -----------------------------------------------------------------

const std::vector<Def> &segundoArbol() {
    // Built once, on the first call, and kept until the program ends. definicion stores pointers
    // to these entries, so the table must stay constant: adding to it at run time could move the
    // entries and leave those pointers dangling.
    static const std::vector<Def> t = [] {
        // A short name for true, so that the trailing flag stands out in the long table below.
        const bool D = true;
        // Builds the mode fields shared by the four charge and credit note entries. With ("Cargo",
        // "Proveedor", true) the map holds TipoNota=Cargo, TipoPersona=Proveedor and
        // TipoProveedor=Servicios; the customer entries pass false and get no TipoProveedor at
        // all, so that field is absent rather than blank.
        auto nota = [](const char *tipoNota, const char *persona, bool servicios) {
            QVariantMap m{{"TipoNota", tipoNota}, {"TipoPersona", persona}};
            if (servicios) m.insert(QStringLiteral("TipoProveedor"), QStringLiteral("Servicios"));
            return m;
        };
        // Shared by the customer and supplier ageing reports. It points to a string literal, so
        // the pointer stays valid after this lambda returns.
        const char *antigTitulo = "  -  REPORTE DE ANTIGÜEDAD DE SALDOS ";
        // The supplier type the purchases register holds when it is created.
        Apertura consecCompras = W("TfrmRepConsecutivoCompras", "  -  CONSECUTIVO DE COMPRAS (PROV. DE ");
        // The title given above ends in an open bracket on purpose. This flag makes AbreVentana
        // add the supplier type and the closing bracket once the window exists, because the type
        // is not known while the table is being built.
        consecCompras.tituloProveedor = true;

        // The order of the entries is the structure of the menu. The first entry must be at depth
        // 0, and depth may grow by just one from an entry to the next, since construye would
        // otherwise find no open menu to hang it from. Moving or removing the entries below a
        // heading such as "mnnReportesVentas" turns that heading into a plain item. Names are
        // lookup keys across both trees, so a new entry needs a name that neither tree uses.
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
              W("TfrmConciliacionBan", "  -  CONCILIACIÓN BANCARIA")),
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
              W("TfrmConciliacionBan", "  -  CONCILIACIÓN BANCARIA")),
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
    return t;
}

}  // namespace qv::shell::menu

namespace {

// Shortcuts of the top menus (the invoicing and configuration menus share one).
const std::map<QString, QString> &atajos() {
    // Keyed by object name and applied while the bars are built. None of these names occurs in the
    // second tree, so its menus get no shortcut from here.
    static const std::map<QString, QString> a{
        {"mnuVentas", "Ctrl+F"},       {"mnuCuentasporPagar", "Ctrl+C"},           {"mnuDepositos", "Ctrl+D"},
        {"mnuPagos", "Ctrl+Alt+C"},    {"mnuInformacionFinanciera", "Ctrl+Alt+I"}, {"mnuReportesAdmvos", "Ctrl+R"},
        {"mnuConfiguracion", "Ctrl+F"}};
    return a;
}

// The entry of an item by name, in either tree.
const Def *definicion(const QString &nombre) {
    // One index serves both trees and points into their static tables instead of copying entries.
    // The second tree is read last, so if a name stood in both, its entry would replace the one
    // from the first tree.
    static const std::map<QString, const Def *> indice = [] {
        std::map<QString, const Def *> r;
        for (const auto *arbol : {&primerArbol(), &segundoArbol()})
            for (const Def &d : *arbol) r[QString::fromLatin1(d.nombre)] = &d;
        return r;
    }();
    // An unknown name gives nullptr, which callers must test before use.
    auto it = indice.find(nombre);
    return it == indice.end() ? nullptr : it->second;
}

// The windows an item opens (empty: it opens none).
QStringList clasesDe(const Def &d) {
    // An opening item has exactly one class. A choosing item decides only at the click, so it
    // reports all its candidates in advance. Other kinds give an empty list, which ActivaItems
    // takes as nothing missing and leaves enabled.
    if (d.tipo == Def::Abre) return {d.apertura.clase};
    if (d.tipo == Def::Elige) return d.clases;
    return {};
}

// Turns a flat table into a menu bar in a single pass, using a stack of the menus still open. The
// bar belongs to the window, and so do the plain actions, which therefore live as long as the
// window whichever menu shows them.
QMenuBar *construye(TfrmMenuPublico *ventana, const char *nombre, const std::vector<Def> &arbol) {
    auto *barra = new QMenuBar(ventana);
    barra->setObjectName(QString::fromLatin1(nombre));
    // On platforms with a global menu bar, Qt would otherwise move the bar out of the window. Both
    // bars have to stay inside the strip made by ConstruyeArboles, where showing and hiding them
    // switches trees.
    barra->setNativeMenuBar(false);
    // The menu open at each depth; entries hang from the last shallower one.
    std::vector<QMenu *> abiertos;
    // Example from the second tree: "mnnVentas" at depth 0 empties the stack and is pushed.
    // "mnnPedidos" at depth 1 keeps one menu and hangs from VENTAS. "mnnReportesVentas" also hangs
    // from VENTAS, but is pushed because the next entry is deeper, so "mnnRelacindeRemisiones" at
    // depth 2 lands under Reportes. "mnnCompras" at depth 0 then clears the stack and starts
    // again.
    for (size_t i = 0; i < arbol.size(); ++i) {
        const Def &d = arbol[i];
        const QString nom = QString::fromLatin1(d.nombre);
        // The captions hold accented letters and are decoded as UTF-8; the object names are plain
        // identifiers, for which Latin-1 is enough.
        const QString texto = QString::fromUtf8(d.texto);
        // Looks one entry ahead to tell a submenu from a plain item. The bounds test comes first,
        // so the last entry of a table is taken as a plain item without reading past the end.
        const bool esMenu = i + 1 < arbol.size() && arbol[i + 1].nivel > d.nivel;
        // Drops the menus at this depth or deeper, leaving the parent on top. It must run before
        // back() is used below. If a depth were skipped, resize would instead add a null pointer
        // and the next line would follow it.
        abiertos.resize(size_t(d.nivel));
        QAction *accion = nullptr;
        if (esMenu) {
            QMenu *m = d.nivel == 0 ? barra->addMenu(texto) : abiertos.back()->addMenu(texto);
            m->setObjectName(nom);
            // QMenu does not show the tooltips of its actions by default; without this the notice
            // set by ActivaItems would never appear.
            m->setToolTipsVisible(true);
            // The object name sits on the QMenu, not on this action, so finding a submenu by name
            // means finding the menu first and then taking its action.
            accion = m->menuAction();
            abiertos.push_back(m);
        } else {
            // Only plain entries get a click handler. A heading without a handler of its own is
            // connected as well; ItemClick finds its entry and opens nothing.
            accion = new QAction(texto, ventana);
            accion->setObjectName(nom);
            if (d.nivel == 0)
                barra->addAction(accion);
            else
                abiertos.back()->addAction(accion);
            // The name is captured by value because the loop variable is gone when the click
            // arrives. Passing the window as context ends the connection when the window is
            // destroyed.
            QObject::connect(accion, &QAction::triggered, ventana, [ventana, nom] { ventana->ItemClick(nom); });
        }
        if (auto it = atajos().find(nom); it != atajos().end()) accion->setShortcut(QKeySequence(it->second));
        // This is the permanent kind of disabling: ActivaItems skips these entries, so registering
        // windows later does not enable them.
        if (d.deshabilitado) accion->setEnabled(false);
    }
    return barra;
}

}  // namespace

// The bars must be built before ActivaItems runs, because it looks each item up by name in the
// finished menus.
void TfrmMenuPublico::ConstruyeArboles() {
    mnuPublico = construye(this, "mnuPublico", primerArbol());
    mnuPublico2 = construye(this, "mnuPublico2", segundoArbol());
    // Both trees live in one strip above the window; one of them shows.
    auto *franja = new QWidget(this);
    franja->setObjectName(QStringLiteral("franjaMenus"));
    auto *capa = new QVBoxLayout(franja);
    // With no margins or spacing, the strip is just as high as the bar it shows, since a layout
    // gives no room to hidden widgets.
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(mnuPublico);
    capa->addWidget(mnuPublico2);
    // The explicit hide matters even before the window is on screen: it sets the hidden state that
    // MenuActual reads.
    mnuPublico2->hide();
    // A main window holds one menu widget at a time, and setting another replaces the earlier one.
    // With the strip in that place, changing trees only shows and hides bars and never has to
    // rebuild a menu.
    setMenuWidget(franja);
    ActivaItems();
}

// Asks isHidden rather than isVisible, because until the window itself is shown both bars would
// count as not visible. When both bars are showing, the second one is the answer. Before the bars
// are built the null test falls through to mnuPublico, which is then null too.
QMenuBar *TfrmMenuPublico::MenuActual() const {
    return mnuPublico2 && !mnuPublico2->isHidden() ? mnuPublico2 : mnuPublico;
}

// Ends with only the second tree on screen, even when both were showing. The pop-up entries are
// swapped at the same time so that it offers just the way back.
void TfrmMenuPublico::mnuNuevoClick() {
    mnuPublico->hide();
    mnuPublico2->show();
    ui->mnuAnterior->setVisible(true);
    ui->mnuNuevo->setVisible(false);
}

// The mirror of mnuNuevoClick. Keep the two in step, since each must undo both the bar and the
// pop-up entries changed by the other.
void TfrmMenuPublico::mnuAnteriorClick() {
    mnuPublico2->hide();
    mnuPublico->show();
    ui->mnuAnterior->setVisible(false);
    ui->mnuNuevo->setVisible(true);
}

// Recomputes every item from the registry and keeps no state of its own, so it can be called again
// whenever more windows have registered.
void TfrmMenuPublico::ActivaItems() {
    for (const auto *arbol : {&primerArbol(), &segundoArbol()}) {
        for (const Def &d : *arbol) {
            QAction *a = Item(QString::fromLatin1(d.nombre));
            // Entries marked as disabled in the table are left alone here; without this test they
            // would become live, because having no window to wait for counts as ready.
            if (!a || d.deshabilitado) continue;
            // Starts true, so an item that opens no window stays enabled. All candidates are
            // required: with two classes and only one registered, the item is disabled, since the
            // choice made at the click could fall on the other.
            bool hay = true;
            for (const QString &c : clasesDe(d)) hay = hay && VentanasRegistro::registrada(c);
            a->setEnabled(hay);
            // An empty tooltip removes an earlier notice, and Qt then falls back to the caption of
            // the action.
            a->setToolTip(hay ? QString() : NoDisponible);
        }
    }
}

// An unknown name and an item that opens no window both answer an empty list, so the result cannot
// tell the two apart.
QStringList TfrmMenuPublico::ClasesDelItem(const QString &item) {
    const Def *d = definicion(item);
    return d ? clasesDe(*d) : QStringList();
}

// Resolves the name to its table entry and works out what to open before opening it. Unknown names
// are ignored.
void TfrmMenuPublico::ItemClick(const QString &item) {
    const Def *d = definicion(item);
    if (!d) return;
    // Stays empty for entries that neither open nor choose a window, and AbreVentana is then not
    // reached. A choosing entry receives this menu, so its choice can depend on the current state.
    std::optional<Apertura> a;
    if (d->tipo == Def::Abre)
        a = d->apertura;
    else if (d->tipo == Def::Elige)
        a = d->elige(*this);
    if (a) AbreVentana(*a);
}

// Opens through the registry and then adjusts the new window by object name. Labels and lists that
// the window does not have are skipped silently.
void TfrmMenuPublico::AbreVentana(const Apertura &a) {
    // Disabled items cannot be clicked, but ItemClick can also be called directly with a name, and
    // a chooser may answer any class. The test is therefore repeated here for the class finally
    // chosen.
    if (!VentanasRegistro::registrada(a.clase)) {
        qv::ui::message(QStringLiteral("Esta opción no está disponible en esta versión del sistema."),
                        qv::ui::Icon::Information);
        return;
    }
    // The callback holds its own copy of the opening data, so it does not depend on how long the
    // caller keeps the original.
    VentanasRegistro::abre(a.clase, this, a.titulo, a.modos, [a](QWidget *w) {
        // A null heading means leave the label as the window made it; an empty string that is not
        // null would blank it. The left position applies only together with a heading: -1 keeps
        // the place, while 0 is a real coordinate. The vertical position never changes.
        if (!a.encabezado.isNull())
            if (auto *l = w->findChild<QLabel *>(QStringLiteral("lblTitulo"))) {
                l->setText(a.encabezado);
                if (a.izquierda >= 0) l->move(a.izquierda, l->y());
            }
        // Picks the first entry only if the list has any, so an empty list keeps having no
        // selection.
        if (!a.lista.isEmpty())
            if (auto *c = w->findChild<QComboBox *>(a.lista); c && c->count() > 0) c->setCurrentIndex(0);
        // Replaces the whole caption, company name included. With the unfinished title "(PROV. DE
        // " the supplier type and ")" are added at the end. Without a data module the company name
        // is passed as empty.
        if (a.tituloProveedor) {
            // Built from the supplier type the window holds at this point.
            const QString tipo = VentanasRegistro::modo(w, a.clase, QStringLiteral("TipoProveedor")).toString();
            w->setWindowTitle(VentanasRegistro::titulo(dbmAdministrativo ? dbmAdministrativo->RazonSocial : QString(),
                                                       a.titulo + mayusculas(tipo) + QLatin1Char(')')));
        }
    });
}

// Runs the catalogue transfer procedure for the current company and branch, and reports the
// outcome in a message.
void TfrmMenuPublico::mniTraspasoCatalogoBaseClick() {
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    // Without a positive company id there is no company to receive the catalogue, so it stops
    // before touching the procedure.
    if (dbm.IDEmpresa <= 0) {
        qv::ui::message(QStringLiteral("Debe configurar los datos de la empresa antes de hacer el traspaso"));
        return;
    }
    qv::db::StoredProc &sp = dbm.stpTraspasoCatalogo;
    // The procedure object belongs to the shared data module, so it is closed first in case an
    // earlier use left it open.
    sp.close();
    sp.setParam(QStringLiteral("pIDEmpresa"), qint64(dbm.IDEmpresa));
    sp.setParam(QStringLiteral("pIDSucursal"), qint64(dbm.IDSucursal));
    sp.execute();
    // The result is copied before the procedure is closed, because the messages below still need
    // it afterwards.
    const int r = sp.returnValue();
    sp.close();
    // Zero and positive results count as success. A negative one is a failure and its number is
    // shown, so -1 ends the message with "error: -1".
    if (r >= 0)
        qv::ui::message(QStringLiteral("Traspaso completado"));
    else
        qv::ui::message(QStringLiteral("No se traspasó correctamente el catálogo, error: ") + QString::number(r));
}
