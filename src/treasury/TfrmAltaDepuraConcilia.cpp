/*
 * Cleans up small differences between the books and the bank statement and shows the ledger
 * entries that result. Account, date and maximum feed btnEjecutarClick, which generates the
 * monthly reconciliations and leaves IDConciliacion for LlenaDiferencias to list;
 * btnDepurarSelClick passes the ticked rows to depuracion_. For consulting, a year gives a list of
 * days through LlenaPolizas, and the chosen day fills grdPolizaDep, the source for printing and
 * the workbook. diasPolizas_ runs parallel to the list on screen, and DiaPoliza keeps the day last
 * consulted, which is the one btnEliminarSelClick deletes.
 */
#include "treasury/TfrmAltaDepuraConcilia.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "treasury/AltaCuentaBanco.h"
#include "ui_TfrmAltaDepuraConcilia.h"

#include <QListWidget>
#include <QShowEvent>

TfrmAltaDepuraConcilia *frmAltaDepuraConcilia = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaDepuraConcilia, frmAltaDepuraConcilia)

using qv::Currency;

namespace {

// 1 January 1900 counts as no date here, the same as an invalid one, and both leave the cell
// blank.
QString fechaDep(const QDateTime &f) {
    return !f.isValid() || f.date() == QDate(1900, 1, 1) ? QString() : f.date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Text that is not a real date in this form, such as "31/02/2024", gives an invalid QDate; the
// callers check isValid before relying on it.
QDate fechaDeMascara(const QString &t) {
    return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

TfrmAltaDepuraConcilia::TfrmAltaDepuraConcilia(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmAltaDepuraConcilia>()) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    connect(u->cbxNomBanco, &QComboBox::activated, this, [this] { cbxNomBancoChange(); });
    qv::ui::onEnter(u->cbxNomBanco, [this, u] {
        cbxNomBancoChange();
        if (IDCuentaBanco > 0) u->edtFechaDep->setFocus();
    });
    qv::ui::onEnter(u->edtFechaDep, [u] { u->edtDifMax->setFocus(); });
    qv::ui::onEnter(u->edtDifMax, [this, u] {
        DifMax = qv::ui::enteroDe(u->edtDifMax);
        if (Mes >= 1 && Mes <= 12) u->btnEjecutar->click();
    });
    for (QRadioButton *r : {u->rbtCheques, u->rbtDepositos})
        connect(r, &QRadioButton::clicked, this, [this] { gbxDiferenciasClick(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmAltaDepuraConcilia::btnEjecutarClick);
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnDepurarSel, &QPushButton::clicked, this, &TfrmAltaDepuraConcilia::btnDepurarSelClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &TfrmAltaDepuraConcilia::btnCancelarClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Leaving the field just refreshes EjercicioCon; Enter, wired below, also loads the days of
    // that year and empties the entry shown.
    connect(u->edtEjercicioCon, &QLineEdit::editingFinished, this,
            [this] { EjercicioCon = qv::ui::enteroDe(ui->edtEjercicioCon); });
    qv::ui::onEnter(u->edtEjercicioCon, [this, u] {
        if (!qv::ui::enteroDe(u->edtEjercicioCon, EjercicioCon)) return;
        LlenaPolizas(EjercicioCon);
        LimpiaPoliza();
    });
    // A click on a day consults it at once; the button runs the same method on the selected day.
    connect(u->lbxNumPoliza, &QListWidget::itemClicked, this, [this] { btnEjecutarPolClick(); });
    connect(u->btnEjecutarPol, &QPushButton::clicked, this, &TfrmAltaDepuraConcilia::btnEjecutarPolClick);
    qv::ui::enterClicks(u->btnEjecutarPol);
    connect(u->btnEliminarSel, &QPushButton::clicked, this, &TfrmAltaDepuraConcilia::btnEliminarSelClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &TfrmAltaDepuraConcilia::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &TfrmAltaDepuraConcilia::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &TfrmAltaDepuraConcilia::btnImprimirClick);
    qv::ui::Grid *p = u->grdPolizaDep;
    // setCell takes the column first and then the row, while setSpan takes the row first:
    // setCell(0, 1) writes column 0 of row 1, and setSpan(1, 0, 1, 6) stretches that cell over the
    // six columns.
    p->setColCount(6);
    p->setRowCount(4);
    p->setFixedRows(3);
    p->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p->setCell(0, 0, func->QuitaSufijoSociedad(dbmAdministrativo->RazonSocial).toUpper());
    p->setCell(0, 1, QStringLiteral("CONTABILIDAD DE LA DEPURACIÓN"));
    p->setRow(2, {QStringLiteral("CTA"), QStringLiteral("SUB"), QStringLiteral("DESCRIPCION DE CUENTA"),
                  QStringLiteral("PARCIAL"), QStringLiteral("CARGO"), QStringLiteral("ABONO")});
    p->setSpan(0, 0, 1, 6);
    p->setSpan(1, 0, 1, 6);
    const int anchos[] = {50, 50, 280, 90, 90, 90};
    for (int c = 0; c < 6; ++c) p->setColWidth(c, anchos[c]);
    // Deleting is offered only once btnEjecutarPolClick has put an entry on screen.
    u->btnEliminarSel->hide();
    PreparaGrid();
    qv::ui::Lista cuentas(u->cbxNomBanco);
    func->LlenaCuentasBancarias(cuentas, true);
    depuracion_ = std::make_unique<qv::treasury::DepuracionConciliacion>();
    // Set before gbxDiferenciasClick, which goes on to btnCancelarClick, where FechaDep and
    // EjercicioCon are worked out from this field.
    u->edtFechaDep->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    u->rbtCheques->setChecked(true);
    gbxDiferenciasClick();
    Inicializa();
}

TfrmAltaDepuraConcilia::~TfrmAltaDepuraConcilia() {
    if (frmAltaDepuraConcilia == this) frmAltaDepuraConcilia = nullptr;
}

void TfrmAltaDepuraConcilia::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Only the first show picks the page and the focus; when the window is shown again the user
    // stays on the page last used.
    if (mostrado_) return;
    mostrado_ = true;
    ui->PageControl1->setCurrentWidget(ui->tbsDepuracion);
    ui->cbxNomBanco->setFocus();
}

// Read from the radio button at each call. Titles, categories and the identifier required by the
// query depend on it, so a change of type must go through gbxDiferenciasClick, which discards the
// rows listed under the other type.
bool TfrmAltaDepuraConcilia::Depositos() const {
    return ui->rbtDepositos->isChecked();
}

void TfrmAltaDepuraConcilia::PreparaGrid() {
    qv::ui::Grid *g = ui->grdConcilia;
    g->clearCells();
    g->setColCount(numCols);
    g->setRowCount(5);
    // Rows 0 to 3 hold titles, so the differences start at row 4, where btnDepurarSelClick begins
    // its pass.
    g->setFixedRows(4);
    g->setFixedCols(1);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setCell(0, 0, QStringLiteral("DEPURACION DE DIFERENCIAS DE CONCILIACION BANCARIA "));
    g->setCell(0, 1, QStringLiteral("CTA. BANCO "));
    g->setCell(0, 2, QStringLiteral("CONTABILIDAD"));
    g->setCell(colFechaEdo, 2, QStringLiteral("BANCOS"));
    g->setSpan(0, 0, 1, 8);
    g->setSpan(1, 0, 1, 8);
    g->setSpan(2, 0, 1, 4);
    g->setSpan(2, colFechaEdo, 1, 3);
    g->setColWidth(0, 25);
    for (int c = 1; c <= 6; ++c) g->setColWidth(c, 100);
    g->setColWidth(colDif, 120);
    // The identifiers are hidden but must stay in the grid: btnDepurarSelClick reads the cheque,
    // deposit slip and statement line of a ticked row from these columns.
    for (int c = colIDCheque; c < numCols; ++c) g->setColHidden(c, true);
}

// Shrinking to the four title rows drops the differences with their contents and check boxes;
// growing back to five leaves one blank row below the titles.
void TfrmAltaDepuraConcilia::DejaUnRenglon() {
    qv::ui::Grid *g = ui->grdConcilia;
    g->setRowCount(4);
    g->setRowCount(5);
}

void TfrmAltaDepuraConcilia::Inicializa() {
    auto *u = ui.get();
    u->cbxNomBanco->setCurrentIndex(u->cbxNomBanco->count() > 0 ? 0 : -1);
    // Called by hand because the combo is wired to activated, which Qt emits for a choice made by
    // the user and not for setCurrentIndex.
    cbxNomBancoChange();
    FechaDep = QDate::currentDate();
    u->edtFechaDep->setText(FechaDep.toString(QStringLiteral("dd/MM/yyyy")));
    Ejercicio = FechaDep.year();
    Mes = FechaDep.month();
    DejaUnRenglon();
}

void TfrmAltaDepuraConcilia::cbxNomBancoChange() {
    auto *u = ui.get();
    // Entry 0 of the list is passed on as no account chosen; the positions after it count as real
    // accounts.
    const auto c = qv::treasury::cuentaDeLista(u->cbxNomBanco->currentText(), u->cbxNomBanco->currentIndex() > 0);
    IDCuentaBanco = c.idCuentaContable;
    NomCuentaContable = c.nomCuentaContable;
    // This is a warning and nothing more: IDCuentaBanco stays set and the account remains
    // selected.
    if (IDCuentaBanco > 0 && c.idRFC < 1)
        qv::ui::message(
            QStringLiteral("Debe capturar el RFC para el banco seleccionado, en el módulo correspondiente"));
    ui->grdConcilia->setCell(0, 2, QStringLiteral("CTA. BANCO ") + NomCuentaContable.toUpper());
}

// Retitles the columns for deposits or cheques, and then clears the rows, since those on screen
// were listed for the previous type. The last three titles belong to the hidden identifier
// columns.
void TfrmAltaDepuraConcilia::gbxDiferenciasClick() {
    const bool dep = Depositos();
    const QStringList titulos{QString(),
                              QStringLiteral("FECHA"),
                              dep ? QStringLiteral("REF. DEP.") : QStringLiteral("CH No."),
                              dep ? QStringLiteral("CARGO") : QStringLiteral("ABONO"),
                              QStringLiteral("FECHA"),
                              dep ? QStringLiteral("REF. DEP.") : QStringLiteral("CH No."),
                              dep ? QStringLiteral("DEPOSITO") : QStringLiteral("(CARGO) RETIRO"),
                              QStringLiteral("DIF. X POR APLICAR "),
                              QStringLiteral("IDCheque"),
                              QStringLiteral("IDFicha"),
                              QStringLiteral("IDEdoCta")};
    ui->grdConcilia->setRow(3, titulos);
    btnCancelarClick();
}

// Empties both grids and the list of days but keeps the chosen account and a valid date.
void TfrmAltaDepuraConcilia::btnCancelarClick() {
    DejaUnRenglon();
    const QDate f = fechaDeMascara(ui->edtFechaDep->text());
    // A date that cannot be read, or 1 January 1900, is replaced by today, so the reading that
    // follows gives a valid FechaDep and a usable year.
    if (!f.isValid() || f == QDate(1900, 1, 1))
        ui->edtFechaDep->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    FechaDep = fechaDeMascara(ui->edtFechaDep->text());
    EjercicioCon = FechaDep.year();
    ui->edtEjercicioCon->setText(QString::number(EjercicioCon));
    ui->lbxNumPoliza->clear();
    // Cleared together with the list, because a position in one is used as an index into the
    // other.
    diasPolizas_.clear();
    LimpiaPoliza();
}

void TfrmAltaDepuraConcilia::btnEjecutarClick() {
    auto *u = ui.get();
    if (IDCuentaBanco <= 0) {
        qv::ui::message(QStringLiteral("Debe seleccionar correctamente una cuenta de banco"));
        u->cbxNomBanco->setFocus();
    }
    FechaDep = fechaDeMascara(u->edtFechaDep->text());
    if (!FechaDep.isValid()) {
        qv::ui::message(QStringLiteral("'%1' no es una fecha válida").arg(u->edtFechaDep->text()));
        u->edtFechaDep->setFocus();
        return;
    }
    Ejercicio = FechaDep.year();
    Mes = FechaDep.month();
    if (Ejercicio <= 1900 || Ejercicio >= 3000) {
        qv::ui::message(QStringLiteral("Debe capturar un ejercicio válido"));
        u->edtFechaDep->setFocus();
    }
    // The heading gives the last day of the month and not the day typed: 10/02/2024 sets DiasMes
    // to 29. The reconciliation is likewise generated by month.
    DiasMes = FechaDep.daysInMonth();
    if (!qv::ui::enteroDe(u->edtDifMax, DifMax)) return;
    if (DifMax <= 0) {
        qv::ui::message(QStringLiteral("Debe capturar la cantidad máxima de diferencias"));
        u->edtDifMax->setFocus();
    }
    qv::ui::Grid *g = u->grdConcilia;
    g->setCell(0, 1,
               QStringLiteral("DEPURACIÓN DE LA CONCILIACION BANCARIA AL %1 DE %2 DE %3")
                   .arg(DiasMes)
                   .arg(func->NombreMes(Mes).toUpper())
                   .arg(Ejercicio));
    g->setCell(0, 2, QStringLiteral("CTA. BANCO ") + NomCuentaContable.toUpper());
    // Each month's reconciliation rests on the one before: January first.
    int r = 0;
    // r ends with the result of the last month: a date in March runs months 1, 2 and 3, and
    // IDConciliacion takes what month 3 returned.
    for (int m = 1; m <= Mes; ++m) r = func->GenerarConciliacion(IDCuentaBanco, Ejercicio, m);
    IDConciliacion = r;
    if (r > 0) return LlenaDiferencias();
    qv::ui::message(func->MensajeError);
    if (r == -354) LlenaDiferencias();
}

// Lists the differences of IDConciliacion, with one query for each category of the current type:
// two for deposits, four for cheques. Rows therefore come grouped by category, and by date within
// it. The category is a column name, which cannot be bound as a parameter, so it is put into the
// text from the fixed names below.
void TfrmAltaDepuraConcilia::LlenaDiferencias() {
    qv::ui::Grid *g = ui->grdConcilia;
    g->setRowCount(4);
    const QStringList categorias =
        Depositos() ? QStringList{QStringLiteral("depentransito"), QStringLiteral("otrosdepnocontabilizados")}
                    : QStringList{QStringLiteral("chtransitonocob"), QStringLiteral("abonoscontanoretiradosporbanco"),
                                  QStringLiteral("retiroschequesnocontabilizados"),
                                  QStringLiteral("retirospordifchnocontabilizados")};
    const auto monto = [](const qv::db::Query &q, const char *c) {
        return qv::conMascara(q.field(QString::fromLatin1(c)).asCurrency(), 2);
    };
    for (const QString &categoria : categorias) {
        // The maximum is strict: a difference equal to it is not listed.
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT fechaconta, referenciaconta, cantidadconta, fechaedo, referenciaedo, "
                                       "cantidadedo, idcheque, idficha, diferencia, idestadocuenta "
                                       "FROM vista_conciliacion_bancaria_detalles WHERE idconciliacion = :i "
                                       "AND %1 <> 0 AND ABS(diferencia) < :max AND %2 > 0 AND encontabilidad = 1 "
                                       "AND enestadocuenta = 1 ORDER BY fechaconta, idconciliaciondetalle")
                            .arg(categoria, Depositos() ? QStringLiteral("idficha") : QStringLiteral("idcheque")));
        // The maximum is compared in ten-thousandths: a DifMax of 5 is bound as 50000, so an
        // absolute difference of 49999 is listed and one of 50000 is not.
        q.bind(QStringLiteral("i"), IDConciliacion).bind(QStringLiteral("max"), qint64(DifMax) * 10000);
        for (q.open(); !q.eof(); q.next()) {
            const int f = g->addRow();
            g->setRow(f, {QString(), fechaDep(q.field(QStringLiteral("fechaconta")).asDateTime()),
                          q.field(QStringLiteral("referenciaconta")).asString(), monto(q, "cantidadconta"),
                          fechaDep(q.field(QStringLiteral("fechaedo")).asDateTime()),
                          q.field(QStringLiteral("referenciaedo")).asString(), monto(q, "cantidadedo"),
                          monto(q, "diferencia"), q.field(QStringLiteral("idcheque")).asString(),
                          q.field(QStringLiteral("idficha")).asString(),
                          q.field(QStringLiteral("idestadocuenta")).asString()});
            // The check box is also what marks a row as a difference; the title rows and the blank
            // filler row have none, and btnDepurarSelClick skips them for that reason.
            g->addCheckBox(colMarca, f);
        }
    }
    // With nothing found, a blank row is kept below the titles, as DejaUnRenglon does.
    if (g->rowCount() == 4) g->setRowCount(5);
}

void TfrmAltaDepuraConcilia::btnDepurarSelClick() {
    // An empty text means the account can be used; any other is shown to the user and no row is
    // applied.
    if (const QString falta = depuracion_->revisaCuenta(); !falta.isEmpty()) return qv::ui::message(falta);
    qv::ui::Grid *g = ui->grdConcilia;
    QString errores;
    bool fallo = false, aplicada = false;
    // Turns a masked amount back into a number by removing the thousands separators: "1,250.50" is
    // read as 1250.50. A blank cell counts as zero.
    const auto importe = [g](int c, int f) {
        const QString t = g->cell(c, f).trimmed();
        return t.isEmpty() ? Currency() : qv::importeDeTexto(QString(t).remove(u','));
    };
    for (int f = 4; f < g->rowCount(); ++f) {
        if (!g->hasCheckBox(colMarca, f) || !g->isChecked(colMarca, f)) continue;
        qv::treasury::LineaDepuracion l;
        l.idCheque = g->cell(colIDCheque, f).trimmed().toInt();
        l.idFicha = g->cell(colIDFicha, f).trimmed().toInt();
        l.idEstadoCuenta = g->cell(colIDEdoCta, f).trimmed().toInt();
        l.cantConta = importe(colConta, f);
        l.cantEdoCta = importe(colEdo, f);
        l.referencia = g->cell(colRefConta, f).trimmed();
        // A row that carries neither a cheque nor a deposit slip has nothing to apply and is
        // passed over.
        if (l.idCheque <= 0 && l.idFicha <= 0) continue;
        // A row that fails does not stop the ones after it. If the second of three ticked rows
        // fails, the first and the third are still applied, and the error text of the second is
        // shown at the end.
        const QString e = depuracion_->aplica(l, FechaDep);
        if (e.isEmpty()) {
            aplicada = true;
        } else {
            errores += e;
            fallo = true;
        }
    }
    if (fallo) {
        qv::ui::message(errores.trimmed().isEmpty() ? QStringLiteral("Hubo errores en la depuración.") : errores);
        // The list is read again only if some row went through; when none did, it stays as it was
        // with its ticks.
        if (aplicada) LlenaDiferencias();
        return;
    }
    qv::ui::message(QStringLiteral("Depuración generada exitosamente"));
    LlenaDiferencias();
}

namespace {

// The clean-ups of the current company and branch (through their bank
// accounts) dated in [desde, hasta).
const char *const kDepuracionesDe =
    "SELECT d.iddepuraconcilia, d.fecha FROM \"depuracion conciliacion\" d WHERE d.fecha >= :i AND d.fecha < :f "
    "AND EXISTS (SELECT 1 FROM \"bancos cuentas\" b WHERE b.idcuentacontable = d.idcuentabanco "
    "AND b.idempresa = :e AND b.idsucursal = :s)";

// Binds the four parameters of kDepuracionesDe, also when that text is nested in a larger query.
// The end is exclusive: a single day is asked for as that day and the next, which takes in any
// time of day.
void ligaPeriodo(qv::db::Query &q, const QDate &desde, const QDate &hasta) {
    q.bind(QStringLiteral("i"), desde.startOfDay())
        .bind(QStringLiteral("f"), hasta.startOfDay())
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
}

}  // namespace

void TfrmAltaDepuraConcilia::LlenaPolizas(int ejercicio) {
    ui->lbxNumPoliza->clear();
    diasPolizas_.clear();
    // Zero or a negative year is answered here, before it is used to build the dates of the
    // period.
    if (ejercicio <= 0) return qv::ui::message(QStringLiteral("No hay pólizas de ese año"));
    qv::db::Query q(func->Conexion(), QString::fromLatin1(kDepuracionesDe) + QStringLiteral(" ORDER BY d.fecha"));
    ligaPeriodo(q, QDate(ejercicio, 1, 1), QDate(ejercicio + 1, 1, 1));
    // One entry per day, numbered within its month.
    int numero = 0;
    for (q.open(); !q.eof(); q.next()) {
        const QDate dia = q.field(QStringLiteral("fecha")).asDate();
        // Relies on the order by date: clean-ups of the same day arrive together, so comparing
        // with the last day added is enough to drop repeats.
        if (!diasPolizas_.isEmpty() && diasPolizas_.last() == dia) continue;
        // Clean-ups on 3 January (two), 9 January and 2 February are listed as 1-1, 1-2 and 2-1.
        numero = !diasPolizas_.isEmpty() && diasPolizas_.last().month() == dia.month() ? numero + 1 : 1;
        // Added along with its list item, so that position i of the list is the day at index i.
        diasPolizas_ << dia;
        ui->lbxNumPoliza->addItem(QStringLiteral("%1-%2").arg(dia.month()).arg(numero));
    }
    if (diasPolizas_.isEmpty()) qv::ui::message(QStringLiteral("No hay pólizas de ese año"));
}

// Goes down to the three title rows and back to four, which leaves one blank row, and hides the
// delete button because no entry is on screen any more.
void TfrmAltaDepuraConcilia::LimpiaPoliza() {
    qv::ui::Grid *p = ui->grdPolizaDep;
    p->setRowCount(3);
    p->setRowCount(4);
    p->setCell(0, 1, QStringLiteral("CONTABILIDAD DE DEPURACIÓN DE LA CONCILIACIÓN "));
    ui->btnEliminarSel->hide();
}

void TfrmAltaDepuraConcilia::btnEjecutarPolClick() {
    auto *u = ui.get();
    if (!qv::ui::enteroDe(u->edtEjercicioCon, EjercicioCon)) return;
    // -1 stands for no selection and is refused below, along with a position outside diasPolizas_.
    int elegida = -1;
    for (int i = 0; i < u->lbxNumPoliza->count(); ++i)
        if (u->lbxNumPoliza->item(i)->isSelected()) elegida = i;
    if (EjercicioCon <= 1900) return qv::ui::message(QStringLiteral("Capture un ejercicio válido"));
    if (elegida < 0 || elegida >= diasPolizas_.size())
        return qv::ui::message(QStringLiteral("No es un número de póliza válido"));
    DiaPoliza = diasPolizas_[elegida];
    qv::ui::Grid *p = u->grdPolizaDep;
    p->setCell(0, 1,
               QStringLiteral("CONTABILIDAD DE DEPURACIÓN DE LA CONCILIACIÓN %1 %2")
                   .arg(u->lbxNumPoliza->item(elegida)->text().replace(u'-', QStringLiteral(" - ")))
                   .arg(EjercicioCon));
    p->setRowCount(3);
    // kDepuracionesDe returns two columns and IN accepts one, hence the outer select of the
    // identifier alone. Amounts are added up by subaccount and movement type, so a subaccount with
    // both types gives two rows; the descending order puts "Cargo" before "Abono".
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT v.posicionctamayor, v.nomctamayor, v.posicion, v.nomcuentacontable, "
                                   "v.tipomovimiento, SUM(v.importe) AS importe FROM vista_contabilidad v "
                                   "WHERE v.documento = 'Depura' AND v.iddocumento IN (SELECT x.iddepuraconcilia FROM "
                                   "(%1) x) GROUP BY v.posicionctamayor, v.nomctamayor, v.posicion, "
                                   "v.nomcuentacontable, v.tipomovimiento "
                                   "ORDER BY v.posicionctamayor, v.posicion, v.tipomovimiento DESC")
                        .arg(QString::fromLatin1(kDepuracionesDe)));
    ligaPeriodo(q, DiaPoliza, DiaPoliza.addDays(1));
    Currency cargos, abonos;
    int filaMayor = -1;
    QString mayor;
    Currency cargoMayor, abonoMayor;
    // The total of a ledger account is known only after its subaccounts have been read, so its row
    // is added first without amounts and filled in here. A total of zero leaves its cell blank.
    const auto cierraMayor = [&] {
        if (filaMayor < 0) return;
        if (cargoMayor > Currency()) p->setCell(4, filaMayor, qv::conMascara(cargoMayor, 2));
        if (abonoMayor > Currency()) p->setCell(5, filaMayor, qv::conMascara(abonoMayor, 2));
    };
    for (q.open(); !q.eof(); q.next()) {
        const QString posMayor = q.field(QStringLiteral("posicionctamayor")).asString();
        // A change of ledger account closes the previous one and opens a new row. Two "Cargo"
        // subaccounts of 100 and 50 under one account show 100 and 50 as partials and 150 on the
        // row of the account.
        if (filaMayor < 0 || posMayor != mayor) {
            cierraMayor();
            filaMayor = p->addRow();
            mayor = posMayor;
            p->setCell(0, filaMayor, posMayor);
            p->setCell(2, filaMayor, q.field(QStringLiteral("nomctamayor")).asString());
            cargoMayor = abonoMayor = {};
        }
        // Added to the ledger account and to the grand total alike; any movement type other than
        // "Cargo" counts as "Abono".
        const Currency importe = q.field(QStringLiteral("importe")).asCurrency();
        (q.field(QStringLiteral("tipomovimiento")).asString() == QLatin1String("Cargo") ? cargoMayor : abonoMayor) +=
            importe;
        (q.field(QStringLiteral("tipomovimiento")).asString() == QLatin1String("Cargo") ? cargos : abonos) += importe;
        const int f = p->addRow();
        p->setCell(1, f, q.field(QStringLiteral("posicion")).asString());
        p->setCell(2, f, q.field(QStringLiteral("nomcuentacontable")).asString());
        p->setCell(3, f, qv::conMascara(importe, 2));
    }
    // The last ledger account has no successor to close it, so its totals are written here.
    cierraMayor();
    const int t = p->addRow();
    // ReportePoliza finds the row to print in bold by this exact text in column 2; the two must
    // change together.
    p->setCell(2, t, QStringLiteral("SUMAS IGUALES"));
    p->setCell(4, t, qv::conMascara(cargos, 2));
    p->setCell(5, t, qv::conMascara(abonos, 2));
    u->btnEliminarSel->show();
}

