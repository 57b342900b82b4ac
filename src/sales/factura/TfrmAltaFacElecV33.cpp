/*
 * Builds the invoice window and brings it to the point where an invoice can be captured or a
 * stored one looked up. The constructor wires the controls, and FormCreate loads the catalogs and
 * accounts and blanks the document through InicializarFactura. The first show then runs FormShow,
 * which needs the opener's mode fields already set and fills in the folio, number, mail, currency,
 * date and tax rate, in that order. From then on the handlers keep the fields and the controls in
 * step. Those fields are the shared state: the folio and catalog helpers take the window itself
 * and work on it.
 */
#include "sales/factura/TfrmAltaFacElecV33.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/CFDIRelacionado.h"
#include "documents/FormatosFactura.h"
#include "documents/GridDetalleVenta.h"
#include "documents/ModeloLineasVenta.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/MonedaVenta.h"
#include "sales/factura/CatalogosVentanaFactura.h"
#include "sales/factura/FolioVentanaFactura.h"
#include "sales/factura/TfrmDetalleFacPemex.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QShowEvent>

TfrmAltaFacElecV33 *frmAltaFacElecV33 = nullptr;

// FormShow reads mode fields such as TipoMoneda, IDPedido, NumCliente and ConCartaPorte once, on
// the first show, so they must hold their values by then. The constructor runs too early to see
// what an opener sets.
QV_REGISTRA_VENTANA(TfrmAltaFacElecV33, frmAltaFacElecV33, QV_MODO(VersionCFDI), QV_MODO(ModoConsulta),
                    QV_MODO(ModoRecreacion), QV_MODO(TipoProducto), QV_MODO(TipoMoneda), QV_MODO(ConCartaPorte),
                    QV_MODO(IDEmpresaFolio), QV_MODO(IDPedido), QV_MODO(NumCliente), QV_MODO(Origen),
                    // The names the opener of a point-of-sale order writes.
                    qv::shell::campoModo<ClaseRegistrada>("NumPedido", &ClaseRegistrada::IDPedido),
                    qv::shell::campoModo<ClaseRegistrada>("NumClientePedido", &ClaseRegistrada::NumCliente))

QString qv::sales::CertificadoFactura::CertificadoBase64;
QString qv::sales::CertificadoFactura::LlaveBase64;
std::function<QString()> TfrmAltaFacElecV33::CarpetaPrograma = [] { return qv::db::Connection::workFolder(); };
// The clock as a replaceable function. FormShow calls it once and takes the invoice date, the due
// date, the year and the month from that one value, so they cannot fall on different sides of
// midnight.
std::function<QDateTime()> TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };

using namespace qv::documents;

