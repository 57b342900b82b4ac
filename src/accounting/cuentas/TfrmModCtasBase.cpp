/*
 * Edits one account of the base catalogue by comparing the controls with a fresh read of its row
 * and storing each field that differs through its own ModCuentasBase call. The opener sets
 * IDCuenta and Nodo before showing the window; showEvent then runs FormShow, which fills the
 * controls and notes in mostrada_ whose values they are. btnModificarClick closes the window once
 * something was stored and nothing stopped it. Closing runs FormClose, which passes the node and
 * the change flags to the parent catalogue window.
 */
#include "accounting/cuentas/TfrmModCtasBase.h"

#include "accounting/cuentas/TfrmAltaCatalogoBase.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "ui_TfrmModCtasBase.h"

#include <QCloseEvent>
#include <QShowEvent>

TfrmModCtasBase *frmModCtasBase = nullptr;

namespace {

qv::db::Connection &cnnModCtasBase() {
    return dbmAdministrativo->cnnAdministrativo;
}

void msgModCtasBase(const QString &t) {
    qv::ui::message(t);
}

// Stands in for a missing date. QDateEdit ignores an invalid QDate, so without it the field would
// go on showing the previous account's date.
const QDate kFechaVaciaModCtasBase(1900, 1, 1);
// Passed for the text arguments of ModCuentasBase other than the one being changed; the numeric
// ones get 0.
const QString kVacio = QStringLiteral("");

// What the window shows and compares of a base account.
struct Guardada {
    // Stays false for an id below 1 and for an id without a row; the other members then hold only
    // their defaults and describe no account.
    bool existe = false;
    bool esMayor = false;
    int posicion = 0;
    QString nombre, naturaleza, tipoCuenta, nomTitulo, numero, numMayor, nomMayor;
    QDate creada;
};

// Queries the view on each call and keeps nothing, so FormShow and btnModificarClick each see the
// row as it is at that moment. An id below 1 returns before any query.
Guardada lee(int id) {
    Guardada g;
    if (id < 1) return g;
    qv::db::Query q(cnnModCtasBase(), QStringLiteral("SELECT * FROM conta_general.vista_catalogo_muestra "
                                                     "WHERE idcuentacontable = :pIDCuentaContable"));
    q.bind(QStringLiteral("pIDCuentaContable"), id);
    q.open();
    if (q.eof()) return g;
    g.existe = true;
    g.esMayor = q.field(QStringLiteral("esctamayor")).asBoolean();
    g.posicion = q.field(QStringLiteral("posicion")).asInteger();
    g.nombre = q.field(QStringLiteral("nomcuentacontable")).asString();
    g.naturaleza = q.field(QStringLiteral("naturaleza")).asString();
    g.tipoCuenta = q.field(QStringLiteral("tipocuenta")).asString();
    g.nomTitulo = q.field(QStringLiteral("nomctatitulo")).asString();
    g.numero = q.field(QStringLiteral("numcuentacontable")).asString();
    g.numMayor = q.field(QStringLiteral("numctamayor")).asString();
    g.nomMayor = q.field(QStringLiteral("nomctamayor")).asString();
    g.creada = q.field(QStringLiteral("fechacreado")).asDate();
    return g;
}

// The entry whose trimmed text equals the trimmed text; none when no entry does.
void eligeExactoModCtasBase(QComboBox *c, const QString &texto) {
    // The i < 0 condition ends the search at the first match: for "Deudora", "Acreedora" and a
    // padded "Acreedora  ", k = 1 gives i = 1. Without a match i stays -1, which clears the choice
    // instead of leaving the previous account's. Case matters in the comparison.
    int i = -1;
    for (int k = 0; k < c->count() && i < 0; ++k)
        if (c->itemText(k).trimmed() == texto.trimmed()) i = k;
    c->setCurrentIndex(i);
}

// No choice yields an empty text, which btnModificarClick sees as different from any stored value
// and answers by asking for one.
QString elegido(const QComboBox *c) {
    return c->currentIndex() < 0 ? QString() : c->currentText().trimmed();
}

}  // namespace