void TfrmAltaDepuraConcilia::btnEliminarSelClick() {
    // DiaPoliza is set by btnEjecutarPolClick; until a day has been consulted there is nothing to
    // delete.
    if (!DiaPoliza.isValid()) return;
    qv::db::Query q(func->Conexion(), QString::fromLatin1(kDepuracionesDe));
    ligaPeriodo(q, DiaPoliza, DiaPoliza.addDays(1));
    // The identifiers are collected and the query closed first, so the deletions do not run while
    // it is still reading the same clean-ups.
    QList<int> ids;
    for (q.open(); !q.eof(); q.next()) ids << q.field(QStringLiteral("iddepuraconcilia")).asInteger();
    q.close();
    // The entry goes whole or stays whole: every clean-up of the day in one unit of work.
    QString error;
    {
        // The inner block ends the transaction before the error is shown or the list is read
        // again.
        qv::db::Transaction tr(func->Conexion());
        for (int id : ids)
            if (func->EliminarDepuraConcilia(id) <= 0) {
                error = func->MensajeError;
                break;
            }
        if (error.isEmpty()) tr.commit();
    }
    if (!error.isEmpty()) return qv::ui::message(error);
    // The remaining days are numbered afresh: once 1-1 is deleted, the former 1-2 is listed as
    // 1-1.
    LlenaPolizas(EjercicioCon);
    LimpiaPoliza();
}

