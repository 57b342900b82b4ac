// The waybill's carta porte tab (its lists, defaults and the company's
// insurers), the certificate box and the help document.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "freight/TfrmAltaGuiaV33.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "documents/CartaPorteRegistros.h"
#include "documents/FormatosFactura.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaGuiaV33.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRadioButton>
#include <QUrl>

namespace {
// The first entry of a list whose text, upper-cased and trimmed, is `texto`.
int entradaGuia(const qv::ui::Lista &lista, const QString &texto) {
    // Only the list side is trimmed and upper-cased, so the caller must pass `texto` already in
    // that form: an entry "Operador " matches "OPERADOR", but asking for "Operador" would match
    // nothing. The -1 for no match can go straight to setCurrentIndex, which then deselects.
    for (int i = 0; i < lista.count(); ++i)
        if (lista.item(i).trimmed().toUpper() == texto) return i;
    return -1;
}
// An empty list gets -1, so a catalogue without entries reads as "nothing selected" later on.
void inicioGuia(QComboBox *c) {
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}
}  // namespace

// Each catalogue is loaded as a shown combo plus companion lists in ListasCP that run parallel to
// it: entry i of the combo, of its keys, its names and its ids describe the same record. The
// handlers below rely on that and carry only an index. InicializarCartaPorte searches these lists
// by name, so they have to be filled before it runs.
void TfrmAltaGuiaV33::LlenarListasCartaPorte() {
    auto *u = ui.get();
    auto &l = ListasCP;
    using L = qv::ui::Lista;
    // These wrappers are local and only give the fill functions access to the form's combos; the
    // companion lists are members, because the handlers read them long after this call.
    L via(u->cbxViaEntSal), pais(u->cbxPaisOriDes), peso(u->cbxUnidadPeso), bienes(u->cbxBienesTransp),
        unidad(u->cbxUnidadMerc), moneda(u->cbxCveMoneda), matPel(u->cbxMatPeligroso), emb(u->cbxTipoEmbalaje),
        frac(u->cbxFracArancelCP), materia(u->cbxTipoMateria), permiso(u->cbxTipoPermSCT), config(u->cbxConfigAuto),
        remolque(u->cbxRemolque), figura(u->cbxFiguraTrans), camion(u->cbxNumCamion), numRem(u->cbxNumRemolque);
    func->LlenaCatCveTransporte(via, l.cbxNomCveTrans, l.cbxCveTrans, l.cbxIDCveTrans);
    func->LlenaCatPais(pais, l.cbxCvePaisOriDes, l.cbxNomPaisOriDes, l.cbxIDCatPaisOriDes);
    func->LlenaCatClaveUnidadPeso(peso, l.cbxCveUnidadPeso, l.cbxNomUnidadPeso, l.cbxIDUnidadPeso);
    func->LlenaCatProdServCP(bienes, l.cbxCveBienesTransp, l.cbxNomBienesTransp, l.cbxIDBienesTransp, l.cbxEsMatPelig);
    func->LlenaCatClaveUnidadCP(unidad, l.cbxCveUnidadMerc, l.cbxNomUnidadMerc, l.cbxIDUnidadMerc);
    // The currency is chosen by its key ("MXN"); the key list is the shown one.
    func->LlenaCatMoneda(l.cbxMoneda, moneda, l.cbxNomMoneda, l.cbxIDMoneda, l.cbxTipoMoneda);
    func->LlenaCatMaterialPeligroso(matPel, l.cbxCveMatPel, l.cbxNomMatPel, l.cbxIDMatPel);
    func->LlenaCatTipoEmbalaje(emb, l.cbxCveTipoEmb, l.cbxNomTipoEmb, l.cbxIDTipoEmb);
    func->LlenaCatFraccionArancelaria(frac, l.cbxCveFracAran, l.cbxNomFracAran, l.cbxIDCatFracAran,
                                      l.cbxCveUnidadAduana);
    func->LlenaCatTipoMateria(materia, l.cbxCveTipoMateria, l.cbxNomTipoMateria, l.cbxIDTipoMateria);
    // The last list holds the permit number kept for each permit type; cbxTipoPermSCTChange shows
    // it and btnRegNumPermisoClick passes it on when a number is registered.
    func->LlenaCatTipoPermiso(permiso, l.cbxCvePermiso, l.cbxNomPermiso, l.cbxIDPermiso, l.cbxNumPermSCT);
    func->LlenaCatConfigAutotransporte(config, l.cbxCveConfigAuto, l.cbxNomConfigAuto, l.cbxIDConfigAuto, l.cbxPlacaVM,
                                       l.cbxAnioModelo);
    func->LlenaCatSubTipoRem(remolque, l.cbxCveRemolque, l.cbxNomRemolque, l.cbxIDRemolque, l.cbxPlacaRem);
    func->LlenaCatFiguraTransporte(figura, l.cbxCveFiguraTrans, l.cbxNomFiguraTrans, l.cbxIDFiguraTrans);
    // A truck's permit and configuration arrive as ids, which cbxNumCamionChange looks up in
    // cbxIDPermiso and cbxIDConfigAuto filled above. The remaining lists hold the truck's own
    // permit number, plate, year, insurer and policy.
    func->LlenaCamionesCP(camion, l.cbxIDCamionCP, l.cbxCamIDPerm, l.cbxCamIDConfigV, l.cbxCamNumPerm, l.cbxCamPlaca,
                          l.cbxCamAnio, l.cbxCamNomSeg, l.cbxCamNumPol);
    func->LlenaRemolquesCP(numRem, l.cbxIDRemolCP, l.cbxIDSubtipoRem, l.cbxRemPlaca);
}

