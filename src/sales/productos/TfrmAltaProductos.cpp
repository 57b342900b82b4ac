/*
 * Runs the window that captures, changes and deletes catalogue products, with the list of them in
 * a grid. IDProducto steers it: 0 means the capture is a new product, above 0 it is the product
 * being changed, and btnGuardarClick branches on it. InicializarProducto resets the capture to 0
 * and proposes the next number, so it has to run before a product is loaded. Price, IEPS and total
 * are tied together by pasoPrecio. Saves run inside one transaction, after which just the affected
 * row of the list is read again.
 */
#include "sales/productos/TfrmAltaProductos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/FormatosFactura.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/WriteGuard.h"
#include "sales/productos/CalculoProductos.h"
#include "sales/productos/ModeloProductos.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaProductos.h"

#include <QHeaderView>
#include <QShowEvent>

#include <algorithm>
#include <array>

TfrmAltaProductos *frmAltaProductos = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaProductos, frmAltaProductos, QV_MODO(TipoProducto), QV_MODO(TipoFactura),
                    QV_MODO(IDCliente))

namespace {

// Names this window as the asker when the key search is opened; RecibeClavesProdServ compares
// against it to ignore answers meant for others.
const QString OrigenProductos = QStringLiteral("Alta Productos");
// The catalogue's column widths.
const std::array<int, qv::sales::ModeloProductos::NumColumnas> Anchos = {25, 35, 45, 70, 70, 315, 64,
                                                                         70, 70, 70, 0,  0,  0};

// An amount field read strictly: letters and negative amounts are refused
// at the field (the save or the price step stops there).
qv::Currency importeNoNegativo(QLineEdit *campo) {
    // The exception carries the field, so a caller needs to run under conCapturaNumerica or
    // capturaNumerica, as the handlers connected in the constructor do.
    const qv::Currency c = qv::ui::importeDe(campo);
    if (c < qv::Currency())
        throw qv::ui::CampoNoNumerico(
            qv::TextConversionError(campo->text(), QStringLiteral("El importe no puede ser negativo.")), campo);
    return c;
}

QString dosDecimales(qv::Currency c) {
    return qv::conMascara(c);
}

}  // namespace

