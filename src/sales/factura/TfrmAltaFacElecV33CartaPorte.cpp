// The "CARTA PORTE" tab of the invoice window: its catalogue lists, preparing
// and clearing it, the capture of the locations (origins and destinations
// with their sender or addressee) and of the goods.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "documents/IdentificadoresCP.h"
#include "parties/TfrmAltaClientes.h"
#include "parties/TfrmBusquedaClientes.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "sales/factura/ColumnasFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "sales/factura/ValidacionFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QRadioButton>

using qv::Currency;
using namespace qv::documents;

namespace {
// Travels as Origen on the client windows opened from this tab. RecibeUbicacionCP drops a returned
// client that carries another value, so the two sides must keep using this one constant.
const QString OrigenFacturaCartaPorte = QStringLiteral("FacturaElec3");

// isVisibleTo asks whether the widget would show if its window did, so the answer holds even
// before the window is on screen. A widget on a tab page that is not the current one counts as
// hidden.
bool disponibleCartaPorte(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// Returns whether the focus was really given, which lets callers chain candidates with || or stop
// a loop at the first widget that can take it.
bool focoCartaPorte(QWidget *w) {
    if (!disponibleCartaPorte(w)) return false;
    w->setFocus();
    return true;
}
// The first entry of a list whose text, upper-cased and trimmed, is `texto`.
int indiceMayusculas(const qv::ui::Lista &lista, const QString &texto) {
    // Only the list entry is normalised, so `texto` has to arrive already in upper case and
    // without outer blanks. With duplicates the lowest index wins, and -1 means not found.
    for (int i = 0; i < lista.count(); ++i)
        if (lista.item(i).trimmed().toUpper() == texto) return i;
    return -1;
}
// An empty list gets -1, "nothing selected", instead of an index that does not exist.
void primera(QComboBox *c) {
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}
// Any of columns 1 to 17 of the grid's last row holds text.
bool ultimaOcupada(qv::ui::Grid *g) {
    // Column 0 is left out because it holds the check box. With no data row at all the answer is
    // "occupied", which makes a caller add a row instead of writing over the header.
    const int r = g->rowCount() - 1;
    if (r < 1) return true;
    for (int c = 1; c <= 17 && c < g->colCount(); ++c)
        if (!g->cell(c, r).trimmed().isEmpty()) return true;
    return false;
}
// The row a new entry goes to: the blank last row, or a new one.
int filaNueva(qv::ui::Grid *g) {
    // On a cleared grid (header plus blank row 1) this returns 1 and adds nothing. Once row 1 is
    // filled, the next call grows the grid from 2 rows to 3 and returns 2. Calling it already
    // changes the grid, so it belongs after validation has passed.
    if (g->rowCount() < 2) g->setRowCount(2);
    if (ultimaOcupada(g)) g->setRowCount(g->rowCount() + 1);
    const int r = g->rowCount() - 1;
    if (!g->hasCheckBox(0, r)) g->addCheckBox(0, r);
    // A new row starts unticked, so the next removal of ticked rows does not take it along.
    g->setChecked(0, r, false);
    return r;
}
// One blank data row with a clear check box.
void vaciaGrid(qv::ui::Grid *g) {
    g->setRowCount(2);
    g->setFixedRows(1);
    // Starts at column 1 and writes to row 1 only: the header texts in row 0 stay as they are.
    for (int c = 1; c < g->colCount(); ++c) g->setCell(c, 1, QString());
    if (!g->hasCheckBox(0, 1)) g->addCheckBox(0, 1);
    g->setChecked(0, 1, false);
}
// Removes the ticked rows; at least one blank row stays.
void quitaMarcadasCartaPorte(qv::ui::Grid *g) {
    // Goes from the bottom up because removing a row moves the later ones up. With rows 2 and 3
    // ticked, removing 3 first leaves 2 where it was; going down, old row 3 would slip into place
    // 2 and be skipped.
    for (int r = g->rowCount() - 1; r >= 1; --r)
        if (g->hasCheckBox(0, r) && g->isChecked(0, r)) g->removeRowAt(r);
    // When the last data row went, only the header is left. The blank row is put back because
    // filaNueva and the capture count on a row below the header.
    if (g->rowCount() < 2) vaciaGrid(g);
    g->setFixedRows(1);
}
// A key missing from the map gives an empty text, the same as a blank value, so callers test only
// for empty.
QString tCartaPorte(const QVariantMap &m, const char *c) {
    return m.value(QString::fromLatin1(c)).toString().trimmed();
}
// A catalogue key of the central database by its id (empty when none).
QString claveCentral(const char *sql, int id) {
    // An id of zero or less means no catalogue entry and is answered without a query. The
    // statement must name its parameter :id and return the key as its first column, since the
    // result is read by position.
    if (id <= 0) return QString();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, QString::fromLatin1(sql));
    q.bind(QStringLiteral("id"), id);
    q.open();
    return q.eof() ? QString() : q.field(q.fieldNames().first()).asString().trimmed();
}
}  // namespace

