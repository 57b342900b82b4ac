// The quotation window's lines, totals, global discount, save and Excel.
#include "sales/cotizacion/TfrmAltaCotizacion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplatePath.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WriteGuard.h"
#include "sales/cotizacion/GuardadoCotizacion.h"
#include "sales/cotizacion/ImpresionCotizacion.h"
#include "sales/cotizacion/TfrmAplicarDescto.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaCotizacion.h"

#include <QDir>

namespace {
// Tag sent as Origen to the search and registration dialogs. RecibeProducto, RecibeCuenta and
// RecibeProductoRegistrado compare it and ignore an answer that carries another origin.
const QString OrigenCotLineas = QStringLiteral("Cotizacion");
// A default-constructed Currency, used as the zero that amounts are compared with and as the value
// of a rate that does not apply.
const qv::Currency CeroCotLineas;
// Asks visibility relative to the window, so a field hidden by the company's settings or lying on
// a tab page that is not showing counts as unavailable. Adding a line uses it to choose between
// the redaction number and the account code for the focus.
bool disponibleCotLineas(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
QString filaCotLineas(int r) {
    return QStringLiteral(" Fila: ") + QString::number(r) + QStringLiteral(". ");
}
}  // namespace

// Wires the capture fields so that Enter walks through the line while the derived values stay
// current. Handlers that reach CalcularPartida go through the numeric capture wrapper, because
// reading an amount can fail on a text that is not a number. The combos use activated, which Qt
// emits only for the user's own choice, so code that sets an index must call the change method
// itself.
void TfrmAltaCotizacion::ConectarLineas() {
    auto *u = ui.get();
    using qv::ui::conCapturaNumerica;
    using qv::ui::onEnter;
    onEnter(u->edtNumRedaccion, [this] {
        if (ui->edtNumRedaccion->text().trimmed().isEmpty()) {
            // No code, no redaction: the one chosen before is let go.
            edtNumRedaccionExit();
            ui->btnBuscarRedaccion->setFocus();
            return;
        }
        edtNumRedaccionExit();
        ui->mmoRedaccion->setFocus();
    });
    // Leaving the field without Enter must resolve the code too. edtNumRedaccionExit clears the
    // modified flag, so a code already handled by Enter, or one written by setText, is not looked
    // up again. Nothing is looked up while the window closes.
    connect(u->edtNumRedaccion, &QLineEdit::editingFinished, this, [this] {
        if (!cerrando_ && ui->edtNumRedaccion->isModified()) edtNumRedaccionExit();
    });
    // The focus follows the result: an account that was not found sends the user to the search
    // button, a found one to the quantity.
    onEnter(u->edtCodCta, [this] {
        edtCodCtaExit();
        if (IDCuentaPartida <= 0)
            ui->btnBuscarCta->setFocus();
        else
            ui->edtCantidadServ->setFocus();
    });
    connect(u->edtCodCta, &QLineEdit::editingFinished, this, [this] {
        if (!cerrando_ && ui->edtCodCta->isModified()) edtCodCtaExit();
    });
    // The percentage has to be set before the line is computed, since CalcularPartida reads both
    // combos.
    connect(u->cbxTieneIVAS, &QComboBox::activated, this, [this] {
        cbxTieneIVASChange();
        qv::ui::capturaNumerica(this, [this] { CalcularPartida(); });
    });
    connect(u->cbxPorcIVAS, &QComboBox::activated, this, conCapturaNumerica(this, [this] { CalcularPartida(); }));
    onEnter(u->cbxPorcIVAS, conCapturaNumerica(this, [this] {
                CalcularPartida();
                ui->btnAgregarRedaccion->setFocus();
            }));
    // Leaving an amount computes the line; a text that is not a number is
    // refused there, with the focus back on it.
    for (QLineEdit *e : {u->edtCantidadServ, u->edtPrecioServ, u->edtDesctoServ, u->edtValorRedac})
        connect(e, &QLineEdit::editingFinished, this, conCapturaNumerica(this, [this] {
                    if (!cerrando_) CalcularPartida();
                }));
    onEnter(u->cbxUniMedS, [this] { ui->edtCantidadServ->setFocus(); });
    onEnter(u->edtCantidadServ, conCapturaNumerica(this, [this] {
                CalcularPartida();
                ui->edtPrecioServ->setFocus();
            }));
    onEnter(u->edtPrecioServ, conCapturaNumerica(this, [this] {
                CalcularPartida();
                ui->edtDesctoServ->setFocus();
            }));
    for (QLineEdit *e : {u->edtDesctoServ, u->edtValorRedac})
        onEnter(e, conCapturaNumerica(this, [this] {
                    CalcularPartida();
                    ui->btnAgregarRedaccion->setFocus();
                }));
    // Adding computes the line again from the fields, so the click and the Enter key need the same
    // numeric wrapper as the amounts.
    connect(u->btnAgregarRedaccion, &QPushButton::clicked, this,
            conCapturaNumerica(this, [this] { btnAgregarRedaccionClick(); }));
    onEnter(u->btnAgregarRedaccion, conCapturaNumerica(this, [this] { btnAgregarRedaccionClick(); }));
    connect(u->btnEliminar, &QPushButton::clicked, this, [this] { btnEliminarClick(); });
    connect(u->stxDescto, &QPushButton::clicked, this, [this] { stxDesctoClick(); });
    connect(u->btnAltaProducto, &QPushButton::clicked, this, [this] { btnAltaProductoClick(); });
    connect(u->cbxRedaccion, &QComboBox::activated, this, [this] { cbxRedaccionChange(); });
    // Enter takes the product showing in the combo even when the user did not change it, and moves
    // on only if that leaves a product in the line.
    onEnter(u->cbxRedaccion, [this] {
        cbxRedaccionChange();
        if (IDProducto > 0) ui->edtCodCta->setFocus();
    });
    // The flags narrow the search to what this window may quote. The chosen product enters the
    // line through RecibeProducto.
    connect(u->btnBuscarRedaccion, &QPushButton::clicked, this, [this] {
        qv::shell::VentanasRegistro::abreDialogo(
            this, QStringLiteral("TfrmBusquedaProductos"),
            {{QStringLiteral("Origen"), OrigenCotLineas},
             {QStringLiteral("TipoProducto"), TipoProducto},
             {QStringLiteral("TipoFactura"), TipoFactura},
             {QStringLiteral("IDCliente"), IDCliente},
             {QStringLiteral("EsCatalogoProductosFlete"), RedaccionesSinCliente},
             {QStringLiteral("EsCatalogoProductosRuzuvazivi"), EsCatalogoProductos},
             {QStringLiteral("CatalogoConceptos"), QStringLiteral("CLIENTES")}},
            QString());
    });
    // The search is limited to subaccounts under the sales account IDCtaVentas, the same parent
    // that edtCodCtaExit uses to resolve the code. RecibeCuenta takes the answer.
    connect(u->btnBuscarCta, &QPushButton::clicked, this, [this] {
        qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmBusquedaCuentas"),
                                                 {{QStringLiteral("Origen"), OrigenCotLineas},
                                                  {QStringLiteral("IDCtaMayor"), IDCtaVentas},
                                                  {QStringLiteral("NivelCuenta"), QStringLiteral("Subcuenta")},
                                                  {QStringLiteral("TipoProducto"), TipoProducto},
                                                  {QStringLiteral("TipoFactura"), TipoFactura},
                                                  {QStringLiteral("FechaDocumento"), ui->dtpFecha->dateTime()}},
                                                 QString());
    });
}

