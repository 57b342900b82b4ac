// The concept lines of the invoice window: the line being captured, its
// transferred and withheld taxes, and the detail grid that holds the lines
// until the invoice is saved (the checks, the ledger movements, the detail
// save and the CFDI all read the grid's columns as written here).
#include "data/LecturasFactura.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/CalculoCotizacion.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/CapturaTexto.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/RetencionesVenta.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QLocale>
#include <cmath>

using qv::Currency;
using namespace qv::documents;

namespace {

// Asks for visibility relative to the window, so a field counts as usable before the window itself
// is shown, while one inside a hidden panel or unselected tab does not. A null pointer gives
// false.
bool disponibleLineas(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// Returns whether the focus was given, so calls can be chained with ||: the first usable field
// takes the focus and the calls after it are not evaluated.
bool focoLineas(QWidget *w) {
    if (!disponibleLineas(w)) return false;
    w->setFocus();
    return true;
}

// Goes through the Currency reader, so the double carries no more decimals than a Currency holds.
// How a bad text is treated depends on whether a qv::LecturaTolerante is alive in the caller.
double numeroDe(const QString &texto) {
    return importeDe(texto).toDouble();
}

// Exact comparison, with or without the accent. Blanks or another case make it false, so the
// combo's items have to be spelled in one of these two ways.
bool esSi(const QString &t) {
    return t == QStringLiteral("Sí") || t == QStringLiteral("Si");
}

}  // namespace

// ---------------------------------------------------------------------------
// Wiring

void TfrmAltaFacElecV33::ConectarCapturaLineas() {
    // To be run once per window: Qt does not detect repeated lambda connections, so a second call
    // would run each handler twice and add a line twice for one click.
    auto *u = ui.get();
    // The handler reads the fields strictly, so it is wrapped in conCapturaNumerica, which has to
    // be there to take a refused number. A new caller of btnAgregarRedaccionClick needs the same
    // wrapper.
    connect(u->btnAgregar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAgregarRedaccionClick(); }));
    connect(u->btnQuitar, &QPushButton::clicked, this, [this] { btnEliminarClick(); });
    // activated comes from the user's choice and not from setCurrentIndex, so the changes that
    // cbxTieneIVASChange and RevisarIVALinea make to these combos do not come back here. When
    // RevisarIVALinea returns false it has already recalculated the line.
    connect(u->cbxTieneIVAS, &QComboBox::activated, this, [this] {
        cbxTieneIVASChange();
        if (RevisarIVALinea()) CalcularLineaAlTeclear();
    });
    connect(u->cbxPorcIVAS, &QComboBox::activated, this, [this] {
        if (RevisarIVALinea()) CalcularLineaAlTeclear();
    });
    connect(u->cbxRedaccion, &QComboBox::activated, this, [this] { cbxRedaccionChange(); });
    // editingFinished also comes when the field is left without typing, hence the test of the
    // modified flag. It is cleared before the lookup so that Enter followed by the loss of focus
    // does not look the code up twice.
    connect(u->edtCodigo, &QLineEdit::editingFinished, this, [this] {
        if (ui->edtCodigo->isModified()) {
            ui->edtCodigo->setModified(false);
            edtNumRedaccionExit();
        }
    });
    connect(u->edtCuentaVenta, &QLineEdit::editingFinished, this, [this] {
        if (ui->edtCuentaVenta->isModified()) {
            ui->edtCuentaVenta->setModified(false);
            edtCodCtaExit();
        }
    });
    // A typed number is read strictly as its field is left: text that is not
    // one is refused there, with the focus back on it.
    for (QLineEdit *e : {u->edtCantidad, u->edtPrecio, u->edtDescuento, u->edtValorRedac})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // Cleared before the text is read. NumeroAceptado sets the flag again on a refused
            // text, so the field is checked once more the next time it is left.
            if (!e->isModified()) return;
            e->setModified(false);
            if (NumeroAceptado(e)) CalcularLineaAlTeclear();
        });
    connect(u->grdDetalleFactura, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        // Totals while the user edits a cell; the save reads the cells strictly.
        const qv::LecturaTolerante alTeclear;
        // Row 0 is not an invoice line. The focus test leaves out the changes made by the program
        // while the user is elsewhere, which refresh the totals on their own.
        if (it && it->row() > 0 && ui->grdDetalleFactura->hasFocus()) MostrarTotalEnLetra();
    });
    connect(u->pgcFactura, &QTabWidget::currentChanged, this, [this, u](int i) {
        if (u->pgcFactura->widget(i) != u->tbsDetFac || ModoConsulta) return;
        // The concepts are loaded the first time the detail tab is opened. Later visits find the
        // list filled and keep the entries that SeleccionarOAgregarRedaccion has added to it.
        if (UsaCatalogoProductos && u->cbxRedaccion->count() == 0) LlenarConceptos();
        focoLineas(u->cbxRedaccion) || focoLineas(u->edtCodigo) || focoLineas(u->edtCuentaVenta);
    });

    // The object-of-tax choice of the line: the same catalogue as the header's.
    u->cbxObjImp->clear();
    // Copied in the same order, because btnAgregarRedaccionClick uses this combo's index on
    // cbxIDObjetoImp and cbxCveObjetoImp. The header's catalogue therefore has to be loaded before
    // this method runs. If "02" is not in it, the index is -1 and the line starts without a
    // choice.
    for (int i = 0; i < u->cbxObjetoImp->count(); ++i) u->cbxObjImp->addItem(u->cbxObjetoImp->itemText(i));
    const int i02 = cbxCveObjetoImp.indexOf(QStringLiteral("02"));
    u->cbxObjImp->setCurrentIndex(i02);

    // Keyboard flow of the capture.
    using qv::ui::onEnter;
    onEnter(u->cbxRedaccion, [this, u] {
        cbxRedaccionChange();
        if (IDProducto > 0) focoLineas(u->edtCuentaVenta);
    });
    onEnter(u->edtCodigo, [this, u] {
        if (u->edtCodigo->text().trimmed().isEmpty()) {
            u->mmoConcepto->clear();
            focoLineas(u->btnBuscaProducto);
            return;
        }
        // Enter does the lookup itself. Without clearing the flag, moving the focus afterwards
        // would make the editingFinished handler repeat it.
        u->edtCodigo->setModified(false);
        edtNumRedaccionExit();
        if (IDProducto > 0) focoLineas(u->mmoConcepto);
    });
    // Shared by the account, the IEPS and the base price fields. The account is resolved again,
    // and the capture moves on only if that left a subaccount; otherwise the focus goes to the
    // button beside it.
    auto trasCuenta = [this, u] {
        u->edtCuentaVenta->setModified(false);
        edtCodCtaExit();
        if (IDSubCuentaVentasLinea <= 0)
            focoLineas(u->btnCodCta);
        else
            focoLineas(u->edtNumRecepcion) || focoLineas(u->cbxClaveProdServ);
    };
    onEnter(u->edtCuentaVenta, trasCuenta);
    onEnter(u->edtPorcIEPS, trasCuenta);
    onEnter(u->edtPrecioBase, trasCuenta);
    onEnter(u->cbxUniMedS, [u] { focoLineas(u->edtCantidad); });
    onEnter(u->cbxClaveProdServ, [u] { focoLineas(u->btnAgregar); });
    onEnter(u->cbxObjImp, [u] { focoLineas(u->btnAgregar); });
    onEnter(u->edtCantidad, [this, u] {
        u->edtCantidad->setModified(false);
        // On a refused number the focus must stay on the quantity, so nothing after this runs;
        // moving to the price would leave the bad text behind.
        if (!NumeroAceptado(u->edtCantidad)) return;
        CalcularLineaAlTeclear();
        focoLineas(u->edtPrecio);
    });
    // Enter on the price, the amount or the rate accepts the line: it reads
    // strictly, as the "Agregar" button does.
    onEnter(u->edtPrecio, qv::ui::conCapturaNumerica(this, [this, u] {
                // Enter on an empty price neither calculates nor adds, so the user can pass
                // through the field without getting a message about an incomplete line.
                if (u->edtPrecio->text().trimmed().isEmpty()) return;
                u->edtPrecio->setModified(false);
                CalcularLineaAlTeclear();
                btnAgregarRedaccionClick();
            }));
    onEnter(u->edtDescuento, [this, u] {
        u->edtDescuento->setModified(false);
        if (!NumeroAceptado(u->edtDescuento)) return;
        CalcularLineaAlTeclear();
    });
    onEnter(u->edtValorRedac, qv::ui::conCapturaNumerica(this, [this, u] {
                // An empty amount is ignored. With an amount and no quantity, CalcularLinea turns
                // the line into one unit at that price before it is added.
                if (u->edtValorRedac->text().trimmed().isEmpty()) return;
                u->edtValorRedac->setModified(false);
                CalcularLineaAlTeclear();
                btnAgregarRedaccionClick();
            }));
    onEnter(u->cbxPorcIVAS, qv::ui::conCapturaNumerica(this, [this] {
                CalcularLineaAlTeclear();
                btnAgregarRedaccionClick();
            }));
    qv::ui::enterClicks(u->btnAgregar);
    ConectarRetencionesLinea();
    ConectarValidacion();
}