TfrmAltaProductos::TfrmAltaProductos(QWidget *parent)
    : QWidget(parent, Qt::Window),
      ui(std::make_unique<Ui::TfrmAltaProductos>()),
      modelo_(new qv::sales::ModeloProductos(this)) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    u->grdProductos->setModel(modelo_);
    using M = qv::sales::ModeloProductos;
    // The widths are matched to the columns by position; the three zeros at the end belong to the
    // columns hidden next.
    for (int c = 0; c < M::NumColumnas; ++c) u->grdProductos->setColumnWidth(c, Anchos[size_t(c)]);
    for (int c : {int(M::ColIDProducto), int(M::ColIDCuenta), int(M::ColEsExenta)})
        u->grdProductos->setColumnHidden(c, true);
    u->grdProductos->verticalHeader()->hide();

    qv::ui::onEnter(u->edtNumProducto, [this] { edtNumProductoKeyPress(); });
    qv::ui::onEnter(u->edtClave, [this] { edtClaveKeyPress(); });
    qv::ui::onEnter(u->edtMarca, [u] { u->edtFamilia->setFocus(); });
    qv::ui::onEnter(u->edtFamilia, [u] { u->mmoDescripcion->setFocus(); });
    qv::ui::onEnter(u->cbxUnidadMed, [u] { u->edtPrecio->setFocus(); });
    // The focus moves on only when the price could be read; a bad amount keeps the clerk in the
    // field.
    qv::ui::onEnter(u->edtPrecio, [this, u] {
        if (qv::ui::capturaNumerica(this, [this] { edtPrecioExit(); })) u->edtIEPS->setFocus();
    });
    qv::ui::onEnter(u->edtIEPS, [this, u] {
        if (qv::ui::capturaNumerica(this, [this] { edtIEPSExit(); })) u->edtPrecioIEPS->setFocus();
    });
    qv::ui::onEnter(u->edtPrecioIEPS, [u] { u->edtClaveProdServ->setFocus(); });
    qv::ui::onEnter(u->edtClaveProdServ, [this] { edtClaveProdServKeyPress(); });
    connect(u->edtPrecio, &QLineEdit::editingFinished, this,
            qv::ui::conCapturaNumerica(this, [this] { edtPrecioExit(); }));
    connect(u->edtIEPS, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [this] { edtIEPSExit(); }));
    // clicked and not toggled: setChecked does not emit it, so loading a stored product or
    // clearing the capture does not recalculate the IEPS.
    connect(u->chkTieneIEPS, &QCheckBox::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { chkTieneIEPSClick(); }));
    connect(u->btnCveProdServ, &QPushButton::clicked, this, [this] { btnCveProdServClick(); });
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnEliminarSel, &QPushButton::clicked, this, [this] { btnEliminarSelClick(); });
    connect(u->btnSalida, &QPushButton::clicked, this, [this] { close(); });
    // Only the row matters, so a click on any column, the check column included, loads that
    // product into the capture.
    connect(u->grdProductos, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { grdProductosSelectCell(i.row()); });
    connect(u->grdProductos, &QAbstractItemView::activated, this,
            [this](const QModelIndex &i) { grdProductosSelectCell(i.row()); });
    for (QPushButton *b : {u->btnGuardar, u->btnLimpiar, u->btnEliminarSel, u->btnSalida, u->btnCveProdServ})
        qv::ui::enterClicks(b);
    qv::ui::anchoDeImportes(this);
    // Left for last, since it fills the unit list and resets fields that the lines above have set
    // up.
    FormCreate();
}

TfrmAltaProductos::~TfrmAltaProductos() {
    // A field that loses the focus while the window goes must not run its
    // handler on a form already destroyed.
    for (QObject *o : findChildren<QObject *>()) QObject::disconnect(o, nullptr, this, nullptr);
    // Cleared only when it still points to this window, as another instance may have taken the
    // global.
    if (frmAltaProductos == this) frmAltaProductos = nullptr;
}

void TfrmAltaProductos::FormCreate() {
    // The rate stays 0 for a company that does not charge IEPS, so a ticked IEPS box then yields
    // an IEPS of 0.
    TasaIEPS = qv::Rate();
    if (dbmAdministrativo->GravaIEPS) {
        const QDate hoy = QDate::currentDate();
        // The percentage is turned into the fraction that calculaIEPS multiplies by: 8 becomes
        // 0.08.
        TasaIEPS = qv::sales::tasaDePorcentaje(
            func->PorcentajePorMes(QStringLiteral("IEPS Azucares"), hoy.year(), hoy.month()));
    }
    qv::ui::Lista unidades(ui->cbxUnidadMed);
    // The combo and the three lists are filled together and share positions: entry i of each
    // describes the same unit. muestraUnidad and btnGuardarClick depend on that.
    func->LlenaCatClaveUnidad(unidades, cbxCveUnidad, cbxNomUnidad, cbxIDUnidad);
    ui->lblEmpresa->setText(func->QuitaSufijoSociedad(dbmAdministrativo->RazonSocial).toUpper());
    // Needs the rate for its label and the filled unit list to select the first unit, hence its
    // place at the end.
    InicializarProducto();
}

void TfrmAltaProductos::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A spontaneous event, such as restoring the window, must not wipe a capture in progress.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaProductos::FormShow() {
    // The defaults have to be in place before the list is read, because its query filters by both
    // texts and blank ones would match other rows or none.
    if (TipoProducto.trimmed().isEmpty()) TipoProducto = QStringLiteral("Servicios");
    if (TipoFactura.trimmed().isEmpty()) TipoFactura = QStringLiteral("Cliente");
    InicializarProducto();
    LlenarProductos();
    ui->edtNumProducto->setFocus();
}