// Puts the tab back to the state of a new waybill. Values are set first and the two visibility
// handlers run last, because they read the radio buttons chosen here.
void TfrmAltaGuiaV33::InicializarCartaPorte() {
    auto *u = ui.get();
    auto &l = ListasCP;
    // "No" unless the answer is given; the second entry when none reads "NO".
    u->rbTranspInterNo->setChecked(true);
    u->cbxEntSalMerc->clear();
    u->cbxEntSalMerc->addItems({QStringLiteral("Entrada"), QStringLiteral("Salida")});
    // Adding items to an empty combo makes Qt select the first one, so the selection is removed
    // again. Until the user picks one, LeerDatosInternacionales then reads an empty text and not
    // "Entrada".
    u->cbxEntSalMerc->setCurrentIndex(-1);
    const int auto_ = entradaGuia(l.cbxNomCveTrans, QStringLiteral("AUTOTRANSPORTE"));
    // The name list and the shown combo are moved together so both point at the same entry. When
    // the catalogue has no such name, neither is touched.
    if (auto_ >= 0) {
        l.cbxNomCveTrans.setItemIndex(auto_);
        u->cbxViaEntSal->setCurrentIndex(auto_);
    }
    for (QLineEdit *e :
         {u->edtFechaSal,     u->edtHoraSal,         u->edtFechaLlega,   u->edtHoraLlega,        u->edtTotalDistRec,
          u->edtNumTotalMerc, u->edtPesoBrutoTotal,  u->edtCantidadMerc, u->edtValorMerc,        u->edtDimensiones,
          u->edtPesoKgMerc,   u->edtDescTipoMateria, u->edtNumPedimento, u->edtIdentDocAduanero, u->edtNumPermSCT,
          u->edtPlacaVM,      u->edtAnioVM,          u->edtPesoBrutoVe,  u->edtPlacaRemolque,    u->edtNumOperador,
          u->edtOperador,     u->edtNumLicenciaOp})
        e->clear();
    // setCurrentIndex does not emit activated, so the handlers tied to it in ConectaCartaPorte do
    // not run here. The first truck and trailer are shown, but the plate, year and permit boxes
    // cleared above stay blank until one is chosen.
    for (QComboBox *c :
         {u->cbxUnidadPeso, u->cbxBienesTransp, u->cbxUnidadMerc, u->cbxCveMoneda, u->cbxMatPeligroso,
          u->cbxTipoEmbalaje, u->cbxFracArancelCP, u->cbxTipoMateria, u->cbxTipoDocAdua, u->cbxPaisOriDes,
          u->cbxTipoPermSCT, u->cbxConfigAuto, u->cbxRemolque, u->cbxNumCamion, u->cbxNumRemolque})
        inicioGuia(c);
    // Runs after the loop above, which has just selected the first currency. If "MXN" is not in
    // the list, that first entry stays.
    const int mxn = u->cbxCveMoneda->findText(QStringLiteral("MXN"));
    if (mxn >= 0) u->cbxCveMoneda->setCurrentIndex(mxn);
    u->rbMatPeligNo->setChecked(true);
    // clearContents empties the cells but keeps the rows, so the row count is set as well. The
    // single blank row left is the one btnAgregarMercClick fills with the first goods line.
    u->grdMercancias->clearContents();
    u->grdMercancias->setRowCount(1);
    for (QCheckBox *c : {u->chkSeguroRespCiv, u->chkSegMedAmbiente, u->chkSegCarga}) c->setChecked(false);
    for (QLineEdit *e : {u->edtNomAsegRespCiv, u->edtNumPolizaRespCiv, u->edtAsegMedAmbiente, u->edtPolMedAmbiente,
                         u->edtAsegCarga, u->edtPolCarga})
        e->clear();
    // The figure type is not among the combos reset above: it moves only if the catalogue has this
    // name, and keeps its selection otherwise.
    const int operador = entradaGuia(l.cbxNomFiguraTrans, QStringLiteral("OPERADOR"));
    if (operador >= 0) {
        l.cbxNomFiguraTrans.setItemIndex(operador);
        u->cbxFiguraTrans->setCurrentIndex(operador);
    }
    u->mmoDomOperador->clear();
    // Setting a radio button from code does not emit clicked, so both handlers are called by hand;
    // without this the fields would keep the visibility of the previous waybill.
    rgpTranspInterClick();
    rgpMatPeligClick();
}

// Overwrites the six boxes whatever they hold. InicializarCartaPorte clears the same boxes, so the
// insurers must be loaded after it. btnRegSegurosClick is the way back, storing what the boxes
// show.
void TfrmAltaGuiaV33::CargarAseguradoras() {
    auto *u = ui.get();
    const qv::documents::AseguradorasCP a = qv::documents::leeAseguradoras();
    u->edtNomAsegRespCiv->setText(a.nomRespCiv);
    u->edtNumPolizaRespCiv->setText(a.polRespCiv);
    u->edtAsegMedAmbiente->setText(a.nomMedAmbiente);
    u->edtPolMedAmbiente->setText(a.polMedAmbiente);
    u->edtAsegCarga->setText(a.nomCarga);
    u->edtPolCarga->setText(a.polCarga);
}

void TfrmAltaGuiaV33::CargarDatosCertificado() {
    auto *u = ui.get();
    // Cleared before any check, so a blank name or a failed read cannot leave the data of the
    // previous certificate in the member.
    Certificado = {};
    const QString nombre = u->edtCertificado->text().trimmed();
    if (nombre.isEmpty()) return;
    // The folder is kept even if the read below fails. It is joined to the file name without a
    // separator, so it has to end in one itself.
    RutaCertificado = qv::documents::carpetaCertificado(RutaPrograma, nombre);
    // A certificate that cannot be read leaves the box empty: the save's
    // checks say what it needs.
    if (!qv::documents::leeCertificado(RutaCertificado + nombre, Certificado)) return;
    u->edtNumCertificado->setText(Certificado.numero);
    u->dtpIniVigencia->setDateTime(Certificado.inicio);
    u->dtpFinVigencia->setDateTime(Certificado.fin);
    u->stxTipoCertificado->setText(qv::documents::textoTipoCertificado(Certificado.tipo));
}

void TfrmAltaGuiaV33::btnHelpClick() {
    const QString doc = func->BuscaDocAyuda(QStringLiteral("TfrmAltaGuiaV33"), QString());
    if (doc.trimmed().isEmpty()) return;
    // Text holding "://" is taken as a complete URL and anything else as a file path.
    // "C:/ayuda/guia.pdf" has no "://", so it becomes a file URL; parsed directly, its "C:" would
    // be read as a scheme.
    const QUrl url = doc.contains(QLatin1String("://")) ? QUrl(doc) : QUrl::fromLocalFile(doc);
    QDesktopServices::openUrl(url);
}

// ---- Operator ----

namespace {
// Travels as "Origen" to the dialogs opened from this tab and comes back with their results. The
// Recibe methods below compare it and ignore results meant for another window, so sender and
// receiver must use this same constant.
const QString kOrigenGuiaCP = QStringLiteral("Alta Guia V33");
}  // namespace

// Keeps the operator's record, its id, its number and the boxes in step; both ways of loading an
// operator end here. An idFigura of 0 means no operator: number and name are then shown blank, not
// as "0".
void TfrmAltaGuiaV33::MuestraOperador(const qv::documents::OperadorCP &o) {
    auto *u = ui.get();
    Operador = o;
    IDOperador = o.idFigura;
    NumOperador = o.numFigura;
    u->edtNumOperador->setText(o.idFigura > 0 ? QString::number(o.numFigura) : QString());
    u->edtOperador->setText(o.idFigura > 0 ? qv::documents::textoOperador(o) : QString());
    u->edtNumLicenciaOp->setText(o.numLicencia);
    u->mmoDomOperador->setPlainText(qv::documents::domicilioOperador(o));
}