// --- The line in capture ------------------------------------------------------------

void TfrmAltaCotizacion::edtNumRedaccionExit() {
    auto *u = ui.get();
    const QString clave = u->edtNumRedaccion->text().trimmed();
    u->edtNumRedaccion->setModified(false);
    // A customer of 0 is passed when redactions are not kept per customer or come from the product
    // catalogue; otherwise the lookup receives the quotation's customer.
    const int cliente = RedaccionesSinCliente || EsCatalogoProductos ? 0 : IDCliente;
    IDProducto = clave.isEmpty() ? 0 : func->IDProductoPorClave(TipoProducto, TipoFactura, clave, cliente);
    RedaccionEncontrada = IDProducto > 0;
    if (!RedaccionEncontrada) {
        IDProducto = 0;
        u->mmoRedaccion->clear();
        return;
    }
    QString descripcion;
    func->DescProductoPorID(IDProducto, descripcion);
    u->mmoRedaccion->setPlainText(descripcion);
    if (EsCatalogoProductos) {
        // The catalogue's product brings its price, unit and account.
        const int i = cbxIDProducto.indexOf(QString::number(IDProducto));
        // A product missing from the loaded list gives -1, which deselects the combo. The method
        // then goes on to the subaccount query below instead of filling the line from the
        // catalogue.
        u->cbxRedaccion->setCurrentIndex(i);
        if (i >= 0) {
            cbxRedaccionChange();
            return;
        }
    }
    // The redaction's own sales subaccount, when it has one.
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idcuentacontable FROM productos WHERE idproducto = :p "
                                                     "AND idempresa = :e"));
    q.bind(QStringLiteral("p"), IDProducto);
    // The company is part of the key, so a product belonging to another company yields no row and
    // therefore no account.
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    const int cuenta = q.eof() ? 0 : q.field(QStringLiteral("idcuentacontable")).asInteger();
    q.close();
    if (cuenta > 0) {
        // The field holds the subaccount's position, not its id. setText does not emit
        // editingFinished, so the exit method is called by hand to load the name, the exemption
        // and the VAT.
        u->edtCodCta->setText(QString::number(func->PosicionCuentaPorID(cuenta)));
        edtCodCtaExit();
    }
}

// --- Product companies: the catalogue's products -----------------------------

void TfrmAltaCotizacion::LlenarProductos() {
    qv::ui::Lista descripcion(ui->cbxRedaccion);
    func->LlenaProductos(TipoFactura, TipoProducto, 0, descripcion, cbxIDProducto, cbxCveProducto, cbxUniMedProducto,
                         cbxPrecioProducto, cbxIEPSProducto, cbxPrecioIEPSProducto, cbxCuentaProducto,
                         cbxProdServProducto, cbxClaveUnidadProducto);
    // Leaves no product chosen after the fill, so the first one is not taken for the user's
    // choice.
    ui->cbxRedaccion->setCurrentIndex(-1);
}

