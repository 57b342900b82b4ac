/*
 * Captures one product or service in a modal window and either registers it or updates the one
 * already stored. IDProducto drives the whole flow: above zero the window shows and updates that
 * product, otherwise the save inserts a new one. The lookups by number, by key and by id copy a
 * query row into the members and the edits through muestraFila, while the save reads the edits
 * back into the members before it writes. Writes run inside a transaction on func's connection.
 * Closing by any route ends in FormClose, which hands the members to Receptor, so they must match
 * what was saved or shown last.
 */
#include "pickers/TfrmAltaProductosExpress.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/FormatosFactura.h"
#include "pickers/NumeroProducto.h"
#include "pickers/ReceptorProducto.h"
#include "pickers/TfrmBusquedaProductos.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaProductosExpress.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QShowEvent>
#include <QUrl>

#include <array>

TfrmAltaProductosExpress *frmAltaProductosExpress = nullptr;

// The members named here are the ones the opener fills; FormShow reads them, so they have to be
// set between construction and the first show.
QV_REGISTRA_VENTANA(TfrmAltaProductosExpress, frmAltaProductosExpress, QV_MODO(Origen), QV_MODO(TipoProducto),
                    QV_MODO(TipoFactura), QV_MODO(IDProducto), QV_MODO(IDCliente))

using namespace qv::documents;