// Meant to run once per window: these are lambda connections, so a second call would add a second
// set and one click on "add" would run its handler twice. The signals used for the radio buttons
// and the location type (clicked, activated) come from the user's action, not from setChecked or
// setCurrentIndex. Code that changes those controls therefore calls the handler itself.
void TfrmAltaFacElecV33::ConectarCartaPorte() {
    auto *u = ui.get();
    connect(u->rbTranspInterSi, &QRadioButton::clicked, this, [this] { rgpTranspInterClick(); });
    connect(u->rbTranspInterNo, &QRadioButton::clicked, this, [this] { rgpTranspInterClick(); });
    connect(u->cbxTipoUbicacion, &QComboBox::activated, this, [this] { cbxTipoUbicacionChange(); });
    connect(u->btnBusqRemDest, &QPushButton::clicked, this, [this] { btnBusqRemDestClick(); });
    connect(u->btnAltaRemDest, &QPushButton::clicked, this, [this] { btnAltaRemDestClick(); });
    connect(u->btnModificarRem, &QPushButton::clicked, this, [this] { btnModificarRemClick(); });
    connect(u->btnAgregarUbicacion, &QPushButton::clicked, this, [this] { btnAgregarUbicacionClick(); });
    connect(u->btnQuitarUbicacion, &QPushButton::clicked, this, [this] { btnQuitarUbicacionClick(); });
    connect(u->btnSigUbi, &QPushButton::clicked, this, [this] { btnSigUbiClick(); });
    connect(u->rbMatPeligSi, &QRadioButton::clicked, this, [this] { rgpMatPeligClick(); });
    connect(u->rbMatPeligNo, &QRadioButton::clicked, this, [this] { rgpMatPeligClick(); });
    connect(u->btnAgregarMerc, &QPushButton::clicked, this, [this] { btnAgregarMercClick(); });
    connect(u->btnElimMerc, &QPushButton::clicked, this, [this] { btnElimMercClick(); });
    connect(u->btnSigMerc, &QPushButton::clicked, this, [this] { btnSigMercClick(); });
    connect(u->pgcFactura, &QTabWidget::currentChanged, this, [u](int i) {
        if (u->pgcFactura->widget(i) == u->tbsCartaPorte) focoCartaPorte(u->edtTotalDistRec);
    });

    using qv::ui::onEnter;
    // Enter leads into whichever inner page is open, to its first capture field. On the transport
    // figure page it moves only while the operator panel can be used; otherwise the focus stays
    // here.
    onEnter(u->edtTotalDistRec, [u] {
        QWidget *activa = u->pgcCartaPorte->currentWidget();
        if (activa == u->tbsUbicaciones)
            focoCartaPorte(u->cbxTipoUbicacion);
        else if (activa == u->tbsMercancias)
            focoCartaPorte(u->edtNumTotalMerc);
        else if (activa == u->tbsAutotransporte)
            focoCartaPorte(u->cbxTipoPermSCTAuto);
        else if (activa == u->tbsTransporteAereo)
            focoCartaPorte(u->cbxPermisoAereo);
        else if (activa == u->tbsFiguraTransporte && disponibleCartaPorte(u->pnlOperador))
            focoCartaPorte(u->edtNumOperador);
    });
    onEnter(u->cbxTipoUbicacion, [this, u] {
        // Enter can accept the type already shown without `activated` being sent, so the labels
        // and the location number are refreshed here before moving on.
        cbxTipoUbicacionChange();
        focoCartaPorte(u->btnBusqRemDest);
    });
    onEnter(u->edtFechaSalLlega, [u] { focoCartaPorte(u->edtHoraSalLlega); });
    // cbxTipoUbicacionChange hides the distance box for an origin. The first attempt then returns
    // false and the focus goes straight to the add button.
    onEnter(u->edtHoraSalLlega, [u] { focoCartaPorte(u->edtDistRec) || focoCartaPorte(u->btnAgregarUbicacion); });
    onEnter(u->edtDistRec, [u] { focoCartaPorte(u->btnAgregarUbicacion); });
    for (QPushButton *b : {u->btnBusqRemDest, u->btnAltaRemDest, u->btnAgregarUbicacion, u->btnAgregarMerc})
        qv::ui::enterClicks(b);
    // The goods capture: Enter goes on to the next field that can take it.
    const QList<QWidget *> mercancia{u->edtNumTotalMerc, u->edtPesoBrutoTotal, u->cbxUnidadPeso, u->cbxBienesTransp,
                                     u->edtCantidadMerc, u->cbxUnidadMerc,     u->edtValorMerc,  u->cbxMonedaCP,
                                     u->edtPesoKgMerc,   u->edtDimensiones,    u->edtPesoBruto,  u->edtPesoNeto,
                                     u->edtPesoTara,     u->edtNumPiezas,      u->btnAgregarMerc};
    // The order of `mercancia` is the order of capture. The loop stops one short of the end
    // because the last entry, the add button, has nowhere to go on to and was given its own Enter
    // handling above.
    for (int i = 0; i + 1 < mercancia.size(); ++i) {
        QWidget *actual = mercancia[i];
        // Gross and net weight have their own handlers below, which work out the tare before
        // moving the focus.
        if (actual == u->edtPesoBruto || actual == u->edtPesoNeto) continue;
        // The list is captured by value because the handler runs long after this function has
        // returned. Fields that are hidden or disabled at the moment of the key press are passed
        // over; if none can take it, the focus stays.
        onEnter(actual, [mercancia, i] {
            for (int j = i + 1; j < mercancia.size(); ++j)
                if (focoCartaPorte(mercancia[j])) return;
        });
    }
    onEnter(u->edtPesoBruto, [this] { edtPesoBrutoKeyPress(); });
    onEnter(u->edtPesoNeto, [this] { edtPesoNetoKeyPress(); });
    ConectarTransporteCartaPorte();
}