// The product chosen in the combo fills the line: its text, code, unit,
// price (with its IEPS where prices include tax) and sales subaccount.
void TfrmAltaCotizacion::cbxRedaccionChange() {
    auto *u = ui.get();
    const int i = u->cbxRedaccion->currentIndex();
    // With nothing selected the line in capture is left as it is. RecibeProductoRegistrado relies
    // on this when the product is not in the refilled list.
    if (i < 0) return;
    u->mmoRedaccion->setPlainText(u->cbxRedaccion->currentText());
    u->edtNumRedaccion->setText(cbxCveProducto.item(i));
    u->edtNumRedaccion->setModified(false);
    IDProducto = cbxIDProducto.item(i).toInt();
    RedaccionEncontrada = IDProducto > 0;
    IDCuentaPartida = cbxCuentaProducto.item(i).toInt();
    const QString unidad = cbxUniMedProducto.item(i).trimmed();
    // A blank price or rate in the lists counts as zero and is not handed to the number parser.
    const auto importe = [](const QString &t) {
        return t.trimmed().isEmpty() ? qv::Currency() : qv::Currency::fromString(t.trimmed());
    };
    const qv::Currency precio = importe(cbxPrecioProducto.item(i));
    // With tax-inclusive prices, the price field receives the price that already contains IEPS,
    // while the base price and the rate go to their own fields. Otherwise the plain price is used
    // and those two fields are emptied, so that nothing remains from the previous product.
    if (dbmAdministrativo->PrecioConImpuesto) {
        u->edtPrecioBase->setText(qv::conMascara(precio, 4));
        u->edtPorcIEPS->setText(qv::conMascara(importe(cbxIEPSProducto.item(i)), 4));
        u->edtPrecioServ->setText(qv::conMascara(importe(cbxPrecioIEPSProducto.item(i)), 4));
    } else {
        u->edtPrecioBase->clear();
        u->edtPorcIEPS->clear();
        u->edtPrecioServ->setText(qv::conMascara(precio));
    }
    // A product without its own subaccount keeps the one shown.
    if (IDCuentaPartida > 0) u->edtCodCta->setText(QString::number(func->PosicionCuentaPorID(IDCuentaPartida)));
    // The exit method resolves IDCuentaPartida again from the field. For a product without a
    // subaccount this restores the id of the account still on screen, which was overwritten above.
    // If the field is empty, the line stays without an account and cannot be added.
    if (!u->edtCodCta->text().trimmed().isEmpty()) edtCodCtaExit();
    // Units are matched without regard to case or outer spaces, and the first match wins. When
    // none matches, the unit already selected stays.
    if (!unidad.isEmpty())
        for (int k = 0; k < u->cbxUniMedS->count(); ++k)
            if (u->cbxUniMedS->itemText(k).trimmed().toUpper() == unidad.toUpper()) {
                u->cbxUniMedS->setCurrentIndex(k);
                break;
            }
}

// The quick product dialog registers a product, or changes the one in
// capture; on closing it hands the product back (RecibeProductoRegistrado).
void TfrmAltaCotizacion::btnAltaProductoClick() {
    // A negative id is sent as 0, which means that no product is in capture.
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaProductosExpress"),
                                             {{QStringLiteral("Origen"), OrigenCotLineas},
                                              {QStringLiteral("TipoProducto"), TipoProducto},
                                              {QStringLiteral("TipoFactura"), TipoFactura},
                                              {QStringLiteral("IDProducto"), std::max(IDProducto, 0)},
                                              {QStringLiteral("IDCliente"), 0}},
                                             QString());
}

// The product registered or changed is in the catalogue now: the combo is
// read again and the product taken into the line.
void TfrmAltaCotizacion::RecibeProductoRegistrado(const ProductoRegistrado &p) {
    // Ignores answers meant for another window, answers without a product, and companies that do
    // not quote from the catalogue, since their combo is not the source of the line.
    if (p.origen != OrigenCotLineas || p.idProducto <= 0 || !EsCatalogoProductos) return;
    LlenarProductos();
    const int i = cbxIDProducto.indexOf(QString::number(p.idProducto));
    ui->cbxRedaccion->setCurrentIndex(i);
    cbxRedaccionChange();
}

// Resolves the typed code as a position under the sales account and derives from it the account
// name, the exemption and the default VAT. Other methods that put a code in the field call this
// one, so IDCuentaPartida and EsExenta have to be settled here. It also overwrites a VAT choice
// made earlier by hand.
void TfrmAltaCotizacion::edtCodCtaExit() {
    auto *u = ui.get();
    u->edtCodCta->setModified(false);
    const QString codigo = u->edtCodCta->text().trimmed();
    bool numerico = false;
    const int posicion = codigo.toInt(&numerico);
    // An empty code or one that is not an integer, such as 12A, leaves the line without an
    // account, a name or an exemption.
    if (codigo.isEmpty() || !numerico) {
        EsExenta = false;
        IDCuentaPartida = 0;
        if (SinCatalogoRedacciones) IDProducto = 0;
        u->lblNomCta->clear();
    } else {
        IDCuentaPartida = func->IDSubCuentaPorPosicion(IDCtaVentas, posicion);
        u->lblNomCta->setText(IDCuentaPartida > 0 ? func->NomCuentaPorID(IDCuentaPartida) : QString());
        EsExenta = IDCuentaPartida > 0 && func->CuentaEsExenta(IDCuentaPartida);
        // Quoting by account: the account is the redaction, registered by
        // the first save that quotes it and found again afterwards.
        if (SinCatalogoRedacciones) {
            IDProducto = IDCuentaPartida > 0
                             ? func->IDProductoPorNumDesc(TipoProducto, TipoFactura, u->lblNomCta->text(), posicion)
                             : 0;
            RedaccionEncontrada = IDProducto > 0;
        }
    }
    // Index 0 means with VAT and index 1 without. The index is set from code, which does not emit
    // activated, hence the direct call that follows.
    u->cbxTieneIVAS->setCurrentIndex(EsExenta ? 1 : 0);
    cbxTieneIVASChange();
}