TfrmAltaProductosExpress::TfrmAltaProductosExpress(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaProductosExpress>()) {
    ui->setupUi(this);
    // Closing deletes the object, so the window has to live on the heap and a caller must not use
    // its pointer after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    // Gives null when there is no parent or the parent does not implement the interface; FormClose
    // then delivers nothing unless the opener sets Receptor itself.
    Receptor = dynamic_cast<ReceptorAltaProducto *>(parent);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtNumProducto, [this] { edtNumProductoKeyPress(); });
    qv::ui::onEnter(u->edtClave, [this] { edtClaveKeyPress(); });
    qv::ui::onEnter(u->edtMarca, [u] { u->edtFamilia->setFocus(); });
    // Leaving the field and pressing Enter both rebuild the description. Running it twice is
    // harmless, because the text is derived afresh from the two edits.
    connect(u->edtFamilia, &QLineEdit::editingFinished, this, [this] { edtFamiliaExit(); });
    qv::ui::onEnter(u->edtFamilia, [this, u] {
        edtFamiliaExit();
        u->cbxUnidadMed->setFocus();
    });
    qv::ui::onEnter(u->cbxUnidadMed, [u] { u->edtPrecio->setFocus(); });
    for (QLineEdit *e : {u->edtPrecio, u->edtIEPS, u->edtPrecioIEPS}) {
        connect(e, &QLineEdit::editingFinished, this, [this] { edtPrecioExit(); });
        qv::ui::onEnter(e, [u] { u->mmoDescripcion->setFocus(); });
    }
    qv::ui::onEnter(u->edtClaveProdServ, [this] { edtClaveProdServKeyPress(); });
    // btnGuardarClick lets the conversion error of a bad amount escape, so it has to run inside
    // this wrapper and not be connected directly.
    connect(u->btnGuardar, &QPushButton::clicked, this,
            [this] { qv::ui::capturaNumerica(this, [this] { btnGuardarClick(); }); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    connect(u->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    u->btnSalir->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QPushButton *b : {u->btnGuardar, u->btnLimpiar, u->btnAplicar, u->btnSalir}) qv::ui::enterClicks(b);
    // Comes last because it fills widgets that setupUi created. Whatever depends on the opener's
    // values waits for FormShow, since those members are still at their defaults here.
    FormCreate();
}

TfrmAltaProductosExpress::~TfrmAltaProductosExpress() {
    // The global is cleared only if it still points at this window, so destroying one instance
    // does not drop the pointer to another.
    if (frmAltaProductosExpress == this) frmAltaProductosExpress = nullptr;
}

void TfrmAltaProductosExpress::FormCreate() {
    qv::ui::Lista unidades(ui->cbxUnidadMed);
    // The combo and the three lists are filled together and share their index: entry i of
    // cbxCveUnidad and of cbxIDUnidad belongs to the unit shown at i. muestraFila and
    // btnGuardarClick rely on that.
    func->LlenaCatClaveUnidad(unidades, cbxCveUnidad, cbxNomUnidad, cbxIDUnidad);
    // The IEPS of a price only when the company captures prices with their
    // taxes: the month's sugar IEPS rate.
    TasaIEPS = qv::Rate();
    const bool conIEPS = dbmAdministrativo->PrecioConImpuesto;
    if (conIEPS) {
        const QDate hoy = QDate::currentDate();
        TasaIEPS = qv::sales::tasaDePorcentaje(
            func->PorcentajePorMes(QStringLiteral("IEPS Azucares"), hoy.year(), hoy.month()));
    }
    // Without taxes in the price the IEPS edits are hidden but still exist, and the save reads
    // them all the same.
    for (QWidget *w : {static_cast<QWidget *>(ui->edtIEPS), static_cast<QWidget *>(ui->lblIEPS),
                       static_cast<QWidget *>(ui->edtPrecioIEPS), static_cast<QWidget *>(ui->lblPrecioIEPS)})
        w->setVisible(conIEPS);
}

void TfrmAltaProductosExpress::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Running FormShow on those would wipe what the user has typed.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaProductosExpress::FormShow() {
    // The defaults must be in place before LimpiarCaptura, which asks catalogo() for the next
    // number using both types.
    if (TipoProducto.isEmpty()) TipoProducto = QStringLiteral("Servicios");
    if (TipoFactura.isEmpty()) TipoFactura = QStringLiteral("Cliente");
    LimpiarCaptura();
    // LimpiarCaptura leaves IDProducto alone, so the id given by the opener survives it. The
    // product is loaded afterwards, because clearing later would empty the fields again.
    if (IDProducto > 0) MostrarProducto();
    ui->edtNumProducto->setFocus();
}

// Returns edits and members to a blank new product and proposes a number for it. IDProducto is not
// touched: a caller that wants the next save to insert must set it to 0 itself, as btnLimpiarClick
// does.
void TfrmAltaProductosExpress::LimpiarCaptura() {
    auto *u = ui.get();
    u->lblIEPS->setText(qv::sales::etiquetaIEPS(TasaIEPS));
    for (QLineEdit *e : {u->edtNumProducto, u->edtClave, u->edtMarca, u->edtFamilia, u->edtPrecio, u->edtIEPS,
                         u->edtPrecioIEPS, u->edtClaveProdServ})
        e->clear();
    u->mmoDescProdServ->clear();
    u->mmoDescripcion->clear();
    u->cbxUnidadMed->setCurrentIndex(u->cbxUnidadMed->count() > 0 ? 0 : -1);
    ClaveProducto.clear();
    Marca.clear();
    Familia.clear();
    UniMed.clear();
    Descripcion.clear();
    Precio = IEPS = PrecioIEPS = qv::Currency();
    ClaveProdServ.clear();
    DescProdServ.clear();
    IDCatProdServ = 0;
    ClaveUnidad.clear();
    IDCatClaveUnidad = 0;
    // The proposal is kept apart from NumProducto so that the save can tell an untouched number
    // from one typed over it. With 15 proposed and 20 typed, guardaNuevo passes both to toma.
    NumPropuesto = int(catalogo().propuesto(func->Conexion()));
    NumProducto = NumPropuesto;
    u->edtNumProducto->setText(QString::number(NumProducto));
}

// Copies the current row into the members and then into the edits. The query must be open and
// standing on a row; the callers check eof() first and close it afterwards.
void TfrmAltaProductosExpress::muestraFila(qv::db::Query &q) {
    auto *u = ui.get();
    const auto s = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    NumProducto = q.field(QStringLiteral("numproducto")).asInteger();
    ClaveProducto = s("claveproducto");
    Marca = s("marcaproducto");
    Familia = s("familia");
    UniMed = s("unimedproducto");
    Descripcion = s("descripcion");
    Precio = q.field(QStringLiteral("preciobase")).asCurrency();
    IEPS = q.field(QStringLiteral("ieps")).asCurrency();
    PrecioIEPS = q.field(QStringLiteral("precioieps")).asCurrency();
    IDCatProdServ = q.field(QStringLiteral("idcatalogoprodserv")).asInteger();
    ClaveProdServ = s("claveprodserv");
    DescProdServ = s("descprodserv");
    IDCatClaveUnidad = q.field(QStringLiteral("idcatclaveunidad")).asInteger();
    ClaveUnidad = s("claveunidad");
    u->edtNumProducto->setText(QString::number(NumProducto));
    u->edtClave->setText(ClaveProducto);
    u->edtMarca->setText(Marca);
    u->edtFamilia->setText(Familia);
    if (!ClaveProdServ.isEmpty()) {
        u->edtClaveProdServ->setText(ClaveProdServ);
        u->mmoDescProdServ->setPlainText(DescProdServ);
    }
    u->cbxUnidadMed->setCurrentIndex(u->cbxUnidadMed->count() > 0 ? 0 : -1);
    // The stored unit is found by its key, ignoring spaces around it, and the position found is
    // used as the combo index. A key that is not in the list leaves the first unit selected.
    if (!ClaveUnidad.trimmed().isEmpty())
        for (int i = 0; i < cbxCveUnidad.count(); ++i)
            if (cbxCveUnidad.item(i).trimmed() == ClaveUnidad.trimmed()) {
                u->cbxUnidadMed->setCurrentIndex(i);
                break;
            }
    u->edtPrecio->setText(conDecimales(Precio.toDouble(), 2, 4));
    u->edtIEPS->setText(conDecimales(IEPS.toDouble(), 2, 4));
    u->edtPrecioIEPS->setText(conDecimales(PrecioIEPS.toDouble(), 2, 4));
    u->mmoDescripcion->setPlainText(Descripcion);
}

void TfrmAltaProductosExpress::MostrarProducto() {
    qv::db::Query &q = qry->ProductosporID;
    // The query object belongs to qry and is reused, so it is closed before the new id is bound.
    // When the id matches no row, the fields stay as they are.
    q.close();
    q.bind(QStringLiteral("pIDProducto"), IDProducto);
    q.open();
    if (!q.eof()) muestraFila(q);
    q.close();
}

// Works on the row that edtNumProductoKeyPress has just opened in qry->ProductosporNum. It neither
// opens nor closes the query, so it does nothing useful when called on its own.
void TfrmAltaProductosExpress::MostrarProductoPorNumero() {
    qv::db::Query &q = qry->ProductosporNum;
    if (q.eof()) return;
    IDProducto = q.field(QStringLiteral("idproducto")).asInteger();
    muestraFila(q);
}

void TfrmAltaProductosExpress::edtNumProductoKeyPress() {
    auto *u = ui.get();
    NumProducto = qv::ui::enteroDe(u->edtNumProducto);
    if (NumProducto <= 0) return;
    qv::db::Query &q = qry->ProductosporNum;
    q.close();
    TfrmBusquedaProductos::LigaCatalogo(q, TipoProducto, TipoFactura, IDCliente);
    q.bind(QStringLiteral("pNumProducto"), NumProducto);
    q.open();
    if (q.eof()) {
        q.close();
        // The number was not found, so the form goes back to a blank product and the typed number
        // gives way to the proposed one. IDProducto is zeroed separately so that the next save
        // inserts instead of updating the product shown before.
        LimpiarCaptura();
        IDProducto = 0;
        u->edtClave->setFocus();
        return;
    }
    // Saved here because LimpiarCaptura overwrites NumProducto with the next proposal.
    const int encontrado = NumProducto;
    LimpiarCaptura();
    MostrarProductoPorNumero();
    q.close();
    u->edtNumProducto->setText(QString::number(encontrado));
    u->mmoDescripcion->setFocus();
}

void TfrmAltaProductosExpress::edtClaveKeyPress() {
    // The result replaces IDProducto even when the key is not found; a value of zero or less then
    // makes the next save register a new product.
    IDProducto = func->IDProductoPorClave(TipoProducto, TipoFactura, ui->edtClave->text().trimmed(), 0);
    MostrarProducto();
    ui->edtMarca->setFocus();
}

void TfrmAltaProductosExpress::edtFamiliaExit() {
    // Replaces whatever description was there with family and brand: "Pintura" and "Azul" give
    // "Pintura Azul". Text typed in the description should therefore come after these two fields,
    // which is the order the Enter key follows.
    ui->mmoDescripcion->setPlainText(ui->edtFamilia->text().trimmed() + QStringLiteral(" ") +
                                     ui->edtMarca->text().trimmed());
}

// A price that is no number is left as typed: the save refuses it with its
// message.
void TfrmAltaProductosExpress::edtPrecioExit() {
    bool ok = true;
    const QString texto = ui->edtPrecio->text().trimmed();
    if (texto.isEmpty()) {
        Precio = qv::Currency();
        return;
    }
    try {
        Precio = qv::ui::importeDe(ui->edtPrecio);
    } catch (const qv::TextConversionError &) {
        ok = false;
    }
    if (!ok) return;
    // A positive price is rewritten with the display mask, while zero or less empties the edit.
    // The save reads the edit again, so the masked text has to stay readable for importeDe.
    if (Precio > qv::Currency())
        ui->edtPrecio->setText(qv::conMascara(Precio));
    else
        ui->edtPrecio->clear();
}

void TfrmAltaProductosExpress::edtClaveProdServKeyPress() {
    ClaveProdServ = ui->edtClaveProdServ->text().trimmed();
    // DescProdServ is passed along with the key, and the memo then shows what that member holds
    // after the lookup.
    IDCatProdServ = func->IDCatProdServ(ClaveProdServ, DescProdServ);
    ui->mmoDescProdServ->setPlainText(DescProdServ);
}

// Picks an existing product by its key and closes with it, writing nothing. The stored row
// replaces the edits, and FormClose delivers that product; if the key is unknown, IDProducto is
// not positive and nothing is delivered.
void TfrmAltaProductosExpress::btnAplicarClick() {
    IDProducto = func->IDProductoPorClave(TipoProducto, TipoFactura, ui->edtClave->text().trimmed(), 0);
    MostrarProducto();
    close();
}

void TfrmAltaProductosExpress::btnLimpiarClick() {
    LimpiarCaptura();
    IDProducto = 0;
    ui->edtNumProducto->setFocus();
}

void TfrmAltaProductosExpress::btnHelpClick() {
    const QString doc = func->BuscaDocAyuda(QStringLiteral("frmAltaProductosExpress"), QString());
    if (!doc.trimmed().isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(doc));
}

// Every value is read (amounts strictly) before anything is written; the
// writes of one save are one unit of work and the message comes after it.
void TfrmAltaProductosExpress::btnGuardarClick() {
    auto *u = ui.get();
    NumProducto = qv::ui::enteroDe(u->edtNumProducto);
    ClaveProducto = u->edtClave->text();
    Marca = u->edtMarca->text();
    Familia = u->edtFamilia->text();
    UniMed = u->cbxUnidadMed->currentText();
    // importeDe throws on text that is not a number. The three amounts are read before the first
    // write, so such an error leaves the database untouched and the window open.
    Precio = qv::ui::importeDe(u->edtPrecio);
    IEPS = qv::ui::importeDe(u->edtIEPS);
    PrecioIEPS = qv::ui::importeDe(u->edtPrecioIEPS);
    Descripcion = u->mmoDescripcion->toPlainText();
    ClaveProdServ = u->edtClaveProdServ->text().trimmed();
    // Looked up again because the key may have been typed without pressing Enter. An empty key
    // gives 0, so the id of an earlier lookup is not stored by mistake.
    IDCatProdServ = ClaveProdServ.isEmpty() ? 0 : func->IDCatProdServ(ClaveProdServ, DescProdServ);
    // A unit typed that is none of the list's entries has no SAT unit.
    const int iu = u->cbxUnidadMed->currentIndex();
    // With "Pieza" selected and "Caja" typed over it, the texts differ and the id becomes 0.
    // Comparing the index alone would store the id of "Pieza".
    IDCatClaveUnidad = iu >= 0 && u->cbxUnidadMed->itemText(iu) == UniMed ? cbxIDUnidad.item(iu).toInt() : 0;
    ClaveUnidad = iu >= 0 ? cbxCveUnidad.item(iu) : QString();

    QString error;
    if (IDProducto <= 0) {
        if (!guardaNuevo(error)) {
            qv::ui::message(error);
            return;
        }
        // Compares the proposal with the number really taken, so it must follow guardaNuevo, which
        // updates NumProducto once the insert is committed.
        const QString aviso = qv::db::Numbering::takenNotice(NumPropuesto, NumProducto, QStringLiteral("el producto"));
        if (!aviso.isEmpty()) qv::ui::message(aviso);
        close();
        return;
    }
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información del producto ¿Desea continuar?")) !=
        qv::ui::Answer::Yes)
        return;
    if (!guardaCambio(error)) {
        qv::ui::message(error);
        return;
    }
    qv::ui::message(QStringLiteral("Se actualizó correctamente la información del producto"));
    close();
}