// The combo and the lists are parallel: one index stands for the same concept in all of them, and
// cbxRedaccionChange reads them that way. Whoever adds or removes an entry has to do it in each
// list. The selection is dropped at the end so that no concept looks chosen by the user.
void TfrmAltaFacElecV33::LlenarConceptos() {
    qv::ui::Lista descripcion(ui->cbxRedaccion);
    func->LlenaProductos(TipoPersona, TipoProducto, 0, descripcion, cbxIDRedaccion, cbxCveRedaccion, cbxUnidadMedProd,
                         cbxPrecio, cbxIEPS, cbxPrecioIEPS, cbxCuentaIng, cbxProdClave, cbxClaveUnidad);
    ui->cbxRedaccion->setCurrentIndex(-1);
}

// ---------------------------------------------------------------------------
// Choosing the concept and the sales subaccount

void TfrmAltaFacElecV33::edtNumRedaccionExit() {
    auto *u = ui.get();
    NumProducto = u->edtCodigo->text();
    // IDCliente takes part in the search only when neither EsQuental nor UsaCatalogoProductos is
    // set, so in that case the customer has to be known before a code is typed.
    const int cliente = (EsQuental || UsaCatalogoProductos) ? 0 : IDCliente;
    IDProducto = func->IDProductoPorClave(TipoProducto, TipoPersona, NumProducto, cliente);
    ProductoEncontrado = false;
    // An unknown code leaves IDProducto without a product, and btnAgregarRedaccionClick then
    // refuses the line unless RedaccionTecleada accepts it as a new wording. The SAT keys of the
    // previous concept are not touched here.
    if (IDProducto <= 0) {
        u->mmoConcepto->clear();
        return;
    }
    ProductoEncontrado = true;
    QString descripcion;
    // Fills the two key members and the description, so it has to come before the selections
    // below, which search the combos by those keys.
    func->ClavesSATProductoPorID(IDProducto, ClaveProdServLinea, ClaveUnidadLinea, descripcion);
    u->mmoConcepto->setPlainText(descripcion);
    SeleccionarClaveProdServ(ClaveProdServLinea);
    SeleccionarClaveUnidad(ClaveUnidadLinea);
    if (UsaCatalogoProductos) {
        int idx = -1;
        for (int i = 0; i < cbxIDRedaccion.count(); ++i)
            if (cbxIDRedaccion.item(i).trimmed() == QString::number(IDProducto)) {
                idx = i;
                break;
            }
        u->cbxRedaccion->setCurrentIndex(idx);
        cbxIDRedaccion.setItemIndex(idx);
        if (idx > 0) cbxRedaccionChange();
    }
}

