/*
 * Shows the base chart of accounts as a tree and registers major accounts under its titles and
 * subaccounts under its major accounts. Selecting a node refreshes the selection fields, opens the
 * matching page and proposes the next free number. Each register button validates the input, works
 * out level and number and hands them to registra, which runs the stored procedure; the new node
 * is then added to the tree without reloading it. A double click passes the account's id and a
 * persistent index to the modification window, and CuentaModificada brings that one node up to
 * date. Account data is reread from the database by id, the node text serving only for display
 * fields.
 */
#include "accounting/cuentas/TfrmAltaCatalogoBase.h"

#include "accounting/cuentas/ArbolCuentas.h"
#include "accounting/cuentas/TfrmModCtasBase.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaCatalogoBase.h"

#include <QStandardItemModel>

TfrmAltaCatalogoBase *frmAltaCatalogoBase = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaCatalogoBase, frmAltaCatalogoBase)

namespace {

qv::db::Connection &cnnAltaCatalogoBase() {
    return dbmAdministrativo->cnnAdministrativo;
}

void msgAltaCatalogoBase(const QString &t) {
    qv::ui::message(t);
}

// Entry 0 of the three lists, so an index of 0 or less means nothing was chosen; -1 appears when a
// search in the list found no match.
const QString kSeleccione = QStringLiteral("[Seleccione]");

// A whole number typed in an edit: a text that is not one stops the save
// with the conversion message.
bool entero(const QString &texto, int &valor) {
    // On failure the output is overwritten with 0 and the message has already been shown, so a
    // caller only has to return.
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    if (!ok) msgAltaCatalogoBase(QStringLiteral("'%1' no es un valor entero válido").arg(texto.trimmed()));
    return ok;
}

// The id of the title of that name in the whole base view (any company), 0
// when there is none.
int idTitulo(const QString &nombre) {
    // Upper and lower case count as equal, and among titles sharing a name the lowest id wins.
    qv::db::Query q(cnnAltaCatalogoBase(),
                    QStringLiteral("SELECT idcuentacontable FROM conta_general.vista_catalogo_muestra "
                                   "WHERE nivelcuenta = 0 AND upper(nomcuentacontable) = upper(:n) "
                                   "ORDER BY idcuentacontable"));
    q.bind(QStringLiteral("n"), nombre.trimmed());
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("idcuentacontable")).asInteger();
}

// True when a row of the base view meets the condition (bound values :a, :b).
bool existe(const QString &condicion, const QVariant &a, const QVariant &b) {
    // The condition is joined into the SQL as it stands, so callers pass fixed text there and
    // leave what the user typed to :a and :b.
    qv::db::Query q(
        cnnAltaCatalogoBase(),
        QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.vista_catalogo_muestra WHERE ") + condicion);
    q.bind(QStringLiteral("a"), a);
    q.bind(QStringLiteral("b"), b);
    q.open();
    // A count always returns one row, so there is no end-of-data check.
    return q.field(QStringLiteral("n")).asInteger() > 0;
}

}  // namespace

