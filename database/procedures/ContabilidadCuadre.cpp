#include "database/procedures/ContabilidadCuadre.h"

#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace qv::procedures {
namespace {

// The words of each document code the ledger's lines carry, with the
// article the sentence takes.
struct NombreDocumento {
    const char *codigo;
    const char *nombre;
};
const NombreDocumento nombres[] = {
    {"Fac", "de la factura"},
    {"Factura", "de la factura"},
    {"Facturas", "de la factura"},
    {"F-", "de la factura"},
    {"Nota", "de la nota de crédito"},
    {"CH", "del cheque"},
    {"Ficha", "de la ficha de depósito"},
    {"RC", "del depósito"},
    {"Conv. Dep.", "de la conversión del depósito"},
    {"Recibo", "del recibo"},
    {"Recibos", "del recibo"},
    {"REC", "del recibo"},
    {"Rem", "de la remisión"},
    {"REM", "de la remisión"},
    {"Remisiones", "de la remisión"},
    {"Prefactura", "de la prefactura"},
    {"ComplPago", "del complemento de pago"},
    {"Caja", "de la caja chica"},
    {"Nom", "de la nómina"},
    {"SS Info", "del pago de IMSS e INFONAVIT"},
    {"Activo", "del activo fijo"},
    {"Imp Fed.", "del pago de impuestos federales"},
    {"Anti", "del anticipo"},
    {"ANT", "del anticipo"},
    {"Saldo Inicial", "del saldo inicial"},
    {"Depura", "de la depuración de saldos"},
    {"Compra", "de la compra"},
    {"Gastos D", "del gasto"},
    {"Deudor Div", "del deudor diverso"},
    {"DEUDOR", "del deudor diverso"},
    {"Dep Gar", "del depósito en garantía"},
    {"Pres ban", "del préstamo bancario"},
    {"Pres ext", "del préstamo"},
    {"Pres Ter", "del préstamo"},
    {"Pres Otros", "del préstamo"},
    {"Pagos Otros", "del pago"},
    {"Comision", "de la comisión"},
    {"Bancario", "del movimiento bancario"},
    // The entry itself: its number names it ("La póliza 3 no cuadra").
    {"Pol", ""},
    {"Poliza", ""},
};

// A movement's lines as the check reads them: its company's, by movement
// number within a run of them (the movements a unit takes come in blocks).
struct Tramo {
    qint64 empresa, desde, hasta;
};

// The movements of `tramos` places, their sums and their lines of a
// fraction of a cent.  Read down the movement number's index: SQLite,
// which knows nothing of how many lines a company holds, would rather take
// the company's equality to an index that begins with it and read every
// line of the company's ledger at each commit; its company compared as an
// expression ("+idempresa") leaves it the movement's range.
QString sumas(int tramos, db::Engine motor) {
    const QString empresa =
        motor == db::Engine::SQLite ? QStringLiteral("+idempresa") : QStringLiteral("idempresa");
    QStringList donde;
    for (int i = 0; i < tramos; ++i)
        donde << QStringLiteral("(%2 = :e%1 AND nummovimiento BETWEEN :a%1 AND :b%1)").arg(i).arg(empresa);
    return QStringLiteral(
               "(SELECT idempresa, nummovimiento, MIN(idcontabilidad) AS primera, "
               "CAST(SUM(CASE WHEN UPPER(TRIM(tipomovimiento)) = 'CARGO' THEN importe ELSE 0 END) AS BIGINT) AS "
               "cargos, "
               "CAST(SUM(CASE WHEN UPPER(TRIM(tipomovimiento)) = 'ABONO' THEN importe ELSE 0 END) AS BIGINT) AS "
               "abonos, "
               "CAST(SUM(CASE WHEN importe % 100 <> 0 THEN 1 ELSE 0 END) AS BIGINT) AS sueltos "
               "FROM contabilidad WHERE %1 GROUP BY idempresa, nummovimiento) s")
        .arg(donde.join(QStringLiteral(" OR ")));
}

// An entry balances to the cent when every line is in whole cents and its
// charges equal its credits.
QString descuadre() {
    return QStringLiteral("(s.cargos <> s.abonos OR s.sueltos > 0)");
}

// The number a document shows, from its own table, by the ledger's code
// and id of it (a column pair of the line): an invoice's or a note's series
// and number, a voucher's, a cheque's, a petty cash's.  Null for others.
QString numeroDe(const QString &codigo, const QString &id) {
    return QStringLiteral(
               "COALESCE((SELECT NULLIF(f.numfaccomp, '') FROM facturas f WHERE %1 IN ('Fac', 'Factura') AND "
               "f.idfactura = %2), (SELECT NULLIF(n.numnotacomp, '') FROM notas n WHERE %1 = 'Nota' AND "
               "n.idnota = %2), (SELECT COALESCE(NULLIF(x.numfichacomp, ''), CAST(x.numficha AS TEXT)) FROM "
               "\"fichas deposito\" x WHERE %1 = 'Ficha' AND x.idficha = %2), (SELECT "
               "COALESCE(NULLIF(ch.numchequecomp, ''), CAST(ch.numcheque AS TEXT)) FROM cheques ch WHERE %1 = 'CH' "
               "AND ch.idcheque = %2), (SELECT COALESCE(NULLIF(cc.numcajacomp, ''), CAST(cc.numcajachica AS TEXT)) "
               "FROM \"caja chica\" cc WHERE %1 = 'Caja' AND cc.idcajachica = %2))")
        .arg(codigo, id);
}

// The first movement that does not balance, with its first line's document
// and the one it refers to, each with the number it shows (the line's own,
// else its document's).  Texts per engine and count of runs, made once.
const QString &textoLectura(int tramos, db::Engine motor) {
    thread_local std::map<std::pair<db::Engine, int>, QString> hechos;
    QString &t = hechos[{motor, tramos}];
    if (t.isEmpty())
        t = QStringLiteral(
                "SELECT s.nummovimiento, s.cargos, s.abonos, s.sueltos, d.documento, d.documentoref, "
                "d.iddocumentoref, d.iddocumento, COALESCE(NULLIF(d.numdocumento, ''), %3, '') AS numero, "
                "COALESCE(NULLIF(d.numdocumentoref, ''), %4, '') AS numeroref "
                "FROM %1 JOIN contabilidad d ON d.idcontabilidad = s.primera WHERE %2 "
                "ORDER BY s.nummovimiento LIMIT 1")
                .arg(sumas(tramos, motor), descuadre(),
                     numeroDe(QStringLiteral("d.documento"), QStringLiteral("d.iddocumento")),
                     numeroDe(QStringLiteral("d.documentoref"), QStringLiteral("d.iddocumentoref")));
    return t;
}

// The savepoint the commit's check on PostgreSQL opens before its guard: a
// refused guard is rolled back to it, the unit's rows still there, and the
// documents' numbers for the message are read then.
const QString puntoCuadre = QStringLiteral("qv_cuadre");

// PostgreSQL: the same refused by the server itself (a division by zero),
// so that the COMMIT sent after it in the same batch is never run.
const QString &textoGuarda(int tramos) {
    thread_local std::map<int, QString> hechos;
    QString &t = hechos[tramos];
    if (t.isEmpty())
        t = QStringLiteral("SELECT 1 / (CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE %2) THEN 0 ELSE 1 END) AS cuadra")
                .arg(sumas(tramos, db::Engine::PostgreSQL), descuadre());
    return t;
}

class Cuadre final : public db::Connection::CommitCheck {
public:
    std::map<qint64, std::set<qint64>> movimientos;  // by company