void TfrmAltaFacElecV33::LlenarCatalogosCartaPorte() {
    auto *u = ui.get();
    // Each call fills a visible combo together with parallel lists of keys, names and ids. The
    // entries correspond by index: PrepararCartaPorte, for one, looks a name up in cbxNomCveTrans
    // and uses that index on cbxViaEntSal. Sorting or filtering one list alone would pair a text
    // with the wrong key. The catalogues have to be loaded before PrepararCartaPorte picks its
    // defaults.
    qv::ui::Lista via(u->cbxViaEntSal), unidadPeso(u->cbxUnidadPeso), bienes(u->cbxBienesTransp),
        unidadMerc(u->cbxUnidadMerc), moneda(u->cbxMonedaCP), matPel(u->cbxMatPeligroso), embalaje(u->cbxTipoEmbalaje),
        permiso(u->cbxTipoPermSCTAuto), config(u->cbxConfigAuto), remolque(u->cbxRemolque), figura(u->cbxFiguraTrans),
        pais(u->cbxPaisOriDes), fraccion(u->cbxFracArancelCP);
    // The transport catalogue takes the names before the keys, while the calls below pass the keys
    // first. Keep this order when copying a line.
    func->LlenaCatCveTransporte(via, cbxNomCveTrans, cbxCveTrans, cbxIDCveTrans);
    func->LlenaCatClaveUnidadPeso(unidadPeso, cbxCveUnidadPeso, cbxNomUnidadPeso, cbxIDUnidadPeso);
    func->LlenaCatProdServCP(bienes, cbxCveBienesTransp, cbxNomBienesTransp, cbxIDBienesTransp, cbxEsMatPelig);
    func->LlenaCatClaveUnidadCP(unidadMerc, cbxCveUnidadMerc, cbxNomUnidadMerc, cbxIDUnidadMerc);
    func->LlenaCatMoneda(moneda, cbxCveMonedaCP, cbxNomMonedaCP, cbxIDMoneda, cbxTipoMonedaCP);
    func->LlenaCatMaterialPeligroso(matPel, cbxCveMatPel, cbxNomMatPel, cbxIDMatPel);
    func->LlenaCatTipoEmbalaje(embalaje, cbxCveTipoEmb, cbxNomTipoEmb, cbxIDTipoEmb);
    func->LlenaCatTipoPermiso(permiso, cbxCvePermiso, cbxNomPermiso, cbxIDPermiso, cbxNumPermSCT);
    func->LlenaCatConfigAutotransporte(config, cbxCveConfigAuto, cbxNomConfigAuto, cbxIDConfigAuto, cbxPlacaVM,
                                       cbxAnioModelo);
    func->LlenaCatSubTipoRem(remolque, cbxCveRemolque, cbxNomRemolque, cbxIDRemolque, cbxPlacaRem);
    func->LlenaCatFiguraTransporte(figura, cbxCveFiguraTrans, cbxNomFiguraTrans, cbxIDFiguraTrans);
    func->LlenaCatPais(pais, cbxCvePaisOriDes, cbxNomPaisOriDes, cbxIDPaisOriDes);
    func->LlenaCatFraccionArancelaria(fraccion, cbxCveFracAranCP, cbxNomFracAranCP, cbxIDCatFracAran,
                                      cbxUniAduanaFracCP);
}

