/*
 * Finds a customer by name or by RFC, shows the details and gives the customer to the calling
 * window on close. FormShow fills the lists and fixes the type filter; typing afterwards asks the
 * database again through Coincidencias. Choosing an entry runs one of the two loaders, which drop
 * the previous choice, keep the full row in Cliente and derive the address fields from it.
 * FormClose builds its answer from that row and IDCliente. The opener has to set TipoCliente and
 * IDMoneda before showing the window, because the lists depend on them, and Origen before it
 * closes.
 */
#include "parties/TfrmBusquedaClientes.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/db/TextoBusqueda.h"
#include "platform/ui/EnterKey.h"
#include "parties/ReceptorCliente.h"
#include "ui_TfrmBusquedaClientes.h"

#include <QCloseEvent>
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <QShowEvent>

// Null again once the window is destroyed, which happens by itself after closing.
TfrmBusquedaClientes *frmBusquedaClientes = nullptr;

namespace {
// Object names of the edits that CargarClientePorNombre empties before each load. They are looked
// up by text, so renaming one in the form without changing it here leaves old data on screen
// without any error.
const QStringList kCamposNombre = {"edtNumCliente1", "edtRFC2",        "edtDomicilio2", "edtNumExterior2",
                                   "edtNumInterior2", "edtColonia2",   "edtCodigoPostal2", "edtLocalidad2",
                                   "edtDelegacion",  "edtEstado2",     "edtCorreo",     "edtTelefonos"};

// How many matches the list under the edit offers at most: enough to pick
// from, few enough to show at once whatever the catalogue's size.
constexpr int kMaxCoincidencias = 200;

// The list under the edit shows what the database found for the text typed:
// it filters nothing itself (the database already compared without accents
// or capitals, which the completer's own prefix match cannot do).
class ListaDelServidor : public QCompleter {
public:
    using QCompleter::QCompleter;
    // The completer matches rows by the prefix this returns. One empty piece is a prefix of any
    // text, so all the rows of the model are offered.
    QStringList splitPath(const QString &) const override { return {QString()}; }
};
}  // namespace

TfrmBusquedaClientes::TfrmBusquedaClientes(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmBusquedaClientes>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    // The default for openers that say nothing; it decides which of the two neighbourhood columns
    // is preferred when a customer is loaded by name.
    EsUbicacionCP = false;
    // Each keystroke asks the database for the customers whose name, number
    // or RFC holds the text typed, accents and capitals aside (one query over
    // the search index); the list under the edit shows what it found.
    for (QComboBox *c : {ui->cbxNomCliente, ui->cbxNomClienteDes, ui->cbxRFCCliente}) {
        // Model and completer are children of the combo box and go away with it; the lambda below
        // may keep plain pointers because its signal comes from that same combo box.
        auto *modelo = new QStringListModel(c);
        auto *comp = new ListaDelServidor(modelo, c);
        comp->setCompletionMode(QCompleter::PopupCompletion);
        comp->setCaseSensitivity(Qt::CaseInsensitive);
        c->setCompleter(comp);
        // textEdited is emitted for typing only. Clearing the edit from code, as
        // rgpBusquedaClienteClick does, therefore starts no query.
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, c, modelo, comp](const QString &texto) {
            // Blank text empties the list without asking the database; its pattern would otherwise
            // match every customer.
            modelo->setStringList(texto.trimmed().isEmpty() ? QStringList() : Coincidencias(c, texto));
            // The popup is opened by hand after the model has changed, and hidden when nothing
            // matched, so that earlier matches do not linger under the new text.
            if (modelo->rowCount() > 0) comp->complete();
            else if (comp->popup()) comp->popup()->hide();
        });
    }
    connect(ui->rbNombre, &QRadioButton::clicked, this, [this] { rgpBusquedaClienteClick(); });
    connect(ui->rbRFC, &QRadioButton::clicked, this, [this] { rgpBusquedaClienteClick(); });
    connect(ui->rbRemitente, &QRadioButton::clicked, this, [this] { rgpTipoCteTransClick(); });
    connect(ui->rbDestinatario, &QRadioButton::clicked, this, [this] { rgpTipoCteTransClick(); });
    // Also fires when code moves the index, so whoever only fills or resets the lists must block
    // it. An index of -1 is a valid call and just clears the choice.
    connect(ui->cbxNomCliente, &QComboBox::currentIndexChanged, this,
            [this] { CargarClientePorNombre(ui->cbxNomCliente); });
    connect(ui->cbxNomClienteDes, &QComboBox::currentIndexChanged, this,
            [this] { CargarClientePorNombre(ui->cbxNomClienteDes); });
    connect(ui->cbxRFCCliente, &QComboBox::currentIndexChanged, this, [this] { CargarClientePorRFC(); });
    connect(ui->btnSalida, &QPushButton::clicked, this, &TfrmBusquedaClientes::btnSalidaClick);
    // Escape closes by the same path as the button, so a customer already chosen is still handed
    // over.
    ui->btnSalida->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QComboBox *c : {ui->cbxNomCliente, ui->cbxNomClienteDes, ui->cbxRFCCliente})
        qv::ui::onEnter(c, [this, c] {
            // The entry typed in full counts as chosen.
            const int i = c->findText(c->currentText(), Qt::MatchFixedString);
            // Moving the index runs the loader through the signal, so the row is already in
            // Cliente when close() reaches FormClose. A text that is no full entry leaves the
            // choice as it was. findText with this flag ignores capitals.
            if (i >= 0 && i != c->currentIndex()) c->setCurrentIndex(i);
            close();
        });
    qv::ui::enterClicks(ui->btnSalida);
}