// Loads the chosen concept into the capture: first the product, prices and account from the
// parallel lists, then the unit and the product key, which are searched by the keys just read.
void TfrmAltaFacElecV33::cbxRedaccionChange() {
    auto *u = ui.get();
    u->mmoConcepto->setPlainText(u->cbxRedaccion->currentText());
    NomUnidadLinea.clear();
    const int i = u->cbxRedaccion->currentIndex();
    // With no entry selected the product, account and keys keep their earlier values, and the
    // searches below still run with those keys.
    if (i >= 0) {
        NumProducto = cbxCveRedaccion.item(i);
        u->edtCodigo->setText(NumProducto);
        u->edtNumIdentificacion->setText(NumProducto);
        ClaveProdServLinea = cbxProdClave.item(i);
        ClaveUnidadLinea = cbxClaveUnidad.item(i);
        IDProducto = cbxIDRedaccion.item(i).trimmed().toInt();
        IDSubCuentaVentasLinea = cbxCuentaIng.item(i).trimmed().toInt();
        NomUnidadLinea = cbxUnidadMedProd.item(i);
        PrecioUnitario = numeroDe(cbxPrecio.item(i));
        PrecioConIEPS = numeroDe(cbxPrecioIEPS.item(i));
        // In this mode the price field holds the price with IEPS, because CalcularLinea divides it
        // by one plus the rate. A concept of 100 listed at 108 with a rate of 0.08 shows 108 here,
        // and the calculation gets back 108 / 1.08 = 100.
        if (dbmAdministrativo->PrecioConImpuesto) {
            u->edtPrecioBase->setText(conDecimales(PrecioUnitario, 2, 4));
            u->edtPorcIEPS->setText(conDecimales(numeroDe(cbxIEPS.item(i)), 2, 4));
            u->edtPrecio->setText(conDecimales(PrecioConIEPS, 2, 4));
        } else {
            u->edtPrecioBase->clear();
            u->edtPorcIEPS->clear();
            u->edtPrecio->setText(conMascara(Currency::fromDouble(PrecioUnitario)));
        }
        if (IDSubCuentaVentasLinea > 0) {
            u->edtCuentaVenta->setText(QString::number(func->PosicionCuentaPorID(IDSubCuentaVentasLinea)));
            u->lblSubCuentaVentas->setText(func->NomCuentaPorID(IDSubCuentaVentasLinea));
            EsExenta = func->CuentaEsExenta(IDSubCuentaVentasLinea);
            EsTasaCero = func->CuentaEsTasaCero(IDSubCuentaVentasLinea);
            // A foreign customer's line carries no IVA, as when picked from the catalogue.
            const bool extranjero =
                !RFCExtranjero.trimmed().isEmpty() && RFCCliente.trimmed() == RFCExtranjero.trimmed();
            // The choice is set by position, while cbxTieneIVASChange and CalcularLinea read its
            // text. The combo must keep the yes entry first and the no entry second.
            u->cbxTieneIVAS->setCurrentIndex(EsExenta || EsTasaCero || extranjero ? 1 : 0);
            cbxTieneIVASChange();
        }
    }
    // The first unit is the fallback: a key that is blank or not in the list leaves it selected.
    // The comparison ignores case and outer blanks.
    u->cbxUniMedS->setCurrentIndex(u->cbxUniMedS->count() > 0 ? 0 : -1);
    if (!ClaveUnidadLinea.trimmed().isEmpty()) {
        const QString clave = ClaveUnidadLinea.trimmed().toUpper();
        for (int k = 0; k < cbxCveClaveUnidad.count(); ++k)
            if (cbxCveClaveUnidad.item(k).trimmed().toUpper() == clave) {
                u->cbxUniMedS->setCurrentIndex(k);
                break;
            }
    }
    u->cbxClaveProdServ->setCurrentIndex(u->cbxClaveProdServ->count() > 0 ? 0 : -1);
    if (!ClaveProdServLinea.trimmed().isEmpty()) {
        const QString clave = ClaveProdServLinea.trimmed();
        int k = 0;
        for (; k < cbxCveClaveProdServ.count(); ++k)
            if (cbxCveClaveProdServ.item(k).trimmed() == clave) break;
        // Unlike the unit above, a product key that is not in the list does not stay on the first
        // entry: SeleccionarClaveProdServ appends it and selects it.
        if (k < cbxCveClaveProdServ.count())
            u->cbxClaveProdServ->setCurrentIndex(k);
        else
            SeleccionarClaveProdServ(ClaveProdServLinea);
    }
    PreseleccionarClaveYUnidad();
}

// Selects the key, adding it first if the combo does not have it. A blank key leaves the present
// selection alone.
void TfrmAltaFacElecV33::SeleccionarClaveProdServ(const QString &clave) {
    if (clave.trimmed().isEmpty()) return;
    auto *u = ui.get();
    u->cbxClaveProdServ->setCurrentIndex(-1);
    const int i = cbxCveClaveProdServ.indexOf(clave);
    if (i >= 0) {
        u->cbxClaveProdServ->setCurrentIndex(i);
        cbxCveClaveProdServ.setItemIndex(i);
        cbxNomClaveProdServ.setItemIndex(i);
        return;
    }
    // This call receives NomClaveProdServLinea, and the lines below build the new entry with it,
    // so it has to come first.
    IDCatProdServLinea = func->IDCatProdServ(clave, NomClaveProdServLinea);
    u->cbxClaveProdServ->addItem(clave + QStringLiteral(" - ") + NomClaveProdServLinea);
    // The combo and its three lists each get one item. If one were left out,
    // btnAgregarRedaccionClick would read the ID, key or name of a different entry by the combo's
    // index.
    cbxCveClaveProdServ.add(clave);
    cbxNomClaveProdServ.add(NomClaveProdServLinea);
    cbxIDClaveProdServ.add(QString::number(IDCatProdServLinea));
    u->cbxClaveProdServ->setCurrentIndex(u->cbxClaveProdServ->count() - 1);
}

// Works as SeleccionarClaveProdServ does, on the unit combo and its key, name and ID lists, which
// must also grow together because the accepted line reads the three by the combo's index.
void TfrmAltaFacElecV33::SeleccionarClaveUnidad(const QString &clave) {
    if (clave.trimmed().isEmpty()) return;
    auto *u = ui.get();
    u->cbxUniMedS->setCurrentIndex(-1);
    const int i = cbxCveClaveUnidad.indexOf(clave);
    if (i >= 0) {
        cbxCveClaveUnidad.setItemIndex(i);
        u->cbxUniMedS->setCurrentIndex(i);
        cbxNomClaveUnidad.setItemIndex(i);
        cbxIDClaveUnidad.setItemIndex(i);
        return;
    }
    IDCatClaveUnidadLinea = func->IDCatClaveUnidad(clave, NomUnidadLinea);
    u->cbxUniMedS->addItem(clave + QStringLiteral(" - ") + NomUnidadLinea);
    cbxCveClaveUnidad.add(clave);
    cbxNomClaveUnidad.add(NomUnidadLinea);
    cbxIDClaveUnidad.add(QString::number(IDCatClaveUnidadLinea));
    u->cbxUniMedS->setCurrentIndex(u->cbxUniMedS->count() - 1);
}

// Brings a concept picked elsewhere into the combo, refreshing its entry or appending a new one,
// and then loads it as if the user had chosen it.
void TfrmAltaFacElecV33::SeleccionarOAgregarRedaccion(int idProducto, const QString &clave, const QString &descripcion,
                                                      const QString &unidad, double precioBase, double porcIEPS,
                                                      double precioConIEPS) {
    auto *u = ui.get();
    u->cbxRedaccion->setCurrentIndex(-1);
    int idx = -1;
    for (int i = 0; i < cbxIDRedaccion.count(); ++i)
        if (cbxIDRedaccion.item(i).trimmed() == QString::number(idProducto)) {
            idx = i;
            break;
        }
    if (idx > 0) {
        cbxIDRedaccion.setItemIndex(idx);
        u->cbxRedaccion->setCurrentIndex(idx);
        // Only what changed is written back, so the lists stay aligned.
        auto cambia = [idx](qv::ui::Lista &l, const QString &v) {
            // Texts that differ only in outer blanks count as equal and are not rewritten. Prices
            // are compared as the plain text plano gives, the same form in which they are added
            // below.
            if (l.item(idx).trimmed() == v.trimmed()) return;
            QStringList items = l.items();
            items[idx] = v;
            l.assign(items);
            l.setItemIndex(idx);
        };
        if (u->cbxRedaccion->itemText(idx).trimmed() != descripcion.trimmed())
            u->cbxRedaccion->setItemText(idx, descripcion);
        // The account and the SAT keys of an entry already listed stay as they are, since the
        // caller passes none.
        cambia(cbxCveRedaccion, clave);
        cambia(cbxUnidadMedProd, unidad);
        cambia(cbxPrecio, plano(precioBase));
        cambia(cbxIEPS, plano(porcIEPS));
        cambia(cbxPrecioIEPS, plano(precioConIEPS));
    } else {
        // Each parallel list gets exactly one item, blank where there is no value; skipping the
        // blanks would shift the accounts and keys of the entries added later.
        u->cbxRedaccion->addItem(descripcion);
        cbxIDRedaccion.add(QString::number(idProducto));
        cbxCveRedaccion.add(clave);
        cbxUnidadMedProd.add(unidad);
        cbxPrecio.add(plano(precioBase));
        cbxIEPS.add(plano(porcIEPS));
        cbxPrecioIEPS.add(plano(precioConIEPS));
        // The account and SAT keys of a new entry are not known here.
        cbxCuentaIng.add(QString());
        cbxProdClave.add(QString());
        cbxClaveUnidad.add(QString());
        u->cbxRedaccion->setCurrentIndex(u->cbxRedaccion->count() - 1);
    }
    // setCurrentIndex does not emit activated, so the handler is called by hand. For an entry just
    // added the account reads as 0 and the keys as blank, and btnAgregarRedaccionClick refuses the
    // line until a sales subaccount is captured.
    cbxRedaccionChange();
}