void TfrmAltaProductos::InicializarProducto() {
    auto *u = ui.get();
    // From here on the capture counts as a new product, until a lookup or a click on the list sets
    // an id again.
    IDProducto = 0;
    u->lblIEPS->setText(qv::sales::etiquetaIEPS(TasaIEPS));
    for (QLineEdit *e : {u->edtNumProducto, u->edtClave, u->edtMarca, u->edtFamilia, u->edtPrecio, u->edtIEPS,
                         u->edtPrecioIEPS, u->edtClaveProdServ})
        e->clear();
    u->mmoDescripcion->clear();
    u->lblDescProdServ->clear();
    // An index of -1 selects nothing, for the case of an empty unit list.
    u->cbxUnidadMed->setCurrentIndex(u->cbxUnidadMed->count() > 0 ? 0 : -1);
    u->chkTieneIEPS->setChecked(false);
    u->chkEsExenta->setChecked(false);
    Precio = IEPS = PrecioIEPS = qv::Currency();
    ClaveProdServ.clear();
    IDCatProdServ = 0;
    // The proposed number is kept apart from NumProducto, which takes what the clerk types;
    // guardaNuevo passes both so that an untouched proposal can be told from a number typed over
    // it.
    NumPropuesto = int(catalogo().propuesto(func->Conexion()));
    NumProducto = NumPropuesto;
    u->edtNumProducto->setText(QString::number(NumPropuesto));
    u->btnGuardar->setText(QStringLiteral("Guardar"));
}

void TfrmAltaProductos::LlenarProductos() {
    modelo_->llena(func->Conexion(), dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, TipoProducto,
                   TipoFactura, IDCliente);
    // The columns keep their widths, widened where a key or a name needs
    // more (the view samples the rows it measures).
    auto *g = ui->grdProductos;
    // The check column and the hidden ones are left out. A 70-wide column whose contents need 110
    // grows to 110; one that needs 40 stays at 70.
    for (int c = qv::sales::ModeloProductos::ColNumero; c <= qv::sales::ModeloProductos::ColPrecioIEPS; ++c) {
        g->resizeColumnToContents(c);
        g->setColumnWidth(c, std::max(Anchos[size_t(c)], g->columnWidth(c)));
    }
}

void TfrmAltaProductos::muestraUnidad(const QString &unidad, bool sinMayusculas) {
    auto *c = ui->cbxUnidadMed;
    const Qt::CaseSensitivity s = sinMayusculas ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // A stored unit may match either the text the combo shows or the unit's name at the same
    // position; the first match wins.
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).compare(unidad, s) == 0 || cbxNomUnidad.item(i).compare(unidad, s) == 0) {
            c->setCurrentIndex(i);
            return;
        }
    // A unit the list does not hold is shown as stored (no SAT unit).
    if (unidad.trimmed().isEmpty()) return;
    // All four lists grow together to keep their positions aligned. The id "0" marks a unit
    // outside the SAT catalogue, which btnGuardarClick refuses when the product has a SAT key. The
    // entry stays in the combo, so the next product with this unit finds it.
    c->addItem(unidad);
    cbxCveUnidad.add(QString());
    cbxNomUnidad.add(unidad);
    cbxIDUnidad.add(QStringLiteral("0"));
    c->setCurrentIndex(c->count() - 1);
}

void TfrmAltaProductos::muestraClaveProdServ(const QString &clave) {
    ClaveProdServ = clave.trimmed();
    ui->edtClaveProdServ->setText(ClaveProdServ);
    QString descripcion;
    // An empty key skips the lookup. A key that is not found stays in the field with a blank
    // description, and the save then refuses it.
    IDCatProdServ = ClaveProdServ.isEmpty() ? 0 : func->IDCatProdServ(ClaveProdServ, descripcion);
    ui->lblDescProdServ->setText(IDCatProdServ > 0 ? descripcion : QString());
}

