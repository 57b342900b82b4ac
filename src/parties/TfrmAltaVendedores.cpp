/*
 * Captures one salesman at a time and either inserts a new record or updates the one a number
 * lookup loaded. Enter in the number edit fills the window through MostrarVendedor or empties it
 * for a new entry, and btnGuardarClick later asks Cargado which of the two cases it has. The edits
 * hold the truth at saving time; fields such as NomVendedor and TipoComision are copies that the
 * exit handlers and the save refresh from them. Because the window is cleared after a save, the
 * salesman to give back is remembered in separate fields, which FormClose hands to the receiver
 * once.
 */
#include "parties/TfrmAltaVendedores.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "parties/ReceptorVendedor.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaVendedores.h"

#include <QCloseEvent>
#include <QShowEvent>

// The destructor sets it back to null, so a test for null tells whether the window still exists
// after it deleted itself on close.
TfrmAltaVendedores *frmAltaVendedores = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaVendedores, frmAltaVendedores, QV_MODO(Origen))

namespace {
// Visibility is asked relative to the window and not to the screen, so the answer also holds
// before the window is shown. A widget inside a hidden panel counts as not available.
bool disponibleAltaVendedores(QWidget *w) {
    return w && w->isVisibleTo(w->window()) && w->isEnabled();
}
// Does nothing for a null, hidden or disabled widget: the focus then stays where it was, and
// callers need no test of their own.
void enfoca(QWidget *w) {
    if (disponibleAltaVendedores(w)) w->setFocus();
}
// The edit's whole number; 0 when blank or not a number.
int enteroAltaVendedores(const QString &texto) {
    bool ok = false;
    // The whole text must be a number within the range of int: " 64000 " gives 64000, while
    // "64-000" and "12a" give 0.
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}
// The state or country as it is saved: the choice, or "Mexico" without one.
QString lugar(QComboBox *c) {
    // Index 0 counts as no choice, just as -1 does, so the first entry of either list can never be
    // saved as a place.
    return c->currentIndex() > 0 ? c->currentText() : QStringLiteral("Mexico");
}
// Only the entries are trimmed, so callers trim a text that comes from the database. Capitals are
// ignored ("NINGUNA" finds "Ninguna") but accents count ("Mexico" does not find "México"). The
// first match wins; -1 means none, and callers that need a valid entry raise it to 0.
int indiceDe(QComboBox *c, const QString &texto) {
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).trimmed().compare(texto, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
}  // namespace

TfrmAltaVendedores::TfrmAltaVendedores(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaVendedores>()) {
    ui->setupUi(this);
    // close() ends in the deletion of the object, so the window must live on the heap and nobody
    // may use it after it closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // Opened by another window it is a dialog; from the menu the registry
    // shows it as a window of its own.
    if (parent) setWindowModality(Qt::ApplicationModal);
    // Null when there is no parent or the parent does not implement the interface; FormClose tests
    // for that. An opener can still set another receiver after the construction.
    Receptor = dynamic_cast<ReceptorVendedor *>(parent);
    auto *u = ui.get();
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    // Escape empties the capture; it does not close the window.
    u->btnLimpiar->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(u->btnSalirAltaVendedores, &QPushButton::clicked, this, [this] { close(); });
    // clicked comes only from the user. Code that calls setChecked, as LimpiarCaptura does, has to
    // call rgpClaveClick itself to bring the panel in step.
    connect(u->rbClaveSi, &QRadioButton::clicked, this, [this] { rgpClaveClick(); });
    connect(u->rbClaveNo, &QRadioButton::clicked, this, [this] { rgpClaveClick(); });
    // Unlike clicked, this signal also fires when code moves the index, which is why
    // LimpiarCaptura empties TipoComision after setting the list and MostrarVendedor blocks the
    // signal.
    connect(u->cbxTipoComision, &QComboBox::currentIndexChanged, this, [this] { cbxTipoComisionChange(); });
    // These handlers also cover leaving an edit with Tab or the mouse, which the Enter hooks
    // further down do not see.
    connect(u->edtNomVendedor, &QLineEdit::editingFinished, this, [this] { edtNomVendedorExit(); });
    connect(u->edtClave, &QLineEdit::editingFinished, this, [this] { edtClaveExit(); });
    connect(u->edtPassword, &QLineEdit::editingFinished, this, [this] { edtPasswordExit(); });
    connect(u->edtPassword2, &QLineEdit::editingFinished, this, [this] { edtPassword2Exit(); });

    using qv::ui::onEnter;
    onEnter(u->edtNumVendedor, [this] { edtNumVendedorKeyPress(); });
    // With a blank name the focus stays here, so Enter cannot carry the user past the one text a
    // new salesman must have.
    onEnter(u->edtNomVendedor, [u] {
        if (!u->edtNomVendedor->text().trimmed().isEmpty()) enfoca(u->edtCalle);
    });
    qv::ui::enterMovesFocus({u->edtCalle, u->edtNumExterior, u->edtNumInterior, u->edtColonia, u->edtCodigoPostal,
                             u->edtLocalidad, u->cbxEntidadFederativa, u->cbxPais});
    onEnter(u->dtpFechaRegistro, [u] { enfoca(u->edtNumVendedor); });
    // When the login edits are hidden there is nothing left to capture, so Enter goes straight to
    // the save button.
    auto despuesDeComision = [u] {
        if (disponibleAltaVendedores(u->edtClave))
            u->edtClave->setFocus();
        else
            u->btnGuardar->setFocus();
    };
    // The list is read again first because Enter may come without any change of index: after
    // LimpiarCaptura it shows "Ninguna" while TipoComision is still empty. "Ninguna" skips the
    // percentage; the other entries lead to it.
    onEnter(u->cbxTipoComision, [this, u, despuesDeComision] {
        cbxTipoComisionChange();
        if (TipoComision.isEmpty()) return;
        if (TipoComision.trimmed().toUpper() != QLatin1String("NINGUNA"))
            enfoca(u->edtPorcComision);
        else
            despuesDeComision();
    });
    onEnter(u->edtPorcComision, despuesDeComision);
    // The exit handler is called by hand so that ClaveVendedor holds the present text before it is
    // tested. The password hook works the same way.
    onEnter(u->edtClave, [this, u] {
        edtClaveExit();
        if (!ClaveVendedor.isEmpty()) enfoca(u->edtPassword);
    });
    onEnter(u->edtPassword, [this, u] {
        edtPasswordExit();
        if (!PasswordVendedor.isEmpty()) enfoca(u->edtPassword2);
    });
    onEnter(u->edtPassword2, [u] {
        if (!u->edtPassword2->text().isEmpty()) u->btnGuardar->setFocus();
    });
    qv::ui::enterClicks(u->btnGuardar);
    qv::ui::enterClicks(u->btnSalirAltaVendedores);
    // Has to run before the window is shown: the clearing in FormShow looks up its default entries
    // in the lists filled here.
    FormCreate();
}

TfrmAltaVendedores::~TfrmAltaVendedores() {
    // Clears the pointer only if it names this window; the end of one window must not hide another
    // that is still open.
    if (frmAltaVendedores == this) frmAltaVendedores = nullptr;
}

void TfrmAltaVendedores::FormCreate() {
    auto *u = ui.get();
    SiguienteNumero();
    qv::ui::Lista paises(u->cbxPais), estados(u->cbxEntidadFederativa);
    func->LlenaPaises(paises);
    func->LlenaEntidadesFederativas(estados);
    u->cbxTipoComision->clear();
    u->cbxTipoComision->addItems({QStringLiteral("[Seleccione]"), QStringLiteral("Venta realizada"),
                                  QStringLiteral("Venta cobrada"), QStringLiteral("Ninguna")});
    // The first entry is a prompt and not a type, and the save refuses index 0 for a new salesman.
    // The clearing on show then moves the list to "Ninguna".
    u->cbxTipoComision->setCurrentIndex(0);
    // Looked up once per window. With 0 or less the save registers no new salesman, not even one
    // without a login.
    IDTipoUsuario = func->IDTipoUsuario(QStringLiteral("Vendedor"));
}

// The proposal and the insert must use this same scope; otherwise the number shown and the number
// taken would come from different series.
qv::db::Numbering::Scope TfrmAltaVendedores::AmbitoNumero() const {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal}};
}