// Turns the typed position into a sales subaccount and derives from it what depends on it: the
// exempt and zero-rate flags, the IVA choice, the object of tax and, with IVABloqueado, the
// product.
void TfrmAltaFacElecV33::edtCodCtaExit() {
    auto *u = ui.get();
    const QString texto = u->edtCuentaVenta->text().trimmed();
    if (!texto.isEmpty()) {
        const int posicion = qv::ui::enteroDe(u->edtCuentaVenta);
        const QString moneda = TipoMonedaCliente.trimmed().toUpper();
        // The position is looked up under one of two major accounts. A customer currency of "USD"
        // gives the foreign sales account; "pesos" in any case, or a blank currency, gives the
        // ordinary one. The same number can thus lead to different subaccounts.
        const int mayor =
            (!moneda.isEmpty() && moneda != QStringLiteral("PESOS")) ? IDCuentaVentasExtranjeras : IDCuentaVentas;
        IDSubCuentaVentasLinea = posicion > 0 ? func->IDSubCuentaPorPosicion(mayor, posicion) : 0;
        const QString nombre = IDSubCuentaVentasLinea > 0 ? func->NomCuentaPorID(IDSubCuentaVentasLinea) : QString();
        u->lblSubCuentaVentas->setText(nombre);
        EsExenta = IDSubCuentaVentasLinea > 0 && func->CuentaEsExenta(IDSubCuentaVentasLinea);
        EsTasaCero = IDSubCuentaVentasLinea > 0 && func->CuentaEsTasaCero(IDSubCuentaVentasLinea);
        // With IVABloqueado the user picks no product: the subaccount's name and position identify
        // it, and it is registered the first time it is needed.
        if (IVABloqueado && IDSubCuentaVentasLinea > 0) {
            IDProducto = func->IDProductoPorNumDesc(TipoProducto, TipoPersona, nombre, posicion);
            if (IDProducto < 1) {
                Tfunc::Producto p;
                // The number and the description are the same posicion and nombre that the search
                // above is given. Change both places together, or the search may miss the product
                // registered here.
                p.numProducto = posicion;
                p.claveProducto = texto;
                p.marcaProducto = QStringLiteral("Redacción");
                p.nomProducto = QStringLiteral("Redacción");
                p.descripcion = nombre;
                p.uniMedProducto = QStringLiteral("No aplica");
                p.presentacion = QStringLiteral("No Aplica");
                p.tipoProducto = TipoProducto;
                p.tipoFactura = TipoPersona;
                p.fechaRegistro = u->dtpFecha->dateTime();
                p.idEmpresa = dbmAdministrativo->IDEmpresa;
                p.idSucursal = dbmAdministrativo->IDSucursal;
                p.idCuentaContable = IDSubCuentaVentasLinea;
                p.usuario = dbmAdministrativo->NomUsuario;
                IDProducto = func->AltaProductos(p);
                // After a failed registration IDProducto stays below 1, so the line is left
                // without a product; the subaccount remains set.
                if (IDProducto < 1) qv::ui::message(func->MensajeError + QStringLiteral(" la redacción"));
            }
        }
    } else {
        EsExenta = false;
        EsTasaCero = false;
        IDSubCuentaVentasLinea = 0;
        // The product is dropped with the account only where it was derived from it. Otherwise it
        // came from the code or the concept list and is still valid without an account.
        if (IVABloqueado) IDProducto = 0;
        u->lblSubCuentaVentas->clear();
        u->edtPorcIEPS->clear();
    }
    // A foreign customer's line carries no IVA, as when picked from the catalogue.
    const bool extranjero = !RFCExtranjero.trimmed().isEmpty() && RFCCliente.trimmed() == RFCExtranjero.trimmed();
    u->cbxTieneIVAS->setCurrentIndex(EsExenta || EsTasaCero || extranjero ? 1 : 0);
    // The line is "02", object of tax, by default. For the SAT's generic foreign RFC it becomes
    // "01", not object of tax, except on a zero-rated subaccount, which stays "02".
    QString objeto = QStringLiteral("02");
    if (RFCCliente == QStringLiteral("XEXX010101000"))
        objeto = EsTasaCero ? QStringLiteral("02") : QStringLiteral("01");
    const int io = cbxCveObjetoImp.indexOf(objeto);
    // If the catalogue does not have the key, the choice already shown is kept.
    if (io >= 0) u->cbxObjImp->setCurrentIndex(io);
    // Called last because it takes the rate from the yes or no choice set above, and setting that
    // choice from code does not trigger it.
    cbxTieneIVASChange();
}

// Aligns the rate combo with the yes or no choice: yes selects the year's rate and no selects 0.
// Any other text leaves the rate alone.
void TfrmAltaFacElecV33::cbxTieneIVASChange() {
    auto *u = ui.get();
    if (u->cbxTieneIVAS->currentIndex() < 0) return;
    const QString t = u->cbxTieneIVAS->currentText();
    QString buscado;
    if (esSi(t))
        buscado = PorcIVAAnual.toString(0);
    else if (t == QStringLiteral("No"))
        buscado = QStringLiteral("0");
    else
        return;
    // The search is by exact text, so the combo has to list its rates as whole numbers: a yearly
    // rate of 16 is searched as "16", and an item written "16.00" would not match. When nothing
    // matches, the earlier rate stays selected.
    const int i = u->cbxPorcIVAS->findText(buscado, Qt::MatchExactly);
    if (i >= 0) u->cbxPorcIVAS->setCurrentIndex(i);
}

