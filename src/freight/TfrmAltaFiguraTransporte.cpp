/*
 * Registers and changes transport figures, each numbered within its type, and can return the
 * figure to the window that opened it. The first show fills the catalogues and then either clears
 * the form for a new figure or loads the one in IDFiguraTransporte; that id, 0 for a new one,
 * later decides how the save writes. ValidaCaptura both checks the form and copies the chosen
 * catalogue entries into members, from which btnGuardarClick builds the record, so it has to run
 * first. With an Origen set, a successful save closes the window and FormClose delivers the
 * result; without one the window stays open for the next registration.
 */
#include "freight/TfrmAltaFiguraTransporte.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/NumeroRegistro.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "pickers/ReceptorCartaPorte.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaFiguraTransporte.h"

#include <QCloseEvent>
#include <QShortcut>

// The window deletes itself on closing, so its destructor sets this back to null and no pointer to
// a dead window remains.
TfrmAltaFiguraTransporte *frmAltaFiguraTransporte = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaFiguraTransporte, frmAltaFiguraTransporte, QV_MODO(Origen), QV_MODO(TipoFigura),
                    QV_MODO(Titulo), QV_MODO(IDFiguraTransporte))

namespace {
// Returns the last matching entry, or -1. In exact mode both sides are trimmed and case counts,
// which suits ids and keys; otherwise only the list side is upper-cased, so `texto` must already
// be trimmed and in capitals.
int entradaFigura(const qv::ui::Lista &l, const QString &texto, bool exacta = false) {
    int r = -1;
    for (int i = 0; i < l.count(); ++i)
        if (exacta ? l.item(i).trimmed() == texto.trimmed() : l.item(i).trimmed().toUpper() == texto) r = i;
    return r;
}
// Gives the hidden value that goes with the visible selection. With nothing selected it gives an
// empty string, whose toInt is 0, the value the checks below take as not chosen.
QString elegidoFigura(const QComboBox *c, const qv::ui::Lista &l) {
    return c->currentIndex() >= 0 ? l.item(c->currentIndex()) : QString();
}
// Figures are numbered within their SAT type (the unique index
// figuras_transporte_numero).
const QString kTablaFiguras = QStringLiteral("figuras transporte");
const QString kColumnaNumFigura = QStringLiteral("numfigura");
}  // namespace