// @choice the entry prints with its title rows as the printed heading, a
// left margin of 10 mm and "SUMAS IGUALES" in bold; the workbook carries the
// three amount columns as numbers.
std::unique_ptr<ReporteRejilla> TfrmAltaDepuraConcilia::ReportePoliza() const {
    // The grid is held by reference, also inside the bold test, so the report must be used while
    // this window is alive.
    const qv::ui::Grid &g = *ui->grdPolizaDep;
    auto r = std::make_unique<ReporteRejilla>(
        g, g.fixedRows(),
        QStringList{ReporteRejilla::lineaFechaImpresion(QDate::currentDate()), dbmAdministrativo->RazonSocial.toUpper(),
                    QStringLiteral("DEPURACION DE LA CONCILIACIÓN")});
    r->margenIzquierdo = 10;
    r->negrita = [&g](int fila) { return g.cell(2, fila) == QLatin1String("SUMAS IGUALES"); };
    return r;
}

void TfrmAltaDepuraConcilia::btnEnviarXLSClick() {
    const QString archivo =
        ReporteRejilla::archivoParaGuardar(this, QStringLiteral("DEPURACION DE LA CONCILIACIÓN.xlsx"),
                                           QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"));
    // An empty name means that no file was chosen, and nothing is written.
    if (archivo.isEmpty()) return;
    // The amounts go as numbers with their format, so the workbook adds them.
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*ui->grdPolizaDep, archivo, {3, 4, 5}); });
}

// The report is built anew at each use, here and in btnImprimirClick, so it shows what the grid
// holds at that moment.
void TfrmAltaDepuraConcilia::btnVistaPreviaClick() {
    ReporteRejilla::conAviso([&] { ReportePoliza()->vistaPrevia(this); });
}

void TfrmAltaDepuraConcilia::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { ReportePoliza()->imprime(this); });
}
