// The pre-invoice window: creation, showing, folio settings and proposed
// number, the reset to a new document, the lock of an approved one, and a
// stored document looked up by its folio and shown.
#include "sales/prefactura/TfrmAltaPrefactura.h"

#include "cfdi/impresion/TPDFEngine.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/FormatosFactura.h"
#include "documents/GridDetalleVenta.h"
#include "documents/ModeloLineasVenta.h"
#include "documents/GuardadoPrefactura.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaPrefactura.h"

#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QHash>
#include <QShowEvent>
#include <QSignalBlocker>
#include <iterator>

// The window currently open, or null. The destructor clears it, since the window deletes itself on
// closing.
TfrmAltaPrefactura *frmAltaPrefactura = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaPrefactura, frmAltaPrefactura, QV_MODO(TipoDocumento), QV_MODO(TipoMoneda),
                    QV_MODO(VersionCFDI), QV_MODO(PermiteConsulta))

std::function<QString()> TfrmAltaPrefactura::CarpetaPrograma = [] { return qv::db::Connection::workFolder(); };
// The clock is a replaceable function. FormShow takes both dates, the year and the month from one
// reading of it, so they agree even around midnight.
std::function<QDateTime()> TfrmAltaPrefactura::Ahora = [] { return QDateTime::currentDateTime(); };

namespace {

// A column of a result or of the rows read from it; NULL when absent.
qv::db::Field campoPf(const qv::db::Query &q, const QString &n) {
    // Asking first whether the column exists lets the readers below treat a column the view lacks
    // like a NULL one: empty text, 0, a zero amount or false.
    return q.hasField(n) ? q.field(n) : qv::db::Field();
}
qv::db::Field campoPf(const qv::db::MemTable &m, const QString &n) {
    return m.hasColumn(n) ? m.field(n) : qv::db::Field();
}
// Works on an open query and on rows held in memory alike; the campoPf overload for the argument's
// type makes the difference. A caller cannot tell an absent column from a NULL or an empty text.
template <class R>
QString textoPf(const R &q, const char *c) {
    const qv::db::Field f = campoPf(q, QString::fromLatin1(c));
    return f.isNull() ? QString() : f.asString();
}
template <class R>
int enteroPf(const R &q, const char *c) {
    const qv::db::Field f = campoPf(q, QString::fromLatin1(c));
    return f.isNull() ? 0 : f.asInteger();
}
template <class R>
qv::Currency importePf(const R &q, const char *c) {
    const qv::db::Field f = campoPf(q, QString::fromLatin1(c));
    return f.isNull() ? qv::Currency() : f.asCurrency();
}
template <class R>
bool banderaPf(const R &q, const char *c) {
    const qv::db::Field f = campoPf(q, QString::fromLatin1(c));
    return !f.isNull() && f.asBoolean();
}

// Tells whether focus can be sent to a control. Visibility is judged relative to the window, so
// the answer is also right before the window is on screen. A null pointer gives false.
bool disponiblePf(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}

}  // namespace

