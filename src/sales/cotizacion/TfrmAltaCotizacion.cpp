// The quotation window: set-up, folio settings, the header and customer, a
// stored quotation shown again, deletion and closing.
#include "sales/cotizacion/TfrmAltaCotizacion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncCotizaciones.h"
#include "data/Tqry.h"
#include "documents/FilaConsulta.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/ClienteVentanaVentas.h"
#include "sales/FormatoRFC.h"
#include "sales/cotizacion/GuardadoCotizacion.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaCotizacion.h"

#include <iterator>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QShowEvent>
#include <QUrl>

// The window registered as open, or null. The destructor clears it, since the window deletes
// itself on closing.
TfrmAltaCotizacion *frmAltaCotizacion = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCotizacion, frmAltaCotizacion)

std::function<QString()> TfrmAltaCotizacion::CarpetaPrograma = [] { return qv::db::Connection::workFolder(); };
// A replaceable function rather than a direct call to the clock, so the window's time can be
// supplied from outside.
std::function<QDateTime()> TfrmAltaCotizacion::Ahora = [] { return QDateTime::currentDateTime(); };
std::function<void(const QString &)> TfrmAltaCotizacion::MuestraPdf = [](const QString &pdf) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
};

namespace {
const QString OrigenCot = QStringLiteral("Cotizacion");

// Asks whether the widget would show once its window does, so it also works before the window is
// on screen. Fields in a hidden panel or on a tab page not in front count as unavailable, and
// setting the focus there would be useless.
bool disponibleCot(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// Selects a text, adding it to the list when missing, so a stored value no longer in the catalogue
// can still be shown. An empty text that isn't found leaves nothing selected.
void seleccionaTextoCot(QComboBox *c, const QString &t) {
    int i = c->findText(t);
    if (i < 0 && !t.isEmpty()) {
        c->addItem(t);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}
}  // namespace

TfrmAltaCotizacion::TfrmAltaCotizacion(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaCotizacion>()) {
    ui->setupUi(this);
    // Closing destroys the window, so nothing may use it after close() has been accepted and
    // control is back in the event loop.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    IDCtaIVAPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    IDCtaVentas = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    IDCtaAnticiposImpuestos = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS"));
    // Both subaccounts are looked up under the account found on the line before, so that one has
    // to come first.
    IDCtaAnticiposISR = func->IDSubCuentaPorNomFijo(IDCtaAnticiposImpuestos, QStringLiteral("Anticipos ISR"));
    IDCtaAnticiposIVA = func->IDSubCuentaPorNomFijo(IDCtaAnticiposImpuestos, QStringLiteral("Anticipos IVA"));
    // The rate list starts with a blank entry, so index 0 means no rate; the names kept under the
    // IVA account follow it.
    qv::ui::Lista tasas(u->cbxPorcIVAS);
    tasas.add(QString());
    qv::ui::Lista fijos;
    func->LlenaNomCuentaFijo(IDCtaIVAPorCobrar, fijos);
    for (const QString &f : fijos.items()) tasas.add(f);
    u->cbxTieneIVAS->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
    u->cbxFormaPago->addItem(QStringLiteral("Pago en una sola exhibición"));
    qv::ui::Lista condiciones(u->cbxCondPago);
    func->LlenaCondicionesPago(condiciones);
    qv::ui::Lista metodos(u->cbxMetodoPago);
    // Also fills the two lists of keys and names. MostrarCotizacion uses a position in
    // cbxNomMetodoPago as the combo's index, so the names and the combo must keep the same order.
    func->LlenaMetodosPago(metodos, cbxCveMetodoPago, cbxNomMetodoPago);
    qv::ui::Lista paises(u->cbxPaisCte);
    func->LlenaPaises(paises);
    IDVendedor = dbmAdministrativo->IDVendedor;

    // The company's key switches the window's variants. The first four flags compare it as it
    // stands, apart from case, so blanks around it count; the last three compare it trimmed.
    const QString clave = dbmAdministrativo->ClaveEmpresa.toUpper();
    const QString claveT = clave.trimmed();
    EsRuzuvazivi = clave == QStringLiteral("VARENA") || clave == QStringLiteral("RUZUVAZIVI");
    SinCatalogoRedacciones = clave == QStringLiteral("QUOSTE") || clave == QStringLiteral("ZVK");
    RedaccionesSinCliente = clave == QStringLiteral("QUENTAL") || clave == QStringLiteral("XQUENTAL");
    EsCatalogoProductos = clave == QStringLiteral("PRODUCTOS") || clave == QStringLiteral("PRODUCTO");
    EsFletera = claveT == QStringLiteral("FLETERA") || claveT == QStringLiteral("AUTOTRANSPORTES") ||
                claveT == QStringLiteral("TRANSPORTES") || claveT == QStringLiteral("TRANSPORTE");
    EsAgenciaViajes = claveT == QStringLiteral("AGENCIA VIAJES") || claveT == QStringLiteral("VIAJES");
    EsArrendamiento = claveT == QStringLiteral("ARRENDAMIENTO");
    // What is hidden here also steers the Enter key: disponibleCot skips a hidden field, so
    // without the lease panel the supplier number leads to btnSiguiente instead of edtNumPredial.
    u->edtCompra->setVisible(EsAgenciaViajes);
    u->lbledtCompra->setVisible(EsAgenciaViajes);
    u->btnSelCompra->setVisible(EsAgenciaViajes);
    u->pnlArrendamiento->setVisible(EsArrendamiento);
    u->edtPorcIEPS->setVisible(dbmAdministrativo->PrecioConImpuesto);
    u->lbledtPorcIEPS->setVisible(dbmAdministrativo->PrecioConImpuesto);
    u->edtPrecioBase->setVisible(dbmAdministrativo->PrecioConImpuesto);
    u->lbledtPrecioBase->setVisible(dbmAdministrativo->PrecioConImpuesto);
    for (QWidget *w : std::initializer_list<QWidget *>{u->cbxRedaccion, u->lblcbxRedaccion, u->btnAltaProducto})
        w->setVisible(EsCatalogoProductos);
    if (EsCatalogoProductos) LlenarProductos();
    u->edtNumRedaccion->setVisible(!SinCatalogoRedacciones);
    u->btnBuscarRedaccion->setVisible(!SinCatalogoRedacciones);
    // With no catalogue of wordings the IVA choice is fixed: both combos stay visible but can't be
    // changed.
    u->cbxTieneIVAS->setEnabled(!SinCatalogoRedacciones);
    u->cbxPorcIVAS->setEnabled(!SinCatalogoRedacciones);
    u->btnNomRave->hide();

    auto *g = u->grdDetalleCot;
    // The window is the model's parent and deletes it. It has to exist before LimpiarCaptura runs
    // below, which empties it.
    Lineas = new qv::sales::ModeloLineasCotizacion(this);
    g->setModel(Lineas);
    // Widths in the order of ColumnaCotizacion, so the 225 belongs to the wording. The assertion
    // stops the build when a column is added without its width.
    const int anchos[] = {25, 50, 225, 70, 70, 60, 80, 70, 65, 65, 80};
    static_assert(std::size(anchos) == size_t(qv::sales::ColumnaCotizacion::Columnas));
    for (int c = 0; c < int(std::size(anchos)); ++c) g->setColumnWidth(c, anchos[c]);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setFixedHeight(38);

    Conectar();
    ConectarLineas();
    qv::ui::anchoDeImportes(this);
    // LimpiarCaptura goes first because it blanks VersionFolio, which LeerFoliosEmpresa then
    // reads. In the other order the window would start without it.
    LimpiarCaptura();
    LeerFoliosEmpresa();
}

TfrmAltaCotizacion::~TfrmAltaCotizacion() {
    // Set before the children go, because the exchange rate's handler tests it and must not parse
    // a field while the window is being taken down.
    cerrando_ = true;
    // The fields lose their focus as they go: nothing is computed then.
    for (QWidget *w : findChildren<QWidget *>()) w->blockSignals(true);
    // Cleared only when it points at this window, so that destroying one instance does not forget
    // another.
    if (frmAltaCotizacion == this) frmAltaCotizacion = nullptr;
}

// Joins the fields and buttons to their handlers and lays out the path of the Enter key through
// the header. Handlers that read numbers are wrapped in conCapturaNumerica.
void TfrmAltaCotizacion::Conectar() {
    auto *u = ui.get();
    using qv::ui::onEnter;
    onEnter(u->edtNumCotizacion, qv::ui::conCapturaNumerica(this, [this] { edtNumCotizacionKeyPress(); }));
    onEnter(u->edtNumCliente, qv::ui::conCapturaNumerica(this, [this] { edtNumClienteKeyPress(); }));
    // textEdited fires for typing and not for setText, so filling the number from a stored
    // quotation or from a dialog doesn't wipe the line in capture.
    connect(u->edtNumCliente, &QLineEdit::textEdited, this, [this] {
        EsCancelada = false;
        // The line in capture belongs to the customer being typed.
        IDProducto = 0;
        ui->edtNumRedaccion->clear();
        ui->mmoRedaccion->clear();
    });
    // activated fires only when the user picks an entry. Code that sets the index itself, as
    // FormShow and btnLimpiarClick do, must call cbxTipoMonedaChange afterwards.
    connect(u->cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    onEnter(u->cbxTipoMoneda, [this] {
        cbxTipoMonedaChange();
        if (disponibleCot(ui->edtTipoCambio))
            ui->edtTipoCambio->setFocus();
        else
            ui->edtNumCliente->setFocus();
    });
    connect(u->edtTipoCambio, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [this] {
                if (!cerrando_) qv::ui::importeDe(ui->edtTipoCambio);
            }));
    connect(u->cbxCondPago, &QComboBox::currentIndexChanged, this,
            [this] { ui->cbxCondPago->setToolTip(ui->cbxCondPago->currentText()); });
    onEnter(u->edtDiasCondPago, [this] { ui->cbxFormaPago->setFocus(); });
    onEnter(u->cbxFormaPago, [this] { ui->cbxCondPago->setFocus(); });
    onEnter(u->cbxCondPago, [this] { ui->cbxTipoMoneda->setFocus(); });
    onEnter(u->edtTipoCambio, [this] { ui->edtNumCliente->setFocus(); });
    // The address fields in order, as typed for the general public.
    const std::pair<QWidget *, QWidget *> cadena[] = {{u->edtRFCCliente, u->edtCalle},
                                                      {u->edtNomCliente, u->edtCalle},
                                                      {u->edtCalle, u->edtNumExt},
                                                      {u->edtNumExt, u->edtNumInt},
                                                      {u->edtNumInt, u->edtColonia},
                                                      {u->edtColonia, u->edtCP},
                                                      {u->edtCP, u->edtCiudad},
                                                      {u->edtCiudad, u->edtDelegacion},
                                                      {u->edtDelegacion, u->edtEstado},
                                                      {u->edtEstado, u->cbxPaisCte},
                                                      {u->cbxPaisCte, u->cbxMetodoPago},
                                                      {u->cbxMetodoPago, u->edtNumCtaPago},
                                                      {u->edtNumCtaPago, u->edtOrdenCompra},
                                                      {u->edtOrdenCompra, u->edtNumRequisicion},
                                                      {u->edtNumRequisicion, u->edtNumProveedor},
                                                      {u->edtNumPredial, u->mmoUbicacion}};
    // The init-capture copies the pointer into the lambda, which outlives this loop and the local
    // table.
    for (auto [de, a] : cadena) onEnter(de, [a = a] { a->setFocus(); });
    onEnter(u->edtNumProveedor, [this] {
        if (disponibleCot(ui->edtNumPredial))
            ui->edtNumPredial->setFocus();
        else
            ui->btnSiguiente->setFocus();
    });
    connect(u->btnBuscarClientes, &QPushButton::clicked, this, [this] { btnBuscarClientesClick(); });
    connect(u->btnAltaClientes, &QPushButton::clicked, this, [this] { btnAltaClientesClick(); });
    connect(u->btnModificarCte, &QPushButton::clicked, this, [this] { btnModificarCteClick(); });
    connect(u->btnSiguiente, &QPushButton::clicked, this,
            [this] { ui->pgcCotizacion->setCurrentWidget(ui->tbsDetCot); });
    // Coming back to the header page puts the cursor on the customer number, unless the page is
    // locked because a stored quotation is shown.
    connect(u->pgcCotizacion, &QTabWidget::currentChanged, this, [this] {
        if (ui->pgcCotizacion->currentWidget() == ui->tbsInfoCot && disponibleCot(ui->edtNumCliente))
            ui->edtNumCliente->setFocus();
    });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnEliminarFac, &QPushButton::clicked, this, [this] { btnEliminarFacClick(); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(u->btnExcel, &QPushButton::clicked, this, [this] { btnExcelClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { btnSalirClick(); });
    connect(u->btnHelp, &QPushButton::clicked, this, [] {
        const QString doc = func->BuscaDocAyuda(QStringLiteral("frmAltaCotizacion"), QString());
        if (!doc.isEmpty()) qv::ui::message(doc);
    });
    // The purchase is dropped before the dialog opens, so leaving the dialog without choosing
    // leaves the quotation without a purchase. RecibeCompra fills it again.
    connect(u->btnSelCompra, &QPushButton::clicked, this, [this] {
        IDCompra = 0;
        ui->edtCompra->clear();
        qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmSelCompras"),
                                                 {{QStringLiteral("Origen"), OrigenCot}}, QString());
    });
}

// Spontaneous events come from the window system, such as restoring a minimised window. Together
// with mostrada_ this makes FormShow run once, and what was typed is not reset later.
void TfrmAltaCotizacion::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous() && !mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

// Set-up left for the first showing: currency, units, date, IVA rate and exchange rate. A missing
// peso row or a folio out of range only warns; the window stays usable.
void TfrmAltaCotizacion::FormShow() {
    auto *u = ui.get();
    IDMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    if (IDMoneda <= 0)
        qv::ui::message(QStringLiteral("No está seleccionado el tipo de moneda, consulte con su Administrador"));
    u->cbxTipoMoneda->clear();
    u->cbxTipoMoneda->addItems(
        {QStringLiteral("Moneda Nac."), QStringLiteral("Dólares"), QStringLiteral("Convertir Dlls a Pesos")});
    // Refilling the combo loses its selection, so it is set again from TipoMoneda. That doesn't
    // run the change handler, which is called further down.
    u->cbxTipoMoneda->setCurrentIndex(TipoMoneda == QStringLiteral("Pesos") ? 0 : 1);
    qv::ui::Lista unidades(u->cbxUniMedS);
    func->LlenaUnidadesMedida(unidades);
    // Read once and used for the date and for the year's rate, so the two can't fall on different
    // sides of midnight at the new year.
    const QDateTime ahora = Ahora();
    u->dtpFecha->setDateTime(ahora);
    // Loaded before dtpFechaChange, which compares the year's rate with it. Otherwise the clerk
    // could be told of a rate change on opening.
    PorcIVAEjercicio = func->PorcentajeAnual(QStringLiteral("IVA"), ahora.date().year());
    dtpFechaChange();
    u->edtTipoCambio->setText(qv::conMascara(func->TipoCambioDia(IDMoneda, ahora.date()).toCurrency()));
    cbxTipoMonedaChange();
    cbxTieneIVASChange();
    if (!FolioEnRango())
        qv::ui::message(
            QStringLiteral("El número de factura no se encuentra dentro de un rango de folios autorizados"));
    u->edtSerie->setFocus();
}

// The IVA rate of the quotation's year.  The date is the moment of the save:
// when that falls in a year of another rate than the one the window set up
// with (a window left open over the new year), the clerk is told and the new
// rate is proposed for the next lines; the lines keep the rates they were
// typed with.
void TfrmAltaCotizacion::dtpFechaChange() {
    auto *u = ui.get();
    const qv::Currency tasa = func->PorcentajeAnual(QStringLiteral("IVA"), u->dtpFecha->date().year());
    // With 15 in force when the window opened and 16 for the date's year, the clerk sees the
    // message once; 16 is then kept, and the next call finds no difference.
    if (tasa != PorcIVAEjercicio) {
        qv::ui::message(QStringLiteral("Cambió el porcentaje de IVA"));
        PorcIVAEjercicio = tasa;
        // The entry group is disabled while a stored quotation is shown, and then no new rate is
        // proposed.
        if (u->grpCaptura->isEnabled()) cbxTieneIVASChange();
    }
    u->lbledtIVA->setText(QStringLiteral("IVA (") + PorcIVAEjercicio.toString(0) + QStringLiteral(" %)"));
}

// Returns the window to an empty, unlocked quotation. It leaves TipoMoneda and the folio's number
// alone, and blanks VersionFolio, so its callers here run LeerFoliosEmpresa straight after it.
void TfrmAltaCotizacion::LimpiarCaptura() {
    auto *u = ui.get();
    // Lifts the lock left by a stored quotation, including the one on the save button.
    BloquearCaptura(false);
    u->grdDetalleCot->setFont(QFont(QStringLiteral("Tahoma"), 8));
    Lineas->vacia();
    DetalleCargado = false;
    IDCotizacion = 0;
    // Without this, closing after a clean-up could still ask about the quotation that was refused
    // earlier.
    GuardadoRechazado = false;
    u->btnImprimir->hide();
    u->btnEliminarFac->hide();
    CreditoDisponible = qv::Currency();
    u->cbxFormaPago->setCurrentIndex(0);
    u->cbxCondPago->setCurrentIndex(-1);
    u->cbxMetodoPago->setCurrentIndex(0);
    for (QLineEdit *e : {u->edtNumCtaPago,  u->edtNumCliente,     u->edtNomCliente,    u->edtRFCCliente,
                         u->edtCalle,       u->edtNumExt,         u->edtNumInt,        u->edtColonia,
                         u->edtCP,          u->edtCiudad,         u->edtDelegacion,    u->edtEstado,
                         u->edtEmail,       u->edtTelefonos,      u->edtLimiteCredito, u->edtCreditoDisponible,
                         u->edtOrdenCompra, u->edtNumRequisicion, u->edtNumProveedor,  u->edtNumPredial,
                         u->edtCompra})
        e->clear();
    u->mmoUbicacion->clear();
    u->mmoObservaciones->clear();
    PaisCliente.clear();
    u->cbxPaisCte->setCurrentIndex(u->cbxPaisCte->findText(QStringLiteral("México")));
    u->btnModificarCte->hide();
    u->edtEstadoCot->hide();
    u->lbledtEstadoCot->hide();
    IDCliente = NumCliente = IDCtaCliente = 0;
    RFCCliente.clear();
    TipoPersonaCliente.clear();
    EsCancelada = false;
    IDCompra = 0;
    // Name and address stay closed to typing until a customer is found whose RFC opens them.
    HabilitarDatosCliente(false);
    LimpiarPartida();
    // Index 0 is "Sí". The handler is called by hand so the rate is proposed again even if the
    // index was already 0.
    u->cbxTieneIVAS->setCurrentIndex(0);
    cbxTieneIVASChange();
    // Runs after the lines are emptied, so the grid and totals no longer reflect the previous
    // quotation.
    MostrarLineas();
    CalcularTotales();
    u->pgcCotizacion->setCurrentWidget(u->tbsInfoCot);
    VersionFolio.clear();
}

// Loads the issuer's data, then the active folio settings for quotations, and ends by proposing a
// number. The folio range and series of the second query replace those of the company row; the
// company's template name stays as the default when the folio row has none.
void TfrmAltaCotizacion::LeerFoliosEmpresa() {
    auto *u = ui.get();
    // Joined to the relative folder below as plain text, so it has to end in a separator:
    // "C:/app/" and "FAC" give "C:/app/FAC".
    const QString carpeta = CarpetaPrograma();
    {
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT * FROM vista_empresas_datos_completos WHERE idempresa = :e"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.open();
        u->edtNomEmisor->setText(qv::documents::textoCampo(q, "razonsocial"));
        u->edtRFCEmisor->setText(qv::documents::textoCampo(q, "rfcempresa"));
        u->edtCalleEmisor->setText((qv::documents::textoCampo(q, "calle") + QLatin1Char(' ') +
                                    qv::documents::textoCampo(q, "numexterior") + QLatin1Char(' ') +
                                    qv::documents::textoCampo(q, "numinterior"))
                                       .trimmed());
        u->edtCiudadEmisor->setText(qv::documents::textoCampo(q, "localidad"));
        u->edtCPEmisor->setText(qv::documents::textoCampo(q, "codigopostal"));
        u->edtRegimen->setText(qv::documents::textoCampo(q, "nomregimen").isEmpty()
                                   ? qv::documents::textoCampo(q, "regimen")
                                   : qv::documents::textoCampo(q, "nomregimen"));
        u->edtCiudadExp->setText(qv::documents::textoCampo(q, "localidad"));
        u->edtEstadoExp->setText(qv::documents::textoCampo(q, "estado"));
        u->edtCPExp->setText(qv::documents::textoCampo(q, "codigopostal"));
        u->edtPaisExp->setText(qv::documents::textoCampo(q, "pais"));
        FolioInicial = qv::documents::enteroCampo(q, "folioinicial");
        FolioFinal = qv::documents::enteroCampo(q, "foliofinal");
        NomArchivoRave = qv::documents::textoCampo(q, "nomrepfacelec");
        Serie = qv::documents::textoCampo(q, "serie");
    }
    u->edtDiasCondPago->setText(dbmAdministrativo->DiasPago.toString(0));
    qv::db::Query f(func->Conexion(),
                    QStringLiteral("SELECT folioinicial, foliofinal, serie, nomarchivorave, nomarchivocbb, version, "
                                   "ruta FROM vista_empresas_folios WHERE idempresa = :e "
                                   "AND nomcomprobante = 'Cotizacion' AND activo = 1"));
    f.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    f.open();
    if (!qv::documents::textoCampo(f, "nomarchivorave").trimmed().isEmpty())
        NomArchivoRave = qv::documents::textoCampo(f, "nomarchivorave").trimmed();
    VersionFolio = qv::documents::textoCampo(f, "version");
    FolioInicial = qv::documents::enteroCampo(f, "folioinicial");
    FolioFinal = qv::documents::enteroCampo(f, "foliofinal");
    Serie = qv::documents::textoCampo(f, "serie").trimmed();
    RutaDocumentos = qv::documents::textoCampo(f, "ruta").trimmed();
    // For this variant the template comes from nomarchivocbb, replacing whatever name was chosen
    // above.
    if (EsFletera) NomArchivoRave = qv::documents::textoCampo(f, "nomarchivocbb").trimmed();
    f.close();
    // A relative or empty folder is taken under the program's folder.
    if (RutaDocumentos.isEmpty())
        RutaDocumentos = carpeta + QStringLiteral("FAC");
    else if (QDir::isRelativePath(RutaDocumentos))
        RutaDocumentos = carpeta + RutaDocumentos;
    // mkpath also creates missing parent folders. imprimeCotizacion doesn't create its target
    // folder: it returns an error when it is missing.
    if (!QDir(RutaDocumentos).exists()) QDir().mkpath(RutaDocumentos);
    u->edtSerie->setText(Serie);
    // The template by its name, found among the program's report folders.
    u->edtNomRave->setText(NomArchivoRave.trimmed());
    setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE COTIZACIONES"));
    // Needs Serie, since each series has its own count. The number is only a proposal:
    // guardaCotizacion settles the final one when it saves, and it may be higher if someone else
    // has taken this one.
    NumMostrado = NumCotizacion = qv::sales::numeroPropuestoCotizacion(Serie);
    u->edtNumCotizacion->setText(QString::number(NumCotizacion));
}

// Both ends count: in a range of 1 to 500, number 500 passes and 501 doesn't.
bool TfrmAltaCotizacion::FolioEnRango() const {
    return FolioInicial <= NumCotizacion && NumCotizacion <= FolioFinal;
}

// Locks or frees the header, the lines and the save button together. The quotation's number is not
// in the list, nor are the print and delete buttons. dtpFechaChange reads the state of grpCaptura
// that is set here.
void TfrmAltaCotizacion::BloquearCaptura(bool bloquear) {
    auto *u = ui.get();
    for (QWidget *w : std::initializer_list<QWidget *>{u->cbxFormaPago, u->cbxCondPago, u->grpExpedido, u->grpCliente,
                                                       u->grpCaptura, u->pnlCompra, u->pnlArrendamiento,
                                                       u->grdDetalleCot, u->grpTotales, u->btnEliminar, u->btnGuardar})
        w->setEnabled(!bloquear);
}

void TfrmAltaCotizacion::btnLimpiarClick() {
    LimpiarCaptura();
    LeerFoliosEmpresa();
    // LimpiarCaptura keeps TipoMoneda, so a clerk quoting in dollars goes on in dollars. The
    // handler call after this redoes the captions and the exchange rate's visibility.
    if (TipoMoneda == QStringLiteral("Pesos")) ui->cbxTipoMoneda->setCurrentIndex(0);
    cbxTipoMonedaChange();
    if (disponibleCot(ui->cbxFormaPago)) ui->cbxFormaPago->setFocus();
}

// Looks the typed number up within the company and series. A stored quotation is shown locked; an
// unknown number starts an empty one that carries it.
void TfrmAltaCotizacion::edtNumCotizacionKeyPress() {
    auto *u = ui.get();
    Serie = u->edtSerie->text().trimmed();
    if (u->edtNumCotizacion->text().trimmed().isEmpty()) return;
    int numero = 0;
    // Text that is no valid number leaves the window as it was and returns the cursor to the
    // field.
    if (!qv::ui::enteroDe(u->edtNumCotizacion, numero)) {
        u->edtNumCotizacion->setFocus();
        return;
    }
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT * FROM vista_cotizaciones_datos_principales WHERE idempresa = :e "
                                   "AND serie = :s AND numcotizacion = :n AND tipocotizacion = 'Cliente'"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), Serie);
    q.bind(QStringLiteral("n"), numero);
    q.open();
    if (q.eof()) {
        q.close();
        LimpiarCaptura();
        // Writes its own proposal into the number, so the typed one has to be put back after it.
        // With 120 proposed and 135 typed, 135 remains.
        LeerFoliosEmpresa();
        // The number typed is the one a later save asks for.
        NumMostrado = NumCotizacion = numero;
        u->edtNumCotizacion->setText(QString::number(numero));
        return;
    }
    NumCotizacion = numero;
    MostrarCotizacion(q);
    q.close();
    // A stored quotation can be looked at, printed or deleted but not saved again. btnLimpiar, or
    // a number that isn't stored, frees the fields.
    BloquearCaptura(true);
}

// Fills the window from the row `q` stands on, then reads the lines with a query of its own. The
// caller must have opened `q` and found a row, and closes it afterwards.
void TfrmAltaCotizacion::MostrarCotizacion(qv::db::Query &q) {
    auto *u = ui.get();
    IDCotizacion = qv::documents::enteroCampo(q, "idcotizacion");
    u->btnImprimir->show();
    u->btnEliminarFac->show();
    u->dtpFecha->setDateTime(q.field(QStringLiteral("fechacotizacion")).asDateTime());
    u->edtTipoCambio->setText(qv::conMascara(qv::documents::importeCampo(q, "tipocambio")));
    IDCliente = qv::documents::enteroCampo(q, "idcliente");
    IDCtaCliente = qv::documents::enteroCampo(q, "idcuentacontablecte");
    RFCCliente = qv::documents::textoCampo(q, "rfccliente");
    u->edtNumCliente->setText(qv::documents::textoCampo(q, "numcliente"));
    u->edtNomCliente->setText(qv::documents::textoCampo(q, "nomcliente"));
    u->edtRFCCliente->setText(RFCCliente);
    u->edtCalle->setText(qv::documents::textoCampo(q, "domiciliocliente"));
    u->edtNumExt->setText(qv::documents::textoCampo(q, "numextcliente"));
    u->edtNumInt->setText(qv::documents::textoCampo(q, "numintcliente"));
    u->edtColonia->setText(qv::documents::textoCampo(q, "coloniacliente"));
    u->edtCiudad->setText(qv::documents::textoCampo(q, "localidadcliente"));
    u->edtDelegacion->setText(qv::documents::textoCampo(q, "delegacioncte"));
    // A postal code of 0 stands for none and is shown as an empty field.
    u->edtCP->setText(qv::documents::enteroCampo(q, "cpcliente") == 0 ? QString() : qv::documents::textoCampo(q, "cpcliente"));
    u->edtEstado->setText(qv::documents::textoCampo(q, "estadocliente"));
    u->cbxPaisCte->setCurrentIndex(u->cbxPaisCte->findText(qv::documents::textoCampo(q, "paiscliente")));
    // Only the two spellings of cancelled are shown as stored, in capitals; any other state, an
    // empty one included, appears as ACTIVO.
    const QString estado = qv::documents::textoCampo(q, "estadocotizacion").toUpper();
    u->edtEstadoCot->setText(estado == QStringLiteral("CANCELADO") || estado == QStringLiteral("CANCELADA")
                                 ? estado
                                 : QStringLiteral("ACTIVO"));
    u->edtEstadoCot->show();
    u->lbledtEstadoCot->show();
    seleccionaTextoCot(u->cbxFormaPago, qv::documents::textoCampo(q, "formapago"));
    seleccionaTextoCot(u->cbxCondPago, qv::documents::textoCampo(q, "condpago"));
    // Found by its place in the list of names. A method no longer listed gives -1 and leaves the
    // combo without a selection.
    u->cbxMetodoPago->setCurrentIndex(cbxNomMetodoPago.indexOf(qv::documents::textoCampo(q, "metodopago")));
    u->edtNumCtaPago->setText(qv::documents::textoCampo(q, "numctapago"));
    u->mmoObservaciones->setPlainText(qv::documents::textoCampo(q, "observaciones"));
    u->edtOrdenCompra->setText(qv::documents::textoCampo(q, "ordencompra"));
    u->edtNumRequisicion->setText(qv::documents::textoCampo(q, "numrequisicion"));
    u->edtNumProveedor->setText(qv::documents::textoCampo(q, "numproveedorcompra"));
    if (EsArrendamiento) {
        u->edtNumPredial->setText(qv::documents::textoCampo(q, "numpredial"));
        u->mmoUbicacion->setPlainText(qv::documents::textoCampo(q, "ubicacion"));
    }
    // The stored amounts, as they were saved.
    Totales.importe = qv::documents::importeCampo(q, "importe");
    Totales.descuento = qv::documents::importeCampo(q, "importedescto");
    Totales.subtotal = qv::documents::importeCampo(q, "subtotal");
    Totales.iva = qv::documents::importeCampo(q, "iva");
    Totales.ieps = qv::documents::importeCampo(q, "ieps");
    Totales.retIVA = qv::documents::importeCampo(q, "retiva");
    Totales.retISR = qv::documents::importeCampo(q, "retisr");
    Totales.total = qv::documents::importeCampo(q, "totalpagar");
    Totales.totalLetra = qv::documents::textoCampo(q, "totalpagarletra");

    // Emptied before the read, so if the query fails the grid doesn't keep the lines of the
    // quotation shown before.
    Lineas->vacia();
    qv::db::Query d(func->Conexion(),
                    QStringLiteral("SELECT * FROM vista_cotizaciones_detalles WHERE idcotizacion = :c "
                                   "AND idempresa = :e ORDER BY idcotizaciondetalle"));
    d.bind(QStringLiteral("c"), IDCotizacion);
    d.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    std::vector<qv::documents::LineaCotizacion> cargadas;
    // Gathers all the lines first, in the order of their ids, and hands them over in one go.
    // Calling agrega for each would copy the vector and reset the grid every time.
    for (d.open(); !d.eof(); d.next()) {
        qv::documents::LineaCotizacion l;
        l.codigo = qv::documents::textoCampo(d, "claveproducto");
        l.redaccion = qv::documents::textoCampo(d, "descripcion");
        l.unidad = qv::documents::textoCampo(d, "unimedproducto");
        l.idProducto = qv::documents::enteroCampo(d, "idproducto");
        l.idCuentaPartida = qv::documents::enteroCampo(d, "idcuentacontable");
        l.idCuentaIVA = qv::documents::enteroCampo(d, "idcuentaiva");
        l.cantidad = qv::documents::importeCampo(d, "cantidad");
        l.precio = qv::documents::importeCampo(d, "preciounitario");
        l.importe = qv::documents::importeCampo(d, "importe");
        l.descuento = qv::documents::importeCampo(d, "importedescto");
        l.subtotal = qv::documents::importeCampo(d, "subtotal");
        l.ieps = qv::documents::importeCampo(d, "ieps");
        l.iva = qv::documents::importeCampo(d, "iva");
        l.retIVA = qv::documents::importeCampo(d, "retiva");
        l.retISR = qv::documents::importeCampo(d, "retisr");
        l.total = qv::documents::importeCampo(d, "totalpagar");
        l.porcIVA = qv::documents::importeCampo(d, "porcentajeiva");
        l.porcIEPS = qv::documents::importeCampo(d, "porcentajeieps");
        cargadas.push_back(l);
    }
    Lineas->ponLineas(std::move(cargadas));
    // Stays false for a header stored without lines.
    DetalleCargado = !Lineas->sinLineas();
    MostrarLineas();
    auto *m = ui.get();
    // Taken from the header's stored amounts and not added up from the lines, so the window shows
    // the figures the quotation was saved with.
    m->edtImporte->setText(qv::conMascara(Totales.importe));
    m->edtDescuento->setText(qv::conMascara(Totales.descuento));
    m->edtSubtotal->setText(qv::conMascara(Totales.subtotal));
    m->edtIVA->setText(qv::conMascara(Totales.iva));
    m->edtIEPS->setText(qv::conMascara(Totales.ieps));
    m->edtRetIVA->setText(qv::conMascara(Totales.retIVA));
    m->edtRetISR->setText(qv::conMascara(Totales.retISR));
    m->edtTotal->setText(qv::conMascara(Totales.total));
    m->lblTotalLetra->setText(Totales.totalLetra);
}

// --- Customer ------------------------------------------------------------------

void TfrmAltaCotizacion::edtNumClienteKeyPress() {
    auto *u = ui.get();
    EsCancelada = false;
    // Stops here when no usable number comes out of the field, leaving the present customer
    // untouched.
    if (!qv::sales::numeroClienteTecleado(u->edtNumCliente, u->btnBuscarClientes, NumCliente)) return;
    // A query shared through `qry`, so it is closed before new values are bound and closed again
    // once read.
    qv::db::Query &q = qry->ClientesporNum;
    q.close();
    q.bind(QStringLiteral("pNumCliente"), NumCliente);
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDMoneda"), IDMoneda);
    q.open();
    // Nobody found empties the customer's fields and figures.
    const qv::sales::ClienteDeVenta c = q.eof() ? qv::sales::ClienteDeVenta() : qv::sales::clienteDeVenta(q);
    // Reads from the open row, so it has to run before q.close(). The null pointer is what empties
    // the fields.
    qv::sales::muestraClienteEnGrupo(u, u->cbxPaisCte, q.eof() ? nullptr : &q);
    // Also runs when nobody was found, so the ids and RFC of the customer before don't stay behind
    // empty fields.
    IDCliente = c.id;
    IDCtaCliente = c.idCuenta;
    RFCCliente = c.rfc;
    TipoPersonaCliente.clear();
    // Kept as the customer's record spells it: the country list may
    // spell it otherwise ("México" beside "MÉXICO").
    PaisCliente = c.pais;
    if (!q.eof()) {
        // The credit a quotation on terms may use: the customer's limit.
        CreditoDisponible = c.limiteCredito;
        u->edtLimiteCredito->setText(qv::conMascara(CreditoDisponible));
        u->edtCreditoDisponible->setText(qv::conMascara(CreditoDisponible));
        DiasCondEntrega = c.diasCondEntrega;
        DiasProntoPago = c.diasProntoPago;
        DescProntoPago = c.descProntoPago;
    }
    q.close();
    if (IDCliente > 0) {
        TipoPersonaCliente = func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), IDCliente);
        CargarMetodoPagoCliente(IDCliente);
    }
    // This is the generic RFC for sales to the general public. The buyer has no record of their
    // own, so name and address are opened for typing.
    HabilitarDatosCliente(RFCCliente == QStringLiteral("XAXX010101000"));
    const QString nombre = u->edtNomCliente->text().trimmed();
    // Set at every lookup, so the fixed-width font used for one customer's wordings doesn't stay
    // on for the next.
    u->grdDetalleCot->setFont(qv::sales::esPemexRefinacion(nombre) ? QFont(QStringLiteral("Consolas"), 8)
                                                                   : QFont(QStringLiteral("Tahoma"), 8));
    // A customer with this name marks the quotation as cancelled. There are no payment details to
    // fill in, so the focus jumps to the save button. Typing another customer number takes the
    // mark off.
    if (nombre == QStringLiteral("CANCELADA")) {
        EsCancelada = true;
        CalcularTotales();
        u->btnGuardar->setFocus();
        return;
    }
    if (IDCliente > 0) u->cbxMetodoPago->setFocus();
}

