// The printed invoice window: set-up, folio settings, clearing and locking,
// the header, the customer and the salesman, the totals and closing.
#include "sales/facturacion/TfrmAltaFacturacion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/FilaConsulta.h"
#include "parties/AbreClientes.h"
#include "parties/TfrmBusquedaVendedores.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/report/Report.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/ClienteVentanaVentas.h"
#include "sales/factura/TfrmDetalleFacPemex.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacturacion.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QShowEvent>

// Points at the open window. The destructor sets it back to null only while it still holds that
// same window, so destroying an older window does not lose the pointer to a newer one.
TfrmAltaFacturacion *frmAltaFacturacion = nullptr;

// FormShow reads these modes, not the constructor, so the opener has to set them before the window
// is first shown. Later two of them change under the window: FormShow can overwrite TipoProducto,
// and the currency combo rewrites TipoMoneda.
QV_REGISTRA_VENTANA(TfrmAltaFacturacion, frmAltaFacturacion, QV_MODO(TipoDocumento), QV_MODO(EsCBB),
                    QV_MODO(TipoProducto), QV_MODO(TipoMoneda), QV_MODO(NumPedido), QV_MODO(NumCliente),
                    QV_MODO(NumClientePedido))

std::function<QDateTime()> TfrmAltaFacturacion::Ahora = [] { return QDateTime::currentDateTime(); };
// LeerFoliosEmpresa appends a folder name straight to this text with no separator between them, so
// whatever it returns has to end in one.
std::function<QString()> TfrmAltaFacturacion::CarpetaPrograma = [] { return qv::db::Connection::workFolder(); };
// Does nothing until another function is assigned.
std::function<void(const QString &)> TfrmAltaFacturacion::MuestraPdf = [](const QString &) {};
std::function<void(const qv::report::Report &, QWidget *)> TfrmAltaFacturacion::MuestraVistaPrevia =
    [](const qv::report::Report &r, QWidget *duenio) { r.preview(duenio); };

