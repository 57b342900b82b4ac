// The foreign-trade complement of the invoice ("COMERCIO EXTERIOR"): the
// complement header, the issuer's and receiver's addresses, the addressee
// (a customer of kind "Destinatario") and the goods with their tariff
// fractions; and the check of all of it before the invoice is saved.
#include "cfdi/ReglasCFDI.h"
#include "cfdi/bindings/ComercioExterior20_Intf.h"
#include "cfdi/bindings/ComercioExterior20_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoComExterior_Intf.h"
#include "data/RedaccionCuenta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/DolaresComercioExterior.h"
#include "documents/FormatosFactura.h"
#include "documents/ModeloLineasVenta.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Modal.h"
#include "sales/factura/AuxiliaresVentanaFactura.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/ColumnasFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/ValidacionFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QSet>

using qv::Currency;
using namespace qv::documents;
using qv::sales::ventana_factura::OrigenAduana;

namespace {

bool disponibleComExt(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// Does nothing for a widget on a hidden tab or a disabled one, so Enter cannot send the focus to a
// field the user does not see.
void focoComExt(QWidget *w) {
    if (disponibleComExt(w)) w->setFocus();
}
// The entry whose shown text, or name, equals the text (blanks and case
// aside); -1 when none.
int indicePorTexto(QComboBox *combo, const qv::ui::Lista &nombres, const QString &texto) {
    const QString buscado = texto.trimmed().toUpper();
    // Without this a blank text would match the empty first entry of a list and pass for a real
    // find.
    if (buscado.isEmpty()) return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).trimmed().toUpper() == buscado || nombres.item(i).trimmed().toUpper() == buscado)
            return i;
    return -1;
}
// Same search over the keys alone. The -1 of a failed search can go straight to setCurrentIndex,
// which then selects nothing.
int indicePorClave(const qv::ui::Lista &claves, const QString &clave) {
    const QString buscada = clave.trimmed().toUpper();
    if (buscada.isEmpty()) return -1;
    for (int i = 0; i < claves.count(); ++i)
        if (claves.item(i).trimmed().toUpper() == buscada) return i;
    return -1;
}
QString tComExt(const QVariantMap &m, const char *c) {
    return m.value(QString::fromLatin1(c)).toString().trimmed();
}
// As the values come trimmed, a plain column of blanks counts as empty and gives way to the
// catalogue's name.
QString oCatalogoComExt(const QVariantMap &m, const char *plano, const char *catalogo) {
    const QString p = tComExt(m, plano);
    return p.isEmpty() ? tComExt(m, catalogo) : p;
}
}  // namespace

// Meant to run once per window: a second run would connect the buttons twice, and one click would
// then add two lines.
void TfrmAltaFacElecV33::ConectarComercioExterior() {
    auto *u = ui.get();
    connect(u->chkComplComExt, &QCheckBox::clicked, this, [this] { chkComplComExtClick(); });
    // The activated signal comes only from the user's own choice. Code that sets a country with
    // setCurrentIndex must call the change handler itself if the list of states has to follow.
    connect(u->cbxPaisEmisor, &QComboBox::activated, this, [this] { cbxPaisEmisorChange(); });
    connect(u->cbxPaisRecep, &QComboBox::activated, this, [this] { cbxPaisRecepChange(); });
    connect(u->btnBuscaCteDes, &QPushButton::clicked, this, [this] { btnBuscaCteDesClick(); });
    connect(u->btnAltaCteDes, &QPushButton::clicked, this, [this] { btnAltaCteDesClick(); });
    connect(u->btnCatFraccion, &QPushButton::clicked, this, [this] { btnCatFraccionClick(); });
    connect(u->btnCatUnidadAd, &QPushButton::clicked, this, [this] { btnCatUnidadAdClick(); });
    connect(u->btnAgregarMercAd, &QPushButton::clicked, this, [this] { btnAgregarMercAdClick(); });
    connect(u->btnQuitarLineasFac, &QPushButton::clicked, this, [this] { btnQuitarLineasFacClick(); });
    connect(u->btnAgregarDescripcion, &QPushButton::clicked, this, [this] { btnAgregarDescripcionClick(); });
    qv::ui::enterMovesFocus({u->edtMarca, u->edtModelo, u->edtSubModelo});
    // The serial number is the last part of a description, so Enter there adds it instead of
    // moving on.
    qv::ui::onEnter(u->edtNumeroSerie, [this] { btnAgregarDescripcionClick(); });
    qv::ui::enterMovesFocus({u->cbxMotivoTraslado,  u->cbxTipoOperacion, u->cbxClavePedimento,  u->edtNumCertOrigen,
                             u->edtNumExportador,   u->cbxIncoterm,      u->edtTipoCambioUSD,   u->edtTotalUSD,
                             u->edtCalleEmisor,     u->cbxEstadoEmisor,  u->edtCalleRecep,      u->cbxEstadoRecep,
                             u->edtCPRecep,         u->cbxPaisRecep,     u->edtNumDestinatario, u->edtNoIdentificacion,
                             u->cbxFracArancelaria, u->edtCantidadAd,    u->cbxUnidadAduana,    u->edtValorAduana,
                             u->edtValorDolares});
    // From the postcode Enter goes to the country and from there to the state, because a new
    // country refills the list of states.
    qv::ui::onEnter(u->edtCPEmisor, [u] { focoComExt(u->cbxPaisEmisor); });
    qv::ui::onEnter(u->cbxPaisEmisor, [u] { focoComExt(u->cbxEstadoEmisor); });
    qv::ui::enterClicks(u->btnAgregarMercAd);
    // The name is filled by RecibeDestinatario only, together with the id and address it belongs
    // to.
    u->edtNomDestinatario->setReadOnly(true);
}

