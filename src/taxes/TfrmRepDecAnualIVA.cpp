/*
 * Works out the yearly VAT return month by month in a grid of fixed rows, one column per month.
 * The grid is also the working store: steps write amounts into cells by row number and later steps
 * read them back, so their order matters. A run reads the VAT paid, corrects it for the tax
 * withheld from suppliers, fills the value of the acts, derives the creditable VAT and finally
 * nets it against the tax caused and applies earlier credits. Ledger amounts come from shared
 * queries that are bound again for each month, and withholdings from a single stored procedure
 * call for the year.
 */
#include "taxes/TfrmRepDecAnualIVA.h"

#include "data/Tconta.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/SaldoMesIVA.h"
#include "platform/db/StoredProc.h"
#include "platform/money/Proporcion.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepDecAnualIVA.h"

#include <QHeaderView>
#include <QTableView>

TfrmRepDecAnualIVA *frmRepDecAnualIVA = nullptr;

QV_REGISTRA_VENTANA(TfrmRepDecAnualIVA, frmRepDecAnualIVA)

using VentanaAnualIVA = TfrmRepDecAnualIVA;

namespace {

// The position of each text is its row in the grid, and the code below refers to rows by plain
// number. Inserting or moving an entry means renumbering those rows too. Entry 0 is empty because
// row 0 holds the month headings.
const char *const kConceptosAnual[] = {
    "",
    "Indique si opto por pagar el impuesto por\t períodos distintos al MENSUAL\t",
    "Mes o último mes del período\t",
    "Total del IVA trasladado al contribuy.Efvamente pag.\t",
    "IVA Efvamente pagado por el contribuyente en la importacion de bienes \t",
    "IVA de arrendamiento aplicable en el ejercicio Efvamente pagado (sexto párrafo  Art.4 de la LIVA)\t",
    "Suma\t",
    "IVA pagado en adquisiciones, identificado con enajenaciones y prestación de servicios gravados\t",
    "IVA pagado en adquisiciones, identificado con enajenaciones y prestación de servicios exentos\t",
    "IVA identificado con la exportación\t",
    "IVA total de arrendamiento efvamente pagado (Quinto párrafo del art.4 de la LIVA)\t",
    "Total de IVA identificado\t",
    "IVA no identificado\t",
    "Factor de prorrateo anual\t",
    "IVA acred.obtenido de aplicar el factor de prorrateo\t",
    "DETERMINACION DEL IVA ACREDITABLE (A PARTIR DE 2005)\t",
    "Total de IVA trasladado al contrib.efvamente pagado\t",
    "Total de IVA efvamente pagado en la importacion de bienes y servicios\t",
    "Total de IVA trasladado y efvamente pagado",
    "IVA trasladado por adquisiciones de bienes distintos de las inversiones, adquisición de servicios o por el uso "
    "o goce temporal de bienes que se utilizan  exclusivamente para realizar actos o activ. gravados\t",
    "IVA pagado en la importación por adquisición de bienes distintos de la inversión, adquisición de servicios o por "
    "el uso o goce temporal de bienes que se utilizan exclusivamente para realizar actos o activ.gravados",
    "IVA trasladado por la adquisición de inversiones destinadas exclusivamente para realizar actos o actividades "
    "gravados",
    "IVA pagado por la importación de inversiones destinadas exclusivamente para realizar actos o actividades "
    "gravados",
    "Total de IVA correspte a actos o actividades gravados\t",
    "IVA trasladado o pagado en la importación por adq. de bienes distintos de las inversiones, adq.de servicios o "
    "por el uso o goce temporal de bienes destinados exclusivamente para realizar actos o activ. por las que no se "
    "está obligado al pago del impuesto",
    "IVA trasladado o pagado en la importación de inversiones destinadas exclusivamente para realizar actos o "
    "actividades por las que no se  está obligado al pago el impuesto o que no sean objeto de la ley",
    "IVA de bienes utilizados indistintamente para realizar actos o actividades gravados y actos o actividades por "
    "la que no se  está obligado al pago del impuesto o que no sean objeto de la ley",
    "Proporción utilizada conforme al Art. 5o de la LIVA",
    "Proporción utilizada conforme al artículo 5-B  de la LIVA",
    "IVA acreditable de bienes utilizados indistintamente para realizar actos o actividades gravados y actos o "
    "actividades por la que no se está obligado al pago del impuesto o que no sean objeto de la ley",
    "IVA acreditable",
    "Monto acreditable actualizado a incrementar derivado del ajuste\t",
    "Total de IVA acreditable del periodo",
    "Valor de los actos o actividades gravados a la tasa del 15%",
    "Valor de los actos o actividades gravados a la tasa del 10%\t",
    "Valor de los actos o actividades gravados a la tasa del 8% (región fronteriza)",
    "Valor de los actos o actividades gravados a la tasa del 0% exportación",
    "Valor de los actos o actividades gravados a  la tasa del 0% otros\t",
    "Suma de actos o actividades gravados",
    "Valor de los actos o actividades por los que no se deba pagar el impuesto (exentos)",
    "Valor de los actos o actividades que no sean objeto del impuesto",
    "Impuesto causado",
    "Cantidad actualizada a reintegrarse derivada del ajuste",
    "IVA retenido al contribuyente",
    "Total de IVA acreditable",
    "Otras cantidades a cargo del contribuyente",
    "Otras cantidades a favor del contribuyente",
    "Cantidad a cargo",
    "Saldo a favor",
    "Devolución inmediata obtenida",
    "Saldo a favor del período",
    "Acreditamiento del saldo a favor de periodos anteriores (sin exceder de cantidad a cargo)",
    "Cantidad pagada",
    "Tratándose de saldo a favor, indique si optó por:",
};
// Guards the number of entries only; a change in their order would still compile.
static_assert(std::size(kConceptosAnual) == TfrmRepDecAnualIVA::kFilas);

// Counted from 0 while the grid's months start at column 1, hence the c - 1 where it is read.
const char *const kMesesAnual[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                                   "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

// The amount of a monthly query's first row (0 when it has none or null).
qint64 primerImporte(qv::db::Query &q, const char *columna) {
    // The caller must have bound the parameters already. The query is closed again before
    // returning so that it can be bound for the next month.
    q.open();
    const qint64 v = q.eof() ? 0 : q.field(QString::fromLatin1(columna)).asCurrency().raw();
    q.close();
    return v;
}

}  // namespace

TfrmRepDecAnualIVA::TfrmRepDecAnualIVA(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepDecAnualIVA>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::anchoDeImportes(this);
    qv::ui::onEnter(u->edtEjercicio, [this] { edtEjercicioKeyPress(); });
    qv::ui::enterClicks(u->btnEjecutar);
    connect(u->edtEjercicio, &QLineEdit::editingFinished, this, &VentanaAnualIVA::edtEjercicioExit);
    connect(u->btnEjecutar, &QPushButton::clicked, this, &VentanaAnualIVA::btnEjecutarClick);
    connect(u->btnCancelar, &QPushButton::clicked, this, &VentanaAnualIVA::btnCancelarClick);
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, &VentanaAnualIVA::btnEnviarXLSClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, &VentanaAnualIVA::btnVistaPreviaClick);
    connect(u->btnImprimir, &QPushButton::clicked, this, &VentanaAnualIVA::btnImprimirClick);
    connect(u->btnSalir, &QPushButton::clicked, this, &VentanaAnualIVA::btnSalirClick);
    // Needs the widgets made by setupUi, as it fills the grid at once.
    FormCreate();
}

