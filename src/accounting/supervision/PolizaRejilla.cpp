/*
 * Writes journal entries into a grid, either movement by movement or from grouped sums, and builds
 * the SQL for the grouped form. Both ways append rows through `fila` and add to the same running
 * debit and credit sums, which `SumasIguales` prints. A refill starts with `Limpia`, which drops
 * the old rows and all remembered state; `NuevoBloque` resets only the sums and the last major
 * account, so several entries can follow each other in one grid. The query and the reading mode go
 * together: `ConsultaResumen` with `Grupos`, `ConsultaPorCuenta` with `GruposMayorUnaVez`.
 */
#include "accounting/supervision/PolizaRejilla.h"

#include "accounting/reportes/MarcoReporte.h"
#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"

// Holds a reference, so the model must outlive this object. The layout decides only where
// `SumasIguales` puts its sums; the caller must itself pair `Movimientos` with `Movimiento` and
// `Resumen` with the grouped methods.
PolizaRejilla::PolizaRejilla(ModeloRejilla &modelo, Disposicion disposicion) : m_(modelo), d_(disposicion) {}

QStringList PolizaRejilla::Encabezados(Disposicion d) {
    if (d == Movimientos)
        return {QStringLiteral("CTA"), QStringLiteral("SUB"), QStringLiteral("NOMBRE DE CUENTA"),
                QStringLiteral("CARGOS"), QStringLiteral("ABONOS")};
    return {QStringLiteral("CTA"),     QStringLiteral("SUB"),  QStringLiteral("NOMBRE DE CUENTA"),
            QStringLiteral("PARCIAL"), QStringLiteral("DEBE"), QStringLiteral("HABER")};
}

// Widths match `Encabezados` by position: five for the movement layout, six for the summary, so a
// column added to one list has to be added to the other.
QList<int> PolizaRejilla::Anchos(Disposicion d) {
    return d == Movimientos ? QList<int>{50, 50, 300, 100, 100} : QList<int>{50, 50, 280, 90, 90, 90};
}

void PolizaRejilla::Limpia() {
    m_.recorta(3);
    // The cached positions are known by the query's address alone; another query could later sit
    // at that address with its columns in another order, so a refill forgets them.
    pos_ = {};
    NuevoBloque();
    posicionAnterior_ = 0;
    mayoresEscritos_.clear();
}

void PolizaRejilla::NuevoBloque() {
    mayorAnterior_.clear();
    cargos_ = abonos_ = 0;
}

int PolizaRejilla::fila(bool negrita) {
    const int f = m_.agregaFila();
    if (negrita) m_.ponNegrita(f);
    return f;
}

// Besides writing the cell it feeds the running sum of that side, so an amount must pass here
// exactly once. The side is matched without regard to case; a text that is neither side writes
// nothing and adds nothing.
void PolizaRejilla::importe(int f, const QString &tipo, qint64 valor) {
    if (tipo.compare(QLatin1String("CARGO"), Qt::CaseInsensitive) == 0) {
        m_.ponCelda(CARGOS, f, MarcoReporte::Importe(valor));
        cargos_ += valor;
    } else if (tipo.compare(QLatin1String("ABONO"), Qt::CaseInsensitive) == 0) {
        m_.ponCelda(ABONOS, f, MarcoReporte::Importe(valor));
        abonos_ += valor;
    }
}

const PolizaRejilla::Posiciones &PolizaRejilla::posiciones(const qv::db::Query &q) {
    // Names are looked up once per query object; further rows of the same query reuse the
    // positions found for its first row.
    if (pos_.consulta != &q) {
        const auto i = [&q](const char *c) { return q.fieldIndex(QString::fromLatin1(c)); };
        pos_ = {&q,
                i("tipomovimiento"),
                i("esctamayor"),
                i("idctamayor"),
                i("numctamayor"),
                i("nomctamayor"),
                i("posicion"),
                i("nomcuentacontable"),
                i("importe")};
    }
    return pos_;
}