namespace {
// Sent as the origin with the customer and salesman dialogs and compared again in RecibeCliente
// and RecibeVendedor. An answer carrying another origin is dropped, so both sides must keep using
// this same text.
const QString OrigenFac = QStringLiteral("Facturas-Clientes");

// A column that is absent or null gives 1 January 1900, so the range's start and end dates always
// hold a valid QDate.
QDate fechaFac(const qv::db::Query &q, const char *campo) {
    const QString n = QString::fromLatin1(campo);
    return q.hasField(n) && !q.field(n).isNull() ? q.field(n).asDateTime().date() : QDate(1900, 1, 1);
}
// True for a widget that could take the focus now. Visibility is asked relative to the window, so
// it also works before the window is on screen, while a widget on the tab page that is not current
// counts as unavailable. A null pointer gives false.
bool disponibleFac(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
}  // namespace

// Loads what does not depend on the opener's modes: fixed accounts, lists, rates and the company's
// flags. The signals are connected after these lists are filled, so filling them runs none of the
// handlers. func and dbmAdministrativo must already exist.
TfrmAltaFacturacion::TfrmAltaFacturacion(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaFacturacion>()) {
    ui->setupUi(this);
    // An accepted close destroys the window, so no pointer to it may be used afterwards. When
    // closeEvent ignores the close, the window lives on.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    u->cbxTipoComprobante->addItems({QStringLiteral("Original"), QStringLiteral("Complementario")});
    IDCtaIVAPorCobrar = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    qv::ui::Lista fijos;
    func->LlenaNomCuentaFijo(IDCtaIVAPorCobrar, fijos);
    // The blank entry goes in first, so the account names start at index 1 and index 0 means no
    // account chosen.
    for (QComboBox *c : {u->cbxPorcIVAS, u->cbxPorcIVAB, u->cbxPorcIVAC}) {
        c->addItem(QString());
        for (const QString &f : fijos.items()) c->addItem(f);
    }
    IDCtaVentas = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    IDCtaAnticiposImpuestos = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS"));
    IDCtaAnticiposISR = func->IDSubCuentaPorNomFijo(IDCtaAnticiposImpuestos, QStringLiteral("Anticipos ISR"));
    IDCtaAnticiposIVA = func->IDSubCuentaPorNomFijo(IDCtaAnticiposImpuestos, QStringLiteral("Anticipos IVA"));
    for (QComboBox *c : {u->cbxTieneIVAS, u->cbxTieneIVAB, u->cbxTieneIVAC})
        c->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
    PorcIVA = dbmAdministrativo->PorcentajeIVA;
    u->lbledtIVAFactura->setText(QStringLiteral("IVA (") + PorcIVA.toString(0) + QStringLiteral(" %)"));
    u->cbxTipoPagoFac->addItems({QStringLiteral("CONTADO"), QStringLiteral("CRÉDITO")});
    qv::ui::Lista paises(u->cbxPais);
    func->LlenaPaises(paises);
    qv::ui::Lista metodos(u->cbxMetodoPago);
    // The two extra lists run parallel to the visible combo: Conectar takes MetodoPago from
    // cbxNomMetodoPago at the combo's index. Sorting or inserting in just one of them would pair a
    // method with the wrong name.
    func->LlenaMetodosPago(metodos, cbxCveMetodoPago, cbxNomMetodoPago);
    qv::ui::Lista unidades(u->cbxUniMedS);
    func->LlenaUnidadesMedida(unidades);
    IDTipoFactura = func->IDTipoFactura(QStringLiteral("Fiscal"));
    // The sale starts with the session's salesman. LimpiarCaptura does not reset it, so it stays
    // until a customer's own salesman or another choice replaces it.
    IDVendedor = dbmAdministrativo->IDVendedor;
    const QString clave = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    EsArrendamiento = clave == QStringLiteral("ARRENDAMIENTO");
    EsRuzuvazivi = clave == QStringLiteral("VARENA") || clave == QStringLiteral("RUZUVAZIVI");
    // The parent account is looked up first because the IEPS subaccount is searched under its id.
    if (EsRuzuvazivi) {
        IDCtaImpuestosPorPagar = func->IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR"));
        IDCtaIEPS = func->IDSubCuentaPorNomFijo(IDCtaImpuestosPorPagar, QStringLiteral("IEPS"));
    }
    // Not built here: the complementary document.
    u->edtNumRemision->hide();
    u->lbledtNumRemision->hide();

    Conectar();
    ConectarLineas();
    ConectarComplementaria();
    ConectarGas();
    connect(u->btnDetallePemex, &QPushButton::clicked, this, [this] { btnDetallePemexClick(); });
    qv::ui::enterClicks(u->btnDetallePemex);
    u->btnDetallePemex->hide();
    qv::ui::anchoDeImportes(this);
}

// The child widgets are deleted by QWidget's destructor, after this body has ended and members
// such as ui are gone. A signal sent by a field at that moment would run a lambda on destroyed
// members, hence the flag and the blocking here.
TfrmAltaFacturacion::~TfrmAltaFacturacion() {
    cerrando_ = true;
    // The fields lose their focus as they go: nothing is computed then.
    for (QWidget *w : findChildren<QWidget *>()) w->blockSignals(true);
    if (frmAltaFacturacion == this) frmAltaFacturacion = nullptr;
}

// The document type and currency combos use activated, which Qt emits only for a user's choice.
// Code that sets their index must therefore call the matching Change method itself, as
// LimpiarCaptura and btnLimpiarClick do. The payment method combo uses currentIndexChanged, so a
// change made by code also updates MetodoPago.
void TfrmAltaFacturacion::Conectar() {
    auto *u = ui.get();
    using qv::ui::onEnter;
    connect(u->cbxTipoComprobante, &QComboBox::activated, this, [this] { cbxTipoComprobanteChange(); });
    onEnter(u->edtSerie, qv::ui::conCapturaNumerica(this, [this] { edtNumFacturaKeyPress(); }));
    onEnter(u->edtNumFactura, qv::ui::conCapturaNumerica(this, [this] { edtNumFacturaKeyPress(); }));
    // Dates set before the first show are ignored, as are changes while closing. showEvent raises
    // mostrada_ before it calls FormShow, so the date set there already passes this test.
    connect(u->dtpFecha, &QDateTimeEdit::dateChanged, this, [this] {
        if (mostrada_ && !cerrando_) dtpFechaChange();
    });
    onEnter(u->dtpFecha, [this] { ui->cbxTipoPagoFac->setFocus(); });
    connect(u->cbxTipoMoneda, &QComboBox::activated, this, [this] { cbxTipoMonedaChange(); });
    onEnter(u->cbxTipoMoneda, [this] {
        cbxTipoMonedaChange();
        // In pesos the exchange rate field is hidden, so the focus skips it and goes to the
        // payment terms.
        if (disponibleFac(ui->edtTipoCambio))
            ui->edtTipoCambio->setFocus();
        else
            ui->cbxTipoPagoFac->setFocus();
    });
    // The rate is taken on leaving the field as well as on Enter, so clicking elsewhere does not
    // lose it. A field also finishes editing when it loses its focus during closing, which
    // cerrando_ filters out.
    connect(u->edtTipoCambio, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [this] {
                if (!cerrando_) TipoCambio = qv::ui::importeDe(ui->edtTipoCambio);
            }));
    onEnter(u->edtTipoCambio, qv::ui::conCapturaNumerica(this, [this] {
                TipoCambio = qv::ui::importeDe(ui->edtTipoCambio);
                ui->cbxTipoPagoFac->setFocus();
            }));
    onEnter(u->cbxTipoPagoFac, [this] { ui->edtDiasCondPago->setFocus(); });
    onEnter(u->edtDiasCondPago, [this] {
        if (disponibleFac(ui->edtNumCliente)) ui->edtNumCliente->setFocus();
    });
    onEnter(u->edtNumCliente, qv::ui::conCapturaNumerica(this, [this] { edtNumClienteKeyPress(); }));
    connect(u->btnBuscarClientes, &QPushButton::clicked, this, [this] { btnBuscarClientesClick(); });
    connect(u->btnAltaClientes, &QPushButton::clicked, this, [this] {
        // In pesos the first test is true and the question is never asked. In another currency
        // only an explicit Yes makes the customer foreign; No and Cancel both leave nacional true.
        const bool nacional =
            TipoMoneda.trimmed().toUpper() == QStringLiteral("PESOS") ||
            qv::ui::confirmYesNoCancel(QStringLiteral("¿El cliente es extranjero?")) != qv::ui::Answer::Yes;
        qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaClientes"),
                                                 {{QStringLiteral("Origen"), OrigenFac},
                                                  {QStringLiteral("IDMoneda"), IDMonedaCliente},
                                                  {QStringLiteral("RFCNacional"), nacional}});
    });
    connect(u->btnModificarCte, &QPushButton::clicked, this, [this] {
        // Passing IDCliente makes this the call for the customer on screen, where the one above
        // opens the same window without an id. LimpiarCaptura hides the button because there is no
        // customer then.
        qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaClientes"),
                                                 {{QStringLiteral("Origen"), OrigenFac},
                                                  {QStringLiteral("IDMoneda"), IDMonedaCliente},
                                                  {QStringLiteral("IDCliente"), IDCliente}});
    });
    connect(u->cbxMetodoPago, &QComboBox::currentIndexChanged, this,
            [this](int i) { MetodoPago = cbxNomMetodoPago.item(i); });
    // "No Identificado" has no account number to ask for, so the focus stays on the combo.
    onEnter(u->cbxMetodoPago, [this] {
        if (ui->cbxMetodoPago->currentText() != QStringLiteral("No Identificado")) ui->edtNumCtaPago->setFocus();
    });
    onEnter(u->edtNumVendedor, qv::ui::conCapturaNumerica(this, [this] { edtNumVendedorKeyPress(); }));
    // The salesman search hands its choice back through RecibeVendedor.
    connect(u->btnBuscaVendedores, &QPushButton::clicked, this, [this] {
        auto *b = new TfrmBusquedaVendedores(this);
        frmBusquedaVendedores = b;
        // Origin and receiver are set before show, so a choice made in the search already has
        // somewhere to return to.
        b->Origen = OrigenFac;
        b->Receptor = this;
        b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE VENDEDORES"));
        b->setWindowModality(Qt::ApplicationModal);
        b->show();
    });
    connect(u->btnAltaVendedores, &QPushButton::clicked, this, [this] {
        qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaVendedores"),
                                                 {{QStringLiteral("Origen"), OrigenFac}});
    });
    // The address fields in order.
    const std::pair<QWidget *, QWidget *> cadena[] = {{u->edtNomCliente, u->edtCalle},
                                                      {u->edtLugarExp, u->edtCalle},
                                                      {u->edtCalle, u->edtNumExt},
                                                      {u->edtNumExt, u->edtNumInt},
                                                      {u->edtNumInt, u->edtColonia},
                                                      {u->edtColonia, u->edtCiudad},
                                                      {u->edtCiudad, u->edtDelegacion},
                                                      {u->edtDelegacion, u->edtEstado},
                                                      {u->edtEstado, u->edtCP},
                                                      {u->edtCP, u->cbxPais},
                                                      {u->cbxPais, u->edtOrdenCompra},
                                                      {u->edtOrdenCompra, u->edtNumRequisicion},
                                                      {u->edtNumRequisicion, u->edtNumProveedor},
                                                      {u->edtNumProveedor, u->btnSiguiente},
                                                      {u->edtNumPredial, u->mmoUbicacion}};
    // The target is copied into each lambda by an init-capture. The table is local to this method,
    // so a reference into it would dangle by the time Enter is pressed.
    for (const auto &[de, a] : cadena) onEnter(de, [a = a] { a->setFocus(); });
    connect(u->btnSiguiente, &QPushButton::clicked, this,
            [this] { ui->pgcFactura->setCurrentWidget(ui->tbsDetalleFactura); });
    // Puts the cursor in the first usable field of the page just opened. The visible panel
    // decides: goods go to the product code or else the quantity, services to the concept number
    // or else the account code. A company without a concept catalogue has the number hidden, so it
    // lands on edtCodCta. With a complementary document both panels are hidden and the focus is
    // left alone.
    connect(u->pgcFactura, &QTabWidget::currentChanged, this, [this] {
        auto *u = ui.get();
        if (u->pgcFactura->currentWidget() == u->tbsDatosFactura) {
            if (disponibleFac(u->edtNumCliente)) u->edtNumCliente->setFocus();
        } else if (disponibleFac(u->gbxInfoProductos)) {
            (disponibleFac(u->edtClaveProducto) ? u->edtClaveProducto : u->edtCantidad)->setFocus();
        } else if (disponibleFac(u->gbxInfoRedaccion)) {
            (disponibleFac(u->edtNumRedaccion) ? u->edtNumRedaccion : u->edtCodCta)->setFocus();
        }
    });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnCancelarFactura, &QPushButton::clicked, this, [this] { btnCancelarFacturaClick(); });
    connect(u->btnEliminarFac, &QPushButton::clicked, this, [this] { btnEliminarFacClick(); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { btnSalirClick(); });
}

