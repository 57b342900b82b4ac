/*
 * Lets the user pick one active salesman by name or by number and returns the pick to the caller
 * when the dialog closes. The constructor loads the salesmen once into vendedores_ and both lists,
 * and each non-spontaneous show resets the search. Picks, typed text and Enter all lead to elige,
 * which checks the text against the list, sets the three chosen fields and shows the counterpart
 * value. Closing runs FormClose, which passes those fields to Receptor if Origen is not blank.
 */
#include "parties/TfrmBusquedaVendedores.h"

#include "data/TdbmAdministrativo.h"
#include "parties/ReceptorVendedor.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "ui_TfrmBusquedaVendedores.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QLineEdit>
#include <QShowEvent>

TfrmBusquedaVendedores *frmBusquedaVendedores = nullptr;

TfrmBusquedaVendedores::TfrmBusquedaVendedores(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmBusquedaVendedores>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    // Null when the parent does not implement the interface; FormClose then delivers nothing
    // unless Receptor has been assigned in the meantime.
    Receptor = dynamic_cast<ReceptorVendedor *>(parent);
    connect(ui->rbNombre, &QRadioButton::clicked, this, [this] { rgpBusquedaVendedorClick(); });
    connect(ui->rbNumero, &QRadioButton::clicked, this, [this] { rgpBusquedaVendedorClick(); });
    // A pick from the list, or the text typed when the user leaves the list,
    // is the choice; each text is judged once.
    for (const auto &par : {std::pair{ui->cbxNomVendedor, false}, std::pair{ui->cbxNumVendedor, true}}) {
        QComboBox *lista = par.first;
        const bool porNumero = par.second;
        // completer() and lineEdit() are null on a combo that is not editable, so both lists must
        // stay editable in the form.
        lista->completer()->setCompletionMode(QCompleter::PopupCompletion);
        lista->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        auto cambia = [this, porNumero] { porNumero ? cbxNumVendedorChange() : cbxNomVendedorChange(); };
        connect(lista, &QComboBox::activated, this, cambia);
        // editingFinished fires on Return and on loss of focus, so it often follows activated or
        // the Enter handler for the same text; elige filters out the repeats.
        connect(lista->lineEdit(), &QLineEdit::editingFinished, this, cambia);
        qv::ui::onEnter(lista, [this, cambia] {
            cambia();
            ui->btnAplicar->setFocus();
        });
    }
    connect(ui->btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    // Escape clicks the same button, so it too closes with the current choice and does not cancel
    // it.
    ui->btnAplicar->setShortcut(QKeySequence(Qt::Key_Escape));
    qv::ui::enterClicks(ui->btnAplicar);
    FormCreate();
}

TfrmBusquedaVendedores::~TfrmBusquedaVendedores() {
    if (frmBusquedaVendedores == this) frmBusquedaVendedores = nullptr;
}

// The lists run parallel, in number order, over every active salesman of
// the company database; the choice is looked up among them only (a withdrawn
// namesake, or one of another company, is never handed back).
void TfrmBusquedaVendedores::FormCreate() {
    vendedores_.clear();
    QStringList nombres, numeros;
    // Without a connection no query is made, and the dialog opens with empty lists.
    if (dbmAdministrativo && dbmAdministrativo->cnnAdministrativo.connected()) {
        qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                        QStringLiteral("SELECT idvendedor, numvendedor, nomvendedor FROM vista_vendedores_datos_completos "
                                       "WHERE estadoregistro = :estado ORDER BY numvendedor, idvendedor"));
        q.bind(QStringLiteral("estado"), QStringLiteral("Activo"));
        for (q.open(); !q.eof(); q.next()) {
            Entrada e;
            e.id = q.field(QStringLiteral("idvendedor")).asInteger();
            e.numero = q.field(QStringLiteral("numvendedor")).asInteger();
            e.nombre = q.field(QStringLiteral("nomvendedor")).asString();
            vendedores_ << e;
            nombres << e.nombre;
            numeros << QString::number(e.numero);
        }
    }
    const QSignalBlocker b1(ui->cbxNomVendedor), b2(ui->cbxNumVendedor);
    ui->cbxNomVendedor->clear();
    ui->cbxNomVendedor->addItems(nombres);
    ui->cbxNumVendedor->clear();
    ui->cbxNumVendedor->addItems(numeros);
}

void TfrmBusquedaVendedores::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmBusquedaVendedores::FormShow() {
    ui->rbNombre->setChecked(true);
    // setChecked does not emit clicked, so the reset is run by hand.
    rgpBusquedaVendedorClick();
    ui->cbxNomVendedor->setFocus();
}