TfrmBusquedaClientes::~TfrmBusquedaClientes() {
    // Only the window the pointer names may reset it.
    if (frmBusquedaClientes == this) frmBusquedaClientes = nullptr;
}

void TfrmBusquedaClientes::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Restoring the window from the system's side must not refill the lists and lose the choice.
    if (!event->spontaneous()) FormShow();
}

void TfrmBusquedaClientes::FormShow() {
    ui->rgpTipoCteTrans->setVisible(false);
    const QString clave = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    const bool fletera = clave == QStringLiteral("FLETERA") || clave == QStringLiteral("AUTOTRANSPORTES") ||
                         clave == QStringLiteral("TRANSPORTES") || clave == QStringLiteral("TRANSPORTE");
    if (TipoCliente.trimmed().isEmpty() && fletera) {
        ui->rgpTipoCteTrans->setVisible(true);
        ui->rbRemitente->setChecked(true);
        TipoCliente = QStringLiteral("Todos");
    }
    const QString tipo = TipoCliente.trimmed().toUpper();
    // With an empty type no condition is added, and the lists hold the active customers of every
    // type in that currency.
    QString sql = QStringLiteral("SELECT idcliente, tipocliente, numcliente, nomcliente, rfc FROM "
                                 "vista_clientes_datos_completos WHERE estadoregistro = 'Activo' AND idmoneda = :m");
    if (tipo == QStringLiteral("TODOS"))
        sql += QStringLiteral(" AND tipocliente IN ('Remitente', 'Destinatario')");
    else if (!tipo.isEmpty())
        sql += QStringLiteral(" AND tipocliente = :t");
    if (tipo == QStringLiteral("REMITENTE")) {
        ui->rbRemitente->setChecked(true);
        ui->cbxNomCliente->setVisible(true);
        ui->cbxNomClienteDes->setVisible(false);
    } else if (tipo == QStringLiteral("DESTINATARIO")) {
        ui->rbDestinatario->setChecked(true);
        ui->cbxNomCliente->setVisible(false);
        ui->cbxNomClienteDes->setVisible(true);
    }
    // Kept apart from TipoCliente, which changes when the user switches between sender and
    // receiver. The search while typing thus goes on covering the same types as the lists filled
    // here.
    filtroTipo_ = tipo.isEmpty() ? QString() : tipo == QStringLiteral("TODOS") ? QStringLiteral("TODOS") : TipoCliente;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql + QStringLiteral(" ORDER BY tipocliente, numcliente"));
    q.bind(QStringLiteral("m"), IDMoneda);
    // The condition must mirror the one that added :t to the statement, so that the parameter is
    // bound exactly when it exists.
    if (!tipo.isEmpty() && tipo != QStringLiteral("TODOS")) q.bind(QStringLiteral("t"), TipoCliente);
    QStringList nombres, destinatarios, rfcs;
    for (q.open(); !q.eof(); q.next()) {
        // The form "name - number" is a contract: CargarClientePorNombre cuts it apart again and
        // Coincidencias builds the same text. A change to one needs a change to all three.
        const QString entrada = q.field(QStringLiteral("nomcliente")).asString() + QStringLiteral(" - ") +
                                q.field(QStringLiteral("numcliente")).asString();
        // Receivers go to a list of their own and all other types to the first one, while the RFC
        // list takes everybody.
        if (q.field(QStringLiteral("tipocliente")).asString().trimmed().toUpper() == QStringLiteral("DESTINATARIO"))
            destinatarios << entrada;
        else
            nombres << entrada;
        rfcs << q.field(QStringLiteral("rfc")).asString();
    }
    // The lists keep themselves in alphabetical order; duplicates stay.
    for (QStringList *l : {&nombres, &destinatarios, &rfcs}) l->sort(Qt::CaseInsensitive);
    // Adding entries to an empty combo box selects the first one. Without the blockers that would
    // load a customer nobody chose.
    const QSignalBlocker b1(ui->cbxNomCliente), b2(ui->cbxNomClienteDes), b3(ui->cbxRFCCliente);
    ui->cbxNomCliente->clear();
    ui->cbxNomCliente->addItems(nombres);
    ui->cbxNomClienteDes->clear();
    ui->cbxNomClienteDes->addItems(destinatarios);
    ui->cbxRFCCliente->clear();
    ui->cbxRFCCliente->addItems(rfcs);
    ui->rbNombre->setChecked(true);
    // setChecked emits no clicked, so the reset is called here; it leaves the lists without a
    // current entry and the window without a customer.
    rgpBusquedaClienteClick();
    if (tipo == QStringLiteral("TODOS")) {
        ui->rbRemitente->setChecked(true);
        // The lists are already filled with both types by now. From here the type has to match the
        // button checked above, because the loader by name filters with it.
        TipoCliente = QStringLiteral("Remitente");
    }
    // Only one of the two name lists is shown at a time, depending on the type, and the focus goes
    // to that one.
    if (ui->cbxNomCliente->isVisibleTo(this)) ui->cbxNomCliente->setFocus();
    else ui->cbxNomClienteDes->setFocus();
}