// The result is shown even when nothing was found, so the former operator does not stay on screen
// under another id. BuscarOperadorPorNumero does the opposite and keeps the current one on a miss.
bool TfrmAltaGuiaV33::CargarOperadorPorID(int idFigura) {
    qv::documents::OperadorCP o;
    const bool hay = qv::documents::leeOperadorPorID(idFigura, o);
    MuestraOperador(o);
    return hay;
}

bool TfrmAltaGuiaV33::BuscarOperadorPorNumero() {
    // An operator number that is not found leaves the operator as it was.
    qv::documents::OperadorCP o;
    if (!qv::documents::leeOperadorPorNumero(qv::ui::enteroDe(ui->edtNumOperador), o)) return false;
    MuestraOperador(o);
    return true;
}

// Serves three buttons: search, new operator and change of the current one. `clase` chooses the
// window and `modifica` adds the id of the record to open.
void TfrmAltaGuiaV33::btnFiguraClick(const QString &clase, bool modifica) {
    const bool busqueda = clase == QLatin1String("TfrmBusquedaFigura");
    QVariantMap campos{{QStringLiteral("Origen"), kOrigenGuiaCP},
                       {QStringLiteral("TipoFigura"), QStringLiteral("Operador")}};
    if (!busqueda) campos.insert(QStringLiteral("Titulo"), QStringLiteral("ALTA DE OPERADORES"));
    // The id is that of the operator last shown by MuestraOperador, not of a number typed in the
    // box and not yet looked up with Enter.
    if (modifica) campos.insert(QStringLiteral("IDFiguraTransporte"), IDOperador);
    // Only the search gets a window title here, made from the company's name; the entry window is
    // given its heading through the "Titulo" field instead.
    qv::shell::VentanasRegistro::abreDialogo(
        this, clase, campos,
        busqueda ? dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE OPERADORES ")
                 : QString());
}

// A dialog closed without saving changes nothing. After a save the operator is read again by id,
// so the boxes show the stored record and not a copy passed by the dialog.
void TfrmAltaGuiaV33::RecibeFigura(const FiguraDevuelta &f) {
    if (f.origen.trimmed() != kOrigenGuiaCP || !f.guardada) return;
    CargarOperadorPorID(f.idFigura);
}

// The goods-key search may have added or removed keys of the company.
void TfrmAltaGuiaV33::RecibeClaveProdServCP(const QString &origen, const QString &clave) {
    if (origen.trimmed() != kOrigenGuiaCP) return;
    auto &l = ListasCP;
    qv::ui::Lista bienes(ui->cbxBienesTransp);
    func->LlenaCatProdServCP(bienes, l.cbxCveBienesTransp, l.cbxNomBienesTransp, l.cbxIDBienesTransp, l.cbxEsMatPelig);
    // The key is upper-cased because entradaGuia expects it so. A key missing from the refilled
    // list deselects the combo; a blank key leaves the selection as the fill left it.
    if (!clave.trimmed().isEmpty())
        ui->cbxBienesTransp->setCurrentIndex(entradaGuia(l.cbxCveBienesTransp, clave.trimmed().toUpper()));
}

// The list is filled again before selecting, as the record may be new or changed. The change
// handler is then called directly, because setCurrentIndex does not emit activated and the
// dependent boxes would keep their old values.
void TfrmAltaGuiaV33::RecibeCamionRemCP(const CamionRemDevuelto &r) {
    if (r.origen.trimmed() != kOrigenGuiaCP) return;
    auto *u = ui.get();
    auto &l = ListasCP;
    // The text must match the "TipoRegistro" sent by btnCamionRemClick, accent included. Whatever
    // differs is handled as a trailer.
    if (r.tipoRegistro == QStringLiteral("Camión")) {
        qv::ui::Lista camion(u->cbxNumCamion);
        func->LlenaCamionesCP(camion, l.cbxIDCamionCP, l.cbxCamIDPerm, l.cbxCamIDConfigV, l.cbxCamNumPerm,
                              l.cbxCamPlaca, l.cbxCamAnio, l.cbxCamNomSeg, l.cbxCamNumPol);
        // Ids are held as text, hence the conversion. If the lookup gives -1 the combo is
        // deselected, and the handler then blanks the truck's boxes and sets its ids to 0.
        u->cbxNumCamion->setCurrentIndex(l.cbxIDCamionCP.indexOf(QString::number(r.idCamionRem)));
        cbxNumCamionChange();
    } else {
        qv::ui::Lista remolque(u->cbxNumRemolque);
        func->LlenaRemolquesCP(remolque, l.cbxIDRemolCP, l.cbxIDSubtipoRem, l.cbxRemPlaca);
        u->cbxNumRemolque->setCurrentIndex(l.cbxIDRemolCP.indexOf(QString::number(r.idCamionRem)));
        cbxNumRemolqueChange();
    }
}

// ---- Vehicle, permit and trailer ----

namespace {
int indiceCP(const QComboBox *c) {
    return c->currentIndex();
}
// No selection gives an empty string, and toInt on that gives 0. This is why an id of 0 means
// "none chosen" throughout the tab, and why callers need not test the index first.
QString enIndiceCP(const qv::ui::Lista &l, int i) {
    return i >= 0 ? l.item(i) : QString();
}
// Selects the entry whose id equals `id`, comparing trimmed text, so "12 " matches "12". The first
// match wins, and with no match the combo is deselected instead of keeping an unrelated entry.
void eligePorIdCP(QComboBox *c, const qv::ui::Lista &ids, const QString &id) {
    int r = -1;
    for (int i = 0; i < ids.count() && r < 0; ++i)
        if (ids.item(i).trimmed() == id.trimmed()) r = i;
    c->setCurrentIndex(r);
}
}  // namespace