// Connects the controls first and loads the data last, through FormCreate. The Enter handlers form
// the path of the capture: each one moves focus to the next field, and those that look something
// up or check a figure do that first and may keep the user where they are.
TfrmAltaPrefactura::TfrmAltaPrefactura(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaPrefactura>()) {
    ui->setupUi(this);
    // Closing destroys the window, so each opening starts from a newly built one.
    setAttribute(Qt::WA_DeleteOnClose);
    // The handlers copy this plain pointer. It stays valid while they can run because the window
    // owns the Ui object for its whole life.
    auto *u = ui.get();
    using qv::ui::conCapturaNumerica;
    using qv::ui::onEnter;
    // Header.
    onEnter(u->edtNumPrefactura, [this] { edtNumPrefacturaKeyPress(); });
    onEnter(u->dtpFecha, [u] { u->dtpFechaVenc->setFocus(); });
    onEnter(u->dtpFechaVenc, [u] { u->edtNumCliente->setFocus(); });
    // activated comes from a choice by the user, not from setCurrentIndex. Code that sets a
    // combo's position must therefore call the matching handler itself when it needs the effect,
    // as FormShow does for the customer type.
    connect(u->cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    // The choice is applied before focus is decided, so the availability tests see the controls as
    // the chosen currency leaves them.
    onEnter(u->cbxTipoMoneda, [this, u] {
        cbxTipoMonedaChange();
        if (disponiblePf(u->edtTipoCambio))
            u->edtTipoCambio->setFocus();
        else if (disponiblePf(u->btnBuscarClientes))
            u->btnBuscarClientes->setFocus();
    });
    // editingFinished also comes when the field loses focus, which can happen while the window is
    // closing. The flag skips the check then, so a half-typed rate does not hold up the exit.
    connect(u->edtTipoCambio, &QLineEdit::editingFinished, this, conCapturaNumerica(this, [this] {
                if (!cerrando_) RevisarTipoCambio();
            }));
    onEnter(u->edtTipoCambio, conCapturaNumerica(this, [this, u] {
                if (RevisarTipoCambio() && disponiblePf(u->btnBuscarClientes)) u->btnBuscarClientes->setFocus();
            }));
    connect(u->cbxTipoMonedaCte, &QComboBox::activated, this, [this] { cbxTipoMonedaCteChange(); });
    onEnter(u->edtNumCliente, [this] { edtNumClienteKeyPress(); });
    connect(u->btnBuscarClientes, &QPushButton::clicked, this, [this] { btnBuscarClientesClick(); });
    connect(u->btnAltaClientes, &QPushButton::clicked, this, [this] { btnAltaClientesClick(); });
    connect(u->btnModificarCte, &QPushButton::clicked, this, [this] { btnModificarCteClick(); });
    connect(u->cbxMetodoPago, &QComboBox::activated, this, [this] { cbxMetodoPagoChange(); });
    connect(u->cbxFormaPago, &QComboBox::activated, this, [this] { cbxFormaPagoExit(); });
    onEnter(u->cbxMetodoPago, [u] { u->cbxFormaPago->setFocus(); });
    onEnter(u->cbxFormaPago, [u] { u->cbxUsoCFDI->setFocus(); });
    onEnter(u->cbxUsoCFDI, [u] { u->edtCondPago->setFocus(); });
    onEnter(u->edtCondPago, [u] { u->edtOrdenCompra->setFocus(); });
    onEnter(u->edtOrdenCompra, [u] { u->edtReferencia->setFocus(); });
    onEnter(u->edtReferencia, [u] { u->edtNumVendedor->setFocus(); });
    onEnter(u->edtNumVendedor, [this] { edtNumVendedorKeyPress(); });
    connect(u->btnBuscaVendedores, &QPushButton::clicked, this, [this] { btnBuscaVendedoresClick(); });
    connect(u->btnAltaVendedores, &QPushButton::clicked, this, [this] { btnAltaVendedoresClick(); });
    // Lines.
    onEnter(u->edtNumRedaccion, [this, u] {
        // With no number typed there is nothing to look up, so the old wording is removed and
        // focus goes to the search button. Otherwise the lookup runs first, and focus advances
        // only if it left a product id above 0.
        if (u->edtNumRedaccion->text().trimmed().isEmpty()) {
            u->mmoRedaccion->clear();
            u->btnBuscarRedaccion->setFocus();
            return;
        }
        edtNumRedaccionExit();
        if (IDProducto > 0) u->mmoRedaccion->setFocus();
    });
    connect(u->edtNumRedaccion, &QLineEdit::editingFinished, this, [this] { edtNumRedaccionExit(); });
    connect(u->btnBuscarRedaccion, &QPushButton::clicked, this, [this] { btnBuscarRedaccionClick(); });
    // The lookup's outcome is read from IDCuentaPartida: above 0 the capture goes on to the
    // product key, otherwise to the account search button.
    onEnter(u->edtCodCta, [this, u] {
        edtCodCtaExit();
        if (IDCuentaPartida > 0)
            u->cbxClaveProdServ->setFocus();
        else
            u->btnCodCta->setFocus();
    });
    connect(u->edtCodCta, &QLineEdit::editingFinished, this, [this] { edtCodCtaExit(); });
    connect(u->btnCodCta, &QPushButton::clicked, this, [this] { btnCodCtaClick(); });
    connect(u->btnCveProdServ, &QPushButton::clicked, this, [this] { btnCveProdServClick(); });
    onEnter(u->cbxClaveProdServ, [u] { u->cbxUniMedS->setFocus(); });
    onEnter(u->cbxUniMedS, [u] { u->edtCantidadServ->setFocus(); });
    // Leaving an amount computes the line; a text that is not a number is
    // refused there, at its field.
    for (QLineEdit *e : {u->edtCantidadServ, u->edtPrecioServ, u->edtDesctoServ})
        connect(e, &QLineEdit::editingFinished, this, conCapturaNumerica(this, [this] { CalcularPartida(); }));
    onEnter(u->edtCantidadServ, conCapturaNumerica(this, [this, u] {
                CalcularPartida();
                if (disponiblePf(u->edtPrecioServ)) u->edtPrecioServ->setFocus();
            }));
    onEnter(u->edtPrecioServ, conCapturaNumerica(this, [this, u] {
                // Enter on a blank price neither computes nor moves on, so the add button is not
                // reached this way without a price.
                if (u->edtPrecioServ->text().trimmed().isEmpty()) return;
                CalcularPartida();
                u->btnAgregarRedaccion->setFocus();
            }));
    onEnter(u->edtDesctoServ, conCapturaNumerica(this, [this] { CalcularPartida(); }));
    connect(u->cbxTieneIVAS, &QComboBox::activated, this, [this] { cbxTieneIVASChange(); });
    connect(u->cbxPorcIVAS, &QComboBox::activated, this, conCapturaNumerica(this, [this] { CalcularPartida(); }));
    connect(u->btnAgregarRedaccion, &QPushButton::clicked, this,
            conCapturaNumerica(this, [this] { btnAgregarRedaccionClick(); }));
    qv::ui::enterClicks(u->btnAgregarRedaccion);
    connect(u->btnEliminar, &QPushButton::clicked, this, [this] { btnEliminarClick(); });
    // Ticking or unticking a line recomputes the totals. Changes in other columns and in row 0 are
    // ignored, and code that fills the grid blocks its signals so this does not run cell by cell.
    connect(u->grdDetalleFactura, &QTableWidget::cellChanged, this, [this](int fila, int col) {
        if (fila > 0 && col == colCheck) CalcularTotales();
    });
    // Commands.
    connect(u->btnGuardar, &QPushButton::clicked, this, conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { btnSalirClick(); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(u->btnVistaPrevia, &QPushButton::clicked, this,
            conCapturaNumerica(this, [this] { btnVistaPreviaClick(); }));
    // Cells cannot be typed into. Tick boxes do not depend on edit triggers and still answer to a
    // click, which is why locking a document has to change their item flags.
    u->grdDetalleFactura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qv::ui::anchoDeImportes(this);
    // Runs once the controls exist and are connected.
    FormCreate();
}

TfrmAltaPrefactura::~TfrmAltaPrefactura() {
    // The test leaves the pointer alone if it has come to name another window.
    if (frmAltaPrefactura == this) frmAltaPrefactura = nullptr;
}

void TfrmAltaPrefactura::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A show event also comes when the window is hidden and shown again or restored. Without this
    // flag FormShow would run again and replace the dates, the number and the grid of a document
    // being captured. It is set before the call so that a show event arriving during FormShow does
    // not start it twice.
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

// Fills each combo together with parallel lists of keys, names and ids, in which one position
// stands for the same entry. MostrarPrefactura relies on this to turn a stored id into a combo
// position. The IVA account must be resolved before this runs, because its list is asked for by
// that id.
void TfrmAltaPrefactura::llenaListas() {
    auto *u = ui.get();
    using qv::ui::Lista;
    Lista porc(u->cbxPorcIVAS);
    func->LlenaNomCuentaFijo(IDCtaIVAPorCobrar, porc);
    Lista uso(u->cbxUsoCFDI), forma(u->cbxFormaPago), metodo(u->cbxMetodoPago), unidad(u->cbxUniMedS),
        prodServ(u->cbxClaveProdServ), objImp(u->cbxObjImp);
    func->LlenaCatUsoCFDI(uso, cbxCveUsoCFDI, cbxNomUsoCFDI, cbxIDUsoCFDI);
    func->LlenaCatFormaPago(forma, cbxCveFormaPago, cbxNomFormaPago, cbxIDFormaPago, cbxBancarizado);
    func->LlenaCatMetodoPago(metodo, cbxCveMetodoPago, cbxNomMetodoPago, cbxIDMetodoPago, true, false);
    func->LlenaCatClaveUnidad(unidad, cbxCveUnidadMed, cbxNomUnidadMed, cbxIDCatUnidadMed);
    func->LlenaCatClaveProdServ(prodServ, cbxCveProdServ, cbxNomProdServ, cbxIDCatProdServ);
    func->LlenaCatObjetoImp(objImp, cbxCveObjImp, cbxNomObjImp, cbxIDObjImp);
}

// Prepares what does not depend on the document type or the currency. The order matters: account
// ids come before the lists that use them, and LimpiarCaptura comes last because it selects the
// first entry of lists that must already be filled.
void TfrmAltaPrefactura::FormCreate() {
    auto *u = ui.get();
    u->cbxTieneIVAS->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
    u->cbxTieneIVAS->setCurrentIndex(0);
    // The positions carry meaning: 0 undecided, 1 not approved, 2 approved. MostrarPrefactura sets
    // 1 or 2 and the save tests for 2.
    u->cbxEstadoFac->addItems({QString(), QStringLiteral("SIN APROBAR"), QStringLiteral("APROBADA")});
    for (QDateTimeEdit *d : {u->dtpFecha, u->dtpFechaVenc}) d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    u->btnEnviarCorreo->setVisible(false);
    u->btnModificarCte->setVisible(false);
    // Without the data functions the window stays a bare form with its fixed choices.
    if (!func) return;
    IDCatTipoComprobante = func->IDCatTipoComprobante(CveTipoComprobante, TipoComprobante);
    IDCtaIVAPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    IDCtaVentas = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    IDCtaVentasExtranjeras = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS EXTRANJERAS"));
    llenaListas();
    func->RFCGenerico(QStringLiteral("Extranjero"), RFCExtranjero);
    IDCatExportacion = func->IDCatExportacion(CveExportacion, NomExportacion);
    LimpiarCaptura();
}

// Completes the window with what depends on TipoDocumento, TipoMoneda and VersionCFDI, so these
// must be set before the first show. The folio settings are read before the number is proposed,
// because the proposal needs the document name and the series.
void TfrmAltaPrefactura::FormShow() {
    auto *u = ui.get();
    NombreComprobante = TipoDocumento;
    if (!func || !dbmAdministrativo) return;
    LeerFoliosEmpresa();
    IDCtaIEPSPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IEPS POR COBRAR"));
    IDSubCtaIEPS = func->IDSubCuentaPorNomFijo(IDCtaIEPSPorCobrar, QStringLiteral("IEPS"));
    ProponerNumero();
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    if (IDMoneda <= 0)
        qv::ui::message(QStringLiteral("No está seleccionado el tipo de moneda, consulte con su Administrador"));
    u->cbxTipoMoneda->clear();
    u->cbxTipoMoneda->addItems(
        {QStringLiteral("Moneda Nac."), QStringLiteral("Dólares"), QStringLiteral("Convertir Dlls a Pesos")});
    // Spaces and case are ignored, so " pesos " counts as pesos. Any other text starts the window
    // in dollars with the exchange rate visible.
    const bool pesos = TipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
    u->cbxTipoMoneda->setCurrentIndex(pesos ? 0 : 1);
    u->edtTipoCambio->setVisible(!pesos);
    u->lblTipoCambio->setVisible(!pesos);
    u->cbxTipoMonedaCte->clear();
    u->cbxTipoMonedaCte->addItems({QStringLiteral("Nacional"), QStringLiteral("Extranjero")});
    u->cbxTipoMonedaCte->setCurrentIndex(0);
    // Called by hand because setting the position in code does not emit activated.
    cbxTipoMonedaCteChange();
    PrepararGrid();
    const QDateTime ahora = Ahora();
    u->dtpFecha->setDateTime(ahora);
    // Due thirty days after issue by default: a document opened on 15 January falls due on 14
    // February.
    u->dtpFechaVenc->setDateTime(ahora.addDays(30));
    Ejercicio = ahora.date().year();
    Mes = ahora.date().month();
    // The rate belongs to the year of the date just set. It goes into the label and PorcIVA before
    // the IVA choice is applied below.
    PorcIVAEjercicio = func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio);
    u->lblIVATotal->setText(QStringLiteral("IVA (") + PorcIVAEjercicio.toString(2) + QStringLiteral(" %)"));
    PorcIVA = PorcIVAEjercicio;
    cbxTieneIVASChange();
    if (!u->edtNumPrefactura->isReadOnly()) u->edtNumPrefactura->setFocus();
}

// Reads the issuer's data and then the folio settings of the document type. It runs on the first
// show and again when a folio is not found. If the company is missing it says so and returns,
// leaving series, folder and place of issue as they were.
void TfrmAltaPrefactura::LeerFoliosEmpresa() {
    auto *u = ui.get();
    TdbmAdministrativo &dbm = *dbmAdministrativo;
    {
        // This query object is held by qry and shared, so it is closed before new values are bound
        // and again once the row has been copied.
        qv::db::Query &e = qry->EmpresasporID;
        e.close();
        e.bind(QStringLiteral("pIDEmpresa"), dbm.IDEmpresa);
        e.open();
        if (e.eof()) {
            e.close();
            qv::ui::message(QStringLiteral("No se encontró información de la empresa"));
            return;
        }
        RazonSocialEmisor = textoPf(e, "razonsocial");
        RFCEmisor = textoPf(e, "rfcempresa").trimmed();
        CalleEmisor = textoPf(e, "calle");
        NumExtEmisor = textoPf(e, "numexterior");
        NumIntEmisor = textoPf(e, "numinterior");
        ColoniaEmisor = textoPf(e, "colonia");
        LocalidadEmisor = textoPf(e, "localidad");
        EstadoEmisor = textoPf(e, "estado");
        PaisEmisor = textoPf(e, "pais");
        CodigoPostalEmisor = textoPf(e, "codigopostal").trimmed();
        CveRegimenEmisor = textoPf(e, "cveregimen");
        NomRegimenEmisor = textoPf(e, "nomregimen");
        e.close();
    }
    // A four-digit code has lost its leading zero: "6700" becomes "06700". Other lengths pass
    // unchanged.
    LugarExpedicion = CodigoPostalEmisor.size() == 4 ? QStringLiteral("0") + CodigoPostalEmisor : CodigoPostalEmisor;
    u->mmoEmisor->setPlainText(QStringList{
        RazonSocialEmisor, CalleEmisor + QStringLiteral(" No. ") + NumExtEmisor + QLatin1Char(' ') + NumIntEmisor,
        QStringLiteral("Col. ") + ColoniaEmisor,
        LocalidadEmisor + QStringLiteral(", ") + EstadoEmisor + QStringLiteral(", ") + PaisEmisor,
        QStringLiteral("CP. ") + CodigoPostalEmisor, QStringLiteral("R.F.C. ") + RFCEmisor}
                                   .join(QLatin1Char('\n')));
    u->mmoEmisor2->setPlainText(QStringLiteral("Régimen Fiscal: ") + CveRegimenEmisor + QLatin1Char(' ') +
                                NomRegimenEmisor + QStringLiteral("\nLugar Expedición: ") + CodigoPostalEmisor);
    // The folio settings of the document type: once a row was read, the
    // same row is asked for again.
    QString sql = QStringLiteral(
        "SELECT idempresafolio, serie, nomarchivorave, ruta FROM vista_empresas_folios WHERE idempresa = :e "
        "AND nomcomprobante = :c AND version = :v AND activo = 1");
    if (IDEmpresaFolio > 0) sql += QStringLiteral(" AND idempresafolio = :f");
    qv::db::Query f(func->Conexion(), sql + QStringLiteral(" ORDER BY serie"));
    f.bind(QStringLiteral("e"), dbm.IDEmpresa);
    f.bind(QStringLiteral("c"), NombreComprobante);
    f.bind(QStringLiteral("v"), VersionCFDI.trimmed());
    // Bound under the same test that added the condition to the SQL text; the two must change
    // together.
    if (IDEmpresaFolio > 0) f.bind(QStringLiteral("f"), IDEmpresaFolio);
    f.open();
    // With several active series the first in alphabetical order is taken. When no row comes back,
    // the previous settings stay.
    if (!f.eof() && enteroPf(f, "idempresafolio") > 0) {
        IDEmpresaFolio = enteroPf(f, "idempresafolio");
        Serie = textoPf(f, "serie");
        NomArchivoRave = textoPf(f, "nomarchivorave");
        RutaDocumentos = textoPf(f, "ruta");
        // A blank folder becomes DOC, which is relative and so ends up under the program's folder.
        // The two are joined without adding a separator, so CarpetaPrograma must return a path
        // that ends in one.
        if (RutaDocumentos.trimmed().isEmpty()) RutaDocumentos = QStringLiteral("DOC");
        // A relative folder is the program's own.
        if (QDir::isRelativePath(RutaDocumentos)) RutaDocumentos = CarpetaPrograma() + RutaDocumentos;
        // Creates missing parent folders too, and an existing folder is no error.
        QDir().mkpath(RutaDocumentos);
    }
    f.close();
}

// The number a new document would take now, shown with its series as the
// proposed folio; the save takes the real one.
void TfrmAltaPrefactura::ProponerNumero() {
    // Example: series "A" and number 125 show as "A125". The bare number stays in NumeroMostrado,
    // from which CabeceraAGuardar numbers a new document.
    FolioInicial = func->FolioInicialSerie(NombreComprobante, Serie);
    NumeroMostrado = qv::documents::numeroPropuestoPrefactura(TipoDocumento, Serie, FolioInicial);
    NumPrefactura = NumeroMostrado;
    FolioPropuesto = Serie.trimmed() + QString::number(NumeroMostrado);
    ui->edtNumPrefactura->setText(FolioPropuesto);
}

void TfrmAltaPrefactura::PrepararGrid() {
    qv::ui::Grid *g = ui->grdDetalleFactura;
    // Preparing the grid changes cells, and each change would otherwise reach the handler that
    // recomputes the totals.
    const QSignalBlocker bloqueo(g);
    QStringList cabeceras = qv::documents::titulosDetalleVenta();
    cabeceras[colImpLocal] = QStringLiteral("Imp. Local");
    // One column more than the shared sales titles, for the mark that a line's wording is new;
    // LineasAGuardar reads it back.
    cabeceras << QStringLiteral("Redacción nueva");
    qv::documents::preparaGridDetalleVenta(g, cabeceras, {25, 60, 180, 60, 70, 60, 80, 70, 60, 60, 65, 80});
    g->setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The empty grid already has row 1 with its tick box, so the first line is written there and
    // not on an added row.
    g->addCheckBox(colCheck, 1);
}

// Returns the window to a new, unlocked document with no lines. The folio field, the dates and the
// issuer's data are not touched, so callers that need other values set them afterwards.
// MostrarPrefactura also starts here, so that nothing of the previous document survives under the
// next one.
void TfrmAltaPrefactura::LimpiarCaptura() {
    auto *u = ui.get();
    DesbloquearCaptura();
    PrepararGrid();
    u->edtTipoCambio->clear();
    // An id of 0 is what marks the document as new; CabeceraAGuardar chooses the number by it.
    IDPrefactura = 0;
    Aprobada = false;
    Referencia.clear();
    u->btnImprimir->setVisible(false);
    u->btnEnviarCorreo->setVisible(false);
    u->btnVistaPrevia->setVisible(true);
    // A list that came back empty gets no selection instead of position 0.
    for (QComboBox *c : {u->cbxUsoCFDI, u->cbxFormaPago, u->cbxMetodoPago, u->cbxClaveProdServ, u->cbxUniMedS})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    for (QLineEdit *e :
         {u->edtCondPago,     u->edtOrdenCompra, u->edtReferencia,  u->edtNumRedaccion,  u->edtCodCta,
          u->edtCantidadServ, u->edtPrecioServ,  u->edtImporteServ, u->edtDesctoServ,    u->edtValorRedac,
          u->edtNumVendedor,  u->edtNomVendedor, u->edtIVAServ,     u->edtIEPS,          u->edtRetIVAServ,
          u->edtRetISRServ,   u->edtImpLocal,    u->edtTotalServ,   u->edtSubtotal,      u->edtIVA,
          u->edtIEPSTotal,    u->edtRetIVA,      u->edtRetISR,      u->edtImpLocalTotal, u->edtTotal})
        e->clear();
    u->mmoCliente->clear();
    u->mmoRedaccion->clear();
    u->mmoObservaciones->clear();
    u->lblSubCtaVentas->clear();
    u->pnlTotalaPagarLetra->clear();
    u->btnModificarCte->setVisible(false);
    u->cbxEstadoFac->setVisible(true);
    u->cbxEstadoFac->setCurrentIndex(0);
    IDVendedor = 0;
    NumVendedor = 0;
    DetalleCargado = false;
    // A new document starts without a customer: the previous one's data
    // would otherwise be saved under a memo that no longer shows them.
    IDCliente = 0;
    NumCliente = 0;
    u->edtNumCliente->clear();
    u->cbxTieneIVAS->setCurrentIndex(0);
    SeleccionarObjImp(QStringLiteral("02"));
    Totales = {};
    TotalLetra.clear();
    u->btnGuardar->setText(QStringLiteral("&Guardar"));
}

// Locks an approved document. Disabling a group disables the controls inside it. The observations
// become read-only instead, so a long text can still be scrolled and copied. The list of controls
// must match the one in DesbloquearCaptura, or a control would stay disabled on the next document.
void TfrmAltaPrefactura::BloquearCaptura() {
    auto *u = ui.get();
    for (QWidget *w :
         std::initializer_list<QWidget *>{u->gbxCliente, u->pnlCondiciones, u->gbxInfoRedaccion, u->pnlMoneda,
                                          u->dtpFecha, u->dtpFechaVenc, u->cbxEstadoFac, u->btnEliminar, u->btnGuardar})
        w->setEnabled(false);
    u->mmoObservaciones->setReadOnly(true);
    MarcasDeLineasFijas(true);
}

// The lines' tick boxes of a locked document stay shown as they are, and a
// click or the space bar does not toggle them.
void TfrmAltaPrefactura::MarcasDeLineasFijas(bool fijas) {
    qv::ui::Grid *g = ui->grdDetalleFactura;
    // Changing an item's flags also emits cellChanged, which would recompute the totals once per
    // row.
    const QSignalBlocker bloqueo(g);
    for (int r = 1; r < g->rowCount(); ++r) {
        QTableWidgetItem *it = g->item(r, colCheck);
        if (!it || !g->hasCheckBox(colCheck, r)) continue;
        // One flag bit is removed or added and the others are kept, as is the tick itself, so a
        // locked line still shows whether it was ticked.
        it->setFlags(fijas ? it->flags() & ~Qt::ItemIsUserCheckable : it->flags() | Qt::ItemIsUserCheckable);
    }
}

void TfrmAltaPrefactura::DesbloquearCaptura() {
    auto *u = ui.get();
    for (QWidget *w :
         std::initializer_list<QWidget *>{u->gbxCliente, u->pnlCondiciones, u->gbxInfoRedaccion, u->pnlMoneda,
                                          u->dtpFecha, u->dtpFechaVenc, u->cbxEstadoFac, u->btnEliminar, u->btnGuardar})
        w->setEnabled(true);
    u->mmoObservaciones->setReadOnly(false);
    MarcasDeLineasFijas(false);
}

// Enter in the number: the stored document of this company and type with
// that folio.  A folio alone would find another company's or another type's
// document of the same database.
void TfrmAltaPrefactura::edtNumPrefacturaKeyPress() {
    auto *u = ui.get();
    // A window opened without permission to consult ignores Enter here and keeps its proposed
    // number.
    if (!PermiteConsulta || !func) return;
    const QString folio = u->edtNumPrefactura->text().trimmed();
    if (!folio.isEmpty()) {
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT * FROM vista_prefacturas WHERE idempresa = :e AND tipoprefactura = :t "
                                       "AND folio = :f ORDER BY idprefactura"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("t"), TipoDocumento);
        q.bind(QStringLiteral("f"), folio);
        q.open();
        // Showing it asks the database more: the row is read first.
        qv::db::MemTable fila;
        q.fetchAll(fila);
        q.close();
        // If several documents share the folio, the one with the lowest id is shown, following the
        // query's order.
        fila.first();
        if (fila.eof()) {
            LimpiarCaptura();
            // A document shown earlier replaced the series and the place of issue with its own.
            // Reading the settings again brings back the company's before the new capture.
            LeerFoliosEmpresa();
            u->edtNumPrefactura->setText(folio);
        } else {
            MostrarPrefactura(fila);
            // The caption and the lock come after MostrarPrefactura, because it begins by clearing
            // the window, which restores the caption and unlocks the controls.
            u->btnGuardar->setText(QStringLiteral("&Modificar"));
            if (Aprobada) BloquearCaptura();
        }
    }
    if (disponiblePf(u->edtNumPrefactura) && !u->edtNumPrefactura->isReadOnly()) u->edtNumPrefactura->setFocus();
}

void TfrmAltaPrefactura::MostrarCliente() {
    auto *u = ui.get();
    // "0" and blank both mean no postal code, and blank is left blank instead of becoming five
    // zeros. Shorter codes are padded: "6700" gives "06700". The result goes back to the field, so
    // the memo and later readers see the same code.
    QString cp = CodigoPostalCliente.trimmed();
    if (cp == QLatin1String("0")) cp.clear();
    if (!cp.isEmpty()) cp = cp.rightJustified(5, QLatin1Char('0'));
    CodigoPostalCliente = cp;
    u->mmoCliente->setPlainText(
        QStringList{QStringLiteral("Cliente ") + NomCliente + QStringLiteral(" R.F.C. ") + RFCCliente,
                    QStringLiteral("Dirección ") + DomicilioCliente + QStringLiteral(" Num Ext ") + NumExteriorCliente +
                        QStringLiteral(" Num Int ") + NumInteriorCliente,
                    QStringLiteral("Col. ") + ColoniaCliente + QStringLiteral("  CP ") + cp,
                    LocalidadCliente + QStringLiteral(", ") + EstadoCliente + QStringLiteral(", ") + PaisCliente,
                    QStringLiteral("Regimen Fiscal ") + CveRegimenCliente + QLatin1Char(' ') + NomRegimenCliente}
            .join(QLatin1Char('\n')));
}

// Shows the document in the table's current row, so the caller must have placed it on one. The
// header comes from that row, while the lines and their IVA accounts are asked of the database.
// Lock and button caption are left to the caller.
void TfrmAltaPrefactura::MostrarPrefactura(const qv::db::MemTable &q) {
    auto *u = ui.get();
    using qv::documents::conMascara;
    // Has to come first, since it sets the id, customer, seller and totals to nothing before they
    // are filled below.
    LimpiarCaptura();
    IDPrefactura = enteroPf(q, "idprefactura");
    NumPrefactura = q.field(QStringLiteral("numprefactura")).asInt64();
    u->btnImprimir->setVisible(true);
    u->btnVistaPrevia->setVisible(false);
    u->dtpFecha->setDateTime(q.field(QStringLiteral("fecha")).asDateTime());
    if (!q.field(QStringLiteral("fechavenc")).isNull())
        u->dtpFechaVenc->setDateTime(q.field(QStringLiteral("fechavenc")).asDateTime());
    FolioGuardado = textoPf(q, "folio");
    u->edtNumPrefactura->setText(FolioGuardado);
    Serie = textoPf(q, "serie");
    // The rate is converted once to an amount, and that figure feeds both the text field and
    // TipoCambio.
    const qv::Rate tc = q.field(QStringLiteral("tipocambio")).asRate();
    u->edtTipoCambio->setText(qv::documents::conMascara(tc.toCurrency()));
    TipoCambio = tc.toCurrency();
    IDCliente = enteroPf(q, "idcliente");
    NumCliente = enteroPf(q, "numcliente");
    u->edtNumCliente->setText(NumCliente > 0 ? QString::number(NumCliente) : QString());
    NomCliente = textoPf(q, "nomcliente");
    RFCCliente = textoPf(q, "rfccte");
    DomicilioCliente = textoPf(q, "callecte");
    NumExteriorCliente = textoPf(q, "numexteriorcte");
    NumInteriorCliente = textoPf(q, "numinteriorcte");
    ColoniaCliente = textoPf(q, "coloniacte");
    LocalidadCliente = textoPf(q, "localidadcte");
    EstadoCliente = textoPf(q, "estadocte");
    PaisCliente = textoPf(q, "paiscte");
    CodigoPostalCliente = textoPf(q, "codigopostalcte");
    CveRegimenCliente = textoPf(q, "cveregimencte");
    NomRegimenCliente = textoPf(q, "nomregimencte");
    MostrarCliente();
    Aprobada = banderaPf(q, "aprobada");
    u->cbxEstadoFac->setCurrentIndex(Aprobada ? 2 : 1);
    u->cbxEstadoFac->setVisible(true);
    IDCatFormaPago = enteroPf(q, "idcatformapago");
    IDCatMetodoPago = enteroPf(q, "idcatmetodopago");
    IDCatUsoCFDI = enteroPf(q, "idcatusocfdi");
    CondicionesPago = textoPf(q, "condicionesdepago");
    LugarExpedicion = textoPf(q, "lugarexp");
    Observaciones = textoPf(q, "observaciones");
    Referencia = textoPf(q, "referencia");
    u->edtCondPago->setText(CondicionesPago);
    u->mmoObservaciones->setPlainText(Observaciones);
    u->edtReferencia->setText(Referencia);
    // Finds the stored id in the parallel list and moves combo and list to that position together.
    // An id no longer listed, position −1, leaves the combo on its first entry while the window's
    // field keeps the stored id.
    const auto elige = [](QComboBox *c, qv::ui::Lista &ids, int id) {
        const int i = ids.indexOf(QString::number(id));
        if (i >= 0) {
            c->setCurrentIndex(i);
            ids.setItemIndex(i);
        }
    };
    elige(u->cbxUsoCFDI, cbxIDUsoCFDI, IDCatUsoCFDI);
    elige(u->cbxFormaPago, cbxIDFormaPago, IDCatFormaPago);
    elige(u->cbxMetodoPago, cbxIDMetodoPago, IDCatMetodoPago);
    u->edtOrdenCompra->setText(textoPf(q, "ordencompra"));
    if (enteroPf(q, "numvendedor") > 0) {
        IDVendedor = enteroPf(q, "idvendedor");
        NumVendedor = enteroPf(q, "numvendedor");
        u->edtNumVendedor->setText(QString::number(NumVendedor));
        u->edtNomVendedor->setText(textoPf(q, "nomvendedor"));
    }
    TotalLetra = textoPf(q, "totalpagarletra");
    u->pnlTotalaPagarLetra->setText(TotalLetra);

    // The lines, in the order they were written.
    qv::ui::Grid *g = u->grdDetalleFactura;
    // Holds back the grid's signals until the method ends, so the tick handler does not run for
    // every cell. That is why the totals are computed explicitly at the end.
    const QSignalBlocker bloqueo(g);
    qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(g);
    using C = qv::documents::ColumnaVenta;
    qv::db::Query lectura(func->Conexion(),
                          QStringLiteral("SELECT * FROM vista_prefacturas_detalles WHERE idprefactura = :p "
                                         "ORDER BY idprefacturadetalle"));
    lectura.bind(QStringLiteral("p"), IDPrefactura);
    lectura.open();
    // The lines are copied to memory and the query is closed before the loop, because the loop
    // asks the database for accounts.
    qv::db::MemTable d;
    lectura.fetchAll(d);
    lectura.close();
    d.first();
    DetalleCargado = true;
    int fila = 0;
    QHash<int, int> cuentasIVA;
    for (; !d.eof(); d.next()) {
        // Row 1 already exists after clearing, so the first line uses it and later ones add
        // theirs: three lines fill rows 1, 2 and 3.
        fila = fila == 0 ? 1 : g->addRow();
        if (!g->hasCheckBox(colCheck, fila)) g->addCheckBox(colCheck, fila);
        const auto m = [&](const char *c) { return conMascara(importePf(d, c)); };
        const auto p = [&](const char *c) { return qv::documents::plano(importePf(d, c)); };
        const qv::Currency porc = importePf(d, "porcentajeiva");
        // IVA subaccounts are named by the whole percentage, so 16.00 looks for "16". The hash
        // remembers each answer, and twenty lines at 16 % cost one lookup.
        const int entera = int(porc.truncated(0).toDouble());
        if (!cuentasIVA.contains(entera))
            cuentasIVA[entera] = func->IDSubCuentaPorNomFijo(IDCtaIVAPorCobrar, QString::number(entera));
        const int idCuenta = enteroPf(d, "idcuentacontable");
        const int idObj = enteroPf(d, "idcatobjimp");
        const int io = cbxIDObjImp.indexOf(QString::number(idObj));
        lineas->pon(fila, C::ClaveProdServ, textoPf(d, "claveprodserv"));
        lineas->pon(fila, C::Redaccion, textoPf(d, "descripcion"));
        lineas->pon(fila, C::Cantidad, m("cantidad"));
        // Unit prices keep four decimals, so 12.3456 is not cut to cents.
        lineas->pon(fila, C::Precio, conMascara(importePf(d, "preciounitario"), 4));
        lineas->pon(fila, C::Subtotal, m("subtotal"));
        lineas->pon(fila, C::IEPS, m("ieps"));
        lineas->pon(fila, C::IVA, m("iva"));
        lineas->pon(fila, C::RetIVA, m("retiva"));
        lineas->pon(fila, C::RetISR, m("retisr"));
        lineas->pon(fila, C::ImpLocal, m("importeretloc"));
        lineas->pon(fila, C::Total, m("totalpagar"));
        lineas->pon(fila, C::IDProducto, QString::number(enteroPf(d, "idproducto")));
        lineas->pon(fila, C::IDCuentaContable, QString::number(idCuenta));
        lineas->pon(fila, C::IDCtaIVA, QString::number(cuentasIVA.value(entera)));
        lineas->pon(fila, C::EsExenta, qv::documents::booleano(banderaPf(d, "esexenta")));
        lineas->pon(fila, C::PorcIVA, p("porcentajeiva"));
        lineas->pon(fila, C::PorcRetIVA, p("porcentajeretiva"));
        lineas->pon(fila, C::PorcRetISR, p("porcentajeretisr"));
        lineas->pon(fila, C::PorcIEPS, p("porcentajeieps"));
        // The same figure as the IEPS cell above, as plain text instead of masked. This is the
        // cell LineasAGuardar reads.
        lineas->pon(fila, C::IEPSPlano, p("ieps"));
        lineas->pon(fila, C::PrecioSinIEPS, p("preciounitario"));
        lineas->pon(fila, C::SubtotalSinIEPS, p("subtotal"));
        lineas->pon(fila, C::Descuento, p("importedescto"));
        lineas->pon(fila, C::Importe, p("importe"));
        lineas->pon(fila, C::UnidadMedida, textoPf(d, "nomunidad"));
        lineas->pon(fila, C::IDFacturaDetalle, QString::number(enteroPf(d, "idprefacturadetalle")));
        lineas->pon(fila, C::ClaveUnidad, textoPf(d, "claveunidad"));
        lineas->pon(fila, C::Codigo, textoPf(d, "claveproducto"));
        lineas->pon(fila, C::IDCatProdServ, QString::number(enteroPf(d, "idcatprodserv")));
        lineas->pon(fila, C::IDCatClaveUnidad, QString::number(enteroPf(d, "idcatclaveunidad")));
        lineas->pon(fila, C::EsTasaCero, qv::documents::booleano(banderaPf(d, "estasacero")));
        lineas->pon(fila, C::IDObjImpuesto, QString::number(idObj));
        // An id the list does not hold gives an empty key; the id itself stays in the cell above.
        lineas->pon(fila, C::CveObjImpuesto, io >= 0 ? cbxCveObjImp.item(io) : QString());
        lineas->pon(fila, C::PorcRetLocal, p("porcretloc"));
        lineas->pon(fila, C::ImporteRetLocal, p("importeretloc"));
        // Wording that comes from a stored line is not new, so saving again does not mark it as
        // such.
        lineas->ponPropia(fila, PropiaRedaccionNueva, qv::documents::booleano(false));
    }
    CalcularTotales();
}
