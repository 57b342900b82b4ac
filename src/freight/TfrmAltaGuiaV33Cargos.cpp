// The waybill's route, charges, totals and concept lines: the handlers of
// the first two pages.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/NumeroRegistro.h"
#include "freight/TfrmAltaGuiaV33.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "documents/FormatosFactura.h"
#include "ui_TfrmAltaGuiaV33.h"

using qv::Currency;
using qv::freight::CalculoGuia;

namespace {
// The row that stands for no choice in these combos. The handlers compare the shown text with it
// exactly, so a combo filled with any other wording for that row would be told apart by its index
// alone.
const QString kSeleccione = QStringLiteral("[Seleccione]");

// Pick-up and delivery places are numbered per kind within company and branch.
const QString kTablaRecEnt = QStringLiteral("tipos recoleccion entrega");
// Passed with kTablaRecEnt both when the next number is only shown (CargarRecEntrega) and when it
// is taken (btnGuardarRecEntClick), so the two count in the same series.
const QString kColumnaNumRecEnt = QStringLiteral("numrecoleccion");

// Built anew on each call from the current company and branch. The preview of a number and its
// save must use this same scope, or the window would announce a number from another series.
qv::db::Numbering::Scope ambitoRecEnt(const QString &tipo) {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal},
            {QStringLiteral("tiporecoleccion"), tipo}};
}

// The number chosen in a list of numbers; 0 for none or "[Seleccione]".
int numeroElegido(const QComboBox *c) {
    // Index -1 (nothing selected) and index 0 both count as no choice. The text is compared too,
    // so the placeholder gives 0 wherever it stands in the list.
    if (c->currentIndex() <= 0 || c->currentText() == kSeleccione) return 0;
    // toInt gives 0 for text that is not a whole number, so such a row also reads as no choice.
    return c->currentText().trimmed().toInt();
}

// One row of the firm database, or an empty map.
QVariantMap fila(const QString &sql, const QVariantMap &p, const QStringList &columnas) {
    // The SQL is run as given, with each key of p bound to the parameter of that name. Every name
    // in `columnas` must be a column of the SELECT.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    for (auto i = p.begin(); i != p.end(); ++i) q.bind(i.key(), i.value());
    q.open();
    // Stays empty when no row is found. Callers rely on that: value() on a missing key gives an
    // invalid QVariant, whose toInt is 0 and toString is empty, so one path both loads a record
    // and clears the previous one.
    QVariantMap r;
    // Only the first row is read; queries passed here are meant to find one record at most. Values
    // are kept as text and converted by the caller.
    if (!q.isEmpty())
        for (const QString &c : columnas) r.insert(c, q.field(c).asString());
    return r;
}

// The item has no owner until it is put in a table with setItem; from then on the table deletes
// it.
QTableWidgetItem *celda(const QString &t) {
    auto *i = new QTableWidgetItem(t);
    i->setTextAlignment(Qt::AlignCenter);
    return i;
}
}  // namespace