// The query must stand on a row; the caller opens and closes it. Setting IDProducto makes the next
// save a change of this product.
void TfrmAltaProductos::MostrarProductoPorNumero(qv::db::Query &q) {
    auto *u = ui.get();
    IDProducto = q.field(QStringLiteral("idproducto")).asInteger();
    u->edtClave->setText(q.field(QStringLiteral("claveproducto")).asString());
    u->edtMarca->setText(q.field(QStringLiteral("marcaproducto")).asString());
    u->edtFamilia->setText(q.field(QStringLiteral("familia")).asString());
    Precio = q.field(QStringLiteral("preciobase")).asCurrency();
    u->edtPrecio->setText(dosDecimales(Precio));
    u->mmoDescripcion->setPlainText(q.field(QStringLiteral("descripcion")).asString());
    muestraUnidad(q.field(QStringLiteral("unimedproducto")).asString(), true);
    muestraClaveProdServ(q.field(QStringLiteral("claveprodserv")).asString());
}

void TfrmAltaProductos::edtNumProductoKeyPress() {
    int numero = 0;
    // Text that is no whole number, or one of 0 or less, ends here with the capture untouched.
    if (!qv::ui::enteroDe(ui->edtNumProducto, numero) || numero <= 0) return;
    qv::db::Query &q = qry->ProductosporNum;
    q.close();
    // The same number may exist in another catalogue, so the search is tied to the product type,
    // invoice type and customer of this window.
    TfrmBusquedaProductos::LigaCatalogo(q, TipoProducto, TipoFactura, IDCliente);
    q.bind(QStringLiteral("pNumProducto"), numero);
    q.open();
    const bool encontrado = !q.eof();
    if (!encontrado) {
        q.close();
        // A new product: the capture starts afresh with the next free
        // number (the save numbers it anyway).
        InicializarProducto();
        ui->edtClave->setFocus();
        return;
    }
    // The reset goes first: it sets IDProducto to 0 and clears the fields, and would undo the
    // loading if it came after.
    InicializarProducto();
    MostrarProductoPorNumero(q);
    q.close();
    ui->mmoDescripcion->setFocus();
}

void TfrmAltaProductos::edtClaveKeyPress() {
    IDProducto = func->IDProductoPorClave(TipoProducto, TipoFactura, ui->edtClave->text().trimmed(), 0);
    // A negative result is brought to 0, the value used everywhere here for a product without an
    // id.
    if (IDProducto < 0) IDProducto = 0;
    ui->edtMarca->setFocus();
}

void TfrmAltaProductos::pasoPrecio() {
    auto *u = ui.get();
    // The price is read before anything else changes, so a refused amount leaves the previous IEPS
    // and total standing.
    Precio = importeNoNegativo(u->edtPrecio);
    if (Precio > qv::Currency())
        u->edtPrecio->setText(dosDecimales(Precio));
    else
        u->edtPrecio->clear();
    // With a price of 100 and a rate of 0.08 the IEPS is 8 and the total 108; with the box
    // unticked they are 0 and 100.
    const qv::sales::PrecioConIEPS r = qv::sales::calculaIEPS(Precio, TasaIEPS, u->chkTieneIEPS->isChecked());
    IEPS = r.ieps;
    PrecioIEPS = r.total;
    u->edtIEPS->setText(dosDecimales(IEPS));
    u->edtPrecioIEPS->setText(dosDecimales(PrecioIEPS));
}

void TfrmAltaProductos::edtPrecioExit() {
    pasoPrecio();
}

void TfrmAltaProductos::edtIEPSExit() {
    // The typed IEPS is only checked for being a valid amount; pasoPrecio then replaces it with
    // the one worked out from price and rate.
    importeNoNegativo(ui->edtIEPS);
    pasoPrecio();
}

void TfrmAltaProductos::chkTieneIEPSClick() {
    pasoPrecio();
}