void TfrmAltaFacElecV33::PrepararCartaPorte() {
    auto *u = ui.get();
    u->rbTranspInterSi->setChecked(false);
    u->rbTranspInterNo->setChecked(true);
    rgpTranspInterClick();
    u->cbxEntSalMerc->clear();
    u->cbxEntSalMerc->addItems({QStringLiteral("Entrada"), QStringLiteral("Salida")});
    // Adding items to an empty combo selects the first one, so the selection is removed again to
    // leave entry or exit unchosen.
    u->cbxEntSalMerc->setCurrentIndex(-1);
    // The index comes from the list of names and is applied to the visible combo, which relies on
    // both being filled in step. Without such an entry the combo keeps its current selection.
    const int auto_ = indiceMayusculas(cbxNomCveTrans, QStringLiteral("AUTOTRANSPORTE"));
    if (auto_ >= 0) u->cbxViaEntSal->setCurrentIndex(auto_);
    u->cbxTipoUbicacion->clear();
    // Must come before LimpiarCartaPorte: clearing the location looks for "Origen" in this list by
    // its text, and with an empty list it would end with no type and no number.
    u->cbxTipoUbicacion->addItems({QStringLiteral("Origen"), QStringLiteral("Destino")});
    // The country and the tariff fraction get their default here and not in LimpiarCartaPorte, so
    // clearing the tab leaves them as chosen. For the transport figure the first entry is just a
    // fallback when the catalogue has no "OPERADOR".
    for (QComboBox *c : {u->cbxPaisOriDes, u->cbxFracArancelCP, u->cbxFiguraTrans}) primera(c);
    LimpiarCartaPorte();
    const int operador = indiceMayusculas(cbxNomFiguraTrans, QStringLiteral("OPERADOR"));
    if (operador >= 0) u->cbxFiguraTrans->setCurrentIndex(operador);
}

void TfrmAltaFacElecV33::LimpiarCartaPorte() {
    auto *u = ui.get();
    u->rbTranspInterSi->setChecked(false);
    u->rbTranspInterNo->setChecked(true);
    rgpTranspInterClick();
    u->cbxEntSalMerc->setCurrentIndex(-1);
    u->edtTotalDistRec->clear();
    IDRemitenteCP = IDDestinatarioCP = 0;
    TipoUbicacion.clear();
    // Besides emptying the capture this selects "Origen" again, so the type cleared on the line
    // above does not stay empty.
    LimpiarUbicacion();
    u->edtNumTotalMerc->clear();
    u->edtPesoBrutoTotal->clear();
    primera(u->cbxUnidadPeso);
    LimpiarMercancia();
    for (QComboBox *c : {u->cbxTipoPermSCTAuto, u->cbxConfigAuto, u->cbxRemolque}) primera(c);
    for (QLineEdit *e : {u->edtNumPermSCTAuto, u->edtPlacaVM, u->edtAnioVM, u->edtPesoBrutoVe, u->edtNomAsegRespCiv,
                         u->edtNumPolizaRespCiv, u->edtAsegMedAmbiente, u->edtPolMedAmbiente, u->edtAsegCarga,
                         u->edtPolCarga, u->edtPlacaRemolque, u->edtNumOperador, u->edtOperador, u->edtNumLicenciaOp})
        e->clear();
    u->mmoDomOperador->clear();
    // The operator's ids and record are reset together with the boxes. Otherwise the previous
    // operator would stay in memory behind empty fields.
    IDFiguraTransporte = 0;
    NumOperador = 0;
    Operador = OperadorCP();
    const int operador = indiceMayusculas(cbxNomFiguraTrans, QStringLiteral("OPERADOR"));
    if (operador >= 0) u->cbxFiguraTrans->setCurrentIndex(operador);
    vaciaGrid(u->grdUbicacionesCP);
    vaciaGrid(u->grdMercancias);
    // Comes after the insurer boxes were emptied, so nothing it puts in them is wiped by the
    // clearing above.
    CargarAseguradoras();
    u->pgcCartaPorte->setCurrentWidget(u->tbsUbicaciones);
}

void TfrmAltaFacElecV33::LimpiarUbicacion() {
    auto *u = ui.get();
    u->cbxTipoUbicacion->setCurrentIndex(-1);
    // findText gives -1 when the list is not filled yet. The handler called next then takes its
    // "no type" branch and shows no number.
    u->cbxTipoUbicacion->setCurrentIndex(u->cbxTipoUbicacion->findText(QStringLiteral("Origen")));
    // setCurrentIndex does not send `activated`, so the handler is called by hand. It sets the
    // labels, hides the distance box and works out the next number from the grid, which is why a
    // row just added has to be in the grid before this runs.
    cbxTipoUbicacionChange();
    for (QLineEdit *e :
         {u->edtRFCRemDest, u->edtNomRemDest, u->edtRegIDRemDest, u->edtFechaSalLlega, u->edtHoraSalLlega,
          u->edtDistRec, u->edtCalleUbi, u->edtNumExtUbi, u->edtNumIntUbi, u->edtColoniaUbi, u->edtLocalidadUbi,
          u->edtReferenciaUbi, u->edtMunicipioUbi, u->edtEstadoUbi, u->edtPaisUbi, u->edtCPUbi})
        e->clear();
    // Both roles are forgotten, not just the one on screen; a later location cannot pick up the
    // party of an earlier one.
    IDRemitenteCP = IDDestinatarioCP = 0;
    Remitente = Destinatario = PersonaUbicacionCP();
    FechaHoraSalidaLlegada = QDateTime();
}

