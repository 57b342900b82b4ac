// The printed invoice window: the services and goods panels, the line grid,
// the checks before the save and the save itself.
#include "data/RedaccionCuenta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/FilaConsulta.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/WriteGuard.h"
#include "sales/ClienteVentanaVentas.h"
#include "sales/FormatoRFC.h"
#include "sales/facturacion/TfrmAltaFacturacion.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFacturacion.h"

#include <QHeaderView>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>

using qv::Currency;
using namespace qv::documents;

namespace {

const Currency CeroFac;

// isVisibleTo the window asks whether the widget would show once its window does, so the answer
// holds before the window itself is on screen. A field hidden for this kind of document, or one on
// a tab page that is not in front, counts as not available and gets no focus.
bool disponibleLin(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}

// The headings of the two layouts; the first visible columns' widths.  Both
// keep the same hidden columns after "Total", the services one then its own.
const QStringList OcultasComunes = {QStringLiteral("IDProducto"),         QStringLiteral("IDCuentaContable"),
                                    QStringLiteral("IDCtaIVA"),           QStringLiteral("¿Tiene Retencion?"),
                                    QStringLiteral("¿Es Exenta?"),        QStringLiteral("Porcentaje IVA"),
                                    QStringLiteral("Porcentaje Ret IVA"), QStringLiteral("Porcentaje Ret ISR"),
                                    QStringLiteral("Modifica subtotal"),  QStringLiteral("IDFacturaOriginal")};
// Column positions matter here, because MostrarLineas writes its cells by number. The 11 headings
// up to "Total" take columns 0 to 10, the ten common hidden ones 11 to 20, and the services' own
// 21 to 29. A heading added in the middle shifts the cell numbers after it, the editable columns
// and the visible count in PreparaRejilla.
const QStringList TitulosServicios = QStringList{QString(),
                                                 QStringLiteral("No."),
                                                 QStringLiteral("Código"),
                                                 QStringLiteral("Redacción"),
                                                 QStringLiteral("Cantidad"),
                                                 QStringLiteral("Precio"),
                                                 QStringLiteral("Subtotal"),
                                                 QStringLiteral("IVA"),
                                                 QStringLiteral("Ret. IVA"),
                                                 QStringLiteral("Ret. ISR"),
                                                 QStringLiteral("Total")} +
                                     OcultasComunes + QStringList{QStringLiteral("NumRemision"),
                                                                  QStringLiteral("Importe"),
                                                                  QStringLiteral("Descuento"),
                                                                  QStringLiteral("Unidad de medida"),
                                                                  QStringLiteral("PORC IEPS"),
                                                                  QStringLiteral("IEPS"),
                                                                  QStringLiteral("Precio Sin IEPS"),
                                                                  QStringLiteral("Subtotal sin IEPS"),
                                                                  QStringLiteral("Subtotal sin IEPS REAL")};
// One width for each of the 11 visible services columns. PreparaRejilla reads this array by column
// number up to its visible count, so the two must change together or the read runs past the end.
const int AnchosServicios[] = {25, 30, 60, 220, 80, 70, 80, 70, 70, 70, 80};
// The goods have one visible column more than the services, "Importe" before "Subtotal". The
// common hidden block therefore starts at 12 instead of 11, and the remission number lands in
// column 22.
const QStringList TitulosBienes = QStringList{QString(),
                                              QStringLiteral("No."),
                                              QStringLiteral("Clave"),
                                              QStringLiteral("Descripción"),
                                              QStringLiteral("Cantidad"),
                                              QStringLiteral("Precio Unit."),
                                              QStringLiteral("Importe"),
                                              QStringLiteral("Subtotal"),
                                              QStringLiteral("IVA"),
                                              QStringLiteral("Ret. IVA"),
                                              QStringLiteral("Ret. ISR"),
                                              QStringLiteral("Total")} +
                                  OcultasComunes + QStringList{QStringLiteral("Num Remisión")};
// Twelve widths, one for each visible goods column, read by position like the services ones.
const int AnchosBienes[] = {25, 30, 60, 175, 70, 70, 80, 80, 60, 60, 60, 80};

// The services cells a clerk may correct: code, wording, subtotal, IVA and
// both withholdings (the total follows).
const QSet<int> ColumnasEditables = {2, 3, 6, 7, 8, 9};

// The text a yes/no value takes in the hidden columns: "-1" for true and "0" for false.
QString booleanoFac(bool b) {
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

}  // namespace

// Connects each capture field twice, once for being left and once for Enter. A lookup may
// therefore run more than once for a single entry, so the handlers used here have to give the same
// result when repeated on the same text.
void TfrmAltaFacturacion::ConectarLineas() {
    auto *u = ui.get();
    using qv::ui::onEnter;
    // The closing flag is tested when the signal arrives, not when it is connected. A window being
    // closed takes the focus from its current field, and without the test that would start lookups
    // and number checks on a window that is going away.
    const auto alSalir = [this](QLineEdit *e, std::function<void()> f) {
        connect(e, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [this, f] {
                    if (!cerrando_) f();
                }));
    };
    // Each field does on Enter what it does when it is left, then moves on.
    const auto alEnter = [this](QWidget *w, std::function<void()> f) {
        qv::ui::onEnter(w, qv::ui::conCapturaNumerica(this, std::move(f)));
    };
    alSalir(u->edtNumRedaccion, [this] { edtNumRedaccionExit(); });
    // The lookup runs before the branch because IDProducto is its result: a known number leads to
    // its wording, an unknown or empty one to the picker button.
    alEnter(u->edtNumRedaccion, [this] {
        edtNumRedaccionExit();
        if (IDProducto > 0)
            ui->mmoRedaccion->setFocus();
        else
            ui->btnBuscarRedaccion->setFocus();
    });
    alSalir(u->edtCodCta, [this] { edtCodCtaExit(); });
    alEnter(u->edtCodCta, [this] {
        edtCodCtaExit();
        if (IDCuentaPartida > 0)
            ui->edtCantidadServ->setFocus();
        else
            ui->btnBuscarCuenta->setFocus();
    });
    // The amounts of the line in capture are read strictly as each field is
    // left: text that is not a number is refused there.
    for (QLineEdit *e : {u->edtCantidadServ, u->edtPrecioServ, u->edtDesctoServ, u->edtValorRedac, u->edtNumPartida})
        alSalir(e, [this] { MuestraPartida(CalcularPartida()); });
    // Builds the Enter action of a numeric field: work the line out again, show it, then move on.
    // The next field is passed as a plain pointer and captured by value, since the action runs
    // long after this method has returned.
    const auto recalculaY = [this](QWidget *siguiente) {
        return [this, siguiente] {
            MuestraPartida(CalcularPartida());
            siguiente->setFocus();
        };
    };
    alEnter(u->edtNumPartida, recalculaY(u->edtCantidadServ));
    alEnter(u->edtCantidadServ, recalculaY(u->edtPrecioServ));
    alEnter(u->edtPrecioServ, recalculaY(u->btnAgregarRedaccion));
    alEnter(u->edtDesctoServ, recalculaY(u->btnAgregarRedaccion));
    alEnter(u->edtValorRedac, recalculaY(u->btnAgregarRedaccion));
    // The activated signal comes from the user's choice, not from setCurrentIndex. Code that sets
    // the "Sí"/"No" box itself, such as edtCodCtaExit and the two clearing methods, has to call
    // the change handler afterwards or the rate box would keep its old value.
    connect(u->cbxTieneIVAS, &QComboBox::activated, this, [this] { cbxTieneIVASChange(); });
    connect(u->cbxPorcIVAS, &QComboBox::activated, this,
            qv::ui::conCapturaNumerica(this, [this] { MuestraPartida(CalcularPartida()); }));
    connect(u->btnAgregarRedaccion, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAgregarRedaccionClick(); }));
    onEnter(u->btnAgregarRedaccion, [this] { ui->btnAgregarRedaccion->click(); });

    // The goods panel follows the same pattern. Leaving the product key reloads wording, account,
    // unit and price, so the key has to be settled before a price is typed over the one it brings.
    alSalir(u->edtClaveProducto, [this] { edtClaveProductoExit(); });
    alEnter(u->edtClaveProducto, [this] {
        edtClaveProductoExit();
        ui->edtCantidad->setFocus();
    });
    for (QLineEdit *e : {u->edtCantidad, u->edtPrecio}) alSalir(e, [this] { MuestraPartida(CalcularPartida()); });
    alEnter(u->edtCantidad, recalculaY(u->edtPrecio));
    alEnter(u->edtPrecio, recalculaY(u->edtTotalB));
    // The total is worked out again from quantity, price and rate instead of being read from the
    // field. Enter on a line that comes to zero does nothing, so no message is raised until the
    // button itself is pressed.
    onEnter(u->edtTotalB, qv::ui::conCapturaNumerica(this, [this] {
                if (CalcularPartida().total > CeroFac) ui->btnAgregarPartida->click();
            }));
    connect(u->cbxTieneIVAB, &QComboBox::activated, this, [this] { cbxTieneIVABChange(); });
    onEnter(u->cbxTieneIVAB, [this] { ui->cbxPorcIVAB->setFocus(); });
    connect(u->cbxPorcIVAB, &QComboBox::activated, this,
            qv::ui::conCapturaNumerica(this, [this] { MuestraPartida(CalcularPartida()); }));
    connect(u->btnAgregarPartida, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAgregarPartidaClick(); }));
    onEnter(u->btnAgregarPartida, [this] { ui->btnAgregarPartida->click(); });
    connect(u->btnQuitarLineas, &QPushButton::clicked, this, [this] { btnQuitarLineasClick(); });
    connect(u->btnBuscarRedaccion, &QPushButton::clicked, this, [this] { btnBuscarRedaccionClick(); });
    connect(u->btnBuscarProd, &QPushButton::clicked, this, [this] { btnBuscarRedaccionClick(); });
    connect(u->btnBuscarCuenta, &QPushButton::clicked, this, [this] { btnBuscarCuentaClick(); });
    // itemChanged is also emitted when the program fills a cell, not just when the clerk edits
    // one. MostrarLineas therefore blocks the grid's signals while it rebuilds the rows.
    connect(u->grdDetalleFactura, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem *item) { grdDetalleFacturaCeldaEditada(item); });
}