namespace {
// Asks whether the control could be used once the window is on screen: isVisibleTo ignores the
// window's own visibility but sees a hidden parent, such as a tab page that is not the current
// one. A null pointer counts as not available.
bool disponibleFactura(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// Gives the focus if it can and says whether it did, so that calls can be chained with || to try
// the next control when one is hidden or disabled.
bool focoFactura(QWidget *w) {
    if (!disponibleFactura(w)) return false;
    w->setFocus();
    return true;
}

// Empties a grid and lays it out with one title row and one fixed column. `filas` counts the title
// row, so the default 2 leaves one blank line. Columns from `ocultasDesde` on are hidden and carry
// keys the user does not see; 0 hides none. With 18 titles and 13, columns 0 to 12 show and 13 to
// 17 are hidden.
void titulos(qv::ui::Grid *g, const QStringList &t, const QList<int> &anchos, int ocultasDesde, int filas = 2) {
    g->clear();
    g->setColCount(int(t.size()));
    g->setRowCount(filas);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRowHeight(0, 28);
    for (int c = 0; c < t.size(); ++c) {
        g->setCell(c, 0, t[c]);
        // The width list may be shorter than the titles; columns past its end, in these layouts
        // the hidden ones, are given no width.
        if (c < anchos.size()) g->setColWidth(c, anchos[c]);
        g->setColHidden(c, ocultasDesde > 0 && c >= ocultasDesde);
    }
}
}  // namespace

TfrmAltaFacElecV33::TfrmAltaFacElecV33(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaFacElecV33>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    connect(u->dtpFecha, &QDateTimeEdit::dateTimeChanged, this, [this] { dtpFechaChange(); });
    // `activated` comes from a choice by the user and not from setCurrentIndex. Code that sets one
    // of these lists itself has to call the handler too, as FormShow does for both currencies.
    connect(u->cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    connect(u->cbxTipoMonedaCte, &QComboBox::activated, this, [this] { cbxTipoMonedaCteChange(); });
    connect(u->cbxCondPago, &QComboBox::activated, this, [this] { cbxCondPagoChange(); });
    // `clicked` is not emitted by setChecked, so InicializarFactura, which checks "No" in code,
    // also resets TieneCFDIRel and hides the tab by itself.
    connect(u->rbCFDIRelSi, &QRadioButton::clicked, this, [this] { rgpTieneCFDIRelClick(); });
    connect(u->rbCFDIRelNo, &QRadioButton::clicked, this, [this] { rgpTieneCFDIRelClick(); });
    // Compares the page and not its position, so reordering the tabs does not break it.
    connect(u->pgcFactura, &QTabWidget::currentChanged, this, [this, u](int i) {
        if (u->pgcFactura->widget(i) == u->tbsInfoFac) tbsInfoFacShow();
    });
    connect(u->btnBuscarClientes, &QPushButton::clicked, this, [this] { btnBuscarClientesClick(); });
    connect(u->btnAltaClientes, &QPushButton::clicked, this, [this] { btnAltaClientesClick(); });
    connect(u->btnModificarCte, &QPushButton::clicked, this, [this] { btnModificarCteClick(); });
    connect(u->cbxMetodoPago, &QComboBox::activated, this, [this] { cbxMetodoPagoChange(); });
    connect(u->chkEsFacGlobal, &QCheckBox::clicked, this, [this] { chkEsFacGlobalClick(); });
    connect(u->cbxPeriodicidad, &QComboBox::activated, this, [this] { cbxPeriodicidadChange(); });
    connect(u->btnSelArchivo, &QPushButton::clicked, this, [this] { btnSelArchivoClick(); });
    connect(u->btnGuardarError, &QPushButton::clicked, this, [this] { btnGuardarErrorClick(); });
    connect(u->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    // "Corregir operaciones": each row's total from its amounts, then the totals.
    connect(u->btnCorregir, &QPushButton::clicked, this, [this] {
        CorregirTotalesLineas();
        MostrarTotalEnLetra();
    });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { btnSalirClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    PrepararDocumentosOrigen();
    connect(u->btnRegresar, &QPushButton::clicked, this, [u] { u->pgcFactura->setCurrentWidget(u->tbsInfoFac); });
    for (QWidget *e : {static_cast<QWidget *>(u->edtNumCliente), static_cast<QWidget *>(u->edtSerie),
                       static_cast<QWidget *>(u->edtNumFactura), static_cast<QWidget *>(u->edtNumVendedor)})
        e->installEventFilter(this);
    // textEdited fires for the user's typing and not for setText, so FormShow can write the number
    // and the customer without starting these rules. The null argument tells the handler that the
    // text changed, as against the Enter key that eventFilter passes on.
    connect(u->edtNumCliente, &QLineEdit::textEdited, this, [this] { edtNumClienteKeyPress(nullptr); });
    connect(u->edtSerie, &QLineEdit::textEdited, this, [this] { edtSerieKeyPress(nullptr); });
    connect(u->edtNumFactura, &QLineEdit::textEdited, this, [this] { edtNumFacturaKeyPress(nullptr); });

    using qv::ui::onEnter;
    onEnter(u->dtpFecha, [u] { focoFactura(u->edtDiasPago); });
    onEnter(u->edtDiasPago, [u] { focoFactura(u->edtNumCliente); });
    onEnter(u->edtTipoCambio, [u] { focoFactura(u->edtNumCliente); });
    // The change runs first because it shows or hides the exchange rate, and that decides where
    // the focus goes: to the rate for a foreign currency, to the customer number for pesos.
    onEnter(u->cbxTipoMoneda, [this, u] {
        cbxTipoMonedaChange();
        focoFactura(u->edtTipoCambio) || focoFactura(u->edtNumCliente);
    });
    onEnter(u->edtNomCliente, [u] { focoFactura(u->cbxFormaPago); });
    onEnter(u->cbxPeriodicidad, [u] { focoFactura(u->cbxMeses); });
    onEnter(u->cbxMeses, [u] { focoFactura(u->edtAnioFacGlobal); });
    onEnter(u->edtAnioFacGlobal, [u] { focoFactura(u->btnSiguiente); });
    qv::ui::enterMovesFocus({u->cbxUsoCFDI, u->cbxRegimenCliente, u->cbxFormaPago, u->cbxMetodoPago, u->cbxCondPago,
                             u->cbxNomExportacion, u->cbxObjetoImp, u->edtOrdenCompra, u->edtNumRequisicion,
                             u->edtNumProveedor, u->edtNumTienda, u->edtNumTicket, u->edtQuienSolicita,
                             u->edtReferencia, u->edtNumPredial});
    connect(u->btnSiguiente, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnSiguienteClick(); }));
    qv::ui::enterClicks(u->btnSiguiente);
    // An empty customer number sends the focus to the search, which Enter opens.
    qv::ui::enterClicks(u->btnBuscarClientes);

    // FormCreate comes after the connections above and before the Conectar calls. The handlers
    // those calls connect therefore do not fire for the values FormCreate writes, and they find
    // the grids already laid out.
    FormCreate();
    ConectarCapturaLineas();
    ConectarGridDetalle();
    ConectarVendedorYArchivo();
    ConectarImpresionYCorreo();
    ConectarCartaPorte();
    ConectarRelacionados();
    ConectarNotarios();
    ConectarComercioExterior();
    ConectarAddendas();
    ConectarBusquedasCatalogos();
}

// The body runs before the members are destroyed, so the detail is released while ui and the rest
// of the window still exist.
TfrmAltaFacElecV33::~TfrmAltaFacElecV33() {
    LiberarDetalleFacPemex();
}

// Enter in the key fields runs their lookups; the other keys reach the edit
// and their rules run on its new text (textEdited).
bool TfrmAltaFacElecV33::eventFilter(QObject *obj, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Enter with Ctrl, Alt or Shift is left to the normal handling. The keypad's Enter brings
        // its own modifier, KeypadModifier, which is not in this mask, so it works like the main
        // one.
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        if (enter) {
            if (obj == ui->edtNumCliente)
                edtNumClienteKeyPress(k);
            else if (obj == ui->edtSerie)
                edtSerieKeyPress(k);
            else if (obj == ui->edtNumFactura)
                edtNumFacturaKeyPress(k);
            else if (obj == ui->edtNumVendedor)
                edtNumVendedorKeyPress(k);
            else
                return QWidget::eventFilter(obj, event);
            // Consumes the key, so the edit and the window do not handle the same Enter again.
            return true;
        }
    }
    return QWidget::eventFilter(obj, event);
}

void TfrmAltaFacElecV33::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window gets a show event each time it is shown again or restored. Without this guard
    // FormShow would take a new number, reset the currency and import the order a second time over
    // what has been captured.
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

// The part of the setup that does not depend on the opener. Without a database connection the
// accounts and catalogs stay unloaded, but the grids are still laid out and the document is
// blanked, which is why InicializarFactura checks that a list has entries before choosing one.
void TfrmAltaFacElecV33::FormCreate() {
    auto *u = ui.get();
    EsElectronica = true;
    NomComprobante = QStringLiteral("Factura CFD");
    TipoPersona = QStringLiteral("Cliente");
    if (dbmAdministrativo && dbmAdministrativo->cnnAdministrativo.connected() && func) {
        IDCuentaIVAPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
        {
            qv::ui::Lista porc(u->cbxPorcIVAS);
            func->LlenaNomCuentaFijo(IDCuentaIVAPorCobrar, porc);
        }
        IDCuentaVentas = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
        IDCuentaVentasExtranjeras = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS EXTRANJERAS"));
        IDSubCuentaVentas = func->IDSubCuentaUnica(IDCuentaVentas);
        // The parent account is looked up before its two subaccounts, which are searched by name
        // inside it. The ISR, IVA and payroll tax ids found here are among the accounts
        // PolizaFactura::CuentasFactura hands to the ledger entry.
        IDCuentaAnticiposImpuestos = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS"));
        IDSubCuentaAnticiposISR =
            func->IDSubCuentaPorNomFijo(IDCuentaAnticiposImpuestos, QStringLiteral("Anticipos ISR"));
        IDSubCuentaAnticiposIVA =
            func->IDSubCuentaPorNomFijo(IDCuentaAnticiposImpuestos, QStringLiteral("Anticipos IVA"));
        IDSubCuenta3SobreNominas =
            func->IDSubCuentaPorNomFijoMayor(QStringLiteral("3% Sobre Nominas"), QStringLiteral("IMPUESTOS POR PAGAR"));
        u->cbxTieneIVAS->clear();
        u->cbxTieneIVAS->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
        u->cbxTieneIVAS->setCurrentIndex(0);
        qv::ui::Lista uso(u->cbxUsoCFDI), forma(u->cbxFormaPago), metodo(u->cbxMetodoPago), cond(u->cbxCondPago),
            unidad(u->cbxUniMedS), prodServ(u->cbxClaveProdServ), periodicidad(u->cbxPeriodicidad), meses(u->cbxMeses),
            objeto(u->cbxObjetoImp), exportacion(u->cbxNomExportacion);
        // Each call fills a list control together with parallel lists of codes, names and ids. A
        // position in one is taken as the position in the others, as the search for "02" in
        // InicializarFactura does, so sorting, adding or removing entries in just one of them
        // would pair a name with the wrong code.
        func->LlenaCatUsoCFDI(uso, cbxCveUsoCFDI, cbxNomUsoCFDI, cbxIDUsoCFDI);
        func->LlenaCatFormaPago(forma, cbxCveFormaPago, cbxNomFormaPago, cbxIDFormaPago, cbxBancarizado);
        func->LlenaCatMetodoPago(metodo, cbxCveMetodoPago, cbxNomMetodoPago, cbxIDMetodoPago, true, false);
        func->LlenaCondicionesPago(cond);
        func->LlenaCatClaveUnidad(unidad, cbxCveClaveUnidad, cbxNomClaveUnidad, cbxIDClaveUnidad);
        func->LlenaCatClaveProdServ(prodServ, cbxCveClaveProdServ, cbxNomClaveProdServ, cbxIDClaveProdServ);
        qv::ui::Lista relacion(u->cbxTipoRelacion);
        func->LlenaCatTipoRelacion(relacion, cbxCveTipoRelacion, cbxNomTipoRelacion, cbxIDTipoRelacion);
        func->LlenaCatPeriodicidad(periodicidad, cbxCvePeriodicidad, cbxNomPeriodicidad, cbxIDPeriodicidad);
        func->LlenaCatMeses(meses, cbxCveMeses, cbxNomMeses, cbxIDMeses);
        func->LlenaCatObjetoImp(objeto, cbxCveObjetoImp, cbxNomObjetoImp, cbxIDObjetoImp);
        func->LlenaCatExportacion(exportacion, cbxCveExportacion, cbxNomExportacion2, cbxIDExportacion);
        IDTipoFactura = func->IDTipoFactura(QStringLiteral("Fiscal"));
        IDVendedor = dbmAdministrativo->IDVendedor;
        func->RFCGenerico(QStringLiteral("Extranjero"), RFCExtranjero);
        func->RFCGenerico(QStringLiteral("Público en general"), RFCPublicoGeneral);
        const bool conSerie = func->CuentaSeriesActivas(QStringLiteral("Factura CFD")) > 0;
        u->imgFacturas->setVisible(conSerie);
    }
    IVABloqueado = false;
    RutaPrograma = CarpetaPrograma();
    RutaCertificado = RutaPrograma;
    u->edtSerie->clear();
    u->edtVigenciaDel->clear();
    u->edtVigenciaAl->clear();
    // The grids are laid out before InicializarFactura, which walks the columns of the related
    // CFDI grid and works on the line model of the detail grid.
    PrepararGridDetalle();
    PrepararGridCFDIRel();
    PrepararNotarios();
    InicializarFactura();
}

// Adds two columns after the standard sales ones. FormShow calls this again, which writes the
// plain titles back, so the title of the total has to be set afterwards.
void TfrmAltaFacElecV33::PrepararGridDetalle() {
    QStringList t = qv::documents::titulosDetalleVenta();
    t << QStringLiteral("Nom Clave Prod Serv") << QStringLiteral("Redacción Nueva");
    qv::documents::preparaGridDetalleVenta(ui->grdDetalleFactura, t, {25, 60, 215, 60, 70, 60, 80, 70, 65, 65, 65, 80});
}

void TfrmAltaFacElecV33::PrepararGridCFDIRel() {
    qv::documents::preparaGridRelacionados(ui->grdCFDIRel);
}

void TfrmAltaFacElecV33::PrepararNotarios() {
    // Columns 0 to 12 are the ones the user sees; 13 to 17 hold the property's codes and its row
    // id.
    titulos(ui->grdInmuebles,
            {QString(), QStringLiteral("No."), QStringLiteral("Tipo Inmueble"), QStringLiteral("Calle"),
             QStringLiteral("No. Exterior"), QStringLiteral("No. Interior"), QStringLiteral("Colonia"),
             QStringLiteral("Localidad"), QStringLiteral("Referencia"), QStringLiteral("Municipio"),
             QStringLiteral("Estado"), QStringLiteral("Pais"), QStringLiteral("Código Postal"),
             QStringLiteral("CveTipoInmueble"), QStringLiteral("IDEntidadSAT"), QStringLiteral("ClaveEntidadInm"),
             QStringLiteral("ClavePaisInm"), QStringLiteral("IDFacturaInmueble")},
            {25, 50, 130, 200, 75, 75, 150, 150, 100, 110, 110, 65, 65}, 13);
    // Sellers and buyers share one layout, down to the title of the hidden id in column 8. Code
    // that reads these grids can use the same column numbers for both.
    for (qv::ui::Grid *g : {ui->grdEnajenantes, ui->grdAdquirientes})
        titulos(g,
                {QString(), QStringLiteral("No."), QStringLiteral("Nombre"), QStringLiteral("Apellido Paterno"),
                 QStringLiteral("Apellido Materno"), QStringLiteral("RFC"), QStringLiteral("CURP"),
                 QStringLiteral("Porcentaje"), QStringLiteral("IDFacturaEnajenante")},
                {25, 30, 200, 120, 120, 100, 115, 75}, 8);
}

void TfrmAltaFacElecV33::PrepararGridsCartaPorte() {
    // Column 19 is the first hidden one: 19 to 24 keep the ids and the address codes behind the
    // names shown. Four rows are the title and three blank lines.
    titulos(ui->grdUbicacionesCP,
            {QString(),
             QStringLiteral("Tipo Ubicación"),
             QStringLiteral("Clave"),
             QStringLiteral("RFC Rem/Dest"),
             QStringLiteral("Nombre"),
             QStringLiteral("Reg ID"),
             QStringLiteral("Residencia Fiscal"),
             QStringLiteral("Fecha y Hora Sal. o Llegada"),
             QStringLiteral("Dist. Recorrida"),
             QStringLiteral("Calle"),
             QStringLiteral("No. Ext."),
             QStringLiteral("No. Int."),
             QStringLiteral("Colonia"),
             QStringLiteral("Localidad"),
             QStringLiteral("Referencia"),
             QStringLiteral("Municipio"),
             QStringLiteral("Estado"),
             QStringLiteral("País"),
             QStringLiteral("C.P."),
             QStringLiteral("IDCliente"),
             QStringLiteral("IDCatPais"),
             QStringLiteral("aCveColonia"),
             QStringLiteral("aCveLocalidad"),
             QStringLiteral("aCveMunicipio"),
             QStringLiteral("aCveEstado")},
            {25, 70, 70, 80, 180, 60, 90, 90, 70, 160, 60, 60, 150, 120, 120, 120, 140, 120, 70}, 19, 4);
    // Hidden from column 17 on: 17 to 25 hold the ids and texts that go with the visible columns.
    // Inserting a visible column means moving this limit, the width list and the code that uses
    // these positions.
    titulos(ui->grdMercancias,
            {QString(),
             QStringLiteral("No."),
             QStringLiteral("Bienes Transp."),
             QStringLiteral("Cantidad"),
             QStringLiteral("Unidad"),
             QStringLiteral("Valor Merc."),
             QStringLiteral("Moneda"),
             QStringLiteral("Peso en kg"),
             QStringLiteral("Dimensiones"),
             QStringLiteral("P. Bruto"),
             QStringLiteral("P. Neto"),
             QStringLiteral("P. Tara"),
             QStringLiteral("Num Piezas"),
             QStringLiteral("Es Mat. Pelig."),
             QStringLiteral("Cve Mat. Pelig."),
             QStringLiteral("Tipo Embalaje"),
             QStringLiteral("Fracc. Arancelaria"),
             QStringLiteral("IDCatBienesTransp"),
             QStringLiteral("IDCatUnidadMerc"),
             QStringLiteral("IDCatMoneda"),
             QStringLiteral("IDCveMatPelig"),
             QStringLiteral("IDTipoEmbalje"),
             QStringLiteral("IDFraccArancel"),
             QStringLiteral("NomBienesTransportados"),
             QStringLiteral("NomUniMerc"),
             QStringLiteral("EsMatPeligStr")},
            {25, 25, 180, 90, 70, 90, 60, 92, 90, 70, 70, 70, 58, 58, 80, 100, 120}, 17, 4);
}

// Returns the window to an empty document without touching the opener's mode fields. It runs at
// the end of FormCreate, before the series, number, certificate and mail are known; FormShow fills
// those in later. A field added to the window that belongs to one document should be cleared here
// too, or it would carry over into the next.
void TfrmAltaFacElecV33::InicializarFactura() {
    auto *u = ui.get();
    // Showing a stored invoice may have locked the controls, and a new capture has to free them.
    // In query mode they are left as they are.
    if (!ModoConsulta) DesbloquearCaptura();
    u->grdDetalleFactura->setFont(QFont(QStringLiteral("Tahoma"), 8));
    qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura)->soloLineaEnBlanco();
    u->grdDetalleFactura->setFixedRows(1);
    FacturaMostrada = false;
    u->edtTipoCambio->clear();
    IDFactura = 0;
    IDFacturaNotario = 0;
    IDFacturaCartaPorte = 0;
    NomPACDocumento.clear();
    TieneCFDIRel = false;
    u->rbCFDIRelNo->setChecked(true);
    u->pgcFactura->setTabVisible(u->pgcFactura->indexOf(u->tbsCFDIRel), false);
    // Two rows are the title and one line. Cutting the row count does not empty the line that
    // stays, so its cells are cleared one by one.
    u->grdCFDIRel->setRowCount(2);
    for (int c = 0; c < u->grdCFDIRel->colCount(); ++c) u->grdCFDIRel->setCell(c, 1, QString());
    u->btnCancelarFactura->setVisible(false);
    u->btnVerPDF->setVisible(false);
    u->btnEnviarCorreo->setVisible(false);
    u->btnVistaPrevia->setVisible(true);
    for (QComboBox *c :
         {u->cbxUsoCFDI, u->cbxFormaPago, u->cbxCondPago, u->cbxMetodoPago, u->cbxClaveProdServ, u->cbxUniMedS})
        if (c->count() > 0) c->setCurrentIndex(0);
    // The payment terms are the exception to the loop above: they start with nothing chosen. The
    // text is emptied as well because this list can be typed in.
    u->cbxCondPago->setCurrentIndex(-1);
    u->cbxCondPago->setEditText(QString());
    u->edtNumCliente->clear();
    u->edtNomCliente->clear();
    u->edtRFCCliente->clear();
    CalleCliente.clear();
    NumExteriorCliente.clear();
    NumInteriorCliente.clear();
    ColoniaCliente.clear();
    LocalidadCliente.clear();
    MunicipioCliente.clear();
    EstadoCliente.clear();
    PaisCliente.clear();
    CPCliente.clear();
    EmailCliente.clear();
    TelefonosCliente.clear();
    IDRegimenCliente = 0;
    CveRegimenCliente.clear();
    NomRegimenCliente.clear();
    u->mmoDireccionCliente->clear();
    u->edtPara->clear();
    if (u->cbxRegimenCliente->count() > 0) u->cbxRegimenCliente->setCurrentIndex(0);
    u->btnModificarCte->setVisible(false);
    u->edtEstadoFac->setVisible(false);
    u->lbledtEstadoFac->setVisible(false);
    for (QLineEdit *e : {u->edtOrdenCompra,
                         u->edtNumRequisicion,
                         u->edtNumProveedor,
                         u->edtNumTienda,
                         u->edtNumTicket,
                         u->edtQuienSolicita,
                         u->edtReferencia,
                         u->edtNumVendedor,
                         u->edtNomVendedor,
                         u->edtNumPredial,
                         u->edtCodigo,
                         u->edtPorcIEPS,
                         u->edtPrecio,
                         u->edtCantidad,
                         u->edtDescuento,
                         u->edtPrecioBase,
                         u->edtCuentaVenta,
                         u->edtCompra,
                         u->edtSubtotal,
                         u->edtIEPS,
                         u->edtIVA,
                         u->edtRetIVA,
                         u->edtRetISR,
                         u->edtImpLocal,
                         u->edtTotal,
                         u->edtPlantilla,
                         u->edtRutaCertificado,
                         u->edtCertificado,
                         u->edtLlave,
                         u->edtNumCertificado,
                         u->edtCC,
                         u->edtAsunto,
                         u->edtSerieSust,
                         u->edtNumFacturaSust})
        e->clear();
    u->mmoUbicacion->clear();
    u->mmoConcepto->clear();
    u->lblSubCuentaVentas->clear();
    IDVendedor = 0;
    NumVendedor = 0;
    NomVendedor.clear();
    if (u->cbxTieneIVAS->count() > 0) u->cbxTieneIVAS->setCurrentIndex(0);
    // The position found in the code list is used as the list's row: if the codes were "01", "02",
    // "03", row 1 would be chosen. When the catalog is not loaded indexOf gives -1 and the
    // selection stays put.
    const int objeto02 = cbxCveObjetoImp.indexOf(QStringLiteral("02"));
    if (objeto02 >= 0) u->cbxObjetoImp->setCurrentIndex(objeto02);
    u->lblTotalLetra->clear();
    TotalPagarLetra.clear();
    IDCompra = 0;
    u->mmoObservaciones->clear();
    NomArchivo.clear();
    u->pgcFactura->setCurrentWidget(u->tbsInfoFac);
    if (!ModoConsulta) u->pnlCatalogosFiltros->setVisible(true);
    ArchivoXMLSinTimbrar.clear();
    u->lblTipoCertificado->clear();
    u->btnGuardarError->setVisible(false);
    XMLDoc.clear();
    u->mmoXML->clear();
    u->mmoMensaje->clear();
    if (u->cbxMotivoCancel->count() > 0) u->cbxMotivoCancel->setCurrentIndex(0);
    u->mmoMotivoCancel->clear();
    // Looks for the entry by its text, in any case, because its position depends on the catalog.
    // The first match wins, and with no match the selection does not change.
    for (int i = 0; i < u->cbxNomExportacion->count(); ++i)
        if (u->cbxNomExportacion->itemText(i).trimmed().toUpper().contains(QStringLiteral("NO APLICA"))) {
            u->cbxNomExportacion->setCurrentIndex(i);
            break;
        }
    u->chkEsFacGlobal->setChecked(false);
    u->pnlEsFacGlobal->setVisible(false);
    // Goes last, once the total and the old text in words have been cleared, so that nothing of
    // the previous invoice is left in the totals.
    MostrarTotalEnLetra();
}