void TfrmAltaFacElecV33::PrepararComercioExterior() {
    auto *u = ui.get();
    // The callers test this flag and prepare the tab the first time it is needed, so the
    // catalogues are not loaded for invoices without the complement.
    ComercioExteriorPreparado = true;
    qv::ui::Lista motivo(u->cbxMotivoTraslado), operacion(u->cbxTipoOperacion), pedimento(u->cbxClavePedimento),
        incoterm(u->cbxIncoterm), paisEmisor(u->cbxPaisEmisor), paisRecep(u->cbxPaisRecep),
        estadoEmisor(u->cbxEstadoEmisor), estadoRecep(u->cbxEstadoRecep), fraccion(u->cbxFracArancelaria),
        unidad(u->cbxUnidadAduana);
    // Each filler loads a combo and its parallel lists of keys, names and ids. One index serves
    // for the four, so none of them may be sorted or changed alone.
    func->LlenaCatMotivoTraslado(motivo, cbxCveMotivoTraslado, cbxNomMotivoTraslado, cbxIDMotivoTraslado);
    func->LlenaCatTipoOperacion(operacion, cbxCveTipoOperacion, cbxNomTipoOperacion, cbxIDTipoOperacion);
    func->LlenaCatClavePedimento(pedimento, cbxCveClavePedimento, cbxNomClavePedimento, cbxIDClavePedimento);
    func->LlenaCatIncoterm(incoterm, cbxCveIncoterm, cbxNomIncoterm, cbxIDIncoterm);
    func->LlenaCatPais(paisEmisor, cbxCvePaisEmisor, cbxNomPaisEmisor, cbxIDPaisEmisor);
    func->LlenaCatPais(paisRecep, cbxCvePaisRecep, cbxNomPaisRecep, cbxIDPaisRecep);
    const int mexE = indicePorClave(cbxCvePaisEmisor, QStringLiteral("MEX"));
    const int mexR = indicePorClave(cbxCvePaisRecep, QStringLiteral("MEX"));
    u->cbxPaisEmisor->setCurrentIndex(mexE);
    u->cbxPaisRecep->setCurrentIndex(mexR);
    // Set before the states are loaded, as the fillers below choose them by these keys. The key is
    // fixed here even if the catalogue has no such entry and the combo shows nothing.
    CvePaisEmisor = CvePaisReceptor = QStringLiteral("MEX");
    func->LlenaCatEstado(CvePaisEmisor, estadoEmisor, cbxCveEstadoEmisor, cbxNomEstadoEmisor, cbxIDEstadoEmisor);
    func->LlenaCatEstado(CvePaisReceptor, estadoRecep, cbxCveEstadoRecep, cbxNomEstadoRecep, cbxIDEstadoRecep);
    func->LlenaCatFraccionArancelaria(fraccion, cbxCveFracArancelaria, cbxNomFracArancelaria, cbxIDFracArancelaria,
                                      cbxUnidadFracArancelaria);
    func->LlenaCatUnidadAduana(unidad, cbxCveUnidadAduana, cbxNomUnidadAduana, cbxIDUnidadAduana);

    // Column 0 holds the tick box, 1 to 7 what the user sees, and 8 and 9 the unit's key and id.
    // The last two are hidden but needed, because the grid itself is where the goods are kept
    // until they are saved.
    qv::ui::Grid *g = u->grdAduanas;
    g->clear();
    g->setColCount(10);
    g->setRowCount(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setRowHeight(0, 32);
    g->setColWidth(0, 25);
    const char *titulos[] = {"",
                             "No. Identificación",
                             "Fracción Arancelaria",
                             "Descripción",
                             "Cantidad",
                             "Unidad Aduana",
                             "Valor Aduana",
                             "Valor Dólares",
                             "Cve Unidad Ad",
                             "IDCveUnidadAD"};
    // Only the eight visible columns have a width, hence the c < 8 test below; reading further
    // would pass the end of the array.
    const int anchos[] = {25, 90, 85, 210, 90, 75, 90, 90};
    for (int c = 0; c < 10; ++c) {
        g->setCell(c, 0, QString::fromUtf8(titulos[c]));
        if (c < 8) g->setColWidth(c, anchos[c]);
        g->setColHidden(c, c >= 8);
    }
    // Needs the lists and the grid set up above. It also puts the combos on their first entry, so
    // the automatic choice of a single entry has to come after it.
    LimpiarComercioExterior();
    // A list with one real entry besides the empty first one takes it.
    if (u->cbxTipoOperacion->count() == 2) u->cbxTipoOperacion->setCurrentIndex(1);
    if (u->cbxClavePedimento->count() == 2) u->cbxClavePedimento->setCurrentIndex(1);
    // The receiver's state and country by the customer's SAT keys, when it has them.
    if (IDCliente > 0) {
        // LimpiarComercioExterior has matched country and state by their text only; the keys from
        // the view are more exact and replace that choice when the lists hold them.
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT cveestado, cvepais FROM vista_clientes_datos_completos "
                                       "WHERE idcliente = :c"));
        q.bind(QStringLiteral("c"), IDCliente);
        q.open();
        if (!q.eof()) {
            // The country goes first: its handler refills the states, and a state selected earlier
            // would be lost. An unknown country keeps the list already loaded, and the state is
            // searched there.
            const int ip = indicePorClave(cbxCvePaisRecep, q.field(QStringLiteral("cvepais")).asString());
            if (ip >= 0) {
                u->cbxPaisRecep->setCurrentIndex(ip);
                cbxPaisRecepChange();
            }
            const int ie = indicePorClave(cbxCveEstadoRecep, q.field(QStringLiteral("cveestado")).asString());
            if (ie >= 0) u->cbxEstadoRecep->setCurrentIndex(ie);
        }
    }
}