// Clears one line of goods. The number of goods, the total gross weight and its unit belong to the
// whole shipment and are left alone, so they survive adding a line; LimpiarCartaPorte clears
// those.
void TfrmAltaFacElecV33::LimpiarMercancia() {
    auto *u = ui.get();
    for (QComboBox *c : {u->cbxBienesTransp, u->cbxUnidadMerc, u->cbxMatPeligroso, u->cbxTipoEmbalaje}) primera(c);
    const int mxn = indiceMayusculas(cbxCveMonedaCP, QStringLiteral("MXN"));
    // Pesos are the default. If the catalogue has no MXN the first currency is taken, and an empty
    // list gets no selection.
    u->cbxMonedaCP->setCurrentIndex(mxn >= 0 ? mxn : (u->cbxMonedaCP->count() > 0 ? 0 : -1));
    u->rbMatPeligSi->setChecked(false);
    u->rbMatPeligNo->setChecked(true);
    rgpMatPeligClick();
    for (QLineEdit *e : {u->edtCantidadMerc, u->edtValorMerc, u->edtPesoKgMerc, u->edtDimensiones, u->edtPesoBruto,
                         u->edtPesoNeto, u->edtPesoTara, u->edtNumPiezas})
        e->clear();
}

void TfrmAltaFacElecV33::rgpTranspInterClick() {
    auto *u = ui.get();
    const QString r = (u->rbTranspInterSi->isChecked() ? u->rbTranspInterSi->text() : QString()).trimmed().toUpper();
    // The decision rests on the button's caption, with or without the accent. Changing that
    // caption in the form to anything else would keep these fields hidden even with the button
    // ticked.
    const bool si = r == QStringLiteral("SÍ") || r == QStringLiteral("SI");
    for (QWidget *w : {static_cast<QWidget *>(u->cbxEntSalMerc), static_cast<QWidget *>(u->lblcbxEntSalMerc),
                       static_cast<QWidget *>(u->cbxPaisOriDes), static_cast<QWidget *>(u->lblcbxPaisOriDes),
                       static_cast<QWidget *>(u->cbxFracArancelCP), static_cast<QWidget *>(u->lblcbxFracArancelCP)})
        w->setVisible(si);
}

void TfrmAltaFacElecV33::cbxTipoUbicacionChange() {
    auto *u = ui.get();
    u->lblNomRemDest->setText(QStringLiteral("Nombre"));
    u->edtCveOriDes->clear();
    // TipoUbicacion is the text the other methods decide by, while the combo is just its source.
    // The methods that open a client window call this one first so that both agree.
    TipoUbicacion = u->cbxTipoUbicacion->currentIndex() >= 0 ? u->cbxTipoUbicacion->currentText() : QString();
    u->edtDistRec->setVisible(true);
    u->lbledtDistRec->setVisible(true);
    const QString tipo = TipoUbicacion.trimmed().toUpper();
    QString clave;
    if (tipo == QLatin1String("ORIGEN")) {
        u->lblNomRemDest->setText(QStringLiteral("Nombre Remitente"));
        clave = QStringLiteral("OR");
        u->edtDistRec->setVisible(false);
        u->lbledtDistRec->setVisible(false);
    } else if (tipo == QLatin1String("DESTINO")) {
        u->lblNomRemDest->setText(QStringLiteral("Nombre Destinatario"));
        clave = QStringLiteral("DE");
    }
    u->edtCveOriDes->setText(clave);
    // Without a type there is no series to number in, so number and key are emptied and the
    // counter is not asked.
    if (TipoUbicacion.isEmpty()) {
        NumUbicacion = 0;
        IDUbicacion.clear();
        u->edtIDOriDes->clear();
        return;
    }
    // Two locations of one type captured before the invoice is saved must not
    // share a number (the store refuses a repeated number within one carta
    // porte): the rows already in the grid count as well as the counter.  The
    // save takes the number again inside its write.
    qint64 siguiente = qv::documents::ubicacionCPMostrada(TipoUbicacion);
    // Say the counter offers 4 and the grid already holds OR000004 and OR000005. mid(2) drops the
    // prefix, the first row raises the number to 5 and the second to 6, so "000006" is shown. Rows
    // of the other type are skipped, as origins and destinations are numbered apart, and so is the
    // blank row, whose type is empty.
    qv::ui::Grid *g = u->grdUbicacionesCP;
    for (int r = 1; r < g->rowCount(); ++r)
        if (g->cell(UbiTipo, r).trimmed().toUpper() == tipo)
            siguiente = std::max<qint64>(siguiente, g->cell(UbiClave, r).trimmed().mid(2).toInt() + 1);
    NumUbicacion = int(siguiente);
    // Zeros are added on the left up to six digits; a longer number is kept whole, not cut.
    IDUbicacion = QString::number(NumUbicacion).rightJustified(6, QLatin1Char('0'));
    u->edtIDOriDes->setText(IDUbicacion);
}