// Defined where the Ui class is complete, which unique_ptr needs to delete it.
TfrmRepDecAnualIVA::~TfrmRepDecAnualIVA() = default;

// Lays out the whole grid once, concepts included. Runs and cancelling only change cells
// afterwards; no row is added or removed.
void TfrmRepDecAnualIVA::FormCreate() {
    IDCtaIVARecuperado = func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO"));
    QList<Encabezado> meses;
    for (int c = 1; c <= 12; ++c) meses << Encabezado{0, c, QString::fromLatin1(kMesesAnual[c - 1])};
    QList<int> anchos{250};
    // Wide enough for "SEPTIEMBRE" in the bold of the headings.
    for (int c = 1; c <= 12; ++c) anchos << 100;
    ModeloRejilla *m =
        PreparaRejilla(ui->grdDecAnualIVA, 13, 1, QString(), QString::fromUtf8(kConceptosAnual[1]), meses, anchos);
    // All the rows exist from here on, so later steps can write to any row number in any order.
    m->inicia();
    while (m->rowCount() < kFilas) m->agregaFila();
    // Starts at 1 to leave the heading row alone. The texts have accents, so they are read as
    // UTF-8, unlike the plain month names.
    for (int f = 1; f < kFilas; ++f) m->ponCelda(0, f, QString::fromUtf8(kConceptosAnual[f]));
    for (int c = 1; c <= 12; ++c) m->alineacion.insert(c, Qt::AlignRight | Qt::AlignVCenter);
    m->termina();
    PonBordes(ui->grdDecAnualIVA, [](int, int) { return int(Todos); });
    // The concepts wrap in their column, each row as tall as its lines.
    ui->grdDecAnualIVA->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void TfrmRepDecAnualIVA::FormShow() {
    ui->edtEjercicio->setFocus();
}

// Loads what depends on the year: the rate, the credit left from the year before and the text of
// row 33. btnEjecutarClick calls it first, so a run works with the year in the field.
void TfrmRepDecAnualIVA::edtEjercicioExit() {
    // If the year can't be read, the earlier year and its values stay.
    if (!LeeEntero(ui->edtEjercicio, Ejercicio)) return;
    PorcentajeIVA = func->PorcentajeAnual(QStringLiteral("IVA"), Ejercicio);
    // The balance is kept in the field itself; the run reads it from there as the opening credit.
    ui->edtSaldoEjAnt->setText(Importe(func->SaldoEjercicio(QStringLiteral("IVA"), Ejercicio - 1).raw()));
    ModeloRejilla *m = Modelo(ui->grdDecAnualIVA);
    // Replaces the fixed 15% of the concept list with the year's own rate, since this row holds
    // the acts at the general rate.
    m->ponCelda(0, 33,
                QStringLiteral("Valor de los actos o actividades gravados a la tasa del ") + PorcentajeIVA.toString() +
                    QStringLiteral(" %"));
    // The cell was changed outside an inicia and termina pair, so the row is announced here.
    m->avisaFilas(33, 33);
}

// Enter reads the year and goes straight on to the run when the year is accepted; otherwise the
// reason left in MensajeError is shown.
void TfrmRepDecAnualIVA::edtEjercicioKeyPress() {
    edtEjercicioExit();
    if (func->ValidaEjercicio(Ejercicio))
        btnEjecutarClick();
    else
        qv::ui::message(func->MensajeError);
}

// Reads an amount back from the grid, so a calculation sees what was written to the cell and not a
// value held elsewhere.
qint64 TfrmRepDecAnualIVA::Valor(int col, int fila) const {
    return ImporteDeCelda(Modelo(ui->grdDecAnualIVA)->celda(col, fila));
}

// Writes zero as an amount too. Steps that want an empty cell for zero call ponCelda themselves.
void TfrmRepDecAnualIVA::Pon(int col, int fila, qint64 importe) {
    Modelo(ui->grdDecAnualIVA)->ponCelda(col, fila, Importe(importe));
}

// Fills the return in two passes over the months: the first ends with the creditable VAT in row
// 32, the second nets it against the tax caused. Rows 3 to 15 are only cleared and stay blank.
void TfrmRepDecAnualIVA::btnEjecutarClick() {
    edtEjercicioExit();
    // Stops before the grid is touched, so the last result stays on screen.
    if (Ejercicio <= 1900) {
        qv::ui::message(QStringLiteral("Debe capturar un ejercicio válido"));
        ui->edtEjercicio->setFocus();
        return;
    }
    ModeloRejilla *m = Modelo(ui->grdDecAnualIVA);
    m->inicia();
    // Clears every month first, because some steps leave a cell empty and an old amount would
    // otherwise show through.
    for (int f = 1; f < kFilas; ++f)
        for (int c = 1; c <= 12; ++c) m->ponCelda(c, f, QString());
    m->ponCelda(0, 0, QStringLiteral("Anexo 8 - Determinación del IVA"));
    for (int c = 1; c <= 12; ++c) {
        m->ponCelda(c, 1, QStringLiteral("No"));
        m->ponCelda(c, 2, QString::fromLatin1(kMesesAnual[c - 1]).toLower());
    }
    // Must come before the correction below, which reads row 16 and writes it again.
    LlenaIVARecuperado(IDCtaIVARecuperado, 16);
    // The ledger's IVA paid holds the part withheld from the supplier, which
    // is effectively paid only when the company pays it over with the
    // month's return and is creditable in the return after that one (LIVA
    // art. 5 fr. IV): out of the month it was withheld, into the next.
    const Retenciones ret = LeeRetenciones();
    for (int c = 1; c <= 12; ++c) {
        // With 1,000.00 in the ledger, 100.00 withheld this month and 80.00 that becomes
        // creditable now, the row ends at 980.00.
        const qint64 pagado = Valor(c, 16) - ret.proveedores[size_t(c)] + ret.acreditables[size_t(c)];
        m->ponCelda(c, 16, pagado > 0 ? Importe(pagado) : QString());
    }
    // The values of the acts first: a month with exempt acts prorates its
    // creditable IVA.
    LlenaValorActos();
    // With 1,000.00 of VAT, 30,000.00 of taxable acts and 10,000.00 exempt, row 19 is 0, row 26 is
    // 1,000.00, the proportion is 0.7500 and rows 29, 30 and 32 are 750.00. With no exempt acts,
    // row 19 takes the 1,000.00, the proportion is 1.0000, row 29 is 0 and row 30 is again
    // 1,000.00.
    for (int c = 1; c <= 12; ++c) {
        Pon(c, 17, 0);
        Pon(c, 18, Valor(c, 16) + Valor(c, 17));
        // The IVA paid is not identified with taxable or exempt acts: all of
        // it is creditable while the month has no exempt acts; otherwise it
        // is IVA of goods used for both, creditable in the month's
        // proportion of taxable to all acts (LIVA art. 5 fr. V d)), the
        // proportion shown with four decimals and the IVA times the exact
        // quotient rounded once to the cent.
        const qint64 gravados = Valor(c, kFilaSumaGravados), exentos = Valor(c, kFilaExentos);
        const bool prorratea = exentos > 0;
        Pon(c, 19, prorratea ? 0 : Valor(c, 16));
        for (int f : {20, 21, 22}) Pon(c, f, 0);
        Pon(c, 23, Valor(c, 19) + Valor(c, 20) + Valor(c, 21) + Valor(c, 22));
        for (int f : {24, 25}) Pon(c, f, 0);
        Pon(c, 26, prorratea ? Valor(c, 16) : 0);
        // Stays at 1 for a month without exempt acts, where nothing is prorated.
        qv::Currency proporcion(1);
        qv::Currency acreditable;
        // The sum used as divisor can't be zero here, since both parts are above zero. A month
        // with exempt acts alone takes the other branch: proportion 0 and nothing creditable.
        if (prorratea && gravados > 0) {
            const qv::Currency todos = qv::Currency::fromRaw(gravados + exentos);
            proporcion = proporcion.share(qv::Currency::fromRaw(gravados), todos);
            acreditable =
                qv::parteProporcional(qv::Currency::fromRaw(Valor(c, 26)), qv::Currency::fromRaw(gravados), todos);
        } else if (prorratea) {
            proporcion = qv::Currency();
        }
        m->ponCelda(c, 27, proporcion.toString(4));
        Pon(c, 28, 0);
        Pon(c, 29, acreditable.raw());
        // Only one of the two can hold an amount: row 23 when the month is not prorated, row 29
        // when it is.
        Pon(c, 30, Valor(c, 23) + Valor(c, 29));
        Pon(c, 31, 0);
        Pon(c, 32, Valor(c, 30) + Valor(c, 31));
    }
    // The credit brought from the previous year. A field that is not a number counts as no credit
    // instead of stopping the run.
    qint64 remanente = 0;
    try {
        remanente = qv::ui::importeDe(ui->edtSaldoEjAnt).raw();
    } catch (const qv::ui::CampoNoNumerico &) {
        remanente = 0;
    }
    // A second pass, because it needs row 32 and the tax caused already in place for the month.
    // The months go from January on, and the same remanente is passed for each.
    for (int c = 1; c <= 12; ++c) {
        const size_t i = size_t(c);
        Pon(c, 42, 0);
        // The IVA the customers withheld was paid over by them and is the
        // company's tax already paid (LIVA art. 1-A); the IVA the company
        // withheld from its suppliers is its own to pay over, an amount
        // payable beside the tax caused.
        Pon(c, 43, ret.clientes[i]);
        Pon(c, 44, Valor(c, 32));
        Pon(c, 45, ret.proveedores[i]);
        Pon(c, 46, 0);
        // Charges less credits. Tax caused of 1,600.00 plus 50.00 withheld from suppliers, less
        // 100.00 withheld by customers and 750.00 creditable, leaves 800.00 payable. With 2,000.00
        // creditable the result is -450.00, a balance in favour of 450.00.
        const qint64 neto =
            Valor(c, kFilaCausado) + Valor(c, 42) + Valor(c, 45) - (Valor(c, 43) + Valor(c, 44) + Valor(c, 46));
        // The sign decides the row: a positive net goes to row 47, a negative one to row 48
        // without its sign, and the other row gets 0.
        Pon(c, 47, std::max<qint64>(0, neto));
        Pon(c, 48, std::max<qint64>(0, -neto));
        Pon(c, 49, 0);
        Pon(c, 50, Valor(c, 48) + Valor(c, 49));
        // The previous year's credit and the months' credits applied up to
        // the amount payable (art. 6), by the rule of the monthly computation.
        const qv::procedures::SaldoMesIVA s = qv::procedures::saldoMesIVA(Valor(c, 47), Valor(c, 48), 0, remanente);
        // Row 51 takes the credit applied to the month and row 52 the amount left to pay.
        Pon(c, 51, s.aplicado);
        Pon(c, 52, s.cantidad);
        // The choice for a balance in favour is shown only in months that have one.
        m->ponCelda(c, 53, Valor(c, 50) > 0 ? QStringLiteral("Acredit.") : QString());
    }
    m->termina();
    ui->grdDecAnualIVA->resizeRowsToContents();
    // Fitted last, when the amounts are in place, so that long figures are not cut.
    for (int c = 1; c <= 12; ++c) ui->grdDecAnualIVA->resizeColumnToContents(c);
}

// Reads the year's withheld VAT in one call, as the procedure returns a row per month. Three of
// its columns are taken: withheld by customers, withheld from suppliers, and the part of the
// latter that becomes creditable in the month.
TfrmRepDecAnualIVA::Retenciones TfrmRepDecAnualIVA::LeeRetenciones() const {
    Retenciones r;
    qv::db::StoredProc sp(dbmAdministrativo->cnnAdministrativo, QStringLiteral("stpGenerarCalculoIVA;1"));
    // The previous year's credit is passed as zero; this window applies it later, in
    // btnEjecutarClick.
    sp.setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pEjercicio"), Ejercicio)
        .setParam(QStringLiteral("pMes"), 1)
        .setParam(QStringLiteral("pEsEdoCta"), false)
        .setParam(QStringLiteral("pSaldoaFavorEjAnt"), qv::Currency())
        .setParam(QStringLiteral("pDecimales"), 2)
        .setParam(QStringLiteral("pUsuario"), dbmAdministrativo->NomUsuario);
    sp.execute();
    for (sp.rows().first(); !sp.eof(); sp.next()) {
        const int mes = sp.field(QStringLiteral("mes")).asInteger();
        // The month is used as an index, so a row outside 1 to 12 would write to the wrong place.
        if (mes < 1 || mes > 12) continue;
        const size_t i = size_t(mes);
        r.clientes[i] = sp.field(QStringLiteral("impuestoivaretcte")).asCurrency().raw();
        r.proveedores[i] = sp.field(QStringLiteral("impuestoivaret")).asCurrency().raw();
        r.acreditables[i] = sp.field(QStringLiteral("ivaretacreditable")).asCurrency().raw();
    }
    return r;
}

// Writes the year's movement of one account along a row, a month at a time. The amounts are still
// as the ledger has them; the withholdings are taken out by the caller.
void TfrmRepDecAnualIVA::LlenaIVARecuperado(int idCuenta, int fila) {
    qv::db::Query &q = conta->IVARecMes;
    for (int mes = 1; mes <= 12; ++mes) {
        // The query belongs to conta and is used again for each month, so it is closed before new
        // values are bound.
        q.close();
        q.bind(QStringLiteral("pIDCtaMayor"), idCuenta)
            .bind(QStringLiteral("pEjercicio"), Ejercicio)
            .bind(QStringLiteral("pMes"), mes);
        const qv::Currency v = func->Redondea2Decimales(qv::Currency::fromRaw(primerImporte(q, "importereal")));
        Modelo(ui->grdDecAnualIVA)->ponCelda(mes, fila, v.raw() > 0 ? Importe(v.raw()) : QString());
    }
}

// Fills rows 33 to 41: the acts collected at each rate, the exempt ones and the tax caused. The
// creditable VAT depends on these rows, so this has to run before it.
void TfrmRepDecAnualIVA::LlenaValorActos() {
    // The captured adjustments of the year, by month (the first of each).
    auto ajustes = [this](qv::db::Query &q) {
        // Thirteen places so that the month is the index; place 0 is not used. A month without an
        // adjustment stays at zero.
        std::array<qint64, 13> porMes{};
        std::array<bool, 13> visto{};
        q.close();
        q.bind(QStringLiteral("pEjercicio"), Ejercicio)
            .bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
        for (q.open(); !q.eof(); q.next()) {
            const int mes = q.field(QStringLiteral("mes")).asInteger();
            // A separate mark is needed because a first amount of zero also counts. If March comes
            // with 500.00 and then 300.00, 500.00 is kept.
            if (mes < 1 || mes > 12 || visto[size_t(mes)]) continue;
            visto[size_t(mes)] = true;
            porMes[size_t(mes)] = q.field(QStringLiteral("importe")).asCurrency().raw();
        }
        q.close();
        return porMes;
    };
    const auto mas = ajustes(conta->MasIng);
    const auto menos = ajustes(conta->MenosIng);
    // Binds what the income queries have in common and hands the query back still closed, so that
    // gravado can add the rate before primerImporte opens it.
    auto importeMes = [this](qv::db::Query &q, int mes) -> qv::db::Query & {
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
            .bind(QStringLiteral("pEjercicio"), Ejercicio)
            .bind(QStringLiteral("pMes"), mes);
        return q;
    };
    auto gravado = [&](int mes, int porcentaje) {
        qv::db::Query &q = importeMes(conta->IngresosCobGravPorc, mes);
        q.bind(QStringLiteral("pPorcIVA"), qv::Currency(porcentaje));
        return func->Redondea2Decimales(qv::Currency::fromRaw(primerImporte(q, "importereal")));
    };
    // Rates are built from text, which keeps them exact decimals; a binary fraction can't hold
    // 0.15 or 0.16 exactly.
    const auto tasa = [](const char *t) { return qv::Currency::fromString(QString::fromLatin1(t)); };
    for (int mes = 1; mes <= 12; ++mes) {
        qv::Currency b15 = gravado(mes, 15), b16 = gravado(mes, 16);
        const qv::Currency b10 = gravado(mes, 10), b8 = gravado(mes, 8), b0 = gravado(mes, 0);
        // Exempt acts apart from those at 0 %: both are free of tax, only
        // the exempt ones lower the creditable IVA.
        const qv::Currency exentos = func->Redondea2Decimales(
            qv::Currency::fromRaw(primerImporte(importeMes(conta->IngresosCobExe, mes), "importereal")));
        // Captured increases less decreases, so the result can be negative.
        const qv::Currency ajuste = qv::Currency::fromRaw(mas[size_t(mes)] - menos[size_t(mes)]);
        // The general rate went from 15 % to 16 % in 2010, and the adjustment joins the acts at
        // the rate of its year. In 2011, an increase of 5,000.00 and a decrease of 2,000.00 add
        // 3,000.00 to the 16 % acts.
        if (Ejercicio < 2010)
            b15 = b15 + ajuste;
        else
            b16 = b16 + ajuste;
        // Acts of 10,000.00 at 16 % and 5,000.00 at 8 % cause 1,600.00 + 400.00 = 2,000.00. The 0
        // % acts are absent because they cause no tax, though they do count as taxable below.
        const qv::Currency impuesto = b15 * tasa("0.15") + b16 * tasa("0.16") + b10 * tasa("0.10") + b8 * tasa("0.08");
        // Both general rates share the row, so income collected at the other one is still shown,
        // while each part is taxed at its own rate.
        Pon(mes, 33, (b15 + b16).raw());
        Pon(mes, 34, b10.raw());
        Pon(mes, 35, b8.raw());
        Pon(mes, 36, 0);
        Pon(mes, 37, b0.raw());
        // Acts at 0 % are taxable acts (LIVA art. 2-A).
        Pon(mes, kFilaSumaGravados, (b15 + b16 + b10 + b8 + b0).raw());
        // Any amount above zero here makes btnEjecutarClick prorate the month's VAT.
        Pon(mes, kFilaExentos, exentos.raw());
        Pon(mes, 40, 0);
        Pon(mes, kFilaCausado, impuesto.raw());
    }
}

// Clears the twelve months but leaves the concepts in column 0 and the headings in row 0. The year
// and the opening credit stay in their fields.
void TfrmRepDecAnualIVA::btnCancelarClick() {
    ModeloRejilla *m = Modelo(ui->grdDecAnualIVA);
    for (int f = 1; f < kFilas; ++f)
        for (int c = 1; c <= 12; ++c) m->ponCelda(c, f, QString());
    m->avisaFilas(1, kFilas - 1);
}

QString TfrmRepDecAnualIVA::Titulo() const {
    return QStringLiteral("DETERMINACIÓN DEL IMPUESTO AL VALOR AGREGADO EJERCICIO ") + QString::number(Ejercicio);
}

void TfrmRepDecAnualIVA::btnEnviarXLSClick() {
    QSet<int> importes;
    // The month columns are passed as amounts; the concepts in column 0 are text.
    for (int c = 1; c <= 12; ++c) importes << c;
    ExportaExcel(ui->grdDecAnualIVA, Titulo(), importes);
}

void TfrmRepDecAnualIVA::btnVistaPreviaClick() {
    VistaPrevia(ui->grdDecAnualIVA, {Titulo()}, true);
}

void TfrmRepDecAnualIVA::btnImprimirClick() {
    Imprime(ui->grdDecAnualIVA, {Titulo()}, true);
}

void TfrmRepDecAnualIVA::btnSalirClick() {
    close();
}