void TfrmAltaProductos::edtClaveProdServKeyPress() {
    muestraClaveProdServ(ui->edtClaveProdServ->text());
    ui->btnGuardar->setFocus();
}

void TfrmAltaProductos::btnCveProdServClick() {
    // The search opens with an empty choice; a key picked there comes back through
    // RecibeClavesProdServ under the same origin.
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmBusquedaClaveProdServ"),
        {{QStringLiteral("Origen"), OrigenProductos}, {QStringLiteral("ClaveProdServElegida"), QString()}});
}

// The search may have changed the company's keys; the key it names (one
// double-clicked there) becomes the product's.
void TfrmAltaProductos::RecibeClavesProdServ(const QString &origen, const QString &claveElegida) {
    // A search closed without choosing a key brings an empty text, which must not erase the key
    // already in the capture.
    if (origen != OrigenProductos || claveElegida.trimmed().isEmpty()) return;
    muestraClaveProdServ(claveElegida);
    ui->btnGuardar->setFocus();
}

void TfrmAltaProductos::grdProductosSelectCell(int fila) {
    if (fila < 0 || fila >= modelo_->filas()) return;
    // The id is taken from the list, but the product is read again from the database: the list
    // rows do not hold the SAT key, and another user may have changed the rest.
    const int id = modelo_->fila(fila).idProducto;
    InicializarProducto();
    // The empty row leaves a clean capture for a new product.
    if (id <= 0) return;
    auto *u = ui.get();
    qv::db::Query &q = qry->ProductosporID;
    q.close();
    q.bind(QStringLiteral("pIDProducto"), id);
    q.open();
    // A product no longer found leaves the capture reset, with IDProducto at 0.
    if (q.eof()) {
        q.close();
        return;
    }
    IDProducto = id;
    const auto s = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    u->edtNumProducto->setText(QString::number(q.field(QStringLiteral("numproducto")).asInteger()));
    u->edtClave->setText(s("claveproducto"));
    u->edtMarca->setText(s("marcaproducto"));
    u->edtFamilia->setText(s("familia"));
    u->mmoDescripcion->setPlainText(s("descripcion"));
    muestraUnidad(s("unimedproducto"), false);
    Precio = q.field(QStringLiteral("preciobase")).asCurrency();
    IEPS = q.field(QStringLiteral("ieps")).asCurrency();
    PrecioIEPS = q.field(QStringLiteral("precioieps")).asCurrency();
    // Copied before the query is closed, since muestraClaveProdServ does its own lookup
    // afterwards.
    const QString clave = s("claveprodserv");
    q.close();
    u->edtPrecio->setText(qv::documents::conDecimales(Precio.toDouble(), 2, 4));
    // The box is derived from the stored amount. The stored IEPS and total are shown as they are,
    // not recalculated with the current rate, until the clerk touches a price field or the box.
    u->chkTieneIEPS->setChecked(IEPS > qv::Currency());
    u->edtIEPS->setText(qv::documents::conDecimales(IEPS.toDouble(), 2, 4));
    u->edtPrecioIEPS->setText(qv::documents::conDecimales(PrecioIEPS.toDouble(), 2, 4));
    muestraClaveProdServ(clave);
    u->btnGuardar->setText(QStringLiteral("Modificar"));
}

void TfrmAltaProductos::ActualizarFilaProducto(int idProducto, int fila) {
    qv::db::Query &q = qry->ProductosporID;
    // This query is shared with grdProductosSelectCell, so it is closed before binding the new id.
    q.close();
    q.bind(QStringLiteral("pIDProducto"), idProducto);
    q.open();
    // When the product is not found the row keeps what it had.
    if (!q.eof()) modelo_->escribe(fila, q);
    q.close();
}

void TfrmAltaProductos::btnLimpiarClick() {
    InicializarProducto();
    ui->edtNumProducto->setFocus();
}

