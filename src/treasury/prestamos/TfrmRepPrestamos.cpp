/*
 * Shows how one bank loan has been paid down. Choosing a loan account lists its loans, and running
 * the report takes a selected loan, sums what was drawn on it and goes through its payments by
 * date, subtracting the capital of each to get the balance after it. The combo and the list show
 * text only: IDsCtaPrestamo and IDsPrestamos hold the matching ids at the same index, so each pair
 * has to be filled and cleared together. The four labels above the column titles are grid cells
 * too, rewritten by etiquetas. Every query is limited to the company in
 * dbmAdministrativo->IDEmpresa.
 */
#include "treasury/prestamos/TfrmRepPrestamos.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepPrestamos.h"

#include <QComboBox>
#include <QListWidget>
#include <QTableView>

TfrmRepPrestamos *frmRepPrestamos = nullptr;

QV_REGISTRA_VENTANA(TfrmRepPrestamos, frmRepPrestamos)

namespace {
// In the order of the rows FilaBanco to FilaTotal, which index this table directly; a new label
// row needs its text at the same place.
const char *const Etiquetas[] = {"CUENTA BANCO: ", "CUENTA PRÉSTAMO: ", "FECHA PRÉSTAMO: ", "TOTAL PRÉSTAMO: "};
}

TfrmRepPrestamos::TfrmRepPrestamos(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepPrestamos>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->edtEjercicio, [u] { u->cbxCtaPrestamo->setFocus(); });
    // activated fires only when the user picks an entry, so filling the combo in FormShow runs no
    // loan query.
    connect(u->cbxCtaPrestamo, &QComboBox::activated, this, [this] { cbxCtaPrestamoChange(); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmRepPrestamos::btnEjecutarClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmRepPrestamos::btnLimpiarClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this,
            [this] { VistaPrevia(ui->grdPrestamos, {QStringLiteral("PRESTAMOS NO. ")}); });
    connect(u->btnImprimir, &QPushButton::clicked, this,
            [this] { Imprime(ui->grdPrestamos, {QStringLiteral("PRESTAMOS NO. ")}); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] {
        ExportaExcel(ui->grdPrestamos, QStringLiteral("REP PRESTAMOS "), {CANTIDAD, SALDO});
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);

    QList<Encabezado> lista{{FilaFecha, 0, {}, 1, SALDO + 1}, {FilaTotal, 0, {}, 1, SALDO + 1}};
    // Indexed by the column enum, EJERCICIO to SALDO; the widths below follow the same order, so a
    // column added or moved changes all three.
    const char *const titulos[] = {"EJERCICIO PAGO", "PAGO",       "CANTIDAD PAGADA", "BANCO",
                                   "TIPO PAGO",      "FECHA PAGO", "SALDO PRESTAMO"};
    for (int c = 0; c <= SALDO; ++c) lista << Encabezado{FilaTitulos, c, QString::fromUtf8(titulos[c])};
    ModeloRejilla *m = PreparaRejilla(u->grdPrestamos, SALDO + 1, FilasFijas, QString(), QString(), lista,
                                      {80, 195, 90, 100, 80, 90, 90});
    m->ponCentrada(FilaTitulos);
    m->ponNegrita(FilaTitulos);
    etiquetas();
}

TfrmRepPrestamos::~TfrmRepPrestamos() = default;

void TfrmRepPrestamos::FormShow() {
    if (Ejercicio <= 0) Ejercicio = Hoy().year();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->cbxCtaPrestamo->clear();
    ui->cbxCtaPrestamo->addItem(QString());
    // The "0" pairs with the blank first entry. An account at combo index 2 then has its id at
    // index 2 here, and the blank gives no account.
    IDsCtaPrestamo = {QStringLiteral("0")};
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idcuentacontable, nomcuentacontable FROM vista_cuentas_contables "
                                   "WHERE idempresa = :e AND esctamayor = 0 AND nomctamayorfijo IN "
                                   "('PRESTAMOS BANCARIOS CORTO PLAZO', 'PRESTAMOS BANCARIOS LARGO PLAZO') "
                                   "ORDER BY posicion"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    for (; !q.eof(); q.next()) {
        ui->cbxCtaPrestamo->addItem(q.field(QStringLiteral("nomcuentacontable")).asString());
        IDsCtaPrestamo << q.field(QStringLiteral("idcuentacontable")).asString();
    }
    ui->edtEjercicio->setFocus();
}

// value(f) returns an empty string past the end of the list, so a call with no arguments leaves
// the bare labels. A caller with values gives them in row order: bank account, loan account, date,
// total.
void TfrmRepPrestamos::etiquetas(const QStringList &valores) {
    ModeloRejilla *m = Modelo(ui->grdPrestamos);
    for (int f = FilaBanco; f <= FilaTotal; ++f) m->ponCelda(0, f, QString::fromUtf8(Etiquetas[f]) + valores.value(f));
    emit m->dataChanged(m->index(FilaBanco, 0), m->index(FilaTotal, 0));
}

void TfrmRepPrestamos::cbxCtaPrestamoChange() {
    auto *u = ui.get();
    // A year that can't be read leaves the current list of loans as it is, since the clearing
    // comes after.
    if (!LeeEntero(u->edtEjercicio, Ejercicio)) return;
    u->lbxPrestamos->clear();
    IDsPrestamos.clear();
    const int i = u->cbxCtaPrestamo->currentIndex();
    // Index 0 is the blank entry and -1 means no selection; both give 0, which leaves the list
    // empty.
    IDCuentaPrestamo = i > 0 && i < IDsCtaPrestamo.size() ? IDsCtaPrestamo.at(i).toInt() : 0;
    // The year only opens the list; the loans are not filtered by it.
    if (IDCuentaPrestamo <= 0 || Ejercicio <= 0) return;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idprestamo, fecha, totalpagar FROM vista_prestamos_datos_principales "
                                   "WHERE idcuentaprestamo = :c AND idempresa = :e ORDER BY fecha, idprestamo"));
    q.bind(QStringLiteral("c"), IDCuentaPrestamo);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    for (; !q.eof(); q.next()) {
        u->lbxPrestamos->addItem(q.field(QStringLiteral("fecha")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")) +
                                 QStringLiteral(" - $") + Importe(q.field(QStringLiteral("totalpagar")).asInt64()));
        IDsPrestamos << q.field(QStringLiteral("idprestamo")).asString();
    }
}