// A number field of the line read strictly: text that is not a number is
// refused with its message and the focus goes back to it.
bool TfrmAltaFacElecV33::NumeroAceptado(QLineEdit *campo) {
    if (qv::ui::capturaNumerica(this, [campo] { qv::ui::importeDe(campo); })) return true;
    // Marks the field as still pending: its handlers clear the flag before calling here, and
    // without it the bad text could be left a second time without being checked.
    campo->setModified(true);
    return false;
}

// The rate chosen on the line is one the line may carry: an exempt or
// zero-rated sales subaccount, or a foreign customer, takes no IVA.  Else the
// reason is shown, the line goes back to no IVA and the focus to the choice.
bool TfrmAltaFacElecV33::RevisarIVALinea() {
    auto *u = ui.get();
    double tasa = 0;
    {
        // The tolerant reading lasts only to the end of this block, so the caller's strict reading
        // is back in force afterwards.
        const qv::LecturaTolerante alTeclear;
        if (esSi(u->cbxTieneIVAS->currentText())) tasa = numeroDe(u->cbxPorcIVAS->currentText());
    }
    if (tasa <= 0) return true;
    const QString subcuenta = u->lblSubCuentaVentas->text().trimmed();
    QString motivo;
    // Two blank RFCs would compare as equal, so the foreign RFC must also be filled in; otherwise
    // a customer without an RFC would be taken for a foreign one.
    if (RFCCliente.trimmed() == RFCExtranjero.trimmed() && !RFCExtranjero.trimmed().isEmpty())
        motivo = QStringLiteral("El cliente es extranjero: la venta no lleva IVA.");
    else if (EsExenta)
        motivo =
            QStringLiteral("La subcuenta de ventas \"%1\" está exenta de IVA: la línea no lleva IVA.").arg(subcuenta);
    else if (EsTasaCero)
        motivo = QStringLiteral("La subcuenta de ventas \"%1\" es de tasa 0%: la línea no lleva IVA.").arg(subcuenta);
    if (motivo.isEmpty()) return true;
    qv::ui::message(motivo);
    u->cbxTieneIVAS->setCurrentIndex(u->cbxTieneIVAS->findText(QStringLiteral("No")));
    cbxTieneIVASChange();
    CalcularLineaAlTeclear();
    u->cbxTieneIVAS->setFocus();
    // False tells the caller to stop. The line has been changed to no IVA and recalculated, and
    // the user has to see it before accepting it.
    return false;
}

// ---------------------------------------------------------------------------
// The line's amounts

void TfrmAltaFacElecV33::CalcularLineaAlTeclear() {
    // While the line is being typed a half-typed value counts as 0; the line
    // is read again, strictly, when it is accepted.
    const qv::LecturaTolerante alTeclear;
    CalcularLinea();
}