    void send(db::Connection &c) override { envia(c, true); }

    // The statements of the check.  `alCommit`: left for the unit's COMMIT
    // batch, with the server's own refusal on PostgreSQL; otherwise read now.
    void envia(db::Connection &c, bool alCommit) {
        std::vector<Tramo> tramos;
        for (const auto &[empresa, numeros] : movimientos) {
            for (const qint64 n : numeros) {
                if (!tramos.empty() && tramos.back().empresa == empresa && tramos.back().hasta + 1 == n)
                    tramos.back().hasta = n;
                else
                    tramos.push_back({empresa, n, n});
            }
        }
        if (tramos.empty()) return;
        // Counts of runs rounded up to a power of two (the last run again):
        // a few statement texts serve every unit.
        std::size_t lugares = 1;
        while (lugares < tramos.size()) lugares *= 2;
        const auto liga = [tramos, lugares](db::Query &q) {
            for (std::size_t i = 0; i < lugares; ++i) {
                const Tramo &t = tramos[std::min(i, tramos.size() - 1)];
                q.bind(QStringLiteral("e%1").arg(i), t.empresa)
                    .bind(QStringLiteral("a%1").arg(i), t.desde)
                    .bind(QStringLiteral("b%1").arg(i), t.hasta);
            }
        };
        db::Pipeline envio(c);
        conexion_ = &c;
        liga_ = liga;
        lugares_ = int(lugares);
        // On PostgreSQL at the commit the guard goes alone, after a
        // savepoint: the movement and its documents' numbers are read only
        // when it refuses (refusal()), as the statement that reads them
        // costs the server more to plan than the whole check.  The guard
        // keeps the one plan the server makes for it: its movements are a
        // few numbers of one company, read down the movement number's index
        // whatever the values.
        if (alCommit && c.engine() == db::Engine::PostgreSQL) {
            db::Query punto(c, QStringLiteral("SAVEPOINT ") + puntoCuadre);
            db::queue(punto);
            db::Query guarda(c, textoGuarda(int(lugares)));
            guarda.setPlanKept(true);
            liga(guarda);
            db::queue(guarda);
            numerosDespues_ = true;
            envio.leaveForUnit();
            return;
        }
        db::Query lectura(c, textoLectura(int(lugares), c.engine()));
        liga(lectura);
        respuesta_ = db::queueAnswer(lectura);
        if (!alCommit) {
            envio.finish();
            return;
        }
        envio.leaveForUnit();
    }