TfrmAltaCatalogoBase::TfrmAltaCatalogoBase(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaCatalogoBase>()) {
    ui->setupUi(this);
    // Closing destroys the window, so the destructor is where the global pointer is let go.
    setAttribute(Qt::WA_DeleteOnClose);
    // One model serves for the window's whole life; reloads replace its contents, not the object.
    Arbol = new QStandardItemModel(this);
    ui->trvCuentas->setModel(Arbol);
    // The selected node stays white on red when the tree loses the focus.
    ui->trvCuentas->setStyleSheet(QStringLiteral("QTreeView::item:selected { background: red; color: white; }"));
    // The selection model belongs to the model set on the tree, so this connection has to come
    // after setModel.
    connect(ui->trvCuentas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { trvCuentasClick(); });
    connect(ui->trvCuentas, &QTreeView::doubleClicked, this, [this] { trvCuentasDblClick(); });
    // Runs on every page change, whether the user or the code made it; each handler moves the
    // focus to the page's first field.
    connect(ui->pgcCuentas, &QTabWidget::currentChanged, this, [this] {
        if (ui->pgcCuentas->currentWidget() == ui->tbsSubcuentas)
            tbsSubcuentasShow();
        else
            tbsCtaMayorShow();
    });
    connect(ui->btnRegistarCuenta, &QPushButton::clicked, this, [this] { btnRegistarCuentaClick(); });
    connect(ui->btnAgregarSub, &QPushButton::clicked, this, [this] { btnAgregarSubClick(); });
    connect(ui->btnActualizar, &QPushButton::clicked, this, [this] { btnActualizarClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // The major account's name is kept in capitals.
    connect(ui->edtNomCta, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            // setText sends the cursor to the end, so its place is kept and restored. It does not
            // emit textEdited, so the handler does not call itself.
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
    // All entries but the last must be combo boxes, because the loop casts them; the button is
    // only ever a destination.
    const QList<QWidget *> mayor{ui->cbxNaturaleza, ui->cbxTipoCuenta, ui->cbxTitulo, ui->btnRegistarCuenta};
    for (int i = 0; i + 1 < mayor.size(); ++i) {
        auto *c = static_cast<QComboBox *>(mayor[i]);
        QWidget *sig = mayor[i + 1];
        qv::ui::onEnter(c, [c, sig] {
            // Enter stays put while the list still shows its "[Seleccione]" entry.
            if (c->currentIndex() > 0) sig->setFocus();
        });
    }
    qv::ui::onEnter(ui->edtNomSub, [=, this] {
        if (lleno(ui->edtNomSub)) ui->edtNumSub->setFocus();
    });
    qv::ui::onEnter(ui->edtNumSub, [=, this] {
        if (lleno(ui->edtNomSub) && lleno(ui->edtNumSub)) ui->btnAgregarSub->setFocus();
    });
    for (QPushButton *b : {ui->btnRegistarCuenta, ui->btnAgregarSub}) qv::ui::enterClicks(b);
    // Comes last, once the model is on the tree and the handlers are connected.
    FormCreate();
}

TfrmAltaCatalogoBase::~TfrmAltaCatalogoBase() {
    // Cleared only if it still points here, so destroying one window does not drop a reference to
    // another.
    if (frmAltaCatalogoBase == this) frmAltaCatalogoBase = nullptr;
}

void TfrmAltaCatalogoBase::FormCreate() {
    ui->edtNomCta->clear();
    LlenaArbolCuentas();
    // Proposes one more than the highest major account position: 14 gives 15.
    ui->edtNumCta->setText(QString::number(func->MaxPosicionCtaMayorMuestra() + 1));
    ui->cbxNaturaleza->addItems({kSeleccione, QStringLiteral("Deudora"), QStringLiteral("Acreedora")});
    ui->cbxTipoCuenta->addItems({kSeleccione, QStringLiteral("Orden"), QStringLiteral("Balance"),
                                 QStringLiteral("Capital Contable"), QStringLiteral("Resultados")});
    ui->cbxTitulo->addItem(kSeleccione);
    // The titles of the whole base catalogue, whichever company registered them.
    qv::db::Query q(cnnAltaCatalogoBase(),
                    QStringLiteral("SELECT nomcuentacontable FROM conta_general.vista_catalogo_muestra "
                                   "WHERE idantecesor = 0 AND esctatitulo = 1 ORDER BY nomcuentacontable"));
    for (q.open(); !q.eof(); q.next()) ui->cbxTitulo->addItem(q.field(QStringLiteral("nomcuentacontable")).asString());
    for (QComboBox *c : {ui->cbxNaturaleza, ui->cbxTipoCuenta, ui->cbxTitulo}) c->setCurrentIndex(0);
    {
        // With signals blocked, choosing the opening page does not run the page handler and its
        // focus change.
        const QSignalBlocker b(ui->pgcCuentas);
        ui->pgcCuentas->setCurrentWidget(ui->tbsCtaMayor);
    }
    ui->chkEsExenta->setChecked(false);
}

// Rebuilds every node for the current company, so the stored index of a selected node becomes
// invalid.
void TfrmAltaCatalogoBase::LlenaArbolCuentas() {
    ArbolCuentas::Llena(*Arbol, ArbolCuentas::LeeCatalogoBase(cnnAltaCatalogoBase(), dbmAdministrativo->IDEmpresa));
    ArbolCuentas::AbreTitulos(*ui->trvCuentas);
}

void TfrmAltaCatalogoBase::tbsCtaMayorShow() {
    ui->edtNomCta->setFocus();
}

void TfrmAltaCatalogoBase::tbsSubcuentasShow() {
    // The exempt mark starts unticked each time this page comes up, so it does not carry over from
    // an earlier entry.
    ui->chkEsExenta->setChecked(false);
    ui->edtNomSub->setFocus();
}

// Null when nothing is selected, which callers have to check.
QStandardItem *TfrmAltaCatalogoBase::nodoActual() const {
    const QModelIndex i = ui->trvCuentas->currentIndex();
    return i.isValid() ? Arbol->itemFromIndex(i) : nullptr;
}

// Id 0 in the result means there is no such account, either because the id was not positive or
// because no row was found. Callers test the id before using the rest.
TfrmAltaCatalogoBase::CuentaBase TfrmAltaCatalogoBase::LeeCuenta(int idCuenta) {
    CuentaBase c;
    if (idCuenta <= 0) return c;
    qv::db::Query q(cnnAltaCatalogoBase(),
                    QStringLiteral("SELECT idcuentacontable, nivelcuenta, numnivel, posicion, idantecesor, "
                                   "idctamayor, esctamayor, esctatitulo, numcuentacontable, nomcuentacontable, "
                                   "naturaleza, tipocuenta FROM conta_general.vista_catalogo_muestra "
                                   "WHERE idcuentacontable = :id"));
    q.bind(QStringLiteral("id"), idCuenta);
    q.open();
    if (q.eof()) return c;
    c.id = q.field(QStringLiteral("idcuentacontable")).asInteger();
    c.nivel = q.field(QStringLiteral("nivelcuenta")).asInteger();
    c.numNivel = q.field(QStringLiteral("numnivel")).asInteger();
    c.posicion = q.field(QStringLiteral("posicion")).asInteger();
    c.idAntecesor = q.field(QStringLiteral("idantecesor")).asInteger();
    c.idCtaMayor = q.field(QStringLiteral("idctamayor")).asInteger();
    c.esMayor = q.field(QStringLiteral("esctamayor")).asBoolean();
    c.esTitulo = q.field(QStringLiteral("esctatitulo")).asBoolean();
    c.numero = q.field(QStringLiteral("numcuentacontable")).asString().trimmed();
    c.nombre = q.field(QStringLiteral("nomcuentacontable")).asString().trimmed();
    c.naturaleza = q.field(QStringLiteral("naturaleza")).asString();
    c.tipoCuenta = q.field(QStringLiteral("tipocuenta")).asString();
    return c;
}

// Takes the last child, by deepest level and then highest position, and adds one to both of its
// numbers: position 7 and level number 12 give 8 and 13. Without children, or where a number is
// not positive, the default of Siguiente stands.
TfrmAltaCatalogoBase::Siguiente TfrmAltaCatalogoBase::SiguienteBajo(int idAntecesor) {
    Siguiente s;
    qv::db::Query q(cnnAltaCatalogoBase(),
                    QStringLiteral("SELECT posicion, numnivel FROM conta_general.vista_catalogo_muestra "
                                   "WHERE idantecesor = :a ORDER BY nivelcuenta DESC, posicion DESC LIMIT 1"));
    q.bind(QStringLiteral("a"), idAntecesor);
    q.open();
    if (q.eof()) return s;
    const int posicion = q.field(QStringLiteral("posicion")).asInteger();
    const int numNivel = q.field(QStringLiteral("numnivel")).asInteger();
    if (posicion > 0) s.posicion = posicion + 1;
    if (numNivel > 0) s.numNivel = numNivel + 1;
    return s;
}

// Also called directly, by the double click and after a registration, to refresh the selection
// fields. They are cleared first so that an early return leaves nothing of the previous node.
void TfrmAltaCatalogoBase::trvCuentasClick() {
    NomSel.clear();
    ui->edtNumSub->clear();
    NodoSeleccionado = QPersistentModelIndex();
    NumSel.clear();
    NumPadre.clear();
    NomPadre.clear();
    NivelSel = NivelPadre = IDPadre = 0;
    QStandardItem *n = nodoActual();
    if (!n) {
        // A zero id is what stops the double click from opening the modification window.
        IDCuentaSel = 0;
        return;
    }
    // A persistent index follows its node as rows are added around it, and turns invalid when the
    // node is removed.
    NodoSeleccionado = QPersistentModelIndex(n->index());
    const QString texto = n->text().trimmed();
    // A title's text holds no number, so NumSel is empty for it.
    NumSel = ArbolCuentas::ParteNumero(texto);
    NomSel = ArbolCuentas::ParteNombre(texto);
    NivelSel = ArbolCuentas::NivelDe(n);
    ui->lblResultado->setText(NomSel);
    if (QStandardItem *p = n->parent()) {
        NumPadre = ArbolCuentas::ParteNumero(p->text());
        NomPadre = ArbolCuentas::ParteNombre(p->text());
        NivelPadre = ArbolCuentas::NivelDe(p);
        // Goes through the database, so the parent id is 0 if that account no longer exists.
        IDPadre = LeeCuenta(ArbolCuentas::IdDe(p)).id;
    }
    // The node keeps its account's id: the account is read by it, never
    // guessed from the node's text.
    const CuentaBase c = LeeCuenta(ArbolCuentas::IdDe(n));
    IDCuentaSel = c.id;
    if (c.id == 0) {
        ui->edtNumSub->clear();
        return;
    }
    if (c.esTitulo) {
        // The match ignores case. With no match the list is left at -1, which the register button
        // treats as not chosen.
        ui->cbxTipoCuenta->setCurrentIndex(ui->cbxTipoCuenta->findText(c.tipoCuenta.trimmed(), Qt::MatchFixedString));
        ui->cbxTitulo->setCurrentIndex(ui->cbxTitulo->findText(c.nombre, Qt::MatchFixedString));
        // If the page changes, its handler also runs and takes the focus.
        ui->pgcCuentas->setCurrentWidget(ui->tbsCtaMayor);
    } else {
        ui->pgcCuentas->setCurrentWidget(ui->tbsSubcuentas);
    }
    // Both pages get the same proposal: under a title it is the next major account, under a major
    // account the next subaccount.
    const QString siguiente = QString::number(SiguienteBajo(c.id).posicion);
    ui->edtNumSub->setText(siguiente);
    ui->edtNumCta->setText(siguiente);
}

void TfrmAltaCatalogoBase::trvCuentasDblClick() {
    trvCuentasClick();
    if (IDCuentaSel <= 0) return;
    // One modification window at a time; a new double click reloads it with
    // the newly chosen account, so it never applies one account's values to
    // another.
    if (!frmMod) frmMod = new TfrmModCtasBase(this);
    // Id and node are handed over before the window loads, so both describe the same account.
    frmMod->IDCuenta = IDCuentaSel;
    frmMod->Nodo = NodoSeleccionado;
    // show() does nothing on a window that is already visible, so its loading step is called
    // directly.
    if (frmMod->isVisible())
        frmMod->FormShow();
    else
        frmMod->show();
    frmMod->raise();
}

// Answers the procedure's return value, which callers put in the new node as its account id, or -1
// when an exception was raised.
int TfrmAltaCatalogoBase::registra(int nivel, int numNivel, int posicion, const QString &numero, const QString &nombre,
                                   const QString &naturaleza, const QString &tipo, int idAntecesor, int idCtaMayor,
                                   int idCtaTitulo, bool esMayor) {
    // The procedure object is shared through stp, so it is closed before the parameters are set
    // and again on both ways out.
    qv::db::StoredProc &sp = stp->AltaCuentasMuestra;
    try {
        sp.close();
        sp.setParam(QStringLiteral("pNivelCuenta"), nivel);
        sp.setParam(QStringLiteral("pNumNivel"), numNivel);
        sp.setParam(QStringLiteral("pPosicion"), posicion);
        sp.setParam(QStringLiteral("pNumCuenta"), numero);
        // A new account gets the same text as its name and its fixed name; the duplicate check for
        // major accounts looks at both.
        sp.setParam(QStringLiteral("pNomCuenta"), nombre);
        sp.setParam(QStringLiteral("pNomCuentaFijo"), nombre);
        sp.setParam(QStringLiteral("pNaturaleza"), naturaleza);
        sp.setParam(QStringLiteral("pTipoCuenta"), tipo);
        sp.setParam(QStringLiteral("pIDAntecesor"), idAntecesor);
        sp.setParam(QStringLiteral("pIDCtaMayor"), idCtaMayor);
        sp.setParam(QStringLiteral("pIDCtaTitulo"), idCtaTitulo);
        sp.setParam(QStringLiteral("pEsCtaMayor"), esMayor);
        sp.setParam(QStringLiteral("pEsCtaTitulo"), false);
        sp.setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        // Read straight from the check box for both kinds of account, so callers must untick it
        // only after this call.
        sp.setParam(QStringLiteral("pEsExenta"), ui->chkEsExenta->isChecked());
        sp.execute();
        const int r = sp.returnValue();
        sp.close();
        return r;
    } catch (const std::exception &) {
        // A database refusal is a failed registration, reported as such.
        sp.close();
        return -1;
    }
}

void TfrmAltaCatalogoBase::btnRegistarCuentaClick() {
    // Each check shows its own message and stops, and nothing is written until all have passed.
    // The title comes first because the duplicate check needs its id.
    if (ui->cbxTitulo->currentIndex() <= 0) {
        msgAltaCatalogoBase(QStringLiteral("Seleccione un título para la cuenta"));
        ui->cbxTitulo->setFocus();
        return;
    }
    const QString titulo = ui->cbxTitulo->currentText().trimmed();
    int idT = idTitulo(titulo);
    if (idT <= 0) {
        msgAltaCatalogoBase(QStringLiteral("No se encontró información para la cuenta título seleccionada, verifique"));
        return;
    }
    const QString nombre = ui->edtNomCta->text().trimmed();
    // The same name may exist under another title; only the chosen title's children are compared.
    if (existe(QStringLiteral("upper(nomcuentacontable) = upper(:a) AND idantecesor = :b"), nombre, idT) ||
        existe(QStringLiteral("upper(nomcuentafijo) = upper(:a) AND idantecesor = :b"), nombre, idT)) {
        msgAltaCatalogoBase(QStringLiteral("Ya se encuentra esa cuenta en ese mismo nivel, verifique"));
        return;
    }
    if (ui->edtNumCta->text().trimmed().isEmpty()) {
        msgAltaCatalogoBase(QStringLiteral("Indique el numero de la cuenta para agregar"));
        ui->edtNumCta->setFocus();
        return;
    }
    if (nombre.isEmpty()) {
        msgAltaCatalogoBase(QStringLiteral("Indique el nombre de la cuenta para agregar"));
        ui->edtNomCta->setFocus();
        return;
    }
    if (ui->cbxNaturaleza->currentIndex() <= 0) {
        msgAltaCatalogoBase(QStringLiteral("Seleccione la naturaleza de la cuenta"));
        ui->cbxNaturaleza->setFocus();
        return;
    }
    if (ui->cbxTipoCuenta->currentIndex() <= 0) {
        msgAltaCatalogoBase(QStringLiteral("Seleccione el tipo de cuenta"));
        ui->cbxTipoCuenta->setFocus();
        return;
    }
    // The hyphen is what separates number from name in the tree's texts.
    if (nombre.contains(QLatin1Char('-'))) {
        msgAltaCatalogoBase(QStringLiteral("El nombre de la cuenta no puede incluir el siguiente caracter /n -"));
        ui->edtNomCta->setFocus();
        return;
    }
    // Looked up again and read in full, since level, number and id are all needed below.
    idT = idTitulo(titulo);
    const CuentaBase t = LeeCuenta(idT);
    if (t.id <= 0) {
        msgAltaCatalogoBase(
            QStringLiteral("Hubo un error, no se encontró información para el título seleccionado, verifique"));
        return;
    }
    // A title at level 0 gives level 1.
    const int nivel = t.nivel <= 0 ? 1 : t.nivel + 1;
    // The level number runs over all major accounts, not per title, unlike the position the user
    // types.
    const int numNivel = func->MaxNumNivelCtaMayorMuestra() + 1;
    int posicion = 0;
    if (!entero(ui->edtNumCta->text(), posicion)) return;
    // At level 1, position 105 gives "105"; under a deeper title numbered "1" it gives "1.105".
    const QString numero =
        nivel == 1 ? QString::number(posicion) : t.numero + QStringLiteral(".") + QString::number(posicion);
    // The title goes in twice, as ancestor and as title. The major account id is 0 because this
    // account is itself the major one.
    const int r = registra(nivel, numNivel, posicion, numero, nombre, ui->cbxNaturaleza->currentText(),
                           ui->cbxTipoCuenta->currentText(), t.id, 0, t.id, true);
    if (r <= 0) {
        msgAltaCatalogoBase(
            QStringLiteral("Hubo errores en el registro de la cuenta, favor de consultar a su administrador de "
                           "sistemas"));
        return;
    }
    // Under every title node of that name, closed like every major account.
    for (int i = 0; i < Arbol->rowCount(); ++i) {
        // A title node's text is just its name, so it can be compared with the chosen entry; here
        // case does count.
        QStandardItem *n = Arbol->item(i);
        if (n->text().trimmed() == titulo) n->appendRow(ArbolCuentas::Nodo({r, 1, numero, ui->edtNomCta->text()}));
    }
    msgAltaCatalogoBase(QStringLiteral("Registro exitoso de la cuenta contable"));
    ui->chkEsExenta->setChecked(false);
    ui->edtNomCta->clear();
    ui->edtNumCta->clear();
    for (QComboBox *c : {ui->cbxNaturaleza, ui->cbxTipoCuenta, ui->cbxTitulo}) c->setCurrentIndex(0);
    // Refreshes the fields just cleared from the node still selected, which puts a proposed number
    // back. It may change page and focus, so the focus is set afterwards.
    trvCuentasClick();
    ui->edtNomCta->setFocus();
}

void TfrmAltaCatalogoBase::btnAgregarSubClick() {
    const QString nombre = ui->edtNomSub->text().trimmed();
    if (nombre.isEmpty()) {
        msgAltaCatalogoBase(QStringLiteral("Indique el nombre de la subcuenta para agregar"));
        ui->edtNomSub->setFocus();
        return;
    }
    if (nombre.contains(QLatin1Char('-'))) {
        msgAltaCatalogoBase(
            QStringLiteral("El nombre de la subcuenta no puede incluir el siguiente caracter \" - \" "));
        ui->edtNomSub->setFocus();
        return;
    }
    QStandardItem *n = nodoActual();
    if (!n) return;
    // The parent is read from the database rather than from the selection fields, so changes made
    // since the click are taken into account.
    const CuentaBase padre = LeeCuenta(ArbolCuentas::IdDe(n));
    if (padre.id <= 0) {
        msgAltaCatalogoBase(QStringLiteral("No se encontró la cuenta a donde se agregará la subcuenta, verifique"));
        return;
    }
    // Subaccounts hang from a major account, so a title or any account without an ancestor is
    // refused.
    if (padre.idAntecesor <= 0 || padre.esTitulo) {
        msgAltaCatalogoBase(
            QStringLiteral("La cuenta a donde desea agregar la subcuenta, es cuenta de título, verifique"));
        return;
    }
    // The major account is the parent itself, or the one the parent belongs to.
    const int idMayor = padre.esMayor ? padre.id : padre.idCtaMayor;
    const int nivel = padre.nivel <= 0 ? 1 : padre.nivel + 1;
    // Under a level 1 account the new level is 2 and passes; under a level 2 account it would be 3
    // and is refused.
    if (nivel >= 3) {
        msgAltaCatalogoBase(QStringLiteral("No se puede agregar subcuentas a ese nivel"));
        return;
    }
    const Siguiente sig = SiguienteBajo(padre.id);
    // The computed position applies when the field is blank. A typed number replaces it, and a
    // text that is not a number ends the registration.
    int posicion = sig.posicion;
    if (!ui->edtNumSub->text().trimmed().isEmpty() && !entero(ui->edtNumSub->text(), posicion)) return;
    // Parent "101" and position 3 give "101.3".
    const QString numero = padre.numero + QStringLiteral(".") + QString::number(posicion);
    // Name and number must each be unique among all subaccounts of the major account.
    if (existe(QStringLiteral("upper(nomcuentacontable) = upper(:a) AND idctamayor = :b AND esctamayor = 0"), nombre,
               idMayor)) {
        msgAltaCatalogoBase(QStringLiteral("Ya se encuentra un nombre de subcuenta para esta cuenta de mayor"));
        return;
    }
    if (existe(QStringLiteral("numcuentacontable = :a AND idctamayor = :b AND esctamayor = 0"), numero, idMayor)) {
        msgAltaCatalogoBase(QStringLiteral("Ya se encuentra un número de subcuenta para esta cuenta de mayor"));
        return;
    }
    // Nature and type are inherited from the parent, and the parent's own ancestor is passed as
    // the title.
    const int r = registra(nivel, sig.numNivel, posicion, numero, nombre, padre.naturaleza, padre.tipoCuenta,
                           padre.id, idMayor, padre.idAntecesor, false);
    if (r < 0) {
        msgAltaCatalogoBase(
            QStringLiteral("Hubo errores en el registro de la subcuenta, favor de consultar a su administrador de "
                           "sistemas"));
        return;
    }
    // Appending one node keeps the tree's open branches and its selection, which a reload would
    // lose.
    n->appendRow(ArbolCuentas::Nodo({r, nivel, numero, ui->edtNomSub->text()}));
    ui->edtNomSub->clear();
    ui->edtNomSub->setFocus();
    msgAltaCatalogoBase(QStringLiteral("Registro exitoso de la subcuenta contable"));
    ui->chkEsExenta->setChecked(false);
    // Asked after the registration, so the new row counts: having just added 3, it proposes 4 when
    // that is the highest.
    ui->edtNumSub->setText(QString::number(SiguienteBajo(padre.id).posicion));
}

void TfrmAltaCatalogoBase::btnActualizarClick() {
    LlenaArbolCuentas();
}

// Updates a single node after its account changed. The flags tell whether the children's numbers
// or the node's place under a title need work too.
void TfrmAltaCatalogoBase::CuentaModificada(const QPersistentModelIndex &nodo, int idCuenta, bool numeroCambiado,
                                            bool tituloCambiado) {
    // A tree reloaded meanwhile has no such node any more: nothing to touch.
    if (!nodo.isValid() || nodo.model() != Arbol) return;
    QStandardItem *n = Arbol->itemFromIndex(nodo);
    // The id is compared as well, so another account's node is never rewritten.
    if (!n || ArbolCuentas::IdDe(n) != idCuenta) return;
    const CuentaBase c = LeeCuenta(idCuenta);
    if (c.id <= 0) return;
    // The text comes from the row just read, so it shows what was stored.
    n->setText(ArbolCuentas::TextoNodo(c.nivel, c.numero, c.nombre));
    if (numeroCambiado && c.esMayor) {
        // The subaccounts' numbers carry the major account's: read them again.
        n->removeRows(0, n->rowCount());
        qv::db::Query s(cnnAltaCatalogoBase(),
                        QStringLiteral("SELECT idcuentacontable, nivelcuenta, numcuentacontable, "
                                       "nomcuentacontable FROM conta_general.vista_catalogo_muestra "
                                       "WHERE idctamayor = :m AND esctamayor = 0 AND esctatitulo = 0 "
                                       "ORDER BY nivelcuenta, posicion"));
        s.bind(QStringLiteral("m"), idCuenta);
        // The replacement nodes are gathered first and added in one insertion.
        QList<QStandardItem *> hijos;
        for (s.open(); !s.eof(); s.next())
            hijos.append(ArbolCuentas::Nodo({s.field(QStringLiteral("idcuentacontable")).asInteger(),
                                             s.field(QStringLiteral("nivelcuenta")).asInteger(),
                                             s.field(QStringLiteral("numcuentacontable")).asString().trimmed(),
                                             s.field(QStringLiteral("nomcuentacontable")).asString().trimmed()}));
        if (!hijos.isEmpty()) n->appendRows(hijos);
    }
    if (tituloCambiado && c.esMayor) {
        // Under the first node of the new title, as its last child.
        QStandardItem *nuevo = ArbolCuentas::Busca(*Arbol, c.idAntecesor);
        // A root node answers null for its parent; its real container is the invisible root.
        QStandardItem *actual = n->parent() ? n->parent() : Arbol->invisibleRootItem();
        // Moves only when the new title is in the tree, is not already the parent and stands
        // exactly one level above: a level 1 account needs a level 0 node.
        if (nuevo && nuevo != actual && ArbolCuentas::NivelDe(nuevo) == c.nivel - 1) {
            // takeRow detaches the row without destroying it, so the account moves together with
            // its subaccounts. Removing the row would delete them.
            const QList<QStandardItem *> fila = actual->takeRow(n->row());
            nuevo->appendRow(fila);
        }
    }
}