// Every value is read (amounts strictly, the SAT key against the SAT's
// catalogue) before anything is written; the writes of one save are one
// unit of work and its messages come after it.
void TfrmAltaProductos::btnGuardarClick() {
    auto *u = ui.get();
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumProducto, numero)) return;
    NumProducto = numero;
    Clave = u->edtClave->text().trimmed();
    Marca = u->edtMarca->text();
    Familia = u->edtFamilia->text();
    UniMed = u->cbxUnidadMed->currentText();
    Descripcion = u->mmoDescripcion->toPlainText();
    // A refused amount throws out of the method here, before any write; the wrapper set on the
    // button's connection handles it.
    Precio = importeNoNegativo(u->edtPrecio);
    IEPS = importeNoNegativo(u->edtIEPS);
    PrecioIEPS = importeNoNegativo(u->edtPrecioIEPS);
    ClaveProdServ = u->edtClaveProdServ->text().trimmed();
    QString descripcion;
    // Looked up again because the key may have been typed without pressing Enter, in which case
    // IDCatProdServ still belongs to an earlier key.
    IDCatProdServ = ClaveProdServ.isEmpty() ? 0 : func->IDCatProdServ(ClaveProdServ, descripcion);
    if (!ClaveProdServ.isEmpty() && IDCatProdServ <= 0) {
        qv::ui::message(QStringLiteral("La clave de producto o servicio ") + ClaveProdServ +
                        QStringLiteral(" no está en el catálogo del SAT"));
        u->edtClaveProdServ->setFocus();
        return;
    }
    const int iu = u->cbxUnidadMed->currentIndex();
    // The combo position gives the id in the parallel list: 0 with nothing selected, and also for
    // a unit muestraUnidad added itself.
    IDCatClaveUnidad = iu >= 0 ? cbxIDUnidad.item(iu).toInt() : 0;
    // Only a product with a SAT key needs a SAT unit; without a key a unit of id 0 is accepted.
    if (IDCatProdServ > 0 && IDCatClaveUnidad <= 0) {
        qv::ui::message(QStringLiteral("Elija una unidad de medida del catálogo del SAT para la clave ") +
                        ClaveProdServ);
        u->cbxUnidadMed->setFocus();
        return;
    }

    QString error;
    if (IDProducto <= 0) {
        int guardado = 0;
        if (!guardaNuevo(error, guardado)) {
            qv::ui::message(error);
            return;
        }
        const int id = IDProducto;
        qv::ui::message(QStringLiteral("Se guardó exitosamente el producto"));
        // Compares the proposed number with the one really stored, so the clerk learns when the
        // product got a different number; an empty text means there is nothing to tell.
        const QString aviso = qv::db::Numbering::takenNotice(NumPropuesto, guardado, QStringLiteral("el producto"));
        if (!aviso.isEmpty()) qv::ui::message(aviso);
        // filaParaNuevo supplies the row first, reusing a trailing empty one; the product is then
        // read back from the database into it.
        ActualizarFilaProducto(id, modelo_->filaParaNuevo());
        btnLimpiarClick();
        return;
    }
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información del producto ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    if (!guardaCambio(error)) {
        qv::ui::message(error);
        return;
    }
    const int fila = modelo_->filaDe(IDProducto);
    // The product may not be in the list on screen, in which case filaDe returns -1 and there is
    // no row to refresh.
    if (fila >= 0) ActualizarFilaProducto(IDProducto, fila);
    qv::ui::message(QStringLiteral("Se actualizó correctamente la información del producto"));
    btnLimpiarClick();
}

