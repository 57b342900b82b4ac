/*
 * Shows one driver's settlement in a grid and passes that grid to the preview, the printer or
 * Excel. Choosing a driver goes through eligeChofer, which reloads his settlement numbers and
 * forgets the current settlement; choosing a number then sets IDCajaChica and Fecha.
 * btnMostrarClick reads only those members, not the combos, so they must be set before it runs.
 * FormShow takes the opposite path: it starts from an IDCajaChica already given, finds the driver
 * from it and draws the report at once.
 */
#include "payments/cajachica/TfrmRepLiqChofer.h"

#include "accounting/reportes/ResumenContable.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepLiqChofer.h"

#include <QCloseEvent>

TfrmRepLiqChofer *frmRepLiqChofer = nullptr;

QV_REGISTRA_VENTANA(TfrmRepLiqChofer, frmRepLiqChofer, QV_MODO(Origen), QV_MODO(IDCajaChica))

namespace {

using qv::Currency;

// Column 0 is a narrow margin, text starts in column 1 or 2, and columns 5, 6 and 7 hold IMPORTE,
// IVA and TOTAL. The row filling, the merges and the export set rely on these positions.
constexpr int kColumnasLiqRep = 8;
const QString kChofer = QStringLiteral("CHOFER: ");
const QString kFecha = QStringLiteral("FECHA:                        LIQUIDACIÓN No. ");

}  // namespace

TfrmRepLiqChofer::TfrmRepLiqChofer(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepLiqChofer>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::Window);
    // Closing destroys the window, which is why the destructor has to reset the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    ModeloRejilla *m = PreparaRejilla(u->grdLiquidacion, kColumnasLiqRep, 3, kChofer, kFecha,
                                      {{2, 1, QStringLiteral("DESCRIPCION")},
                                       {2, 5, QStringLiteral("IMPORTE")},
                                       {2, 6, QStringLiteral("IVA")},
                                       {2, 7, QStringLiteral("TOTAL")}},
                                      {5, 200, 85, 85, 85, 85, 85, 85});
    for (int c = 2; c < kColumnasLiqRep; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    u->edtNomChofer->hide();
    // Expense lines on this fuel subaccount are left out of the report. The id stays 0 when the
    // major account is not found, and btnMostrarClick allows for that.
    IDGastosAdmvos = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    IDGasolinaExenta = IDGastosAdmvos > 0
                           ? func->IDSubCuentaPorNomFijo(IDGastosAdmvos, QStringLiteral("Gasolina y aceites Exenta"))
                           : 0;
    // cbxIDChofer runs parallel to the number and name combos, so one index points to the same
    // driver in all three.
    qv::ui::Lista numeros(u->cbxChofer), nombres(u->cbxNomChofer);
    func->LlenaChoferes(cbxIDChofer, numeros, nombres, QStringLiteral("Activo"));

    // activated is emitted only when the user chooses, not by setCurrentIndex. That lets
    // eligeChofer move both driver combos without calling itself again through these handlers.
    connect(u->cbxChofer, &QComboBox::activated, this, [this] { cbxChoferChange(); });
    connect(u->cbxNomChofer, &QComboBox::activated, this, [this] { cbxNomChoferChange(); });
    connect(u->cbxNumCaja, &QComboBox::activated, this, [this] { cbxNumCajaChange(); });
    // Enter leads from driver to settlement to the show button, and each step moves forward only
    // if its lookup gave an id. An unknown driver number sends the focus to the name combo
    // instead.
    qv::ui::onEnter(u->cbxChofer, [this] {
        cbxChoferChange();
        (IDChofer > 0 ? static_cast<QWidget *>(ui->cbxNumCaja) : ui->cbxNomChofer)->setFocus();
    });
    qv::ui::onEnter(u->cbxNomChofer, [this] {
        cbxNomChoferChange();
        if (IDChofer > 0) ui->cbxNumCaja->setFocus();
    });
    qv::ui::onEnter(u->cbxNumCaja, [this] {
        cbxNumCajaChange();
        if (IDCajaChica > 0) ui->btnMostrar->setFocus();
    });
    connect(u->btnMostrar, &QPushButton::clicked, this, [this] { btnMostrarClick(); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] { VistaPrevia(ui->grdLiquidacion, Titulos()); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { Imprime(ui->grdLiquidacion, Titulos()); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { LimpiarPantalla(); });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    DejaRenglonVacio(u->grdLiquidacion);
}

TfrmRepLiqChofer::~TfrmRepLiqChofer() {
    // The pointer is cleared only if it still refers to this window, so destroying an older
    // instance does not lose a newer one.
    if (frmRepLiqChofer == this) frmRepLiqChofer = nullptr;
}

QTableView *TfrmRepLiqChofer::Rejilla() const {
    return ui->grdLiquidacion;
}

// Opened with a settlement, it is shown at once.
void TfrmRepLiqChofer::FormShow() {
    // Without a settlement given, nothing is read and the user starts by picking a driver.
    if (IDCajaChica <= 0) {
        ui->cbxChofer->setFocus();
        return;
    }
    qv::db::Query h(func->Conexion(), QStringLiteral("SELECT numcajachica, fecha, idchofer FROM vista_caja_chica "
                                                     "WHERE idcajachica = :c AND idempresa = :e"));
    h.bind(QStringLiteral("c"), IDCajaChica).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    h.open();
    // When the settlement is not found, the number and driver become 0 and the date 1 January
    // 1900, the value used throughout for "no date".
    NumCajaChica = h.eof() ? 0 : int(h.field(QStringLiteral("numcajachica")).asInt64());
    Fecha = h.eof() || h.field(QStringLiteral("fecha")).isNull() ? QDate(1900, 1, 1)
                                                                 : h.field(QStringLiteral("fecha")).asDateTime().date();
    const int chofer = h.eof() ? 0 : int(h.field(QStringLiteral("idchofer")).asInt64());
    // Closed before eligeChofer runs its own queries on the same connection.
    h.close();
    // The driver's list empties the choice: the settlement opened is kept.
    const int id = IDCajaChica, numero = NumCajaChica;
    const QDate fecha = Fecha;
    eligeChofer(chofer);
    IDCajaChica = id;
    NumCajaChica = numero;
    Fecha = fecha;
    // Moving the combo by code does not fire activated, so cbxNumCajaChange does not run and the
    // restored values stand.
    const int i = ui->cbxNumCaja->findText(QString::number(NumCajaChica));
    if (i >= 0) ui->cbxNumCaja->setCurrentIndex(i);
    btnMostrarClick();
}

// The driver's row within the company and branch, his name shown and his
// settlement numbers listed.
void TfrmRepLiqChofer::eligeChofer(int id) {
    // The fields are cleared first, so an id of 0, or one that is not in this company and branch,
    // ends as no driver at all.
    IDChofer = 0;
    NumChofer = 0;
    NomChofer.clear();
    if (id > 0) {
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT idchofer, numchofer, nomchofer FROM vista_choferes_datos_completos "
                                       "WHERE idchofer = :c AND idempresa = :e AND idsucursal = :s"));
        q.bind(QStringLiteral("c"), id)
            .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
        q.open();
        if (!q.eof()) {
            IDChofer = int(q.field(QStringLiteral("idchofer")).asInt64());
            NumChofer = int(q.field(QStringLiteral("numchofer")).asInt64());
            NomChofer = q.field(QStringLiteral("nomchofer")).asString();
        }
    }
    // A driver who exists but is not in the list, which is loaded with "Activo", leaves both
    // combos on row 0. IDChofer still holds his id, so his settlements are listed all the same.
    const int i = cbxIDChofer.indexOf(QString::number(IDChofer));
    ui->cbxChofer->setCurrentIndex(IDChofer > 0 && i >= 0 ? i : 0);
    ui->cbxNomChofer->setCurrentIndex(IDChofer > 0 && i >= 0 ? i : 0);
    ui->edtNomChofer->setText(NomChofer);
    LlenarNumerosCaja();
}