// Reads the capture fields and leaves the results both on screen and in the members, which
// btnAgregarRedaccionClick copies to the grid. It writes back to fields that it also reads, so a
// change here has to hold when the method runs twice in a row, as it does when Enter accepts a
// line.
void TfrmAltaFacElecV33::CalcularLinea() {
    auto *u = ui.get();
    const QString fijoCuenta =
        IDSubCuentaVentasLinea > 0 ? func->NomCuentaFijoPorID(IDSubCuentaVentasLinea) : QString();

    const QString obs = u->mmoObservaciones->toPlainText();
    const QString conLeyenda = qv::documents::conLeyendaChatarra(obs, fijoCuenta, dbmAdministrativo->ClaveEmpresa);
    // Written only when the text changes, because setPlainText resets the cursor and the undo
    // history, and this runs repeatedly during the capture.
    if (conLeyenda != obs) u->mmoObservaciones->setPlainText(conLeyenda);

    PorcImpLocal = 0;
    ImpLocal = Currency();
    TieneImpLocal = false;
    // The subaccount's fixed name decides the local tax, a withholding of 3 % on the subtotal:
    // 10,000 gives 300, which is taken off the total below.
    if (fijoCuenta.trimmed().toUpper() == QStringLiteral("IMPUESTO SOBRE NOMINA")) {
        TieneImpLocal = true;
        PorcImpLocal = 3.0;
    }

    // The IEPS rate is a fraction, from the product when the catalogue is in use and from the
    // sales subaccount otherwise: 0.08 is shown as "(8%) IEPS". The IVA and withholding rates are
    // percentages instead, and are divided by 100 where they are used.
    PorcIEPSLinea = UsaCatalogoProductos ? func->PorcentajeIEPSProducto(IDProducto).toDouble()
                                         : func->TasaIEPSCuenta(IDSubCuentaVentasLinea).toDouble();
    u->lbledtPorcIEPS->setText(QStringLiteral("(") + Currency::fromDouble(PorcIEPSLinea * 100).toString(0) +
                               QStringLiteral("%) IEPS"));
    IEPS = Currency();
    PrecioCapturadoConIEPS = 0;
    ImporteConIEPS = Currency();
    SubtotalBaseSinRedondeo = 0;

    Cantidad = importeDe(u->edtCantidad->text());
    PrecioUnitario = numeroDe(u->edtPrecio->text());
    Importe = importeDe(u->edtValorRedac->text());  // the subtotal edit holds the typed amount
    Descuento = importeDe(u->edtDescuento->text());
    const Currency cero;

    if (Cantidad > cero) {
        // Quantity and price may each be an amount while their product is
        // past what one holds: refused at the price instead of wrapping round.
        qv::ui::importeDeProducto(PrecioUnitario, Cantidad.toDouble(), u->edtPrecio);
        Importe = func->Redondea2Decimales(redondea(PrecioUnitario * Cantidad.toDouble()));
        // Three units at 150 with a discount of 50 give an importe of 450 and a subtotal of 400. A
        // discount above the importe shows a subtotal of 0 while typing, and
        // btnAgregarRedaccionClick refuses it later.
        Subtotal = PrecioUnitario > 0 ? std::max(cero, Importe - Descuento) : Importe;
    } else {
        // Without a quantity the typed amount rules. An amount of 500 with no discount becomes one
        // unit at 500. Quantity and price are written to their fields, so the next pass takes the
        // branch above and reaches the same 500.
        Subtotal = std::max(cero, Importe - Descuento);
        PrecioUnitario = Subtotal.toDouble();
        Cantidad = Currency(1);
        u->edtCantidad->setText(conMascara(Cantidad));
        u->edtPrecio->setText(conMascara(Subtotal));
    }
    u->edtImporteServ->setText(conMascara(Importe));
    u->edtValorRedac->setText(conMascara(Subtotal));

    double tasa = 0;
    // The rate counts only when the choice is yes, whatever the rate combo still shows.
    if (esSi(u->cbxTieneIVAS->currentText()) && !u->cbxPorcIVAS->currentText().trimmed().isEmpty())
        tasa = numeroDe(u->cbxPorcIVAS->currentText());
    PorcIVA = Currency::fromDouble(tasa);

    if (PorcIEPSLinea > 0) {
        // The typed price already contains the IEPS, which is taken out of it. Two units at 108
        // with a rate of 0.08 give 216 with tax, a unit price of 100 and a subtotal of 200. The
        // price field keeps the typed 108, so another pass does not divide twice.
        if (dbmAdministrativo->PrecioConImpuesto) {
            PrecioCapturadoConIEPS = PrecioUnitario;
            ImporteConIEPS = func->Redondea2Decimales(redondea(PrecioUnitario * Cantidad.toDouble()));
            const double divisor = 1 + PorcIEPSLinea;
            PrecioUnitario = divisor > 0 ? PrecioUnitario / divisor : 0;
            Subtotal = redondea(PrecioUnitario * Cantidad.toDouble());
            // Keeps the product before rounding to cents. One unit at 10 with a rate of 0.08 gives
            // 9.259259 here and a subtotal of 9.26. The grid stores both, in SubtotalSinIEPSReal
            // and SubtotalSinIEPS.
            SubtotalBaseSinRedondeo = PrecioUnitario * Cantidad.toDouble();
            Subtotal = func->Redondea2Decimales(Subtotal);
            Importe = Subtotal;
            // The discount plays no part here, so the line carries none
            // (else its importe less discount would not give its subtotal).
            Descuento = Currency();
            // Taken as a difference and not as a rate on the subtotal, so subtotal plus IEPS gives
            // back the amount typed to the cent: 10.00 less 9.26 is 0.74.
            IEPS = ImporteConIEPS - Subtotal;
            u->edtPrecioBase->setText(conDecimales(PrecioUnitario, 2, 4));
            u->edtPorcIEPS->setText(conDecimales(PrecioConIEPS - PrecioUnitario, 2, 4));
        } else {
            // Here the price comes without IEPS and the tax is added on the discounted subtotal:
            // 400 at 0.08 gives 32.
            IEPS = redondea(Subtotal.toDouble() * PorcIEPSLinea);
        }
    }
    // The IVA, charged and withheld, is on the subtotal with the IEPS charged.
    const Currency baseIVA = qv::documents::TotalesFactura::baseIVA(Subtotal, IEPS);
    // With a subtotal of 200, an IEPS of 16 and a rate of 16, the base is 216 and the IVA 34.56.
    IVA = redondea(tasa / 100.0 * baseIVA.toDouble());
    if (PorcIEPSLinea > 0 && dbmAdministrativo->PrecioConImpuesto) IVA = func->Redondea2Decimales(IVA);
    // The local tax is a withholding in cents like the amount shown and the
    // CFDI's RetencionesLocales: the line keeps the same rounded value.
    if (PorcImpLocal > 0) ImpLocal = func->Redondea2Decimales(redondea(PorcImpLocal / 100.0 * Subtotal.toDouble()));

    // The order matters: AplicarReglasRetencion begins by setting the rates to 0, so run after the
    // captured ones it would wipe them out. Both have to precede the amounts below.
    AplicarReglasRetencion();
    AplicarRetencionesCapturadas();
    if (TieneRetenciones && Subtotal >= cero) {
        // The two withholdings have different bases: IVA uses the subtotal with IEPS, ISR the
        // subtotal alone. An ISR rate of 10 on a subtotal of 200 withholds 20, even if the line
        // has an IEPS of 16.
        RetIVA = qv::sales::retencionIVALinea(PorcRetIVA, PorcIVA, baseIVA);
        RetISR = redondea(PorcRetISR / 100.0 * Subtotal.toDouble());
    } else {
        RetIVA = Currency();
        RetISR = Currency();
    }
    SubtotalMasIVA = Subtotal + IVA;
    // Subtotal 200, IVA 34.56 and IEPS 16 make 250.56 when nothing is withheld. Withholdings
    // larger than the charges would turn the total negative, so the next line holds it at 0.
    Total = Subtotal + IVA + IEPS - RetIVA - RetISR - ImpLocal;
    if (Subtotal >= cero && Total < cero) Total = cero;

    // The IVA subaccount is found by the whole part of the rate used as its fixed name: 16 looks
    // for "16", and a line without IVA looks for "0".
    IDSubCuentaIVAPorCobrar =
        func->IDSubCuentaPorNomFijo(IDCuentaIVAPorCobrar, QString::number(static_cast<long long>(std::trunc(tasa))));

    u->edtIVAServ->setText(conMascara(IVA));
    u->edtIEPSServ->setText(conMascara(IEPS));
    u->edtRetIVAServ->setText(conMascara(RetIVA));
    u->edtRetISRServ->setText(conMascara(RetISR));
    u->edtTotalServ->setText(conMascara(Total));
}

// Sets the withholding flag and rates from the subaccount, the kinds of person of company and
// customer, the currency and the regime. The three are reset first, so nothing of the previous
// line remains.
void TfrmAltaFacElecV33::AplicarReglasRetencion() {
    TieneRetenciones = false;
    PorcRetIVA = 0;
    PorcRetISR = 0;
    const QString empresa = dbmAdministrativo->TipoPersona.trimmed().toUpper();
    const QString cliente = TipoPersonaCliente.trimmed().toUpper();
    const QString fijo = IDSubCuentaVentasLinea > 0 ? func->NomCuentaFijoPorID(IDSubCuentaVentasLinea) : QString();
    // The one table of sales withholdings; two thirds of the 16 % IVA kept
    // whole (10.6667 % would overstate it by 0.33 on a million).
    const qv::documents::RetencionesPartida r =
        qv::documents::retencionesCotizacion(fijo, empresa, cliente, TipoMoneda, NomRegimenEmpresa);
    TieneRetenciones = r.tiene;
    PorcRetIVA = r.dosTercios ? qv::documents::textoDosTerciosIVA().toDouble() : r.porcIVA.toDouble();
    PorcRetISR = r.porcISR.toDouble();
    // The exceptions apply only to a customer found in the list. They clear rates but not
    // TieneRetenciones, so a line may be marked as having withholdings with an amount of 0.
    if (LeerRFCSinRetenciones()) {
        // The IVA flag clears the ISR rate and the ISR flag the IVA rate, as
        // the central list has always been read.
        if (SinRetIVA) PorcRetISR = 0;
        if (SinRetISR) PorcRetIVA = 0;
    }
}

// Looks up the customer's withholding exceptions and returns whether it is listed. The flags are
// reset first, so an empty RFC leaves both false.
bool TfrmAltaFacElecV33::LeerRFCSinRetenciones(const qv::data::RFCSinRetenciones *leido) {
    SinRetIVA = false;
    SinRetISR = false;
    // The window writes a company's twelve-character RFC with its leading
    // blank; the central list may hold it with the blank or without it.
    const QStringList formas = qv::data::formasRFCSinRetenciones(RFCCliente);
    if (formas.isEmpty()) return false;
    // A result read beforehand is used only if it belongs to the same forms of the RFC. Otherwise,
    // as when the customer has changed since, the list is queried again. Passing no earlier result
    // is valid.
    if (leido && leido->formas == formas) {
        SinRetIVA = leido->sinRetIVA;
        SinRetISR = leido->sinRetISR;
        return leido->hallado;
    }
    return func->BuscaRFCSinRetenciones(formas, SinRetIVA, SinRetISR);
}

