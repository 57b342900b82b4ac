#include "accounting/supervision/PolizaRejilla.h"

#include "accounting/reportes/MarcoReporte.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"

PolizaRejilla::PolizaRejilla(ModeloRejilla &modelo, Disposicion disposicion) : m_(modelo), d_(disposicion) {}

QStringList PolizaRejilla::Encabezados(Disposicion d) {
    if (d == Movimientos)
        return {QStringLiteral("CTA"), QStringLiteral("SUB"), QStringLiteral("NOMBRE DE CUENTA"),
                QStringLiteral("CARGOS"), QStringLiteral("ABONOS")};
    return {QStringLiteral("CTA"),     QStringLiteral("SUB"),  QStringLiteral("NOMBRE DE CUENTA"),
            QStringLiteral("PARCIAL"), QStringLiteral("DEBE"), QStringLiteral("HABER")};
}

QList<int> PolizaRejilla::Anchos(Disposicion d) {
    return d == Movimientos ? QList<int>{50, 50, 300, 100, 100} : QList<int>{50, 50, 280, 90, 90, 90};
}

void PolizaRejilla::Limpia() {
    m_.recorta(3);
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

void PolizaRejilla::Movimiento(const Mov &mov, bool mayorPorId) {
    const QString mayor = mayorPorId ? QString::number(mov.idMayor) : mov.nomMayor;
    int f;
    if (mayor != mayorAnterior_) {
        mayorAnterior_ = mayor;
        f = fila(true);
        m_.ponCelda(CTA, f, mov.numMayor);
        m_.ponCelda(NOMBRE, f, mov.nomMayor);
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
    const auto texto = [&q](const QString &c) { return q.field(c).asString(); };
    for (; !q.eof(); q.next()) {
        const qint64 posicion = q.field(QStringLiteral("posicionctamayor")).asInt64();
        if (posicion != posicionAnterior_) {
            posicionAnterior_ = posicion;
            const int f = fila(true);
            const QString nombre = texto(QStringLiteral("nomctamayor"));
            m_.ponCelda(CTA, f, QString::number(posicion));
            m_.ponCelda(NOMBRE, f, nombre);
            // A major account that comes back among the credits keeps its
            // sums in its first row only, so they are counted once.
            if (!mayoresEscritos_.contains(nombre)) {
                mayoresEscritos_.insert(nombre);
                const qint64 cargo = q.field(QStringLiteral("cargomayor")).asInt64();
                const qint64 abono = q.field(QStringLiteral("abonomayor")).asInt64();
                if (cargo > 0) m_.ponCelda(DEBE, f, MarcoReporte::Importe(cargo));
                if (abono > 0) m_.ponCelda(HABER, f, MarcoReporte::Importe(abono));
                cargos_ += cargo;
                abonos_ += abono;
            }
        }
        const int f = fila();
        m_.ponCelda(SUB, f, texto(QStringLiteral("posicion")));
        m_.ponCelda(NOMBRE, f, texto(QStringLiteral("nomcuentacontable")));
        m_.ponCelda(PARCIAL, f, MarcoReporte::Importe(q.field(QStringLiteral("importe")).asInt64()));
    }
}

int PolizaRejilla::SumasIguales() {
    const int f = m_.agregaFila();
    m_.ponNegrita(f, true, true);
    m_.ponCelda(NOMBRE, f, QStringLiteral("SUMAS IGUALES"));
    m_.ponCelda(d_ == Movimientos ? CARGOS : DEBE, f, MarcoReporte::Importe(cargos_));
    m_.ponCelda(d_ == Movimientos ? ABONOS : HABER, f, MarcoReporte::Importe(abonos_));
    return f;
}

QString PolizaRejilla::ConsultaResumen(const QString &desde) {
    // The movements are summed per account and side on the ledger itself
    // (its indexes answer the conditions); the accounts' names join the few
    // sums afterwards, and the major account's sums are window sums over
    // them: one query per entry, no second query per major account.
    return QStringLiteral(
               "SELECT CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable ELSE c.idctamayor END AS idctamayor, "
               "CASE WHEN c.esctamayor = 1 THEN c.posicion ELSE COALESCE(m.posicion, 0) END AS posicionctamayor, "
               "CASE WHEN c.esctamayor = 1 THEN c.numcuentacontable ELSE COALESCE(m.numcuentacontable, '') END "
               "AS numctamayor, "
               "CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable ELSE COALESCE(m.nomcuentacontable, '') END "
               "AS nomctamayor, "
               "c.idcuentacontable, c.posicion, c.nomcuentacontable, g.tipomovimiento, g.importe, "
               "CAST(SUM(g.cargo) OVER (PARTITION BY CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable "
               "ELSE c.idctamayor END) AS BIGINT) AS cargomayor, "
               "CAST(SUM(g.abono) OVER (PARTITION BY CASE WHEN c.esctamayor = 1 THEN c.idcuentacontable "
               "ELSE c.idctamayor END) AS BIGINT) AS abonomayor "
               "FROM (SELECT conta.idcuentacontable, conta.tipomovimiento, "
               "CAST(SUM(conta.importe) AS BIGINT) AS importe, "
               "CAST(SUM(CASE WHEN upper(conta.tipomovimiento) = 'CARGO' THEN conta.importe ELSE 0 END) AS BIGINT) "
               "AS cargo, "
               "CAST(SUM(CASE WHEN upper(conta.tipomovimiento) = 'ABONO' THEN conta.importe ELSE 0 END) AS BIGINT) "
               "AS abono "
               "%1 GROUP BY conta.idcuentacontable, conta.tipomovimiento) g "
               "JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable = g.idcuentacontable "
               "LEFT JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0 "
               "ORDER BY g.tipomovimiento DESC, posicionctamayor, c.posicion, c.idcuentacontable")
        .arg(desde);
}

ModeloRejilla *PolizaRejilla::PreparaMovimientos(MarcoReporte &marco, QTableView *g, const QString &empresa,
                                                 const QString &titulo) {
    QList<MarcoReporte::Encabezado> titulos;
    const QStringList e = Encabezados(Movimientos);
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
    marco.PonBordes(g, [p](int col, int fila) {
        if (fila < 3) return int(M::Todos);
        if (fila == p->rowCount() - 1) return col >= DEBE ? M::Arriba | M::Abajo : int(M::Arriba);
        return col == CTA ? M::Izquierda | M::Derecha : int(M::Derecha);
    });
}