// Returns entries written exactly as in the combo box that asks, so that the Enter hook can find
// the text picked among its items.
QStringList TfrmBusquedaClientes::Coincidencias(QComboBox *lista, const QString &texto) const {
    // The text typed is a plain piece of the search text: its LIKE wildcards
    // count as themselves.
    QString patron = qv::db::textoBusqueda(texto.trimmed());
    // The escape sign has to be doubled first; done last, it would also double the signs just put
    // before % and _. For example, "5%_!" becomes "5!%!_!!".
    patron.replace(QLatin1Char('!'), QStringLiteral("!!"))
        .replace(QLatin1Char('%'), QStringLiteral("!%"))
        .replace(QLatin1Char('_'), QStringLiteral("!_"));
    QString sql = QStringLiteral("SELECT nomcliente, numcliente, rfc FROM clientes WHERE idmoneda = :m "
                                 "AND estadoregistro = 'Activo' AND busqueda LIKE :p ESCAPE '!'");
    if (filtroTipo_ == QStringLiteral("TODOS"))
        sql += QStringLiteral(" AND tipocliente IN ('Remitente', 'Destinatario')");
    else if (!filtroTipo_.isEmpty())
        sql += QStringLiteral(" AND tipocliente = :t");
    // The name lists split the receivers of waybills from everybody else,
    // as the lists filled on show do.
    if (lista == ui->cbxNomClienteDes) sql += QStringLiteral(" AND tipocliente = 'Destinatario'");
    else if (lista == ui->cbxNomCliente) sql += QStringLiteral(" AND tipocliente <> 'Destinatario'");
    sql += QStringLiteral(" ORDER BY busqueda LIMIT %1").arg(kMaxCoincidencias);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("m"), IDMoneda);
    // The signs at both ends let the text match anywhere in the search column and not just at its
    // start. They are added after the escaping, so they keep their meaning as wildcards.
    q.bind(QStringLiteral("p"), QLatin1Char('%') + patron + QLatin1Char('%'));
    if (!filtroTipo_.isEmpty() && filtroTipo_ != QStringLiteral("TODOS")) q.bind(QStringLiteral("t"), filtroTipo_);
    QStringList out;
    for (q.open(); !q.eof(); q.next()) {
        if (lista == ui->cbxRFCCliente)
            out << q.field(QStringLiteral("rfc")).asString();
        else
            out << q.field(QStringLiteral("nomcliente")).asString() + QStringLiteral(" - ") +
                       q.field(QStringLiteral("numcliente")).asString();
    }
    return out;
}