// Puts the tab back to its starting values, which are not blank throughout: issuer and receiver
// get the addresses of the company and of the present customer. The lists must have been filled
// before. An empty list gets -1, as it has no first entry.
void TfrmAltaFacElecV33::LimpiarComercioExterior() {
    auto *u = ui.get();
    for (QComboBox *c : {u->cbxMotivoTraslado, u->cbxTipoOperacion, u->cbxClavePedimento, u->cbxIncoterm})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    for (QLineEdit *e : {u->edtNumCertOrigen, u->edtNumExportador, u->edtTipoCambioUSD, u->edtTotalUSD}) e->clear();
    u->edtCalleEmisor->setText(CalleEmpresa);
    u->edtCPEmisor->setText(CPEmpresa);
    // A country that is not found by its text stays Mexico.
    const auto pais = [](QComboBox *c, const qv::ui::Lista &nombres, const qv::ui::Lista &claves,
                         const QString &tComExt) {
        // The parameter tComExt hides the function of that name; here it is the text of the
        // country.
        const int i = indicePorTexto(c, nombres, tComExt);
        c->setCurrentIndex(i >= 0 ? i : indicePorClave(claves, QStringLiteral("MEX")));
    };
    pais(u->cbxPaisEmisor, cbxNomPaisEmisor, cbxCvePaisEmisor, PaisEmpresa);
    // The state is searched in the list as it is loaded at this moment, and a text not found there
    // leaves no state selected.
    u->cbxEstadoEmisor->setCurrentIndex(indicePorTexto(u->cbxEstadoEmisor, cbxNomEstadoEmisor, EstadoEmpresa));
    u->edtCalleRecep->setText(CalleCliente);
    u->edtCPRecep->setText(CPCliente);
    pais(u->cbxPaisRecep, cbxNomPaisRecep, cbxCvePaisRecep, PaisCliente);
    u->cbxEstadoRecep->setCurrentIndex(indicePorTexto(u->cbxEstadoRecep, cbxNomEstadoRecep, EstadoCliente));
    IDDestinatario = NumDestinatario = IDRFCDestinatario = 0;
    for (QString *s : {&RFCDestinatario, &NomDestinatario, &CalleDestinatario, &NumExtDestinatario, &NumIntDestinatario,
                       &ColoniaDestinatario, &LocalidadDestinatario, &MunicipioDestinatario, &EstadoDestinatario,
                       &CvePaisDestinatario, &CPDestinatario})
        s->clear();
    u->edtNumDestinatario->clear();
    u->edtNomDestinatario->clear();
    u->edtNumRegIdTrib->clear();
    u->mmoDomDestinatario->clear();
    for (QLineEdit *e : {u->edtNoIdentificacion, u->edtCantidadAd, u->edtValorAduana, u->edtValorDolares}) e->clear();
    for (QComboBox *c : {u->cbxFracArancelaria, u->cbxUnidadAduana}) c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    for (QLineEdit *e : {u->edtMarca, u->edtModelo, u->edtSubModelo, u->edtNumeroSerie}) e->clear();
    // The list box only shows the pending descriptions. It is emptied together with both
    // containers, or the screen and the data would no longer agree.
    u->lstDescripciones->clear();
    DescripcionesComExt.clear();
    DescripcionesPendientes.clear();
    qv::ui::Grid *g = u->grdAduanas;
    // The grid is left with its titles and one blank row, never with titles alone.
    // btnAgregarMercAdClick recognises that row and puts the first goods in it.
    g->setRowCount(2);
    for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 1, QString());
    g->addCheckBox(0, 1, false);
}

