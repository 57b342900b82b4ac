/*
 * Lists the numbered wordings kept as products for one expense subaccount and registers new ones.
 * Choosing a title sets IDSubCta, which drives both the query that fills the grid and the
 * numbering scope from which the next number is proposed. Saving validates the fields, takes the
 * number and inserts the product in one transaction, and then adds the row to the grid without
 * querying again. NumRedaccion holds the last number proposed, and the save compares the typed
 * number with it to tell an accepted proposal from a number the user chose.
 */
#include "accounting/cuentas/TfrmAltaRedaccionAsociada.h"

#include "data/RedaccionCuenta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "platform/ui/WriteGuard.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaRedaccionAsociada.h"

#include <QStandardItemModel>

TfrmAltaRedaccionAsociada *frmAltaRedaccionAsociada = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaRedaccionAsociada, frmAltaRedaccionAsociada)

namespace {

// Shared by ProponeNumero and btnGuardarClick, so that the number shown and the number saved come
// from the same table and column.
const QString TablaProductos = QStringLiteral("productos");
const QString ColumnaNumero = QStringLiteral("numproducto");

QStandardItem *celdaAltaRedaccionAsociada(const QString &t) {
    auto *c = new QStandardItem(t);
    c->setEditable(false);
    return c;
}

}  // namespace

TfrmAltaRedaccionAsociada::TfrmAltaRedaccionAsociada(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaRedaccionAsociada>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Grid = new QStandardItemModel(0, 4, this);
    ui->grdRedacciones->setModel(Grid);
    connect(ui->cbxTituloGasto, &QComboBox::currentIndexChanged, this, [this] { cbxTituloGastoChange(); });
    connect(ui->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(ui->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(ui->btnSalida, &QPushButton::clicked, this, &QWidget::close);
    qv::ui::onEnter(ui->cbxTituloGasto, [this] { ui->edtNumRedaccion->setFocus(); });
    qv::ui::onEnter(ui->edtNumRedaccion, [this] {
        if (!ui->edtNumRedaccion->text().trimmed().isEmpty()) ui->mmoRedaccion->setFocus();
    });
    qv::ui::onEnter(ui->mmoRedaccion, [this] {
        if (!ui->mmoRedaccion->toPlainText().trimmed().isEmpty()) ui->btnGuardar->setFocus();
    });
    qv::ui::enterClicks(ui->btnGuardar);
    FormCreate();
}

// The global is cleared only while it still points here, so destroying an older window does not
// drop the pointer to a newer one.
TfrmAltaRedaccionAsociada::~TfrmAltaRedaccionAsociada() {
    if (frmAltaRedaccionAsociada == this) frmAltaRedaccionAsociada = nullptr;
}

// Depends on IDSubCta, so that field must be up to date before a number is proposed or taken. Each
// subaccount gives a different scope.
qv::db::Numbering::Scope TfrmAltaRedaccionAsociada::catalogo() const {
    return CatalogoDeCuenta(TipoProducto, TipoFactura, IDCliente, IDSubCta, false);
}

// Runs at the end of the constructor, when the combo's signal is already connected. The window
// starts with no subaccount, one empty grid row and no number proposed.
void TfrmAltaRedaccionAsociada::FormCreate() {
    IDCtaMayor = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    {
        // Filling the combo would otherwise fire cbxTituloGastoChange, which queries and proposes
        // a number before any title has been chosen.
        const QSignalBlocker b(ui->cbxTituloGasto);
        qv::ui::Lista nombres(ui->cbxTituloGasto), ids(&cbxIDSubCta);
        func->LlenaSubCuentas(IDCtaMayor, nombres, ids, QStringLiteral("filtroprovservicios"));
        ui->cbxTituloGasto->setCurrentIndex(0);
    }
    Grid->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("No."), QStringLiteral("Redacción"), QStringLiteral("ID")});
    // Column 3 carries the product id. It is hidden from the user but read by the save to
    // recognise the empty row.
    ui->grdRedacciones->setColumnHidden(3, true);
    ui->grdRedacciones->setColumnWidth(0, 12);
    ui->grdRedacciones->setColumnWidth(2, 420);
    LimpiaGrid();
}

// Leaves one row of empty cells rather than no rows. Its empty id in column 3 marks it as a
// filler, which btnGuardarClick removes before adding the first real wording.
void TfrmAltaRedaccionAsociada::LimpiaGrid() {
    Grid->removeRows(0, Grid->rowCount());
    Grid->appendRow({celdaAltaRedaccionAsociada({}), celdaAltaRedaccionAsociada({}), celdaAltaRedaccionAsociada({}),
                     celdaAltaRedaccionAsociada({})});
}

// IDSubCta is settled first because the query and ProponeNumero both use it. Entry 0 is the
// "nothing chosen" entry, so it leaves the id at 0 and the save will refuse it. Changing the title
// also discards whatever was typed as wording.
void TfrmAltaRedaccionAsociada::cbxTituloGastoChange() {
    IDSubCta = 0;
    if (ui->cbxTituloGasto->currentIndex() > 0)
        IDSubCta = func->IDSubCuentaPorNombre(IDCtaMayor, ui->cbxTituloGasto->currentText());
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral("SELECT numproducto, descripcion, idproducto FROM vista_productos_datos_completos "
                       "WHERE idempresa = :e AND idsucursal = :s AND tipoproducto = :tp AND "
                       "tipofactura = :tf AND idcuentacontable = :c AND idcliente = 0 ORDER BY numproducto"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("tp"), TipoProducto);
    q.bind(QStringLiteral("tf"), TipoFactura);
    q.bind(QStringLiteral("c"), IDSubCta);
    Grid->removeRows(0, Grid->rowCount());
    for (q.open(); !q.eof(); q.next())
        Grid->appendRow({celdaAltaRedaccionAsociada({}),
                         celdaAltaRedaccionAsociada(q.field(QStringLiteral("numproducto")).asString()),
                         celdaAltaRedaccionAsociada(q.field(QStringLiteral("descripcion")).asString()),
                         celdaAltaRedaccionAsociada(q.field(QStringLiteral("idproducto")).asString())});
    if (Grid->rowCount() == 0) LimpiaGrid();
    ProponeNumero();
    ui->edtNumRedaccion->setFocus();
    ui->mmoRedaccion->clear();
}