// Switching between name and RFC starts the search afresh: both groups are emptied, and IDCliente
// goes to 0 so that no customer counts as chosen.
void TfrmBusquedaClientes::rgpBusquedaClienteClick() {
    const bool porNombre = ui->rbNombre->isChecked();
    ui->gbxNomCliente->setVisible(porNombre);
    ui->gbxRFCCliente->setVisible(!porNombre);
    for (QComboBox *c : {ui->cbxNomCliente, ui->cbxNomClienteDes, ui->cbxRFCCliente}) {
        // Blocked so that resetting the index does not run the loaders for each list.
        const QSignalBlocker b(c);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // findChildren also reaches the edits inside the combo boxes. The read-only test limits the
    // clearing to the edits that display data.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->isReadOnly()) e->clear();
    IDCliente = 0;
}

// Besides swapping the lists it sets TipoCliente, which narrows the next load by name to the type
// on screen.
void TfrmBusquedaClientes::rgpTipoCteTransClick() {
    const bool remitente = ui->rbRemitente->isChecked();
    TipoCliente = remitente ? QStringLiteral("Remitente") : QStringLiteral("Destinatario");
    ui->cbxNomCliente->setVisible(remitente);
    ui->cbxNomClienteDes->setVisible(!remitente);
}

// Both loaders call this before they query, so a search that finds no row ends with IDCliente at 0
// and not with the previous customer.
void TfrmBusquedaClientes::LimpiaElegido() {
    Cliente.clear();
    IDCliente = 0;
    DomicilioCompleto.clear();
    ColoniaCliente.clear();
    CodigoPostalCliente.clear();
    MetodoPago.clear();
    NumCtaPago.clear();
}

void TfrmBusquedaClientes::LeeMetodoPago() {
    // Without a customer there is nothing to read, and LimpiaElegido has already emptied both
    // fields.
    if (IDCliente <= 0) return;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT metodopago, numctapago FROM vista_clientes_metodo_pago WHERE idcliente = :c"));
    q.bind(QStringLiteral("c"), IDCliente);
    q.open();
    // A customer without a row in the view gets empty texts; with several rows, the first one
    // counts.
    MetodoPago = q.eof() ? QString() : q.field(QStringLiteral("metodopago")).asString();
    NumCtaPago = q.eof() ? QString() : q.field(QStringLiteral("numctapago")).asString();
}

namespace {
// Turns the current row into a map with lowercase keys, so the lookups do not depend on how the
// driver writes the column names. The whole row is kept, since FormClose passes it on.
QVariantMap filaBusquedaClientes(qv::db::Query &q) {
    QVariantMap f;
    for (const QString &n : q.fieldNames()) f.insert(n.toLower(), q.field(n).value());
    return f;
}
// Pads with zeros on the left: "6400" becomes "06400". Blank stays blank, so a missing code does
// not turn into "00000", and a text longer than five is not cut.
QString cp5(const QString &cp) {
    QString t = cp.trimmed();
    if (!t.isEmpty()) t = t.rightJustified(5, QLatin1Char('0'));
    return t;
}
}  // namespace

void TfrmBusquedaClientes::CargarClientePorNombre(QComboBox *lista) {
    // With no current entry the text is empty, no hyphen is found, and the method does no more
    // than clear the previous choice.
    const QString entrada = lista->currentIndex() >= 0 ? lista->itemText(lista->currentIndex()) : QString();
    for (const QString &n : kCamposNombre)
        if (auto *e = findChild<QLineEdit *>(n)) e->clear();
    LimpiaElegido();
    // The last hyphen is the one that separates the number, since the name may contain others.
    // "ABC - NORTE - 15" gives the name "ABC - NORTE", after chopping the space before the hyphen,
    // and the number 15.
    const int guion = int(entrada.lastIndexOf(QLatin1Char('-')));
    if (guion > 0) {
        const QString nombre = entrada.left(guion).chopped(1);
        const int numero = entrada.mid(guion + 1).trimmed().toInt();
        QString sql = QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE idempresa = :e AND "
                                     "idmoneda = :m AND nomcliente = :n AND numcliente = :num");
        // Tells apart customers of different types that share a name and number.
        if (!TipoCliente.trimmed().isEmpty()) sql += QStringLiteral(" AND tipocliente = :t");
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("m"), IDMoneda)
            .bind(QStringLiteral("n"), nombre)
            .bind(QStringLiteral("num"), numero);
        if (!TipoCliente.trimmed().isEmpty()) q.bind(QStringLiteral("t"), TipoCliente);
        q.open();
        if (!q.eof()) {
            Cliente = filaBusquedaClientes(q);
            auto s = [this](const char *c) { return Cliente.value(QString::fromLatin1(c)).toString(); };
            IDCliente = Cliente.value(QStringLiteral("idcliente")).toInt();
            const QString col = s("colonia"), nomcol = s("nomcolonia");
            // Both columns may name the neighbourhood. EsUbicacionCP decides which is tried first,
            // and the other fills in when that one is blank.
            ColoniaCliente = EsUbicacionCP ? (nomcol.trimmed().isEmpty() ? col : nomcol)
                                           : (col.trimmed().isEmpty() ? nomcol : col);
            // The field gets the padded five digits, while the edit below shows the column as it
            // is stored.
            CodigoPostalCliente = cp5(s("codigopostalstr"));
            ui->edtNumCliente1->setText(s("numcliente"));
            ui->edtRFC2->setText(s("rfc"));
            ui->edtDomicilio2->setText(s("domicilio"));
            ui->edtColonia2->setText(ColoniaCliente);
            ui->edtCodigoPostal2->setText(s("codigopostalstr"));
            ui->edtLocalidad2->setText(s("localidad"));
            ui->edtEstado2->setText(s("estado"));
            ui->edtNumExterior2->setText(s("numexterior"));
            ui->edtNumInterior2->setText(s("numinterior"));
            ui->edtDelegacion->setText(s("delegacion"));
            ui->edtCorreo->setText(s("email"));
            ui->edtTelefonos->setText(s("telefono1") + QLatin1Char(' ') + s("telefono2") + QLatin1Char(' ') +
                                      s("telefono3"));
            // Builds the address on one line and leaves out blank parts together with their
            // separators. Street "Juárez", numbers "120" and "4", neighbourhood "Centro", city
            // "Monterrey", state "Nuevo León" and code "64000" give "Juárez # 120 4, COL. Centro
            // Monterrey, Nuevo León C.P. 64000".
            QString d = s("domicilio");
            if (!s("numexterior").trimmed().isEmpty()) d += QStringLiteral(" # ") + s("numexterior");
            if (!s("numinterior").trimmed().isEmpty()) d += QLatin1Char(' ') + s("numinterior");
            if (!ColoniaCliente.trimmed().isEmpty()) d += QStringLiteral(", COL. ") + ColoniaCliente;
            // The locality is used only when there is no delegación, so the two never appear
            // together.
            if (!s("delegacion").trimmed().isEmpty()) d += QLatin1Char(' ') + s("delegacion");
            else if (!s("localidad").trimmed().isEmpty()) d += QLatin1Char(' ') + s("localidad");
            if (!s("estado").trimmed().isEmpty()) d += QStringLiteral(", ") + s("estado");
            // The numeric column decides whether there is a code at all, and the text column
            // supplies the digits to print.
            if (Cliente.value(QStringLiteral("codigopostal")).toInt() > 0)
                d += QStringLiteral(" C.P. ") + s("codigopostalstr");
            DomicilioCompleto = d;
        }
    }
    // Runs after the load because it needs the new IDCliente; when no row was found it returns at
    // once.
    LeeMetodoPago();
}