// Ticking prepares the tab the first time and shows it. Unticking only hides it: what was captured
// stays and comes back with the next tick.
void TfrmAltaFacElecV33::chkComplComExtClick() {
    auto *u = ui.get();
    const int i = u->pgcFactura->indexOf(u->tbsComplComExt);
    const bool activo = u->chkComplComExt->isChecked();
    if (activo && !ComercioExteriorPreparado) PrepararComercioExterior();
    // The customer chosen after the tab was prepared gives its address now.
    if (activo && u->edtCalleRecep->text().trimmed().isEmpty() && !CalleCliente.trimmed().isEmpty()) {
        u->edtCalleRecep->setText(CalleCliente);
        u->edtCPRecep->setText(CPCliente);
        // Index 0 or -1 means that no state has been picked yet; one the user has chosen is
        // respected.
        if (u->cbxEstadoRecep->currentIndex() <= 0)
            u->cbxEstadoRecep->setCurrentIndex(indicePorTexto(u->cbxEstadoRecep, cbxNomEstadoRecep, EstadoCliente));
    }
    // The tab must be visible before it is made the current one.
    u->pgcFactura->setTabVisible(i, activo);
    if (activo) u->pgcFactura->setCurrentWidget(u->tbsComplComExt);
}

// With no country selected the key is emptied and the states stay as they were; otherwise the list
// of states is loaded again for the new key.
void TfrmAltaFacElecV33::cbxPaisEmisorChange() {
    auto *u = ui.get();
    const int i = u->cbxPaisEmisor->currentIndex();
    CvePaisEmisor = i >= 0 ? cbxCvePaisEmisor.item(i).trimmed() : QString();
    if (i < 0) return;
    qv::ui::Lista estados(u->cbxEstadoEmisor);
    func->LlenaCatEstado(CvePaisEmisor, estados, cbxCveEstadoEmisor, cbxNomEstadoEmisor, cbxIDEstadoEmisor);
}