// Case and surrounding blanks do not matter, so " servicios " counts. Any other text, the empty
// one included, is treated as goods.
bool TfrmAltaFacturacion::EsServicios() const {
    return TipoProducto.trimmed().toUpper() == QStringLiteral("SERVICIOS");
}

// The set-up runs on the first show only. Hiding and showing the window again must not clear a
// document being captured.
void TfrmAltaFacturacion::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

// The order matters. The opener's modes settle the document name, currency and product type; the
// folio range, lists and panels follow from them; then LimpiarCaptura empties the window. The
// order and the customer come last, because clearing resets PedidoImportado and NumCliente.
void TfrmAltaFacturacion::FormShow() {
    auto *u = ui.get();
    if (TipoDocumento.trimmed().isEmpty()) TipoDocumento = QStringLiteral("Factura");
    // The customer the opener names, loaded once the window is cleared.
    const int cliente = NumClientePedido > 0 ? NumClientePedido : NumCliente;
    u->cbxTipoComprobante->show();
    u->lblcbxTipoComprobante->show();
    u->btnEliminarFac->setText(QStringLiteral("Eliminar ") + TipoDocumento);
    u->btnCancelarFactura->setText(QStringLiteral("Cancelar ") + TipoDocumento);
    if (TipoDocumento == QStringLiteral("Recibo")) {
        u->cbxTipoComprobante->hide();
        u->lblcbxTipoComprobante->hide();
        u->lbledtNumFactura->setText(QStringLiteral("Recibo No."));
    }
    // This name is the key of the folio query, so it has to be set before LeerFoliosEmpresa. With
    // TipoDocumento "Factura" and EsCBB true it becomes "Factura CBB", which selects a different
    // range from "Factura".
    NombreComprobante = EsCBB ? TipoDocumento + QStringLiteral(" CBB") : TipoDocumento;
    LeerFoliosEmpresa();
    // Both ids start equal but part later: cbxTipoMonedaChange moves IDMoneda with the combo,
    // while IDMonedaCliente keeps the opening currency. Customers are searched, registered and
    // loaded with IDMonedaCliente, so changing the document's currency does not change which
    // customers can be found.
    IDMonedaCliente = IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    // This only warns; the set-up carries on with the id as it is.
    if (IDMoneda < 1)
        qv::ui::message(QStringLiteral("No está seleccionado el tipo de moneda, consulte con su Administrador"));
    if (TipoDocumento == QStringLiteral("Factura"))
        setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() +
                       (EsCBB ? QStringLiteral("  -  FACTURACIÓN CON CBB ")
                              : QStringLiteral("  -  FACTURACIÓN EN ") + TipoMoneda.toUpper()));
    u->cbxTipoMoneda->clear();
    u->cbxTipoMoneda->setEnabled(true);
    IDCtaClientesDolares = func->IDCuentaPorNomFijo(QStringLiteral("CLIENTES DOLARES"));
    IDCtaFluctuacion = func->IDSubCuentaPorNomFijo(IDCtaClientesDolares, QStringLiteral("Fluctuacion Cambiaria"));
    u->cbxTipoMoneda->addItems(
        {QStringLiteral("Moneda Nac."), QStringLiteral("Dólares"), QStringLiteral("Convertir Dlls a Pesos")});
    const bool pesos = TipoMoneda.trimmed().toUpper() == QStringLiteral("PESOS");
    // The indexes are read back in cbxTipoMonedaChange: 0 pesos, 1 dollars, 2 dollars with
    // ConvertirDlls, so the three entries must keep their order. Setting the index here does not
    // run that method, and the rate field is therefore shown or hidden by hand below.
    u->cbxTipoMoneda->setCurrentIndex(pesos ? 0 : 1);
    u->edtTipoCambio->setVisible(!pesos);
    u->lbledtTipoCambio->setVisible(!pesos);
    const QString simbolo = func->SimboloMoneda(TipoMoneda);
    u->lbledtImporte->setText(QStringLiteral("Importe (") + simbolo + QStringLiteral(")"));
    u->lbledtTotal->setText(QStringLiteral("Total a pagar (") + simbolo + QStringLiteral(")"));
    u->pnlArrendamiento->setVisible(EsArrendamiento);
    u->cbxUniMed->clear();
    // A gas company sells litres or kilos of gas, whatever the menu item.
    const QString clave = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    EsRezeve = clave == QStringLiteral("VAZID") || clave == QStringLiteral("REZEVE");
    if (EsRezeve) {
        u->cbxUniMed->addItems({QStringLiteral("LTS."), QStringLiteral("KGS.")});
        u->cbxUniMed->setCurrentIndex(0);
        // Must come before the panels are chosen, since EsServicios reads TipoProducto. A gas
        // company's window opened with "Servicios" thus still shows the goods panel.
        TipoProducto = QStringLiteral("Bienes");
    }
    SinCatalogoRedacciones = clave == QStringLiteral("QUOSTE") || clave == QStringLiteral("ZVK");
    for (QWidget *w : std::initializer_list<QWidget *>{u->cbxTieneIVAS, u->cbxPorcIVAS})
        w->setEnabled(!SinCatalogoRedacciones);
    for (QWidget *w :
         std::initializer_list<QWidget *>{u->edtNumRedaccion, u->lbledtNumRedaccion, u->btnBuscarRedaccion})
        w->setVisible(!SinCatalogoRedacciones);
    u->gbxInfoRedaccion->setVisible(EsServicios());
    u->gbxInfoProductos->setVisible(!EsServicios());
    PreparaVendedorGas();
    PreparaRejilla();
    u->cbxTipoComprobante->setCurrentIndex(0);
    const QDateTime ahora = Ahora();
    Ejercicio = ahora.date().year();
    Mes = ahora.date().month();
    // Gives dtpFechaChange a rate to compare with. Without it, the first call below could announce
    // a change of VAT that never took place.
    PorcIVAEjercicio = func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio);
    u->dtpFecha->setDateTime(ahora);
    // setDateTime signals only when the date really changes. The explicit call covers the case
    // where the field already held today's date.
    dtpFechaChange();
    LimpiarCaptura();
    u->edtNumFactura->setFocus();
    // Comes after LimpiarCaptura, which empties the lines and sets PedidoImportado to 0.
    if (NumPedido > 0) ImportarPedido(NumPedido);
    // NumCliente was zeroed by the clearing, so the copy made at the top is used. The order's
    // customer wins: with NumClientePedido 12 and NumCliente 5, customer 12 is loaded.
    if (cliente > 0) {
        u->edtNumCliente->setText(QString::number(cliente));
        qv::ui::capturaNumerica(this, [this] { CargarCliente(); });
    }
}