// ---------------------------------------------------------------------------
// The detail grid

bool TfrmAltaFacElecV33::GridDetalleVacio() const {
    return qv::documents::ModeloLineasVenta::de(ui->grdDetalleFactura)->sinLineas();
}

// Accepts the captured line: recalculates it, checks it and writes it to the grid. Each refusal
// returns before the grid is touched, so the capture stays as typed for the user to correct.
void TfrmAltaFacElecV33::btnAgregarRedaccionClick() {
    auto *u = ui.get();
    if (FacturaMostrada || ModoConsulta) return;
    // A negative quantity or price is a typo: read as a line typed by its
    // amount it would become a quantity of one at no price.
    for (QLineEdit *e : {u->edtCantidad, u->edtPrecio})
        if (qv::ui::importeDe(e) < Currency()) {
            qv::ui::message(e == u->edtCantidad ? QStringLiteral("La cantidad no puede ser negativa")
                                                : QStringLiteral("El precio no puede ser negativo"));
            e->setFocus();
            return;
        }
    CalcularLinea();
    if (!RevisarIVALinea() || !RetencionesCapturadasValidas()) return;
    // A wording typed without a code becomes the customer's next concept.
    const bool tecleada = RedaccionTecleada();
    if (IDProducto <= 0 && !tecleada) {
        qv::ui::message(QStringLiteral("No está seleccionado correctamente el número de redacción"));
        focoLineas(u->edtCodigo) || focoLineas(u->edtCuentaVenta);
        return;
    }
    if (IDSubCuentaVentasLinea <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionado correctamente el código de venta"));
        u->edtCuentaVenta->setFocus();
        return;
    }
    // The combo's index selects the same entry in its ID, key and name lists, so the three values
    // always describe one catalogue entry. The members are taken again here because the user may
    // have changed the combo after the concept was loaded.
    const int ips = u->cbxClaveProdServ->currentIndex();
    IDCatProdServLinea = cbxIDClaveProdServ.item(ips).toInt();
    ClaveProdServLinea = cbxCveClaveProdServ.item(ips);
    NomClaveProdServLinea = cbxNomClaveProdServ.item(ips);
    const int iu = u->cbxUniMedS->currentIndex();
    IDCatClaveUnidadLinea = cbxIDClaveUnidad.item(iu).toInt();
    NomUnidadLinea = cbxNomClaveUnidad.item(iu);
    ClaveUnidadLinea = cbxCveClaveUnidad.item(iu);
    const int io = u->cbxObjImp->currentIndex();
    IDObjImpLinea = cbxIDObjetoImp.item(io).toInt();
    CveObjImpLinea = cbxCveObjetoImp.item(io);
    // The rules are tested in order and only the first failure is shown, with the focus on its
    // field. A discount equal to the importe passes: two units at 50 less 100 make a valid line
    // with a subtotal of 0.
    struct Regla {
        bool falla;
        const char *mensaje;
        QWidget *foco;
    } reglas[] = {
        {ClaveProdServLinea.isEmpty(), "Debe capturar la clave de producto o servicio", u->cbxClaveProdServ},
        {ClaveUnidadLinea.isEmpty(), "Debe seleccionar una unidad de medida válida", u->cbxUniMedS},
        {CveObjImpLinea.isEmpty() && VersionCFDI == QStringLiteral("4.0"),
         "Debe seleccionar si es objeto de impuesto o no", u->cbxObjImp},
        {Cantidad <= Currency(), "Debe capturar la cantidad del producto o servicio", u->edtCantidad},
        {PrecioUnitario <= 0, "Debe capturar el precio del producto o servicio", u->edtPrecio},
        // A negative discount would raise the line above price times quantity.
        {Descuento < Currency(), "El descuento no puede ser negativo", u->edtDescuento},
        {Descuento > Importe, "El descuento no puede ser mayor al importe", u->edtDescuento},
    };
    for (const Regla &r : reglas)
        if (r.falla) {
            // The messages are narrow literals with accents, so they have to be read as UTF-8.
            qv::ui::message(QString::fromUtf8(r.mensaje));
            r.foco->setFocus();
            return;
        }

    // With IVABloqueado the subaccount stands for the concept, so its name is the wording of the
    // line, and the text in the concept box is not used.
    const QString redaccion = IVABloqueado ? u->lblSubCuentaVentas->text() : u->mmoConcepto->toPlainText();
    // The concept's description in the CFDI: up to 1,000 characters, no "|".
    if (const QString aviso = qv::ui::revisaTexto(QStringLiteral("Concepto"), redaccion, 1000, true);
        !aviso.isEmpty()) {
        qv::ui::message(aviso);
        u->mmoConcepto->setFocus();
        return;
    }
    // The line states its concept by the code shown, or by the concept's own
    // number when it was chosen without one.
    QString codigo = tecleada ? NumProducto : u->edtCodigo->text();
    if (!tecleada && codigo.trimmed().isEmpty()) codigo = CodigoDelConcepto(IDProducto);
    qv::ui::Grid *g = u->grdDetalleFactura;
    // The row is asked for after the last check, so a refused line leaves no empty row behind.
    const int fila = qv::documents::ModeloLineasVenta::de(g)->nuevaLinea();
    const bool conIEPSEnPrecio = PorcIEPSLinea > 0 && dbmAdministrativo->PrecioConImpuesto;
    // The line by its fields; the ones not listed stay blank.
    using C = qv::documents::ColumnaVenta;
    // The texts are built from the members now, before LimpiarCapturaLinea sets many of them to 0.
    // Some values are stored twice, masked for display and plain for calculation, as IEPS and
    // IEPSPlano are; both have to come from the same member.
    const std::pair<C, QString> campos[] = {
        {C::ClaveProdServ, ClaveProdServLinea},
        {C::Redaccion, redaccion},
        {C::Cantidad, conSusDecimales(Cantidad.toDouble())},
        {C::Precio, conSusDecimales(PrecioUnitario)},
        {C::Subtotal, conMascara(Subtotal)},
        {C::IEPS, conMascara(IEPS)},
        {C::IVA, conMascara(IVA)},
        {C::RetIVA, conMascara(RetIVA)},
        {C::RetISR, conMascara(RetISR)},
        {C::ImpLocal, conMascara(ImpLocal)},
        {C::Total, conMascara(Total)},
        {C::IDProducto, QString::number(IDProducto)},
        {C::IDCuentaContable, QString::number(IDSubCuentaVentasLinea)},
        {C::IDCtaIVA, QString::number(IDSubCuentaIVAPorCobrar)},
        {C::TieneRetencion, booleano(TieneRetenciones)},
        {C::EsExenta, booleano(EsExenta)},
        {C::PorcIVA, conMascara(PorcIVA)},
        {C::PorcRetIVA, qv::sales::textoTasaRetencionIVALinea(PorcRetIVA, PorcIVA)},
        {C::PorcRetISR, conDecimales(PorcRetISR, 6, 6)},
        {C::ModificaSubtotal, QStringLiteral("0")},
        {C::PorcIEPS, plano(PorcIEPSLinea)},
        {C::IEPSPlano, plano(IEPS)},
        {C::PrecioSinIEPS, plano(PrecioUnitario)},
        {C::SubtotalSinIEPS, plano(Subtotal)},
        {C::SubtotalSinIEPSReal, plano(conIEPSEnPrecio ? SubtotalBaseSinRedondeo : 0.0)},
        {C::Descuento, plano(Descuento)},
        {C::Importe, plano(Importe)},
        {C::UnidadMedida, NomUnidadLinea},
        {C::NumRecepcion, disponibleLineas(u->edtNumRecepcion) ? u->edtNumRecepcion->text().trimmed() : QString()},
        {C::ClaveUnidad, ClaveUnidadLinea},
        {C::Codigo, codigo},
        {C::IDCatProdServ, QString::number(IDCatProdServLinea)},
        {C::IDCatClaveUnidad, QString::number(IDCatClaveUnidadLinea)},
        {C::EsTasaCero, booleano(EsTasaCero)},
        {C::IDObjImpuesto, QString::number(IDObjImpLinea)},
        {C::CveObjImpuesto, CveObjImpLinea},
        {C::PorcRetLocal, plano(PorcImpLocal)},
        {C::ImporteRetLocal, plano(ImpLocal)},
    };
    {
        // Without the blocker each cell written could trigger the itemChanged handler, which would
        // total a half-written line. The totals are refreshed once, after the row is complete.
        const QSignalBlocker b(g);
        qv::documents::ModeloLineasVenta *lineas = qv::documents::ModeloLineasVenta::de(g);
        // Emptied before the fields are written, so that a column with no value in the table above
        // cannot keep an old text.
        lineas->vaciaLinea(fila);
        for (const auto &[campo, texto] : campos) lineas->pon(fila, campo, texto);
        lineas->ponPropia(fila, PropiaNomProdServ, NomClaveProdServLinea);
        // A new concept of the customer only for a wording typed without a
        // code: one picked or found by its code is already in the catalogue.
        lineas->ponPropia(fila, PropiaRedaccionNueva, booleano(tecleada));
    }
    LimpiarCapturaLinea();
    MostrarTotalEnLetra();
    if (disponibleLineas(u->gbxCaptura)) focoLineas(u->edtCodigo) || focoLineas(u->edtCuentaVenta);
}

