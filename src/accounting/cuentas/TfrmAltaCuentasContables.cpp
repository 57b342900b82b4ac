/*
 * Builds the window that adds accounts to a company's chart: major accounts under a title on one
 * tab, subaccounts under a major account on the other. Moving through the tree runs
 * trvCuentasClick, which loads the current node's account into Cuenta, picks the matching tab and
 * proposes the next free number. Both save handlers validate first, then write the account and its
 * SAT code through guardaCuentaEnUnidad, and append a tree node once that reports no error. A
 * double click hands the account to a single modification window, and CuentaModificada brings the
 * tree in line with a changed account. Cuenta is shared state, so leeCuenta has to run before code
 * that relies on it.
 */
#include "accounting/cuentas/TfrmAltaCuentasContables.h"

#include "accounting/cuentas/ArbolCuentas.h"
#include "accounting/cuentas/GuardadoCuenta.h"
#include "accounting/cuentas/TfrmModCtaContables.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "shell/menu/AyudaDocumento.h"
#include "ui_TfrmAltaCuentasContables.h"

#include <QShowEvent>
#include <QStandardItemModel>

// Points to the open window or is null; the destructor resets it, since the window deletes itself
// on closing.
TfrmAltaCuentasContables *frmAltaCuentasContables = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCuentasContables, frmAltaCuentasContables)

namespace {

// Fixed names of major accounts whose subaccounts can't be edited or added from this window.
// EsCuentaDeModulo trims and upper-cases the name it looks up, so entries here must be in capitals
// and without outer blanks.
const QStringList kMayoresDeModulo{"BANCOS",
                                   "CLIENTES",
                                   "CLIENTES DOLARES",
                                   "ANTICIPOS A PROVEEDORES BIENES",
                                   "ANTICIPOS A PROVEEDORES BIENES DOLARES",
                                   "ANTICIPOS A PROVEEDORES SERVICIOS",
                                   "ANTICIPOS A PROVEEDORES SERVICIOS DOLARES",
                                   "PROVEEDORES DE BIENES",
                                   "PROVEEDORES DE BIENES DOLARES",
                                   "PROVEEDORES DE SERVICIOS",
                                   "PROVEEDORES DE SERVICIOS DOLARES"};
// Parents that take no subaccounts here. The comparison with the parent's fixed name is exact,
// with no trimming or change of case, and it comes after the EsCuentaDeModulo test in
// btnAgregarSubClick.
const QStringList kSinSubcuentas{"BANCOS", "CLIENTES", "PROVEEDORES DE BIENES", "PROVEEDORES DE SERVICIOS",
                                 "PROVEEDORES OTROS"};

// Looked up on each call instead of being stored, so dbmAdministrativo has to exist before a query
// of this file runs.
qv::db::Connection &cnn() {
    return dbmAdministrativo->cnnAdministrativo;
}

void msg(const QString &t) {
    qv::ui::message(t);
}

// A whole number typed in an edit: a text that is not one stops the save
// with the conversion message.
bool enteroAltaCuentasContables(const QString &texto, int &valor) {
    bool ok = false;
    // " 12 " gives 12, while "12.5", an empty text or a number too large for an int fail. On
    // failure valor becomes 0, so callers must test the result and not the number.
    valor = texto.trimmed().toInt(&ok);
    if (!ok) msg(QStringLiteral("'%1' no es un valor entero válido").arg(texto.trimmed()));
    return ok;
}

// Chooses the entry equal to the text, ignoring case; the first when none.
void eligeTexto(QComboBox *c, const QString &texto) {
    // MatchFixedString compares the whole text without regard to case. Falling back to entry 0
    // selects "[Seleccione]", which the save handler treats as nothing chosen.
    const int i = c->findText(texto.trimmed(), Qt::MatchFixedString);
    c->setCurrentIndex(i >= 0 ? i : 0);
}

}  // namespace

// Returns 0 both when the list has no current entry and when its blank first entry is chosen.
// Callers therefore test for an id above 0 rather than look at the index.
int IdElegido(const QComboBox *lista) {
    return lista->currentIndex() < 0 ? 0 : lista->currentData().toInt();
}

// Refills a SAT list with a blank entry of id 0 followed by "code - name" entries that carry the
// SAT account's id as data. With primerNivel it lists the major accounts; otherwise the accounts
// below idCtaMayor, and an idCtaMayor of 0 leaves just the blank entry.
void LlenaListaSAT(QComboBox *lista, bool primerNivel, int idCtaMayor) {
    // Clearing and refilling would emit currentIndexChanged, which on a first-level list reloads
    // the second-level lists and on a second-level list rewrites the selection label.
    const QSignalBlocker b(lista);
    lista->clear();
    lista->addItem(QString(), 0);
    if (primerNivel || idCtaMayor > 0) {
        qv::db::Query q(cnn(), primerNivel
                                   ? QStringLiteral("SELECT idcuentasat, codigoagrupador, nombrecuenta FROM "
                                                    "conta_general.\"catalogo cuentas sat\" WHERE esctamayor = 1 "
                                                    "ORDER BY codigoagrupador")
                                   : QStringLiteral("SELECT idcuentasat, codigoagrupador, nombrecuenta FROM "
                                                    "conta_general.\"catalogo cuentas sat\" WHERE idctamayor = :m "
                                                    "ORDER BY codigoagrupador"));
        // The first-level query has no :m parameter, so the value is bound for the second-level
        // one alone.
        if (!primerNivel) q.bind(QStringLiteral("m"), idCtaMayor);
        for (q.open(); !q.eof(); q.next())
            lista->addItem(q.field(QStringLiteral("codigoagrupador")).asString() + QStringLiteral(" - ") +
                               q.field(QStringLiteral("nombrecuenta")).asString(),
                           q.field(QStringLiteral("idcuentasat")).asInteger());
    }
    lista->setCurrentIndex(0);
}