// Lays out the columns for the kind of document in hand. Clearing the grid drops its cells as well
// as its headings, so the rows have to be filled again by MostrarLineas afterwards. The column
// count is set before the labels because labels beyond the existing columns would be lost.
void TfrmAltaFacturacion::PreparaRejilla() {
    auto *g = ui->grdDetalleFactura;
    const QStringList &t = EsServicios() ? TitulosServicios : TitulosBienes;
    g->clear();
    g->setColumnCount(int(t.size()));
    g->setHorizontalHeaderLabels(t);
    const int *anchos = EsServicios() ? AnchosServicios : AnchosBienes;
    // The number of leading headings before OcultasComunes in each layout. With 11 for services,
    // columns 11 to 29 are hidden; with 12 for goods, columns 12 to 22 are.
    const int visibles = EsServicios() ? 11 : 12;
    for (int c = 0; c < int(t.size()); ++c) {
        // The hidden state is written for shown columns too. Column 11 is hidden in the services
        // layout but is the goods' "Total", so a grid that changes layout would otherwise keep it
        // hidden.
        g->setColumnHidden(c, c >= visibles);
        if (c < visibles) g->setColumnWidth(c, anchos[c]);
    }
    // A services row's code, wording and amounts may be corrected in place.
    g->setEditTriggers(EsServicios() ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                           QAbstractItemView::AnyKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setFixedHeight(38);
    g->setFont(QFont(QStringLiteral("Tahoma"), 8));
}

// The rows of the grid from the lines held: one blank row when there is none.
void TfrmAltaFacturacion::MostrarLineas() {
    auto *g = ui->grdDetalleFactura;
    const bool servicios = EsServicios();
    // Without this each setItem below would reach grdDetalleFacturaCeldaEditada as if the clerk
    // had corrected the cell. The blocker lasts until the method returns, so it also covers the
    // calls after the loops.
    const QSignalBlocker quieto(g);
    g->setRowCount(std::max<int>(1, int(Lineas.size())));
    g->clearContents();
    // Writes one cell as a new item, which the table then owns. The item stays editable just in
    // the services layout and in the columns of ColumnasEditables; elsewhere the flag is removed,
    // whatever edit triggers the grid has.
    const auto pon = [g, servicios](int f, int c, const QString &t) {
        auto *item = new QTableWidgetItem(t);
        if (!servicios || !ColumnasEditables.contains(c)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        g->setItem(f, c, item);
    };
    // The check boxes are made anew, so a redraw forgets the rows that were ticked. The blank row
    // shown for an empty document gets one too, which is why btnQuitarLineasClick counts over the
    // lines and not over the rows.
    for (int f = 0; f < g->rowCount(); ++f) {
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        marca->setCheckState(Qt::Unchecked);
        g->setItem(f, 0, marca);
    }
    // Row f of the grid is Lineas[f]. Removing lines relies on that match, so the rows must not be
    // sorted or filtered on their own.
    for (int f = 0; f < int(Lineas.size()); ++f) {
        const LineaFacturacion &l = Lineas[std::size_t(f)];
        const QString m = qv::conMascara(l.total);
        pon(f, 1, QString::number(l.numPartida));
        pon(f, 2, l.codigo);
        pon(f, 3, l.redaccion);
        // Rounded for display alone, to two decimals for services and four for goods; the line
        // held in Lineas keeps its own quantity.
        pon(f, 4, l.cantidad.toString(servicios ? 2 : 4));
        // A fuel line is one whose IEPS is a fixed amount per unit and came out above zero. For a
        // subtotal of 100.00 with 5.00 of IEPS, column 6 shows 105.00 while the hidden column 28
        // keeps 100.0000.
        const bool combustible = l.modoIEPS == qv::documents::ModoIEPS::FactorPorUnidad && l.ieps > CeroFac;
        if (servicios) {
            // A fuel line: the price as typed and the sale with its IEPS;
            // the hidden columns keep them without it.
            pon(f, 5, qv::conMascara(combustible ? l.precioConIEPS : l.precio));
            pon(f, 6, qv::conMascara(combustible ? l.subtotal + l.ieps : l.subtotal));
            pon(f, 7, qv::conMascara(l.iva));
            pon(f, 8, qv::conMascara(l.retIVA));
            pon(f, 9, qv::conMascara(l.retISR));
            pon(f, 10, m);
        } else {
            pon(f, 5, qv::conMascara(l.precio, 6));
            pon(f, 6, qv::conMascara(l.importe));
            pon(f, 7, qv::conMascara(l.subtotal));
            pon(f, 8, qv::conMascara(l.iva));
            pon(f, 9, qv::conMascara(l.retIVA));
            pon(f, 10, qv::conMascara(l.retISR));
            pon(f, 11, m);
        }
        // First of the ten hidden columns that both layouts share, so one set of writes serves the
        // two. The IVA percentage, at o + 5, falls in column 16 for services and 17 for goods.
        const int o = servicios ? 11 : 12;
        pon(f, o, QString::number(l.idProducto));
        pon(f, o + 1, QString::number(l.idCuentaPartida));
        pon(f, o + 2, QString::number(l.idCuentaIVA));
        pon(f, o + 3, booleanoFac(l.retenciones.tiene));
        pon(f, o + 4, booleanoFac(l.exenta));
        pon(f, o + 5, qv::conMascara(l.porcIVA));
        pon(f, o + 6, l.retenciones.porcIVA.toString(4));
        pon(f, o + 7, qv::conMascara(l.retenciones.porcISR));
        pon(f, o + 8, QStringLiteral("0"));
        if (l.idFacturaOriginal > 0) pon(f, o + 9, QString::number(l.idFacturaOriginal));
        // Past the shared block the layouts part: column 22 is the remission number in a goods row
        // and the amount before discount in a services row.
        if (!servicios) pon(f, 22, QString::number(l.numRemision));
        if (servicios) {
            pon(f, 22, qv::conMascara(l.importe));
            pon(f, 23, qv::conMascara(l.descuento));
            pon(f, 24, l.unidad);
            pon(f, 25, combustible ? l.porcIEPS.toString(4) : QStringLiteral("0"));
            pon(f, 26, l.ieps.toString(4));
            pon(f, 27, l.precio.toString(4));
            pon(f, 28, l.subtotal.toString(4));
            pon(f, 29, l.subtotal.toString(4));
        }
    }
    PonSugerenciasTasas();
    g->resizeRowsToContents();
}

// Gathers what the line arithmetic needs to know about issuer, customer and currency.
// CalcularPartida and the checks of the save both take it from here, so a line is worked out and
// later judged by the same reading of these members.
qv::documents::PartesFacturacion TfrmAltaFacturacion::Partes() const {
    return {dbmAdministrativo->TipoPersona, TipoPersonaCliente, TipoMoneda};
}

// Turns the typed wording number into IDProducto and its text. An empty field gives 0 without a
// search. The old wording is cleared first, so a number that is not found leaves an empty text and
// not that of the previous concept.
void TfrmAltaFacturacion::edtNumRedaccionExit() {
    auto *u = ui.get();
    const QString codigo = u->edtNumRedaccion->text().trimmed();
    // The search is tied to the document type and to this customer, so the customer has to be
    // chosen before the number means anything. The goods lookup passes "Proveedor" and customer 0
    // instead.
    IDProducto = codigo.isEmpty() ? 0 : func->IDProductoPorClave(TipoProducto, TipoFactura, codigo, IDCliente);
    RedaccionEncontrada = IDProducto > 0;
    u->mmoRedaccion->clear();
    if (RedaccionEncontrada) {
        QString descripcion;
        func->DescProductoPorID(IDProducto, descripcion);
        u->mmoRedaccion->setPlainText(descripcion);
    }
}

// The concept picker over the customer's concepts (services) or the bought
// products (goods); its choice comes back through RecibeProducto.
void TfrmAltaFacturacion::btnBuscarRedaccionClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmBusquedaProductos"),
        {{QStringLiteral("Origen"), QStringLiteral("Facturas-Clientes")},
         {QStringLiteral("TipoProducto"), TipoProducto},
         {QStringLiteral("TipoFactura"), EsServicios() ? TipoFactura : QStringLiteral("Proveedor")},
         {QStringLiteral("IDCliente"), EsServicios() ? IDCliente : 0},
         {QStringLiteral("CatalogoConceptos"), QStringLiteral("CLIENTES")}},
        QString());
}