void TfrmRepLiqChofer::cbxChoferChange() {
    // Picking by number or by name ends in the same eligeChofer call, which also brings the other
    // combo into line.
    eligeChofer(cbxIDChofer.item(ui->cbxChofer->currentIndex()).toInt());
}

void TfrmRepLiqChofer::cbxNomChoferChange() {
    eligeChofer(cbxIDChofer.item(ui->cbxNomChofer->currentIndex()).toInt());
}

// Reloads the numbers for IDChofer and resets the chosen settlement, since a number picked for the
// previous driver no longer applies. A caller that needs to keep the settlement must save and
// restore it, as FormShow does.
void TfrmRepLiqChofer::LlenarNumerosCaja() {
    // The list starts with a blank entry, so index 0 means no settlement; cbxNumCajaChange tests
    // for an index above 0 for this reason.
    QStringList l{QString()};
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT numcajachica FROM vista_caja_chica WHERE idempresa = :e AND idsucursal = :s "
                                   "AND tipocaja = 'Liq' AND idchofer = :c ORDER BY numcajachica"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("c"), IDChofer);
    for (q.open(); !q.eof(); q.next()) l << q.field(QStringLiteral("numcajachica")).asString();
    qv::ui::Lista(ui->cbxNumCaja).assign(l);
    ui->cbxNumCaja->setCurrentIndex(0);
    IDCajaChica = 0;
    NumCajaChica = 0;
    Fecha = QDate(1900, 1, 1);
}