namespace {
struct AperturaPersonaCP {
    bool destino = false;
    QString tipo;
};
AperturaPersonaCP personaCP(const QString &tipoUbicacion) {
    // Anything but "ORIGEN" counts as a destination, the empty type included.
    // btnAgregarUbicacionClick splits the two roles by the same test; if one changes, the other
    // must follow, or a party would be stored in one role and read from the other.
    const bool destino = tipoUbicacion.trimmed().toUpper() != QLatin1String("ORIGEN");
    return {destino, destino ? QStringLiteral("Destinatario") : QStringLiteral("Remitente")};
}
}  // namespace

void TfrmAltaFacElecV33::btnBusqRemDestClick() {
    // Brings TipoUbicacion into line with the combo before the role is taken from it.
    cbxTipoUbicacionChange();
    const AperturaPersonaCP p = personaCP(TipoUbicacion);
    auto *b = new TfrmBusquedaClientes(this);
    frmBusquedaClientes = b;
    // The global pointer is cleared only if it still points to this window, so the end of an older
    // search does not erase a newer one. The lambda compares the address and does not touch the
    // object, which is already being destroyed.
    QObject::connect(b, &QObject::destroyed, [b] {
        if (frmBusquedaClientes == b) frmBusquedaClientes = nullptr;
    });
    b->Origen = OrigenFacturaCartaPorte;
    b->TipoCliente = p.tipo;
    b->IDMoneda = IDMoneda;
    b->EsUbicacionCP = ConCartaPorte;
    // show() returns at once, so the chosen client is not available here. It arrives later through
    // RecibeUbicacionCP, with this window as the receiver.
    b->Receptor = this;
    b->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() +
                      (p.destino ? QStringLiteral("  -  BÚSQUEDA DE DESTINATARIOS ")
                                 : QStringLiteral("  -  BÚSQUEDA DE REMITENTES ")));
    // Blocks input to the invoice window while the search is open, so the user cannot switch the
    // location type between asking for a party and receiving it.
    b->setWindowModality(Qt::ApplicationModal);
    b->show();
}

void TfrmAltaFacElecV33::btnAltaRemDestClick() {
    cbxTipoUbicacionChange();
    const AperturaPersonaCP p = personaCP(TipoUbicacion);
    auto *a = new TfrmAltaClientes(this);
    a->Origen = OrigenFacturaCartaPorte;
    a->TipoCliente = p.tipo;
    // A client added from here starts with the id for pesos, whereas the search above passes the
    // invoice's own currency.
    a->IDMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    a->EsUbicacionCP = ConCartaPorte;
    a->Receptor = this;
    a->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE CLIENTES"));
    a->move(215, a->y());
    a->setWindowModality(Qt::ApplicationModal);
    a->show();
}

void TfrmAltaFacElecV33::btnModificarRemClick() {
    cbxTipoUbicacionChange();
    const AperturaPersonaCP p = personaCP(TipoUbicacion);
    auto *a = new TfrmAltaClientes(this);
    a->Origen = OrigenFacturaCartaPorte;
    a->TipoCliente = p.tipo;
    // The id is the one last received for this role. It is zero after LimpiarUbicacion, until a
    // party has been chosen.
    a->IDCliente = p.destino ? IDDestinatarioCP : IDRemitenteCP;
    a->EsUbicacionCP = ConCartaPorte;
    a->Receptor = this;
    a->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA DE CLIENTES"));
    a->setWindowModality(Qt::ApplicationModal);
    a->show();
}