// Opens the account picker on the subaccounts of the sales account; the choice comes back through
// RecibeCuenta, which checks the same "Facturas-Clientes" origin. The focus is left on the amount
// first, and RecibeCuenta moves it to the quantity only once the account is resolved.
void TfrmAltaFacturacion::btnBuscarCuentaClick() {
    ui->edtValorRedac->setFocus();
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmBusquedaCuentas"),
                                             {{QStringLiteral("Origen"), QStringLiteral("Facturas-Clientes")},
                                              {QStringLiteral("IDCtaMayor"), IDCtaVentas},
                                              {QStringLiteral("NivelCuenta"), QStringLiteral("Subcuenta")},
                                              {QStringLiteral("TipoProducto"), TipoProducto},
                                              {QStringLiteral("TipoFactura"), TipoFactura},
                                              {QStringLiteral("FechaDocumento"), ui->dtpFecha->dateTime()}},
                                             QString());
}

// Receives the picker's choice. An answer meant for another origin, or one without a product, is
// ignored and leaves the capture as it was.
void TfrmAltaFacturacion::RecibeProducto(const ProductoElegido &p) {
    if (p.origen != QStringLiteral("Facturas-Clientes") || p.idProducto <= 0) return;
    auto *u = ui.get();
    if (!EsServicios()) {
        // Goods go through the same path as a typed key. Setting the text from code does not count
        // as finishing an edit, so the exit handler is called by hand to bring account, unit,
        // wording and price.
        u->edtClaveProducto->setText(p.numRedaccion);
        qv::ui::capturaNumerica(this, [this] { edtClaveProductoExit(); });
        u->edtCantidad->setFocus();
        return;
    }
    // The id is taken straight from the choice and not searched again by number:
    // edtNumRedaccionExit looks among this customer's concepts and could miss one that belongs to
    // another customer's list.
    IDProducto = p.idProducto;
    // A concept of another customer's list comes under this customer's
    // next number, to be registered as this customer's at the save.
    RedaccionEncontrada = p.soloDelCliente;
    u->edtNumRedaccion->setText(p.numRedaccion);
    u->mmoRedaccion->setPlainText(p.redaccion);
    // The account's position is typed in for the clerk and resolved by edtCodCtaExit, which also
    // sets the IVA boxes. When the account serves as the wording, that call replaces the
    // IDProducto set above.
    if (p.conCuenta && p.posicionCuenta > 0) {
        u->edtCodCta->setText(QString::number(p.posicionCuenta));
        qv::ui::capturaNumerica(this, [this] { edtCodCtaExit(); });
    }
    // The base price is a suggestion: it fills an empty price and leaves one already typed alone.
    if (p.conFila && p.precioBase > 0 && u->edtPrecioServ->text().trimmed().isEmpty())
        u->edtPrecioServ->setText(qv::conMascara(Currency::fromDouble(p.precioBase)));
    u->edtCantidadServ->setFocus();
}

