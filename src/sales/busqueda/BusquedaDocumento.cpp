#include "sales/busqueda/BusquedaDocumento.h"

#include "documents/FormatosFactura.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <iterator>
#include <set>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

namespace {

// The columns of the document's statement (sqlDocumento), in its order: the
// rows are read by these places, never by name.  The header row, a line and
// a payment row share the places (a row fills those of its part, NULL
// elsewhere), so every row is as narrow as the widest part.
namespace docCol {
enum Col : int {
    cParte,
    cId,
    cTexto,
    cTexto2,
    cFecha,
    cImporte,
    cN1,
    cN2,
    cN3,
    cN4,
    cN5,
    cN6,
    cN7,
    cTexto3,
    cFecha2,
    cNumero,
    cNumPersona,
    cClasificacion,
    NumCols
};
}  // namespace docCol

// What each place holds in the header row ...
namespace cab {
constexpr docCol::Col Id = docCol::cId, Nombre = docCol::cTexto, Rfc = docCol::cTexto2, Fecha = docCol::cFecha,
                      Total = docCol::cImporte, Factura = docCol::cN1, IdLiquidacion = docCol::cN2,
                      NumLiquidacion = docCol::cN3, NumCamion = docCol::cN4, TipoCamion = docCol::cTexto3,
                      FechaLiquidacion = docCol::cFecha2, Numero = docCol::cNumero, NumPersona = docCol::cNumPersona,
                      Clasificacion = docCol::cClasificacion;
}
// ... in a line ...
namespace lin {
constexpr docCol::Col Orden = docCol::cId, Descripcion = docCol::cTexto, Total = docCol::cImporte,
                      Cantidad = docCol::cN1, Precio = docCol::cN2, Subtotal = docCol::cN3, Iva = docCol::cN4,
                      Ieps = docCol::cN5, RetIva = docCol::cN6, RetIsr = docCol::cN7;
}
// ... and in a payment row: the register's own fields and what the
// instrument it names says of itself (NULL when it names none).
namespace pag {
constexpr docCol::Col Orden = docCol::cId, TipoRegistro = docCol::cTexto, Forma = docCol::cTexto2,
                      Fecha = docCol::cFecha, Cantidad = docCol::cImporte, Numero = docCol::cN1, Mes = docCol::cN2,
                      Tarjeta = docCol::cN3, Cobro = docCol::cN4, Tipo = docCol::cTexto3;
}

// One row of the document's statement, its places read by position.
struct FilaDoc {
    const db::Answer &respuesta;
    int fila;
    QVariant value(int c) const { return respuesta.value(fila, c); }
};

db::Field campoEn(const FilaDoc &q, docCol::Col c) {
    return db::Field(QString(), q.value(c));
}

QString campoDoc(const FilaDoc &q, docCol::Col c) {
    const db::Field f = campoEn(q, c);
    return f.isNull() ? QString() : f.asString().trimmed();
}

Currency importeDoc(const FilaDoc &q, docCol::Col c) {
    const db::Field f = campoEn(q, c);
    return f.isNull() ? Currency() : f.asCurrency();
}

int enteroDoc(const FilaDoc &q, docCol::Col c) {
    const db::Field f = campoEn(q, c);
    return f.isNull() ? 0 : f.asInteger();
}

QString numeroDoc(const FilaDoc &q, docCol::Col c) {
    return QString::number(enteroDoc(q, c));
}

QDate fechaDoc(const FilaDoc &q, docCol::Col c) {
    const db::Field f = campoEn(q, c);
    return f.isNull() ? QDate() : f.asDate();
}

// A register row's date and time as a number that sorts as they do, read
// without a local date-time (which asks the system for its time zone at
// every value): the stored text "yyyy-MM-dd HH:mm:ss" by its digits, a
// driver's date-time by its parts; `dia` its date (none when NULL), from
// the same value (a driver makes a date-time of the text at every read).
qint64 momentoDoc(const FilaDoc &q, docCol::Col c, QDate &dia) {
    const QVariant v = q.value(c);
    dia = QDate();
    if (v.isNull() || !v.isValid()) return 0;
    dia = db::Field(QString(), v).asDate();
    qint64 segundos = 0;
    if (v.typeId() == QMetaType::QString) {
        const QString &t = *static_cast<const QString *>(v.constData());
        if (t.size() >= 19 && t[13] == u':' && t[16] == u':') {
            for (int i : {11, 12, 14, 15, 17, 18}) {
                const char16_t d = t[i].unicode();
                segundos = segundos * 10 + (d >= u'0' && d <= u'9' ? d - u'0' : 0);
            }
            segundos = segundos / 10000 * 3600 + segundos / 100 % 100 * 60 + segundos % 100;
        }
    } else if (v.typeId() == QMetaType::QDateTime) {
        segundos = v.toDateTime().time().msecsSinceStartOfDay() / 1000;
    }
    return dia.toJulianDay() * 86400 + segundos;
}

QString campoDoc(const db::Query &q, const char *nombre) {
    const db::Field f = q.field(QString::fromLatin1(nombre));
    return f.isNull() ? QString() : f.asString().trimmed();
}

Currency importeDoc(const db::Query &q, const char *nombre) {
    const db::Field f = q.field(QString::fromLatin1(nombre));
    return f.isNull() ? Currency() : f.asCurrency();
}

int enteroDoc(const db::Query &q, const char *nombre) {
    const db::Field f = q.field(QString::fromLatin1(nombre));
    return f.isNull() ? 0 : f.asInteger();
}

QDate fechaDoc(const db::Query &q, const char *nombre) {
    const db::Field f = q.field(QString::fromLatin1(nombre));
    return f.isNull() ? QDate() : f.asDateTime().date();
}

QString lineaPersona(const QString &numero, const QString &nombre, const QString &rfc) {
    return QStringLiteral("No: ") + numero + QStringLiteral(",    ") + nombre + QStringLiteral(",    RFC: ") +
           rfcConGuiones(rfc);
}

// What the instrument a payment names says of itself: a cheque's, card's or
// transfer's type, number, month and card number; a deposit voucher's
// number and the form and collection number of its line for the document;
// a note's type and number; an advance's cheque, card or transfer.  Zeros
// and empty texts when the register names one that is not there.
struct Instrumento {
    QString tipo;
    int numero = 0, mes = 0, tarjeta = 0, cobro = 0;
};

QString num(int n) {
    return QString::number(n);
}

// What a payment row of the history says of its instrument.
QString descripcionPago(const QString &forma, const Instrumento &i, const QDate &fecha, bool muestraRC) {
    if (forma == QLatin1String("Ficha")) {
        QString d = i.tipo + QStringLiteral("   ") + num(i.cobro);
        if (muestraRC) d += QStringLiteral("  (RC: ") + num(i.numero) + QLatin1Char(')');
        return d;
    }
    if (forma == QLatin1String("Cheque")) {
        if (i.tipo == QLatin1String("Cheque")) return QStringLiteral("Cheque No. ") + num(i.numero);
        if (i.tipo == QStringLiteral("Tarjeta de Débito")) return QStringLiteral("Tarjeta No. ") + num(i.tarjeta);
        if (i.tipo == QLatin1String("Transferencia"))
            return QStringLiteral("Tran ") + num(i.mes) + QStringLiteral(" - ") + num(i.numero);
        if (i.tipo == QLatin1String("CDO"))
            return QStringLiteral("VTA CDO ") + fecha.toString(QStringLiteral("dd/MM/yyyy"));
        return {};
    }
    if (forma == QLatin1String("Nota"))
        return QStringLiteral("Nota de ") + i.tipo + QStringLiteral(" No. ") + num(i.numero);
    if (forma == QLatin1String("Anticipo")) {
        QString d = QStringLiteral("Anticipo");
        if (i.tipo == QLatin1String("Cheque"))
            d += QStringLiteral(" del Cheque No. ") + num(i.numero);
        else if (i.tipo == QStringLiteral("Tarjeta de Débito"))
            d += QStringLiteral(" de la Tarjeta No. ") + num(i.tarjeta);
        else if (i.tipo == QLatin1String("Transferencia"))
            d += QStringLiteral(" de la Tran ") + num(i.mes) + QLatin1Char('-') + num(i.numero);
        return d;
    }
    return {};
}

// How one kind of document is stored: its header (a remission's or
// receipt's own table with its customer, an invoice's view), its lines
// table and its payment register.
struct FormaDocumento {
    const char *doc;       // remision, recibo, factura
    const char *tabla;     // header table or view
    const char *lineas;    // lines table
    const char *registro;  // payment register
    bool conIEPS;
    bool conAnticipo;  // the history names the advance's cheque or card
};

const FormaDocumento formaRemision{"remision", "remisiones", "\"remisiones detalles\"", "\"remisiones registro\"",
                                   false,      true};
const FormaDocumento formaRecibo{"recibo", "recibos", "\"recibos detalles\"", "\"recibos registro\"", false, true};
const FormaDocumento formaFactura{
    "factura", "vista_facturas_datos_principales", "\"facturas detalles\"", "\"facturas registro\"", true, false};

// The instruments a payment row may name, each joined to the row by its key
// in the register: a deposit voucher with its first line for the document,
// a note, and a cheque (or card, transfer, cash sale) with its card, the
// register's own or an advance's.  A key is taken only when it is set and
// the row's form of payment may be that class's name (it holds the name:
// the reader takes the instrument only for a form that, trimmed, is the
// name), so a row that names none (the opening row, cash) seeks nothing.  A
// form holds one class's name at most, so at most one class is joined and
// its values are the row's: the first that says each of them.
struct InstrumentosDelPago {
    QString juntas, tipo, numero, mes, tarjeta, cobro;
};

InstrumentosDelPago instrumentosDelPago(const FormaDocumento &f) {
    const QString doc = QString::fromLatin1(f.doc);
    const auto clave = [](const char *columna, const char *forma) {
        const QString c = QStringLiteral("rg.") + QLatin1String(columna);
        return QStringLiteral("CASE WHEN ") + c + QStringLiteral(" > 0 AND rg.formapago LIKE '%") +
               QLatin1String(forma) + QStringLiteral("%' THEN ") + c + QStringLiteral(" END");
    };
    QString juntas, cheque = clave("idcheque", "Cheque");
    if (f.conAnticipo) {
        // An advance names its cheque, read by the same join as the
        // register's own.
        juntas = QStringLiteral("LEFT JOIN anticipos an ON an.idanticipo = ") + clave("idanticipo", "Anticipo") + u' ';
        cheque =
            QStringLiteral("COALESCE(") + cheque + QStringLiteral(", CASE WHEN an.idcheque > 0 THEN an.idcheque END)");
    }
    juntas += QStringLiteral("LEFT JOIN cheques ch ON ch.idcheque = ") + cheque +
              QStringLiteral(
                  " LEFT JOIN tarjetas t ON t.idtarjeta = ch.idtarjeta LEFT JOIN \"fichas deposito\" fi ON "
                  "fi.idficha = ") +
              clave("idfichadeposito", "Ficha") +
              QStringLiteral(
                  " LEFT JOIN \"fichas deposito detalles\" fl ON fl.idfichadetalle = CASE WHEN fi.idficha IS "
                  "NOT NULL THEN (SELECT MIN(l2.idfichadetalle) FROM \"fichas deposito detalles\" l2 WHERE "
                  "l2.idficha = fi.idficha AND l2.id%1 = rg.id%1) END LEFT JOIN notas n ON n.idnota = ")
                  .arg(doc) +
              clave("idnota", "Nota");
    return {juntas,
            QStringLiteral("COALESCE(ch.tipocheque, fl.formapago, n.tiponota)"),
            QStringLiteral("COALESCE(ch.numcheque, fi.numficha, n.numnota)"),
            QStringLiteral("ch.mes"),
            QStringLiteral("t.numtarjeta"),
            QStringLiteral("fl.numcobro")};
}

// One place of the search's statement: its type, and its value in the header
// row, in a line row and in a payment row (NULL where the row has none; the
// header row's NULL is typed, as PostgreSQL takes a UNION's types from its
// first parts).
struct ColumnaBusqueda {
    const char *tipo;
    QString cabecera, linea, pago;
};

// The whole document in one statement: the header row (with a remission's
// invoice and truck settlement), then its lines, then its payment register,
// each payment with the instrument it names.  The document is found once, by
// its company, branch and number through their index (the first of a
// repeated number); lines and payments are read by the document's id through
// theirs, each instrument by its key.  No sort: the rows come back in any
// order and the reader puts lines and payments in theirs.
QString sqlDocumento(const FormaDocumento &f, bool proveedor, bool conProveedor) {
    const QString doc = QString::fromLatin1(f.doc);
    const bool remision = doc == QLatin1String("remision");
    const bool factura = doc == QLatin1String("factura");
    QString cabecera;
    if (factura) {
        const QString persona = proveedor ? QStringLiteral("proveedor") : QStringLiteral("cliente");
        cabecera = QStringLiteral(
                       "SELECT idfactura AS id, numfaccomp AS num, num%2 AS numpersona, nom%2 AS nombre, rfc%2 AS "
                       "rfc, fechafactura AS fecha, totalpagar, clasificacionfac AS clasificacion FROM %1 WHERE "
                       "idempresa = :e AND idsucursal = :s AND numfaccomp = :n AND tipofactura = :t")
                       .arg(QString::fromLatin1(f.tabla), persona);
        if (proveedor && conProveedor) cabecera += QStringLiteral(" AND idproveedor = :p");
        cabecera += QStringLiteral(" ORDER BY 1 LIMIT 1");
    } else {
        // The first document of that number without a sort: its id is the
        // least of the number's index entries.
        cabecera = QStringLiteral(
                       "SELECT r.id%2 AS id, r.num%2 AS num, r.fecha%2 AS fecha, r.totalpagar, r.idcliente FROM %1 "
                       "r WHERE r.id%2 = (SELECT MIN(x.id%2) FROM %1 x WHERE x.idempresa = :e AND x.idsucursal = "
                       ":s AND x.num%2 = :n)")
                       .arg(QString::fromLatin1(f.tabla), doc);
    }
    const InstrumentosDelPago ins = instrumentosDelPago(f);
    const auto de = [&](const char *e) {
        const QString t = e ? QString::fromLatin1(e) : QString();
        return t.contains(QLatin1String("%1")) ? t.arg(doc) : t;
    };
    const ColumnaBusqueda columnas[] = {
        {"INTEGER", QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
        {"INTEGER", QStringLiteral("doc.id"), de("d.id%1detalle"), de("rg.id%1registro")},
        {nullptr, factura ? QStringLiteral("doc.nombre") : QStringLiteral("COALESCE(c.nomcliente, '')"),
         de("d.descripcion"), de("rg.tiporegistro")},
        {nullptr, factura ? QStringLiteral("doc.rfc") : QStringLiteral("COALESCE(c.rfc, '')"), {}, de("rg.formapago")},
        {"TIMESTAMP", QStringLiteral("doc.fecha"), {}, de("rg.fecharegistro")},
        {"BIGINT", QStringLiteral("doc.totalpagar"), de("d.totalpagar"), de("rg.cantidadpagada")},
        {"BIGINT",
         remision ? QStringLiteral("(SELECT fa.numfactura FROM \"facturas remision\" fr JOIN facturas fa ON "
                                   "fa.idfactura = fr.idfactura WHERE fr.idremision = doc.id ORDER BY "
                                   "fr.idfacturaremision LIMIT 1)")
                  : QString(),
         de("d.cantidad"), ins.numero},
        {"BIGINT", remision ? QStringLiteral("lq.idliquidacion") : QString(), de("d.preciounitario"), ins.mes},
        {"BIGINT", remision ? QStringLiteral("lq.numliquidacion") : QString(), de("d.subtotal"), ins.tarjeta},
        {"BIGINT", remision ? QStringLiteral("COALESCE(ca.numcamion, 0)") : QString(), de("d.iva"), ins.cobro},
        {"BIGINT", {}, f.conIEPS ? de("d.ieps") : QString(), {}},
        {"BIGINT", {}, de("d.retiva"), {}},
        {"BIGINT", {}, de("d.retisr"), {}},
        {nullptr, remision ? QStringLiteral("COALESCE(ca.tipocamion, '')") : QString(), {}, ins.tipo},
        {"TIMESTAMP", remision ? QStringLiteral("lq.fecha") : QString(), {}, {}},
        {nullptr, QStringLiteral("doc.num"), {}, {}},
        {nullptr, factura ? QStringLiteral("doc.numpersona") : QStringLiteral("COALESCE(c.numcliente, 0)"), {}, {}},
        {nullptr, factura ? QStringLiteral("doc.clasificacion") : QStringLiteral("''"), {}, {}},
    };
    static_assert(std::size(columnas) == docCol::NumCols, "one column of the statement for each place of Col");
    QStringList partes[3];
    for (const ColumnaBusqueda &c : columnas) {
        const QString *exprs[3] = {&c.cabecera, &c.linea, &c.pago};
        for (int i = 0; i < 3; ++i) {
            QString e = !exprs[i]->isEmpty() ? *exprs[i]
                        : i == 0 && c.tipo   ? QStringLiteral("CAST(NULL AS %1)").arg(QString::fromLatin1(c.tipo))
                                             : QStringLiteral("NULL");
            partes[i] << e;
        }
    }
    QString sql = QStringLiteral("WITH doc AS (") + cabecera + QStringLiteral(")\nSELECT ") +
                  partes[0].join(QStringLiteral(", ")) + QStringLiteral(" FROM doc");
    if (!factura) sql += QStringLiteral(" LEFT JOIN clientes c ON c.idcliente = doc.idcliente");
    // A remission is in one truck settlement at most (its register's key).
    if (remision)
        sql += QStringLiteral(
            " LEFT JOIN \"liquidaciones de camiones registro\" lr ON lr.idremision = doc.id AND lr.idremision > 0"
            " LEFT JOIN \"liquidaciones de camiones\" lq ON lq.idliquidacion = lr.idliquidacion"
            " LEFT JOIN camiones ca ON ca.idcamion = lq.idcamion");
    sql += QStringLiteral("\nUNION ALL SELECT ") + partes[1].join(QStringLiteral(", ")) +
           QStringLiteral(" FROM doc JOIN %1 d ON d.id%2 = doc.id").arg(QString::fromLatin1(f.lineas), doc);
    sql += QStringLiteral("\nUNION ALL SELECT ") + partes[2].join(QStringLiteral(", ")) +
           QStringLiteral(" FROM doc JOIN %1 rg ON rg.id%2 = doc.id ").arg(QString::fromLatin1(f.registro), doc) +
           ins.juntas;
    return sql;
}

// Whether a register row's form of payment (trimmed) names an instrument.
bool nombraInstrumento(const QString &forma, bool conAnticipo) {
    return forma == QLatin1String("Cheque") || forma == QLatin1String("Ficha") || forma == QLatin1String("Nota") ||
           (forma == QLatin1String("Anticipo") && conAnticipo);
}

void sumaLinea(DocumentoBuscado &d, const LineaBuscada &l) {
    d.subtotal = d.subtotal + l.subtotal;
    d.iva = d.iva + l.iva;
    d.ieps = d.ieps + l.ieps;
    d.retIVA = d.retIVA + l.retIVA;
    d.retISR = d.retISR + l.retISR;
    d.total = d.total + l.total;
    d.lineas.push_back(l);
}

// The instrument a payment row names, as the row brings it.
Instrumento instrumentoDe(const FilaDoc &q) {
    Instrumento i;
    i.tipo = campoDoc(q, pag::Tipo);
    i.numero = enteroDoc(q, pag::Numero);
    i.mes = enteroDoc(q, pag::Mes);
    i.tarjeta = enteroDoc(q, pag::Tarjeta);
    i.cobro = enteroDoc(q, pag::Cobro);
    return i;
}

// The document of the statement above: the header, its lines (in the order
// they were written) and sums, its payment history by date from the
// document's own total down (the register's opening row left out), each
// payment described by the instrument it names.
void leeDocumento(db::Query &consulta, const FormaDocumento &f, bool muestraRC, DocumentoBuscado &d) {
    const bool remision = &f == &formaRemision;
    struct Linea {
        qint64 orden;
        LineaBuscada l;
    };
    struct Pago {
        qint64 momento, orden;
        PagoBuscado p;
    };
    std::vector<Linea> lineas;
    std::vector<Pago> pagos;
    Currency saldo;
    // A handful of rows, read to the end in one piece.  One document by its
    // number and its lines and payments by its id: the same plan whatever
    // the number, and on PostgreSQL the statement's parts cost more to plan
    // than to run (0.7 ms against 0.05 ms), so its plan is kept.
    consulta.setPlanKept(true);
    const db::Answer filas = db::answerNow(consulta);
    for (int r = 0; r < filas.rowCount(); ++r) {
        const FilaDoc q{filas, r};
        const int parte = enteroDoc(q, docCol::cParte);
        if (parte == 0) {
            d.id = enteroDoc(q, cab::Id);
            d.clasificacion = campoDoc(q, cab::Clasificacion);
            d.numero = campoDoc(q, cab::Numero);
            d.fecha = fechaDoc(q, cab::Fecha);
            d.persona = lineaPersona(campoDoc(q, cab::NumPersona), campoDoc(q, cab::Nombre), campoDoc(q, cab::Rfc));
            saldo = importeDoc(q, cab::Total);
            if (remision) {
                if (enteroDoc(q, cab::IdLiquidacion) > 0) {
                    const QDate fl = fechaDoc(q, cab::FechaLiquidacion);
                    d.liquidacion = numeroDoc(q, cab::NumLiquidacion) + QStringLiteral("  ") +
                                    (fl.isValid() ? fl.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
                                    QStringLiteral(", ") + campoDoc(q, cab::TipoCamion) + QStringLiteral(": ") +
                                    numeroDoc(q, cab::NumCamion);
                }
                const int factura = enteroDoc(q, cab::Factura);
                if (factura > 0) d.factura = QString::number(factura);
            }
        } else if (parte == 1) {
            Linea x{campoEn(q, lin::Orden).asInt64(), {}};
            LineaBuscada &l = x.l;
            l.descripcion = campoDoc(q, lin::Descripcion);
            l.cantidad = plano(importeDoc(q, lin::Cantidad));
            l.precio = plano(importeDoc(q, lin::Precio));
            l.subtotal = importeDoc(q, lin::Subtotal);
            l.iva = importeDoc(q, lin::Iva);
            if (f.conIEPS) l.ieps = importeDoc(q, lin::Ieps);
            l.retIVA = importeDoc(q, lin::RetIva);
            l.retISR = importeDoc(q, lin::RetIsr);
            l.total = importeDoc(q, lin::Total);
            lineas.push_back(std::move(x));
        } else if (campoDoc(q, pag::TipoRegistro) != QLatin1String("Alta")) {
            Pago x{0, campoEn(q, pag::Orden).asInt64(), {}};
            x.momento = momentoDoc(q, pag::Fecha, x.p.fecha);
            x.p.cantidad = importeDoc(q, pag::Cantidad);
            const QString forma = campoDoc(q, pag::Forma);
            const Instrumento i = nombraInstrumento(forma, f.conAnticipo) ? instrumentoDe(q) : Instrumento();
            x.p.descripcion = descripcionPago(forma, i, x.p.fecha, muestraRC);
            pagos.push_back(std::move(x));
        }
    }
    std::sort(lineas.begin(), lineas.end(), [](const Linea &a, const Linea &b) { return a.orden < b.orden; });
    for (const Linea &x : lineas) sumaLinea(d, x.l);
    std::sort(pagos.begin(), pagos.end(), [](const Pago &a, const Pago &b) {
        return a.momento != b.momento ? a.momento < b.momento : a.orden < b.orden;
    });
    Currency pagado;
    for (Pago &x : pagos) {
        x.p.saldo = saldo;
        saldo = saldo - x.p.cantidad;
        pagado = pagado + x.p.cantidad;
        d.pagos.push_back(std::move(x.p));
    }
    d.conIEPS = f.conIEPS;
    d.saldoActual = saldo;
    d.pagado = pagado;
}

bool numeroEntero(const QString &t, qint64 &n) {
    bool ok = false;
    n = t.toLongLong(&ok);
    return ok;
}

void buscaFactura(db::Connection &c, int e, int s, const PeticionBusqueda &p, DocumentoBuscado &d) {
    const bool proveedor = p.tipo == TipoBusqueda::FacturaProveedor;
    // A number several suppliers hold goes to the picker first.
    if (proveedor && p.idProveedor <= 0) {
        std::set<int> proveedores;
        db::Query todos(c, QStringLiteral("SELECT DISTINCT idproveedor FROM facturas WHERE idempresa = :e AND "
                                          "idsucursal = :s AND numfaccomp = :n AND tipofactura = 'Proveedor'"));
        todos.bind(QStringLiteral("e"), e).bind(QStringLiteral("s"), s).bind(QStringLiteral("n"), p.numero);
        for (todos.open(); !todos.eof(); todos.next()) proveedores.insert(todos.value(0).toInt());
        if (proveedores.size() > 1) {
            d.variosProveedores = true;
            return;
        }
    }
    const bool conProveedor = proveedor && p.idProveedor > 0;
    static const QString sqls[3] = {sqlDocumento(formaFactura, false, false), sqlDocumento(formaFactura, true, false),
                                    sqlDocumento(formaFactura, true, true)};
    db::Query q(c, sqls[proveedor ? (conProveedor ? 2 : 1) : 0]);
    q.bind(QStringLiteral("e"), e).bind(QStringLiteral("s"), s).bind(QStringLiteral("n"), p.numero);
    q.bind(QStringLiteral("t"), proveedor ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"));
    if (conProveedor) q.bind(QStringLiteral("p"), p.idProveedor);
    leeDocumento(q, formaFactura, p.muestraRC, d);
    if (d.id <= 0) d.mensaje = QStringLiteral("No se localizó la factura");
}

void buscaRemisionORecibo(db::Connection &c, int e, int s, const PeticionBusqueda &p, DocumentoBuscado &d) {
    const bool remision = p.tipo == TipoBusqueda::Remision;
    const QString no =
        remision ? QStringLiteral("No se localizó la remisión") : QStringLiteral("No se localizó el recibo");
    qint64 numero = 0;
    if (!numeroEntero(p.numero, numero)) {
        d.mensaje = no;
        return;
    }
    // The statement's text is built once per kind.
    static const QString sqlRemision = sqlDocumento(formaRemision, false, false);
    static const QString sqlRecibo = sqlDocumento(formaRecibo, false, false);
    db::Query q(c, remision ? sqlRemision : sqlRecibo);
    q.bind(QStringLiteral("e"), e).bind(QStringLiteral("s"), s).bind(QStringLiteral("n"), numero);
    leeDocumento(q, remision ? formaRemision : formaRecibo, p.muestraRC, d);
    if (d.id <= 0) d.mensaje = no;
}

void buscaBancario(db::Connection &c, int e, int s, const PeticionBusqueda &p, DocumentoBuscado &d) {
    const bool ficha = p.tipo == TipoBusqueda::Ficha;
    const QString no =
        ficha ? QStringLiteral("No se localizó la ficha") : QStringLiteral("No se localizó el documento");
    qint64 numero = 0;
    if (!numeroEntero(p.numero, numero) || p.idCuentaBanco <= 0) {
        d.mensaje = no;
        return;
    }
    QString sql = ficha ? QStringLiteral(
                              "SELECT idficha AS id, numficha AS num, fecha, '' AS beneficiario FROM "
                              "vista_fichas_deposito WHERE numficha = :n AND mes = :mes")
                        : QStringLiteral(
                              "SELECT idcheque AS id, numcheque AS num, fecha, beneficiario FROM "
                              "vista_cheques_datos_principales WHERE numcheque = :n AND "
                              "UPPER(tipocheque) = :tipo");
    if (p.tipo == TipoBusqueda::Transferencia) sql += QStringLiteral(" AND mes = :mes");
    db::Query q(c, sql + QStringLiteral(" AND idbancocuenta = :b AND idempresa = :e AND idsucursal = :s ORDER BY 1"));
    q.bind(QStringLiteral("n"), numero).bind(QStringLiteral("b"), p.idCuentaBanco);
    q.bind(QStringLiteral("e"), e).bind(QStringLiteral("s"), s);
    if (p.tipo != TipoBusqueda::Cheque) q.bind(QStringLiteral("mes"), p.mes);
    if (!ficha)
        q.bind(QStringLiteral("tipo"),
               p.tipo == TipoBusqueda::Cheque ? QStringLiteral("CHEQUE") : QStringLiteral("TRANSFERENCIA"));
    q.open();
    d.id = q.eof() ? 0 : enteroDoc(q, "id");
    if (d.id <= 0) {
        d.mensaje = no;
        return;
    }
    d.numero = p.tipo == TipoBusqueda::Cheque ? campoDoc(q, "num")
                                              : QString::number(p.mes) + QLatin1Char('-') + campoDoc(q, "num");
    d.fecha = fechaDoc(q, "fecha");
    d.persona = ficha ? QString() : QStringLiteral("  ") + campoDoc(q, "beneficiario");
    q.close();
    db::Query l(c, ficha ? QStringLiteral("SELECT descripcion, cantidadpagada FROM vista_fichas_detalles WHERE "
                                          "idficha = :id ORDER BY idfichadetalle")
                         : QStringLiteral("SELECT referencia AS descripcion, cantidadpagada FROM "
                                          "vista_cheques_detalles WHERE idcheque = :id ORDER BY idchequedetalle"));
    l.bind(QStringLiteral("id"), d.id);
    for (l.open(); !l.eof(); l.next()) {
        LineaBuscada x;
        x.descripcion = campoDoc(l, "descripcion");
        x.total = importeDoc(l, "cantidadpagada");
        sumaLinea(d, x);
    }
}

}  // namespace

const QStringList &nombresTipoBusqueda() {
    static const QStringList n = {QStringLiteral("Facturas (Clientes)"),
                                  QStringLiteral("Facturas (Proveedores)"),
                                  QStringLiteral("Remisiones"),
                                  QStringLiteral("Recibos"),
                                  QStringLiteral("Cheque"),
                                  QStringLiteral("Transferencia"),
                                  QStringLiteral("Ficha")};
    return n;
}

bool esBancario(TipoBusqueda t) {
    return t == TipoBusqueda::Cheque || t == TipoBusqueda::Transferencia || t == TipoBusqueda::Ficha;
}

QString rfcConGuiones(const QString &rfc) {
    const QString r = rfc.trimmed();
    return r.mid(0, 4) + QLatin1Char('-') + r.mid(4, 6) + QLatin1Char('-') + r.mid(10, 3);
}

DocumentoBuscado buscaDocumento(db::Connection &c, int idEmpresa, int idSucursal, const PeticionBusqueda &p) {
    DocumentoBuscado d;
    PeticionBusqueda x = p;
    x.numero = p.numero.trimmed();
    const QString tipo = nombresTipoBusqueda().value(int(p.tipo));
    if (p.tipo == TipoBusqueda::Ficha || p.tipo == TipoBusqueda::Transferencia) {
        if (p.mes < 1 || p.mes > 12) {
            d.mensaje = QStringLiteral("Capture un mes válido para la ") + tipo;
            return d;
        }
    } else if (x.numero.isEmpty()) {
        d.mensaje = QStringLiteral("Capture un número de documento válido");
        return d;
    }
    switch (p.tipo) {
        case TipoBusqueda::FacturaCliente:
        case TipoBusqueda::FacturaProveedor:
            buscaFactura(c, idEmpresa, idSucursal, x, d);
            break;
        case TipoBusqueda::Remision:
        case TipoBusqueda::Recibo:
            buscaRemisionORecibo(c, idEmpresa, idSucursal, x, d);
            break;
        default:
            buscaBancario(c, idEmpresa, idSucursal, x, d);
            break;
    }
    return d;
}

}  // namespace qv::sales