TfrmModCtasBase::TfrmModCtasBase(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmModCtasBase>()) {
    ui->setupUi(this);
    // Closing destroys the window, so the pointers others hold to it are cleared in FormClose
    // before that happens.
    setAttribute(Qt::WA_DeleteOnClose);
    frmModCtasBase = this;
    connect(ui->btnModificar, &QPushButton::clicked, this, [this] { btnModificarClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pgcDetallesCuenta, &QTabWidget::currentChanged, this, [this] {
        if (ui->pgcDetallesCuenta->currentWidget() == ui->tbsEstadoCuenta) tbsEstadoCuentaShow();
    });
    FormCreate();
}

TfrmModCtasBase::~TfrmModCtasBase() {
    // The pointer may already belong to a window created later; only its own address is cleared.
    if (frmModCtasBase == this) frmModCtasBase = nullptr;
}

// Runs inside the constructor, before the opener has set IDCuenta, so it loads only the lists that
// are the same for every account.
void TfrmModCtasBase::FormCreate() {
    ui->cbxNaturaleza->addItems({QStringLiteral("Deudora"), QStringLiteral("Acreedora")});
    ui->cbxTipoCuenta->addItems({QStringLiteral("Orden"), QStringLiteral("Balance"), QStringLiteral("Capital Contable"),
                                 QStringLiteral("Resultados")});
    // Titles are the root entries flagged as such. Only their names go into the list;
    // btnModificarClick looks the id up again by name.
    qv::db::Query q(cnnModCtasBase(),
                    QStringLiteral("SELECT nomcuentacontable FROM conta_general.vista_catalogo_muestra "
                                   "WHERE idantecesor = 0 AND esctatitulo = 1 ORDER BY nomcuentacontable"));
    for (q.open(); !q.eof(); q.next()) ui->cbxTitulo->addItem(q.field(QStringLiteral("nomcuentacontable")).asString());
    // QComboBox selects its first entry when filled from empty; -1 keeps that from passing for the
    // account's own value.
    for (QComboBox *c : {ui->cbxNaturaleza, ui->cbxTipoCuenta, ui->cbxTitulo}) c->setCurrentIndex(-1);
    NumeroCambiado = TituloCambiado = false;
}

void TfrmModCtasBase::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimizing.
    // Reloading then would throw away what the user has typed.
    if (!event->spontaneous()) FormShow();
}

void TfrmModCtasBase::FormShow() {
    const Guardada g = lee(IDCuenta);
    // Stays 0 when no row was found. If IDCuenta is positive, the two then differ and the next
    // click on btnModificar tries to read the account again instead of storing blanks.
    mostrada_ = g.existe ? IDCuenta : 0;
    if (!g.existe) {
        setWindowTitle(QStringLiteral("No hay cuenta seleccionada"));
        ui->ckbSi->setChecked(false);
        ui->ckbNo->setChecked(false);
        for (QLineEdit *e : {ui->edtCtaMayor, ui->edtNumCuenta, ui->edtNomCuenta, ui->edtCuentaSel}) e->clear();
        for (QComboBox *c : {ui->cbxNaturaleza, ui->cbxTipoCuenta, ui->cbxTitulo}) c->setCurrentIndex(-1);
        ui->ckbActivada->setChecked(false);
        ui->ckbDesactivada->setChecked(false);
        for (QDateEdit *d : {ui->dtpFechaAlta, ui->dtpFechaActivo, ui->dtpFechaBaja})
            d->setDate(kFechaVaciaModCtasBase);
        ui->pgcDetallesCuenta->setCurrentWidget(ui->tbsDetalleCuenta);
        return;
    }
    setWindowTitle(g.numero.trimmed() + QStringLiteral(" ") + g.nombre.trimmed());
    ui->ckbSi->setChecked(g.esMayor);
    ui->ckbNo->setChecked(!g.esMayor);
    // A subaccount's nature, type and title are its major account's.
    ui->edtCtaMayor->setText(g.esMayor ? QString() : g.numMayor.trimmed() + QStringLiteral(" ") + g.nomMayor.trimmed());
    for (QComboBox *c : {ui->cbxNaturaleza, ui->cbxTipoCuenta, ui->cbxTitulo}) c->setEnabled(g.esMayor);
    ui->edtNumCuenta->setText(QString::number(g.posicion));
    ui->edtNomCuenta->setText(g.nombre);
    // Filled for subaccounts too, although their lists are disabled: btnModificarClick compares
    // all three lists whatever the level, and an unfilled one would count as a change.
    eligeExactoModCtasBase(ui->cbxNaturaleza, g.naturaleza);
    eligeExactoModCtasBase(ui->cbxTipoCuenta, g.tipoCuenta);
    eligeExactoModCtasBase(ui->cbxTitulo, g.nomTitulo);
    ui->edtCuentaSel->setText(QString::number(g.posicion) + QStringLiteral(" - ") + g.nombre.trimmed());
    ui->dtpFechaAlta->setDate(g.creada.isValid() ? g.creada : kFechaVaciaModCtasBase);
    ui->pgcDetallesCuenta->setCurrentWidget(ui->tbsDetalleCuenta);
}