void PolizaRejilla::Movimiento(const qv::db::Query &q, bool mayorPorId) {
    const Posiciones &p = posiciones(q);
    // Wraps the bare value in a nameless Field to get the same conversions that reading by name
    // gives.
    const auto campo = [&q](int i) { return qv::db::Field(QString(), q.value(i)); };
    Mov mov;
    mov.tipo = campo(p.tipo).asString();
    mov.enMayor = campo(p.enMayor).asBoolean();
    mov.idMayor = campo(p.idMayor).asInt64();
    mov.numMayor = campo(p.numMayor).asString();
    mov.nomMayor = campo(p.nomMayor).asString();
    mov.posicion = campo(p.posicion).asString();
    mov.nombre = campo(p.nombre).asString();
    mov.importe = campo(p.importe).asInt64();
    Movimiento(mov, mayorPorId);
}

// The major account is compared only with the previous movement's, so rows must arrive ordered by
// major account or its bold row repeats.
void PolizaRejilla::Movimiento(const Mov &mov, bool mayorPorId) {
    const QString mayor = mayorPorId ? QString::number(mov.idMayor) : mov.nomMayor;
    int f;
    if (mayor != mayorAnterior_) {
        mayorAnterior_ = mayor;
        f = fila(true);
        m_.ponCelda(CTA, f, mov.numMayor);
        m_.ponCelda(NOMBRE, f, mov.nomMayor);
        // A movement on the major account itself puts its amount in the bold row; one on a
        // subaccount needs a row of its own below. Two movements in a row on the same major
        // account itself give the bold row with the first amount, then a plain row holding only
        // the second.
        if (!mov.enMayor) f = fila();
    } else {
        f = fila();
    }
    if (!mov.enMayor) {
        m_.ponCelda(SUB, f, mov.posicion);
        m_.ponCelda(NOMBRE, f, mov.nombre);
    }
    importe(f, mov.tipo, mov.importe);
}

void PolizaRejilla::Grupos(qv::db::Query &q) {
    grupos(q, false);
}

void PolizaRejilla::GruposMayorUnaVez(qv::db::Query &q) {
    grupos(q, true);
}

void PolizaRejilla::LlenaResumen(ModeloRejilla &m, qv::db::Query &q, bool mayorUnaVez) {
    m.inicia();
    PolizaRejilla p(m, Resumen);
    p.Limpia();
    p.grupos(q, mayorUnaVez);
    p.SumasIguales();
    m.termina();
}

// Reads from the query's current row to its end without opening or rewinding it, so the caller
// hands it over freshly opened.
void PolizaRejilla::grupos(qv::db::Query &q, bool mayorUnaVez) {
    const auto texto = [&q](const QString &c) { return q.field(c).asString(); };
    for (; !q.eof(); q.next()) {
        const qint64 posicion = q.field(QStringLiteral("posicionctamayor")).asInt64();
        if (posicion != posicionAnterior_) {
            posicionAnterior_ = posicion;
            const QString nombre = texto(QStringLiteral("nomctamayor"));
            // The summary keeps a major account by its name, the closing
            // entries by its id (two major accounts may share a name there).
            const QString clave = mayorUnaVez ? texto(QStringLiteral("idctamayor")) : nombre;
            const bool nueva = !mayoresEscritos_.contains(clave);
            // In the summary the rows come by side first, so a major account with debits of 300
            // and credits of 120 turns up twice. Its first row shows 300 in DEBE and 120 in HABER,
            // as the window sums cover both sides; the second time it gets only number and name.
            // With `mayorUnaVez` that second row is left out.
            if (nueva || !mayorUnaVez) {
                const int f = fila(true);
                m_.ponCelda(CTA, f, QString::number(posicion));
                m_.ponCelda(NOMBRE, f, nombre);
                // A major account that comes back keeps its sums in its
                // first row only, so they are counted once.
                if (nueva) {
                    mayoresEscritos_.insert(clave);
                    const qint64 cargo = q.field(QStringLiteral("cargomayor")).asInt64();
                    const qint64 abono = q.field(QStringLiteral("abonomayor")).asInt64();
                    // A zero sum leaves its cell blank.
                    if (cargo > 0) m_.ponCelda(DEBE, f, MarcoReporte::Importe(cargo));
                    if (abono > 0) m_.ponCelda(HABER, f, MarcoReporte::Importe(abono));
                    cargos_ += cargo;
                    abonos_ += abono;
                }
            }
        }
        const int f = fila();
        m_.ponCelda(SUB, f, texto(QStringLiteral("posicion")));
        m_.ponCelda(NOMBRE, f, texto(QStringLiteral("nomcuentacontable")));
        // PARCIAL is for reading only: the amount is already inside the major account's sums, and
        // adding it to the running sums would count it twice.
        m_.ponCelda(PARCIAL, f, MarcoReporte::Importe(q.field(QStringLiteral("importe")).asInt64()));
    }
}