// The number a new salesman of the company and branch would take now (1 for
// the first); the save takes the real one.
void TfrmAltaVendedores::SiguienteNumero() {
    // The proposal is kept apart from NumVendedor, which follows the edit, so that the save can
    // tell an accepted proposal from a number the user typed.
    NumeroPropuesto = qv::db::Numbering::shown(dbmAdministrativo->cnnAdministrativo, QStringLiteral("vendedores"),
                                               QStringLiteral("numvendedor"), AmbitoNumero());
    NumVendedor = int(NumeroPropuesto);
    ui->edtNumVendedor->setText(QString::number(NumVendedor));
}

void TfrmAltaVendedores::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance on restoring a minimized
    // window. Reacting to them would wipe a capture in progress.
    if (!event->spontaneous()) FormShow();
}

void TfrmAltaVendedores::FormShow() {
    LimpiarCaptura();
    ui->edtNumVendedor->setFocus();
}

// Leaves the number edit and NumVendedor alone on purpose of its callers: a lookup that finds
// nothing keeps the number typed, and btnLimpiarClick proposes a new one before calling this.
void TfrmAltaVendedores::LimpiarCaptura() {
    auto *u = ui.get();
    // From here on no salesman counts as loaded, so a save inserts; an empty capture can therefore
    // not overwrite the salesman shown before.
    Cargado.olvida();
    u->dtpFechaRegistro->setDate(QDate::currentDate());
    for (QLineEdit *e :
         {u->edtNomVendedor, u->edtCalle, u->edtNumExterior, u->edtNumInterior, u->edtColonia, u->edtCodigoPostal,
          u->edtLocalidad, u->edtPorcComision, u->edtClave, u->edtPassword, u->edtPassword2})
        e->clear();
    // A default missing from the list gives -1, which is raised to 0, the entry that lugar reads
    // as no choice.
    u->cbxEntidadFederativa->setCurrentIndex(
        std::max(indiceDe(u->cbxEntidadFederativa, QStringLiteral("Nuevo León")), 0));
    u->cbxPais->setCurrentIndex(std::max(indiceDe(u->cbxPais, QStringLiteral("México")), 0));
    // Moving the index can fire cbxTipoComisionChange and fill TipoComision, so the field has to
    // be cleared after this line and not before it.
    u->cbxTipoComision->setCurrentIndex(indiceDe(u->cbxTipoComision, QStringLiteral("NINGUNA")));
    TipoComision.clear();
    PorcComision = qv::Currency();
    ClaveVendedor.clear();
    PasswordVendedor.clear();
    u->rbClaveNo->setChecked(true);
    // setChecked emits no clicked, so the login panel is hidden by this call.
    rgpClaveClick();
    u->btnGuardar->setText(QStringLiteral("Guardar"));
}

