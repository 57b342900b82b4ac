/*
 * Fills two grids for one company, year and month: a detail of ledger lines grouped by document,
 * and a summary by major account. llena writes the detail in three blocks through llenaBloque,
 * adds the grand totals and then calls llenaResumen. Within a block, pagador or origen works out
 * which document a line belongs to, and a change of document closes one group with a subtotal and
 * opens the next. TotalCargos and TotalAbonos gather the amounts across the three blocks.
 */
#include "accounting/reportes/CuadreBalanza.h"

#include "accounting/reportes/MarcoReporte.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"

#include <QColor>
#include <QDateTime>

namespace {

// The number and the party of a line's document, by its kind.
struct Documento {
    // id and clase together tell documents apart; numero and parte are only for display.
    qint64 id = 0;
    QString clase, numero, parte;
};

QString texto(const qv::db::Query &q, const char *col) {
    return q.field(QString::fromLatin1(col)).asString().trimmed();
}

// Any value other than exactly "Cliente", an empty one included, makes the callers take the
// supplier's name.
bool esCliente(const qv::db::Query &q, const char *tipo) {
    return texto(q, tipo) == QLatin1String("Cliente");
}

// Reads the document a line refers to (documentoref), for the first two blocks. A Ficha gets a
// number but no party; llenaBloque prints "DEPOSITO" in that place.
Documento pagador(const qv::db::Query &q) {
    Documento d{q.field(QStringLiteral("iddocumentoref")).asInt64(), texto(q, "documentoref"), {}, {}};
    if (d.clase == QLatin1String("CH")) {
        d.numero = texto(q, "numchequecomp");
        d.parte = texto(q, "beneficiario");
    } else if (d.clase == QLatin1String("Ficha")) {
        d.numero = texto(q, "numfichacomp");
    } else if (d.clase == QLatin1String("Nota")) {
        d.numero = texto(q, "numnota");
        d.parte = esCliente(q, "tiponota") ? texto(q, "nomclientenota") : texto(q, "nomproveedornota");
    } else if (d.clase == QLatin1String("Anti")) {
        d.numero = texto(q, "numanticipo");
        d.parte = esCliente(q, "tipoanticipo") ? texto(q, "nomclienteanti") : texto(q, "nomproveedoranti");
    }
    return d;
}

// Reads the line's own document, for the block where documentoref is empty. The party starts as
// the line's description and is replaced for kinds that have a customer or supplier, so "Nom", "SS
// Info" and the fallback keep the description.
Documento origen(const qv::db::Query &q) {
    Documento d{q.field(QStringLiteral("iddocumento")).asInt64(), texto(q, "documento"), {}, texto(q, "descripcion")};
    const QString &c = d.clase;
    if (c == QLatin1String("Caja")) {
        d.numero = texto(q, "numcajacomp");
        d.parte = texto(q, "nomproveedorcaja");
    } else if (c == QLatin1String("Fac")) {
        d.numero = texto(q, "numfactura");
        d.parte = esCliente(q, "tipofactura") ? texto(q, "nomcliente") : texto(q, "nomproveedor");
    } else if (c == QLatin1String("Nom")) {
        d.numero = texto(q, "numperiodo");
    } else if (c == QLatin1String("Nota")) {
        d.numero = texto(q, "numnota");
        d.parte = esCliente(q, "tiponota") ? texto(q, "nomclientenota") : texto(q, "nomproveedornota");
    } else if (c == QLatin1String("Rem")) {
        d.numero = texto(q, "numremision");
        d.parte = esCliente(q, "tiporemision") ? texto(q, "nomclienterem") : texto(q, "nomproveedorrem");
    } else if (c == QLatin1String("SS Info")) {
        d.numero = texto(q, "numpoliza");
    } else {
        // Kinds not listed above are labelled by month: mes 3 gives "Mes: 3".
        d.numero = QStringLiteral("Mes: ") + texto(q, "mes");
    }
    return d;
}

}  // namespace

CuadreBalanza::CuadreBalanza(qv::db::Connection &conn, int ejercicio, int mes, int idEmpresa)
    : conn_(conn), ejercicio_(ejercicio), mes_(mes), idEmpresa_(idEmpresa) {}