// Takes the account chosen in the picker and resolves it as if its number had been typed. If it
// cannot be resolved IDCuentaPartida ends at 0, and the focus does not go on to the quantity.
void TfrmAltaFacturacion::RecibeCuenta(const CuentaDevuelta &c) {
    if (c.origen != QStringLiteral("Facturas-Clientes") || c.idCuenta <= 0) return;
    ui->edtCodCta->setText(c.numCuenta.trimmed());
    qv::ui::capturaNumerica(this, [this] { edtCodCtaExit(); });
    if (IDCuentaPartida > 0) ui->edtCantidadServ->setFocus();
}

// Resolves the account field into IDCuentaPartida and what depends on it: exempt or zero rate,
// name and IVA boxes. Text that is not a whole number returns the focus to the field and leaves
// the earlier account in place; an empty field passes as position 0 and clears the account.
void TfrmAltaFacturacion::edtCodCtaExit() {
    auto *u = ui.get();
    int posicion = 0;
    if (!u->edtCodCta->text().trimmed().isEmpty() && !qv::ui::enteroDe(u->edtCodCta, posicion)) {
        u->edtCodCta->setFocus();
        return;
    }
    // What is typed is a position under the sales account, not an id. Zero or a negative number
    // gives no account and asks nothing of the database, and the two flags after it stay false
    // through the same test.
    IDCuentaPartida = posicion > 0 ? func->IDSubCuentaPorPosicion(IDCtaVentas, posicion) : 0;
    EsExenta = IDCuentaPartida > 0 && func->CuentaEsExenta(IDCuentaPartida);
    EsTasaCero = IDCuentaPartida > 0 && func->CuentaEsTasaCero(IDCuentaPartida);
    u->lblSubCtaVentas->setText(IDCuentaPartida > 0 ? func->NomCuentaPorID(IDCuentaPartida) : QString());
    if (SinCatalogoRedacciones) {
        // The account is the wording: its concept found, or registered now.
        IDProducto =
            RedaccionDeCuenta(IDCuentaPartida, posicion, u->lblSubCtaVentas->text(), TipoProducto, TipoFactura);
        if (IDProducto < 0) qv::ui::message(func->MensajeError + QStringLiteral(" la redacción"), qv::ui::Icon::Error);
        RedaccionEncontrada = IDProducto > 0;
    }
    // Index 1 is "No". An exempt account and a zero-rate one both end with the rate "0" on screen,
    // so EsExenta is what tells them apart when CalcularPartida builds the line.
    u->cbxTieneIVAS->setCurrentIndex(EsExenta || EsTasaCero ? 1 : 0);
    cbxTieneIVASChange();
}

// Loads everything that hangs from the product key. Price, wording and account are cleared before
// the search, so an unknown key cannot leave those of the last product behind; a price typed
// earlier is replaced as well.
void TfrmAltaFacturacion::edtClaveProductoExit() {
    auto *u = ui.get();
    const QString clave = u->edtClaveProducto->text().trimmed();
    IDProducto = clave.isEmpty() ? 0 : func->IDProductoPorClave(TipoProducto, QStringLiteral("Proveedor"), clave, 0);
    u->mmoArticulo->clear();
    u->edtPrecio->clear();
    IDCuentaPartida = 0;
    // The goods are sold in their product's unit; a gas company keeps its
    // litres and kilograms.
    if (!EsRezeve) u->cbxUniMed->clear();
    if (IDProducto > 0 && !EsRezeve) {
        // The query object is a shared member, so it is closed before binding the new id and again
        // after reading. The unit is copied out before the close.
        qv::db::Query &q = qry->ProductosporID;
        q.close();
        q.bind(QStringLiteral("pIDProducto"), IDProducto);
        q.open();
        const QString unidad = q.eof() ? QString() : qv::documents::textoCampo(q, "unimedproducto").trimmed();
        q.close();
        if (!unidad.isEmpty()) {
            u->cbxUniMed->addItem(unidad);
            u->cbxUniMed->setCurrentIndex(0);
        }
    }
    if (IDProducto > 0) {
        // The sales account comes from the product, with no field for it on this panel, and the
        // price is that account's on the date of the document. It is shown with six decimals
        // because CalcularPartida reads the price back from this field, and fewer would change the
        // amounts.
        IDCuentaPartida = func->IDCuentaLigadaProducto(IDProducto);
        QString descripcion;
        func->DescProductoPorID(IDProducto, descripcion);
        u->mmoArticulo->setPlainText(descripcion);
        u->edtPrecio->setText(qv::conMascara(func->PrecioCuentaAFecha(IDCuentaPartida, u->dtpFecha->date()), 6));
    }
    EsExenta = IDCuentaPartida > 0 && func->CuentaEsExenta(IDCuentaPartida);
    EsTasaCero = IDCuentaPartida > 0 && func->CuentaEsTasaCero(IDCuentaPartida);
    u->cbxTieneIVAB->setCurrentIndex(EsExenta || EsTasaCero ? 1 : 0);
    cbxTieneIVABChange();
}

namespace {
// "Sí" selects the year's rate among the IVA subaccounts' fixed names, "No"
// the rate "0".
void eligeTasa(QComboBox *siNo, QComboBox *tasa, Currency porcIVAEjercicio) {
    // With neither "Sí" nor "No" chosen the rate box is left as it is.
    if (siNo->currentIndex() < 0) return;
    // The rate is compared as text without decimals, so 16.00 is sought as "16". If no entry
    // matches, findText gives -1, the box is left with nothing selected, and CalcularPartida then
    // passes no rate.
    const QString t = siNo->currentIndex() == 0 ? porcIVAEjercicio.toString(0) : QStringLiteral("0");
    tasa->setCurrentIndex(tasa->findText(t));
}
}  // namespace

void TfrmAltaFacturacion::cbxTieneIVASChange() {
    eligeTasa(ui->cbxTieneIVAS, ui->cbxPorcIVAS, PorcIVAEjercicio);
}

void TfrmAltaFacturacion::cbxTieneIVABChange() {
    eligeTasa(ui->cbxTieneIVAB, ui->cbxPorcIVAB, PorcIVAEjercicio);
}