void TfrmAltaFacElecV33::RecibeUbicacionCP(const ClienteDevuelto &c) {
    // A result meant for another part of the window, one without a client id or one without its
    // row changes nothing: the party already captured stays.
    if (c.origen != OrigenFacturaCartaPorte || c.idCliente <= 0 || c.fila.isEmpty()) return;
    auto *u = ui.get();
    const QVariantMap &m = c.fila;
    // The party of the location being captured: the addressee of a
    // destination, the sender otherwise.
    const bool destino = personaCP(TipoUbicacion).destino;
    PersonaUbicacionCP p;
    p.rfc = c.rfcCliente.trimmed();
    p.nombre = c.nomCliente.trimmed();
    p.numRegIdTrib = tCartaPorte(m, "numregidtrib");
    p.residenciaFiscal = tCartaPorte(m, "cvepais");
    p.idCatPais = m.value(QStringLiteral("idcatpais")).toInt();
    p.calle = tCartaPorte(m, "domicilio");
    p.numExterior = tCartaPorte(m, "numexterior");
    p.numInterior = tCartaPorte(m, "numinterior");
    p.colonia = tCartaPorte(m, "colonia");
    p.localidad = tCartaPorte(m, "localidad");
    p.municipio = tCartaPorte(m, "delegacion");
    p.estado = tCartaPorte(m, "nomestado").isEmpty() ? tCartaPorte(m, "estado") : tCartaPorte(m, "nomestado");
    // The country key is preferred over its name, and the name is used only when the row has no
    // key. The state above does it with two names: nomestado first, then estado.
    p.pais = tCartaPorte(m, "cvepais").isEmpty() ? tCartaPorte(m, "pais") : tCartaPorte(m, "cvepais");
    p.codigoPostal = tCartaPorte(m, "codigopostalstr");
    p.cveColonia = c.claveColonia.trimmed();
    // The neighbourhood key that came with the client wins; the central catalogue is asked by id
    // only when it is missing. Locality and municipality below are looked up by id every time.
    if (p.cveColonia.isEmpty())
        p.cveColonia =
            claveCentral("SELECT clavecolonia FROM conta_general.\"catcp colonia\" WHERE idcatcpcolonia = :id",
                         m.value(QStringLiteral("idcatcpcolonia")).toInt());
    p.cveLocalidad =
        claveCentral("SELECT cvelocalidad FROM conta_general.\"catcp localidad\" WHERE idcatcplocalidad = :id",
                     m.value(QStringLiteral("idcatcplocalidad")).toInt());
    p.cveMunicipio =
        claveCentral("SELECT cvemunicipio FROM conta_general.\"catcp municipio\" WHERE idcatcpmunicipio = :id",
                     m.value(QStringLiteral("idcatcpmunicipio")).toInt());
    p.cveEstado = tCartaPorte(m, "cveestado");
    // Only the record of the current role is replaced, id and data together, because the grid row
    // later takes the id from one and the data from the other.
    if (destino) {
        IDDestinatarioCP = c.idCliente;
        Destinatario = p;
    } else {
        IDRemitenteCP = c.idCliente;
        Remitente = p;
    }
    u->edtRFCRemDest->setText(p.rfc);
    u->edtNomRemDest->setText(p.nombre);
    u->edtRegIDRemDest->setText(p.numRegIdTrib);
    u->edtCalleUbi->setText(p.calle);
    u->edtNumExtUbi->setText(p.numExterior);
    u->edtNumIntUbi->setText(p.numInterior);
    u->edtColoniaUbi->setText(p.colonia);
    u->edtLocalidadUbi->setText(p.localidad);
    u->edtReferenciaUbi->clear();
    u->edtMunicipioUbi->setText(p.municipio);
    u->edtEstadoUbi->setText(p.estado);
    u->edtPaisUbi->setText(p.pais);
    u->edtCPUbi->setText(p.codigoPostal);
}

void TfrmAltaFacElecV33::btnAgregarUbicacionClick() {
    auto *u = ui.get();
    MensajeValidacion.clear();
    HuboError = false;
    // The check comes before filaNueva, so a refused capture leaves the grid as it was and the
    // boxes still filled for correction.
    if (!ValidacionFactura(*this).ValidarUbicacion()) {
        qv::ui::message(MensajeValidacion.trimmed().isEmpty()
                            ? QStringLiteral("Hay errores en la catura de los datos de la Ubicación")
                            : MensajeValidacion);
        return;
    }
    const bool origen = TipoUbicacion.trimmed().toUpper() == QLatin1String("ORIGEN");
    // A reference, not a copy: LimpiarUbicacion empties the record it points to, so the row has to
    // be complete before that call.
    const PersonaUbicacionCP &p = origen ? Remitente : Destinatario;
    qv::ui::Grid *g = u->grdUbicacionesCP;
    const int r = filaNueva(g);
    // The position in this list is the grid column less one: the type goes to column 1, the key to
    // column 2 ("OR" plus "000003" gives OR000003) and the state key to column 24. Inserting a
    // value in the middle moves the later ones and breaks whoever reads the grid by column. Apart
    // from the distance, the party's data come from its record and not from the boxes on screen.
    const QStringList fila{TipoUbicacion.trimmed(),
                           (origen ? QStringLiteral("OR") : QStringLiteral("DE")) + IDUbicacion,
                           p.rfc,
                           p.nombre,
                           p.numRegIdTrib,
                           p.residenciaFiscal,
                           FechaHoraSalidaLlegada.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                           u->edtDistRec->text().trimmed(),
                           p.calle,
                           p.numExterior,
                           p.numInterior,
                           p.colonia,
                           p.localidad,
                           p.referencia,
                           p.municipio,
                           p.estado,
                           p.pais,
                           p.codigoPostal,
                           QString::number(origen ? IDRemitenteCP : IDDestinatarioCP),
                           QString::number(p.idCatPais),
                           p.cveColonia,
                           p.cveLocalidad,
                           p.cveMunicipio,
                           p.cveEstado};
    for (int c = 0; c < fila.size(); ++c) g->setCell(c + 1, r, fila[c].trimmed());
    // Runs with the new row already in the grid, so the number it proposes next takes that row
    // into account.
    LimpiarUbicacion();
}

void TfrmAltaFacElecV33::btnQuitarUbicacionClick() {
    quitaMarcadasCartaPorte(ui->grdUbicacionesCP);
}

void TfrmAltaFacElecV33::btnSigUbiClick() {
    // The page is changed before asking for the focus, because a field on a page that is not
    // showing counts as unavailable and would be refused.
    ui->pgcCartaPorte->setCurrentWidget(ui->tbsMercancias);
    focoCartaPorte(ui->edtNumTotalMerc);
}

