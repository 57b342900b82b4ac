// The collection report builders: the lines of a deposit with each
// document's earlier collections, read in one query, written into the
// caller's grid (a cell grid or a report model) with voucher, payment-type
// and grand totals.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "database/procedures/TesoreriaRepCobranza.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Grid.h"

#include <QFont>
#include <QTableWidgetItem>

#include <array>
#include <functional>
#include <memory>
#include <utility>

using qv::Currency;

namespace {

// One collected document of the report, as both sources give it.
struct LineaCobranza {
    // These objects are reused from line to line by LineasCobranza, so a field added here must
    // also be assigned in leeLinea, or it would show the value of an earlier line. The deposit id
    // is held as text because it is only written to a cell, whereas numFicha is compared to find
    // where a voucher ends.
    QString iddeposito, cliente, clave, serie, formaPago, numCobro, banco, tipoPago, documentoFacReg, serieComplPago;
    int numFicha = 0;
    qint64 numDocumento = 0, numComplPago = 0, idComplPago = 0;
    Currency total, pagada, saldo, anterior;
};

// One line from a query (or the procedure's rows) through an accessor by
// column position (kColumnasLinea).
template <typename Fuente>
void leeLinea(Fuente &&campo, LineaCobranza &l) {
    // The numbers are positions in kColumnasLinea, so the two have to change together. Positions 3
    // and 4 join into one customer text, which is why 19 columns fill 18 fields.
    l.iddeposito = QString::number(campo(0).asInt64());
    l.numFicha = campo(1).asInteger();
    l.clave = campo(2).asString();
    l.cliente = campo(3).asString() + QStringLiteral(" - ") + campo(4).asString();
    l.numDocumento = campo(5).asInt64();
    l.serie = campo(6).asString();
    l.total = campo(7).asCurrency();
    l.pagada = campo(8).asCurrency();
    l.saldo = campo(9).asCurrency();
    l.formaPago = campo(10).asString();
    l.numCobro = campo(11).asString();
    l.banco = campo(12).asString();
    l.tipoPago = campo(13).asString();
    l.documentoFacReg = campo(14).asString();
    l.serieComplPago = campo(15).asString();
    l.numComplPago = campo(16).asInt64();
    l.idComplPago = campo(17).asInt64();
    l.anterior = campo(18).asCurrency();
}

// The order is what leeLinea relies on: totalpagar, at position 7, becomes total. A new column
// belongs at the end, since one put in the middle would shift the meaning of those after it.
const char *const kColumnasLinea[] = {
    "iddeposito",      "numficha",   "clavecobranza",   "numcliente",     "nomcliente",          "numdocumento",
    "seriedocumento",  "totalpagar", "cantidadpagada",  "saldoapagar",    "formapago",           "numcobro",
    "nombanco",        "tipopago",   "documentofacreg", "seriecomplpago", "numfacturacomplpago", "idfacturacomplpago",
    "cobranzaanterior"};
constexpr int kNumColumnasLinea = int(std::size(kColumnasLinea));

// The lines of a report read as they are written, with the next one in
// view (a total row closes a voucher when the next line is of another):
// the rows of a deposit of tens of thousands of lines are never all held.
class LineasCobranza {
public:
    using Lector = std::function<bool(LineaCobranza &)>;
    // Reads the first line at once, so the source must already be opened or executed and standing
    // on its first row when the reader is passed in.
    explicit LineasCobranza(Lector lee) : lee_(std::move(lee)) { hay_ = lee_(sig_); }
    // The next line into `actual`; false after the last.
    bool toma(LineaCobranza &actual) {
        // Past the end the caller's line is left as it was and the reader is not called again.
        if (!hay_) return false;
        // The line read ahead goes to the caller and the caller's old one becomes the buffer for
        // the next read. The pointer from proxima() looks at that buffer, so its contents are good
        // only until the next toma().
        std::swap(actual, sig_);
        hay_ = lee_(sig_);
        return true;
    }
    // The line after the one taken, or null after the last.
    const LineaCobranza *proxima() const { return hay_ ? &sig_ : nullptr; }

private:
    // The reader keeps the query or procedure alive through the shared pointers it captured. A
    // copy of this object would share them, and both would advance the same cursor, so the
    // builders move it.
    Lector lee_;
    LineaCobranza sig_;
    bool hay_ = false;
};

// The lines of the deposit in the given order, from the one query.
LineasCobranza lineasDeposito(qv::db::Connection &cnn, int idEmpresa, int idSucursal, int idBancoCuenta, int ejercicio,
                              int mes, int numDeposito, const QString &orden, int idFicha = 0) {
    // The same test, idFicha > 0, decides the form of the statement and the binding of "f" below;
    // the two have to agree. The order is not bound as a value like the rest, and the callers here
    // pass fixed column lists. The query sits in a shared pointer because std::function needs a
    // reader that can be copied.
    auto q = std::make_shared<qv::db::Query>(cnn, qv::procedures::tesoreria::sqlLineasRepCobranza(orden, idFicha > 0));
    if (idFicha > 0) q->bind(QStringLiteral("f"), idFicha);
    q->bind(QStringLiteral("e"), idEmpresa)
        .bind(QStringLiteral("s"), idSucursal)
        .bind(QStringLiteral("b"), idBancoCuenta)
        .bind(QStringLiteral("a"), ejercicio)
        .bind(QStringLiteral("m"), mes)
        .bind(QStringLiteral("n"), numDeposito);
    q->open();
    // Column positions are looked up by name once, after the query is open, and then serve for
    // every row instead of a search by name for each of the 19 values.
    auto indices = std::make_shared<std::array<int, kNumColumnasLinea>>();
    for (int i = 0; i < kNumColumnasLinea; ++i)
        (*indices)[std::size_t(i)] = q->fieldIndex(QString::fromLatin1(kColumnasLinea[i]));
    // open() already leaves the query on the first row, so the first read must not advance.
    // Without this flag the first line of the deposit would be lost.
    auto primero = std::make_shared<bool>(true);
    return LineasCobranza([q, indices, primero](LineaCobranza &l) {
        if (!*primero) q->next();
        *primero = false;
        if (q->eof()) return false;
        // Wraps the raw value in a Field so that leeLinea can use the same conversions for the
        // query as for the procedure.
        leeLinea([&](int i) { return qv::db::Field(QString(), q->value((*indices)[std::size_t(i)])); }, l);
        return true;
    });
}

// The same lines through the deposit procedure (pTipoReporte "TODOS").
LineasCobranza lineasProcedimiento(qv::db::Connection &cnn, int idBancoCuenta, int ejercicio, int mes,
                                   int numDeposito) {
    // Company and branch come from the login state, not from the caller. Line order is the
    // procedure's own, as no order is passed, and porFichas counts on the lines of a voucher
    // coming together.
    auto sp = std::make_shared<qv::db::StoredProc>(cnn, QStringLiteral("stpGenerarRepCobranza;1"));
    sp->setParam(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa)
        .setParam(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal)
        .setParam(QStringLiteral("pIDBancoCuenta"), idBancoCuenta)
        .setParam(QStringLiteral("pEjercicio"), ejercicio)
        .setParam(QStringLiteral("pMes"), mes)
        .setParam(QStringLiteral("pNumDeposito"), numDeposito)
        .setParam(QStringLiteral("pTipoReporte"), QStringLiteral("TODOS"));
    // The procedure has to run and its rows be set on the first one before LineasCobranza is
    // built, because its constructor reads immediately.
    sp->execute();
    sp->rows().first();
    auto primero = std::make_shared<bool>(true);
    return LineasCobranza([sp, primero](LineaCobranza &l) {
        if (!*primero) sp->next();
        *primero = false;
        if (sp->eof()) return false;
        leeLinea([&](int i) { return sp->field(QString::fromLatin1(kColumnasLinea[i])); }, l);
        return true;
    });
}

QString montoCob(Currency v) {
    return qv::conMascara(v, 2);
}
// Zero and negative amounts give an empty cell: 0.01 is shown, 0 and -5 are not. The total rows
// use montoCob instead and so do show them.
QString siPositivo(Currency v) {
    return v > Currency() ? montoCob(v) : QString();
}

// Where a builder writes: the deposit window's cell grid or a report model.
class DestinoCobranza {
public:
    virtual ~DestinoCobranza() = default;
    virtual int fila() = 0;
    // Column first, then row, while negrita, fondo and une take the row first. They are all plain
    // ints, so a swapped pair would compile.
    virtual void celda(int col, int fila, const QString &texto) = 0;
    // Columns [desde, hasta] of the row in bold.
    virtual void negrita(int fila, int desde, int hasta) = 0;
    virtual void fondo(int fila, int desde, int hasta, const QColor &color) = 0;
    // A label over columns 0 and 1 (or 4 and 5), centred.
    virtual void une(int fila, int col, int columnas) = 0;
};

class DestinoGrid final : public DestinoCobranza {
public:
    explicit DestinoGrid(qv::ui::Grid &g) : g_(g) {}
    int fila() override { return g_.addRow(); }
    void celda(int col, int fila, const QString &texto) override {
        g_.setCell(col, fila, texto);
        // Amounts live in columns 2 to 5 and are aligned to the right, leaving the grid's fixed
        // rows alone. The text is set first so that there is an item to align.
        if (col >= 2 && col <= 5 && fila >= g_.fixedRows())
            if (QTableWidgetItem *it = g_.item(fila, col)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    void negrita(int fila, int desde, int hasta) override {
        for (int c = desde; c <= hasta; ++c) {
            // The font belongs to the item, and a total row leaves columns such as 3, 6, 7 and 8
            // unwritten, so an empty text is set there first to have an item to make bold.
            if (!g_.item(fila, c)) g_.setCell(c, fila, QString());
            QTableWidgetItem *it = g_.item(fila, c);
            QFont f = it->font();
            f.setBold(true);
            it->setFont(f);
        }
    }
    void fondo(int fila, int desde, int hasta, const QColor &color) override {
        for (int c = desde; c <= hasta; ++c) g_.setCellColor(c, fila, color);
    }
    void une(int fila, int col, int columnas) override {
        g_.setSpan(fila, col, 1, columnas);
        // Centres the item that is already in the cell, so the label must be written before this
        // call, as filaTotal does.
        if (QTableWidgetItem *it = g_.item(fila, col)) it->setTextAlignment(Qt::AlignCenter);
    }

private:
    qv::ui::Grid &g_;
};

// The report windows merge the label cells of the total rows themselves
// (the spans live on the view): the model keeps texts and looks.
class DestinoModelo final : public DestinoCobranza {
public:
    // The model is started here and finished by the destructor, so a builder has to write its rows
    // while this object is alive. m_ is a reference, and the model must outlive it.
    explicit DestinoModelo(ModeloRejilla &m) : m_(m) {
        for (int c = 2; c <= 5; ++c) m_.alineacion.insert(c, Qt::AlignRight);
        m_.inicia();
    }
    ~DestinoModelo() override { m_.termina(); }
    int fila() override { return m_.agregaFila(); }
    void celda(int col, int fila, const QString &texto) override { m_.ponCelda(col, fila, texto); }
    // The model marks bold by row, so the column range is dropped: asking for columns 1 to 9 has
    // the same effect as 0 to 9.
    void negrita(int fila, int, int) override { m_.ponNegrita(fila); }
    void fondo(int fila, int desde, int hasta, const QColor &color) override { m_.ponFondo(fila, desde, hasta, color); }
    void une(int, int, int) override {}

private:
    ModeloRejilla &m_;
};

// "FAC: A1520", or the kind alone for a line without a document number.
QString documentoCob(const LineaCobranza &l) {
    const QString clave = l.clave.toUpper();
    return l.numDocumento > 0 ? clave + QStringLiteral(": ") + l.serie + QString::number(l.numDocumento) : clave;
}

// The earlier collections (anterior) are not summed, which is why column 3 stays empty in total
// rows. Assigning {} sets the three sums back to zero for the next group.
struct SumasCob {
    Currency total, pagada, saldo;
    void suma(const LineaCobranza &l) {
        total += l.total;
        pagada += l.pagada;
        saldo += l.saldo;
    }
};

// A document row: customer, document, amounts (3 and 5 only above 0),
// payment form and number, bank, deposit.
int filaDocumento(DestinoCobranza &d, const LineaCobranza &l, const QString &documento, const QString &forma,
                  const QString &numero) {
    // The document, form and number texts are parameters because the layouts word them
    // differently; the remaining columns come straight from the line.
    const int r = d.fila();
    d.celda(0, r, l.cliente);
    d.celda(1, r, documento);
    d.celda(2, r, montoCob(l.total));
    d.celda(3, r, siPositivo(l.anterior));
    d.celda(4, r, montoCob(l.pagada));
    d.celda(5, r, siPositivo(l.saldo));
    d.celda(6, r, forma);
    d.celda(7, r, numero);
    d.celda(8, r, l.banco);
    d.celda(9, r, l.iddeposito);
    return r;
}

// A total row: its label over columns 0 and 1, the three sums.
int filaTotal(DestinoCobranza &d, const QString &etiqueta, const SumasCob &s, const QString &iddeposito) {
    const int r = d.fila();
    // The label goes in before une, which needs an existing item to centre. Column 1 is left
    // unwritten because the label spans it.
    d.celda(0, r, etiqueta);
    d.une(r, 0, 2);
    d.celda(2, r, montoCob(s.total));
    d.celda(4, r, montoCob(s.pagada));
    d.celda(5, r, montoCob(s.saldo));
    d.celda(9, r, iddeposito);
    return r;
}

// Rows per voucher with its "Total Ficha  " row; the grand sums back.
SumasCob porFichas(DestinoCobranza &d, LineasCobranza &&lineas, bool impresion) {
    // ficha restarts at each voucher while gran runs through the whole report. With vouchers 3, 3
    // and 5 collecting 100, 50 and 70, a total of 150 follows the second line, one of 70 the
    // third, and 220 goes back to the caller. Only neighbouring lines are compared, so a voucher
    // split by the sort order would get two total rows.
    SumasCob ficha, gran;
    LineaCobranza l;
    bool alguna = false;
    while (lineas.toma(l)) {
        alguna = true;
        const bool complemento =
            impresion && l.documentoFacReg.trimmed().toUpper() == QLatin1String("COMPLPAGO") && l.idComplPago > 0;
        // In print, a payment complement replaces the payment form and number: the form column
        // shows documentoFacReg and the number column its series and number, so series "P" and
        // number 45 give "P45". It takes both the COMPLPAGO text and an id above 0; otherwise the
        // line's own form and number stay.
        const int r = filaDocumento(d, l, documentoCob(l), complemento ? l.documentoFacReg : l.formaPago,
                                    complemento ? l.serieComplPago + QString::number(l.numComplPago) : l.numCobro);
        if (impresion) {
            d.negrita(r, 0, 9);
            d.fondo(r, 0, 0, QColor(0xA6, 0xCA, 0xF0));
        }
        ficha.suma(l);
        gran.suma(l);
        const LineaCobranza *sig = lineas.proxima();
        // Looking at the next line lets the total close the voucher right after its last document,
        // and a missing next line closes the last voucher.
        if (!sig || sig->numFicha != l.numFicha) {
            // The closing total of the print layout names no deposit.
            const QString deposito = !sig ? (impresion ? QString() : l.iddeposito) : sig->iddeposito;
            // When another voucher follows, the total row carries the deposit of that following
            // line, not of the voucher it closes; only the last total outside print uses its own
            // line's.
            const int t = filaTotal(d, QStringLiteral("Total Ficha  ") + QString::number(l.numFicha), ficha, deposito);
            if (impresion) d.negrita(t, 0, 9);
            ficha = {};
        }
    }
    // A deposit without lines still gets one total row, for voucher 0 with zero sums, so the
    // report does not come out blank.
    if (!alguna) {
        const int t = filaTotal(d, QStringLiteral("Total Ficha  0"), ficha, QString());
        if (impresion) d.negrita(t, 0, 9);
    }
    return gran;
}

// amarillo chooses between a bold row on yellow and a plain one, and the row is appended in both
// cases.
void granTotal(DestinoCobranza &d, const SumasCob &gran, bool amarillo) {
    const int r = filaTotal(d, QStringLiteral("GRAN TOTAL  "), gran, QString());
    if (!amarillo) return;
    d.negrita(r, 0, 9);
    d.fondo(r, 0, 9, QColor(Qt::yellow));
}

// The group a payment type belongs to: "CRÉDITO" for every spelling of
// credit, so that "Credito", "CREDITO" and "Crédito" rows share one group.
QString grupoTipoPago(const QString &tipo) {
    // The trimmed upper-case text serves only for the comparison. Other types come back exactly as
    // received, so "Efectivo" and "EFECTIVO" remain two groups.
    const QString t = tipo.trimmed().toUpper();
    return t == QLatin1String("CREDITO") || t == QStringLiteral("CRÉDITO") ? QStringLiteral("CRÉDITO") : tipo;
}

}  // namespace

// The sums returned by porFichas are dropped because this layout has no grand total. The result is
// 1 even for a deposit without lines.
int Tfunc::LlenaRepCobranza(int idBancoCuenta, int ejercicio, int mes, int numDeposito, qv::ui::Grid &grid) {
    DestinoGrid d(grid);
    porFichas(d, lineasProcedimiento(Conexion(), idBancoCuenta, ejercicio, mes, numDeposito), false);
    return 1;
}

// Same rows as the whole deposit but limited to one voucher. An idFicha of 0 or less lifts that
// limit, as lineasDeposito then leaves the condition out.
int Tfunc::LlenaRepCobranzaFicha(int idBancoCuenta, int ejercicio, int mes, int numDeposito, int idFicha,
                                 qv::ui::Grid &grid) {
    DestinoGrid d(grid);
    porFichas(d,
              lineasDeposito(Conexion(), dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, idBancoCuenta,
                             ejercicio, mes, numDeposito,
                             QStringLiteral("v.numficha, v.numdocumento, v.idfichadetalle"), idFicha),
              false);
    return 1;
}

int Tfunc::LlenaRepCobranza(int idBancoCuenta, int ejercicio, int mes, int numDeposito, ModeloRejilla &grid) {
    // The lines are fetched before DestinoModelo starts the model, so if the procedure throws, the
    // caller's grid is still as it was.
    LineasCobranza lineas = lineasProcedimiento(Conexion(), idBancoCuenta, ejercicio, mes, numDeposito);
    DestinoModelo d(grid);
    porFichas(d, std::move(lineas), false);
    return 1;
}

int Tfunc::LlenaRepCobranzaImpresion(int idEmpresa, int idSucursal, int ejercicio, int mes, int numDeposito,
                                     int idBancoCuenta, ModeloRejilla &grid) {
    // The rows are the login state's company and branch; the caller passes the same.
    (void)idEmpresa;
    (void)idSucursal;
    // The sort has to begin with the voucher number, since porFichas closes a total whenever the
    // number changes from one line to the next. The document and detail ids only settle the order
    // inside a voucher.
    LineasCobranza lineas =
        lineasDeposito(Conexion(), dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, idBancoCuenta,
                       ejercicio, mes, numDeposito, QStringLiteral("v.numficha, v.numdocumento, v.idfichadetalle"));
    DestinoModelo d(grid);
    // porFichas is an argument, so it has written its voucher rows before granTotal adds its own,
    // and the grand total lands last.
    granTotal(d, porFichas(d, std::move(lineas), true), true);
    return 1;
}

int Tfunc::LlenaRepCobranzaPorTipoPago(int idEmpresa, int idSucursal, int ejercicio, int mes, int numDeposito,
                                       int idBancoCuenta, ModeloRejilla &grid) {
    (void)idEmpresa;
    (void)idSucursal;
    // Payment type leads the sort because a group is closed as soon as the next line belongs to
    // another. Voucher and document then order the lines within it.
    LineasCobranza lineas = lineasDeposito(Conexion(), dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal,
                                           idBancoCuenta, ejercicio, mes, numDeposito,
                                           QStringLiteral("v.tipopago, v.numficha, v.numdocumento, v.idfichadetalle"));
    DestinoModelo d(grid);
    SumasCob grupo, gran;
    // Stays "-" when there are no lines, so the closing call still writes a row, "TOTAL -", with
    // zero sums.
    QString etiqueta = QStringLiteral("-");
    // Reads etiqueta and grupo by reference at the moment of the call, so it must run before
    // either moves on to the next group. A blank payment type is titled "TOTAL OTROS CONCEPTOS".
    // The sums are cleared at the end, ready for the next group.
    const auto cierraGrupo = [&](const QString &iddeposito, bool enNegritas) {
        const QString titulo = etiqueta.trimmed().isEmpty() ? QStringLiteral("TOTAL OTROS CONCEPTOS")
                                                            : QStringLiteral("TOTAL ") + etiqueta.toUpper();
        const int t = filaTotal(d, titulo, grupo, iddeposito);
        if (enNegritas) d.negrita(t, 0, 9);
        grupo = {};
    };
    LineaCobranza l;
    while (lineas.toma(l)) {
        QString documento;
        // Unlike documentoCob, this layout shows the bare number: series A with number 1520 gives
        // "1520". "Otros Ing", matched exactly, shows its kind instead, and a line without a
        // document number leaves the cell empty.
        if (l.numDocumento > 0)
            documento = l.clave == QLatin1String("Otros Ing") ? l.clave : QString::number(l.numDocumento);
        const int r = filaDocumento(d, l, documento, l.formaPago, l.numCobro);
        d.negrita(r, 1, 9);
        grupo.suma(l);
        gran.suma(l);
        etiqueta = grupoTipoPago(l.tipoPago);
        const LineaCobranza *sig = lineas.proxima();
        // Both sides are compared as groups, so "Credito" followed by "CREDITO" stays together
        // under "TOTAL CRÉDITO", while "Efectivo" after them closes it. The row carries the
        // deposit of the line that follows.
        if (sig && grupoTipoPago(sig->tipoPago) != etiqueta) cierraGrupo(sig->iddeposito, true);
    }
    // The last group has no following line to trigger its total inside the loop, so it is closed
    // here, without a deposit and not in bold.
    cierraGrupo(QString(), false);
    granTotal(d, gran, false);
    return 1;
}

int Tfunc::LlenaAplicacionChequesDia(int ejercicio, int mes, int dia, int idBancoCuenta, ModeloRejilla &grid) {
    // The cheques of the day are picked in a subquery with IN, so an invoice register appears once
    // even if the cheque view were to list its cheque more than once. Year, month, day, account,
    // company and branch all filter the cheque, not the invoice.
    qv::db::Query q(Conexion(),
                    QStringLiteral("SELECT r.numproveedor, r.nomproveedor, r.numfactura, r.cantidadpagada, "
                                   "r.interesesmor, r.ivainteresesmor, r.ajustes FROM vista_facturas_registro r "
                                   "WHERE r.idcheque > 0 AND r.idcheque IN (SELECT c.idcheque FROM "
                                   "vista_cheques_datos_principales c WHERE c.idbancocuenta = :b AND c.ejercicio = :a "
                                   "AND c.mes = :m AND day(c.fecha) = :d AND c.idempresa = :e AND c.idsucursal = :s) "
                                   "ORDER BY r.idfacturaregistro"));
    q.bind(QStringLiteral("b"), idBancoCuenta)
        .bind(QStringLiteral("a"), ejercicio)
        .bind(QStringLiteral("m"), mes)
        .bind(QStringLiteral("d"), dia)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
        .bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.open();
    ModeloRejilla &m = grid;
    // Amounts run from column 2 to 6 here, one further than DestinoModelo aligns, so the model is
    // filled directly and this method has to call inicia() and termina() itself.
    for (int c = 2; c <= 6; ++c) m.alineacion.insert(c, Qt::AlignRight);
    m.inicia();
    Currency aplicado;
    for (; !q.eof(); q.next()) {
        const Currency pagada = q.field(QStringLiteral("cantidadpagada")).asCurrency(),
                       intereses = q.field(QStringLiteral("interesesmor")).asCurrency(),
                       iva = q.field(QStringLiteral("ivainteresesmor")).asCurrency(),
                       ajustes = q.field(QStringLiteral("ajustes")).asCurrency();
        // The four parts are added with their sign, so a negative adjustment lowers the total:
        // 1000 + 50 + 8 - 10 gives 1048. The same figure goes into the row and into aplicado,
        // which keeps the last row equal to the sum of column 6.
        const Currency total = pagada + intereses + iva + ajustes;
        aplicado += total;
        const int r = m.agregaFila();
        m.ponCelda(0, r,
                   q.field(QStringLiteral("numproveedor")).asString() + QStringLiteral(" - ") +
                       q.field(QStringLiteral("nomproveedor")).asString());
        m.ponCelda(1, r, q.field(QStringLiteral("numfactura")).asString());
        m.ponCelda(2, r, montoCob(pagada));
        m.ponCelda(3, r, montoCob(intereses));
        m.ponCelda(4, r, montoCob(iva));
        m.ponCelda(5, r, montoCob(ajustes));
        m.ponCelda(6, r, montoCob(total));
    }
    // Written after the loop whether or not it found rows, so a day without cheques shows a total
    // of zero. Only column 6 is totalled; column 4 holds the label.
    const int r = m.agregaFila();
    m.ponCelda(4, r, QStringLiteral("TOTAL APLICADO"));
    m.ponCelda(6, r, montoCob(aplicado));
    m.ponNegrita(r);
    // Comes last, once the rows and the bold mark are in the model, as DestinoModelo's destructor
    // does for the other reports.
    m.termina();
    return 1;
}