// Also the last step of a successful save, which leaves the window ready for the next salesman.
void TfrmAltaVendedores::btnLimpiarClick() {
    SiguienteNumero();
    LimpiarCaptura();
    ui->edtNumVendedor->setFocus();
}

void TfrmAltaVendedores::edtNumVendedorKeyPress() {
    NumVendedor = enteroAltaVendedores(ui->edtNumVendedor->text());
    // Blank text, letters, zero and negative numbers end here without a query, and what is shown
    // stays.
    if (NumVendedor <= 0) return;
    qv::db::Query &q = qry->VendedoresporNum;
    q.close();
    q.bind(QStringLiteral("pNumVendedor"), NumVendedor);
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.open();
    if (q.eof()) {
        // An unknown number is the start of a new salesman: the identifier goes to 0, the rest of
        // the capture is emptied and the number typed remains for the save.
        q.close();
        IDVendedor = 0;
        LimpiarCaptura();
        ui->edtNomVendedor->setFocus();
        return;
    }
    // MostrarVendedor reads the current row of this same query, so the query may be closed only
    // afterwards.
    MostrarVendedor();
    q.close();
}

// The salesman of the open number query, address included: what is shown
// is what the change check compares with (a salesman shown and saved
// untouched is no change).
void TfrmAltaVendedores::MostrarVendedor() {
    auto *u = ui.get();
    qv::db::Query &q = qry->VendedoresporNum;
    IDVendedor = q.field(QStringLiteral("idvendedor")).asInteger();
    // Ties the identifier to its number. The save asks for the identifier by the number on screen,
    // so both must come from the same row.
    Cargado.carga(IDVendedor, q.field(QStringLiteral("numvendedor")).asInteger());
    auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
    u->edtCalle->setText(t("domicilio"));
    u->edtNumExterior->setText(t("numexterior"));
    u->edtNumInterior->setText(t("numinterior"));
    u->edtColonia->setText(t("colonia"));
    const int cp = q.field(QStringLiteral("codigopostal")).asInteger();
    // A stored 0 shows as blank, and enteroAltaVendedores turns the blank back into 0, so an
    // untouched postal code is not taken for a change.
    u->edtCodigoPostal->setText(cp > 0 ? QString::number(cp) : QString());
    u->edtLocalidad->setText(t("localidad"));
    // A place saved as the "Mexico" default shows as no choice.
    u->cbxEntidadFederativa->setCurrentIndex(std::max(indiceDe(u->cbxEntidadFederativa, t("estado").trimmed()), 0));
    u->cbxPais->setCurrentIndex(std::max(indiceDe(u->cbxPais, t("pais").trimmed()), 0));
    u->dtpFechaRegistro->setDate(q.field(QStringLiteral("fecharegistro")).asDateTime().date());
    NomVendedor = q.field(QStringLiteral("nomvendedor")).asString().trimmed();
    u->edtNomVendedor->setText(NomVendedor);
    NumVendedor = q.field(QStringLiteral("numvendedor")).asInteger();
    TipoComision = q.field(QStringLiteral("tipocomision")).asString();
    {
        // Without the blocker the handler would replace the stored type with the text of the list,
        // or with nothing when the type is not in it and the index becomes -1.
        const QSignalBlocker b(u->cbxTipoComision);
        u->cbxTipoComision->setCurrentIndex(indiceDe(u->cbxTipoComision, TipoComision.trimmed()));
    }
    PorcComision = q.field(QStringLiteral("porcentajecomision")).asCurrency();
    u->edtPorcComision->setText(qv::conMascara(PorcComision));
    ClaveVendedor = q.field(QStringLiteral("nomusuario")).asString().trimmed();
    // setText does not emit editingFinished, so the edit and the field behind it are both set
    // here.
    u->edtClave->setText(ClaveVendedor);
    // The stored password is a hash: the edits hold it (masked) so that an
    // unchanged password goes back as it was.
    PasswordVendedor = q.field(QStringLiteral("password")).asString();
    u->edtPassword->setText(PasswordVendedor);
    u->edtPassword2->setText(PasswordVendedor);
    // The caption only informs: what the save does depends on Cargado and the number, never on
    // this text.
    u->btnGuardar->setText(QStringLiteral("Modificar"));
    // Showing a salesman is enough for him to be given back on close, even if nothing is saved. It
    // comes last because it copies fields set above.
    recuerdaVendedor();
}