namespace {
void tara(Ui::TfrmAltaFacElecV33 *u) {
    // Tare is gross less net: 10.5 and 9.25 leave 1.25, written with three decimals. Both boxes
    // are read again at each call, so it does not matter which one was changed, and a tare typed
    // earlier is overwritten.
    const Currency bruto = importeDe(u->edtPesoBruto->text()), neto = importeDe(u->edtPesoNeto->text());
    u->edtPesoTara->setText(conMascara(bruto - neto, 3));
}
}  // namespace

void TfrmAltaFacElecV33::edtPesoBrutoKeyPress() {
    tara(ui.get());
    focoCartaPorte(ui->edtPesoNeto);
}

void TfrmAltaFacElecV33::edtPesoNetoKeyPress() {
    tara(ui.get());
    focoCartaPorte(ui->edtPesoTara);
}

void TfrmAltaFacElecV33::rgpMatPeligClick() {
    auto *u = ui.get();
    const QString r = (u->rbMatPeligSi->isChecked() ? u->rbMatPeligSi->text() : QString()).trimmed().toUpper();
    // Works by the caption of the "yes" button, as rgpTranspInterClick does. LimpiarMercancia
    // calls it by hand after setting the buttons, since setChecked does not send `clicked`.
    const bool si = r == QStringLiteral("SÍ") || r == QStringLiteral("SI");
    for (QWidget *w : {static_cast<QWidget *>(u->cbxMatPeligroso), static_cast<QWidget *>(u->lblcbxMatPeligroso),
                       static_cast<QWidget *>(u->btnFiltroMatPelig), static_cast<QWidget *>(u->cbxTipoEmbalaje),
                       static_cast<QWidget *>(u->lblcbxTipoEmbalaje)})
        w->setVisible(si);
}

void TfrmAltaFacElecV33::btnAgregarMercClick() {
    auto *u = ui.get();
    MensajeValidacion.clear();
    HuboError = false;
    // The row below is written from the window's members, not from the boxes, so those members
    // must hold the current capture by the time this check succeeds.
    if (!ValidacionFactura(*this).ValidarMercancia()) {
        qv::ui::message(MensajeValidacion.trimmed().isEmpty()
                            ? QStringLiteral("Hay errores en la captura de los datos de la mercancía")
                            : MensajeValidacion);
        return;
    }
    qv::ui::Grid *g = u->grdMercancias;
    const int r = filaNueva(g);
    // Optional weights that are zero are stored as blank, so "not given" does not look like a
    // weight of 0.000. The weight in kilograms is written in every case.
    const auto siPositivo = [](Currency v, int dec) { return v > Currency() ? conMascara(v, dec) : QString(); };
    // As with the locations, the list position decides the column: the row number goes to column 1
    // and the ids start at column 17. The empty text holds column 16 so that the ids after it keep
    // their places.
    const QStringList fila{QString::number(r),
                           CveBienesTransp,
                           conDecimales(CantidadMerc.toDouble(), 6, 6),
                           CveUnidadMerc,
                           conMascara(ValorMerc, 2),
                           CveMonedaCP,
                           conMascara(PesoKgMerc, 3),
                           Dimensiones,
                           siPositivo(PesoBruto, 3),
                           siPositivo(PesoNeto, 3),
                           siPositivo(PesoTara, 3),
                           NumPiezas > 0 ? QString::number(NumPiezas) : QString(),
                           EsMaterialPeligroso,
                           CveMatPeligroso,
                           CveTipoEmbalaje,
                           QString(),
                           QString::number(IDBienesTransp),
                           QString::number(IDUnidadMerc),
                           QString::number(IDMonedaCP),
                           QString::number(IDMatPeligroso),
                           QString::number(IDTipoEmbalaje),
                           QString::number(IDFracArancelCP),
                           NomBienesTransp,
                           NomUnidadMerc,
                           EsMatPeligBienes};
    for (int c = 0; c < fila.size(); ++c) g->setCell(c + 1, r, fila[c].trimmed());
    LimpiarMercancia();
}

void TfrmAltaFacElecV33::btnElimMercClick() {
    quitaMarcadasCartaPorte(ui->grdMercancias);
}

void TfrmAltaFacElecV33::btnSigMercClick() {
    auto *u = ui.get();
    MensajeValidacion.clear();
    // Unlike the step from locations to goods, this one moves on only when the totals pass the
    // check. The message was cleared first, so a text left by an earlier check is not shown as the
    // reason.
    if (ValidacionFactura(*this).ValidarTotalesMercancias()) {
        u->pgcCartaPorte->setCurrentWidget(u->tbsAutotransporte);
        focoCartaPorte(u->cbxTipoPermSCTAuto);
    } else {
        qv::ui::message(MensajeValidacion.trimmed().isEmpty()
                            ? QStringLiteral("Hay errores en la información de las Mercancías de la Carta Porte")
                            : MensajeValidacion);
    }
}