void TfrmAltaFacElecV33::FormShow() {
    auto *u = ui.get();
    // The order matters: AplicarGiroEmpresa compares the folio's company key, and the numbering
    // further down uses the series, so the folio data is loaded before either.
    FolioVentanaFactura(*this).CargarDatosFolio();
    AplicarGiroEmpresa();
    FolioVentanaFactura(*this).CargarCertificado();
    IDCuentaIEPSPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IEPS POR COBRAR"));
    // This subaccount goes into PolizaFactura::CuentasFactura, so it is needed for posting even
    // when the IEPS controls below stay hidden.
    IDSubCuentaIEPS = func->IDSubCuentaPorNomFijo(IDCuentaIEPSPorCobrar, QStringLiteral("IEPS"));
    if (EsRuzuvazivi) IDCuentaImpuestosPorPagar = func->IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR"));
    u->edtPorcIEPS->setVisible(false);
    u->lbledtPorcIEPS->setVisible(false);
    u->edtPrecioBase->setVisible(false);
    u->lbledtPrecioBase->setVisible(false);
    u->rgpIEPS->setVisible(false);
    if (dbmAdministrativo->PrecioConImpuesto) {
        u->edtPorcIEPS->setVisible(true);
        u->lbledtPorcIEPS->setVisible(true);
        u->edtPrecioBase->setVisible(true);
        u->lbledtPrecioBase->setVisible(true);
        u->rgpIEPS->setVisible(true);
    }

    // Number: the next of the series, or the series' first folio when none was issued.
    NumFactura = func->UltimoNumFacturaSerie(EsElectronica, Serie) + 1;
    FolioInicialSerie = func->FolioInicialSerie(QStringLiteral("Factura CFD"), Serie);
    // A result of 1 means the series has no invoice yet. With a first folio of 500, the last
    // number 0 gives 1 and then 500; once 500 is issued, the next is 501 and this line does
    // nothing.
    if (NumFactura == 1 && FolioInicialSerie > 1) NumFactura = FolioInicialSerie;
    u->edtNumFactura->setText(QString::number(NumFactura));
    // Series and number joined without a separator, as in "A" and 500 giving "A500". The mail
    // formats put this text in place of their number marks.
    SerieFolio = Serie.trimmed() + u->edtNumFactura->text().trimmed();
    // The series and number are assigned, not typed. Query mode opens both again further down,
    // because there they are how a stored invoice is found.
    u->edtSerie->setReadOnly(true);
    u->edtNumFactura->setReadOnly(true);
    u->dtpFecha->setEnabled(false);
    u->pnlTipoCambio->setEnabled(true);
    u->cbxFormaPago->setEnabled(true);
    u->cbxCondPago->setEnabled(true);
    for (QWidget *p : {u->tbsInfoFac, u->tbsDetFac, u->tbsDocElec}) p->setEnabled(true);
    u->gbxCorreo->setVisible(false);

    // Mail settings of the company.
    TieneCorreo = false;
    // Mail is optional: with no settings row for the company the mail box stays hidden and
    // TieneCorreo stays false.
    if (qry) {
        qv::db::Query &c = qry->EmpresasCorreo;
        c.close();
        c.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        c.open();
        if (!c.eof()) {
            u->gbxCorreo->setVisible(true);
            TieneCorreo = true;
            // Reads a column trimmed and gives an empty text when the query has no such column, so
            // a missing setting does not stop the window from opening.
            auto t = [&c](const char *n) {
                const QString k = QString::fromLatin1(n);
                return c.hasField(k) ? c.field(k).asString().trimmed() : QString();
            };
            NombreCorreo = t("nombre");
            DireccionCorreo = t("direccioncorreo");
            UsuarioCorreo = t("usuariocorreo");
            PasswordCorreo = t("passwordcorreo");
            // The password is stored encrypted and is decrypted here for use; a blank one is left
            // blank and not passed to the decryption.
            if (!PasswordCorreo.isEmpty()) PasswordCorreo = func->DesencriptaTexto(PasswordCorreo).trimmed();
            CorreoCopia = t("correocopia");
            HostSMTP = t("hostsmtp");
            PuertoSMTP = t("puertosmtp");
            HostPOP3 = t("hostpop3");
            PuertoPOP3 = t("puertopop3");
            FormatoAsunto = t("formatoasunto");
            FormatoMensaje = t("formatomensaje");
            CorreoSSL = t("ssloptions");
            MismoPasswordCorreo = t("mismopassword");
        }
        c.close();
    }
    // Has to follow both the numbering and the reading of the formats, since it writes one into
    // the other.
    if (!SerieFolio.isEmpty()) ReemplazarFormatosCorreo();

    // Currency.
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    IDMonedaFactura = IDMoneda;
    // Warns but does not stop: the window opens anyway, and dtpFechaChange skips the exchange rate
    // while the invoice's currency id is not above zero.
    if (IDMoneda < 1)
        qv::ui::message(QStringLiteral("No está seleccionado el tipo de moneda, consulte con su Administrador"));
    u->cbxTipoMoneda->clear();
    u->cbxTipoMoneda->addItems(
        {QStringLiteral("Moneda Nac."), QStringLiteral("Dólares"), QStringLiteral("Convertir Dlls a Pesos")});
    u->cbxTipoMoneda->setEnabled(true);
    const bool pesos = TipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
    // A currency other than pesos opens on the second entry. The third, the conversion, is never
    // chosen here.
    u->cbxTipoMoneda->setCurrentIndex(pesos ? 0 : 1);
    u->edtTipoCambio->setVisible(!pesos);
    u->lbledtTipoCambio->setVisible(!pesos);
    u->cbxTipoMonedaCte->clear();
    u->cbxTipoMonedaCte->addItems({QStringLiteral("Nacional"), QStringLiteral("Extranjero")});
    u->cbxTipoMonedaCte->setCurrentIndex(0);
    // Setting the index in code does not run the handler, and without this call the customer's
    // currency and its id would not be set.
    cbxTipoMonedaCteChange();

    u->cbxTieneIVAS->setEnabled(true);
    u->cbxPorcIVAS->setEnabled(true);
    const QString clave = dbmAdministrativo->ClaveEmpresa.toUpper();
    // For these two company keys the VAT choice is fixed. IVABloqueado carries that on to the end
    // of FormShow, which also hides the product code and its search.
    if (clave == QLatin1String("QUOSTE") || clave == QLatin1String("ZVK")) {
        IVABloqueado = true;
        u->cbxTieneIVAS->setEnabled(false);
        u->cbxPorcIVAS->setEnabled(false);
    }
    // Laying out the grid again restores its plain titles, so this has to come before the currency
    // change that renames the total.
    PrepararGridDetalle();
    PrepararGridCFDIRel();
    // The totals' titles name the currency as its choice (and Limpiar) writes them.
    cbxTipoMonedaChange();

    // Date and rates.
    const QDateTime ahora = Ahora();
    {
        // Keeps the date from running dtpFechaChange too early. That handler compares the year's
        // VAT rate with PorcIVA, which is set a few lines below, and mostrada_ is already true
        // here, so a different earlier rate would bring up the change message. The handler is
        // called by hand once the rates are in place.
        const QSignalBlocker b(u->dtpFecha);
        u->dtpFecha->setDateTime(ahora);
    }
    u->dtpFechaVenc->setDateTime(ahora);
    Ejercicio = ahora.date().year();
    Mes = ahora.date().month();
    CatalogosVentanaFactura(*this).PrepararCatalogosFactura();
    PorcIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio);
    // The rate in use starts as the rate of the invoice's year. Setting it before dtpFechaChange
    // makes the two equal, so opening the window gives no message.
    PorcIVA = PorcIVAAnual;
    u->lbledtIVA->setText(QStringLiteral("IVA (") + PorcIVA.toString(0) + QStringLiteral(" %)"));
    dtpFechaChange();

    // In query mode the capture is locked but the series and number can be typed. The focus then
    // goes to the series; in a new invoice, where it is read-only, it goes to the customer number.
    if (ModoConsulta) {
        u->edtSerie->setReadOnly(false);
        u->edtNumFactura->setReadOnly(false);
        BloquearCaptura();
    }
    if (!u->edtSerie->isReadOnly())
        u->edtSerie->setFocus();
    else if (disponibleFactura(u->gbxReceptor))
        focoFactura(u->edtNumCliente);
    if (IVABloqueado) {
        u->edtCodigo->setVisible(false);
        u->btnBuscaProducto->setVisible(false);
    }
    FolioVentanaFactura(*this).AvisosVigenciaCertificado();
    // The order is imported at this point because its number, currency, date and rates are already
    // set. The customer comes after it, so a number the opener gave is looked up last.
    if (IDPedido > 0) ImportarPedido(IDPedido);
    if (NumCliente > 0) {
        u->edtNumCliente->setText(QString::number(NumCliente));
        // setText does not start the lookup that typing and Enter lead to, so it is called
        // directly.
        BuscarClientePorNumero();
    }
    const int cp = u->pgcFactura->indexOf(u->tbsCartaPorte);
    u->pgcFactura->setTabVisible(cp, false);
    // The tab is hidden first and its grids and catalogs are loaded just for an invoice that
    // carries the Carta Porte, which spares the others those queries.
    if (ConCartaPorte) {
        u->pgcFactura->setTabVisible(cp, true);
        PrepararGridsCartaPorte();
        LlenarCatalogosCartaPorte();
        PrepararCartaPorte();
        u->pgcCartaPorte->setCurrentWidget(u->tbsUbicaciones);
    }
    const int mc = u->pgcFactura->indexOf(u->tbsMotivoCancel);
    u->pgcFactura->setTabVisible(mc, false);
    // The cancellation reason applies to an invoice already issued, so its tab and catalog are
    // brought in for query mode alone.
    if (ModoConsulta) {
        u->pgcFactura->setTabVisible(mc, true);
        qv::ui::Lista motivos(u->cbxMotivoCancel);
        func->LlenaCatMotivoCancelacion(motivos, cbxCveMotivoCancel, cbxNomMotivoCancel, cbxIDMotivoCancel);
        if (u->cbxMotivoCancel->count() > 0) u->cbxMotivoCancel->setCurrentIndex(0);
    }
}