QString TextoPorcentaje(qv::Rate valor) { return valor.toShortString(); }

TfrmAltaCuentasContables::TfrmAltaCuentasContables(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaCuentasContables>()) {
    ui->setupUi(this);
    // Closing destroys the window along with its tree model and modification window, so reopening
    // it starts from a new object.
    setAttribute(Qt::WA_DeleteOnClose);
    Arbol = new QStandardItemModel(this);
    ui->trvCuentas->setModel(Arbol);
    ui->trvCuentas->setStyleSheet(QStringLiteral("QTreeView::item:selected { background: red; color: white; }"));
    // setModel gives the view a new selection model, so this connection must come after it.
    // currentChanged also fires for arrow keys and for changes made by code, not just for mouse
    // clicks.
    connect(ui->trvCuentas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { trvCuentasClick(); });
    connect(ui->trvCuentas, &QTreeView::doubleClicked, this, [this] { trvCuentasDblClick(); });
    connect(ui->pgcTitulo, &QTabWidget::currentChanged, this, [this] { pgcTituloChange(); });
    connect(ui->chkTieneIEPS, &QCheckBox::clicked, this, [this] { chkTieneIEPSClick(); });
    connect(ui->btnRegistarCuenta, &QPushButton::clicked, this, [this] { btnRegistarCuentaClick(); });
    connect(ui->btnAgregarSub, &QPushButton::clicked, this, [this] { btnAgregarSubClick(); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(ui->btnActualizar, &QPushButton::clicked, this, [this] { btnActualizarClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    ui->btnCancelar->setShortcut(QKeySequence(Qt::Key_Escape));
    // Both first-level lists refill both second-level lists.
    for (QComboBox *c : {ui->cbxCtaMayorSAT, ui->cbxCtaMayorSATSub})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { LlenaCuentasSAT(IdElegido(c)); });
    // Both tabs share one label, which shows the entry of whichever second-level list changed
    // last.
    for (QComboBox *c : {ui->cbxCuentasSAT, ui->cbxCuentasSATSub})
        connect(c, &QComboBox::currentIndexChanged, this,
                [this, c] { ui->lblCuentaSATSel->setText(c->currentText()); });
    // textEdited fires for the user's typing and not for setText, so the replacement below doesn't
    // call this handler again. setText moves the cursor to the end, hence the saved position,
    // which lets the user type in the middle of a name.
    connect(ui->edtNomCta, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int p = ui->edtNomCta->cursorPosition();
            ui->edtNomCta->setText(t.toUpper());
            ui->edtNomCta->setCursorPosition(p);
        }
    });

    // Enter goes on in capture order once the field holds something.
    auto lleno = [](QLineEdit *e) { return !e->text().trimmed().isEmpty(); };
    qv::ui::onEnter(ui->edtNomCta, [=, this] {
        if (lleno(ui->edtNomCta)) ui->edtNumCta->setFocus();
    });
    qv::ui::onEnter(ui->edtNumCta, [=, this] {
        if (lleno(ui->edtNumCta)) ui->cbxNaturaleza->setFocus();
    });
    // Capture order of the major account tab. The loop casts each entry but the last to QComboBox,
    // so a widget of another type may stand only at the end, where it just receives the focus.
    const QList<QWidget *> mayor{ui->cbxNaturaleza,  ui->cbxTipoCuenta, ui->cbxTitulo,
                                 ui->cbxCtaMayorSAT, ui->cbxCuentasSAT, ui->btnRegistarCuenta};
    for (int i = 0; i + 1 < mayor.size(); ++i) {
        auto *c = static_cast<QComboBox *>(mayor[i]);
        QWidget *sig = mayor[i + 1];
        qv::ui::onEnter(c, [c, sig] {
            // Index 0 is "[Seleccione]" or the blank entry, so Enter stays on the list until a
            // real choice is made.
            if (c->currentIndex() > 0) sig->setFocus();
        });
    }
    qv::ui::onEnter(ui->edtSubNombre, [=, this] {
        if (lleno(ui->edtSubNombre)) ui->edtNumSubcuenta->setFocus();
    });
    qv::ui::onEnter(ui->edtNumSubcuenta, [=, this] {
        if (lleno(ui->edtSubNombre) && lleno(ui->edtNumSubcuenta)) ui->chkEsExenta->setFocus();
    });
    qv::ui::onEnter(ui->chkEsExenta, [this] { ui->chkEsTasaCero->setFocus(); });
    qv::ui::onEnter(ui->chkEsTasaCero, [this] { ui->chkTieneIEPS->setFocus(); });
    qv::ui::onEnter(ui->chkTieneIEPS, [this] {
        // The rate field is hidden while the box is unticked, and a hidden field can't usefully
        // take the focus, so Enter then skips to chkSinRFC.
        if (ui->edtPorcIEPS->isVisible() && ui->edtPorcIEPS->isEnabled())
            ui->edtPorcIEPS->setFocus();
        else
            ui->chkSinRFC->setFocus();
    });
    qv::ui::onEnter(ui->edtPorcIEPS, [=, this] {
        if (lleno(ui->edtSubNombre) && lleno(ui->edtNumSubcuenta)) ui->chkSinRFC->setFocus();
    });
    qv::ui::onEnter(ui->chkSinRFC, [this] { ui->cbxCtaMayorSATSub->setFocus(); });
    qv::ui::onEnter(ui->cbxCtaMayorSATSub, [this] {
        if (ui->cbxCtaMayorSATSub->currentIndex() > 0) ui->cbxCuentasSATSub->setFocus();
    });
    qv::ui::onEnter(ui->cbxCuentasSATSub, [this] {
        if (ui->cbxCuentasSATSub->currentIndex() > 0) ui->btnAgregarSub->setFocus();
    });
    for (QPushButton *b : {ui->btnRegistarCuenta, ui->btnAgregarSub, ui->btnCancelar}) qv::ui::enterClicks(b);
    // Runs last because it fills lists and may switch the tab, which needs the model and the
    // connections in place.
    FormCreate();
}

TfrmAltaCuentasContables::~TfrmAltaCuentasContables() {
    // Clears the global pointer only if it still refers to this object, so destroying an older
    // window doesn't drop a newer one.
    if (frmAltaCuentasContables == this) frmAltaCuentasContables = nullptr;
}

// One-time setup called from the constructor. It appends to the lists without clearing them, so a
// second call would duplicate their entries; values that must be reset on each showing belong in
// FormShow.
void TfrmAltaCuentasContables::FormCreate() {
    ui->edtNomCta->clear();
    LlenaArbolCuentas();
    ui->edtNumCta->setText(QString::number(func->MaxPosicionCtaMayor() + 1));
    ui->cbxNaturaleza->addItems(
        {QStringLiteral("[Seleccione]"), QStringLiteral("Deudora"), QStringLiteral("Acreedora")});
    ui->cbxTipoCuenta->addItems({QStringLiteral("[Seleccione]"), QStringLiteral("Orden"), QStringLiteral("Balance"),
                                 QStringLiteral("Capital Contable"), QStringLiteral("Resultados")});
    // Entry 0 carries id 0 and stands for no choice. The entries after it carry account ids, but
    // btnRegistarCuentaClick looks the title up again by its text.
    ui->cbxTitulo->addItem(QStringLiteral("[Seleccione]"), 0);
    qv::db::Query q(cnn(), QStringLiteral("SELECT idcuentacontable, nomcuentacontable FROM vista_cuentas_contables "
                                          "WHERE idempresa = :e AND idantecesor = 0 AND esctatitulo = 1 "
                                          "ORDER BY nomcuentacontable"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (q.open(); !q.eof(); q.next())
        ui->cbxTitulo->addItem(q.field(QStringLiteral("nomcuentacontable")).asString(),
                               q.field(QStringLiteral("idcuentacontable")).asInteger());
    for (QComboBox *c : {ui->cbxNaturaleza, ui->cbxTipoCuenta, ui->cbxTitulo}) c->setCurrentIndex(0);
    ui->pgcTitulo->setCurrentWidget(ui->tbsCtaMayor);
    ui->chkEsExenta->setChecked(false);
    ui->chkEsTasaCero->setChecked(false);
}

void TfrmAltaCuentasContables::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A spontaneous show event comes from the window system, for instance on restoring a minimized
    // window. Skipping it keeps what the user has typed and the chosen tab.
    if (!event->spontaneous()) FormShow();
}

// Returns the tax boxes and the IEPS rate to their empty state. setChecked doesn't emit clicked,
// so chkTieneIEPSClick isn't run and no rate prompt appears.
void TfrmAltaCuentasContables::limpiaChecks() {
    for (QCheckBox *c : {ui->chkEsExenta, ui->chkEsTasaCero, ui->chkTieneIEPS}) c->setChecked(false);
    ui->edtPorcIEPS->clear();
    ui->edtPorcIEPS->setVisible(false);
    ui->lbledtPorcIEPS->setVisible(false);
    PorcIEPS = qv::Rate();
}

void TfrmAltaCuentasContables::FormShow() {
    limpiaChecks();
    {
        // Keeps pgcTituloChange from running for this switch; the focus is set explicitly below.
        const QSignalBlocker b(ui->pgcTitulo);
        ui->pgcTitulo->setCurrentWidget(ui->tbsCtaMayor);
    }
    ui->trvCuentas->setVisible(true);
    ui->edtNomCta->setFocus();
    LlenaCtasMayorSAT();
}

void TfrmAltaCuentasContables::focoPagina() {
    if (ui->pgcTitulo->currentWidget() == ui->tbsSubcuentas)
        ui->edtSubNombre->setFocus();
    else
        ui->edtNomCta->setFocus();
}

// Runs when the user changes tab and when code does so without blocking signals. The tree is read
// again only if it is empty, so a plain tab change keeps the nodes and the selection.
void TfrmAltaCuentasContables::pgcTituloChange() {
    ui->trvCuentas->setVisible(true);
    if (Arbol->rowCount() == 0) LlenaArbolCuentas();
    if (ui->pgcTitulo->currentWidget() == ui->tbsSubcuentas) limpiaChecks();
    focoPagina();
}

void TfrmAltaCuentasContables::LlenaArbolCuentas() {
    ArbolCuentas::Llena(*Arbol, ArbolCuentas::LeeEmpresa(cnn(), dbmAdministrativo->IDEmpresa));
    ArbolCuentas::AbreTitulos(*ui->trvCuentas);
}

void TfrmAltaCuentasContables::LlenaCtasMayorSAT() {
    LlenaListaSAT(ui->cbxCtaMayorSAT, true, 0);
    LlenaListaSAT(ui->cbxCtaMayorSATSub, true, 0);
    // Major id 0 empties both second-level lists down to the blank entry, matching the first-level
    // lists, which have just gone back to blank. Their refill is signal-blocked, so this doesn't
    // happen by itself.
    LlenaCuentasSAT(0);
}

void TfrmAltaCuentasContables::LlenaCuentasSAT(int idCtaMayorSAT) {
    LlenaListaSAT(ui->cbxCuentasSAT, false, idCtaMayorSAT);
    LlenaListaSAT(ui->cbxCuentasSATSub, false, idCtaMayorSAT);
}

// Clears the fields after a major account is saved. cbxCtaMayorSAT keeps its choice, so
// cbxCuentasSAT stays filled for the next account of the same SAT group.
void TfrmAltaCuentasContables::LimpiaCtaMayor() {
    ui->edtNomCta->clear();
    for (QComboBox *c : {ui->cbxNaturaleza, ui->cbxTipoCuenta, ui->cbxTitulo, ui->cbxCuentasSAT}) c->setCurrentIndex(0);
}

// Null when the tree has no current node, for example before the first selection; callers must
// check it.
QStandardItem *TfrmAltaCuentasContables::NodoSeleccionado() const {
    const QModelIndex i = ui->trvCuentas->currentIndex();
    return i.isValid() ? Arbol->itemFromIndex(i) : nullptr;
}

// Loads an account of the current company into Cuenta, which is emptied first. If the id isn't
// positive or no row is found, Cuenta.id stays 0, and that is how callers recognise that there is
// no account.
void TfrmAltaCuentasContables::leeCuenta(int id) {
    Cuenta = Seleccion{};
    if (id <= 0) return;
    qv::db::Query q(cnn(),
                    QStringLiteral("SELECT idcuentacontable, nomcuentafijo, idantecesor, esctatitulo, esctamayor, "
                                   "naturaleza, tipocuenta, numcuentacontable, nivelcuenta, nomcuentacontable, "
                                   "porcentajeieps, nomtitulo FROM vista_cuentas_contables "
                                   "WHERE idcuentacontable = :id AND idempresa = :e"));
    q.bind(QStringLiteral("id"), id);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) return;
    Cuenta.id = id;
    Cuenta.nomFijo = q.field(QStringLiteral("nomcuentafijo")).asString();
    Cuenta.idAntecesor = q.field(QStringLiteral("idantecesor")).asInteger();
    Cuenta.esTitulo = q.field(QStringLiteral("esctatitulo")).asBoolean();
    Cuenta.esMayor = q.field(QStringLiteral("esctamayor")).asBoolean();
    Cuenta.naturaleza = q.field(QStringLiteral("naturaleza")).asString();
    Cuenta.tipoCuenta = q.field(QStringLiteral("tipocuenta")).asString();
    Cuenta.numero = q.field(QStringLiteral("numcuentacontable")).asString();
    Cuenta.nivel = q.field(QStringLiteral("nivelcuenta")).asInteger();
    Cuenta.nombre = q.field(QStringLiteral("nomcuentacontable")).asString();
    Cuenta.nomTitulo = q.field(QStringLiteral("nomtitulo")).asString();
    Cuenta.porcIEPS = q.field(QStringLiteral("porcentajeieps")).asRate();
}

// Synchronises the form with the current node. Besides selection changes, it is called by
// trvCuentasDblClick and after a major account is saved, so it has to give the same result when
// run twice on one node.
void TfrmAltaCuentasContables::trvCuentasClick() {
    limpiaChecks();
    ui->edtNumSubcuenta->clear();
    QStandardItem *n = NodoSeleccionado();
    if (!n) {
        Cuenta = Seleccion{};
        return;
    }
    NombreSel = ArbolCuentas::ParteNombre(n->text());
    ui->lblResultado->setText(NombreSel);
    ui->lblResultadoMay->setText(NombreSel);
    IDPadre = ArbolCuentas::IdDe(n->parent());
    leeCuenta(ArbolCuentas::IdDe(n));
    if (Cuenta.id == 0) {
        ui->edtNumSubcuenta->clear();
        return;
    }
    {
        // Without the blocker, switching tab would run pgcTituloChange and move the focus from the
        // tree to a name field, which would break browsing the tree with the arrow keys.
        const QSignalBlocker b(ui->pgcTitulo);
        // A title can receive major accounts, so its nature, type and name are preset on that tab.
        // Other accounts lead to the subaccount tab.
        if (Cuenta.esTitulo) {
            eligeTexto(ui->cbxNaturaleza, Cuenta.naturaleza);
            eligeTexto(ui->cbxTipoCuenta, Cuenta.tipoCuenta);
            eligeTexto(ui->cbxTitulo, Cuenta.nombre);
            ui->pgcTitulo->setCurrentWidget(ui->tbsCtaMayor);
        } else {
            ui->pgcTitulo->setCurrentWidget(ui->tbsSubcuentas);
        }
    }
    // One above the highest position among the account's direct children: if that is 4, both
    // number fields propose 5. The user may overwrite it before saving.
    const QString siguiente = QString::number(func->MaxPosicionPorAntecesor(Cuenta.id) + 1);
    ui->edtNumSubcuenta->setText(siguiente);
    ui->edtNumCta->setText(siguiente);
}

// Judges the account held in Cuenta, not the node selected in the tree, so Cuenta must be loaded
// first. With no account loaded the answer is false.
bool TfrmAltaCuentasContables::EsCuentaDeModulo() {
    if (Cuenta.id <= 0) return false;
    return kMayoresDeModulo.contains(func->NomCtaMayorFijoPorID(Cuenta.id).trimmed().toUpper());
}

void TfrmAltaCuentasContables::trvCuentasDblClick() {
    // A double click on the node that is already current brings no currentChanged, so the account
    // is read again here to work with its stored values.
    trvCuentasClick();
    if (Cuenta.id <= 0) return;
    // Level 2 is a subaccount. The major account itself, such as "BANCOS" at level 1, can still be
    // opened, while the accounts below it are refused.
    if (Cuenta.nivel == 2 && EsCuentaDeModulo()) {
        msg(QStringLiteral(
            "No puede modificar una cuenta de ese rubro por este medio, vaya al módulo correspondiente"));
        return;
    }
    // One modification window at a time; it never shows one account's
    // values for another: a new double click reloads it.
    if (!frmMod) frmMod = new TfrmModCtaContables(this);
    frmMod->IDCuenta = Cuenta.id;
    // A persistent index follows the node when rows are added or removed around it and turns
    // invalid if the node itself is removed; CuentaModificada checks for that.
    frmMod->Nodo = QPersistentModelIndex(ui->trvCuentas->currentIndex());
    // show() on a window already visible sends no show event, so the reload for the new account
    // has to be called directly. IDCuenta and Nodo are set beforehand for both branches.
    if (frmMod->isVisible())
        frmMod->FormShow();
    else
        frmMod->show();
    frmMod->raise();
}

void TfrmAltaCuentasContables::chkTieneIEPSClick() {
    // The rate starts from zero whichever way the box changes, so an earlier rate can't survive an
    // untick or a cancelled prompt.
    PorcIEPS = qv::Rate();
    ui->edtPorcIEPS->setVisible(false);
    ui->lbledtPorcIEPS->setVisible(false);
    if (!ui->chkTieneIEPS->isChecked()) return;
    ui->edtPorcIEPS->setVisible(true);
    ui->lbledtPorcIEPS->setVisible(true);
    const auto r = qv::ui::inputBox(QStringLiteral("Tasa IEPS"), QStringLiteral("Capture el porcentaje para el IEPS"));
    if (r && !r->trimmed().isEmpty()) {
        try {
            PorcIEPS = qv::tasaDeTexto(*r);
        } catch (const std::exception &) {
            msg(QStringLiteral("'%1' no es un valor numérico válido").arg(r->trimmed()));
            PorcIEPS = qv::Rate();
        }
    }
    // A cancelled, blank or unreadable entry ends as "0.00" with the box still ticked. On saving,
    // btnAgregarSubClick reads the rate from this field and not from PorcIEPS, so a later
    // correction typed here counts.
    ui->edtPorcIEPS->setText(!PorcIEPS.isZero() ? TextoPorcentaje(PorcIEPS) : QStringLiteral("0.00"));
}

void TfrmAltaCuentasContables::btnRegistarCuentaClick() {
    const int empresa = dbmAdministrativo->IDEmpresa;
    if (ui->cbxTitulo->currentIndex() <= 0) {
        msg(QStringLiteral("Seleccione un título para la cuenta"));
        ui->cbxTitulo->setFocus();
        return;
    }
    // Finds the title by name, ignoring case, among the company's level 0 accounts, and returns 0
    // if there is none. It is asked again after the field checks, so the id used for saving comes
    // from the latest reading.
    auto buscaTitulo = [&]() -> int {
        qv::db::Query q(cnn(),
                        QStringLiteral("SELECT idcuentacontable FROM vista_cuentas_contables WHERE idempresa = :e "
                                       "AND nivelcuenta = 0 AND upper(nomcuentacontable) = upper(:n)"));
        q.bind(QStringLiteral("e"), empresa);
        q.bind(QStringLiteral("n"), ui->cbxTitulo->currentText().trimmed());
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("idcuentacontable")).asInteger();
    };
    int idTitulo = buscaTitulo();
    if (idTitulo <= 0) {
        msg(QStringLiteral("No se encontró información para la cuenta título seleccionada, verifique"));
        return;
    }
    const QString nombre = ui->edtNomCta->text().trimmed();
    // Counts accounts directly under the chosen title that meet a condition. The condition is
    // fixed SQL text that must contain :v; the user's value goes in by binding. idTitulo is
    // captured by reference, so later calls use the id read last.
    auto existe = [&](const QString &condicion, const QVariant &valor) {
        qv::db::Query q(cnn(), QStringLiteral("SELECT COUNT(*) AS n FROM vista_cuentas_contables WHERE idempresa = :e "
                                              "AND idantecesor = :t AND ") +
                                   condicion);
        q.bind(QStringLiteral("e"), empresa);
        q.bind(QStringLiteral("t"), idTitulo);
        q.bind(QStringLiteral("v"), valor);
        q.open();
        return q.field(QStringLiteral("n")).asInteger() > 0;
    };
    if (!nombre.isEmpty() && existe(QStringLiteral("upper(nomcuentacontable) = upper(:v)"), nombre)) {
        msg(QStringLiteral("Ya se encuentra este nombre de cuenta en ese mismo nivel, verifique"));
        return;
    }
    if (!nombre.isEmpty() && existe(QStringLiteral("nomcuentafijo = :v"), nombre)) {
        msg(QStringLiteral("Ya se encuentra este nombre fijo de cuenta en ese mismo nivel, verifique"));
        return;
    }
    if (ui->edtNumCta->text().trimmed().isEmpty()) {
        msg(QStringLiteral("Indique el numero de la cuenta para agregar"));
        ui->edtNumCta->setFocus();
        return;
    }
    if (nombre.isEmpty()) {
        msg(QStringLiteral("Indique el nombre de la cuenta para agregar"));
        ui->edtNomCta->setFocus();
        return;
    }
    if (ui->cbxNaturaleza->currentIndex() <= 0) {
        msg(QStringLiteral("Seleccione la naturaleza de la cuenta para agregar"));
        ui->cbxNaturaleza->setFocus();
        return;
    }
    if (ui->cbxTipoCuenta->currentIndex() <= 0) {
        msg(QStringLiteral("Seleccione el tipo de cuenta para agregar"));
        ui->cbxTipoCuenta->setFocus();
        return;
    }
    // The hyphen is refused in names here and in btnAgregarSubClick; SAT entries and messages may
    // still contain it.
    if (nombre.contains(QLatin1Char('-'))) {
        msg(QStringLiteral("El nombre de la cuenta no puede incluir el siguiente caracter /n -"));
        ui->edtNomCta->setFocus();
        return;
    }
    idTitulo = buscaTitulo();
    if (idTitulo <= 0) {
        msg(QStringLiteral("Hubo un error, no se encontró información para el título seleccionado, verifique"));
        return;
    }
    const int numNivel = func->MaxNumNivelCtaMayor() + 1;
    int posicion = 0;
    if (!enteroAltaCuentasContables(ui->edtNumCta->text(), posicion)) return;
    // The number is rebuilt from the parsed value, so "007" is checked and stored as "7" and can't
    // pass as different from an existing 7.
    const QString numero = QString::number(posicion);
    if (existe(QStringLiteral("numcuentacontable = :v"), numero)) {
        msg(QStringLiteral("Ya se encuentra este número de cuenta en ese mismo nivel, verifique"));
        return;
    }
    const int idSAT = IdElegido(ui->cbxCuentasSAT);
    if (idSAT <= 0) {
        msg(QStringLiteral("Debe seleccionar la cuenta SAT que le corresponde"));
        return;
    }
    // The account and its SAT grouping code land together or not at all.
    int id = 0;
    // id is captured by reference because the new tree node needs it afterwards. The SAT link is
    // attempted only once the account has a positive id, and a false result from either step marks
    // the whole unit as failed.
    const QString error = guardaCuentaEnUnidad([&] {
        id = func->AltaCuentas(1, numNivel, posicion, numero, nombre, nombre, ui->cbxNaturaleza->currentText(),
                               ui->cbxTipoCuenta->currentText(), idTitulo, 0, idTitulo, true, false, empresa,
                               dbmAdministrativo->IDSucursal, false, false);
        return id > 0 && func->AltaRelCuentasSAT(id, idSAT) > 0;
    });
    // Success is a null string. An empty but non-null text would still count as an error, so
    // isNull must not be replaced with isEmpty.
    if (!error.isNull()) {
        msg(error);
        msg(QStringLiteral(
            "Hubo errores en el registro de la cuenta, favor de consultar a su administrador de sistemas"));
        return;
    }
    // The new node goes under the title, closed like every major account.
    const QString tituloNombre = ui->cbxTitulo->currentText().trimmed();
    for (int i = 0; i < Arbol->rowCount(); ++i) {
        QStandardItem *t = Arbol->item(i);
        if (t->text().trimmed() == tituloNombre)
            t->appendRow(ArbolCuentas::Nodo({id, 1, numero, ui->edtNomCta->text()}));
    }
    msg(QStringLiteral("Registro exitoso de la cuenta contable"));
    // The fields are cleared only after the node is built, since the node takes its name from
    // edtNomCta.
    limpiaChecks();
    LimpiaCtaMayor();
    ui->edtNumCta->clear();
    // Reloads the current node, which fills the number field just cleared. With the title
    // selected, its nature, type and name are preset again and the next number is proposed, so
    // several accounts can be entered in a row.
    trvCuentasClick();
    ui->edtNomCta->setFocus();
}