// Same rule for the receiver. PrepararComercioExterior calls it too, after setting the country by
// code.
void TfrmAltaFacElecV33::cbxPaisRecepChange() {
    auto *u = ui.get();
    const int i = u->cbxPaisRecep->currentIndex();
    CvePaisReceptor = i >= 0 ? cbxCvePaisRecep.item(i).trimmed() : QString();
    if (i < 0) return;
    qv::ui::Lista estados(u->cbxEstadoRecep);
    func->LlenaCatEstado(CvePaisReceptor, estados, cbxCveEstadoRecep, cbxNomEstadoRecep, cbxIDEstadoRecep);
}

// The search is the one used for customers, here limited to the kind "Destinatario". Its origin
// lets RecibeCliente tell this answer from the invoice's own customer and pass it to
// RecibeDestinatario.
void TfrmAltaFacElecV33::btnBuscaCteDesClick() {
    auto *b = new TfrmBusquedaClientes(this);
    b->Origen = OrigenAduana;
    b->TipoCliente = QStringLiteral("Destinatario");
    // The invoice's currency counts once it is chosen; until then the customer's is used.
    b->IDMoneda = IDMonedaFactura > 0 ? IDMonedaFactura : IDMonedaCliente;
    b->Receptor = this;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE DESTINATARIOS "));
    b->setWindowModality(Qt::ApplicationModal);
    b->show();
}

void TfrmAltaFacElecV33::btnAltaCteDesClick() {
    auto *a = new TfrmAltaClientes(this);
    a->Origen = OrigenAduana;
    a->TipoCliente = QStringLiteral("Destinatario");
    // A new addressee is opened in pesos, whatever the currency of the invoice.
    a->IDMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    a->Receptor = this;
    a->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE CLIENTES"));
    a->setWindowModality(Qt::ApplicationModal);
    a->show();
}

// Called from RecibeCliente. An answer without id or row leaves the previous addressee as it was;
// a good one replaces the whole set of members, so no part of the old address is mixed with the
// new.
void TfrmAltaFacElecV33::RecibeDestinatario(const ClienteDevuelto &c) {
    if (c.idCliente <= 0 || c.fila.isEmpty()) return;
    auto *u = ui.get();
    const QVariantMap &m = c.fila;
    IDDestinatario = c.idCliente;
    NumDestinatario = c.numCliente;
    RFCDestinatario = c.rfcCliente.trimmed();
    NomDestinatario = c.nomCliente.trimmed();
    CalleDestinatario = tComExt(m, "domicilio");
    NumExtDestinatario = tComExt(m, "numexterior");
    NumIntDestinatario = tComExt(m, "numinterior");
    ColoniaDestinatario = oCatalogoComExt(m, "colonia", "nomcolonia");
    LocalidadDestinatario = oCatalogoComExt(m, "localidad", "nomlocalidad");
    MunicipioDestinatario = oCatalogoComExt(m, "delegacion", "nommunicipio");
    // The state is kept as its catalogue key when the row has one, and only otherwise as text. The
    // country is taken as a key alone.
    EstadoDestinatario =
        tComExt(m, "cveestado").isEmpty() ? oCatalogoComExt(m, "estado", "nomestado") : tComExt(m, "cveestado");
    CvePaisDestinatario = tComExt(m, "cvepais");
    CPDestinatario = tComExt(m, "codigopostal");
    if (CPDestinatario == QLatin1String("0")) CPDestinatario.clear();
    // 0 stands for no RFC, in which case the lookup is skipped.
    IDRFCDestinatario = RFCDestinatario.isEmpty() ? 0 : func->BuscaRFC(RFCDestinatario);
    u->edtNumDestinatario->setText(NumDestinatario > 0 ? QString::number(NumDestinatario) : QString());
    u->edtNomDestinatario->setText(NomDestinatario);
    // Street "Juárez", number "10" and interior "2" give "Juárez No. 10 Int. 2"; parts that are
    // empty are left out with their label.
    QString domicilio = CalleDestinatario;
    if (!NumExtDestinatario.isEmpty()) domicilio += QStringLiteral(" No. ") + NumExtDestinatario;
    if (!NumIntDestinatario.isEmpty()) domicilio += QStringLiteral(" Int. ") + NumIntDestinatario;
    QStringList lineas{domicilio};
    if (!ColoniaDestinatario.isEmpty()) lineas << QStringLiteral("Col. ") + ColoniaDestinatario;
    // These three are joined even when one is empty, so a missing state shows as two commas in a
    // row.
    lineas << QStringList{MunicipioDestinatario, EstadoDestinatario, CvePaisDestinatario}.join(QStringLiteral(", "));
    if (!CPDestinatario.isEmpty()) lineas << QStringLiteral("C.P. ") + CPDestinatario;
    u->mmoDomDestinatario->setPlainText(lineas.join(QLatin1Char('\n')));
}