// Copies the present fields, so it must run after they hold the final identifier, number and name,
// and before btnLimpiarClick puts the next number in NumVendedor.
void TfrmAltaVendedores::recuerdaVendedor() {
    idDevuelto_ = IDVendedor;
    numDevuelto_ = NumVendedor;
    nomDevuelto_ = NomVendedor;
}

// Another salesman of the company and branch already has the name: the
// unique name of the register would refuse it at saving.
void TfrmAltaVendedores::edtNomVendedorExit() {
    NomVendedor = ui->edtNomVendedor->text().trimmed();
    if (NomVendedor.isEmpty()) return;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idvendedor FROM vista_vendedores_datos_completos WHERE nomvendedor = :n "
                                   "AND idempresa = :e AND idsucursal = :s AND idvendedor <> :v"));
    q.bind(QStringLiteral("n"), NomVendedor);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    // Leaves out the salesman's own row, so a loaded salesman who keeps his name raises no notice.
    // The notice itself stops nothing; the user can go on.
    q.bind(QStringLiteral("v"), IDVendedor);
    q.open();
    if (!q.eof())
        qv::ui::message(QStringLiteral(
            "Ya se encuentra un vendedor con este nombre, verifique que no se trate del mismo vendedor"));
}

void TfrmAltaVendedores::cbxTipoComisionChange() {
    // The prompt "[Seleccione]" is copied like any other entry; the text is empty only when no
    // entry is current. The save therefore tests the index as well.
    TipoComision = ui->cbxTipoComision->currentIndex() >= 0 ? ui->cbxTipoComision->currentText() : QString();
}

