/*
 * Lists a month's advance applications in a peso or a dollar column layout, chosen by dolares().
 * The derived window describes its side through parte(), whose texts become headings, total labels
 * and column names of the view. preparaLista has to run before cargarAnticipos: it lays out the
 * grid, sets its borders and keeps it in lista_. cargarAnticipos then walks one ordered query,
 * breaking on party and document, and ends with MarcarRenglonesTotal, which fills the FilasTotales
 * that the border rule consults.
 */
#include "accounting/supervision/SupervisionAnticipos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "platform/money/Reparto.h"
#include "platform/sheet/ModeloRejilla.h"

#include <QLocale>
#include <QTableView>

namespace {
// Where an application goes in each currency: date, paying document, bank,
// amount applied (and, in dollars, the advance's rate and fluctuation).
struct ColumnasAplicacion {
    // -1 marks a column the currency does not have: in pesos neither cambio nor fluctuacion is
    // written, and no real column equals -1 in the border rule. etiqueta is where a total's label
    // starts, in the same column as fecha.
    int fecha, documento, banco, importe, cambio, fluctuacion, etiqueta;
};
constexpr ColumnasAplicacion kPesos{8, 9, 10, 11, -1, -1, 8};
constexpr ColumnasAplicacion kDolares{6, 7, 8, 9, 10, 11, 6};

// A rate kept in ten-billionths, to four decimals.
QString tipoCambioLista(qint64 tc) {
    // A stored 172500000000 divided by 1e10 is 17.25 and shows as "17.2500"; the fixed English
    // locale keeps the decimal point whatever the machine's settings.
    return QLocale(QLocale::English).toString(tc / 1e10, 'f', 4);
}

// The applied amount at the advance's rate less the amount, to the cent.
qint64 fluctuacionAplicada(qint64 importe, qint64 tipoCambio) {
    const qv::Currency aplicado = qv::Currency::fromRaw(importe);
    return qv::fluctuacionCambiaria(qv::enPesos(aplicado, qv::Rate::fromRaw(tipoCambio)), aplicado).raw();
}
// The applied dollars at the paid document's rate less the same dollars at
// the advance's rate, to the cent: what the peso value of the advance gains
// (positive) or loses between its receipt and the document it pays.  A
// document without a rate (a receipt) has no fluctuation.
qint64 fluctuacionEntreTipos(qint64 importe, qint64 tipoAnticipo, qint64 tipoDocumento) {
    if (tipoDocumento <= 0) return 0;
    const qv::Currency aplicado = qv::Currency::fromRaw(importe);
    // The difference is rounded once, instead of each side to its own cent. 100 dollars received
    // at 17.00 and applied to a document at 17.50 give 1,750 - 1,700 = 50.00; a document at 16.80
    // gives -20.00.
    return func
        ->Redondea2Decimales(aplicado * qv::Rate::fromRaw(tipoDocumento) - aplicado * qv::Rate::fromRaw(tipoAnticipo))
        .raw();
}
}  // namespace