// Appends to both models without emptying them, so the caller should pass them with no old rows.
// The totals are reset here, which lets one object be filled again.
void CuadreBalanza::llena(ModeloRejilla &detalle, ModeloRejilla &resumen) {
    TotalCargos = TotalAbonos = 0;
    llenaBloque(detalle, Bloque::ChequesFichas);
    llenaBloque(detalle, Bloque::NotasAnticipos);
    llenaBloque(detalle, Bloque::Documentos);
    // The row number is kept in a member so that code outside can find the grand total row after
    // filling.
    FilaSumas = detalle.agregaFila();
    detalle.ponCelda(1, FilaSumas, QStringLiteral("SUMAS IGUALES"));
    detalle.ponCelda(6, FilaSumas, MarcoReporte::Importe(TotalCargos));
    detalle.ponCelda(7, FilaSumas, MarcoReporte::Importe(TotalAbonos));
    detalle.ponNegrita(FilaSumas);
    detalle.ponFondo(FilaSumas, 6, 7, MarcoReporte::Amarillo());
    llenaResumen(resumen);
}

void CuadreBalanza::llenaBloque(ModeloRejilla &m, Bloque bloque) {
    const bool documentos = bloque == Bloque::Documentos;
    QString sql = QStringLiteral(
        "SELECT fecha, mes, tipopoliza, documentoref, iddocumentoref, clavecheque, numchequecomp, beneficiario, "
        "numfichacomp, numnota, tiponota, nomclientenota, nomproveedornota, numanticipo, tipoanticipo, nomclienteanti, "
        "nomproveedoranti, documento, iddocumento, numcajacomp, numfactura, numperiodo, numremision, numpoliza, "
        "nomproveedorcaja, tipofactura, nomcliente, nomproveedor, tiporemision, nomclienterem, nomproveedorrem, "
        "descripcion, posicionctamayor, nomctamayor, posicion, nomcuentacontable, cargo, abono "
        "FROM vista_balanza_detallada WHERE idempresa = :e AND ejercicio = :y AND mes = :m AND ");
    // The sort order is part of the grouping: the loop compares a line only with the one before
    // it, so a document's lines must arrive together, and its major accounts in sequence. An order
    // that mixed documents would split them into several groups with partial subtotals.
    sql += documentos ? QStringLiteral(
                            "documentoref = '' ORDER BY documento, tipopoliza, iddocumento, "
                            "posicionctamayor, posicion")
                      : QStringLiteral(
                            "documentoref IN (:k1, :k2) ORDER BY documentoref, tipopoliza, numchequecomp, "
                            "numfichacomp, iddocumentoref, posicionctamayor, posicion");
    qv::db::Query q(conn_, sql);
    q.bind(QStringLiteral("e"), idEmpresa_).bind(QStringLiteral("y"), ejercicio_).bind(QStringLiteral("m"), mes_);
    // k1 and k2 are bound only for the two blocks whose SQL contains them; the Documentos query
    // has no such parameters.
    if (bloque == Bloque::ChequesFichas)
        q.bind(QStringLiteral("k1"), QStringLiteral("CH")).bind(QStringLiteral("k2"), QStringLiteral("Ficha"));
    else if (bloque == Bloque::NotasAnticipos)
        q.bind(QStringLiteral("k1"), QStringLiteral("Nota")).bind(QStringLiteral("k2"), QStringLiteral("Anti"));
    q.open();

    Documento anterior;
    int mayorAnterior = 0;
    qint64 cargos = 0, abonos = 0;
    // Marks that no line has been read yet, so the first one opens a group without writing a
    // subtotal for a document that doesn't exist.
    bool primera = true;
    // Rows of the detail are created through this helper, which makes them bold; only the grand
    // total row is added directly in llena.
    const auto fila = [&m] {
        const int r = m.agregaFila();
        m.ponNegrita(r);
        return r;
    };
    // Writes the current document's sums, which it sees by reference. Column 8 is filled only when
    // the sides differ: cargos 1000 against abonos 900 leaves a difference of 100, while equal
    // sides leave it blank. The amounts are integers, so the comparison is exact.
    const auto subtotal = [&](bool amarillo) {
        const int r = fila();
        m.ponCelda(6, r, MarcoReporte::Importe(cargos));
        m.ponCelda(7, r, MarcoReporte::Importe(abonos));
        if (cargos != abonos) m.ponCelda(8, r, MarcoReporte::Importe(cargos - abonos));
        if (amarillo) m.ponFondo(r, 6, 7, MarcoReporte::Amarillo());
    };
    // A first document with one line in each of two major accounts takes five rows: the document
    // row with the first major, its line, a row for the second major, its line and the subtotal.
    for (; !q.eof(); q.next()) {
        const Documento d = documentos ? origen(q) : pagador(q);
        const int mayor = q.field(QStringLiteral("posicionctamayor")).asInteger();
        const QString nomMayor = q.field(QStringLiteral("nomctamayor")).asString();
        // The id alone isn't enough, since a cheque and a deposit slip in the same block may carry
        // the same number; the kind has to match too.
        if (!primera && d.id == anterior.id && d.clase == anterior.clase) {
            if (mayor != mayorAnterior) {
                const int r = fila();
                m.ponCelda(4, r, QString::number(mayor));
                m.ponCelda(5, r, nomMayor);
            }
        } else {
            // The finished document's subtotal must be written before the sums are zeroed for the
            // new one.
            if (!primera) subtotal(false);
            cargos = abonos = 0;
            const int r = fila();
            m.ponCelda(1, r,
                       q.field(QStringLiteral("fecha")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
            if (bloque == Bloque::ChequesFichas) {
                const bool cheque = d.clase == QLatin1String("CH");
                // A cheque shows its key before its number, while a deposit slip shows the number
                // alone. The other blocks put the kind in front instead.
                m.ponCelda(2, r, cheque ? texto(q, "clavecheque") + u' ' + d.numero : d.numero);
                m.ponCelda(3, r, cheque ? d.parte : QStringLiteral("DEPOSITO"));
            } else {
                m.ponCelda(2, r, d.clase + u' ' + d.numero);
                m.ponCelda(3, r, d.parte);
            }
            if (mayor != mayorAnterior) {
                m.ponCelda(4, r, QString::number(mayor));
                m.ponCelda(5, r, nomMayor);
            }
        }
        const qint64 cargo = q.field(QStringLiteral("cargo")).asInt64();
        const qint64 abono = q.field(QStringLiteral("abono")).asInt64();
        const int r = fila();
        // The leading blanks set the subaccount's number and name in from those of its major,
        // which share columns 4 and 5.
        m.ponCelda(4, r, QStringLiteral("        ") + q.field(QStringLiteral("posicion")).asString());
        m.ponCelda(5, r, QStringLiteral("      ") + q.field(QStringLiteral("nomcuentacontable")).asString());
        m.ponCelda(6, r, MarcoReporte::Importe(cargo));
        m.ponCelda(7, r, MarcoReporte::Importe(abono));
        // The amount goes both to the document's sums, reset at each change of document, and to
        // the members that run on through the blocks to the grand total.
        cargos += cargo;
        abonos += abono;
        TotalCargos += cargo;
        TotalAbonos += abono;
        // These are updated last because the tests above need the previous line's values.
        anterior = d;
        mayorAnterior = mayor;
        primera = false;
    }
    // The cheques' block closes even when empty: its "0.00" row tells the
    // month had none.
    if (!primera || bloque == Bloque::ChequesFichas) subtotal(true);
}

// Works from its own query over the whole month, with no condition on documentoref, and keeps its
// own sums. Its foot is therefore reached independently of TotalCargos and TotalAbonos.
void CuadreBalanza::llenaResumen(ModeloRejilla &m) {
    qv::db::Query q(conn_,
                    QStringLiteral("SELECT idctamayor, posicionctamayor, nomctamayor, "
                                   "CAST(SUM(cargo) AS BIGINT) AS cargo, CAST(SUM(abono) AS BIGINT) AS abono "
                                   "FROM vista_balanza_detallada WHERE idempresa = :e AND ejercicio = :y AND mes = :m "
                                   "GROUP BY idctamayor, posicionctamayor, nomctamayor ORDER BY posicionctamayor"));
    q.bind(QStringLiteral("e"), idEmpresa_).bind(QStringLiteral("y"), ejercicio_).bind(QStringLiteral("m"), mes_);
    qint64 cargos = 0, abonos = 0;
    for (q.open(); !q.eof(); q.next()) {
        const int r = m.agregaFila();
        const qint64 c = q.field(QStringLiteral("cargo")).asInt64(), a = q.field(QStringLiteral("abono")).asInt64();
        m.ponCelda(0, r, q.field(QStringLiteral("posicionctamayor")).asString());
        m.ponCelda(1, r, q.field(QStringLiteral("nomctamayor")).asString());
        m.ponCelda(2, r, MarcoReporte::Importe(c));
        m.ponCelda(3, r, MarcoReporte::Importe(a));
        m.ponNegrita(r);
        cargos += c;
        abonos += a;
    }
    // Written after the loop without a condition, so a month with no movements still shows a foot
    // with zero sums.
    const int r = m.agregaFila();
    m.ponCelda(1, r, QStringLiteral("SUMAS IGUALES"));
    m.ponCelda(2, r, MarcoReporte::Importe(cargos));
    m.ponCelda(3, r, MarcoReporte::Importe(abonos));
    m.ponNegrita(r);
    m.ponFondo(r, 1, 3, MarcoReporte::Amarillo());
}