// What the window shows; the save takes the number again inside its unit.
void TfrmAltaRedaccionAsociada::ProponeNumero() {
    NumRedaccion = int(qv::db::Numbering::shown(func->Conexion(), TablaProductos, ColumnaNumero, catalogo()));
    ui->edtNumRedaccion->setText(QString::number(NumRedaccion));
}

// The checks run in the order number, wording, title, and each one stops the save with the focus
// on the field to correct. Nothing is written until all of them pass.
void TfrmAltaRedaccionAsociada::btnGuardarClick() {
    const QString num = ui->edtNumRedaccion->text().trimmed();
    if (num.isEmpty()) {
        qv::ui::message(QStringLiteral("Capture el número de la redacción"));
        ui->edtNumRedaccion->setFocus();
        return;
    }
    int numero = 0;
    if (!qv::ui::enteroDe(ui->edtNumRedaccion, numero)) {
        ui->edtNumRedaccion->setFocus();
        return;
    }
    if (numero <= 0) {
        qv::ui::message(QStringLiteral("Capture un número válido para la redacción"));
        ui->edtNumRedaccion->setFocus();
        return;
    }
    // The wording is stored as typed, line breaks and outer spaces included. Trimming serves only
    // to reject a text made of blanks.
    const QString texto = ui->mmoRedaccion->toPlainText();
    if (texto.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("Capture la redacción"));
        ui->mmoRedaccion->setFocus();
        return;
    }
    if (IDSubCta <= 0) {
        qv::ui::message(QStringLiteral("Seleccione correctamente el tipo de Gasto"));
        ui->cbxTituloGasto->setFocus();
        return;
    }
    // The number is taken inside the save's unit: the one shown when still
    // free, else the next (another user saved first); one typed over the
    // proposal goes as typed and the product procedure refuses it when taken.
    QString error;
    // Declared outside the block because the code after it needs them. The block ends the
    // transaction before any result message of this method is shown, so it is not held open while
    // the user reads.
    int guardado = 0, id = 0;
    {
        qv::ui::DeferredMessages avisos;
        try {
            qv::db::Transaction unidad(func->Conexion());
            guardado = numero != NumRedaccion ? numero
                                              : int(qv::db::Numbering::proposed(func->Conexion(), TablaProductos,
                                                                                ColumnaNumero, catalogo(), numero));
            // The date comes from func->Reloj when one is set and from the system otherwise. The
            // time of day is the system's in both cases.
            const QDateTime fecha(func->Reloj ? func->Reloj() : QDate::currentDate(), QTime::currentTime());
            // An id of 0 or less means the insert was refused. The commit is then skipped and the
            // reason is taken from func->MensajeError.
            id = AltaRedaccion(guardado, texto, IDSubCta, IDCliente, TipoProducto, TipoFactura, fecha);
            if (id > 0)
                unidad.commit();
            else
                error = func->MensajeError + QStringLiteral(" la redacción");
        } catch (const qv::db::DbError &e) {
            error = e.text();
        }
    }
    // Both tests count: a commit that throws leaves a positive id together with an error text, and
    // that wording must not reach the grid.
    if (!error.isEmpty() || id <= 0) {
        qv::ui::message(error);
        return;
    }
    IDRedaccion = id;
    // The empty row of an empty list gives way to the first text.
    if (Grid->rowCount() == 1 && Grid->item(0, 3)->text().isEmpty()) Grid->removeRows(0, 1);
    // The new row goes at the end whatever its number. A wording saved as 3 after one numbered 10
    // stays below it until the title is chosen again and the query sorts by number.
    Grid->appendRow({celdaAltaRedaccionAsociada({}), celdaAltaRedaccionAsociada(QString::number(guardado)),
                     celdaAltaRedaccionAsociada(texto), celdaAltaRedaccionAsociada(QString::number(id))});
    ui->grdRedacciones->setCurrentIndex(Grid->index(Grid->rowCount() - 1, 2));
    ui->grdRedacciones->setFocus();
    // The notice is for a user who kept the proposal and got another number, for example 7 shown
    // and 8 saved. With 12 typed over a proposed 7 the difference is intended, so nothing is said.
    // This must come before ProponeNumero, which overwrites NumRedaccion.
    const QString aviso = qv::db::Numbering::takenNotice(NumRedaccion, guardado, QStringLiteral("la redacción"));
    if (numero == NumRedaccion && !aviso.isEmpty()) qv::ui::message(aviso);
    ProponeNumero();
}

void TfrmAltaRedaccionAsociada::btnLimpiarClick() {
    {
        // Without the blocker, going back to entry 0 would run cbxTituloGastoChange, which puts a
        // proposed number in the field and moves the focus.
        const QSignalBlocker b(ui->cbxTituloGasto);
        ui->cbxTituloGasto->setCurrentIndex(0);
    }
    // With the id at 0 a save is refused until a title is chosen, and that choice also proposes a
    // number again.
    IDSubCta = 0;
    NumRedaccion = 0;
    LimpiaGrid();
    ui->edtNumRedaccion->clear();
    ui->mmoRedaccion->clear();
}
