/*
 * Fills a name list and an RFC list with the active suppliers of one company, type and currency,
 * loads the full row of the entry picked, and hands it to the caller on closing. Showing the
 * dialog runs FormShow, which ends in cbxTipoProveedorChange; that refills the lists and clears
 * the picks. A change of index in either list runs Lee, whose result stays in the public fields
 * and in Proveedor until FormClose copies it into a ProveedorDevuelto. The opener must set Origen,
 * TipoProveedor and IDMoneda before the show, since titles and queries read them.
 */
#include "parties/TfrmBusquedaProveedores.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "parties/ReceptorProveedor.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/ModeloLista.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmBusquedaProveedores.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QShowEvent>

TfrmBusquedaProveedores *frmBusquedaProveedores = nullptr;

QV_REGISTRA_VENTANA(TfrmBusquedaProveedores, frmBusquedaProveedores, QV_MODO(Origen), QV_MODO(TipoProveedor),
                    QV_MODO(IDMoneda))

namespace {
// Matched by position with kColumnasNombre: entry 0, edtNumProveedor1, shows numproveedor, and
// entry 1, edtRFC2, shows rfc. muestra walks exactly nine positions, so a field added to one array
// must be added to its partner and to that loop.
const char *const kEditsNombreProv[] = {"edtNumProveedor1", "edtRFC2",          "edtDomicilio2",
                                        "edtColonia2",      "edtCodigoPostal2", "edtLocalidad2",
                                        "edtEstado2",       "edtNumExterior2",  "edtNumInterior2"};
const char *const kEditsRFCProv[] = {"edtNumProveedor2", "edtNomProveedor2", "edtDomicilio3",
                                     "edtColonia3",      "edtCodigoPostal3", "edtLocalidad3",
                                     "edtEstado3",       "edtNumExterior3",  "edtNumInterior3"};
// The columns shown in the display edits, in the order of the edit names.
const char *const kColumnasNombre[] = {"numproveedor", "rfc",    "domicilio",   "colonia",    "codigopostal",
                                       "localidad",    "estado", "numexterior", "numinterior"};
const char *const kColumnasRFC[] = {"numproveedor", "nomproveedor", "domicilio",   "colonia",    "codigopostal",
                                    "localidad",    "estado",       "numexterior", "numinterior"};
}  // namespace

TfrmBusquedaProveedores::TfrmBusquedaProveedores(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmBusquedaProveedores>()) {
    ui->setupUi(this);
    // The object is destroyed after it closes, so the choice has to be delivered from closeEvent,
    // while the fields still exist.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    ui->cbxTipoProveedor->addItems({QStringLiteral("Bienes"), QStringLiteral("Servicios")});
    ui->cbxTipoProveedor->setCurrentIndex(0);
    // The lists drop down with the entries holding what is typed.  Each
    // shows the list model every filled list uses, its texts handed over
    // whole: a catalogue of 100,000 suppliers opens at once (the combo's
    // default item model builds an object per entry).
    for (QComboBox *c : {ui->cbxNomProveedor, ui->cbxRFCProveedor}) {
        // The model must be in place before the completer is built over it, and LlenarListas casts
        // the combo's model back to this type without checking.
        c->setModel(new qv::ui::ModeloLista(c));
        auto *comp = new QCompleter(c->model(), c);
        comp->setFilterMode(Qt::MatchContains);
        comp->setCaseSensitivity(Qt::CaseInsensitive);
        comp->setCompletionMode(QCompleter::PopupCompletion);
        c->setCompleter(comp);
    }
    // activated comes from user action only; code that sets the type's index has to call
    // cbxTipoProveedorChange itself, as FormShow does.
    connect(ui->cbxTipoProveedor, &QComboBox::activated, this, [this] { cbxTipoProveedorChange(); });
    connect(ui->rbNombre, &QRadioButton::clicked, this, [this] { rgpBusquedaProveedorClick(); });
    connect(ui->rbRFC, &QRadioButton::clicked, this, [this] { rgpBusquedaProveedorClick(); });
    // currentIndexChanged also fires when code moves the index. Enter relies on that to load a
    // typed entry, while the methods that empty or refill the lists block the signal so that no
    // look-up runs.
    connect(ui->cbxNomProveedor, &QComboBox::currentIndexChanged, this, [this] { BuscarPorNombre(); });
    connect(ui->cbxRFCProveedor, &QComboBox::currentIndexChanged, this, [this] { BuscarPorRFC(); });
    connect(ui->btnSalida, &QPushButton::clicked, this, &TfrmBusquedaProveedores::btnSalidaClick);
    ui->btnSalida->setShortcut(QKeySequence(Qt::Key_Escape));
    qv::ui::onEnter(ui->cbxTipoProveedor, [this] {
        cbxTipoProveedorChange();
        ui->cbxNomProveedor->setFocus();
    });
    for (QComboBox *c : {ui->cbxNomProveedor, ui->cbxRFCProveedor})
        qv::ui::onEnter(c, [this, c] {
            // The entry typed in full counts as chosen.
            const int i = c->findText(c->currentText().trimmed(), Qt::MatchFixedString);
            // Moving the index runs the look-up at once, so the supplier is loaded before close()
            // delivers it. When the index already matches, the row was read earlier and no second
            // query is made.
            if (i >= 0 && i != c->currentIndex()) c->setCurrentIndex(i);
            close();
        });
    qv::ui::enterClicks(ui->btnSalida);
}