// The company's filter of the two foreign-trade catalogues.
void TfrmAltaFacElecV33::btnCatFraccionClick() {
    AbrirFiltroCatalogo(QStringLiteral("Fracción Arancelaria"));
}

void TfrmAltaFacElecV33::btnCatUnidadAdClick() {
    AbrirFiltroCatalogo(QStringLiteral("Unidad Aduana"));
}

// The checks do not stop at the first failure. Their phrases are gathered and shown in one
// message, and the grid is changed only when there were none.
void TfrmAltaFacElecV33::btnAgregarMercAdClick() {
    auto *u = ui.get();
    // One index per combo reads its parallel lists. With nothing selected the id is 0 and the
    // texts are empty, which the checks below refuse.
    const int ifr = u->cbxFracArancelaria->currentIndex(), iun = u->cbxUnidadAduana->currentIndex();
    const int idFraccion = ifr >= 0 ? cbxIDFracArancelaria.item(ifr).toInt() : 0;
    const QString cveFraccion = ifr >= 0 ? cbxCveFracArancelaria.item(ifr).trimmed() : QString();
    const QString nomFraccion = ifr >= 0 ? cbxNomFracArancelaria.item(ifr).trimmed() : QString();
    const int idUnidad = iun >= 0 ? cbxIDUnidadAduana.item(iun).toInt() : 0;
    const QString cveUnidad = iun >= 0 ? cbxCveUnidadAduana.item(iun).trimmed() : QString();
    const QString nomUnidad = iun >= 0 ? cbxNomUnidadAduana.item(iun).trimmed() : QString();
    const Currency cantidad = Currency::fromDouble(ImporteDeTexto(u->edtCantidadAd->text()));
    const Currency valorAduana = Currency::fromDouble(ImporteDeTexto(u->edtValorAduana->text()));
    const Currency valorDolares = Currency::fromDouble(ImporteDeTexto(u->edtValorDolares->text()));
    const QString identificacion = u->edtNoIdentificacion->text().trimmed();

    // Both are members of the window and may hold the result of an earlier check, so they are
    // reset before use.
    HuboError = false;
    MensajeValidacion.clear();
    const auto agrega = [this](const char *frase) {
        MensajeValidacion += QString::fromUtf8(frase);
        HuboError = true;
    };
    if (identificacion.isEmpty()) agrega(" Debe capturar el No. Identificación de la mercancía. ");
    // Id and key are both required, so an empty first entry does not count as a choice.
    if (idFraccion <= 0 || cveFraccion.isEmpty()) agrega(" Debe seleccionar la fracción arancelaria. ");
    if (idUnidad <= 0 || cveUnidad.isEmpty()) agrega(" Debe seleccionar la unidad de la mercancía. ");
    // A 4.0 export names the SAT's tariff item in force on the invoice's
    // date, with the unit the catalogue gives it.
    if (VersionCFDI.trimmed() == QLatin1String("4.0") && !cveFraccion.isEmpty())
        if (const QString e = ErrorFraccionArancelaria(cveFraccion, cveUnidad, u->dtpFecha->date()); !e.isEmpty()) {
            MensajeValidacion += QLatin1Char(' ') + e + QLatin1Char(' ');
            HuboError = true;
        }
    // Zero and negative amounts are refused alike, here and in the two checks that follow.
    if (cantidad <= Currency()) agrega(" Debe capturar la cantidad aduana de la mercancía. ");
    if (valorAduana <= Currency()) agrega(" Debe capturar el valor unitario de la mercancía. ");
    if (valorDolares <= Currency()) agrega(" Debe capturar el valor en dólares de la mercancía. ");
    qv::ui::Grid *g = u->grdAduanas;
    // The identification number is the key under which the descriptions are kept, so a repeated
    // one would overwrite those of the other line. The comparison heeds case: "a1" and "A1" are
    // two goods.
    for (int r = 1; r < g->rowCount(); ++r)
        if (!identificacion.isEmpty() && g->cell(CENoIdentificacion, r).trimmed() == identificacion) {
            agrega(" Ya se encuentra el número identificador de esa mercanía capturada. ");
            break;
        }
    if (HuboError) {
        qv::ui::message(MensajeValidacion.trimmed().isEmpty()
                            ? QStringLiteral("Error en la captura del detalle de la mercancía")
                            : MensajeValidacion);
        return;
    }
    // The blank row left by a cleared grid is used first. It is recognised by a grid of two rows
    // whose columns from 1 on are empty; column 0 is passed over because it holds the tick box.
    // The second goods find row 1 filled and get a new row.
    int fila = -1;
    if (g->rowCount() == 2) {
        bool vacia = true;
        for (int c = 1; c < g->colCount() && vacia; ++c) vacia = g->cell(c, 1).trimmed().isEmpty();
        if (vacia) fila = 1;
    }
    if (fila < 0) {
        fila = g->addRow();
        g->addCheckBox(0, fila, false);
    }
    // The nine values go to columns 1 to 9 in this order, starting after the tick box. Amounts are
    // written as the user typed them, and the last two fill the hidden key and id of the unit.
    g->setRow(fila,
              {identificacion, cveFraccion, nomFraccion, u->edtCantidadAd->text(), nomUnidad, u->edtValorAduana->text(),
               u->edtValorDolares->text(), cveUnidad, QString::number(idUnidad)},
              1);
    // The descriptions captured so far belong to this line.
    DescripcionesComExt.insert(identificacion, DescripcionesPendientes);
    // The pending list starts empty again, or the next goods would inherit these descriptions.
    DescripcionesPendientes.clear();
    u->lstDescripciones->clear();
}
namespace {

// Empty parts leave no separator behind: brand "A", no model, submodel "B" and serial "7" read "A
// / B / 7". The brand goes in untested, as the capture requires it.
QString textoDescripcion(const TfrmAltaFacElecV33::DescripcionComExt &d) {
    QStringList partes{d.marca};
    for (const QString &p : {d.modelo, d.subModelo, d.numeroSerie})
        if (!p.isEmpty()) partes << p;
    return partes.join(QStringLiteral(" / "));
}
}  // namespace

