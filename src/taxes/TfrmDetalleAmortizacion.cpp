/*
 * Collects one amortization amount per employee subaccount in a modal dialog and passes the result
 * to the form that opened it. On the first show, FormShow lists the subaccounts of IDCtaMayor and,
 * when IDPoliza names an entry, the amounts already posted. Typing refreshes the total shown;
 * btnTeminarDetClick checks the rows, leaves the lines in LiquidacionSSInfo and sends the total to
 * the receiver. Hidden column 2 links a row to its account id, and a row without one cannot be
 * posted. FormClose runs once and tells the receiver that the dialog has ended.
 */
#include "taxes/TfrmDetalleAmortizacion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "shell/VentanasRegistro.h"
#include "taxes/LiquidacionSSInfo.h"
#include "taxes/ReceptorAmortizacion.h"
#include "ui_TfrmDetalleAmortizacion.h"

#include <QCloseEvent>
#include <QHash>
#include <QHeaderView>

TfrmDetalleAmortizacion *frmDetalleAmortizacion = nullptr;

QV_REGISTRA_VENTANA(TfrmDetalleAmortizacion, frmDetalleAmortizacion, QV_MODO(IDPoliza))

using qv::Currency;
using qv::taxes::AmortizacionEmpleado;
using qv::taxes::LiquidacionSSInfo;

namespace {

// Only the amount of a data row takes typing.
void preparaFilaAmortizacion(qv::ui::Grid *g, int fila) {
    for (int c = 0; c < 3; ++c) {
        // A cell has no item until something is written to it, and the flags below need one, so
        // missing cells are filled with empty text first.
        if (!g->item(fila, c)) g->setCell(c, fila, QString());
        QTableWidgetItem *it = g->item(fila, c);
        if (c == 1)
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
}

}  // namespace

// The parent doubles as the receiver of the result. If it is null or does not implement
// ReceptorAmortizacion, the cast gives null and the dialog works without reporting to anyone.
TfrmDetalleAmortizacion::TfrmDetalleAmortizacion(QWidget *parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::TfrmDetalleAmortizacion>()),
      receptor_(dynamic_cast<ReceptorAmortizacion *>(parent)) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    qv::ui::Grid *g = ui->grdDetAmort;
    {
        const QSignalBlocker quieto(g);
        g->setColCount(3);
        g->setRowCount(2);
        g->setFixedRows(1);
        g->setRow(0, {QStringLiteral("EMPLEADOS CON CREDITO INFONAVIT"), QStringLiteral("AMORTIZACIÓN"),
                      QStringLiteral("IDCUENTACONTABLE")});
        g->setColWidth(0, 321);
        g->setColWidth(1, 113);
        g->setRowHeight(0, 21);
        // The account id must travel with its row but is of no use to the user, so its column is
        // hidden and not removed.
        g->setColHidden(2, true);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
        preparaFilaAmortizacion(g, 1);
    }
    // A typed amount updates the total; Enter moves on to the next employee.
    connect(g, &QTableWidget::cellChanged, this, [this](int fila, int) {
        grdDetAmortEditingDone();
        qv::ui::Grid *rejilla = ui->grdDetAmort;
        // Moves on only if the edited row is still the current one, so a click on another row is
        // respected. On the last row the selection stays.
        if (rejilla->currentRow() == fila && fila + 1 < rejilla->rowCount()) rejilla->setCurrentCell(fila + 1, 1);
    });
    // btnTeminarDetClick lets the conversion error of an unreadable amount escape, so it is
    // connected through the wrapper.
    connect(ui->btnTeminarDet, &QPushButton::clicked, this,
            qv::ui::conCapturaNumerica(this, [this] { btnTeminarDetClick(); }));
    connect(ui->btnAltaSubCtaOtrosIng, &QToolButton::clicked, this,
            &TfrmDetalleAmortizacion::btnAltaSubCtaOtrosIngClick);
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    IDCtaMayor = func->IDCuentaPorNomFijo(LiquidacionSSInfo::CtaCreditosInfonavit);
}

TfrmDetalleAmortizacion::~TfrmDetalleAmortizacion() {
    // Cuts the grid off from this object first, so that no late cellChanged runs the total during
    // destruction.
    QObject::disconnect(ui->grdDetAmort, nullptr, this, nullptr);
    if (frmDetalleAmortizacion == this) frmDetalleAmortizacion = nullptr;
}