bool TfrmAltaProductos::guardaNuevo(QString &error, int &numero) {
    // Without the IEPS box the rate stored is 0, whatever the company's rate is.
    const qv::Rate tasa = ui->chkTieneIEPS->isChecked() ? TasaIEPS : qv::Rate();
    const QDateTime hoy = QDateTime::currentDateTime();
    // Declared outside the try block so that it outlives the transaction: unidad is destroyed
    // first, on success, refusal and exception alike.
    qv::ui::DeferredMessages avisos;
    try {
        qv::db::Transaction unidad(func->Conexion());
        // The number shown is taken here (the next free one when another
        // user took it meanwhile); one typed over it is sent as typed.
        numero = int(catalogo().toma(func->Conexion(), NumPropuesto, NumProducto));
        Tfunc::Producto p = catalogo().producto(numero, Descripcion, hoy);
        p.claveProducto = Clave;
        p.marcaProducto = Marca;
        p.uniMedProducto = UniMed;
        p.familia = Familia;
        // The product, its prices and, when there is one, its SAT key go in one call inside the
        // transaction; a result of 0 or less is a refusal whose text is in func->MensajeError.
        const int id = qv::sales::altaProductoConPrecio(p, {Precio, IEPS, PrecioIEPS, tasa}, IDCatProdServ > 0,
                                                        IDCatProdServ, IDCatClaveUnidad);
        const bool ok = id > 0;
        if (!ok) {
            error = func->MensajeError;
            return false;
        }
        unidad.commit();
        // Set only after the commit: a failed save leaves IDProducto at 0, and trying again is
        // still the save of a new product.
        IDProducto = id;
        return true;
    } catch (const qv::db::DbError &e) {
        error = e.text();
        return false;
    }
}

bool TfrmAltaProductos::guardaCambio(QString &error) {
    const qv::Rate tasa = ui->chkTieneIEPS->isChecked() ? TasaIEPS : qv::Rate();
    qv::ui::DeferredMessages avisos;
    try {
        qv::db::Transaction unidad(func->Conexion());
        // A change stores the rate next to the amounts, so an unticked box writes a rate of 0.
        bool ok = func->ModProductosDet(IDProducto, Clave, Marca, Familia, UniMed, Descripcion, Precio, tasa, IEPS,
                                        PrecioIEPS) > 0;
        // The SAT key is written only if the product itself was accepted and a key was given. If
        // this second write is refused the method returns without committing the first.
        if (ok && IDCatProdServ > 0) ok = func->AltaProductoClave(IDProducto, IDCatProdServ, IDCatClaveUnidad) > 0;
        if (!ok) {
            error = func->MensajeError;
            return false;
        }
        unidad.commit();
        return true;
    } catch (const qv::db::DbError &e) {
        error = e.text();
        return false;
    }
}

void TfrmAltaProductos::btnEliminarSelClick() {
    QString sinId;
    bool alguna = false;
    // A first pass only looks: one marked row without an id stops the whole deletion before
    // anything is removed.
    for (int i = 0; i < modelo_->filas(); ++i) {
        const auto &f = modelo_->fila(i);
        if (!f.marcada) continue;
        alguna = true;
        if (f.idProducto <= 0)
            sinId += (f.numProducto > 0 ? QString::number(f.numProducto) : QString()) + QStringLiteral(", ");
    }
    if (!sinId.isEmpty()) {
        qv::ui::message(QStringLiteral("No se pueden eliminar los productos: ") + sinId);
        return;
    }
    // Nothing marked means nothing to confirm.
    if (!alguna) return;
    if (qv::ui::confirmYesNoCancel(QStringLiteral(
            "Se eliminarán los productos/servicios seleccionados, ¿Desea continuar?")) != qv::ui::Answer::Yes)
        return;
    // Each deletion is its own write: a product a document uses stays,
    // unmarked, and the others go on.
    for (int i = 0; i < modelo_->filas(); ++i) {
        const auto &f = modelo_->fila(i);
        if (!f.marcada) continue;
        // A product that could not be deleted is reported and loses its mark, so that the removal
        // at the end takes out just the rows really deleted.
        if (func->EliminarProductos(f.idProducto) <= 0) {
            qv::ui::message(func->MensajeError + QStringLiteral(" ") + QString::number(f.numProducto) +
                            QStringLiteral(". "));
            modelo_->marca(i, false);
        }
    }
    // Rows leave the list after the loop, not during it, so the positions used above stay valid.
    modelo_->quitaMarcadas();
}