// Builds the subject and message from the stored formats and not from the edits, so it can run
// again when the folio, customer or stamp changes. Each run replaces whatever was typed in those
// two edits.
void TfrmAltaFacElecV33::ReemplazarFormatosCorreo() {
    auto reemplaza = [this](QString t) {
        // The longer marks come before the ones they contain. If "NumFactura" went first, "Factura
        // @NumFactura" would become "Factura @A15" and keep its "@"; in this order it becomes
        // "Factura A15". The comparison respects case, so each accepted spelling is listed.
        for (const char *p : {"@NUMFACTURA", "@ANUMFACTURA", "NUMFACTURA", "@aNumFactura", "@anumfactura",
                              "@NumFactura", "@numfactura", "NumFactura", "numfactura"})
            t.replace(QString::fromLatin1(p), SerieFolio, Qt::CaseSensitive);
        t.replace(QStringLiteral("@aNomEmpresa"), NomEmpresaCorreo);
        t.replace(QStringLiteral("@aNomCliente"), NomCliente);
        // A value that is still empty, such as the folio fiscal before stamping, simply removes
        // its mark from the text.
        t.replace(QStringLiteral("@aUUID"), UUID);
        t.replace(QStringLiteral("@aFechaSAT"), FechaTimbrado);
        return t;
    };
    ui->edtAsunto->setText(reemplaza(FormatoAsunto));
    ui->mmoMensaje->setPlainText(reemplaza(FormatoMensaje));
}