void TfrmAltaCotizacion::CargarMetodoPagoCliente(int idCliente) {
    qv::sales::muestraMetodoPago(qv::sales::pagoDeCliente(qry->ClientesMetPago, idCliente), ui->cbxMetodoPago,
                                 cbxNomMetodoPago, ui->edtNumCtaPago);
}

void TfrmAltaCotizacion::HabilitarDatosCliente(bool editable) {
    qv::sales::datosClienteEditables(ui.get(), editable);
}

bool TfrmAltaCotizacion::ValidarRFC() {
    // An empty message means the format was accepted; otherwise the clerk sees the reason and the
    // result is false.
    const QString m = qv::sales::revisaFormatoRFC(ui->edtRFCCliente->text(), TipoPersonaRFC);
    if (!m.isEmpty()) qv::ui::message(m);
    return m.isEmpty();
}

// Takes the currency from the combo: index 1 is dollars, the rest end as pesos. The third entry is
// refused with a message and the combo goes back to 0, which doesn't call this method again
// because the combo is connected through activated.
void TfrmAltaCotizacion::cbxTipoMonedaChange() {
    auto *u = ui.get();
    const int i = u->cbxTipoMoneda->currentIndex();
    if (i == 1) {
        TipoMoneda = QStringLiteral("Dólares");
    } else {
        if (i > 1) {
            qv::ui::message(QStringLiteral("No es un tipo de moneda válido"));
            u->cbxTipoMoneda->setCurrentIndex(0);
        }
        TipoMoneda = QStringLiteral("Pesos");
    }
    const QString simbolo = func->SimboloMoneda(TipoMoneda);
    u->lbledtImporte->setText(QStringLiteral("Importe (") + simbolo + QLatin1Char(')'));
    u->lbledtTotal->setText(QStringLiteral("Total a Pagar(") + simbolo + QLatin1Char(')'));
    // The grid's total column takes the same symbol as the two captions above, so all three change
    // together.
    Lineas->ponSimbolo(simbolo);
    const bool dolares = TipoMoneda != QStringLiteral("Pesos");
    u->edtTipoCambio->setVisible(dolares);
    u->lbledtTipoCambio->setVisible(dolares);
    CalcularTotales();
}

