/*
 * Captures one month's payroll tax, its updating and its surcharges in a five-row grid and saves
 * them as an accounting entry. A typed year and month go through LeePeriodo to CargarPoliza, which
 * looks for an entry of that period and, when there is one, fills the grid and sets IDPoliza. The
 * rest depends on that id: 0 means a new entry, above 0 an existing one to be modified. Amounts
 * stay as text in the grid until leeImportes turns them into the Currency members. Code that fills
 * the grid blocks its signals, since cellChanged recomputes the total and moves the current cell.
 */
#include "taxes/TfrmAltaPoliza2porc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaPoliza2porc.h"

#include <QHeaderView>

TfrmAltaPoliza2porc *frmAltaPoliza2porc = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaPoliza2porc, frmAltaPoliza2porc)

using qv::Currency;
using qv::taxes::Poliza3Porc;

namespace {
QString formato(Currency c) {
    return qv::conMascara(c);
}
// The clock held by func, when one is set, takes precedence over the system date.
QDate hoy() {
    return func->Reloj ? func->Reloj() : QDate::currentDate();
}
}  // namespace

TfrmAltaPoliza2porc::TfrmAltaPoliza2porc(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaPoliza2porc>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    // editingFinished comes on Enter and also when the field loses focus, so the same period can
    // be loaded more than once. CargarPoliza copes because it starts from empty rows each time.
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, [this] { CargarPoliza(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { CargarPoliza(); });
    qv::ui::onEnter(u->edtEjercicio, [this] {
        CargarPoliza();
        if (Ejercicio > 0 && !func->ValidaEjercicio(Ejercicio)) qv::ui::message(func->MensajeError);
        ui->edtMes->setFocus();
    });
    qv::ui::onEnter(u->edtMes, [this] {
        // Enter on an empty month neither loads nor moves on; the focus stays in the field.
        if (ui->edtMes->text().trimmed().isEmpty()) return;
        CargarPoliza();
        ui->grdPoliza2Porc->setCurrentCell(1, 1);
        ui->grdPoliza2Porc->setFocus();
    });
    // A typed amount recomputes the total; Enter moves down the column.
    connect(u->grdPoliza2Porc, &QTableWidget::cellChanged, this, [this](int fila, int) {
        grdPoliza2PorcEditingDone();
        // Only rows 1 and 2 move on, to 2 and 3; after row 3 comes the total, which is not typed.
        // The currentRow test leaves the selection alone when the user has already gone to another
        // row.
        if (fila >= 1 && fila < 3 && ui->grdPoliza2Porc->currentRow() == fila)
            ui->grdPoliza2Porc->setCurrentCell(fila + 1, 1);
    });
    // leeImportes can throw a TextConversionError that btnGuardarClick does not catch, so the slot
    // is connected through this wrapper and not directly.
    connect(u->btnGuardar, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmAltaPoliza2porc::LimpiarPantalla);
    connect(u->btnEliminar, &QPushButton::clicked, this, &TfrmAltaPoliza2porc::btnEliminarClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
}

TfrmAltaPoliza2porc::~TfrmAltaPoliza2porc() {
    // Leaving a field loads the month: not while the window is torn down.
    QObject::disconnect(ui->edtEjercicio, nullptr, this, nullptr);
    QObject::disconnect(ui->edtMes, nullptr, this, nullptr);
    QObject::disconnect(ui->grdPoliza2Porc, nullptr, this, nullptr);
    // The global is cleared only while it still points here, so that a newer window's pointer
    // survives the end of this one.
    if (frmAltaPoliza2porc == this) frmAltaPoliza2porc = nullptr;
}

void TfrmAltaPoliza2porc::FormCreate() {
    qv::ui::Grid *g = ui->grdPoliza2Porc;
    // cellChanged is already connected when the constructor calls this, so without the blocker
    // each setCell below would run the total.
    const QSignalBlocker quieto(g);
    g->setColCount(2);
    g->setRowCount(5);
    g->setFixedCols(1);
    g->setColWidth(0, 160);
    g->setColWidth(1, 175);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    const char *titulos[] = {"3% S/Nomina", "Importe", "Actualización", "Recargos", "TOTAL"};
    for (int r = 0; r < 5; ++r) {
        // Mind the argument order: setCell takes column and then row, while Qt's item and
        // setCurrentCell take row and then column.
        g->setCell(0, r, QString::fromUtf8(titulos[r]));
        if (r == 2 || r == 3) g->item(r, 0)->setForeground(Qt::red);
        g->setCell(1, r, QString());
        QTableWidgetItem *valor = g->item(r, 1);
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Rows 1 to 3 keep their editable flag. Row 0 is the heading and row 4 the computed total,
        // so both lose it.
        if (r < 1 || r > 3) valor->setFlags(valor->flags() & ~Qt::ItemIsEditable);
    }
    g->setSpan(0, 0, 1, 2);
    g->item(0, 0)->setTextAlignment(Qt::AlignCenter);
    // The accounts are looked up once per window. CargarPoliza uses them to recognise the posted
    // lines and the save passes them on, so both work with the same ids.
    Cuentas = qv::taxes::CuentasPoliza3Porc::Busca();
    LimpiarPantalla();
}

void TfrmAltaPoliza2porc::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    ui->edtEjercicio->setFocus();
}

// Goes back to the state of a new entry: no id, empty amounts, the current year and the Guardar
// caption. setText does not emit editingFinished, so writing the year does not load a period by
// itself.
void TfrmAltaPoliza2porc::LimpiarPantalla() {
    {
        const QSignalBlocker quieto(ui->grdPoliza2Porc);
        for (int r = 1; r <= 4; ++r) ui->grdPoliza2Porc->setCell(1, r, QString());
    }
    Importe = Actualizacion = Recargos = Total = Currency();
    MensajeError.clear();
    IDPoliza = 0;
    ui->edtEjercicio->setText(QString::number(hoy().year()));
    ui->edtMes->clear();
    ui->lblNomMes->clear();
    Mes = 0;
    NomMes.clear();
    ui->btnGuardar->setText(QStringLiteral("&Guardar"));
    ui->edtEjercicio->setFocus();
}

bool TfrmAltaPoliza2porc::LeePeriodo() {
    // Both fields are read into locals first, so a refused month leaves the earlier Ejercicio and
    // Mes as they were, and the two never come from different readings.
    int e = 0, m = 0;
    // A year or month that is not a whole number is refused at its field.
    if (!qv::ui::enteroDe(ui->edtEjercicio, e)) {
        ui->edtEjercicio->setFocus();
        return false;
    }
    if (!qv::ui::enteroDe(ui->edtMes, m)) {
        ui->edtMes->setFocus();
        return false;
    }
    Ejercicio = e;
    Mes = m;
    // A month outside 1 to 12 still counts as read and just gets an empty name, 13 for example;
    // btnGuardarClick is where the range is enforced.
    NomMes = Mes >= 1 && Mes <= 12 ? func->NombreMes(Mes) : QString();
    ui->lblNomMes->setText(NomMes);
    return true;
}

void TfrmAltaPoliza2porc::CargarPoliza() {
    if (!LeePeriodo()) return;
    {
        const QSignalBlocker quieto(ui->grdPoliza2Porc);
        for (int r = 1; r <= 4; ++r) ui->grdPoliza2Porc->setCell(1, r, QString());
    }
    // Reset before the search, so that a period without an entry leaves the window ready for a new
    // one and not tied to the entry loaded before.
    IDPoliza = 0;
    Currency subtotal, total;
    {
        // This query object is shared through qry, so it is closed before binding and again after
        // reading. The values needed are copied to locals before that second close.
        qv::db::Query &q = qry->Polizas;
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("pTipoPoliza"), Poliza3Porc::TipoPoliza)
            .bind(QStringLiteral("pEjercicio"), Ejercicio)
            .bind(QStringLiteral("pMes"), Mes);
        q.open();
        if (!q.eof()) {
            IDPoliza = q.field(QStringLiteral("idpoliza")).asInteger();
            subtotal = q.field(QStringLiteral("subtotal")).asCurrency();
            total = q.field(QStringLiteral("total")).asCurrency();
        }
        q.close();
    }
    if (IDPoliza <= 0) return;
    // The updating and surcharges posted by this entry's own movement.
    Currency actualizacion, recargos;
    {
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT idcuentacontable, importe FROM contabilidad WHERE idempresa = :e AND "
                                       "documento = :d AND iddocumento = :i AND tipomovimiento = 'Cargo'"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("d"), Poliza3Porc::TipoPoliza)
            .bind(QStringLiteral("i"), IDPoliza);
        // The amounts are added up rather than assigned, so several charge lines on the same
        // account count together. Lines on other accounts are passed over.
        for (q.open(); !q.eof(); q.next()) {
            const int cuenta = q.field(QStringLiteral("idcuentacontable")).asInteger();
            const Currency imp = q.field(QStringLiteral("importe")).asCurrency();
            if (cuenta == Cuentas.actualizacion) actualizacion += imp;
            if (cuenta == Cuentas.recargos) recargos += imp;
        }
    }
    const QSignalBlocker quieto(ui->grdPoliza2Porc);
    // The tax itself is derived, not read: the subtotal includes updating and surcharges. With a
    // subtotal of 1150, updating of 100 and surcharges of 50, the row shows 1000. The TOTAL row
    // takes the stored total, not a sum made here.
    ui->grdPoliza2Porc->setCell(1, 1, formato(subtotal - (actualizacion + recargos)));
    ui->grdPoliza2Porc->setCell(1, 2, formato(actualizacion));
    ui->grdPoliza2Porc->setCell(1, 3, formato(recargos));
    ui->grdPoliza2Porc->setCell(1, 4, formato(total));
    ui->btnGuardar->setText(QStringLiteral("&Modificar"));
}