// Sets the line-of-business flags and shows the controls that go with them. What belongs to one
// trade is hidden at the start and shown again by its own test, so the result does not depend on
// what was visible before.
void TfrmAltaFacElecV33::AplicarGiroEmpresa() {
    auto *u = ui.get();
    const QString login = dbmAdministrativo->ClaveEmpresa.toUpper();
    const QString folio = ClaveEmpresaFolio.toUpper();
    // True when either key, the login company's or the folio's, equals one of the words. Both are
    // in upper case by then, so the words must be too. With `recorta` surrounding blanks are
    // ignored: " Fletera " matches "FLETERA", while a key padded that way fails the lists tested
    // with false.
    auto es = [&](std::initializer_list<const char *> palabras, bool recorta) {
        for (const char *p : palabras) {
            // The words are read as UTF-8 because one of them has an accent, "NOTARÍA"; both
            // spellings are listed since the comparison is exact.
            const QString w = QString::fromUtf8(p);
            if ((recorta ? login.trimmed() : login) == w || (recorta ? folio.trimmed() : folio) == w) return true;
        }
        return false;
    };
    u->chkActivarNotarios->setVisible(false);
    for (QWidget *t : {u->tbsNotarios, u->tbsAddenda, u->tbsComplComExt})
        u->pgcFactura->setTabVisible(u->pgcFactura->indexOf(t), false);
    u->edtCompra->setVisible(false);
    u->lbledtCompra->setVisible(false);
    u->btnSelCompra->setVisible(false);
    u->pnlArrendamiento->setVisible(false);
    EsQuental = es({"QUENTAL", "XQUENTAL"}, false);
    EsRuzuvazivi = es({"VARENA", "RUZUVAZIVI"}, false);
    UsaCatalogoProductos = es({"PRODUCTOS", "PRODUCTO"}, false);
    u->cbxRedaccion->setVisible(UsaCatalogoProductos);
    u->lblcbxRedaccion->setVisible(UsaCatalogoProductos);
    u->btnAltaProducto->setVisible(UsaCatalogoProductos);
    EsFletera = es({"FLETERA", "AUTOTRANSPORTES", "TRANSPORTES", "TRANSPORTE"}, true);
    if (EsFletera) NomArchivoRave = NomArchivoCBB;
    EsNotaria = es({"NOTARIOS", "NOTARIOS PUBLICOS", "NOTARIA", "NOTARÍA"}, true);
    if (EsNotaria) u->chkActivarNotarios->setVisible(true);
    EsAgenciaViajes = es({"AGENCIA VIAJES", "VIAJES"}, true);
    u->edtCompra->setVisible(EsAgenciaViajes);
    u->lbledtCompra->setVisible(EsAgenciaViajes);
    u->btnSelCompra->setVisible(EsAgenciaViajes);
    EsArrendamiento = es({"ARRENDAMIENTO"}, true);
    u->pnlArrendamiento->setVisible(EsArrendamiento);
    // The customer's tax regime, the global invoice data and the tax object belong to CFDI 4.0 and
    // do not exist in 3.3, so their controls appear for 4.0 alone.
    const bool v40 = VersionCFDI.trimmed() == QLatin1String("4.0");
    for (QWidget *x : {static_cast<QWidget *>(u->lblcbxRegimenCliente), static_cast<QWidget *>(u->cbxRegimenCliente),
                       static_cast<QWidget *>(u->chkEsFacGlobal), static_cast<QWidget *>(u->lblcbxObjetoImp),
                       static_cast<QWidget *>(u->cbxObjetoImp)})
        x->setVisible(v40);
    u->pnlEsFacGlobal->setVisible(false);
}