void TfrmDetalleAmortizacion::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A window can receive several show events. A second FormShow would rebuild the rows from the
    // database and lose the amounts typed since.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

void TfrmDetalleAmortizacion::FormShow() {
    // Without the parent account there are no subaccounts to list, and the grid keeps the single
    // blank row made by the constructor.
    if (IDCtaMayor <= 0) {
        qv::ui::message(QStringLiteral("No se encontró la cuenta de mayor: ") +
                        LiquidacionSSInfo::CtaCreditosInfonavit + QStringLiteral(" en la BD"));
        return;
    }
    // What the month's entry already posted to each employee, in one read.
    QHash<int, Currency> posteado;
    // With no entry yet the read is skipped and posteado stays empty, which leaves the amounts
    // below blank.
    if (IDPoliza > 0) {
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT idcuentacontable, SUM(cargo) AS cargo FROM vista_polizas_detalles "
                                       "WHERE idpoliza = :p AND idempresa = :e AND idctamayor = :m "
                                       "GROUP BY idcuentacontable"));
        q.bind(QStringLiteral("p"), IDPoliza)
            .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("m"), IDCtaMayor);
        for (q.open(); !q.eof(); q.next())
            posteado.insert(q.field(QStringLiteral("idcuentacontable")).asInteger(),
                            q.field(QStringLiteral("cargo")).asCurrency());
    }
    qv::ui::Grid *g = ui->grdDetAmort;
    {
        // Each setCell would otherwise fire cellChanged, adding up a half-filled grid and moving
        // the selection.
        const QSignalBlocker quieto(g);
        // Keeps the heading in row 0 and drops the rest, including the constructor's blank row.
        g->setRowCount(1);
        qv::db::Query &q = qry->SubCtasList;
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("pIDCtaMayor"), IDCtaMayor);
        for (q.open(); !q.eof(); q.next()) {
            const int id = q.field(QStringLiteral("idcuentacontable")).asInteger();
            const int r = g->addRow();
            g->setCell(0, r,
                       q.field(QStringLiteral("posicion")).asString() + QLatin1Char(' ') +
                           q.field(QStringLiteral("nomcuentacontable")).asString());
            g->setCell(2, r, QString::number(id));
            // value gives a zero Currency for an account with nothing posted, and the next line
            // shows that as an empty cell rather than as a zero amount.
            const Currency cargo = posteado.value(id);
            g->setCell(1, r, cargo > Currency() ? qv::conMascara(cargo) : QString());
            preparaFilaAmortizacion(g, r);
        }
        q.close();
        // With no subaccounts a blank row is put back; AgregarEmpleadoAmortizacion will use it for
        // the first employee created.
        if (g->rowCount() == 1) {
            g->addRow();
            preparaFilaAmortizacion(g, 1);
        }
    }
    // A single data row may also be a real employee; only the blank row has an empty id, and that
    // is what brings up the message.
    if (g->rowCount() == 2 && g->cell(2, 1).isEmpty())
        qv::ui::message(QStringLiteral("Debe agregar las subcuentas de los créditos del infonavit"));
    // The signals were blocked during the fill, so the total is worked out here once for all the
    // rows.
    grdDetAmortEditingDone();
}

// Each row is converted on its own, so one unreadable amount does not stop the sum: with 100,
// "abc" and 50 the total shows 150.
void TfrmDetalleAmortizacion::grdDetAmortEditingDone() {
    Currency suma;
    for (int r = 1; r < ui->grdDetAmort->rowCount(); ++r) {
        try {
            suma += qv::ui::importeDe(ui->grdDetAmort, 1, r);
        } catch (const qv::TextConversionError &) {
            // Refused at Terminar, with the focus on its cell.
        }
    }
    ui->edtTotalAmort->setText(qv::conMascara(suma));
}