void TfrmModCtasBase::tbsEstadoCuentaShow() {
    // The base catalogue keeps no account status.
    ui->btnActivar->setEnabled(false);
    ui->btnDesactivar->setEnabled(false);
}

void TfrmModCtasBase::btnModificarClick() {
    // The values on screen belong to the account shown; another one chosen
    // meanwhile is shown first, never written with them.
    if (mostrada_ != IDCuenta) {
        FormShow();
        return;
    }
    // Compares with the row as it is now, not as FormShow found it, so fields stored by an earlier
    // click that stopped halfway no longer count as changes.
    const Guardada g = lee(IDCuenta);
    if (!g.existe) return;
    bool cambiado = false;
    // Stores one field: cambio names it, and the arguments of the other fields carry 0 or an empty
    // text. On failure it shows func's message and returns false, and the caller stops there;
    // fields stored earlier in the same click stay stored. porDebajoDeUno only selects how the
    // test is written: for whole numbers both forms accept 1 and refuse 0 and -1.
    auto guarda = [&](const QString &cambio, const QString &nom, int pos, const QString &nat, const QString &tipo,
                      int titulo, bool porDebajoDeUno) {
        const int r = func->ModCuentasBase(IDCuenta, cambio, nom, pos, nat, tipo, titulo);
        if (porDebajoDeUno ? r < 1 : r <= 0) {
            msgModCtasBase(func->MensajeError);
            return false;
        }
        cambiado = true;
        return true;
    };

    const QString nombre = ui->edtNomCuenta->text().trimmed();
    if (nombre != g.nombre.trimmed()) {
        if (nombre.isEmpty()) {
            msgModCtasBase(QStringLiteral("Especifique el cambio en el nombre de la cuenta"));
            ui->edtNomCuenta->setFocus();
            return;
        }
        // Any hyphen is refused, in "Caja-Bancos" as much as in "Caja - Bancos". The test is
        // reached only when the name differs, so a stored name that already has one does not block
        // changes to other fields.
        if (nombre.contains(QLatin1Char('-'))) {
            msgModCtasBase(QStringLiteral("El nombre de la cuenta no puede incluir el siguiente caracter \" - \" "));
            ui->edtNomCuenta->setFocus();
            return;
        }
        if (!guarda(QStringLiteral("nombre"), nombre, 0, kVacio, kVacio, 0, true)) return;
    }

    const QString numero = ui->edtNumCuenta->text().trimmed();
    // The comparison is between texts: "007" differs from a stored 7, is converted to 7 and is
    // sent as a change.
    if (numero != QString::number(g.posicion)) {
        if (numero.isEmpty()) {
            msgModCtasBase(QStringLiteral("Especifique el cambio en el numero de la cuenta"));
            ui->edtNumCuenta->setFocus();
            return;
        }
        bool ok = false;
        const int posicion = numero.toInt(&ok);
        // Letters, decimals and values beyond the range of int all fail the conversion, and
        // nothing is sent for them.
        if (!ok) {
            msgModCtasBase(QStringLiteral("'%1' no es un valor entero válido").arg(numero));
            ui->edtNumCuenta->setFocus();
            return;
        }
        if (!guarda(QStringLiteral("número"), kVacio, posicion, kVacio, kVacio, 0, true)) return;
        NumeroCambiado = true;
    }

    const QString naturaleza = elegido(ui->cbxNaturaleza);
    if (naturaleza != g.naturaleza.trimmed()) {
        if (naturaleza.isEmpty()) {
            msgModCtasBase(QStringLiteral("Especifique el cambio de la naturaleza de la cuenta"));
            ui->cbxNaturaleza->setFocus();
            return;
        }
        if (!guarda(QStringLiteral("naturaleza"), kVacio, 0, naturaleza, kVacio, 0, false)) return;
    }

    const QString tipo = elegido(ui->cbxTipoCuenta);
    if (tipo != g.tipoCuenta.trimmed()) {
        if (tipo.isEmpty()) {
            msgModCtasBase(QStringLiteral("Especifique el cambio de tipo de cuenta de la cuenta seleccionada"));
            ui->cbxTipoCuenta->setFocus();
            return;
        }
        if (!guarda(QStringLiteral("tipocuenta"), kVacio, 0, kVacio, tipo, 0, false)) return;
    }

    const QString titulo = elegido(ui->cbxTitulo);
    if (titulo != g.nomTitulo.trimmed()) {
        if (titulo.isEmpty()) {
            msgModCtasBase(QStringLiteral("Especifique el cambio de título de la cuenta seleccionada"));
            ui->cbxTitulo->setFocus();
            return;
        }
        // The list holds names only, so the id comes from the same set of titles FormCreate
        // listed, ignoring case and taking the first row.
        qv::db::Query q(cnnModCtasBase(),
                        QStringLiteral("SELECT idcuentacontable FROM conta_general.vista_catalogo_muestra "
                                       "WHERE idantecesor = 0 AND esctatitulo = 1 AND "
                                       "upper(nomcuentacontable) = upper(:n) ORDER BY nomcuentacontable"));
        q.bind(QStringLiteral("n"), titulo);
        q.open();
        const int idTitulo = q.eof() ? 0 : q.field(QStringLiteral("idcuentacontable")).asInteger();
        if (idTitulo <= 0) {
            msgModCtasBase(QStringLiteral("No se localizó el título seleccionado"));
            ui->cbxTitulo->setFocus();
            return;
        }
        if (!guarda(QStringLiteral("título"), kVacio, 0, kVacio, kVacio, idTitulo, false)) return;
        TituloCambiado = true;
    }
    // Reached only when no step stopped the click. With no differences the window stays open.
    if (cambiado) close();
}

void TfrmModCtasBase::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmModCtasBase::FormClose() {
    // The cast gives null when there is no parent or it is another kind of window; closing then
    // updates no tree.
    if (auto *cat = dynamic_cast<TfrmAltaCatalogoBase *>(parentWidget())) {
        // Called on every close, also through btnSalir, so changes stored before a failed step
        // still reach the tree. The flags tell the catalogue whether the number or the title
        // changed.
        cat->CuentaModificada(Nodo, IDCuenta, NumeroCambiado, TituloCambiado);
        // The next double click creates the window anew: this one is on its way out.
        if (cat->frmMod == this) cat->frmMod = nullptr;
        cat->show();
    }
    if (frmModCtasBase == this) frmModCtasBase = nullptr;
    NumeroCambiado = TituloCambiado = false;
}