void TfrmAltaCuentasContables::btnAgregarSubClick() {
    const QString nombre = ui->edtSubNombre->text().trimmed();
    if (nombre.isEmpty()) {
        msg(QStringLiteral("Indique el nombre de la subcuenta para agregar"));
        ui->edtSubNombre->setFocus();
        return;
    }
    if (nombre.contains(QLatin1Char('-'))) {
        msg(QStringLiteral("El nombre de la subcuenta no puede incluir el siguiente caracter \" - \" "));
        ui->edtSubNombre->setFocus();
        return;
    }
    // Stays at zero when the box is unticked or the field is blank, and the save then writes no
    // IEPS row. Unreadable text stops the save before the database is touched.
    qv::Rate ieps;
    if (ui->chkTieneIEPS->isChecked() && !ui->edtPorcIEPS->text().trimmed().isEmpty()) {
        try {
            ieps = qv::tasaDeTexto(ui->edtPorcIEPS->text());
        } catch (const std::exception &) {
            msg(QStringLiteral("'%1' no es un valor numérico válido").arg(ui->edtPorcIEPS->text().trimmed()));
            return;
        }
    }
    QStandardItem *n = NodoSeleccionado();
    if (!n) return;
    Seleccion padre;
    {
        // leeCuenta writes into Cuenta, so its content is kept aside and put back. padre thus
        // holds fresh values from the database, while the EsCuentaDeModulo test below works on the
        // restored account.
        const Seleccion guardada = Cuenta;
        leeCuenta(ArbolCuentas::IdDe(n));
        padre = Cuenta;
        Cuenta = guardada;
    }
    if (padre.id <= 0) {
        msg(QStringLiteral("No se encontró la cuenta a donde se agregará la subcuenta, verifique"));
        return;
    }
    if (EsCuentaDeModulo()) {
        msg(QStringLiteral(
            "No puede modificar una cuenta de ese rubro por este medio, vaya al módulo correspondiente"));
        return;
    }
    if (kSinSubcuentas.contains(padre.nomFijo)) {
        msg(QStringLiteral("No puede agregar subcuentas a estas Cuentas por este medio"));
        return;
    }
    if (padre.idAntecesor <= 0 || padre.esTitulo) {
        msg(QStringLiteral("La cuenta a donde desea agregar la subcuenta, es cuenta de título, verifique"));
        return;
    }
    // A level 1 parent gives 2, which is allowed; a level 2 parent gives 3, which is refused.
    // Subaccounts therefore can't have subaccounts of their own.
    const int nivel = padre.nivel <= 0 ? 1 : padre.nivel + 1;
    if (nivel >= 3) {
        msg(QStringLiteral("No se puede agregar subcuentas a ese nivel"));
        return;
    }
    // A blank number takes the next position under the parent; a text that isn't a whole number
    // stops the save after its message.
    int posicion = 0;
    if (ui->edtNumSubcuenta->text().trimmed().isEmpty())
        posicion = func->MaxPosicionPorAntecesor(padre.id) + 1;
    else if (!enteroAltaCuentasContables(ui->edtNumSubcuenta->text(), posicion))
        return;
    // Parent "12" with position 3 gives "12.3". This text serves the tree node; AltaSubCtas
    // receives the parent's id and the position instead.
    const QString numero = padre.numero + QStringLiteral(".") + QString::number(posicion);
    const int idSAT = IdElegido(ui->cbxCuentasSATSub);
    if (idSAT <= 0) {
        msg(QStringLiteral("Debe seleccionar una cuenta del catálogo del SAT "));
        ui->cbxCuentasSATSub->setFocus();
        return;
    }
    // The subaccount, its SAT grouping code and its IEPS rate: all or none.
    int id = 0;
    const QString error = guardaCuentaEnUnidad([&] {
        id = func->AltaSubCtas(padre.id, posicion, nombre, ui->chkEsExenta->isChecked(), ui->chkSinRFC->isChecked(),
                               false, ui->chkEsTasaCero->isChecked());
        // Each step runs only if the one before it succeeded. A zero rate satisfies the last
        // condition without writing anything, whereas a rate of 8 needs AltaCuentasIEPS to return
        // a positive id.
        return id > 0 && func->AltaRelCuentasSAT(id, idSAT) > 0 && (ieps <= qv::Rate() || func->AltaCuentasIEPS(id, ieps) > 0);
    });
    if (!error.isNull()) {
        msg(error + QStringLiteral(" Hubo errores en el registro de la subcuenta. "));
        return;
    }
    // Must precede the clearing of edtSubNombre, which supplies the node's name. n is still the
    // node selected when the save began.
    n->appendRow(ArbolCuentas::Nodo({id, 2, numero, ui->edtSubNombre->text()}));
    ui->edtSubNombre->clear();
    ui->cbxCuentasSATSub->setCurrentIndex(0);
    ui->edtSubNombre->setFocus();
    msg(QStringLiteral("Registro exitoso de la subcuenta"));
    limpiaChecks();
    NombreSel.clear();
    // Asked again after the save so that the new subaccount counts: if it took 5 as the highest
    // position, 6 is proposed next.
    ui->edtNumSubcuenta->setText(QString::number(func->MaxPosicionPorAntecesor(padre.id) + 1));
}