    QString refusal() override {
        if (numerosDespues_) leeNumeros();
        if (!respuesta_.answered() || respuesta_.rowCount() == 0) return {};
        const db::Answer &r = respuesta_;
        const auto col = [&r](const char *nombre) { return r.column(QString::fromLatin1(nombre)); };
        const qint64 movimiento = r.integer(0, col("nummovimiento"));
        const Currency cargos = Currency::fromRaw(r.integer(0, col("cargos")));
        const Currency abonos = Currency::fromRaw(r.integer(0, col("abonos")));
        const bool sueltos = r.integer(0, col("sueltos")) > 0;
        // The document that holds the entry: the one its lines refer to
        // (a deposit voucher's, a cheque's), else their own.
        const QString referido = r.text(0, col("documentoref")).trimmed();
        if (!referido.isEmpty()) {
            QString numero = r.text(0, col("numeroref")).trimmed();
            if (numero.isEmpty() && r.integer(0, col("iddocumentoref")) > 0)
                numero = QString::number(r.integer(0, col("iddocumentoref")));
            return textoDescuadre(referido, numero, movimiento, cargos, abonos, sueltos);
        }
        QString numero = r.text(0, col("numero")).trimmed();
        if (numero.isEmpty() && r.integer(0, col("iddocumento")) > 0)
            numero = QString::number(r.integer(0, col("iddocumento")));
        return textoDescuadre(r.text(0, col("documento")), numero, movimiento, cargos, abonos, sueltos);
    }

private:
    // The unit's batch refused on the server: when the savepoint before the
    // guard was reached, the unit back at it and the movement that does not
    // balance read with its documents' numbers.  A refusal of another
    // statement (the savepoint never reached, or the guard passed) reads
    // nothing: the check gives no message.
    void leeNumeros() {
        numerosDespues_ = false;
        try {
            conexion_->execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + puntoCuadre);
            db::Query lectura(*conexion_, textoLectura(lugares_, conexion_->engine()));
            liga_(lectura);
            respuesta_ = db::answerNow(lectura);
        } catch (const db::DbError &) {
        }
    }

    db::Answer respuesta_;
    db::Connection *conexion_ = nullptr;
    bool numerosDespues_ = false;
    std::function<void(db::Query &)> liga_;
    int lugares_ = 1;
};

// The key the ledger's check is kept under in a unit.
const char claveCuadre = 0;

// The connections whose units post unbalanced lines on purpose, with how
// many stretches say so.
std::map<const db::Connection *, int> &deliberados() {
    static std::map<const db::Connection *, int> m;
    return m;
}

