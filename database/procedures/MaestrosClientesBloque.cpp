// Many new sales customers in one call: the spreadsheet import's blocks.
// Each customer is the row stpAltaClientes writes (the same columns from the
// same parameters), with its RFC register row and its subaccount under
// CLIENTES (CLIENTES DOLARES) with the subaccount's register and entity rows.
// The checks of stpAltaClientes are made for the whole block with a few
// reads instead of a dozen statements per customer; a customer that does not
// clear one refuses the block with that check's code (and its place in
// pCliente), and the caller then takes the block back and sends its
// customers one by one, each judged by stpAltaClientes itself.  The block
// is never more lenient than the single call: what it cannot tell apart
// (two customers of the block under one number or one name) it refuses.
#include "database/procedures/MaestrosClientes.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/DbError.h"
#include "platform/db/SerialSequence.h"
#include "platform/db/ValuePack.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace qv::procedures::maestros {
namespace {

using K = db::ParamKind;

// The major account a block's customers hang from, read once.
struct Mayor {
    qint64 id = 0;
    QVariant empresa, naturaleza, tipo, titulo;
    int nivel = 0;
    QString numero;
};

// One customer of the block: its columns and what its checks and rows need.
struct Nuevo {
    Fila fila;
    QVariant empresa, moneda, usuario;
    QString tipo, nombre, claveNombre, claveRFC, tipoPersona;
    qint64 numero = 0;
    int mayor = -1;
    qint64 idrfc = 0, idcuenta = 0, idregistro = 0, idcliente = 0;
};

// A refusal of the block: the code of stpAltaClientes and the customer's place (from 1).
struct Rechazo {
    int codigo;
    std::size_t cliente;
};

// The keys as one PostgreSQL array value ({"A","B"}: each quoted, its
// quotes and backslashes escaped), bound as a text and cast by the statement.
QString arregloPg(const QStringList &claves) {
    QString t;
    t.reserve(claves.size() * 32 + 2);
    t += u'{';
    for (qsizetype k = 0; k < claves.size(); ++k) {
        if (k > 0) t += u',';
        t += u'"';
        for (const QChar ch : claves[k]) {
            if (ch == u'"' || ch == u'\\') t += u'\\';
            t += ch;
        }
        t += u'"';
    }
    t += u'}';
    return t;
}

// Runs `texto` over the keys, `%1` the keys' condition and `antes` the
// placeholders before it; `lee` binds the others and reads.  On PostgreSQL
// the block's keys go as one array in one statement planned for its values
// at each run, so a block costs at most one pass over the table whatever the
// statistics say (a run's new rows have none, and an analysis of the tables
// while empty tells of none): a plan kept for any array would compare every
// row with each key in turn instead of looking the keys up.  On SQLite in
// pieces of at most 500 (the text of a full piece is prepared once), each
// key through the index.
template <class Fn>
void porClaves(db::Connection &c, const QStringList &claves, const QString &texto, int antes, Fn &&lee) {
    if (claves.isEmpty()) return;
    if (c.engine() == db::Engine::PostgreSQL) {
        db::Query q(c, texto.arg(QStringLiteral("= ANY(CAST(:claves AS text[]))")));
        q.bindAt(antes, arregloPg(claves));
        lee(q);
        return;
    }
    constexpr qsizetype pieza = 500;
    for (qsizetype desde = 0; desde < claves.size(); desde += pieza) {
        const qsizetype n = std::min(pieza, claves.size() - desde);
        QStringList marcas;
        for (qsizetype k = 0; k < n; ++k) marcas << QStringLiteral(":k%1").arg(k);
        db::Query q(c, texto.arg(QStringLiteral("IN (") + marcas.join(QStringLiteral(", ")) + u')'));
        for (qsizetype k = 0; k < n; ++k) q.bindAt(antes + int(k), claves[desde + k]);
        lee(q);
    }
}

QVariant columna(const Fila &f, const char *c) {
    return de(f, c);
}

// The values of a customer's clientes row (`columnas` in the order of the
// first customer's row), with its RFC row and subaccount.
QVariantList valoresCliente(const Nuevo &n) {
    QVariantList v;
    v.reserve(qsizetype(n.fila.size()) + 2);
    for (const auto &[c, x] : n.fila) v << x;
    v << n.idrfc << n.idcuenta;
    return v;
}

class Bloque {
public:
    Bloque(db::Connection &c, std::vector<Nuevo> &nuevos) : c_(c), n_(nuevos) {}