void TfrmRepLiqChofer::cbxNumCajaChange() {
    NumCajaChica = ui->cbxNumCaja->currentIndex() > 0 ? ui->cbxNumCaja->currentText().toInt() : 0;
    // Id and date are cleared before the lookup, so a number that is not found cannot leave the
    // previous settlement's id in place.
    IDCajaChica = 0;
    Fecha = QDate(1900, 1, 1);
    if (NumCajaChica <= 0) return;
    // The driver is part of the key along with company, branch and type 'Liq', so the number is
    // looked up only among his own settlements.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idcajachica, fecha FROM vista_caja_chica WHERE idempresa = :e AND "
                                   "idsucursal = :s AND numcajachica = :n AND tipocaja = 'Liq' AND idchofer = :c"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("n"), NumCajaChica)
        .bind(QStringLiteral("c"), IDChofer);
    q.open();
    if (q.eof()) return;
    IDCajaChica = int(q.field(QStringLiteral("idcajachica")).asInt64());
    Fecha = q.field(QStringLiteral("fecha")).asDateTime().date();
}

// The settlement's lines, deductions and balance, then its ledger movements.
void TfrmRepLiqChofer::btnMostrarClick() {
    QTableView *grid = ui->grdLiquidacion;
    ModeloRejilla *m = Modelo(grid);
    // Old rows go first; the driver and date lines are then rewritten in rows 0 and 1, and the
    // lines that follow are appended.
    QuitaRenglones(grid);
    m->inicia();
    m->ponCelda(0, 0, QStringLiteral("  CHOFER: ") + NomChofer.toUpper());
    m->ponCelda(0, 1,
                QStringLiteral("  FECHA: ") + Fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                    QStringLiteral("        LIQUIDACIÓN No. ") + QString::number(NumCajaChica));
    // The sums are members and build up with +=, so showing a second settlement without this reset
    // would add it to the first. Saldo is missing here because it is assigned outright further
    // down.
    Subtotal = IVA = Total = Anticipos = CobroGuias = Acreedores = Currency();
    {
        // The braces end this query's life before the next one is opened on the same connection.
        qv::db::Query d(func->Conexion(),
                        QStringLiteral("SELECT descripcion, subtotal, iva, total FROM vista_caja_chica_detalles WHERE "
                                       "idcajachica = :c AND idcuentacontable <> :gas ORDER BY idcajachicadetalle"));
        // When the fuel subaccount is unknown, -1 is bound in its place, an id meant to match no
        // account, so the condition excludes no fuel lines.
        d.bind(QStringLiteral("c"), IDCajaChica)
            .bind(QStringLiteral("gas"), IDGasolinaExenta > 0 ? IDGasolinaExenta : -1);
        for (d.open(); !d.eof(); d.next()) {
            const int f = m->agregaFila();
            const Currency s = d.field(QStringLiteral("subtotal")).asCurrency();
            const Currency i = d.field(QStringLiteral("iva")).asCurrency();
            const Currency t = d.field(QStringLiteral("total")).asCurrency();
            m->ponCelda(1, f, d.field(QStringLiteral("descripcion")).asString());
            m->ponCelda(5, f, qv::conMascara(s));
            m->ponCelda(6, f, qv::conMascara(i));
            m->ponCelda(7, f, qv::conMascara(t));
            Subtotal += s;
            IVA += i;
            Total += t;
        }
    }
    // Collects the rows whose label has to be merged; the merging itself waits until the model is
    // finished.
    QList<int> unidas;
    const int total = m->agregaFila();
    unidas << total;
    m->ponCelda(2, total, QStringLiteral(" TOTAL DE GASTOS REPORTADOS"));
    m->ponCelda(5, total, qv::conMascara(Subtotal));
    m->ponCelda(6, total, qv::conMascara(IVA));
    m->ponCelda(7, total, qv::conMascara(Total));
    {
        qv::db::Query r(func->Conexion(),
                        QStringLiteral("SELECT formapago, nomctamayorfijoddiv, CAST(SUM(cantidadpagada) AS BIGINT) AS "
                                       "pagado FROM vista_caja_chica_registro WHERE idcajachica = :c GROUP BY "
                                       "formapago, nomctamayorfijoddiv ORDER BY formapago"));
        r.bind(QStringLiteral("c"), IDCajaChica);
        for (r.open(); !r.eof(); r.next()) {
            const QString forma = r.field(QStringLiteral("formapago")).asString().trimmed();
            const QString mayor = r.field(QStringLiteral("nomctamayorfijoddiv")).asString().trimmed();
            const Currency pagado = r.field(QStringLiteral("pagado")).asCurrency();
            // "Deudor Div" payments are split by major account into advances and collected
            // waybills, while "Acreed Div" counts whatever its account. Other forms of payment add
            // to none of the three sums. The += is needed because one form can come back in
            // several groups, one per major account.
            if (forma == u"Deudor Div" && mayor == u"DEUDORES VARIOS") Anticipos += pagado;
            if (forma == u"Deudor Div" && mayor == u"DOCUMENTOS POR COBRAR") CobroGuias += pagado;
            if (forma == u"Acreed Div") Acreedores += pagado;
        }
    }
    // With expenses of 1,500, advances of 1,000 and waybills of 200 the balance is 300; with
    // advances of 1,600 it would be -300. Acreedores is listed below the balance but not
    // subtracted from it.
    Saldo = Total - Anticipos - CobroGuias;
    const std::pair<QString, Currency> filas[] = {{QStringLiteral("(-) Anticipo a Choferes"), Anticipos},
                                                  {QStringLiteral("(-) Cobro de Guías"), CobroGuias},
                                                  {QStringLiteral(" = Saldo a cargo y/o a favor"), Saldo},
                                                  {QStringLiteral(" (-) Acreedores Diversos"), Acreedores}};
    for (const auto &[texto, importe] : filas) {
        const int f = m->agregaFila();
        unidas << f;
        m->ponCelda(2, f, texto);
        m->ponCelda(7, f, qv::conMascara(importe));
    }
    // The ledger movements are appended to the same model, so this must come before termina. With
    // no settlement an empty list is passed rather than an id of 0. The row number returned is
    // merged below like the summary labels.
    const int contabilidad = qv::reportes::ResumenContable(
        m, 1, QStringLiteral("Caja"), IDCajaChica > 0 ? QList<qint64>{IDCajaChica} : QList<qint64>{});
    m->termina();
    // Each label is merged over columns 2 to 4, which gives long texts room and stops short of the
    // amounts that begin in column 5.
    for (int f : unidas) UneCeldas(grid, f, 2, 3);
    UneCeldas(grid, contabilidad, 2, 3);
}

