/*
 * Captures one location of a customer, new or existing, and on closing hands the stored row to the
 * window that opened it. The opener sets the public fields first; the first show then fills the
 * country and state catalogues and the customer's locations. Each combo works with hidden lists
 * filled by the same call, where entry i of every list describes the same row, so a visible index
 * leads to keys, names and ids. IDUbicacion ties the steps together: 0 means a new location, the
 * save stores the resulting id in it, and FormClose reads that row back from the database.
 */
#include "freight/TfrmAltaClienteUbicacion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmAltaClienteUbicacion.h"

#include <QCloseEvent>

namespace {
// The entry of a hidden list whose text, trimmed and upper-cased, is `t`.
int indiceDe(const qv::ui::Lista &l, const QString &t) {
    // Only the list side is normalised, so `t` must already be trimmed and in capitals, as "MEX"
    // is. The first match wins.
    for (int i = 0; i < l.count(); ++i)
        if (l.item(i).trimmed().toUpper() == t) return i;
    // With no match, -1 passed to setCurrentIndex leaves the combo without a selection.
    return -1;
}
// Compares case as well, for keys that come from stored rows; both sides are trimmed.
int indiceExacto(const qv::ui::Lista &l, const QString &t) {
    for (int i = 0; i < l.count(); ++i)
        if (l.item(i).trimmed() == t.trimmed()) return i;
    return -1;
}
}  // namespace