// Selects the fiscal year's rate when the line bears VAT, and 0 when it does not. The rate is
// searched as text, so it must be an entry of the list. If it is missing, the index becomes -1 and
// CalcularPartida takes the rate as zero.
void TfrmAltaCotizacion::cbxTieneIVASChange() {
    auto *u = ui.get();
    const bool conIVA = u->cbxTieneIVAS->currentIndex() == 0;
    const int i = u->cbxPorcIVAS->findText(conIVA ? PorcIVAEjercicio.toString(0) : QStringLiteral("0"));
    u->cbxPorcIVAS->setCurrentIndex(i);
}

// Tells the calculation how to read porcIEPS. The factor per unit takes precedence over the
// company's tax-inclusive setting, so the order of the two tests matters.
qv::documents::ModoIEPS TfrmAltaCotizacion::ModoIEPSPartida() const {
    if (EsRuzuvazivi) return qv::documents::ModoIEPS::FactorPorUnidad;
    return dbmAdministrativo->PrecioConImpuesto ? qv::documents::ModoIEPS::PrecioConImpuesto : qv::documents::ModoIEPS::Tasa;
}

// Gathers the capture fields and the account's data, computes the line into Partida and shows the
// results. It adds nothing to the quotation, so it can run each time a field is left. Call it
// through the numeric capture wrapper, because the amounts are read from free text.
void TfrmAltaCotizacion::CalcularPartida() {
    auto *u = ui.get();
    qv::documents::PartidaCapturada p;
    p.cantidad = qv::ui::importeDe(u->edtCantidadServ);
    p.precio = qv::ui::importeDe(u->edtPrecioServ);
    p.importeTecleado = qv::ui::importeDe(u->edtValorRedac);
    p.descuento = qv::ui::importeDe(u->edtDesctoServ);
    p.exenta = EsExenta;
    // Both combos must agree: VAT applies only if the line is marked as bearing it and a
    // percentage is selected. Otherwise the rate is zero, which also keeps an empty combo from
    // being read as a number.
    p.porcIVA = u->cbxTieneIVAS->currentIndex() == 0 && u->cbxPorcIVAS->currentIndex() >= 0
                    ? qv::ui::importeDe(u->cbxPorcIVAS)
                    : CeroCotLineas;
    // The account's fixed name, not the name shown to the user, decides the scrap legend, the fuel
    // factor and the withholdings.
    const QString fijo = func->NomCuentaFijoPorID(IDCuentaPartida);
    // A scrap dealer's document states the withholding its buyer makes.
    if (qv::documents::esChatarra(fijo) && dbmAdministrativo->ClaveEmpresa.trimmed().toUpper() == QStringLiteral("VELMORANTE"))
        u->mmoObservaciones->setPlainText(
            qv::documents::observacionesConLeyendaChatarra(u->mmoObservaciones->toPlainText()));
    p.modoIEPS = ModoIEPSPartida();
    // The rate belongs to the product when quoting from the catalogue, and to the sales account
    // otherwise.
    p.porcIEPS = EsCatalogoProductos ? func->PorcentajeIEPSProducto(IDProducto).toCurrency()
                                     : func->TasaIEPSCuenta(IDCuentaPartida).toCurrency();
    if (EsRuzuvazivi) {
        // Fuel carries a factor per litre of the month in its price.
        const QDate d = u->dtpFecha->date();
        // Discards the rate read above: here only a recognised fuel account carries a factor, and
        // any other account gets zero.
        p.porcIEPS = CeroCotLineas;
        if (const auto c = qv::documents::combustibleIEPS(fijo)) {
            p.porcIEPS = func->PorcentajePorMes(c->tasa, d.year(), d.month());
            // A negative factor signals that the month of the document's date has none. The user
            // is told and the line is computed with zero, so a negative tax never enters the
            // amounts.
            if (p.porcIEPS < CeroCotLineas) {
                qv::ui::message(c->aviso);
                p.porcIEPS = CeroCotLineas;
            }
        }
    }
    // Withholdings depend on both parties' person type and on the currency, not only on the
    // account. ValidarCotizacion therefore checks them again before saving.
    p.retenciones =
        qv::documents::retencionesCotizacion(fijo, dbmAdministrativo->TipoPersona, TipoPersonaCliente, TipoMoneda);
    // This assignment replaces the whole of Partida, so the identifying fields below have to be
    // filled after it; set earlier, they would be lost.
    Partida = qv::documents::calculaPartida(p);
    // Without a redaction catalogue the account stands in for the redaction: its code and name
    // become the line's code and text.
    Partida.codigo = SinCatalogoRedacciones ? u->edtCodCta->text().trimmed() : u->edtNumRedaccion->text().trimmed();
    Partida.redaccion = SinCatalogoRedacciones ? u->lblNomCta->text() : u->mmoRedaccion->toPlainText();
    Partida.unidad = u->cbxUniMedS->currentText();
    Partida.idProducto = IDProducto;
    Partida.idCuentaPartida = IDCuentaPartida;
    Partida.nomFijoCuenta = fijo;
    Partida.redaccionEncontrada = RedaccionEncontrada;
    // Dividing the raw fixed-point value by its scale gives the whole percentage, which is the
    // fixed name of the VAT subaccount. A rate of 16 looks up "16". The save refuses a taxed line
    // whose lookup found nothing.
    Partida.idCuentaIVA =
        func->IDSubCuentaPorNomFijo(IDCtaIVAPorCobrar, QString::number(Partida.porcIVA.raw() / qv::Currency::Scale));
    u->edtImporteServ->setText(qv::conMascara(Partida.importe));
    u->edtIVAServ->setText(qv::conMascara(Partida.iva));
    u->edtIEPSServ->setText(qv::conMascara(Partida.ieps));
    u->edtRetIVAServ->setText(qv::conMascara(Partida.retIVA));
    u->edtRetISRServ->setText(qv::conMascara(Partida.retISR));
    u->edtTotalServ->setText(qv::conMascara(Partida.total));
}