// Discards what was typed on both tabs without writing to the database. The tree selection and
// Cuenta stay, and the major account number goes back to the general proposal rather than that of
// the selected title.
void TfrmAltaCuentasContables::btnCancelarClick() {
    ui->edtNomCta->clear();
    for (QComboBox *c : {ui->cbxNaturaleza, ui->cbxTipoCuenta, ui->cbxTitulo}) c->setCurrentIndex(0);
    ui->edtNumCta->setText(QString::number(func->MaxPosicionCtaMayor() + 1));
    ui->edtSubNombre->clear();
    ui->cbxCuentasSAT->setCurrentIndex(0);
    ui->cbxCuentasSATSub->setCurrentIndex(0);
    focoPagina();
}

void TfrmAltaCuentasContables::btnActualizarClick() {
    LlenaArbolCuentas();
}

void TfrmAltaCuentasContables::btnHelpClick() {
    qv::shell::abreDocumentoAyuda(QStringLiteral("TfrmAltaCuentasContables"));
}

// Updates a node after its account has been changed in the database. The text comes from the view
// rather than from the caller, and the two flags tell whether the children must be reloaded and
// whether the node must move to another title.
void TfrmAltaCuentasContables::CuentaModificada(const QPersistentModelIndex &nodo, int idCuenta, bool posicionCambiada,
                                                bool tituloCambiado) {
    // The node may be gone by now, for instance if its row was removed from the model; there is
    // then nothing to update.
    if (!nodo.isValid()) return;
    QStandardItem *n = Arbol->itemFromIndex(nodo);
    if (!n) return;
    qv::db::Query q(cnn(), QStringLiteral("SELECT nivelcuenta, numcuentacontable, nomcuentacontable, esctamayor, "
                                          "idantecesor FROM vista_cuentas_contables WHERE idcuentacontable = :id"));
    q.bind(QStringLiteral("id"), idCuenta);
    q.open();
    if (q.eof()) return;
    const int nivel = q.field(QStringLiteral("nivelcuenta")).asInteger();
    n->setText(ArbolCuentas::TextoNodo(nivel, q.field(QStringLiteral("numcuentacontable")).asString().trimmed(),
                                       q.field(QStringLiteral("nomcuentacontable")).asString().trimmed()));
    const bool mayor = q.field(QStringLiteral("esctamayor")).asBoolean();
    const int idPadre = q.field(QStringLiteral("idantecesor")).asInteger();
    if (posicionCambiada && mayor) {
        // The subaccounts' numbers carry the major account's: reload them.
        n->removeRows(0, n->rowCount());
        // Selects by idctamayor, so it brings the accounts that belong to this major account, and
        // places them directly below it in order of level and position.
        qv::db::Query s(cnn(), QStringLiteral("SELECT idcuentacontable, numcuentacontable, nomcuentacontable FROM "
                                              "vista_cuentas_contables WHERE idempresa = :e AND idsucursal = :s AND "
                                              "idctamayor = :m AND esctamayor = 0 ORDER BY nivelcuenta, posicion"));
        s.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        s.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
        s.bind(QStringLiteral("m"), idCuenta);
        QList<QStandardItem *> hijos;
        for (s.open(); !s.eof(); s.next())
            hijos.append(ArbolCuentas::Nodo({s.field(QStringLiteral("idcuentacontable")).asInteger(), 2,
                                             s.field(QStringLiteral("numcuentacontable")).asString().trimmed(),
                                             s.field(QStringLiteral("nomcuentacontable")).asString().trimmed()}));
        // appendRows makes one row of each item, whereas appendRow with a list would spread them
        // over the columns of a single row. The model owns the nodes from here on.
        if (!hijos.isEmpty()) n->appendRows(hijos);
    }
    if (tituloCambiado && mayor) {
        QStandardItem *nuevo = ArbolCuentas::Busca(*Arbol, idPadre);
        // parent() is null for a top-level item, whose row belongs to the model's invisible root.
        QStandardItem *actual = n->parent() ? n->parent() : Arbol->invisibleRootItem();
        if (nuevo && nuevo != actual) {
            // takeRow detaches the node without deleting it, so its children move along, and
            // appendRow hands it to the new title as the last row. Persistent indexes to the node
            // turn invalid at this point, so later steps must use n instead of nodo.
            const QList<QStandardItem *> fila = actual->takeRow(n->row());
            nuevo->appendRow(fila);
        }
    }
}