// Wires the first two pages and the moves between tabs. It must run once per window: the slots are
// lambdas, which Qt cannot recognise as duplicates, so a second run would make every click act
// twice.
void TfrmAltaGuiaV33::Conecta() {
    auto *u = ui.get();
    using qv::ui::conCapturaNumerica;
    using qv::ui::onEnter;
    // Handlers that read typed amounts are wrapped in conCapturaNumerica; those that read none are
    // connected directly. A button whose handler starts reading amounts needs the wrapper too.
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnSalida, &QPushButton::clicked, this, &QWidget::close);
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(u->btnVistaPrevia, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnVistaPreviaClick(); }));
    connect(u->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(u->btnEnviarCorreo, &QPushButton::clicked, this, [this] { btnEnviarCorreoClick(); });
    connect(u->dtpFecha, &QDateTimeEdit::dateChanged, this, [this] { dtpFechaChange(); });
    // The combos use `activated`, which Qt emits for a choice of the user and not for
    // setCurrentIndex. Code that selects a row itself must therefore call the handler afterwards,
    // as btnGuardarCiudadClick does.
    connect(u->cbxCveOrigen, &QComboBox::activated, this, [this] { cbxCveOrigenChange(); });
    connect(u->cbxCveDestino, &QComboBox::activated, this, [this] { cbxCveDestinoChange(); });
    connect(u->cbxRecoleccion, &QComboBox::activated, this, [this] { cbxRecoleccionChange(); });
    connect(u->cbxEntrega, &QComboBox::activated, this, [this] { cbxEntregaChange(); });
    connect(u->cbxNumFraccion, &QComboBox::activated, this, [this] { cbxNumFraccionChange(); });
    connect(u->cbxManiobras, &QComboBox::activated, this, [this] { cbxManiobrasChange(); });
    connect(u->cbxTipoCobro, &QComboBox::activated, this, [this] { cbxTipoCobroChange(); });
    // Pricing comes first, because the concept line is filled from the totals that CalcularTarifas
    // leaves in Totales.
    connect(u->btnCalcular, &QPushButton::clicked, this, conCapturaNumerica(this, [this] {
                CalcularTarifas();
                LlenarConceptoFlete();
            }));
    // Leaving a quantity reprices the shipment.
    for (QLineEdit *e : {u->edtPesoKg, u->edtValorDeclarado, u->edtKm})
        connect(e, &QLineEdit::editingFinished, this, conCapturaNumerica(this, [this] { CalcularTarifas(); }));
    // The estimated weight is left out of the loop above because it has work of its own before
    // repricing: its mask and, for one company, the volume.
    connect(u->edtPesoEst, &QLineEdit::editingFinished, this, conCapturaNumerica(this, [this] { edtPesoEstExit(); }));
    connect(u->btnAgregarDet, &QPushButton::clicked, this, conCapturaNumerica(this, [this] { btnAgregarDetClick(); }));
    connect(u->btnEliminarDet, &QPushButton::clicked, this, [this] { btnEliminarDetClick(); });
    // The concept line is filled again before the page is shown, so it carries the freight as last
    // computed and not the one of an earlier visit.
    connect(u->btnSiguiente, &QPushButton::clicked, this, [this, u] {
        LlenarConceptoFlete();
        u->pgcGuia->setCurrentWidget(u->tbsDetGuia);
    });
    connect(u->btnAnteriorDet, &QPushButton::clicked, this, [u] { u->pgcGuia->setCurrentWidget(u->tbsGuia); });
    connect(u->btnSiguienteDet, &QPushButton::clicked, this, [u] {
        // The visible tabs decide the way forward: the carta porte if shown, else the related
        // CFDI, else the certificate. With the carta porte hidden and the related CFDI visible,
        // for instance, the click lands on tbsCFDIRel.
        QTabWidget *p = u->pgcGuia;
        p->setCurrentWidget(p->isTabVisible(p->indexOf(u->tbsCartaPorte)) ? u->tbsCartaPorte
                            : p->isTabVisible(p->indexOf(u->tbsCFDIRel))  ? u->tbsCFDIRel
                                                                          : u->tbsCSD);
    });
    connect(u->btnAnteriorCFDIRel, &QPushButton::clicked, this, [u] { u->pgcGuia->setCurrentWidget(u->tbsDetGuia); });
    connect(u->btnSiguienteCFDIRel, &QPushButton::clicked, this, [u] { u->pgcGuia->setCurrentWidget(u->tbsCSD); });
    connect(u->btnAnteriorCSD, &QPushButton::clicked, this, [u] {
        QTabWidget *p = u->pgcGuia;
        p->setCurrentWidget(p->isTabVisible(p->indexOf(u->tbsCFDIRel)) ? u->tbsCFDIRel : u->tbsDetGuia);
    });
    connect(u->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    ConectaCartaPorte();
    // The carta porte's inner pages and their "Siguiente".
    const auto paginaCP = [u](QWidget *pagina, QWidget *foco) {
        u->PageCP->setCurrentWidget(pagina);
        // The page has to be switched before this test. The pages not current in a tab widget are
        // hidden, so isVisibleTo would be false for an edit on a page not yet brought forward, and
        // the focus would stay behind.
        if (foco->isVisibleTo(u->PageCP) && foco->isEnabled()) foco->setFocus();
    };
    connect(u->btnSigMerc, &QPushButton::clicked, this, [u, paginaCP] { paginaCP(u->tbsPermLic, u->cbxTipoPermSCT); });
    connect(u->btnSigPermLic, &QPushButton::clicked, this,
            [u, paginaCP] { paginaCP(u->tbsOperador, u->edtNumOperador); });
    connect(u->btnSigGuiasIden, &QPushButton::clicked, this, [u] { u->PageCP->setCurrentWidget(u->tbsPermLic); });
    // Past the carta porte: the related CFDI when asked for, else the certificate.
    const auto siguienteCP = [u] {
        QTabWidget *p = u->pgcGuia;
        p->setCurrentWidget(p->isTabVisible(p->indexOf(u->tbsCFDIRel)) ? u->tbsCFDIRel : u->tbsCSD);
    };
    connect(u->btnSigOperador, &QPushButton::clicked, this, siguienteCP);
    connect(u->btnSiguienteCP, &QPushButton::clicked, this, siguienteCP);
    qv::ui::enterClicks(u->btnSiguienteCP);
    connect(u->btnBuscaCteRem, &QPushButton::clicked, this, [this] { btnBuscaCteClick(true); });
    connect(u->btnAltaCteRem, &QPushButton::clicked, this, [this] { btnAltaCteClick(true, false); });
    connect(u->btnModRem, &QPushButton::clicked, this, [this] { btnAltaCteClick(true, true); });
    connect(u->btnAltaCteDes, &QPushButton::clicked, this, [this] { btnAltaCteClick(false, false); });
    connect(u->btnModDest, &QPushButton::clicked, this, [this] { btnAltaCteClick(false, true); });
    connect(u->chkMismoOrig, &QCheckBox::clicked, this, [this] { chkMismoOrigClick(); });
    connect(u->chkMismoDestino, &QCheckBox::clicked, this, [this] { chkMismoDestinoClick(); });
    // Uses currentIndexChanged and not `activated`, so the tooltip also follows a condition
    // selected by the program.
    connect(u->cbxCondPago, &QComboBox::currentIndexChanged, this, [this] { cbxCondPagoChange(); });
    connect(u->cbxCvePermisionario, &QComboBox::activated, this, [this] { cbxCvePermisionarioChange(); });
    connect(u->cbxCamion, &QComboBox::activated, this, [this] { cbxCamionChange(); });
    // The three driver lists share one index, so the hidden ones are moved to the row chosen in
    // the shown one before the id and the number are read from them.
    connect(u->cbxNomChofer, &QComboBox::activated, this, [this](int i) {
        cbxIDChofer.setItemIndex(i);
        cbxNumChofer.setItemIndex(i);
        IDChofer = cbxIDChofer.text().toInt();
        ui->edtChofer->setText(cbxNumChofer.text());
    });
    connect(u->btnBuscaCteDes, &QPushButton::clicked, this, [this] { btnBuscaCteClick(false); });
    connect(u->btnGuardarOrigen, &QPushButton::clicked, this, [this] { btnGuardarCiudadClick(true); });
    connect(u->btnGuardarDestino, &QPushButton::clicked, this, [this] { btnGuardarCiudadClick(false); });
    connect(u->btnGuardarRec, &QPushButton::clicked, this, [this] { btnGuardarRecEntClick(true); });
    connect(u->btnGuardarEnt, &QPushButton::clicked, this, [this] { btnGuardarRecEntClick(false); });
    connect(u->btnModDomOrigen, &QPushButton::clicked, this, [this] { btnModDomClick(true); });
    connect(u->btnModDomDestino, &QPushButton::clicked, this, [this] { btnModDomClick(false); });
    // Any key in a party number forgets a cancelled waybill's mark.
    for (QLineEdit *e : {u->edtNumRemitente, u->edtNumDestinatario})
        connect(e, &QLineEdit::textEdited, this, [this] { GuiaCancelada = false; });
    // The party is loaded first and the focus follows the result: on to the pick-up place when an
    // id was found, to the search button when IDRemitente is still 0.
    onEnter(u->edtNumRemitente, [this, u] {
        CargarRemitente();
        (IDRemitente > 0 ? static_cast<QWidget *>(u->cbxRecoleccion) : u->btnBuscaCteRem)->setFocus();
    });
    onEnter(u->edtNumDestinatario, [this, u] {
        CargarDestinatario();
        (IDDestinatario > 0 ? static_cast<QWidget *>(u->cbxEntrega) : u->btnBuscaCteDes)->setFocus();
    });

    // Enter order of the first page.
    onEnter(u->dtpFecha, [u] {
        // The focus moves only if the origin can take it; otherwise the cursor stays in the date.
        if (u->cbxCveOrigen->isVisible() && u->cbxCveOrigen->isEnabled()) u->cbxCveOrigen->setFocus();
    });
    // The focus moves on only with a known city. With "AGREGAR CIUDAD" the id stays 0 and the
    // cursor remains in the name edit, where CargaCiudad has just put it.
    onEnter(u->cbxCveOrigen, [this, u] {
        cbxCveOrigenChange();
        if (IDOrigen > 0) u->edtNumRemitente->setFocus();
    });
    onEnter(u->cbxCveDestino, [this, u] {
        cbxCveDestinoChange();
        if (IDDestino > 0) u->edtNumDestinatario->setFocus();
    });
    // As with the cities, an id of 0 leaves the focus alone, so after "AGREGAR..." the cursor
    // stays in the memo where the new place is typed.
    onEnter(u->cbxRecoleccion, qv::ui::conCapturaNumerica(this, [this, u] {
                cbxRecoleccionChange();
                if (IDRecoleccion > 0) u->cbxNumFraccion->setFocus();
            }));
    onEnter(u->cbxNumFraccion, [this, u] {
        cbxNumFraccionChange();
        u->cbxCveDestino->setFocus();
    });
    onEnter(
        u->cbxEntrega, qv::ui::conCapturaNumerica(this, [this, u] {
            // The departure and arrival edits are visited only when they are shown and enabled;
            // otherwise Enter goes straight to the weight.
            cbxEntregaChange();
            (u->edtFechaSal->isVisible() && u->edtFechaSal->isEnabled() ? u->edtFechaSal : u->edtPesoKg)->setFocus();
        }));
    onEnter(u->edtFechaSal, [u] { u->edtHoraSal->setFocus(); });
    onEnter(u->edtHoraSal, [u] { u->edtFechaLlega->setFocus(); });
    onEnter(u->edtFechaLlega, [u] { u->edtHoraLlega->setFocus(); });
    onEnter(u->edtHoraLlega, [u] { u->edtPesoKg->setFocus(); });
    // A quantity is read and the shipment repriced as it is left, also by Enter.
    const std::vector<std::pair<QLineEdit *, QWidget *>> cantidades = {{u->edtPesoKg, u->edtPesoEst},
                                                                       {u->edtPesoEst, u->edtValorDeclarado},
                                                                       {u->edtValorDeclarado, u->edtCuotaTonelada},
                                                                       {u->edtKm, u->cbxManiobras}};
    // `a = a` makes a plain copy for the lambda, since C++17 does not allow a structured binding
    // to be captured by name. The focus moves after the pricing, so a refused number leaves the
    // cursor where it was.
    for (auto [de, a] : cantidades)
        onEnter(de, qv::ui::conCapturaNumerica(this, [this, a = a] {
                    CalcularTarifas();
                    a->setFocus();
                }));
    const std::vector<std::pair<QWidget *, QWidget *>> cadena = {{u->edtVolumen, u->edtKm},
                                                                 {u->cbxCvePermisionario, u->cbxCamion}};
    for (auto [de, a] : cadena) onEnter(de, [a = a] { a->setFocus(); });
    onEnter(u->cbxCamion, [this, u] {
        // A freight that may not be typed is skipped, and the focus goes to "Siguiente".
        cbxCamionChange();
        (u->edtFlete->isReadOnly() ? static_cast<QWidget *>(u->btnSiguiente) : u->edtFlete)->setFocus();
    });
    // The flag is set before the pricing, because CalcularTarifas looks at it to choose between
    // the typed rate and the tariff. Set afterwards, the rate just typed could be replaced by the
    // one on file.
    onEnter(u->edtCuotaTonelada, qv::ui::conCapturaNumerica(this, [this, u] {
                FleteModificado = true;
                CalcularTarifas();
                u->edtVolumen->setFocus();
            }));
    onEnter(u->cbxManiobras, [this, u] {
        cbxManiobrasChange();
        u->cbxTipoCobro->setFocus();
    });
    onEnter(u->cbxTipoCobro, [this, u] {
        cbxTipoCobroChange();
        u->cbxCvePermisionario->setFocus();
    });
    // The charges: Enter reads what was typed and moves on; a read-only next
    // edit sends the focus to "Siguiente".
    const QList<QLineEdit *> cargos = {
        u->edtFlete,     u->edtSeguro,     u->edtRecoleccion,  u->edtEntrega,         u->edtManiobraC,
        u->edtManiobraD, u->edtAutopistas, u->edtLibramientos, u->edtTransbordadores, u->edtOtros,
        u->edtDescuento, u->edtSubtotal,   u->edtIVA,          u->edtRetIVA,          u->edtTotal};
    // The position in `cargos` carries meaning. Indexes 0 to 10 are the freight, the other charges
    // and the discount; 11 to 14 are the subtotal, the taxes and the total. An edit inserted in
    // the list shifts the fixed numbers 0, 9 and 10 used below.
    for (int i = 0; i < cargos.size(); ++i) {
        QLineEdit *sig = i + 1 < cargos.size() ? cargos[i + 1] : nullptr;
        // Enter in the subtotal, tax or total edits takes in no charge; it only computes the
        // totals again.
        const bool leeCargos = i <= 10;
        onEnter(cargos[i], qv::ui::conCapturaNumerica(this, [this, u, sig, leeCargos, i] {
                    if (leeCargos) LeerCargosCapturados();
                    // Needed even after LeerCargosCapturados, which computes the totals only when
                    // a charge or the discount changed. Without it a subtotal typed on its own
                    // would go unread, and text typed over a charge the user may not change would
                    // stay on screen.
                    CalcularTotales();
                    // Index 9 is the other charges, whose next edit is the discount: it gets the
                    // focus even when read-only. From the last edit, where `sig` is null, the
                    // focus goes to "Siguiente".
                    if (sig && (!sig->isReadOnly() || i == 9))
                        sig->setFocus();
                    else
                        u->btnSiguiente->setFocus();
                    // Only the freight edit refreshes the concept line, since that line bills the
                    // net freight.
                    if (i == 0) {
                        SeleccionarCatalogosUnicos();
                        LlenarConceptoFlete();
                    }
                }));
    }
}

// ---- Route ----

void TfrmAltaGuiaV33::CargaCiudad(QComboBox *clave, const qv::ui::Lista &ids, QLineEdit *nombre, int &id) {
    // The name starts locked and is unlocked only for a new city. The callers read this state
    // afterwards to decide whether to show the save button, so every path has to leave it right.
    nombre->setReadOnly(true);
    const int i = clave->currentIndex();
    // `ids` runs index for index with the combo, so the row chosen there gives the id. No choice
    // or the placeholder gives 0.
    id = (i <= 0 || clave->currentText() == kSeleccione) ? 0 : ids.item(i).toInt();
    if (clave->currentText().trimmed().toUpper() != QLatin1String("AGREGAR CIUDAD")) {
        QString n;
        func->NomCiudadPorID(id, n);
        nombre->setText(n);
    } else {
        // The id read above is dropped: a city still being typed has none until
        // btnGuardarCiudadClick registers it.
        id = 0;
        nombre->setReadOnly(false);
        nombre->clear();
        nombre->setFocus();
    }
}

// Repricing is not needed here, because none of the rates CalcularTarifas asks for takes the
// origin city.
void TfrmAltaGuiaV33::cbxCveOrigenChange() {
    ui->btnGuardarOrigen->hide();
    CargaCiudad(ui->cbxCveOrigen, cbxIDOrigen, ui->edtOrigen, IDOrigen);
    ui->btnGuardarOrigen->setVisible(!ui->edtOrigen->isReadOnly());
}

// Reprices at the end, once IDDestino is set: the freight rate is looked up by destination city
// and class.
void TfrmAltaGuiaV33::cbxCveDestinoChange() {
    ui->btnGuardarDestino->hide();
    CargaCiudad(ui->cbxCveDestino, cbxIDDestino, ui->edtDestino, IDDestino);
    ui->btnGuardarDestino->setVisible(!ui->edtDestino->isReadOnly());
    CalcularTarifas();
}

// Fills the memo, the id and the number of a place for one of three rows: the placeholder clears
// all three, "AGREGAR..." opens the memo for a new place, and a number loads the stored one. The
// memo is left editable only in the second case, which is how the callers know that the save
// button is needed.
void TfrmAltaGuiaV33::CargarRecEntrega(const QString &tipo, QComboBox *lista, QPlainTextEdit *memo, int &id, int &num) {
    memo->setReadOnly(true);
    const QString texto = lista->currentText().trimmed();
    if (lista->currentIndex() <= 0 && texto == kSeleccione) {
        id = num = 0;
        memo->clear();
        return;
    }
    // Compared in capitals, so the row is recognised however the list writes it.
    if (texto.toUpper() == QLatin1String("AGREGAR...")) {
        memo->setReadOnly(false);
        memo->clear();
        // An id of 0 beside a number above 0 marks a place that is not yet registered.
        id = 0;
        // The number the new place would take now; its save keeps it unless
        // someone takes it meanwhile.
        num = int(qv::db::Numbering::shown(func->Conexion(), kTablaRecEnt, kColumnaNumRecEnt, ambitoRecEnt(tipo)));
        memo->setPlaceholderText(QStringLiteral("Número %1").arg(num));
        memo->setFocus();
        return;
    }
    // Text that is no place number is refused as any non-number is.
    num = qv::documents::importeDe(texto).truncated(0).raw() / Currency::Scale;
    // `num` is whole by now: the text "12" was read as an amount, cut to no decimals and divided
    // by the currency's scale, which gives 12 again.
    const QVariantMap r = fila(QStringLiteral("SELECT idrecoleccion, recoleccion FROM vista_tipos_recoleccion_entrega "
                                              "WHERE tiporecoleccion = :t AND numrecoleccion = :n AND idempresa = :e"),
                               {{"t", tipo}, {"n", num}, {"e", dbmAdministrativo->IDEmpresa}},
                               {QStringLiteral("idrecoleccion"), QStringLiteral("recoleccion")});
    // A number with no stored place gives id 0 and an empty memo, while `num` keeps the number
    // that was chosen.
    id = r.value(QStringLiteral("idrecoleccion")).toInt();
    memo->setPlainText(r.value(QStringLiteral("recoleccion")).toString());
}

// The button is hidden before the place is read, so it cannot linger from an earlier "AGREGAR..."
// if the reading stops halfway. The charges follow, since the pick-up rate is looked up by
// IDRecoleccion.
void TfrmAltaGuiaV33::cbxRecoleccionChange() {
    ui->btnGuardarRec->hide();
    CargarRecEntrega(QStringLiteral("Recolección"), ui->cbxRecoleccion, ui->mmoRecogerEn, IDRecoleccion,
                     NumRecoleccion);
    ui->btnGuardarRec->setVisible(!ui->mmoRecogerEn->isReadOnly());
    CalcularTarifas();
}

// Works as the pick-up does, but here the number itself also counts in the price: CalcularTarifas
// treats deliveries numbered above 3 differently.
void TfrmAltaGuiaV33::cbxEntregaChange() {
    ui->btnGuardarEnt->hide();
    CargarRecEntrega(QStringLiteral("Entrega"), ui->cbxEntrega, ui->mmoEntregarEn, IDEntrega, NumEntrega);
    ui->btnGuardarEnt->setVisible(!ui->mmoEntregarEn->isReadOnly());
    CalcularTarifas();
}

// The fraction fixes the class, and the class with the destination fixes the freight rate, so
// NumClase must be set before the repricing at the end.
void TfrmAltaGuiaV33::cbxNumFraccionChange() {
    NumFraccion = numeroElegido(ui->cbxNumFraccion);
    const QVariantMap r =
        fila(QStringLiteral("SELECT idfraccion, numclase, descfraccion FROM \"fracciones clase\" "
                            "WHERE numfraccion = :n"),
             {{"n", NumFraccion}},
             {QStringLiteral("idfraccion"), QStringLiteral("numclase"), QStringLiteral("descfraccion")});
    IDFraccion = r.value(QStringLiteral("idfraccion")).toInt();
    NumClase = r.value(QStringLiteral("numclase")).toInt();
    ui->edtNomFraccion->setText(r.value(QStringLiteral("descfraccion")).toString());
    // Without a row the class is shown blank and not as "0", though NumClase is 0.
    ui->edtClase->setText(r.isEmpty() ? QString() : QString::number(NumClase));
    // In consult mode the charges are left as they are; repricing would put today's tariffs over
    // those of the saved waybill.
    if (!ModoConsulta) qv::ui::capturaNumerica(this, [this] { CalcularTarifas(); });
}

// IDManiobra has to be set before repricing, because CalcularTarifas takes the handling's name
// from that id. No choice skips the query and clears both the id and the shown name.
void TfrmAltaGuiaV33::cbxManiobrasChange() {
    NumManiobra = numeroElegido(ui->cbxManiobras);
    const QVariantMap r =
        NumManiobra > 0 ? fila(QStringLiteral("SELECT idmaniobra, nommaniobra FROM vista_maniobras "
                                              "WHERE nummaniobra = :n"),
                               {{"n", NumManiobra}}, {QStringLiteral("idmaniobra"), QStringLiteral("nommaniobra")})
                        : QVariantMap();
    IDManiobra = r.value(QStringLiteral("idmaniobra")).toInt();
    ui->edtManiobra->setText(r.value(QStringLiteral("nommaniobra")).toString());
    qv::ui::capturaNumerica(this, [this] { CalcularTarifas(); });
}

void TfrmAltaGuiaV33::cbxTipoCobroChange() {
    NumTipoCobro = numeroElegido(ui->cbxTipoCobro);
    // Cleared first, so neither name survives from the earlier choice when the new one is the
    // placeholder.
    NomTipoCobro.clear();
    TipoCobroFijo.clear();
    if (NumTipoCobro > 0) {
        const QVariantMap r =
            fila(QStringLiteral("SELECT idtipocobro, nomtipocobro, nomtipocobrofijo FROM vista_tipos_cobro "
                                "WHERE numtipocobro = :n"),
                 {{"n", NumTipoCobro}},
                 {QStringLiteral("idtipocobro"), QStringLiteral("nomtipocobro"), QStringLiteral("nomtipocobrofijo")});
        IDTipoCobro = r.value(QStringLiteral("idtipocobro")).toInt();
        NomTipoCobro = r.value(QStringLiteral("nomtipocobro")).toString();
        TipoCobroFijo = r.value(QStringLiteral("nomtipocobrofijo")).toString();
        ui->edtTipoCobro->setText(NomTipoCobro);
    } else {
        ui->edtTipoCobro->clear();
    }
    // Runs for both branches and only after the names are set, so the payer is decided on the new
    // choice, including the choice of none.
    DecidePagador();
}

void TfrmAltaGuiaV33::cbxCondPagoChange() {
    ui->cbxCondPago->setToolTip(ui->cbxCondPago->currentIndex() >= 0 ? ui->cbxCondPago->currentText() : QString());
}

void TfrmAltaGuiaV33::cbxCvePermisionarioChange() {
    QComboBox *c = ui->cbxCvePermisionario;
    // This list holds keys and not numbers, so the text is kept as it is. An empty key skips the
    // query and leaves id 0 and no name.
    ClavePermisionario = c->currentIndex() <= 0 || c->currentText() == kSeleccione ? QString() : c->currentText();
    const QVariantMap r =
        ClavePermisionario.isEmpty()
            ? QVariantMap()
            : fila(QStringLiteral("SELECT idpermisionario, nompermisionario FROM vista_permisionarios "
                                  "WHERE idempresa = :e AND cvepermisionario = :c"),
                   {{"e", dbmAdministrativo->IDEmpresa}, {"c", ClavePermisionario}},
                   {QStringLiteral("idpermisionario"), QStringLiteral("nompermisionario")});
    IDPermisionario = r.value(QStringLiteral("idpermisionario")).toInt();
    ui->edtPermisionario->setText(r.value(QStringLiteral("nompermisionario")).toString());
}

// The truck brings its driver; a driver no longer active is added to the
// driver lists so the truck's assignment is still shown.
void TfrmAltaGuiaV33::cbxCamionChange() {
    auto *u = ui.get();
    NumCamion = numeroElegido(u->cbxCamion);
    const QVariantMap r = NumCamion > 0
                              ? fila(QStringLiteral("SELECT idcamion, idchofer, numchofer, nomchofer "
                                                    "FROM vista_camiones_datos_completos WHERE idempresa = :e "
                                                    "AND numcamion = :n AND tipocamion = ''"),
                                     {{"e", dbmAdministrativo->IDEmpresa}, {"n", NumCamion}},
                                     {QStringLiteral("idcamion"), QStringLiteral("idchofer"),
                                      QStringLiteral("numchofer"), QStringLiteral("nomchofer")})
                              : QVariantMap();
    // With no truck chosen, or none found under that number, the driver is cleared along with the
    // truck's id, so the driver of the previous truck does not stay on the waybill.
    if (r.isEmpty()) {
        EligeChofer(QString(), QString(), QString());
        IDCamion = 0;
        return;
    }
    IDCamion = r.value(QStringLiteral("idcamion")).toInt();
    EligeChofer(r.value(QStringLiteral("idchofer")).toString(), r.value(QStringLiteral("numchofer")).toString(),
                r.value(QStringLiteral("nomchofer")).toString());
}

void TfrmAltaGuiaV33::EligeChofer(const QString &id, const QString &numero, const QString &nombre) {
    auto *u = ui.get();
    // A handle over the shown combo, so that it is read and extended in the same way as the two
    // hidden lists.
    qv::ui::Lista nom(u->cbxNomChofer);
    auto eligeChofer = [&](int i) {
        u->cbxNomChofer->setCurrentIndex(i);
        cbxIDChofer.setItemIndex(i);
        cbxNumChofer.setItemIndex(i);
    };
    // Starting from row 0, or from -1 in an empty list, makes the later test meaningful: an index
    // still at 0 or below means that no driver was matched.
    eligeChofer(u->cbxNomChofer->count() > 0 ? 0 : -1);
    if (id.trimmed().toInt() <= 0) {
        IDChofer = 0;
        u->edtChofer->clear();
        return;
    }
    // Drivers are matched by name, trimmed and in capitals, and not by id.
    const QString chofer = nombre.trimmed().toUpper();
    for (int i = 0; i < nom.count(); ++i)
        if (nom.item(i).trimmed().toUpper() == chofer) {
            eligeChofer(i);
            break;
        }
    // Name, id and number are appended together, or the three lists would stop matching row for
    // row. With three rows in the list, the new driver becomes the fourth and is selected at index
    // 3.
    if (u->cbxNomChofer->currentIndex() <= 0) {
        nom.add(nombre);
        cbxIDChofer.add(id);
        cbxNumChofer.add(numero);
        eligeChofer(nom.count() - 1);
    }
    // Taken from the list and not from the parameter, so the id and the number are those of the
    // row selected, also when it was matched by name.
    IDChofer = cbxIDChofer.text().toInt();
    u->edtChofer->setText(cbxNumChofer.text());
}

QString TfrmAltaGuiaV33::ClaveCiudadNueva(const QString &nombre) {
    const QString t = nombre.trimmed();
    // A comma in first position has no name before it, and a blank before it trims to nothing;
    // both fall through to the word rules. "MONTERREY, NL" has its comma at 9 and gives
    // "MONTERREY".
    const int coma = t.indexOf(QLatin1Char(','));
    const QString antes = coma > 0 ? t.left(coma).trimmed() : QString();
    if (!antes.isEmpty()) return antes;
    // Fewer than two spaces means one or two words, kept whole: "PUERTO VALLARTA" has one. "CIUDAD
    // DEL CARMEN" has two, so it goes on to the next line and gives "CIUDAD DEL".
    if (t.count(QLatin1Char(' ')) < 2) return t;
    return t.left(t.lastIndexOf(QLatin1Char(' '))).trimmed();
}

// Registers the typed city and then selects it as if the user had chosen it, which locks the name
// and hides the save button again. On failure the reason is told and the typed name stays, ready
// for another try.
void TfrmAltaGuiaV33::btnGuardarCiudadClick(bool origen) {
    auto *u = ui.get();
    QLineEdit *nombre = origen ? u->edtOrigen : u->edtDestino;
    QComboBox *clave = origen ? u->cbxCveOrigen : u->cbxCveDestino;
    const QString cve = ClaveCiudadNueva(nombre->text());
    // Number 0: the registration takes the branch's next city number.
    const int id =
        func->AltaCiudades(0, 0, cve, nombre->text().trimmed(), QString(), Currency(), QDateTime::currentDateTime());
    if (id <= 0) {
        qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
        return;
    }
    // Both route lists offer the new city.
    qv::ui::Lista cveOrigen(u->cbxCveOrigen), cveDestino(u->cbxCveDestino);
    func->LlenaCiudades(cbxIDOrigen, cveOrigen, cbxNomOrigen);
    func->LlenaCiudades(cbxIDDestino, cveDestino, cbxNomDestino);
    // Searched by key, since the new city's row is known only once the lists are filled again.
    // findText is exact about capitals and gives -1 when the key is not in the list.
    const int i = clave->findText(cve);
    // setCurrentIndex does not emit `activated`, so the change handler is called by hand below. If
    // the key was not found, the id from the registration is kept directly, so the waybill still
    // has its city.
    clave->setCurrentIndex(i);
    if (i >= 0)
        origen ? cbxCveOrigenChange() : cbxCveDestinoChange();
    else
        (origen ? IDOrigen : IDDestino) = id;
}

void TfrmAltaGuiaV33::btnGuardarRecEntClick(bool recoleccion) {
    auto *u = ui.get();
    const QString tipo = recoleccion ? QStringLiteral("Recolección") : QStringLiteral("Entrega");
    QComboBox *lista = recoleccion ? u->cbxRecoleccion : u->cbxEntrega;
    QPlainTextEdit *memo = recoleccion ? u->mmoRecogerEn : u->mmoEntregarEn;
    // A reference to the window's own field, so the number finally taken replaces the one that was
    // shown.
    int &num = recoleccion ? NumRecoleccion : NumEntrega;
    // Kept apart because `numero` may change during the save, and the notice at the end compares
    // the two.
    const qint64 mostrado = num;
    qint64 numero = num;
    const QString texto = memo->toPlainText().trimmed();
    // guardaConNumero calls the lambda with the number to register, and the id it returns decides
    // success. `numero` comes back with the number used: the window may have shown 12 and the
    // place be saved as 13, if someone else took 12 meanwhile.
    const int id = qv::data::guardaConNumero(
        kTablaRecEnt, kColumnaNumRecEnt, ambitoRecEnt(tipo), numero,
        [&](qint64 n) { return func->AltaTiposRecEntrega(tipo, int(n), texto, QDateTime::currentDateTime()); });
    if (id <= 0) {
        qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
        return;
    }
    (recoleccion ? IDRecoleccion : IDEntrega) = id;
    // Must come before the search in the refilled list, which looks for the number really taken.
    num = int(numero);
    qv::ui::Lista l(lista);
    func->LlenaRecoleccionEntrega(tipo, l);
    lista->setCurrentIndex(lista->findText(QString::number(num)));
    if (const QString aviso = qv::db::Numbering::takenNotice(
            mostrado, numero, recoleccion ? QStringLiteral("la recolección") : QStringLiteral("la entrega"));
        !aviso.isEmpty())
        qv::ui::message(aviso);
    // Selecting the row by code does not run its handler, so it is called here. It reads the
    // stored place back, locks the memo, hides the save button and reprices with the new id.
    qv::ui::capturaNumerica(this, [this, recoleccion] { recoleccion ? cbxRecoleccionChange() : cbxEntregaChange(); });
}

// ---- Charges and totals ----

void TfrmAltaGuiaV33::edtPesoEstExit() {
    auto *u = ui.get();
    const Currency peso = qv::ui::importeDe(u->edtPesoEst);
    // A blank or zero weight leaves its own text and the volume untouched; only the repricing
    // runs.
    if (peso > Currency()) {
        u->edtPesoEst->setText(qv::documents::conMascara(peso));
        // Only the company with this RFC has its volume worked out from the estimated weight; for
        // the others the volume remains as typed.
        if (dbmAdministrativo->RFCEmpresa.trimmed().toUpper() == QLatin1String("KLD851127RW3")) {
            const Currency volumen = CalculoGuia::VolumenPorPesoEstimado(dbmAdministrativo->RFCEmpresa, peso);
            u->edtVolumen->setText(volumen > Currency() ? qv::documents::plano(volumen) : QString());
        }
    }
    // Last, because the pricing reads the weight and the volume from their edits, where they have
    // just been written.
    CalcularTarifas();
}

// The yearly rate is only fetched here; it reaches the amounts the next time CalcularTotales runs.
// A negative value stands for a year without a rate and is dealt with there.
void TfrmAltaGuiaV33::dtpFechaChange() {
    PorcentajeIVAAnual = func->PorcentajeAnual(QStringLiteral("IVA"), ui->dtpFecha->date().year());
}

// Reads the quantities, looks up each rate for the waybill's date, turns them into charges and
// ends in CalcularTotales, which shows the result. It uses the ids and the class left by the route
// handlers, so these must have run for the current choices.
void TfrmAltaGuiaV33::CalcularTarifas() {
    auto *u = ui.get();
    using qv::ui::importeDe;
    const QDate fecha = u->dtpFecha->date();
    // Everything typed is read first, so a letter in any amount stops the
    // computation before a charge changes.
    const Currency cuota = importeDe(u->edtCuotaTonelada);
    qv::freight::CantidadesGuia q;
    q.Peso = importeDe(u->edtPesoKg);
    q.PesoEstimado = importeDe(u->edtPesoEst);
    q.Volumen = importeDe(u->edtVolumen);
    q.Km = importeDe(u->edtKm);
    q.ValorDeclarado = importeDe(u->edtValorDeclarado);
    // These four charges have no tariff. They are read with the rest, so a bad entry stops
    // everything, and set aside until the tariff charges are in place.
    const Currency autopistas = importeDe(u->edtAutopistas), libramientos = importeDe(u->edtLibramientos),
                   transbordadores = importeDe(u->edtTransbordadores), otros = importeDe(u->edtOtros);
    q.UniMedPeso = UniMedPeso;
    // Read from the combo and not from NumEntrega of the window. "AGREGAR..." is no number and
    // gives 0, so a new place does not count as a delivery above 3.
    q.NumEntrega = u->cbxEntrega->currentIndex() > 0 ? u->cbxEntrega->currentText().trimmed().toInt() : 0;
    func->NomManiobraPorID(IDManiobra, q.NomManiobra);
    // A rate typed by hand is used as it is. Otherwise the tariff for destination, class and date
    // applies, and if there is none the typed rate remains: with no tariff and 350 in the edit,
    // 350 is used.
    if (FleteModificado) {
        TarifaFraccion = cuota;
    } else {
        TarifaFraccion = func->TarifaClaseCiudad(IDDestino, NumClase, fecha);
        if (TarifaFraccion <= Currency() && !u->edtCuotaTonelada->text().trimmed().isEmpty()) TarifaFraccion = cuota;
    }
    u->edtCuotaTonelada->setText(qv::documents::conMascara(TarifaFraccion));
    // The quantity by which the insurance, pick-up, delivery and handling rates are looked up
    // below. It is worked out from `q`, which must be complete by now.
    const Currency base = CalculoGuia::BaseCobro(q);
    qv::freight::TarifasGuia t;
    t.TarifaFraccion = TarifaFraccion;
    t.TarifaSeguro = func->TarifaSeguro(fecha, base);
    auto recEntrega = [&](const char *tipo, int id) {
        return func->TarifaRecEntrega(QString::fromUtf8(tipo), id, fecha, base);
    };
    t.TarifaRecoleccion = recEntrega("Recolección", IDRecoleccion);
    t.TarifaEntrega = recEntrega("Entrega", IDEntrega);
    // From the fourth delivery on, the rate of the place named "Mismo domicilio" is fetched as
    // well. For delivery 3 or lower it keeps its initial value.
    if (q.NumEntrega > 3)
        t.TarifaEntregaMismoDom = recEntrega(
            "Entrega", func->IDRecoleccionPorNombre(QStringLiteral("Entrega"), QStringLiteral("Mismo domicilio")));
    t.TarifaManiobraCarga = func->TarifaManiobra(QStringLiteral("Carga"), fecha, base);
    t.TarifaManiobraDescarga = func->TarifaManiobra(QStringLiteral("Descarga"), fecha, base);
    // Kept in the window, so that the quantities and rates behind the current charges remain at
    // hand after this call.
    Cantidades = q;
    Tarifas = t;
    CalculoGuia::AplicaTarifas(Cargos, t, q);
    // The notice that the goods travel at the risk of sender or receiver stands only while no
    // value is declared. Declaring one and pricing again clears it.
    LeyendaSeguro = q.ValorDeclarado > Currency()
                        ? QString()
                        : QStringLiteral("La mercancía viaja por cuenta y riesgo del remitente y/o destinatario");
    Cargos.CargoAutopistas = autopistas;
    Cargos.CargoLibramientos = libramientos;
    Cargos.CargoTransbordadores = transbordadores;
    Cargos.CargoOtros = otros;
    CalcularTotales();
}

void TfrmAltaGuiaV33::LeerCargosCapturados() {
    auto *u = ui.get();
    using qv::ui::importeDe;
    // Read all first: a letter anywhere changes nothing.
    const Currency flete = importeDe(u->edtFlete), seguro = importeDe(u->edtSeguro), rec = importeDe(u->edtRecoleccion),
                   ent = importeDe(u->edtEntrega), manC = importeDe(u->edtManiobraC), manD = importeDe(u->edtManiobraD),
                   aut = importeDe(u->edtAutopistas), lib = importeDe(u->edtLibramientos),
                   tra = importeDe(u->edtTransbordadores), otr = importeDe(u->edtOtros),
                   desc = importeDe(u->edtDescuento);
    // Tells whether anything really changed, so that the totals are not computed again for
    // nothing.
    bool cambio = false;
    // Takes a typed amount only if the user may change that charge and the amount differs. A
    // refused amount stays in the edit until CalcularTotales writes the charges back.
    auto toma = [&cambio](bool puede, Currency nuevo, Currency &campo) {
        if (puede && nuevo != campo) {
            campo = nuevo;
            cambio = true;
        }
    };
    toma(ModificaFlete, flete, Cargos.Flete);
    toma(ModificaSeguro, seguro, Cargos.CargoSeguro);
    toma(ModificaRecoleccion, rec, Cargos.CargoRecoleccion);
    toma(ModificaEntrega, ent, Cargos.CargoEntrega);
    toma(ModificaManiobras, manC, Cargos.ManiobrasCarga);
    toma(ModificaManiobras, manD, Cargos.ManiobrasDescarga);
    // The two handling amounts are captured apart but charged as one, so the sum is renewed
    // whenever they are read: 200 for loading and 150 for unloading give 350.
    Cargos.CargoManiobras = Cargos.ManiobrasCarga + Cargos.ManiobrasDescarga;
    toma(true, aut, Cargos.CargoAutopistas);
    toma(true, lib, Cargos.CargoLibramientos);
    toma(true, tra, Cargos.CargoTransbordadores);
    toma(true, otr, Cargos.CargoOtros);
    // The discount is only compared here. CalcularTotales reads it from its edit and stores it in
    // ImporteDescuento after the calculation.
    if (desc != ImporteDescuento) cambio = true;
    if (cambio) CalcularTotales();
}

// Every path that changes a charge ends here. It turns Cargos and the typed discount and subtotal
// into Totales and then rewrites all the amount edits, so what the user sees is what was computed.
void TfrmAltaGuiaV33::CalcularTotales() {
    auto *u = ui.get();
    qv::freight::DatosTotalesGuia d;
    d.ImporteDescuento = qv::ui::importeDe(u->edtDescuento);
    d.SubtotalTecleado = qv::ui::importeDe(u->edtSubtotal);
    // A year without IVA rate is never priced as a negative tax.
    if (PorcentajeIVAAnual < Currency()) {
        qv::ui::message(QStringLiteral("No hay porcentaje de IVA registrado para el año %1, verifique")
                            .arg(u->dtpFecha->date().year()),
                        qv::ui::Icon::Warning);
        // Leaves Totales and the edits at their last values.
        return;
    }
    d.PorcentajeIVAAnual = PorcentajeIVAAnual;
    d.RFCCliente = RFCCliente;
    // The type of person is asked only when there is a paying customer; without one the
    // calculation treats the payer as not "Moral".
    d.ClienteMoral = IDCliente > 0 &&
                     func->TipoPersonaClienteProveedor(QStringLiteral("Cliente"), IDCliente) == QLatin1String("Moral");
    d.TipoMoneda = TipoMoneda;
    d.SimboloMoneda = func->SimboloMoneda(TipoMoneda);
    Totales = CalculoGuia::CalculaTotales(Cargos, d);
    // The discount given back by the calculation replaces the typed one, and it is the one shown
    // below. A discount above the freight is told to the user, and the totals are still shown.
    ImporteDescuento = Totales.ImporteDescuento;
    if (Totales.DescuentoMayorAlFlete)
        qv::ui::message(QStringLiteral("La cantidad del descuento debe ser menor o igual al flete, verifique"));
    // The IVA subaccount is found by a name that is the percentage itself, so it can be looked up
    // only after the totals have settled which percentage applies.
    IDSubCtaIVAPorCobrar = func->IDSubCuentaPorNomFijo(IDCuentaIVAPorCobrar, qv::documents::plano(Totales.PorcentajeIVA));
    using qv::documents::plano;
    // setText emits neither editingFinished nor textEdited, so writing the edits does not start
    // another pricing. The freight and the two handling amounts come from Cargos; the rest come
    // from the array of Totales, whose positions are fixed: 1 insurance, 2 pick-up, 3 delivery, 5
    // to 8 the charges without tariff.
    u->edtFlete->setText(plano(Cargos.Flete));
    u->edtSeguro->setText(plano(Totales.Cargos[1]));
    u->edtRecoleccion->setText(plano(Totales.Cargos[2]));
    u->edtEntrega->setText(plano(Totales.Cargos[3]));
    u->edtManiobraC->setText(plano(Cargos.ManiobrasCarga));
    u->edtManiobraD->setText(plano(Cargos.ManiobrasDescarga));
    u->edtAutopistas->setText(plano(Totales.Cargos[5]));
    u->edtLibramientos->setText(plano(Totales.Cargos[6]));
    u->edtTransbordadores->setText(plano(Totales.Cargos[7]));
    u->edtOtros->setText(plano(Totales.Cargos[8]));
    u->edtDescuento->setText(plano(ImporteDescuento));
    u->edtSubtotal->setText(plano(Totales.Subtotal));
    u->edtIVA->setText(plano(Totales.IVA));
    u->edtRetIVA->setText(plano(Totales.RetIVA));
    u->edtTotal->setText(plano(Totales.TotalPagar));
}

// ---- Concept lines ----

void TfrmAltaGuiaV33::LlenarConceptoFlete() {
    // Proposes the freight as one concept line: quantity 1, hence the same amount as price and
    // subtotal. It reads Totales, so CalcularTotales must have run since the last change.
    auto *u = ui.get();
    using qv::documents::conMascara;
    u->edtCantidad->setText(QStringLiteral("1"));
    u->edtPrecio->setText(conMascara(Totales.FleteNeto()));
    u->edtSubtotalDet->setText(conMascara(Totales.FleteNeto()));
    u->edtIVADet->setText(conMascara(Totales.IVACargos[0]));
    u->edtRetIVADet->setText(conMascara(Totales.RetIVACargos[0]));
    // Net freight plus its own IVA less its own retention. For example, 1000 with 160 of IVA and
    // 40 withheld gives 1120. Position 0 of both arrays is the freight.
    TotalDet = Totales.FleteNeto() + Totales.IVACargos[0] - Totales.RetIVACargos[0];
    u->edtTotalDet->setText(conMascara(TotalDet));
}

void TfrmAltaGuiaV33::btnAgregarDetClick() {
    auto *u = ui.get();
    QTableWidget *g = u->grdDetalleFactura;
    using qv::ui::importeDe;
    // All amounts are read before the grid is touched, so a refused number does not leave a
    // half-filled row behind.
    const Currency cantidad = importeDe(u->edtCantidad), precio = importeDe(u->edtPrecio),
                   descto = importeDe(u->edtDescto), subtotal = importeDe(u->edtSubtotalDet),
                   iva = importeDe(u->edtIVADet), retIVA = importeDe(u->edtRetIVADet),
                   total = importeDe(u->edtTotalDet);
    // The single empty row is filled before a new one is appended.
    int fila = g->rowCount();
    // A lone row counts as empty when column 2, the wording of the concept, has no text.
    if (fila == 1 && (!g->item(0, 2) || g->item(0, 2)->text().isEmpty()))
        fila = 0;
    else
        g->setRowCount(fila + 1);
    const int prod = u->cbxClaveProdServ->currentIndex(), uni = u->cbxUniMedS->currentIndex();
    using qv::documents::conMascara;
    // Column 0 holds only a check box, neither selectable nor editable. btnEliminarDetClick uses
    // it to know which rows to remove.
    auto *marca = new QTableWidgetItem;
    marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    marca->setCheckState(Qt::Unchecked);
    g->setItem(fila, 0, marca);
    // The order here fixes the columns: value n goes to column n + 1, so the wording is in column
    // 2 and the total in 11. Columns 12 to 20 hold the catalogue ids, keys and names, whether tax
    // is withheld, and the kind of package. A value inserted in the middle moves all those after
    // it.
    const QStringList valores = {cbxCveProdServ.item(prod),
                                 u->mmoRedaccion->toPlainText(),
                                 cbxNomUnidadMed.item(uni),
                                 qv::documents::plano(cantidad),
                                 conMascara(precio),
                                 conMascara(cantidad * precio),
                                 conMascara(descto),
                                 conMascara(subtotal),
                                 conMascara(iva),
                                 conMascara(retIVA),
                                 conMascara(total),
                                 cbxIDCatProdServ.item(prod),
                                 cbxCveProdServ.item(prod),
                                 cbxNomProdServ.item(prod),
                                 u->mmoRedaccion->toPlainText(),
                                 cbxIDCatUnidadMed.item(uni),
                                 cbxCveUnidadMed.item(uni),
                                 cbxNomUnidadMed.item(uni),
                                 qv::documents::booleano(retIVA > Currency()),
                                 u->edtClaseBulto->text()};
    // setItem hands the cell to the grid, which deletes the one it replaces, so refilling the
    // empty row leaves nothing behind.
    for (int c = 0; c < valores.size(); ++c) g->setItem(fila, c + 1, celda(valores[c]));
}

void TfrmAltaGuiaV33::btnEliminarDetClick() {
    QTableWidget *g = ui->grdDetalleFactura;
    // Any answer other than yes, closing or cancelling included, leaves the lines alone.
    if (qv::ui::confirmYesNoCancel(QStringLiteral("¿Desea eliminar los conceptos seleccionados?")) !=
        qv::ui::Answer::Yes)
        return;
    // Goes from the last row to the first, because removing a row moves those below it up. With
    // rows 1 and 2 ticked, going forwards would remove 1 and then miss the old row 2, now at 1.
    for (int r = g->rowCount() - 1; r >= 0; --r)
        if (g->item(r, 0) && g->item(r, 0)->checkState() == Qt::Checked) g->removeRow(r);
    // The grid keeps one empty row, which btnAgregarDetClick fills before it appends any other.
    if (g->rowCount() == 0) g->setRowCount(1);
}