// The origin sent along is what RecibeCliente checks, so a customer chosen for another window
// isn't taken here.
void TfrmAltaCotizacion::btnBuscarClientesClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmBusquedaClientes"),
        {{QStringLiteral("Origen"), OrigenCot}, {QStringLiteral("IDMoneda"), IDMoneda}},
        dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE CLIENTES ") +
            func->SimboloMoneda(TipoMoneda));
}

void TfrmAltaCotizacion::btnAltaClientesClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmAltaClientes"),
        {{QStringLiteral("Origen"), OrigenCot}, {QStringLiteral("IDMoneda"), IDMoneda}}, QString());
}

void TfrmAltaCotizacion::btnModificarCteClick() {
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaClientes"),
                                             {{QStringLiteral("Origen"), OrigenCot},
                                              {QStringLiteral("IDMoneda"), IDMoneda},
                                              {QStringLiteral("IDCliente"), IDCliente}},
                                             QString());
}

// A customer chosen or registered in the dialogs is taken as if its number
// had been typed.
void TfrmAltaCotizacion::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != OrigenCot || c.idCliente <= 0) return;
    ui->edtNumCliente->setText(QString::number(c.numCliente));
    // setText alone looks nothing up, so the Enter handler is run by hand to load the customer.
    qv::ui::capturaNumerica(this, [this] { edtNumClienteKeyPress(); });
}