// Qt::Dialog makes this a window of its own even though it has a parent.
TfrmAltaClienteUbicacion::TfrmAltaClienteUbicacion(QWidget *parent)
    : QWidget(parent, Qt::Dialog), ui(std::make_unique<Ui::TfrmAltaClienteUbicacion>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // activated fires only on a choice by the user, so setting an index from code does not run
    // these handlers.
    connect(u->cbxNumUbicacion, &QComboBox::activated, this, [this] { cbxNumUbicacionChange(); });
    connect(u->cbxPais, &QComboBox::activated, this, [this] { cbxPaisChange(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnCancelarRegistro, &QPushButton::clicked, this, [this] { NuevaUbicacion(); });
    connect(u->btnSalirAltaClientes, &QPushButton::clicked, this, &QWidget::close);
    using qv::ui::onEnter;
    onEnter(u->edtCalle, [u] { u->edtNumExterior->setFocus(); });
    onEnter(u->edtNumExterior, [u] { u->edtNumInterior->setFocus(); });
    onEnter(u->edtNumInterior, [u] { u->edtCodigoPostal->setFocus(); });
    onEnter(u->edtNumUbicacion, [u] { u->edtNumInterior->setFocus(); });
    // The colonias depend on the postcode, so they are loaded before the focus reaches their
    // combo. A blank postcode skips the load and leaves the list as it was.
    onEnter(u->edtCodigoPostal, [this, u] {
        if (!u->edtCodigoPostal->text().trimmed().isEmpty()) LlenaColonias(u->edtCodigoPostal->text().trimmed());
        u->cbxColonia->setFocus();
    });
    onEnter(u->cbxColonia, [u] { u->cbxEstado->setFocus(); });
    onEnter(u->cbxEstado, [this, u] {
        const QString cve = cbxCveEstado.item(u->cbxEstado->currentIndex()).trimmed();
        if (!cve.isEmpty()) LlenaLocalidadesMunicipios(cve);
        u->cbxLocalidad->setFocus();
    });
    onEnter(u->cbxLocalidad, [u] { u->edtReferencia->setFocus(); });
    onEnter(u->edtReferencia, [u] { u->cbxMunicipio->setFocus(); });
    onEnter(u->cbxMunicipio, [u] { u->cbxPais->setFocus(); });
    onEnter(u->cbxPais, [u] { u->btnGuardar->setFocus(); });
    // The number is for display only; it comes from NuevaUbicacion and is not typed.
    u->edtNumUbicacion->setReadOnly(true);
    u->edtCalle->setMaxLength(100);
    u->edtNumExterior->setMaxLength(20);
    u->edtNumInterior->setMaxLength(20);
    // This limits the length only; btnGuardarClick checks that the text is a whole number.
    u->edtCodigoPostal->setMaxLength(5);
    u->edtReferencia->setMaxLength(100);
}

TfrmAltaClienteUbicacion::~TfrmAltaClienteUbicacion() = default;

void TfrmAltaClienteUbicacion::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window can be shown several times. Without this flag a later show would refill the lists
    // and could wipe what was captured.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

// The country and state lists must be filled before NuevaUbicacion, which searches them for its
// default entries. Locations are listed only when there is a customer.
void TfrmAltaClienteUbicacion::FormShow() {
    auto *u = ui.get();
    qv::ui::Lista pais(u->cbxPais), estado(u->cbxEstado);
    func->LlenaCatPais(pais, cbxCvePais, cbxNomPais, cbxIDCatPais);
    u->cbxPais->setCurrentIndex(indiceDe(cbxCvePais, QStringLiteral("MEX")));
    CvePais = QStringLiteral("MEX");
    func->LlenaCatEstado(CvePais, estado, cbxCveEstado, cbxNomEstado, cbxIDCatEstado);
    if (IDCliente <= 0) {
        NuevaUbicacion();
    } else {
        qv::ui::Lista num(u->cbxNumUbicacion);
        func->LlenaUbicacionesCliente(IDCliente, TipoUbicacion, num, cbxIDCteUbi, cbxCalle, cbxNumExt, cbxNumInt, cbxCP,
                                      cbxCveCol, cbxCveEdoUbi, cbxCveLocUbi, cbxRefUbi, cbxCveMunUbi, cbxCvePaisUbi);
        if (IDUbicacion > 0)
            u->cbxNumUbicacion->setCurrentIndex(cbxIDCteUbi.indexOf(QString::number(IDUbicacion)));
        else
            NuevaUbicacion();
    }
    u->edtCalle->setFocus();
}

void TfrmAltaClienteUbicacion::NuevaUbicacion() {
    auto *u = ui.get();
    IDUbicacion = 0;
    // The number proposed is the last one of this customer and type plus one: after 3 it shows 4.
    // It is not sent with the save, which passes 0 for a new location.
    NumUbicacion = func->UltimoNumUbicacionCliente(IDCliente, TipoUbicacion) + 1;
    u->edtNumUbicacion->setText(QString::number(NumUbicacion));
    for (QLineEdit *e : {u->edtCalle, u->edtNumExterior, u->edtNumInterior, u->edtCodigoPostal, u->edtReferencia})
        e->clear();
    for (QComboBox *c : {u->cbxColonia, u->cbxEstado, u->cbxLocalidad, u->cbxMunicipio}) {
        c->setCurrentIndex(-1);
        // Text typed by hand belongs to no entry, yet the save reads it through currentText; it is
        // emptied so that it does not end up in the new location.
        if (c->isEditable()) c->setEditText(QString());
    }
    u->cbxEstado->setCurrentIndex(indiceDe(cbxNomEstado, QStringLiteral("NUEVO LEÓN")));
    u->cbxPais->setCurrentIndex(indiceDe(cbxNomPais, QStringLiteral("MÉXICO")));
    // Entry 0 of the location combo stands for a new location, as cbxNumUbicacionChange also takes
    // it.
    if (u->cbxNumUbicacion->count() > 0) u->cbxNumUbicacion->setCurrentIndex(0);
    u->btnGuardar->setText(QStringLiteral("Guardar"));
}

// Refills the visible combo and its hidden lists in one call, which keeps their indexes aligned.
// Indexes taken before this call no longer apply.
void TfrmAltaClienteUbicacion::LlenaColonias(const QString &cp) {
    qv::ui::Lista col(ui->cbxColonia);
    func->LlenaCatColonias(cp, col, cbxCveColonia, cbxNumColonia, cbxIDCatCPColonia);
}

void TfrmAltaClienteUbicacion::LlenaLocalidadesMunicipios(const QString &cveEstado) {
    qv::ui::Lista loc(ui->cbxLocalidad), mun(ui->cbxMunicipio);
    func->LlenaCatLocalidades(cveEstado, loc, cbxCveLocalidad, cbxNomLocalidad, cbxIDLocalidad);
    func->LlenaCatMunicipios(cveEstado, mun, cbxCveMunicipio, cbxNomMunicipio, cbxIDMunicipio);
}

// Fills the form from the lists loaded in FormShow, without a new query. Index 0 or no selection
// starts a new location.
void TfrmAltaClienteUbicacion::cbxNumUbicacionChange() {
    auto *u = ui.get();
    const int i = u->cbxNumUbicacion->currentIndex();
    if (i <= 0) return NuevaUbicacion();
    IDUbicacion = cbxIDCteUbi.item(i).toInt();
    NumUbicacion = u->cbxNumUbicacion->itemText(i).toInt();
    u->edtNumUbicacion->clear();
    u->edtCalle->setText(cbxCalle.item(i));
    u->edtNumExterior->setText(cbxNumExt.item(i));
    u->edtNumInterior->setText(cbxNumInt.item(i));
    u->edtCodigoPostal->setText(cbxCP.item(i));
    u->edtReferencia->setText(cbxRefUbi.item(i));
    u->btnGuardar->setText(QStringLiteral("Modificar"));
    if (!cbxCP.item(i).trimmed().isEmpty()) {
        // The list for this postcode has to be in place before the stored key can be searched in
        // it; the same holds below for localities and municipalities, which depend on the state.
        LlenaColonias(cbxCP.item(i).trimmed());
        u->cbxColonia->setCurrentIndex(indiceExacto(cbxCveColonia, cbxCveCol.item(i)));
    }
    const QString edo = cbxCveEdoUbi.item(i).trimmed();
    if (!edo.isEmpty()) {
        LlenaLocalidadesMunicipios(edo);
        u->cbxLocalidad->setCurrentIndex(indiceExacto(cbxCveLocalidad, cbxCveLocUbi.item(i)));
        u->cbxMunicipio->setCurrentIndex(indiceExacto(cbxCveMunicipio, cbxCveMunUbi.item(i)));
    }
    u->cbxEstado->setCurrentIndex(edo.isEmpty() ? -1 : indiceExacto(cbxCveEstado, edo));
    const QString pais = cbxCvePaisUbi.item(i).trimmed();
    // A location stored without a country key leaves the country combo as it was.
    if (!pais.isEmpty()) u->cbxPais->setCurrentIndex(indiceExacto(cbxCvePais, pais));
}

void TfrmAltaClienteUbicacion::cbxPaisChange() {
    const int i = ui->cbxPais->currentIndex();
    if (i < 0) return;
    // The states belong to the country, so their combo and hidden lists are refilled together for
    // the key just chosen.
    CvePais = cbxCvePais.item(i);
    qv::ui::Lista estado(ui->cbxEstado);
    func->LlenaCatEstado(CvePais, estado, cbxCveEstado, cbxNomEstado, cbxIDCatEstado);
}

void TfrmAltaClienteUbicacion::btnGuardarClick() {
    auto *u = ui.get();
    Tfunc::ClienteUbicacion x;
    const int p = u->cbxPais->currentIndex();
    // Index 0 is treated like no choice, and the id of the "MÉXICO" entry is used instead.
    x.idCatPais = p > 0 ? cbxIDCatPais.item(p).toInt()
                        : cbxIDCatPais.item(indiceDe(cbxNomPais, QStringLiteral("MÉXICO"))).toInt();
    x.idPais = x.idCatPais;
    const int e = u->cbxEstado->currentIndex();
    x.estado = e > 0 ? cbxNomEstado.item(e) : QString();
    x.idCatEstado = e > 0 ? cbxIDCatEstado.item(e).toInt() : 0;
    // A colonia, localidad or municipio typed by hand is kept by name.
    auto elegido = [](QComboBox *c, const qv::ui::Lista &nombres, const qv::ui::Lista &ids, QString &nombre, int &id) {
        // An editable combo can keep its index while its text is altered, so the text is compared
        // too. Picking "Centro" at entry 3 gives its id; if "Centro Norte" is then typed over it,
        // that name is kept with id 0.
        const int i = c->currentIndex();
        const bool deLista = i > 0 && c->currentText() == c->itemText(i);
        nombre = deLista ? (nombres.count() ? nombres.item(i) : c->itemText(i)).trimmed() : c->currentText().trimmed();
        id = deLista ? ids.item(i).toInt() : 0;
    };
    // Colonias have no hidden list of names; the empty list makes `elegido` take the text of the
    // combo entry.
    qv::ui::Lista sinNombres;
    elegido(u->cbxColonia, sinNombres, cbxIDCatCPColonia, x.colonia, x.idCatCPColonia);
    elegido(u->cbxLocalidad, cbxNomLocalidad, cbxIDLocalidad, x.localidad, x.idCatCPLocalidad);
    elegido(u->cbxMunicipio, cbxNomMunicipio, cbxIDMunicipio, x.municipio, x.idCatCPMunicipio);
    x.codigoPostal = u->edtCodigoPostal->text().trimmed();
    // Starts as true so that a blank postcode is accepted. Only the flag of toInt matters: "64000"
    // passes, "64A00" is refused.
    bool entero = true;
    if (!x.codigoPostal.isEmpty()) x.codigoPostal.toInt(&entero);
    if (!entero) {
        qv::ui::message(QStringLiteral("El código postal debe ser un número entero."), qv::ui::Icon::Warning);
        u->edtCodigoPostal->setFocus();
        return;
    }
    x.idCliente = IDCliente;
    x.tipoUbicacion = TipoUbicacion;
    x.numUbicacion = IDUbicacion <= 0 ? 0 : NumUbicacion;
    x.calle = u->edtCalle->text();
    x.numExterior = u->edtNumExterior->text();
    x.numInterior = u->edtNumInterior->text();
    x.referencia = u->edtReferencia->text();
    const int r = func->AltaClienteUbicacion(x);
    // A result of 0 or less is a failure: the dialog stays open with the capture intact.
    if (r <= 0) {
        qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
        return;
    }
    // Must come before close(), because closing runs FormClose, which looks up the row by this id.
    IDUbicacion = r;
    close();
}

void TfrmAltaClienteUbicacion::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

// Runs on every close, not only after a save. It does nothing unless Origen is the one expected
// and there is a receiver, and the receiver is not called when the view has no row for
// IDUbicacion.
void TfrmAltaClienteUbicacion::FormClose() {
    if (Origen.trimmed() != QLatin1String("Alta Guia V33") || !Receptor) return;
    // Reads the stored row rather than the fields, so edits left unsaved do not reach the opener.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_clientes_ubicaciones WHERE idclienteubicacion = :i"));
    q.bind(QStringLiteral("i"), IDUbicacion);
    q.open();
    if (q.isEmpty()) return;
    auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    auto n = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInteger(); };
    UbicacionDevuelta d;
    d.origen = Origen;
    d.tipoUbicacion = TipoUbicacion;
    d.idUbicacion = n("idclienteubicacion");
    d.idCliente = n("idcliente");
    d.numUbicacion = n("numubicacion");
    d.calle = t("calle"), d.numExterior = t("numeroexterior"), d.numInterior = t("numerointerior");
    d.colonia = t("colonia"), d.cveColonia = t("cvecolonia"), d.localidad = t("localidad");
    d.cveLocalidad = t("cvelocalidad"), d.referencia = t("referencia"), d.municipio = t("municipio");
    d.cveMunicipio = t("cvemunicipio"), d.estado = t("estado"), d.cveEstado = t("cveestado");
    d.nomPais = t("nompais"), d.cvePais = t("cvepais"), d.codigoPostal = t("codigopostal");
    d.idCatEstado = n("idcatestado"), d.idCatCPColonia = n("idcatcpcolonia"),
    d.idCatCPLocalidad = n("idcatcplocalidad");
    d.idCatCPMunicipio = n("idcatcpmunicipio"), d.idCatPais = n("idcatpais"), d.idPais = n("idpais");
    // Joins the parts in one line and skips blank ones with their separator. Calle "Juárez", 120,
    // no interior number, colonia "Centro", locality "Monterrey", no municipality, state "Nuevo
    // León" and 64000 give "Juárez # 120, COL. Centro Monterrey, Nuevo León C.P. 64000".
    QString s = d.calle;
    auto agrega = [&s](const char *antes, const QString &v) {
        if (!v.trimmed().isEmpty()) s += QString::fromUtf8(antes) + v;
    };
    agrega(" # ", d.numExterior);
    agrega(" ", d.numInterior);
    agrega(", COL. ", d.colonia);
    agrega(" ", d.localidad);
    agrega(" ", d.municipio);
    agrega(", ", d.estado);
    // toInt gives 0 for an empty or non-numeric postcode, and then it is left out.
    if (d.codigoPostal.toInt() > 0) s += QStringLiteral(" C.P. ") + d.codigoPostal;
    d.domicilio = s;
    Receptor->RecibeUbicacion(d);
}