// The line of the panel that applies, worked out by the invoice's line
// arithmetic; the amounts typed are read strictly.
LineaFacturacion TfrmAltaFacturacion::CalcularPartida() {
    // Builds a line from the fields without touching them or Lineas; MuestraPartida writes the
    // result back, and the two add methods keep it. Line number, code, wording and unit are not
    // set here: the add methods fill in those that apply. It works from the ids and flags left by
    // the exit handlers, so those must have run first.
    auto *u = ui.get();
    qv::documents::CapturaFacturacion c;
    const bool servicios = EsServicios();
    c.bienes = !servicios;
    QComboBox *siNo = servicios ? u->cbxTieneIVAS : u->cbxTieneIVAB;
    QComboBox *tasa = servicios ? u->cbxPorcIVAS : u->cbxPorcIVAB;
    if (servicios) {
        c.cantidad = qv::ui::importeDe(u->edtCantidadServ);
        c.precio = qv::ui::importeDe(u->edtPrecioServ);
        // This field is both input and output: MuestraPartida writes the worked-out value into it,
        // and the next call reads that value back as the typed amount.
        c.importeTecleado = qv::ui::importeDe(u->edtValorRedac);
        c.descuento = qv::ui::importeDe(u->edtDesctoServ);
    } else {
        c.cantidad = qv::ui::importeDe(u->edtCantidad);
        c.precio = qv::ui::importeDe(u->edtPrecio);
    }
    // The rate counts only when "Sí" is chosen and an entry is selected; otherwise the captured
    // rate stays at its default.
    if (siNo->currentIndex() == 0 && tasa->currentIndex() >= 0) c.porcIVA = qv::ui::importeDe(tasa);
    c.exenta = EsExenta;
    c.nomFijoCuenta = IDCuentaPartida > 0 ? func->NomCuentaFijoPorID(IDCuentaPartida) : QString();
    // FactorIEPS may show a message when the month has no rate, so working a line out is not
    // silent, and each recalculation of that line can repeat the notice.
    if (EsRuzuvazivi && servicios) c.factorIEPS = FactorIEPS(c.nomFijoCuenta);
    c.precioConIVA = EsRezeve;
    LineaFacturacion l = qv::documents::calculaLineaFacturacion(c, Partes());
    l.idProducto = IDProducto;
    l.idCuentaPartida = IDCuentaPartida;
    // The IVA subaccount is found by the rate as its fixed name, the same text eligeTasa looks
    // for, such as "16". It uses the rate of the finished line, not the one captured.
    l.idCuentaIVA = func->IDSubCuentaPorNomFijo(IDCtaIVAPorCobrar, l.porcIVA.toString(0));
    l.redaccionEncontrada = RedaccionEncontrada;
    // Marks a concept that exists but is not this customer's. Goods are left out, and so are
    // documents whose wording is the account itself, because neither takes its wording from a
    // customer's list.
    l.redaccionDeOtroCliente = servicios && !SinCatalogoRedacciones && IDProducto > 0 && !RedaccionEncontrada;
    return l;
}

// Reads the rates of the three fuels for the month of the document's date and replaces the old
// set. They are keyed by the rate name that combustibleIEPS gives, which is also what FactorIEPS
// searches by, so a change of month needs this to run again before lines are worked out.
void TfrmAltaFacturacion::LeerTasasIEPS() {
    const QDate d = ui->dtpFecha->date();
    TasasIEPS.clear();
    for (const char *f : {"GASOLINA MAGNA", "GASOLINA PREMIUM", "DIESEL"}) {
        const QString tasa = qv::documents::combustibleIEPS(QString::fromLatin1(f))->tasa;
        TasasIEPS[tasa] = func->PorcentajePorMes(tasa, d.year(), d.month());
    }
}

// The IEPS per litre of the fuel a sales subaccount sells, in the month of
// the document (0 for any other subaccount).  A month without it is told and
// the line goes on without IEPS.
Currency TfrmAltaFacturacion::FactorIEPS(const QString &nomFijoCuenta) {
    const auto combustible = qv::documents::combustibleIEPS(nomFijoCuenta);
    if (!combustible) return {};
    const auto t = TasasIEPS.find(combustible->tasa);
    // A rate that was not loaded and a negative one are both treated as missing. A rate of exactly
    // zero is accepted and returned without a notice.
    if (t == TasasIEPS.end() || t->second < CeroFac) {
        qv::ui::message(combustible->aviso);
        return {};
    }
    return t->second;
}

// Writes a worked-out line back to its panel in one of three ways: a fuel line, another services
// line or a goods line. The first two return early, so the goods fields are touched only for
// goods.
void TfrmAltaFacturacion::MuestraPartida(const LineaFacturacion &l) {
    auto *u = ui.get();
    if (EsServicios() && l.ieps > CeroFac && l.modoIEPS == qv::documents::ModoIEPS::FactorPorUnidad) {
        // A fuel line shows the price as typed and the sale with its IEPS.
        u->edtCantidadServ->setText(qv::conMascara(l.cantidad, 4));
        u->edtPrecioServ->setText(qv::conMascara(l.precioConIEPS, 6));
        // Both amount fields take the sale plus its IEPS: an amount of 100.00 with 5.00 of IEPS
        // shows as 105.00 in each.
        u->edtImporteServ->setText(qv::conMascara(l.importe + l.ieps));
        u->edtValorRedac->setText(qv::conMascara(l.importe + l.ieps));
        return;
    }
    if (EsServicios()) {
        u->edtImporteServ->setText(qv::conMascara(l.importe));
        // When the clerk typed just the amount, the quantity and price the arithmetic settled on
        // are shown. Both fields must be blank for this, so a typed quantity or price is not
        // overwritten, and a line still at zero leaves them empty.
        if (u->edtCantidadServ->text().trimmed().isEmpty() && u->edtPrecioServ->text().trimmed().isEmpty() &&
            l.subtotal > CeroFac) {
            u->edtCantidadServ->setText(qv::conMascara(l.cantidad));
            u->edtPrecioServ->setText(qv::conMascara(l.precio));
        }
        u->edtValorRedac->setText(qv::conMascara(l.subtotal));
        return;
    }
    u->edtImporteB->setText(qv::conMascara(l.importe));
    u->edtSubtotalB->setText(qv::conMascara(l.subtotal));
    u->edtIVAB->setText(qv::conMascara(l.iva));
    u->edtTotalB->setText(qv::conMascara(l.total));
    // A withholding of zero is shown as an empty field, while its percentage stays available in
    // the tooltip.
    u->edtRetIVAB->setText(l.retIVA > CeroFac ? qv::conMascara(l.retIVA) : QString());
    u->edtRetIVAB->setToolTip(l.retenciones.porcIVA.toString(4) + QStringLiteral("%"));
    u->edtRetISRB->setText(l.retISR > CeroFac ? qv::conMascara(l.retISR) : QString());
    u->edtRetISRB->setToolTip(l.retenciones.porcISR.toString(2) + QStringLiteral("%"));
}

// Adds the services line in capture. The line is worked out afresh from the fields, so it does not
// depend on what was last displayed, and a refusal returns before Lineas is touched, leaving the
// capture for the clerk to correct.
void TfrmAltaFacturacion::btnAgregarRedaccionClick() {
    auto *u = ui.get();
    LineaFacturacion l = CalcularPartida();
    // Tells the reason and puts the focus on the field if it can take it. It returns nothing,
    // which lets a check end the handler in one statement. The text is decoded as UTF-8 because it
    // arrives as a plain literal with accents.
    const auto rechaza = [](const char *texto, QWidget *foco) {
        qv::ui::message(QString::fromUtf8(texto));
        if (disponibleLin(foco)) foco->setFocus();
    };
    if (l.total <= CeroFac) return rechaza("Debe asignar el valor al concepto", u->edtValorRedac);
    // Where the wording number is not on offer, the focus goes to the account code, since the
    // concept is then taken from the account.
    if (IDProducto <= 0)
        return rechaza("No está seleccionado correctamente el número de redacción",
                       disponibleLin(u->edtNumRedaccion) ? u->edtNumRedaccion : u->edtCodCta);
    if (IDCuentaPartida <= 0) return rechaza("No está seleccionado correctamente el código de venta", u->edtCodCta);
    if (u->cbxUniMedS->currentText().trimmed().isEmpty())
        return rechaza("Debe seleccionar una unidad de medida", u->cbxUniMedS);
    int numero = 0;
    // A blank line number is accepted and stays 0; text that is not a whole number ends the add
    // here.
    if (!u->edtNumPartida->text().trimmed().isEmpty() && !qv::ui::enteroDe(u->edtNumPartida, numero)) return;
    l.numPartida = numero;
    l.codigo = SinCatalogoRedacciones ? u->edtCodCta->text().trimmed() : u->edtNumRedaccion->text().trimmed();
    l.redaccion = SinCatalogoRedacciones ? u->lblSubCtaVentas->text() : u->mmoRedaccion->toPlainText();
    l.unidad = u->cbxUniMedS->currentText();
    // The line is stored before the panel is cleared: its code, wording and unit were read from
    // those fields just above, and LimpiarCapturaServicio works out the next line number from
    // Lineas.
    Lineas.push_back(l);
    MostrarLineas();
    LimpiarCapturaServicio();
    CalcularTotales();
}