// Computes the line once more, checks it and moves it to the quotation. The checks stop at the
// first failure with the capture untouched, so the user can correct the field and try again.
void TfrmAltaCotizacion::btnAgregarRedaccionClick() {
    auto *u = ui.get();
    CalcularPartida();
    const qv::Currency descuento = qv::ui::importeDe(u->edtDesctoServ);
    // Both limits are inclusive. On an amount of 100.00, a discount of 0 or 100.00 passes this
    // test, while -1.00 or 100.01 is refused.
    if (descuento < CeroCotLineas || descuento > Partida.importe) {
        qv::ui::message(QStringLiteral("El descuento no puede ser mayor al importe del concepto"));
        u->edtDesctoServ->setFocus();
        return;
    }
    if (Partida.total <= CeroCotLineas) {
        qv::ui::message(QStringLiteral("Debe asignar el valor al concepto"));
        u->edtValorRedac->setFocus();
        return;
    }
    // A line needs a product or a text, not both. Free text without a product is accepted and
    // travels with idProducto at 0.
    if (IDProducto <= 0 && Partida.redaccion.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está seleccionado correctamente el número de redacción"));
        if (disponibleCotLineas(u->edtNumRedaccion))
            u->edtNumRedaccion->setFocus();
        else
            u->edtCodCta->setFocus();
        return;
    }
    if (IDCuentaPartida <= 0) {
        qv::ui::message(QStringLiteral("No está seleccionado correctamente el código de venta"));
        u->edtCodCta->setFocus();
        return;
    }
    // Only these three folio versions demand a unit; under any other the line may go without one.
    if ((VersionFolio == QStringLiteral("2.2") || VersionFolio == QStringLiteral("3.0") ||
         VersionFolio == QStringLiteral("3.2")) &&
        Partida.unidad.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Debe seleccionar una unidad de medida, o capturar una"));
        u->cbxUniMedS->setFocus();
        return;
    }
    // The line must be stored before LimpiarPartida, which resets Partida. The totals come last
    // because they are read from Lineas, not from the capture fields.
    Lineas->agrega(Partida);
    MostrarLineas();
    LimpiarPartida();
    CalcularTotales();
    if (disponibleCotLineas(u->edtNumRedaccion))
        u->edtNumRedaccion->setFocus();
    else
        u->edtCodCta->setFocus();
}

// Empties the capture for the next line. The unit and VAT combos are left alone, so the next line
// starts with the previous choices until an account or product changes them.
void TfrmAltaCotizacion::LimpiarPartida() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtNumRedaccion, u->edtCodCta, u->edtCantidadServ, u->edtPrecioServ, u->edtImporteServ,
                         u->edtValorRedac, u->edtDesctoServ, u->edtIVAServ, u->edtIEPSServ, u->edtRetIVAServ,
                         u->edtRetISRServ, u->edtTotalServ, u->edtPorcIEPS, u->edtPrecioBase})
        e->clear();
    u->mmoRedaccion->clear();
    u->lblNomCta->clear();
    IDProducto = IDCuentaPartida = 0;
    RedaccionEncontrada = false;
    Partida = qv::documents::LineaCotizacion();
}

// Recomputes everything from the stored lines and keeps no running sums, so it must be called
// after any change to Lineas. Totales is also the base of the global discount and the figure
// compared with the customer's credit.
void TfrmAltaCotizacion::CalcularTotales() {
    auto *u = ui.get();
    Totales = qv::documents::totalesCotizacion(Lineas->lineas(), TipoMoneda, func->SimboloMoneda(TipoMoneda));
    u->edtImporte->setText(qv::conMascara(Totales.importe));
    u->edtDescuento->setText(qv::conMascara(Totales.descuento));
    u->edtSubtotal->setText(qv::conMascara(Totales.subtotal));
    u->edtIVA->setText(qv::conMascara(Totales.iva));
    u->edtIEPS->setText(qv::conMascara(Totales.ieps));
    u->edtRetIVA->setText(qv::conMascara(Totales.retIVA));
    u->edtRetISR->setText(qv::conMascara(Totales.retISR));
    u->edtTotal->setText(qv::conMascara(Totales.total));
    // With no lines the amount in words is left blank, so a zero is not spelled out.
    u->lblTotalLetra->setText(Lineas->sinLineas() ? QString() : Totales.totalLetra);
}

void TfrmAltaCotizacion::MostrarLineas() {
    // A stored quotation is shown, not edited: its lines have no check box.
    Lineas->ponMarcable(!DetalleCargado);
    Lineas->ponPrecioConIEPS(EsRuzuvazivi);
    ui->grdDetalleCot->resizeRowsToContents();
}

void TfrmAltaCotizacion::btnEliminarClick() {
    // A stored quotation cannot lose lines, whatever state the button is in.
    if (DetalleCargado) return;
    if (qv::ui::confirmYesNoCancel(QStringLiteral("Se eliminarán las líneas seleccionadas, ¿Desea continuar?")) ==
        qv::ui::Answer::Yes) {
        Lineas->quitaMarcadas();
        MostrarLineas();
    }
    CalcularTotales();
}