// The list's two heading rows for the currency: the applied document's group
// and the application's group, then the column headers.
void SupervisionAnticipos::preparaLista(QTableView *grid) {
    lista_ = grid;
    const Parte p = parte();
    const bool usd = dolares();
    const QString sufijo = usd ? QStringLiteral(" DLLS.") : QStringLiteral(" M.N.");
    const int corte = usd ? kDolares.fecha : kPesos.fecha;  // first column of the application
    // Row 0 holds two merged headings that meet at corte: 7 and 4 columns wide in pesos (1 to 7, 8
    // to 11), 5 and 6 in dollars (1 to 5, 6 to 11).
    QList<Encabezado> e{{0, COL_FECHA, p.grupo + sufijo, 1, corte - COL_FECHA},
                        {0, corte, p.aplicacion + sufijo, 1, COL_PARTE - corte}};
    static const char *const pesos[] = {"FECHA", "FAC No.", "IMPORTE",  "IVA",   "RET. IVA", "RET. ISR",
                                        "TOTAL", "FECHA",   "DOC PAGO", "BANCO", "IMPORTE"};
    static const char *const dlls[] = {"FECHA",    "FAC No.", "DLLS", "T.CAMBIO", "FLUCT. CAMB.", "FECHA",
                                       "DOC PAGO", "BANCO",   "DLLS", "T.CAMBIO", "FLUCT. CAMB."};
    // Both header arrays must keep 11 texts, for the columns from COL_FECHA up to the one before
    // COL_PARTE; a shorter array would be read past its end.
    for (int c = 0; c < 11; ++c) e << Encabezado{1, COL_FECHA + c, QString::fromUtf8(usd ? dlls[c] : pesos[c])};
    const QList<int> anchos = usd ? QList<int>{10, 75, 70, 90, 60, 90, 75, 85, 100, 90, 60, 90, 0}
                                  : QList<int>{10, 75, 70, 90, 70, 62, 62, 90, 75, 90, 110, 90, 0};
    ModeloRejilla *m = PreparaRejilla(grid, COL_COLUMNAS, 2, QString(), QString(), e, anchos);
    grid->setColumnHidden(COL_PARTE, true);
    const QList<int> importes = usd ? QList<int>{3, 4, 5, 9, 10, 11} : QList<int>{3, 4, 5, 6, 7, 11};
    for (int c : importes) m->alineacion.insert(c, Qt::AlignRight);
    const ColumnasAplicacion a = usd ? kDolares : kPesos;
    // corte and a are copied because the rule outlives this call, while FilasTotales is read
    // through this, so totals marked later get their lines. The copies tie the rule to one
    // currency: changing it needs preparaLista again.
    PonBordes(grid, [this, corte, a](int col, int fila) {
        if (fila == 0) {
            if (col == 0) return int(Todos);
            // Only the outer edges of a group get side lines: in pesos column 1 takes the left one
            // and column 7 the right one, columns 2 to 6 just top and bottom.
            const int primera = col < corte ? COL_FECHA : corte, ultima = col < corte ? corte - 1 : COL_PARTE - 1;
            return Arriba | Abajo | (col == primera ? Izquierda : 0) | (col == ultima ? Derecha : 0);
        }
        if (fila == 1) return int(Todos);
        if (fila == 2) return int(Arriba);
        const bool total = FilasTotales.contains(fila) || FilasTotales.contains(fila - 1);
        return total && (col == a.importe || col == a.fluctuacion) ? Arriba | Abajo : 0;
    });
}