bool TfrmAltaProductosExpress::guardaNuevo(QString &error) {
    NomProducto = QStringLiteral("Redacción");
    Presentacion = QStringLiteral("No Aplica");
    EsInventario = EsDesgloseIVA = false;
    FechaRegistro = QDateTime::currentDateTime();
    IDCuentaContable = 0;
    // The product, its price row and its SAT keys land together: a product
    // without the price or keys typed for it is not kept.  The number shown
    // is taken inside it (the next free one when another user took it); one
    // typed over it is the catalogue's own, and the procedure refuses it
    // when another product holds it.
    qv::db::Transaction unidad(func->Conexion());
    const int numero = int(catalogo().toma(func->Conexion(), NumPropuesto, NumProducto));
    Tfunc::Producto p = catalogo().producto(numero, Descripcion, FechaRegistro);
    p.claveProducto = ClaveProducto;
    p.marcaProducto = Marca;
    p.uniMedProducto = UniMed;
    p.familia = Familia;
    const int id = qv::sales::altaProductoConPrecio(p, {Precio, IEPS, PrecioIEPS, TasaIEPS}, conClaves(), IDCatProdServ,
                                                    IDCatClaveUnidad);
    const bool ok = id > 0;
    if (!ok) {
        unidad.rollback();
        error = QStringLiteral(" ") + func->MensajeError;
        return false;
    }
    unidad.commit();
    // Set only after the commit. If the insert fails, IDProducto stays at zero or less, so a
    // second attempt inserts again and closing the window delivers no product.
    IDProducto = id;
    NumProducto = numero;
    return true;
}

