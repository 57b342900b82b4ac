// The pre-invoice's lines: the concept by code or through the concept
// picker, the sales subaccount, the SAT keys of the company's lists, the
// line's amounts (TotalesFactura, each line rounded once at the currency's
// decimals), the grid row, the removal of ticked lines and the document's
// totals with the total in words.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "sales/prefactura/TfrmAltaPrefactura.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaPrefactura.h"

using qv::Currency;
using C = qv::documents::ColumnaVenta;
using namespace qv::documents;

namespace {
// Tag sent as "Origen" with each search dialog this code opens. The Recibe methods compare the
// origin of an answer with it and drop one that belongs to another requester, so the text sent and
// the text compared must stay the same.
const QString OrigenLineas = QStringLiteral("Prefactura");

// Tells whether a widget can take the focus; null gives false. Visibility is asked relative to its
// own window, so a control counts as visible even while the window itself is not yet shown, but
// not when a parent inside the window is hidden.
bool disponibleLineaPf(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
}  // namespace

// Resolves a typed concept code among this customer's service concepts, the same pair "Servicios"
// and "Cliente" the picker is opened with. A match loads the text and the SAT keys; the subaccount
// and the price are not touched here.
void TfrmAltaPrefactura::edtNumRedaccionExit() {
    auto *u = ui.get();
    ClaveRedaccion = u->edtNumRedaccion->text().trimmed();
    if (ClaveRedaccion.isEmpty()) return;
    IDProducto =
        func->IDProductoPorClave(QStringLiteral("Servicios"), QStringLiteral("Cliente"), ClaveRedaccion, IDCliente);
    // An id of zero or less means no match. The old text is cleared before the return, so the text
    // of the previous concept does not stay beside an unknown code, and btnAgregarRedaccionClick
    // later refuses the line because of that same id.
    RedaccionEncontrada = IDProducto > 0;
    u->mmoRedaccion->clear();
    if (!RedaccionEncontrada) return;
    QString descripcion;
    func->ClavesSATProductoPorID(IDProducto, ClaveProdServ, ClaveUnidad, descripcion);
    u->mmoRedaccion->setPlainText(descripcion);
    SeleccionarClaveProdServ(ClaveProdServ);
    SeleccionarClaveUnidad(ClaveUnidad);
}

void TfrmAltaPrefactura::btnBuscarRedaccionClick() {
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmBusquedaProductos"),
                                             {{QStringLiteral("Origen"), OrigenLineas},
                                              {QStringLiteral("TipoProducto"), QStringLiteral("Servicios")},
                                              {QStringLiteral("TipoFactura"), QStringLiteral("Cliente")},
                                              {QStringLiteral("IDCliente"), IDCliente},
                                              {QStringLiteral("EsCatalogoProductosFlete"), false},
                                              {QStringLiteral("EsCatalogoProductosRuzuvazivi"), false},
                                              {QStringLiteral("CatalogoConceptos"), QStringLiteral("CLIENTES")}},
                                             QString());
}