void TfrmRepPrestamos::btnEjecutarClick() {
    etiquetas();
    // With several loans highlighted the last one in the list counts.
    IDPrestamo = 0;
    for (int i = 0; i < ui->lbxPrestamos->count() && i < IDsPrestamos.size(); ++i)
        if (ui->lbxPrestamos->item(i)->isSelected()) IDPrestamo = IDsPrestamos.at(i).toInt();
    if (IDPrestamo <= 0) return;
    QuitaRenglones(ui->grdPrestamos);
    // A cancelled cheque or transfer paid nothing: its rows are left out.
    // What the loan owes starts from what was drawn on it: the voucher
    // lines that credited its loan subaccount for it (the deposit that
    // opened it, each month's drawings of a credit line).  The loan's
    // "totalpagar" is the latest month's charges, not an amount owed.
    qv::db::Query d(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT COALESCE(SUM(d.cantidadpagada), 0) AS dispuesto "
                                   "FROM \"fichas deposito detalles\" d "
                                   "JOIN prestamos p ON p.idprestamo = d.idprestamo "
                                   "WHERE d.idprestamo = :p AND p.idempresa = :e "
                                   "AND d.idcuentacontable = p.idcuentaprestamo"));
    d.bind(QStringLiteral("p"), IDPrestamo);
    d.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    d.open();
    // A SUM without GROUP BY returns one row even when nothing matches, and COALESCE turns its
    // null into 0, so a loan with no drawings starts from 0.
    const qint64 total = d.eof() ? 0 : d.field(QStringLiteral("dispuesto")).asInt64();
    // The order is part of the calculation, as each balance builds on the row before;
    // idprestamoregistro settles payments of the same date.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idprestamo, fecha, totalpagar, nomcuentacontable, nomcuentapres, "
                                   "amortizacioncapital, cantidadpagada, nombanco, tipocheque, numchequecomp, fechach "
                                   "FROM vista_prestamos_registro_cheques WHERE idprestamo = :p AND idempresa = :e "
                                   "AND idcheque NOT IN (SELECT idcheque FROM cheques WHERE idempresa = :e "
                                   "AND estadoregistro = 'Cancelado') ORDER BY fechach, idprestamoregistro"));
    q.bind(QStringLiteral("p"), IDPrestamo);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    ModeloRejilla *m = Modelo(ui->grdPrestamos);
    m->inicia();
    // The first payment row also supplies the labels, and the cursor isn't moved here, so the loop
    // below still handles it as a payment. With no payment rows the labels stay bare and there is
    // no INICIO line.
    if (!q.eof() && q.field(QStringLiteral("idprestamo")).asInteger() > 0) {
        etiquetas({q.field(QStringLiteral("nomcuentacontable")).asString(),
                   q.field(QStringLiteral("nomcuentapres")).asString(),
                   q.field(QStringLiteral("fecha")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")),
                   Importe(total)});
        // With 100,000 drawn, INICIO shows 100,000; a payment of 12,500 that amortises 10,000
        // shows 12,500 paid and a balance of 90,000, and a next one amortising 15,000 leaves
        // 75,000.
        qint64 saldo = total;
        int f = m->agregaFila();
        m->ponCelda(PAGO, f, QStringLiteral("INICIO"));
        m->ponCelda(SALDO, f, Importe(saldo));
        for (; !q.eof(); q.next()) {
            const QString tipo = q.field(QStringLiteral("tipocheque")).asString();
            // Only the comparison uses the trimmed, upper-case form; the TIPO column prints the
            // stored text. A type stored as "Cheque" with number 152 gives "CH 152".
            const QString clave = tipo.trimmed().toUpper();
            const QString numero = q.field(QStringLiteral("numchequecomp")).asString();
            // A payment of any other kind names no reference.
            QString pago;
            if (clave == QLatin1String("TRANSFERENCIA"))
                pago = QStringLiteral("Tran ") + numero;
            else if (clave == QLatin1String("CHEQUE"))
                pago = QStringLiteral("CH ") + numero;
            else if (clave == QStringLiteral("TARJETA DE DÉBITO"))
                pago = QStringLiteral("TD ") + numero;
            else if (clave == QLatin1String("EDO CTA"))
                pago = QStringLiteral("EDO ") + numero;
            const QDate fecha = q.field(QStringLiteral("fechach")).asDateTime().date();
            const qint64 pagado = q.field(QStringLiteral("cantidadpagada")).asInt64();
            // Interest, commissions and their IVA are paid, not owed: only
            // the capital a payment amortises lowers the balance.
            saldo -= q.field(QStringLiteral("amortizacioncapital")).asInt64();
            f = m->agregaFila();
            // The year comes from the payment's own date, not from the Ejercicio typed in the
            // window.
            m->ponCelda(EJERCICIO, f, QString::number(fecha.year()));
            m->ponCelda(PAGO, f, pago);
            m->ponCelda(CANTIDAD, f, Importe(pagado));
            m->ponCelda(BANCO, f, q.field(QStringLiteral("nombanco")).asString());
            m->ponCelda(TIPO, f, tipo);
            m->ponCelda(FECHA, f, fecha.toString(QStringLiteral("dd/MM/yyyy")));
            m->ponCelda(SALDO, f, Importe(saldo));
        }
    }
    // Outside the if, so inicia is matched by termina for an empty result as well.
    m->termina();
}

void TfrmRepPrestamos::btnLimpiarClick() {
    // Year, account, loan list and its selection are kept, so the report can be run again at once.
    DejaRenglonVacio(ui->grdPrestamos);
    etiquetas();
    ui->edtEjercicio->setFocus();
}