bool TfrmAltaProductosExpress::guardaCambio(QString &error) {
    qv::db::Transaction unidad(func->Conexion());
    if (func->ModProductosDet(IDProducto, ClaveProducto, Marca, Familia, UniMed, Descripcion, Precio,
                              TasaIEPS, IEPS, PrecioIEPS) <= 0)
        error += QStringLiteral(" ") + func->MensajeError;
    else if (conClaves() && func->AltaProductoClave(IDProducto, IDCatProdServ, IDCatClaveUnidad) <= 0)
        error += QStringLiteral(" ") + func->MensajeError;
    if (!error.isEmpty()) {
        unidad.rollback();
        return false;
    }
    unidad.commit();
    return true;
}

void TfrmAltaProductosExpress::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

// The product saved or shown last goes back once to the caller that takes
// it.
void TfrmAltaProductosExpress::FormClose() {
    // A widget can receive more than one close event, and this flag keeps the receiver from
    // getting the product twice.
    if (entregado_) return;
    entregado_ = true;
    if (IDProducto <= 0 || !Receptor || Origen.trimmed().isEmpty()) return;
    ProductoRegistrado p;
    p.origen = Origen.trimmed();
    p.idProducto = IDProducto;
    p.clave = ClaveProducto;
    p.marca = Marca;
    p.unidad = UniMed;
    p.descripcion = Descripcion;
    p.precio = Precio.toDouble();
    p.ieps = IEPS.toDouble();
    p.precioIEPS = PrecioIEPS.toDouble();
    Receptor->RecibeProductoRegistrado(p);
}