// Takes the concept chosen in the picker and fills the whole line from it. The order matters: the
// price field and the tax flags have to be in place before cbxTieneIVASChange, which ends in
// CalcularPartida, and that reads the price back from the field, not from the member set here.
void TfrmAltaPrefactura::RecibeProducto(const ProductoElegido &p) {
    if (p.origen != OrigenLineas || p.idProducto <= 0) return;
    auto *u = ui.get();
    IDProducto = p.idProducto;
    u->edtNumRedaccion->setText(p.numRedaccion);
    u->edtNumRedaccion->setModified(false);
    u->mmoRedaccion->setPlainText(p.redaccion);
    // Here the flag comes from the picker, not from a lookup by code. It travels to the grid row,
    // negated, when the line is added.
    RedaccionEncontrada = p.soloDelCliente;
    ClaveProdServ = p.claveProdServ;
    ClaveUnidad = p.claveUnidad;
    SeleccionarClaveProdServ(ClaveProdServ);
    SeleccionarClaveUnidad(ClaveUnidad);
    // Runs after the concept's own keys were tried, so it only fills a list that is still on its
    // placeholder.
    PreseleccionarClaveYUnidad();
    IDCuentaPartida = p.idCuentaPartida;
    if (p.conFila) {
        Precio = Currency::fromDouble(p.precioBase);
        PrecioConIEPS = Currency::fromDouble(p.precioIEPS);
        // The price shown follows PrecioConImpuesto, the same setting that makes CalcularPartida
        // take the IEPS out again. Both must agree: with a base of 100 and a rate of 0.08 the
        // field shows 108, and 108 / 1.08 gives back 100.
        u->edtPrecioServ->setText(
            qv::documents::conDecimales(dbmAdministrativo->PrecioConImpuesto ? p.precioIEPS : p.precioBase, 2, 4));
    }
    if (p.conCuenta) {
        u->edtCodCta->setText(QString::number(p.posicionCuenta));
        u->lblSubCtaVentas->setText(p.nomCuenta);
        EsExenta = p.esExenta;
        EsTasaCero = p.esTasaCero;
    }
    u->cbxTieneIVAS->setCurrentIndex(EsExenta || EsTasaCero ? 1 : 0);
    SeleccionarObjImp(ClaveObjImpLinea());
    // Called directly because a combo box signals no change when it already shows the index being
    // set; the percentage and the amounts must be worked out again for the new concept in that
    // case too.
    cbxTieneIVASChange();
    if (IDCuentaPartida > 0)
        u->cbxClaveProdServ->setFocus();
    else
        u->edtCodCta->setFocus();
}

// Turns the typed subaccount code into an account id and derives the line's tax treatment from it.
// RecibeCuenta also runs it, so a typed account and a picked one are resolved in the same way.
void TfrmAltaPrefactura::edtCodCtaExit() {
    auto *u = ui.get();
    const QString codigo = u->edtCodCta->text().trimmed();
    if (!codigo.isEmpty()) {
        int posicion = 0;
        if (!qv::ui::enteroDe(u->edtCodCta, posicion)) return;
        const QString tipo = TipoMonedaCliente.trimmed().toUpper();
        // The code is a position under a parent account, not an id, so the same number means
        // different accounts by currency: 12 is looked up under IDCtaVentas when the customer's
        // currency is empty or PESOS, and under IDCtaVentasExtranjeras for any other.
        const int mayor = !tipo.isEmpty() && tipo != QLatin1String("PESOS") ? IDCtaVentasExtranjeras : IDCtaVentas;
        IDCuentaPartida = func->IDSubCuentaPorPosicion(mayor, posicion);
        u->lblSubCtaVentas->setText(IDCuentaPartida > 0 ? func->NomCuentaPorID(IDCuentaPartida) : QString());
        // Both flags are asked only for a resolved account; an unknown code sets them to false, so
        // the tax treatment of the previous account does not carry over.
        EsExenta = IDCuentaPartida > 0 && func->CuentaEsExenta(IDCuentaPartida);
        EsTasaCero = IDCuentaPartida > 0 && func->CuentaEsTasaCero(IDCuentaPartida);
    } else {
        EsExenta = EsTasaCero = false;
        IDCuentaPartida = 0;
        u->lblSubCtaVentas->clear();
    }
    u->cbxTieneIVAS->setCurrentIndex(EsExenta || EsTasaCero ? 1 : 0);
    // Must follow the flags above, since ClaveObjImpLinea reads EsTasaCero.
    SeleccionarObjImp(ClaveObjImpLinea());
    cbxTieneIVASChange();
}