void TfrmRepLiqChofer::LimpiarPantalla() {
    ui->cbxChofer->setCurrentIndex(ui->cbxChofer->count() > 0 ? 0 : -1);
    ui->cbxNomChofer->setCurrentIndex(ui->cbxNomChofer->count() > 0 ? 0 : -1);
    ui->cbxNumCaja->setCurrentIndex(ui->cbxNumCaja->count() > 0 ? 0 : -1);
    ui->edtNomChofer->clear();
    // Setting the combos by code does not run their handlers, so the members behind them have to
    // be cleared here by hand.
    IDChofer = NumChofer = NumCajaChica = IDCajaChica = 0;
    NomChofer.clear();
    Fecha = QDate(1900, 1, 1);
    DejaRenglonVacio(ui->grdLiquidacion);
    Modelo(ui->grdLiquidacion)->ponCelda(0, 0, kChofer);
    Modelo(ui->grdLiquidacion)->ponCelda(0, 1, QStringLiteral("FECHA: "));
    // These two cells are written outside an inicia and termina pair, so the change to rows 0 and
    // 1 is announced explicitly.
    Modelo(ui->grdLiquidacion)->avisaFilas(0, 1);
    ui->cbxChofer->setFocus();
}

QString TfrmRepLiqChofer::NombreArchivo() const {
    return QStringLiteral("LIQ No. ") + QString::number(NumCajaChica);
}

QStringList TfrmRepLiqChofer::Titulos() const {
    // The frame puts the print date and the company above.
    return {QStringLiteral("CHOFER: ") + NomChofer.toUpper(),
            QStringLiteral("LIQUIDACIÓN No. ") + QString::number(NumCajaChica)};
}

void TfrmRepLiqChofer::btnEnviarXLSClick() {
    // Columns 5 to 7 are the ones exported as amounts.
    const QSet<int> importes{5, 6, 7};
    if (!ArchivoExcel) {
        ExportaExcel(ui->grdLiquidacion, NombreArchivo(), importes);
        return;
    }
    // A path from ArchivoExcel replaces the usual export route, and an empty one cancels.
    // ArchivoExportado is set only once the export call has returned.
    const QString archivo = ArchivoExcel(NombreArchivo());
    if (archivo.isEmpty()) return;
    ReporteRejilla::conAviso([&] {
        ReporteRejilla::exportaExcel(*ui->grdLiquidacion, archivo, importes);
        ArchivoExportado = archivo;
    });
}

// Opened from the settlement window, closing shows that window again.
void TfrmRepLiqChofer::closeEvent(QCloseEvent *event) {
    // The parent is shown before the base class handles the close, and only for Origen "Alta Liq";
    // opened any other way, or without a parent, the window simply closes.
    if (Origen.trimmed() == QLatin1String("Alta Liq") && parentWidget()) parentWidget()->show();
    MarcoReporte::closeEvent(event);
}