// Reads the active folio range for this company and document name, then proposes a number. Only
// the first row is used, so with ranges 3 and 7 both active, the one with idempresafolio 3
// applies. btnLimpiarClick calls it again, because the next number may have moved since the window
// opened.
void TfrmAltaFacturacion::LeerFoliosEmpresa() {
    auto *u = ui.get();
    qv::db::Query q(
        func->Conexion(),
        QStringLiteral("SELECT tipocomprobante, numaprobacion, ejercicioaprobacion, folioinicial, "
                       "foliofinal, serie, fecha, nomarchivorave, nomarchivocbb, fechainicio, fechafinal, ruta "
                       "FROM \"empresas folios\" WHERE idempresa = :e AND nomcomprobante = :n "
                       "AND activo = 1 ORDER BY idempresafolio"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("n"), NombreComprobante);
    q.open();
    TipoComprobanteFolio = qv::documents::textoCampo(q, "tipocomprobante");
    NumAprobacion = qv::documents::enteroCampo(q, "numaprobacion");
    EjercicioAprobacion = qv::documents::enteroCampo(q, "ejercicioaprobacion");
    FolioInicial = qv::documents::enteroCampo(q, "folioinicial");
    FolioFinal = qv::documents::enteroCampo(q, "foliofinal");
    NomArchivoRave = qv::documents::textoCampo(q, "nomarchivorave").trimmed();
    NomArchivoCBB = qv::documents::textoCampo(q, "nomarchivocbb").trimmed();
    Serie = qv::documents::textoCampo(q, "serie").trimmed();
    FechaInicio = fechaFac(q, "fechainicio");
    FechaFinal = fechaFac(q, "fechafinal");
    // A relative or empty folder is taken under the program's folder.
    RutaDocumentos = qv::documents::textoCampo(q, "ruta").trimmed();
    // With a program folder of "C:/qv/", an empty ruta gives "C:/qv/FAC" and "docs/fac" gives
    // "C:/qv/docs/fac". An absolute path is kept as it is.
    if (RutaDocumentos.isEmpty())
        RutaDocumentos = CarpetaPrograma() + QStringLiteral("FAC");
    else if (QDir::isRelativePath(RutaDocumentos))
        RutaDocumentos = CarpetaPrograma() + RutaDocumentos;
    q.close();
    u->edtSerie->setText(Serie);
    u->edtDiasCondPago->setText(dbmAdministrativo->DiasPago.toString(0));
    qv::db::Query &e = qry->EmpresasporID;
    // The queries in qry are shared objects, not local ones. Each use here closes the query before
    // binding, so that rows of an earlier run are not read, and closes it again once the fields
    // are taken.
    e.close();
    e.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    e.open();
    // Kept in a member because LimpiarCaptura puts it back in the field without reading the
    // company again.
    LugarExpedicionEmpresa =
        qv::documents::textoCampo(e, "localidad") + QStringLiteral(", ") + qv::documents::textoCampo(e, "estado");
    e.close();
    u->edtLugarExp->setText(LugarExpedicionEmpresa);
    // The number shown is a proposal: the save takes it, or the next free
    // one, inside its unit of work.
    NumMostrado = NumFactura = qv::documents::numeroPropuestoFacturacion(Serie, FolioInicial);
    u->edtNumFactura->setText(QString::number(NumFactura));
}

// Disables capture and saving. The list must match the one in DesbloquearCaptura: a widget added
// only here would stay disabled after clearing. The series and number fields are not listed, nor
// are the clear and exit buttons.
void TfrmAltaFacturacion::BloquearCaptura() {
    auto *u = ui.get();
    for (QWidget *w : std::initializer_list<QWidget *>{u->dtpFecha, u->pnlMoneda, u->grpCliente, u->gbxInfoRedaccion,
                                                       u->pnlVendedor, u->gbxInfoProductos, u->grdDetalleFactura,
                                                       u->pnlTotales, u->btnQuitarLineas, u->btnGuardar})
        w->setEnabled(false);
}

void TfrmAltaFacturacion::DesbloquearCaptura() {
    auto *u = ui.get();
    for (QWidget *w : std::initializer_list<QWidget *>{u->dtpFecha, u->pnlMoneda, u->grpCliente, u->gbxInfoRedaccion,
                                                       u->pnlVendedor, u->gbxInfoProductos, u->grdDetalleFactura,
                                                       u->pnlTotales, u->btnQuitarLineas, u->btnGuardar})
        w->setEnabled(true);
}

// Returns the window to an empty, unlocked document. Lines, ids and fields are emptied before the
// totals are worked out, so these start from no lines. The number, the series and the date are not
// set here: btnLimpiarClick renews them, and edtNumFacturaKeyPress puts the typed number back.
void TfrmAltaFacturacion::LimpiarCaptura() {
    auto *u = ui.get();
    DesbloquearCaptura();
    Lineas.clear();
    IDRFCOriginal = 0;
    MostrarLineas();
    u->cbxTipoComprobante->setCurrentIndex(0);
    // Called by hand because setting the index does not run it. It brings back the customer group
    // and the right detail panel, and sets IDTipoFactura again.
    cbxTipoComprobanteChange();
    u->pgcFactura->setCurrentWidget(u->tbsDatosFactura);
    u->edtTipoCambio->clear();
    TipoCambio = qv::Currency();
    u->edtLugarExp->setText(LugarExpedicionEmpresa);
    u->cbxMetodoPago->setCurrentIndex(0);
    u->edtNumCtaPago->clear();
    // Zero means that no saved document is on screen. edtNumFacturaKeyPress and closeEvent both
    // depend on it.
    IDFactura = 0;
    PedidoImportado = 0;
    CreditoDisponible = qv::Currency();
    u->cbxTipoPagoFac->setCurrentIndex(0);
    IDCliente = IDCtaCliente = NumCliente = 0;
    RFCCliente.clear();
    TipoPersonaCliente.clear();
    EsCancelada = false;
    for (QLineEdit *e :
         {u->edtNumCliente, u->edtNomCliente, u->edtRFCCliente, u->edtCalle, u->edtNumExt, u->edtNumInt, u->edtColonia,
          u->edtCiudad, u->edtDelegacion, u->edtCP, u->edtEstado, u->edtLimiteCredito, u->edtCreditoDisponible,
          u->edtOrdenCompra, u->edtNumRequisicion, u->edtNumProveedor, u->edtNumPredial})
        e->clear();
    u->mmoUbicacion->clear();
    DetallePemex.clear();
    // No customer: no PEMEX button, the ordinary grid font.
    ReglaPemex();
    LiberarDetalleFacPemex();
    // If the list lacks this name, findText returns -1 and the combo is left with nothing
    // selected.
    u->cbxPais->setCurrentIndex(u->cbxPais->findText(QStringLiteral("México")));
    u->btnModificarCte->hide();
    // The goods panel last: a gas company's product preloaded there stays.
    LimpiarCapturaServicio();
    LimpiarCapturaBienes();
    u->edtNumPartida->setText(QStringLiteral("1"));
    // Placed after the customer's ids and fields are emptied, so what it loads is not wiped again.
    if (EsVendedorGas()) CargarClienteVendedorGas();
    CalcularTotales();
    u->btnEliminarFac->hide();
    u->btnCancelarFactura->hide();
    u->btnImprimir->hide();
}

// Swaps the customer group for the complementary one and picks the document type id. Complementary
// is tested first, so TipoDocumento only counts for an original: "Recibo" gives the receipt type,
// and any other value gives "Fiscal".
void TfrmAltaFacturacion::cbxTipoComprobanteChange() {
    auto *u = ui.get();
    const bool complementaria = EsComplementaria();
    u->grpCliente->setVisible(!complementaria);
    u->gbxFacComplementaria->setVisible(complementaria);
    IDTipoFactura = func->IDTipoFactura(complementaria                              ? QStringLiteral("Complementaria")
                                        : TipoDocumento == QStringLiteral("Recibo") ? QStringLiteral("Recibo")
                                                                                    : QStringLiteral("Fiscal"));
    u->gbxInfoRedaccion->setVisible(!complementaria && EsServicios());
    u->gbxInfoProductos->setVisible(!complementaria && !EsServicios());
    if (complementaria) {
        LimpiarComplementaria();
        // The customer group is hidden for this type, so the detail page is brought forward.
        u->pgcFactura->setCurrentWidget(u->tbsDetalleFactura);
    }
}

// A typed series and number: a saved document is shown read-only; a free
// number is the one the save asks for.
void TfrmAltaFacturacion::edtNumFacturaKeyPress() {
    auto *u = ui.get();
    // The series is taken even when the number is empty and the method stops on the next line.
    Serie = u->edtSerie->text().trimmed();
    if (u->edtNumFactura->text().trimmed().isEmpty()) return;
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumFactura, numero)) {
        u->edtNumFactura->setFocus();
        return;
    }
    // A saved document ends the method here. Otherwise the number is new: with a saved document on
    // screen and 500 typed but not found, the window is cleared, 500 is written back, and
    // NumFactura and NumMostrado both become 500.
    if (BuscarFactura(numero)) return;
    if (IDFactura > 0) {
        // Back from a document shown to a new one with the number typed.
        LimpiarCaptura();
        u->edtNumFactura->setText(QString::number(numero));
    }
    NumMostrado = NumFactura = numero;
    // The series and number fields share this handler. Enter in the series moves on to the number,
    // and Enter in the number moves on to the date.
    if (u->edtSerie->hasFocus())
        u->edtNumFactura->setFocus();
    else if (disponibleFac(u->dtpFecha))
        u->dtpFecha->setFocus();
}