void TfrmAltaPrefactura::btnCodCtaClick() {
    ui->edtValorRedac->setFocus();
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmBusquedaCuentas"),
                                             {{QStringLiteral("Origen"), OrigenLineas},
                                              {QStringLiteral("IDCtaMayor"), IDCtaVentas},
                                              {QStringLiteral("NivelCuenta"), QStringLiteral("Subcuenta")},
                                              {QStringLiteral("TipoProducto"), QStringLiteral("Servicios")},
                                              {QStringLiteral("TipoFactura"), QStringLiteral("Cliente")},
                                              {QStringLiteral("FechaDocumento"), ui->dtpFecha->dateTime()}},
                                             QString());
}

// The id received only serves as a check that an account was chosen. The one the line uses comes
// from looking up the returned number again in edtCodCtaExit, which sets the tax flags as well.
void TfrmAltaPrefactura::RecibeCuenta(const CuentaDevuelta &c) {
    if (c.origen != OrigenLineas || c.idCuenta <= 0) return;
    ui->edtCodCta->setText(c.numCuenta.trimmed());
    ui->edtCodCta->setModified(false);
    edtCodCtaExit();
    if (IDCuentaPartida > 0) ui->cbxClaveProdServ->setFocus();
}

void TfrmAltaPrefactura::btnCveProdServClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmBusquedaClaveProdServ"),
        {{QStringLiteral("Origen"), OrigenLineas}, {QStringLiteral("ClaveProdServElegida"), QString()}}, QString());
}

// The key search closed: the company's keys may have changed, so the list is
// filled again and the key chosen (else the one the line had) selected.
void TfrmAltaPrefactura::RecibeClavesProdServ(const QString &origen, const QString &claveElegida) {
    if (origen != OrigenLineas || !func) return;
    auto *u = ui.get();
    const int actual = u->cbxClaveProdServ->currentIndex();
    // The current key is read before the refill, because the lists are loaded anew and its
    // position may change. The key is what gets selected afterwards, not the old index.
    const QString claveActual = cbxCveProdServ.item(actual).trimmed();
    qv::ui::Lista prodServ(u->cbxClaveProdServ);
    func->LlenaCatClaveProdServ(prodServ, cbxCveProdServ, cbxNomProdServ, cbxIDCatProdServ);
    SeleccionarClaveProdServ(claveElegida.trimmed().isEmpty() ? claveActual : claveElegida.trimmed());
}

// Sets the VAT percentage that goes with the yes or no answer and recalculates the line. The
// answer is compared with and without the accent.
void TfrmAltaPrefactura::cbxTieneIVASChange() {
    auto *u = ui.get();
    const QString t = u->cbxTieneIVAS->currentText();
    if (t == QStringLiteral("Sí") || t == QLatin1String("Si")) {
        // findText matches the whole text by default, so the year's rate is reduced to its whole
        // number first: 16.00 is searched as "16". When the list has no such entry the percentage
        // shown stays.
        const int i = u->cbxPorcIVAS->findText(PorcIVAEjercicio.truncated(0).toString(0));
        if (i >= 0) u->cbxPorcIVAS->setCurrentIndex(i);
    } else if (t == QLatin1String("No")) {
        const int i = u->cbxPorcIVAS->findText(QStringLiteral("0"));
        if (i >= 0) u->cbxPorcIVAS->setCurrentIndex(i);
    }
    qv::ui::capturaNumerica(this, [this] { CalcularPartida(); });
}

// Only the company's keys are offered: a key that is not among them (or not
// in the SAT's catalogue at all) leaves the placeholder, which "Agregar"
// refuses; the key search adds it to the company's list.
void TfrmAltaPrefactura::SeleccionarClaveProdServ(const QString &clave) {
    if (clave.trimmed().isEmpty()) return;
    // The code, name and id lists run parallel to the combo box: one index means the same key in
    // all of them, and index 0 is the placeholder.
    const int i = cbxCveProdServ.indexOf(clave.trimmed());
    ui->cbxClaveProdServ->setCurrentIndex(i >= 0 ? i : 0);
    if (i >= 0) {
        cbxCveProdServ.setItemIndex(i);
        cbxNomProdServ.setItemIndex(i);
    }
}