// A PEMEX customer's line takes the PEMEX detail first: the dialog adds it.
void TfrmAltaFacturacion::btnAgregarPartidaClick() {
    if (qv::sales::llevaDetallePemex(ui->edtNomCliente->text())) {
        ui->btnDetallePemex->click();
        return;
    }
    AgregarPartida();
}

// Checks and adds the goods line in capture. As with services, a refusal leaves both the lines and
// the fields unchanged.
void TfrmAltaFacturacion::AgregarPartida() {
    auto *u = ui.get();
    LineaFacturacion l = CalcularPartida();
    const bool vendedorGas = EsVendedorGas();
    if (vendedorGas) {
        // A salesman's line is the gas of one of his remissions.
        if (!u->edtNumRemision->text().trimmed().isEmpty() && !qv::ui::enteroDe(u->edtNumRemision, l.numRemision))
            return;
        if (l.numRemision <= 0) {
            qv::ui::message(QStringLiteral("Capture el número de la remisión"));
            if (disponibleLin(u->edtNumRemision)) u->edtNumRemision->setFocus();
            return;
        }
    }
    if (l.total <= CeroFac) {
        qv::ui::message(QStringLiteral("El detalle no debe estar en cero"));
        u->edtCantidad->setFocus();
        return;
    }
    if (IDProducto <= 0) {
        qv::ui::message(QStringLiteral("Seleccione correctamente el producto."));
        u->edtClaveProducto->setFocus();
        return;
    }
    l.codigo = u->edtClaveProducto->text().trimmed();
    // A salesman's wording is the article in capitals, eight blanks and the remission. "Gas LP"
    // with remission 4521 becomes "GAS LP        4521", followed by the PEMEX detail if there is
    // one. Other goods keep the article as written.
    l.redaccion = vendedorGas ? u->mmoArticulo->toPlainText().trimmed().toUpper() + QStringLiteral("        ") +
                                    QString::number(l.numRemision) + DetallePemex
                              : u->mmoArticulo->toPlainText() + DetallePemex;
    l.unidad = u->cbxUniMed->currentText();
    Lineas.push_back(l);
    MostrarLineas();
    LimpiarCapturaBienes();
    CalcularTotales();
    if (disponibleLin(u->edtCantidad)) u->edtCantidad->setFocus();
}

// Empties the services panel and the ids and flags behind it. The ids must go with the text, or
// the next line could be added with the previous line's product and account.
void TfrmAltaFacturacion::LimpiarCapturaServicio() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtNumRedaccion, u->edtCodCta, u->edtCantidadServ, u->edtPrecioServ, u->edtImporteServ,
                         u->edtValorRedac, u->edtDesctoServ})
        e->clear();
    u->mmoRedaccion->clear();
    u->lblSubCtaVentas->clear();
    u->cbxTieneIVAS->setCurrentIndex(0);
    cbxTieneIVASChange();
    IDProducto = IDCuentaPartida = 0;
    EsExenta = EsTasaCero = RedaccionEncontrada = false;
    // The next line number: one more than the highest written.
    int mayor = 0;
    for (const LineaFacturacion &l : Lineas) mayor = std::max(mayor, l.numPartida);
    u->edtNumPartida->setText(QString::number(mayor + 1));
}

// Empties the goods panel and its ids. The unit list is kept for a gas company, because
// edtClaveProductoExit does not load one for it.
void TfrmAltaFacturacion::LimpiarCapturaBienes() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtClaveProducto, u->edtNumRemision, u->edtCantidad, u->edtPrecio, u->edtImporteB,
                         u->edtSubtotalB, u->edtIVAB, u->edtRetIVAB, u->edtRetISRB, u->edtTotalB})
        e->clear();
    u->mmoArticulo->clear();
    u->cbxTieneIVAB->setCurrentIndex(0);
    cbxTieneIVABChange();
    IDProducto = IDCuentaPartida = 0;
    EsExenta = EsTasaCero = false;
    if (!EsRezeve) u->cbxUniMed->clear();
    if (EsRezeve) {
        // A gas company sells its gas, product "1", at the day's price.
        u->edtClaveProducto->setText(QStringLiteral("1"));
        // This has to come last: it loads the wording, account, price and IVA choice that the
        // statements above have just cleared.
        edtClaveProductoExit();
    }
}

// Removes the ticked lines once the user confirms. Any other answer keeps them all, and the totals
// are worked out again in either case.
void TfrmAltaFacturacion::btnQuitarLineasClick() {
    auto *g = ui->grdDetalleFactura;
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminarán las líneas seleccionadas, ¿Desea continuar?")) ==
        qv::ui::Answer::Yes) {
        std::vector<LineaFacturacion> quedan;
        for (int f = 0; f < int(Lineas.size()); ++f) {
            // A row without a check cell counts as not ticked, so its line is kept.
            const QTableWidgetItem *m = g->item(f, 0);
            if (!m || m->checkState() != Qt::Checked) quedan.push_back(Lineas[std::size_t(f)]);
        }
        // The lines that stay keep their own numbers; nothing here renumbers them.
        Lineas = std::move(quedan);
        MostrarLineas();
    }
    CalcularTotales();
}

// --- Checks and save ---------------------------------------------------------------