// Must run after the line is in the grid, because it clears the IDs the line is built from. The
// IVA choice, unit, product key and object of tax are left for the next line. The exempt and
// zero-rate flags also stay, but the subaccount goes to 0, and capturing a new one sets them
// again.
void TfrmAltaFacElecV33::LimpiarCapturaLinea() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtCodigo, u->edtCuentaVenta, u->edtNumRecepcion, u->edtCantidad, u->edtPrecio,
                         u->edtImporteServ, u->edtValorRedac, u->edtDescuento, u->edtIVAServ, u->edtIEPSServ,
                         u->edtRetIVAServ, u->edtRetISRServ, u->edtTotalServ, u->edtPorcIEPS})
        e->clear();
    u->mmoConcepto->clear();
    for (QComboBox *c : {u->cbxPorcRetIVAS, u->cbxPorcRetISRS}) c->setCurrentIndex(0);
    PrecioUnitario = 0;
    PrecioConIEPS = 0;
    PorcIEPSLinea = 0;
    PorcImpLocal = 0;
    ImpLocal = Currency();
    // Withholdings captured by hand belong to one line; kept, they would be applied to the next
    // one as well.
    RetIVACapturada = RetISRCapturada = false;
    PorcRetIVACapturada = PorcRetISRCapturada = 0;
    IDProducto = 0;
    IDSubCuentaVentasLinea = 0;
    IDSubCuentaIVAPorCobrar = 0;
}

void TfrmAltaFacElecV33::btnEliminarClick() {
    if (FacturaMostrada) return;
    qv::ui::Grid *g = ui->grdDetalleFactura;
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminarán las líneas seleccionadas, ¿Desea continuar?")) ==
        qv::ui::Answer::Yes) {
        // A row with several selected cells appears once per cell, so repeats are dropped;
        // otherwise the same index would be removed twice and take another line with it. Row 0 is
        // never included.
        QList<int> filas;
        for (const QModelIndex &i : g->selectionModel()->selectedIndexes())
            if (i.row() > 0 && !filas.contains(i.row())) filas << i.row();
        // The grid selects one cell: its row is the one chosen.
        if (filas.isEmpty() && g->currentRow() > 0) filas << g->currentRow();
        // Removed from the bottom up: taking out row 5 leaves row 2 where it was, while removing
        // row 2 first would turn row 5 into row 4.
        std::sort(filas.begin(), filas.end(), std::greater<int>());
        for (int r : filas) g->removeRowAt(r);
        // Fewer than two rows means no line is left below row 0, so the grid gets back its single
        // blank line.
        if (g->rowCount() < 2) qv::documents::ModeloLineasVenta::de(g)->soloLineaEnBlanco();
    }
    MostrarTotalEnLetra();
}

// Rebuilds each line's total from the amounts stored in its own cells, without recalculating
// taxes: 200 of subtotal, 34.56 of IVA and 16 of IEPS give 250.56 less whatever is withheld.
void TfrmAltaFacElecV33::CorregirTotalesLineas() {
    using C = qv::documents::ColumnaVenta;
    qv::ui::Grid *g = ui->grdDetalleFactura;
    // The totals written below would otherwise emit itemChanged while the remaining lines still
    // hold their old total.
    const QSignalBlocker b(g);
    qv::documents::ModeloLineasVenta *l = qv::documents::ModeloLineasVenta::de(g);
    for (int r = 1; r <= l->ultima(); ++r) {
        const QString total = l->texto(r, C::Total);
        // Blank lines are skipped, and so are totals of 0, which keeps at 0 a line whose
        // withholdings exceeded its charges and that CalcularLinea had held there.
        if (total.trimmed().isEmpty() || importeDe(total).isZero()) continue;
        const Currency t = l->importe(r, C::Subtotal) + l->importe(r, C::IVA) + l->importe(r, C::IEPS) -
                           l->importe(r, C::RetIVA) - l->importe(r, C::RetISR) - l->importe(r, C::ImpLocal);
        l->pon(r, C::Total, conMascara(t));
    }
}