TfrmAltaFiguraTransporte::TfrmAltaFiguraTransporte(QWidget *parent)
    : QWidget(parent, Qt::Dialog), ui(std::make_unique<Ui::TfrmAltaFiguraTransporte>()) {
    ui->setupUi(this);
    // Closing also destroys the object, so it has to be created with new, and an opener must not
    // use it after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    // Numbers run separately per type, so another type needs another proposal.
    connect(u->cbxTipoFigura, &QComboBox::activated, this, [this] { SiguienteNumero(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { LimpiarPantalla(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnSalirAltaClientes, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget does not close on Escape the way a QDialog does, so a shortcut provides it.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    using qv::ui::onEnter;
    onEnter(u->edtNumFigura, [this] { edtNumFiguraEnter(); });
    // Enter moves along this chain even from empty fields; what is mandatory is checked on saving.
    // The postcode and the state are left out because they must load a dependent list first.
    const std::pair<QWidget *, QWidget *> cadena[] = {{u->edtRFC, u->edtNombre},
                                                      {u->edtNombre, u->edtNumLicencia},
                                                      {u->edtNumLicencia, u->edtCalle},
                                                      {u->edtCalle, u->edtNumExterior},
                                                      {u->edtNumExterior, u->edtNumInterior},
                                                      {u->edtNumInterior, u->edtCodigoPostal},
                                                      {u->cbxColonia, u->cbxEstado},
                                                      {u->cbxLocalidad, u->cbxMunicipio},
                                                      {u->cbxMunicipio, u->cbxPais},
                                                      {u->cbxPais, u->edtReferencia},
                                                      {u->edtReferencia, u->edtNumRegIdTrib},
                                                      {u->edtNumRegIdTrib, u->btnGuardar}};
    for (auto [de, a] : cadena) onEnter(de, [a = a] { a->setFocus(); });
    // The colonias are loaded before their combo gets the focus. A blank postcode leaves the
    // current list alone.
    onEnter(u->edtCodigoPostal, [this, u] {
        const QString cp = u->edtCodigoPostal->text().trimmed();
        if (!cp.isEmpty()) LlenaColonias(cp);
        u->cbxColonia->setFocus();
    });
    onEnter(u->cbxEstado, [this, u] {
        const QString cve = elegidoFigura(u->cbxEstado, cbxCveEstado).trimmed();
        if (!cve.isEmpty()) LlenaLocalidadesMunicipios(cve);
        u->cbxLocalidad->setFocus();
    });
    qv::ui::enterClicks(u->btnGuardar);
}

TfrmAltaFiguraTransporte::~TfrmAltaFiguraTransporte() {
    if (frmAltaFiguraTransporte == this) frmAltaFiguraTransporte = nullptr;
}

void TfrmAltaFiguraTransporte::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // FormShow must run only on the first show; running it again would clear or reload the form
    // over what the user had typed.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

// The order matters. The type is selected first because the proposed number depends on it, and the
// country and state lists are filled before CargarFigura, which searches them. The opener must
// have set its fields before showing the window.
void TfrmAltaFiguraTransporte::FormShow() {
    auto *u = ui.get();
    if (!Titulo.trimmed().isEmpty()) u->lblTitulo->setText(Titulo);
    qv::ui::Lista tipo(u->cbxTipoFigura);
    func->LlenaCatFiguraTransporte(cbxCveNomFigura, cbxCveFigura, tipo, cbxIDCatCPFigura);
    // The type is matched by its visible text, ignoring case. A blank TipoFigura leaves the combo
    // without a selection.
    u->cbxTipoFigura->setCurrentIndex(
        TipoFigura.trimmed().isEmpty() ? -1 : entradaFigura(tipo, TipoFigura.trimmed().toUpper()));
    qv::ui::Lista pais(u->cbxPais), estado(u->cbxEstado);
    func->LlenaCatPais(pais, cbxCvePais, cbxNomPais, cbxIDCatPais);
    u->cbxPais->setCurrentIndex(entradaFigura(cbxCvePais, QStringLiteral("MEX")));
    func->LlenaCatEstado(QStringLiteral("MEX"), estado, cbxCveEstado, cbxNomEstado, cbxIDCatEstado);
    if (IDFiguraTransporte <= 0)
        LimpiarPantalla();
    else
        CargarFigura();
}

// The number a new figure of the chosen type would take now; the save takes
// the real one (data/NumeroRegistro).
void TfrmAltaFiguraTransporte::SiguienteNumero() {
    auto *u = ui.get();
    TipoFigura = u->cbxTipoFigura->currentText();
    NumFigura = int(qv::db::Numbering::shown(func->Conexion(), kTablaFiguras, kColumnaNumFigura, ambitoFigura()));
    u->edtNumFigura->setText(QString::number(NumFigura));
    u->edtNumFigura->setFocus();
}

// The numbering is limited to the id of the selected type, so figure 1 can exist once in each
// type. It reads the combo at the time of the call.
qv::db::Numbering::Scope TfrmAltaFiguraTransporte::ambitoFigura() const {
    return {{QStringLiteral("idcatcpfiguratransporte"), elegidoFigura(ui->cbxTipoFigura, cbxIDCatCPFigura).toInt()}};
}

// Keeps the chosen type, so several figures of one type can be entered in a row. It ends in
// SiguienteNumero, which overwrites the number and takes the focus, so anything that sets either
// must do it afterwards.
void TfrmAltaFiguraTransporte::LimpiarPantalla() {
    auto *u = ui.get();
    for (QLineEdit *e : {u->edtRFC, u->edtNombre, u->edtNumLicencia, u->edtCalle, u->edtNumExterior, u->edtNumInterior,
                         u->edtCodigoPostal, u->edtReferencia, u->edtNumRegIdTrib})
        e->clear();
    for (QComboBox *c : {u->cbxColonia, u->cbxEstado, u->cbxLocalidad, u->cbxMunicipio, u->cbxPais})
        c->setCurrentIndex(-1);
    u->btnGuardar->setText(QStringLiteral("Guardar"));
    SiguienteNumero();
}

void TfrmAltaFiguraTransporte::LlenaColonias(const QString &cp) {
    qv::ui::Lista col(ui->cbxColonia);
    func->LlenaCatColonias(cp, col, cbxCveColonia, cbxNumColonia, cbxIDCatCPColonia);
}

// Both lists depend on the state and are refilled together with their hidden keys and ids. A
// locality or municipality can be selected only after this.
void TfrmAltaFiguraTransporte::LlenaLocalidadesMunicipios(const QString &cveEstado) {
    qv::ui::Lista loc(ui->cbxLocalidad), mun(ui->cbxMunicipio);
    func->LlenaCatLocalidades(cveEstado, loc, cbxCveLocalidad, cbxNomLocalidad, cbxIDLocalidad);
    func->LlenaCatMunicipios(cveEstado, mun, cbxCveMunicipio, cbxNomMunicipio, cbxIDMunicipio);
}

// Loads the figure in IDFiguraTransporte. If its row is gone, the id goes back to 0 so that the
// form is ready for a new figure.
void TfrmAltaFiguraTransporte::CargarFigura() {
    auto *u = ui.get();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_figuras_transporte WHERE idfiguratransporte = :i"));
    q.bind(QStringLiteral("i"), IDFiguraTransporte);
    q.open();
    if (q.eof()) {
        qv::ui::message(QStringLiteral("No se encontró la figura seleccionada"), qv::ui::Icon::Warning);
        IDFiguraTransporte = 0;
        return LimpiarPantalla();
    }
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    const auto n = [&q](const char *c) { return int(q.field(QString::fromLatin1(c)).asInt64()); };
    // Called before any field is filled: it empties them all and puts the next free number where
    // the stored one has to appear.
    LimpiarPantalla();
    NumFigura = n("numfigura");
    u->edtNumFigura->setText(QString::number(NumFigura));
    u->edtNombre->setText(t("nombrefigura"));
    u->edtRFC->setText(t("rfcfigura"));
    u->edtNumLicencia->setText(t("numlicencia"));
    u->edtCalle->setText(t("calle"));
    u->edtNumExterior->setText(t("numeroexterior"));
    u->edtNumInterior->setText(t("numerointerior"));
    u->edtReferencia->setText(t("referencia"));
    u->edtNumRegIdTrib->setText(t("numregidtribfigura"));
    u->edtCodigoPostal->setText(t("codigopostal"));
    // Prefers the catalogue id and falls back on the name. With idcatestado 19, "19" is searched
    // among the ids; with 0, the stored name in capitals is searched among the names.
    const int estado = n("idcatestado") >= 1 ? entradaFigura(cbxIDCatEstado, t("idcatestado"), true)
                                             : entradaFigura(cbxNomEstado, t("estado").trimmed().toUpper());
    u->cbxEstado->setCurrentIndex(estado);
    if (!t("codigopostal").trimmed().isEmpty()) {
        // The stored colonia key can be found only in the list of its own postcode, so that list
        // is loaded first.
        LlenaColonias(t("codigopostal").trimmed());
        u->cbxColonia->setCurrentIndex(entradaFigura(cbxCveColonia, t("cvecolonia"), true));
    }
    if (!t("cveestado").trimmed().isEmpty()) {
        // The same order applies here: load the lists of the state, then search the keys in them.
        LlenaLocalidadesMunicipios(t("cveestado").trimmed());
        u->cbxLocalidad->setCurrentIndex(entradaFigura(cbxCveLocalidad, t("cvelocalidad"), true));
        u->cbxMunicipio->setCurrentIndex(entradaFigura(cbxCveMunicipio, t("cvemunicipio"), true));
    }
    u->cbxPais->setCurrentIndex(n("idcatpais") >= 1 ? entradaFigura(cbxIDCatPais, t("idcatpais"), true)
                                                    : entradaFigura(cbxNomPais, t("nompais").trimmed().toUpper()));
    // Only the label changes; whether the save creates or modifies depends on IDFiguraTransporte.
    u->btnGuardar->setText(QStringLiteral("Modificar"));
    u->edtNumLicencia->setFocus();
}

// A number identifies a figure only together with the selected type, so both go into the lookup.
// When none is found, the form is cleared and the typed number gives way to the next proposed one:
// typing 50 when 8 comes next leaves 8 on screen.
void TfrmAltaFiguraTransporte::edtNumFiguraEnter() {
    auto *u = ui.get();
    if (u->edtNumFigura->text().trimmed().isEmpty()) return;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idfiguratransporte FROM vista_figuras_transporte "
                                   "WHERE idcatcpfiguratransporte = :t AND numfigura = :n"));
    q.bind(QStringLiteral("t"), elegidoFigura(u->cbxTipoFigura, cbxIDCatCPFigura).toInt());
    q.bind(QStringLiteral("n"), qv::ui::enteroDe(u->edtNumFigura));
    q.open();
    IDFiguraTransporte = q.eof() ? 0 : int(q.field(QStringLiteral("idfiguratransporte")).asInt64());
    if (IDFiguraTransporte > 0)
        CargarFigura();
    else
        LimpiarPantalla();
}

// Collects every problem in MensajeError instead of stopping at the first, so the user sees them
// all at once. It only appends, and succeeds if the text is still empty, so the caller must clear
// it beforehand.
bool TfrmAltaFiguraTransporte::ValidaCaptura() {
    auto *u = ui.get();
    auto &m = MensajeError;
    IDCatCPFigura = elegidoFigura(u->cbxTipoFigura, cbxIDCatCPFigura).toInt();
    if (IDCatCPFigura <= 0) {
        m += QStringLiteral(" Debe seleccionar el tipo de figura transporte. ");
        // A hidden or disabled widget cannot take the focus, so the combo is shown and enabled
        // first.
        u->cbxTipoFigura->setVisible(true);
        u->cbxTipoFigura->setEnabled(true);
        u->cbxTipoFigura->setFocus();
    }
    NumFigura = qv::ui::enteroDe(u->edtNumFigura);
    if (NumFigura <= 0)
        m += QStringLiteral(" Debe capturar el número de ") + u->cbxTipoFigura->currentText() + QStringLiteral(". ");
    const QString rfc = u->edtRFC->text().trimmed();
    if (rfc.isEmpty()) m += QStringLiteral(" Debe capturar el rfc. ");
    // An empty RFC also fails this test, so it adds both messages; 12 and 13 characters pass.
    if (rfc.size() < 12 || rfc.size() > 13)
        m += QStringLiteral(" Debe capturar correctamente el rfc, debe ser de 12 o 13 caracteres. ");
    const QString licencia = u->edtNumLicencia->text().trimmed();
    if (u->edtNumLicencia->text().isEmpty()) m += QStringLiteral(" Debe capturar el número de licencia. ");
    // Accepts 6 to 16 characters, counted after trimming.
    if (licencia.size() < 6 || licencia.size() > 16)
        m += QStringLiteral(" Debe capturar correctamente la licencia, debe tener al menos 6 caracteres. ");
    NomEstado = elegidoFigura(u->cbxEstado, cbxNomEstado);
    CveEstado = elegidoFigura(u->cbxEstado, cbxCveEstado);
    IDCatEstado = elegidoFigura(u->cbxEstado, cbxIDCatEstado).toInt();
    // Both a name and a positive id are required, so an entry without an id does not count as a
    // state. The country below is checked the same way through its key and id.
    if (NomEstado.trimmed().isEmpty() || IDCatEstado <= 0) m += QStringLiteral(" Debe seleccionar el estado. ");
    CvePais = elegidoFigura(u->cbxPais, cbxCvePais);
    NomPais = elegidoFigura(u->cbxPais, cbxNomPais);
    IDCatPais = elegidoFigura(u->cbxPais, cbxIDCatPais).toInt();
    if (CvePais.trimmed().isEmpty() || IDCatPais <= 0) m += QStringLiteral(" Debe seleccionar el país. ");
    const QString cp = u->edtCodigoPostal->text();
    if (cp.isEmpty()) m += QStringLiteral(" Debe capturar el código postal. ");
    // Any text of 1 to 12 characters passes; it does not have to be numeric.
    if (cp.trimmed().isEmpty() || cp.trimmed().size() > 12)
        m += QStringLiteral(" Debe capturar correctamente el código postal. ");
    const QString trib = u->edtNumRegIdTrib->text().trimmed();
    // This field is optional; its length, 6 to 40, is checked only when something was entered.
    if (!trib.isEmpty() && (trib.size() < 6 || trib.size() > 40))
        m += QStringLiteral(" Debe capturar correctamente el NumRegIdTrib, con mínimo de 6 caracteres. ");
    // Colonia, locality and municipality are optional: with none selected their ids become 0 and
    // no message is added. The colonia name comes from the combo's own text, the other two from
    // the hidden lists of names.
    IDCatCPColonia = elegidoFigura(u->cbxColonia, cbxIDCatCPColonia).toInt();
    CveColonia = elegidoFigura(u->cbxColonia, cbxCveColonia);
    NomColonia = u->cbxColonia->currentText();
    IDCatCPLocalidad = elegidoFigura(u->cbxLocalidad, cbxIDLocalidad).toInt();
    CveLocalidad = elegidoFigura(u->cbxLocalidad, cbxCveLocalidad);
    NomLocalidad = elegidoFigura(u->cbxLocalidad, cbxNomLocalidad);
    IDCatCPMunicipio = elegidoFigura(u->cbxMunicipio, cbxIDMunicipio).toInt();
    CveMunicipio = elegidoFigura(u->cbxMunicipio, cbxCveMunicipio);
    NomMunicipio = elegidoFigura(u->cbxMunicipio, cbxNomMunicipio);
    return m.isEmpty();
}

void TfrmAltaFiguraTransporte::btnGuardarClick() {
    auto *u = ui.get();
    MensajeError.clear();
    if (!ValidaCaptura()) {
        qv::ui::message(MensajeError.isEmpty() ? QStringLiteral("Error en la captura de datos") : MensajeError,
                        qv::ui::Icon::Warning);
        return;
    }
    // Taken before the save, because IDFiguraTransporte receives the new id further down while the
    // messages still depend on this.
    const bool nueva = IDFiguraTransporte <= 0;
    if (nueva && u->edtNombre->text().trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Registre el nombre"), qv::ui::Icon::Warning);
        u->edtNombre->setFocus();
        return;
    }
    // Any answer other than Yes abandons the update and leaves the capture on screen.
    if (!nueva && qv::ui::confirmYesNoCancel(QStringLiteral("Se actualizará la información ¿Desea continuar?")) !=
                      qv::ui::Answer::Yes)
        return;
    Tfunc::FiguraTransporte f;
    f.idCatCPFiguraTransporte = IDCatCPFigura;
    f.numFigura = NumFigura;
    f.rfcFigura = u->edtRFC->text().trimmed();
    f.numLicencia = u->edtNumLicencia->text().trimmed();
    f.nombreFigura = u->edtNombre->text().trimmed();
    f.numRegIDTribFigura = u->edtNumRegIdTrib->text().trimmed();
    f.idCatPais = IDCatPais;
    f.calle = u->edtCalle->text().trimmed();
    f.numExterior = u->edtNumExterior->text().trimmed();
    f.numInterior = u->edtNumInterior->text().trimmed();
    f.colonia = NomColonia;
    f.localidad = NomLocalidad;
    f.referencia = u->edtReferencia->text().trimmed();
    f.municipio = NomMunicipio;
    f.estado = NomEstado;
    f.idCatEstado = IDCatEstado;
    f.idPais = IDCatPais;
    f.codigoPostal = u->edtCodigoPostal->text().trimmed();
    f.idCatCPColonia = IDCatCPColonia;
    f.idCatCPLocalidad = IDCatCPLocalidad;
    f.idCatCPMunicipio = IDCatCPMunicipio;
    // A new figure keeps the number shown unless someone took it meanwhile;
    // a changed one keeps its own.
    const qint64 mostrado = NumFigura;
    // Kept apart from `mostrado`, which holds the number the user saw; after the save, takenNotice
    // compares the two and its text, if there is one, is shown.
    qint64 numero = NumFigura;
    // Takes the number as a parameter so that guardaConNumero can supply the one to write; it goes
    // into `f` just before the call.
    const auto escribe = [this, &f](qint64 n) {
        f.numFigura = int(n);
        return func->AltaFiguraTransporte(f);
    };
    // Only a new figure goes through the numbering; a change is written directly with the number
    // in the form.
    const int r = nueva
                      ? qv::data::guardaConNumero(kTablaFiguras, kColumnaNumFigura, ambitoFigura(), numero, escribe)
                      : escribe(numero);
    if (r <= 0) {
        qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
        return;
    }
    // Set before any close(), since FormClose hands this id to the opener.
    IDFiguraTransporte = r;
    NumFigura = int(numero);
    if (const QString aviso = qv::db::Numbering::takenNotice(mostrado, numero, QStringLiteral("la figura"));
        !aviso.isEmpty())
        qv::ui::message(aviso);
    if (!nueva) qv::ui::message(QStringLiteral("Se actualizó correctamente la información"));
    // With an Origen the window has done its job after one save, and closing delivers the figure.
    if (!Origen.trimmed().isEmpty()) {
        close();
        return;
    }
    if (nueva) qv::ui::message(QStringLiteral("Se registró correctamente la figura transporte"));
    // Without an Origen the window goes on with the next figure; the id has to return to 0, or the
    // next save would change the one just registered.
    IDFiguraTransporte = 0;
    LimpiarPantalla();
}

void TfrmAltaFiguraTransporte::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

// The figure saved or shown goes back to the opener; a registration closed
// with no figure leaves the opener's operator as it was.
void TfrmAltaFiguraTransporte::FormClose() {
    // The flag allows a single delivery even if the window receives another close event, and it is
    // set before the receiver is called. With no Origen nothing is delivered.
    if (entregado_ || Origen.trimmed().isEmpty()) return;
    entregado_ = true;
    // The parent may be a widget that does not take figures, or there may be none; the cast then
    // gives null and delivery is skipped. The third value tells the receiver whether there is a
    // figure at all.
    if (auto *r = dynamic_cast<ReceptorFigura *>(parentWidget()))
        r->RecibeFigura({Origen.trimmed(), IDFiguraTransporte, IDFiguraTransporte > 0});
    // The parent is shown whether or not it took the figure, so an opener that was hidden comes
    // back.
    if (parentWidget()) parentWidget()->show();
}
