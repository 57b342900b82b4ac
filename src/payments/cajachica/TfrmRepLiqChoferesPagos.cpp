/*
 * Fills a grid with the driver settlements between two months, in two sections, and previews,
 * prints or exports it. A run checks the typed year and months, keeps them in Ejercicio, MesIni
 * and MesFin, has llena read the paid and then the pending query within those dates, and composes
 * Titulo last. Preview, print and the export name read Titulo, so they describe the last run and
 * not what is typed now. FilasTotal links llena to the border callback: it holds row numbers of
 * the current content, so it is emptied whenever the rows go.
 */
#include "payments/cajachica/TfrmRepLiqChoferesPagos.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepLiqChoferesPagos.h"

#include <QCloseEvent>

TfrmRepLiqChoferesPagos *frmRepLiqChoferesPagos = nullptr;

QV_REGISTRA_VENTANA(TfrmRepLiqChoferesPagos, frmRepLiqChoferesPagos, QV_MODO(Origen))

namespace {

using qv::Currency;

// Columns 0 to 11 are shown; 12 and 13 carry the ids of the settlement and the cheque and are
// hidden.
constexpr int kColumnas = 14, kVisibles = 12;
// The date a "Total" row shows when no paid settlement was read before it.
const QDate kSinFecha(1900, 1, 1);

// The seven sums of a section or cheque group.
struct Sumas {
    Currency gastos, iva, total, simpl, anticipos, cargo, favor;
};

QString imp(Currency c) {
    return qv::conMascara(c);
}

}  // namespace