// The checks of the save in their order; the first that fails ends them,
// but the folio range and the lines report all they find.
QString TfrmAltaFacturacion::ValidarFactura(QWidget *&foco, const qv::data::LecturasFactura &leidas) {
    auto *u = ui.get();
    // The totals come first because the credit, withholding, arithmetic and IEPS checks below all
    // read them. The currency's symbol is handed over already read.
    CalcularTotales(&leidas.simboloMoneda);
    const QDate fecha = u->dtpFecha->date();
    const bool pesos = TipoMoneda.trimmed().toUpper() == QStringLiteral("PESOS");
    // A foreign currency needs a rate above zero, an exchange-difference account and the
    // customer's dollar account. The rate is first tested for blank and then for value, so an
    // empty field gets its own message.
    if (!pesos) {
        if (u->edtTipoCambio->text().trimmed().isEmpty()) {
            foco = u->edtTipoCambio;
            return QStringLiteral("Debe capturar el tipo de cambio del día. ");
        }
        if (IDCtaFluctuacion <= 0) return QStringLiteral("Falta la cuenta de Fluctuación Cambiaria. ");
        TipoCambio = qv::ui::importeDe(u->edtTipoCambio);
        if (TipoCambio <= CeroFac) {
            foco = u->edtTipoCambio;
            return QStringLiteral("Debe indicar el tipo de cambio del día. ");
        }
        if (IDCtaClientesDolares <= 0) return QStringLiteral("No se encontró la cuenta en dólares del cliente. ");
        ConvertirDlls = false;
    } else if (u->cbxTipoMoneda->currentIndex() < 0) {
        foco = u->cbxTipoMoneda;
        return QStringLiteral("No está seleccionado el tipo de moneda para la factura, verifique. ");
    }
    if (EsComplementaria()) {
        if (QString m = ValidarComplementaria(foco, leidas.idRFC); !m.isEmpty()) return m;
    }
    // The lines' IVA is the rate of the document's year.
    if (leidas.porcentajeIVA <= CeroFac) {
        foco = u->dtpFecha;
        return QStringLiteral("No está capturado el porcentaje de IVA del ejercicio ") + QString::number(fecha.year()) +
               QStringLiteral(". ");
    }
    if (IDCliente <= 0) {
        foco = u->edtNumCliente;
        return QStringLiteral("No ha seleccionado correctamente al cliente. ");
    }
    int numero = 0;
    if (u->edtNumFactura->text().trimmed().isEmpty()) {
        foco = u->edtNumFactura;
        return QStringLiteral("Debe capturar el número de la factura. ");
    }
    if (!qv::ui::enteroDe(u->edtNumFactura, numero)) {
        foco = u->edtNumFactura;
        // A single blank means refused without an explanation of its own. It is not empty, so the
        // save stops, and btnGuardarClick trims it and shows just that the document was not saved.
        return QStringLiteral(" ");
    }
    // Set once the text has passed both tests; the folio check below and the header of the save
    // use this member, not the field.
    NumFactura = numero;
    // A cancelled document skips this whole block: it may have no lines, no customer account, no
    // salesman and no RFC.
    if (!EsCancelada) {
        // A dollar document charges the customer's dollar subaccount, made
        // by the save when it is missing.
        if (pesos && IDCtaCliente < 1) {
            foco = u->edtNumCliente;
            return QStringLiteral("No ha seleccionado correctamente al cliente. ");
        }
        // A gas salesman's documents name their salesman, the complementary
        // one too (its salesman is captured on the header after the original).
        if (EsVendedorGas() && IDVendedor < 1) {
            foco = u->edtNumVendedor;
            return QStringLiteral("No se está seleccionado el vendedor. ");
        }
        if (EsVendedorGas() && !EsComplementaria()) {
            // The buyer's RFC as typed: a new one is registered by the save.
            // A complementary document is the original's customer's, whose
            // RFC it keeps.
            RFCCliente = u->edtRFCCliente->text().toUpper();
            // A company's RFC has 12 characters and is held with a leading blank, a person's has
            // 13, so one length serves both. Trimming the text here would make a company's RFC
            // fail.
            if (RFCCliente.size() != 13 || !qv::sales::revisaFormatoRFC(RFCCliente, TipoPersonaRFC).isEmpty()) {
                foco = u->edtRFCCliente;
                return QStringLiteral("No se encuentra el rfc seleccionado. ");
            }
            // The buyer's postal code goes to the RFC register as a number.
            int cp = 0;
            if (!u->edtCP->text().trimmed().isEmpty() && !qv::ui::enteroDe(u->edtCP, cp)) {
                foco = u->edtCP;
                return QStringLiteral(" ");
            }
        } else if (!EsComplementaria() && leidas.idRFC < 1) {
            foco = u->edtNumCliente;
            return QStringLiteral("No se encuentra el rfc seleccionado. ");
        }
        // Credit equal to the total is enough: with 1,000.00 available a total of 1,000.00 passes
        // and 1,000.01 is refused. Cash documents do not look at the credit.
        if (u->cbxTipoPagoFac->currentText() == QStringLiteral("CRÉDITO") && CreditoDisponible < Totales.total)
            return QStringLiteral("No hay suficiente crédito disponible para realizar la factura de crédito. ");
        if (Lineas.empty()) {
            foco = u->edtNumRedaccion;
            return TipoDocumento == QStringLiteral("Recibo") ? QStringLiteral("El recibo no tiene detalle. ")
                                                             : QStringLiteral("La factura no tiene detalle. ");
        }
    }
    if (!pesos && (Totales.retIVA > CeroFac || Totales.retISR > CeroFac))
        return QStringLiteral("No debe haber retenciones cuando la factura no es de moneda nacional. ");
    // The comparison is exact, with no tolerance for cents. An amount of 1,000.00 less 100.00
    // discount must give a subtotal of 900.00; with 144.00 of IVA and 96.00 of IVA withheld the
    // total must be 948.00.
    if (Totales.subtotal != Totales.importe - Totales.descuento ||
        Totales.total != Totales.subtotal + Totales.iva + Totales.ieps - Totales.retIVA - Totales.retISR)
        return QStringLiteral("Las operaciones no concuerdan. ");
    if (Totales.ieps > CeroFac && IDCtaIEPS <= 0)
        return QStringLiteral("No se encontró la subcuenta de IEPS de IMPUESTOS POR PAGAR. ");
    if (IDTipoFactura <= 0) {
        foco = u->cbxTipoComprobante;
        return QStringLiteral("Seleccione un tipo de comprobante. ");
    }
    const qv::documents::FoliosFacturacion folios{EsCBB, FolioInicial, FolioFinal, FechaInicio, FechaFinal};
    // From here the messages add up, so a number outside the folio range and faulty lines are told
    // together. Only the folio sets a field to go to; errors in the lines alone leave the focus
    // where it is.
    QString m = qv::documents::validaRangoFolios(folios, NumFactura, fecha);
    if (!m.isEmpty()) foco = u->edtNumFactura;
    // A complementary line is no sale of gas: it names no remission.
    if (!EsCancelada)
        m += qv::documents::validaPartidas(Lineas, Partes(), !EsServicios(), EsVendedorGas() && !EsComplementaria());
    return m;
}