// Unlike the product key, a unit missing from the list is added to it, provided the catalogue
// knows it. An empty or unknown key leaves the selection as it was.
void TfrmAltaPrefactura::SeleccionarClaveUnidad(const QString &clave) {
    if (clave.trimmed().isEmpty()) return;
    auto *u = ui.get();
    const int i = cbxCveUnidadMed.indexOf(clave.trimmed());
    if (i >= 0) {
        u->cbxUniMedS->setCurrentIndex(i);
        return;
    }
    IDCatClaveUnidad = func->IDCatClaveUnidad(clave.trimmed(), NomUnidad);
    if (IDCatClaveUnidad <= 0) return;
    // The visible list and its three parallel lists grow together, one entry each. If one were
    // left out, btnAgregarRedaccionClick would read the key, name or id of another unit for this
    // index.
    u->cbxUniMedS->addItem(clave.trimmed() + QStringLiteral(" - ") + NomUnidad);
    cbxCveUnidadMed.add(clave.trimmed());
    cbxNomUnidadMed.add(NomUnidad);
    cbxIDCatUnidadMed.add(QString::number(IDCatClaveUnidad));
    u->cbxUniMedS->setCurrentIndex(u->cbxUniMedS->count() - 1);
}

void TfrmAltaPrefactura::PreseleccionarClaveYUnidad() {
    // A count of two is the placeholder plus a single real entry, so there is nothing to choose.
    // With three or more entries the user has to decide, and a selection already made is kept.
    for (QComboBox *c : {ui->cbxClaveProdServ, ui->cbxUniMedS})
        if (c->currentIndex() <= 0 && c->count() == 2) c->setCurrentIndex(1);
}

// A line of the generic foreign customer is no object of tax, unless its
// subaccount is at the zero rate (an exported service is taxed at 0 %):
// whether it came through the concept picker or by its account code.
QString TfrmAltaPrefactura::ClaveObjImpLinea() const {
    const bool extranjero = RFCCliente.trimmed() == QLatin1String("XEXX010101000");
    // The conditional applies to the whole "or": a domestic customer gives 02, the foreign one at
    // the zero rate gives 02, and the foreign one with any other subaccount gives 01.
    return !extranjero || EsTasaCero ? QStringLiteral("02") : QStringLiteral("01");
}

void TfrmAltaPrefactura::SeleccionarObjImp(const QString &clave) {
    const int i = cbxCveObjImp.indexOf(clave);
    if (i >= 0) ui->cbxObjImp->setCurrentIndex(i);
}