// Redoes what depends on the document's date: the exchange rate, the year's VAT and, for a fuel
// station, the IEPS. It ends with the VAT handler of the panel in use, so that panel follows the
// new date.
void TfrmAltaFacturacion::dtpFechaChange() {
    auto *u = ui.get();
    const QDate fecha = u->dtpFecha->date();
    if (TipoMoneda.trimmed().toUpper() != QStringLiteral("PESOS")) {
        // Outside pesos, the day's rate replaces whatever the field held, a rate typed by hand
        // included.
        const qv::Rate tc = func->TipoCambioDia(IDMoneda, fecha);
        u->edtTipoCambio->setText(qv::conMascara(tc.toCurrency()));
        TipoCambio = tc.toCurrency();
    }
    // The year's rate is compared with the last one seen and then stored, so the message appears
    // once per change. Going from a year at 15 to one at 16 warns; moving the date within the
    // second year does not.
    const qv::Currency tasa = func->PorcentajeAnual(QStringLiteral("IVA"), fecha.year());
    if (tasa != PorcIVAEjercicio) qv::ui::message(QStringLiteral("Cambió el porcentaje de IVA"));
    PorcIVAEjercicio = tasa;
    u->lbledtIVAFactura->setText(QStringLiteral("IVA (") + PorcIVA.toString(0) + QStringLiteral(" %)"));
    // A fuel line takes the IEPS per litre of its date's month.
    if (EsRuzuvazivi) LeerTasasIEPS();
    if (EsServicios())
        cbxTieneIVASChange();
    else
        cbxTieneIVABChange();
}