// The global discount is spread over the lines in proportion to their
// amounts, replacing the discounts typed on them.
void TfrmAltaCotizacion::stxDesctoClick() {
    if (DetalleCargado || Lineas->sinLineas()) return;
    TfrmAplicarDescto d(this);
    // The dialog needs the base before it opens. It is the amount before discounts, because the
    // global discount replaces those on the lines.
    d.ImporteBase = Totales.importe;
    qv::ui::showModal(d);
    // Zero or less means that no discount was given, as when the dialog is closed without one, and
    // the lines keep theirs.
    if (d.ImporteDescto <= CeroCotLineas) return;
    // The discount is spread over a copy. If it is refused, the lines in the window still hold
    // their former discounts.
    std::vector<qv::documents::LineaCotizacion> nuevas = Lineas->lineas();
    if (!qv::documents::repartirDescuento(nuevas, d.ImporteDescto)) {
        qv::ui::message(QStringLiteral("El descuento no puede ser mayor al importe de la cotización"));
        return;
    }
    Lineas->ponLineas(std::move(nuevas));
    MostrarLineas();
    CalcularTotales();
}

// Takes the product picked in the search dialog. It counts as found without a new lookup, and its
// account, when it has one, goes through edtCodCtaExit so that exemption and VAT follow.
void TfrmAltaCotizacion::RecibeProducto(const ProductoElegido &p) {
    if (p.origen != OrigenCotLineas || p.idProducto <= 0) return;
    auto *u = ui.get();
    IDProducto = p.idProducto;
    RedaccionEncontrada = true;
    u->edtNumRedaccion->setText(p.numRedaccion);
    u->mmoRedaccion->setPlainText(p.redaccion);
    if (p.idCuentaPartida > 0) {
        u->edtCodCta->setText(QString::number(func->PosicionCuentaPorID(p.idCuentaPartida)));
        edtCodCtaExit();
    }
    // The price from the search only fills an empty field; one already there is kept.
    if (p.conFila && p.precioBase > 0 && u->edtPrecioServ->text().trimmed().isEmpty())
        u->edtPrecioServ->setText(qv::conMascara(qv::Currency::fromDouble(p.precioBase)));
    u->edtCantidadServ->setFocus();
}

// The code is resolved again under the sales account, not taken on trust as an id, so an account
// from elsewhere leaves the line without one and the focus does not advance.
void TfrmAltaCotizacion::RecibeCuenta(const CuentaDevuelta &c) {
    if (c.origen != OrigenCotLineas || c.idCuenta <= 0) return;
    ui->edtCodCta->setText(c.numCuenta.trimmed());
    edtCodCtaExit();
    if (IDCuentaPartida > 0) ui->edtCantidadServ->setFocus();
}

// --- Save ------------------------------------------------------------------------

// The checks of the whole quotation, each sentence ending ". ", before the
// unit of work opens; `foco` is the field of the first one.
QString TfrmAltaCotizacion::ValidarCotizacion(QWidget *&foco) {
    auto *u = ui.get();
    QString m;
    // Messages accumulate, so the user sees all the problems at once, but only the first field is
    // kept. The caller must pass foco as null.
    const auto agrega = [&](const QString &texto, QWidget *campo) {
        m += texto;
        if (!foco) foco = campo;
    };
    if (IDCliente <= 0 || u->edtNumCliente->text().trimmed().isEmpty())
        agrega(QStringLiteral("No ha seleccionado correctamente al cliente. "), u->edtNumCliente);
    if (Lineas->sinLineas())
        agrega(QStringLiteral("Debe capturar al menos una línea en el detalle de la cotización. "), u->edtNumRedaccion);
    // Only a quotation in another currency needs an exchange rate above zero.
    if (TipoMoneda != QStringLiteral("Pesos") && qv::ui::importeDe(u->edtTipoCambio) <= CeroCotLineas)
        agrega(QStringLiteral("Debe indicar el tipo de cambio del día. "), u->edtTipoCambio);
    if (u->edtNumCotizacion->text().trimmed().isEmpty())
        agrega(QStringLiteral("Debe estar seleccionado el número de la factura. "), u->edtNumCotizacion);
    // These checks read the customer's record, so they are skipped when there is no customer,
    // which has already been reported above.
    if (IDCliente > 0) {
        if (func->IDMonedaCliente(IDCliente) != IDMoneda)
            agrega(QStringLiteral("El tipo de moneda del cliente, no es el mismo de la factura, consulte a su "
                                  "Adminstrador. "),
                   u->edtNumCliente);
        // A cancelled document skips the account, RFC and credit checks, but its currency and name
        // are still verified.
        if (!EsCancelada) {
            if (IDCtaCliente < 1)
                agrega(QStringLiteral("No ha seleccionado correctamente al cliente. "), u->edtNumCliente);
            if (func->BuscaRFC(RFCCliente) < 1)
                agrega(QStringLiteral("No se encuentra el rfc seleccionado. "), u->edtNumCliente);
            // Credit exactly equal to the total is enough: with 1000.00 available, a total of
            // 1000.00 passes and 1000.01 does not.
            if (u->cbxCondPago->currentText().trimmed().toUpper() == QStringLiteral("CRÉDITO") &&
                CreditoDisponible < Totales.total)
                agrega(QStringLiteral("No hay suficiente crédito disponible para realizar la factura de crédito. "),
                       u->cbxCondPago);
            if (!ValidarRFC()) agrega(QStringLiteral("Error en el RFC del cliente. "), u->edtNumCliente);
        }
        if (u->edtNomCliente->text().trimmed().isEmpty())
            agrega(QStringLiteral("Capture el nombre del cliente. "), u->edtNomCliente);
    }
    // Lines are checked by their stored values, not by the capture fields. Rows are reported from
    // 1, so index 0 appears as row 1.
    for (int r = 0; r < Lineas->cuantas(); ++r) {
        const qv::documents::LineaCotizacion &l = Lineas->linea(r);
        if (l.idCuentaPartida < 1)
            agrega(QStringLiteral("No está seleccionada la subcuenta de ventas.") + filaCotLineas(r + 1),
                   u->grdDetalleCot);
        // The chain gives at most one VAT message per line: an exempt line must carry none, any
        // other must carry some, and the VAT subaccount is only required once there is VAT.
        if (l.exenta) {
            if (l.iva > CeroCotLineas)
                agrega(QStringLiteral("Este producto debe estar exento de IVA, verifique.") + filaCotLineas(r + 1),
                       u->grdDetalleCot);
        } else if (l.iva <= CeroCotLineas) {
            agrega(QStringLiteral("Este producto debe tener IVA, verifique.") + filaCotLineas(r + 1), u->grdDetalleCot);
        } else if (l.idCuentaIVA < 1) {
            agrega(QStringLiteral("No está seleccionada la subcuenta de IVA, verifique.") + filaCotLineas(r + 1),
                   u->grdDetalleCot);
        }
        // Uses the present customer type and currency, which may have changed since the line was
        // computed, so that outdated withholdings are caught.
        for (const QString &t :
             qv::documents::revisaRetencionesLinea(l, dbmAdministrativo->TipoPersona, TipoPersonaCliente, TipoMoneda))
            agrega(t + filaCotLineas(r + 1), u->grdDetalleCot);
    }
    return m;
}