// Reads the capture fields, works out the line and leaves the result in Linea, Cantidad, Precio
// and the rate members, from which btnAgregarRedaccionClick writes the row. It runs again on many
// changes, so repeating it with the same fields must give the same amounts.
void TfrmAltaPrefactura::CalcularPartida() {
    auto *u = ui.get();
    if (!func) return;
    const QString nombre =
        IDCuentaPartida > 0 ? func->NomCuentaFijoPorID(IDCuentaPartida).trimmed().toUpper() : QString();
    const QString obs = u->mmoObservaciones->toPlainText();
    const QString conLeyenda = qv::documents::conLeyendaChatarra(obs, nombre, dbmAdministrativo->ClaveEmpresa);
    // Written back only when the legend changed the text, because setPlainText resets the cursor
    // and the undo history of the box.
    if (conLeyenda != obs) u->mmoObservaciones->setPlainText(conLeyenda);
    // Cleared on each run, so the local tax of a previous subaccount does not stay on a line whose
    // account no longer carries it.
    NomImpLocal.clear();
    PorcImpLocal = Currency();
    if (nombre == QLatin1String("IMPUESTO SOBRE NOMINA")) {
        NomImpLocal = QStringLiteral("IMPUESTO SOBRE NOMINA");
        PorcImpLocal = Currency(3);
    }
    // This rate is a fraction, 0.08 for 8 %, as the division by one plus the rate below shows.
    // PorcIVA, in contrast, is the whole percentage taken from the list, such as 16.
    PorcIEPS = IDCuentaPartida > 0 ? func->TasaIEPSCuenta(IDCuentaPartida).toCurrency() : Currency();
    Cantidad = qv::ui::importeDe(u->edtCantidadServ);
    Precio = qv::ui::importeDe(u->edtPrecioServ);
    const Currency descuento = qv::ui::importeDe(u->edtDesctoServ);
    // Without a quantity the line is one unit: of the price typed, or, with
    // no price either, of the amount the subtotal shows (its discount taken
    // off that amount, once).
    if (Cantidad <= Currency()) {
        if (Precio <= Currency()) {
            // With a subtotal of 500 typed alone, the line becomes 1 x 500. Price and quantity are
            // written to their fields so that the next run starts from them: after a discount of
            // 50 the subtotal field shows 450, and reading that as the price would take the
            // discount off again.
            Precio = qv::ui::importeDe(u->edtValorRedac);
            if (Precio > Currency()) u->edtPrecioServ->setText(conMascara(Precio));
        }
        if (Precio > Currency()) {
            // Only a positive price brings in the quantity of one. With no amount at all the line
            // stays empty, and adding it is refused for lack of a price.
            Cantidad = Currency(1);
            u->edtCantidadServ->setText(conMascara(Cantidad));
        }
    }
    // Keeps the price as entered, before the IEPS is taken out. The split price is deliberately
    // not put into edtPrecioServ: the next run would divide it again, turning 108 into 100 and
    // then into 92.59.
    PrecioConIEPS = Precio;
    // A catalogue price with its IEPS included is split: the line states
    // the price without it.
    if (PorcIEPS > Currency() && dbmAdministrativo->PrecioConImpuesto) Precio = Precio / (Currency(1) + PorcIEPS);
    const QString conIVA = u->cbxTieneIVAS->currentText();
    // Starts at zero, so a line answered "No" or without a percentage carries no VAT, whatever the
    // percentage list shows.
    PorcIVA = Currency();
    if ((conIVA == QStringLiteral("Sí") || conIVA == QLatin1String("Si")) &&
        !u->cbxPorcIVAS->currentText().trimmed().isEmpty())
        PorcIVA = qv::ui::importeDe(u->cbxPorcIVAS);
    qv::documents::LineaFactura l;
    l.cantidad = Cantidad;
    l.valorUnitario = Precio;
    l.descuento = descuento;
    l.porcIVA = PorcIVA;
    l.porcIEPS = PorcIEPS;
    l.porcRetLocal = PorcImpLocal;
    Linea = qv::documents::TotalesFactura::calculaLinea(l, 2);
    // The VAT subaccount is found by its fixed name, which is the whole rate as text: "16" for 16
    // %, "0" for a line without VAT.
    IDCuentaIVA = func->IDSubCuentaPorNomFijo(IDCtaIVAPorCobrar, PorcIVA.truncated(0).toString(0));
    u->edtImporteServ->setText(conMascara(Linea.importe));
    u->edtValorRedac->setText(conMascara(Linea.subtotal));
    u->edtIVAServ->setText(conMascara(Linea.iva));
    u->edtIEPS->setText(conMascara(Linea.ieps));
    u->edtRetIVAServ->setText(conMascara(Linea.retIVA));
    u->edtRetISRServ->setText(conMascara(Linea.retISR));
    u->edtImpLocal->setText(conMascara(Linea.impLocal));
    u->edtTotalServ->setText(conMascara(Linea.total));
}

