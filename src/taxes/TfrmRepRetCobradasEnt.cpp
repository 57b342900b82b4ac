/*
 * Lists invoices with 4 % retention and their collections in one grid, closing groups with totals
 * as the sorted records go by. btnEjecutarClick reads and checks the months and year into the
 * members, then GeneraReporte runs a single query and walks it once, comparing each record with
 * the previous one to detect a new month, customer or document. The members also feed ArmaTitulo,
 * which export, preview and print call first so that the title matches the last values read.
 * FormShow fills the boxes from the same members and looks up the peso currency the query filters
 * by.
 */
#include "taxes/TfrmRepRetCobradasEnt.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepRetCobradasEnt.h"

#include <QLineEdit>

TfrmRepRetCobradasEnt *frmRepRetCobradasEnt = nullptr;

QV_REGISTRA_VENTANA(TfrmRepRetCobradasEnt, frmRepRetCobradasEnt)

using VentanaRetCob = TfrmRepRetCobradasEnt;

namespace {

// Counts the hidden column 13 as well, so the last visible column is kColumnasRet - 2, that is 12.
constexpr int kColumnasRet = 14;

// The amounts summed by each total row.
struct SumasRet {
    // Amounts are raw currency integers, added without rounding; Importe turns them into text when
    // a total row is written.
    qint64 subtotal = 0, iva = 0, ret = 0, total = 0, cobrado = 0;
    // Takes the invoice amounts alone. The collected amount is added apart, because an invoice
    // counts once while its collections come one per record.
    void suma(qint64 s, qint64 i, qint64 r, qint64 t) {
        subtotal += s;
        iva += i;
        ret += r;
        total += t;
    }
};

// How the payment of a register row is named (column "DOCTO No.").
QString descripcionPago(const qv::db::Query &q) {
    // The texts are trimmed because the comparisons below are exact: a padded "Cheque " would
    // match no branch.
    auto txt = [&](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
    auto num = [&](const char *c) { return QString::number(q.field(QString::fromLatin1(c)).asInt64()); };
    const QString forma = txt("formapago");
    if (forma == QLatin1String("Ficha")) return txt("formapagoficha") + QStringLiteral("   ") + num("numcobroficha");
    if (forma == QLatin1String("Cheque")) {
        const QString tipo = txt("tipocheque");
        if (tipo == QLatin1String("Cheque")) return QStringLiteral("Cheque No. ") + num("numcheque");
        // QStringLiteral keeps the accented letter intact; a QLatin1String would take the bytes of
        // a UTF-8 source as separate characters and the comparison would fail.
        if (tipo == QStringLiteral("Tarjeta de Débito")) return QStringLiteral("Tarjeta No. ") + num("numtarjeta");
        // With mescheque 3 and numcheque 120 the text is "Tran 3 - 120".
        if (tipo == QLatin1String("Transferencia"))
            return QStringLiteral("Tran ") + num("mescheque") + QStringLiteral(" - ") + num("numcheque");
        if (tipo == QLatin1String("CDO"))
            return QStringLiteral("VTA CDO ") +
                   q.field(QStringLiteral("fecharegistro")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        // An unlisted kind of cheque gives an empty description; the amount of the collection is
        // still written beside it.
        return {};
    }
    if (forma == QLatin1String("Nota"))
        return QStringLiteral("Nota de ") + txt("tiponota") + QStringLiteral(" No. ") + num("numnota");
    // An advance is described by the document it came from, read from the separate "anticipo"
    // columns; a kind not listed falls back to the plain word "Anticipo".
    if (forma == QLatin1String("Anticipo")) {
        const QString tipo = txt("tipochequeanticipo");
        if (tipo == QLatin1String("Cheque")) return QStringLiteral(" del Cheque No. ") + num("numchequeanticipo");
        if (tipo == QStringLiteral("Tarjeta de Débito"))
            return QStringLiteral(" de la Tarjeta No. ") + num("numtarjetaanticipo");
        if (tipo == QLatin1String("Transferencia"))
            return QStringLiteral("de la Tran ") + num("meschequeanticipo") + QLatin1Char('-') +
                   num("numchequeanticipo");
        return QStringLiteral("Anticipo");
    }
    return {};
}

}  // namespace

TfrmRepRetCobradasEnt::TfrmRepRetCobradasEnt(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepRetCobradasEnt>()) {
    // Creates the widgets, so it has to precede every use of ui below.
    ui->setupUi(this);
    auto *u = ui.get();
    // Enter walks from the first month to the last month, then to the year, and from the year it
    // starts the report.
    qv::ui::onEnter(u->edtMesIni, [this] { ui->edtMesFin->setFocus(); });
    qv::ui::onEnter(u->edtMesFin, [this] { ui->edtEjercicio->setFocus(); });
    qv::ui::onEnter(u->edtEjercicio, [this] { ui->btnEjecutar->click(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaRetCob::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaRetCob::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaRetCob::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaRetCob::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaRetCob::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // The default range runs from January to the current month; FormShow copies it into the boxes.
    Ejercicio = Hoy().year();
    MesIni = 1;
    MesFin = Hoy().month();
    ModeloRejilla *m = PreparaRejilla(u->grdGuias, kColumnasRet, 1, QString(), QString(),
                                      {{0, 1, QStringLiteral("FECHA")},
                                       {0, 2, QStringLiteral("GUIA No.")},
                                       {0, 3, QStringLiteral("FLETES")},
                                       {0, 4, QStringLiteral("OTROS")},
                                       {0, 5, QStringLiteral("SUBTOTAL")},
                                       {0, 6, QStringLiteral("15% 16% IVA")},
                                       {0, 7, QStringLiteral("( - ) RET 4%")},
                                       {0, 8, QStringLiteral("TOTAL")},
                                       {0, 9, QStringLiteral("FECHA")},
                                       {0, 10, QStringLiteral("DOCTO No.")},
                                       {0, 11, QStringLiteral("COBRADO")},
                                       {0, 12, QStringLiteral("4% RET. COBRADA")},
                                       {0, 13, QStringLiteral("COBRADO")}},
                                      {20, 80, 80, 90, 90, 90, 75, 75, 90, 80, 70, 90, 100});
    for (int c = 3; c <= 12; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {1, 2, 9, 10}) m->alineacion.insert(c, Qt::AlignCenter);
    // Column 13 is hidden, which is why the border rule below treats column 12 as the right edge.
    u->grdGuias->setColumnHidden(13, true);
    // The function receives the column first and the row second. The heading row gets a closed
    // outline, with the left side at column 0 and the right side at column 12; row 1 gets a line
    // on top.
    PonBordes(u->grdGuias, [](int c, int f) {
        if (f == 0)
            return int(c == 0                  ? Arriba | Izquierda | Abajo
                       : c == kColumnasRet - 2 ? Arriba | Derecha | Abajo
                                               : Arriba | Abajo);
        return f == 1 ? int(Arriba) : 0;
    });
}

// Defined here, where the generated Ui class is complete; unique_ptr could not delete the type
// that the header merely declares.
TfrmRepRetCobradasEnt::~TfrmRepRetCobradasEnt() = default;

void TfrmRepRetCobradasEnt::FormShow() {
    IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    ui->edtMesIni->setText(QString::number(MesIni));
    ui->edtMesFin->setText(QString::number(MesFin));
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    ui->edtMesIni->setFocus();
}

void TfrmRepRetCobradasEnt::btnEjecutarClick() {
    // The reading stops at the first box that fails, so the members after it keep their former
    // values and no report is run.
    if (!LeeEntero(ui->edtMesIni, MesIni) || !LeeEntero(ui->edtMesFin, MesFin) ||
        !LeeEntero(ui->edtEjercicio, Ejercicio))
        return;
    // Equal months are accepted and give a report of a single month.
    if (MesFin < MesIni) {
        qv::ui::message(QStringLiteral("El mes inicial no puede ser mayor al final, verifique"));
        ui->edtMesIni->setFocus();
        return;
    }
    if (Ejercicio <= 1900) {
        qv::ui::message(QStringLiteral("Debe capturar un ejercicio válido, verifique"));
        ui->edtEjercicio->setFocus();
        return;
    }
    GeneraReporte();
}

// Works by control breaks, so it depends on the ORDER BY: month, customer, document, then
// registration. Totals of a finished group are written when the first record of the next one
// arrives, and those of the last groups after the loop.
void TfrmRepRetCobradasEnt::GeneraReporte() {
    QTableView *g = ui->grdGuias;
    QuitaRenglones(g);
    // A second attempt at the lookup made in FormShow, for when the currency was not found or the
    // window has not been shown yet.
    if (IDMonedaPesos <= 0) IDMonedaPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    // A record qualifies by its registration date or by its invoice date, so an invoice of the
    // period appears with a collection registered outside it, and the reverse. One detail line
    // with the 4 % retention is enough to bring in the invoice. The parameters :a, :i and :f occur
    // twice in the text and are bound once.
    qv::db::Query q(
        func->Conexion(),
        QStringLiteral("SELECT * FROM vista_facturas_cobros_pagos WHERE numcliente <> 0 AND idempresa = :e "
                       "AND idmoneda = :m AND estadoregistropago NOT IN ('Cancelado', 'Devuelto') "
                       "AND tipofactura = 'Cliente' AND ((year(fecharegistro) = :a AND month(fecharegistro) "
                       "BETWEEN :i AND :f) OR (year(fechafactura) = :a AND month(fechafactura) BETWEEN :i AND :f)) "
                       "AND idfactura IN (SELECT idfactura FROM \"facturas detalles\" WHERE retiva > 0 "
                       "AND porcentajeretiva = :p) ORDER BY mesreg, numcliente, numfactura, idfacturaregistro"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("m"), IDMonedaPesos)
        .bind(QStringLiteral("a"), Ejercicio)
        .bind(QStringLiteral("i"), MesIni)
        .bind(QStringLiteral("f"), MesFin)
        .bind(QStringLiteral("p"), qint64(qv::Currency(4).raw()));
    ModeloRejilla *m = Modelo(g);
    m->inicia();
    // Three levels of the same sums: cliente and mes are emptied at their breaks, gran runs
    // through the whole report.
    SumasRet cliente, mes, gran;
    // Keys of the previous record. Zero matches no customer, since the query leaves out customer
    // 0, so the first record opens a customer heading.
    int mesAnt = 0, clienteAnt = 0;
    qint64 numAnt = 0;
    QString serieAnt;
    bool primero = true;
    // Appends one bold total row with its label joined over columns 1 and 2. SumasRet holds no sum
    // for columns 3, 4 and 12, which receive a zero amount.
    const auto total = [&](const QString &etiqueta, const SumasRet &s) {
        const int f = m->agregaFila();
        m->ponCelda(1, f, etiqueta);
        UneCeldas(g, f, 1, 2);
        for (int c : {3, 4, 12}) m->ponCelda(c, f, Importe(0));
        m->ponCelda(5, f, Importe(s.subtotal));
        m->ponCelda(6, f, Importe(s.iva));
        m->ponCelda(7, f, Importe(s.ret));
        m->ponCelda(8, f, Importe(s.total));
        m->ponCelda(11, f, Importe(s.cobrado));
        m->ponNegrita(f);
    };
    const auto fecha = [&](const char *c) {
        return q.field(QString::fromLatin1(c)).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    for (q.open(); !q.eof(); q.next()) {
        const int mesReg = q.field(QStringLiteral("mesreg")).asInteger();
        const int numCliente = q.field(QStringLiteral("numcliente")).asInteger();
        const qint64 numDoc = q.field(QStringLiteral("numfactura")).asInt64();
        const QString serie = q.field(QStringLiteral("serie")).asString().trimmed();
        bool corteMes = false;
        // A new month closes the customer before the month, so the inner total stands above the
        // outer one. corteMes then tells the customer break that this total is already written;
        // without it a change of both would print the customer twice.
        if (!primero && mesReg != mesAnt) {
            total(QStringLiteral("TOTAL CTE"), cliente);
            total(QStringLiteral("TOTAL ") + func->NombreMes(mesAnt).toUpper(), mes);
            cliente = mes = SumasRet{};
            corteMes = true;
        }
        bool documento = false;
        if (numCliente != clienteAnt) {
            if (!primero && !corteMes) {
                total(QStringLiteral("TOTAL CTE"), cliente);
                cliente = SumasRet{};
            }
            const int f = m->agregaFila();
            m->ponCelda(1, f,
                        QStringLiteral("  ") + QString::number(numCliente) + QStringLiteral("     ") +
                            q.field(QStringLiteral("nomcliente")).asString());
            UneCeldas(g, f, 1, kColumnasRet - 1);
            m->ponNegrita(f);
            documento = true;
        } else if (numDoc != numAnt || serie != serieAnt) {
            documento = true;
        }
        // Invoice amounts enter the sums here, once per document. An invoice of 1,000 with two
        // collections gives two records but adds 1,000 to the subtotal a single time.
        if (documento) {
            const int f = m->agregaFila();
            const qint64 s = q.field(QStringLiteral("subtotal")).asCurrency().raw(),
                         i = q.field(QStringLiteral("iva")).asCurrency().raw(),
                         r = q.field(QStringLiteral("retiva")).asCurrency().raw(),
                         t = q.field(QStringLiteral("totalpagar")).asCurrency().raw();
            m->ponCelda(1, f, fecha("fechafactura"));
            m->ponCelda(2, f, QStringLiteral("  ") + serie + QString::number(numDoc));
            m->ponCelda(5, f, Importe(s));
            m->ponCelda(6, f, Importe(i));
            m->ponCelda(7, f, Importe(r));
            m->ponCelda(8, f, Importe(t));
            for (SumasRet *x : {&cliente, &mes, &gran}) x->suma(s, i, r, t);
        }
        const qint64 cobrado = q.field(QStringLiteral("cantidadpagada")).asCurrency().raw();
        // A record of type "Alta" writes no collection cells, so an invoice without collections
        // keeps its row with those columns empty.
        if (q.field(QStringLiteral("tiporegistro")).asString().trimmed() != QLatin1String("Alta")) {
            // The first collection shares the row of its invoice; later ones find that row filled
            // and get their own. Two collections of 400 and 600 thus take two rows, the second
            // without invoice data.
            int f = m->rowCount() - 1;
            if (!m->celda(10, f).isEmpty() || !m->celda(11, f).isEmpty() || !m->celda(12, f).isEmpty())
                f = m->agregaFila();
            m->ponCelda(9, f, fecha("fecharegistro"));
            m->ponCelda(10, f, descripcionPago(q));
            m->ponCelda(11, f, Importe(cobrado));
        }
        for (SumasRet *x : {&cliente, &mes, &gran}) x->cobrado += cobrado;
        mesAnt = mesReg;
        clienteAnt = numCliente;
        numAnt = numDoc;
        serieAnt = serie;
        primero = false;
    }
    // Nothing follows the last record to trigger its breaks, so its totals are written here. With
    // no records the three rows appear with zeros, and mesAnt, still 0, is not passed to
    // NombreMes.
    total(QStringLiteral("TOTAL CTE"), cliente);
    total(QStringLiteral("TOTAL ") + (mesAnt > 0 ? func->NombreMes(mesAnt).toUpper() : QString()), mes);
    total(QStringLiteral("      GRAN TOTAL "), gran);
    m->termina();
}

// Uses the members rather than the boxes, so months typed but not yet run do not reach the title.
// With equal months the second name is left out.
void TfrmRepRetCobradasEnt::ArmaTitulo() {
    TituloReporte = QStringLiteral("RET. COBRADAS Y ENTERADAS") + QStringLiteral(" DE ") + func->NombreMesCorto(MesIni);
    if (MesFin != MesIni) TituloReporte += QLatin1Char('-') + func->NombreMesCorto(MesFin);
    TituloReporte += QLatin1Char(' ') + QString::number(Ejercicio);
}

void TfrmRepRetCobradasEnt::btnCancelarClick() {
    DejaRenglonVacio(ui->grdGuias);
    ui->edtMesIni->setFocus();
}

void TfrmRepRetCobradasEnt::btnEnviarXLSClick() {
    ArmaTitulo();
    // The listed columns are the visible amount columns; dates, invoice numbers and payment
    // descriptions are left out of the list.
    ExportaExcel(ui->grdGuias, TituloReporte, {3, 4, 5, 6, 7, 8, 11, 12});
}

void TfrmRepRetCobradasEnt::btnVistaPreviaClick() {
    ArmaTitulo();
    VistaPrevia(ui->grdGuias, {TituloReporte}, true);
}

void TfrmRepRetCobradasEnt::btnImprimirClick() {
    ArmaTitulo();
    Imprime(ui->grdGuias, {TituloReporte}, true);
}