// Prints the sums without resetting them; a caller that goes on with another entry calls
// `NuevoBloque` first.
int PolizaRejilla::SumasIguales() {
    const int f = m_.agregaFila();
    m_.ponNegrita(f, true, true);
    m_.ponCelda(NOMBRE, f, QStringLiteral("SUMAS IGUALES"));
    // The sums stand one column further right in the summary: DEBE is 4 where CARGOS is 3, HABER 5
    // where ABONOS is 4. The casts give both branches one type, as the names belong to different
    // enums.
    m_.ponCelda(d_ == Movimientos ? int(CARGOS) : int(DEBE), f, MarcoReporte::Importe(cargos_));
    m_.ponCelda(d_ == Movimientos ? int(ABONOS) : int(HABER), f, MarcoReporte::Importe(abonos_));
    return f;
}

QString PolizaRejilla::ConsultaResumen(const QString &desde) {
    return consulta(desde, false);
}

QString PolizaRejilla::ConsultaPorCuenta(const QString &desde) {
    return consulta(desde, true);
}

QString PolizaRejilla::consulta(const QString &desde, bool porCuenta) {
    // The movements are summed per account (and side) on the ledger itself
    // (its indexes answer the conditions); the accounts' names join the few
    // sums afterwards, and the major account's sums are window sums over
    // them: one query per entry, no second query per major account.  Summed
    // per side, each sum already is a debit or a credit: the side is told
    // once per sum, not once per ledger line.
    const QString mayor = QStringLiteral("CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable ELSE c.idctamayor END");
    const QString lado = porCuenta ? QString() : QStringLiteral(", conta.tipomovimiento");
    const auto deLado = [](const char *tipo, const QString &importe, const QString &movimiento) {
        return QStringLiteral("CASE WHEN upper(%1) = '%2' THEN %3 ELSE 0 END")
            .arg(movimiento, QLatin1String(tipo), importe);
    };
    QString sumasLado, cargo, abono;
    // Grouping by account alone loses the side, so debit and credit have to be split inside the
    // inner sum: an account with debits of 300 and credits of 100 gives one row with cargo 300 and
    // abono 100. In the summary the side is a grouping column, giving two rows, and the split can
    // wait until the outer query.
    if (porCuenta) {
        sumasLado = QStringLiteral(", CAST(SUM(%1) AS BIGINT) AS cargo, CAST(SUM(%2) AS BIGINT) AS abono")
                        .arg(deLado("CARGO", QStringLiteral("conta.importe"), QStringLiteral("conta.tipomovimiento")),
                             deLado("ABONO", QStringLiteral("conta.importe"), QStringLiteral("conta.tipomovimiento")));
        cargo = QStringLiteral("g.cargo");
        abono = QStringLiteral("g.abono");
    } else {
        cargo = deLado("CARGO", QStringLiteral("g.importe"), QStringLiteral("g.tipomovimiento"));
        abono = deLado("ABONO", QStringLiteral("g.importe"), QStringLiteral("g.tipomovimiento"));
    }
    // All eight pieces go in with a single `arg` call, so a percent sign inside `desde` is not
    // taken for a placeholder. `desde` must end where a GROUP BY may follow. The inner join drops
    // sums of accounts the chart lacks, while the left join keeps an account whose major account
    // is not found, with position 0 and empty names. Descending order on the side puts "Cargo"
    // before "Abono".
    return QStringLiteral(
               "SELECT %1 AS idctamayor, "
               "CASE WHEN c.esctamayor = 1 THEN c.posicion ELSE COALESCE(m.posicion, 0) END AS posicionctamayor, "
               "CASE WHEN c.esctamayor = 1 THEN c.numcuentacontable ELSE COALESCE(m.numcuentacontable, '') END "
               "AS numctamayor, "
               "CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable ELSE COALESCE(m.nomcuentacontable, '') END "
               "AS nomctamayor, "
               "c.idcuentacontable, c.posicion, c.nomcuentacontable, c.naturaleza%2, g.importe, "
               "CAST(SUM(%6) OVER (PARTITION BY %1) AS BIGINT) AS cargomayor, "
               "CAST(SUM(%7) OVER (PARTITION BY %1) AS BIGINT) AS abonomayor "
               "FROM (SELECT conta.idcuentacontable%3, "
               "CAST(SUM(conta.importe) AS BIGINT) AS importe%8 "
               "%4 GROUP BY conta.idcuentacontable%3) g "
               "JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable = g.idcuentacontable "
               "LEFT JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0 "
               "ORDER BY %5posicionctamayor, c.posicion, c.idcuentacontable")
        .arg(mayor, porCuenta ? QString() : QStringLiteral(", g.tipomovimiento"), lado, desde,
             porCuenta ? QStringLiteral("c.naturaleza, ") : QStringLiteral("g.tipomovimiento DESC, "), cargo, abono,
             sumasLado);
}