// Checks the captured line and writes it as a grid row. It recalculates first so that the row
// reflects what the fields hold now; a refusal shows its reason, moves the focus to the field
// concerned and leaves the grid untouched.
void TfrmAltaPrefactura::btnAgregarRedaccionClick() {
    auto *u = ui.get();
    CalcularPartida();
    const auto rechaza = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto);
        if (foco) foco->setFocus();
    };
    if (IDProducto <= 0)
        return rechaza(
            QStringLiteral("No está seleccionado correctamente el número de redacción"),
            disponibleLineaPf(u->edtNumRedaccion) ? static_cast<QWidget *>(u->edtNumRedaccion) : u->edtCodCta);
    if (IDCuentaPartida <= 0)
        return rechaza(QStringLiteral("No está seleccionado correctamente el código de venta"), u->edtCodCta);
    const int ps = u->cbxClaveProdServ->currentIndex(), un = u->cbxUniMedS->currentIndex(),
              oi = u->cbxObjImp->currentIndex();
    // What the lists show at this moment decides, not the keys loaded with the concept, since the
    // user may have chosen others. Each combo index is used on its own parallel lists.
    IDCatProdServ = cbxIDCatProdServ.item(ps).toInt();
    ClaveProdServ = cbxCveProdServ.item(ps).trimmed();
    IDCatClaveUnidad = cbxIDCatUnidadMed.item(un).toInt();
    NomUnidad = cbxNomUnidadMed.item(un);
    ClaveUnidad = cbxCveUnidadMed.item(un).trimmed();
    IDCatObjImp = cbxIDObjImp.item(oi).toInt();
    CveObjImp = cbxCveObjImp.item(oi).trimmed();
    if (ClaveProdServ.isEmpty() || IDCatProdServ <= 0)
        return rechaza(QStringLiteral("Debe capturar la clave de producto o servicio"), u->cbxClaveProdServ);
    if (ClaveUnidad.isEmpty())
        return rechaza(QStringLiteral("Debe seleccionar una unidad de medida válida"), u->cbxUniMedS);
    // The tax object key is demanded only for CFDI 4.0; under another version the line goes in
    // without it.
    if (CveObjImp.isEmpty() && VersionCFDI == QLatin1String("4.0"))
        return rechaza(QStringLiteral("Debe seleccionar si es objeto de impuesto o no"), u->cbxObjImp);
    if (Precio <= Currency())
        return rechaza(QStringLiteral("Debe capturar el precio del producto o servicio"), u->edtPrecioServ);
    // A discount above the line's amount would state a negative concept.
    if (Linea.descuento > Linea.importe)
        return rechaza(QStringLiteral("El descuento no puede ser mayor al importe de la línea"), u->edtDesctoServ);

    qv::ui::Grid *g = u->grdDetalleFactura;
    // Lives until the method returns, so the grid signals nothing while the cells are written, nor
    // during the clean-up and the totals. That is why CalcularTotales is called explicitly at the
    // end.
    const QSignalBlocker bloqueo(g);
    qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(g);
    using C = qv::documents::ColumnaVenta;
    const int fila = lineas->nuevaLinea();
    // The row may already have its box, as the blank row btnEliminarClick leaves does.
    if (!g->hasCheckBox(colCheck, fila)) g->addCheckBox(colCheck, fila);
    QString texto = u->mmoRedaccion->toPlainText();
    while (texto.endsWith(QLatin1Char(' '))) texto.chop(1);
    lineas->pon(fila, C::ClaveProdServ, ClaveProdServ);
    lineas->pon(fila, C::Redaccion, texto);
    lineas->pon(fila, C::Cantidad, conMascara(Cantidad, 2));
    lineas->pon(fila, C::Precio, conMascara(Precio, 4));
    lineas->pon(fila, C::Subtotal, conMascara(Linea.subtotal));
    lineas->pon(fila, C::IEPS, conMascara(Linea.ieps));
    lineas->pon(fila, C::IVA, conMascara(Linea.iva));
    lineas->pon(fila, C::RetIVA, conMascara(Linea.retIVA));
    lineas->pon(fila, C::RetISR, conMascara(Linea.retISR));
    lineas->pon(fila, C::ImpLocal, conMascara(Linea.impLocal));
    lineas->pon(fila, C::Total, conMascara(Linea.total));
    lineas->pon(fila, C::IDProducto, QString::number(IDProducto));
    lineas->pon(fila, C::IDCuentaContable, QString::number(IDCuentaPartida));
    lineas->pon(fila, C::IDCtaIVA, QString::number(IDCuentaIVA));
    // No withholding is entered on a pre-invoice line: this flag is false, the two withholding
    // rates further down are written as zero, and CalcularPartida sets neither rate before
    // calculating.
    lineas->pon(fila, C::TieneRetencion, qv::documents::booleano(false));
    lineas->pon(fila, C::EsExenta, qv::documents::booleano(EsExenta));
    lineas->pon(fila, C::PorcIVA, conMascara(PorcIVA));
    lineas->pon(fila, C::PorcRetIVA, QStringLiteral("0.000000"));
    lineas->pon(fila, C::PorcRetISR, QStringLiteral("0.000000"));
    lineas->pon(fila, C::ModificaSubtotal, qv::documents::booleano(false));
    lineas->pon(fila, C::PorcIEPS, plano(PorcIEPS));
    lineas->pon(fila, C::IEPSPlano, plano(Linea.ieps));
    // This is the price after the IEPS was taken out, the same value as in the Precio column but
    // written plain instead of with the display mask.
    lineas->pon(fila, C::PrecioSinIEPS, plano(Precio));
    lineas->pon(fila, C::SubtotalSinIEPS, plano(Linea.subtotal));
    lineas->pon(fila, C::Descuento, plano(Linea.descuento));
    lineas->pon(fila, C::Importe, plano(Linea.importe));
    lineas->pon(fila, C::UnidadMedida, NomUnidad);
    lineas->pon(fila, C::ClaveUnidad, ClaveUnidad);
    lineas->pon(fila, C::Codigo, u->edtNumRedaccion->text().trimmed());
    lineas->pon(fila, C::IDCatProdServ, QString::number(IDCatProdServ));
    lineas->pon(fila, C::IDCatClaveUnidad, QString::number(IDCatClaveUnidad));
    lineas->pon(fila, C::EsTasaCero, qv::documents::booleano(EsTasaCero));
    lineas->pon(fila, C::IDObjImpuesto, QString::number(IDCatObjImp));
    lineas->pon(fila, C::CveObjImpuesto, CveObjImp);
    lineas->pon(fila, C::PorcRetLocal, plano(PorcImpLocal));
    lineas->pon(fila, C::ImporteRetLocal, plano(Linea.impLocal));
    // Stored negated: true when the concept's text was not found as one of the customer's own.
    lineas->ponPropia(fila, PropiaRedaccionNueva, qv::documents::booleano(!RedaccionEncontrada));
    // Has to come after the last cell is written, because it resets the ids, the price and Linea
    // that the row is filled from.
    LimpiarPartida();
    CalcularTotales();
    if (disponibleLineaPf(u->gbxInfoRedaccion))
        (disponibleLineaPf(u->edtNumRedaccion) ? static_cast<QWidget *>(u->edtNumRedaccion) : u->edtCodCta)->setFocus();
}