// What a stored invoice shown in the window locks, and a new capture frees.
void TfrmAltaFacElecV33::HabilitarCaptura(bool habilitar) {
    auto *u = ui.get();
    for (QWidget *x : {static_cast<QWidget *>(u->pnlTipoCambio),    static_cast<QWidget *>(u->gbxEmisor),
                       static_cast<QWidget *>(u->gbxReceptor),      static_cast<QWidget *>(u->cbxFormaPago),
                       static_cast<QWidget *>(u->cbxMetodoPago),    static_cast<QWidget *>(u->cbxCondPago),
                       static_cast<QWidget *>(u->pnlOrdenCompra),   static_cast<QWidget *>(u->pnlArrendamiento),
                       static_cast<QWidget *>(u->gbxCaptura),       static_cast<QWidget *>(u->btnQuitar),
                       static_cast<QWidget *>(u->pnlTotales),       static_cast<QWidget *>(u->pnlTotalLetra),
                       static_cast<QWidget *>(u->mmoObservaciones), static_cast<QWidget *>(u->cbxTipoRelacion),
                       static_cast<QWidget *>(u->gbxFacturaRel),    static_cast<QWidget *>(u->btnQuitarRel),
                       static_cast<QWidget *>(u->gbxNotario),       static_cast<QWidget *>(u->gbxOperacion),
                       static_cast<QWidget *>(u->grdInmuebles),     static_cast<QWidget *>(u->grdEnajenantes),
                       static_cast<QWidget *>(u->grdAdquirientes),  static_cast<QWidget *>(u->gbxCertificado),
                       static_cast<QWidget *>(u->btnGuardar)})
        x->setEnabled(habilitar);
    // These two become read-only instead of disabled, so their text can still be selected and
    // scrolled in a locked invoice.
    u->edtDiasPago->setReadOnly(!habilitar);
    u->mmoXML->setReadOnly(!habilitar);
    u->pnlCatalogosFiltros->setVisible(habilitar);
}