void PolizaRejilla::LlenaPolizaDeCierre(const QList<ModeloRejilla *> &rejillas, const QString &documento,
                                        int idTipoPoliza, int ejercicio, int mes) {
    // Every entry of the type found is summed into one grid; the branch is
    // a condition of the entries, the ledger lines follow them.
    QString desde = QStringLiteral(
        "FROM contabilidad conta WHERE conta.idempresa = :e AND conta.ejercicio = :y AND conta.documento = :doc "
        "AND conta.documentoref = '' AND conta.iddocumentoref = 0 AND conta.iddocumento IN "
        "(SELECT idpoliza FROM polizas WHERE idempresa = :e AND idsucursal = :s AND ejercicio = :y "
        "AND idtipopoliza = :t");
    // Closes the subquery's parenthesis in both cases. A month restricts the entries and their
    // ledger lines alike; 0 takes the whole year, and then `:m` does not exist in the text, which
    // is why its bind below has the same condition.
    desde += mes > 0 ? QStringLiteral(" AND mes = :m) AND conta.mes = :m") : QStringLiteral(")");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, ConsultaPorCuenta(desde));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("y"), ejercicio);
    q.bind(QStringLiteral("doc"), documento);
    q.bind(QStringLiteral("t"), idTipoPoliza);
    if (mes > 0) q.bind(QStringLiteral("m"), mes);
    for (ModeloRejilla *m : rejillas) {
        // Filling a grid reads the query to its end, so it is run again for each further grid,
        // with the values bound once above.
        if (q.active()) q.close();
        q.open();
        LlenaResumen(*m, q, true);
    }
}

ModeloRejilla *PolizaRejilla::PreparaMovimientos(MarcoReporte &marco, QTableView *g, const QString &empresa,
                                                 const QString &titulo) {
    QList<MarcoReporte::Encabezado> titulos;
    const QStringList e = Encabezados(Movimientos);
    // Row 2 is the last of the three title rows, right above the first row that `Limpia` removes.
    for (int c = 0; c < e.size(); ++c) titulos << MarcoReporte::Encabezado{2, c, e[c]};
    ModeloRejilla *p = marco.PreparaRejilla(g, e.size(), 3, empresa, titulo, titulos, Anchos(Movimientos));
    p->alineacion.insert(CARGOS, Qt::AlignRight);
    p->alineacion.insert(ABONOS, Qt::AlignRight);
    return p;
}

void PolizaRejilla::PreparaResumen(MarcoReporte &marco, QTableView *g, const QString &empresa, const QString &titulo) {
    QList<MarcoReporte::Encabezado> titulos;
    const QStringList e = Encabezados(Resumen);
    for (int c = 0; c < e.size(); ++c) titulos << MarcoReporte::Encabezado{2, c, e[c]};
    ModeloRejilla *p = marco.PreparaRejilla(g, e.size(), 3, empresa, titulo, titulos, Anchos(Resumen));
    for (int c : {PARCIAL, DEBE, HABER}) p->alineacion.insert(c, Qt::AlignRight);
    using M = MarcoReporte;
    // The row count is asked at each call, so the closing row is found however many rows a fill
    // has left. Title rows are tested first: in a grid holding nothing else, the last row is a
    // title row and keeps its full box. In the body only CTA draws a left border, since every
    // other column has its neighbour's right one.
    marco.PonBordes(g, [p](int col, int fila) {
        if (fila < 3) return int(M::Todos);
        if (fila == p->rowCount() - 1) return col >= DEBE ? M::Arriba | M::Abajo : int(M::Arriba);
        return col == CTA ? M::Izquierda | M::Derecha : int(M::Derecha);
    });
}