TfrmBusquedaProveedores::~TfrmBusquedaProveedores() {
    // The global is reset only if it still points here, so the end of an older dialog does not
    // wipe the pointer to a newer one.
    if (frmBusquedaProveedores == this) frmBusquedaProveedores = nullptr;
}

void TfrmBusquedaProveedores::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; running FormShow on them would wipe the current choice.
    if (!event->spontaneous()) FormShow();
}

void TfrmBusquedaProveedores::FormShow() {
    // This only warns: the dialog opens all the same, and the queries use IDMoneda as it stands.
    if (IDMoneda <= 0) qv::ui::message(QStringLiteral("No está seleccionado el tipo de moneda"));
    setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE PROVEEDORES ") +
                   func->SimboloMoneda(func->TipoMonedaPorID(IDMoneda)));
    ui->lblTipoProveedor->setVisible(false);
    ui->cbxTipoProveedor->setVisible(false);
    // A type given by the opener keeps the selector hidden and goes straight to the names:
    // "Servicios" selects index 1. With a blank type the selector appears, set to "Bienes", and
    // takes the focus.
    if (!TipoProveedor.trimmed().isEmpty()) {
        const int i = ui->cbxTipoProveedor->findText(TipoProveedor.trimmed());
        if (i >= 0) ui->cbxTipoProveedor->setCurrentIndex(i);
        ui->rbNombre->setChecked(true);
        rgpBusquedaProveedorClick();
        ui->cbxNomProveedor->setFocus();
    } else {
        ui->lblTipoProveedor->setVisible(true);
        ui->cbxTipoProveedor->setVisible(true);
        ui->cbxTipoProveedor->setCurrentIndex(0);
        ui->cbxTipoProveedor->setFocus();
    }
    // Fills the lists for both branches, as setting the index in code does not emit activated.
    cbxTipoProveedorChange();
}

void TfrmBusquedaProveedores::cbxTipoProveedorChange() {
    TipoProveedor = ui->cbxTipoProveedor->currentIndex() >= 0 ? ui->cbxTipoProveedor->currentText() : QString();
    LlenarListas();
    ui->rbNombre->setChecked(true);
    // Called directly because setChecked does not emit clicked. It runs after the refill, so the
    // dialog starts with empty picks.
    rgpBusquedaProveedorClick();
}

void TfrmBusquedaProveedores::LlenarListas() {
    // Only the suppliers of the current company: the look-ups that follow a
    // choice read the current company, so a supplier of another company
    // listed here could never be chosen.
    QString sql = QStringLiteral(
        "SELECT nomproveedor, rfc FROM proveedores WHERE idempresa = :e AND idmoneda = :m "
        "AND estadoregistro = 'Activo'");
    if (!TipoProveedor.isEmpty())
        sql += QStringLiteral(" AND tipoproveedor = :t");
    else {
        ui->lblTipoProveedor->setVisible(true);
        ui->cbxTipoProveedor->setVisible(true);
    }
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql + QStringLiteral(" ORDER BY nomproveedor"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("m"), IDMoneda);
    // Bound under the same condition that added :t to the statement, so that placeholders and
    // values agree.
    if (!TipoProveedor.isEmpty()) q.bind(QStringLiteral("t"), TipoProveedor);
    QStringList nombres, rfcs;
    for (q.open(); !q.eof(); q.next()) {
        nombres << q.field(QStringLiteral("nomproveedor")).asString();
        rfcs << q.field(QStringLiteral("rfc")).asString();
    }
    // Each list is sorted by itself: a name's position says nothing of its RFC's.
    rfcs.sort();
    for (auto [c, l] : {std::pair{ui->cbxNomProveedor, &nombres}, std::pair{ui->cbxRFCProveedor, &rfcs}}) {
        // Replacing the texts and resetting the index would otherwise fire currentIndexChanged and
        // start a look-up in the middle of the refill.
        const QSignalBlocker b(c);
        static_cast<qv::ui::ModeloLista *>(c->model())->ponTextos(std::move(*l));
        c->setCurrentIndex(-1);
    }
}

void TfrmBusquedaProveedores::rgpBusquedaProveedorClick() {
    const bool porNombre = ui->rbNombre->isChecked();
    ui->gbxNomProveedor->setVisible(porNombre);
    ui->gbxRFCProveedor->setVisible(!porNombre);
    for (QComboBox *c : {ui->cbxNomProveedor, ui->cbxRFCProveedor}) {
        const QSignalBlocker b(c);
        if (c->currentIndex() != -1) c->setCurrentIndex(-1);
        // Text typed without picking an entry leaves the index at -1, so the test above does not
        // clear it; this does.
        if (!c->currentText().isEmpty()) c->setEditText(QString());
    }
    // findChildren also returns the editors inside the combos; the read-only test confines the
    // clearing to the display edits.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->isReadOnly()) e->clear();
    IDProveedor = 0;
}