    // The checks of stpAltaClientes over the block; the first refusal, if any.
    std::optional<Rechazo> revisa();
    // The rows of the block (after revisa); throws DbError on a refusal.
    void escribe();

private:
    std::optional<Rechazo> mayores();
    std::optional<Rechazo> numeros();
    std::optional<Rechazo> subcuentas();
    void rfcs();
    void escribeEnLinea();  // PostgreSQL: ids reserved, each table in one COPY
    void escribeUnoAUno();  // SQLite: each row by its prepared statement
    std::vector<qint64> ids(const QString &tabla, const QString &columna, qsizetype cuantos);
    void marcaRFCs();
    Fila filaSubcuenta(const Nuevo &n) const;

    db::Connection &c_;
    std::vector<Nuevo> &n_;
    std::vector<Mayor> mayores_;
    QHash<QString, qint64> rfcExistentes_;  // RFC key → the register row's id
    QStringList rfcNuevos_;                 // in the order of their first customer
};

std::optional<Rechazo> Bloque::mayores() {
    QHash<QString, int> porMoneda;
    for (std::size_t k = 0; k < n_.size(); ++k) {
        Nuevo &n = n_[k];
        const QString clave = n.empresa.toString() + u'|' + n.moneda.toString();
        if (const auto it = porMoneda.constFind(clave); it != porMoneda.constEnd()) {
            n.mayor = *it;
            if (n.mayor < 0) return Rechazo{codigosAlta.sinMayor, k};
            continue;
        }
        // The currency must exist, and its kind tells the major account.
        if (n.moneda.toLongLong() <= 0) return Rechazo{codigosAlta.sinMoneda, k};
        db::Query m(c_, QStringLiteral("SELECT tipomoneda FROM monedas WHERE idmoneda = :m"));
        m.bind(QStringLiteral("m"), n.moneda);
        m.open();
        if (m.eof()) return Rechazo{codigosAlta.sinMoneda, k};
        m.close();
        const qint64 id = cuentaMayor(
            c_, n.empresa, esDolares(c_, n.moneda) ? QStringLiteral("CLIENTES DOLARES") : QStringLiteral("CLIENTES"));
        if (id <= 0) return Rechazo{codigosAlta.sinMayor, k};
        db::Query q(c_, QStringLiteral("SELECT idempresa, nivelcuenta, numcuentacontable, naturaleza, tipocuenta, "
                                       "idctatitulo FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :m"));
        q.bind(QStringLiteral("m"), id);
        q.open();
        if (q.eof()) return Rechazo{codigosAlta.noActualizado, k};
        Mayor y;
        y.id = id;
        y.empresa = q.field(QStringLiteral("idempresa")).value();
        y.nivel = q.field(QStringLiteral("nivelcuenta")).asInteger() + 1;
        y.numero = q.field(QStringLiteral("numcuentacontable")).asString();
        y.naturaleza = q.field(QStringLiteral("naturaleza")).value();
        y.tipo = q.field(QStringLiteral("tipocuenta")).value();
        y.titulo = q.field(QStringLiteral("idctatitulo")).value();
        q.close();
        n.mayor = int(mayores_.size());
        porMoneda.insert(clave, n.mayor);
        mayores_.push_back(std::move(y));
    }
    return std::nullopt;
}

// No number taken by a customer of the same company, type and currency, and
// no number twice in the block.
std::optional<Rechazo> Bloque::numeros() {
    QHash<QString, std::vector<std::size_t>> grupos;
    for (std::size_t k = 0; k < n_.size(); ++k)
        grupos[n_[k].empresa.toString() + u'|' + n_[k].tipo + u'|' + n_[k].moneda.toString()].push_back(k);
    db::Query q(c_, QStringLiteral("SELECT numcliente FROM clientes WHERE idempresa = :e AND tipocliente = :t "
                                   "AND idmoneda = :m AND numcliente >= :a AND numcliente <= :b AND numcliente > 0"));
    for (const std::vector<std::size_t> &g : std::as_const(grupos)) {
        const Nuevo &primero = n_[g.front()];
        qint64 a = primero.numero, b = primero.numero;
        QSet<qint64> vistos;
        for (const std::size_t k : g) {
            if (vistos.contains(n_[k].numero)) return Rechazo{codigosAlta.numeroRepetido, k};
            vistos.insert(n_[k].numero);
            a = std::min(a, n_[k].numero);
            b = std::max(b, n_[k].numero);
        }
        QSet<qint64> tomados;
        q.bind(QStringLiteral("e"), primero.empresa)
            .bind(QStringLiteral("t"), primero.tipo)
            .bind(QStringLiteral("m"), primero.moneda)
            .bind(QStringLiteral("a"), a)
            .bind(QStringLiteral("b"), b);
        for (q.open(); !q.eof(); q.next()) tomados.insert(q.value(0).toLongLong());
        q.close();
        for (const std::size_t k : g)
            if (tomados.contains(n_[k].numero)) return Rechazo{codigosAlta.numeroRepetido, k};
    }
    return std::nullopt;
}

// The subaccount's place (the number) and name free under the major
// account, and neither twice in the block.
std::optional<Rechazo> Bloque::subcuentas() {
    for (int y = 0; y < int(mayores_.size()); ++y) {
        std::vector<std::size_t> suyos;
        QSet<qint64> posiciones;
        QHash<QString, std::size_t> nombres;
        qint64 a = 0, b = 0;
        for (std::size_t k = 0; k < n_.size(); ++k) {
            if (n_[k].mayor != y) continue;
            const Nuevo &n = n_[k];
            if (posiciones.contains(n.numero)) return Rechazo{codigosAlta.numeroRepetido, k};
            if (nombres.contains(n.claveNombre)) return Rechazo{codigosAlta.nombreRepetido, k};
            if (suyos.empty()) a = b = n.numero;
            a = std::min(a, n.numero);
            b = std::max(b, n.numero);
            posiciones.insert(n.numero);
            nombres.insert(n.claveNombre, k);
            suyos.push_back(k);
        }
        if (suyos.empty()) continue;
        const qint64 idMayor = mayores_[std::size_t(y)].id;
        db::Query q(c_, QStringLiteral("SELECT posicion FROM \"catalogo cuentas contables\" WHERE idctamayor = :m "
                                       "AND esctamayor = 0 AND posicion >= :a AND posicion <= :b"));
        q.bind(QStringLiteral("m"), idMayor).bind(QStringLiteral("a"), a).bind(QStringLiteral("b"), b);
        for (q.open(); !q.eof(); q.next())
            if (posiciones.contains(q.value(0).toLongLong()))
                for (const std::size_t k : suyos)
                    if (n_[k].numero == q.value(0).toLongLong()) return Rechazo{codigosAlta.numeroRepetido, k};
        q.close();
        std::optional<Rechazo> ocupado;
        porClaves(c_, QStringList(nombres.keyBegin(), nombres.keyEnd()),
                  QStringLiteral("SELECT upper(trim(nomcuentacontable)) AS n FROM \"catalogo cuentas contables\" "
                                 "WHERE idctamayor = :m AND esctamayor = 0 AND upper(trim(nomcuentacontable)) %1"),
                  1, [&](db::Query &nq) {
                      if (ocupado) return;
                      nq.bind(QStringLiteral("m"), idMayor);
                      // Any row is a name taken; the customer named is the
                      // first of the block that has it.
                      for (nq.open(); !nq.eof(); nq.next()) {
                          const auto it = nombres.constFind(nq.value(0).toString());
                          const std::size_t k = it != nombres.constEnd() ? *it : suyos.front();
                          if (!ocupado) ocupado = Rechazo{codigosAlta.nombreRepetido, k};
                          ocupado->cliente = std::min(ocupado->cliente, k);
                      }
                  });
        if (ocupado) return ocupado;
    }
    return std::nullopt;
}

// The RFC register rows the block's customers take: the ones there already
// (the same comparison as the single call's, trimmed and in capitals on
// both sides) and the ones to create, once per RFC.
void Bloque::rfcs() {
    QStringList claves;
    QSet<QString> vistas;
    for (const Nuevo &n : n_)
        if (!n.claveRFC.isEmpty() && !vistas.contains(n.claveRFC)) {
            vistas.insert(n.claveRFC);
            claves << n.claveRFC;
        }
    porClaves(c_, claves,
              QStringLiteral("SELECT MIN(idrfc) AS id, upper(trim(rfc)) AS r FROM rfc WHERE upper(trim(rfc)) %1 "
                             "GROUP BY upper(trim(rfc))"),
              0, [&](db::Query &q) {
                  for (q.open(); !q.eof(); q.next())
                      rfcExistentes_.insert(q.value(1).toString(), q.value(0).toLongLong());
              });
    for (const QString &clave : std::as_const(claves))
        if (!rfcExistentes_.contains(clave)) rfcNuevos_ << clave;
}

std::optional<Rechazo> Bloque::revisa() {
    if (auto r = mayores()) return r;
    if (auto r = numeros()) return r;
    if (auto r = subcuentas()) return r;
    rfcs();
    return std::nullopt;
}

Fila Bloque::filaSubcuenta(const Nuevo &n) const {
    const Mayor &y = mayores_[std::size_t(n.mayor)];
    return {{QStringLiteral("idempresa"), y.empresa},
            {QStringLiteral("idsucursal"), 0},
            {QStringLiteral("nivelcuenta"), y.nivel},
            {QStringLiteral("numnivel"), n.numero},
            {QStringLiteral("posicion"), n.numero},
            {QStringLiteral("numcuentacontable"), y.numero + u'-' + QString::number(1000 + n.numero)},
            {QStringLiteral("nomcuentacontable"), n.nombre},
            {QStringLiteral("nomcuentafijo"), n.nombre},
            {QStringLiteral("naturaleza"), y.naturaleza},
            {QStringLiteral("tipocuenta"), y.tipo},
            {QStringLiteral("idantecesor"), y.id},
            {QStringLiteral("idctamayor"), y.id},
            {QStringLiteral("idctatitulo"), y.titulo},
            {QStringLiteral("esctamayor"), 0},
            {QStringLiteral("esctatitulo"), 0},
            {QStringLiteral("esfiscal"), 1}};
}

// The RFC rows already there are marked as customers' (as the single call does).
const QString marcaRFC = QStringLiteral(
    "UPDATE rfc SET esproveedor = CASE WHEN :p = 1 THEN 1 ELSE esproveedor END, "
    "escliente = CASE WHEN :c = 1 THEN 1 ELSE escliente END WHERE idrfc = :i");

void Bloque::marcaRFCs() {
    if (rfcExistentes_.isEmpty()) return;
    db::Query u(c_, marcaRFC);
    for (auto it = rfcExistentes_.cbegin(); it != rfcExistentes_.cend(); ++it) {
        u.bind(QStringLiteral("p"), 0).bind(QStringLiteral("c"), 1).bind(QStringLiteral("i"), it.value());
        u.exec();
    }
}

std::vector<qint64> Bloque::ids(const QString &tabla, const QString &columna, qsizetype cuantos) {
    std::vector<qint64> v;
    if (cuantos <= 0) return v;
    v.reserve(std::size_t(cuantos));
    // The sequence as this session names it (db::serialSequence): looked up
    // once a session, not at every block.
    db::Query q(c_, QStringLiteral("SELECT nextval(%1) AS id FROM generate_series(1, :n)")
                        .arg(db::serialSequence(c_, tabla, columna)));
    q.bind(QStringLiteral("n"), qint64(cuantos));
    q.setFetchWhole(true);
    for (q.open(); !q.eof(); q.next()) v.push_back(q.value(0).toLongLong());
    if (qsizetype(v.size()) != cuantos)
        throw db::DbError(QStringLiteral("No se reservaron los registros de %1.").arg(tabla));
    return v;
}

void Bloque::escribeEnLinea() {
    const qsizetype n = qsizetype(n_.size());
    const std::vector<qint64> idsRfc = ids(QStringLiteral("rfc"), QStringLiteral("idrfc"), rfcNuevos_.size());
    const std::vector<qint64> idsCuenta =
        ids(QStringLiteral("catalogo cuentas contables"), QStringLiteral("idcuentacontable"), n);
    const std::vector<qint64> idsRegistro =
        ids(QStringLiteral("cuentas contables registro"), QStringLiteral("idcuentacontableregistro"), n);
    const std::vector<qint64> idsCliente = ids(QStringLiteral("clientes"), QStringLiteral("idcliente"), n);
    const std::vector<qint64> idsEntidad =
        ids(QStringLiteral("cuentas contables entidades"), QStringLiteral("idcuentaentidad"), n);
    QHash<QString, qint64> rfcCreados;
    {
        db::BulkInsert carga(
            c_, QStringLiteral("rfc"),
            {QStringLiteral("idrfc"), QStringLiteral("rfc"), QStringLiteral("nombre"), QStringLiteral("tipopersona"),
             QStringLiteral("esproveedor"), QStringLiteral("escliente"), QStringLiteral("usuario")});
        for (const Nuevo &c : n_) {
            if (c.claveRFC.isEmpty() || rfcExistentes_.contains(c.claveRFC) || rfcCreados.contains(c.claveRFC))
                continue;
            const qint64 id = idsRfc[std::size_t(rfcCreados.size())];
            rfcCreados.insert(c.claveRFC, id);
            carga.add({id, c.claveRFC, c.nombre, c.tipoPersona, 0, 1, c.usuario});
        }
        carga.finish();
    }
    marcaRFCs();
    const QString ahoraMismo = ahora();
    for (qsizetype k = 0; k < n; ++k) {
        Nuevo &c = n_[std::size_t(k)];
        c.idrfc = c.claveRFC.isEmpty() ? 0 : rfcExistentes_.value(c.claveRFC, rfcCreados.value(c.claveRFC));
        c.idcuenta = idsCuenta[std::size_t(k)];
        c.idregistro = idsRegistro[std::size_t(k)];
        c.idcliente = idsCliente[std::size_t(k)];
    }
    {
        QStringList columnas{QStringLiteral("idcuentacontable")};
        for (const auto &[col, v] : filaSubcuenta(n_.front())) columnas << col;
        columnas << QStringLiteral("idcuentacontableregistro");
        db::BulkInsert carga(c_, QStringLiteral("catalogo cuentas contables"), columnas);
        for (const Nuevo &c : n_) {
            QVariantList v{c.idcuenta};
            for (const auto &[col, x] : filaSubcuenta(c)) v << x;
            v << c.idregistro;
            carga.add(v);
        }
        carga.finish();
    }
    {
        db::BulkInsert carga(c_, QStringLiteral("cuentas contables registro"),
                             {QStringLiteral("idcuentacontableregistro"), QStringLiteral("idcuentacontable"),
                              QStringLiteral("tiporegistro"), QStringLiteral("fecharegistro")});
        for (const Nuevo &c : n_) carga.add({c.idregistro, c.idcuenta, QStringLiteral("Alta"), ahoraMismo});
        carga.finish();
    }
    {
        QStringList columnas{QStringLiteral("idcliente")};
        for (const auto &[col, v] : n_.front().fila) columnas << col;
        columnas << QStringLiteral("idrfc") << QStringLiteral("idcuentacontable");
        db::BulkInsert carga(c_, QStringLiteral("clientes"), columnas);
        for (const Nuevo &c : n_) carga.add(QVariantList{c.idcliente} + valoresCliente(c));
        carga.finish();
    }
    {
        db::BulkInsert carga(c_, QStringLiteral("cuentas contables entidades"),
                             {QStringLiteral("idcuentaentidad"), QStringLiteral("idcuentacontable"),
                              QStringLiteral("identidad"), QStringLiteral("nomentidad")});
        for (qsizetype k = 0; k < n; ++k) {
            const Nuevo &c = n_[std::size_t(k)];
            carga.add({idsEntidad[std::size_t(k)], c.idcuenta, c.idcliente, QStringLiteral("Cliente")});
        }
        carga.finish();
    }
}

// An INSERT of the columns (SQLite: its id is the rowid).
QString insercion(const QString &tabla, const QStringList &columnas, const QString &) {
    QStringList marcas;
    for (qsizetype k = 0; k < columnas.size(); ++k) marcas << QStringLiteral(":v%1").arg(k);
    return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(tabla, columnas.join(u','), marcas.join(u','));
}

qint64 inserta(db::Query &q, const QVariantList &valores, const QString &) {
    for (qsizetype k = 0; k < valores.size(); ++k) q.bindAt(int(k), valores[k]);
    const qint64 nuevo = q.execRowId();
    if (nuevo <= 0) throw db::DbError(QStringLiteral("No se pudo insertar el registro del Cliente."));
    return nuevo;
}

void Bloque::escribeUnoAUno() {
    const QString idRfc = QStringLiteral("idrfc"), idCuenta = QStringLiteral("idcuentacontable"),
                  idRegistro = QStringLiteral("idcuentacontableregistro"), idCliente = QStringLiteral("idcliente"),
                  idEntidad = QStringLiteral("idcuentaentidad");
    db::Query rfc(c_, insercion(QStringLiteral("rfc"),
                                {QStringLiteral("rfc"), QStringLiteral("nombre"), QStringLiteral("tipopersona"),
                                 QStringLiteral("esproveedor"), QStringLiteral("escliente"), QStringLiteral("usuario")},
                                idRfc));
    QStringList columnasCuenta;
    for (const auto &[col, v] : filaSubcuenta(n_.front())) columnasCuenta << col;
    db::Query cuenta(c_, insercion(QStringLiteral("catalogo cuentas contables"), columnasCuenta, idCuenta));
    db::Query registro(
        c_, insercion(QStringLiteral("cuentas contables registro"),
                      {idCuenta, QStringLiteral("tiporegistro"), QStringLiteral("fecharegistro")}, idRegistro));
    db::Query enlaza(c_, QStringLiteral("UPDATE \"catalogo cuentas contables\" SET idcuentacontableregistro = :r "
                                        "WHERE idcuentacontable = :c"));
    QStringList columnasCliente;
    for (const auto &[col, v] : n_.front().fila) columnasCliente << col;
    columnasCliente << idRfc << idCuenta;
    db::Query cliente(c_, insercion(QStringLiteral("clientes"), columnasCliente, idCliente));
    db::Query entidad(c_, insercion(QStringLiteral("cuentas contables entidades"),
                                    {idCuenta, QStringLiteral("identidad"), QStringLiteral("nomentidad")}, idEntidad));
    marcaRFCs();
    // Table by table (each table's pages in turn, not six tables' for every
    // customer), each row once its ids are known.
    QHash<QString, qint64> rfcCreados;
    for (Nuevo &c : n_) {
        if (c.claveRFC.isEmpty()) {
            c.idrfc = 0;
        } else if (const auto e = rfcExistentes_.constFind(c.claveRFC); e != rfcExistentes_.constEnd()) {
            c.idrfc = *e;
        } else if (const auto n = rfcCreados.constFind(c.claveRFC); n != rfcCreados.constEnd()) {
            c.idrfc = *n;
        } else {
            c.idrfc = inserta(rfc, {c.claveRFC, c.nombre, c.tipoPersona, 0, 1, c.usuario}, idRfc);
            rfcCreados.insert(c.claveRFC, c.idrfc);
        }
    }
    for (Nuevo &c : n_) {
        QVariantList v;
        for (const auto &[col, x] : filaSubcuenta(c)) v << x;
        c.idcuenta = inserta(cuenta, v, idCuenta);
    }
    const QString ahoraMismo = ahora();
    for (Nuevo &c : n_) c.idregistro = inserta(registro, {c.idcuenta, QStringLiteral("Alta"), ahoraMismo}, idRegistro);
    for (const Nuevo &c : n_) {
        enlaza.bind(QStringLiteral("r"), c.idregistro).bind(QStringLiteral("c"), c.idcuenta);
        if (enlaza.exec() != 1) throw db::DbError(QStringLiteral("No se pudo actualizar el registro del cliente."));
    }
    for (Nuevo &c : n_) c.idcliente = inserta(cliente, valoresCliente(c), idCliente);
    for (const Nuevo &c : n_) inserta(entidad, {c.idcuenta, c.idcliente, QStringLiteral("Cliente")}, idEntidad);
}

void Bloque::escribe() {
    if (c_.engine() == db::Engine::PostgreSQL)
        escribeEnLinea();
    else
        escribeUnoAUno();
}

// pClientes (db::PackWriter): a count, the normalised names of the
// parameters of stpAltaClientes, then per customer the list of their values
// in that order, in their stored forms (Tfunc::AltaClientesBloque,
// LlamadasEmpacadas).
// Answers the number of customers written, or a code of stpAltaClientes
// with the refused customer's place (from 1) in pCliente; nothing is written
// then.
int altaClientesBloque(db::ProcContext &ctx) {
    const auto info = db::ProcedureRegistry::instance().find(QStringLiteral("stpAltaClientes;1"));
    db::PackReader in(ctx.value(QStringLiteral("pClientes")).toByteArray());
    const quint32 cuantos = in.count();
    const QStringList nombres = in.strings();
    if (!info || !in.ok()) {
        ctx.setOutput(QStringLiteral("pCliente"), 0);
        return codigosAlta.noInsertado;
    }
    if (cuantos == 0) return 0;
    std::vector<Nuevo> nuevos;
    nuevos.reserve(std::min<quint32>(cuantos, 100000));
    const auto rechaza = [&](const Rechazo &r) {
        ctx.setOutput(QStringLiteral("pCliente"), int(r.cliente + 1));
        return r.codigo;
    };
    // One customer's values at a time, placed by declared position (the
    // names looked up once).
    const db::NamedOrder orden(*info, nombres);
    db::ParamValues valores;
    QVariantList v;
    db::MemTable sinFilas;
    for (quint32 i = 0; i < cuantos; ++i) {
        v = in.list();
        if (!in.ok() || v.size() != nombres.size()) {
            ctx.setOutput(QStringLiteral("pCliente"), int(i + 1));
            return codigosAlta.noInsertado;
        }
        valores = orden.place(v);
        db::ProcContext delCliente(ctx.conn, *info, valores, sinFilas);
        Nuevo n;
        n.fila = filaAltaClientes(delCliente);
        n.tipo = columna(n.fila, "tipocliente").toString().trimmed();
        for (auto &[c, x] : n.fila)
            if (c == QLatin1String("tipocliente")) x = n.tipo;
        // Senders and receivers are numbered and refused by rules of their
        // own: one at a time.
        if (n.tipo.compare(QLatin1String("Cliente"), Qt::CaseInsensitive) != 0)
            return rechaza({codigosAlta.noInsertado, nuevos.size()});
        n.empresa = columna(n.fila, "idempresa");
        n.moneda = columna(n.fila, "idmoneda");
        n.usuario = columna(n.fila, "usuario");
        n.numero = columna(n.fila, "numcliente").toLongLong();
        if (n.numero <= 0) return rechaza({codigosAlta.numeroNoPositivo, nuevos.size()});
        n.nombre = columna(n.fila, "nomcliente").toString();
        n.claveNombre = n.nombre.trimmed().toUpper();
        n.claveRFC = columna(n.fila, "rfc").toString().trimmed().toUpper();
        n.tipoPersona = columna(n.fila, "tipopersona").toString();
        nuevos.push_back(std::move(n));
    }
    Bloque bloque(ctx.conn, nuevos);
    if (const auto r = bloque.revisa()) return rechaza(*r);
    QString error;
    if (!ctx.attempt([&] { bloque.escribe(); }, &error)) return rechaza({codigosAlta.noInsertado, 0});
    return int(nuevos.size());
}

}  // namespace

void registraAltaClientesBloque(db::ProcedureRegistry &registro) {
    registro.add(QStringLiteral("stpAltaClientesBloque;1"),
                 {{"pClientes", K::Blob}, {"pCliente", K::Integer, db::ParamDir::Out}}, altaClientesBloque);
}

}  // namespace qv::procedures::maestros