// Empties the line for the next capture. The chosen keys, unit and tax lists are left as they are,
// while the zeroed ids make "Agregar" refuse until a concept and a subaccount are given again, so
// pressing it twice does not repeat the line.
void TfrmAltaPrefactura::LimpiarPartida() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtNumRedaccion, u->edtCodCta, u->edtCantidadServ, u->edtPrecioServ, u->edtImporteServ,
                         u->edtValorRedac, u->edtDesctoServ, u->edtIVAServ, u->edtIEPS, u->edtRetIVAServ,
                         u->edtRetISRServ, u->edtImpLocal, u->edtTotalServ})
        e->clear();
    u->mmoRedaccion->clear();
    Precio = PrecioConIEPS = PorcIEPS = Currency();
    IDProducto = IDCuentaPartida = IDCuentaIVA = 0;
    Linea = {};
}

void TfrmAltaPrefactura::btnEliminarClick() {
    // The lines of an approved pre-invoice stay as they are; not even the question is asked.
    if (Aprobada) return;
    qv::ui::Grid *g = ui->grdDetalleFactura;
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminarán las líneas seleccionadas, ¿Desea continuar?")) ==
        qv::ui::Answer::Yes) {
        const QSignalBlocker bloqueo(g);
        // Goes from the bottom up because each removal moves the rows below it: with rows 2 and 3
        // ticked, removing 2 first would turn 3 into 2 and the loop would pass it by. Row 0 is the
        // heading and is not touched.
        for (int r = g->rowCount() - 1; r >= 1; --r)
            if (g->isChecked(colCheck, r)) g->removeRowAt(r);
        // The grid keeps its heading and at least one row. The blank row left has no total, so
        // EsLinea does not count it.
        if (g->rowCount() < 2) {
            g->setRowCount(2);
            g->addCheckBox(colCheck, 1);
        }
    }
    CalcularTotales();
}