// The members are assigned one at a time. If a cell throws, those read before it already hold new
// values while Total keeps its old one, so callers must not use the figures after a failure.
void TfrmAltaPoliza2porc::leeImportes() {
    Importe = qv::ui::importeDe(ui->grdPoliza2Porc, 1, 1);
    Actualizacion = qv::ui::importeDe(ui->grdPoliza2Porc, 1, 2);
    Recargos = qv::ui::importeDe(ui->grdPoliza2Porc, 1, 3);
    Total = Importe + Actualizacion + Recargos;
}

void TfrmAltaPoliza2porc::grdPoliza2PorcEditingDone() {
    // Text that is not an amount is refused at its cell when the save reads it.
    try {
        leeImportes();
    } catch (const qv::TextConversionError &) {
        // The TOTAL cell keeps its last good figure while one of the amounts cannot be read.
        return;
    }
    const QSignalBlocker quieto(ui->grdPoliza2Porc);
    ui->grdPoliza2Porc->setCell(1, 4, formato(Total));
}

// Checks run in order, the period first, then the amounts, then the payments, and each refusal
// returns before anything is written. The period is read again from the fields, while IDPoliza is
// the one left by the last CargarPoliza.
void TfrmAltaPoliza2porc::btnGuardarClick() {
    if (!LeePeriodo()) return;
    if (Ejercicio <= 1900) {
        qv::ui::message(QStringLiteral("Capture un ejercicio válido"));
        ui->edtEjercicio->setFocus();
        return;
    }
    if (!func->ValidaEjercicio(Ejercicio)) {
        qv::ui::message(func->MensajeError);
        ui->edtEjercicio->setFocus();
        return;
    }
    if (Mes < 1 || Mes > 12) {
        qv::ui::message(QStringLiteral("Capture un mes válido"));
        ui->edtMes->setFocus();
        return;
    }
    leeImportes();  // letters: refused at their cell, nothing saved
    if (IDPoliza > 0) {
        // ChequesDePoliza fills pagos with the payments tied to the entry. Any text in it blocks
        // the change, and the screen is left as it is.
        QString pagos;
        func->ChequesDePoliza(IDPoliza, pagos);
        if (!pagos.trimmed().isEmpty()) {
            qv::ui::message(QStringLiteral("No se puede modificar la póliza de 3%, debido a que tiene los siguientes "
                                           "pagos registrados: ") +
                            pagos + QStringLiteral(". "));
            return;
        }
        // Answering no discards what was typed and returns to a new entry.
        if (!qv::ui::confirm(QStringLiteral("¿Desea modificar la póliza de 3% S/Nóminas?"))) {
            LimpiarPantalla();
            return;
        }
    }
    // Guarda is reached only with a total above zero.
    if (Total > Currency()) {
        Poliza3Porc p;
        p.ejercicio = Ejercicio;
        p.mes = Mes;
        p.nomMes = NomMes;
        p.importe = Importe;
        p.actualizacion = Actualizacion;
        p.recargos = Recargos;
        p.idPoliza = IDPoliza;
        p.cuentas = Cuentas;
        // A result of 0 or less means failure, with the reason in p.error. It is shown at once
        // because LimpiarPantalla empties MensajeError right after.
        if (p.Guarda() <= 0) {
            MensajeError = p.error;
            qv::ui::message(MensajeError);
        }
    }
    LimpiarPantalla();
}

void TfrmAltaPoliza2porc::btnEliminarClick() {
    if (!qv::ui::confirm(QStringLiteral("Se eliminará la póliza de 3% S/Nóminas, ¿Desea continuar?"))) return;
    QString error;
    // A false result comes with its reason in error, which is shown as it arrives.
    if (!Poliza3Porc::Elimina(IDPoliza, error)) qv::ui::message(error);
}