// Must run once per form: connecting a lambda again adds a second connection, and each click would
// then act twice, adding a goods line two times for example.
void TfrmAltaGuiaV33::ConectaCartaPorte() {
    auto *u = ui.get();
    using qv::ui::onEnter;
    // activated fires only when the user chooses, not when code moves the index.
    // cbxNumCamionChange depends on this: it selects the permit and configuration without waking
    // their handlers, which would overwrite the truck's own number, plate and year. Code that
    // moves one of these combos must call the handler itself if it wants the effect.
    connect(u->cbxNumCamion, &QComboBox::activated, this, [this] { cbxNumCamionChange(); });
    connect(u->cbxNumRemolque, &QComboBox::activated, this, [this] { cbxNumRemolqueChange(); });
    connect(u->cbxTipoPermSCT, &QComboBox::activated, this, [this] { cbxTipoPermSCTChange(); });
    connect(u->cbxConfigAuto, &QComboBox::activated, this, [this] { cbxConfigAutoChange(); });
    connect(u->cbxRemolque, &QComboBox::activated, this, [this] { cbxRemolqueChange(); });
    connect(u->cbxTipoMateria, &QComboBox::activated, this, [this] { cbxTipoMateriaChange(); });
    connect(u->btnRegNumPermiso, &QPushButton::clicked, this, [this] { btnRegNumPermisoClick(); });
    connect(u->btnRegPlacaVM, &QPushButton::clicked, this, [this] { btnRegPlacaVMClick(); });
    connect(u->btnRegRemolque, &QPushButton::clicked, this, [this] { btnRegRemolqueClick(); });
    connect(u->btnRegSeguros, &QPushButton::clicked, this, [this] { btnRegSegurosClick(); });
    connect(u->btnRegCamion, &QPushButton::clicked, this, [this] { btnCamionRemClick(true, false); });
    connect(u->btnModCamCP, &QPushButton::clicked, this, [this] { btnCamionRemClick(true, true); });
    connect(u->btnRegCamRem, &QPushButton::clicked, this, [this] { btnCamionRemClick(false, false); });
    connect(u->btnModRemol, &QPushButton::clicked, this, [this] { btnCamionRemClick(false, true); });
    connect(u->btnAgregarMerc, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnAgregarMercClick(); }));
    connect(u->btnElimMerc, &QPushButton::clicked, this, [this] { btnElimMercClick(); });
    // Each text names the catalogue to the filter dialog and returns as filtro.catalogo, where
    // RecibeFiltroCatalogo looks for it. A name changed here has to be changed there too, or the
    // list would not be refilled.
    const std::pair<QPushButton *, const char *> filtros[] = {{u->btnUsoCFDI, "Uso CFDI"},
                                                              {u->btnFormaPago, "Forma Pago"},
                                                              {u->btnMetodoPago, "Metodo Pago"},
                                                              {u->btnCatTipoRelacion, "Tipo Relacion"},
                                                              {u->btnFClaveUnidadPeso, "CP Clave Unidad Peso"},
                                                              {u->btnClaveUnidadCP, "CP Clave Unidad"},
                                                              {u->btnFMatPeligroso, "CP Material Peligroso"},
                                                              {u->btnFPermisoSCT, "CP Tipo Permiso"},
                                                              {u->btnFConfigAuto, "CP ConfigAutotransporte"},
                                                              {u->btnFSubtipoRem, "CP SubtipoRem"}};
    // The name is copied into a QString owned by each lambda, since the loop's variables are gone
    // by the time a button is clicked.
    for (const auto &[boton, catalogo] : filtros)
        connect(boton, &QPushButton::clicked, this,
                [this, c = QString::fromUtf8(catalogo)] { AbrirFiltroCatalogo(c); });
    connect(u->btnCveProdServ, &QPushButton::clicked, this, [this] {
        qv::shell::VentanasRegistro::abreDialogo(
            this, QStringLiteral("TfrmBusquedaClaveProdServ"),
            {{QStringLiteral("Origen"), kOrigenGuiaCP}, {QStringLiteral("ClaveProdServElegida"), QString()}});
    });
    connect(u->btnFCveProdServCP, &QPushButton::clicked, this, [this] {
        qv::shell::VentanasRegistro::abreDialogo(
            this, QStringLiteral("TfrmBusquedaClaveProdServCP"),
            {{QStringLiteral("Origen"), kOrigenGuiaCP}, {QStringLiteral("ClaveSeleccionada"), QString()}});
    });
    connect(u->btnBusqOperador, &QPushButton::clicked, this,
            [this] { btnFiguraClick(QStringLiteral("TfrmBusquedaFigura"), false); });
    connect(u->btnAltaOperador, &QPushButton::clicked, this,
            [this] { btnFiguraClick(QStringLiteral("TfrmAltaFiguraTransporte"), false); });
    // Opens the same window as the button for a new operator; only the flag differs, which makes
    // btnFiguraClick send the current operator's id.
    connect(u->btnModOperador, &QPushButton::clicked, this,
            [this] { btnFiguraClick(QStringLiteral("TfrmAltaFiguraTransporte"), true); });
    for (QRadioButton *r : {u->rbTranspInterSi, u->rbTranspInterNo})
        connect(r, &QRadioButton::clicked, this, [this] { rgpTranspInterClick(); });
    for (QRadioButton *r : {u->rbMatPeligSi, u->rbMatPeligNo})
        connect(r, &QRadioButton::clicked, this, [this] { rgpMatPeligClick(); });
    // The returned bool is not used: a number that is not found simply leaves the operator as it
    // was.
    onEnter(u->edtNumOperador, [this] { BuscarOperadorPorNumero(); });
    // Enter applies the entry already showing, such as the first truck preselected by
    // InicializarCartaPorte, without opening the list.
    onEnter(u->cbxNumCamion, [this] { cbxNumCamionChange(); });
    onEnter(u->cbxNumRemolque, [this] { cbxNumRemolqueChange(); });
    // Enter order of the permit page.
    const QList<QWidget *> permisos{
        u->cbxTipoPermSCT,    u->edtNumPermSCT,       u->cbxConfigAuto,      u->edtPlacaVM,        u->edtAnioVM,
        u->edtNomAsegRespCiv, u->edtNumPolizaRespCiv, u->edtAsegMedAmbiente, u->edtPolMedAmbiente, u->edtAsegCarga,
        u->edtPolCarga,       u->cbxRemolque,         u->edtPlacaRemolque,   u->btnSigPermLic};
    // Links each widget to the one after it: 14 widgets give 13 links, and the button at the end
    // has no successor. The order of the list is therefore the order of the Enter key.
    for (int i = 0; i + 1 < permisos.size(); ++i) {
        QWidget *sig = permisos[i + 1];
        // isVisibleTo asks whether the widget would show within its window, so one on a hidden
        // page does not count. If the next widget is hidden or disabled, the focus stays where it
        // is; the chain does not look further ahead.
        onEnter(permisos[i], [sig] {
            if (sig->isVisibleTo(sig->window()) && sig->isEnabled()) sig->setFocus();
        });
    }
    onEnter(u->edtPesoBrutoVe, [u] { u->edtAnioVM->setFocus(); });
    for (QPushButton *b : {u->btnSigMerc, u->btnSigPermLic, u->btnSigOperador}) qv::ui::enterClicks(b);
}