// A row counts as a line when its Total cell holds an amount other than zero; a blank or zero
// total is skipped by the document's sums.
bool TfrmAltaPrefactura::EsLinea(int fila) const {
    const QString t = qv::documents::ModeloLineasVenta::de(ui->grdDetalleFactura)->texto(fila, C::Total).trimmed();
    if (t.isEmpty()) return false;
    return !qv::documents::importeDe(t).isZero();
}

// Adds up the amounts stored in the grid instead of calculating the lines again, so the document's
// totals match the rounded figures each row shows. It depends on no capture field and serves
// equally after adding and after removing.
void TfrmAltaPrefactura::CalcularTotales() {
    auto *u = ui.get();
    const qv::ui::Grid *g = u->grdDetalleFactura;
    qv::documents::TotalesFactura t(2);
    const qv::documents::ModeloLineasVenta *ml = qv::documents::ModeloLineasVenta::de(g);
    for (int r = 1; r <= ml->ultima(); ++r) {
        if (!EsLinea(r)) continue;
        const auto m = [&](C c) { return ml->importe(r, c); };
        // The values are matched by position and are all amounts, so a changed order here or in
        // ImportesLinea would compile and put sums under the wrong heading.
        t.agrega(qv::documents::ImportesLinea{m(C::Importe), m(C::Descuento), m(C::Subtotal), m(C::IEPS), m(C::IVA),
                                          m(C::RetIVA), m(C::RetISR), m(C::ImpLocal), m(C::Total)});
    }
    Totales = t.calcula();
    u->edtSubtotal->setText(conMascara(Totales.SubtotalNetoComprobante));
    u->edtIVA->setText(conMascara(Totales.IVAComprobante));
    u->edtIEPSTotal->setText(conMascara(Totales.IEPSComprobante));
    u->edtRetIVA->setText(conMascara(Totales.RetIVAComprobante));
    u->edtRetISR->setText(conMascara(Totales.RetISRComprobante));
    u->edtImpLocalTotal->setText(conMascara(Totales.ImpLocalComprobante));
    u->edtTotal->setText(conMascara(Totales.TotalComprobante));
    // The words need the currency's symbol from func; without it the text is left empty, while the
    // figures above are still shown.
    TotalLetra = func ? qv::documents::TotalesFactura::TotalEnLetra(Totales.TotalComprobante, TipoMoneda,
                                                                func->SimboloMoneda(TipoMoneda))
                      : QString();
    u->pnlTotalaPagarLetra->setText(TotalLetra);
}