// Index 1 and index 2 both set the currency to dollars; only index 2 also sets ConvertirDlls. The
// pesos values assigned first cover index 0 and an empty selection.
void TfrmAltaFacturacion::cbxTipoMonedaChange() {
    auto *u = ui.get();
    TipoMoneda = QStringLiteral("Pesos");
    ConvertirDlls = false;
    if (u->cbxTipoMoneda->currentIndex() == 1) TipoMoneda = QStringLiteral("Dólares");
    if (u->cbxTipoMoneda->currentIndex() == 2) {
        TipoMoneda = QStringLiteral("Dólares");
        ConvertirDlls = true;
    }
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    const QString simbolo = func->SimboloMoneda(TipoMoneda);
    u->lbledtTotal->setText(QStringLiteral("Total a Pagar(") + simbolo + QStringLiteral(")"));
    // The total is column 10 in the services grid and 11 in the goods grid, so a column added
    // before it in PreparaRejilla has to be reflected here. The null test covers a grid whose
    // header item does not exist yet.
    const int total = EsServicios() ? 10 : 11;
    if (auto *h = u->grdDetalleFactura->horizontalHeaderItem(total))
        h->setText(QStringLiteral("Total(") + simbolo + QStringLiteral(")"));
    const bool pesos = TipoMoneda.trimmed().toUpper() == QStringLiteral("PESOS");
    u->edtTipoCambio->setVisible(!pesos);
    u->lbledtTipoCambio->setVisible(!pesos);
    // The currency and its symbol go into the totals, including the amount in words, so they are
    // worked out again even though no line changed.
    CalcularTotales();
}

