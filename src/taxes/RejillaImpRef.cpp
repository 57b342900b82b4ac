/*
 * Lays out and computes the yearly grid of referenced tax payments, with one column per month and
 * a block of rows per tax. Two layouts, normal and complementary, place the blocks on different
 * rows, and every method picks its tables by `complementaria_`. construye() writes the fixed texts
 * and the hidden tax type ids; after edits, recalcula() derives the block amounts, the balance and
 * the yearly totals from the cell texts. mes() then reads a column back into a record, whose
 * amounts sumaBloques() adds up. The cells themselves are the only store of the figures, so
 * recalcula() must run before mes() for derived amounts to be current.
 */
#include "taxes/RejillaImpRef.h"

#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"

#include <QSet>
#include <initializer_list>
#include <utility>

using qv::Currency;

namespace qv::taxes {

namespace {

using Rango = std::pair<int, int>;
// Both ends of a range are included: {15, 20} gives the six rows 15 to 20.
QSet<int> filasDe(std::initializer_list<Rango> rangos) {
    QSet<int> s;
    for (const auto &[desde, hasta] : rangos)
        for (int f = desde; f <= hasta; ++f) s.insert(f);
    return s;
}

// The first number of each block is its heading row and the last the hidden row of its tax id; -1
// marks a line the block does not have. The row sets in esImporte() and esEditable() repeat these
// positions, so moving a row here means changing them too.
const QVector<RejillaImpRef::Bloque> &bloquesNormal() {
    static const QVector<RejillaImpRef::Bloque> b = {
        {"ISR", "ISR", " Error en el registro del ISR. ", 14, 15, 16, 17, 18, 19, 20, 21, -1, -1, -1, -1, 61},
        {"ISR RET. SAL.", "Ret. Sal", " Error en el registro del ISR Ret. Salario ", 22, 23, 24, 25, 26, -1, 27, 28, -1,
         -1, -1, -1, 62},
        {"ISR ASIM. A SAL.", "ISR ASIMILADOS A SALARIOS", " Error en el registro del ISR Asimilados a Salarios. ", 29,
         30, 31, 32, -1, -1, 33, 34, -1, -1, -1, -1, 63},
        {"ISR SERV. PROF.", "Ret. ISR (10%) Honorarios", " Error en el registro del ISR Ret. Serv. Prof. ", 35, 36, 37,
         38, -1, -1, 39, 40, -1, -1, -1, -1, 64},
        {"RET.X ARREND.", "Ret. ISR (10%) Arrendamiento", " Error en el registro del ISR Ret. Arrendamiento ", 41, 42,
         43, 44, -1, -1, 45, 46, -1, -1, -1, -1, 65},
        {"IVA", "IVA", " Error en el registro del IVA ", 47, 48, 49, 50, -1, -1, 51, 54, -1, -1, 53, 52, 66},
        {"IVA OTRAS RET.", "IVA con otras Retenciones Pagadas", " Error en el registro del IVA de Otras Retenciones ",
         55, 56, 57, 58, -1, -1, 59, 60, -1, -1, -1, -1, 67},
    };
    return b;
}

// This layout has no block for wages assimilated to salaries, and its blocks add rows for the
// earlier payment and the amount to pay. That shifts every block after the first, so a row number
// means nothing without its layout.
const QVector<RejillaImpRef::Bloque> &bloquesComplementaria() {
    static const QVector<RejillaImpRef::Bloque> b = {
        {"ISR", "ISR", " Error en el registro del ISR. ", 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, -1, -1, 71},
        {"ISR RET. SAL. ", "Ret. Sal", " Error en el registro del ISR Ret. Salario ", 25, 26, 27, 28, 29, -1, 30, 31,
         32, 33, -1, -1, 72},
        {"ISR SERV. PROF.", "Ret. ISR (10%) Honorarios", " Error en el registro del ISR Ret. Serv. Prof. ", 35, 36, 37,
         38, -1, -1, 39, 40, 41, 42, -1, -1, 73},
        {"RET.X ARREND.", "Ret. ISR (10%) Arrendamiento", " Error en el registro del ISR Ret. Arrendamiento ", 44, 45,
         46, 47, -1, -1, 48, 49, 50, 51, -1, -1, 74},
        {"IVA", "IVA", " Error en el registro del IVA ", 53, 54, 55, 56, -1, -1, 57, 59, 60, 61, 58, -1, 75},
        {"IVA OTRAS RET.", "IVA con otras Retenciones Pagadas", " Error en el registro del IVA de Otras Retenciones ",
         63, 64, 65, 66, -1, -1, 67, 68, 69, 70, -1, -1, 76},
    };
    return b;
}

const char *const kMeses[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                              "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};

}  // namespace

// Both tables are function statics, so the reference stays valid for the rest of the run.
const QVector<RejillaImpRef::Bloque> &RejillaImpRef::bloques() const {
    return complementaria_ ? bloquesComplementaria() : bloquesNormal();
}

QString RejillaImpRef::tituloGrid() const {
    return complementaria_
               ? QStringLiteral("            REGISTRO DEL PAGO DE IMPUESTOS REFERENCIADOS CON PAGO ANTERIOR")
               : QStringLiteral("            REGISTRO DEL PAGO DE IMPUESTOS REFERENCIADOS");
}

bool RejillaImpRef::esEncabezado(int fila) const {
    for (const Bloque &b : bloques())
        if (b.encabezado == fila) return true;
    return false;
}

// The normal layout leaves a gap only at row 13, above the first block; the complementary one also
// has an empty row ahead of each later block.
bool RejillaImpRef::esEspacio(int fila) const {
    static const QSet<int> n{13}, c{13, 24, 34, 43, 52, 62};
    return (complementaria_ ? c : n).contains(fila);
}

bool RejillaImpRef::esFecha(int fila) const {
    if (fila == kFechaPago || fila == kFechaPresentacion) return true;
    for (const Bloque &b : bloques())
        if (b.fecha == fila) return true;
    return false;
}

// The gaps between ranges are headings, dates and blank rows. In the complementary ISR block, 15
// to 20 and 22 to 23 are amounts because row 21 holds the earlier payment's date. The general
// payment amount, kImporte, is not in the set, so it gets no yearly total.
bool RejillaImpRef::esImporte(int fila) const {
    static const QSet<int> n = filasDe({{15, 20}, {23, 27}, {30, 33}, {36, 39}, {42, 45}, {48, 53}, {56, 59}});
    static const QSet<int> c = filasDe({{15, 20},
                                        {22, 23},
                                        {26, 30},
                                        {32, 33},
                                        {36, 39},
                                        {41, 42},
                                        {45, 48},
                                        {50, 51},
                                        {54, 58},
                                        {60, 61},
                                        {64, 67},
                                        {69, 70}});
    return (complementaria_ ? c : n).contains(fila);
}

// Row 59 of the normal layout is the one amount row not reported as decimal; acumulado() still
// sums it.
bool RejillaImpRef::esDecimal(int fila) const {
    return fila == kImporte || (esImporte(fila) && (complementaria_ || fila != 59));
}

// Row 10, the balance, is left out because recalcula() writes it, and so are the complementary
// rows for the amount to pay. The block's main amount can be typed over, but the next recalcula()
// replaces it.
bool RejillaImpRef::esEditable(int fila) const {
    static const QSet<int> n =
        filasDe({{3, 9}, {11, 12}, {15, 20}, {23, 28}, {30, 34}, {36, 40}, {42, 46}, {48, 54}, {56, 60}});
    static const QSet<int> c = filasDe({{3, 9}, {11, 12}, {15, 22}, {26, 32}, {36, 41}, {45, 50}, {54, 60}, {64, 69}});
    return (complementaria_ ? c : n).contains(fila);
}

void RejillaImpRef::construye(ModeloRejilla &m, const QString &empresa,
                              const std::function<int(const QString &)> &idTipo) const {
    // Dropping every row first means a rebuild or a change of layout starts with no text or colour
    // from the previous one. Note the argument order used below: ponCelda() takes column then row,
    // ponFondo() takes row and then the first and last column.
    m.recorta(0);
    while (m.rowCount() < filas()) m.agregaFila();
    m.ponCelda(0, 0, QStringLiteral("            ") + empresa.toUpper());
    m.ponCelda(0, 1, tituloGrid());
    for (int c = 1; c <= 12; ++c) {
        m.ponCelda(c, 2, QString::fromLatin1(kMeses[c - 1]));
        m.ponCelda(c, 3, complementaria_ ? QStringLiteral("Complementaria") : QStringLiteral("Normal"));
    }
    m.ponCelda(kColAcumulado, 3, QStringLiteral("ACUMULADO"));
    m.ponCelda(kColIDTipo, 2, QStringLiteral("IDTipoImpuesto"));
    m.ponCelda(kColTipo, 2, QStringLiteral("TipoImpuesto"));
    const std::pair<int, const char *> cabeza[] = {{3, "TIPO DE DECLARACION"},
                                                   {4, "BANCO"},
                                                   {5, "FECHA DE PAGO"},
                                                   {6, "APLICAR A:"},
                                                   {7, "NO."},
                                                   {8, "LINEA DE CAPTURA"},
                                                   {9, "IMPORTE A PAGAR"},
                                                   {10, "SALDO POR APLICAR"},
                                                   {11, "FECHA DE PRESENT."},
                                                   {12, "No DE OPERACIÓN"}};
    // These titles are read as UTF-8 because of the accent in the operation number's title; as
    // Latin-1 it would come out garbled.
    for (const auto &[f, t] : cabeza) m.ponCelda(0, f, QString::fromUtf8(t));
    for (const Bloque &b : bloques()) {
        for (int c = 1; c <= 12; ++c) m.ponCelda(c, b.encabezado, QString::fromLatin1(b.titulo));
        m.ponCelda(kColAcumulado, b.encabezado, QStringLiteral("ACUMULADO"));
        // mes() reads the type id and name back from these two columns of the heading row. With no
        // lookup function given, the id is 0.
        m.ponCelda(kColIDTipo, b.encabezado, QString::number(idTipo ? idTipo(QString::fromLatin1(b.tipo)) : 0));
        m.ponCelda(kColTipo, b.encabezado, QString::fromLatin1(b.tipo));
        m.ponFondo(b.encabezado, 1, kColAcumulado, amarillo());
        // Row 14 heads the ISR block in both layouts, so the test needs no look at the layout.
        const bool isr = b.encabezado == 14;
        // The amount is worded as owed for ISR in both layouts and for the complementary blocks
        // whose type does not begin with IVA; the rest say it was paid.
        const bool cargo = isr || (complementaria_ && !QByteArray(b.tipo).startsWith("IVA"));
        const std::pair<int, QString> lineas[] = {
            {b.impuesto, QStringLiteral("Impuestro a Cargo")},
            {b.actualizacion, QStringLiteral("Parte Actualizada")},
            {b.recargos, QStringLiteral("Recargos")},
            {b.subsidio, QStringLiteral("Subs. para el Empleo")},
            {b.compensacion, complementaria_ ? QStringLiteral("Compensación") : QStringLiteral("Compensacion")},
            {b.cantidad, cargo ? QStringLiteral("Cantidad a cargo") : QStringLiteral("Cantidad Pagada")},
            {b.fecha, complementaria_ ? QStringLiteral("Fecha Pago Anterior")
                      : isr           ? QStringLiteral("FECHA PAGO")
                                      : QStringLiteral("ACTIVAR FECHA DE PAGO")},
            {b.pagoAnt, QStringLiteral("Monto Pago Anterior")},
            {b.aPagar, QStringLiteral("Cantidad a Pagar")},
            {b.saldoFavor, QStringLiteral("Saldo a favor Aplicado")},
            {b.ivaFavor, QStringLiteral("Impuesto a favor")},
        };
        // Lines the block does not have carry -1 and are skipped here.
        for (const auto &[f, t] : lineas)
            if (f > 0) m.ponCelda(0, f, t);
    }
    // The order must match the id rows at the end of the block tables: the normal layout has seven
    // tax ids, 61 to 67, the complementary six, 71 to 76, hence the label added only for the
    // normal one. A label out of place would name another tax's id.
    QStringList ocultas{QStringLiteral("IDImpuestoISR"), QStringLiteral("IDImpuestoISRSal")};
    if (!complementaria_) ocultas << QStringLiteral("IDImpuestoISRAsim");
    ocultas << QStringLiteral("IDImpuestoISRServ") << QStringLiteral("IDImpuestoISRArren")
            << QStringLiteral("IDImpuestoIVA") << QStringLiteral("IDImpuestoIVARet") << QStringLiteral("IDCheque")
            << QStringLiteral("Modificar");
    if (!complementaria_) ocultas << QStringLiteral("Registrado");
    for (int i = 0; i < ocultas.size(); ++i) m.ponCelda(0, primeraOculta() + i, ocultas[i]);
    for (int f = 0; f < filas(); ++f) m.ponNegrita(f);
}

void RejillaImpRef::limpiaMes(ModeloRejilla &m, int col, bool todo) const {
    if (col < 1 || col > 13) return;
    const int hasta = complementaria_ ? (todo ? 78 : 77) : 70;
    for (int f = 4; f <= hasta; ++f) {
        if (esEncabezado(f)) continue;
        if (!todo && !complementaria_ && f == filaModificar()) continue;
        m.ponCelda(col, f, QString());
        m.ponFondo(f, col, col, QColor());
    }
}

// Row `hasta` is painted too. With `saltaEncabezados`, the blank separator rows are passed over as
// well as the headings.
void RejillaImpRef::pinta(ModeloRejilla &m, int col, int hasta, const QColor &color, bool saltaEncabezados) const {
    for (int f = 4; f <= hasta; ++f) {
        if (saltaEncabezados && (esEspacio(f) || esEncabezado(f))) continue;
        m.ponFondo(f, col, col, color);
    }
}

// Blank text and a lone "-" are a valid zero. Text that cannot be converted also gives zero but
// sets `ok` to false; a caller that passes no `ok` cannot tell the two apart.
Currency RejillaImpRef::importe(const QString &texto, bool *ok) {
    const QString t = texto.trimmed();
    if (ok) *ok = true;
    if (t.isEmpty() || t == QLatin1String("-")) return {};
    try {
        return qv::importeDeTexto(t);
    } catch (const qv::TextConversionError &) {
        if (ok) *ok = false;
        return {};
    }
}

QString RejillaImpRef::formato(Currency c) {
    return qv::conMascara(c);
}

// 1 January 1900 stands for no date: blank text, another format or an impossible day such as
// 31/02/2024 all give it, and mes() tests against it.
QDate RejillaImpRef::fecha(const QString &texto) {
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate(1900, 1, 1);
}

// Rows that are not amounts are left untouched, which lets acumulados() run over all rows. A month
// whose text cannot be read counts as zero.
void RejillaImpRef::acumulado(ModeloRejilla &m, int fila) const {
    if (!esImporte(fila)) return;
    Currency suma;
    for (int c = 1; c <= 12; ++c) suma += importe(m.celda(c, fila));
    m.ponCelda(kColAcumulado, fila, formato(suma));
}

void RejillaImpRef::acumulados(ModeloRejilla &m) const {
    for (int f = 15; f < filas(); ++f) acumulado(m, f);
}

// Each month is done in order: typed amounts are formatted, block amounts derived, then the
// balance. The yearly totals come last because they sum rows written in this loop.
void RejillaImpRef::recalcula(ModeloRejilla &m) const {
    const Currency cero;
    for (int c = 1; c <= 12; ++c) {
        auto val = [&](int f) { return f > 0 ? importe(m.celda(c, f)) : cero; };
        // Positive amounts take the grid's format; zeros and negatives stay
        // as typed.
        const int ultima = complementaria_ ? 70 : 60;
        for (int f = 9; f <= ultima; ++f) {
            // Of the rows before 15 only kImporte gets through; below that, headings, dates and
            // separators are skipped.
            if (f != kImporte && (f < 15 || esEncabezado(f) || esFecha(f) || esEspacio(f))) continue;
            const QString t = m.celda(c, f);
            if (t.trimmed().isEmpty()) continue;
            bool ok = true;
            const Currency v = importe(t, &ok);
            // Text that cannot be read is left as typed instead of being replaced by a zero.
            if (ok && v > cero) m.ponCelda(c, f, formato(v));
        }
        Currency total;
        for (const Bloque &b : bloques()) {
            const Currency suma = val(b.impuesto) + val(b.actualizacion) + val(b.recargos);
            // With tax 1,000, updating 50 and surcharges 30, `suma` is 1,080; less a subsidy of 80
            // and an earlier payment of 200 the amount is 800. Lines the block lacks count as zero
            // through val().
            const Currency monto = suma - val(b.subsidio) - val(b.compensacion) - val(b.pagoAnt);
            // Only the literal "0" counts as a declaration in zeros; "0.00" does not. It is still
            // there to be found because the formatting pass leaves zeros alone.
            const bool primeroCero = m.celda(c, b.impuesto).trimmed() == QLatin1String("0");
            QString texto;
            // Rule A covers all complementary blocks and the normal ones with a subsidy line.
            // There a zero can come from deductions, as 500 of tax less 500 of subsidy, and is
            // shown as 0.00. Under rule B nothing is deducted, so a zero is shown only if "0" was
            // typed; otherwise the cell is blanked.
            if (complementaria_ || b.subsidio > 0) {  // rule A
                if (monto > cero || monto < cero)
                    texto = formato(monto);
                else if (primeroCero || suma > cero)
                    texto = QStringLiteral("0.00");
            } else if (primeroCero || !monto.isZero()) {  // rule B
                texto = formato(monto);
            }
            m.ponCelda(c, b.cantidad, texto);
            if (b.aPagar > 0) m.ponCelda(c, b.aPagar, texto);
            // Added even when the cell is left blank, and a negative amount lowers the total.
            total += monto;
        }
        const Currency aPagar = val(kImporte);
        // What the payment leaves unassigned: 5,000 paid against blocks of 3,200 and 1,300 leaves
        // 500. It goes negative when the blocks exceed the payment.
        const Currency saldo = aPagar - total;
        m.ponCelda(
            c, kSaldo,
            complementaria_ || aPagar > cero || total > cero || !saldo.isZero() ? formato(saldo) : QStringLiteral("0"));
    }
    acumulados(m);
}

MesImpRef RejillaImpRef::mes(const ModeloRejilla &m, int col, int ejercicio,
                             const std::function<int(const QString &)> &idBancoPorNombre) const {
    MesImpRef r;
    auto t = [&](int f) { return m.celda(col, f).trimmed(); };
    r.ejercicio = ejercicio;
    r.columna = col;
    r.complementaria = complementaria_;
    r.nomMes = m.celda(col, 2);
    // The month comes from the heading text, not the column number; a heading that matches no name
    // leaves `mes` at its default.
    for (int i = 0; i < 12; ++i)
        if (r.nomMes.compare(QString::fromLatin1(kMeses[i]), Qt::CaseInsensitive) == 0) r.mes = i + 1;
    r.idCheque = t(filaIDCheque()).toInt();
    // Kept apart from idCheque because toInt() gives 0 both for a blank cell and for a written 0.
    r.sinCheque = t(filaIDCheque()).isEmpty();
    // "-1" is the text for a set mark; anything else, blank included, reads as not set.
    r.modificado = t(filaModificar()) == QLatin1String("-1");
    r.registrado = filaRegistrado() > 0 && t(filaRegistrado()) == QLatin1String("-1");
    r.tipoDeclaracion =
        t(3).toUpper() == QLatin1String("NORMAL") ? QStringLiteral("Normal") : QStringLiteral("Complementaria");
    r.idBancoCuenta = t(kBanco).isEmpty() || !idBancoPorNombre ? 0 : idBancoPorNombre(t(kBanco));
    r.fechaPago = fecha(t(kFechaPago));
    r.tipoPago = t(kAplicarA);
    r.numero = t(kNumero).toInt();
    r.lineaCaptura = t(kLineaCaptura);
    // The text is kept beside the amount because importe() turns unreadable text into zero, which
    // would hide what was typed.
    r.importeTexto = t(kImporte);
    r.importe = importe(r.importeTexto);
    r.fechaPresentacion = fecha(t(kFechaPresentacion));
    r.numOperacion = t(kNumOperacion);
    for (const Bloque &b : bloques()) {
        BloqueMesRef x;
        auto v = [&](int f) { return f > 0 ? importe(m.celda(col, f)) : Currency(); };
        x.idTipoImpuesto = m.celda(kColIDTipo, b.encabezado).trimmed().toInt();
        x.tipoImpuesto = m.celda(kColTipo, b.encabezado).trimmed();
        x.impuesto = v(b.impuesto);
        x.actualizacion = v(b.actualizacion);
        x.recargos = v(b.recargos);
        x.subsidio = v(b.subsidio);
        x.compensacion = v(b.compensacion);
        x.cantidad = v(b.cantidad);
        x.ivaAFavor = v(b.ivaFavor);
        x.pagoAnt = v(b.pagoAnt);
        // The normal layout has no separate amount to pay, so the block's own amount takes its
        // place and sumaBloques() works for both.
        x.aPagar = complementaria_ ? v(b.aPagar) : x.cantidad;
        if (complementaria_) {
            // In this layout the block's date row belongs to the earlier payment, so the current
            // date is the month's payment date.
            x.fechaPagoAnt = fecha(t(b.fecha));
            x.fecha = r.fechaPago;
        } else {
            const QDate d = fecha(t(b.fecha));
            // A block's own date wins over the month's: 20/03/2024 in the block is used even if
            // the month was paid on 17/03/2024. A blank or unreadable one falls back to the
            // month's.
            x.fecha = d > QDate(1900, 1, 1) ? d : r.fechaPago;
        }
        x.enCeros = t(b.impuesto) == QLatin1String("0") && x.cantidad.isZero();
        const Currency cero;
        // A block left blank is still added to the record, with this flag false, so the list keeps
        // the order and length of bloques(). A block in declared zeros counts as captured although
        // its amounts are zero.
        x.capturado = x.enCeros || x.impuesto > cero || x.pagoAnt > cero || x.subsidio > cero ||
                      x.actualizacion > cero || x.recargos > cero || x.compensacion > cero || x.cantidad > cero;
        x.idImpuesto = t(b.id).toInt();
        // The grid row that held the id goes along with it, since it differs between layouts.
        x.filaId = b.id;
        x.mensaje = QString::fromLatin1(b.mensaje);
        r.bloques << x;
    }
    return r;
}

// Adds every block, captured or not, so negative amounts reduce the sum.
Currency RejillaImpRef::sumaBloques(const MesImpRef &mes) {
    Currency s;
    for (const BloqueMesRef &b : mes.bloques) s += b.aPagar;
    return s;
}

}  // namespace qv::taxes