void TfrmAltaVendedores::rgpClaveClick() {
    // Changes visibility only. Texts typed in the login edits stay, and for a new salesman it is
    // the radio button that decides whether the save uses them.
    ui->pnlClave->setVisible(ui->rbClaveSi->isChecked());
}

void TfrmAltaVendedores::edtClaveExit() {
    ClaveVendedor = ui->edtClave->text().trimmed();
}

void TfrmAltaVendedores::edtPasswordExit() {
    PasswordVendedor = ui->edtPassword->text().trimmed();
}

void TfrmAltaVendedores::edtPassword2Exit() {
    if (PasswordVendedor != ui->edtPassword2->text())
        qv::ui::message(QStringLiteral("La contraseña debe ser la misma"));
}

// The edit holds a date alone, so the time is fixed at midnight.
QDateTime TfrmAltaVendedores::fechaRegistro() const {
    return QDateTime(ui->dtpFechaRegistro->date(), QTime(0, 0));
}

// Compares the edits with the row as the database has it now, read again by identifier. False
// means either no difference or no such row, and only the latter gives a message; the caller stops
// in both cases. As a side effect it refreshes the name, commission type, key and password fields
// that the update then sends.
bool TfrmAltaVendedores::HayCambios() {
    auto *u = ui.get();
    qv::db::Query &q = qry->VendedoresporID;
    q.close();
    q.bind(QStringLiteral("pIDVendedor"), IDVendedor);
    q.open();
    if (q.eof()) {
        q.close();
        qv::ui::message(QStringLiteral("No se localizó al vendedor seleccionado"));
        return false;
    }
    auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
    cbxTipoComisionChange();
    edtClaveExit();
    edtPasswordExit();
    NomVendedor = u->edtNomVendedor->text().trimmed();
    // Values are compared in the form they are saved in and not as shown. A state stored as
    // "Mexico" shows as index 0, lugar gives "Mexico" again and nothing differs; the percentage is
    // compared as an amount, so the way it is written does not matter.
    const bool cambio =
        NomVendedor != t("nomvendedor").trimmed() || u->edtCalle->text() != t("domicilio") ||
        u->edtNumExterior->text() != t("numexterior") || u->edtNumInterior->text() != t("numinterior") ||
        u->edtColonia->text() != t("colonia") ||
        enteroAltaVendedores(u->edtCodigoPostal->text()) != q.field(QStringLiteral("codigopostal")).asInteger() ||
        u->edtLocalidad->text() != t("localidad") || lugar(u->cbxEntidadFederativa) != t("estado") ||
        lugar(u->cbxPais) != t("pais") ||
        u->dtpFechaRegistro->date() != q.field(QStringLiteral("fecharegistro")).asDateTime().date() ||
        TipoComision != t("tipocomision") ||
        qv::importeDeTexto(u->edtPorcComision->text()) != q.field(QStringLiteral("porcentajecomision")).asCurrency() ||
        ClaveVendedor != t("nomusuario").trimmed() || u->edtPassword->text().trimmed() != t("password");
    q.close();
    return cambio;
}