// The truck brings its permit, configuration, plate, year and civil
// liability insurer; the values kept per permit type or configuration are
// not applied over them.
void TfrmAltaGuiaV33::cbxNumCamionChange() {
    auto *u = ui.get();
    auto &l = ListasCP;
    // With no truck selected the index is -1, and everything below becomes 0 or blank, clearing
    // the previous truck's data.
    const int i = indiceCP(u->cbxNumCamion);
    IDCamionCP = enIndiceCP(l.cbxIDCamionCP, i).toInt();
    IDCatTipoPermiso = enIndiceCP(l.cbxCamIDPerm, i).toInt();
    // If a truck has permit id 7, the combo moves to the entry whose cbxIDPermiso is "7". When the
    // permit is not in the loaded list the combo is deselected, but IDCatTipoPermiso still holds
    // the truck's 7.
    eligePorIdCP(u->cbxTipoPermSCT, l.cbxIDPermiso, QString::number(IDCatTipoPermiso));
    IDCatConfigAuto = enIndiceCP(l.cbxCamIDConfigV, i).toInt();
    eligePorIdCP(u->cbxConfigAuto, l.cbxIDConfigAuto, QString::number(IDCatConfigAuto));
    u->edtNumPermSCT->setText(enIndiceCP(l.cbxCamNumPerm, i));
    u->edtPlacaVM->setText(enIndiceCP(l.cbxCamPlaca, i));
    u->edtAnioVM->setText(enIndiceCP(l.cbxCamAnio, i));
    // Replaces only the civil liability insurer and policy; the environment and cargo insurers put
    // there by CargarAseguradoras remain.
    u->edtNomAsegRespCiv->setText(enIndiceCP(l.cbxCamNomSeg, i));
    u->edtNumPolizaRespCiv->setText(enIndiceCP(l.cbxCamNumPol, i));
}

// Works as cbxNumCamionChange does. The plate comes from the trailer itself, and selecting its
// subtype from code does not bring in the plate kept for that subtype.
void TfrmAltaGuiaV33::cbxNumRemolqueChange() {
    auto *u = ui.get();
    auto &l = ListasCP;
    const int i = indiceCP(u->cbxNumRemolque);
    IDRemolqueCP = enIndiceCP(l.cbxIDRemolCP, i).toInt();
    IDCatSubtipoRem = enIndiceCP(l.cbxIDSubtipoRem, i).toInt();
    eligePorIdCP(u->cbxRemolque, l.cbxIDRemolque, QString::number(IDCatSubtipoRem));
    u->edtPlacaRemolque->setText(enIndiceCP(l.cbxRemPlaca, i));
}

// Choosing a permit type by hand replaces the number in the box, whether typed or brought by a
// truck, with the one kept for that type. Without a selection the box is emptied.
void TfrmAltaGuiaV33::cbxTipoPermSCTChange() {
    ui->edtNumPermSCT->setText(enIndiceCP(ListasCP.cbxNumPermSCT, indiceCP(ui->cbxTipoPermSCT)));
}

// Plate and year are read at the same index, so both lists must stay parallel to the configuration
// combo; the calls that fill it always refill them together.
void TfrmAltaGuiaV33::cbxConfigAutoChange() {
    const int i = indiceCP(ui->cbxConfigAuto);
    ui->edtPlacaVM->setText(enIndiceCP(ListasCP.cbxPlacaVM, i));
    ui->edtAnioVM->setText(enIndiceCP(ListasCP.cbxAnioModelo, i));
}

void TfrmAltaGuiaV33::cbxRemolqueChange() {
    ui->edtPlacaRemolque->setText(enIndiceCP(ListasCP.cbxPlacaRem, indiceCP(ui->cbxRemolque)));
}

// The id is read from the list at the moment of registering, so it belongs to the type now
// selected even if a truck had set another. The index and the id passed on thus name the same
// entry, and with no selection they are -1 and 0.
void TfrmAltaGuiaV33::btnRegNumPermisoClick() {
    auto *u = ui.get();
    const int i = indiceCP(u->cbxTipoPermSCT);
    IDCatTipoPermiso = enIndiceCP(ListasCP.cbxIDPermiso, i).toInt();
    if (qv::documents::registraNumPermiso(IDCatTipoPermiso, u->edtNumPermSCT->text(), ListasCP.cbxNumPermSCT, i))
        qv::ui::message(QStringLiteral("Registro exitoso"));
}

void TfrmAltaGuiaV33::btnRegPlacaVMClick() {
    auto *u = ui.get();
    const int i = indiceCP(u->cbxConfigAuto);
    // Taken before the year is checked, so the configuration id changes even when the year is
    // refused and nothing is registered.
    IDCatConfigAuto = enIndiceCP(ListasCP.cbxIDConfigAuto, i).toInt();
    // A model year that is not a whole number is told and nothing is stored.
    if (!qv::ui::enteroDe(u->edtAnioVM, AnioModeloVM)) return;
    if (qv::documents::registraPlacaVM(IDCatConfigAuto, u->edtPlacaVM->text(), AnioModeloVM, ListasCP.cbxPlacaVM,
                                   ListasCP.cbxAnioModelo, i))
        qv::ui::message(QStringLiteral("Registro exitoso"));
}

// Stores the plate under the selected trailer subtype, not under the trailer chosen in
// cbxNumRemolque. The subtype id is refreshed from the combo first, as cbxNumRemolqueChange may
// have set another.
void TfrmAltaGuiaV33::btnRegRemolqueClick() {
    auto *u = ui.get();
    const int i = indiceCP(u->cbxRemolque);
    IDCatSubtipoRem = enIndiceCP(ListasCP.cbxIDRemolque, i).toInt();
    if (qv::documents::registraPlacaRemolque(IDCatSubtipoRem, u->edtPlacaRemolque->text(), ListasCP.cbxPlacaRem, i))
        qv::ui::message(QStringLiteral("Registro exitoso"));
}

void TfrmAltaGuiaV33::btnRegSegurosClick() {
    auto *u = ui.get();
    // The texts are matched by position: insurer and then policy, for civil liability, environment
    // and cargo in that order. Swapping two lines would compile and store them under the wrong
    // heading. Unlike the other registrations, this one returns the error text, and an empty text
    // means success.
    const QString error = qv::documents::registraAseguradoras({u->edtNomAsegRespCiv->text(), u->edtNumPolizaRespCiv->text(),
                                                           u->edtAsegMedAmbiente->text(), u->edtPolMedAmbiente->text(),
                                                           u->edtAsegCarga->text(), u->edtPolCarga->text()});
    qv::ui::message(error.isEmpty() ? QStringLiteral("Registro exitoso") : error);
}