// A specific description (brand, model, submodel, serial number) for the
// goods line added next; a line takes as many as are captured.  The brand is
// the part the complement requires.
void TfrmAltaFacElecV33::btnAgregarDescripcionClick() {
    auto *u = ui.get();
    const DescripcionComExt d{u->edtMarca->text().trimmed(), u->edtModelo->text().trimmed(),
                              u->edtSubModelo->text().trimmed(), u->edtNumeroSerie->text().trimmed()};
    if (d.marca.isEmpty()) {
        qv::ui::message(QStringLiteral("Debe capturar la marca de la mercancía."));
        focoComExt(u->edtMarca);
        return;
    }
    // Kept apart from the grid until btnAgregarMercAdClick ties the pending descriptions to the
    // identification number of the line it adds.
    DescripcionesPendientes.append(d);
    u->lstDescripciones->addItem(textoDescripcion(d));
    for (QLineEdit *e : {u->edtMarca, u->edtModelo, u->edtSubModelo, u->edtNumeroSerie}) e->clear();
    focoComExt(u->edtMarca);
}

// Loads the goods of a saved complement in two passes: first the lines, noting which
// identification number each id has, then the descriptions, which know their line only by id while
// the window keeps them by that number.
void TfrmAltaFacElecV33::MostrarMercanciasComExt(int idFacturaComExt) {
    auto *u = ui.get();
    // The columns of the grid are laid out there, so it must come before the first row is written.
    if (!ComercioExteriorPreparado) PrepararComercioExterior();
    DescripcionesComExt.clear();
    qv::db::Connection &cnn = dbmAdministrativo->cnnAdministrativo;
    qv::ui::Grid *g = u->grdAduanas;
    // Only the titles stay, so the rows added below begin at row 1 with no blank one before them.
    g->setRowCount(1);
    QMap<qint64, QString> identificaciones;  // goods line id -> identification number
    {
        // The left join keeps goods whose unit is not in the catalogue; key and name of the unit
        // are then empty texts.
        qv::db::Query q(
            cnn, QStringLiteral("SELECT d.idfacturacomextdet, d.noidentificacion, d.fraccionarancelaria, "
                                "d.descripcion, d.cantidadad, d.idcatunidadad, d.valorunitarioad, d.valordolaresad, "
                                "COALESCE(c.cveunidadad, '') AS cveunidadad, COALESCE(c.descripcion, '') AS nomunidad "
                                "FROM \"facturas comext detalles\" d "
                                "LEFT JOIN \"cat unidadaduana\" c ON c.idcatunidadad = d.idcatunidadad "
                                "WHERE d.idfacturacomext = :c ORDER BY d.idfacturacomextdet"));
        q.bind(QStringLiteral("c"), idFacturaComExt);
        for (q.open(); !q.eof(); q.next()) {
            // Hides the function of the same name: this one reads the query's current row and m
            // gives an amount with two decimals.
            const auto tComExt = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
            const auto m = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asCurrency().toString(2); };
            const QString identificacion = tComExt("noidentificacion");
            identificaciones.insert(q.field(QStringLiteral("idfacturacomextdet")).asInt64(), identificacion);
            // The line gets an entry even if it has no descriptions, just as when it is added by
            // hand.
            DescripcionesComExt.insert(identificacion, {});
            const int fila = g->addRow();
            g->addCheckBox(0, fila, false);
            // Must keep the column order that btnAgregarMercAdClick writes, with the unit's key
            // and id in the hidden pair at the end.
            g->setRow(fila,
                      {identificacion, tComExt("fraccionarancelaria"), tComExt("descripcion"), m("cantidadad"),
                       tComExt("nomunidad"), m("valorunitarioad"), m("valordolaresad"), tComExt("cveunidadad"),
                       tComExt("idcatunidadad")},
                      1);
        }
    }
    qv::db::Query q(cnn, QStringLiteral("SELECT idfacturacomextdet, marca, modelo, submodelo, numeroserie "
                                        "FROM \"facturas comext descripciones\" WHERE idfacturacomext = :c "
                                        "ORDER BY idfacturacomextdesc"));
    q.bind(QStringLiteral("c"), idFacturaComExt);
    for (q.open(); !q.eof(); q.next()) {
        const auto tComExt = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
        // A description whose line was not among those read is passed over.
        const auto linea = identificaciones.constFind(q.field(QStringLiteral("idfacturacomextdet")).asInt64());
        if (linea != identificaciones.constEnd())
            DescripcionesComExt[*linea].append(
                {tComExt("marca"), tComExt("modelo"), tComExt("submodelo"), tComExt("numeroserie")});
    }
    // A complement without goods gets the blank row back, which the capture of the first goods
    // counts on.
    if (g->rowCount() == 1) {
        g->setRowCount(2);
        g->addCheckBox(0, 1, false);
    }
}

