#pragma once

// Helpers of the master-record procedures (customers, suppliers, salesmen,
// products, freight catalogues): existence questions, the RFC register row
// of a party and the party's subaccount under its major account.
#include "database/procedures/ContabilidadComun.h"

#include <QDateTime>
#include <QHash>
#include <vector>

namespace qv::procedures::maestros {

using conta::ejecuta;
using conta::inserta;
using conta::valor;

using conta::Fila;
using conta::insertaFila;

// The declared parameters as column values: parameter pX goes to column x
// (lower case), unless `columnas` names it otherwise.  The texts of a
// parameter and its column are made once per literal, not once per call: a
// block of thousands of rows builds each row without building its names.
inline Fila filaDeParametros(db::ProcContext &ctx, std::initializer_list<const char *> parametros,
                             std::initializer_list<std::pair<const char *, const char *>> columnas = {}) {
    struct Nombres {
        QString parametro, columna;
    };
    static thread_local QHash<const char *, Nombres> porLiteral;
    Fila fila;
    fila.reserve(parametros.size());
    for (const char *p : parametros) {
        auto it = porLiteral.constFind(p);
        if (it == porLiteral.constEnd())
            it = porLiteral.insert(p, {QString::fromLatin1(p), QString::fromLatin1(p).mid(1).toLower()});
        QString col = it->columna;
        for (const auto &[par, c] : columnas)
            if (qstrcmp(par, p) == 0) col = QString::fromLatin1(c);
        fila.emplace_back(std::move(col), ctx.value(it->parametro));
    }
    return fila;
}

// The value of a column of a row (null when the row has no such column).
inline QVariant de(const Fila &fila, const char *columna) {
    for (const auto &[c, v] : fila)
        if (c == QLatin1String(columna)) return v;
    return {};
}

inline QString ahora() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// True when the statement (a COUNT) gives more than 0.
inline bool existe(db::Connection &c, const QString &sql,
                   std::initializer_list<std::pair<const char *, QVariant>> params = {}) {
    return valor(c, sql, params, 0).toLongLong() > 0;
}

// The id of the RFC register row of a tax id (trimmed, upper-cased on both
// sides), created when missing and marked as a customer's or supplier's.
inline qint64 registroRFC(db::ProcContext &ctx, const QString &rfc, const QString &nombre, const QString &tipoPersona,
                          bool esProveedor, bool esCliente, const QVariant &usuario) {
    const QString clave = rfc.trimmed().toUpper();
    if (clave.isEmpty()) return 0;
    const qint64 id = valor(ctx.conn, QStringLiteral("SELECT MIN(idrfc) AS id FROM rfc WHERE upper(trim(rfc)) = :r"),
                            {{"r", clave}}, 0)
                          .toLongLong();
    if (id > 0) {
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE rfc SET esproveedor = CASE WHEN :p = 1 THEN 1 ELSE esproveedor END, "
                               "escliente = CASE WHEN :c = 1 THEN 1 ELSE escliente END WHERE idrfc = :i"),
                {{"p", esProveedor ? 1 : 0}, {"c", esCliente ? 1 : 0}, {"i", id}});
        return id;
    }
    return inserta(ctx, QStringLiteral("rfc"), QStringLiteral("idrfc"),
                   {{"rfc", QVariant(clave)},
                    {"nombre", QVariant(nombre)},
                    {"tipopersona", QVariant(tipoPersona)},
                    {"esproveedor", QVariant(esProveedor ? 1 : 0)},
                    {"escliente", QVariant(esCliente ? 1 : 0)},
                    {"usuario", usuario}});
}

// The major account of a company by its fixed name; 0 when there is none.
inline qint64 cuentaMayor(db::Connection &c, const QVariant &idEmpresa, const QString &nomFijo) {
    return valor(c,
                 QStringLiteral("SELECT MIN(idcuentacontable) AS id FROM \"catalogo cuentas contables\" "
                                "WHERE idempresa = :e AND esctamayor = 1 AND upper(nomcuentafijo) = :n"),
                 {{"e", idEmpresa}, {"n", nomFijo.toUpper()}}, 0)
        .toLongLong();
}