// One dialog serves trucks and trailers. `camion` sets the record type, which comes back to
// RecibeCamionRemCP and decides which list is refilled there.
void TfrmAltaGuiaV33::btnCamionRemClick(bool camion, bool modifica) {
    QVariantMap campos{
        {QStringLiteral("Origen"), kOrigenGuiaCP},
        {QStringLiteral("TipoRegistro"), camion ? QStringLiteral("Camión") : QStringLiteral("Remolque")}};
    // The field is called "IDCamion" for trailers too. Its value is the id set by the last run of
    // cbxNumCamionChange or cbxNumRemolqueChange, and is sent only when changing a record.
    if (modifica) campos.insert(QStringLiteral("IDCamion"), camion ? IDCamionCP : IDRemolqueCP);
    const QString titulo =
        camion ? (modifica ? QStringLiteral("  -  REGISTRO DE CAMIONES") : QStringLiteral("  -  REGISTRO DE CAMIONES "))
               : QStringLiteral("  -  REGISTRO DE REMOLQUES ");
    qv::shell::VentanasRegistro::abreDialogo(this, QStringLiteral("TfrmAltaCamionRemCP"), campos,
                                             dbmAdministrativo->RazonSocial.toUpper() + titulo);
}

// International transport shows the data of the border crossing.
void TfrmAltaGuiaV33::rgpTranspInterClick() {
    auto *u = ui.get();
    // The fields are hidden but not emptied, so a choice survives switching to "No" and back.
    // Readers must test the radio button or the visibility, as LeerDatosInternacionales and
    // ValidaMercanciaCaptura do.
    const bool si = u->rbTranspInterSi->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(u->lblcbxEntSalMerc), static_cast<QWidget *>(u->cbxEntSalMerc),
                       static_cast<QWidget *>(u->lblcbxPaisOriDes), static_cast<QWidget *>(u->cbxPaisOriDes),
                       static_cast<QWidget *>(u->lblcbxFracArancelCP), static_cast<QWidget *>(u->cbxFracArancelCP),
                       static_cast<QWidget *>(u->gbxDocAduanera), static_cast<QWidget *>(u->lblcbxTipoMateria),
                       static_cast<QWidget *>(u->cbxTipoMateria), static_cast<QWidget *>(u->edtDescTipoMateria),
                       static_cast<QWidget *>(u->lbledtDescTipoMateria)})
        w->setVisible(si);
    // Has to come after the loop, which has just shown the description box along with the rest;
    // this hides it again unless the material type takes one.
    if (si) cbxTipoMateriaChange();
}

void TfrmAltaGuiaV33::rgpMatPeligClick() {
    auto *u = ui.get();
    // The hidden combos keep their selection; ValidaMercanciaCaptura reads them only when the
    // answer is "Yes".
    const bool si = u->rbMatPeligSi->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(u->lblcbxMatPeligroso), static_cast<QWidget *>(u->cbxMatPeligroso),
                       static_cast<QWidget *>(u->lblcbxTipoEmbalaje), static_cast<QWidget *>(u->cbxTipoEmbalaje)})
        w->setVisible(si);
}

// Only the material type "05" (other) takes a description.
void TfrmAltaGuiaV33::cbxTipoMateriaChange() {
    auto *u = ui.get();
    // The key is compared as text, so the leading zero counts and "5" would not match. With no
    // material type selected the key is empty and the description stays hidden.
    const QString cve = enIndiceCP(ListasCP.cbxCveTipoMateria, indiceCP(u->cbxTipoMateria)).trimmed();
    u->edtDescTipoMateria->setVisible(cve == QLatin1String("05"));
    u->lbledtDescTipoMateria->setVisible(cve == QLatin1String("05"));
}

// ---- Goods ----

bool TfrmAltaGuiaV33::ValidaMercanciaCaptura() {
    auto *u = ui.get();
    auto &l = ListasCP;
    qv::documents::MercanciaCP &m = Mercancia;
    // `m` refers to the member, so the line read here is what btnAgregarMercClick later writes to
    // the grid. Resetting it first keeps values of the previous line out of the fields that are
    // filled only under a condition below.
    m = {};
    const int b = indiceCP(u->cbxBienesTransp);
    m.IDCatBienesTransp = enIndiceCP(l.cbxIDBienesTransp, b).toInt();
    m.CveBienesTransp = enIndiceCP(l.cbxCveBienesTransp, b).trimmed();
    m.NomBienesTransp = enIndiceCP(l.cbxNomBienesTransp, b).trimmed();
    // This is what the catalogue says about the goods key, while EsMatPeligroso below is the
    // user's answer. Both are kept so that validaMercancia receives the two.
    m.EsMatPeligStr = enIndiceCP(l.cbxEsMatPelig, b).trimmed();
    m.CantidadMerc = qv::ui::importeDe(u->edtCantidadMerc);
    const int un = indiceCP(u->cbxUnidadMerc);
    m.IDUnidadMerc = enIndiceCP(l.cbxIDUnidadMerc, un).toInt();
    m.CveUnidadMerc = enIndiceCP(l.cbxCveUnidadMerc, un).trimmed();
    m.NomUnidadMerc = enIndiceCP(l.cbxNomUnidadMerc, un).trimmed();
    m.ValorMerc = qv::ui::importeDe(u->edtValorMerc);
    m.CveMonedaMerc = u->cbxCveMoneda->currentText().trimmed();
    // The key is taken from the combo's text and the id from the companion list at the same index,
    // so both describe the same currency.
    m.IDCatMonedaMerc = enIndiceCP(l.cbxIDMoneda, indiceCP(u->cbxCveMoneda)).toInt();
    m.EsMatPeligroso = u->rbMatPeligSi->isChecked();
    // For other goods the material and packaging stay at their reset values, even though the
    // hidden combos still have an entry selected.
    if (m.EsMatPeligroso) {
        m.IDCveMatPelig = enIndiceCP(l.cbxIDMatPel, indiceCP(u->cbxMatPeligroso)).toInt();
        m.CveMatPelig = enIndiceCP(l.cbxCveMatPel, indiceCP(u->cbxMatPeligroso)).trimmed();
        m.IDTipoEmbalaje = enIndiceCP(l.cbxIDTipoEmb, indiceCP(u->cbxTipoEmbalaje)).toInt();
        m.CveTipoEmbalaje = enIndiceCP(l.cbxCveTipoEmb, indiceCP(u->cbxTipoEmbalaje)).trimmed();
    }
    m.PesoKgMerc = qv::ui::importeDe(u->edtPesoKgMerc);
    const int up = indiceCP(u->cbxUnidadPeso);
    m.IDUnidadPeso = enIndiceCP(l.cbxIDUnidadPeso, up).toInt();
    m.CveUnidadPeso = enIndiceCP(l.cbxCveUnidadPeso, up).trimmed();
    m.NomUnidadPeso = enIndiceCP(l.cbxNomUnidadPeso, up).trimmed();
    // The tariff combo is hidden for national transport but still has a selection, usually its
    // first entry. Reading it only when it would be visible keeps that entry out of a national
    // waybill's goods.
    if (u->cbxFracArancelCP->isVisibleTo(this) && u->cbxFracArancelCP->isEnabled())
        m.IDFraccArancel = enIndiceCP(l.cbxIDCatFracAran, indiceCP(u->cbxFracArancelCP)).toInt();
    const int tm = indiceCP(u->cbxTipoMateria);
    m.IDTipoMateria = enIndiceCP(l.cbxIDTipoMateria, tm).toInt();
    m.CveTipoMateria = enIndiceCP(l.cbxCveTipoMateria, tm).trimmed();
    m.DescTipoMateria = u->edtDescTipoMateria->text().trimmed();
    m.Dimensiones = u->edtDimensiones->text().trimmed();
    const QString mensajes = qv::documents::validaMercancia(m, qv::documents::TextosMercancia::Guia);
    // Messages are added to the text, not put in its place, so a caller that wants only this
    // line's errors must clear it first. The result depends on this line's messages alone.
    MensajeErrorGuia += mensajes;
    return mensajes.isEmpty();
}