void TfrmAltaFacElecV33::btnQuitarLineasFacClick() {
    qv::ui::Grid *g = ui->grdAduanas;
    // The title row cannot be removed, so it is not left as the current one.
    if (g->currentRow() == 0) g->setCurrentCell(-1, -1);
    if (g->rowCount() <= 1) {
        qv::ui::message(QStringLiteral("Ya no existen más partidas por eliminar de la factura"));
        return;
    }
    // Goes from the last row up because a removal moves the rows below it. With rows 2 and 3
    // ticked, removing 2 first would turn 3 into 2, and a loop going down would skip it.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->hasCheckBox(0, r) && g->isChecked(0, r)) {
            // The number is read from the row before the row goes, and its descriptions go with
            // it; otherwise they would remain under a number the grid no longer has.
            DescripcionesComExt.remove(g->cell(CENoIdentificacion, r).trimmed());
            g->removeRowAt(r);
        }
    // When the last goods are gone the grid returns to titles and one blank, unticked row, the
    // same state LimpiarComercioExterior leaves.
    if (g->rowCount() < 2) {
        g->setRowCount(2);
        g->setFixedRows(1);
        for (int c = 0; c < g->colCount(); ++c) g->setCell(c, 1, QString());
        g->addCheckBox(0, 1, false);
    }
}