// Enter on the customer number. Without a customer the method stops after the load. With a
// salesman already known, from the session or the customer, it jumps to the detail page; otherwise
// it asks for the salesman.
void TfrmAltaFacturacion::edtNumClienteKeyPress() {
    CargarCliente();
    if (IDCliente <= 0) return;
    if (IDVendedor > 0) {
        auto *u = ui.get();
        u->pgcFactura->setCurrentWidget(u->tbsDetalleFactura);
    } else if (disponibleFac(ui->edtNumVendedor)) {
        ui->edtNumVendedor->setFocus();
    }
}

// The load is a separate method because it returns early on several paths. Done here, the PEMEX
// detail is dropped and its rule applied again on each of them, a customer not found included.
void TfrmAltaFacturacion::CargarCliente() {
    CargarClienteDatos();
    DetallePemex.clear();
    ReglaPemex();
}

// Looks the number up within the company and the window's opening currency, so a customer kept in
// another currency counts as not found. That path zeroes the ids and disables editing of the
// customer's data. A number that cannot be read returns earlier, leaving the previous customer's
// ids in place.
void TfrmAltaFacturacion::CargarClienteDatos() {
    auto *u = ui.get();
    EsCancelada = false;
    if (!qv::sales::numeroClienteTecleado(u->edtNumCliente, u->btnBuscarClientes, NumCliente)) return;
    qv::db::Query &q = qry->ClientesporNum;
    q.close();
    q.bind(QStringLiteral("pNumCliente"), NumCliente);
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDMoneda"), IDMonedaCliente);
    q.open();
    if (q.eof()) {
        IDCliente = IDCtaCliente = 0;
        RFCCliente.clear();
        TipoPersonaCliente.clear();
        qv::sales::muestraClienteEnGrupo(u, u->cbxPais, nullptr);
        q.close();
        HabilitarDatosCliente(false);
        return;
    }
    qv::sales::muestraClienteEnGrupo(u, u->cbxPais, &q);
    const qv::sales::ClienteDeVenta c = qv::sales::clienteDeVenta(q);
    IDCliente = c.id;
    IDCtaCliente = c.idCuenta;
    // This path returns before the credit, payment method and customer's salesman are loaded
    // below, and RFCCliente is not taken from the customer's row.
    if (EsVendedorGas()) {
        // The salesman's buyers go under this customer with their own RFC.
        q.close();
        TipoPersonaCliente = func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), IDCliente);
        LimpiaClienteVendedorGas();
        return;
    }
    RFCCliente = c.rfc;
    // The credit a sale on terms may use: the customer's limit (the
    // balance it owes is not taken off).
    CreditoDisponible = c.limiteCredito;
    u->edtLimiteCredito->setText(qv::conMascara(CreditoDisponible));
    u->edtCreditoDisponible->setText(qv::conMascara(CreditoDisponible));
    // A limit of 5,000.00 selects index 1, CRÉDITO; a limit of 0 selects index 0, CONTADO. It is
    // only a starting value, as the combo can still be changed.
    u->cbxTipoPagoFac->setCurrentIndex(CreditoDisponible > qv::Currency() ? 1 : 0);
    DiasCondEntrega = c.diasCondEntrega;
    DiasProntoPago = c.diasProntoPago;
    DescProntoPago = c.descProntoPago;
    q.close();
    TipoPersonaCliente = func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), IDCliente);
    CargarMetodoPagoCliente(IDCliente);
    // A customer without a salesman of its own leaves the current one untouched.
    const int vendedor = func->IDVendedorCliente(IDCliente);
    if (vendedor > 0) {
        IDVendedor = vendedor;
        qv::db::Query &v = qry->VendedoresporID;
        v.close();
        v.bind(QStringLiteral("pIDVendedor"), IDVendedor);
        v.open();
        NumVendedor = qv::documents::enteroCampo(v, "numvendedor");
        NomVendedor = qv::documents::textoCampo(v, "nomvendedor");
        v.close();
        u->edtNumVendedor->setText(NumVendedor > 0 ? QString::number(NumVendedor) : QString());
        u->edtNomVendedor->setText(NomVendedor);
    }
    // This is the generic RFC used in Mexico for sales to the general public. It identifies no
    // particular buyer, so the name and address may be typed; with any other RFC they are not
    // editable.
    HabilitarDatosCliente(RFCCliente == QStringLiteral("XAXX010101000"));
    // A customer registered under this name marks the document as cancelled. CalcularTotales then
    // works on an empty list, so the captured lines add nothing to the totals although they stay
    // in Lineas, and the focus goes straight to saving.
    if (u->edtNomCliente->text().trimmed() == QStringLiteral("CANCELADA")) {
        EsCancelada = true;
        CalcularTotales();
        u->btnGuardar->setFocus();
    }
    // A concept belongs to its customer; a product chosen stays.
    if (EsServicios()) {
        IDProducto = 0;
        u->edtNumRedaccion->clear();
        u->mmoRedaccion->clear();
    }
}

// The members are set before the combo is shown. If showing it changes the index, the handler in
// Conectar sets MetodoPago once more from cbxNomMetodoPago.
void TfrmAltaFacturacion::CargarMetodoPagoCliente(int idCliente) {
    const qv::sales::PagoDeCliente p = qv::sales::pagoDeCliente(qry->ClientesMetPago, idCliente);
    MetodoPago = p.metodoPago;
    NumCtaPago = p.numCtaPago;
    qv::sales::muestraMetodoPago(p, ui->cbxMetodoPago, cbxNomMetodoPago, ui->edtNumCtaPago);
}

void TfrmAltaFacturacion::HabilitarDatosCliente(bool editable) {
    qv::sales::datosClienteEditables(ui.get(), editable);
}