// Runs the checks that stop one at a time, then the collected ones, and only then builds the
// header and saves. A successful save goes straight on to printing, which also clears the window.
void TfrmAltaCotizacion::btnGuardarClick() {
    auto *u = ui.get();
    // The PDF is written to this folder after the save, so a missing folder is caught before
    // anything is stored.
    if (!QDir(RutaDocumentos).exists()) {
        qv::ui::message(QStringLiteral("No existe el directorio: ") + RutaDocumentos);
        return;
    }
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumCotizacion, numero)) {
        u->edtNumCotizacion->setFocus();
        return;
    }
    // FolioEnRango takes no argument, so the typed number is put in the member before asking.
    NumCotizacion = numero;
    if (!FolioEnRango()) {
        qv::ui::message(
            QStringLiteral("El número de factura no se encuentra dentro de un rango de folios "
                           "autorizados. No se puede guardar la factura."));
        return;
    }
    if (u->edtRegimen->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No está indicado el tipo de regimen."));
        return;
    }
    if (IDCliente > 0 && !EsCancelada &&
        !func->ValidaRFC(func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), IDCliente), RFCCliente)) {
        qv::ui::message(func->MensajeError);
        return;
    }
    // Answering Yes opens the purchase selection and abandons this save, so the user has to save
    // again afterwards. Any other answer goes on without a purchase.
    if (EsAgenciaViajes && IDCompra <= 0 &&
        qv::ui::confirmYesNoCancel(QStringLiteral("¿Desea seleccionar el folio de la compra?")) ==
            qv::ui::Answer::Yes) {
        u->btnSelCompra->click();
        return;
    }
    if (u->cbxFormaPago->currentIndex() < 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar la forma de pago de la factura"));
        u->cbxFormaPago->setFocus();
        return;
    }
    QWidget *foco = nullptr;
    const QString errores = ValidarCotizacion(foco);
    if (!errores.isEmpty()) {
        qv::ui::message(errores);
        if (foco) {
            // The tab page holding the field has to be brought forward first, because a widget on
            // a hidden page cannot take the focus.
            if (foco == u->edtNumCliente || foco == u->edtNomCliente)
                u->pgcCotizacion->setCurrentWidget(u->tbsInfoCot);
            else if (foco->window() == this && u->tbsDetCot->isAncestorOf(foco))
                u->pgcCotizacion->setCurrentWidget(u->tbsDetCot);
            foco->setFocus();
        }
        return;
    }
    // The quotation is dated at the moment of saving, not when the window was opened. The change
    // method is then called directly to update what depends on the date.
    u->dtpFecha->setDateTime(Ahora());
    dtpFechaChange();
    qv::sales::CabeceraCotizacion c;
    c.serie = u->edtSerie->text().trimmed();
    c.numero = numero;
    c.idCliente = IDCliente;
    c.idVendedor = IDVendedor;
    c.idMoneda = IDMoneda;
    // A cancelled document carries no RFC, in line with ValidarCotizacion, which does not look for
    // one either.
    c.idRFC = EsCancelada ? 0 : func->BuscaRFC(RFCCliente);
    c.idCompra = IDCompra;
    // The customer's country as his record spells it, unless another one
    // was chosen (the list may spell it otherwise, or not hold it).
    const QString pais = u->cbxPaisCte->currentText();
    c.datosRFC = {
        u->edtNomCliente->text(),
        TipoPersonaRFC,
        u->edtCalle->text(),
        u->edtNumExt->text(),
        u->edtNumInt->text(),
        u->edtColonia->text(),
        u->edtCP->text(),
        u->edtCiudad->text(),
        u->edtEstado->text(),
        u->cbxPaisCte->currentIndex() < 0 || pais.compare(PaisCliente, Qt::CaseInsensitive) == 0 ? PaisCliente : pais};
    c.fecha = u->dtpFecha->dateTime();
    c.tipoMoneda = TipoMoneda;
    // In pesos the rate is stored as zero, whatever the field shows.
    c.tipoCambio = TipoMoneda == QStringLiteral("Pesos") ? CeroCotLineas : qv::ui::importeDe(u->edtTipoCambio);
    c.formaPago = u->cbxFormaPago->currentText();
    c.condPago = u->cbxCondPago->currentText();
    // Takes the method from the list parallel to the combo, at the same index, and not from the
    // combo's visible text.
    c.metodoPago = cbxNomMetodoPago.item(u->cbxMetodoPago->currentIndex());
    c.numCtaPago = u->edtNumCtaPago->text();
    c.lugarExp = u->edtCiudadExp->text() + QStringLiteral(", ") + u->edtEstadoExp->text();
    c.observaciones = u->mmoObservaciones->toPlainText();
    c.ordenCompra = u->edtOrdenCompra->text();
    c.numRequisicion = u->edtNumRequisicion->text();
    c.numProveedorCompra = u->edtNumProveedor->text();
    c.numPredial = u->edtNumPredial->text();
    c.ubicacion = u->mmoUbicacion->toPlainText();
    c.diasCondPago = qv::ui::importeDe(u->edtDiasCondPago);
    c.diasCondEntrega = DiasCondEntrega;
    c.diasProntoPago = DiasProntoPago;
    c.descProntoPago = DescProntoPago;
    // Redactions belong to the customer only when none of the three alternatives applies: quoting
    // by account, redactions shared by all customers, or the product catalogue.
    c.redaccionesDelCliente = !(SinCatalogoRedacciones || RedaccionesSinCliente || EsCatalogoProductos);
    c.idCtaRetIVA = IDCtaAnticiposIVA;
    c.idCtaRetISR = IDCtaAnticiposISR;
    // Keeps a second click from starting another save while this one runs; it is enabled again
    // whatever the outcome.
    u->btnGuardar->setEnabled(false);
    // Declared outside the block so that the result outlives the deferral. The block ends before
    // the outcome is examined, so the messages below are shown with the save already finished.
    qv::sales::CotizacionGuardada r;
    {
        // Nothing may ask the user while the unit of work is open.
        qv::ui::DeferredMessages diferidos;
        r = qv::sales::guardaCotizacion(c, Lineas->lineas());
    }
    u->btnGuardar->setEnabled(true);
    // Without an id nothing was stored. The method returns before printing and clearing, so the
    // capture stays in place for another attempt.
    if (r.idCotizacion <= 0) {
        GuardadoRechazado = true;
        qv::ui::message(r.mensaje.trimmed().isEmpty() ? QStringLiteral("No se guardó la factura")
                                                      : r.mensaje + QStringLiteral(" No se guardó la factura"),
                        qv::ui::Icon::Error);
        return;
    }
    IDCotizacion = r.idCotizacion;
    // The number stored may differ from the one typed, for instance 121 when 120 was already
    // taken. The member and the field take the real one, and the notice tells the user. Printing
    // reads these members, so they are set before it.
    NumCotizacion = r.numero;
    Serie = c.serie;
    u->edtNumCotizacion->setText(QString::number(r.numero));
    if (const QString aviso = qv::db::Numbering::takenNotice(numero, r.numero, QStringLiteral("la cotización"));
        !aviso.isEmpty())
        qv::ui::message(aviso);
    u->btnImprimir->show();
    qv::ui::message(QStringLiteral("La Cotizacion se guardó correctamente"));
    btnImprimirClick();
}