void TfrmDetalleAmortizacion::btnTeminarDetClick() {
    qv::ui::Grid *g = ui->grdDetAmort;
    // Every amount read before anything changes: letters are refused at
    // their cell, and so is an amount below 0 (it would post no line yet
    // lower the entry's total).
    std::vector<Currency> importes;
    for (int r = 1; r < g->rowCount(); ++r) {
        const Currency importe = qv::ui::importeDe(g, 1, r);
        if (importe < Currency()) {
            qv::ui::message(QStringLiteral("La amortización de ") + g->cell(0, r).trimmed() +
                            QStringLiteral(" no puede ser negativa; verifique"));
            g->setCurrentCell(r, 1);
            g->setFocus();
            return;
        }
        importes.push_back(importe);
    }
    std::vector<AmortizacionEmpleado> lineas;
    QString sinCuenta;
    Currency total;
    for (int r = 1; r < g->rowCount(); ++r) {
        // Row 0 is the heading, so the amount of row r sits at r - 1: row 1 takes element 0.
        const Currency importe = importes[std::size_t(r - 1)];
        if (importe <= Currency()) continue;
        // toInt gives 0 for empty text or text that is not a number, so a row without an account
        // falls into the else branch and its name is gathered for the message.
        const int id = g->cell(2, r).trimmed().toInt();
        if (id > 0) {
            lineas.push_back({id, importe, QStringLiteral("Cargo"), g->cell(0, r)});
            total += importe;
        } else {
            sinCuenta += g->cell(0, r) + QStringLiteral("; ");
        }
    }
    // The lines that have an account are handed over before the rows without one are reported. The
    // total goes to the receiver only when no such row remains, and the next Terminar passes a
    // newly built list.
    LiquidacionSSInfo::FijaPendientes(lineas);
    if (!sinCuenta.isEmpty()) {
        qv::ui::message(QStringLiteral("No se registraron los sig. empleados, porque no se localizaron las cuentas: ") +
                        sinCuenta + QStringLiteral("; verifique"));
        g->setFocus();
        return;
    }
    TotalAmortizacion = total;
    // Sent before close, because closing leads to AmortizacionCerrada and the receiver must
    // already hold the new total by then.
    if (receptor_) receptor_->RecibeAmortizacion(TotalAmortizacion);
    close();
}

void TfrmDetalleAmortizacion::btnAltaSubCtaOtrosIngClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmAltaSubCtas"),
        {{QStringLiteral("Origen"), QStringLiteral("Detalle Amortizacion")},
         {QStringLiteral("IDCuentaMayor"), IDCtaMayor},
         {QStringLiteral("Filtro"), QStringLiteral("filtrocredinfoemp")},
         {QStringLiteral("EtiquetaNombre"), QStringLiteral("Capture el nombre del empleado que desea agregar")}});
}

void TfrmDetalleAmortizacion::RecibeSubCuenta(const SubCuentaNueva &s) {
    // Subaccounts announced with another origin are ignored.
    if (s.origen == QLatin1String("Detalle Amortizacion")) AgregarEmpleadoAmortizacion(s.idSubCuenta, s.nombre);
}

void TfrmDetalleAmortizacion::AgregarEmpleadoAmortizacion(int idCuenta, const QString &nombre) {
    qv::ui::Grid *g = ui->grdDetAmort;
    const QSignalBlocker quieto(g);
    // Takes the first row without a name, which is the blank one when the list was empty, and adds
    // a row only if there is none.
    int fila = -1;
    for (int r = 1; r < g->rowCount() && fila < 0; ++r)
        if (g->cell(0, r).trimmed().isEmpty()) fila = r;
    if (fila < 0) fila = g->addRow();
    // Position, space and name, the same form FormShow gives its rows, so new and listed employees
    // read alike.
    g->setCell(0, fila, QString::number(func->PosicionCuentaPorID(idCuenta)) + QLatin1Char(' ') + nombre);
    g->setCell(2, fila, QString::number(idCuenta));
    preparaFilaAmortizacion(g, fila);
}

void TfrmDetalleAmortizacion::closeEvent(QCloseEvent *event) {
    // The base class goes first because it decides whether the close is accepted; a refused close
    // must not report the end to the receiver.
    QDialog::closeEvent(event);
    if (event->isAccepted()) FormClose();
}

// The capture recomputes with the amortization it now holds, once, however
// the dialog ends (Terminar, the title bar, Escape).
void TfrmDetalleAmortizacion::FormClose() {
    // Closing can arrive here through both closeEvent and the finished signal; the flag lets only
    // the first one through.
    if (cerrado_) return;
    cerrado_ = true;
    // Released before the receiver is told, so code that runs from AmortizacionCerrada no longer
    // finds this dialog through the global. The object itself still exists at that point.
    if (frmDetalleAmortizacion == this) frmDetalleAmortizacion = nullptr;
    if (receptor_) receptor_->AmortizacionCerrada();
}