void TfrmBusquedaVendedores::limpiaEleccion() {
    IDVendedor = 0;
    NumVendedor = 0;
    NomVendedor.clear();
}

void TfrmBusquedaVendedores::rgpBusquedaVendedorClick() {
    const bool porNombre = ui->rbNombre->isChecked();
    ui->gbxNomVendedor->setVisible(porNombre);
    ui->gbxNumVendedor->setVisible(!porNombre);
    for (QComboBox *c : {ui->cbxNomVendedor, ui->cbxNumVendedor}) {
        const QSignalBlocker b(c);
        // Filling an empty combo makes its first entry current; -1 undoes that, so nobody appears
        // chosen before the user acts.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    ui->edtNumVendedor->clear();
    ui->edtNomVendedor->clear();
    // Forgetting the judged texts lets the same name or number be entered again after a switch of
    // mode; otherwise elige would return early and leave the choice empty.
    juzgado_[0].clear();
    juzgado_[1].clear();
    limpiaEleccion();
}

void TfrmBusquedaVendedores::cbxNumVendedorChange() {
    elige(ui->cbxNumVendedor, true);
}

void TfrmBusquedaVendedores::cbxNomVendedorChange() {
    elige(ui->cbxNomVendedor, false);
}

// The first salesman (in number order) whose number or name is the text
// shown, capitals aside; a text that is no entry clears the choice.
void TfrmBusquedaVendedores::elige(QComboBox *lista, bool porNumero) {
    // The edit shows the other half of the pair: the name when searching by number, the number
    // when searching by name.
    QLineEdit *muestra = porNumero ? ui->edtNomVendedor : ui->edtNumVendedor;
    const QString texto = lista->currentText().trimmed();
    if (texto.isEmpty()) {
        // An emptied list clears the choice without a message, and drops the remembered text so
        // that retyping it is judged anew.
        juzgado_[porNumero ? 1 : 0].clear();
        limpiaEleccion();
        muestra->clear();
        return;
    }
    QString &juzgado = juzgado_[porNumero ? 1 : 0];
    if (texto == juzgado) return;  // a pick and the leaving of the list judge one text once
    // Stored before the message below is shown: the message box takes the focus from the list,
    // which can fire editingFinished again, and the repeated call must find the text already
    // judged.
    juzgado = texto;
    bool enLista = false;
    for (int i = 0; i < lista->count() && !enLista; ++i)
        enLista = lista->itemText(i).trimmed().compare(texto, Qt::CaseInsensitive) == 0;
    // Cleared before the text is accepted or refused, so a refused text never leaves the earlier
    // salesman to be handed back.
    limpiaEleccion();
    muestra->clear();
    if (!enLista) {
        qv::ui::message(QStringLiteral("Seleccione un vendedor de la lista disponible"));
        return;
    }
    for (const Entrada &e : vendedores_) {
        // Numbers are compared as text: for salesman 15, "15" matches and fills in the name, while
        // "015" is already refused by the list check above.
        if ((porNumero ? QString::number(e.numero) : e.nombre.trimmed()).compare(texto, Qt::CaseInsensitive) != 0)
            continue;
        IDVendedor = e.id;
        NumVendedor = e.numero;
        NomVendedor = e.nombre;
        muestra->setText(porNumero ? NomVendedor : QString::number(NumVendedor));
        return;
    }
}

void TfrmBusquedaVendedores::btnAplicarClick() {
    close();
}

void TfrmBusquedaVendedores::closeEvent(QCloseEvent *event) {
    // Delivery comes first, while the dialog and its fields are still alive; WA_DeleteOnClose
    // destroys it afterwards.
    FormClose();
    QWidget::closeEvent(event);
}

// The choice goes back once, to the caller the key names; a blank key (no
// caller) hands back nothing.
void TfrmBusquedaVendedores::FormClose() {
    // Guards against a second close event delivering the choice again.
    if (entregado_) return;
    entregado_ = true;
    if (Origen.trimmed().isEmpty() || !Receptor) return;
    VendedorDevuelto v;
    v.origen = Origen.trimmed();
    // Stays 0 when nobody was chosen; the receiver is called all the same and can tell by this id.
    v.idVendedor = IDVendedor;
    v.numVendedor = NumVendedor;
    v.nomVendedor = NomVendedor;
    Receptor->RecibeVendedor(v);
}