TfrmRepLiqChoferesPagos::TfrmRepLiqChoferesPagos(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepLiqChoferesPagos>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::Window);
    // Closing destroys the window, so the destructor has to clear the global pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    empresa_ = func->QuitaSufijoSociedad(QString()).trimmed().toUpper();
    // The position in this list is the column number. Columns 3 to 9 are the amounts, and the
    // sums, the borders and the Excel export address them by those numbers, so moving a column
    // means changing all of them.
    const QStringList titulos{
        QStringLiteral("CHOFER No."),      QStringLiteral("NOMBRE"),   QStringLiteral("LIQ. No."),
        QStringLiteral("GASTOS"),          QStringLiteral("IVA"),      QStringLiteral("TOTAL"),
        QStringLiteral("GASTOS SIMPLIF."), QStringLiteral("(-) ANT."), QStringLiteral("SALDO A CARGO"),
        QStringLiteral("SALDO A FAVOR"),   QStringLiteral("FECHA"),    QStringLiteral("CH No."),
        QStringLiteral("idcajachica"),     QStringLiteral("idcheque")};
    QList<Encabezado> encabezados;
    for (int c = 0; c < kColumnas; ++c) encabezados << Encabezado{2, c, titulos[c]};
    ModeloRejilla *m =
        PreparaRejilla(ui->grdLiqChofer, kColumnas, 3, empresa_, QStringLiteral("REPORTE DE LIQUIDACION DE CHOFERES"),
                       encabezados, {70, 220, 80, 90, 90, 90, 90, 90, 90, 90, 80, 90});
    for (int c = 0; c < kColumnas; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    ui->grdLiqChofer->setColumnHidden(12, true);
    ui->grdLiqChofer->setColumnHidden(13, true);
    for (int f = 0; f < 3; ++f) ui->grdLiqChofer->setRowHeight(f, 30);
    // The callback looks up the last row on each call because every run changes the row count.
    // Rows 0 and 1 get a frame around the visible width, and row 2, the headings, a line above.
    // The closing sums of the pending section have no "Total" text and so are not in FilasTotal;
    // they are recognised by being the last row.
    PonBordes(ui->grdLiqChofer, [this](int col, int fila) {
        const int ultima = Modelo(ui->grdLiqChofer)->rowCount() - 1;
        if (fila <= 1)
            return col == 0               ? int(Arriba | Izquierda | Abajo)
                   : col == kVisibles - 1 ? int(Arriba | Derecha | Abajo)
                                          : int(Arriba | Abajo);
        if (fila == 2) return int(Arriba);
        if ((FilasTotal.contains(fila) || fila == ultima) && col >= 3 && col <= 9) return int(Arriba | Abajo);
        return 0;
    });
    using qv::ui::onEnter;
    // Enter walks from the year to the first and last month, and on the last one runs the report.
    onEnter(ui->edtEjercicio, [this] { ui->edtMesIni->setFocus(); });
    onEnter(ui->edtMesIni, [this] { ui->edtMesFin->setFocus(); });
    onEnter(ui->edtMesFin, [this] { btnEjecutarClick(); });
    connect(ui->btnEjecutar, &QPushButton::clicked, this, [this] { btnEjecutarClick(); });
    connect(ui->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, [this] { VistaPrevia(ui->grdLiqChofer, {Titulo}, true); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { Imprime(ui->grdLiqChofer, {Titulo}, true); });
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
}

// The global is cleared only if it still points here, so destroying one window does not lose the
// pointer to another.
TfrmRepLiqChoferesPagos::~TfrmRepLiqChoferesPagos() {
    if (frmRepLiqChoferesPagos == this) frmRepLiqChoferesPagos = nullptr;
}

void TfrmRepLiqChoferesPagos::FormShow() {
    ui->edtEjercicio->setFocus();
}

void TfrmRepLiqChoferesPagos::btnEjecutarClick() {
    int ejercicio = 0, mesIni = 0, mesFin = 0;
    // The fields are read left to right and the first one that fails ends the run, leaving the
    // earlier report and Titulo as they were.
    if (!LeeEntero(ui->edtEjercicio, ejercicio) || !LeeEntero(ui->edtMesIni, mesIni) ||
        !LeeEntero(ui->edtMesFin, mesFin))
        return;
    // Messages accumulate so that one warning tells everything: months 5 to 0 give both the
    // invalid last month and the wrong order.
    QString errores;
    if (ejercicio <= 1900) errores += QStringLiteral(" Seleccione un ejercicio válido. ");
    if (mesIni < 1 || mesIni > 12) errores += QStringLiteral(" Seleccione un mes inicial válido. ");
    if (mesFin < 1 || mesFin > 12) errores += QStringLiteral(" Seleccione un mes final válido. ");
    if (mesFin < mesIni) errores += QStringLiteral(" El mes final debe ser mayor o igual al mes inicial. ");
    if (!errores.isEmpty()) {
        qv::ui::message(errores, qv::ui::Icon::Warning);
        return;
    }
    // Stored only once everything is valid, and before llena, which takes its date bounds from
    // these members.
    Ejercicio = ejercicio;
    MesIni = mesIni;
    MesFin = mesFin;
    llena();
    Titulo = QStringLiteral("LIQUIDACION DE CHOFERES ") + QString::number(Ejercicio) + QLatin1Char(' ') +
             (MesIni == MesFin ? func->NombreMes(MesIni)
                               : func->NombreMesCorto(MesIni).toUpper() + QStringLiteral(" A ") +
                                     func->NombreMesCorto(MesFin).toUpper());
}

// Both sections: the paid settlements by cheque, each cheque closed by its
// "Total" row, then the pending ones and their sums.
void TfrmRepLiqChoferesPagos::llena() {
    QTableView *grid = ui->grdLiqChofer;
    ModeloRejilla *m = Modelo(grid);
    QuitaRenglones(grid);
    FilasTotal.clear();
    QList<int> uniones;
    int seccion = -1;
    m->inicia();
    Sumas s;
    // Writes one settlement as a row and adds its amounts to the running sums, for both sections
    // alike.
    const auto fila = [&](qv::db::Query &q) {
        const Currency gastos = q.field(QStringLiteral("gastos")).asCurrency(),
                       iva = q.field(QStringLiteral("iva")).asCurrency(),
                       simpl = q.field(QStringLiteral("costosimpl")).asCurrency(),
                       anticipos = q.field(QStringLiteral("anticipos")).asCurrency();
        // With expenses 1000, IVA 160, simplified 50 and advances 1500, the total is 1160 and the
        // balance -290, shown as 290 in favour. Advances of 1000 give 210 in charge instead. At
        // most one of the two columns is above zero, and a balance of exactly 0 leaves both at
        // zero.
        const Currency total = gastos + iva, saldo = total + simpl - anticipos;
        const Currency cargo = saldo >= Currency() ? saldo : Currency(),
                       favor = saldo < Currency() ? -saldo : Currency();
        const int f = m->agregaFila();
        // The cells follow the column order. Date and cheque stay empty here because only the
        // cheque's "Total" row states them.
        const QStringList celdas{q.field(QStringLiteral("numchofer")).asString(),
                                 q.field(QStringLiteral("nomchofer")).asString(),
                                 QStringLiteral("L  ") + q.field(QStringLiteral("numcajacomp")).asString(),
                                 imp(gastos),
                                 imp(iva),
                                 imp(total),
                                 imp(simpl),
                                 imp(anticipos),
                                 imp(cargo),
                                 imp(favor),
                                 QString(),
                                 QString(),
                                 q.field(QStringLiteral("idcajachica")).asString(),
                                 q.field(QStringLiteral("idchequeacred")).asString()};
        for (int c = 0; c < kColumnas; ++c) m->ponCelda(c, f, celdas[c]);
        s.gastos += gastos;
        s.iva += iva;
        s.total += total;
        s.simpl += simpl;
        s.anticipos += anticipos;
        s.cargo += cargo;
        s.favor += favor;
    };
    // Writes the seven sums into columns 3 to 9 in the order of the headings, then zeroes them so
    // that the next group starts afresh.
    const auto sumas = [&](int f) {
        const Currency v[] = {s.gastos, s.iva, s.total, s.simpl, s.anticipos, s.cargo, s.favor};
        for (int c = 0; c < 7; ++c) m->ponCelda(3 + c, f, imp(v[c]));
        m->ponNegrita(f, true, true);
        s = Sumas{};
    };
    qint64 idCheque = 0;
    QDate fechaCheque = kSinFecha;
    QString cheque;
    bool grupo = false;
    // Closes a cheque with the date, key and id kept from its last row, so it must run before
    // those variables take the next cheque's values. The row is noted in uniones to be merged
    // later.
    const auto total = [&] {
        const int f = m->agregaFila();
        m->ponCelda(1, f, QStringLiteral("Total"));
        sumas(f);
        m->ponCelda(10, f, fechaCheque.toString(QStringLiteral("dd/MM/yyyy")));
        m->ponCelda(11, f, cheque);
        m->ponCelda(13, f, QString::number(idCheque));
        uniones << f;
    };
    // Both queries take the same bounds. Year 2024 with months 11 to 12 gives 2024-11-01 and
    // 2025-01-01, addMonths carrying over into the next year.
    const auto abre = [&](qv::db::Query &q) {
        q.close();
        // The months as a range of dates: from the first day of the first
        // month to the first day after the last one.
        q.bind(QStringLiteral("pDesde"), QDate(Ejercicio, MesIni, 1));
        q.bind(QStringLiteral("pHasta"), QDate(Ejercicio, MesFin, 1).addMonths(1));
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        q.open();
    };
    qv::db::Query &pagadas = conta->RepLiqChoferesPag;
    for (abre(pagadas); !pagadas.eof(); pagadas.next()) {
        const qint64 id = pagadas.field(QStringLiteral("idchequeacred")).asInt64();
        // A change of id closes the previous cheque before the new row is added. For ids 7, 7, 9
        // the total of 7 is written ahead of the row of 9. The rows must arrive with each cheque's
        // settlements together, or a cheque would get several totals. `grupo` holds back a total
        // before the first row.
        if (grupo && id != idCheque) total();
        fila(pagadas);
        grupo = true;
        idCheque = id;
        fechaCheque = pagadas.field(QStringLiteral("fecharegistroacred")).asDate();
        cheque = pagadas.field(QStringLiteral("clavechequeacred")).asString() + QLatin1Char(' ') +
                 pagadas.field(QStringLiteral("numchequecompacred")).asString();
    }
    pagadas.close();
    // The last cheque has no following id to close it, so it is closed here. Without paid
    // settlements this still adds a row, with zero sums and the starting date.
    total();
    seccion = m->agregaFila();
    m->ponCelda(0, seccion, QStringLiteral("LIQUIDACIONES PENDIENTES POR PAGAR"));
    m->ponNegrita(seccion);
    m->ponCentrada(seccion);
    s = Sumas{};
    qv::db::Query &pendientes = conta->RepLiqChoferesPend;
    for (abre(pendientes); !pendientes.eof(); pendientes.next()) fila(pendientes);
    pendientes.close();
    // The pending section is closed by its sums alone, without label, date or cheque.
    sumas(m->agregaFila());
    for (int f = m->filasFijas; f < m->rowCount(); ++f)
        if (m->celda(1, f).contains(QStringLiteral("total"), Qt::CaseInsensitive)) FilasTotal << f;
    m->termina();
    // Merging waits until the filling has ended; the row numbers noted on the way still hold
    // because rows are not removed in between.
    for (int f : uniones) UneCeldas(grid, f, 1, 2);
    UneCeldas(grid, seccion, 0, kVisibles);
}

void TfrmRepLiqChoferesPagos::btnLimpiarClick() {
    const QDate hoy = Hoy();
    ui->edtEjercicio->setText(QString::number(hoy.year()));
    ui->edtMesIni->setText(QString::number(hoy.month()));
    ui->edtMesFin->setText(QString::number(hoy.month()));
    DejaRenglonVacio(ui->grdLiqChofer);
    // The noted rows are gone, and their numbers would otherwise put borders on unrelated rows.
    FilasTotal.clear();
    ui->edtEjercicio->setFocus();
}

QString TfrmRepLiqChoferesPagos::NombreArchivo() const {
    return Titulo + QLatin1Char(' ') + empresa_;
}

void TfrmRepLiqChoferesPagos::btnEnviarXLSClick() {
    const QSet<int> importes{3, 4, 5, 6, 7, 8, 9};
    // Without the hook the inherited export does the work; with it, the hook supplies the path and
    // an empty one ends the export with nothing written.
    if (!ArchivoExcel) {
        ExportaExcel(ui->grdLiqChofer, NombreArchivo(), importes);
        return;
    }
    const QString archivo = ArchivoExcel(NombreArchivo());
    if (archivo.isEmpty()) return;
    ReporteRejilla::conAviso([&] {
        ReporteRejilla::exportaExcel(*ui->grdLiqChofer, archivo, importes);
        // Set after the export call, so a call that throws does not record the file.
        ArchivoExportado = archivo;
    });
}

// Opened from the settlement, closing shows it again.
void TfrmRepLiqChoferesPagos::closeEvent(QCloseEvent *event) {
    if (Origen.trimmed() == QLatin1String("Alta Liq") && parentWidget()) parentWidget()->show();
    MarcoReporte::closeEvent(event);
}