void SupervisionAnticipos::cargarAnticipos(QTableView *grid) {
    const bool usd = dolares();
    const Parte p = parte();
    // The applications of the month's advances of the kind, by party and
    // document; an advance not applied yet has no row to show.
    const QString idParte = QStringLiteral("id") + p.campo;
    const bool porTipo = !p.tipoProveedor.isEmpty();
    // Column names cannot be bound as parameters, so campo goes into the text itself and must be a
    // fixed name from parte(). The breaks below compare a row only with the one before it, so they
    // depend on this ORDER BY keeping the rows of a party and of a document together.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_anticipos_detalles WHERE tipoanticipo = :t "
                                   "AND year(fechaanticipo) = :y AND month(fechaanticipo) = :m AND idmoneda = :mon "
                                   "%1AND idempresa = :e AND idanticipodetalle IS NOT NULL "
                                   "ORDER BY num%2, tipodocumento, numfactura, numremision, numrecibo, "
                                   "fechaanticipo, idanticipodetalle")
                        .arg(porTipo ? QStringLiteral("AND tipoproveedor = :tp ") : QString(), p.campo));
    q.bind(QStringLiteral("t"), p.tipoAnticipo);
    q.bind(QStringLiteral("y"), Ejercicio);
    q.bind(QStringLiteral("m"), Mes);
    q.bind(QStringLiteral("mon"), IDMoneda);
    if (porTipo) q.bind(QStringLiteral("tp"), p.tipoProveedor);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    const ColumnasAplicacion a = usd ? kDolares : kPesos;
    ModeloRejilla *m = Modelo(grid);
    m->inicia();
    const auto num = [&q](const QString &c) { return q.field(c).asInt64(); };
    const auto txt = [&q](const QString &c) { return q.field(c).asString(); };
    const auto fecha = [&q](const QString &c) { return q.field(c).asDate().toString(QStringLiteral("dd/MM/yyyy")); };
    const auto positivo = [](qint64 v) { return v > 0 ? Importe(v) : QString(); };
    struct Sumas {
        qint64 importe = 0, fluctuacion = 0;
    } deParte, general;
    QList<int> unionesTotal, unionesParte;
    const auto total = [&](const QString &etiqueta, const Sumas &s, const QString &quien) {
        const int f = m->agregaFila();
        m->ponCelda(a.etiqueta, f, etiqueta);
        m->ponCelda(a.importe, f, Importe(s.importe));
        if (usd) m->ponCelda(a.fluctuacion, f, Importe(s.fluctuacion));
        m->ponCelda(COL_PARTE, f, quien);
        m->ponNegrita(f, false, true);
        unionesTotal << f;
    };
    // 0 stands for no previous row: the first party then closes no total, and its first document
    // counts as new.
    qint64 idAnterior = 0, idFactura = 0, idRemision = 0, idRecibo = 0;
    QString quien = QStringLiteral("0   ");
    for (; !q.eof(); q.next()) {
        if (num(idParte) != idAnterior) {
            // Written before quien changes, so the hidden column of the total row still names the
            // party it sums.
            if (idAnterior != 0) total(p.totalPor, deParte, quien);
            deParte = {};
            idAnterior = num(idParte);
            quien = txt(QStringLiteral("num") + p.campo) + QStringLiteral("   ") + txt(QStringLiteral("nom") + p.campo);
            const int f = m->agregaFila();
            m->ponCelda(COL_FECHA, f, quien);
            m->ponCelda(COL_PARTE, f, quien);
            m->ponNegrita(f);
            unionesParte << f;
        }
        // A document receiving several applications in a row is listed once.
        const auto documento = [&](const char *id, qint64 &anterior, const char *sufijo, const char *campoFecha,
                                   const char *campoNumero, bool recibo) {
            const QString s = QString::fromLatin1(sufijo);
            const qint64 actual = num(QString::fromLatin1(id));
            // An id of 0 or less means the application has no document of this kind. anterior is
            // only compared here; the end of the loop refreshes it.
            if (actual <= 0 || actual == anterior) return;
            const int f = m->agregaFila();
            m->ponCelda(COL_FECHA, f, fecha(QString::fromLatin1(campoFecha)));
            m->ponCelda(COL_NUMERO, f, txt(QString::fromLatin1(campoNumero)));
            if (usd) {
                m->ponCelda(3, f, Importe(num(QStringLiteral("totalpagar") + s)));
                m->ponCelda(4, f,
                            recibo ? QStringLiteral("0.00") : tipoCambioLista(num(QStringLiteral("tipocambio") + s)));
                m->ponCelda(5, f, recibo ? QStringLiteral("0.00") : Importe(num(QStringLiteral("fluctuacion") + s)));
            } else {
                m->ponCelda(3, f, Importe(num(QStringLiteral("subtotal") + s)));
                m->ponCelda(4, f, Importe(num(QStringLiteral("iva") + s)));
                m->ponCelda(5, f, positivo(num(QStringLiteral("retiva") + s)));
                m->ponCelda(6, f, positivo(num(QStringLiteral("retisr") + s)));
                m->ponCelda(7, f, Importe(num(QStringLiteral("totalpagar") + s)));
            }
            m->ponCelda(COL_PARTE, f, quien);
        };
        documento("idfactura", idFactura, "fac", "fechafactura", "numfactura", false);
        documento("idremision", idRemision, "rem", "fecharemision", "numremision", false);
        documento("idrecibo", idRecibo, "rec", "fecharecibo", "numrecibo", true);
        // A document row just added has no applied amount yet and takes this application on the
        // same line. When the document was already listed, the last row holds an amount and a new
        // row is opened: an invoice with two applications takes two rows, the second with only the
        // application's side filled.
        int f = m->rowCount() - 1;
        if (!m->celda(a.importe, f).isEmpty()) {
            f = m->agregaFila();
            m->ponCelda(COL_PARTE, f, quien);
        }
        const QString tipoCheque = txt(QStringLiteral("tipocheque"));
        const QString clave = txt(QStringLiteral("clavecheque")) + QLatin1Char(' ');
        QString pago;
        // The kinds are compared exactly, accent included; another tipocheque leaves the cell
        // blank. A key "CH" with number 15 gives "CH 15"; a transfer puts the month before the
        // number, as in "3 - 15".
        if (tipoCheque == QLatin1String("Cheque"))
            pago = clave + txt(QStringLiteral("numcheque"));
        else if (tipoCheque == QLatin1String("Transferencia"))
            pago = clave + txt(QStringLiteral("mescheque")) + QStringLiteral(" - ") + txt(QStringLiteral("numcheque"));
        else if (tipoCheque == QStringLiteral("Tarjeta de Débito"))
            pago = clave + txt(QStringLiteral("numtarjeta"));
        const qint64 aplicado = num(QStringLiteral("cantidadpagada"));
        m->ponCelda(a.fecha, f, fecha(QStringLiteral("fechaanticipo")));
        m->ponCelda(a.documento, f, pago);
        m->ponCelda(a.banco, f, txt(QStringLiteral("nombancoch")));
        m->ponCelda(a.importe, f, Importe(aplicado));
        deParte.importe += aplicado;
        general.importe += aplicado;
        if (usd) {
            const qint64 tc = num(QStringLiteral("tipocambio"));
            qint64 fl = fluctuacionAplicada(aplicado, tc);
            if (p.fluctuacionContraDocumento) {
                // The invoice's rate goes before the remission's; with neither document, 0 makes
                // fluctuacionEntreTipos return 0.
                const qint64 tcDocumento = num(QStringLiteral("idfactura")) > 0 ? num(QStringLiteral("tipocambiofac"))
                                           : num(QStringLiteral("idremision")) > 0
                                               ? num(QStringLiteral("tipocambiorem"))
                                               : 0;
                fl = fluctuacionEntreTipos(aplicado, tc, tcDocumento);
            }
            m->ponCelda(a.cambio, f, tipoCambioLista(tc));
            m->ponCelda(a.fluctuacion, f, Importe(fl));
            deParte.fluctuacion += fl;
            general.fluctuacion += fl;
        }
        // Overwritten even with 0, so a document is skipped only when it repeats in consecutive
        // rows. Done before the calls to documento, this would make each document look already
        // listed.
        idFactura = num(QStringLiteral("idfactura"));
        idRemision = num(QStringLiteral("idremision"));
        idRecibo = num(QStringLiteral("idrecibo"));
    }
    // The loop closes a party only when the next one begins, so the last is closed here. A month
    // without applications still shows both totals, at zero.
    total(p.totalPor, deParte, quien);
    total(QStringLiteral("Total de Anticipos aplicados"), general, QString());
    m->termina();
    for (int f : unionesParte) UneCeldas(grid, f, COL_FECHA, COL_PARTE - COL_FECHA);
    // The label spreads over the three columns before the amount: 8 to 10 in pesos, 6 to 8 in
    // dollars.
    for (int f : unionesTotal) UneCeldas(grid, f, a.etiqueta, a.importe - a.etiqueta);
    MarcarRenglonesTotal();
}

// Finds the totals by reading the label column back from the model, dropping earlier marks first.
// Application rows do not match, since that column holds their date. Does nothing until
// preparaLista has set lista_.
void SupervisionAnticipos::MarcarRenglonesTotal() {
    if (!lista_) return;
    const int etiqueta = dolares() ? kDolares.etiqueta : kPesos.etiqueta;
    ModeloRejilla *m = Modelo(lista_);
    FilasTotales.clear();
    for (int f = m->filasFijas; f < m->rowCount(); ++f)
        if (m->celda(etiqueta, f).contains(QLatin1String("Total"), Qt::CaseInsensitive)) FilasTotales << f;
}