// Looks the salesman up within the company and branch. An empty field is searched as number 0.
// When no row is found, IDVendedor becomes 0 and the name is emptied, yet the focus still moves
// on. Text that is not a number returns the focus to the field and leaves IDVendedor as it was.
void TfrmAltaFacturacion::edtNumVendedorKeyPress() {
    auto *u = ui.get();
    NumVendedor = 0;
    if (!u->edtNumVendedor->text().trimmed().isEmpty() && !qv::ui::enteroDe(u->edtNumVendedor, NumVendedor)) {
        u->edtNumVendedor->setFocus();
        return;
    }
    qv::db::Query &q = qry->VendedoresporNum;
    q.close();
    q.bind(QStringLiteral("pNumVendedor"), NumVendedor);
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.open();
    IDVendedor = q.eof() ? 0 : qv::documents::enteroCampo(q, "idvendedor");
    NomVendedor = q.eof() ? QString() : qv::documents::textoCampo(q, "nomvendedor");
    q.close();
    u->edtNomVendedor->setText(NomVendedor);
    u->btnSiguiente->setFocus();
}

void TfrmAltaFacturacion::btnBuscarClientesClick() {
    qv::parties::abreBusquedaClientes(this, this, OrigenFac, IDMonedaCliente, TipoMoneda, true);
}

// A customer chosen or registered in the dialogs is taken as if its number
// had been typed.
void TfrmAltaFacturacion::RecibeCliente(const ClienteDevuelto &c) {
    if (c.origen != OrigenFac || c.idCliente <= 0) return;
    ui->edtNumCliente->setText(QString::number(c.numCliente));
    // The customer is read again by its number instead of being copied from the answer, so credit,
    // salesman and RFC rules apply as usual. Calling CargarCliente, not the Enter handler, keeps
    // the current page; the next line then checks that the load really found a customer.
    qv::ui::capturaNumerica(this, [this] { CargarCliente(); });
    if (IDCliente > 0 && disponibleFac(ui->btnSiguiente)) ui->btnSiguiente->setFocus();
}

// The salesman the search or the register hands back (none is a choice
// too: the number and name are emptied).
void TfrmAltaFacturacion::RecibeVendedor(const VendedorDevuelto &v) {
    if (v.origen != OrigenFac) return;
    IDVendedor = v.idVendedor;
    NumVendedor = v.numVendedor;
    NomVendedor = v.nomVendedor;
    ui->edtNumVendedor->setText(v.numVendedor > 0 ? QString::number(v.numVendedor) : QString());
    ui->edtNomVendedor->setText(v.nomVendedor);
    if (IDVendedor > 0 && disponibleFac(ui->btnSiguiente)) ui->btnSiguiente->setFocus();
}

// Works out all totals from the lines and shows them; closeEvent later reads the stored total. The
// caller may pass a symbol, and a null pointer takes the one of TipoMoneda. A cancelled document
// is computed from an empty list, leaving Lineas intact.
void TfrmAltaFacturacion::CalcularTotales(const QString *simbolo) {
    auto *u = ui.get();
    Totales = qv::documents::totalesFacturacion(EsCancelada ? std::vector<qv::documents::LineaFacturacion>() : Lineas,
                                            TipoMoneda, simbolo ? *simbolo : func->SimboloMoneda(TipoMoneda));
    // A fuel station states its sales with the fuel's IEPS in them.
    u->edtImporte->setText(qv::conMascara(EsRuzuvazivi ? Totales.importe + Totales.ieps : Totales.importe));
    u->edtDescuento->setText(qv::conMascara(Totales.descuento));
    u->edtSubtotal->setText(qv::conMascara(Totales.subtotal));
    u->edtIVAFactura->setText(qv::conMascara(Totales.iva));
    u->edtRetIVA->setText(qv::conMascara(Totales.retIVA));
    u->edtRetISR->setText(qv::conMascara(Totales.retISR));
    u->edtTotal->setText(qv::conMascara(Totales.total));
    u->lblTotalLetra->setText(Totales.totalLetra);
}

// Beyond LimpiarCaptura, this reads the folio range again for a fresh number and sets the date to
// now. The currency method is called by hand because code that sets the combo does not trigger it.
void TfrmAltaFacturacion::btnLimpiarClick() {
    auto *u = ui.get();
    LimpiarCaptura();
    LeerFoliosEmpresa();
    u->dtpFecha->setDateTime(Ahora());
    if (TipoMoneda.trimmed().toUpper() == QStringLiteral("PESOS")) u->cbxTipoMoneda->setCurrentIndex(0);
    cbxTipoMonedaChange();
    ConvertirDlls = false;
    u->edtNumFactura->setFocus();
}

// Goes through closeEvent, so this button and the window's own close control ask the same
// question.
void TfrmAltaFacturacion::btnSalirClick() {
    close();
}

// The question appears only when a save was refused, a customer is loaded, the total is above zero
// and the document has no id yet. With a total of 0 the window closes without asking. No and
// Cancel both keep it open with the focus on the save button.
void TfrmAltaFacturacion::closeEvent(QCloseEvent *event) {
    // Asked after a refused save, as the document then stays unsaved.
    if (GuardadoRechazado && IDCliente > 0 && Totales.total > qv::Currency() && IDFactura <= 0 &&
        qv::ui::confirmYesNoCancel(QStringLiteral("Tiene información pendiente de guardar ¿Desea salir?")) !=
            qv::ui::Answer::Yes) {
        ui->btnGuardar->setFocus();
        event->ignore();
        return;
    }
    // Raised before the window goes away, so the exchange rate field losing its focus and late
    // date changes no longer run their handlers.
    cerrando_ = true;
    LiberarDetalleFacPemex();
    event->accept();
}