void TfrmBusquedaClientes::CargarClientePorRFC() {
    const int i = ui->cbxRFCCliente->currentIndex();
    // Clears only the display edits of the RFC group; the edit of the combo box, which holds the
    // user's text, is not read-only and stays.
    for (QLineEdit *e : ui->gbxRFCCliente->findChildren<QLineEdit *>())
        if (e->isReadOnly()) e->clear();
    const QString domicilio = DomicilioCompleto;
    LimpiaElegido();
    DomicilioCompleto = domicilio;
    if (i >= 0) {
        // Several customers can share an RFC. The order makes the choice repeatable: the one with
        // the lowest identifier is shown.
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE UPPER(rfc) = UPPER(:r) "
                                       "ORDER BY idcliente"));
        q.bind(QStringLiteral("r"), ui->cbxRFCCliente->itemText(i));
        q.open();
        if (!q.eof()) {
            Cliente = filaBusquedaClientes(q);
            auto s = [this](const char *c) { return Cliente.value(QString::fromLatin1(c)).toString(); };
            IDCliente = Cliente.value(QStringLiteral("idcliente")).toInt();
            ColoniaCliente = s("nomcolonia").trimmed().isEmpty() ? s("colonia") : s("nomcolonia");
            CodigoPostalCliente = cp5(s("codigopostalstr"));
            ui->edtNumCliente2->setText(s("numcliente"));
            ui->edtNomCliente2->setText(s("nomcliente"));
            ui->edtDomicilio3->setText(s("domicilio"));
            ui->edtColonia3->setText(ColoniaCliente);
            ui->edtCodigoPostal3->setText(s("codigopostalstr"));
            ui->edtLocalidad3->setText(s("localidad"));
            ui->edtEstado3->setText(s("estado"));
            ui->edtNumExterior3->setText(s("numexterior"));
            ui->edtNumInterior3->setText(s("numinterior"));
            ui->edtDelegacionRFC->setText(s("delegacion"));
            ui->edtCorreoRFC->setText(s("email"));
            ui->edtTelefonosRFC->setText(s("telefono1") + QLatin1Char(' ') + s("telefono2") + QLatin1Char(' ') +
                                         s("telefono3"));
        }
    }
    LeeMetodoPago();
}