enum SubcuentaError : qint64 { PosicionOcupada = -2, NombreOcupado = -3, NoInsertada = -4 };

// A subaccount under a major account at the party's number, named after the
// party and linked to it as entity (`entidad`, `idEntidad`).  Gives the new
// account's id, or PosicionOcupada, NombreOcupado, NoInsertada.
inline qint64 abreSubcuenta(db::ProcContext &ctx, qint64 idMayor, qint64 posicion, const QString &nombre,
                            const QString &entidad, qint64 idEntidad) {
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" WHERE idctamayor = :m "
                              "AND esctamayor = 0 AND posicion = :p"),
               {{"m", idMayor}, {"p", posicion}}))
        return PosicionOcupada;
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" WHERE idctamayor = :m "
                              "AND esctamayor = 0 AND upper(trim(nomcuentacontable)) = :n"),
               {{"m", idMayor}, {"n", nombre.trimmed().toUpper()}}))
        return NombreOcupado;
    db::Query m(ctx.conn, QStringLiteral("SELECT idempresa, nivelcuenta, numcuentacontable, naturaleza, tipocuenta, "
                                         "idctatitulo FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :m"));
    m.bind(QStringLiteral("m"), idMayor);
    m.open();
    if (m.eof()) return NoInsertada;
    const QVariant empresa = m.field(QStringLiteral("idempresa")).value();
    const int nivel = m.field(QStringLiteral("nivelcuenta")).asInteger() + 1;
    const QString numero =
        m.field(QStringLiteral("numcuentacontable")).asString() + u'-' + QString::number(1000 + posicion);
    const QVariant naturaleza = m.field(QStringLiteral("naturaleza")).value();
    const QVariant tipo = m.field(QStringLiteral("tipocuenta")).value();
    const QVariant titulo = m.field(QStringLiteral("idctatitulo")).value();
    m.close();
    const qint64 id = inserta(ctx, QStringLiteral("catalogo cuentas contables"), QStringLiteral("idcuentacontable"),
                              {{"idempresa", empresa},
                               {"idsucursal", QVariant(0)},
                               {"nivelcuenta", QVariant(nivel)},
                               {"numnivel", QVariant(posicion)},
                               {"posicion", QVariant(posicion)},
                               {"numcuentacontable", QVariant(numero)},
                               {"nomcuentacontable", QVariant(nombre)},
                               {"nomcuentafijo", QVariant(nombre)},
                               {"naturaleza", naturaleza},
                               {"tipocuenta", tipo},
                               {"idantecesor", QVariant(idMayor)},
                               {"idctamayor", QVariant(idMayor)},
                               {"idctatitulo", titulo},
                               {"esctamayor", QVariant(0)},
                               {"esctatitulo", QVariant(0)},
                               {"esfiscal", QVariant(1)}});
    if (id <= 0) return NoInsertada;
    const qint64 reg = inserta(ctx, QStringLiteral("cuentas contables registro"),
                               QStringLiteral("idcuentacontableregistro"),
                               {{"idcuentacontable", QVariant(id)},
                                {"tiporegistro", QVariant(QStringLiteral("Alta"))},
                                {"fecharegistro", QVariant(ahora())}});
    if (reg <= 0) return NoInsertada;
    ejecuta(ctx.conn,
            QStringLiteral("UPDATE \"catalogo cuentas contables\" SET idcuentacontableregistro = :r "
                           "WHERE idcuentacontable = :c"),
            {{"r", reg}, {"c", id}});
    if (inserta(ctx, QStringLiteral("cuentas contables entidades"), QStringLiteral("idcuentaentidad"),
                {{"idcuentacontable", QVariant(id)},
                 {"identidad", QVariant(idEntidad)},
                 {"nomentidad", QVariant(entidad)}}) <= 0)
        return NoInsertada;
    return id;
}