// The stored quotation to PDF through the template of the folio row, then
// shown; either way the window goes on with a new quotation.
void TfrmAltaCotizacion::btnImprimirClick() {
    const QString tecleada = ui->edtNomRave->text().trimmed();
    // The template typed in the window comes first, then the folio row's, and finally the default
    // "Cotizacion". Blank names count as missing.
    const QString plantilla = qv::report::templatePath(
        !tecleada.isEmpty()
            ? tecleada
            : (NomArchivoRave.trimmed().isEmpty() ? QStringLiteral("Cotizacion") : NomArchivoRave.trimmed()));
    QString archivo, error;
    if (qv::sales::imprimeCotizacion(IDCotizacion, plantilla, RutaDocumentos, Serie, NumCotizacion, archivo, error))
        MuestraPdf(archivo);
    else
        qv::ui::message(error, qv::ui::Icon::Error);
    btnLimpiarClick();
}

// The lines as the grid shows them.  A cancelled save dialog writes nothing.
void TfrmAltaCotizacion::btnExcelClick() {
    // Series and number are joined without a separator: series A and number 15 propose "DET. COT
    // A15.xlsx" in the documents folder.
    const QString propuesto = RutaDocumentos + QStringLiteral("/DET. COT ") + ui->edtSerie->text().trimmed() +
                              ui->edtNumCotizacion->text().trimmed() + QStringLiteral(".xlsx");
    const QString archivo =
        qv::ui::saveFileName(QStringLiteral("Guardar como"), propuesto, QStringLiteral("Libro de Excel (*.xlsx)"));
    if (archivo.isEmpty()) return;
    try {
        // Exports the grid's own model, so the sheet follows the present lines, saved or not. A
        // ReportError becomes a message and the window stays as it was.
        qv::sheet::exportarExcel(archivo, *ui->grdDetalleCot->model(), QStringLiteral("Cotizacion"));
    } catch (const qv::report::ReportError &e) {
        qv::ui::message(e.message(), qv::ui::Icon::Error);
    }
}