void TfrmAltaFacElecV33::BloquearCaptura() {
    HabilitarCaptura(false);
}

void TfrmAltaFacElecV33::DesbloquearCaptura() {
    auto *u = ui.get();
    if (!ModoConsulta) {
        u->cbxFormaPago->setEnabled(true);
        u->cbxCondPago->setEnabled(true);
    }
    HabilitarCaptura(true);
}

// Saves a choice that is no choice: with two entries and the first still current, the second is
// the one real option and is taken. With three or more, or once something else is chosen, the list
// is left to the user.
void TfrmAltaFacElecV33::PreseleccionarClaveYUnidad() {
    for (QComboBox *c : {ui->cbxClaveProdServ, ui->cbxUniMedS})
        if (c->currentIndex() == 0 && c->count() == 2) c->setCurrentIndex(1);
}

// Follows the invoice date with the day's exchange rate and the year's VAT rate. FormShow calls it
// by hand, and dateTimeChanged calls it for later changes.
void TfrmAltaFacElecV33::dtpFechaChange() {
    auto *u = ui.get();
    const QDate fecha = u->dtpFecha->date();
    // The rate is cut to four decimals before it is formatted for the edit. Without a valid
    // currency id the edit keeps what it had.
    if (IDMonedaFactura > 0)
        u->edtTipoCambio->setText(
            conMascara(qv::Currency::fromString(func->TipoCambioDia(IDMonedaFactura, fecha).toString(4))));
    const qv::Currency anual = func->PorcentajeAnual(QStringLiteral("IVA"), fecha.year());
    // Speaks up when the date moves to a year whose rate differs from the one in use, but not
    // while the window is being built or before a rate exists. The user is told and nothing more:
    // PorcIVA keeps its value, and only PorcIVAAnual takes the new year's.
    if (mostrada_ && anual != PorcIVA && !PorcIVA.isZero())
        qv::ui::message(QStringLiteral("Cambió el porcentaje de IVA"));
    PorcIVAAnual = anual;
    u->lbledtIVA->setText(QStringLiteral("IVA (") + PorcIVA.toString(0) + QStringLiteral(" %)"));
}