void TfrmBusquedaProveedores::LimpiaElegido() {
    IDProveedor = NumProveedor = IDCuentaAnticipo = IDCuentaAnticipoDlls = 0;
    NomProveedor.clear();
    RFC.clear();
    DiasCondPago = qv::Currency();
    Proveedor.clear();
}

// The column name is spliced into the statement because a placeholder can stand only for a value;
// the callers pass the fixed names nomproveedor and rfc, and the text looked for is bound. If
// several rows match, the lowest idproveedor wins: of ids 12 and 40 under one name, 12 is loaded.
bool TfrmBusquedaProveedores::Lee(const QString &columna, const QString &valor) {
    // Emptied before the query, so a miss cannot leave the previous supplier's data behind.
    LimpiaElegido();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_proveedores_datos_completos WHERE idempresa = :e AND "
                                   "tipoproveedor = :t AND idmoneda = :m AND %1 = :v ORDER BY idproveedor LIMIT 1")
                        .arg(columna));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("t"), TipoProveedor)
        .bind(QStringLiteral("m"), IDMoneda)
        .bind(QStringLiteral("v"), valor);
    q.open();
    if (q.eof()) return false;
    // Keys are lowered because muestra looks the columns up by the lower-case names of the arrays
    // above.
    for (const QString &n : q.fieldNames()) Proveedor.insert(n.toLower(), q.field(n).value());
    IDProveedor = q.field(QStringLiteral("idproveedor")).asInteger();
    NumProveedor = q.field(QStringLiteral("numproveedor")).asInteger();
    NomProveedor = q.field(QStringLiteral("nomproveedor")).asString();
    RFC = q.field(QStringLiteral("rfc")).asString();
    IDCuentaAnticipo = q.field(QStringLiteral("idcuentaanticipo")).asInteger();
    IDCuentaAnticipoDlls = q.field(QStringLiteral("idcuentaanticipodlls")).asInteger();
    DiasCondPago = q.field(QStringLiteral("diascondpago")).asCurrency();
    return true;
}

namespace {
// An empty row yields an empty text for each column, so the same call that shows a supplier also
// blanks the edits when none was found. A name with no matching edit is skipped.
void muestra(QWidget *w, const char *const *edits, const char *const *columnas, const QVariantMap &fila) {
    for (int i = 0; i < 9; ++i)
        if (auto *e = w->findChild<QLineEdit *>(QString::fromLatin1(edits[i])))
            e->setText(fila.value(QString::fromLatin1(columnas[i])).toString());
}
}  // namespace

void TfrmBusquedaProveedores::BuscarPorNombre() {
    const int i = ui->cbxNomProveedor->currentIndex();
    // Index -1 means that nothing is picked; the test comes first, so no query runs for it.
    if (i < 0 || !Lee(QStringLiteral("nomproveedor"), ui->cbxNomProveedor->itemText(i))) LimpiaElegido();
    muestra(this, kEditsNombreProv, kColumnasNombre, Proveedor);
}

void TfrmBusquedaProveedores::BuscarPorRFC() {
    const int i = ui->cbxRFCProveedor->currentIndex();
    if (i < 0 || !Lee(QStringLiteral("rfc"), ui->cbxRFCProveedor->itemText(i))) LimpiaElegido();
    muestra(this, kEditsRFCProv, kColumnasRFC, Proveedor);
}

void TfrmBusquedaProveedores::btnSalidaClick() {
    close();
}

void TfrmBusquedaProveedores::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmBusquedaProveedores::FormClose() {
    // A window can receive more than one close event; the flag keeps the caller from being handed
    // the supplier twice.
    if (entregado_) return;
    entregado_ = true;
    // Worked out before the early returns below, so IDRFC is set even when there is nobody to
    // deliver to. A blank RFC gives 0 without a look-up.
    IDRFC = RFC.trimmed().isEmpty() ? 0 : func->BuscaRFC(RFC);
    if (Origen.isEmpty()) return;  // the menu's opener shows the menu again
    // An explicit Receptor wins over the owner; the cast gives null when there is no owner or it
    // does not implement the interface, and then nothing is delivered.
    ReceptorProveedor *receptor = Receptor ? Receptor : dynamic_cast<ReceptorProveedor *>(parentWidget());
    if (!receptor) return;
    ProveedorDevuelto p;
    p.origen = Origen;
    p.idProveedor = IDProveedor;
    p.numProveedor = NumProveedor;
    p.nomProveedor = NomProveedor;
    p.rfc = RFC;
    p.idRFC = IDRFC;
    p.idMoneda = IDMoneda;
    p.idCuentaAnticipo = IDCuentaAnticipo;
    p.idCuentaAnticipoDlls = IDCuentaAnticipoDlls;
    p.diasCondPago = DiasCondPago;
    // The id decides whether the row travels: after a switch of search mode it is 0 while
    // Proveedor may still hold the earlier row.
    if (IDProveedor > 0) p.fila = Proveedor;
    // Also reached when nothing was chosen; the receiver then sees idProveedor 0 and an empty
    // fila.
    receptor->RecibeProveedor(p);
}