void TfrmAltaGuiaV33::btnAgregarMercClick() {
    auto *u = ui.get();
    // ValidaMercanciaCaptura appends to this text, so errors of an earlier attempt would otherwise
    // be shown again.
    MensajeErrorGuia.clear();
    if (!ValidaMercanciaCaptura()) {
        qv::ui::message(MensajeErrorGuia.trimmed().isEmpty()
                            ? QStringLiteral("Hay errores en la captura de los datos de la mercancía")
                            : MensajeErrorGuia,
                        qv::ui::Icon::Warning);
        // The capture boxes are left as they are, so the user can correct the line without typing
        // it again.
        return;
    }
    QTableWidget *g = u->grdMercancias;
    // The blank last row takes the line; otherwise a row is appended.
    int r = g->rowCount() - 1;
    // Column 0 is left out of the test because it holds only the check box. A cell may have no
    // item at all, which counts as blank. A grid without rows gives r = -1 and goes on to append.
    bool libre = r >= 0;
    for (int c = 1; libre && c <= 17; ++c)
        if (g->item(r, c) && !g->item(r, c)->text().trimmed().isEmpty()) libre = false;
    // `r` moves to the new row and the grid grows to hold it: with 3 rows and the last one used, r
    // goes from 2 to 3, the grid gets 4 rows and the line is number 4. On a grid with one blank
    // row r stays 0 and the line is number 1.
    if (!libre) g->setRowCount(++r + 1);
    // The line's number is its row's, as a loaded waybill numbers its goods
    // (numbered by the selected row, every line added with none selected
    // would be line 1).
    const int numero = r + 1;
    auto *caja = new QTableWidgetItem;
    // Without the editable and selectable flags the cell can only be ticked; btnElimMercClick
    // reads the tick to know which lines to remove.
    caja->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    caja->setCheckState(Qt::Unchecked);
    g->setItem(r, 0, caja);
    const qv::documents::MercanciaCP &m = Mercancia;
    // The position in this array is the grid column, so inserting or moving an entry shifts all
    // those after it. Columns 9 to 12 and 16 are left blank here, and 19 to 25 hold the ids behind
    // the keys shown earlier. The number in column 1 makes a used row never count as blank.
    const QString celdas[29] = {QString(),
                                QString::number(numero),
                                m.CveBienesTransp,
                                qv::documents::conDecimales(m.CantidadMerc.toDouble(), 6, 6),
                                m.CveUnidadMerc,
                                qv::documents::conMascara(m.ValorMerc),
                                m.CveMonedaMerc,
                                m.Dimensiones,
                                qv::documents::conMascara(m.PesoKgMerc, 3),
                                QString(),
                                QString(),
                                QString(),
                                QString(),
                                m.EsMatPeligroso ? u->rbMatPeligSi->text() : u->rbMatPeligNo->text(),
                                m.CveMatPelig,
                                m.CveTipoEmbalaje,
                                QString(),
                                m.CveTipoMateria,
                                m.DescTipoMateria,
                                QString::number(m.IDCatBienesTransp),
                                QString::number(m.IDUnidadMerc),
                                QString::number(m.IDCatMonedaMerc),
                                QString::number(m.IDCveMatPelig),
                                QString::number(m.IDTipoEmbalaje),
                                QString::number(m.IDFraccArancel),
                                QString::number(m.IDTipoMateria),
                                m.NomBienesTransp,
                                m.NomUnidadMerc,
                                m.EsMatPeligStr};
    // Starts at 1 to leave the check box in place, and stops at the grid's own column count if it
    // has fewer than 29. The table takes ownership of each item and deletes the one it replaces.
    for (int c = 1; c < 29 && c < g->columnCount(); ++c) g->setItem(r, c, new QTableWidgetItem(celdas[c]));
    LimpiarMercanciaCaptura();
}

void TfrmAltaGuiaV33::btnElimMercClick() {
    // "No" and "Cancel" both leave the grid untouched.
    if (qv::ui::confirmYesNoCancel(QStringLiteral("¿Desea quitar las mercancías seleccionadas?")) !=
        qv::ui::Answer::Yes)
        return;
    QTableWidget *g = ui->grdMercancias;
    // Goes from the last row up because removing a row shifts those below it. With rows 1 and 2
    // ticked, going down would remove row 1, move row 2 into its place and skip it. The blank row
    // has no item in column 0, hence the null test.
    for (int r = g->rowCount() - 1; r >= 0; --r)
        if (g->item(r, 0) && g->item(r, 0)->checkState() == Qt::Checked) g->removeRow(r);
    // Fewer than one data row: the grid goes back to one empty row.
    if (g->rowCount() < 1) g->setRowCount(1);
}

// Prepares the boxes for the next line. The weight unit is not reset, so it carries over from one
// line to the next.
void TfrmAltaGuiaV33::LimpiarMercanciaCaptura() {
    auto *u = ui.get();
    for (QComboBox *c :
         {u->cbxBienesTransp, u->cbxUnidadMerc, u->cbxTipoMateria, u->cbxFracArancelCP, u->cbxTipoDocAdua})
        inicioGuia(c);
    for (QLineEdit *e : {u->edtCantidadMerc, u->edtValorMerc, u->edtDimensiones, u->edtPesoKgMerc, u->edtNumPedimento,
                         u->edtIdentDocAduanero, u->edtDescTipoMateria})
        e->clear();
    const int mxn = u->cbxCveMoneda->findText(QStringLiteral("MXN"));
    if (mxn >= 0) u->cbxCveMoneda->setCurrentIndex(mxn);
    u->rbMatPeligNo->setChecked(true);
    // Needed because setChecked does not emit clicked; it hides the material and packaging combos
    // of the line just added.
    rgpMatPeligClick();
    // Hidden directly, without asking cbxTipoMateriaChange; the description comes back when the
    // user picks a material type that takes one.
    u->edtDescTipoMateria->hide();
    u->lbledtDescTipoMateria->hide();
}