// Runs the save from start to end: payment type, open month, checks, header, the save itself,
// notices and printing. Each step before the save returns on failure, so nothing is written until
// all of them have passed.
void TfrmAltaFacturacion::btnGuardarClick() {
    auto *u = ui.get();
    if (u->cbxTipoPagoFac->currentText().isEmpty()) {
        qv::ui::message(QStringLiteral("Seleccione si es de Contado o crédito"));
        u->cbxTipoPagoFac->setFocus();
        return;
    }
    Ejercicio = u->dtpFecha->date().year();
    Mes = u->dtpFecha->date().month();
    // What the checks below read, read together before any of them runs
    // (one wait on PostgreSQL): the currency's symbol, the month's closing,
    // the year's IVA rate and the customer's RFC row, the RFC a gas
    // salesman's buyer has typed.  Each check keeps its place and message;
    // the row goes to the save, which compares the document with it inside
    // its unit of work.
    const QString rfcLeido = EsVendedorGas() && !EsComplementaria() ? u->edtRFCCliente->text().toUpper() : RFCCliente;
    const qv::data::LecturasFactura leidas =
        qv::data::leeLecturasFactura(TipoMoneda, Ejercicio, Mes, rfcLeido, {}, Ejercicio);
    // The closing was read together with the rest, so it is passed in here and the reason for a
    // refusal comes back in func->MensajeError.
    if (!func->ValidaPeriodoAbierto(Ejercicio, Mes, leidas.mesCerrado)) {
        qv::ui::message(func->MensajeError);
        u->dtpFecha->setFocus();
        return;
    }
    const bool factura = TipoDocumento.trimmed() == QStringLiteral("Factura");
    const QString noGuardo =
        factura ? QStringLiteral("No se guardó la factura") : QStringLiteral("No se guardó el recibo");
    QWidget *foco = nullptr;
    QString errores;
    // The checks read amounts strictly. If that reading stops them halfway, this gives false and
    // the save ends here, without treating the still empty error text as a pass.
    if (!qv::ui::capturaNumerica(this, [&] { errores = ValidarFactura(foco, leidas); })) return;
    if (!errores.isEmpty()) {
        GuardadoRechazado = true;
        qv::ui::message(errores.trimmed().isEmpty() ? noGuardo : errores + QLatin1Char(' ') + noGuardo);
        if (foco) {
            // The page is brought to the front before the focus is set, because a field on a
            // hidden page cannot take it. A field outside the detail page is taken to be on the
            // data page.
            u->pgcFactura->setCurrentWidget(u->tbsDetalleFactura->isAncestorOf(foco) ? u->tbsDetalleFactura
                                                                                     : u->tbsDatosFactura);
            foco->setFocus();
        }
        return;
    }
    // The header gathers what the save needs from fields and members, so guaranteed values such as
    // NumFactura come from the checks above and must not be filled before them.
    qv::documents::CabeceraFacturacion c;
    c.serie = u->edtSerie->text().trimmed();
    c.numero = NumFactura;
    c.folios = {EsCBB, FolioInicial, FolioFinal, FechaInicio, FechaFinal};
    c.idCliente = IDCliente;
    c.idCtaCliente = IDCtaCliente;
    c.idVendedor = IDVendedor;
    c.idMoneda = IDMoneda;
    // A cancelled document carries no RFC row and a complementary one takes the row that
    // RFCComplementaria settles. For a gas salesman's new buyer the id read may be 0: the checks
    // let that through, and altaRFC below asks for the registration.
    c.idRFC = EsCancelada ? 0 : EsComplementaria() ? RFCComplementaria(leidas.idRFC) : leidas.idRFC;
    // The row read earlier is handed over only if it belongs to the id chosen above; for a
    // complementary document that settles on another id, it would describe the wrong register
    // entry.
    if (c.idRFC > 0 && c.idRFC == leidas.idRFC) c.filaRFC = std::make_shared<const qv::db::MemTable>(leidas.filaRFC);
    c.idTipoFactura = IDTipoFactura;
    c.idCtaClientesDolares = IDCtaClientesDolares;
    c.idCtaFluctuacion = IDCtaFluctuacion;
    c.idCtaRetIVA = IDCtaAnticiposIVA;
    c.idCtaRetISR = IDCtaAnticiposISR;
    c.idCtaIEPS = IDCtaIEPS;
    c.tipoPago = u->cbxTipoPagoFac->currentText().trimmed();
    c.tipoMoneda = TipoMoneda;
    c.tipoProducto = TipoProducto;
    c.totalLetra = Totales.totalLetra;
    // The payment method is taken from a parallel list at the position chosen in the visible box,
    // so both must be filled in the same order.
    c.metodoPago = cbxNomMetodoPago.item(u->cbxMetodoPago->currentIndex());
    c.numCtaPago = u->edtNumCtaPago->text();
    c.lugarExp = u->edtLugarExp->text();
    c.unidadBienes = u->cbxUniMed->currentText();
    c.ordenCompra = u->edtOrdenCompra->text();
    c.numRequisicion = u->edtNumRequisicion->text();
    c.numProveedor = u->edtNumProveedor->text();
    c.numPredial = u->edtNumPredial->text();
    c.ubicacion = u->mmoUbicacion->toPlainText();
    c.fecha = u->dtpFecha->dateTime();
    c.tipoCambio = TipoCambio;
    c.diasCondPago = qv::ui::importeDe(u->edtDiasCondPago);
    c.diasCondEntrega = DiasCondEntrega;
    c.diasProntoPago = DiasProntoPago;
    c.descProntoPago = DescProntoPago;
    c.cancelada = EsCancelada;
    c.arrendamiento = EsArrendamiento;
    c.numPedido = PedidoImportado;
    c.rfc = RFCCliente;
    // A complementary document states no customer data of its own (the
    // customer group is hidden): the original's customer's RFC register is
    // neither registered again nor changed by it.
    c.altaRFC = EsVendedorGas() && !EsComplementaria();
    c.datosCliente = !EsComplementaria();
    // The values are matched by position, not by name: the postal code comes before the city here.
    // The person type follows the typed RFC for a gas salesman's buyer and the customer's record
    // for the others.
    c.datosRFC = {u->edtNomCliente->text(), EsVendedorGas() ? TipoPersonaRFC : TipoPersonaCliente,
                  u->edtCalle->text(),      u->edtNumExt->text(),
                  u->edtNumInt->text(),     u->edtColonia->text(),
                  u->edtCP->text(),         u->edtCiudad->text(),
                  u->edtEstado->text(),     u->cbxPais->currentText()};
    // A gas company's complementary document charges its IVA difference
    // with the ordinary entry; only its sales go without entry or by
    // remission.
    c.gas = EsRezeve && !EsComplementaria();
    c.remisiones = EsVendedorGas() && !EsComplementaria();
    // Disabled while the save runs, so a second click cannot store the document twice. It is
    // enabled again before the result is looked at, which leaves it usable after a refusal too.
    u->btnGuardar->setEnabled(false);
    qv::documents::FacturacionGuardada r;
    {
        // Nothing may ask the user while the unit of work is open.
        qv::ui::DeferredMessages diferidos;
        // The deferral ends with this block, so the notices below are shown at once.
        r = qv::documents::guardaFactura(c, Lineas);
    }
    u->btnGuardar->setEnabled(true);
    // An id of zero or less means nothing was saved. The lines and fields are left as they are, so
    // the user can correct them and try again.
    if (r.idFactura <= 0) {
        GuardadoRechazado = true;
        qv::ui::message(r.mensaje.trimmed().isEmpty() ? noGuardo : r.mensaje + QLatin1Char(' ') + noGuardo,
                        qv::ui::Icon::Error);
        return;
    }
    GuardadoRechazado = false;
    IDFactura = r.idFactura;
    NumPedido = 0;
    // The number typed is compared with the one the document finally got, for example 120 against
    // 121. This has to happen before NumFactura is overwritten below, or the two would be equal
    // and no notice would appear.
    if (const QString aviso = qv::db::Numbering::takenNotice(
            NumFactura, r.numero, factura ? QStringLiteral("la factura") : QStringLiteral("el recibo"));
        !aviso.isEmpty())
        qv::ui::message(aviso);
    for (const QString &aviso : r.avisos) qv::ui::message(aviso);
    qv::ui::message(factura ? QStringLiteral("La factura se guardó correctamente")
                            : QStringLiteral("El recibo se guardó correctamente"));
    Serie = c.serie;
    NumFactura = r.numero;
    // Printing comes last, once the id, series and final number of the saved document are in the
    // members.
    btnImprimirClick();
}
