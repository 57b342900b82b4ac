/*
 * Lists the non-deductible expenses paid from one bank account over a range of months in a single
 * year, closes the list with a total, and exports, previews or prints the grid. Choosing an
 * account resolves its ledger id at once, and running the report refuses to go on without that id.
 * The months are read when the report runs, so the headings built from them describe the last
 * reading and not what has been typed since.
 */
#include "accounting/reportes/TfrmRepResumenGastosND.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/Lista.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepResumenGastosND.h"

#include <QTableView>

TfrmRepResumenGastosND *frmRepResumenGastosND = nullptr;

QV_REGISTRA_VENTANA(TfrmRepResumenGastosND, frmRepResumenGastosND)

using VentanaGastosND = TfrmRepResumenGastosND;

namespace {
const QString kTituloGastosND = QStringLiteral("RESUMEN DE GASTOS NO DEDUCIBLES");
}  // namespace

// Enter leads from the account through the year and months to btnEjecutar. The lambdas hold raw
// pointers to widgets reached through ui, so ui must not be replaced while the window lives.
TfrmRepResumenGastosND::TfrmRepResumenGastosND(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepResumenGastosND>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->cbxNomBanco, [u] { u->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [this] { EjercicioValidadoEnter(ui->edtEjercicio, ui->edtMesIni); });
    qv::ui::onEnter(u->edtMesIni, [u] { u->edtMesFin->setFocus(); });
    qv::ui::onEnter(u->edtMesFin, [u] { u->btnEjecutar->setFocus(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaGastosND::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaGastosND::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaGastosND::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaGastosND::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaGastosND::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaGastosND::btnSalirClick);
    FormCreate();
    // Connected after FormCreate, which fills the list and selects item 0; connected earlier,
    // those changes would run the account lookup while the window is still being set up.
    connect(u->cbxNomBanco, &QComboBox::currentIndexChanged, this, &VentanaGastosND::cbxNomBancoChange);
}

// Defined here, where the Ui class is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
TfrmRepResumenGastosND::~TfrmRepResumenGastosND() = default;

void TfrmRepResumenGastosND::FormCreate() {
    NombreEmpresa = func->QuitaSufijoSociedad(QString()).toUpper();
    ui->edtEjercicio->clear();
    ui->edtMesIni->clear();
    ui->edtMesFin->clear();
    const QStringList titulos{QStringLiteral("GASTO"), QStringLiteral("FECHA"), QStringLiteral("CHEQUE"),
                              QStringLiteral("CONCEPTO"), QStringLiteral("CARGO")};
    QList<Encabezado> encabezados;
    // Row 2 is the last of the kFijas fixed rows; row 1 above it receives the account chosen in
    // cbxNomBancoChange. The titles, the column widths and the count of 5 have to change together.
    for (int c = 0; c < 5; ++c) encabezados << Encabezado{2, c, titulos[c]};
    ModeloRejilla *m =
        PreparaRejilla(ui->grdCheques, 5, kFijas, NombreEmpresa, kTituloGastosND, encabezados, {120, 80, 80, 327, 100});
    m->alineacion.insert(4, Qt::AlignRight);
    for (int f = 0; f < kFijas; ++f) ui->grdCheques->setRowHeight(f, 23);
    ui->grdCheques->setWordWrap(true);
    PonBordes(ui->grdCheques, [](int, int) { return int(Todos); });
    qv::ui::Lista cuentas(ui->cbxNomBanco);
    func->LlenaCuentasBancarias(cuentas, true);
    ui->cbxNomBanco->setCurrentIndex(0);
}

void TfrmRepResumenGastosND::FormShow() {
    ui->cbxNomBanco->setFocus();
}

// Splits the chosen item into bank and number, looks up the ledger id and writes the account line
// of the grid. An item that matches no account leaves the id at 0 and that line blank.
void TfrmRepResumenGastosND::cbxNomBancoChange() {
    ModeloRejilla *m = Modelo(ui->grdCheques);
    const QString texto = ui->cbxNomBanco->currentText();
    // "ABC - 123" has its dash at 4, so left(3) gives "ABC" and mid(6) gives "123". The max keeps
    // a dash at position 0 from passing -1 to left, which would return the whole text.
    const int guion = texto.indexOf(u'-');
    const QString banco = guion < 0 ? texto : texto.left(std::max(0, guion - 1));
    const QString cuenta = guion < 0 ? QString() : texto.mid(guion + 2);
    // Cleared before the lookup, so that a failed match cannot keep the previous account's id and
    // let btnEjecutarClick list the wrong payments.
    IDBancoCuenta = 0;
    QString titulo;
    // This query object belongs to qry and is not local, so it is closed before binding and again
    // once the row has been read.
    qv::db::Query &q = qry->BancosNomCta;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .bind(QStringLiteral("pClave"), banco)
        .bind(QStringLiteral("pCuentaBancaria"), cuenta);
    q.open();
    if (!q.eof()) {
        IDBancoCuenta = q.field(QStringLiteral("idcuentacontable")).asInteger();
        titulo = banco + QStringLiteral(": ") + cuenta;
    }
    q.close();
    m->ponCelda(0, 1, titulo);
    m->avisaFilas(1, 1);
    // Item 0 is the entry that stands for no account, so it gives an empty text for the export
    // name and the print headings.
    TextoBanco = ui->cbxNomBanco->currentIndex() > 0 ? banco + u' ' + cuenta : QString();
}

// Months 3 and 3 name a single month and the year; 1 and 3 give the "A" form with both months. The
// multi-string arg fills its markers in one pass, and the year then takes the lowest one left.
QString TfrmRepResumenGastosND::TituloPeriodo() const {
    if (MesInicial == MesFinal)
        return QStringLiteral("%1 DE %2 %3").arg(kTituloGastosND, NombreMesMayus(MesInicial).trimmed()).arg(Ejercicio);
    return QStringLiteral("%1 DE %2 A %3 DE %4")
        .arg(kTituloGastosND, NombreMesMayus(MesInicial).trimmed(), NombreMesMayus(MesFinal).trimmed())
        .arg(Ejercicio);
}

// The old rows go first, so a run stopped by a missing account or a bad field leaves no earlier
// result under the new criteria.
void TfrmRepResumenGastosND::btnEjecutarClick() {
    QuitaRenglones(ui->grdCheques);
    if (IDBancoCuenta <= 0) {
        qv::ui::message(QStringLiteral("Seleccione la cuenta de banco"));
        ui->cbxNomBanco->setFocus();
        return;
    }
    // Reading stops at the first field that fails, but the fields before it have already been
    // stored in their members.
    if (!LeeEntero(ui->edtEjercicio, Ejercicio) || !LeeEntero(ui->edtMesIni, MesInicial) ||
        !LeeEntero(ui->edtMesFin, MesFinal))
        return;
    // The checks are reported in this order, one message per click. Both months belong to the same
    // year, so 11 to 2 is refused by the last check; a period that crosses the year end takes two
    // runs.
    const struct {
        bool falla;
        const char *texto;
        QLineEdit *campo;
    } revisiones[] = {{Ejercicio <= 1900, "Capture un ejercicio válido", ui->edtEjercicio},
                      {MesInicial < 1 || MesInicial > 12, "Capture un mes inicial válido", ui->edtMesIni},
                      {MesFinal < 1 || MesFinal > 12, "Capture un mes final válido", ui->edtMesFin},
                      {MesFinal < MesInicial, "El mes final debe ser mayor o igual al mes inicial", ui->edtMesFin}};
    for (const auto &r : revisiones)
        if (r.falla) {
            qv::ui::message(QString::fromUtf8(r.texto));
            r.campo->setFocus();
            return;
        }
    PonTitulo(ui->grdCheques, TituloPeriodo());
    ModeloRejilla *m = Modelo(ui->grdCheques);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcheque, idgasto, tipocheque, clavecheque, numchequecomp, nombancoch, "
                                   "fecha, totalpagar, numfaccompgasto, descripcion, subtotal, iva, idtipogastond, "
                                   "tipogastond, idbancocuenta FROM vista_cheques_gastosnd "
                                   "WHERE year(fecha) = :y AND month(fecha) BETWEEN :mi AND :mf "
                                   "AND idbancocuenta = :b AND tipooperacion = 'Gastos No Deducibles' "
                                   "ORDER BY fecha, numchequecomp"));
    q.bind(QStringLiteral("y"), Ejercicio).bind(QStringLiteral("mi"), MesInicial);
    q.bind(QStringLiteral("mf"), MesFinal).bind(QStringLiteral("b"), IDBancoCuenta);
    // Amounts are added as the raw integers behind Currency, so the sum is exact and fromRaw turns
    // it back into money without rounding.
    qint64 total = 0;
    m->inicia();
    for (q.open(); !q.eof(); q.next()) {
        const int r = m->agregaFila();
        const qint64 importe = q.field(QStringLiteral("totalpagar")).asInt64();
        m->ponCelda(0, r, q.field(QStringLiteral("tipogastond")).asString());
        m->ponCelda(1, r, q.field(QStringLiteral("fecha")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(2, r,
                    q.field(QStringLiteral("clavecheque")).asString() + u'-' +
                        q.field(QStringLiteral("numchequecomp")).asString());
        m->ponCelda(3, r, q.field(QStringLiteral("descripcion")).asString());
        m->ponCelda(4, r, Importe(importe));
        total += importe;
    }
    TotalGastos = qv::Currency::fromRaw(total);
    // Added even when the query returns nothing, in which case the grid shows a total of zero.
    const int t = m->agregaFila();
    m->ponCelda(3, t, QStringLiteral("TOTALES  "));
    m->ponCelda(4, t, Importe(total));
    m->termina();
}

void TfrmRepResumenGastosND::btnCancelarClick() {
    DejaRenglonVacio(ui->grdCheques);
}

// Column 4 is CARGO, the only amount column of this grid; the index must follow if the columns are
// moved.
void TfrmRepResumenGastosND::btnEnviarXLSClick() {
    ExportaExcel(ui->grdCheques, QStringLiteral("Resumen Gastos No Deduc. ") + TextoBanco, {4});
}

// Before the first run the months are still 0 and have no name to print, so the plain title stands
// in for the period. btnImprimirClick applies the same rule.
void TfrmRepResumenGastosND::btnVistaPreviaClick() {
    const QString periodo = MesInicial == 0 || MesFinal == 0 ? kTituloGastosND : TituloPeriodo();
    VistaPrevia(ui->grdCheques, {TextoBanco, QStringLiteral(" RESUMEN DE GASTOS NO DEDUCIBLES "), periodo});
}

void TfrmRepResumenGastosND::btnImprimirClick() {
    const QString periodo = MesInicial == 0 || MesFinal == 0 ? kTituloGastosND : TituloPeriodo();
    Imprime(ui->grdCheques, {TextoBanco, periodo});
}

void TfrmRepResumenGastosND::btnSalirClick() {
    close();
}