void TfrmBusquedaClientes::btnSalidaClick() { close(); }

void TfrmBusquedaClientes::closeEvent(QCloseEvent *event) {
    // Delivered before the base class handles the event, while the chosen row is still there to be
    // read.
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmBusquedaClientes::FormClose() {
    // An opener that set no Origen gets no answer. The flag keeps a second close event from
    // delivering the customer again.
    if (entregado_ || Origen.trimmed().isEmpty()) return;
    entregado_ = true;
    // A receiver set by the opener comes first; otherwise the parent serves if it implements the
    // interface. With neither, the window closes without a delivery.
    ReceptorCliente *receptor = Receptor ? Receptor : dynamic_cast<ReceptorCliente *>(parentWidget());
    if (!receptor) return;
    ClienteDevuelto c;
    c.origen = Origen.trimmed();
    // The receiver is called even when nobody was chosen, with an identifier of 0 and no row, so
    // it has to test idCliente before using the rest.
    c.idCliente = IDCliente;
    c.numCliente = Cliente.value(QStringLiteral("numcliente")).toInt();
    c.nomCliente = Cliente.value(QStringLiteral("nomcliente")).toString();
    c.rfcCliente = Cliente.value(QStringLiteral("rfc")).toString();
    c.tipoCliente = Cliente.value(QStringLiteral("tipocliente")).toString();
    c.esUbicacionCP = EsUbicacionCP;
    c.claveColonia = Cliente.value(QStringLiteral("clavecolonia")).toString();
    if (IDCliente > 0) c.fila = Cliente;
    receptor->RecibeCliente(c);
}