// Makes the chosen currency the invoice's: its id, its symbol in the titles of the total and the
// visibility of the exchange rate all follow from TipoMoneda, which is why that is worked out
// first.
void TfrmAltaFacElecV33::cbxTipoMonedaChange() {
    auto *u = ui.get();
    const int i = u->cbxTipoMoneda->currentIndex();
    TipoMoneda = qv::sales::monedaElegida(i);
    // The conversion entry, index 2, is an action and does not stay selected: the list goes back
    // to pesos. The currency was already taken from the original index, and setCurrentIndex does
    // not bring the handler back in.
    if (i != 0 && i != 1) u->cbxTipoMoneda->setCurrentIndex(0);
    IDMonedaFactura = func->IDMonedaPorTipo(TipoMoneda);
    const QString simbolo = func->SimboloMoneda(TipoMoneda);
    u->lbledtTotal->setText(QStringLiteral("Total a Pagar(") + simbolo + QLatin1Char(')'));
    qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura)
        ->ponTitulo(qv::documents::ColumnaVenta::Total, QStringLiteral("Total(") + simbolo + QLatin1Char(')'));
    // Pesos need no exchange rate, so its edit is hidden. Enter in the currency list relies on
    // this to decide where the focus goes.
    const bool pesos = TipoMoneda.toUpper() == QLatin1String("PESOS");
    u->edtTipoCambio->setVisible(!pesos);
    u->lbledtTipoCambio->setVisible(!pesos);
    MostrarTotalEnLetra();
}

void TfrmAltaFacElecV33::cbxTipoMonedaCteChange() {
    TipoMonedaCliente = qv::sales::monedaDelCliente(ui->cbxTipoMonedaCte->currentText());
    IDMonedaCliente = func->IDMonedaPorTipo(TipoMonedaCliente);
}

void TfrmAltaFacElecV33::cbxCondPagoChange() {
    ui->cbxCondPago->setToolTip(ui->cbxCondPago->currentText());
}

// Shows the related documents tab when the answer is "Sí" and moves to it. Answering "No" hides
// the tab and clears the flag but leaves the captured rows in the grid, so TieneCFDIRel, and not
// the grid's content, tells whether there are related documents.
void TfrmAltaFacElecV33::rgpTieneCFDIRelClick() {
    auto *u = ui.get();
    const int i = u->pgcFactura->indexOf(u->tbsCFDIRel);
    u->pgcFactura->setTabVisible(i, false);
    TieneCFDIRel = u->rbCFDIRelSi->isChecked();
    if (TieneCFDIRel) {
        u->pgcFactura->setTabVisible(i, true);
        u->pgcFactura->setCurrentWidget(u->tbsCFDIRel);
    }
}

// Runs whenever this page becomes the current one, including when InicializarFactura selects it.
// In query mode the receiver's box is disabled, so the focus is left where it is.
void TfrmAltaFacElecV33::tbsInfoFacShow() {
    if (!ModoConsulta) ui->pnlCatalogosFiltros->setVisible(true);
    if (disponibleFactura(ui->gbxReceptor)) focoFactura(ui->edtNumCliente);
}
