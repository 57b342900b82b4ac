#include "documents/EstadoCuentaClientes.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"

#include <QColor>
#include <QHash>
#include <QLocale>
#include <optional>

namespace qv::documents {

namespace {
using Mie = ParametrosEdoCta::Miembro;
using Doc = ParametrosEdoCta::Documento;
using Per = ParametrosEdoCta::Periodo;

const QColor kFondoTotales(0xFF, 0xCD, 0x9B);
const QColor kFondoCliente(Qt::yellow);
const QColor kFondoProveedor(166, 202, 240);
constexpr int kFilasFijas = EstadoCuentaClientes::kFilasFijas;
// The first column: the document or the total a row states.
constexpr int kColumnaLeyenda = 0;

// Where each layout writes what; -1: the layout has no such column.
struct Columnas {
    int total = 2, tc = -1, cargoMN = -1, moneda = -1, dias = -1, vendedor = -1, cliente = 9;
    int pFecha = -1, pRef = -1, pCant = -1, pTasa = -1, pAbonoMN = -1, pDif = -1, pPerdida = -1;
    int saldo = 6, saldoMN = -1;
    int totPagado = 5, totPagadoMN = -1;  // paid totals of the subtotal (and grand total) rows
    QList<int> pruebaBlancos;             // payment cells that must be blank to share a row
    int fondoDesde = 0, fondoHasta = 9;
    int ordenCompra = -1, referencia = -1;  // with pre-invoices
    bool formatea = true;
};

Columnas columnasDe(Mie m, bool conPrefacturas, bool proveedores = false) {
    Columnas c;
    switch (m) {
        case Mie::Pesos:
            c.dias = 7, c.vendedor = 8, c.cliente = 9, c.pFecha = 3, c.pRef = 4, c.pCant = 5, c.saldo = 6;
            c.totPagado = 5, c.pruebaBlancos = {4, 5}, c.fondoDesde = 0, c.fondoHasta = 9, c.formatea = false;
            break;
        case Mie::Dolares:
            c.tc = 3, c.cargoMN = 4, c.pFecha = 5, c.pRef = 6, c.pCant = 7, c.pTasa = 8, c.pAbonoMN = 9, c.pDif = 10;
            c.pPerdida = 11, c.saldo = 12, c.saldoMN = 13, c.dias = 14, c.vendedor = 15, c.cliente = 16;
            c.totPagado = 7, c.totPagadoMN = 9, c.pruebaBlancos = {5, 6, 7}, c.fondoDesde = 1, c.fondoHasta = 16;
            break;
        case Mie::ClientesMN:
        case Mie::ClientesDlls:
            c.moneda = 2, c.total = 3, c.tc = 4, c.cargoMN = 5, c.pFecha = 6, c.pRef = 7, c.pCant = 8, c.pAbonoMN = 9;
            c.saldo = 10, c.saldoMN = 11, c.dias = 12, c.vendedor = 13, c.cliente = 14;
            c.totPagado = 8, c.totPagadoMN = 9, c.pruebaBlancos = {6, 7, 8}, c.fondoDesde = 1, c.fondoHasta = 14;
            break;
        case Mie::PorFactura:
            c.tc = 3, c.cargoMN = 4, c.saldo = 7, c.saldoMN = 8, c.cliente = 9;
            c.totPagado = 5, c.totPagadoMN = 6, c.fondoDesde = 1, c.fondoHasta = 9;
            break;
    }
    // A supplier statement has no salesman: the hidden supplier column
    // comes right after the days.
    if (proveedores && (m == Mie::Pesos || m == Mie::Dolares)) {
        c.vendedor = -1, c.cliente = c.dias + 1, c.fondoHasta = c.cliente;
        return c;
    }
    // The purchase order and reference go where the hidden customer column
    // was, the customer one further on.
    if (conPrefacturas && (m == Mie::Pesos || m == Mie::Dolares)) {
        c.ordenCompra = c.cliente, c.referencia = c.cliente + 1;
        c.cliente += 2, c.fondoHasta += 2;
    }
    return c;
}

// "dd/mm/yyyy" of a stored date.  The text a row brings starts "yyyy-mm-dd"
// on both engines: it is cut rather than read as a local date-time, which
// asks the system for its time zone (a file look-up) on every row of a long
// statement.  A null text when `s` does not start so.
QString fechaDeTexto(const QString &s) {
    if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-' && s[0].isDigit() && s[9].isDigit()) {
        // One text built in place (two dates on every row).
        const QChar *d = s.constData();
        const QChar t[10] = {d[8], d[9], u'/', d[5], d[6], u'/', d[0], d[1], d[2], d[3]};
        return QString(t, 10);
    }
    return {};
}

QString fecha(const qv::db::Field &f) {
    const QVariant &v = f.value();
    if (v.typeId() == QMetaType::QString)
        if (QString d = fechaDeTexto(v.toString()); !d.isNull()) return d;
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// One currency amount at a rate, rounded to cents.
qv::Currency aPesos(qv::Currency monto, qv::Rate tasa) {
    return func->Redondea2Decimales(monto * tasa);
}
}  // namespace

namespace {
// Keeps PostgreSQL from planning a whole sort for the statements read while
// it lives (SQLite reads them in index order by itself).  The setting is
// local to a read transaction of its own: it ends with that transaction
// however the read ends, and never outlives it on the connection.
class PlanSinOrdenamiento {
public:
    explicit PlanSinOrdenamiento(qv::db::Connection &c) {
        if (c.engine() != qv::db::Engine::PostgreSQL) return;
        lectura_.emplace(c);
        c.execute(QStringLiteral("SET LOCAL enable_sort = off"));
    }
    PlanSinOrdenamiento(const PlanSinOrdenamiento &) = delete;
    PlanSinOrdenamiento &operator=(const PlanSinOrdenamiento &) = delete;

private:
    // Rolled back when it goes: it wrote nothing.
    std::optional<qv::db::Transaction> lectura_;
};

// A payment by cheque, debit card or transfer: its kind, number and the
// paying account.
template <typename S>
QString referenciaCheque(S s) {
    const QString tipo = s("tipocheque");
    if (tipo == QStringLiteral("Cheque"))
        return QStringLiteral("CH No. ") + s("numcheque") + u' ' + s("nomcuentabancoch");
    if (tipo == QStringLiteral("Tarjeta de Débito"))
        return QStringLiteral("Tarj. No. ") + s("numtarjeta") + u' ' + s("nomcuentabancoch");
    if (tipo == QStringLiteral("Transferencia"))
        return QStringLiteral("Tran ") + s("mescheque") + QStringLiteral(" - ") + s("numcheque") + u' ' +
               s("nomcuentabancoch");
    return {};
}

// The reference of a payment and its exchange rate, from the columns of its
// voucher: `s` gives a column as text, `t` a rate column.
template <typename S, typename T>
QString textoReferencia(const QString &forma, const QString &documento, bool pesos, bool conTasas, bool rezeve, S s,
                        T t, qv::Rate &tasa) {
    QString ref;
    tasa = qv::Rate();
    if (forma == QStringLiteral("Depuración") || forma == QStringLiteral("Depura")) {
        ref = QStringLiteral("Depuración de saldos");
    } else if (forma == QStringLiteral("Ficha")) {
        if (pesos && documento == QStringLiteral("ComplPago")) {
            ref = QStringLiteral("Compl. ") + s("seriecomplpago").trimmed() + s("numfacturacomplpago").trimmed();
        } else {
            ref = s("clavepagoficha") + u' ' + s("numcobroficha") + u' ' + s("nomcuentabancoficha");
            if (rezeve) ref += QStringLiteral("  (RC: ") + s("numficha") + u')';
        }
        if (conTasas) tasa = t("tipocambioficha");
    } else if (forma == QStringLiteral("Cheque")) {
        ref = referenciaCheque(s);
        if (conTasas) tasa = t("tipocambioch");
    } else if (forma == QStringLiteral("Nota")) {
        ref = QStringLiteral("Nota de ") + s("tiponota") + QStringLiteral(" No. ") + s("numnota");
        if (conTasas) tasa = t("tipocambionota");
    } else if (forma == QStringLiteral("Anticipo")) {
        ref = QStringLiteral("Anticipo");
        const QString tipo = s("tipochequeanticipo").trimmed();
        if (tipo == QStringLiteral("Cheque"))
            ref = QStringLiteral(" CH No. ") + s("numchequeanticipo") + u' ' + s("nomcuentabancoantich");
        else if (tipo == QStringLiteral("Tarjeta de Débito"))
            ref = QStringLiteral(" Tarj. No. ") + s("numtarjetaanticipo") + u' ' + s("nomcuentabancoantich");
        else if (tipo == QStringLiteral("Transferencia"))
            ref = QStringLiteral(" Tran ") + s("meschequeanticipo") + u'-' + s("numchequeanticipo") + u' ' +
                  s("nomcuentabancoantich");
        if (conTasas) tasa = t("tipocambioantficha");
    }
    return ref;
}

// A supplier payment's reference and its exchange rate, from the columns
// of its row: `s` gives a column as text, `t` a rate column.
template <typename S, typename T>
QString referenciaProveedor(const QString &forma, bool rezeve, S s, T t, qv::Rate &tasa) {
    QString ref;
    tasa = qv::Rate();
    if (forma == QStringLiteral("Ficha")) {
        ref = s("formapagoficha") + u' ' + s("numcobroficha") + u' ' + s("nomcuentabancoficha");
        if (rezeve) ref += QStringLiteral("  (RC: ") + s("numficha") + u')';
        tasa = t("tipocambioficha");
    } else if (forma == QStringLiteral("Cheque")) {
        ref = referenciaCheque(s);
        if (s("tipocheque") == QStringLiteral("CDO"))
            ref = QStringLiteral("VTA CDO ") +
                  QLocale(QLocale::Spanish, QLocale::Mexico)
                      .toString(QDate::fromString(s("fecharegistro").left(10), QStringLiteral("yyyy-MM-dd")),
                                QStringLiteral("dd/MMM/yyyy")) +
                  u' ' + s("nomcuentabancoch");
        tasa = t("tipocambioch");
    } else if (forma == QStringLiteral("Nota")) {
        // A note goes at the invoice's own rate: no exchange difference.
        ref = QStringLiteral("Nota de ") + s("tiponota") + QStringLiteral(" No. ") + s("numnota");
        tasa = t("tipocambio");
    } else if (forma == QStringLiteral("Caja")) {
        // @choice Petty cash pays at the invoice's own rate.
        ref = QStringLiteral("Caja No. ") + s("numcajacomp");
        tasa = t("tipocambio");
    } else if (forma == QStringLiteral("Anticipo")) {
        ref = QStringLiteral("Anticipo");
        const QString tipo = s("tipochequeanticipo").trimmed();
        if (tipo == QStringLiteral("Cheque"))
            ref = QStringLiteral("Anticipo CH No. ") + s("numchequeanticipo") + u' ' + s("nomcuentabancoantich");
        else if (tipo == QStringLiteral("Tarjeta de Débito"))
            ref = QStringLiteral("Anticipo Tarj. No. ") + s("numtarjetaanticipo") + u' ' + s("nomcuentabancoantich");
        else if (tipo == QStringLiteral("Transferencia"))
            ref = QStringLiteral("Anticipo de la Tran ") + s("meschequeanticipo") + u'-' + s("nomcuentabancoantich");
        tasa = t("tipocambioanticipo");
    }
    return ref;
}

}  // namespace

int EstadoCuentaClientes::columnaCliente(Mie miembro, bool conPrefacturas) {
    return columnasDe(miembro, conPrefacturas).cliente;
}

EstadoCuentaClientes::Resultado EstadoCuentaClientes::llena(ModeloRejilla *m, const ParametrosEdoCta &p,
                                                            QDate &fechaCorteSaldo, const Opciones &o) {
    Resultado res;
    const Mie miembro = p.miembro;
    QVariantMap valores;
    const QString sql = ConsultaEdoCtaCtes::compone(p, fechaCorteSaldo, valores);
    // One customer's invoices come in the order of their index, each
    // invoice's register rows sorted apart; PostgreSQL would rather sort the
    // whole statement at once (on disk, past its sort memory, and with no
    // row before the last is sorted), so for this one statement it is told
    // not to.  The setting holds while the statement is planned and goes
    // back when the rows are read.
    std::optional<PlanSinOrdenamiento> plan;
    if (p.documento == ParametrosEdoCta::Documento::Facturas && p.idCliente > 0 &&
        !(miembro == Mie::Pesos && p.esEmpresaRezeve))
        plan.emplace(dbmAdministrativo->cnnAdministrativo);
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
    // The references of the payments that name a voucher, by part and
    // register row.
    const bool pesos = miembro == Mie::Pesos;
    const bool conTasas = !pesos;
    QHash<qint64, std::pair<QString, qv::Rate>> referencias;
    auto claveReferencia = [](qint64 parte, qint64 registro) { return (parte << 40) | registro; };
    auto leeReferencias = [&] {
        QVariantMap valoresRef;
        qv::db::Query r(dbmAdministrativo->cnnAdministrativo,
                        ConsultaEdoCtaCtes::referencias(p, fechaCorteSaldo, valoresRef));
        for (auto it = valoresRef.cbegin(); it != valoresRef.cend(); ++it) r.bind(it.key(), it.value());
        // Read to its end, mostly as texts: on SQLite each text is made once
        // from what the engine stores, with no value made of every column of
        // every row first.
        r.setReadDirect(true);
        r.open();
        QHash<const char *, int> columnas;
        auto columna = [&](const char *nombre) {
            auto c = columnas.constFind(nombre);
            if (c == columnas.cend()) c = columnas.insert(nombre, r.fieldIndex(QString::fromLatin1(nombre)));
            return *c;
        };
        const int cParte = r.fieldIndex(QStringLiteral("parte")),
                  cRegistro = r.fieldIndex(QStringLiteral("idregistro"));
        const int cForma = r.fieldIndex(QStringLiteral("formapago")), cDoc = r.fieldIndex(QStringLiteral("documento"));
        for (; !r.eof(); r.next()) {
            qv::Rate tasa;
            QString texto = textoReferencia(
                r.text(cForma), r.text(cDoc), pesos, conTasas, p.esEmpresaRezeve,
                [&](const char *nombre) { return r.text(columna(nombre)); },
                [&](const char *nombre) { return qv::db::Field({}, r.value(columna(nombre))).asRate(); }, tasa);
            referencias.insert(claveReferencia(r.value(cParte).toLongLong(), r.value(cRegistro).toLongLong()),
                               {std::move(texto), tasa});
        }
        r.close();
    };
    // The rows are read to their end, mostly as texts (see the reference
    // read above).
    q.setReadDirect(true);
    try {
        if (p.proveedores) {
            // A supplier statement reads its payments' vouchers with its rows.
            q.setFetchWhole(!pesos);
            q.open();
        } else if (pesos) {
            leeReferencias();
            q.open();
        } else {
            // The layouts in other currencies are often empty: their
            // references are read only when there are rows.  On PostgreSQL
            // those rows come whole, which leaves the connection free for the
            // references (SQLite reads both at once anyway).
            q.setFetchWhole(true);
            q.open();
            if (!q.eof()) leeReferencias();
        }
    } catch (const qv::db::DbError &e) {
        plan.reset();
        qv::ui::message(e.text(), qv::ui::Icon::Error);
        return res;
    }

    // The columns of the rows, by position: a statement reads them a
    // hundred thousand times.
    struct {
        int fechadocumento, numdocumento, serie, totalpagar, tipocambio, tipomoneda, fluctuacion, diasvencidos,
            numvendedor, nomvendedor, numcliente, nomcliente, iddocumento, cantidadpagada, tiporegistro, fecharegistro,
            formapago, documento, idregistro, parte, ordencompra, referencia;
    } const k{q.fieldIndex(QStringLiteral("fechadocumento")), q.fieldIndex(QStringLiteral("numdocumento")),
              q.fieldIndex(QStringLiteral("serie")),          q.fieldIndex(QStringLiteral("totalpagar")),
              q.fieldIndex(QStringLiteral("tipocambio")),     q.fieldIndex(QStringLiteral("tipomoneda")),
              q.fieldIndex(QStringLiteral("fluctuacion")),    q.fieldIndex(QStringLiteral("diasvencidos")),
              q.fieldIndex(QStringLiteral("numvendedor")),    q.fieldIndex(QStringLiteral("nomvendedor")),
              q.fieldIndex(QStringLiteral("numcliente")),     q.fieldIndex(QStringLiteral("nomcliente")),
              q.fieldIndex(QStringLiteral("iddocumento")),    q.fieldIndex(QStringLiteral("cantidadpagada")),
              q.fieldIndex(QStringLiteral("tiporegistro")),   q.fieldIndex(QStringLiteral("fecharegistro")),
              q.fieldIndex(QStringLiteral("formapago")),      q.fieldIndex(QStringLiteral("documento")),
              q.fieldIndex(QStringLiteral("idregistro")),     q.fieldIndex(QStringLiteral("parte")),
              q.fieldIndex(QStringLiteral("ordencompra")),    q.fieldIndex(QStringLiteral("referencia"))};
    auto v = [&q](int columna) { return qv::db::Field({}, columna >= 0 ? q.value(columna) : QVariant()); };
    // A column as text (what its field's asString() gives), straight from
    // the engine's answer where it can be.
    auto t = [&q](int columna) { return columna >= 0 ? q.text(columna) : QString(); };
    auto fechaDe = [&](int columna) {
        QString d = fechaDeTexto(t(columna));
        return d.isNull() ? fecha(v(columna)) : d;
    };
    const Columnas c = columnasDe(miembro, p.conPrefacturas, p.proveedores);
    using qv::Currency;
    using qv::Rate;
    struct Totales {
        Currency documentos, pagado, pagadoMN, saldo, saldoMN;
    } cliente, gran;
    int numCliente = 0;
    QString nomCliente, textoCliente;
    qint64 idDoc = 0;
    QString serieDoc, monedaDoc;
    Rate tasaDoc;
    Currency totalDoc, pagadoDoc;
    bool hayFilas = false;
    QList<int> filasCliente, filasTotales;

    m->inicia();
    m->recorta(kFilasFijas);
    auto ultima = [m] { return m->rowCount() - 1; };
    auto cierraDocumento = [&] {
        const Currency saldo = std::max(Currency(), totalDoc - pagadoDoc);
        const int r = ultima();
        m->ponCelda(c.saldo, r, formato::miles(saldo));
        Currency saldoMN;
        if (c.saldoMN >= 0) {
            const bool enPesos = miembro == Mie::ClientesMN && monedaDoc.trimmed().toUpper() == QStringLiteral("PESOS");
            saldoMN = enPesos ? saldo : aPesos(saldo, tasaDoc);
            m->ponCelda(c.saldoMN, r, formato::miles(saldoMN));
        }
        m->ponCelda(c.cliente, r, textoCliente);
        cliente.saldo += saldo, gran.saldo += saldo;
        cliente.saldoMN += saldoMN, gran.saldoMN += saldoMN;
        pagadoDoc = Currency();
    };
    auto filaTotal = [&](const QString &etiqueta, const Totales &t, bool subtotal) {
        const int r = m->agregaFila();
        m->ponCelda(0, r, etiqueta);
        m->ponCelda(c.total, r, formato::miles(t.documentos));
        m->ponCelda(c.totPagado, r, formato::miles(t.pagado));
        if (subtotal && c.totPagadoMN >= 0) m->ponCelda(c.totPagadoMN, r, formato::miles(t.pagadoMN));
        m->ponCelda(c.saldo, r, formato::miles(t.saldo));
        if (c.saldoMN >= 0) m->ponCelda(c.saldoMN, r, formato::miles(t.saldoMN));
        if (subtotal) m->ponCelda(c.cliente, r, textoCliente);
        m->ponFondo(r, c.fondoDesde, pesos && !subtotal ? 6 : c.fondoHasta, kFondoTotales);
        m->ponNegrita(r, true, true);
        filasTotales << r;
    };
    auto filaDocumento = [&] {
        const int r = m->agregaFila();
        m->ponCelda(0, r, fechaDe(k.fechadocumento));
        QString referencia;
        const QString serie = t(k.serie);
        const QString numero = t(k.numdocumento);
        referencia.reserve(o.prefijoDocumento.size() + 2 + serie.size() + numero.size());
        // A supplier's invoice goes by its own folio, with no prefix.
        if (!o.prefijoDocumento.isEmpty()) referencia.append(o.prefijoDocumento).append(QLatin1String("  "));
        referencia.append(serie).append(numero);
        m->ponCelda(1, r, referencia);
        totalDoc = v(k.totalpagar).asCurrency();
        tasaDoc = conTasas ? v(k.tipocambio).asRate() : Rate();
        monedaDoc = t(k.tipomoneda);
        m->ponCelda(c.total, r, formato::miles(totalDoc));
        if (c.moneda >= 0) m->ponCelda(c.moneda, r, monedaDoc);
        if (c.tc >= 0) m->ponCelda(c.tc, r, formato::milesTasa(tasaDoc));
        if (c.cargoMN >= 0) m->ponCelda(c.cargoMN, r, formato::miles(totalDoc + v(k.fluctuacion).asCurrency()));
        if (c.dias >= 0) m->ponCelda(c.dias, r, t(k.diasvencidos));
        if (c.vendedor >= 0)
            m->ponCelda(c.vendedor, r, t(k.numvendedor) + u' ' + t(k.nomvendedor));
        if (c.ordenCompra >= 0) m->ponCelda(c.ordenCompra, r, t(k.ordencompra));
        if (c.referencia >= 0) m->ponCelda(c.referencia, r, t(k.referencia));
        m->ponCelda(c.cliente, r, textoCliente);
        m->ponNegrita(r);
        cliente.documentos += totalDoc, gran.documentos += totalDoc;
    };
    // The payment's reference text and its exchange rate.  A row without a
    // voucher reads what the view gives for none: empty texts, zero numbers.
    // A payment's reference text and rate: those read with the references,
    // or, for a payment that names no voucher, what the view gives for none
    // (empty texts, zero numbers and months).
    auto sinVale = [](const char *nombre) {
        const QLatin1String n(nombre);
        return n.startsWith(QLatin1String("num")) || n.startsWith(QLatin1String("mes")) ? QStringLiteral("0")
                                                                                        : QString();
    };
    // The supplier rows' voucher columns, by name (found once each).
    QHash<const char *, int> columnasProv;
    auto porNombre = [&](const char *nombre) {
        auto it = columnasProv.constFind(nombre);
        if (it == columnasProv.cend()) it = columnasProv.insert(nombre, q.fieldIndex(QString::fromLatin1(nombre)));
        return v(*it);
    };
    auto referencia = [&](Rate &tasa) {
        const qint64 parte = k.parte >= 0 ? v(k.parte).asInt64() : 1;
        const auto it = referencias.constFind(claveReferencia(parte, v(k.idregistro).asInt64()));
        if (it != referencias.cend()) {
            tasa = it->second;
            return it->first;
        }
        return textoReferencia(
            t(k.formapago), t(k.documento), pesos, conTasas, p.esEmpresaRezeve, sinVale,
            [](const char *) { return Rate(); }, tasa);
    };

    qint64 leidas = 0;
    for (; !q.eof(); q.next()) {
        // A long read lets the window paint and the user stop it; a stopped
        // statement shows no data rows rather than part of them.
        if (o.paso && leidas++ % 512 == 0 && !o.paso()) {
            q.close();
            m->recorta(kFilasFijas);
            m->termina();
            return res;
        }
        const int num = v(k.numcliente).asInteger();
        const QString nom = t(k.nomcliente);
        const qint64 id = v(k.iddocumento).asInt64();
        const QString serie = t(k.serie);
        if (num != numCliente || nom != nomCliente) {
            if (hayFilas) {
                cierraDocumento();
                filaTotal(QStringLiteral("    TOTAL POR PAGAR"), cliente, true);
            }
            textoCliente = QString::number(num) + QStringLiteral("  ") + nom;
            const int r = m->agregaFila();
            m->ponCelda(0, r, QStringLiteral("  ") + QString::number(num) + QStringLiteral("     ") + nom);
            m->ponCelda(c.cliente, r, textoCliente);
            m->ponFondo(r, 0, 2, p.proveedores ? kFondoProveedor : kFondoCliente);
            filasCliente << r;
            cliente = Totales();
            filaDocumento();
        } else if (id != idDoc || serie != serieDoc) {
            if (hayFilas) cierraDocumento();
            filaDocumento();
        }
        const Currency cantidad = v(k.cantidadpagada).asCurrency();
        if (t(k.tiporegistro) != QStringLiteral("Alta")) {
            Rate tasa;
            const QString ref = p.proveedores ? referenciaProveedor(
                                                    t(k.formapago), p.esEmpresaRezeve,
                                                    [&](const char *n) { return porNombre(n).asString(); },
                                                    [&](const char *n) { return porNombre(n).asRate(); }, tasa)
                                              : referencia(tasa);
            const Currency abonoMN = conTasas ? aPesos(cantidad, tasa) : Currency();
            if (c.pCant >= 0) {
                int r = ultima();
                for (int col : c.pruebaBlancos)
                    if (!m->celda(col, r).isEmpty()) {
                        r = m->agregaFila();
                        m->ponNegrita(r);
                        break;
                    }
                m->ponCelda(c.pFecha, r, fechaDe(k.fecharegistro));
                m->ponCelda(c.pRef, r, ref);
                m->ponCelda(c.pCant, r, formato::miles(cantidad));
                if (c.pTasa >= 0) m->ponCelda(c.pTasa, r, formato::milesTasa(tasa));
                if (c.pAbonoMN >= 0) m->ponCelda(c.pAbonoMN, r, formato::miles(abonoMN));
                if (c.pDif >= 0) m->ponCelda(c.pDif, r, formato::milesTasa(Rate::fromRaw(tasaDoc.raw() - tasa.raw())));
                if (c.pPerdida >= 0)
                    m->ponCelda(c.pPerdida, r,
                                formato::milesTasa(Rate::fromCurrency(aPesos(cantidad, tasaDoc) - abonoMN)));
            }
            pagadoDoc += cantidad;
            cliente.pagadoMN += abonoMN, gran.pagadoMN += abonoMN;
        }
        numCliente = num, nomCliente = nom, idDoc = id, serieDoc = serie;
        cliente.pagado += cantidad, gran.pagado += cantidad;
        hayFilas = true;
    }
    q.close();
    if (hayFilas)
        cierraDocumento();
    else
        textoCliente = QStringLiteral("0  ");
    filaTotal(QStringLiteral("    TOTAL POR PAGAR"), cliente, true);
    filaTotal(QStringLiteral("       GRAN TOTAL"), gran, false);
    if (!pesos) {
        for (int r = kFilasFijas; r < m->rowCount(); ++r)
            m->ponNegrita(r, true, m->celda(kColumnaLeyenda, r).contains(QStringLiteral("TOTAL"), Qt::CaseInsensitive));
        m->alineacion = {{1, Qt::AlignHCenter}};
        for (int col : {c.total, c.tc, c.cargoMN, c.pCant, c.pTasa, c.pAbonoMN, c.pDif, c.pPerdida, c.saldo, c.saldoMN,
                        c.totPagado, c.totPagadoMN})
            if (col >= 0) m->alineacion.insert(col, Qt::AlignRight);
        if (c.dias >= 0) m->alineacion.insert(c.dias, Qt::AlignHCenter);
    } else {
        m->alineacion = {{0, Qt::AlignHCenter}, {1, Qt::AlignHCenter}, {2, Qt::AlignRight}, {3, Qt::AlignHCenter},
                         {4, Qt::AlignHCenter}, {5, Qt::AlignRight},   {6, Qt::AlignRight}, {7, Qt::AlignHCenter}};
    }
    for (int r = kFilasFijas; r < m->rowCount(); ++r)
        if (m->celda(kColumnaLeyenda, r).contains(QStringLiteral("Total"), Qt::CaseInsensitive)) res.totales << r;
    m->termina();
    res.filasCliente = filasCliente;
    res.filasTotales = filasTotales;
    res.hecho = true;
    return res;
}

}  // namespace qv::documents