// The branch for a loaded salesman ends in its own return; everything after it registers a new
// one. The checks run in order, and the first that fails gives its message, moves the focus and
// leaves the capture as typed.
void TfrmAltaVendedores::btnGuardarClick() {
    auto *u = ui.get();
    // Returns nothing, so "return falla(...)" can report and leave in one statement. A null widget
    // means there is no edit to go to.
    auto falla = [](const char *texto, QWidget *foco) {
        qv::ui::message(QString::fromUtf8(texto));
        if (foco) enfoca(foco);
    };
    if (u->edtNumVendedor->text().trimmed().isEmpty()) {
        NumVendedor = 0;
        return falla("El vendedor a registrar debe tener un número clave asignado", u->edtNumVendedor);
    }
    bool ok = false;
    // The number is read again from the edit because it may have been changed without Enter, in
    // which case no lookup ran for it.
    ok = qv::ui::esEnteroEn(u->edtNumVendedor, NumVendedor);
    if (!ok || NumVendedor <= 0)
        return falla("El número del vendedor debe ser un número entero mayor a cero", u->edtNumVendedor);
    // Only the salesman the lookup loaded is modified, and only while the
    // number shown is still his: any other number is a new salesman.
    if (const qint64 cargado = Cargado.idCon(NumVendedor); cargado > 0) {
        IDVendedor = int(cargado);
        // Must come before the update, since it is what brings the name, type and key fields up to
        // date.
        if (!HayCambios()) return;
        if (qv::ui::confirmYesNoCancel(
                QStringLiteral("Se actualizará la información del vendedor ¿Desea continuar?")) != qv::ui::Answer::Yes)
            return;
        PorcComision = qv::importeDeTexto(u->edtPorcComision->text());
        PasswordVendedor = u->edtPassword->text().trimmed();
        if (func->ModVendedores(IDVendedor, NomVendedor, TipoComision, PorcComision, ClaveVendedor, PasswordVendedor,
                                dbmAdministrativo->NomUsuario, QDateTime::currentDateTime(), 0) > 0) {
            // The clearing two lines below replaces NumVendedor, so the salesman has to be
            // remembered first.
            recuerdaVendedor();
            qv::ui::message(QStringLiteral("Se actualizó correctamente la información del vendedor"));
            btnLimpiarClick();
        } else {
            qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
        }
        return;
    }
    // Drops the identifier of a salesman loaded earlier, so that it cannot remain in the field if
    // one of the checks below ends the save.
    IDVendedor = 0;
    if (IDTipoUsuario <= 0)
        return falla("No está seleccionado el tipo de usuario, consulte con su Administrador", nullptr);
    NomVendedor = u->edtNomVendedor->text().trimmed();
    if (NomVendedor.isEmpty()) return falla("Registre el nombre del vendedor", u->edtNomVendedor);
    Estado = lugar(u->cbxEntidadFederativa);
    Pais = lugar(u->cbxPais);
    CodigoPostal = enteroAltaVendedores(u->edtCodigoPostal->text());
    PorcComision = qv::importeDeTexto(u->edtPorcComision->text());
    cbxTipoComisionChange();
    // The prompt has a text of its own, so testing for an empty type is not enough; index 0 is
    // refused too.
    if (TipoComision.trimmed().isEmpty() || u->cbxTipoComision->currentIndex() == 0)
        return falla("Seleccione un tipo de comisión", u->cbxTipoComision);
    // "Ninguna" passes with a percentage of 0. "Venta realizada" or "Venta cobrada" needs one
    // above 0.
    if (TipoComision.trimmed().toUpper() != QLatin1String("NINGUNA") && PorcComision <= qv::Currency())
        return falla("Capture un porcentaje válido para la comisión del vendedor", u->edtPorcComision);
    const bool conClave = u->rbClaveSi->isChecked();
    if (conClave) {
        if (u->edtClave->text().trimmed().isEmpty()) return falla("Escriba una clave para el vendedor", u->edtClave);
        // Taken untrimmed so that the next test also catches a space at either end: " ana" is
        // refused and not silently changed. The password is handled the same way.
        ClaveVendedor = u->edtClave->text();
        if (ClaveVendedor.contains(QLatin1Char(' ')))
            return falla("La clave para el vendedor no debe tener espacios vacíos", u->edtClave);
        if (u->edtPassword->text().trimmed().isEmpty())
            return falla("Escriba la contraseña para el vendedor", u->edtPassword);
        PasswordVendedor = u->edtPassword->text();
        if (PasswordVendedor == ClaveVendedor)
            return falla("La clave y la contraseña deben de ser diferentes", u->edtPassword);
        if (PasswordVendedor.contains(QLatin1Char(' ')))
            return falla("La contraseña para el vendedor no debe tener espacios vacíos", u->edtPassword);
        if (u->edtPassword2->text().trimmed().isEmpty())
            return falla("Escriba la confirmación de la contraseña", u->edtPassword2);
        if (u->edtPassword2->text() != PasswordVendedor)
            return falla("La contrseña y la confirmación deben ser idénticas", u->edtPassword2);
        // Asked last, once the checks that need only the edits have passed.
        if (!func->NomUsuarioDisponible(ClaveVendedor))
            return falla("Esa clave ya está asignada, favor capturar otra", u->edtClave);
    } else {
        // Without a login the salesman keeps no key or password.
        ClaveVendedor.clear();
        PasswordVendedor.clear();
    }
    Tfunc::Vendedor v;
    v.numVendedor = NumVendedor;
    v.tipoComision = TipoComision;
    v.porcentajeComision = PorcComision;
    v.nomVendedor = NomVendedor;
    v.domicilio = u->edtCalle->text();
    v.numExterior = u->edtNumExterior->text();
    v.numInterior = u->edtNumInterior->text();
    v.colonia = u->edtColonia->text();
    v.codigoPostal = CodigoPostal;
    v.localidad = u->edtLocalidad->text();
    v.estado = Estado;
    v.pais = Pais;
    v.fechaRegistro = fechaRegistro();
    v.nomUsuario = ClaveVendedor;
    v.password = PasswordVendedor;
    // The number the save takes: the proposal, or the next one when another
    // clerk took it meanwhile; a number typed instead is saved as typed.
    const qint64 tecleado = NumVendedor;
    qint64 numero = tecleado;
    // altaNumerada calls the function with the number to try and leaves the final one in numero.
    // If 8 was proposed and taken meanwhile, the salesman may end up with 9.
    IDVendedor = qv::data::altaNumerada(dbmAdministrativo->cnnAdministrativo, QStringLiteral("vendedores"),
                                        QStringLiteral("numvendedor"), AmbitoNumero(), 1, NumeroPropuesto, numero,
                                        [&](qint64 n) {
                                            // Set on each call because the number tried may differ
                                            // from the one put in the record above.
                                            v.numVendedor = int(n);
                                            return func->AltaVendedores(v);
                                        });
    if (IDVendedor <= 0) {
        // The capture stays on screen after a failure, so the user can correct it and save again.
        IDVendedor = 0;
        qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
        return;
    }
    NumVendedor = int(numero);
    // The notice makes sense only for an accepted proposal; a number the user typed is not
    // exchanged for another.
    if (tecleado == NumeroPropuesto)
        if (const QString aviso = qv::db::Numbering::takenNotice(tecleado, numero, QStringLiteral("el vendedor"));
            !aviso.isEmpty())
            qv::ui::message(aviso);
    // Done before the login is registered, so the caller gets the salesman even if that next step
    // fails.
    recuerdaVendedor();
    if (conClave) {
        // The login carries the identifier of the salesman, so it can only be registered after
        // him. A failure is reported, and the salesman stays registered.
        IDUsuario = func->AltaUsuariosConta(ClaveVendedor, PasswordVendedor, false, false, false, false,
                                            dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal,
                                            dbmAdministrativo->IDCliente, 0, IDTipoUsuario, 0,
                                            dbmAdministrativo->IDUsuarioCliente, IDVendedor);
        if (IDUsuario <= 0) qv::ui::message(QStringLiteral("Hubo un error en el registro de la clave"));
    }
    // The printed invoice needs just one salesman, so the window closes and hands him over. For
    // the other callers, "Prefactura" included, it stays open for more captures.
    if (Origen.trimmed() != QLatin1String("Facturas-Clientes")) {
        qv::ui::message(QStringLiteral("Se registró exitosamente el vendedor"));
        btnLimpiarClick();
    } else {
        close();
    }
}

void TfrmAltaVendedores::closeEvent(QCloseEvent *event) {
    // The hand-over runs inside the close event, while the window and its fields still exist.
    FormClose();
    QWidget::closeEvent(event);
}

// The printed invoice and the pre-invoice take the salesman last saved or
// shown; the other callers (and the menu) get nothing, and so do these two
// when the user closes without saving or looking one up (their salesman
// stays as it was).
void TfrmAltaVendedores::FormClose() {
    if (entregado_) return;
    // Marked before the other tests, so the first close settles the matter and a later close event
    // cannot deliver a second time.
    entregado_ = true;
    const QString origen = Origen.trimmed();
    if (!Receptor || (origen != QLatin1String("Facturas-Clientes") && origen != QLatin1String("Prefactura"))) return;
    if (idDevuelto_ <= 0) return;
    VendedorDevuelto d;
    d.origen = origen;
    d.idVendedor = idDevuelto_;
    d.numVendedor = numDevuelto_;
    d.nomVendedor = nomDevuelto_;
    Receptor->RecibeVendedor(d);
}