// ---- Catalogue filters and the product-key search ----

void TfrmAltaGuiaV33::AbrirFiltroCatalogo(const QString &catalogo) {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmFiltrosCatalogos"),
        {{QStringLiteral("Origen"), kOrigenGuiaCP}, {QStringLiteral("CatalogoSAT"), catalogo}});
}

// The filtered catalogue's lists are filled again as on creation; the carta
// porte lists then offer their first entry.
void TfrmAltaGuiaV33::RecibeFiltroCatalogo(const FiltroCatalogoDevuelto &filtro) {
    if (filtro.origen.trimmed() != kOrigenGuiaCP) return;
    auto *u = ui.get();
    auto &l = ListasCP;
    using qv::ui::Lista;
    // Each row gives the catalogue's name, its combo, whether the first entry is then selected,
    // and how to fill it. The names must equal those listed in ConectaCartaPorte. Every fill
    // writes the companion lists along with the combo, since a filter changes which record sits at
    // each index and stale lists would give the wrong ids.
    rellena(filtro.catalogo,
            {{"Uso CFDI", u->cbxUsoCFDI, false,
              [this](Lista &x) { func->LlenaCatUsoCFDI(x, cbxCveUsoCFDI, cbxNomUsoCFDI, cbxIDUsoCFDI); }},
             {"Forma Pago", u->cbxFormaPago, false,
              [this](Lista &x) {
                  func->LlenaCatFormaPago(x, cbxCveFormaPago, cbxNomFormaPago, cbxIDFormaPago, cbxBancarizado);
              }},
             {"Metodo Pago", u->cbxMetodoPago, false,
              [this](Lista &x) {
                  func->LlenaCatMetodoPago(x, cbxCveMetodoPago, cbxNomMetodoPago, cbxIDMetodoPago, true, false);
              }},
             {"Tipo Relacion", u->cbxTipoRelacion, false,
              [this](Lista &x) {
                  func->LlenaCatTipoRelacion(x, cbxCveTipoRelacion, cbxNomTipoRelacion, cbxIDCatTipoRelacion);
              }},
             {"CP Clave Unidad Peso", u->cbxUnidadPeso, true,
              [&l](Lista &x) {
                  func->LlenaCatClaveUnidadPeso(x, l.cbxCveUnidadPeso, l.cbxNomUnidadPeso, l.cbxIDUnidadPeso);
              }},
             {"CP Clave Unidad", u->cbxUnidadMerc, true,
              [&l](Lista &x) {
                  func->LlenaCatClaveUnidadCP(x, l.cbxCveUnidadMerc, l.cbxNomUnidadMerc, l.cbxIDUnidadMerc);
              }},
             {"CP Material Peligroso", u->cbxMatPeligroso, true,
              [&l](Lista &x) { func->LlenaCatMaterialPeligroso(x, l.cbxCveMatPel, l.cbxNomMatPel, l.cbxIDMatPel); }},
             {"CP Tipo Permiso", u->cbxTipoPermSCT, true,
              [&l](Lista &x) {
                  func->LlenaCatTipoPermiso(x, l.cbxCvePermiso, l.cbxNomPermiso, l.cbxIDPermiso, l.cbxNumPermSCT);
              }},
             {"CP ConfigAutotransporte", u->cbxConfigAuto, true,
              [&l](Lista &x) {
                  // The plates and years are reloaded with the configurations because
                  // cbxConfigAutoChange reads them by the combo's index.
                  func->LlenaCatConfigAutotransporte(x, l.cbxCveConfigAuto, l.cbxNomConfigAuto, l.cbxIDConfigAuto,
                                                     l.cbxPlacaVM, l.cbxAnioModelo);
              }},
             {"CP SubtipoRem", u->cbxRemolque, true, [&l](Lista &x) {
                  func->LlenaCatSubTipoRem(x, l.cbxCveRemolque, l.cbxNomRemolque, l.cbxIDRemolque, l.cbxPlacaRem);
              }}});
}

// Serves cbxClaveProdServ and its own lists, apart from the goods keys that RecibeClaveProdServCP
// handles. The key is trimmed but not upper-cased before the search. A blank key means nothing was
// chosen, and the selection stays as the fill left it.
void TfrmAltaGuiaV33::RecibeClavesProdServ(const QString &origen, const QString &claveElegida) {
    if (origen.trimmed() != kOrigenGuiaCP) return;
    qv::ui::Lista prod(ui->cbxClaveProdServ);
    func->LlenaCatClaveProdServ(prod, cbxCveProdServ, cbxNomProdServ, cbxIDCatProdServ);
    if (!claveElegida.trimmed().isEmpty())
        ui->cbxClaveProdServ->setCurrentIndex(cbxCveProdServ.indexOf(claveElegida.trimmed()));
}

void TfrmAltaGuiaV33::tbsCartaPorteShow() {
    // The goods page is brought to the front each time the tab is shown, whichever page was open
    // before, and only then is the focus placed.
    ui->PageCP->setCurrentWidget(ui->tbsMercancias);
    ui->edtTotalDistRec->setFocus();
}

// Copies the tab's choices into the members. The transport key applies to every waybill; the
// border data is kept only for international transport. The hidden combos still have a selection,
// as InicializarCartaPorte picks the first country, so without the test a national waybill would
// carry that country.
void TfrmAltaGuiaV33::LeerDatosInternacionales() {
    auto *u = ui.get();
    const auto &l = ListasCP;
    // Gives an empty string when nothing is selected, which toInt turns into an id of 0.
    const auto en = [](const QComboBox *c, const qv::ui::Lista &lista) {
        return c->currentIndex() >= 0 ? lista.item(c->currentIndex()).trimmed() : QString();
    };
    EsTranspInternac = u->rbTranspInterSi->isChecked();
    IDCveTransporte = en(u->cbxViaEntSal, l.cbxIDCveTrans).toInt();
    // The shown word itself, "Entrada" or "Salida", is what is kept; this combo has no companion
    // list of keys.
    EntSalMerc =
        EsTranspInternac && u->cbxEntSalMerc->currentIndex() >= 0 ? u->cbxEntSalMerc->currentText() : QString();
    CvePaisOrigDest = EsTranspInternac ? en(u->cbxPaisOriDes, l.cbxCvePaisOriDes) : QString();
    IDCatPaisOrigDest = EsTranspInternac ? en(u->cbxPaisOriDes, l.cbxIDCatPaisOriDes).toInt() : 0;
}