void TfrmAltaCotizacion::RecibeCompra(const CompraDevuelta &compra) {
    if (compra.origen != OrigenCot) return;
    // A negative id becomes 0, which means no purchase: guardaCotizacion writes the link only for
    // an id above 0.
    IDCompra = std::max(compra.idCompra, 0);
    ui->edtCompra->setText(compra.texto());
}

// --- Delete and close ------------------------------------------------------------

void TfrmAltaCotizacion::btnEliminarFacClick() {
    if (IDCotizacion <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionada ninguna cotizacion"));
        return;
    }
    // No and Cancel both leave the quotation in place.
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminará la cotización seleccionada ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    if (TfuncCotizaciones().EliminarCotizacion(IDCotizacion) > 0)
        qv::ui::message(QStringLiteral("Se eliminó correctamente la cotización"));
    else
        qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
    // Runs after a failed deletion too: once the error is shown, the window goes back to a new
    // quotation.
    btnLimpiarClick();
}

void TfrmAltaCotizacion::btnSalirClick() {
    // Goes through closeEvent, so the button and the window's own cross ask the same question.
    close();
}

void TfrmAltaCotizacion::closeEvent(QCloseEvent *event) {
    // Asks only when GuardadoRechazado is set, a customer is chosen and the total is above zero. A
    // quotation typed without that flag closes with no question.
    if (GuardadoRechazado && IDCliente > 0 && Totales.total > qv::Currency() &&
        qv::ui::confirmYesNoCancel(QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?")) !=
            qv::ui::Answer::Yes) {
        ui->btnGuardar->setFocus();
        event->ignore();
        return;
    }
    // Set only once the closing is certain. Set earlier, it would leave the exchange rate's
    // handler switched off for a clerk who chose to stay.
    cerrando_ = true;
    event->accept();
}