// Renames a party's subaccount after the party.
inline void renombraSubcuenta(db::Connection &c, const QVariant &idCuenta, const QString &nombre) {
    ejecuta(c,
            QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentacontable = :n, nomcuentafijo = :n "
                           "WHERE idcuentacontable = :c AND esctamayor = 0"),
            {{"n", nombre}, {"c", idCuenta}});
}

// Which party a change is about: its table and columns, the parameters that
// carry its id and name, and the code given when its name or RFC would change
// after documents were issued to it.
struct Parte {
    const char *tabla, *columnaId, *columnaNombre;
    const char *parametroId, *parametroNombre;
    int codigoConDocumentos;
    bool esProveedor, esCliente;
};

// A change of a customer's or supplier's own data.  Name and RFC are what its
// documents and subaccount are known by: they do not change once documents
// exist; a new RFC gets its register row and a new name renames the
// subaccount.  `fila` gives the columns to write.
template <class Columnas>
int modificaParte(db::ProcContext &ctx, const Parte &p, Columnas fila) {
    const QVariant id = ctx.value(QString::fromLatin1(p.parametroId));
    db::Query q(ctx.conn, QStringLiteral("SELECT %1 AS nombre, rfc, idcuentacontable, tipopersona FROM %2 "
                                         "WHERE %3 = :i")
                              .arg(QLatin1String(p.columnaNombre), QLatin1String(p.tabla), QLatin1String(p.columnaId)));
    q.bind(QStringLiteral("i"), id);
    q.open();
    if (q.eof()) return 0;
    const QString nombreAntes = q.field(QStringLiteral("nombre")).asString();
    const QString rfcAntes = q.field(QStringLiteral("rfc")).asString();
    const QVariant cuenta = q.field(QStringLiteral("idcuentacontable")).value();
    const QString tipoPersona = q.field(QStringLiteral("tipopersona")).asString();
    q.close();
    const QString nombre = ctx.text(QString::fromLatin1(p.parametroNombre)), rfc = ctx.text(QStringLiteral("pRFC"));
    const bool cambiaIdentidad = nombre.trimmed() != nombreAntes.trimmed() ||
                                 rfc.trimmed().toUpper() != rfcAntes.trimmed().toUpper();
    if (cambiaIdentidad &&
        existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM facturas WHERE %1 = :i").arg(QLatin1String(p.columnaId)),
               {{"i", id}}))
        return p.codigoConDocumentos;
    Fila valores = fila();
    if (cambiaIdentidad)
        valores.emplace_back(QStringLiteral("idrfc"), registroRFC(ctx, rfc, nombre, tipoPersona, p.esProveedor,
                                                                  p.esCliente, ctx.value(QStringLiteral("pUsuario"))));
    QStringList sets;
    for (std::size_t i = 0; i < valores.size(); ++i) sets << QStringLiteral("%1 = :v%2").arg(valores[i].first).arg(i);
    db::Query u(ctx.conn, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :id")
                              .arg(QLatin1String(p.tabla), sets.join(u','), QLatin1String(p.columnaId)));
    for (std::size_t i = 0; i < valores.size(); ++i) u.bind(QStringLiteral("v%1").arg(i), valores[i].second);
    u.bind(QStringLiteral("id"), id);
    if (u.exec() != 1) return 0;
    if (nombre.trimmed() != nombreAntes.trimmed() && cuenta.toLongLong() > 0) renombraSubcuenta(ctx.conn, cuenta, nombre);
    return 1;
}

// Is the currency one of dollars?  Their parties hang from the DOLARES majors.
inline bool esDolares(db::Connection &c, const QVariant &idMoneda) {
    const QString tipo =
        valor(c, QStringLiteral("SELECT tipomoneda FROM monedas WHERE idmoneda = :m"), {{"m", idMoneda}}, QString())
            .toString()
            .toUpper();
    return tipo.startsWith(QLatin1String("DOL")) || tipo.startsWith(QStringLiteral("DÓL"));
}

}  // namespace qv::procedures::maestros