Cuadre &cuadreDe(db::Connection &c) {
    if (auto *hay = static_cast<Cuadre *>(c.commitCheck(&claveCuadre))) return *hay;
    auto nuevo = std::make_unique<Cuadre>();
    Cuadre &ref = *nuevo;
    c.addCommitCheck(&claveCuadre, std::move(nuevo));
    return ref;
}

}  // namespace

void anotaMovimiento(db::Connection &c, qint64 empresa, qint64 movimiento) {
    if (c.transactionDepth() <= 0 || movimiento <= 0) return;
    if (!deliberados().empty() && deliberados().count(&c) > 0) return;
    cuadreDe(c).movimientos[empresa].insert(movimiento);
}

void anotaMovimientosDe(db::Connection &c, const QString &donde,
                        std::initializer_list<std::pair<const char *, QVariant>> valores) {
    if (c.transactionDepth() <= 0) return;
    db::Query q(c, QStringLiteral("SELECT DISTINCT idempresa, nummovimiento FROM contabilidad WHERE ") + donde);
    for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
    for (q.open(); !q.eof(); q.next())
        anotaMovimiento(c, q.field(QStringLiteral("idempresa")).asInt64(),
                        q.field(QStringLiteral("nummovimiento")).asInt64());
}

int cambiaContabilidad(db::Connection &c, const QString &sentencia,
                       std::initializer_list<std::pair<const char *, QVariant>> valores) {
    const bool enUnidad = c.transactionDepth() > 0;
    db::Query q(c, enUnidad ? sentencia + QStringLiteral(" RETURNING idempresa, nummovimiento") : sentencia);
    for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
    if (!enUnidad) return q.exec();
    int filas = 0;
    for (q.open(); !q.eof(); q.next(), ++filas)
        anotaMovimiento(c, q.field(QStringLiteral("idempresa")).asInt64(),
                        q.field(QStringLiteral("nummovimiento")).asInt64());
    return filas;
}

QString revisaCuadre(db::Connection &c) {
    auto *hay = static_cast<Cuadre *>(c.commitCheck(&claveCuadre));
    if (!hay || hay->movimientos.empty()) return {};
    Cuadre ahora;
    ahora.movimientos.swap(hay->movimientos);
    ahora.envia(c, false);
    return ahora.refusal();
}

DescuadreDeliberado::DescuadreDeliberado(db::Connection &c) : c_(c) {
    ++deliberados()[&c_];
}

DescuadreDeliberado::~DescuadreDeliberado() {
    auto &m = deliberados();
    if (const auto i = m.find(&c_); i != m.end() && --i->second <= 0) m.erase(i);
}

QString textoDescuadre(const QString &documento, const QString &numero, qint64 movimiento, Currency cargos,
                       Currency abonos, bool sueltos) {
    QString quien;
    const QString codigo = documento.trimmed();
    QString cifra = numero.trimmed();
    // A number written with its document's word ("Ficha 51") names it once.
    if (!codigo.isEmpty() && cifra.startsWith(codigo + u' ', Qt::CaseInsensitive))
        cifra = cifra.mid(codigo.size()).trimmed();
    if (!codigo.isEmpty() && !cifra.isEmpty()) {
        for (const NombreDocumento &n : nombres)
            if (codigo.compare(QString::fromUtf8(n.codigo), Qt::CaseInsensitive) == 0) {
                quien = *n.nombre ? QString::fromUtf8(n.nombre) + u' ' + cifra : cifra;
                break;
            }
        if (quien.isEmpty()) quien = QStringLiteral("del documento %1 %2").arg(codigo, cifra);
    }
    if (quien.isEmpty()) quien = QStringLiteral("del movimiento %1").arg(movimiento);
    // A fraction of a cent shows as it is: rounded, the sums could read equal.
    if (sueltos)
        return QStringLiteral(
                   "La póliza %1 no cuadra al centavo: lleva importes de más de dos decimales "
                   "(cargos %2, abonos %3)")
            .arg(quien, cargos.toString(4), abonos.toString(4));
    return QStringLiteral("La póliza %1 no cuadra: cargos %2, abonos %3")
        .arg(quien, cargos.toString(2), abonos.toString(2));
}

}  // namespace qv::procedures
